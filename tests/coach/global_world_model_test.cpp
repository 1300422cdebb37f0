/*
 * Drives a coach's world model with textual see_global messages and checks the players, ball,
 * counters and stderr output that result. A visual sensor parses each message, and the model is
 * then updated from that sensor together with the game time. Most tests do this through see() and
 * mode() of the fixture, which also capture stderr. Cycle numbers normally rise from view to view,
 * because a repeated or skipped time is expected to print a message. Server and player parameters
 * are shared by the whole process, so a test that changes them sets them back before it ends.
 */
#include <tulk/coach/global_world_model.h>

#include <tulk/coach/global_visual_sensor.h>
#include <tulk/common/player_param.h>
#include <tulk/common/server_param.h>

#include "recorded_views.h"
#include "tests/support/allocation_counter.h"

#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <sstream>
#include <string>

using namespace tulk;

namespace {

// Each object starts with a space, so the text can follow the cycle number directly; object lists
// passed to see() keep the same form.
const char * const GOALS = " ((g r) 52.5 0) ((g l) -52.5 0)";

// Removes the location prefixes ("global_world_model:<line>") from captured
// error output.
std::string withoutLocation(const std::string & err)
{
    // The line number in a message shifts whenever the model's source is edited, so expected
    // strings must not depend on it. The "@" left in its place still shows where each message
    // begins.
    static const std::regex prefix("global_world_model:[0-9]+");
    return std::regex_replace(err, prefix, "@");
}

// The test framework builds a new fixture object for each test, so sensor and model start fresh
// every time, unlike the parameter singletons.
class WorldModelTest : public testing::Test {
protected:
    // Parses a view of the given time whose objects follow the goals and
    // hands it to the world model; returns what was written to stderr.
    std::string see(long cycle, long stopped, const std::string & objects)
    {
        // The last parenthesis closes the whole message. It is added even when the objects are cut
        // short, which DamagedViewLeavesPartialResult has to allow for.
        const std::string msg = "(see_global " + std::to_string(cycle) + GOALS + objects + ")";
        const GameTime t(cycle, stopped);
        // Capturing starts before the parse, so the returned text holds output of both the sensor
        // and the model. Only one stderr capture may be open at a time, so it has to be closed
        // before a test starts its own.
        testing::internal::CaptureStderr();
        M_sensor.parse(msg.c_str(), 9.4, t);
        M_world.updateAfterSeeGlobal(M_sensor, t);
        return withoutLocation(testing::internal::GetCapturedStderr());
    }

    // The default is a lone ball without players, for tests that only need the clock to move on.
    std::string see(long cycle, const std::string & objects = " ((b) 0 0 0 0)")
    {
        return see(cycle, 0, objects);
    }

    // ASSERT_TRUE can only be used in a function returning void, so the captured output goes to
    // M_stderr. A failed assertion here leaves mode() but not the calling test.
    void mode(const std::string & word, long cycle)
    {
        GameMode m;
        ASSERT_TRUE(m.update(word, GameTime(cycle, 0)));
        testing::internal::CaptureStderr();
        M_world.updatePlayMode(m, GameTime(cycle, 0));
        M_stderr = testing::internal::GetCapturedStderr();
    }

    // Output of the latest mode() call, replaced by the next one. Location prefixes are not
    // stripped here as they are in see().
    std::string M_stderr;
    GlobalVisualSensor M_sensor;
    GlobalWorldModel M_world;
};

}  // namespace

TEST_F(WorldModelTest, InitialState)
{
    // The clock starts at the server's first cycle; no view is in yet.
    EXPECT_EQ(GameTime(0, 0), M_world.time());
    // This lies before cycle 0, and ContinuityOfViews expects a first view at [0, 0] to pass
    // without a message.
    EXPECT_EQ(GameTime(-1, 0), M_world.seeTime());
    EXPECT_EQ(NEUTRAL, M_world.ourSide());
    EXPECT_EQ(GameMode::BeforeKickOff, M_world.gameMode().type());
    EXPECT_TRUE(M_world.players().empty());
    // The braces make a vector with one element of value 11: all eleven players have type 0.
    // Parentheses would make eleven zeros instead.
    EXPECT_EQ(std::vector<int>{11}, M_world.playerTypeUsedCount(LEFT));
    EXPECT_EQ(std::vector<int>{11}, M_world.playerTypeUsedCount(RIGHT));
    EXPECT_EQ(ServerParam::i().coachSayCountMax(), M_world.freeformAllowedCount());
    EXPECT_EQ(0, M_world.freeformSendCount());
    EXPECT_FALSE(M_world.audioMemory());
    for (int unum = 1; unum <= 11; ++unum) {
        EXPECT_EQ(0, M_world.heteroID(RIGHT, unum));
    }
}

