// The sample coach against the practice server on the loopback address:
// whole matches, substitutions, the announced opponent types, compression,
// a silent server, a termination signal and damaged datagrams.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Limit for the short steps: the server's port appearing in its output, and the exit after a
// signal.
const int START_MS = 5000;
// Limit for each single wait on a program, not for the whole test; finish() waits twice, so it can
// take up to double this.
const int MATCH_MS = 90000;

// Each test gets its own folder, server and coach. The usual order is start(), finish(), then the
// checks on the output files, which are complete only once both programs have ended.
class CoachMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!e2e::exists(e2e::binary("practice_server"))
            || !e2e::exists(e2e::binary("sample_coach"))) {
            GTEST_SKIP() << "practice_server or sample_coach is not built";
        }
    }

    // Neither program reports a sanitizer finding or a crash.
    void TearDown() override
    {
        // A test left early by a failed ASSERT can still have both programs running, so they are
        // stopped before their error files are read. GoogleTest calls TearDown() after a skip in
        // SetUp() too, when neither child was started.
        M_coach.kill();
        M_server.kill();
        for (const char * name : {"coach.err", "server.err"}) {
            const std::string err = file(name);
            EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
            EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
        }
    }

    // Starts the server with the options, then the coach with its options.
    void start(std::vector<std::string> server_options, std::vector<std::string> coach_options)
    {
        // Port 0 leaves the choice of a free port to the system, so tests do not collide on a
        // fixed number. The options of the test come after these common ones.
        std::vector<std::string> server = {e2e::binary("practice_server"),
                                           "--port",
                                           "0",
                                           "--transcript",
                                           path("transcript.txt"),
                                           "--linger",
                                           "3",
                                           "--connect-wait",
                                           "10"};
        server.insert(server.end(), server_options.begin(), server_options.end());
        ASSERT_TRUE(M_server.start(server, path("server.out"), path("server.err")));
        // The coach needs the real port, which is known only from the server's output; that fixes
        // the order of the two starts. A result of 0 counts as no port found.
        int port = e2e::serverPort(path("server.out"), START_MS);
        ASSERT_NE(port, 0);
        std::vector<std::string> coach = {
            e2e::binary("sample_coach"), "--host",      "127.0.0.1", "--port",
            std::to_string(port),        "--team_name", "TeamA"};
        coach.insert(coach.end(), coach_options.begin(), coach_options.end());
        ASSERT_TRUE(M_coach.start(coach, path("coach.out"), path("coach.err")));
    }

    std::string path(const std::string & name) const { return M_dir / name; }
    std::string file(const std::string & name) const { return e2e::readFile(path(name)); }
    // The newlines on both sides make this count whole lines, so a "(bye)" inside a longer message
    // does not add to it.
    int byes() const { return e2e::countOf(file("transcript.txt"), "\n(bye)\n"); }

    // Waits for the coach and the server to end on their own.
    void finish(int coach_status)
    {
        // EXPECT and not ASSERT, so that the server is still waited for when the coach ends with
        // another status.
        EXPECT_EQ(M_coach.wait(MATCH_MS), coach_status) << file("coach.err");
        EXPECT_EQ(M_server.wait(MATCH_MS), 0);
    }

    // Declared before the children, so it is destroyed after them and the folder outlives both
    // Child objects.
    e2e::ScratchDir M_dir;
    e2e::Child M_server;
    e2e::Child M_coach;
};

// Every "(think)" is answered by exactly one "(done)".
void expectOneDecisionPerCycle(const std::string & transcript)
{
    // The totals are compared, not the order of the lines. The lower bound is needed because an
    // empty transcript would give 0 and 0, which are equal.
    int thinks = e2e::countOf(transcript, "\n(think)\n");
    EXPECT_GT(thinks, 100);
    EXPECT_EQ(e2e::countOf(transcript, "\n(done)\n"), thinks);
}

