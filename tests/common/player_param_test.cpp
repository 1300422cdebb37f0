/*
 * Tests how PlayerParam reads and prints the player_param message in its named form, at versions
 * 9.0 and 9.4, and in its positional form, at 7.0. All tests parse into one process-wide instance,
 * so the fixture saves the initial values as text and parses that text again after each test.
 * Reports go to stderr, which the tests capture in order to compare them or keep them out of the
 * output.
 */
#include <tulk/common/player_param.h>

#include "server_messages.h"
#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tulk::PlayerParam;

namespace {

// Each test leaves the parameters as it found them.
class PlayerParamTest : public ::testing::Test {
protected:
    static const std::string & initialValues()
    {
        // Filled once, at the first call. SetUp() makes that call before the first test body runs,
        // so the text holds the values from before any parsing in these tests.
        static const std::string values = PlayerParam::i().toStr();
        return values;
    }

    void SetUp() override { initialValues(); }

    // The saved text is the named form, so it has to be read with a version that selects that
    // form; 7.0 would select the positional one.
    void TearDown() override { PlayerParam::instance().parse(initialValues().c_str(), 9.0); }

    // Replaces *errors with everything that parse() wrote to stderr. GoogleTest allows one stderr
    // capture at a time, so a caller must not have its own capture open.
    static bool parse(const std::string & msg, double version, std::string * errors)
    {
        testing::internal::CaptureStderr();
        const bool result = PlayerParam::instance().parse(msg.c_str(), version);
        *errors = testing::internal::GetCapturedStderr();
        return result;
    }
};

}  // namespace

TEST_F(PlayerParamTest, Defaults)
{
    const PlayerParam & pp = PlayerParam::i();
    EXPECT_EQ(7, pp.playerTypes());
    EXPECT_EQ(3, pp.subsMax());
    EXPECT_EQ(3, pp.ptMax());
    EXPECT_TRUE(pp.allowMultDefaultType());
    EXPECT_FALSE(pp.allowMultDefaultTypeGiven());
    EXPECT_DOUBLE_EQ(0.2, pp.playerDecayDeltaMax());
    EXPECT_DOUBLE_EQ(-100.0, pp.playerSizeDeltaFactor());
    EXPECT_EQ(-1, pp.randomSeed());
    EXPECT_DOUBLE_EQ(-10000.0, pp.newStaminaIncMaxDeltaFactor());
}

TEST_F(PlayerParamTest, NamedFormPrintsAlphabetically)
{
    EXPECT_EQ(
        "(player_param (allow_mult_default_type true)(dash_power_rate_delta_max 0)"
        "(dash_power_rate_delta_min 0)(effort_max_delta_factor -0.002)"
        "(effort_min_delta_factor -0.002)(extra_stamina_delta_max 100)"
        "(extra_stamina_delta_min 0)(inertia_moment_delta_factor 25)"
        "(kick_rand_delta_factor 0.5)(kickable_margin_delta_max 0.2)"
        "(kickable_margin_delta_min 0)(new_dash_power_rate_delta_max 0.002)"
        "(new_dash_power_rate_delta_min 0)(new_stamina_inc_max_delta_factor -10000)"
        "(player_decay_delta_max 0.2)(player_decay_delta_min 0)(player_size_delta_factor -100)"
        "(player_speed_max_delta_max 0)(player_speed_max_delta_min 0)(player_types 7)"
        "(pt_max 3)(random_seed -1)(stamina_inc_max_delta_factor 0)(subs_max 3))",
        PlayerParam::i().toStr());
}

// The printed form must equal the message except for allow_mult_default_type, which the message
// lacks. That key sorts first, so its text is inserted at index 14, right after the 14 characters
// of "(player_param ".
TEST_F(PlayerParamTest, RealServerMessage)
{
    std::string errors;
    EXPECT_TRUE(parse(server_messages::PLAYER_PARAM, 9.4, &errors));
    EXPECT_EQ("", errors);

    const PlayerParam & pp = PlayerParam::i();
    EXPECT_EQ(18, pp.playerTypes());
    EXPECT_EQ(3, pp.subsMax());
    EXPECT_EQ(1, pp.ptMax());
    EXPECT_EQ(1, pp.randomSeed());
    EXPECT_DOUBLE_EQ(-0.004, pp.effortMaxDeltaFactor());
    EXPECT_DOUBLE_EQ(-0.1, pp.kickableMarginDeltaMin());
    EXPECT_DOUBLE_EQ(-0.0012, pp.newDashPowerRateDeltaMin());
    EXPECT_DOUBLE_EQ(-6000.0, pp.newStaminaIncMaxDeltaFactor());
    // Not in the message.
    EXPECT_TRUE(pp.allowMultDefaultType());
    // The named form of what was read is the message itself.
    EXPECT_EQ(
        std::string(server_messages::PLAYER_PARAM).replace(14, 0, "(allow_mult_default_type true)"),
        pp.toStr());
}

TEST_F(PlayerParamTest, NamedBoolAcceptsDigits)
{
    std::string errors;
    EXPECT_TRUE(parse("(player_param (allow_mult_default_type 0)(player_types 9))", 9.0, &errors));
    EXPECT_FALSE(PlayerParam::i().allowMultDefaultType());
    EXPECT_EQ(9, PlayerParam::i().playerTypes());
}

