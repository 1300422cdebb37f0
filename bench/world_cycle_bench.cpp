// One cycle of the coach's view of the match: parse a version-7 see_global
// message with 22 players, merge it into the world model and run the
// opponent type analyser over 18 player types. The two views alternate
// those a real server sent in consecutive cycles, so players move, turn and
// get tested.
#include <tulk/coach/global_visual_sensor.h>
#include <tulk/coach/global_world_model.h>
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>

#include "tests/coach/recorded_views.h"
#include "tests/coach/world_setup.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

using namespace tulk;

namespace {

const char * const VIEWS[2] = {recorded_views::BODY_198, recorded_views::BODY_199};

// 18 heterogeneous types with decays from 0.32 to 0.49.
void loadPlayerTypes()
{
    if (PlayerTypeSet::i().playerTypeMap().size() == 18) {
        return;
    }
    PlayerParam::instance().parse("(player_param (player_types 18))", 9.4);
    PlayerTypeSet::instance().resetDefaultType(ServerParam::i());
    for (int id = 1; id < 18; ++id) {
        PlayerTypeSet::instance().insert(PlayerType(ServerParam::i(), id, 1.05, 45.0,
                                                    0.32 + 0.01 * id, 5.0, 0.006, 0.3,
                                                    0.6 + 0.01 * id, 0.1, 50.0, 0.9, 0.5));
    }
}

void BM_WorldCycle(benchmark::State & state)
{
    loadPlayerTypes();
    GlobalVisualSensor sensor;
    GlobalWorldModel world;
    world_setup::startPlayWithUnknownOpponents(world);

    // The two views alternate back and forth, which no type explains: the
    // analyser restarts often. Its report lines are not part of the cost.
    std::streambuf * out = std::cout.rdbuf(nullptr);

    std::string msg;
    msg.reserve(2048);
    long cycle = 0;
    for (auto _ : state) {
        msg.assign("(see_global ");
        msg += std::to_string(cycle);
        msg += VIEWS[cycle % 2];
        const GameTime now(cycle, 0);
        sensor.parse(msg.c_str(), 9.4, now);
        world.updateAfterSeeGlobal(sensor, now);
        benchmark::DoNotOptimize(world.heteroID(RIGHT, 5));
        ++cycle;
    }
    std::cout.rdbuf(out);
    std::cout.clear();
}

}  // namespace

BENCHMARK(BM_WorldCycle)->Repetitions(9)->DisplayAggregatesOnly(true);
