// The match report tool run on a small transcript and coach output that hold
// each thing it reports: a refused and an unanswered request, a change the
// server made unasked, substitutions of opponents, a right and a wrong
// determination, announcements, goals, and lines that are damaged.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Limit for one run of the tool, which only reads two small files.
const int WAIT_MS = 5000;

// "(init r ok)" puts our coach on the right, so the left types belong to the opponents. Of the
// three requests, the one for player 9 is confirmed, 10 gets a warning and 11 no answer. Opponent
// 11 goes from type 0 to 6 at cycle 50 but is announced as 5. The header "[x, y]", "3:oops" and
// the cycle 99999999999, too large for a 32-bit int, are the damaged lines.
const char * const TRANSCRIPT =
    "# practice_server transcript\n"
    "=== SENT 000001 +0.000s\n(init TeamA (version 9.4))\n"
    "=== RECV 000001 +0.000s 12B\n(init r ok)\n"
    "=== TYPES [0, 0]\n"
    "left 1:0 2:0 3:4 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0 right 1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0\n"
    "=== RECV 000002 +0.000s 60B\n(see_global 0 ((b) 0 0 0 0) ((p \"TeamA\" 2) 1 2 0 0 0 0) ((p \"Rivals\" 3) 3 4 0 0 0 0))\n"
    "=== SENT 000002 +0.000s\n(change_player_type 9 4)\n"
    "=== RECV 000003 +0.000s 25B\n(change_player_type 9 4)\n"
    "=== RECV 000004 +0.000s 28B\n(ok change_player_type 9 4)\n"
    "=== SENT 000003 +0.000s\n(change_player_type 10 4)\n"
    "=== RECV 000005 +0.000s 28B\n(warning no_left_of_that_type)\n"
    "=== SENT 000004 +0.000s\n(change_player_type 11 7)\n"
    "=== RECV 000006 +0.000s 25B\n(change_player_type 2 1)\n"
    "=== RECV 000007 +0.000s 30B\n(hear 0 referee kick_off_l)\n"
    "=== RECV 000008 +0.000s 30B\n(hear 5 referee play_on)\n"
    "=== TYPES [40, 0]\n"
    "left 1:0 2:0 3:4 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0 right 1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0\n"
    "=== TYPES [50, 0]\n"
    "left 1:0 2:0 3:4 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:6 right 1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0 11:0\n"
    "=== RECV 000009 +0.000s 30B\n(hear 80 referee goal_l_1)\n"
    "=== RECV 000010 +0.000s 30B\n(hear 80 referee kick_off_r)\n"
    "=== SENT 000005 +0.000s\n(say (freeform \"(player_types (1 0)(2 0)(3 4)(4 0)(5 0)(6 0)(7 0)(8 0)(9 0)(10 0)(11 5))\"))\n"
    "=== RECV 000011 +0.000s 30B\n(hear 90 referee goal_kick_r)\n"
    "=== TYPES [x, y]\n"
    "=== TYPES [95, 0]\n"
    "left 3:oops\n"
    "=== RECV 000012 +0.000s 30B\n(hear 99999999999 referee play_on)\n"
    "=== RECV 000013 +0.000s 30B\n(see_global 100 ((b) 0 0 0 0))\n"
    "=== VERDICT\n"
    "substitutions: 1 accepted, 1 refused\n";

// Opponent 11 is determined twice, first wrongly as 5 and then as 6, the type it has had since
// cycle 50. Number 12 is no valid player and makes the fourth line that is not understood.
const char * const COACH_OUT =
    "TeamA coach: [0, 0] recv (ok eye on)\n"
    "[30, 0] TeamA Coach: determined opponent 3 type = 4\n"
    "[60, 0] TeamA Coach: determined opponent 11 type = 5\n"
    "[70, 0] TeamA Coach: determined opponent 11 type = 6\n"
    "[70, 0] TeamA Coach: determined opponent 12 type = 6\n"
    "TeamA coach: finished.\n";

// The file is closed on return, so the tool started afterwards reads all of it.
void writeFile(const std::string & path, const std::string & text)
{
    std::ofstream out(path.c_str());
    out << text;
}

class MatchReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!e2e::exists(e2e::binary("match_report"))) {
            GTEST_SKIP() << "match_report is not built";
        }
        writeFile(M_dir / "transcript.txt", TRANSCRIPT);
        writeFile(M_dir / "coach.out", COACH_OUT);
    }

    int run(const std::vector<std::string> & args)
    {
        // The program's path must come first, as the argument list starts with the program itself.
        std::vector<std::string> all = {e2e::binary("match_report")};
        all.insert(all.end(), args.begin(), args.end());
        e2e::Child child;
        // EXPECT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(child.start(all, M_dir / "out", M_dir / "err"));
        return child.wait(WAIT_MS);
    }

    std::string file(const std::string & name) const { return e2e::readFile(M_dir / name); }

    e2e::ScratchDir M_dir;
};

