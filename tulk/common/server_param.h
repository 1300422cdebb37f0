// The simulator's rule and physics parameters as the coach knows them.
//
// One process-wide object holds the built-in defaults until the server's
// "server_param" message replaces them. Every parameter is described once,
// in the list below (see param_table.h for its columns); the members, their
// defaults and accessors, the message keys, the positional form and the game
// log's record conversions all follow from it. The named message form is
// applied key by key through a ParamMap; the older positional form is read
// field by field. A few values are derived from the others and are
// recomputed after every update.
#ifndef TULK_COMMON_SERVER_PARAM_H
#define TULK_COMMON_SERVER_PARAM_H

#include <tulk/common/param_table.h>

#include <iosfwd>
#include <memory>
#include <string>

// clang-format off

// Field geometry and other fixed values of the simulator, as class constants
// with their accessors: X(type, accessor, constant, value).
#define TULK_SERVER_CONSTANTS(X) \
    X(int, maxPlayer, DEFAULT_MAX_PLAYER, 11) \
    X(double, pitchLength, DEFAULT_PITCH_LENGTH, 105.0) \
    X(double, pitchWidth, DEFAULT_PITCH_WIDTH, 68.0) \
    X(double, pitchMargin, DEFAULT_PITCH_MARGIN, 5.0) \
    X(double, centerCircleR, DEFAULT_CENTER_CIRCLE_R, 9.15) \
    X(double, penaltyAreaLength, DEFAULT_PENALTY_AREA_LENGTH, 16.5) \
    X(double, penaltyAreaWidth, DEFAULT_PENALTY_AREA_WIDTH, 40.32) \
    X(double, goalAreaLength, DEFAULT_GOAL_AREA_LENGTH, 5.5) \
    X(double, goalAreaWidth, DEFAULT_GOAL_AREA_WIDTH, 18.32) \
    X(double, goalDepth, DEFAULT_GOAL_DEPTH, 2.44) \
    X(double, penaltyCircleR, DEFAULT_PENALTY_CIRCLE_R, 9.15) \
    X(double, penaltySpotDist, DEFAULT_PENALTY_SPOT_DIST, 11.0) \
    X(double, cornerArcR, DEFAULT_CORNER_ARC_R, 1.0) \
    X(double, goalPostRadius, DEFAULT_GOAL_POST_RADIUS, 0.06) \
    X(double, windWeight, DEFAULT_WIND_WEIGHT, 10000.0)