TEST_F(WorldModelTest, ContinuityOfViews)
{
    const std::string missed = "@ missed cycles? last updated time = ";
    struct Step {
        long cycle;
        long stopped;
        std::string err;
    };
    // Each step is judged against the time left by the one before. The next cycle or the next
    // stopped count is quiet, and so is the return from [3, 1] to [3, 0]. Going from [1, 0] to [3,
    // 0] skips cycle 2 and is reported, as are a repeated time and a step back.
    const Step steps[] = {
        {0, 0, ""},
        {0, 1, ""},
        {0, 2, ""},
        {1, 0, ""},
        {3, 0, missed + "[1, 0] current = [3, 0]\n"},
        {3, 1, ""},
        {3, 0, ""},
        {4, 0, ""},
        {4, 0, missed + "[4, 0] current = [4, 0]\n"},
        {2, 0, missed + "[4, 0] current = [2, 0]\n"},
    };
    for (const Step & s : steps) {
        EXPECT_EQ(s.err, see(s.cycle, s.stopped, " ((b) 0 0 0 0)")) << s.cycle << ' ' << s.stopped;
        // The time is taken over even when the view was reported as out of sequence.
        EXPECT_EQ(GameTime(s.cycle, s.stopped), M_world.time());
    }
}

TEST_F(WorldModelTest, RepeatedTimeOnlySetsTime)
{
    see(10, " ((b) 1 1 0 0) ((p \"A\" 2) 5 5 0 0 0 0)");
    M_world.updatePlayMode(GameMode(), GameTime(10, 1));
    const std::string err = see(10, " ((b) 9 9 0 0) ((p \"A\" 3) 6 6 0 0 0 0)");
    // The message names [10, 0], the time of the last view, although a mode update at [10, 1] came
    // in between. The checks below expect the ball and player of the first view, so the content of
    // the repeated one is dropped.
    EXPECT_EQ("@ missed cycles? last updated time = [10, 0] current = [10, 0]\n", err);
    EXPECT_EQ(GameTime(10, 0), M_world.time());
    EXPECT_DOUBLE_EQ(1.0, M_world.ball().pos().x);
    ASSERT_EQ(1u, M_world.players().size());
    EXPECT_EQ(2, M_world.players().front().unum());
}

TEST_F(WorldModelTest, PlayersMergeAcrossViews)
{
    M_world.init(RIGHT);
    see(1,
        " ((b) 0 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0 30) ((p \"A\" 3) 4 4 0 0 0 0)"
        " ((p \"B\" 1 goalie) 50 0 0 0 0 0 t)");
    EXPECT_EQ("A", M_world.teamNameLeft());
    EXPECT_EQ("B", M_world.teamNameRight());
    EXPECT_EQ("B", M_world.ourTeamName());
    EXPECT_EQ("A", M_world.theirTeamName());

    see(2,
        " ((b) 0 0 0 0) ((p \"A\" 3) 4 4 0 0 0 0) ((p \"A\" 2) 2 1 0 0 0 0 40)"
        " ((p \"B\" 1 goalie) 50 0 0 0 0 0 t)");
    // The addresses are taken after the second view and used only until the third, which drops two
    // of these records.
    std::vector<const GlobalPlayerObject *> list;
    for (const GlobalPlayerObject & p : M_world.players()) {
        list.push_back(&p);
    }
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(3, list[0]->unum());
    const GlobalPlayerObject & a2 = *list[1];
    const GlobalPlayerObject & b1 = *list[2];
    EXPECT_EQ(2, a2.pointtoCycle());
    EXPECT_DOUBLE_EQ(40.0, a2.pointtoAngle().degree());
    EXPECT_DOUBLE_EQ(2.0, a2.pos().x);
    EXPECT_EQ(2, b1.tackleCycle());
    EXPECT_TRUE(b1.goalie());
    // This compares addresses, so the team lists must point at the very records held in players(),
    // not at copies. The model was set to RIGHT, which makes team A the opponents.
    EXPECT_EQ((GlobalWorldModel::PlayerPtrCont{list[0], list[1]}), M_world.opponents());
    EXPECT_EQ(GlobalWorldModel::PlayerPtrCont{list[2]}, M_world.teammates());

    see(3, " ((b) 0 0 0 0) ((p \"A\" 2) 3 1 0 0 0 0)");
    ASSERT_EQ(1u, M_world.players().size());
    // Player 2 no longer points in this view: the count falls to 0 while the last direction, 40
    // degrees, stays. The two players missing from the view lose their records.
    EXPECT_EQ(0, M_world.players().front().pointtoCycle());
    EXPECT_DOUBLE_EQ(40.0, M_world.players().front().pointtoAngle().degree());
    EXPECT_TRUE(M_world.playersRight().empty());

    // The goalkeeper who left comes back with a fresh record.
    see(4, " ((b) 0 0 0 0) ((p \"A\" 2) 3 1 0 0 0 0) ((p \"B\" 1 goalie) 50 0 0 0 0 0 t)");
    EXPECT_EQ(1, M_world.players().back().tackleCycle());
    ASSERT_EQ(1u, M_world.playersRight().size());
}

