/*
 * Plays the server's part against a coach agent and checks, to the letter, what the coach sends,
 * prints and remembers. Most tests build a runner around the coach, start it, answer its opening
 * message, feed it server messages, end the game and wait for the run to finish before they look
 * at the coach's state. The option and parse tests, and some of the others, call the agent
 * directly without a peer. The server parameters, the player parameters and the set of player
 * types are shared by the whole process, so values set in one test remain for the tests after it.
 */
#include <tulk/coach/coach_agent.h>

#include <tulk/coach/coach_audio_sensor.h>
#include <tulk/common/basic_client.h>
#include <tulk/common/logger.h>
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>
#include <tulk/common/team_graphic.h>
#include <tulk/util/game_mode.h>

#include "coach_runner.h"
#include "recorded_views.h"
#include "scripted_peer.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace tulk;

namespace {

// A coach whose strategy records the world time of every decision and runs
// what the test gives it.
class TestCoach : public CoachAgent {
public:
    // Returns a copy made under the lock, so a test may poll it while the coach is still running
    // and deciding. A reference would let the caller read the vector while a decision is being
    // appended.
    std::vector<GameTime> decisions()
    {
        std::lock_guard<std::mutex> lock(M_mutex);
        return M_decisions;
    }

    // Receives the coach and the number of the decision, counted from 1, after the time of that
    // decision has been recorded. It may stay empty. Tests set it before the runner starts,
    // because the member itself has no lock.
    std::function<void(TestCoach &, int)> on_action;
    // The substitution outcomes handed to the hook, in order ("9:3 ok").
    std::vector<std::string> substitution_outcomes;

protected:
    // Appends to a vector that has no lock, unlike the decisions, so a test reads it after the run
    // has finished. A refusal carries the server's reason in place of "ok", as in "2:0
    // max_of_that_type_on_field".
    void handleSubstitutionOutcome(const SubstitutionTracker::Outcome & o) override
    {
        substitution_outcomes.push_back(std::to_string(o.unum) + ":" + std::to_string(o.type) + " "
                                        + (o.accepted ? "ok" : o.reason));
    }

    void actionImpl() override
    {
        int n = 0;
        {
            // The lock ends with this block, before the test's function is called. That function
            // may therefore call decisions() itself; with the lock still held it would wait for
            // itself for good, as the mutex is not recursive.
            std::lock_guard<std::mutex> lock(M_mutex);
            M_decisions.push_back(world().time());
            n = static_cast<int>(M_decisions.size());
        }
        // The count was taken under the lock, so the number passed on belongs to this very
        // decision. Tests use it to act at the first decision alone, with n == 1.
        if (on_action) {
            on_action(*this, n);
        }
    }

private:
    // Guards the list of decision times and nothing else in this class.
    std::mutex M_mutex;
    std::vector<GameTime> M_decisions;
};

// Builds a view in which just the cycle changes from call to call. The ball and the two players
// stand still, so whatever differs between two views in a test comes from the time.
std::string seeGlobal(long cycle)
{
    return "(see_global " + std::to_string(cycle)
           + " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)"
             " ((p \"TAMBER_base\" 1 g) -50 0 0 0 0 0) ((p \"TAMBER_base\" 2) -30 5 0 0 0 0))";
}

// The args used for scripted exchanges: no timeout falls into the script.
const std::vector<std::string> SLOW = {"--interval_msec", SCRIPTED_INTERVAL};

}  // namespace

// ---------------------------------------------------------------------------
// Options

TEST(CoachAgentOptionsTest, HelpPrintsBothGroupsAndRefusesToStart)
{
    TestCoach coach;
    BasicClient client;
    const char * argv[] = {"sample_coach", "--help"};
    testing::internal::CaptureStdout();
    // The help switch makes init() return false although nothing is wrong with the arguments. A
    // caller has to read that result as "do not start", not as a bad command line.
    const bool ok = coach.init(&client, 2, argv);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(client.isServerAlive());
    // Comparing the position with 0 pins this text to the very start of the output, so it also
    // fixes the order of the groups: system options first, then coach options.
    EXPECT_EQ(0u, out.find("System options:\n"
                           "    --help : (DefaultValue=\"on\")\n"
                           "        print help message.\n"
                           "    --coach-config <Value> : (DefaultValue=\"\")\n"
                           "        specifies coach config file.\n"
                           "Coach options:\n"
                           "    --team_name [ -t ] <Value> : (DefaultValue=\"TAMBER_base\")\n"));
    EXPECT_TRUE(hasLine(out, "    --debug_role : (DefaultValue=\"off\")"));
}

TEST(CoachAgentOptionsTest, CommandLineOverridesConfigFile)
{
    const std::string path = testing::TempDir() + "coach_agent_test.conf";
    {
        // The two lines use different separators, a colon and an equals sign, so both spellings
        // are covered. The block closes the stream before init() reads the file; otherwise the
        // text might still sit in the stream's buffer.
        std::ofstream conf(path.c_str());
        conf << "team_name : FileTeam\nport = 7000\n";
    }
    TestCoach coach;
    BasicClient client;
    const char * argv[] = {"sample_coach", "--coach-config", path.c_str(), "-t", "CmdTeam"};
    EXPECT_TRUE(coach.init(&client, 5, argv));
    std::remove(path.c_str());
    // The team name is given in both places and the command line wins. The port is given in the
    // file alone, so 7000 shows that the file was read and that the command line replaces single
    // options, not the whole file.
    EXPECT_EQ("CmdTeam", coach.config().teamName());
    EXPECT_EQ(7000, coach.config().port());
}

TEST(CoachAgentOptionsTest, DebugSwitchesSetLogLevels)
{
    TestCoach coach;
    BasicClient client;
    const char * argv[] = {"sample_coach", "--debug", "--debug_sensor", "--debug_role"};
    EXPECT_TRUE(coach.init(&client, 4, argv));
    // The general switch and two specific ones were given. The levels of the two specific ones are
    // on, while SYSTEM and WORLD stay off: the general switch does not turn all levels on by
    // itself.
    EXPECT_TRUE(dlog.isLogFlag(Logger::SENSOR));
    EXPECT_TRUE(dlog.isLogFlag(Logger::ROLE));
    EXPECT_FALSE(dlog.isLogFlag(Logger::SYSTEM));
    EXPECT_FALSE(dlog.isLogFlag(Logger::WORLD));
}

// ---------------------------------------------------------------------------
// Handshake

TEST(CoachAgentTest, InitReplySetsSideAndRequestsEyeAndCompression)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, {"--compression", "5"}));
    ASSERT_TRUE(runner.initResult());
    runner.start();

    // Side r is used here, where the other scripted exchanges mostly play on the left, so that the
    // check of ourSide() below cannot pass through a left-hand habit.
    handshake(peer, "(init r ok)");
    EXPECT_EQ("(compression 5)", peer.next());
    EXPECT_TRUE(peer.lastHadZero());
    endGame(peer);
    ASSERT_TRUE(runner.finish());

    EXPECT_EQ(RIGHT, coach.world().ourSide());
    // Once the game has ended, 100 ms must pass without a further message from the coach.
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100));
    EXPECT_EQ(1, countOf(runner.out(), "TAMBER_base coach: finished.\n"));
    EXPECT_EQ(ExitStatus::Finished, coach.exitStatus());
}

