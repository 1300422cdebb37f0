/*
 * Checks how the shared ServerParam object reads parameter messages, prints them back and
 * recomputes its derived values. Messages come in two forms, chosen by the version passed to
 * parse(): the tests use 7.0 for a bare list of values in fixed order and 9.0 or 9.4 for named
 * groups. The named form is checked against fixed texts and recorded messages, the positional form
 * against a table that both builds the message and reads the result. Since all tests change the
 * same object, the fixture saves its printed state before the first test body and parses that text
 * again after each test.
 */
#include <tulk/common/server_param.h>

#include "server_messages.h"
#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using tulk::ServerParam;

namespace {

// Every key set to a value other than its default, in the alphabetical order
// and the formatting of toStr().
const char * const ALL_KEYS_MESSAGE =
    "(server_param (audio_cut_dist 1.25)(auto_mode true)(back_passes false)(ball_accel_max 4.25)"
    "(ball_decay 5.25)(ball_rand 6.25)(ball_size 7.25)(ball_speed_max 8.25)(ball_stuck_area 9.25)"
    "(ball_weight 10.25)(catch_ban_cycle 1010)(catch_probability 12.25)(catchable_area_l 13.25)"
    "(catchable_area_w 14.25)(ckick_margin 15.25)(clang_advice_win 1015)(clang_define_win 1016)"
    "(clang_del_win 1017)(clang_info_win 1018)(clang_mess_delay 1019)(clang_mess_per_cycle 1020)"
    "(clang_meta_win 1021)(clang_rule_win 1022)(clang_win_size 1023)(coach on)"
    "(coach_msg_file \"v25 x\")(coach_port 1026)(coach_w_referee on)(connect_wait 1028)"
    "(control_radius 30.25)(dash_power_rate 31.25)(drop_ball_time 1031)(effort_dec 33.25)"
    "(effort_dec_thr 34.25)(effort_inc 35.25)(effort_inc_thr 36.25)(effort_init 37.25)"
    "(effort_min 38.25)(extra_stamina 39.25)(forbid_kick_off_offside false)(free_kick_faults false)"
    "(freeform_send_period 1041)(freeform_wait_period 1042)(fullstate_l true)(fullstate_r true)"
    "(game_log_compression 1045)(game_log_dated false)(game_log_dir \"v47 x\")(game_log_fixed true)"
    "(game_log_fixed_name \"v49 x\")(game_log_version 1050)(game_logging false)(game_over_wait 1052)"
    "(goal_width 54.25)(goalie_max_moves 1054)(half_time 1055)(hear_decay 1056)(hear_inc 1057)"
    "(hear_max 1058)(inertia_moment 60.25)(keepaway true)(keepaway_length 62.25)"
    "(keepaway_log_dated false)(keepaway_log_dir \"v63 x\")(keepaway_log_fixed true)"
    "(keepaway_log_fixed_name \"v65 x\")(keepaway_logging false)(keepaway_start 1067)"
    "(keepaway_width 69.25)(kick_off_wait 1069)(kick_power_rate 71.25)(kick_rand 72.25)"
    "(kick_rand_factor_l 73.25)(kick_rand_factor_r 74.25)(kickable_margin 75.25)"
    "(landmark_file \"v75 x\")(log_date_format \"v76 x\")(log_times true)(max_back_tackle_power 79.25)"
    "(max_goal_kicks 1079)(max_monitors 1080)(max_tackle_power 82.25)(maxmoment 83.25)"
    "(maxneckang 84.25)(maxneckmoment 85.25)(maxpower 86.25)(min_catch_probability 87.25)"
    "(minmoment 88.25)(minneckang 89.25)(minneckmoment 90.25)(minpower 91.25)(module_dir \"v91 x\")"
    "(nr_extra_halfs 1092)(nr_normal_halfs 1093)(offside_active_area_size 95.25)"
    "(offside_kick_margin 96.25)(olcoach_port 1096)(old_coach_hear on)(pen_allow_mult_kicks false)"
    "(pen_before_setup_wait 1099)(pen_coach_moves_players false)(pen_dist_x 102.25)"
    "(pen_max_extra_kicks 1102)(pen_max_goalie_dist_x 104.25)(pen_nr_kicks 1104)"
    "(pen_random_winner true)(pen_ready_wait 1106)(pen_setup_wait 1107)(pen_taken_wait 1108)"
    "(penalty_shoot_outs false)(player_accel_max 111.25)(player_decay 112.25)(player_rand 113.25)"
    "(player_size 114.25)(player_speed_max 115.25)(player_speed_max_min 116.25)(player_weight 117.25)"
    "(point_to_ban 1117)(point_to_duration 1118)(port 1119)(prand_factor_l 121.25)"
    "(prand_factor_r 122.25)(profile true)(proper_goal_kicks true)(quantize_step 125.25)"
    "(quantize_step_l 126.25)(record_messages true)(recover_dec 128.25)(recover_dec_thr 129.25)"
    "(recover_init 130.25)(recover_min 131.25)(recv_step 1131)(reliable_catch_area_l 133.25)"
    "(replay \"v133 x\")(say_coach_cnt_max 1134)(say_coach_msg_size 1135)(say_msg_size 1136)"
    "(send_comms true)(send_step 1138)(send_vi_step 1139)(sense_body_step 1140)(simulator_step 1141)"
    "(slow_down_factor 1142)(slowness_on_top_for_left_team 144.25)"
    "(slowness_on_top_for_right_team 145.25)(stamina_inc_max 146.25)(stamina_max 147.25)"
    "(start_goal_l 1147)(start_goal_r 1148)(stopped_ball_vel 150.25)(synch_micro_sleep 1150)"
    "(synch_mode true)(synch_offset 1152)(synch_see_offset 1153)(tackle_back_dist 155.25)"
    "(tackle_cycles 1155)(tackle_dist 157.25)(tackle_exponent 158.25)(tackle_power_rate 159.25)"
    "(tackle_width 160.25)(team_actuator_noise true)(team_l_start \"v161 x\")(team_r_start \"v162 x\")"
    "(text_log_compression 1163)(text_log_dated false)(text_log_dir \"v165 x\")(text_log_fixed true)"
    "(text_log_fixed_name \"v167 x\")(text_logging false)(use_offside false)(verbose true)"
    "(visible_angle 172.25)(visible_distance 173.25)(wind_ang 174.25)(wind_dir 175.25)"
    "(wind_force 176.25)(wind_none on)(wind_rand 178.25)(wind_random on))";

// The fields of the positional form, in message order.
struct PositionalField {
    // Selects how positionalMessage() writes the field: "bool" and "int" are recognised, and any
    // other text is treated as a real number.
    std::string kind;
    // Reads the field back as a double, whatever its own type, so one table and one comparison
    // serve all three kinds. The lambdas in the table capture nothing, which is what lets them
    // convert to this plain function pointer.
    double (*value)(const ServerParam & sp);
};

// The row number is the field's place in the message, so the order is part of the test. Inserting
// or moving a row shifts the indices written out elsewhere: 36 and 51 in isDerived(), 60, 21, 40
// and 102 in the bad field cases, and 102 in the test without a closing parenthesis.
const PositionalField POSITIONAL_FIELDS[] = {
    {"double", [](const ServerParam & sp) { return double(sp.goalWidth()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultInertiaMoment()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultPlayerSize()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultPlayerDecay()); }},
    {"double", [](const ServerParam & sp) { return double(sp.playerRand()); }},
    {"double", [](const ServerParam & sp) { return double(sp.playerWeight()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultPlayerSpeedMax()); }},
    {"double", [](const ServerParam & sp) { return double(sp.playerAccelMax()); }},
    {"double", [](const ServerParam & sp) { return double(sp.staminaMax()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultStaminaIncMax()); }},
    {"double", [](const ServerParam & sp) { return double(sp.recoverInit()); }},
    {"double", [](const ServerParam & sp) { return double(sp.recoverDecThr()); }},
    {"double", [](const ServerParam & sp) { return double(sp.recoverMin()); }},
    {"double", [](const ServerParam & sp) { return double(sp.recoverDec()); }},
    {"double", [](const ServerParam & sp) { return double(sp.effortInit()); }},
    {"double", [](const ServerParam & sp) { return double(sp.effortDecThr()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultEffortMin()); }},
    {"double", [](const ServerParam & sp) { return double(sp.effortDec()); }},
    {"double", [](const ServerParam & sp) { return double(sp.effortIncThr()); }},
    {"double", [](const ServerParam & sp) { return double(sp.effortInc()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultKickRand()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.teamActuatorNoise()); }},
    {"double", [](const ServerParam & sp) { return double(sp.playerRandFactorLeft()); }},
    {"double", [](const ServerParam & sp) { return double(sp.playerRandFactorRight()); }},
    {"double", [](const ServerParam & sp) { return double(sp.kickRandFactorLeft()); }},
    {"double", [](const ServerParam & sp) { return double(sp.kickRandFactorRight()); }},
    {"double", [](const ServerParam & sp) { return double(sp.ballSize()); }},
    {"double", [](const ServerParam & sp) { return double(sp.ballDecay()); }},
    {"double", [](const ServerParam & sp) { return double(sp.ballRand()); }},
    {"double", [](const ServerParam & sp) { return double(sp.ballWeight()); }},
    {"double", [](const ServerParam & sp) { return double(sp.ballSpeedMax()); }},
    {"double", [](const ServerParam & sp) { return double(sp.ballAccelMax()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultDashPowerRate()); }},
    {"double", [](const ServerParam & sp) { return double(sp.kickPowerRate()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultKickableMargin()); }},
    {"double", [](const ServerParam & sp) { return double(sp.controlRadius()); }},
    {"double", [](const ServerParam & sp) { return double(sp.controlRadiusWidth()); }},
    {"double", [](const ServerParam & sp) { return double(sp.maxPower()); }},
    {"double", [](const ServerParam & sp) { return double(sp.minPower()); }},
    {"double", [](const ServerParam & sp) { return double(sp.maxMoment()); }},
    {"double", [](const ServerParam & sp) { return double(sp.minMoment()); }},
    {"double", [](const ServerParam & sp) { return double(sp.maxNeckMoment()); }},
    {"double", [](const ServerParam & sp) { return double(sp.minNeckMoment()); }},
    {"double", [](const ServerParam & sp) { return double(sp.maxNeckAngle()); }},
    {"double", [](const ServerParam & sp) { return double(sp.minNeckAngle()); }},
    {"double", [](const ServerParam & sp) { return double(sp.visibleAngle()); }},
    {"double", [](const ServerParam & sp) { return double(sp.visibleDistance()); }},
    {"double", [](const ServerParam & sp) { return double(sp.windDir()); }},
    {"double", [](const ServerParam & sp) { return double(sp.windForce()); }},
    {"double", [](const ServerParam & sp) { return double(sp.windAngle()); }},
    {"double", [](const ServerParam & sp) { return double(sp.windRand()); }},
    {"double", [](const ServerParam & sp) { return double(sp.defaultKickableArea()); }},
    {"double", [](const ServerParam & sp) { return double(sp.catchAreaLength()); }},
    {"double", [](const ServerParam & sp) { return double(sp.catchAreaWidth()); }},
    {"double", [](const ServerParam & sp) { return double(sp.catchProbability()); }},
    {"int", [](const ServerParam & sp) { return double(sp.goalieMaxMoves()); }},
    {"double", [](const ServerParam & sp) { return double(sp.cornerKickMargin()); }},
    {"double", [](const ServerParam & sp) { return double(sp.offsideActiveAreaSize()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.windNone()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.useWindRandom()); }},
    {"int", [](const ServerParam & sp) { return double(sp.coachSayCountMax()); }},
    {"int", [](const ServerParam & sp) { return double(sp.coachSayMsgSize()); }},
    {"int", [](const ServerParam & sp) { return double(sp.clangWinSize()); }},
    {"int", [](const ServerParam & sp) { return double(sp.clangDefineWin()); }},
    {"int", [](const ServerParam & sp) { return double(sp.clangMetaWin()); }},
    {"int", [](const ServerParam & sp) { return double(sp.clangAdviceWin()); }},
    {"int", [](const ServerParam & sp) { return double(sp.clangInfoWin()); }},
    {"int", [](const ServerParam & sp) { return double(sp.clangMessDelay()); }},
    {"int", [](const ServerParam & sp) { return double(sp.clangMessPerCycle()); }},
    {"int", [](const ServerParam & sp) { return double(sp.halfTime()); }},
    {"int", [](const ServerParam & sp) { return double(sp.simulatorStep()); }},
    {"int", [](const ServerParam & sp) { return double(sp.sendStep()); }},
    {"int", [](const ServerParam & sp) { return double(sp.recvStep()); }},
    {"int", [](const ServerParam & sp) { return double(sp.senseBodyStep()); }},
    {"int", [](const ServerParam & sp) { return double(sp.lcmStep()); }},
    {"int", [](const ServerParam & sp) { return double(sp.playerSayMsgSize()); }},
    {"int", [](const ServerParam & sp) { return double(sp.playerHearMax()); }},
    {"int", [](const ServerParam & sp) { return double(sp.playerHearInc()); }},
    {"int", [](const ServerParam & sp) { return double(sp.playerHearDecay()); }},
    {"int", [](const ServerParam & sp) { return double(sp.catchBanCycle()); }},
    {"int", [](const ServerParam & sp) { return double(sp.slowDownFactor()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.useOffside()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.kickoffOffside()); }},
    {"double", [](const ServerParam & sp) { return double(sp.offsideKickMargin()); }},
    {"double", [](const ServerParam & sp) { return double(sp.audioCutDist()); }},
    {"double", [](const ServerParam & sp) { return double(sp.distQuantizeStep()); }},
    {"double", [](const ServerParam & sp) { return double(sp.landmarkDistQuantizeStep()); }},
    {"double", [](const ServerParam & sp) { return double(sp.dirQuantizeStep()); }},
    {"double", [](const ServerParam & sp) { return double(sp.distQuantizeSteqLeft()); }},
    {"double", [](const ServerParam & sp) { return double(sp.distQuantizeStepRight()); }},
    {"double", [](const ServerParam & sp) { return double(sp.landmarkDistQuantizeStepLeft()); }},
    {"double", [](const ServerParam & sp) { return double(sp.landmarkDistQuantizeStepRight()); }},
    {"double", [](const ServerParam & sp) { return double(sp.dirQuantizeStepLeft()); }},
    {"double", [](const ServerParam & sp) { return double(sp.dirQuantizeStepRight()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.coachMode()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.coachWithRefereeMode()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.useOldCoachHear()); }},
    {"int", [](const ServerParam & sp) { return double(sp.coachSendVIStep()); }},
    {"int", [](const ServerParam & sp) { return double(sp.startGoalLeft()); }},
    {"int", [](const ServerParam & sp) { return double(sp.stargGoalRight()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.fullstateLeft()); }},
    {"bool", [](const ServerParam & sp) { return double(sp.fullstateRight()); }},
    {"int", [](const ServerParam & sp) { return double(sp.dropBallTime()); }},
};

// There are 103 fields, with indices 0 to 102. The count also serves as the bad_index that means
// no bad field, since the loop in positionalMessage() stops before reaching it.
const size_t POSITIONAL_COUNT = sizeof(POSITIONAL_FIELDS) / sizeof(POSITIONAL_FIELDS[0]);

// Fields recomputed after every message, whatever it says.
bool isDerived(size_t index)
{
    // Index 36 is controlRadiusWidth() and 51 is defaultKickableArea(). The message must still
    // hold a value in both places to keep the later fields aligned, but that value is not what the
    // accessor returns afterwards.
    return index == 36 || index == 51;
}

// Takes a snapshot in table order, so that element i can be compared with field i after a message
// that fails part way.
std::vector<double> positionalValues(const ServerParam & sp)
{
    std::vector<double> values;
    for (const PositionalField & field : POSITIONAL_FIELDS) {
        values.push_back(field.value(sp));
    }
    return values;
}

// A positional message whose values all differ from the current ones, with
// the text of one field replaced when bad_index is given.
std::string positionalMessage(const ServerParam & sp, size_t bad_index,
                              const std::string & bad_text)
{
    std::ostringstream os;
    os << "(server_param";
    for (size_t i = 0; i < POSITIONAL_COUNT; ++i) {
        const PositionalField & field = POSITIONAL_FIELDS[i];
        os << ' ';
        // The replacement text goes in as it stands, after the separating space. The rest of the
        // message is still written, so only this one field is wrong.
        if (i == bad_index) {
            os << bad_text;
        } else if (field.kind == "bool") {
            // A switch has just two values, so the only way to make a change visible is to send
            // the opposite of the current one. The message therefore depends on the state of sp
            // and has to be built before it is parsed.
            os << (field.value(sp) != 0.0 ? 0 : 1);
        } else if (field.kind == "int") {
            // The index is part of the number, so a value stored in the wrong field shows up:
            // field 60 is sent as 260 and field 102 as 302.
            os << 200 + i;
        } else {
            // Field 0 is sent as 0.5 and field 35 as 35.5. Halves are exact in binary, so printing
            // and reading them back loses nothing.
            os << i + 0.5;
        }
    }
    os << ')';
    return os.str();
}

// Each test leaves the keyed parameters as it found them.
class ServerParamTest : public ::testing::Test {
protected:
    // The text is taken on the first call and kept for the whole run, as a local static is
    // initialised only once. Later calls return the same string even when the parameters have
    // changed since.
    static const std::string & initialValues()
    {
        static const std::string values = ServerParam::i().toStr();
        return values;
    }

