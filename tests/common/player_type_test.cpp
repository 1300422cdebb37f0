/*
 * Checks the values a PlayerType derives from its attributes and the ways a type is built: from
 * the server parameters alone, from explicit attributes, from a server message and from a binary
 * log record. The expected numbers are worked out by hand and hold only for the parameter values
 * behind SP. Tests that read messages go through fromMessage, which also returns what the
 * constructor wrote to stderr, so a silent result and a reported one can be told apart.
 */
#include <tulk/common/player_type.h>

#include <tulk/common/server_param.h>
#include <tulk/rcg/types.h>

#include "server_messages.h"
#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using tulk::AngleDeg;
using tulk::PlayerType;
using tulk::ServerParam;
using tulk::Vector2D;

namespace {

// The tests only read from this shared object, but their literals depend on its values. Its ball
// size of 0.085, for example, is part of the kickable area 0.3 + 0.7 + 0.085 = 1.085.
const ServerParam & SP = ServerParam::i();

// Varies just the three attributes that decide how a dash moves the player and keeps the default
// values for the rest. The maximum effort is fixed at 1.0, so a full dash accelerates by 100 x
// dash_power_rate.
PlayerType typeWith(double player_speed_max, double dash_power_rate, double player_decay)
{
    return PlayerType(SP, 1, player_speed_max, 45.0, player_decay, 5.0, dash_power_rate, 0.3, 0.7,
                      0.0, 0.0, 1.0, 0.6);
}

PlayerType fromMessage(const char * msg, double version, std::string * errors)
{
    // Google Test allows one stderr capture at a time, so a caller must not have one running. The
    // captured text replaces what errors held before, and an empty string means that the
    // constructor printed nothing.
    testing::internal::CaptureStderr();
    const PlayerType type(SP, msg, version);
    *errors = testing::internal::GetCapturedStderr();
    return type;
}

}  // namespace

TEST(PlayerType, DefaultTypeDerivedValues)
{
    const PlayerType type(SP);
    EXPECT_EQ(0, type.id());
    EXPECT_DOUBLE_EQ(1.085, type.kickableArea());
    // A full dash adds 100 x 0.006 = 0.6, and speed settles where decay takes away as much: 0.6 /
    // (1 - 0.4) = 1.0. That lies below player_speed_max, so the two squared limits differ.
    EXPECT_DOUBLE_EQ(1.0, type.realSpeedMax());
    EXPECT_DOUBLE_EQ(1.44, type.playerSpeedMax2());
    EXPECT_DOUBLE_EQ(1.0, type.realSpeedMax2());
    // Speed only approaches 1.0: it is 0.98976 after five dashes and 0.995904 after six. The count
    // therefore means close enough to top speed, not equal to it.
    EXPECT_EQ(6, type.cyclesToReachMaxSpeed());
    EXPECT_EQ(6, type.cyclesToReachMaxSpeed(100.0));
    EXPECT_EQ(6, type.cyclesToReachMaxSpeed(-100.0));

    // Speeds 0.6, 0.84, 0.936, 0.9744, ... add up to the distances.
    const std::vector<double> & table = type.dashDistanceTable();
    // Entry i is the distance covered by i + 1 full dashes from rest, so table[1] is 0.6 + 0.84.
    // The size is asserted first because the next lines index the table.
    ASSERT_EQ(50u, table.size());
    EXPECT_DOUBLE_EQ(0.6, table[0]);
    EXPECT_DOUBLE_EQ(1.44, table[1]);
    EXPECT_DOUBLE_EQ(2.376, table[2]);
    EXPECT_DOUBLE_EQ(3.3504, table[3]);
}