TEST(CoachAgentTest, CoachNameAndNoEyeOrCompressionRequests)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, {"--use_coach_name", "on", "--use_eye", "off",
                                              "--compression", "0", "--version", "13"}));
    runner.start();
    // The coach's name stands between the team name and the version, and the version is the one
    // from the options. The tests that leave both options alone see "(init TAMBER_base (version
    // 9.4))" instead.
    EXPECT_EQ("(init TAMBER_base Coach_base (version 13))", peer.next());
    peer.send("(init l ok)");
    endGame(peer);
    ASSERT_TRUE(runner.finish());
    // With the eye switched off and compression level 0, no request may be left over to read after
    // the end of the game.
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100));
}

TEST(CoachAgentTest, EmptyHostEndsBeforeAnyConnection)
{
    TestCoach coach;
    CoachRunner runner(coach, {"--host", ""});
    // Reading the options succeeds even with this host. The failure shows up when the coach is
    // started, and the run still ends in the ordinary way, with the "finished" line on the
    // standard output and the error on the other stream.
    ASSERT_TRUE(runner.initResult());
    runner.start();
    ASSERT_TRUE(runner.finish());
    EXPECT_EQ("TAMBER_base coach: ***ERROR*** coach: server host name is empty\n", runner.err());
    EXPECT_EQ("TAMBER_base coach: finished.\n", runner.out());
    EXPECT_FALSE(runner.client().isServerAlive());
    EXPECT_EQ(ExitStatus::NotConnected, coach.exitStatus());
}

TEST(CoachAgentTest, HooksWithoutAClientOnlyReport)
{
    // The using declarations make the inherited hooks callable from the test. The coach is not
    // passed through init(), so it has no client when they are called.
    struct Unregistered : TestCoach {
        using CoachAgent::handleMessage;
        using CoachAgent::handleStart;
        using CoachAgent::handleTimeout;
    } coach;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Returns false without printing: the expected error text below consists of exactly the lines
    // of the two other hooks, and finalize() accounts for the single line on the standard output.
    EXPECT_FALSE(coach.handleStart());
    coach.handleMessage();
    coach.handleTimeout(1, 100000);
    coach.finalize();
    EXPECT_EQ("TAMBER_base coach: finished.\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(
        "CoachAgent::handleMessage(). Client is not registered.\n"
        "CoachAgent::handleTimeout(). Client is not registered.\n",
        testing::internal::GetCapturedStderr());
    EXPECT_TRUE(coach.decisions().empty());
}

TEST(CoachAgentTest, DatagramsWithoutASocketAreDispatchedAndAnswered)
{
    TestCoach coach;
    BasicClient client;
    const char * const argv[] = {"sample_coach"};
    ASSERT_TRUE(coach.init(&client, 1, argv));
    // Marks the connection as alive by hand, since no socket is opened and no handshake is waited
    // for.
    client.setServerAlive(true);
    testing::internal::CaptureStdout();
    coach.handleDatagram("(init r ok)");
    coach.handleDatagram("(see_global 7 ((b) 0 0 0 0))");
    coach.handleDatagram("(think)");
    // A second "(think)" at the same time must not lead to a second decision. Three of them arrive
    // in all, but the list below holds two times, 7 and 8.
    coach.handleDatagram("(think)");
    coach.handleDatagram("(see_global 8 ((b) 0 0 0 0))");
    coach.handleDatagram("(think)");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(RIGHT, coach.world().ourSide());
    EXPECT_EQ(std::vector<GameTime>({GameTime(7, 0), GameTime(8, 0)}), coach.decisions());

    TestCoach unregistered;
    testing::internal::CaptureStderr();
    unregistered.handleDatagram("(init l ok)");
    EXPECT_EQ("CoachAgent::handleDatagram(). Client is not registered.\n",
              testing::internal::GetCapturedStderr());
}

// In steady play the decision path (the "(think)", the strategy hook and the
// "(done)") allocates nothing, whatever the number of cycles.
TEST(CoachAgentTest, AnsweringThinkAllocatesNothingInSteadyPlay)
{
    // The hook is empty on purpose: TestCoach appends to a vector at each decision, and that
    // growth would be counted as an allocation of the decision path.
    struct IdleCoach : CoachAgent {
        void actionImpl() override {}
    } coach;
    BasicClient client;
    const char * const argv[] = {"sample_coach"};
    ASSERT_TRUE(coach.init(&client, 1, argv));
    client.setServerAlive(true);
    testing::internal::CaptureStdout();
    coach.handleDatagram("(init l ok)");
    // Puts the game into normal play, so the views that follow advance the time by one cycle each.
    coach.handleDatagram("(hear 0 referee play_on)");
    long allocations = 0;
    for (long cycle = 1; cycle <= 200; ++cycle) {
        // The view is built and handed over before the counter is read, so neither this string nor
        // the parsing of the view is part of the measurement. Two bodies alternate so that
        // consecutive views differ.
        const std::string view =
            "(see_global " + std::to_string(cycle)
            + (cycle % 2 ? recorded_views::BODY_198 : recorded_views::BODY_199);
        coach.handleDatagram(view.c_str());
        const long before = allocation_counter::count();
        coach.handleDatagram("(think)");
        // The first 20 cycles are a warm-up in which buffers may still grow. The sum covers cycles
        // 21 to 200, that is 180 answers, and a single allocation in one of them fails the test.
        allocations += cycle > 20 ? allocation_counter::count() - before : 0;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, allocations);
}

TEST(CoachAgentTest, UnexpectedInitReplyEndsTheConnection)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer));
    runner.start();
    ASSERT_EQ("(init TAMBER_base (version 9.4))", peer.next());
    // The reply has the right shape, but x is not a side. The coach must report it and stop,
    // without sending anything more, and exit as refused rather than as finished.
    peer.send("(init x ok)");
    ASSERT_TRUE(runner.finish());

    EXPECT_TRUE(hasLine(runner.err(),
                        "TAMBER_base coach: [0, 0] received unexpected init message. (init x ok)"));
    EXPECT_TRUE(hasLine(runner.out(), "TAMBER_base coach: finished."));
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100));
    EXPECT_EQ(ExitStatus::Refused, coach.exitStatus());
}

TEST(CoachAgentTest, ErrorAnsweringTheInitEndsTheConnectionAtOnce)
{
    ScriptedPeer peer;
    TestCoach coach;
    // The long interval keeps timeouts out of the exchange, so a quick end can come from nothing
    // but the error message itself.
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    ASSERT_EQ("(init TAMBER_base (version 9.4))", peer.next());
    peer.send("(error no_such_team_or_already_have_coach)");
    // Well before the first empty interval: the coach does not wait for more.
    ASSERT_TRUE(runner.finish(2000));

    const std::string head = "TAMBER_base coach: [0, 0]";
    EXPECT_TRUE(hasLine(runner.err(), head + " recv (error no_such_team_or_already_have_coach)"));
    EXPECT_TRUE(hasLine(runner.err(), head + " ***ERROR*** the server refused the coach."));
    // The whole output is compared: the error and its explanation go to the error stream, and
    // nothing but the closing line reaches this one.
    EXPECT_EQ("TAMBER_base coach: finished.\n", runner.out());
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100));
    EXPECT_EQ(ExitStatus::Refused, coach.exitStatus());
}

TEST(CoachAgentTest, TruncatedInitReplyEndsTheConnection)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer));
    runner.start();
    ASSERT_EQ("(init TAMBER_base (version 9.4))", peer.next());
    // The message breaks off right after its first word. It is treated like a reply with a wrong
    // side: quoted as it came, and the run ends as refused.
    peer.send("(init ");
    ASSERT_TRUE(runner.finish());
    EXPECT_TRUE(hasLine(runner.err(),
                        "TAMBER_base coach: [0, 0] received unexpected init message. (init "));
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100));
    EXPECT_EQ(ExitStatus::Refused, coach.exitStatus());
}