TEST_F(WorldModelTest, PlayerRecordsShowTheTypeTables)
{
    M_world.init(LEFT);
    M_world.setPlayerType(LEFT, 2, 3);
    see(1, " ((b) 0 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0) ((p \"B\" 2) 4 4 0 0 0 0)");
    // Both references are kept across the setPlayerType() call below, so the check on theirs shows
    // that the existing record itself changes. After the next view the records are looked up
    // again.
    const GlobalPlayerObject & ours = *M_world.teammates().at(0);
    const GlobalPlayerObject & theirs = *M_world.opponents().at(0);
    EXPECT_EQ(3, ours.type());
    EXPECT_EQ(0, theirs.type());
    // A change while the player is on the field shows at once, the next
    // view keeps it.
    M_world.setPlayerType(RIGHT, 2, -1);
    EXPECT_EQ(-1, theirs.type());
    M_world.setPlayerType(LEFT, 2, 1);
    see(2, " ((b) 0 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0) ((p \"B\" 2) 4 4 0 0 0 0)");
    EXPECT_EQ(1, M_world.teammates().at(0)->type());
    EXPECT_EQ(-1, M_world.opponents().at(0)->type());
}

TEST_F(WorldModelTest, DamagedViewLeavesPartialResult)
{
    see(1, " ((b) 0 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0) ((p \"A\" 3) 2 2 0 0 0 0)");
    // With the parenthesis added by see(), the last entry becomes ((p "A" 3) 2): closed, but short
    // of numbers, and the message itself stays open.
    const std::string err = see(2, " ((b) 4 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0) ((p \"A\" 3) 2");
    EXPECT_NE(std::string::npos, err.find("invalide message(5)"));
    // What was read before the damage counts as a full view: time, ball and player 2 are taken
    // over, while player 3, known from the first view, is gone.
    EXPECT_EQ(GameTime(2, 0), M_world.seeTime());
    EXPECT_DOUBLE_EQ(4.0, M_world.ball().pos().x);
    ASSERT_EQ(1u, M_world.players().size());
    EXPECT_EQ(2, M_world.players().front().unum());
}

TEST_F(WorldModelTest, FreeformWindowsDuringPlayOn)
{
    // The cycle ranges below are worked out from these two values, so the test stops here if they
    // differ.
    ASSERT_EQ(600, ServerParam::i().freeformWaitPeriod());
    ASSERT_EQ(20, ServerParam::i().freeformSendPeriod());
    mode("play_on", 1000);
    EXPECT_EQ(1000, M_world.lastPlayonStart());
    // Counted from the start at 1000, a cycle is allowed when more than 600 cycles have passed and
    // the remainder by 600 is below 20. Cycle 1600 has remainder 0 but is not yet past the wait,
    // so the first window is 1601 to 1619, one cycle shorter than 2200 to 2219.
    const std::pair<long, long> refused[] = {{1000, 1600}, {1620, 2199}, {2220, 2799}};
    const std::pair<long, long> allowed[] = {{1601, 1619}, {2200, 2219}, {2800, 2819}};
    for (const auto & range : refused) {
        for (long c = range.first; c <= range.second; ++c) {
            see(c);
            // ASSERT ends the test at the first wrong cycle, where EXPECT could report hundreds.
            ASSERT_FALSE(M_world.canSendFreeform()) << c;
        }
    }
    // The clock has reached 2799 by now and jumps back to 1601. That works because the model takes
    // over the time of any view, and the messages see() returns are ignored here.
    for (const auto & range : allowed) {
        for (long c = range.first; c <= range.second; ++c) {
            see(c);
            ASSERT_TRUE(M_world.canSendFreeform()) << c;
        }
    }
    // In play_on this cycle would be refused, as 1900 cycles after the start leave a remainder of
    // 100. Outside play_on the windows do not apply.
    mode("kick_in_l", 2900);
    EXPECT_TRUE(M_world.canSendFreeform());
}