TEST(PlayerType, FirstDashIsCutToTheSpeedLimit)
{
    // Accel 100 x 0.02 = 2.0 exceeds 1.2 on the first dash.
    const PlayerType type = typeWith(1.2, 0.02, 0.4);
    // Without the limit speed would settle at 2.0 / (1 - 0.4) = 3.33, so here player_speed_max
    // decides and the first dash already reaches it.
    EXPECT_DOUBLE_EQ(1.2, type.realSpeedMax());
    EXPECT_DOUBLE_EQ(1.2, type.dashDistanceTable()[0]);
    EXPECT_EQ(1, type.cyclesToReachMaxSpeed());
    // The reduced gain stays in use: 1.2 x 0.4 + 0.72.
    EXPECT_DOUBLE_EQ(2.4, type.dashDistanceTable()[1]);
}

TEST(PlayerType, CyclesToReachDistance)
{
    const PlayerType type(SP);
    const std::vector<double> & table = type.dashDistanceTable();
    // The answer is the first cycle whose table entry is not below the distance: 0.6 takes one
    // dash, 0.61 takes two. Distance 0 still counts as one cycle.
    EXPECT_EQ(1, type.cyclesToReachDistance(0.0));
    EXPECT_EQ(1, type.cyclesToReachDistance(0.6));
    EXPECT_EQ(2, type.cyclesToReachDistance(0.61));
    EXPECT_EQ(2, type.cyclesToReachDistance(1.44));
    EXPECT_EQ(11, type.cyclesToReachDistance(table[10]));
    EXPECT_EQ(50, type.cyclesToReachDistance(table.back()));
    // Beyond the table, at top speed: ceil(2.5 / 1.0) more cycles.
    EXPECT_EQ(53, type.cyclesToReachDistance(table.back() + 2.5));
    EXPECT_EQ(51, type.cyclesToReachDistance(table.back() + 0.001));
}

TEST(PlayerType, CountsThatDoNotExistAreMinusOne)
{
    // No power, no acceleration: top speed is never reached.
    EXPECT_EQ(-1, PlayerType(SP).cyclesToReachMaxSpeed(0.0));
    // A type that cannot move never covers a distance beyond its table.
    const PlayerType still = typeWith(1.2, 0.0, 0.4);
    // The table of this type holds only zeros, so distance 0 is found at its first entry. For 5.0
    // the rest would have to be covered at a top speed of 0, which has no finite answer.
    EXPECT_EQ(1, still.cyclesToReachDistance(0.0));
    EXPECT_EQ(-1, still.cyclesToReachDistance(5.0));
    // A huge but finite count is clamped.
    EXPECT_EQ(INT_MAX, PlayerType(SP).cyclesToReachDistance(1e300));
}

TEST(PlayerType, DashPowerToKeepMaxSpeed)
{
    // 0.6 x 1.2 / 0.006 = 120 is above the maximum power.
    EXPECT_DOUBLE_EQ(100.0, PlayerType(SP).getDashPowerToKeepMaxSpeed(SP, 1.0));
    // Holding 0.9 means replacing the 0.9 x 0.6 = 0.54 lost to decay, and 0.54 / 0.006 = 90. At
    // effort 0.5 the same power gives half as much, so 180 would be needed and the maximum is
    // returned.
    EXPECT_DOUBLE_EQ(90.0, typeWith(0.9, 0.006, 0.4).getDashPowerToKeepMaxSpeed(SP, 1.0));
    EXPECT_DOUBLE_EQ(100.0, typeWith(0.9, 0.006, 0.4).getDashPowerToKeepMaxSpeed(SP, 0.5));
}

