// The sample coach's decisions: the player types it substitutes and when, the
// opponent types it announces, the logo it uploads and its option warnings.
#include "sample/sample_coach.h"

#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>

#include "../coach/coach_runner.h"
#include "../coach/scripted_peer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace tulk;

namespace {

// A sample coach whose decisions can be replaced by the test's own steps.
class TestSampleCoach : public SampleCoach {
public:
    using SampleCoach::doFirstSubstitute;
    using SampleCoach::getFastestType;
    using SampleCoach::substituteTo;

    // Runs instead of the strategy when set; gets the number of the decision.
    std::function<void(TestSampleCoach &, int)> on_action;

protected:
    // Counts before calling, so the first decision has number 1. While on_action is empty the real
    // strategy runs, which the tests of timing, refusals, announcements and logo upload depend on.
    void actionImpl() override
    {
        ++M_decisions;
        if (on_action) {
            on_action(*this, M_decisions);
        } else {
            SampleCoach::actionImpl();
        }
    }

private:
    int M_decisions = 0;
};

// A type that reaches its top speed `speed` with the given dash parameters.
PlayerType makeType(int id, double speed, double decay, double dash_power_rate,
                    double stamina_inc_max = 45.0)
{
    return PlayerType(ServerParam::i(), id, speed, stamina_inc_max, decay, 5.0, dash_power_rate,
                      0.3, 0.7, 0.1, 50.0, 1.0, 0.6);
}

// Sets seven types with at most three players each; the flag says whether the default type is
// exempt from that limit.
void setPlayerParam(bool allow_mult_default_type)
{
    const std::string msg =
        std::string("(player_param (player_types 7)(pt_max 3)(allow_mult_default_type ")
        + (allow_mult_default_type ? "1" : "0") + "))";
    ASSERT_TRUE(PlayerParam::instance().parse(msg.c_str(), 9.4));
}

// Types 1..6 next to the default type 0 (top speed 1.0): they reach their
// top speeds after one dash and lie far enough apart for the 0.01 window.
// From the fastest: 1, 2, 0, 3, 4, 5, 6.
void setTypes()
{
    // The type set is shared by the whole test process, so the loop starts at its current size and
    // a repeated call inserts nothing. Entry 0 only fills the place of the default type, which is
    // already there.
    const double speeds[] = {0.0, 1.15, 1.1, 0.95, 0.9, 0.85, 0.8};
    for (int id = static_cast<int>(PlayerTypeSet::i().playerTypeMap().size()); id < 7; ++id) {
        PlayerTypeSet::instance().insert(makeType(id, speeds[id], 0.4, 0.02));
    }
    ASSERT_EQ(7u, PlayerTypeSet::i().playerTypeMap().size());
    ASSERT_NEAR(1.0, PlayerTypeSet::i().get(0)->realSpeedMax(), 1e-9);
}

// Turns (player number, type) pairs into the commands expected on the wire: {9, 1} becomes
// "(change_player_type 9 1)".
std::vector<std::string> changes(const std::vector<std::pair<int, int>> & pairs)
{
    std::vector<std::string> texts;
    for (const std::pair<int, int> & p : pairs) {
        texts.push_back("(change_player_type " + std::to_string(p.first) + " "
                        + std::to_string(p.second) + ")");
    }
    return texts;
}

// The lines on standard output that go with the same pairs, one per request and in the same order.
std::string reports(const std::vector<std::pair<int, int>> & pairs)
{
    std::string text;
    for (const std::pair<int, int> & p : pairs) {
        text += "TAMBER_base coach: asks type " + std::to_string(p.second) + " for player "
                + std::to_string(p.first) + "\n";
    }
    return text;
}

// Printed when the first substitution runs, so its presence or count also tells whether and how
// often that happened.
const char * const TABLE_HEADER =
    "id speed step inc  power  stam decay moment dprate   karea  krand effmax effmin\n";

const std::vector<std::string> SLOW = {"--interval_msec", SCRIPTED_INTERVAL};

// A global view with the goals, the ball and one player of our own. Text for opponents is inserted
// before the closing bracket and must bring its own leading space.
std::string seeGlobal(long cycle, const std::string & opponents = "")
{
    return "(see_global " + std::to_string(cycle)
           + " ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)"
             " ((p \"TAMBER_base\" 1 g) -50 0 0 0 0 0)"
           + opponents + ")";
}

}  // namespace

