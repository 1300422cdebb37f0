// The simulator's rule and physics parameters as the coach knows them.
//
// One process-wide object holds the built-in defaults until the server's
// "server_param" message replaces them. The message keys are bound to the
// fields through a ParamMap, so the named message form is applied key by key
// and unknown keys are reported and skipped; the older positional form is
// read field by field. A few values are derived from the others and are
// recomputed after every update. The object also converts to and from the
// game log's parameter record.
#ifndef TULK_COMMON_SERVER_PARAM_H
#define TULK_COMMON_SERVER_PARAM_H

#include <iosfwd>
#include <memory>
#include <string>

namespace tulk {

class ParamMap;

namespace rcg {
struct server_params_t;
}

class ServerParam {
public:
    // Field geometry and other fixed values of the simulator.
    static constexpr int DEFAULT_MAX_PLAYER = 11;
    static constexpr double DEFAULT_PITCH_LENGTH = 105.0;
    static constexpr double DEFAULT_PITCH_WIDTH = 68.0;
    static constexpr double DEFAULT_PITCH_MARGIN = 5.0;
    static constexpr double DEFAULT_CENTER_CIRCLE_R = 9.15;
    static constexpr double DEFAULT_PENALTY_AREA_LENGTH = 16.5;
    static constexpr double DEFAULT_PENALTY_AREA_WIDTH = 40.32;
    static constexpr double DEFAULT_GOAL_AREA_LENGTH = 5.5;
    static constexpr double DEFAULT_GOAL_AREA_WIDTH = 18.32;
    static constexpr double DEFAULT_GOAL_DEPTH = 2.44;
    static constexpr double DEFAULT_PENALTY_CIRCLE_R = 9.15;
    static constexpr double DEFAULT_PENALTY_SPOT_DIST = 11.0;
    static constexpr double DEFAULT_CORNER_ARC_R = 1.0;
    static constexpr double DEFAULT_GOAL_POST_RADIUS = 0.06;
    static constexpr double DEFAULT_WIND_WEIGHT = 10000.0;