TEST(PlayerType, MaxDashCyclesSavingStamina)
{
    // In the sum below 1200 is the recovery threshold and 45 the stamina regained per cycle. A
    // start of 1300 gives 1300 - 1200 - 1 - 100 = -1, and the count stops at 0 instead of going
    // negative.
    const PlayerType type(SP);
    // (4000 - 1200 - 1 - 100) / (100 - 45) = 49.07
    EXPECT_EQ(49, type.getMaxDashCyclesSavingStamina(SP, 100.0, 4000.0, 1.0));
    // A backward dash of -50 costs 100 as well.
    EXPECT_EQ(49, type.getMaxDashCyclesSavingStamina(SP, -50.0, 4000.0, 1.0));
    // Below the recovery threshold plus one dash.
    EXPECT_EQ(0, type.getMaxDashCyclesSavingStamina(SP, 100.0, 1300.0, 1.0));
    // Dashes that cost no more than the recovery never use up the stamina.
    EXPECT_EQ(INT_MAX, type.getMaxDashCyclesSavingStamina(SP, 45.0, 4000.0, 1.0));
    EXPECT_EQ(INT_MAX, type.getMaxDashCyclesSavingStamina(SP, 30.0, 4000.0, 1.0));
    EXPECT_EQ(INT_MAX, type.getMaxDashCyclesSavingStamina(SP, 0.0, 4000.0, 1.0));
}

TEST(PlayerType, StaminaAfterOneDash)
{
    const PlayerType type(SP);
    struct Case {
        double power, stamina, effort, recovery;
        double stamina_after, effort_after, recovery_after;
    };
    // The order of the steps shows in the results: the cost is taken off first, then effort and
    // recovery change, then stamina grows by 45 times the new recovery. That is why the exhausted
    // row ends at 45 x 0.998 and not at 45. Without the lower bounds the row after it would reach
    // effort 0.597 and recovery 0.499.
    const Case cases[] = {
        // Full stamina: spend 100, recover 45.
        {100.0, 4000.0, 1.0, 1.0, 3945.0, 1.0, 1.0},
        // A backward dash costs twice its power.
        {-50.0, 4000.0, 1.0, 1.0, 3945.0, 1.0, 1.0},
        // Recovery stays capped at the maximum stamina.
        {10.0, 4000.0, 1.0, 1.0, 4000.0, 1.0, 1.0},
        // Exhausted: stamina stops at 0 before recovering; recovery and
        // effort decay.
        {100.0, 50.0, 1.0, 1.0, 45.0 * 0.998, 0.995, 0.998},
        // Effort never falls below its minimum, recovery below its minimum.
        {100.0, 50.0, 0.602, 0.501, 45.0 * 0.5, 0.6, 0.5},
        // Above the increase threshold effort grows up to its maximum.
        {100.0, 3000.0, 0.995, 1.0, 2945.0, 1.0, 1.0},
    };
    for (const Case & c : cases) {
        double stamina = c.stamina, effort = c.effort, recovery = c.recovery;
        type.predictStaminaAfterDash(SP, c.power, &stamina, &effort, &recovery);
        EXPECT_DOUBLE_EQ(c.stamina_after, stamina) << c.power << " " << c.stamina;
        EXPECT_DOUBLE_EQ(c.effort_after, effort) << c.power << " " << c.stamina;
        EXPECT_DOUBLE_EQ(c.recovery_after, recovery) << c.power << " " << c.stamina;
    }
}

TEST(PlayerType, StaminaStaysInBoundsOverManyDashes)
{
    const PlayerType type(SP);
    double stamina = SP.staminaMax(), effort = type.effortMax(), recovery = SP.recoverInit();
    // Each third dash is backward and costs 200, the others cost 100, and about 45 comes back per
    // cycle. Three dashes lose about 265, so stamina runs out after some 45 dashes and the
    // remaining ones press against the lower bounds.
    for (int i = 0; i < 400; ++i) {
        type.predictStaminaAfterDash(SP, i % 3 == 0 ? -100.0 : 100.0, &stamina, &effort, &recovery);
        ASSERT_GE(stamina, 0.0);
        ASSERT_LE(stamina, SP.staminaMax());
        ASSERT_GE(effort, type.effortMin());
        ASSERT_LE(effort, type.effortMax());
        ASSERT_GE(recovery, SP.recoverMin());
    }
}

