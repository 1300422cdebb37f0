/*
 * Checks how the ServerParam and PlayerParam singletons are written to the fixed-layout log
 * records and read back. Values enter through parsed text messages, go to a record with convertTo
 * and return with convertFrom, and single fields are decoded with the conversion functions of
 * util.h. The singletons keep their values between tests, so each test sets what it depends on
 * first. Records are filled with a byte pattern beforehand, which exposes bytes that a conversion
 * does not write.
 */
#include <tulk/common/player_param.h>
#include <tulk/common/server_param.h>
#include <tulk/rcg/types.h>
#include <tulk/rcg/util.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

using namespace tulk;
using namespace tulk::rcg;

namespace {

// The error output is captured only to keep the test log quiet and is thrown away; the caller
// judges by the result alone.
bool parseQuietly(const std::string & msg, double version)
{
    testing::internal::CaptureStderr();
    const bool result = ServerParam::instance().parse(msg.c_str(), version);
    testing::internal::GetCapturedStderr();
    return result;
}

// Gives every field of the positional form a distinct value that fixed point
// holds exactly (bools alternate), then the record-only ones by name.
void setDistinctServerParams()
{
    // Positions of the boolean values in the positional message. They get i % 2, for example 1 at
    // position 21 and 0 at 58, while position i otherwise gets 100 + i, from 100 up to 202.
    const std::set<int> bools = {21, 58, 59, 81, 82, 94, 95, 96, 100, 101};
    std::ostringstream os;
    os << "(server_param";
    for (int i = 0; i < 103; ++i) {
        if (bools.count(i) != 0) {
            os << ' ' << i % 2;
        } else {
            os << ' ' << 100 + i;
        }
    }
    os << ')';
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(parseQuietly(os.str(), 7.0));
    ASSERT_TRUE(
        parseQuietly("(server_param (slowness_on_top_for_left_team 0.25)"
                     "(slowness_on_top_for_right_team 0.75)(keepaway_length 30.5)"
                     "(keepaway_width 25.5)(ball_stuck_area 4.5)(max_tackle_power 90.5)"
                     "(max_back_tackle_power 40.5)(tackle_dist 2.5)(tackle_back_dist 0.25)"
                     "(tackle_width 1.5))",
                     9.0));
}

// Overwrites the padding too, so two records filled this way can be compared byte by byte. That
// works only for plain record types without constructors or pointers of their own.
template <typename Record>
Record filledRecord()
{
    Record record;
    std::memset(&record, 0xab, sizeof(record));
    return record;
}

}  // namespace

// Writes a record, changes some parameters, restores them from the record and writes a second one.
// Without the change in between, a convertFrom that did nothing would pass as well.
TEST(ServerParamRecord, RoundTripKeepsEveryField)
{
    setDistinctServerParams();
    server_params_t first = filledRecord<server_params_t>();
    ServerParam::i().convertTo(first);

    // Other values in between, then back from the record.
    ASSERT_TRUE(
        parseQuietly("(server_param (goal_width 1)(half_time 3)(synch_mode true)"
                     "(keepaway_length 5)(tackle_dist 1))",
                     9.0));
    ServerParam::instance().convertFrom(first);
    server_params_t second = filledRecord<server_params_t>();
    ServerParam::i().convertTo(second);
    // memcmp also covers the padding, which is equal because both records started with the same
    // pattern.
    EXPECT_EQ(0, std::memcmp(&first, &second, sizeof(first)));
}

TEST(ServerParamRecord, FieldsAndPadding)
{
    setDistinctServerParams();
    // The reference stays bound to the singleton, so its getters show later changes too.
    const ServerParam & sp = ServerParam::i();
    server_params_t record = filledRecord<server_params_t>();
    sp.convertTo(record);

    EXPECT_DOUBLE_EQ(100.0, nltohd(record.goal_width));
    EXPECT_DOUBLE_EQ(sp.defaultStaminaIncMax(), nltohd(record.stamina_inc));
    EXPECT_TRUE(nstohb(record.team_actuator_noise));
    EXPECT_DOUBLE_EQ(sp.windAngle(), nltohd(record.wind_ang));
    EXPECT_EQ(sp.goalieMaxMoves(), nstohi(record.goalie_max_moves));
    EXPECT_DOUBLE_EQ(sp.offsideActiveAreaSize(), nltohd(record.offside_active_area));
    EXPECT_EQ(sp.coachSendVIStep(), nstohi(record.online_coach_look_step));
    EXPECT_EQ(sp.lcmStep(), nstohi(record.lcm_step));
    EXPECT_DOUBLE_EQ(30.5, nltohd(record.ka_length));
    EXPECT_DOUBLE_EQ(25.5, nltohd(record.ka_width));
    EXPECT_DOUBLE_EQ(0.75, nltohd(record.slowness_on_top_for_right_team));
    EXPECT_DOUBLE_EQ(sp.defaultKickableArea(), nltohd(record.kickable_area));
    EXPECT_EQ(sp.dropBallTime(), nstohi(record.drop_ball_time));
    // The last position, 102, was given 100 + 102.
    EXPECT_EQ(202, nstohi(record.drop_ball_time));

    const unsigned char * bytes = reinterpret_cast<const unsigned char *>(&record);
    // Bytes that belong to no field and must keep the fill pattern. Each pair ends just before a
    // multiple of four: 88, 224 and 284.
    for (size_t offset : {86u, 87u, 222u, 223u, 282u, 283u}) {
        EXPECT_EQ(0xab, bytes[offset]) << offset;
    }
}