bool has(const std::string & text, const std::string & part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(MatchReportTest, SummarySaysWhatHappenedAtAGlance)
{
    ASSERT_EQ(0,
              run({"--transcript", M_dir / "transcript.txt", "--coach-out", M_dir / "coach.out"}))
        << file("err");
    const std::string out = file("out");
    // Each line is searched on its own, with its exact spacing, but the order of the lines is not
    // checked. The five play mode changes are the five readable referee messages; the one with the
    // damaged cycle is left out. The announcement counts add up to the eleven opponents: 10 right,
    // and 1 wrong for player 11.
    const char * const lines[] = {
        // We play on the right: the left team is the opponent.
        "Match: Rivals 1 - 0 TeamA (our coach), 100 cycles\n",
        "Play modes: 5 changes; goal_l_1 at 80;\n",
        "Substitutions: 3 asked, 1 refused, 1 given\n",
        "  cycle 0: player 9 to type 4  given\n",
        "  cycle 0: player 10 to type 4  REFUSED (warning no_left_of_that_type)\n",
        "  cycle 0: player 11 to type 7  unanswered\n",
        "  cycle 0: player 2 given type 1 by the server, unasked\n",
        "Opponents (Rivals): true type, announced type, first determined\n",
        "     3     4          4  cycle 30 as 4     -                      4 at 30\n",
        "    11     6          5  cycle 60 as 5     6 at 50                5 at 60, 6 at 70\n",
        "     1     0          0  -                 -                      -\n",
        "  announced correctly 10, wrongly 1, not announced 0\n",
        "(4 lines of the inputs were not understood)\n",
    };
    for (const char * line : lines) {
        EXPECT_TRUE(has(out, line)) << line << "\nin:\n" << out;
    }
    // "goal_kick_r" begins like a goal but is none, so it may count as a change of play mode
    // without being listed with a cycle.
    EXPECT_FALSE(has(out, "goal_kick_r at")) << out;
}

TEST_F(MatchReportTest, TimelineMarksSubstitutionsAndRightAndWrongDeterminations)
{
    ASSERT_EQ(0, run({"--transcript", M_dir / "transcript.txt", "--coach-out", M_dir / "coach.out",
                      "--svg", M_dir / "timeline.svg"}))
        << file("err");
    const std::string svg = file("timeline.svg");
    // Position 0 means that nothing may stand before the XML declaration, which a parser would
    // reject.
    EXPECT_EQ(0u, svg.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(has(svg, "</svg>\n"));
    EXPECT_TRUE(has(svg, "<title>substituted at cycle 50 to type 6</title>"));
    // Judged by the type at that cycle: opponent 11 has been of type 6 since cycle 50, so 5 at
    // cycle 60 is wrong and 6 at cycle 70 is right.
    EXPECT_TRUE(has(svg, "<title>determined at cycle 60 as type 5 (wrong)</title>"));
    EXPECT_TRUE(has(svg, "<title>determined at cycle 70 as type 6</title>"));
    // The say message carries no cycle of its own; 80 is that of the last referee message before
    // it.
    EXPECT_TRUE(has(svg, "<title>announced as type 5 at cycle 80</title>"));
    EXPECT_TRUE(has(svg, ">goal_l_1</text>"));
    // The same score as in the summary, with our team named first here.
    EXPECT_TRUE(has(svg, ">TeamA 0 - 1 Rivals: "));
}

TEST_F(MatchReportTest, BadArgumentsAndMissingFilesAreReported)
{
    // One fault per case: nothing given, a value missing, an unknown option, a file that cannot be
    // read. In the last case both files are missing, and the transcript is the one reported first.
    const struct {
        std::vector<std::string> args;
        const char * error;
    } cases[] = {
        {{}, "match_report: --transcript and --coach-out are needed\n"},
        {{"--transcript"}, "match_report: option [--transcript] needs a value\n"},
        {{"--bogus", "1"}, "match_report: unknown option [--bogus]\n"},
        {{"--transcript", "/nonexistent/t", "--coach-out", "/nonexistent/c"},
         "match_report: cannot read [/nonexistent/t]\n"},
    };
    for (const auto & c : cases) {
        EXPECT_EQ(1, run(c.args)) << c.error;
        // Position 0 asks for the message at the very start of the error output; more text may
        // follow it.
        EXPECT_EQ(0u, file("err").find(c.error)) << file("err");
    }
}

}  // namespace