TEST(PlayerType, StaminaAfterSeveralDashes)
{
    const PlayerType type(SP);
    double stamina = 4000.0, effort = 1.0, recovery = 1.0;
    type.predictStaminaAfterNrDash(SP, 100.0, 60, &stamina, &effort, &recovery);

    // 49 dashes above every threshold, then 11 dashes one by one.
    double expected_stamina = 4000.0 - 49 * 55.0, expected_effort = 1.0, expected_recovery = 1.0;
    // The first 49 dashes leave 4000 - 2695 = 1305. From there on a threshold can be crossed,
    // which changes effort or recovery, so the remaining 60 - 49 = 11 cannot be summed up in one
    // product.
    for (int i = 0; i < 11; ++i) {
        type.predictStaminaAfterDash(SP, 100.0, &expected_stamina, &expected_effort,
                                     &expected_recovery);
    }
    EXPECT_DOUBLE_EQ(expected_stamina, stamina);
    EXPECT_DOUBLE_EQ(expected_effort, effort);
    EXPECT_DOUBLE_EQ(expected_recovery, recovery);

    // Fewer dashes than can be saved.
    stamina = 4000.0;
    // The 60 dashes lowered recovery, and the expected loss of 55 per dash needs the full 45 back.
    // Effort keeps its earlier value because only stamina is compared from here on.
    recovery = 1.0;
    type.predictStaminaAfterNrDash(SP, 100.0, 3, &stamina, &effort, &recovery);
    EXPECT_DOUBLE_EQ(4000.0 - 3 * 55.0, stamina);

    // Cheap dashes keep the stamina at its maximum, never above.
    stamina = 4000.0;
    type.predictStaminaAfterNrDash(SP, 40.0, 10, &stamina, &effort, &recovery);
    EXPECT_DOUBLE_EQ(4000.0, stamina);
}

TEST(PlayerType, StaminaAfterWaiting)
{
    const PlayerType type(SP);
    double stamina = 1000.0, effort = 0.7;
    // Three cycles restore 3 x 45 = 135. At this low stamina effort falls by 0.005 per cycle even
    // without a dash, which gives 0.7 - 0.015.
    type.predictStaminaAfterWait(SP, 3, &stamina, &effort, 1.0);
    EXPECT_DOUBLE_EQ(1135.0, stamina);
    EXPECT_DOUBLE_EQ(0.685, effort);

    // Waiting raises effort only strictly above the threshold (2400).
    stamina = 2400.0;
    effort = 0.9;
    // The threshold is compared with the stamina before the gain of the cycle. This wait starts at
    // exactly 2400 and leaves effort alone although it ends at 2400 + 45 x 0.5 = 2422.5; the next
    // one starts above and adds 0.01.
    type.predictStaminaAfterWait(SP, 1, &stamina, &effort, 0.5);
    EXPECT_DOUBLE_EQ(0.9, effort);
    EXPECT_DOUBLE_EQ(2422.5, stamina);
    type.predictStaminaAfterWait(SP, 1, &stamina, &effort, 0.5);
    EXPECT_DOUBLE_EQ(0.91, effort);

    stamina = 100.0;
    // A count of zero or less is no wait. Multiplied out, -4 cycles would take 180 stamina away.
    type.predictStaminaAfterWait(SP, 0, &stamina, &effort, 1.0);
    type.predictStaminaAfterWait(SP, -4, &stamina, &effort, 1.0);
    EXPECT_DOUBLE_EQ(100.0, stamina);
}

TEST(PlayerType, KickRate)
{
    const PlayerType type(SP);
    // Direction costs 0.25 x 90 / 180 = 0.125, whatever the sign of the angle. Distance costs a
    // quarter of the share that the gap 0.5 - 0.3 - 0.085 = 0.115 has in the margin 0.7. At 0.385
    // the gap is 0, so the full rate remains.
    EXPECT_DOUBLE_EQ(0.027 * (1.0 - 0.125 - 0.25 * 0.115 / 0.7), type.kickRate(SP, 0.5, -90.0));
    EXPECT_DOUBLE_EQ(0.027, type.kickRate(SP, 0.385, 0.0));
}

