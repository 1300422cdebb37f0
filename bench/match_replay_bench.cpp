// Replay of real matches: every message the public match server sent to an
// online coach during a whole synchronous match (the recordings in the
// shared folder beside the project, or in $TULK_RECORDINGS) goes through the
// coach's dispatch, parsers, world model and opponent type analyser, with a
// strategy that decides nothing. Reported per global view (us_per_view),
// beside a memchr pass over the same bytes, the floor of any reading. The
// replay also times that pass itself, in turn with each replay
// (memchr_us_per_view), and reports its ratio to it (memchr_ratio): a host
// whose speed drifts from run to run then moves both alike.
#include <tulk/coach/coach_agent.h>
#include <tulk/common/basic_client.h>

#include "bench/recording.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

using namespace tulk;

namespace {

using bench::recording;

class NoStrategyCoach : public CoachAgent {
protected:
    void actionImpl() override {}
};

void setPerView(benchmark::State & state, long views)
{
    state.counters["us_per_view"] = benchmark::Counter(
        static_cast<double>(views) / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["views"] = static_cast<double>(views);
}

// One memchr pass over every text of r, for a byte the protocol text never
// holds: the whole text is read.
void memchrPass(const bench::Recording & r)
{
    for (const std::string & text : r.received) {
        benchmark::DoNotOptimize(std::memchr(text.data(), '\x01', text.size()));
    }
}

// The seconds of wall time f takes.
template <typename F>
double secondsOf(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The memchr passes timed beside each replay, enough to dwarf the clock's
// own cost.
const int PASSES_PER_REPLAY = 20;

void BM_MatchReplay(benchmark::State & state, const char * name)
{
    const bench::Recording & r = recording(name);
    if (r.views == 0) {
        state.SkipWithError("recording not found; set TULK_RECORDINGS");
        return;
    }
    std::streambuf * out = std::cout.rdbuf(nullptr);
    std::streambuf * err = std::cerr.rdbuf(nullptr);
    const char * const argv[] = {"sample_coach", "--team_name", "TeamA"};
    double replay_sec = 0.0;
    double pass_sec = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        BasicClient client;
        std::unique_ptr<NoStrategyCoach> coach(new NoStrategyCoach());
        coach->init(&client, 3, argv);
        client.setServerAlive(true);
        state.ResumeTiming();
        replay_sec += secondsOf([&] {
            for (const std::string & text : r.received) {
                coach->handleDatagram(text.c_str());
            }
        });
        state.PauseTiming();
        coach.reset();
        pass_sec += secondsOf([&] {
                        for (int i = 0; i < PASSES_PER_REPLAY; ++i) {
                            memchrPass(r);
                        }
                    })
                    / PASSES_PER_REPLAY;
        state.ResumeTiming();
    }
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
    std::cout.clear();
    std::cerr.clear();
    setPerView(state, r.views);
    // The pass as timed here, per view, beside the replay's ratio to it.
    const double passes = static_cast<double>(state.iterations());
    state.counters["memchr_us_per_view"] = pass_sec / passes / static_cast<double>(r.views) * 1e6;
    state.counters["memchr_ratio"] = pass_sec > 0.0 ? replay_sec / pass_sec : 0.0;
}

void BM_MemchrPass(benchmark::State & state, const char * name)
{
    const bench::Recording & r = recording(name);
    if (r.views == 0) {
        state.SkipWithError("recording not found; set TULK_RECORDINGS");
        return;
    }
    for (auto _ : state) {
        memchrPass(r);
    }
    setPerView(state, r.views);
}

}  // namespace

BENCHMARK_CAPTURE(BM_MatchReplay, v9, "real-match-sync-v9.txt")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_MatchReplay, v18, "real-match-sync-v18.txt")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_MemchrPass, v9, "real-match-sync-v9.txt")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_MemchrPass, v18, "real-match-sync-v18.txt")
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