TEST_F(WorldModelTest, FreeformAllowanceRunsOut)
{
    // With play stopped the send windows play no part, so only the allowance can refuse.
    mode("kick_in_r", 5);
    for (int i = 0; i < ServerParam::i().coachSayCountMax(); ++i) {
        EXPECT_TRUE(M_world.canSendFreeform());
        M_world.incFreeformSendCount();
    }
    EXPECT_FALSE(M_world.canSendFreeform());
    // This sets the allowance anew but leaves the messages already sent counted, so sending stays
    // refused.
    M_world.initFreeformCount();
    EXPECT_FALSE(M_world.canSendFreeform());

    // Extra time renews the allowance at the end of normal time only.
    const long half = ServerParam::i().halfTime() * 1000L / ServerParam::i().simulatorStep();
    // With half_time 300 and simulator_step 100, half is 300 * 1000 / 100 = 3000 cycles. The
    // kick-off at 3000 adds nothing; the one at 6000, after two halves, does.
    mode("before_kick_off", half);
    EXPECT_EQ("", M_stderr);
    EXPECT_FALSE(M_world.canSendFreeform());
    mode("before_kick_off", 2 * half);
    EXPECT_EQ("coach: [" + std::to_string(2 * half) + ", 0] add new freeform allowed\n", M_stderr);
    // The allowance grows by one more portion while the sent count stays, so as many messages
    // again can go out.
    EXPECT_EQ(2 * ServerParam::i().coachSayCountMax(), M_world.freeformAllowedCount());
    EXPECT_TRUE(M_world.canSendFreeform());
}

TEST_F(WorldModelTest, NegativeAllowanceNeverLimits)
{
    // The model keeps the value it reads in initFreeformCount(), so the shared parameter can go
    // back to 128 at once, before any check that might fail.
    ASSERT_TRUE(ServerParam::instance().parse("(server_param (say_coach_cnt_max -1))", 9.4));
    M_world.initFreeformCount();
    ASSERT_TRUE(ServerParam::instance().parse("(server_param (say_coach_cnt_max 128))", 9.4));
    EXPECT_EQ(-1, M_world.freeformAllowedCount());
    mode("free_kick_l", 7);
    for (int i = 0; i < 1000; ++i) {
        M_world.incFreeformSendCount();
    }
    EXPECT_TRUE(M_world.canSendFreeform());
}

TEST_F(WorldModelTest, PlayerTypeChanges)
{
    M_world.init(LEFT);
    const int types = PlayerParam::i().playerTypes();

    M_world.setPlayerType(LEFT, 3, 2);
    // No view has arrived yet, so this assignment fills the type table without counting as a
    // change. The one after see(1) counts.
    EXPECT_EQ(0, M_world.playerTypeChangeCount(LEFT));
    see(1);
    M_world.setPlayerType(LEFT, 4, 2);
    EXPECT_EQ(1, M_world.playerTypeChangeCount(LEFT));
    EXPECT_EQ(0, M_world.playerTypeChangeCount(RIGHT));
    EXPECT_EQ(2, M_world.heteroID(LEFT, 3));

    // Players 3 and 4 have type 2, which leaves nine of the eleven at type 0.
    std::vector<int> used(types, 0);
    used[0] = 9;
    used[2] = 2;
    EXPECT_EQ(used, M_world.playerTypeUsedCount(LEFT));

    // An opponent substituted with a type the server does not tell.
    M_world.setPlayerType(RIGHT, 5, -1);
    EXPECT_EQ(-1, M_world.heteroID(RIGHT, 5));
    // A player of unknown type belongs to no slot, so the counts add up to 10 instead of 11. The
    // next view must not turn him back to type 0.
    std::vector<int> theirs(types, 0);
    theirs[0] = 10;
    EXPECT_EQ(theirs, M_world.playerTypeUsedCount(RIGHT));
    see(2);
    EXPECT_EQ(-1, M_world.heteroID(RIGHT, 5));
    EXPECT_EQ(theirs, M_world.playerTypeUsedCount(RIGHT));

    mode("before_kick_off", 3);
    EXPECT_EQ(0, M_world.playerTypeChangeCount(LEFT));
}