    // Forces the snapshot before the test body runs. Without this call the first one would come
    // from TearDown(), which would then save the values the first test had left behind.
    void SetUp() override { initialValues(); }

    void TearDown() override
    {
        // The capture keeps any parser reports out of the test output. Google Test allows one
        // stderr capture at a time, so each start needs its matching read before the next one
        // begins.
        testing::internal::CaptureStderr();
        // The saved text is in the named form, hence version 9.0. It restores only what toStr()
        // prints: positional fields without a key of their own, such as lcmStep(), are not part of
        // it.
        ServerParam::instance().parse(initialValues().c_str(), 9.0);
        testing::internal::GetCapturedStderr();
    }

    // Returns the parser's result and puts what it wrote to stderr into errors, replacing the
    // earlier content. Tests need both, because a named message with bad values still returns true
    // and only the report tells of them.
    static bool parse(const std::string & msg, double version, std::string * errors)
    {
        testing::internal::CaptureStderr();
        const bool result = ServerParam::instance().parse(msg.c_str(), version);
        *errors = testing::internal::GetCapturedStderr();
        return result;
    }
};

}  // namespace

// Runs first: the values before any message arrives.
TEST_F(ServerParamTest, DefaultsAndDerivedValues)
{
    const ServerParam & sp = ServerParam::i();
    EXPECT_DOUBLE_EQ(14.02, sp.goalWidth());
    EXPECT_DOUBLE_EQ(2.7, sp.ballSpeedMax());
    EXPECT_EQ(128, sp.coachSayCountMax());
    EXPECT_EQ(600, sp.freeformWaitPeriod());
    EXPECT_FALSE(sp.synchMode());
    EXPECT_TRUE(sp.useOffside());
    EXPECT_EQ("~/.rcssserver-landmark.xml", sp.landmarkFile());
    EXPECT_EQ("%Y%m%d%H%M-", sp.logDateFormat());
    EXPECT_EQ(-1, sp.maxMonitors());
    // This value and dirQuantizeStepRight() below have no key in the printed text, so TearDown()
    // cannot bring them back once a positional message has set them. That is why this test relies
    // on running before the positional ones, which declaration order gives unless the tests are
    // shuffled.
    EXPECT_EQ(300, sp.lcmStep());
    EXPECT_DOUBLE_EQ(0.1, sp.dirQuantizeStepRight());
    EXPECT_DOUBLE_EQ(0.01, sp.landmarkDistQuantizeStepLeft());
    EXPECT_DOUBLE_EQ(1.0, sp.defaultEffortMax());
    EXPECT_DOUBLE_EQ(105.0, ServerParam::pitchLength());
    EXPECT_EQ(11, ServerParam::maxPlayer());

    // Kickable margin plus ball size plus player size: 0.7 + 0.085 + 0.3.
    EXPECT_DOUBLE_EQ(1.085, sp.defaultKickableArea());
    // The distance from the middle of one side of the catch rectangle to a far corner. Here 4.25
    // is 0.5 squared plus 2 squared, that is half the width and the full length.
    EXPECT_DOUBLE_EQ(std::sqrt(4.25), sp.catchableArea());
    // Control radius less player size: 2 - 0.3.
    EXPECT_DOUBLE_EQ(1.7, sp.controlRadiusWidth());
    // The speed that full dashing settles at: 100 x 0.006 / 0.6, where 0.6 is 1 less the player
    // decay of 0.4. It is below the player speed limit, so the limit does not apply.
    EXPECT_DOUBLE_EQ(1.0, sp.defaultRealSpeedMax());
}

