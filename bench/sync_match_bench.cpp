// The coach against the practice server in synchronous mode, where a cycle
// ends as soon as the coach answers "(think)" with "(done)": matches of 600
// and 6000 cycles, played by the sample coach and by a coach that only
// answers "(done)", the floor of any coach. Reported per match: cycles per
// second of wall time (the manual time is the match's wall time), the
// coach's processor time per cycle (user and system; that of the
// answer-only coach is the cost of the system calls any coach makes), and
// the sample coach's peak resident memory.
#include <tulk/net/udp_socket.h>

#include "tests/support/child_process.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <unistd.h>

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

void BM_SyncMatch(benchmark::State & state, bool sample)
{
    const long cycles = state.range(0);
    double cpu_sec = 0;
    double peak_kb = 0;
    for (auto _ : state) {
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
            state.SkipWithError("the match did not run to its end");
            return;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
        server.wait(MATCH_MS);
        const rusage & u = coach.usage();
        cpu_sec +=
            u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
        peak_kb = std::max(peak_kb, static_cast<double>(coach.peakMemoryKb()));
    }
    const double matches = static_cast<double>(state.iterations());
    state.counters["cycles_per_sec"] = benchmark::Counter(
        static_cast<double>(cycles), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["coach_cpu_us_per_cycle"] = cpu_sec / matches / cycles * 1e6;
    if (sample) {
        // The answer-only coach is a fork of this program: its memory is not its own.
        state.counters["coach_peak_kb"] = peak_kb;
    }
}

// Both coaches play the same matches, each length five times.
void syncMatchRuns(benchmark::internal::Benchmark * b)
{
    b->Arg(600)
        ->Arg(6000)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond)
        ->DisplayAggregatesOnly(true);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SyncMatch, sample_coach, true)->Apply(syncMatchRuns);
BENCHMARK_CAPTURE(BM_SyncMatch, answer_only, false)->Apply(syncMatchRuns);
