/*
 * Feeds referee words to GameMode::update() and checks the resulting type, side, scores and time,
 * and the server play mode derived from that state. A known word normally replaces type, side and
 * time, while an unknown one returns false and changes nothing. The result can depend on the state
 * before: a goal word keeps the other side's score, and a free kick can be absorbed by a goalie
 * catch of the same instant. Table-driven tests therefore build a new GameMode for each row, and
 * the tests of these rules apply several words to one object in a fixed order.
 */
#include <tulk/util/game_mode.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tulk {
namespace {

// One word and the state expected after it. The side is the one mode.side() returns, which is not
// necessarily the side the word's last letter names.
struct WordCase {
    const char * word;
    GameMode::Type type;
    SideID side;
    PlayMode server;
};

// Several words share a type: drop_ball reads as PlayOn, and the penalty_winner words become
// TimeOver with NEUTRAL, so the winner's letter is dropped. foul_l becomes a free kick for RIGHT,
// the team that did not commit the foul, whereas offside_l and the fault words keep the side they
// name. PM_MAX is expected for types that getServerPlayMode() gives no specific play mode.
const WordCase kWords[] = {
    {"before_kick_off", GameMode::BeforeKickOff, NEUTRAL, PM_BeforeKickOff},
    {"time_over", GameMode::TimeOver, NEUTRAL, PM_TimeOver},
    {"play_on", GameMode::PlayOn, NEUTRAL, PM_PlayOn},
    {"kick_off_l", GameMode::KickOff_, LEFT, PM_KickOff_Left},
    {"kick_off_r", GameMode::KickOff_, RIGHT, PM_KickOff_Right},
    {"kick_in_l", GameMode::KickIn_, LEFT, PM_KickIn_Left},
    {"kick_in_r", GameMode::KickIn_, RIGHT, PM_KickIn_Right},
    {"free_kick_l", GameMode::FreeKick_, LEFT, PM_FreeKick_Left},
    {"free_kick_r", GameMode::FreeKick_, RIGHT, PM_FreeKick_Right},
    {"corner_kick_l", GameMode::CornerKick_, LEFT, PM_CornerKick_Left},
    {"corner_kick_r", GameMode::CornerKick_, RIGHT, PM_CornerKick_Right},
    {"goal_kick_l", GameMode::GoalKick_, LEFT, PM_GoalKick_Left},
    {"goal_kick_r", GameMode::GoalKick_, RIGHT, PM_GoalKick_Right},
    {"drop_ball", GameMode::PlayOn, NEUTRAL, PM_PlayOn},
    {"offside_l", GameMode::OffSide_, LEFT, PM_OffSide_Left},
    {"offside_r", GameMode::OffSide_, RIGHT, PM_OffSide_Right},
    {"back_pass_l", GameMode::BackPass_, LEFT, PM_Back_Pass_Left},
    {"back_pass_r", GameMode::BackPass_, RIGHT, PM_Back_Pass_Right},
    {"free_kick_fault_l", GameMode::FreeKickFault_, LEFT, PM_Free_Kick_Fault_Left},
    {"free_kick_fault_r", GameMode::FreeKickFault_, RIGHT, PM_Free_Kick_Fault_Right},
    {"catch_fault_l", GameMode::CatchFault_, LEFT, PM_CatchFault_Left},
    {"catch_fault_r", GameMode::CatchFault_, RIGHT, PM_CatchFault_Right},
    {"indirect_free_kick_l", GameMode::IndFreeKick_, LEFT, PM_IndFreeKick_Left},
    {"indirect_free_kick_r", GameMode::IndFreeKick_, RIGHT, PM_IndFreeKick_Right},
    {"penalty_setup_l", GameMode::PenaltySetup_, LEFT, PM_PenaltySetup_Left},
    {"penalty_setup_r", GameMode::PenaltySetup_, RIGHT, PM_PenaltySetup_Right},
    {"penalty_ready_l", GameMode::PenaltyReady_, LEFT, PM_PenaltyReady_Left},
    {"penalty_ready_r", GameMode::PenaltyReady_, RIGHT, PM_PenaltyReady_Right},
    {"penalty_taken_l", GameMode::PenaltyTaken_, LEFT, PM_PenaltyTaken_Left},
    {"penalty_taken_r", GameMode::PenaltyTaken_, RIGHT, PM_PenaltyTaken_Right},
    {"penalty_miss_l", GameMode::PenaltyMiss_, LEFT, PM_PenaltyMiss_Left},
    {"penalty_miss_r", GameMode::PenaltyMiss_, RIGHT, PM_PenaltyMiss_Right},
    {"penalty_score_l", GameMode::PenaltyScore_, LEFT, PM_PenaltyScore_Left},
    {"penalty_score_r", GameMode::PenaltyScore_, RIGHT, PM_PenaltyScore_Right},
    {"half_time", GameMode::FirstHalfOver, NEUTRAL, PM_FirstHalfOver},
    {"time_extended", GameMode::ExtendHalf, NEUTRAL, PM_MAX},
    {"time_up_without_a_team", GameMode::TimeOver, NEUTRAL, PM_TimeOver},
    {"time_up", GameMode::TimeOver, NEUTRAL, PM_TimeOver},
    {"foul_l", GameMode::FreeKick_, RIGHT, PM_FreeKick_Right},
    {"foul_r", GameMode::FreeKick_, LEFT, PM_FreeKick_Left},
    {"goalie_catch_ball_l", GameMode::GoalieCatch_, LEFT, PM_MAX},
    {"goalie_catch_ball_r", GameMode::GoalieCatch_, RIGHT, PM_MAX},
    {"penalty_onfield_l", GameMode::PenaltyOnfield_, LEFT, PM_MAX},
    {"penalty_onfield_r", GameMode::PenaltyOnfield_, RIGHT, PM_MAX},
    {"penalty_foul_l", GameMode::PenaltyFoul_, LEFT, PM_MAX},
    {"penalty_foul_r", GameMode::PenaltyFoul_, RIGHT, PM_MAX},
    {"penalty_winner_l", GameMode::TimeOver, NEUTRAL, PM_TimeOver},
    {"penalty_winner_r", GameMode::TimeOver, NEUTRAL, PM_TimeOver},
    {"penalty_draw", GameMode::TimeOver, NEUTRAL, PM_TimeOver},
};

TEST(GameModeTest, StartsBeforeKickOff)
{
    const GameMode mode;
    // The cycle is -1 until a word is accepted, which keeps an untouched mode distinct from one
    // set at cycle 0.
    EXPECT_EQ(GameTime(-1, 0), mode.time());
    EXPECT_EQ(GameMode::BeforeKickOff, mode.type());
    EXPECT_EQ(NEUTRAL, mode.side());
    EXPECT_EQ(0, mode.scoreLeft());
    EXPECT_EQ(0, mode.scoreRight());
    EXPECT_EQ(PM_BeforeKickOff, mode.getServerPlayMode());
}

TEST(GameModeTest, EveryWordDecodesToItsTypeSideAndServerMode)
{
    // The count is spelled out so that a row added or lost fails here until the number is changed
    // too.
    EXPECT_EQ(49u, sizeof(kWords) / sizeof(kWords[0]));
    for (const WordCase & c : kWords) {
        GameMode mode;
        // Start from a mode that differs from every entry in type or side.
        ASSERT_TRUE(mode.update("kick_in_l", GameTime(1, 0)));
        EXPECT_TRUE(mode.update(c.word, GameTime(10, 2))) << c.word;
        EXPECT_EQ(c.type, mode.type()) << c.word;
        EXPECT_EQ(c.side, mode.side()) << c.word;
        EXPECT_EQ(c.server, mode.getServerPlayMode()) << c.word;
        // The time must move from (1, 0) to (10, 2). For the kick_in_l row this is what shows the
        // second update, since its type and side equal those of the start.
        EXPECT_EQ(GameTime(10, 2), mode.time()) << c.word;
        // goal_kick_l and goal_kick_r begin with goal_ like the scoring words, yet must not touch
        // a score.
        EXPECT_EQ(0, mode.scoreLeft() + mode.scoreRight()) << c.word;
        // The game counts as ended exactly for the rows whose type is TimeOver, whichever word led
        // there.
        EXPECT_EQ(c.type == GameMode::TimeOver, mode.isGameEndMode()) << c.word;
    }
}

TEST(GameModeTest, GoalWordsRecordTheScore)
{
    GameMode mode;
    EXPECT_TRUE(mode.update("goal_l_3", GameTime(200, 0)));
    EXPECT_EQ(GameMode::AfterGoal_, mode.type());
    EXPECT_EQ(LEFT, mode.side());
    EXPECT_EQ(3, mode.scoreLeft());
    EXPECT_EQ(0, mode.scoreRight());
    EXPECT_EQ(PM_AfterGoal_Left, mode.getServerPlayMode());

    // The number in the word is the side's total, not an increment, and may have more than one
    // digit. The left side's 3 must survive a goal on the right.
    EXPECT_TRUE(mode.update("goal_r_12", GameTime(300, 0)));
    EXPECT_EQ(RIGHT, mode.side());
    EXPECT_EQ(3, mode.scoreLeft());
    EXPECT_EQ(12, mode.scoreRight());
    EXPECT_EQ(PM_AfterGoal_Right, mode.getServerPlayMode());
}

TEST(GameModeTest, GoalWordWithoutAUsableScoreSetsZero)
{
    // The score is in turn absent, empty, not a number and too large for an integer. The word
    // still counts as a goal in each case.
    const char * words[] = {"goal_l", "goal_l_", "goal_l_x", "goal_l_99999999999999999999"};
    for (const char * word : words) {
        GameMode mode;
        // Starting from 4 shows that the unusable score is overwritten with 0 rather than left as
        // it was.
        mode.update("goal_l_4", GameTime(1, 0));
        EXPECT_TRUE(mode.update(word, GameTime(2, 0))) << word;
        EXPECT_EQ(GameMode::AfterGoal_, mode.type()) << word;
        EXPECT_EQ(0, mode.scoreLeft()) << word;
    }
}

TEST(GameModeTest, UnknownWordChangesNothing)
{
    GameMode mode;
    mode.update("goal_r_2", GameTime(50, 1));
    // The starting state differs from a new GameMode in time, type, side and score, so a reset
    // would be noticed as well as a partial update.
    const char * words[] = {"", "kick_off", "goal", "goa", "PLAY_ON", "play_on ", "foul"};
    // Matching is exact: letter case and a trailing blank matter, and words that need a side, such
    // as kick_off and foul, are refused without one.
    for (const char * word : words) {
        EXPECT_FALSE(mode.update(word, GameTime(60, 0))) << word;
        EXPECT_EQ(GameTime(50, 1), mode.time());
        EXPECT_EQ(GameMode::AfterGoal_, mode.type());
        EXPECT_EQ(RIGHT, mode.side());
        EXPECT_EQ(2, mode.scoreRight());
        EXPECT_EQ(0, mode.scoreLeft());
    }
}

// A free kick for the catching side at the very time of the catch returns true, as the word is
// known, but leaves GoalieCatch_ in place so that the catch is not lost at once. One cycle later
// the same word takes effect.
TEST(GameModeTest, FreeKickInTheSameInstantKeepsTheGoalieCatch)
{
    GameMode mode;
    ASSERT_TRUE(mode.update("goalie_catch_ball_l", GameTime(120, 0)));
    EXPECT_TRUE(mode.update("free_kick_l", GameTime(120, 0)));
    EXPECT_EQ(GameMode::GoalieCatch_, mode.type());
    EXPECT_EQ(LEFT, mode.side());

    EXPECT_TRUE(mode.update("free_kick_l", GameTime(121, 0)));
    EXPECT_EQ(GameMode::FreeKick_, mode.type());
    EXPECT_EQ(GameTime(121, 0), mode.time());
}

// The exception needs the same side, the same cycle, the same stopped count and a free kick. Each
// block breaks one of these: the other side, then (130, 1) against (130, 0), then a kick-in
// instead of a free kick.
TEST(GameModeTest, CatchRuleNeedsSameSideAndSameStoppedCount)
{
    GameMode mode;
    mode.update("goalie_catch_ball_l", GameTime(120, 0));
    EXPECT_TRUE(mode.update("free_kick_r", GameTime(120, 0)));
    EXPECT_EQ(GameMode::FreeKick_, mode.type());
    EXPECT_EQ(RIGHT, mode.side());

    mode.update("goalie_catch_ball_r", GameTime(130, 0));
    mode.update("free_kick_r", GameTime(130, 1));
    EXPECT_EQ(GameMode::FreeKick_, mode.type());

    mode.update("goalie_catch_ball_r", GameTime(140, 0));
    mode.update("kick_in_r", GameTime(140, 0));
    EXPECT_EQ(GameMode::KickIn_, mode.type());
}

TEST(GameModeTest, ModePredicates)
{
    // The last two columns are the answers of isOurSetPlay() for LEFT and RIGHT. For offside, back
    // pass and the fault words the set play belongs to the opponent of mode.side(): offside_l
    // keeps LEFT as its side but is true for RIGHT. Goals and penalty modes are a set play of
    // neither side.
    const struct {
        const char * word;
        bool stopped;
        bool penalty;
        bool our_left;
        bool our_right;
    } cases[] = {
        {"before_kick_off", true, false, false, false},
        {"play_on", false, false, false, false},
        {"goal_l_1", true, false, false, false},
        {"offside_r", true, false, true, false},
        {"offside_l", true, false, false, true},
        {"back_pass_l", true, false, false, true},
        {"free_kick_fault_r", true, false, true, false},
        {"catch_fault_l", true, false, false, true},
        {"kick_off_l", false, false, true, false},
        {"kick_in_r", false, false, false, true},
        {"foul_l", false, false, false, true},
        {"corner_kick_l", false, false, true, false},
        {"goal_kick_r", false, false, false, true},
        {"indirect_free_kick_l", false, false, true, false},
        {"goalie_catch_ball_r", false, false, false, true},
        {"penalty_setup_l", false, true, false, false},
        {"penalty_ready_r", false, true, false, false},
        {"penalty_taken_l", false, true, false, false},
        {"penalty_miss_l", false, true, false, false},
        {"penalty_score_r", false, true, false, false},
        {"penalty_onfield_l", false, true, false, false},
        {"penalty_foul_r", false, true, false, false},
        {"time_extended", false, false, false, false},
        {"half_time", false, false, false, false},
    };
    for (const auto & c : cases) {
        GameMode mode;
        ASSERT_TRUE(mode.update(c.word, GameTime(5, 0)));
        EXPECT_EQ(c.stopped, mode.isServerCycleStoppedMode()) << c.word;
        EXPECT_EQ(c.penalty, mode.isPenaltyKickMode()) << c.word;
        EXPECT_EQ(c.our_left, mode.isOurSetPlay(LEFT)) << c.word;
        EXPECT_EQ(c.our_right, mode.isOurSetPlay(RIGHT)) << c.word;
        // No word in this table ends the game; half_time and time_extended are included to show
        // that they do not.
        EXPECT_FALSE(mode.isGameEndMode()) << c.word;
    }
}

TEST(GameModeTest, PrintWritesTimeModeAndSide)
{
    // Each line holds cycle and stopped count, the mode's name, the side and a newline. The score
    // is not printed, so goal_l_2 leaves no 2 in its line.
    const struct {
        const char * word;
        const char * line;
    } cases[] = {
        {nullptr, "[-1, 0] before_kick_off Neutral\n"},
        {"time_up", "[7, 1] game_over Neutral\n"},
        {"goal_l_2", "[7, 1] goal_? Left\n"},
        {"kick_in_r", "[7, 1] kick_in Right\n"},
        {"penalty_setup_r", "[7, 1] penalty_setup_ Right\n"},
        {"penalty_onfield_r", "[7, 1] penalty_onfield_l Right\n"},
        {"penalty_foul_l", "[7, 1] penalty_foul_l Left\n"},
        {"goalie_catch_ball_l", "[7, 1] goalie_catch Left\n"},
        {"time_extended", "[7, 1] time_extend Neutral\n"},
        {"indirect_free_kick_l", "[7, 1] indirect_free_kick Left\n"},
    };
    for (const auto & c : cases) {
        GameMode mode;
        // The null row skips update() and so prints the state of a new GameMode, with its time of
        // [-1, 0].
        if (c.word) {
            mode.update(c.word, GameTime(7, 1));
        }
        std::ostringstream os;
        mode.print(os);
        EXPECT_EQ(c.line, os.str());
    }
}

}  // namespace
}  // namespace tulk