TEST_F(ServerParamTest, DefaultsPrintAlphabetically)
{
    const std::string text = ServerParam::i().toStr();
    // A find result of 0 means that the text begins with these groups, which also pins the order
    // of the first keys.
    EXPECT_EQ(0u, text.find("(server_param (audio_cut_dist 50)(auto_mode false)(back_passes true)"
                            "(ball_accel_max 2.7)"));
    EXPECT_NE(std::string::npos, text.find("(landmark_file \"~/.rcssserver-landmark.xml\")"));
    // Switches print in two styles. This one uses on and off, while auto_mode above uses true and
    // false, and the printed text has to keep the style that belongs to each key.
    EXPECT_NE(std::string::npos, text.find("(coach off)"));
    EXPECT_NE(std::string::npos, text.find("(replay \"\")"));
    // The expected ending is 18 characters long, counting both closing parentheses, so a change to
    // it needs a change to the number as well.
    EXPECT_EQ("(wind_random off))", text.substr(text.size() - 18));
}

TEST_F(ServerParamTest, NamedMessageSettingEveryKeyRoundTrips)
{
    std::string errors;
    EXPECT_TRUE(parse(ALL_KEYS_MESSAGE, 9.0, &errors));
    EXPECT_EQ("", errors);
    // Comparing the whole text checks the keys, their order and their formatting at once. The
    // numbers differ from key to key, so two numeric keys stored in each other's place would print
    // swapped and fail here. A key added to toStr() has to be added to the message too.
    EXPECT_EQ(ALL_KEYS_MESSAGE, ServerParam::i().toStr());
    EXPECT_EQ("v133 x", ServerParam::i().replayFile());
}