    // Built-in defaults of the parameters.
    static constexpr double DEFAULT_GOAL_WIDTH = 14.02;
    static constexpr double DEFAULT_INERTIA_MOMENT = 5.0;
    static constexpr double DEFAULT_PLAYER_SIZE = 0.3;
    static constexpr double DEFAULT_PLAYER_DECAY = 0.4;
    static constexpr double DEFAULT_PLAYER_RAND = 0.05;
    static constexpr double DEFAULT_PLAYER_WEIGHT = 60.0;
    static constexpr double DEFAULT_PLAYER_SPEED_MAX = 1.2;
    static constexpr double DEFAULT_PLAYER_ACCEL_MAX = 1.0;
    static constexpr double DEFAULT_STAMINA_MAX = 4000.0;
    static constexpr double DEFAULT_STAMINA_INC_MAX = 45.0;
    static constexpr double DEFAULT_RECOVER_INIT = 1.0;
    static constexpr double DEFAULT_RECOVER_DEC_THR = 0.3;
    static constexpr double DEFAULT_RECOVER_MIN = 0.5;
    static constexpr double DEFAULT_RECOVER_DEC = 0.002;
    static constexpr double DEFAULT_EFFORT_INIT = 1.0;
    static constexpr double DEFAULT_EFFORT_DEC_THR = 0.3;
    static constexpr double DEFAULT_EFFORT_MIN = 0.6;
    static constexpr double DEFAULT_EFFORT_DEC = 0.005;
    static constexpr double DEFAULT_EFFORT_INC_THR = 0.6;
    static constexpr double DEFAULT_EFFORT_INC = 0.01;
    static constexpr double DEFAULT_KICK_RAND = 0.0;
    static constexpr bool DEFAULT_TEAM_ACTUATOR_NOISE = false;
    static constexpr double DEFAULT_PLAYER_RAND_FACTOR_L = 1.0;
    static constexpr double DEFAULT_PLAYER_RAND_FACTOR_R = 1.0;
    static constexpr double DEFAULT_KICK_RAND_FACTOR_L = 1.0;
    static constexpr double DEFAULT_KICK_RAND_FACTOR_R = 1.0;
    static constexpr double DEFAULT_BALL_SIZE = 0.085;
    static constexpr double DEFAULT_BALL_DECAY = 0.94;
    static constexpr double DEFAULT_BALL_RAND = 0.05;
    static constexpr double DEFAULT_BALL_WEIGHT = 0.2;
    static constexpr double DEFAULT_BALL_SPEED_MAX = 2.7;
    static constexpr double DEFAULT_BALL_ACCEL_MAX = 2.7;
    static constexpr double DEFAULT_DASH_POWER_RATE = 0.006;
    static constexpr double DEFAULT_KICK_POWER_RATE = 0.027;
    static constexpr double DEFAULT_KICKABLE_MARGIN = 0.7;
    static constexpr double DEFAULT_CONTROL_RADIUS = 2.0;
    static constexpr double DEFAULT_MAX_POWER = 100.0;
    static constexpr double DEFAULT_MIN_POWER = -100.0;
    static constexpr double DEFAULT_MAX_MOMENT = 180.0;
    static constexpr double DEFAULT_MIN_MOMENT = -180.0;
    static constexpr double DEFAULT_MAX_NECK_MOMENT = 180.0;
    static constexpr double DEFAULT_MIN_NECK_MOMENT = -180.0;
    static constexpr double DEFAULT_MAX_NECK_ANGLE = 90.0;
    static constexpr double DEFAULT_MIN_NECK_ANGLE = -90.0;
    static constexpr double DEFAULT_VISIBLE_ANGLE = 90.0;
    static constexpr double DEFAULT_VISIBLE_DISTANCE = 3.0;
    static constexpr double DEFAULT_WIND_DIR = 0.0;
    static constexpr double DEFAULT_WIND_FORCE = 0.0;
    static constexpr double DEFAULT_WIND_ANGLE = 0.0;
    static constexpr double DEFAULT_WIND_RAND = 0.0;
    static constexpr double DEFAULT_CATCH_AREA_L = 2.0;
    static constexpr double DEFAULT_CATCH_AREA_W = 1.0;
    static constexpr double DEFAULT_CATCH_PROBABILITY = 1.0;
    static constexpr int DEFAULT_GOALIE_MAX_MOVES = 2;
    static constexpr double DEFAULT_CORNER_KICK_MARGIN = 1.0;
    static constexpr double DEFAULT_OFFSIDE_ACTIVE_AREA_SIZE = 2.5;
    static constexpr bool DEFAULT_WIND_NONE = false;
    static constexpr bool DEFAULT_USE_WIND_RANDOM = false;
    static constexpr int DEFAULT_COACH_SAY_COUNT_MAX = 128;
    static constexpr int DEFAULT_COACH_SAY_MSG_SIZE = 128;
    static constexpr int DEFAULT_CLANG_WIN_SIZE = 300;
    static constexpr int DEFAULT_CLANG_DEFINE_WIN = 1;
    static constexpr int DEFAULT_CLANG_META_WIN = 1;
    static constexpr int DEFAULT_CLANG_ADVICE_WIN = 1;
    static constexpr int DEFAULT_CLANG_INFO_WIN = 1;
    static constexpr int DEFAULT_CLANG_MESS_DELAY = 50;
    static constexpr int DEFAULT_CLANG_MESS_PER_CYCLE = 1;
    static constexpr int DEFAULT_HALF_TIME = 300;
    static constexpr int DEFAULT_SIMULATOR_STEP = 100;
    static constexpr int DEFAULT_SEND_STEP = 150;
    static constexpr int DEFAULT_RECV_STEP = 10;
    static constexpr int DEFAULT_SENSE_BODY_STEP = 100;
    static constexpr int DEFAULT_LCM_STEP = 300;
    static constexpr int DEFAULT_PLAYER_SAY_MSG_SIZE = 10;
    static constexpr int DEFAULT_PLAYER_HEAR_MAX = 1;
    static constexpr int DEFAULT_PLAYER_HEAR_INC = 1;
    static constexpr int DEFAULT_PLAYER_HEAR_DECAY = 1;
    static constexpr int DEFAULT_CATCH_BAN_CYCLE = 5;
    static constexpr int DEFAULT_SLOW_DOWN_FACTOR = 1;
    static constexpr bool DEFAULT_USE_OFFSIDE = true;
    static constexpr bool DEFAULT_KICKOFF_OFFSIDE = true;
    static constexpr double DEFAULT_OFFSIDE_KICK_MARGIN = 9.15;
    static constexpr double DEFAULT_AUDIO_CUT_DIST = 50.0;
    static constexpr double DEFAULT_DIST_QUANTIZE_STEP = 0.1;
    static constexpr double DEFAULT_LANDMARK_DIST_QUANTIZE_STEP = 0.01;
    static constexpr double DEFAULT_DIR_QUANTIZE_STEP = 0.1;
    static constexpr double DEFAULT_DIST_QUANTIZE_STEP_L = 0.1;
    static constexpr double DEFAULT_DIST_QUANTIZE_STEP_R = 0.1;
    static constexpr double DEFAULT_LANDMARK_DIST_QUANTIZE_STEP_L = 0.01;
    static constexpr double DEFAULT_LANDMARK_DIST_QUANTIZE_STEP_R = 0.01;
    static constexpr double DEFAULT_DIR_QUANTIZE_STEP_L = 0.1;
    static constexpr double DEFAULT_DIR_QUANTIZE_STEP_R = 0.1;
    static constexpr bool DEFAULT_COACH_MODE = false;
    static constexpr bool DEFAULT_COACH_WITH_REFEREE_MODE = false;
    static constexpr bool DEFAULT_USE_OLD_COACH_HEAR = false;
    static constexpr double DEFAULT_SLOWNESS_ON_TOP_FOR_LEFT_TEAM = 1.0;
    static constexpr double DEFAULT_SLOWNESS_ON_TOP_FOR_RIGHT_TEAM = 1.0;
    static constexpr int DEFAULT_START_GOAL_L = 0;
    static constexpr int DEFAULT_START_GOAL_R = 0;
    static constexpr bool DEFAULT_FULLSTATE_L = false;
    static constexpr bool DEFAULT_FULLSTATE_R = false;
    static constexpr int DEFAULT_DROP_BALL_TIME = 200;
    static constexpr bool DEFAULT_SYNC_MODE = false;
    static constexpr int DEFAULT_SYNC_OFFSET = 60;
    static constexpr int DEFAULT_SYNC_MICRO_SLEEP = 1;
    static constexpr int DEFAULT_POINT_TO_BAN = 5;
    static constexpr int DEFAULT_POINT_TO_DURATION = 20;
    static constexpr int DEFAULT_PLAYER_PORT = 6000;
    static constexpr int DEFAULT_TRAINER_PORT = 6001;
    static constexpr int DEFAULT_ONLINE_COACH_PORT = 6002;
    static constexpr bool DEFAULT_VERBOSE_MODE = false;
    static constexpr int DEFAULT_COACH_SEND_VI_STEP = 100;
    static constexpr const char* DEFAULT_REPLAY_FILE = "";
    static constexpr const char* DEFAULT_LANDMARK_FILE = "~/.rcssserver-landmark.xml";
    static constexpr bool DEFAULT_SEND_COMMS = false;
    static constexpr bool DEFAULT_TEXT_LOGGING = true;
    static constexpr bool DEFAULT_GAME_LOGGING = true;
    static constexpr int DEFAULT_GAME_LOG_VERSION = 3;
    static constexpr const char* DEFAULT_TEXT_LOG_DIR = "./";
    static constexpr const char* DEFAULT_GAME_LOG_DIR = "./";
    static constexpr const char* DEFAULT_TEXT_LOG_FIXED_NAME = "rcssserver";
    static constexpr const char* DEFAULT_GAME_LOG_FIXED_NAME = "rcssserver";
    static constexpr bool DEFAULT_USE_TEXT_LOG_FIXED = false;
    static constexpr bool DEFAULT_USE_GAME_LOG_FIXED = false;
    static constexpr bool DEFAULT_USE_TEXT_LOG_DATED = true;
    static constexpr bool DEFAULT_USE_GAME_LOG_DATED = true;
    static constexpr const char* DEFAULT_LOG_DATE_FORMAT = "%Y%m%d%H%M-";
    static constexpr bool DEFAULT_LOG_TIMES = false;
    static constexpr bool DEFAULT_RECORD_MESSAGE = false;
    static constexpr int DEFAULT_TEXT_LOG_COMPRESSION = 0;
    static constexpr int DEFAULT_GAME_LOG_COMPRESSION = 0;
    static constexpr bool DEFAULT_USE_PROFILE = false;
    static constexpr double DEFAULT_TACKLE_DIST = 2.0;
    static constexpr double DEFAULT_TACKLE_BACK_DIST = 0.5;
    static constexpr double DEFAULT_TACKLE_WIDTH = 1.0;
    static constexpr double DEFAULT_TACKLE_EXPONENT = 6.0;
    static constexpr int DEFAULT_TACKLE_CYCLES = 10;
    static constexpr double DEFAULT_TACKLE_POWER_RATE = 0.027;
    static constexpr int DEFAULT_FREEFORM_WAIT_PERIOD = 600;
    static constexpr int DEFAULT_FREEFORM_SEND_PERIOD = 20;
    static constexpr bool DEFAULT_FREE_KICK_FAULTS = true;
    static constexpr bool DEFAULT_BACK_PASSES = true;
    static constexpr bool DEFAULT_PROPER_GOAL_KICKS = false;
    static constexpr double DEFAULT_STOPPED_BALL_VEL = 0.01;
    static constexpr int DEFAULT_MAX_GOAL_KICKS = 3;
    static constexpr int DEFAULT_CLANG_DEL_WIN = 1;
    static constexpr int DEFAULT_CLANG_RULE_WIN = 1;
    static constexpr bool DEFAULT_AUTO_MODE = false;
    static constexpr int DEFAULT_KICK_OFF_WAIT = 100;
    static constexpr int DEFAULT_CONNECT_WAIT = 300;
    static constexpr int DEFAULT_GAME_OVER_WAIT = 100;
    static constexpr const char* DEFAULT_TEAM_L_START = "";
    static constexpr const char* DEFAULT_TEAM_R_START = "";
    static constexpr bool DEFAULT_KEEPAWAY_MODE = false;
    static constexpr double DEFAULT_KEEPAWAY_LENGTH = 20.0;
    static constexpr double DEFAULT_KEEPAWAY_WIDTH = 20.0;
    static constexpr bool DEFAULT_KEEPAWAY_LOGGING = true;
    static constexpr const char* DEFAULT_KEEPAWAY_LOG_DIR = "./";
    static constexpr const char* DEFAULT_KEEPAWAY_LOG_FIXED_NAME = "rcssserver";
    static constexpr bool DEFAULT_KEEPAWAY_LOG_FIXED = false;
    static constexpr bool DEFAULT_KEEPAWAY_LOG_DATED = true;
    static constexpr int DEFAULT_KEEPAWAY_START = -1;
    static constexpr int DEFAULT_NR_NORMAL_HALFS = 2;
    static constexpr int DEFAULT_NR_EXTRA_HALFS = 2;
    static constexpr bool DEFAULT_PENALTY_SHOOT_OUTS = true;
    static constexpr int DEFAULT_PEN_BEFORE_SETUP_WAIT = 30;
    static constexpr int DEFAULT_PEN_SETUP_WAIT = 100;
    static constexpr int DEFAULT_PEN_READY_WAIT = 50;
    static constexpr int DEFAULT_PEN_TAKEN_WAIT = 200;
    static constexpr int DEFAULT_PEN_NR_KICKS = 5;
    static constexpr int DEFAULT_PEN_MAX_EXTRA_KICKS = 10;
    static constexpr double DEFAULT_PEN_DIST_X = 42.5;
    static constexpr bool DEFAULT_PEN_RANDOM_WINNER = false;
    static constexpr bool DEFAULT_PEN_ALLOW_MULT_KICKS = true;
    static constexpr double DEFAULT_PEN_MAX_GOALIE_DIST_X = 14.0;
    static constexpr bool DEFAULT_PEN_COACH_MOVES_PLAYERS = true;
    static constexpr const char* DEFAULT_MODULE_DIR = "";
    static constexpr double DEFAULT_BALL_STUCK_AREA = 3.0;
    static constexpr const char* DEFAULT_COACH_MSG_FILE = "";
    static constexpr double DEFAULT_MAX_TACKLE_POWER = 100.0;
    static constexpr double DEFAULT_MAX_BACK_TACKLE_POWER = 50.0;
    static constexpr double DEFAULT_PLAYER_SPEED_MAX_MIN = 0.8;
    static constexpr double DEFAULT_EXTRA_STAMINA = 0.0;
    static constexpr int DEFAULT_SYNCH_SEE_OFFSET = 30;
    static constexpr int DEFAULT_MAX_MONITORS = -1;