// The positional form's fields, in its order, all kept in the record.
#define TULK_SERVER_PARAMS_POSITIONAL(X) \
    X(double, goal_width, 14.02, goalWidth, "goal_width", goal_width) \
    X(double, inertia_moment, 5.0, defaultInertiaMoment, "inertia_moment", inertia_moment) \
    X(double, player_size, 0.3, defaultPlayerSize, "player_size", player_size) \
    X(double, player_decay, 0.4, defaultPlayerDecay, "player_decay", player_decay) \
    X(double, player_rand, 0.05, playerRand, "player_rand", player_rand) \
    X(double, player_weight, 60.0, playerWeight, "player_weight", player_weight) \
    X(double, player_speed_max, 1.2, defaultPlayerSpeedMax, "player_speed_max", player_speed_max) \
    X(double, player_accel_max, 1.0, playerAccelMax, "player_accel_max", player_accel_max) \
    X(double, stamina_max, 4000.0, staminaMax, "stamina_max", stamina_max) \
    X(double, stamina_inc_max, 45.0, defaultStaminaIncMax, "stamina_inc_max", stamina_inc) \
    X(double, recover_init, 1.0, recoverInit, "recover_init", recover_init) \
    X(double, recover_dec_thr, 0.3, recoverDecThr, "recover_dec_thr", recover_dec_thr) \
    X(double, recover_min, 0.5, recoverMin, "recover_min", recover_min) \
    X(double, recover_dec, 0.002, recoverDec, "recover_dec", recover_dec) \
    X(double, effort_init, 1.0, effortInit, "effort_init", effort_init) \
    X(double, effort_dec_thr, 0.3, effortDecThr, "effort_dec_thr", effort_dec_thr) \
    X(double, effort_min, 0.6, defaultEffortMin, "effort_min", effort_min) \
    X(double, effort_dec, 0.005, effortDec, "effort_dec", effort_dec) \
    X(double, effort_inc_thr, 0.6, effortIncThr, "effort_inc_thr", effort_inc_thr) \
    X(double, effort_inc, 0.01, effortInc, "effort_inc", effort_inc) \
    X(double, kick_rand, 0.0, defaultKickRand, "kick_rand", kick_rand) \
    X(bool, team_actuator_noise, false, teamActuatorNoise, "team_actuator_noise", team_actuator_noise) \
    X(double, player_rand_factor_l, 1.0, playerRandFactorLeft, "prand_factor_l", player_rand_factor_l) \
    X(double, player_rand_factor_r, 1.0, playerRandFactorRight, "prand_factor_r", player_rand_factor_r) \
    X(double, kick_rand_factor_l, 1.0, kickRandFactorLeft, "kick_rand_factor_l", kick_rand_factor_l) \
    X(double, kick_rand_factor_r, 1.0, kickRandFactorRight, "kick_rand_factor_r", kick_rand_factor_r) \
    X(double, ball_size, 0.085, ballSize, "ball_size", ball_size) \
    X(double, ball_decay, 0.94, ballDecay, "ball_decay", ball_decay) \
    X(double, ball_rand, 0.05, ballRand, "ball_rand", ball_rand) \
    X(double, ball_weight, 0.2, ballWeight, "ball_weight", ball_weight) \
    X(double, ball_speed_max, 2.7, ballSpeedMax, "ball_speed_max", ball_speed_max) \
    X(double, ball_accel_max, 2.7, ballAccelMax, "ball_accel_max", ball_accel_max) \
    X(double, dash_power_rate, 0.006, defaultDashPowerRate, "dash_power_rate", dash_power_rate) \
    X(double, kick_power_rate, 0.027, kickPowerRate, "kick_power_rate", kick_power_rate) \
    X(double, kickable_margin, 0.7, defaultKickableMargin, "kickable_margin", kickable_margin) \
    X(double, control_radius, 2.0, controlRadius, "control_radius", control_radius) \
    X(double, control_radius_width, 0.0, controlRadiusWidth, nullptr, control_radius_width) \
    X(double, max_power, 100.0, maxPower, "maxpower", max_power) \
    X(double, min_power, -100.0, minPower, "minpower", min_power) \
    X(double, max_moment, 180.0, maxMoment, "maxmoment", max_moment) \
    X(double, min_moment, -180.0, minMoment, "minmoment", min_moment) \
    X(double, max_neck_moment, 180.0, maxNeckMoment, "maxneckmoment", max_neck_moment) \
    X(double, min_neck_moment, -180.0, minNeckMoment, "minneckmoment", min_neck_moment) \
    X(double, max_neck_angle, 90.0, maxNeckAngle, "maxneckang", max_neck_angle) \
    X(double, min_neck_angle, -90.0, minNeckAngle, "minneckang", min_neck_angle) \
    X(double, visible_angle, 90.0, visibleAngle, "visible_angle", visible_angle) \
    X(double, visible_distance, 3.0, visibleDistance, "visible_distance", visible_distance) \
    X(double, wind_dir, 0.0, windDir, "wind_dir", wind_dir) \
    X(double, wind_force, 0.0, windForce, "wind_force", wind_force) \
    X(double, wind_angle, 0.0, windAngle, "wind_ang", wind_ang) \
    X(double, wind_rand, 0.0, windRand, "wind_rand", wind_rand) \
    X(double, kickable_area, 0.0, defaultKickableArea, nullptr, kickable_area) \
    X(double, catch_area_l, 2.0, catchAreaLength, "catchable_area_l", catch_area_l) \
    X(double, catch_area_w, 1.0, catchAreaWidth, "catchable_area_w", catch_area_w) \
    X(double, catch_probability, 1.0, catchProbability, "catch_probability", catch_probability) \
    X(int, goalie_max_moves, 2, goalieMaxMoves, "goalie_max_moves", goalie_max_moves) \
    X(double, corner_kick_margin, 1.0, cornerKickMargin, "ckick_margin", corner_kick_margin) \
    X(double, offside_active_area_size, 2.5, offsideActiveAreaSize, "offside_active_area_size", offside_active_area) \
    X(bool, wind_none, false, windNone, OnOff{"wind_none"}, wind_none) \
    X(bool, use_wind_random, false, useWindRandom, OnOff{"wind_random"}, use_wind_random) \
    X(int, coach_say_count_max, 128, coachSayCountMax, "say_coach_cnt_max", coach_say_count_max) \
    X(int, coach_say_msg_size, 128, coachSayMsgSize, "say_coach_msg_size", coach_say_msg_size) \
    X(int, clang_win_size, 300, clangWinSize, "clang_win_size", clang_win_size) \
    X(int, clang_define_win, 1, clangDefineWin, "clang_define_win", clang_define_win) \
    X(int, clang_meta_win, 1, clangMetaWin, "clang_meta_win", clang_meta_win) \
    X(int, clang_advice_win, 1, clangAdviceWin, "clang_advice_win", clang_advice_win) \
    X(int, clang_info_win, 1, clangInfoWin, "clang_info_win", clang_info_win) \
    X(int, clang_mess_delay, 50, clangMessDelay, "clang_mess_delay", clang_mess_delay) \
    X(int, clang_mess_per_cycle, 1, clangMessPerCycle, "clang_mess_per_cycle", clang_mess_per_cycle) \
    X(int, half_time, 300, halfTime, "half_time", half_time) \
    X(int, simulator_step, 100, simulatorStep, "simulator_step", simulator_step) \
    X(int, send_step, 150, sendStep, "send_step", send_step) \
    X(int, recv_step, 10, recvStep, "recv_step", recv_step) \
    X(int, sense_body_step, 100, senseBodyStep, "sense_body_step", sense_body_step) \
    X(int, lcm_step, 300, lcmStep, nullptr, lcm_step) \
    X(int, player_say_msg_size, 10, playerSayMsgSize, "say_msg_size", player_say_msg_size) \
    X(int, player_hear_max, 1, playerHearMax, "hear_max", player_hear_max) \
    X(int, player_hear_inc, 1, playerHearInc, "hear_inc", player_hear_inc) \
    X(int, player_hear_decay, 1, playerHearDecay, "hear_decay", player_hear_decay) \
    X(int, catch_ban_cycle, 5, catchBanCycle, "catch_ban_cycle", catch_ban_cycle) \
    X(int, slow_down_factor, 1, slowDownFactor, "slow_down_factor", slow_down_factor) \
    X(bool, use_offside, true, useOffside, "use_offside", use_offside) \
    X(bool, kickoff_offside, true, kickoffOffside, "forbid_kick_off_offside", kickoff_offside) \
    X(double, offside_kick_margin, 9.15, offsideKickMargin, "offside_kick_margin", offside_kick_margin) \
    X(double, audio_cut_dist, 50.0, audioCutDist, "audio_cut_dist", audio_cut_dist) \
    X(double, dist_quantize_step, 0.1, distQuantizeStep, "quantize_step", dist_quantize_step) \
    X(double, landmark_dist_quantize_step, 0.01, landmarkDistQuantizeStep, "quantize_step_l", landmark_dist_quantize_step) \
    X(double, dir_quantize_step, 0.1, dirQuantizeStep, nullptr, dir_quantize_step) \
    X(double, dist_quantize_step_l, 0.1, distQuantizeSteqLeft, nullptr, dist_quantize_step_l) \
    X(double, dist_quantize_step_r, 0.1, distQuantizeStepRight, nullptr, dist_quantize_step_r) \
    X(double, landmark_dist_quantize_step_l, 0.01, landmarkDistQuantizeStepLeft, nullptr, landmark_dist_quantize_step_l) \
    X(double, landmark_dist_quantize_step_r, 0.01, landmarkDistQuantizeStepRight, nullptr, landmark_dist_quantize_step_r) \
    X(double, dir_quantize_step_l, 0.1, dirQuantizeStepLeft, nullptr, dir_quantize_step_l) \
    X(double, dir_quantize_step_r, 0.1, dirQuantizeStepRight, nullptr, dir_quantize_step_r) \
    X(bool, coach_mode, false, coachMode, OnOff{"coach"}, coach_mode) \
    X(bool, coach_with_referee_mode, false, coachWithRefereeMode, OnOff{"coach_w_referee"}, coach_with_referee_mode) \
    X(bool, use_old_coach_hear, false, useOldCoachHear, OnOff{"old_coach_hear"}, use_old_coach_hear) \
    X(int, coach_send_vi_step, 100, coachSendVIStep, "send_vi_step", online_coach_look_step) \
    X(int, start_goal_l, 0, startGoalLeft, "start_goal_l", start_goal_l) \
    X(int, start_goal_r, 0, stargGoalRight, "start_goal_r", start_goal_r) \
    X(bool, fullstate_l, false, fullstateLeft, "fullstate_l", fullstate_l) \
    X(bool, fullstate_r, false, fullstateRight, "fullstate_r", fullstate_r) \
    X(int, drop_ball_time, 200, dropBallTime, "drop_ball_time", drop_ball_time)