TEST_F(ServerParamTest, RealServerMessage)
{
    std::string errors;
    EXPECT_TRUE(parse(server_messages::SERVER_PARAM, 9.4, &errors));
    EXPECT_EQ("", errors);

    const ServerParam & sp = ServerParam::i();
    EXPECT_DOUBLE_EQ(3.0, sp.ballSpeedMax());
    EXPECT_DOUBLE_EQ(8000.0, sp.staminaMax());
    EXPECT_DOUBLE_EQ(1.05, sp.defaultPlayerSpeedMax());
    EXPECT_EQ(10, sp.halfTime());
    // The recorded message writes its switches as 0 and 1, so this also shows that digits are
    // accepted beside the true, false, on and off of the printed form.
    EXPECT_TRUE(sp.synchMode());
    EXPECT_TRUE(sp.autoMode());
    EXPECT_FALSE(sp.penaltyShootOuts());
    EXPECT_FALSE(sp.coachMode());
    EXPECT_EQ(6002, sp.onlineCoachPort());
    EXPECT_EQ("./logs", sp.gameLogDir());
    EXPECT_EQ("", sp.teamLeftStartCommand());
    EXPECT_EQ("%Y%m%d%H%M%S-", sp.logDateFormat());
    // Derived from the new catch area.
    EXPECT_DOUBLE_EQ(std::sqrt(0.25 + 1.44), sp.catchableArea());
    // Keys the message does not carry keep their values.
    EXPECT_DOUBLE_EQ(3.0, sp.ballStuckArea());
}