TEST(PlayerType, NormalizeAccel)
{
    const PlayerType type(SP);
    struct Case {
        Vector2D velocity, accel;
        bool changed;
        Vector2D result;
    };
    // The limit of 1.2 applies to velocity plus accel, but only the accel is shortened, along its
    // own direction. For velocity (0, 1) and accel (1, 0) the new length a must satisfy 1 + a x a
    // = 1.44, so a is sqrt(0.44). In the first row the sum is 1.0 and nothing changes.
    const Case cases[] = {
        {Vector2D(0.5, 0.0), Vector2D(0.5, 0.0), false, Vector2D(0.5, 0.0)},
        {Vector2D(1.0, 0.0), Vector2D(1.0, 0.0), true, Vector2D(0.2, 0.0)},
        {Vector2D(0.0, 1.0), Vector2D(1.0, 0.0), true, Vector2D(std::sqrt(0.44), 0.0)},
        {Vector2D(-0.5, 0.0), Vector2D(0.0, 2.0), true, Vector2D(0.0, std::sqrt(1.44 - 0.25))},
    };
    for (const Case & c : cases) {
        Vector2D accel = c.accel;
        EXPECT_EQ(c.changed, type.normalizeAccel(c.velocity, &accel));
        EXPECT_NEAR(c.result.x, accel.x, 1e-9);
        EXPECT_NEAR(c.result.y, accel.y, 1e-9);
        if (c.changed) {
            EXPECT_NEAR(1.2, (c.velocity + accel).r(), 1e-9);
        }

        // The overload that takes direction and length apart must agree with the vector form on
        // both the answer and the new length.
        double mag = c.accel.r();
        EXPECT_EQ(c.changed, type.normalizeAccel(c.velocity, c.accel.th(), &mag));
        EXPECT_NEAR(c.result.r(), mag, 1e-9);
    }
}

TEST(PlayerType, NormalizeAccelAcrossATooFastVelocityStaysFinite)
{
    // Moving across the acceleration faster than the limit: no length
    // reaches the limit exactly, the closest one is taken.
    const PlayerType type(SP);
    // The length would have to satisfy 1.69 + a x a = 1.44, so a x a = -0.25, and a plain square
    // root would give NaN. Length 0 leaves the speed at 1.3, the nearest to 1.2 in this direction.
    Vector2D accel(1.0, 0.0);
    EXPECT_TRUE(type.normalizeAccel(Vector2D(0.0, 1.3), &accel));
    EXPECT_TRUE(std::isfinite(accel.x));
    EXPECT_NEAR(0.0, accel.x, 1e-9);

    double mag = 1.0;
    EXPECT_TRUE(type.normalizeAccel(Vector2D(0.0, 1.3), AngleDeg(0.0), &mag));
    EXPECT_NEAR(0.0, mag, 1e-9);
}

TEST(PlayerType, RealMessagesReadAndPrintBack)
{
    // Printing must give the message back character by character, so this covers the attribute
    // order and the number format besides the values.
    for (const char * msg : server_messages::PLAYER_TYPES) {
        std::string errors;
        const PlayerType type = fromMessage(msg, 9.4, &errors);
        EXPECT_EQ("", errors);
        EXPECT_EQ(msg, type.toStr());
    }
    std::string errors;
    const PlayerType type = fromMessage(server_messages::PLAYER_TYPES[1], 9.4, &errors);
    EXPECT_EQ(1, type.id());
    EXPECT_DOUBLE_EQ(0.362655, type.playerDecay());
    EXPECT_DOUBLE_EQ(0.0058491, type.dashPowerRate());
    EXPECT_DOUBLE_EQ(0.554085, type.effortMin());
    EXPECT_DOUBLE_EQ(0.3 + 0.688691 + 0.085, type.kickableArea());
}

