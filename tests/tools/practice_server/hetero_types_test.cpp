// The practice server's player types: drawn within the ranges of the
// player parameters, and announced in the "player_type" message exactly as
// today's public match server writes it at each protocol version.

#include "tools/practice_server/hetero_types.h"
#include "tools/practice_server/param_table.h"

#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first text of the record that begins with head; empty when none.
std::string firstReceived(const char * record, const std::string & head)
{
    const std::vector<std::string> texts = recorded_match::received(record, head);
    return texts.empty() ? "" : texts.front();
}

using practice::SimType;

std::vector<SimType> drawnTypes()
{
    // Seeded anew with a fixed number on each call, so generateTypes gets the same random sequence
    // each time.
    std::mt19937 rng(5);
    return practice::generateTypes(practice::defaultServerParams(), practice::defaultPlayerParams(),
                                   rng);
}

// Type 1 of the recorded matches.
SimType recordedType1()
{
    // Starts from type 0 and overwrites the fields set below; the others keep their type 0 values.
    // The version 7.0 text in the next test shows two of those, 1.05 and 0.3.
    SimType t = drawnTypes()[0];
    t.id_ = 1;
    t.stamina_inc_max_ = 45.9054;
    t.player_decay_ = 0.362655;
    t.inertia_moment_ = 4.06637;
    t.dash_power_rate_ = 0.0058491;
    t.kickable_margin_ = 0.688691;
    t.kick_rand_ = 0.0886906;
    t.extra_stamina_ = 61.4789;
    t.effort_max_ = 0.954085;
    t.effort_min_ = 0.554085;
    t.catchable_area_l_stretch_ = 1.16032;
    return t;
}

TEST(HeteroTypes, MessagesAsTheRealServerWritesThem)
{
    const std::string v9 = firstReceived(recorded_match::V9, "(player_type (id 1)");
    const std::string v18 = firstReceived(recorded_match::V18, "(player_type (id 1)");
    const std::string v18_default = firstReceived(recorded_match::V18, "(player_type (id 0)");
    // The captures may be absent, so one missing message skips the test instead of failing it.
    if (v9.empty() || v18.empty() || v18_default.empty()) {
        GTEST_SKIP() << "no recorded match";
    }
    EXPECT_EQ(practice::playerTypeMessage(recordedType1(), 9.4), v9);
    EXPECT_EQ(practice::playerTypeMessage(recordedType1(), 18.0), v18);
    // Type 0 is compared as generated, with no field overwritten, so it has to be the fixed
    // default type and not a random draw.
    EXPECT_EQ(practice::playerTypeMessage(drawnTypes()[0], 18.0), v18_default);
}

TEST(HeteroTypes, AttributesComeWithTheirVersion)
{
    // The 7.0 case is the whole message, with values only; the others are just the tail of the
    // named form. Each ending includes the final parentheses, so an attribute written too early
    // fails as well: at 13.0 a kick_power_rate after effort_min would push the expected text away
    // from the end.
    const SimType t = recordedType1();
    const struct {
        double version;
        const char * ending;
    } cases[] = {
        {7.0,
         "(player_type 1 1.05 45.9054 0.362655 4.06637 0.0058491 0.3 0.688691 0.0886906 61.4789"
         " 0.954085 0.554085)"},
        {13.0, "(extra_stamina 61.4789)(effort_max 0.954085)(effort_min 0.554085))"},
        {14.0,
         "(kick_power_rate 0.027)(foul_detect_probability 0.5)(catchable_area_l_stretch 1.16032))"},
        {17.0, "(catchable_area_l_stretch 1.16032))"},
    };
    for (const auto & c : cases) {
        const std::string msg = practice::playerTypeMessage(t, c.version);
        const std::string ending = c.ending;
        // Must stop the test here: with a shorter message the unsigned subtraction below would
        // wrap and substr would throw.
        ASSERT_GE(msg.size(), ending.size()) << c.version;
        EXPECT_EQ(msg.substr(msg.size() - ending.size()), ending) << c.version;
    }
}

TEST(HeteroTypes, DrawnWithinTheRangesAndApartInDecay)
{
    const std::vector<SimType> types = drawnTypes();
    ASSERT_EQ(types.size(), 18u);
    // Type 0 is not drawn, so its values are compared exactly. The loop below starts at 1 for the
    // same reason.
    EXPECT_EQ(types[0].player_decay_, 0.4);
    EXPECT_EQ(types[0].catchable_area_l_stretch_, 1.0);
    for (size_t i = 1; i < types.size(); ++i) {
        const SimType & t = types[i];
        EXPECT_EQ(t.id_, static_cast<int>(i));
        EXPECT_GE(t.player_decay_, 0.3);
        EXPECT_LE(t.player_decay_, 0.5);
        EXPECT_GE(t.catchable_area_l_stretch_, 1.0);
        EXPECT_LE(t.catchable_area_l_stretch_, 1.3);
        // The tolerance only absorbs rounding in the sum of the three terms.
        EXPECT_NEAR(t.kickable_area_, t.player_size_ + t.kickable_margin_ + 0.085, 1e-12);
        // Every value is what a coach reads back from the message.
        EXPECT_EQ(std::stod(practice::realText(t.dash_power_rate_)), t.dash_power_rate_);
        // Compares the type with all earlier ones, type 0 included, so each of the 153 pairs among
        // 18 types is checked once. The gap can be met: 17 steps of 0.006 take 0.102 of the 0.2
        // wide range.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GE(std::fabs(t.player_decay_ - types[j].player_decay_), 0.006) << i << " " << j;
        }
    }
}

}  // namespace
