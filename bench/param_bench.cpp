// Cost of reading the server's parameter messages: the server parameters as
// a real server sent them (about 3 KB, 160 pairs), the heterogeneous player
// parameters, and one player type with its precomputed dash table.
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>
#include <tulk/param/rcss_param_parser.h>

#include "../tests/common/server_messages.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

const double VERSION = 9.4;

void BM_SplitServerParam(benchmark::State & state)
{
    for (auto _ : state) {
        tulk::RCSSParamParser parser(server_messages::SERVER_PARAM);
        benchmark::DoNotOptimize(parser);
    }
    state.SetBytesProcessed(state.iterations() * std::strlen(server_messages::SERVER_PARAM));
}
BENCHMARK(BM_SplitServerParam);

void BM_ParseServerParam(benchmark::State & state)
{
    tulk::ServerParam & sp = tulk::ServerParam::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sp.parse(server_messages::SERVER_PARAM, VERSION));
    }
    state.SetBytesProcessed(state.iterations() * std::strlen(server_messages::SERVER_PARAM));
}
BENCHMARK(BM_ParseServerParam);

void BM_ParsePlayerParam(benchmark::State & state)
{
    tulk::PlayerParam & pp = tulk::PlayerParam::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pp.parse(server_messages::PLAYER_PARAM, VERSION));
    }
}
BENCHMARK(BM_ParsePlayerParam);

void BM_ParsePlayerType(benchmark::State & state)
{
    const tulk::ServerParam & sp = tulk::ServerParam::i();
    for (auto _ : state) {
        const tulk::PlayerType type(sp, server_messages::PLAYER_TYPES[1], VERSION);
        benchmark::DoNotOptimize(type.cyclesToReachMaxSpeed());
    }
}
BENCHMARK(BM_ParsePlayerType);

}  // namespace