// The record's other fields. Values of a record written by an older server
// are taken only when plausible.
#define TULK_SERVER_PARAMS_RECORDED(X) \
    X(double, slowness_on_top_for_left_team, 1.0, slownessOnTopForLeft, "slowness_on_top_for_left_team", slowness_on_top_for_left_team, always) \
    X(double, slowness_on_top_for_right_team, 1.0, slownessOnTopForRight, "slowness_on_top_for_right_team", slowness_on_top_for_right_team, always) \
    X(bool, synch_mode, false, synchMode, "synch_mode", synch_mode, always) \
    X(int, synch_offset, 60, synchOffset, "synch_offset", synch_offset, always) \
    X(int, synch_micro_sleep, 1, synchMicroSleep, "synch_micro_sleep", synch_micro_sleep, always) \
    X(int, point_to_ban, 5, pointToBan, "point_to_ban", point_to_ban, always) \
    X(int, point_to_duration, 20, pointToDuration, "point_to_duration", point_to_duration, always) \
    X(double, tackle_dist, 2.0, tackleDist, "tackle_dist", tackle_dist, isNonNegative) \
    X(double, tackle_back_dist, 0.5, tackleBackDist, "tackle_back_dist", tackle_back_dist, isNonNegative) \
    X(double, tackle_width, 1.0, tackleWidth, "tackle_width", tackle_width, isPositive) \
    X(double, keepaway_length, 20.0, keepawayLength, "keepaway_length", ka_length, always) \
    X(double, keepaway_width, 20.0, keepawayWidth, "keepaway_width", ka_width, always) \
    X(double, ball_stuck_area, 3.0, ballStuckArea, "ball_stuck_area", ball_stuck_area, isSmall) \
    X(double, max_tackle_power, 100.0, maxTacklePower, "max_tackle_power", max_tackle_power, isPositive) \
    X(double, max_back_tackle_power, 50.0, maxBackTacklePower, "max_back_tackle_power", max_back_tackle_power, isPositive)