// ---------------------------------------------------------------------------
// Choice of the fastest type

TEST(SampleCoachTest, SlightlySlowerTypeMustBeWithinTheWindow)
{
    const PlayerType fast = makeType(1, 1.20, 0.7, 0.0037);
    const PlayerType quick = makeType(2, 1.185, 0.45, 0.0067);
    ASSERT_NEAR(1.20, fast.realSpeedMax(), 1e-9);
    ASSERT_EQ(10, fast.cyclesToReachMaxSpeed());
    ASSERT_NEAR(1.185, quick.realSpeedMax(), 1e-9);
    ASSERT_EQ(5, quick.cyclesToReachMaxSpeed());

    TestSampleCoach coach;
    // Type 2 needs 5 cycles instead of 10, but it is 0.015 slower, more than the window of 0.01,
    // so top speed decides. The chosen type is removed from the list, and an empty list gives -1.
    std::vector<const PlayerType *> candidates = {&quick, &fast};
    EXPECT_EQ(1, coach.getFastestType(candidates));
    ASSERT_EQ(1u, candidates.size());
    EXPECT_EQ(&quick, candidates[0]);
    EXPECT_EQ(2, coach.getFastestType(candidates));
    EXPECT_EQ(-1, coach.getFastestType(candidates));
}

TEST(SampleCoachTest, EachChoiceMovesTheWindowDown)
{
    const PlayerType a = makeType(1, 1.20, 0.7, 0.0037);
    const PlayerType b = makeType(2, 1.195, 0.65, 0.0043);
    const PlayerType c = makeType(3, 1.186, 0.6, 0.0049);
    ASSERT_EQ(10, a.cyclesToReachMaxSpeed());
    ASSERT_EQ(8, b.cyclesToReachMaxSpeed());
    ASSERT_EQ(7, c.cyclesToReachMaxSpeed());
    ASSERT_NEAR(1.195, b.realSpeedMax(), 1e-9);
    ASSERT_NEAR(1.186, c.realSpeedMax(), 1e-9);

    TestSampleCoach coach;
    std::vector<const PlayerType *> candidates = {&c, &a, &b};
    // Type 2 is 0.005 slower than type 1 and needs fewer cycles, so it replaces it. The window is
    // then measured from type 2: type 3 lies 0.009 below it and wins with 7 cycles, although it is
    // 0.014 below type 1.
    EXPECT_EQ(3, coach.getFastestType(candidates));
    EXPECT_EQ(2u, candidates.size());
}

TEST(SampleCoachTest, EqualCyclesPreferTheLowerStaminaCost)
{
    // Both types need the same dash power to hold their speed, 1.0 x (1 - 0.4) / 0.02 = 30. After
    // subtracting the recovery of 40 and 50 the costs are -10 and -20, so the second is cheaper.
    const PlayerType costly = makeType(1, 1.0, 0.4, 0.02, 40.0);
    const PlayerType cheap = makeType(2, 1.0, 0.4, 0.02, 50.0);
    ASSERT_EQ(costly.cyclesToReachMaxSpeed(), cheap.cyclesToReachMaxSpeed());

    TestSampleCoach coach;
    std::vector<const PlayerType *> candidates = {&costly, &cheap};
    EXPECT_EQ(2, coach.getFastestType(candidates));
}

// Damaged parameters (a decay of 1 and no dash power) leave a type without a
// top speed; it must neither win nor upset the ordering of the others.
TEST(SampleCoachTest, TypeWithoutATopSpeedComesLast)
{
    const PlayerType broken = makeType(3, 1.05, 1.0, 0.0);
    // The speed comes from 0 / (1 - 1), which is not a number. Such a value compares false with
    // everything, so a plain less-than would break the ordering that sorting requires.
    ASSERT_TRUE(std::isnan(broken.realSpeedMax()));
    const PlayerType fast = makeType(1, 1.20, 0.7, 0.0037);
    const PlayerType slow = makeType(2, 1.0, 0.4, 0.02);

    TestSampleCoach coach;
    // The broken type stands both first and last, so the result cannot depend on its place. It is
    // still handed out once nothing else is left.
    std::vector<const PlayerType *> candidates = {&broken, &slow, &fast, &broken};
    EXPECT_EQ(1, coach.getFastestType(candidates));
    EXPECT_EQ(2, coach.getFastestType(candidates));
    EXPECT_EQ(3, coach.getFastestType(candidates));
    EXPECT_EQ(3, coach.getFastestType(candidates));
    EXPECT_EQ(-1, coach.getFastestType(candidates));
}

