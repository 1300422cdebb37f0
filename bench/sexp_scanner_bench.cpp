// Reading the numbers of the real matches' global views: each object's
// numbers (the ball's four, a player's six or more) read as a group by
// SexpScanner::reals, and one by one by SexpScanner::real. Reported per
// number (ns_per_number).
#include <tulk/util/sexp_scanner.h>

#include "bench/recording.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace tulk;

namespace {

// Where the numbers of one object begin in a view, and how many there are.
struct Group {
    const std::string * view;
    std::size_t begin;
    int count;
};

// The ball's numbers follow "((b)", a player's the ')' that closes his name.
std::vector<Group> numberGroups(const bench::Recording & r)
{
    std::vector<Group> groups;
    for (const std::string & text : r.received) {
        if (!bench::isView(text)) {
            continue;
        }
        const std::size_t ball = text.find("((b)");
        if (ball != std::string::npos) {
            groups.push_back({&text, ball + 4, 4});
        }
        for (std::size_t p = text.find("((p "); p != std::string::npos;
             p = text.find("((p ", p + 1)) {
            const std::size_t closed = text.find(')', p);
            if (closed != std::string::npos) {
                groups.push_back({&text, closed + 1, 6});
            }
        }
    }
    return groups;
}

void BM_ViewNumbers(benchmark::State & state, const char * name, bool together)
{
    const std::vector<Group> groups = numberGroups(bench::recording(name));
    if (groups.empty()) {
        state.SkipWithError("recording not found; set TULK_RECORDINGS");
        return;
    }
    long numbers = 0;
    for (const Group & g : groups) {
        numbers += g.count;
    }
    double values[6];
    for (auto _ : state) {
        for (const Group & g : groups) {
            SexpScanner scanner(g.view->data() + g.begin, g.view->data() + g.view->size());
            bool ok = true;
            if (together) {
                ok = scanner.reals(values, g.count);
            } else {
                for (int i = 0; ok && i < g.count; ++i) {
                    ok = scanner.real(values[i]);
                }
            }
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(values);
        }
    }
    state.counters["ns_per_number"] = benchmark::Counter(
        static_cast<double>(numbers) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ViewNumbers, v9_together, "real-match-sync-v9.txt", true)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ViewNumbers, v9_one_by_one, "real-match-sync-v9.txt", false)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ViewNumbers, v18_together, "real-match-sync-v18.txt", true)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ViewNumbers, v18_one_by_one, "real-match-sync-v18.txt", false)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