// The named form's other keys, and values derived from the others.
#define TULK_SERVER_PARAMS_NAMED(X) \
    X(int, player_port, 6000, playerPort, "port") \
    X(int, trainer_port, 6001, trainerPort, "coach_port") \
    X(int, online_coach_port, 6002, onlineCoachPort, "olcoach_port") \
    X(bool, verbose_mode, false, verboseMode, "verbose") \
    X(std::string, replay_file, "", replayFile, "replay") \
    X(std::string, landmark_file, "~/.rcssserver-landmark.xml", landmarkFile, "landmark_file") \
    X(bool, send_comms, false, sendComms, "send_comms") \
    X(bool, text_logging, true, textLogging, "text_logging") \
    X(bool, game_logging, true, gameLogging, "game_logging") \
    X(int, game_log_version, 3, gameLogVersion, "game_log_version") \
    X(std::string, text_log_dir, "./", textLogDir, "text_log_dir") \
    X(std::string, game_log_dir, "./", gameLogDir, "game_log_dir") \
    X(std::string, text_log_fixed_name, "rcssserver", textLogFixedName, "text_log_fixed_name") \
    X(std::string, game_log_fixed_name, "rcssserver", gameLogFixedName, "game_log_fixed_name") \
    X(bool, use_text_log_fixed, false, textLogFixed, "text_log_fixed") \
    X(bool, use_game_log_fixed, false, gameLogFixed, "game_log_fixed") \
    X(bool, use_text_log_dated, true, textLogDated, "text_log_dated") \
    X(bool, use_game_log_dated, true, gameLogDated, "game_log_dated") \
    X(std::string, log_date_format, "%Y%m%d%H%M-", logDateFormat, "log_date_format") \
    X(bool, log_times, false, logTimes, "log_times") \
    X(bool, record_message, false, recordMessage, "record_messages") \
    X(int, text_log_compression, 0, textLogCompression, "text_log_compression") \
    X(int, game_log_compression, 0, gameLogCompression, "game_log_compression") \
    X(bool, use_profile, false, useProfile, "profile") \
    X(double, tackle_exponent, 6.0, tackleExponent, "tackle_exponent") \
    X(int, tackle_cycles, 10, tackleCycles, "tackle_cycles") \
    X(double, tackle_power_rate, 0.027, tacklePowerRate, "tackle_power_rate") \
    X(int, freeform_wait_period, 600, freeformWaitPeriod, "freeform_wait_period") \
    X(int, freeform_send_period, 20, freeformSendPeriod, "freeform_send_period") \
    X(bool, free_kick_faults, true, freeKickFaults, "free_kick_faults") \
    X(bool, back_passes, true, backPasses, "back_passes") \
    X(bool, proper_goal_kicks, false, properGoalKicks, "proper_goal_kicks") \
    X(double, stopped_ball_vel, 0.01, stoppedBallVel, "stopped_ball_vel") \
    X(int, max_goal_kicks, 3, maxGoalKicks, "max_goal_kicks") \
    X(int, clang_del_win, 1, clangDelWin, "clang_del_win") \
    X(int, clang_rule_win, 1, clangRuleWin, "clang_rule_win") \
    X(bool, auto_mode, false, autoMode, "auto_mode") \
    X(int, kick_off_wait, 100, kickOffWait, "kick_off_wait") \
    X(int, connect_wait, 300, connectWait, "connect_wait") \
    X(int, game_over_wait, 100, gameOverWait, "game_over_wait") \
    X(std::string, team_l_start, "", teamLeftStartCommand, "team_l_start") \
    X(std::string, team_r_start, "", teamRightStartCommand, "team_r_start") \
    X(bool, keepaway_mode, false, keepawayMode, "keepaway") \
    X(bool, keepaway_logging, true, keepawayLogging, "keepaway_logging") \
    X(std::string, keepaway_log_dir, "./", keepawayLogDir, "keepaway_log_dir") \
    X(std::string, keepaway_log_fixed_name, "rcssserver", keepawayLogFixedName, "keepaway_log_fixed_name") \
    X(bool, keepaway_log_fixed, false, keepawayLogFixed, "keepaway_log_fixed") \
    X(bool, keepaway_log_dated, true, keepawayLogDated, "keepaway_log_dated") \
    X(int, keepaway_start, -1, keepawayStart, "keepaway_start") \
    X(int, nr_normal_halfs, 2, nrNormalHalfs, "nr_normal_halfs") \
    X(int, nr_extra_halfs, 2, nrExtraHalfs, "nr_extra_halfs") \
    X(bool, penalty_shoot_outs, true, penaltyShootOuts, "penalty_shoot_outs") \
    X(int, pen_before_setup_wait, 30, penBeforeSetupWait, "pen_before_setup_wait") \
    X(int, pen_setup_wait, 100, penSetupWait, "pen_setup_wait") \
    X(int, pen_ready_wait, 50, penReadyWait, "pen_ready_wait") \
    X(int, pen_taken_wait, 200, penTakenWait, "pen_taken_wait") \
    X(int, pen_nr_kicks, 5, penNrKicks, "pen_nr_kicks") \
    X(int, pen_max_extra_kicks, 10, penMaxExtraKicks, "pen_max_extra_kicks") \
    X(double, pen_dist_x, 42.5, penDistX, "pen_dist_x") \
    X(bool, pen_random_winner, false, penRandomWinner, "pen_random_winner") \
    X(bool, pen_allow_mult_kicks, true, penAllowMultKicks, "pen_allow_mult_kicks") \
    X(double, pen_max_goalie_dist_x, 14.0, penMaxGoalieDistX, "pen_max_goalie_dist_x") \
    X(bool, pen_coach_moves_players, true, penCoachMovesPlayers, "pen_coach_moves_players") \
    X(std::string, module_dir, "", moduleDir, "module_dir") \
    X(std::string, coach_msg_file, "", coachMsgFile, "coach_msg_file") \
    X(double, player_speed_max_min, 0.8, playerSpeedMaxMin, "player_speed_max_min") \
    X(double, extra_stamina, 0.0, defaultExtraStamina, "extra_stamina") \
    X(int, synch_see_offset, 30, synchSeeOffset, "synch_see_offset") \
    X(int, max_monitors, -1, maxMonitors, "max_monitors") \
    X(double, min_catch_probability, 0.0, minCatchProbability, "min_catch_probability") \
    X(double, reliable_catch_area_l, 0.0, reliableCatchAreaLength, "reliable_catch_area_l") \
    X(double, catchable_area, 0.0, catchableArea, nullptr) \
    X(double, real_speed_max, 0.0, defaultRealSpeedMax, nullptr)