TEST_F(CoachMatchTest, SynchronousMatchWithSubstitutionsAndAnnouncedTypes)
{
    start({"--synch", "--cycles", "1200", "--kick-off-wait", "20", "--freeform-wait", "30",
           "--seed", "3", "--server-version", "18"},
          {});
    finish(0);
    EXPECT_EQ(byes(), 1);
    expectOneDecisionPerCycle(file("transcript.txt"));
    // A value missing from the summary stays -1, so the checks for 0 below fail on a lost summary
    // line instead of passing.
    e2e::Summary s = e2e::readSummary(file("server.out"));
    EXPECT_EQ(s.accepted, 10) << file("server.out");
    EXPECT_EQ(s.refused, 0);
    // Without at least one announcement, the check below for no wrong ones would hold for a coach
    // that announces nothing.
    EXPECT_GT(s.announced, 0);
    EXPECT_EQ(s.wrong, 0) << file("server.out");
    EXPECT_GT(s.substituted, 0);
    // At least half of the substituted opponents must be determined, with no rounding: for 5
    // substituted, 3 pass as 6 >= 5, while 2 fail as 4 < 5.
    EXPECT_GE(2 * s.determined, s.substituted) << file("server.out");
    const std::string out = file("coach.out");
    // One line for each of the ten accepted substitutions, so the coach's own report agrees with
    // the server's count.
    EXPECT_EQ(e2e::countOf(out, "TeamA coach: change player "), 10);
    EXPECT_GT(e2e::countOf(out, " send freeform (player_types "), 0);
    EXPECT_NE(out.find("TeamA coach: finished.\n"), std::string::npos);
}

TEST_F(CoachMatchTest, MatchOnTheRightSide)
{
    start({"--synch", "--side", "r", "--cycles", "1200", "--kick-off-wait", "20", "--freeform-wait",
           "30", "--seed", "4", "--server-version", "18"},
          {});
    finish(0);
    EXPECT_EQ(byes(), 1);
    const std::string transcript = file("transcript.txt");
    EXPECT_NE(transcript.find("\n(init r ok)\n"), std::string::npos);
    // With our coach on the right, the other team's goalie stands at x = -50, in the left half.
    // This proves that the sides were really exchanged and not just the answer to init.
    EXPECT_NE(transcript.find("((b) 0 0 0 0) ((p \"TeamB\" 1 goalie) -50 0 "), std::string::npos);
    e2e::Summary s = e2e::readSummary(file("server.out"));
    EXPECT_EQ(s.accepted, 10);
    EXPECT_EQ(s.wrong, 0) << file("server.out");
    EXPECT_GE(2 * s.determined, s.substituted) << file("server.out");
}

TEST_F(CoachMatchTest, ProtocolVersion6Match)
{
    start({"--synch", "--cycles", "600", "--kick-off-wait", "20", "--freeform-wait", "30", "--seed",
           "2", "--server-version", "18"},
          {"--version", "6"});
    finish(0);
    EXPECT_EQ(byes(), 1);
    const std::string transcript = file("transcript.txt");
    // The next three checks pin the forms used at version 6: server parameters as bare values in a
    // row, goals written "(goal r)", and a say message that holds the player types without a
    // freeform wrapper.
    EXPECT_NE(transcript.find("\n(server_param 14.02 "), std::string::npos);
    EXPECT_NE(transcript.find("((goal r) 52.5 0) ((goal l) -52.5 0) ((ball) "), std::string::npos);
    EXPECT_NE(transcript.find("\n(say (player_types (1 0)"), std::string::npos);
    e2e::Summary s = e2e::readSummary(file("server.out"));
    EXPECT_EQ(s.accepted, 10);
    EXPECT_EQ(s.wrong, 0) << file("server.out");
    EXPECT_GT(s.determined, 0);
}

