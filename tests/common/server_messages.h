// Parameter messages as a real match server sent them to an online coach
// (protocol version 9.4): the server parameters, the heterogeneous player
// parameters and the 18 player types, in the order they arrived.
#ifndef TULK_TESTS_COMMON_SERVER_MESSAGES_H
#define TULK_TESTS_COMMON_SERVER_MESSAGES_H

namespace server_messages {

// Keeps one captured set of match parameters as read-only text, so a test can parse or edit it
// without a running server. The first string gives the base values, the second the ranges and
// factors for varying them, and the array the player types that result. Adjacent literals are
// joined with nothing between them, and each piece here holds whole groups. The constants have
// internal linkage, so several source files can include them without a clash. Switches are written
// as 0 or 1. Keep the closing parenthesis as the last character, because a test inserts extra
// groups just before it.
const char * const SERVER_PARAM =
    "(server_param (audio_cut_dist 50)(auto_mode 1)(back_passes 1)(ball_accel_max 2.7)"
    "(ball_decay 0.94)(ball_rand 0.05)(ball_size 0.085)(ball_speed_max 3)(ball_weight 0.2)"
    "(catch_ban_cycle 5)(catch_probability 1)(catchable_area_l 1.2)(catchable_area_w 1)"
    "(ckick_margin 1)(clang_advice_win 1)(clang_define_win 1)(clang_del_win 1)(clang_info_win 1)"
    "(clang_mess_delay 50)(clang_mess_per_cycle 1)(clang_meta_win 1)(clang_rule_win 1)"
    "(clang_win_size 300)(coach 0)(coach_port 6001)(coach_w_referee 0)(connect_wait 600)"
    "(control_radius 2)(dash_power_rate 0.006)(drop_ball_time 100)(effort_dec 0.005)"
    "(effort_dec_thr 0.3)(effort_inc 0.01)(effort_inc_thr 0.6)(effort_init 1)(effort_min 0.6)"
    "(forbid_kick_off_offside 1)(free_kick_faults 1)(freeform_send_period 20)"
    "(freeform_wait_period 600)(fullstate_l 0)(fullstate_r 0)(game_log_compression 0)"
    "(game_log_dated 1)(game_log_dir \"./logs\")(game_log_fixed 1)(game_log_fixed_name \"match\")"
    "(game_log_version 3)(game_logging 1)(game_over_wait 50)(goal_width 14.02)(goalie_max_moves 2)"
    "(half_time 10)(hear_decay 1)(hear_inc 1)(hear_max 1)(inertia_moment 5)(keepaway 0)"
    "(keepaway_length 20)(keepaway_log_dated 1)(keepaway_log_dir \"./logs\")(keepaway_log_fixed 0)"
    "(keepaway_log_fixed_name \"rcssserver\")(keepaway_logging 0)(keepaway_start -1)(keepaway_width 20)"
    "(kick_off_wait 100)(kick_power_rate 0.027)(kick_rand 0.1)(kick_rand_factor_l 1)"
    "(kick_rand_factor_r 1)(kickable_margin 0.7)(landmark_file \"~/.rcssserver-landmark.xml\")"
    "(log_date_format \"%Y%m%d%H%M%S-\")(log_times 0)(max_goal_kicks 3)(maxmoment 180)(maxneckang 90)"
    "(maxneckmoment 180)(maxpower 100)(minmoment -180)(minneckang -90)(minneckmoment -180)"
    "(minpower -100)(nr_extra_halfs 0)(nr_normal_halfs 2)(offside_active_area_size 2.5)"
    "(offside_kick_margin 9.15)(olcoach_port 6002)(old_coach_hear 0)(pen_allow_mult_kicks 1)"
    "(pen_before_setup_wait 10)(pen_coach_moves_players 1)(pen_dist_x 42.5)(pen_max_extra_kicks 5)"
    "(pen_max_goalie_dist_x 14)(pen_nr_kicks 5)(pen_random_winner 0)(pen_ready_wait 10)"
    "(pen_setup_wait 70)(pen_taken_wait 150)(penalty_shoot_outs 0)(player_accel_max 1)"
    "(player_decay 0.4)(player_rand 0.1)(player_size 0.3)(player_speed_max 1.05)(player_weight 60)"
    "(point_to_ban 5)(point_to_duration 20)(port 6000)(prand_factor_l 1)(prand_factor_r 1)(profile 0)"
    "(proper_goal_kicks 0)(quantize_step 0.1)(quantize_step_l 0.01)(record_messages 1)"
    "(recover_dec 0.002)(recover_dec_thr 0.3)(recover_init 1)(recover_min 0.5)(recv_step 10)"
    "(say_coach_cnt_max 128)(say_coach_msg_size 128)(say_msg_size 10)(send_comms 0)(send_step 150)"
    "(send_vi_step 100)(sense_body_step 100)(simulator_step 100)(slow_down_factor 1)"
    "(slowness_on_top_for_left_team 1)(slowness_on_top_for_right_team 1)(stamina_inc_max 45)"
    "(stamina_max 8000)(start_goal_l 0)(start_goal_r 0)(stopped_ball_vel 0.01)(synch_micro_sleep 1)"
    "(synch_mode 1)(synch_offset 60)(tackle_back_dist 0)(tackle_cycles 10)(tackle_dist 2)"
    "(tackle_exponent 6)(tackle_power_rate 0.027)(tackle_width 1.25)(team_actuator_noise 0)"
    "(team_l_start \"\")(team_r_start \"\")(text_log_compression 0)(text_log_dated 1)"
    "(text_log_dir \"./logs\")(text_log_fixed 1)(text_log_fixed_name \"match\")(text_logging 1)"
    "(use_offside 1)(verbose 0)(visible_angle 90)(visible_distance 3)(wind_ang 0)(wind_dir 0)"
    "(wind_force 0)(wind_none 0)(wind_rand 0)(wind_random 0))";

const char * const PLAYER_PARAM =
    "(player_param (dash_power_rate_delta_max 0)(dash_power_rate_delta_min 0)"
    "(effort_max_delta_factor -0.004)(effort_min_delta_factor -0.004)(extra_stamina_delta_max 50)"
    "(extra_stamina_delta_min 0)(inertia_moment_delta_factor 25)(kick_rand_delta_factor 1)"
    "(kickable_margin_delta_max 0.1)(kickable_margin_delta_min -0.1)"
    "(new_dash_power_rate_delta_max 0.0008)(new_dash_power_rate_delta_min -0.0012)"
    "(new_stamina_inc_max_delta_factor -6000)(player_decay_delta_max 0.1)"
    "(player_decay_delta_min -0.1)(player_size_delta_factor -100)(player_speed_max_delta_max 0)"
    "(player_speed_max_delta_min 0)(player_types 18)(pt_max 1)(random_seed 1)"
    "(stamina_inc_max_delta_factor 0)(subs_max 3))";

// Entry i carries id i, from 0 to 17, so the index serves as the type number. The comma after each
// message matters: without one, two messages would join into a single string, the array would
// shrink, and it would still compile. Type 0 repeats the base values, such as player_decay 0.4. In
// type 1 the decay is 0.037345 lower, which times the factor 25 takes inertia_moment from 5 to
// 4.06637. Its extra_stamina is 11.4789 above 50, which times -0.004 takes effort_max from 1 to
// 0.954085 and lowers effort_min equally.
const char * const PLAYER_TYPES[] = {
    "(player_type (id 0)(player_speed_max 1.05)(stamina_inc_max 45)(player_decay 0.4)"
    "(inertia_moment 5)(dash_power_rate 0.006)(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)"
    "(extra_stamina 50)(effort_max 1)(effort_min 0.6))",
    "(player_type (id 1)(player_speed_max 1.05)(stamina_inc_max 45.9054)(player_decay 0.362655)"
    "(inertia_moment 4.06637)(dash_power_rate 0.0058491)(player_size 0.3)(kickable_margin 0.688691)"
    "(kick_rand 0.0886906)(extra_stamina 61.4789)(effort_max 0.954085)(effort_min 0.554085))",
    "(player_type (id 2)(player_speed_max 1.05)(stamina_inc_max 46.7135)(player_decay 0.482792)"
    "(inertia_moment 7.06981)(dash_power_rate 0.00571441)(player_size 0.3)(kickable_margin 0.68614)"
    "(kick_rand 0.0861397)(extra_stamina 96.9564)(effort_max 0.812174)(effort_min 0.412174))",
    "(player_type (id 3)(player_speed_max 1.05)(stamina_inc_max 42.5669)(player_decay 0.443194)"
    "(inertia_moment 6.07985)(dash_power_rate 0.00640552)(player_size 0.3)(kickable_margin 0.61856)"
    "(kick_rand 0.0185602)(extra_stamina 75.9076)(effort_max 0.896369)(effort_min 0.496369))",
    "(player_type (id 4)(player_speed_max 1.05)(stamina_inc_max 44.1402)(player_decay 0.418613)"
    "(inertia_moment 5.46533)(dash_power_rate 0.00614331)(player_size 0.3)(kickable_margin 0.682358)"
    "(kick_rand 0.0823576)(extra_stamina 59.8775)(effort_max 0.96049)(effort_min 0.56049))",
    "(player_type (id 5)(player_speed_max 1.05)(stamina_inc_max 42.8002)(player_decay 0.328424)"
    "(inertia_moment 3.2106)(dash_power_rate 0.00636663)(player_size 0.3)(kickable_margin 0.682508)"
    "(kick_rand 0.0825078)(extra_stamina 51.7086)(effort_max 0.993166)(effort_min 0.593166))",
    "(player_type (id 6)(player_speed_max 1.05)(stamina_inc_max 48.6181)(player_decay 0.432127)"
    "(inertia_moment 5.80318)(dash_power_rate 0.00539699)(player_size 0.3)(kickable_margin 0.689227)"
    "(kick_rand 0.0892269)(extra_stamina 61.1062)(effort_max 0.955575)(effort_min 0.555575))",
    "(player_type (id 7)(player_speed_max 1.05)(stamina_inc_max 51.0459)(player_decay 0.393848)"
    "(inertia_moment 4.84619)(dash_power_rate 0.00499234)(player_size 0.3)(kickable_margin 0.780674)"
    "(kick_rand 0.180674)(extra_stamina 55.9745)(effort_max 0.976102)(effort_min 0.576102))",
    "(player_type (id 8)(player_speed_max 1.05)(stamina_inc_max 41.1977)(player_decay 0.316725)"
    "(inertia_moment 2.91812)(dash_power_rate 0.00663372)(player_size 0.3)(kickable_margin 0.78209)"
    "(kick_rand 0.18209)(extra_stamina 64.9465)(effort_max 0.940214)(effort_min 0.540214))",
    "(player_type (id 9)(player_speed_max 1.05)(stamina_inc_max 44.8327)(player_decay 0.413182)"
    "(inertia_moment 5.32956)(dash_power_rate 0.00602788)(player_size 0.3)(kickable_margin 0.791307)"
    "(kick_rand 0.191307)(extra_stamina 63.0489)(effort_max 0.947804)(effort_min 0.547804))",
    "(player_type (id 10)(player_speed_max 1.05)(stamina_inc_max 40.8007)(player_decay 0.40669)"
    "(inertia_moment 5.16724)(dash_power_rate 0.00669988)(player_size 0.3)(kickable_margin 0.698612)"
    "(kick_rand 0.0986119)(extra_stamina 77.03)(effort_max 0.89188)(effort_min 0.49188))",
    "(player_type (id 11)(player_speed_max 1.05)(stamina_inc_max 46.8242)(player_decay 0.408158)"
    "(inertia_moment 5.20394)(dash_power_rate 0.00569596)(player_size 0.3)(kickable_margin 0.778427)"
    "(kick_rand 0.178427)(extra_stamina 68.8792)(effort_max 0.924483)(effort_min 0.524483))",
    "(player_type (id 12)(player_speed_max 1.05)(stamina_inc_max 47.8649)(player_decay 0.43046)"
    "(inertia_moment 5.76149)(dash_power_rate 0.00552252)(player_size 0.3)(kickable_margin 0.714202)"
    "(kick_rand 0.114202)(extra_stamina 81.8918)(effort_max 0.872433)(effort_min 0.472433))",
    "(player_type (id 13)(player_speed_max 1.05)(stamina_inc_max 44.427)(player_decay 0.438041)"
    "(inertia_moment 5.95102)(dash_power_rate 0.0060955)(player_size 0.3)(kickable_margin 0.670788)"
    "(kick_rand 0.0707878)(extra_stamina 88.1617)(effort_max 0.847353)(effort_min 0.447353))",
    "(player_type (id 14)(player_speed_max 1.05)(stamina_inc_max 42.9409)(player_decay 0.452584)"
    "(inertia_moment 6.3146)(dash_power_rate 0.00634319)(player_size 0.3)(kickable_margin 0.660272)"
    "(kick_rand 0.0602721)(extra_stamina 88.637)(effort_max 0.845452)(effort_min 0.445452))",
    "(player_type (id 15)(player_speed_max 1.05)(stamina_inc_max 48.972)(player_decay 0.393479)"
    "(inertia_moment 4.83696)(dash_power_rate 0.005338)(player_size 0.3)(kickable_margin 0.766339)"
    "(kick_rand 0.166339)(extra_stamina 77.5662)(effort_max 0.889735)(effort_min 0.489735))",
    "(player_type (id 16)(player_speed_max 1.05)(stamina_inc_max 43.2868)(player_decay 0.394495)"
    "(inertia_moment 4.86238)(dash_power_rate 0.00628553)(player_size 0.3)(kickable_margin 0.638391)"
    "(kick_rand 0.0383912)(extra_stamina 73.2156)(effort_max 0.907138)(effort_min 0.507138))",
    "(player_type (id 17)(player_speed_max 1.05)(stamina_inc_max 49.6972)(player_decay 0.40165)"
    "(inertia_moment 5.04124)(dash_power_rate 0.00521714)(player_size 0.3)(kickable_margin 0.609861)"
    "(kick_rand 0.00986085)(extra_stamina 75.9431)(effort_max 0.896228)(effort_min 0.496228))"};

}  // namespace server_messages

#endif