TEST(CoachAgentTest, CompressionAcknowledgementSwitchesBothDirections)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, {"--compression", "3"}));
    runner.start();
    handshake(peer);
    ASSERT_EQ("(compression 3)", peer.next());

    peer.send("(ok compression 3)");
    // The peer switches after it has sent the acknowledgement, because that message still travels
    // uncompressed. With the two lines swapped, the coach would get compressed data before it
    // knows that compression is on.
    peer.setCompression(true);
    // The exchange works if both sides have switched: the coach must unpack the "(think)" and the
    // peer must be able to read the answer.
    EXPECT_TRUE(think(peer).empty());
    EXPECT_TRUE(peer.lastHadZero());
    endGame(peer);
    ASSERT_TRUE(runner.finish());
    EXPECT_TRUE(hasLine(runner.out(), "TAMBER_base coach: [0, 0] set compression level 3"));
}

// ---------------------------------------------------------------------------
// Dispatch

TEST(CoachAgentTest, DispatchesEveryMessageKind)
{
    // NONE means that the text of the message may appear on neither stream; for the other two, the
    // expected line must be found on the stream named.
    enum Stream { NONE, OUT, ERR };
    struct Row {
        std::string msg;
        Stream stream;
        std::string line;
    };
    // All rows are sent before any message moves the clock, so every line with a time shows [0,
    // 0].
    const std::string head = "TAMBER_base coach: [0, 0]";
    // The rows go to one coach in this order, so state builds up from row to row. The long message
    // shows how text is cut: "(noise " has 7 characters, and with 193 of the 300 signs that makes
    // the 200 shown, while the length given is that of the whole message, 7 + 300 + 1 = 308 bytes.
    // Bytes that cannot be printed come out as \x and two hexadecimal digits.
    const Row rows[] = {
        {"(error unknown_command)", ERR, head + " recv (error unknown_command)"},
        {"(warning no_such_player)", ERR, head + " recv (warning no_such_player)"},
        {"(score 10 1 0)", ERR, head + " recv (score 10 1 0)"},
        {"(include (something))", ERR, head + " recv (include (something))"},
        {"(clang (ver 7 8))", NONE, ""},
        {"(ok say)", NONE, ""},
        {"(ok look 0 ((b) 0 0))", OUT, head + "recv (ok look ..."},
        {"(ok check_ball 0 in_field)", OUT, head + " recv (ok check_ball ..."},
        {"(ok eye on)", OUT, head + " recv (ok eye on)"},
        {"(ok team_names (team l TeamA) (team r TeamB))", OUT,
         head + " recv (ok team_names (team l TeamA) (team r TeamB))"},
        {"(ok something new)", OUT, head + " recv (ok something new)"},
        {"(ok change_player_type 3 2)", NONE, ""},
        {"(ok team_graphic 2 3)", NONE, ""},
        {"(ok team_graphic -1 3)", OUT, head + " recv illegal message. (ok team_graphic -1 3)"},
        {"(ok compression x)", NONE, ""},
        {"(change_player_type 4)", NONE, ""},
        {"(change_player_type 3 2)", OUT, "TAMBER_base coach: server gave player 3 type 2"},
        {"(change_player_type x)", ERR, " ***ERROR*** parse error. (change_player_type x)"},
        {"(unknown thing)", ERR, head + " received unsupported Message : [(unknown thing)]"},
        {"", ERR, head + " received unsupported Message : []"},
        {"\x1f\x01(bad)\x7f\xfe", ERR,
         head + " received unsupported Message : [\\x1f\\x01(bad)\\x7f\\xfe]"},
        {"(noise " + std::string(300, '#') + ")", ERR,
         head + " received unsupported Message : [(noise " + std::string(193, '#')
             + "... (308 bytes)]"},
        {"(hear \x01)", ERR,
         "TAMBER_base coach:[0, 0] ***ERROR*** failed to parse time msg=[(hear \\x01)]"},
        {"(hear x)", ERR,
         "TAMBER_base coach:[0, 0] ***ERROR*** failed to parse time msg=[(hear x)]"},
        {"(hear 0 referee )", ERR, head + " ***ERROR*** Failed to scan playmode.(hear 0 referee )"},
        {"(hear 0", ERR, head + " Error. failed to parse audio sender. [(hear 0]"},
        {"(hear 0 (p \"TAMBER_base\" 2) \"w\")", NONE, ""},
        {"(hear 0 (p \"Other\" 3) \"w\")", NONE, ""},
        {"(see_global x)", ERR,
         "TAMBER_base coach:[0, 0] ***ERROR*** failed to parse time msg=[(see_global x)]"},
        {"(server_param (freeform_send_period 21))", NONE, ""},
        {"(player_param (player_types 18)(pt_max 2))", NONE, ""},
        {"(player_type (id 17)(player_speed_max 1.05)(stamina_inc_max 45)(player_decay 0.4)"
         "(inertia_moment 5)(dash_power_rate 0.0061)(player_size 0.3)(kickable_margin 0.71)"
         "(kick_rand 0.01)(extra_stamina 0)(effort_max 1)(effort_min 0.6))",
         NONE, ""},
    };

    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    for (const Row & row : rows) {
        peer.send(row.msg);
    }
    // Waits for the coach's answer, so the rows have been worked through at time 0 before the
    // kick-off is announced.
    think(peer);
    peer.send("(hear 0 referee kick_off_l)");
    think(peer);
    endGame(peer);
    ASSERT_TRUE(runner.finish());

    for (const Row & row : rows) {
        // Searches for the message itself, not for a line, since a silent row has no line to
        // compare.
        if (row.stream == NONE) {
            EXPECT_EQ(std::string::npos, runner.out().find(row.msg)) << row.msg;
            EXPECT_EQ(std::string::npos, runner.err().find(row.msg)) << row.msg;
        } else {
            EXPECT_TRUE(hasLine(row.stream == OUT ? runner.out() : runner.err(), row.line))
                << row.msg;
        }
    }

    const GlobalWorldModel & wm = coach.world();
    EXPECT_EQ("TeamA", wm.teamNameLeft());
    EXPECT_EQ("TeamB", wm.teamNameRight());
    // Two acknowledgements of tiles were sent, "2 3" and "-1 3". The negative one is reported as
    // illegal and must not enter the set.
    EXPECT_EQ(1u, coach.teamGraphicOKSet().size());
    EXPECT_EQ(1u, coach.teamGraphicOKSet().count(std::make_pair(2, 3)));
    // The form with one number speaks of an opponent: "(change_player_type 4)" tells that player 4
    // changed but not to what, so his type becomes -1, unknown. The form with two numbers is about
    // the coach's own side, the left here, and gives player 3 type 2.
    EXPECT_EQ(-1, wm.heteroID(RIGHT, 4));
    EXPECT_EQ(2, wm.heteroID(LEFT, 3));
    // Two players were heard, one of the coach's team and one of "Other". The opponent's message
    // is dropped, so exactly one remains.
    ASSERT_EQ(1u, coach.audioSensor().teammateMessages().size());
    EXPECT_EQ(2, coach.audioSensor().teammateMessages().front().unum_);
    EXPECT_EQ("w", coach.audioSensor().teammateMessages().front().str_);
    EXPECT_EQ(21, ServerParam::i().freeformSendPeriod());
    EXPECT_EQ(2, PlayerParam::i().ptMax());
    EXPECT_EQ(18, PlayerParam::i().playerTypes());
    ASSERT_NE(nullptr, PlayerTypeSet::i().get(17));
    EXPECT_DOUBLE_EQ(0.0061, PlayerTypeSet::i().get(17)->dashPowerRate());
    // The last word of the referee, the end of the match, is the world's.
    EXPECT_EQ(GameMode::TimeOver, wm.gameMode().type());
    // The messages above carry cycle 0, so the 200 comes from the end of the game as endGame()
    // announces it when no cycle is passed.
    EXPECT_EQ(GameTime(200, 0), wm.time());
}