// The opponents' counts of used types follow a number of player types that
// the server announces after the views began.
TEST_F(WorldModelTest, UsedCountsFollowTheNumberOfTypes)
{
    const int types = PlayerParam::i().playerTypes();
    // The destructor puts the old number back even when a failed ASSERT leaves the test early;
    // later tests size their vectors by it.
    struct Restore {
        int types;
        ~Restore()
        {
            PlayerParam::instance().parse(
                ("(player_param (player_types " + std::to_string(types) + "))").c_str(), 9.4);
        }
    } restore{types};
    M_world.init(LEFT);
    see(1);
    ASSERT_TRUE(PlayerParam::instance().parse(
        ("(player_param (player_types " + std::to_string(types + 2) + "))").c_str(), 9.4));
    see(2);
    std::vector<int> used(types + 2, 0);
    used[0] = 11;
    EXPECT_EQ(used, M_world.playerTypeUsedCount(RIGHT));
}

TEST_F(WorldModelTest, BadArgumentsChangeNothing)
{
    M_world.init(LEFT);
    const int types = PlayerParam::i().playerTypes();
    struct Case {
        SideID side;
        int unum;
        int type;
        std::string err;
    };
    // Valid type ids run from -1, meaning unknown, to types - 1, so the last two cases lie just
    // outside either end.
    const Case cases[] = {
        {NEUTRAL, 3, 1, "@ ***ERROR*** Illegal side = 0\n"},
        {LEFT, 0, 1, "@ ***ERROR*** Illegal unum 0\n"},
        {RIGHT, 12, 1, "@ ***ERROR*** Illegal unum 12\n"},
        {LEFT, 3, types, "@ ***ERROR*** Illegal player type id " + std::to_string(types) + "\n"},
        {RIGHT, 3, -2, "@ ***ERROR*** Illegal player type id -2\n"},
    };
    for (const Case & c : cases) {
        testing::internal::CaptureStderr();
        M_world.setPlayerType(c.side, c.unum, c.type);
        EXPECT_EQ(c.err, withoutLocation(testing::internal::GetCapturedStderr()));
    }
    EXPECT_EQ(std::vector<int>{11}, M_world.playerTypeUsedCount(LEFT));
    EXPECT_EQ(std::vector<int>{11}, M_world.playerTypeUsedCount(RIGHT));

    // A bad argument gives -1, the same value as an unknown type, and only the message tells the
    // two apart.
    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, M_world.heteroID(NEUTRAL, 3));
    EXPECT_EQ(-1, M_world.heteroID(LEFT, 12));
    EXPECT_EQ(-1, M_world.heteroID(RIGHT, -7));
    EXPECT_EQ(
        "@ ***ERROR*** Invalid side = 0\n@ ***ERROR*** Invalid unum = 12\n"
        "@ ***ERROR*** Invalid unum = -7\n",
        withoutLocation(testing::internal::GetCapturedStderr()));

    testing::internal::CaptureStderr();
    M_world.setTeamName(LEFT, "");
    M_world.setTeamName(NEUTRAL, "X");
    M_world.setTeamName(RIGHT, "Them");
    EXPECT_EQ("@ *** ERROR *** Empty team name \n@ *** ERROR *** Invalid side = 0\n",
              withoutLocation(testing::internal::GetCapturedStderr()));
    EXPECT_EQ("", M_world.teamNameLeft());
    EXPECT_EQ("Them", M_world.teamNameRight());
}

TEST_F(WorldModelTest, BallStatus)
{
    // The default goal is 14.02 wide, so a post stands at 7.01. A ball at 7.06 is still a goal and
    // one at 7.2 is not; likewise 34.04 is in the field and 34.05 is out. At x = 56 the ball is
    // too far behind the line to count as a goal.
    const struct {
        double x;
        double y;
        BallStatus status;
    } cases[] = {
        {-53.0, 0.0, Ball_GoalL},      {-53.0, 20.0, Ball_OutOfField}, {52.5, 34.0, Ball_InField},
        {53.0, 0.0, Ball_GoalR},       {53.0, 7.0, Ball_GoalR},        {53.0, -7.06, Ball_GoalR},
        {-54.9, 6.5, Ball_GoalL},      {53.0, 7.2, Ball_OutOfField},   {0.0, -34.04, Ball_InField},
        {0.0, 34.05, Ball_OutOfField}, {56.0, 0.0, Ball_OutOfField},
    };
    for (const auto & c : cases) {
        std::ostringstream ball;
        ball << " ((b) " << c.x << ' ' << c.y << " 0 0)";
        // The first view gets cycle -1 + 1 = 0 and each later one the next cycle. A repeated time
        // would leave the previous ball in place.
        see(M_world.seeTime().cycle() + 1, ball.str());
        EXPECT_EQ(c.status, M_world.getBallStatus()) << c.x << ' ' << c.y;
    }
}