// ---------------------------------------------------------------------------
// The first substitution

struct SubstitutionRun {
    // Commands the peer received from the first decision, in sending order.
    std::vector<std::string> sent;
    std::string out;
    std::string err;
};

// Runs a whole short game in which the first decision makes the first substitution and then the
// caller's extra steps; later decisions do nothing.
SubstitutionRun runFirstSubstitution(const std::function<void(TestSampleCoach &)> & more)
{
    ScriptedPeer peer;
    TestSampleCoach coach;
    // more is captured by reference, which holds because the runner is finished before this
    // function returns.
    coach.on_action = [&more](TestSampleCoach & c, int n) {
        if (n == 1) {
            c.doFirstSubstitute();
            more(c);
        }
    };
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    SubstitutionRun run;
    run.sent = think(peer);
    endGame(peer);
    EXPECT_TRUE(runner.finish());
    // The output is read only after finish(), when the coach writes no more.
    run.out = runner.out();
    run.err = runner.err();
    return run;
}

TEST(SampleCoachTest, FirstSubstitutionKeepsOneDefaultTypeForTheGoalkeeper)
{
    setPlayerParam(false);
    setTypes();
    const SubstitutionRun run = runFirstSubstitution([](TestSampleCoach & c) {
        // The pool holds what was not handed out: type 0 is gone, type 4
        // is still there three times.
        c.substituteTo(2, 0);
        // The list is taken as a whole: {2, 4} could be served, but {3, 0} cannot, so neither is
        // sent and type 4 keeps its three places.
        c.substituteTo({{2, 4}, {3, 0}});
        c.substituteTo(std::vector<std::pair<int, int>>());
        // Uses up type 4, so the request for player 5 that follows is refused.
        c.substituteTo({{2, 4}, {3, 4}, {4, 4}});
        c.substituteTo(5, 4);
    });

    // With pt_max 3, types 1 and 2 serve three players each. Type 0 is third in speed but serves
    // only two, as one place stays with the goalkeeper, and the last two players get type 3.
    const std::vector<std::pair<int, int>> expected = {{9, 1}, {10, 1}, {11, 1}, {2, 2}, {3, 2},
                                                       {6, 2}, {4, 0},  {5, 0},  {7, 3}, {8, 3}};
    const std::vector<std::pair<int, int>> later = {{2, 4}, {3, 4}, {4, 4}};
    std::vector<std::string> sent = changes(expected);
    const std::vector<std::string> later_sent = changes(later);
    sent.insert(sent.end(), later_sent.begin(), later_sent.end());
    EXPECT_EQ(sent, run.sent);
    const std::string lines = reports(expected) + reports(later);
    // Only the beginning is compared, because the coach prints more when the game ends.
    EXPECT_EQ(lines, run.out.substr(0, lines.size()));

    EXPECT_EQ(0u, run.err.find(TABLE_HEADER));
    EXPECT_TRUE(
        hasLine(run.err, "***ERROR*** TAMBER_base coach:  cannot change the player 2 to type 0"));
    EXPECT_TRUE(
        hasLine(run.err, "***ERROR*** TAMBER_base coach:  cannot change the player 3 to type 0"));
    EXPECT_TRUE(
        hasLine(run.err, "***WARNING*** TAMBER_base coach:  empty player type assignment."));
    EXPECT_TRUE(
        hasLine(run.err, "***ERROR*** TAMBER_base coach:  cannot change the player 5 to type 4"));
}

TEST(SampleCoachTest, FirstSubstitutionWithManyDefaultTypesAsksPerPlayer)
{
    setPlayerParam(true);
    setTypes();
    const SubstitutionRun run = runFirstSubstitution([](TestSampleCoach &) {});
    // Type 0 is not limited here, so after types 1 and 2 have been used up it serves all four
    // remaining players, one more than pt_max.
    const std::vector<std::pair<int, int>> expected = {{9, 1}, {10, 1}, {11, 1}, {2, 2}, {3, 2},
                                                       {6, 2}, {4, 0},  {5, 0},  {7, 0}, {8, 0}};
    EXPECT_EQ(changes(expected), run.sent);
    EXPECT_EQ(reports(expected), run.out.substr(0, reports(expected).size()));
}