TEST(CoachAgentTest, WaitIntervalFitsBetweenTheServersViews)
{
    // The option is 50 ms; in normal mode the wait must end before the next
    // view comes, and a slow server stretches both.
    const struct {
        // Parameters stay in force until a later row replaces them, so the order of the rows
        // matters. "(send_vi_step 40)", for instance, runs with synch_mode 0 from the second row
        // and factor 1 from the third.
        const char * params;
        // Outside synchronous mode the expected values fit half the step, at most the option's 50,
        // times the factor, held between 10 and 1000. A step of 100 with factor 3 gives 50 * 3 =
        // 150, a step of 40 gives 20, and a step of 10 gives 5, raised to 10. A step of 0 leaves
        // the option's 50, and so does synchronous mode, whatever the factor.
        long interval;
    } cases[] = {
        {"(synch_mode 1)(slow_down_factor 3)(send_vi_step 100)", 50},
        {"(synch_mode 0)(slow_down_factor 3)(send_vi_step 100)", 150},
        {"(slow_down_factor 1)(send_vi_step 100)", 50},
        {"(send_vi_step 40)", 20},
        {"(send_vi_step 10)", 10},
        {"(send_vi_step 0)", 50},
        {"(slow_down_factor 2)(send_vi_step 10)", 10},
        // A factor beyond reason still leaves a wait that notices a silent server.
        {"(slow_down_factor 2147483647)(send_vi_step 100)", 1000},
        {"(slow_down_factor 1)(send_vi_step 100)", 50},
    };
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer));
    runner.start();
    handshake(peer);
    std::vector<long> intervals;
    for (const auto & c : cases) {
        peer.send(std::string("(server_param ") + c.params + ")");
        // The answer to this shows that the parameters have been taken in, so the interval read
        // next belongs to this row and not to the one before.
        think(peer);
        intervals.push_back(runner.client().intervalMSec());
    }
    endGame(peer, 1);
    ASSERT_TRUE(runner.finish());
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        EXPECT_EQ(cases[i].interval, intervals[i]) << cases[i].params;
    }
    // The last row sets the factor back to 1. The parameters are shared by the process, and the
    // huge factor of the row before would otherwise reach the tests that follow.
    EXPECT_EQ(1, ServerParam::i().slowDownFactor());
}

TEST(CoachAgentTest, PlayerMessagesAreDroppedWithoutHearSay)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach,
                       peerArgs(peer, {"--hear_say", "off", "--interval_msec", SCRIPTED_INTERVAL}));
    runner.start();
    handshake(peer);
    // The same message is kept under the default options, as the dispatch test shows, so the empty
    // list below is the effect of the switch. Dropping it is silent: the error stream stays empty.
    peer.send("(hear 0 (p \"TAMBER_base\" 2) \"w\")");
    think(peer);
    endGame(peer, 1);
    ASSERT_TRUE(runner.finish());
    EXPECT_TRUE(coach.audioSensor().teammateMessages().empty());
    EXPECT_EQ("", runner.err());
}

// ---------------------------------------------------------------------------
// Time tracking and decisions

TEST(CoachAgentTest, CountsGlobalViewsWhileTheCycleStandsStill)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);

    // The first message jumps from 0 to 100 and stops play. Each view of cycle 100 then adds one
    // to the stopped time: [100, 0] after the referee, [100, 1] and [100, 2] after the two views.
    peer.send("(hear 100 referee offside_l)");
    think(peer);
    peer.send(seeGlobal(100));
    think(peer);
    peer.send(seeGlobal(100));
    think(peer);
    // A player's message is no view and leaves the stopped time at [100, 2]. That time has been
    // decided already, so the two requests that follow bring no new decision: seven in all, but
    // five times in the list.
    peer.send("(hear 100 (p \"TAMBER_base\" 2) \"w\")");
    think(peer);
    think(peer);
    peer.send(seeGlobal(101));
    think(peer);
    peer.send(seeGlobal(103));
    think(peer);
    endGame(peer, 103);
    ASSERT_TRUE(runner.finish());

    const std::vector<GameTime> expected = {GameTime(100, 0), GameTime(100, 1), GameTime(100, 2),
                                            GameTime(101, 0), GameTime(103, 0)};
    EXPECT_EQ(expected, coach.decisions());
    // The message carried the cycle 100 alone; the stopped time of 2 comes from the coach's own
    // count.
    EXPECT_EQ(GameTime(100, 2), coach.audioSensor().teammateMessageTime());

    const std::string & err = runner.err();
    EXPECT_TRUE(hasLine(err,
                        "coach: server cycle stopped mode: previous server time is incorrect?? "
                        "[0, 0] -> 100"));
    EXPECT_TRUE(hasLine(err,
                        "coach: server cycle stopped mode: previous server time is incorrect?? "
                        "[101, 0] -> 103"));
    // The jumps 0 to 100 and 101 to 103 are reported. The step from 100 to 101 is a normal one and
    // must add no third line.
    EXPECT_EQ(2, countOf(err, "previous server time is incorrect??"));
    const std::size_t missed =
        err.find("TAMBER_base coach: parser used several steps -- missed an action!  received");
    ASSERT_NE(std::string::npos, missed);
    // The search starts at the first half of the line, so both halves are taken from the same
    // report. The number of messages printed between them is left unchecked.
    EXPECT_NE(std::string::npos,
              err.find(" messages     start time=[101, 0] end time=[103, 0]\n", missed));
}

TEST(CoachAgentTest, ExtremeCycleNumbersAreTakenWithoutOverflow)
{
    const std::string max = "9223372036854775807";
    const std::string min = "-9223372036854775808";
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    // The steps lead from 0 to the largest value, down to the smallest and up again. The distance
    // between the two ends does not fit into a 64-bit long, so taking one from the other would
    // overflow, which is undefined for signed numbers.
    for (const std::string & cycle : {max, min, max}) {
        peer.send("(hear " + cycle + " (p \"Other\" 2) \"w\")");
        think(peer);
    }
    endGame(peer, 3);
    ASSERT_TRUE(runner.finish());
    EXPECT_EQ(3u, coach.decisions().size());
    const std::string head =
        "coach: server cycle stopped mode: previous server time is incorrect?? ";
    EXPECT_TRUE(hasLine(runner.err(), head + "[0, 0] -> " + max));
    EXPECT_TRUE(hasLine(runner.err(), head + "[" + max + ", 0] -> " + min));
    EXPECT_TRUE(hasLine(runner.err(), head + "[" + min + ", 0] -> " + max));
}