    static ServerParam& instance();
    static const ServerParam& i() { return instance(); }

    ~ServerParam();
    ServerParam(const ServerParam&) = delete;
    ServerParam& operator=(const ServerParam&) = delete;

    // Reads one "server_param" message: the named form from protocol
    // version 8 on, the positional form before. The derived values are
    // recomputed whatever the result.
    bool parse(const char* msg, const double& version);

    // The named message form of the current values, keys in alphabetical
    // order.
    std::string toStr() const;

    void convertFrom(const rcg::server_params_t& from);
    void convertTo(rcg::server_params_t& to) const;

    static int maxPlayer() { return DEFAULT_MAX_PLAYER; }
    static double pitchLength() { return DEFAULT_PITCH_LENGTH; }
    static double pitchWidth() { return DEFAULT_PITCH_WIDTH; }
    static double pitchMargin() { return DEFAULT_PITCH_MARGIN; }
    static double centerCircleR() { return DEFAULT_CENTER_CIRCLE_R; }
    static double penaltyAreaLength() { return DEFAULT_PENALTY_AREA_LENGTH; }
    static double penaltyAreaWidth() { return DEFAULT_PENALTY_AREA_WIDTH; }
    static double goalAreaLength() { return DEFAULT_GOAL_AREA_LENGTH; }
    static double goalAreaWidth() { return DEFAULT_GOAL_AREA_WIDTH; }
    static double goalDepth() { return DEFAULT_GOAL_DEPTH; }
    static double penaltyCircleR() { return DEFAULT_PENALTY_CIRCLE_R; }
    static double penaltySpotDist() { return DEFAULT_PENALTY_SPOT_DIST; }
    static double cornerArcR() { return DEFAULT_CORNER_ARC_R; }
    static double goalPostRadius() { return DEFAULT_GOAL_POST_RADIUS; }
    static double windWeight() { return DEFAULT_WIND_WEIGHT; }