// A damaged parameter message may give any pt_max: the pool never grows
// beyond a team's players and the allowance of the default type does not
// overflow.
TEST(SampleCoachTest, ExtremeAllowancesFromTheServer)
{
    ASSERT_TRUE(PlayerParam::instance().parse(
        "(player_param (player_types 7)(pt_max 2147483647)(allow_mult_default_type 0))", 9.4));
    setTypes();
    SubstitutionRun run = runFirstSubstitution([](TestSampleCoach &) {});
    // Type 1 alone can serve all ten field players.
    const std::vector<std::pair<int, int>> expected = {{9, 1}, {10, 1}, {11, 1}, {2, 1}, {3, 1},
                                                       {6, 1}, {4, 1},  {5, 1},  {7, 1}, {8, 1}};
    EXPECT_EQ(changes(expected), run.sent);

    // The smallest int leaves no type to hand out, so no command is sent and the empty assignment
    // is reported. Taking one away from it for the goalkeeper would overflow.
    ASSERT_TRUE(PlayerParam::instance().parse("(player_param (pt_max -2147483648))", 9.4));
    run = runFirstSubstitution([](TestSampleCoach &) {});
    EXPECT_TRUE(run.sent.empty());
    EXPECT_TRUE(
        hasLine(run.err, "***WARNING*** TAMBER_base coach:  empty player type assignment."));
    // PlayerParam is shared by all tests in the process, so an ordinary pt_max is put back.
    setPlayerParam(false);
}

TEST(SampleCoachTest, TypeRowsFollowTheHeader)
{
    setPlayerParam(true);
    setTypes();
    const SubstitutionRun run = runFirstSubstitution([](TestSampleCoach &) {});
    const PlayerType & t = *PlayerTypeSet::i().get(2);
    // The dash power that holds the top speed: 1.1 x (1 - 0.4) / 0.02 = 33.0. The next column
    // subtracts the recovery of 45, giving -12.0.
    const double power = t.getDashPowerToKeepMaxSpeed(ServerParam::i(), t.effortMax());
    char row[256];
    std::snprintf(row, sizeof(row),
                  "%d  %.3f  %2d  %.1f %5.1f %5.1f %.3f  %4.1f  %.5f  %.3f  %.2f  %.3f  %.3f\n", 2,
                  t.realSpeedMax(), t.cyclesToReachMaxSpeed(), t.staminaIncMax(), power,
                  power - t.staminaIncMax(), t.playerDecay(), t.inertiaMoment(), t.dashPowerRate(),
                  t.kickableArea(), t.kickRand(), t.effortMax(), t.effortMin());
    // The leading line break makes sure that the row starts a line of its own.
    EXPECT_NE(std::string::npos, run.err.find(std::string("\n") + row));
    // The row above is built from the same getters as the coach's table, so this literal pins the
    // actual numbers. The kickable area of 1.085, for instance, is 0.3 + 0.7 from makeType plus
    // the ball size of 0.085.
    EXPECT_EQ("2  1.100   1  45.0  33.0 -12.0 0.400   5.0  0.02000  1.085  0.10  1.000  0.600\n",
              std::string(row));
}

// The strategy itself decides when to substitute: once, at cycle 0, after
// more than ten global views before kick-off.
TEST(SampleCoachTest, SubstitutesOnceAfterTenStoppedViews)
{
    setPlayerParam(true);
    setTypes();
    ScriptedPeer peer;
    TestSampleCoach coach;
    CoachRunner runner(coach, peerArgs(peer, SLOW));
    runner.start();
    handshake(peer);
    std::vector<std::vector<std::string>> sent;
    // on_action is not set, so each view leads to a decision of the real strategy.
    for (int i = 1; i <= 12; ++i) {
        peer.send(seeGlobal(0));
        sent.push_back(think(peer));
    }
    endGame(peer);
    ASSERT_TRUE(runner.finish());
    for (int i = 0; i < 12; ++i) {
        // Index 10 is the eleventh view, the first one after more than ten. It must send all ten
        // requests, and the twelfth must not repeat them.
        EXPECT_EQ(i == 10 ? 10u : 0u, sent[i].size()) << "view " << i + 1;
    }
    EXPECT_EQ(1, countOf(runner.err(), TABLE_HEADER));
}