TEST(CoachAgentTest, DecidesOnTimeoutOnceTheViewIsIn)
{
    ScriptedPeer peer;
    TestCoach coach;
    // No "(think)" is sent in this test, so the short interval is what makes the coach decide: a
    // wait that ends without a message triggers it.
    CoachRunner runner(coach, peerArgs(peer, {"--interval_msec", "10"}));
    runner.start();
    handshake(peer);
    peer.send("(hear 1 referee play_on)");
    peer.send(seeGlobal(2));
    // Earlier times may or may not get their own decision, depending on how
    // the two messages fall into the intervals: wait for the view's.
    const auto decided = [&coach] {
        const std::vector<GameTime> d = coach.decisions();
        return std::find(d.begin(), d.end(), GameTime(2, 0)) != d.end();
    };
    // Polls for up to 500 * 10 ms, about five seconds, so a slow machine gets time while a fast
    // one goes on as soon as the decision is there.
    for (int i = 0; i < 500 && !decided(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    endGame(peer, 2);
    ASSERT_TRUE(runner.finish());
    const std::vector<GameTime> decisions = coach.decisions();
    ASSERT_FALSE(decisions.empty());
    EXPECT_EQ(GameTime(2, 0), decisions.back());
    // Many empty intervals may pass at the same time, yet the view's time must be decided once,
    // not again at each timeout.
    EXPECT_EQ(1, std::count(decisions.begin(), decisions.end(), GameTime(2, 0)));
}

TEST(CoachAgentTest, ViewsFasterThanTheWaitAreEachDecidedOnce)
{
    // No wait ends between the views: each time is decided when the next
    // message moves past it, the last one not yet.
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    // Before kick-off the cycle stands still, so these two views give [0, 1] and [0, 2]. The
    // second view moves past the first and thereby causes its decision.
    peer.send(seeGlobal(0));
    peer.send(seeGlobal(0));
    peer.send("(hear 1 referee play_on)");
    for (long cycle = 1; cycle <= 4; ++cycle) {
        peer.send(seeGlobal(cycle));
        // Carries the same cycle as the view before it, so it moves past nothing and must not
        // cause a decision.
        peer.send("(hear " + std::to_string(cycle) + " (p \"TAMBER_base\" 2) \"w\")");
    }
    // Moves past cycle 4 and so brings its decision. Cycle 5 is absent from the list because no
    // message had it, and cycle 6 because the game ends at that cycle before anything moves past
    // it.
    peer.send(seeGlobal(6));
    endGame(peer, 6);
    ASSERT_TRUE(runner.finish());
    const std::vector<GameTime> expected = {GameTime(0, 1), GameTime(0, 2), GameTime(1, 0),
                                            GameTime(2, 0), GameTime(3, 0), GameTime(4, 0)};
    EXPECT_EQ(expected, coach.decisions());
}

TEST(CoachAgentTest, GivesUpOnASilentServerInEyeMode)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach,
                       peerArgs(peer, {"--interval_msec", "10", "--server_wait_seconds", "1"}));
    runner.start();
    handshake(peer);
    // The coach should give up after about one second; the ten seconds are just the limit after
    // which the test stops waiting for it.
    ASSERT_TRUE(runner.finish(10000));

    EXPECT_TRUE(hasLine(runner.out(), "TAMBER_base coach: waited 1 seconds. server down??"));
    EXPECT_TRUE(hasLine(runner.out(), "TAMBER_base coach: finished."));
    // In eye mode the coach leaves without asking for the ball first and without a goodbye.
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100));
    EXPECT_EQ(ExitStatus::ServerSilent, coach.exitStatus());
}

TEST(CoachAgentTest, SilenceBeforeAnyInitReplyMeansNeverConnected)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach,
                       peerArgs(peer, {"--interval_msec", "10", "--server_wait_seconds", "1"}));
    runner.start();
    ASSERT_EQ("(init TAMBER_base (version 9.4))", peer.next());
    ASSERT_TRUE(runner.finish(10000));
    EXPECT_TRUE(hasLine(runner.out(), "TAMBER_base coach: waited 1 seconds. server down??"));
    // The silence is as long as in the test above, but there the handshake had been answered and
    // the status was ServerSilent. Here no reply has come, so the coach counts as not connected.
    EXPECT_EQ(ExitStatus::NotConnected, coach.exitStatus());
}

TEST(CoachAgentTest, AsksForTheBallBeforeGivingUpWithoutEyeMode)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, {"--use_eye", "off", "--interval_msec", "10",
                                              "--server_wait_seconds", "1"}));
    runner.start();
    ASSERT_EQ("(init TAMBER_base (version 9.4))", peer.next());
    peer.send("(init l ok)");
    ASSERT_TRUE(runner.finish(10000));

    int check_balls = 0;
    // Reads on until 100 ms pass without a message. The coach has already finished, so this drains
    // what had piled up at the peer.
    for (std::string got = peer.next(100); got != ScriptedPeer::TIMEOUT; got = peer.next(100)) {
        EXPECT_EQ("(check_ball)", got);
        ++check_balls;
    }
    // Waited 1010, 1020, ..., 2000 ms: one request each; 2010 ms gives up.
    EXPECT_EQ(100, check_balls);
    // The option says 1 second, but the report says 2: the first second is spent waiting and the
    // second one asking for the ball.
    EXPECT_TRUE(hasLine(runner.out(), "TAMBER_base coach: waited 2 seconds. server down??"));
}

TEST(CoachAgentTest, GameEndSaysGoodbyeOnce)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    // The game also ends for the coach with this referee message, at cycle 0 and without a match
    // having been played.
    peer.send("(hear 0 referee time_up_without_a_team)");
    ASSERT_EQ("(bye)", peer.next());
    ASSERT_TRUE(runner.finish());
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(200));
    EXPECT_EQ(1, countOf(runner.out(), "finished."));
    EXPECT_EQ(ExitStatus::Finished, coach.exitStatus());
}

// ---------------------------------------------------------------------------
// Actions

TEST(CoachAgentActionTest, ChangePlayerTypeChecksItsArguments)
{
    ScriptedPeer peer;
    TestCoach coach;
    std::vector<bool> results;
    coach.on_action = [&results](TestCoach & c, int n) {
        // Later decisions must not repeat the calls, or the list of results would grow beyond the
        // five values expected.
        if (n != 1) {
            return;
        }
        // The numbers 0 and 12 lie just outside the range 1 to 11 on either side, and -1 is the
        // first type below 0. Such calls return false and send nothing.
        results.push_back(c.doChangePlayerType(0, 1));
        results.push_back(c.doChangePlayerType(12, 1));
        results.push_back(c.doChangePlayerType(3, -1));
        results.push_back(c.doChangePlayerTypes({}));
        // One bad pair does not spoil the list: player 13 is reported and passed over, 2 and 4 are
        // still requested, and the result is true. The empty list above gives false.
        results.push_back(c.doChangePlayerTypes({{2, 1}, {13, 1}, {4, 2}}));
    };
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    const std::vector<std::string> sent = think(peer);
    endGame(peer);
    ASSERT_TRUE(runner.finish());

    EXPECT_EQ((std::vector<bool>{false, false, false, false, true}), results);
    EXPECT_EQ((std::vector<std::string>{"(change_player_type 2 1)", "(change_player_type 4 2)"}),
              sent);
    const std::string & err = runner.err();
    EXPECT_TRUE(
        hasLine(err, "TAMBER_basecoach: [0, 0] doChangePlayerType. Illegal player number = 0"));
    EXPECT_TRUE(
        hasLine(err, "TAMBER_basecoach: [0, 0] doChangePlayerType. Illegal player number = 12"));
    EXPECT_TRUE(
        hasLine(err, "TAMBER_base coach: [0, 0]doChangePlayerType. Illegal player type = -1"));
    EXPECT_TRUE(
        hasLine(err, "TAMBER_basecoach: [0, 0] doChangePlayerType. Illegal player number = 13"));
}