TEST_F(ServerParamTest, UnknownKeysOfANewerServerAreSkippedQuietly)
{
    std::string msg = server_messages::SERVER_PARAM;
    // Puts an unknown key between known ones, with a name that starts like the real
    // ball_speed_max. The known keys after it must still be read.
    msg.insert(msg.find("(ball_decay"), "(ball_speed_limit_z 4)");
    // Inserts before the last character, so the new groups stay inside the closing parenthesis.
    // The first has a quoted value and the second a name that starts with a digit; of the three
    // unknown keys only that last one is expected in the report below.
    msg.insert(msg.size() - 1, "(zz_new_rule \"on\")(9lives 1)");

    std::string errors;
    EXPECT_TRUE(parse(msg, 9.4, &errors));
    EXPECT_EQ(
        "***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
        "name=[9lives] value=[1]\n",
        errors);
    EXPECT_DOUBLE_EQ(3.0, ServerParam::i().ballSpeedMax());
    // This key comes directly after the inserted unknown group, so it would be the first to suffer
    // if skipping took too much or too little text.
    EXPECT_DOUBLE_EQ(0.94, ServerParam::i().ballDecay());
    EXPECT_TRUE(ServerParam::i().synchMode());
}

TEST_F(ServerParamTest, ReadsTheRecordedMatchesWithoutReports)
{
    for (const char * path : recorded_match::BOTH) {
        const std::vector<std::string> msgs = recorded_match::received(path, "(server_param ");
        // Anything but exactly one parameter message counts as having no usable recording. The
        // skip leaves the test body at once, so a path later in the list is not tried either.
        if (msgs.size() != 1) {
            GTEST_SKIP() << "no recorded match at " << path;
        }
        std::string errors;
        EXPECT_TRUE(parse(msgs.front(), 9.4, &errors));
        EXPECT_EQ("", errors) << path;
        const ServerParam & sp = ServerParam::i();
        EXPECT_EQ(30, sp.halfTime()) << path;
        EXPECT_DOUBLE_EQ(0.027, sp.kickPowerRate()) << path;
        EXPECT_DOUBLE_EQ(1.2, sp.catchAreaLength()) << path;
        EXPECT_EQ("./logs", sp.gameLogDir()) << path;
        EXPECT_TRUE(sp.synchMode()) << path;
        // Called by hand so that the next recording starts from the initial values and cannot pass
        // on what the previous one set. The framework calls it again after the body, which is
        // harmless because it parses the same saved text.
        TearDown();
    }
}