// The server answers each request in order; a refused one is served again
// from what is left, before the kick-off, never with a type asked before for
// that player. Types 0..6 from the fastest: 1, 2, 0, 3, 4, 5, 6; pt_max 2.
TEST(SampleCoachTest, RefusedPlayersAreServedAgain)
{
    typedef std::vector<std::pair<int, int>> Pairs;
    // One decision's requests together with the server's answers to them, matched by position.
    struct Round {
        Pairs asked;
        // Per request: empty accepts, otherwise the refusal's text.
        std::vector<std::string> refusals;
    };
    const std::string full = "(warning max_of_that_type_on_field)";
    const std::string used = "(warning no_left_of_that_type)";
    const std::string no_subs = "(warning no_subs_left)";
    // With pt_max 2, types 1 and 2 serve two players each and the unlimited type 0 takes the
    // remaining six.
    const Pairs first_unlimited = {{9, 1}, {10, 1}, {11, 2}, {2, 2}, {3, 0},
                                   {6, 0}, {4, 0},  {5, 0},  {7, 0}, {8, 0}};
    const struct {
        const char * player_param;
        std::vector<Round> rounds;
        std::string summary;
    } cases[] = {
        // A server that enforces the limits on the default type although it
        // said it would not, as today's server does below protocol 12.
        {"(player_param (player_types 7)(pt_max 2)(allow_mult_default_type 1))",
         {{first_unlimited, {"", "", "", "", "", "", full, full, full, full}},
          {{{4, 3}, {5, 3}, {7, 4}, {8, 4}}, {"", used, "", ""}},
          {{{5, 5}}, {""}}},
         "15 asked, 5 refused, given: (9 1) (10 1) (11 2) (2 2) (3 0) (6 0) (4 3) (7 4) (8 4)"
         " (5 5)"},
        // An older server that allows the default type many times.
        {"(player_param (player_types 7)(pt_max 2)(allow_mult_default_type 1))",
         {{first_unlimited, std::vector<std::string>(10)}},
         "10 asked, 0 refused, given: (9 1) (10 1) (11 2) (2 2) (3 0) (6 0) (4 0) (5 0) (7 0)"
         " (8 0)"},
        {"(player_param (player_types 7)(pt_max 2)(allow_mult_default_type 1))",
         {{first_unlimited,
           {"", "", "", no_subs, no_subs, no_subs, no_subs, no_subs, no_subs, no_subs}}},
         "10 asked, 7 refused, given: (9 1) (10 1) (11 2)"},
        // Not told about the default type (protocol 9.4): it is limited, one
        // place is left to the goalkeeper.
        {"(player_param (player_types 7)(pt_max 2))",
         {{{{9, 1}, {10, 1}, {11, 2}, {2, 2}, {3, 0}, {6, 3}, {4, 3}, {5, 4}, {7, 4}, {8, 5}},
           std::vector<std::string>(10)}},
         "10 asked, 0 refused, given: (9 1) (10 1) (11 2) (2 2) (3 0) (6 3) (4 3) (5 4) (7 4)"
         " (8 5)"},
    };
    // In the first case the four players refused type 0 are asked for types 3 and 4. When player 5
    // is refused type 3 as well, type 4 has gone to players 7 and 8, so type 5 follows: 10 + 4 + 1
    // = 15 requests and 5 refusals. After "no_subs_left" no second round is tried. The last case
    // counts the default type as limited when the message leaves the flag out, although the case
    // before had set it to 1.
    for (const auto & c : cases) {
        ASSERT_TRUE(PlayerParam::instance().parse(c.player_param, 9.4));
        setTypes();
        ScriptedPeer peer;
        TestSampleCoach coach;
        CoachRunner runner(coach, peerArgs(peer, SLOW));
        runner.start();
        handshake(peer);
        std::vector<std::string> sent;
        // Eleven views are needed before the strategy substitutes; sent ends up holding the
        // commands of the last one.
        for (int i = 1; i <= 11; ++i) {
            peer.send(seeGlobal(0));
            sent = think(peer);
        }
        int accepted = 0;
        for (const Round & round : c.rounds) {
            // A refusal names no player, so the answers below must be sent in exactly the order of
            // the requests.
            EXPECT_EQ(changes(round.asked), sent) << c.summary;
            for (size_t i = 0; i < round.asked.size() && i < round.refusals.size(); ++i) {
                const std::string text = changes({round.asked[i]}).front();
                if (round.refusals[i].empty()) {
                    // An accepted request brings two messages, the change itself and the
                    // acknowledgement: "(change_player_type 9 1)" is followed by "(ok
                    // change_player_type 9 1)".
                    peer.send(text);
                    peer.send("(ok " + text.substr(1));
                    ++accepted;
                } else {
                    peer.send(round.refusals[i]);
                }
            }
            // All answers are out before the next view, whose decision produces the next round, or
            // nothing after the last one.
            peer.send(seeGlobal(0));
            sent = think(peer);
        }
        EXPECT_TRUE(sent.empty()) << c.summary;
        endGame(peer);
        ASSERT_TRUE(runner.finish());
        EXPECT_EQ(1, countOf(runner.out(), "substitutions: " + c.summary + "\n")) << runner.out();
        EXPECT_EQ(accepted, countOf(runner.out(), " change player ")) << c.summary;
        // The refusals are handled as answers and must not turn up on the error stream.
        EXPECT_EQ(std::string::npos, runner.err().find("warning")) << c.summary;
    }
    setPlayerParam(false);
}

