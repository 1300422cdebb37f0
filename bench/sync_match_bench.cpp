// The coach against the practice server in synchronous mode, where a cycle
// ends as soon as the coach answers "(think)" with "(done)": matches of 600
// and 6000 cycles, played in turn by the sample coach and by a coach that
// only answers "(done)", the floor of any coach. Reported: cycles per second
// of wall time with each coach and their ratio (throughput_ratio, the sample
// coach's over the answer-only coach's), each coach's processor time per
// cycle (user and system; that of the answer-only coach is the cost of the
// system calls any coach makes) and the difference (cpu_beyond_us_per_cycle),
// and the sample coach's peak resident memory. The answer-only coach is also
// measured against itself (answer_only_twice): how far its figures stray
// from a ratio of 1 and a difference of 0 is the spread of the host.
#include <tulk/net/udp_socket.h>

#include "tests/support/child_process.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>

namespace {

const int MATCH_MS = 600000;

std::string binary(const char * name)
{
    char self[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    const std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.rfind('/') + 1) + name;
}

// The coach that only answers: introduces itself, asks for the global view
// as the sample coach does (so that the server does the same work), answers
// every "(think)" with "(done)" and says goodbye when the match is over or
// the server falls silent for a second.
[[noreturn]] void answerOnly(int port)
{
    tulk::UDPSocket socket("127.0.0.1", port);
    const char init[] = "(init TeamA (version 9.4))";
    socket.send(init, sizeof(init));
    socket.send("(eye on)", 9);
    char buf[8192];
    pollfd p{};
    p.fd = socket.fd();
    p.events = POLLIN;
    while (::poll(&p, 1, 1000) > 0) {
        const int n = socket.receive(buf, sizeof(buf) - 1);
        if (n <= 0) {
            continue;
        }
        buf[n] = '\0';
        if (std::strcmp(buf, "(think)") == 0) {
            socket.send("(done)", 7);
        } else if (std::strstr(buf, "referee time_up")) {
            break;
        }
    }
    socket.send("(bye)", 6);
    ::_exit(0);
}

// Starts the coach of the kind asked for against the server's port.
bool startCoach(bool sample, int port, e2e::Child & coach)
{
    if (sample) {
        return coach.start({binary("sample_coach"), "--host", "127.0.0.1", "--port",
                            std::to_string(port), "--team_name", "TeamA"},
                           "/dev/null", "/dev/null");
    }
    return coach.startFunction([port] { answerOnly(port); });
}

// What one match gave: its wall time, the coach's processor time (user and
// system) and its peak resident memory. Zero wall time when the match did
// not run to its end.
struct MatchRun {
    double wall_sec = 0.0;
    double cpu_sec = 0.0;
    double peak_kb = 0.0;
};

MatchRun playMatch(bool sample, long cycles)
{
    MatchRun run;
    e2e::Child server;
    e2e::Child coach;
    const std::string out = "/tmp/tulk_sync_match_bench." + std::to_string(::getpid());
    server.start({binary("practice_server"), "--port", "0", "--synch", "--cycles",
                  std::to_string(cycles), "--transcript", "/dev/null"},
                 out, "/dev/null");
    const int port = e2e::serverPort(out, 5000);
    ::unlink(out.c_str());
    const auto start = std::chrono::steady_clock::now();
    if (port == 0 || !startCoach(sample, port, coach) || coach.wait(MATCH_MS) != 0) {
        return run;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    server.wait(MATCH_MS);
    const rusage & u = coach.usage();
    run.wall_sec = wall.count();
    run.cpu_sec =
        u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    run.peak_kb = static_cast<double>(coach.peakMemoryKb());
    return run;
}

// Each repetition plays one match with the coach measured (the sample coach
// when sample is true, else the answer-only coach itself, which tells the
// spread of the figures) and then one with the answer-only coach, so that a
// host whose speed drifts moves both alike. The manual time is the first
// match's.
void BM_SyncMatch(benchmark::State & state, bool sample)
{
    const double cycles = static_cast<double>(state.range(0));
    MatchRun measured_total;
    MatchRun answer_total;
    for (auto _ : state) {
        const MatchRun measured = playMatch(sample, state.range(0));
        const MatchRun answer = playMatch(false, state.range(0));
        if (measured.wall_sec == 0.0 || answer.wall_sec == 0.0) {
            state.SkipWithError("the match did not run to its end");
            return;
        }
        state.SetIterationTime(measured.wall_sec);
        measured_total.wall_sec += measured.wall_sec;
        measured_total.cpu_sec += measured.cpu_sec;
        measured_total.peak_kb = std::max(measured_total.peak_kb, measured.peak_kb);
        answer_total.wall_sec += answer.wall_sec;
        answer_total.cpu_sec += answer.cpu_sec;
    }
    const double matches = static_cast<double>(state.iterations());
    const auto perCycleUs = [&](double sec) { return sec / matches / cycles * 1e6; };
    state.counters["cycles_per_sec"] = matches * cycles / measured_total.wall_sec;
    state.counters["answer_only_cycles_per_sec"] = matches * cycles / answer_total.wall_sec;
    state.counters["throughput_ratio"] = answer_total.wall_sec / measured_total.wall_sec;
    state.counters["coach_cpu_us_per_cycle"] = perCycleUs(measured_total.cpu_sec);
    state.counters["answer_only_cpu_us_per_cycle"] = perCycleUs(answer_total.cpu_sec);
    state.counters["cpu_beyond_us_per_cycle"] =
        perCycleUs(measured_total.cpu_sec - answer_total.cpu_sec);
    if (sample) {
        // The answer-only coach is a fork of this program: its memory is not
        // its own.
        state.counters["coach_peak_kb"] = measured_total.peak_kb;
    }
}

// Matches of both lengths, nine repetitions each: the host's hiccups hit a
// repetition now and then, and the median leaves them out.
void syncMatchRuns(benchmark::internal::Benchmark * b)
{
    b->Arg(600)
        ->Arg(6000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(9)
        ->Unit(benchmark::kMillisecond)
        ->DisplayAggregatesOnly(true);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SyncMatch, sample_coach, true)->Apply(syncMatchRuns);
BENCHMARK_CAPTURE(BM_SyncMatch, answer_only_twice, false)->Apply(syncMatchRuns);