TEST_F(ServerParamTest, DerivedValuesFollowEachMessage)
{
    std::string errors;
    EXPECT_TRUE(parse("(server_param (ball_size 0.1))", 9.0, &errors));
    // Only the ball size changed, so the sum is now 0.7 + 0.1 + 0.3. The speed on the next line
    // does not depend on the ball and stays at 1.0.
    EXPECT_DOUBLE_EQ(1.1, ServerParam::i().defaultKickableArea());
    EXPECT_DOUBLE_EQ(1.0, ServerParam::i().defaultRealSpeedMax());

    // 100 x 0.008 / 0.6 is above the 1.2 limit.
    EXPECT_TRUE(parse("(server_param (dash_power_rate 0.008))", 9.0, &errors));
    // The uncapped result would be about 1.33, so the value returned is the player speed limit
    // itself.
    EXPECT_DOUBLE_EQ(1.2, ServerParam::i().defaultRealSpeedMax());
}

TEST_F(ServerParamTest, BadNamedValueIsSkipped)
{
    std::string errors;
    EXPECT_TRUE(
        parse("(server_param (half_time 1.5)(synch_mode maybe)(goal_width 10))", 9.0, &errors));
    // The integer key rejects 1.5 rather than cutting it to 1, and the report names both the key
    // and the refused text.
    EXPECT_NE(std::string::npos, errors.find("name=[half_time] value=[1.5]"));
    EXPECT_NE(std::string::npos, errors.find("name=[synch_mode] value=[maybe]"));
    // The refused keys keep their earlier values, while goal_width, which follows them in the
    // message, is still applied. A bad value in the named form therefore costs only its own key,
    // unlike in the positional form.
    EXPECT_EQ(300, ServerParam::i().halfTime());
    EXPECT_FALSE(ServerParam::i().synchMode());
    EXPECT_DOUBLE_EQ(10.0, ServerParam::i().goalWidth());
}