TEST(SampleCoachTest, NoSubstitutionWithoutHetero)
{
    setTypes();
    ScriptedPeer peer;
    TestSampleCoach coach;
    CoachRunner runner(
        coach, peerArgs(peer, {"--use_hetero", "off", "--interval_msec", SCRIPTED_INTERVAL}));
    runner.start();
    handshake(peer);
    std::size_t sent = 0;
    // Twelve views pass the point where the strategy would otherwise substitute, at the eleventh.
    for (int i = 1; i <= 12; ++i) {
        peer.send(seeGlobal(0));
        sent += think(peer).size();
    }
    endGame(peer);
    ASSERT_TRUE(runner.finish());
    EXPECT_EQ(0u, sent);
    EXPECT_EQ(std::string::npos, runner.err().find(TABLE_HEADER));
}

// ---------------------------------------------------------------------------
// Announcement of the opponents' types

struct AnnouncementRun {
    // One entry per decision: the first before any view, the second for cycle 0, and then one each
    // for cycles 1 to 4.
    std::vector<std::vector<std::string>> sent;
    std::string out;
};

// Opponent 4 is substituted (type unknown); with the default type the only
// one the server has, the analyser knows his type (0) at the second view of
// a kick-in, the first one it analyses.
AnnouncementRun runAnnouncement(const std::vector<std::string> & more)
{
    // Limits the server to the default type for the duration of the run. The old number is saved
    // by the member initialiser before the constructor body overwrites it, and the destructor
    // restores it on every way out of the function.
    struct OnlyDefaultType {
        const int count = PlayerParam::i().playerTypes();
        OnlyDefaultType() { PlayerParam::instance().parse("(player_param (player_types 1))", 9.4); }
        ~OnlyDefaultType()
        {
            const std::string msg = "(player_param (player_types " + std::to_string(count) + "))";
            PlayerParam::instance().parse(msg.c_str(), 9.4);
        }
    } only_default;
    ScriptedPeer peer;
    TestSampleCoach coach;
    std::vector<std::string> args = {"--interval_msec", SCRIPTED_INTERVAL};
    args.insert(args.end(), more.begin(), more.end());
    CoachRunner runner(coach, peerArgs(peer, args));
    runner.start();
    handshake(peer);

    AnnouncementRun run;
    const std::string opponent = " ((p \"Opp\" 4 g) 20 0 0 0 0 0)";
    run.sent.push_back(think(peer));
    // The opponent's substitution is announced without a type, which is what leaves it unknown to
    // the coach.
    peer.send("(change_player_type 4)");
    peer.send(seeGlobal(0, opponent));
    run.sent.push_back(think(peer));
    peer.send("(hear 1 referee kick_in_l)");
    for (long cycle = 1; cycle <= 4; ++cycle) {
        peer.send(seeGlobal(cycle, opponent));
        run.sent.push_back(think(peer));
    }
    endGame(peer, 5);
    EXPECT_TRUE(runner.finish());
    run.out = runner.out();
    return run;
}