// The requests and answers of the recorded match at protocol 9.4, in the
// order they came, and the server's own change of the goalkeeper at the
// first kick-off.
TEST(CoachAgentActionTest, SubstitutionAnswersOfTheRecordedMatch)
{
    const std::vector<std::pair<int, int>> & requests = recorded_match::V9_REQUESTS;
    ScriptedPeer peer;
    TestCoach coach;
    coach.on_action = [&requests](TestCoach & c, int n) {
        if (n == 1) {
            c.doChangePlayerTypes(requests);
        }
    };
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    // Sets the limits under which the match was played before any request is made: 18 types and at
    // most one player of a type. The types are announced next, with nothing but their ids.
    peer.send("(player_param (player_types 18)(pt_max 1)(subs_max 3))");
    for (int id = 0; id < 18; ++id) {
        peer.send("(player_type (id " + std::to_string(id) + "))");
    }
    peer.send(seeGlobal(0));
    // Each pair of the list leaves as a message of its own, so the counts must agree.
    EXPECT_EQ(requests.size(), think(peer).size());
    for (const std::string & answer : recorded_match::V9_ANSWERS) {
        peer.send(answer);
    }
    peer.send(seeGlobal(0));
    think(peer);
    // No request is open for player 1, so this is taken as the server's own decision. It is
    // printed as "server gave" and does not reach the outcome hook, but the world model still
    // takes over the new type.
    peer.send("(change_player_type 1 1)");
    peer.send("(hear 0 referee kick_off_l)");
    think(peer);
    endGame(peer);
    ASSERT_TRUE(runner.finish());

    const std::string full = " max_of_that_type_on_field";
    // Each answer is matched with the request it belongs to, whichever way it went. Player 11 gets
    // type 0, and the requests of that type for the seven others are then refused, so type 0
    // counts as full and no request stays open.
    EXPECT_EQ((std::vector<std::string>{"9:3 ok", "10:4 ok", "11:0 ok", "2:0" + full, "3:0" + full,
                                        "6:0" + full, "4:0" + full, "5:0" + full, "7:0" + full,
                                        "8:0" + full}),
              coach.substitution_outcomes);
    EXPECT_TRUE(coach.substitutions().isTypeFull(0));
    EXPECT_TRUE(coach.substitutions().outstanding().empty());

    const std::string & out = runner.out();
    EXPECT_TRUE(hasLine(out, "TAMBER_base coach: asks type 3 for player 9"));
    EXPECT_TRUE(hasLine(out, "TAMBER_base coach: change player 9 to type 3"));
    EXPECT_TRUE(hasLine(out, "TAMBER_base coach: change player 11 to type 0"));
    EXPECT_TRUE(hasLine(out,
                        "TAMBER_base coach: refused: type 0 for player 2"
                        " (max_of_that_type_on_field)"));
    EXPECT_TRUE(hasLine(out, "TAMBER_base coach: server gave player 1 type 1"));
    // Just the three accepted requests produce this wording; the change of player 1 and the seven
    // refusals are worded differently.
    EXPECT_EQ(3, countOf(out, " change player "));
    EXPECT_EQ(std::string::npos, out.find("change player 2 "));
    // A refusal that answers a request is an expected event and is reported on the standard
    // output, not as an error.
    EXPECT_EQ(std::string::npos, runner.err().find("max_of_that_type_on_field"));
    const GlobalWorldModel & wm = coach.world();
    EXPECT_EQ(1, wm.heteroID(LEFT, 1));
    EXPECT_EQ(3, wm.heteroID(LEFT, 9));
    EXPECT_EQ(0, wm.heteroID(LEFT, 2));
}

TEST(CoachAgentActionTest, FreeformTextIsQuotedAndChecked)
{
    ScriptedPeer peer;
    TestCoach coach;
    std::vector<bool> results;
    coach.on_action = [&results](TestCoach & c, int n) {
        if (n != 1) {
            return;
        }
        // Three texts that must be refused: an empty one, one with quotation marks, which would
        // break the quoted form of the message, and one a single character longer than the limit.
        // The second has 8 characters and is refused for its quotation marks, though the report
        // gives its length.
        results.push_back(c.doSayFreeform(""));
        results.push_back(c.doSayFreeform("say \"hi\""));
        results.push_back(
            c.doSayFreeform(std::string(ServerParam::i().coachSayMsgSize() + 1, 'a')));
        results.push_back(c.doSayFreeform("hello"));
    };
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    const std::vector<std::string> sent = think(peer);
    endGame(peer);
    ASSERT_TRUE(runner.finish());

    EXPECT_EQ((std::vector<bool>{false, false, false, true}), results);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("(say (freeform \"hello\"))", sent[0]);
    const std::string & err = runner.err();
    EXPECT_TRUE(hasLine(
        err, "TAMBER_base coach: [0, 0] ***WARNING** invalid free form message length = 0"));
    EXPECT_TRUE(hasLine(
        err, "TAMBER_base coach: [0, 0] ***WARNING** invalid free form message length = 8"));
    EXPECT_TRUE(
        hasLine(err, "TAMBER_base coach: [0, 0] ***WARNING** invalid free form message length = "
                         + std::to_string(ServerParam::i().coachSayMsgSize() + 1)));
    // Refused texts do not count towards the number of messages sent.
    EXPECT_EQ(1, coach.world().freeformSendCount());
}

TEST(CoachAgentActionTest, OldProtocolSaysOutsidePlayOnOnly)
{
    ScriptedPeer peer;
    TestCoach coach;
    std::vector<bool> results;
    coach.on_action = [&results](TestCoach & c, int) {
        results.push_back(c.doSayFreeform("hello"));
    };
    CoachRunner runner(coach,
                       peerArgs(peer, {"--version", "6", "--interval_msec", SCRIPTED_INTERVAL}));
    runner.start();
    ASSERT_EQ("(init TAMBER_base (version 6))", peer.next());
    peer.send("(init l ok)");
    ASSERT_EQ("(eye on)", peer.next());
    // The two decisions differ in the game mode: play_on at cycle 1, where speaking is refused,
    // and a kick-in at cycle 2, where it is allowed.
    peer.send("(hear 1 referee play_on)");
    const std::vector<std::string> in_play = think(peer);
    peer.send("(hear 2 referee kick_in_l)");
    const std::vector<std::string> stopped = think(peer);
    endGame(peer);
    ASSERT_TRUE(runner.finish());

    EXPECT_EQ((std::vector<bool>{false, true}), results);
    EXPECT_TRUE(in_play.empty());
    // At this protocol the text goes out bare, without the "freeform" wrapping and the quotation
    // marks that the default protocol gets.
    EXPECT_EQ(std::vector<std::string>{"(say hello)"}, stopped);
    EXPECT_TRUE(
        hasLine(runner.err(),
                "TAMBER_base coach: [1, 0] ***WARNING*** cannot send message while playon. "));
}