// clang-format on

#define TULK_SERVER_PARAMS(X) \
    TULK_SERVER_PARAMS_POSITIONAL(X) TULK_SERVER_PARAMS_RECORDED(X) TULK_SERVER_PARAMS_NAMED(X)

namespace tulk {

namespace rcg {
// A forward declaration is enough here because convertFrom() and convertTo() take the record by
// reference. Code that calls them, and the source that defines them, must include the full
// definition of the struct. Keeping it out of this header means that files which just read
// parameters do not depend on the layout of the game log.
struct server_params_t;
}

// Outside code reaches the object through instance() or i(), since the constructor is private and
// copying is deleted. The class holds two kinds of value: the fixed constants, which no message
// changes, and the listed parameters, which parse() and convertFrom() replace. To add a parameter,
// choose its list with care. An entry in the positional list takes a place in the positional
// message, so inserting one shifts the reading of every field after it. Entries of the first two
// lists also name a field of the record, while those of the third have none and are absent from
// the game log.
class ServerParam {
public:
// Expands one row of the constant list into a class constant and a static accessor. For example,
// X(double, pitchLength, DEFAULT_PITCH_LENGTH, 105.0) becomes a constexpr double
// DEFAULT_PITCH_LENGTH of 105.0 and a function pitchLength() that returns it. The accessor returns
// by value, so it needs no definition of the constant outside the class. Before C++17, binding the
// constant itself to a reference, as std::min or std::max does, would need such a definition;
// passing the accessor's result avoids that.
#define TULK_SERVER_CONSTANT(type, get, constant, value) \
    static constexpr type constant = value; \
    static type get() \
    { \
        return constant; \
    }
    // These accessors are static, so ServerParam::pitchWidth() works without the instance and
    // gives 68.0 whatever the server has sent. The goal's width is different: goal_width is a
    // listed parameter with a default of 14.02, so it has to be read from the object and can
    // change with a message. The accessors are not constexpr. Where the language wants a constant
    // expression, such as an array with one element per player, use DEFAULT_MAX_PLAYER, which
    // gives 11, and not maxPlayer(). The helper macro is undefined right afterwards so that it
    // does not leak into files that include this header.
    TULK_SERVER_CONSTANTS(TULK_SERVER_CONSTANT)
#undef TULK_SERVER_CONSTANT