// Both recorded matches ran with the same types; at protocol 18 each type has
// more attributes, which are skipped, and the kept ones are those of 9.4.
TEST(PlayerType, RecordedMatchesReadWithoutReports)
{
    for (const char * path : recorded_match::BOTH) {
        const std::vector<std::string> msgs = recorded_match::received(path, "(player_type ");
        // Messages are matched with PLAYER_TYPES by position, so both must have the same length
        // before indexing. The skip macro returns from the whole test, not just from this pass of
        // the loop.
        if (msgs.size() != std::size(server_messages::PLAYER_TYPES)) {
            GTEST_SKIP() << "no recorded match at " << path;
        }
        for (std::size_t id = 0; id < msgs.size(); ++id) {
            std::string errors;
            const PlayerType type = fromMessage(msgs[id].c_str(), 9.4, &errors);
            EXPECT_EQ("", errors) << msgs[id];
            EXPECT_EQ(server_messages::PLAYER_TYPES[id], type.toStr()) << path;
        }
    }
}

TEST(PlayerType, NamedMessageErrors)
{
    const PlayerType defaults(SP);
    struct Case {
        const char * msg;
        std::string error;
        int id;
        double speed_max;
        double decay;
    };
    // If the id cannot be read, the type keeps id 0 and the defaults. 4294967297 is 2^32 + 1 and
    // would turn into 1 if cut to 32 bits; 2147483648 is INT_MAX + 1. A later failure keeps the
    // pairs before it and drops those after it: with speed "fast" the decay 0.5 stays and
    // kick_rand is not read. The report quotes the text from the failing pair on, but after a
    // malformed name only what follows that pair.
    const Case cases[] = {
        {"(player_type (id -2)(player_speed_max 1.1))",
         "PlayerType id read error. (player_type (id -2)(player_speed_max 1.1))\n", 0, 1.2, 0.4},
        {"(player_type id 3 (player_speed_max 1.1))",
         "PlayerType id read error. (player_type id 3 (player_speed_max 1.1))\n", 0, 1.2, 0.4},
        // Ids beyond the range of int are not cut to some other id.
        {"(player_type (id 4294967297)(player_speed_max 1.1))",
         "PlayerType id read error. (player_type (id 4294967297)(player_speed_max 1.1))\n", 0, 1.2,
         0.4},
        {"(player_type (id 2147483648)(player_speed_max 1.1))",
         "PlayerType id read error. (player_type (id 2147483648)(player_speed_max 1.1))\n", 0, 1.2,
         0.4},
        {"(player_type (id 99999999999999999999)(player_speed_max 1.1))",
         "PlayerType id read error. (player_type (id 99999999999999999999)(player_speed_max 1.1))\n",
         0, 1.2, 0.4},
        {"(player_type (id 2147483647)(player_speed_max 1.1))", "", INT_MAX, 1.1, 0.4},
        // Attributes of a newer server are skipped, a malformed name stops reading.
        {"(player_type (id 3)(player_speed_max 1.1)(foot_size 2)(player_decay 0.5))", "", 3, 1.1,
         0.5},
        {"(player_type (id 3)(player_speed_max 1.1)(Foot-size 2)(player_decay 0.5))",
         "player_type: param name error (player_decay 0.5))\n", 3, 1.1, 0.4},
        {"(player_type (id 4)(player_decay 0.5)(player_speed_max fast)(kick_rand 1))",
         "PlayerType parameter read error: (player_speed_max fast)(kick_rand 1))\n", 4, 1.2, 0.5},
        {"(player_type (id 5)(player_decay 0.5",
         "PlayerType parameter read error: (player_decay 0.5\n", 5, 1.2, 0.4},
        // White space between tokens and pairs in any order.
        {" ( player_type ( id 6 ) ( player_decay 0.5 ) (player_speed_max 1.1))", "", 6, 1.1, 0.5},
    };
    for (const Case & c : cases) {
        std::string errors;
        const PlayerType type = fromMessage(c.msg, 8.0, &errors);
        EXPECT_EQ(c.error, errors);
        EXPECT_EQ(c.id, type.id()) << c.msg;
        EXPECT_DOUBLE_EQ(c.speed_max, type.playerSpeedMax()) << c.msg;
        EXPECT_DOUBLE_EQ(c.decay, type.playerDecay()) << c.msg;
        // None of the messages sets the margin, so it must keep its default whether reading
        // succeeds or stops.
        EXPECT_DOUBLE_EQ(defaults.kickableMargin(), type.kickableMargin()) << c.msg;
    }
}