// Our players' types at the end of the run, from the last "left ... right
// ..." line of the transcript's true types; -1 where unknown.
std::vector<int> finalTypes(const std::string & transcript, const std::string & side)
{
    // Twelve entries let the uniform number 1 to 11 be the index; entry 0 is never set.
    std::vector<int> types(12, -1);
    // Searched from the end, as the transcript holds a block for each report of the types and the
    // last one is wanted.
    std::string::size_type pos = transcript.rfind("=== TYPES [");
    if (pos == std::string::npos) {
        return types;
    }
    std::string line = transcript.substr(transcript.find('\n', pos) + 1);
    line = line.substr(0, line.find('\n'));
    std::string::size_type right = line.find(" right ");
    // For "left 1:0 2:3 right 1:0 2:5" the left side gives "left 1:0 2:3" and the other " right
    // 1:0 2:5". For a side other than "left", the line must hold " right ", or substr() throws.
    line = side == "left" ? line.substr(0, right) : line.substr(right);
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        int unum = 0;
        int type = 0;
        // The words "left" and "right" convert no number and drop out here; so does a damaged pair
        // such as "3:x", which converts only one. The range check keeps the index inside the
        // vector.
        if (std::sscanf(word.c_str(), "%d:%d", &unum, &type) == 2 && unum >= 1 && unum <= 11) {
            types[unum] = type;
        }
    }
    return types;
}