TEST(SampleCoachTest, AnnouncesAllOpponentTypesOnceANewOneIsKnown)
{
    const AnnouncementRun run = runAnnouncement({});
    const std::string msg =
        "(player_types (1 0)(2 0)(3 0)(4 0)(5 0)(6 0)(7 0)(8 0)(9 0)(10 0)(11 0))";
    // The message goes out at index 3, the view of cycle 2, and lists all eleven opponents, not
    // just number 4. The later views add nothing new, so it is not repeated.
    const std::vector<std::vector<std::string>> expected = {
        {}, {}, {}, {"(say (freeform \"" + msg + "\"))"}, {}, {}};
    EXPECT_EQ(expected, run.sent);
    EXPECT_TRUE(hasLine(run.out, "TAMBER_base coach: [2, 0] send freeform " + msg));
    EXPECT_EQ(1, countOf(run.out, "send freeform"));
}

TEST(SampleCoachTest, NoAnnouncementWithoutFreeform)
{
    // The same run as in the test above, where an announcement is due, so the silence here comes
    // from the option.
    const AnnouncementRun run = runAnnouncement({"--use_freeform", "off"});
    for (const std::vector<std::string> & s : run.sent) {
        EXPECT_TRUE(s.empty());
    }
    EXPECT_EQ(0, countOf(run.out, "send freeform"));
}

// ---------------------------------------------------------------------------
// Team logo

const std::string SAMPLE_LOGO = std::string(TULK_SOURCE_DIR) + "/sample/team_logo.xpm";

// The tile index of an upload command, or (-1, -1).
std::pair<int, int> tileIndex(const std::string & command)
{
    // Stays at (-1, -1) if sscanf matches nothing.
    std::pair<int, int> index(-1, -1);
    std::sscanf(command.c_str(), "(team_graphic (%d %d ", &index.first, &index.second);
    return index;
}

TEST(SampleCoachTest, TheSampleLogoIsAWholeImage)
{
    TeamGraphic logo;
    std::string problem;
    ASSERT_TRUE(logo.readXpmFile(SAMPLE_LOGO, &problem)) << problem;
    EXPECT_EQ(256, logo.width());
    EXPECT_EQ(64, logo.height());
    // Tiles are 8 x 8 pixels: 256 / 8 = 32 columns times 64 / 8 = 8 rows.
    EXPECT_EQ(256u, logo.tiles().size());
}

// Each decision at cycle 0 sends the tiles not yet acknowledged, at most 32;
// a tile whose acknowledgement does not come is sent again.
TEST(SampleCoachTest, UploadsTheLogoUntilEveryTileIsAcknowledged)
{
    ScriptedPeer peer;
    TestSampleCoach coach;
    CoachRunner runner(
        coach, peerArgs(peer, {"--interval_msec", SCRIPTED_INTERVAL, "--use_hetero", "off",
                               "--use_team_graphic", "on", "--team_graphic_file", SAMPLE_LOGO}));
    // A failed initialisation ends the test here, before the handshake would wait for a coach that
    // never started.
    ASSERT_TRUE(runner.initResult());
    runner.start();
    handshake(peer);
    std::vector<std::vector<std::string>> batches;
    std::set<std::pair<int, int>> acknowledged;
    for (int i = 0; i < 12; ++i) {
        peer.send(seeGlobal(0));
        batches.push_back(think(peer));
        for (const std::string & command : batches.back()) {
            const std::pair<int, int> index = tileIndex(command);
            // The first tile goes unacknowledged once.
            if (i > 0 || index != std::make_pair(31, 7)) {
                acknowledged.insert(index);
                // Acknowledged right away, so the tile is no longer pending when the next view
                // triggers a decision.
                peer.send("(ok team_graphic " + std::to_string(index.first) + " "
                          + std::to_string(index.second) + ")");
            }
        }
    }
    endGame(peer, 1);
    ASSERT_TRUE(runner.finish());
    EXPECT_EQ(256u, acknowledged.size());
    ASSERT_EQ(32u, batches[0].size());
    ASSERT_EQ(32u, batches[1].size());
    EXPECT_EQ(std::make_pair(31, 7), tileIndex(batches[0].front()));
    EXPECT_EQ(std::make_pair(31, 7), tileIndex(batches[1].front()));
    // The second batch starts with the unacknowledged tile and then goes on with new ones. The
    // first 32 tiles filled columns 31 to 28 with eight rows each, so column 27 is next.
    EXPECT_EQ(std::make_pair(27, 7), tileIndex(batches[1][1]));
    std::size_t sent = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        sent += batches[i].size();
        // The first eight batches hold 8 x 32 = 256 commands, one of them a repetition, so 255
        // different tiles have been sent. The ninth batch brings the last one, making 257 in all.
        EXPECT_EQ(i < 8 ? 32u : i == 8 ? 1u : 0u, batches[i].size()) << "decision " << i;
    }
    EXPECT_EQ(257u, sent);
    EXPECT_EQ("", runner.err());
}