TEST_F(WorldModelTest, BallStatusFollowsParametersThatArriveLater)
{
    // y = 8 is beside the default goal mouth and inside a 20 m wide one.
    see(M_world.seeTime().cycle() + 1, " ((b) 53 8 0 0)");
    EXPECT_EQ(Ball_OutOfField, M_world.getBallStatus());

    ASSERT_TRUE(ServerParam::instance().parse("(server_param (goal_width 20))", 9.0));
    // No new view comes in, so the status has to be worked out from the current width on each
    // call: 8 is within 20 / 2 = 10 but beyond 7.01. The result is stored so that the width is
    // restored before anything is checked.
    const BallStatus wide = M_world.getBallStatus();
    ServerParam::instance().parse("(server_param (goal_width 14.02))", 9.0);
    EXPECT_EQ(Ball_GoalR, wide);
    EXPECT_EQ(Ball_OutOfField, M_world.getBallStatus());
}

TEST_F(WorldModelTest, NearestAndKickablePlayers)
{
    M_world.init(LEFT);
    EXPECT_EQ(nullptr, M_world.getPlayerNearestTo(Vector2D(0, 0)));
    see(1,
        " ((b) 10 0 0 0) ((p \"A\" 2) 11 0 0 0 0 0) ((p \"B\" 4) 9 0 0 0 0 0)"
        " ((p \"B\" 5) 200 0 0 0 0 0)");
    // Equal distances: the earlier player of the view wins.
    const GlobalPlayerObject * p = M_world.getPlayerNearestTo(Vector2D(10, 0));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(2, p->unum());
    // From (8, 1) player 4 is about 1.41 away and player 2 about 3.16.
    EXPECT_EQ(4, M_world.getPlayerNearestTo(Vector2D(8, 1))->unum());
    // The closest player stands 200 away and is still not returned, so the search has a limited
    // reach.
    EXPECT_EQ(nullptr, M_world.getPlayerNearestTo(Vector2D(400, 0)));
    EXPECT_TRUE(M_world.existKickablePlayer());

    const double area = ServerParam::i().defaultKickableArea();
    // The player stands at the kickable distance itself, which is expected not to suffice. The
    // stream writes six significant digits, so 10 + area stays unrounded only if area has at most
    // four decimals.
    std::ostringstream far;
    far << " ((b) 10 0 0 0) ((p \"A\" 2) " << 10 + area << " 0 0 0 0 0)";
    see(2, far.str());
    EXPECT_FALSE(M_world.existKickablePlayer());
}

TEST_F(WorldModelTest, Print)
{
    see(7, " ((b) 1.5 -2 0.25 0) ((p \"A\" 2) 1 2 0 0 90 0 -45)");
    std::ostringstream os;
    M_world.print(os);
    // The message gives body 90 and neck 0, so the second 90 printed is not the neck value as
    // received. The arm count is 1 after a single pointing view.
    EXPECT_EQ(
        "coach world [7, 0]\nBall: (1.5, -2) (0.25, 0)\n"
        "Player (l 2) (1, 2) (0, 0) 90 90 arm:cycle=1dir=-45\n",
        os.str());
}

// Cycle numbers come from the network: the extremes of their range are
// compared and subtracted without overflow.
TEST_F(WorldModelTest, ExtremeCycles)
{
    const long max = std::numeric_limits<long>::max();
    const long min = std::numeric_limits<long>::min();
    // With a 64-bit long the distance from min to max is 2^64 - 1, too large for a signed long.
    // Its remainder by 600 is 15, inside the send period of 20, which agrees with the permission
    // expected below.
    mode("play_on", min);
    EXPECT_EQ(min, M_world.lastPlayonStart());
    see(max);
    EXPECT_TRUE(M_world.canSendFreeform());
    // The cycle stays at max while the stopped count jumps from 0 to 2, so the view is reported.
    // Adding one to the cycle to test for the next one would overflow.
    EXPECT_EQ("@ missed cycles? last updated time = [" + std::to_string(max) + ", 0] current = ["
                  + std::to_string(max) + ", 2]\n",
              see(max, 2, " ((b) 0 0 0 0)"));
    // Now the view lies before the start of play, so no waiting time has passed and sending is
    // refused.
    mode("play_on", max);
    see(min);
    EXPECT_FALSE(M_world.canSendFreeform());
    EXPECT_EQ(GameTime(min, 0), M_world.seeTime());
}