// The lines of the text that report an error.
std::vector<std::string> errorLines(const std::string & text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Both spellings are searched, as find() minds the case; "Error" with one capital would
        // not match.
        if (line.find("ERROR") != std::string::npos || line.find("error") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The type the coach last reported as given to each player ("change player
// N to type T"); -1 where none.
std::vector<int> reportedTypes(const std::string & out)
{
    std::vector<int> types(12, -1);
    const std::string key = " change player ";
    // Goes through the output from front to back, so a later report for the same player overwrites
    // the earlier one.
    for (std::string::size_type pos = out.find(key); pos != std::string::npos;
         pos = out.find(key, pos + 1)) {
        int unum = 0;
        int type = 0;
        // Reading starts right behind the key: " change player 7 to type 3" sets types[7] to 3.
        if (std::sscanf(out.c_str() + pos + key.size(), "%d to type %d", &unum, &type) == 2
            && unum >= 1 && unum <= 11) {
            types[unum] = type;
        }
    }
    return types;
}

// Against today's match server the coach ends with the field players'
// types it chose and reported: at protocol 9.4, which is never told that
// the default type is limited (a refused request must not be reported as
// given), and at 18 at the first try.
class Server19MatchTest : public CoachMatchTest,
                          public ::testing::WithParamInterface<const char *> {};

TEST_P(Server19MatchTest, FieldPlayersEndWithTheChosenTypes)
{
    const std::string version = GetParam();
    // No --server-version here, unlike most of the other matches: the server runs with its own
    // default.
    start({"--synch", "--cycles", "600", "--kick-off-wait", "20", "--freeform-wait", "30", "--seed",
           "6"},
          {"--version", version});
    finish(0);
    EXPECT_EQ(byes(), 1);
    const e2e::Summary s = e2e::readSummary(file("server.out"));
    // Counts what players ended up with, so it must be 10 at both versions, while the number of
    // requests may differ at 9.4.
    EXPECT_EQ(s.given, 10) << file("server.out");
    // No request may be left without an answer: each one asked is either accepted or refused.
    EXPECT_EQ(s.asked, s.accepted + s.refused);
    if (version == "18") {
        EXPECT_EQ(s.accepted, 10) << file("server.out");
        EXPECT_EQ(s.refused, 0);
    }
    EXPECT_EQ(s.wrong, 0) << file("server.out");
    const std::vector<int> truth = finalTypes(file("transcript.txt"), "left");
    const std::vector<int> reported = reportedTypes(file("coach.out"));
    // Starts at 2 because the goalie, player 1, is not substituted. Two entries of -1 would
    // compare equal, so this loop relies on the check above that ten types were given.
    for (int unum = 2; unum <= 11; ++unum) {
        EXPECT_EQ(reported[unum], truth[unum]) << "player " << unum << "\n" << file("coach.out");
    }
    EXPECT_EQ(errorLines(file("coach.err")), std::vector<std::string>()) << file("coach.err");
}

// The strings reach the test through GetParam() and go to the coach as its --version.
INSTANTIATE_TEST_SUITE_P(ProtocolVersions, Server19MatchTest, ::testing::Values("9.4", "18"));

TEST_F(CoachMatchTest, NormalModeMatchEndsWithBye)
{
    // The coach substitutes at cycle 0 after ten stopped views; the wait
    // before the kick-off leaves it a second for that in normal mode.
    start({"--cycle-msec", "20", "--cycles", "600", "--kick-off-wait", "60", "--freeform-wait",
           "30", "--seed", "5", "--server-version", "18"},
          {"--interval_msec", "10"});
    finish(0);
    EXPECT_EQ(byes(), 1);
    e2e::Summary s = e2e::readSummary(file("server.out"));
    EXPECT_EQ(s.accepted, 10);
    EXPECT_EQ(s.wrong, 0) << file("server.out");
    EXPECT_GE(2 * s.determined, s.substituted) << file("server.out");
    EXPECT_NE(file("coach.out").find("TeamA coach: finished.\n"), std::string::npos);
}

TEST_F(CoachMatchTest, FastNormalModeMatchDecidesEveryCycle)
{
    // 10 ms cycles, and the coach with its default wait: it derives the wait
    // from the steps the server announces.
    start({"--cycle-msec", "10", "--cycles", "1200", "--kick-off-wait", "100", "--freeform-wait",
           "30", "--seed", "3", "--server-version", "18"},
          {});
    // The wait before the kick-off is again about a second: 100 steps of 10 ms, against 60 of 20
    // ms in the test above.
    finish(0);
    EXPECT_EQ(byes(), 1);
    e2e::Summary s = e2e::readSummary(file("server.out"));
    EXPECT_EQ(s.accepted, 10) << file("server.out");
    EXPECT_EQ(s.refused, 0);
    EXPECT_GT(s.announced, 0) << file("server.out");
    EXPECT_EQ(s.wrong, 0) << file("server.out");
    EXPECT_GE(2 * s.determined, s.substituted) << file("server.out");
}

TEST_F(CoachMatchTest, SampleLogoArrivesWholeBeforeKickOff)
{
    const std::string logo = std::string(TULK_SOURCE_DIR) + "/sample/team_logo.xpm";
    // Server and coach get the same file, so the server can compare the tiles that arrive with the
    // picture it should see.
    start({"--synch", "--cycles", "300", "--kick-off-wait", "20", "--logo", logo},
          {"--use_team_graphic", "on", "--team_graphic_file", logo});
    finish(0);
    const std::string out = file("server.out");
    // The cycle in "[0, " is what shows that the logo was whole before the kick-off; the text
    // stops there because the second number may vary.
    EXPECT_NE(
        out.find("\nteam graphic: tiles received 256 acknowledged 256; image intact since [0, "),
        std::string::npos)
        << out;
    // Eight messages of 32 tiles make the 256 that the server counts above, so no tile is sent
    // twice.
    EXPECT_EQ(e2e::countOf(file("coach.out"), " send team_graphic 32 tiles\n"), 8);
    EXPECT_EQ(file("coach.err").find("***ERROR***"), std::string::npos) << file("coach.err");
}

TEST_F(CoachMatchTest, CoachWithABadLogoFilePlaysOnWithoutALogo)
{
    const std::string logo = path("logo.xpm");
    // The last string has no closing quote. The temporary stream closes at the end of this
    // statement, so the file is complete before the coach starts.
    std::ofstream(logo.c_str()) << "\"256 64 1 1\", \"a c red\", \"aaaa";
    start({"--synch", "--cycles", "300", "--kick-off-wait", "20", "--server-version", "18"},
          {"--use_team_graphic", "on", "--team_graphic_file", logo});
    finish(0);
    EXPECT_EQ(e2e::countOf(file("coach.err"), "TeamA coach: ***ERROR*** team graphic file [" + logo
                                                  + "]: truncated: a string is not closed;"
                                                    " playing without a logo\n"),
              1);
    // Not even the part of the logo that could be read may be sent, and the ten substitutions
    // below show that the match went on as usual.
    EXPECT_EQ(file("transcript.txt").find("(team_graphic "), std::string::npos);
    EXPECT_EQ(e2e::readSummary(file("server.out")).accepted, 10);
}

TEST_F(CoachMatchTest, CompressedMatch)
{
    start({"--synch", "--cycles", "300", "--kick-off-wait", "20"}, {"--compression", "5"});
    finish(0);
    const std::string transcript = file("transcript.txt");
    EXPECT_NE(transcript.find("\n(compression 5)\n"), std::string::npos);
    EXPECT_NE(transcript.find("\n(ok compression 5)\n"), std::string::npos);
    // More packed datagrams than the 300 cycles played, so compression lasts through the match and
    // not just for the first answers.
    EXPECT_GT(e2e::countOf(transcript, "B [zlib "), 300);
    EXPECT_EQ(byes(), 1);
    expectOneDecisionPerCycle(transcript);
    EXPECT_NE(file("coach.out").find(" set compression level 5"), std::string::npos);
}

TEST_F(CoachMatchTest, GivesUpWhenTheServerFallsSilent)
{
    start({"--cycle-msec", "20", "--kick-off-wait", "20", "--silent-after", "30"},
          {"--interval_msec", "10", "--server_wait_seconds", "1"});
    // finish() does not fit here: the coach has to end by itself with status 4, while the server
    // is killed below and its status does not matter.
    EXPECT_EQ(M_coach.wait(MATCH_MS), 4) << file("coach.err");
    EXPECT_NE(file("coach.out").find("TeamA coach: waited 1 seconds. server down??\n"),
              std::string::npos)
        << file("coach.out");
    M_server.kill();
    EXPECT_EQ(byes(), 0);
}

TEST_F(CoachMatchTest, TerminationSignalSaysByeOnceAndExitsWithOne)
{
    start({"--cycle-msec", "20", "--kick-off-wait", "20"}, {"--interval_msec", "10"});
    // Let the coach reach the match.
    for (int i = 0;
         i < MATCH_MS / 20 && file("transcript.txt").find("(see_global 0 ") == std::string::npos;
         ++i) {
        // Serves as a pause of 20 ms between two looks at the transcript; the result is not used.
        // With 4500 rounds the loop gives up after about 90 s.
        M_coach.wait(20);
    }
    // ASSERT, because a signal sent before the match has begun would test something else.
    ASSERT_NE(file("transcript.txt").find("(see_global 0 "), std::string::npos)
        << file("coach.err");
    // Lets about 15 cycles of 20 ms go by, so that the signal arrives in the middle of the running
    // exchange.
    M_coach.wait(300);
    M_coach.signal(SIGTERM);
    EXPECT_EQ(M_coach.wait(START_MS), 1);
    EXPECT_NE(file("coach.err").find("Killed. Exiting...\n"), std::string::npos);
    EXPECT_EQ(M_server.wait(START_MS * 2), 0);
    EXPECT_EQ(byes(), 1);
}

TEST_F(CoachMatchTest, DamagedDatagramsLeaveTheCoachDecidingOncePerCycle)
{
    // The three intervals have no common divisor, so the kinds of damage fall together in changing
    // combinations.
    start({"--synch", "--cycles", "400", "--kick-off-wait", "20", "--garbage-every", "3",
           "--malformed-every", "4", "--truncate-every", "7"},
          {});
    finish(0);
    EXPECT_EQ(byes(), 1);
    expectOneDecisionPerCycle(file("transcript.txt"));
    EXPECT_NE(file("coach.out").find("TeamA coach: finished.\n"), std::string::npos);
    // The random bytes reach the error stream only as escapes.
    const std::string err = file("coach.err");
    // Shows that damaged bytes were in fact reported; without it the loop below would also pass on
    // an empty error stream.
    EXPECT_NE(err.find("\\x"), std::string::npos);
    for (const char c : err) {
        // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it
        // is unsigned, they fail the upper one. The cast through unsigned char prints such a byte
        // as 128 to 255.
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f))
            << static_cast<int>(static_cast<unsigned char>(c));
    }
}

}  // namespace