TEST_F(PlayerParamTest, KeysOfANewerServerAreSkippedQuietlyAndBadNamesReported)
{
    // Neither unknown key stops the reading: foot_size is skipped silently, Foot-Size is reported,
    // and pt_max after them is still set to 2. The result stays true in spite of the report.
    std::string errors;
    EXPECT_TRUE(
        parse("(player_param (subs_max 5)(foot_size 2)(Foot-Size 2)(pt_max 2))", 9.0, &errors));
    EXPECT_EQ(
        "***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
        "name=[Foot-Size] value=[2]\n",
        errors);
    EXPECT_EQ(5, PlayerParam::i().subsMax());
    EXPECT_EQ(2, PlayerParam::i().ptMax());
}

// The server tells allow_mult_default_type only from protocol 12 on: at 9.4
// the default stays, at 18 the server's false is read.
TEST_F(PlayerParamTest, ReadsTheRecordedMatchesWithoutReports)
{
    const struct {
        const char * path;
        bool allow_mult_default_type;
    } cases[] = {{recorded_match::V9, true}, {recorded_match::V18, false}};
    for (const auto & c : cases) {
        const std::vector<std::string> msgs = recorded_match::received(c.path, "(player_param ");
        // Exactly one such message is expected for each match. GTEST_SKIP() returns from the whole
        // test, so if the first recording is missing the second is not tried either.
        if (msgs.size() != 1) {
            GTEST_SKIP() << "no recorded match at " << c.path;
        }
        std::string errors;
        // Both recordings are read with version 9.0, so the different outcome for
        // allow_mult_default_type comes from the text of the messages alone.
        EXPECT_TRUE(parse(msgs.front(), 9.0, &errors));
        EXPECT_EQ("", errors) << c.path;
        const PlayerParam & pp = PlayerParam::i();
        EXPECT_EQ(c.allow_mult_default_type, pp.allowMultDefaultType()) << c.path;
        EXPECT_EQ(!c.allow_mult_default_type, pp.allowMultDefaultTypeGiven()) << c.path;
        EXPECT_EQ(18, pp.playerTypes());
        EXPECT_EQ(1, pp.ptMax());
        EXPECT_EQ(3, pp.subsMax());
        EXPECT_EQ(1, pp.randomSeed());
        EXPECT_DOUBLE_EQ(-6000.0, pp.newStaminaIncMaxDeltaFactor());
        // Called by hand so that the second recording starts from the initial values and not from
        // those of the first. The fixture's own call at the end then only restores them once more.
        TearDown();
    }
}

TEST_F(PlayerParamTest, PositionalFormSetsItsNineteenValues)
{
    // Three integers are followed by sixteen reals. The reals are all different, so a swapped pair
    // among the checked fields would show; 1.0 is left out, so the ninth real is 0.9 and the
    // sixteenth 1.7.
    std::string errors;
    EXPECT_TRUE(
        parse("(player_param 11 4 2 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.1 1.2 1.3"
              " 1.4 1.5 1.6 1.7)",
              7.0, &errors));
    const PlayerParam & pp = PlayerParam::i();
    EXPECT_EQ(11, pp.playerTypes());
    EXPECT_EQ(4, pp.subsMax());
    EXPECT_EQ(2, pp.ptMax());
    EXPECT_DOUBLE_EQ(0.1, pp.playerSpeedMaxDeltaMin());
    EXPECT_DOUBLE_EQ(0.9, pp.playerSizeDeltaFactor());
    EXPECT_DOUBLE_EQ(1.7, pp.effortMinDeltaFactor());
    // Not part of this form.
    EXPECT_TRUE(pp.allowMultDefaultType());
    EXPECT_EQ(-1, pp.randomSeed());
    EXPECT_DOUBLE_EQ(0.002, pp.newDashPowerRateDeltaMax());
}

TEST_F(PlayerParamTest, PositionalFormStopsAtTheFirstBadValue)
{
    std::string errors;
    // Reading ends at x, the third value: 11 and 4 are kept, while pt_max and everything after it
    // keep their defaults, although 0.1 and 0.2 are well formed.
    EXPECT_FALSE(parse("(player_param 11 4 x 0.1 0.2)", 7.0, &errors));
    // This refers to the shared instance, so the checks after the second parse below see the new
    // values through it.
    const PlayerParam & pp = PlayerParam::i();
    EXPECT_EQ(11, pp.playerTypes());
    EXPECT_EQ(4, pp.subsMax());
    EXPECT_EQ(3, pp.ptMax());
    EXPECT_DOUBLE_EQ(0.0, pp.playerSpeedMaxDeltaMin());

    // Cut short: the values read are kept, the result is false.
    EXPECT_FALSE(parse("(player_param 12 5", 7.0, &errors));
    EXPECT_EQ(12, pp.playerTypes());
    EXPECT_EQ(5, pp.subsMax());
}

TEST_F(PlayerParamTest, MissingMessageChangesNothing)
{
    // One version for each form, since the two are read in different ways. Comparing the printed
    // text covers all the parameters of the named form at once.
    for (const double version : {7.0, 9.0}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(PlayerParam::instance().parse(nullptr, version));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(initialValues(), PlayerParam::i().toStr());
    }
}