    static ServerParam & instance();
    // The read-only way to the same object that instance() returns. Code that just reads
    // parameters should use this one, because through a const reference the compiler rejects
    // parse() and convertFrom(), the two public calls that change values. Values read through it
    // are those of the latest update, so a result computed from them and stored elsewhere goes
    // stale when a later server message arrives.
    static const ServerParam & i()
    {
        // The reference is passed on without a copy. Callers must bind it to a reference too:
        // "const ServerParam & sp = ServerParam::i();" compiles, whereas "auto sp =
        // ServerParam::i();" asks for the deleted copy constructor and does not.
        return instance();
    }

    // Declared here without a body, so the members are destroyed where the definition stands. That
    // matters for M_param_map: the default deleter of std::unique_ptr needs ParamMap to be a
    // complete type at that point. Declaring the destructor also keeps the compiler from
    // generating move operations.
    ~ServerParam();
    // The key map is bound to the members of this very object. A copy that took over the bindings
    // would apply a message to the original's members and leave its own untouched, so copying is
    // ruled out altogether. Because the copy constructor is declared, no move constructor is
    // generated either, and an attempt to move the object ends at this deleted function as well.
    ServerParam(const ServerParam &) = delete;
    // Assignment is ruled out for the same reason. To replace the values of the existing object,
    // go through parse() or convertFrom(), which also recompute the derived values. A round trip
    // through convertTo() and convertFrom() does not restore everything: entries of the named
    // list, such as player_port or tackle_cycles, have no field in the record and keep whatever
    // they hold at the time.
    ServerParam & operator=(const ServerParam &) = delete;