// Server parameters come from the network: a normal time or an allowance
// beyond the range of the numbers is no reason to overflow.
TEST_F(WorldModelTest, ExtremeExtraTimeParameters)
{
    struct Restore {
        ~Restore()
        {
            ServerParam::instance().parse(
                "(server_param (half_time 300)(simulator_step 100)"
                "(nr_normal_halfs 2)(say_coach_cnt_max 128))",
                9.4);
        }
    } restore;
    // Normal time becomes about 2147483647 * 1000 * 2147483647, or 4.6e21 cycles, more than a
    // 64-bit long can hold. Even the largest cycle number does not reach its end, so nothing may
    // be printed or added.
    ASSERT_TRUE(ServerParam::instance().parse(
        "(server_param (half_time 2147483647)(simulator_step 1)(nr_normal_halfs 2147483647)"
        "(say_coach_cnt_max 2147483647))",
        9.4));
    M_world.initFreeformCount();
    mode("before_kick_off", std::numeric_limits<long>::max());
    EXPECT_EQ("", M_stderr);
    EXPECT_EQ(std::numeric_limits<int>::max(), M_world.freeformAllowedCount());

    // A normal time of one cycle: every cycle ends it.
    ASSERT_TRUE(ServerParam::instance().parse(
        "(server_param (half_time 1)(simulator_step 1000)(nr_normal_halfs 1))", 9.4));
    mode("before_kick_off", 5);
    EXPECT_EQ("coach: [5, 0] add new freeform allowed\n", M_stderr);
    // The message shows that an allowance was due, but the count already stands at the largest int
    // and must stay there instead of wrapping.
    EXPECT_EQ(std::numeric_limits<int>::max(), M_world.freeformAllowedCount());
}

// Views that add, drop and reorder players. Every player points in every
// view, so the pointing count tells how many views in a row his record was
// kept; the records follow the order of the view.
TEST_F(WorldModelTest, RecordsFollowTheViews)
{
    M_world.init(LEFT);
    auto player = [](const char * team, int unum) {
        return std::string(" ((p \"") + team + "\" " + std::to_string(unum) + ") 0 0 0 0 0 0 10)";
    };
    // A 2 is in the first nine views and climbs to l2:9. A 3 is missing from the fourth to the
    // eighth and so starts again at l3:1.
    const struct {
        std::vector<std::pair<const char *, int>> seen;
        const char * records;  // side, number and pointing count of each record
    } views[] = {
        {{{"A", 2}, {"A", 3}, {"A", 4}}, "l2:1 l3:1 l4:1"},
        // A newcomer between players already known.
        {{{"A", 2}, {"B", 5}, {"A", 3}, {"A", 4}}, "l2:2 r5:1 l3:2 l4:2"},
        // A player leaves from the middle, another from the end.
        {{{"A", 2}, {"A", 3}, {"A", 4}}, "l2:3 l3:3 l4:3"},
        {{{"A", 4}, {"A", 2}}, "l4:4 l2:4"},
        // The same players in another order.
        {{{"A", 2}, {"A", 4}}, "l2:5 l4:5"},
        // The same number on the other side is another player.
        {{{"B", 2}, {"A", 2}, {"B", 4}}, "r2:1 l2:6 r4:1"},
        // Numbers out of range are kept like any other.
        {{{"A", 0}, {"B", 12}, {"A", 2}}, "l0:1 r12:1 l2:7"},
        {{{"B", 12}, {"A", 0}, {"A", 2}, {"B", 4}}, "r12:2 l0:2 l2:8 r4:1"},
        // A player who left comes back with a fresh record.
        {{{"A", 3}, {"A", 2}}, "l3:1 l2:9"},
        {{}, ""},
    };
    long cycle = 1;
    for (const auto & v : views) {
        // The first player of the view names the left team.
        std::string objects = " ((b) 0 0 0 0)" + player("A", 99) + player("B", 99);
        for (const auto & s : v.seen) {
            objects += player(s.first, s.second);
        }
        see(cycle++, objects);
        std::string records;
        // Slot 0 of each team's list belongs to that team's player 99, who is left out of the
        // text. Incrementing before the lookup therefore starts at slot 1, and the final sizes are
        // one larger than these counts.
        size_t left = 0;
        size_t right = 0;
        for (const GlobalPlayerObject & p : M_world.players()) {
            if (p.unum() == 99) {
                continue;
            }
            records += std::string(records.empty() ? "" : " ") + (p.side() == LEFT ? "l" : "r")
                       + std::to_string(p.unum()) + ":" + std::to_string(p.pointtoCycle());
            // The list entry must be the same object as the record in players(), in the same
            // order. A list that is too short makes at() throw, which fails the test.
            const bool ok = p.side() == LEFT ? M_world.playersLeft().at(++left) == &p
                                             : M_world.playersRight().at(++right) == &p;
            EXPECT_TRUE(ok) << records;
            // The type tables cover numbers 1 to 11; a record with any other number shows the
            // unknown type -1.
            EXPECT_EQ(1 <= p.unum() && p.unum() <= 11 ? 0 : -1, p.type()) << records;
        }
        EXPECT_EQ(v.records, records) << "view " << cycle - 1;
        // Each team's list holds the records of the view and no others.
        EXPECT_EQ(left + 1, M_world.playersLeft().size()) << "view " << cycle - 1;
        EXPECT_EQ(right + 1, M_world.playersRight().size()) << "view " << cycle - 1;
    }
}