TEST(CoachAgentActionTest, TeamGraphicTilesWithinTheBudgetOfOneTime)
{
    // A 256 x 16 picture of one colour: 64 tiles.
    std::vector<std::string> lines = {"256 16 1 1", "X c #102030"};
    // The tiles measure 8 x 8, so the picture has 256 / 8 = 32 columns and 16 / 8 = 2 rows of
    // them.
    for (int i = 0; i < 16; ++i) {
        lines.push_back(std::string(256, 'X'));
    }
    std::vector<const char *> xpm;
    // The pointers lead into the strings of the vector above, so that vector must stay unchanged
    // until the tiles have been made.
    for (const std::string & l : lines) {
        xpm.push_back(l.c_str());
    }
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.createXpmTiles(xpm.data()));

    ScriptedPeer peer;
    TestCoach coach;
    std::vector<bool> results;
    coach.on_action = [&](TestCoach & c, int n) {
        if (n == 1) {
            // Asks for one tile more than a single time allows. The indices 0 to 31 fill the first
            // row, and 32 gives column 0 of the second row, the tile that has to wait.
            for (int i = 0; i < 33; ++i) {
                results.push_back(c.doTeamGraphic(i % 32, i / 32, graphic));
            }
        } else if (n == 2) {
            // The columns end at 31, so there is no tile (40,0) and the call fails. The next one
            // succeeds because a new time brings a new budget.
            results.push_back(c.doTeamGraphic(40, 0, graphic));
            results.push_back(c.doTeamGraphic(1, 1, graphic));
        }
    };
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    const std::vector<std::string> first = think(peer);
    // A view at the unchanged cycle 0 makes the time [0, 1]. Without it the next "(think)" would
    // find a time already decided and the second branch would not run.
    peer.send(seeGlobal(0));
    const std::vector<std::string> second = think(peer);
    endGame(peer);
    ASSERT_TRUE(runner.finish());

    ASSERT_EQ(35u, results.size());
    EXPECT_EQ(32, std::count(results.begin(), results.begin() + 32, true));
    // Refused for the budget, not for the picture: the tile (0,1) exists, and the error stream has
    // just one line about a tile not found, that of (40,0).
    EXPECT_FALSE(results[32]);
    EXPECT_FALSE(results[33]);
    EXPECT_TRUE(results[34]);
    ASSERT_EQ(32u, first.size());
    const std::string rows =
        " \"XXXXXXXX\" \"XXXXXXXX\" \"XXXXXXXX\" \"XXXXXXXX\""
        " \"XXXXXXXX\" \"XXXXXXXX\" \"XXXXXXXX\" \"XXXXXXXX\"";
    EXPECT_EQ("(team_graphic (0 0 \"8 8 1 1\" \"X c #102030\"" + rows + "))", first[0]);
    EXPECT_EQ(
        std::vector<std::string>{"(team_graphic (1 1 \"8 8 1 1\" \"X c #102030\"" + rows + "))"},
        second);
    EXPECT_TRUE(hasLine(runner.err(),
                        "TAMBER_base coach: [0, 1] ***WARNING*** The xpm tile (40,0)"
                        " does not found in the team graphic."));
    EXPECT_EQ(1, countOf(runner.err(), "does not found"));
}

TEST(CoachAgentActionTest, DebugLogOpensAfterTheInitReply)
{
    const std::string dir = testing::TempDir();
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(
        coach, peerArgs(peer, {"--debug", "--log_dir", dir, "--log_ext", ".txt", "-t", "LogTeam",
                               "--interval_msec", SCRIPTED_INTERVAL}));
    runner.start();
    ASSERT_EQ("(init LogTeam (version 9.4))", peer.next());
    peer.send("(init l ok)");
    ASSERT_EQ("(eye on)", peer.next());
    think(peer);
    endGame(peer);
    ASSERT_TRUE(runner.finish());
    // The name is made of the directory, the team name, "-coach" and the extension from the
    // options. The slash is added just where the temporary directory does not end with one.
    const std::string path = (dir.back() == '/' ? dir : dir + "/") + "LogTeam-coach.txt";
    EXPECT_TRUE(std::ifstream(path.c_str()).good()) << path;
    std::remove(path.c_str());
}

TEST(CoachAgentActionTest, DebugLogThatCannotBeOpenedIsReported)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, {"--debug", "--log_dir", "/nonexistent/dir/",
                                              "--interval_msec", SCRIPTED_INTERVAL}));
    runner.start();
    handshake(peer);
    endGame(peer);
    // A log that cannot be opened does not stop the coach: it reports the path once and plays on
    // to the normal end. The path shows ".log" as the extension used when no option sets it.
    ASSERT_TRUE(runner.finish());
    EXPECT_TRUE(hasLine(runner.err(),
                        "TAMBER_base coach:  Failed to open file "
                        "[/nonexistent/dir/TAMBER_base-coach.log]"));
}

// ---------------------------------------------------------------------------
// Damaged messages, handed to the dispatch without a socket

