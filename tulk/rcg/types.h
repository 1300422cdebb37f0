// Fixed-layout parameter records of the simulator's game log.
//
// Every field holds its value in network (big-endian) byte order; reals are
// stored as fixed-point numbers (see rcg/util.h for the conversions). The
// records are plain data that can be copied byte for byte to and from a log
// file: their sizes and field offsets are fixed and checked at compile time,
// and the gaps between a 16-bit field and the next 32-bit field are the
// padding bytes of the format.
#ifndef TULK_RCG_TYPES_H
#define TULK_RCG_TYPES_H

#include <cstddef>
#include <cstdint>

namespace tulk {
namespace rcg {

// Signed integers as they lie in a record, in network byte order.
typedef std::int16_t Int16;
// A plain alias of std::int32_t, so the compiler does not notice a raw field used as a number. On
// a little-endian host a stored 1 lies as bytes 00 00 00 01 and would read as 16777216; go through
// the functions of rcg/util.h even to compare or add.
typedef std::int32_t Int32;

// Scale of the 16-bit fixed-point reals.
const int SHOWINFO_SCALE = 16;
// The float form makes the division in nstohf a real one: a raw 24 gives 24 / 16.0f = 1.5, where
// dividing by the int constant would give 1.
const float SHOWINFO_SCALEF = 16.0f;
// Scale of the 32-bit fixed-point reals.
const int SHOWINFO_SCALE2 = 65536;
// A power of two, so scaling by it loses no digits. A float holds 24 significant bits, however, so
// raw values beyond 2^24 (reals beyond 256) may be rounded when nltohf reads them.
const float SHOWINFO_SCALE2F = 65536.0f;

// One heterogeneous player type.
struct player_type_t {
    // Takes bytes 0 and 1; bytes 2 and 3 are padding, which storing the fields does not set. Clear
    // the whole record first if its bytes in a file must be determined.
    Int16 id;
    // An Int32 does not show whether it holds a fixed-point real or a plain integer. The type
    // passed to putField or getField decides, so writer and reader must agree: a plain 1 read as a
    // double gives 1/65536.
    Int32 player_speed_max;
    Int32 stamina_inc_max;
    Int32 player_decay;
    Int32 inertia_moment;
    Int32 dash_power_rate;
    Int32 player_size;
    Int32 kickable_margin;
    Int32 kick_rand;
    Int32 extra_stamina;
    Int32 effort_max;
    Int32 effort_min;
    // The spare fields take up room that belongs to the record: ten of them fill bytes 48 to 87,
    // and dropping one would change the record's size.
    Int32 sparelong1;
    Int32 sparelong2;
    Int32 sparelong3;
    Int32 sparelong4;
    Int32 sparelong5;
    Int32 sparelong6;
    Int32 sparelong7;
    Int32 sparelong8;
    Int32 sparelong9;
    Int32 sparelong10;
};

// The rules for heterogeneous player types.
struct player_params_t {
    // Three 16-bit fields end at byte 6, so two padding bytes follow before the first 32-bit field
    // at 8.
    Int16 player_types;
    Int16 substitute_max;
    Int16 pt_max;
    Int32 player_speed_max_delta_min;
    Int32 player_speed_max_delta_max;
    Int32 stamina_inc_max_delta_factor;
    Int32 player_decay_delta_min;
    Int32 player_decay_delta_max;
    Int32 inertia_moment_delta_factor;
    Int32 dash_power_rate_delta_min;
    Int32 dash_power_rate_delta_max;
    Int32 player_size_delta_factor;
    Int32 kickable_margin_delta_min;
    Int32 kickable_margin_delta_max;
    Int32 kick_rand_delta_factor;
    Int32 extra_stamina_delta_min;
    Int32 extra_stamina_delta_max;
    Int32 effort_max_delta_factor;
    Int32 effort_min_delta_factor;
    Int32 random_seed;
    Int32 new_dash_power_rate_delta_min;
    Int32 new_dash_power_rate_delta_max;
    Int32 new_stamina_inc_max_delta_factor;
    // The spare numbers start at 5 here; only the position counts, bytes 88 to 111 for these six.
    Int32 sparelong5;
    Int32 sparelong6;
    Int32 sparelong7;
    Int32 sparelong8;
    Int32 sparelong9;
    Int32 sparelong10;
    // Ten 16-bit fields run from 112 to 131. Their even number ends the record on a multiple of 4,
    // so it has no padding at its tail.
    Int16 allow_mult_default_type;
    Int16 spareshort2;
    Int16 spareshort3;
    Int16 spareshort4;
    Int16 spareshort5;
    Int16 spareshort6;
    Int16 spareshort7;
    Int16 spareshort8;
    Int16 spareshort9;
    Int16 spareshort10;
};

// The server's rule and physics parameters.
struct server_params_t {
    // The first 21 fields are 32 bits wide and fill bytes 0 to 83 without a gap.
    Int32 goal_width;
    Int32 inertia_moment;
    Int32 player_size;
    Int32 player_decay;
    Int32 player_rand;
    Int32 player_weight;
    Int32 player_speed_max;
    Int32 player_accel_max;
    Int32 stamina_max;
    Int32 stamina_inc;
    Int32 recover_init;
    Int32 recover_dec_thr;
    Int32 recover_min;
    Int32 recover_dec;
    Int32 effort_init;
    Int32 effort_dec_thr;
    Int32 effort_min;
    Int32 effort_dec;
    Int32 effort_inc_thr;
    Int32 effort_inc;
    Int32 kick_rand;
    // A single 16-bit field among 32-bit ones: bytes 86 and 87 are padding. A second Int16 placed
    // after it would fill that gap without moving any later field, so the checks below would still
    // pass.
    Int16 team_actuator_noise;
    Int32 player_rand_factor_l;
    Int32 player_rand_factor_r;
    Int32 kick_rand_factor_l;
    Int32 kick_rand_factor_r;
    Int32 ball_size;
    Int32 ball_decay;
    Int32 ball_rand;
    Int32 ball_weight;
    Int32 ball_speed_max;
    Int32 ball_accel_max;
    Int32 dash_power_rate;
    Int32 kick_power_rate;
    Int32 kickable_margin;
    Int32 control_radius;
    Int32 control_radius_width;
    Int32 max_power;
    Int32 min_power;
    Int32 max_moment;
    Int32 min_moment;
    Int32 max_neck_moment;
    Int32 min_neck_moment;
    Int32 max_neck_angle;
    Int32 min_neck_angle;
    Int32 visible_angle;
    Int32 visible_distance;
    Int32 wind_dir;
    Int32 wind_force;
    Int32 wind_ang;
    Int32 wind_rand;
    Int32 kickable_area;
    Int32 catch_area_l;
    Int32 catch_area_w;
    Int32 catch_probability;
    // Also alone, at 220, with padding in bytes 222 and 223.
    Int16 goalie_max_moves;
    Int32 corner_kick_margin;
    Int32 offside_active_area;
    // The 25 fields from here to kickoff_offside fill bytes 232 to 281; the odd number leaves two
    // padding bytes before offside_kick_margin at 284.
    Int16 wind_none;
    Int16 use_wind_random;
    Int16 coach_say_count_max;
    Int16 coach_say_msg_size;
    Int16 clang_win_size;
    Int16 clang_define_win;
    Int16 clang_meta_win;
    Int16 clang_advice_win;
    Int16 clang_info_win;
    Int16 clang_mess_delay;
    Int16 clang_mess_per_cycle;
    Int16 half_time;
    Int16 simulator_step;
    Int16 send_step;
    Int16 recv_step;
    Int16 sense_body_step;
    Int16 lcm_step;
    Int16 player_say_msg_size;
    Int16 player_hear_max;
    Int16 player_hear_inc;
    Int16 player_hear_decay;
    Int16 catch_ban_cycle;
    Int16 slow_down_factor;
    Int16 use_offside;
    Int16 kickoff_offside;
    Int32 offside_kick_margin;
    Int32 audio_cut_dist;
    Int32 dist_quantize_step;
    Int32 landmark_dist_quantize_step;
    Int32 dir_quantize_step;
    Int32 dist_quantize_step_l;
    Int32 dist_quantize_step_r;
    Int32 landmark_dist_quantize_step_l;
    Int32 landmark_dist_quantize_step_r;
    Int32 dir_quantize_step_l;
    Int32 dir_quantize_step_r;
    // Four 16-bit fields, bytes 328 to 335, so the next 32-bit field follows without padding.
    Int16 coach_mode;
    Int16 coach_with_referee_mode;
    Int16 use_old_coach_hear;
    Int16 online_coach_look_step;
    Int32 slowness_on_top_for_left_team;
    Int32 slowness_on_top_for_right_team;
    Int32 ka_length;
    Int32 ka_width;
    Int32 ball_stuck_area;
    Int32 max_tackle_power;
    Int32 max_back_tackle_power;
    Int32 tackle_dist;
    Int32 tackle_back_dist;
    Int32 tackle_width;
    // Ten 16-bit fields close the record, from 376 to 395, again with no padding at the tail.
    Int16 start_goal_l;
    Int16 start_goal_r;
    Int16 fullstate_l;
    Int16 fullstate_r;
    Int16 drop_ball_time;
    Int16 synch_mode;
    Int16 synch_offset;
    Int16 synch_micro_sleep;
    Int16 point_to_ban;
    Int16 point_to_duration;
};

// The offsets below are built on these widths, and the helpers in rcg/util.cpp copy exactly 2 or 4
// bytes.
static_assert(sizeof(Int16) == 2 && sizeof(Int32) == 4, "record integer sizes");

// 2 bytes of id, 2 of padding and 21 fields of 4 bytes make 88.
static_assert(sizeof(player_type_t) == 88, "player_type_t layout");
static_assert(offsetof(player_type_t, player_speed_max) == 4, "player_type_t layout");
static_assert(offsetof(player_type_t, effort_min) == 44, "player_type_t layout");
static_assert(offsetof(player_type_t, sparelong10) == 84, "player_type_t layout");

// 6 bytes of 16-bit fields, 2 of padding, 26 x 4 and 10 x 2 make 132.
static_assert(sizeof(player_params_t) == 132, "player_params_t layout");
static_assert(offsetof(player_params_t, pt_max) == 4, "player_params_t layout");
static_assert(offsetof(player_params_t, player_speed_max_delta_min) == 8, "player_params_t layout");
static_assert(offsetof(player_params_t, random_seed) == 72, "player_params_t layout");
static_assert(offsetof(player_params_t, allow_mult_default_type) == 112, "player_params_t layout");
static_assert(offsetof(player_params_t, spareshort10) == 130, "player_params_t layout");

// The checks pin the size and places where the field width changes. Two neighbours of the same
// width could be swapped without failing any of them, so the order inside a run has to be kept by
// hand.
static_assert(sizeof(server_params_t) == 396, "server_params_t layout");
static_assert(offsetof(server_params_t, team_actuator_noise) == 84, "server_params_t layout");
static_assert(offsetof(server_params_t, player_rand_factor_l) == 88, "server_params_t layout");
static_assert(offsetof(server_params_t, goalie_max_moves) == 220, "server_params_t layout");
static_assert(offsetof(server_params_t, corner_kick_margin) == 224, "server_params_t layout");
// This pair of checks spans a gap: 280 + 2 is 282, and alignment moves the next field to 284.
static_assert(offsetof(server_params_t, kickoff_offside) == 280, "server_params_t layout");
static_assert(offsetof(server_params_t, offside_kick_margin) == 284, "server_params_t layout");
// Here the widths meet without a gap: 334 + 2 is 336.
static_assert(offsetof(server_params_t, online_coach_look_step) == 334, "server_params_t layout");
static_assert(offsetof(server_params_t, slowness_on_top_for_left_team) == 336,
              "server_params_t layout");
static_assert(offsetof(server_params_t, start_goal_l) == 376, "server_params_t layout");
static_assert(offsetof(server_params_t, point_to_duration) == 394, "server_params_t layout");

}  // namespace rcg
}  // namespace tulk

#endif