    // The default player type's values are named default...().
    const double& goalWidth() const { return M_goal_width; }
    const double& defaultInertiaMoment() const { return M_inertia_moment; }
    const double& defaultPlayerSize() const { return M_player_size; }
    const double& defaultPlayerDecay() const { return M_player_decay; }
    const double& playerRand() const { return M_player_rand; }
    const double& playerWeight() const { return M_player_weight; }
    const double& defaultPlayerSpeedMax() const { return M_player_speed_max; }
    const double& playerAccelMax() const { return M_player_accel_max; }
    const double& staminaMax() const { return M_stamina_max; }
    const double& defaultStaminaIncMax() const { return M_stamina_inc_max; }
    const double& recoverInit() const { return M_recover_init; }
    const double& recoverDecThr() const { return M_recover_dec_thr; }
    const double& recoverMin() const { return M_recover_min; }
    const double& recoverDec() const { return M_recover_dec; }
    const double& effortInit() const { return M_effort_init; }
    const double& defaultEffortMax() const { return M_effort_init; }
    const double& effortDecThr() const { return M_effort_dec_thr; }
    const double& defaultEffortMin() const { return M_effort_min; }
    const double& effortDec() const { return M_effort_dec; }
    const double& effortIncThr() const { return M_effort_inc_thr; }
    const double& effortInc() const { return M_effort_inc; }
    const double& defaultKickRand() const { return M_kick_rand; }
    bool teamActuatorNoise() const { return M_team_actuator_noise; }
    const double& playerRandFactorLeft() const { return M_player_rand_factor_l; }
    const double& playerRandFactorRight() const { return M_player_rand_factor_r; }
    const double& kickRandFactorLeft() const { return M_kick_rand_factor_l; }
    const double& kickRandFactorRight() const { return M_kick_rand_factor_r; }
    const double& ballSize() const { return M_ball_size; }
    const double& ballDecay() const { return M_ball_decay; }
    const double& ballRand() const { return M_ball_rand; }
    const double& ballWeight() const { return M_ball_weight; }
    const double& ballSpeedMax() const { return M_ball_speed_max; }
    const double& ballAccelMax() const { return M_ball_accel_max; }
    const double& defaultDashPowerRate() const { return M_dash_power_rate; }
    const double& kickPowerRate() const { return M_kick_power_rate; }
    const double& defaultKickableMargin() const { return M_kickable_margin; }
    const double& controlRadius() const { return M_control_radius; }
    const double& controlRadiusWidth() const { return M_control_radius_width; }
    const double& maxPower() const { return M_max_power; }
    const double& minPower() const { return M_min_power; }
    const double& maxMoment() const { return M_max_moment; }
    const double& minMoment() const { return M_min_moment; }
    const double& maxNeckMoment() const { return M_max_neck_moment; }
    const double& minNeckMoment() const { return M_min_neck_moment; }
    const double& maxNeckAngle() const { return M_max_neck_angle; }
    const double& minNeckAngle() const { return M_min_neck_angle; }
    const double& visibleAngle() const { return M_visible_angle; }
    const double& visibleDistance() const { return M_visible_distance; }
    const double& windDir() const { return M_wind_dir; }
    const double& windForce() const { return M_wind_force; }
    const double& windAngle() const { return M_wind_angle; }
    const double& windRand() const { return M_wind_rand; }
    const double& defaultKickableArea() const { return M_kickable_area; }
    const double& catchAreaLength() const { return M_catch_area_l; }
    const double& catchAreaWidth() const { return M_catch_area_w; }
    const double& catchProbability() const { return M_catch_probability; }
    int goalieMaxMoves() const { return M_goalie_max_moves; }
    const double& cornerKickMargin() const { return M_corner_kick_margin; }
    const double& offsideActiveAreaSize() const { return M_offside_active_area_size; }
    bool windNone() const { return M_wind_none; }
    bool useWindRandom() const { return M_use_wind_random; }
    int coachSayCountMax() const { return M_coach_say_count_max; }
    int coachSayMsgSize() const { return M_coach_say_msg_size; }
    int clangWinSize() const { return M_clang_win_size; }
    int clangDefineWin() const { return M_clang_define_win; }
    int clangMetaWin() const { return M_clang_meta_win; }
    int clangAdviceWin() const { return M_clang_advice_win; }
    int clangInfoWin() const { return M_clang_info_win; }
    int clangMessDelay() const { return M_clang_mess_delay; }
    int clangMessPerCycle() const { return M_clang_mess_per_cycle; }
    int halfTime() const { return M_half_time; }
    int simulatorStep() const { return M_simulator_step; }
    int sendStep() const { return M_send_step; }
    int recvStep() const { return M_recv_step; }
    int senseBodyStep() const { return M_sense_body_step; }
    int lcmStep() const { return M_lcm_step; }
    int playerSayMsgSize() const { return M_player_say_msg_size; }
    int playerHearMax() const { return M_player_hear_max; }
    int playerHearInc() const { return M_player_hear_inc; }
    int playerHearDecay() const { return M_player_hear_decay; }
    int catchBanCycle() const { return M_catch_ban_cycle; }
    int slowDownFactor() const { return M_slow_down_factor; }
    bool useOffside() const { return M_use_offside; }
    bool kickoffOffside() const { return M_kickoff_offside; }
    const double& offsideKickMargin() const { return M_offside_kick_margin; }
    const double& audioCutDist() const { return M_audio_cut_dist; }
    const double& distQuantizeStep() const { return M_dist_quantize_step; }
    const double& landmarkDistQuantizeStep() const { return M_landmark_dist_quantize_step; }
    const double& dirQuantizeStep() const { return M_dir_quantize_step; }
    const double& distQuantizeSteqLeft() const { return M_dist_quantize_step_l; }
    const double& distQuantizeStepRight() const { return M_dist_quantize_step_r; }
    const double& landmarkDistQuantizeStepLeft() const { return M_landmark_dist_quantize_step_l; }
    const double& landmarkDistQuantizeStepRight() const { return M_landmark_dist_quantize_step_r; }
    const double& dirQuantizeStepLeft() const { return M_dir_quantize_step_l; }
    const double& dirQuantizeStepRight() const { return M_dir_quantize_step_r; }
    bool coachMode() const { return M_coach_mode; }
    bool coachWithRefereeMode() const { return M_coach_with_referee_mode; }
    bool useOldCoachHear() const { return M_use_old_coach_hear; }
    const double& slownessOnTopForLeft() const { return M_slowness_on_top_for_left_team; }
    const double& slownessOnTopForRight() const { return M_slowness_on_top_for_right_team; }
    int startGoalLeft() const { return M_start_goal_l; }
    int stargGoalRight() const { return M_start_goal_r; }
    bool fullstateLeft() const { return M_fullstate_l; }
    bool fullstateRight() const { return M_fullstate_r; }
    int dropBallTime() const { return M_drop_ball_time; }
    bool synchMode() const { return M_synch_mode; }
    int synchOffset() const { return M_synch_offset; }
    int synchMicroSleep() const { return M_synch_micro_sleep; }
    int pointToBan() const { return M_point_to_ban; }
    int pointToDuration() const { return M_point_to_duration; }
    int playerPort() const { return M_player_port; }
    int trainerPort() const { return M_trainer_port; }
    int onlineCoachPort() const { return M_online_coach_port; }
    bool verboseMode() const { return M_verbose_mode; }
    int coachSendVIStep() const { return M_coach_send_vi_step; }
    const std::string& replayFile() const { return M_replay_file; }
    const std::string& landmarkFile() const { return M_landmark_file; }
    bool sendComms() const { return M_send_comms; }
    bool textLogging() const { return M_text_logging; }
    bool gameLogging() const { return M_game_logging; }
    int gameLogVersion() const { return M_game_log_version; }
    const std::string& textLogDir() const { return M_text_log_dir; }
    const std::string& gameLogDir() const { return M_game_log_dir; }
    const std::string& textLogFixedName() const { return M_text_log_fixed_name; }
    const std::string& gameLogFixedName() const { return M_game_log_fixed_name; }
    bool textLogFixed() const { return M_use_text_log_fixed; }
    bool gameLogFixed() const { return M_use_game_log_fixed; }
    bool textLogDated() const { return M_use_text_log_dated; }
    bool gameLogDated() const { return M_use_game_log_dated; }
    const std::string& logDateFormat() const { return M_log_date_format; }
    bool logTimes() const { return M_log_times; }
    bool recordMessage() const { return M_record_message; }
    int textLogCompression() const { return M_text_log_compression; }
    int gameLogCompression() const { return M_game_log_compression; }
    bool useProfile() const { return M_use_profile; }
    const double& tackleDist() const { return M_tackle_dist; }
    const double& tackleBackDist() const { return M_tackle_back_dist; }
    const double& tackleWidth() const { return M_tackle_width; }
    const double& tackleExponent() const { return M_tackle_exponent; }
    int tackleCycles() const { return M_tackle_cycles; }
    const double& tacklePowerRate() const { return M_tackle_power_rate; }
    int freeformWaitPeriod() const { return M_freeform_wait_period; }
    int freeformSendPeriod() const { return M_freeform_send_period; }
    bool freeKickFaults() const { return M_free_kick_faults; }
    bool backPasses() const { return M_back_passes; }
    bool properGoalKicks() const { return M_proper_goal_kicks; }
    const double& stoppedBallVel() const { return M_stopped_ball_vel; }
    int maxGoalKicks() const { return M_max_goal_kicks; }
    bool autoMode() const { return M_auto_mode; }
    int kickOffWait() const { return M_kick_off_wait; }
    int connectWait() const { return M_connect_wait; }
    int gameOverWait() const { return M_game_over_wait; }
    const std::string& teamLeftStartCommand() const { return M_team_l_start; }
    const std::string& teamRightStartCommand() const { return M_team_r_start; }
    bool keepawayMode() const { return M_keepaway_mode; }
    const double& keepawayLength() const { return M_keepaway_length; }
    const double& keepawayWidth() const { return M_keepaway_width; }
    bool keepawayLogging() const { return M_keepaway_logging; }
    const std::string& keepawayLogDir() const { return M_keepaway_log_dir; }
    const std::string& keepawayLogFixedName() const { return M_keepaway_log_fixed_name; }
    bool keepawayLogFixed() const { return M_keepaway_log_fixed; }
    bool keepawayLogDated() const { return M_keepaway_log_dated; }
    int keepawayStart() const { return M_keepaway_start; }
    int nrNormalHalfs() const { return M_nr_normal_halfs; }
    int nrExtraHalfs() const { return M_nr_extra_halfs; }
    bool penaltyShootOuts() const { return M_penalty_shoot_outs; }
    int penBeforeSetupWait() const { return M_pen_before_setup_wait; }
    int penSetupWait() const { return M_pen_setup_wait; }
    int penReadyWait() const { return M_pen_ready_wait; }
    int penTakenWait() const { return M_pen_taken_wait; }
    int penNrKicks() const { return M_pen_nr_kicks; }
    int penMaxExtraKicks() const { return M_pen_max_extra_kicks; }
    const double& penDistX() const { return M_pen_dist_x; }
    bool penRandomWinner() const { return M_pen_random_winner; }
    bool penAllowMultKicks() const { return M_pen_allow_mult_kicks; }
    const double& penMaxGoalieDistX() const { return M_pen_max_goalie_dist_x; }
    bool penCoachMovesPlayers() const { return M_pen_coach_moves_players; }
    const std::string& moduleDir() const { return M_module_dir; }
    const double& ballStuckArea() const { return M_ball_stuck_area; }
    const std::string& coachMsgFile() const { return M_coach_msg_file; }
    const double& maxTacklePower() const { return M_max_tackle_power; }
    const double& maxBackTacklePower() const { return M_max_back_tackle_power; }
    const double& playerSpeedMaxMin() const { return M_player_speed_max_min; }
    const double& defaultExtraStamina() const { return M_extra_stamina; }
    int synchSeeOffset() const { return M_synch_see_offset; }
    int maxMonitors() const { return M_max_monitors; }
    const double& catchableArea() const { return M_catchable_area; }
    const double& defaultRealSpeedMax() const { return M_real_speed_max; }

private:
    ServerParam();
    void setDefaultParam();
    void setAdditionalParam();
    void createMap();
    bool parseV7(const char* msg);