// A view that lists a player twice: each entry keeps a record of its own,
// and the next view merges the player into the first one only.
TEST_F(WorldModelTest, PlayerListedTwice)
{
    M_world.init(LEFT);
    M_world.setPlayerType(RIGHT, 2, -1);
    mode("play_on", 0);
    see(1, " ((b) 0 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0 30) ((p \"B\" 2) 3 3 0 0 0 0)");
    see(2,
        " ((b) 0 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0 30) ((p \"B\" 2) 3 3 0 0 0 0)"
        " ((p \"B\" 2) 9 9 0 0 90 0) ((p \"A\" 2) 2 2 0 0 0 0)");
    ASSERT_EQ(4u, M_world.players().size());
    ASSERT_EQ(2u, M_world.teammates().size());
    ASSERT_EQ(2u, M_world.opponents().size());
    // The first entry carries on the record of the previous view and reaches 2. The second entry
    // does not point and starts at 0.
    EXPECT_EQ(2, M_world.teammates()[0]->pointtoCycle());
    EXPECT_EQ(0, M_world.teammates()[1]->pointtoCycle());
    EXPECT_DOUBLE_EQ(9.0, M_world.opponents()[1]->pos().x);

    see(3, " ((b) 0 0 0 0) ((p \"A\" 2) 1 1 0 0 0 0 30) ((p \"B\" 2) 3 3 0 0 0 0)");
    ASSERT_EQ(2u, M_world.players().size());
    // The count goes from 2 to 3, which shows that the first record was continued; the second
    // would have given 1.
    EXPECT_EQ(3, M_world.teammates()[0]->pointtoCycle());
    EXPECT_EQ(1u, M_world.opponents().size());
    EXPECT_EQ(-1, M_world.heteroID(RIGHT, 2));
}

namespace {

// Views of a real match, alternating between two consecutive cycles, so
// that players move and turn as in play: once the players are known, a view
// costs the world model no allocation.
TEST_F(WorldModelTest, SteadyPlayAllocatesNothingPerView)
{
    const char * const bodies[2] = {recorded_views::BODY_198, recorded_views::BODY_199};
    auto view = [&](long cycle) {
        // Only the cycle number is put in front, so each recorded body has to supply the rest of
        // the message, including its closing parenthesis. Cycles keep rising while the bodies
        // alternate, so no view counts as a repeat.
        const std::string msg = "(see_global " + std::to_string(cycle) + bodies[cycle % 2];
        const GameTime t(cycle, 0);
        M_sensor.parse(msg.c_str(), 9.4, t);
        // The count is read after the message is built and parsed, so only the model's own update
        // is measured.
        const long before = allocation_counter::count();
        M_world.updateAfterSeeGlobal(M_sensor, t);
        return allocation_counter::count() - before;
    };
    // These views let the model's containers grow to their working size; their allocations are not
    // counted.
    for (long cycle = 1; cycle <= 20; ++cycle) {
        view(cycle);
    }
    // The sum runs over 200 views, so a single allocation in any of them fails the test.
    long allocations = 0;
    for (long cycle = 21; cycle <= 220; ++cycle) {
        allocations += view(cycle);
    }
    EXPECT_EQ(0, allocations);
}

}  // namespace