TEST_F(ServerParamTest, PositionalMessageSetsItsFieldsInOrder)
{
    // The reference stays bound to the shared object, so the same sp supplies the old values for
    // building the message and shows the new ones after parsing.
    const ServerParam & sp = ServerParam::i();
    const std::string msg = positionalMessage(sp, POSITIONAL_COUNT, "");
    std::string errors;
    EXPECT_TRUE(parse(msg, 7.0, &errors));
    EXPECT_EQ("", errors);

    // Cutting at the first space removes the message name and leaves only the values. Reading the
    // last one stops at the closing parenthesis.
    std::istringstream expected(msg.substr(msg.find(' ')));
    for (size_t i = 0; i < POSITIONAL_COUNT; ++i) {
        double value = 0.0;
        expected >> value;
        if (!isDerived(i)) {
            EXPECT_DOUBLE_EQ(value, POSITIONAL_FIELDS[i].value(sp)) << "field " << i;
        }
    }
    // The message carries 36.5 for this field, yet the result must be 35.5 - 2.5 = 33. The
    // kickable area likewise becomes 34.5 + 26.5 + 2.5 = 63.5 and not the 51.5 that was sent.
    EXPECT_DOUBLE_EQ(sp.controlRadius() - sp.defaultPlayerSize(), sp.controlRadiusWidth());
    EXPECT_DOUBLE_EQ(sp.defaultKickableMargin() + sp.ballSize() + sp.defaultPlayerSize(),
                     sp.defaultKickableArea());
}

