// The soak run: the sample coach plays a 6000-cycle synchronous practice
// match in which the server injects every fault it knows (random bytes,
// malformed messages, views cut short, and silence at the end). The coach
// must answer every "(think)" once, keep its memory flat (its peak at the
// end of a 6000-cycle match equals that of a 600-cycle one) and make the
// substitutions and announcements of a clean match with the same seed,
// except where a lost view delays what it learns.
#include "e2e_support.h"

#include <tulk/coach/exit_status.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

const int START_MS = 5000;
const int MATCH_MS = 120000;

struct MatchResult {
    int expected_status = -1;  // how the coach must end: silence ends a damaged match
    int coach_status = -1;
    long coach_peak_kb = 0;
    std::string verdict;
    std::string transcript;
    std::string coach_err;
};

class SoakMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!e2e::exists(e2e::binary("practice_server"))
            || !e2e::exists(e2e::binary("sample_coach"))) {
            GTEST_SKIP() << "practice_server or sample_coach is not built";
        }
        // Under AddressSanitizer freed memory waits in a quarantine that
        // grows with every allocation; without it the coach's memory shows
        // what the coach itself keeps.
        const char * asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=0";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }

    // Plays one match of the given length; faults adds every fault mode,
    // the silence starting ten cycles before the end.
    MatchResult play(const std::string & name, int cycles, bool faults)
    {
        std::vector<std::string> server = {e2e::binary("practice_server"),
                                           "--port",
                                           "0",
                                           "--synch",
                                           "--cycles",
                                           std::to_string(cycles),
                                           "--linger",
                                           "1",
                                           "--connect-wait",
                                           "10",
                                           "--transcript",
                                           path(name + ".transcript")};
        if (faults) {
            server.insert(server.end(),
                          {"--garbage-every", "3", "--malformed-every", "4", "--truncate-every",
                           "7", "--silent-after", std::to_string(cycles - 10)});
        }
        e2e::Child server_child;
        e2e::Child coach_child;
        MatchResult result;
        result.expected_status =
            static_cast<int>(faults ? tulk::ExitStatus::ServerSilent : tulk::ExitStatus::Finished);
        if (!server_child.start(server, path(name + ".server.out"), path(name + ".server.err"))) {
            return result;
        }
        const int port = e2e::serverPort(path(name + ".server.out"), START_MS);
        const std::vector<std::string> coach = {e2e::binary("sample_coach"),
                                                "--host",
                                                "127.0.0.1",
                                                "--port",
                                                std::to_string(port),
                                                "--team_name",
                                                "TeamA",
                                                "--server_wait_seconds",
                                                "1"};
        if (port == 0
            || !coach_child.start(coach, path(name + ".coach.out"), path(name + ".coach.err"))) {
            return result;
        }
        result.coach_status = coach_child.wait(MATCH_MS);
        result.coach_peak_kb = coach_child.peakMemoryKb();
        server_child.wait(MATCH_MS);
        const std::string out = e2e::readFile(path(name + ".server.out"));
        result.verdict = out.substr(std::min(out.size(), out.find("practice_server: verdict")));
        result.transcript = e2e::readFile(path(name + ".transcript"));
        result.coach_err = e2e::readFile(path(name + ".coach.err"));
        return result;
    }

    std::string path(const std::string & name) const { return M_dir / name; }

    e2e::ScratchDir M_dir;
};

// The substitutions of a verdict, without the times at which they came.
std::vector<std::string> substitutions(const std::string & verdict)
{
    std::vector<std::string> found;
    const std::regex line("\\(change_player_type [0-9 ]+\\) (accepted|refused)");
    for (std::sregex_iterator it(verdict.begin(), verdict.end(), line), end; it != end; ++it) {
        found.push_back(it->str());
    }
    return found;
}

// The last announced type of each opponent uniform number in a verdict.
std::map<int, int> announcements(const std::string & verdict)
{
    std::map<int, int> found;
    const std::regex row("\\n +([0-9]+) +[0-9]+ +([0-9]+)  (correct|outdated|WRONG)");
    for (std::sregex_iterator it(verdict.begin(), verdict.end(), row), end; it != end; ++it) {
        found[std::stoi((*it)[1])] = std::stoi((*it)[2]);
    }
    return found;
}

TEST_F(SoakMatchTest, LongDamagedMatchStaysResponsiveFlatAndFaithful)
{
    const MatchResult clean = play("clean", 6000, false);
    const MatchResult short_soak = play("short", 600, true);
    const MatchResult soak = play("soak", 6000, true);

    for (const MatchResult * r : {&clean, &short_soak, &soak}) {
        EXPECT_EQ(r->coach_status, r->expected_status) << r->coach_err.substr(0, 2000);
        EXPECT_EQ(r->coach_err.find("Sanitizer"), std::string::npos);
        EXPECT_EQ(r->coach_err.find("runtime error"), std::string::npos);
        // One decision per cycle: every "(think)" got its "(done)".
        const int thinks = e2e::countOf(r->transcript, "\n(think)\n");
        EXPECT_GT(thinks, 500);
        EXPECT_EQ(e2e::countOf(r->transcript, "\n(done)\n"), thinks);
    }

    // Flat memory: ten times the cycles cost at most the noise of the
    // allocator's pages (larger under the sanitizers' allocator, which maps
    // its size classes one by one as the damaged messages reach them).
    EXPECT_GT(short_soak.coach_peak_kb, 0);
    EXPECT_LE(soak.coach_peak_kb, short_soak.coach_peak_kb * 106 / 100 + 512)
        << "peak at cycle 600: " << short_soak.coach_peak_kb << " kB";

    // The same decisions as in the clean match; an opponent whose views
    // were lost may be announced later or not at all, never differently.
    EXPECT_FALSE(substitutions(clean.verdict).empty()) << clean.verdict;
    EXPECT_EQ(substitutions(clean.verdict), substitutions(soak.verdict));
    const std::map<int, int> clean_types = announcements(clean.verdict);
    EXPECT_FALSE(clean_types.empty()) << clean.verdict;
    for (const auto & unum_type : announcements(soak.verdict)) {
        ASSERT_TRUE(clean_types.count(unum_type.first)) << soak.verdict;
        EXPECT_EQ(clean_types.at(unum_type.first), unum_type.second) << soak.verdict;
    }
}

}  // namespace