TEST(PlayerType, ValuesFollowTheNumberRulesOfTheParameterMessages)
{
    // For strtod each of these is a number or begins with one, yet the value has to be refused as
    // a whole: 1.5x must not pass as 1.5, nor 1e999 as infinity.
    for (const char * value : {"nan", "inf", "-inf", "0x1p1", "1e", "1.5x", "1e999"}) {
        const std::string pair = std::string("(player_decay ") + value + "))";
        std::string errors;
        const PlayerType type = fromMessage(("(player_type (id 2)" + pair).c_str(), 8.0, &errors);
        EXPECT_EQ("PlayerType parameter read error: " + pair + "\n", errors);
        EXPECT_TRUE(type.isDamaged()) << value;
        EXPECT_DOUBLE_EQ(0.4, type.playerDecay()) << value;
    }
    std::string errors;
    const PlayerType type = fromMessage("(player_type (id 2)(player_decay +5e-1))", 8.0, &errors);
    EXPECT_EQ("", errors);
    EXPECT_FALSE(type.isDamaged());
    EXPECT_DOUBLE_EQ(0.5, type.playerDecay());
    EXPECT_TRUE(fromMessage("(player_type 3 1.1 x)", 7.0, &errors).isDamaged());
}

TEST(PlayerType, PositionalMessage)
{
    std::string errors;
    // At version 7.0 the values carry no names and position alone decides, in the order in which
    // toStr prints them. Each value differs from its default, so a slot that is not read shows up.
    const PlayerType type =
        fromMessage("(player_type 3 1.1 44 0.5 6 0.007 0.25 0.8 0.1 20 0.9 0.5)", 7.0, &errors);
    EXPECT_EQ("", errors);
    EXPECT_EQ(
        "(player_type (id 3)(player_speed_max 1.1)(stamina_inc_max 44)(player_decay 0.5)"
        "(inertia_moment 6)(dash_power_rate 0.007)(player_size 0.25)(kickable_margin 0.8)"
        "(kick_rand 0.1)(extra_stamina 20)(effort_max 0.9)(effort_min 0.5))",
        type.toStr());

    // Reading stops silently at the first bad value.
    const PlayerType partial = fromMessage("(player_type 4 1.1 x 0.5)", 7.0, &errors);
    EXPECT_EQ("", errors);
    // The 0.5 behind x does not move up into another attribute. Values before x are kept, those
    // from x on stay at their defaults.
    EXPECT_EQ(4, partial.id());
    EXPECT_DOUBLE_EQ(1.1, partial.playerSpeedMax());
    EXPECT_DOUBLE_EQ(45.0, partial.staminaIncMax());
    EXPECT_DOUBLE_EQ(0.4, partial.playerDecay());
}

TEST(PlayerType, MissingMessageGivesTheDefaultType)
{
    const PlayerType defaults(SP);
    std::string errors;
    EXPECT_EQ(defaults.toStr(), fromMessage(nullptr, 7.0, &errors).toStr());
    EXPECT_EQ("", errors);
    // The named form treats a null message as one without a readable id and reports it, with
    // nothing quoted after the text. The positional form above stays silent.
    EXPECT_EQ(defaults.toStr(), fromMessage(nullptr, 9.0, &errors).toStr());
    EXPECT_EQ("PlayerType id read error. \n", errors);
}