    std::unique_ptr<ParamMap> M_param_map;

    double M_goal_width;
    double M_inertia_moment;
    double M_player_size;
    double M_player_decay;
    double M_player_rand;
    double M_player_weight;
    double M_player_speed_max;
    double M_player_accel_max;
    double M_stamina_max;
    double M_stamina_inc_max;
    double M_recover_init;
    double M_recover_dec_thr;
    double M_recover_min;
    double M_recover_dec;
    double M_effort_init;
    double M_effort_dec_thr;
    double M_effort_min;
    double M_effort_dec;
    double M_effort_inc_thr;
    double M_effort_inc;
    double M_kick_rand;
    bool M_team_actuator_noise;
    double M_player_rand_factor_l;
    double M_player_rand_factor_r;
    double M_kick_rand_factor_l;
    double M_kick_rand_factor_r;
    double M_ball_size;
    double M_ball_decay;
    double M_ball_rand;
    double M_ball_weight;
    double M_ball_speed_max;
    double M_ball_accel_max;
    double M_dash_power_rate;
    double M_kick_power_rate;
    double M_kickable_margin;
    double M_control_radius;
    double M_control_radius_width;
    double M_max_power;
    double M_min_power;
    double M_max_moment;
    double M_min_moment;
    double M_max_neck_moment;
    double M_min_neck_moment;
    double M_max_neck_angle;
    double M_min_neck_angle;
    double M_visible_angle;
    double M_visible_distance;
    double M_wind_dir;
    double M_wind_force;
    double M_wind_angle;
    double M_wind_rand;
    double M_kickable_area;
    double M_catch_area_l;
    double M_catch_area_w;
    double M_catch_probability;
    int M_goalie_max_moves;
    double M_corner_kick_margin;
    double M_offside_active_area_size;
    bool M_wind_none;
    bool M_use_wind_random;
    int M_coach_say_count_max;
    int M_coach_say_msg_size;
    int M_clang_win_size;
    int M_clang_define_win;
    int M_clang_meta_win;
    int M_clang_advice_win;
    int M_clang_info_win;
    int M_clang_mess_delay;
    int M_clang_mess_per_cycle;
    int M_half_time;
    int M_simulator_step;
    int M_send_step;
    int M_recv_step;
    int M_sense_body_step;
    int M_lcm_step;
    int M_player_say_msg_size;
    int M_player_hear_max;
    int M_player_hear_inc;
    int M_player_hear_decay;
    int M_catch_ban_cycle;
    int M_slow_down_factor;
    bool M_use_offside;
    bool M_kickoff_offside;
    double M_offside_kick_margin;
    double M_audio_cut_dist;
    double M_dist_quantize_step;
    double M_landmark_dist_quantize_step;
    double M_dir_quantize_step;
    double M_dist_quantize_step_l;
    double M_dist_quantize_step_r;
    double M_landmark_dist_quantize_step_l;
    double M_landmark_dist_quantize_step_r;
    double M_dir_quantize_step_l;
    double M_dir_quantize_step_r;
    bool M_coach_mode;
    bool M_coach_with_referee_mode;
    bool M_use_old_coach_hear;
    double M_slowness_on_top_for_left_team;
    double M_slowness_on_top_for_right_team;
    int M_start_goal_l;
    int M_start_goal_r;
    bool M_fullstate_l;
    bool M_fullstate_r;
    int M_drop_ball_time;
    bool M_synch_mode;
    int M_synch_offset;
    int M_synch_micro_sleep;
    int M_point_to_ban;
    int M_point_to_duration;
    int M_player_port;
    int M_trainer_port;
    int M_online_coach_port;
    bool M_verbose_mode;
    int M_coach_send_vi_step;
    std::string M_replay_file;
    std::string M_landmark_file;
    bool M_send_comms;
    bool M_text_logging;
    bool M_game_logging;
    int M_game_log_version;
    std::string M_text_log_dir;
    std::string M_game_log_dir;
    std::string M_text_log_fixed_name;
    std::string M_game_log_fixed_name;
    bool M_use_text_log_fixed;
    bool M_use_game_log_fixed;
    bool M_use_text_log_dated;
    bool M_use_game_log_dated;
    std::string M_log_date_format;
    bool M_log_times;
    bool M_record_message;
    int M_text_log_compression;
    int M_game_log_compression;
    bool M_use_profile;
    double M_tackle_dist;
    double M_tackle_back_dist;
    double M_tackle_width;
    double M_tackle_exponent;
    int M_tackle_cycles;
    double M_tackle_power_rate;
    int M_freeform_wait_period;
    int M_freeform_send_period;
    bool M_free_kick_faults;
    bool M_back_passes;
    bool M_proper_goal_kicks;
    double M_stopped_ball_vel;
    int M_max_goal_kicks;
    int M_clang_del_win;
    int M_clang_rule_win;
    bool M_auto_mode;
    int M_kick_off_wait;
    int M_connect_wait;
    int M_game_over_wait;
    std::string M_team_l_start;
    std::string M_team_r_start;
    bool M_keepaway_mode;
    double M_keepaway_length;
    double M_keepaway_width;
    bool M_keepaway_logging;
    std::string M_keepaway_log_dir;
    std::string M_keepaway_log_fixed_name;
    bool M_keepaway_log_fixed;
    bool M_keepaway_log_dated;
    int M_keepaway_start;
    int M_nr_normal_halfs;
    int M_nr_extra_halfs;
    bool M_penalty_shoot_outs;
    int M_pen_before_setup_wait;
    int M_pen_setup_wait;
    int M_pen_ready_wait;
    int M_pen_taken_wait;
    int M_pen_nr_kicks;
    int M_pen_max_extra_kicks;
    double M_pen_dist_x;
    bool M_pen_random_winner;
    bool M_pen_allow_mult_kicks;
    double M_pen_max_goalie_dist_x;
    bool M_pen_coach_moves_players;
    std::string M_module_dir;
    double M_ball_stuck_area;
    std::string M_coach_msg_file;
    double M_max_tackle_power;
    double M_max_back_tackle_power;
    double M_player_speed_max_min;
    double M_extra_stamina;
    int M_synch_see_offset;
    int M_max_monitors;
    double M_min_catch_probability;
    double M_reliable_catch_area_l;
    double M_catchable_area;
    double M_real_speed_max;
};

}  // namespace tulk

#endif