TEST_F(ServerParamTest, PositionalMessageStopsAtTheFirstBadField)
{
    struct Case {
        size_t index;
        std::string text;
    };
    // An integer field given letters, a bool field given 2, a real field
    // given a word, the last field missing.
    const Case cases[] = {{60, "x"}, {21, "2"}, {40, "abc"}, {102, ")"}};
    // The parameters are not reset between cases, so each case starts from what the previous one
    // left.
    for (const Case & c : cases) {
        const ServerParam & sp = ServerParam::i();
        // The snapshot has to be taken inside the loop and before parsing, because it is the
        // reference for the fields from the bad one onwards.
        const std::vector<double> before = positionalValues(sp);
        const std::string msg = positionalMessage(sp, c.index, c.text);
        std::string errors;
        EXPECT_FALSE(parse(msg, 7.0, &errors)) << c.index;

        std::istringstream expected(msg.substr(msg.find(' ')));
        for (size_t i = 0; i < POSITIONAL_COUNT; ++i) {
            double value = 0.0;
            // Runs for derived fields too, before they are skipped, so the stream stays in step
            // with the index. From a bad word onwards the extraction fails, which does no harm
            // because those fields are compared with the snapshot instead.
            expected >> value;
            if (isDerived(i)) {
                continue;
            }
            const double now = POSITIONAL_FIELDS[i].value(sp);
            // Nothing is rolled back on failure: fields before the bad one keep their new values,
            // and the bad one and those after it stay as they were. With index 21, fields 0 to 20
            // are taken from the message.
            if (i < c.index) {
                EXPECT_DOUBLE_EQ(value, now) << "field " << i << " of case " << c.index;
            } else {
                EXPECT_DOUBLE_EQ(before[i], now) << "field " << i << " of case " << c.index;
            }
        }
        // Derived values are recomputed even when parsing fails. In the first case the width must
        // be 35.5 - 2.5 = 33, although the message said 36.5.
        EXPECT_DOUBLE_EQ(sp.controlRadius() - sp.defaultPlayerSize(), sp.controlRadiusWidth());
    }
}

TEST_F(ServerParamTest, PositionalMessageWithoutClosingParenthesisFails)
{
    std::string msg = positionalMessage(ServerParam::i(), POSITIONAL_COUNT, "");
    // Removes only the closing parenthesis, so the message ends with the digits of its last value.
    msg.erase(msg.size() - 1);
    std::string errors;
    EXPECT_FALSE(parse(msg, 7.0, &errors));
    // The last field has index 102 and was sent as 302. It is stored although parse() returns
    // false, so a false result does not mean that the parameters are unchanged.
    EXPECT_EQ(200 + 102, ServerParam::i().dropBallTime());
}

TEST_F(ServerParamTest, MissingMessageChangesNothing)
{
    const std::string before = ServerParam::i().toStr();
    // Covers both forms, since the version decides how a message is read.
    for (const double version : {7.0, 9.0}) {
        // The capture is written out here because the fixture's parse() takes a std::string, which
        // must not be built from a null pointer.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ServerParam::instance().parse(nullptr, version));
        testing::internal::GetCapturedStderr();
        // The comparison covers the parameters that toStr() prints, not the positional fields that
        // have no key.
        EXPECT_EQ(before, ServerParam::i().toStr());
    }
}