namespace {

// What one message sent to the standard output and error streams.
std::string parseOutput(TestCoach & coach, const char * msg)
{
    // Both streams are caught, and the result puts the standard output before the error output,
    // whatever order the coach wrote them in. An empty result means that the message was taken
    // without a word.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    coach.parse(msg);
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(CoachAgentParseTest, NumbersBeyondIntAreRefusedNotWrapped)
{
    TestCoach coach;
    parseOutput(coach, "(init l ok)");
    const std::string head = "TAMBER_base coach: [0, 0]";
    // The types are read before the damaged messages and compared afterwards, so the test does not
    // depend on what they are at the start.
    const int ours = coach.world().heteroID(LEFT, 2);
    const int theirs = coach.world().heteroID(RIGHT, 2);
    struct Case {
        const char * msg;
        std::string output;
    };
    // The numbers are 2^32 plus a small one: 4294967298 would wrap to 2, 4294967299 to 3 and
    // 4294967305 to 9. A reader that cut them to 32 bits would see a valid "change_player_type 2
    // 3" and change player 2. The compression reply is dropped without a line.
    const Case cases[] = {
        {"(change_player_type 4294967298 4294967299)",
         " ***ERROR*** parse error. (change_player_type 4294967298 4294967299)\n"},
        {"(change_player_type 4294967298)",
         " ***ERROR*** parse error. (change_player_type 4294967298)\n"},
        {"(ok team_graphic 4294967297 4294967298)",
         head + " recv illegal message. (ok team_graphic 4294967297 4294967298)\n"},
        {"(ok compression 4294967305)", ""},
    };
    for (const Case & c : cases) {
        EXPECT_EQ(c.output, parseOutput(coach, c.msg)) << c.msg;
    }
    EXPECT_EQ(ours, coach.world().heteroID(LEFT, 2));
    EXPECT_EQ(theirs, coach.world().heteroID(RIGHT, 2));
    EXPECT_TRUE(coach.teamGraphicOKSet().empty());
}

TEST(CoachAgentParseTest, DamagedHearMessagesDoNotMoveTheTime)
{
    TestCoach coach;
    parseOutput(coach, "(init l ok)");
    // One message lacks the play mode, one names player 14 and one has a number that does not fit
    // an int. Each must be reported, and none may bring its cycle, 12, 7 or 9, into the clock.
    EXPECT_NE("", parseOutput(coach, "(hear 12 referee)"));
    EXPECT_NE("", parseOutput(coach, "(hear 7 (p \"TAMBER_base\" 14) \"w\")"));
    EXPECT_NE("", parseOutput(coach, "(hear 9 (p \"TAMBER_base\" 4294967298) \"w\")"));
    // Still before the kick-off at cycle 0: the view counts the stopped time on.
    EXPECT_EQ("", parseOutput(coach, seeGlobal(0).c_str()));
    // Had one of the damaged messages been let through, the clock would have left cycle 0 and the
    // view would not have counted on to [0, 1].
    EXPECT_EQ(GameTime(0, 1), coach.world().time());
}

TEST(CoachAgentParseTest, EveryMessageWithATimeMovesTheWorldsClock)
{
    TestCoach coach;
    parseOutput(coach, "(init l ok)");
    parseOutput(coach, seeGlobal(0).c_str());
    parseOutput(coach, "(hear 0 referee play_on)");
    struct Case {
        const char * msg;
        GameTime time;
        GameTime see_time;
    };
    // What is heard moves the clock but not the time of the last view, which stays at [0, 1] from
    // the view sent above. The last row is a view and brings both to [4, 0].
    const Case cases[] = {
        {"(hear 1 (p \"Other\" 3) \"w\")", GameTime(1, 0), GameTime(0, 1)},
        {"(hear 2 (p \"TAMBER_base\" 3) \"w\")", GameTime(2, 0), GameTime(0, 1)},
        {"(hear 3 self \"w\")", GameTime(3, 0), GameTime(0, 1)},
        {"(hear 4 referee kick_in_l)", GameTime(4, 0), GameTime(0, 1)},
        {"(see_global 4 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0))", GameTime(4, 0),
         GameTime(4, 0)},
    };
    for (const Case & c : cases) {
        parseOutput(coach, c.msg);
        EXPECT_EQ(c.time, coach.world().time()) << c.msg;
        EXPECT_EQ(c.see_time, coach.world().seeTime()) << c.msg;
    }
    EXPECT_EQ(GameMode::KickIn_, coach.world().gameMode().type());
}

TEST(CoachAgentParseTest, TeamNamesAreReadUpToTheirParenthesis)
{
    TestCoach coach;
    parseOutput(coach, "(ok team_names (team l TeamA) (team r TeamB))");
    EXPECT_EQ("TeamA", coach.world().teamNameLeft());
    EXPECT_EQ("TeamB", coach.world().teamNameRight());
    // The right-hand team has no name in this message, so the name known from the message before
    // is kept.
    parseOutput(coach, "(ok team_names (team l Left) (team r))");
    EXPECT_EQ("Left", coach.world().teamNameLeft());
    EXPECT_EQ("TeamB", coach.world().teamNameRight());
}

TEST(CoachAgentTest, UnrequestedCompressionReplyIsIgnored)
{
    ScriptedPeer peer;
    TestCoach coach;
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    peer.send("(ok compression 9)");
    EXPECT_TRUE(think(peer).empty());
    endGame(peer, 1);
    ASSERT_TRUE(runner.finish());
    // The coach had not asked for compression, so the level must stay 0. If it switched here, the
    // peer, which sends and reads plain data, could no longer be understood. The message is
    // printed like any other acknowledgement.
    EXPECT_EQ(0, runner.client().compressionLevel());
    EXPECT_TRUE(hasLine(runner.out(), "TAMBER_base coach: [0, 0] recv (ok compression 9)"));
}

// ---------------------------------------------------------------------------
// Replay

bool isAnswer(const std::string & text)
{
    // The prefixes end with a blank, so just the whole word matches. Warnings and errors are
    // included because a refused request is answered by one of these and not by an "ok".
    for (const char * prefix :
         {"(change_player_type ", "(ok change_player_type ", "(warning ", "(error "}) {
        if (text.compare(0, std::strlen(prefix), prefix) == 0) {
            return true;
        }
    }
    return false;
}

// Runs last: it leaves the process's parameters as the recorded server
// gave them.
//
// The two recorded matches replayed to a coach at the protocol of the match,
// up to the end of the game: the server's messages as they came, and the
// coach's substitution requests at the decision where the recorded coach
// made them. Not one line goes to the standard error stream, the answers
// reach the requests, and at protocol 18 the kicks flagged in the views
// reach the player records.
TEST(CoachAgentReplayTest, RecordedMatchesReplayWithoutErrorLines)
{
    const struct {
        const char * path;
        const char * version;
        int accepted;
        int refused;
        bool kicks_flagged;
    } matches[] = {{recorded_match::V18, "18", 10, 0, true},
                   {recorded_match::V9, "9.4", 3, 7, false}};
    for (const auto & match : matches) {
        const std::vector<recorded_match::Record> records = recorded_match::records(match.path);
        if (records.empty()) {
            // Skipping leaves the whole test, so when the first match cannot be read the second is
            // not replayed either.
            GTEST_SKIP() << "no recorded match at " << match.path;
        }
        ScriptedPeer peer;
        TestCoach coach;
        // The list of requests is filled by the test and emptied by the coach's decision, which
        // run side by side, so both take this lock around their changes.
        std::mutex mutex;
        std::vector<std::string> requests;
        int kicking = 0;
        coach.on_action = [&](TestCoach & c, int) {
            std::lock_guard<std::mutex> lock(mutex);
            for (const std::string & r : requests) {
                int unum = 0;
                int type = 0;
                ASSERT_EQ(2, std::sscanf(r.c_str(), "(change_player_type %d %d)", &unum, &type));
                c.doChangePlayerType(unum, type);
            }
            // Emptied under the same lock, so each request is sent at one decision. The replay
            // loop also looks at this list to tell whether answers must still wait.
            requests.clear();
            for (const GlobalPlayerObject & p : c.world().players()) {
                // Adds up over all decisions of the match; the test asks later just whether any
                // kick was seen at all.
                kicking += p.isKicking() ? 1 : 0;
            }
        };
        CoachRunner runner(coach,
                           peerArgs(peer, {"--team_name", "TeamA", "--version", match.version,
                                           "--interval_msec", SCRIPTED_INTERVAL}));
        runner.start();
        ASSERT_EQ(std::string("(init TeamA (version ") + match.version + "))", peer.next());
        // The replayed coach sends its requests at its next decision, so
        // the answers the server sent between a request and that decision
        // wait for it.
        std::vector<std::string> held;
        for (const recorded_match::Record & r : records) {
            // Records that were not received are what the recorded coach sent. Of these, the
            // substitution requests alone are replayed, since the coach under test produces its
            // other messages itself. The 20 is the length of the prefix with its blank.
            if (!r.received) {
                if (r.text.compare(0, 20, "(change_player_type ") == 0) {
                    std::lock_guard<std::mutex> lock(mutex);
                    requests.push_back(r.text);
                }
            } else if (r.text == "(think)") {
                // Waits for the coach's answer instead of just sending, so the requests have gone
                // out before the held answers follow. Sent earlier, they would arrive while no
                // request was open and be taken for something else.
                think(peer);
                for (const std::string & text : held) {
                    peer.send(text);
                }
                held.clear();
            } else if ((!requests.empty() || !held.empty()) && isAnswer(r.text)) {
                // Once one answer is held, later ones are held too, which keeps them in their
                // recorded order. Other messages go straight on.
                held.push_back(r.text);
            } else {
                peer.send(r.text);
                if (r.text.find(" referee time_up)") != std::string::npos) {
                    // The end of the game is where the coach says goodbye and leaves, so the
                    // records after this one are not sent.
                    EXPECT_TRUE(peer.expect("(bye)"));
                    break;
                }
            }
        }
        ASSERT_TRUE(runner.finish());
        // The set of player types belongs to the process: once an earlier
        // match or test completed it, each type announced again is refused.
        EXPECT_EQ("", std::regex_replace(runner.err(), std::regex("player types over flow\n"), ""))
            << match.path;
        // Every accepted request gives one such line and every refused one the line counted below:
        // ten and none at protocol 18, three and seven at 9.4.
        EXPECT_EQ(match.accepted, countOf(runner.out(), " change player ")) << match.path;
        EXPECT_EQ(match.refused, countOf(runner.out(), " refused: ")) << match.path;
        // Compares in both directions: kicks must show up at protocol 18, and at 9.4 not one
        // player may be marked as kicking.
        EXPECT_EQ(match.kicks_flagged, kicking > 0) << match.path;
    }
}