TEST(PlayerType, InvalidIdIsReportedButBuilt)
{
    testing::internal::CaptureStderr();
    // An id that is reported does not stop the construction, and the attributes are kept as given.
    // Id -1 passes without a report, so the captured text holds two lines for three types.
    const PlayerType type(SP, 7, 1.0, 45.0, 0.4, 5.0, 0.006, 0.3, 0.7, 0.0, 0.0, 1.0, 0.6);
    const PlayerType low(SP, -2, 1.0, 45.0, 0.4, 5.0, 0.006, 0.3, 0.7, 0.0, 0.0, 1.0, 0.6);
    const PlayerType unknown(SP, -1, 1.0, 45.0, 0.4, 5.0, 0.006, 0.3, 0.7, 0.0, 0.0, 1.0, 0.6);
    EXPECT_EQ("PlayerType. Invalid player type id 7\nPlayerType. Invalid player type id -2\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(7, type.id());
    EXPECT_DOUBLE_EQ(1.0, type.playerSpeedMax());
}

TEST(PlayerType, Print)
{
    std::ostringstream os;
    PlayerType(SP).print(os);
    EXPECT_EQ(
        "player_type id : 0\n"
        "  player_speed_max : 1.2\n"
        "  stamina_inc_max :  45\n"
        "  player_decay : 0.4\n"
        "  inertia_moment : 5\n"
        "  dash_power_rate : 0.006\n"
        "  player_size : 0.3\n"
        "  kickable_margin : 0.7\n"
        "  kick_rand : 0\n"
        "  extra_stamina : 0\n"
        "  effort_max : 1\n"
        "  effort_min : 0.6\n",
        os.str());
}

TEST(PlayerType, RecordRoundTrip)
{
    std::string errors;
    const PlayerType type = fromMessage(server_messages::PLAYER_TYPES[7], 9.4, &errors);
    tulk::rcg::player_type_t record;
    // The fill pattern makes a field that convertTo does not write recognizable. After a fill with
    // zeros it would look the same as a field set to 0.
    std::memset(&record, 0xab, sizeof(record));
    type.convertTo(record);
    // Spare fields are left as they were.
    EXPECT_EQ(static_cast<tulk::rcg::Int32>(0xabababab), record.sparelong1);

    const PlayerType back(SP, record);
    // One step of a number with 16 fractional bits, which is how far an attribute may move when it
    // is stored in the record and read back.
    const double tolerance = 1.0 / 65536.0;
    EXPECT_EQ(7, back.id());
    EXPECT_NEAR(type.playerSpeedMax(), back.playerSpeedMax(), tolerance);
    EXPECT_NEAR(type.staminaIncMax(), back.staminaIncMax(), tolerance);
    EXPECT_NEAR(type.playerDecay(), back.playerDecay(), tolerance);
    EXPECT_NEAR(type.inertiaMoment(), back.inertiaMoment(), tolerance);
    EXPECT_NEAR(type.dashPowerRate(), back.dashPowerRate(), tolerance);
    EXPECT_NEAR(type.playerSize(), back.playerSize(), tolerance);
    EXPECT_NEAR(type.kickableMargin(), back.kickableMargin(), tolerance);
    EXPECT_NEAR(type.kickRand(), back.kickRand(), tolerance);
    EXPECT_NEAR(type.extraStamina(), back.extraStamina(), tolerance);
    EXPECT_NEAR(type.effortMax(), back.effortMax(), tolerance);
    EXPECT_NEAR(type.effortMin(), back.effortMin(), tolerance);
    // Derived values come from the restored attributes.
    EXPECT_DOUBLE_EQ(back.playerSize() + back.kickableMargin() + SP.ballSize(),
                     back.kickableArea());
    // The comparison is exact, so the table is rebuilt from the rounded attributes of back, not
    // from those of type. Id 1 is used since this constructor reports 7, and the id has no
    // influence on the table.
    EXPECT_EQ(PlayerType(SP, 1, back.playerSpeedMax(), back.staminaIncMax(), back.playerDecay(),
                         back.inertiaMoment(), back.dashPowerRate(), back.playerSize(),
                         back.kickableMargin(), back.kickRand(), back.extraStamina(),
                         back.effortMax(), back.effortMin())
                  .dashDistanceTable(),
              back.dashDistanceTable());
}