    // Reads one "server_param" message: the named form from protocol
    // version 8 on, the positional form before. The derived values are
    // recomputed whatever the result.
    bool parse(const char * msg, const double & version);

    // The named message form of the current values, keys in alphabetical
    // order.
    std::string toStr() const;

    // Takes the values of a game-log record (the derived ones are
    // recomputed), or stores the current values in one; the record's
    // padding is left as it is.
    void convertFrom(const rcg::server_params_t & from);
    // Covers the positional and the recorded list, whose sixth column names the field of the
    // record. That name is not always the parameter's own: stamina_inc_max goes to stamina_inc,
    // keepaway_length to ka_length and coach_send_vi_step to online_coach_look_step. The
    // plausibility tests in the seventh column of the recorded list concern reading a record, not
    // storing one. Since the padding is not written, a caller that compares records or writes them
    // out byte for byte should clear the record before this call, or those bytes keep whatever was
    // there before.
    void convertTo(rcg::server_params_t & to) const;

    // One accessor per parameter, named in the list; the default player
    // type's values are named default...().
    TULK_SERVER_PARAMS(TULK_PARAM_GETTER)
    const double & defaultEffortMax() const
    {
        // The list has no separate parameter for the greatest effort, so the initial effort stands
        // for it. This accessor and effortInit() therefore share one member: both give 1.0 by
        // default, and a message with the key "effort_init" changes both together. The result is a
        // reference to the member, not a snapshot, so a caller that keeps the reference sees later
        // updates. Copy the double where the old value is still needed after the next message.
        return M_effort_init;
    }

private:
    // The defaults of the list, bound to their keys, derived values computed.
    ServerParam();
    // Recomputes the derived values from the others.
    void setAdditionalParam();
    // Binds every key of the list to its member.
    void createMap();
    // Reads the positional form's values from is, in the list's order,
    // stopping at the first that cannot be read; true when all were read.
    bool readPositional(std::istream & is);

    // Owns the link between message keys and members, which the named message form is applied
    // through. It is declared ahead of the parameters, so it is constructed before them and
    // destroyed after them. Code that runs while the map itself is being constructed or destroyed
    // must therefore not read or write a parameter through a binding. Entries with nullptr in the
    // key column, such as lcm_step or control_radius_width, have no key, so a named message cannot
    // set them directly.
    std::unique_ptr<ParamMap> M_param_map;

    // Declares one member per entry, named M_ plus the second column, as M_effort_init for
    // effort_init shows. The three lists have six, seven and five columns, so a macro passed to
    // TULK_SERVER_PARAMS must accept each of these argument counts. The members follow the order
    // of the lists, positional first, then recorded, then named, and are initialised in that
    // order. catchable_area and real_speed_max have no key and are listed with 0.0, which is a
    // mere starting value: they are derived, so they become meaningful once setAdditionalParam()
    // has run.
    TULK_SERVER_PARAMS(TULK_PARAM_MEMBER)
};

}  // namespace tulk

#endif