TEST(SampleCoachTest, BadLogoFilesAreReportedInOneLineAndNothingIsSent)
{
    const std::string dir = testing::TempDir();
    // These are seven rows of eight pixels. A case either adds the eighth row itself, as the one
    // with the undefined colour does, or relies on its absence.
    const std::string rows8 =
        "\"aaaaaaaa\",\"aaaaaaaa\",\"aaaaaaaa\",\"aaaaaaaa\","
        "\"aaaaaaaa\",\"aaaaaaaa\",\"aaaaaaaa\",";
    const struct {
        const char * name;
        std::string text;
        std::string problem;
    } cases[] = {
        {"missing.xpm", "", "cannot be opened: No such file or directory"},
        {"wide.xpm", "\"264 8 1 1\"",
         "wrong size 264 x 8: at most 256 x 64 pixels, in multiples of 8"},
        {"colours.xpm", "\"8 8 300 1\"", "too many colours (300): at most 256"},
        {"undefined.xpm", "\"8 8 1 1\",\"a c red\"," + rows8 + "\"aaaaaaab\"",
         "pixel row 8 uses the undefined colour 'b'"},
        {"truncated.xpm", "\"8 8 1 1\",\"a c red\"," + rows8,
         "truncated: 8 pixel rows announced, 7 given"},
        {"cut.xpm", "\"8 8 1 1\",\"a c red\"," + rows8 + "\"aaaa",
         "truncated: a string is not closed"},
    };
    for (const auto & c : cases) {
        const std::string path = dir + c.name;
        // An empty text means that no file is written, which produces the case of the missing
        // file.
        if (!c.text.empty()) {
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before init reads it.
            std::ofstream(path.c_str()) << c.text;
        }
        TestSampleCoach coach;
        BasicClient client;
        const char * argv[] = {"sample_coach", "--team_graphic_file", path.c_str()};
        testing::internal::CaptureStderr();
        // A bad logo does not make the initialisation fail; it is reported and the coach plays
        // without one.
        EXPECT_TRUE(coach.init(&client, 3, argv));
        EXPECT_EQ("TAMBER_base coach: ***ERROR*** team graphic file [" + path + "]: " + c.problem
                      + "; playing without a logo\n",
                  testing::internal::GetCapturedStderr());
        std::remove(path.c_str());
    }

    // The coach plays on and sends no tile.
    ScriptedPeer peer;
    TestSampleCoach coach;
    testing::internal::CaptureStderr();
    // The message is already captured before start(), so the file is read while the runner is
    // being constructed.
    CoachRunner runner(coach, peerArgs(peer, {"--interval_msec", SCRIPTED_INTERVAL, "--use_hetero",
                                              "off", "--use_team_graphic", "on",
                                              "--team_graphic_file", dir + "missing.xpm"}));
    EXPECT_EQ(1, countOf(testing::internal::GetCapturedStderr(), "playing without a logo\n"));
    runner.start();
    handshake(peer);
    peer.send(seeGlobal(0));
    // The upload is switched on and the view is at cycle 0, when tiles would be sent, so an empty
    // result comes from the missing logo.
    EXPECT_TRUE(think(peer).empty());
    endGame(peer);
    ASSERT_TRUE(runner.finish());
}

// ---------------------------------------------------------------------------
// Options

TEST(SampleCoachTest, WarnsAboutOptionsThatNoGroupTook)
{
    TestSampleCoach coach;
    BasicClient client;
    // "-t TeamX" is taken by an option group. The unknown option and the two words after it are
    // left over and appear together in one warning.
    const char * argv[] = {"sample_coach", "--bogus", "1", "positional", "-t", "TeamX"};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(coach.init(&client, 6, argv));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ("coach: ***WARNING*** detected invalid options: --bogus 1 positional \n", err);
    EXPECT_EQ("TeamX", coach.config().teamName());
}

TEST(SampleCoachTest, PositionalArgumentsAloneAreNoWarning)
{
    TestSampleCoach coach;
    BasicClient client;
    // A leftover word is not reported by itself; in the test above it is listed only because an
    // unknown option stands before it.
    const char * argv[] = {"sample_coach", "positional"};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(coach.init(&client, 2, argv));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}