TEST(ServerParamRecord, ImplausibleTackleValuesAreNotTaken)
{
    setDistinctServerParams();
    const ServerParam & sp = ServerParam::i();
    server_params_t record = filledRecord<server_params_t>();
    sp.convertTo(record);

    // Zero is judged per field: it is accepted for tackle_back_dist, which changes from 0.25 to
    // 0.0, but not for max_tackle_power, which stays at 90.5. The negative values and the power of
    // 1000 leave the earlier values in place.
    record.tackle_dist = hdtonl(-1.0);
    record.tackle_back_dist = hdtonl(0.0);
    record.max_tackle_power = hdtonl(0.0);
    record.max_back_tackle_power = hdtonl(1000.0);
    record.tackle_width = hdtonl(-2.0);
    record.ball_stuck_area = hdtonl(-1000.0);
    record.kickable_area = hdtonl(50.0);
    record.control_radius_width = hdtonl(50.0);
    record.player_size = hdtonl(0.5);
    ServerParam::instance().convertFrom(record);

    EXPECT_DOUBLE_EQ(2.5, sp.tackleDist());
    EXPECT_DOUBLE_EQ(0.0, sp.tackleBackDist());
    EXPECT_DOUBLE_EQ(90.5, sp.maxTacklePower());
    EXPECT_DOUBLE_EQ(40.5, sp.maxBackTacklePower());
    EXPECT_DOUBLE_EQ(1.5, sp.tackleWidth());
    EXPECT_DOUBLE_EQ(4.5, sp.ballStuckArea());
    // Derived values are computed, not read.
    EXPECT_DOUBLE_EQ(0.5, sp.defaultPlayerSize());
    // The 50.0 stored as kickable_area is ignored. The area is recomputed from the margin, the
    // ball size and the player size of 0.5 that was read from the record.
    EXPECT_DOUBLE_EQ(sp.defaultKickableMargin() + sp.ballSize() + 0.5, sp.defaultKickableArea());
    EXPECT_DOUBLE_EQ(sp.controlRadius() - 0.5, sp.controlRadiusWidth());
}

TEST(PlayerParamRecord, RoundTripAndTheFlagThatIsNotRead)
{
    testing::internal::CaptureStderr();
    ASSERT_TRUE(PlayerParam::instance().parse(
        "(player_param (player_types 18)(subs_max 4)(pt_max 1)(allow_mult_default_type false)"
        "(player_decay_delta_min -0.1)(effort_min_delta_factor -0.004)(random_seed 70000)"
        "(new_stamina_inc_max_delta_factor -6000))",
        9.0));
    testing::internal::GetCapturedStderr();
    const PlayerParam & pp = PlayerParam::i();

    player_params_t record = filledRecord<player_params_t>();
    pp.convertTo(record);
    EXPECT_EQ(18, nstohi(record.player_types));
    EXPECT_EQ(4, nstohi(record.substitute_max));
    // 70000 does not fit into 16 bits, so the seed needs a 32-bit field.
    EXPECT_EQ(70000, nltohi(record.random_seed));
    EXPECT_FALSE(nstohb(record.allow_mult_default_type));
    // -0.1 has no exact fixed-point form: -0.1 x 65536 is -6553.6 and is stored as -6554, so the
    // result is off by less than one step.
    EXPECT_NEAR(-0.1, nltohd(record.player_decay_delta_min), 1.0 / 65536.0);
    // Spare fields are left untouched and still show the fill pattern.
    EXPECT_EQ(static_cast<Int16>(0xabab), record.spareshort2);
    EXPECT_EQ(static_cast<Int32>(0xabababab), record.sparelong5);

    // Changes the values before convertFrom, so the checks below can only succeed if the record
    // really brings the old ones back. The flag is set to true while the record holds false.
    testing::internal::CaptureStderr();
    PlayerParam::instance().parse(
        "(player_param (player_types 7)(subs_max 3)(random_seed 1)"
        "(allow_mult_default_type true)(player_decay_delta_min 0.5))",
        9.0);
    testing::internal::GetCapturedStderr();
    PlayerParam::instance().convertFrom(record);
    EXPECT_EQ(18, pp.playerTypes());
    EXPECT_EQ(4, pp.subsMax());
    EXPECT_EQ(1, pp.ptMax());
    EXPECT_EQ(70000, pp.randomSeed());
    EXPECT_NEAR(-0.1, pp.playerDecayDeltaMin(), 1.0 / 65536.0);
    EXPECT_NEAR(-6000.0, pp.newStaminaIncMaxDeltaFactor(), 1.0 / 65536.0);
    // The record's flag is not taken over.
    EXPECT_TRUE(pp.allowMultDefaultType());
}
