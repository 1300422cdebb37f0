/*
 * Holds the server and player parameters as ordered name and value texts and writes them in the
 * form a protocol version expects. The default tables are parsed from messages in the named form,
 * and callers may change single values with set. From version 8 a table is written as named pairs,
 * filtered by the version in which each key appeared; below that it becomes a bare list of values
 * in a fixed order, for which the server table is first copied and given some derived values.
 * Values stay text throughout, so an unchanged parameter goes out exactly as it was written.
 */
#include "param_table.h"

#include <cstdlib>
#include <sstream>

namespace practice {

namespace {

// The pairs are in alphabetical order, which named() sends unchanged and on which ParamTable::set
// relies to find the place of a new name. Text values keep their quotes, since they are sent back
// with them.
const char * const SERVER_PARAM_TEXT =
    "(server_param (audio_cut_dist 50)(auto_mode 1)(back_dash_rate 0.7)(back_passes 1)"
    "(ball_accel_max 2.7)(ball_decay 0.94)(ball_rand 0.05)(ball_size 0.085)(ball_speed_max 3)"
    "(ball_stuck_area 3)(ball_weight 0.2)(catch_ban_cycle 5)(catch_probability 1)"
    "(catchable_area_l 1.2)(catchable_area_w 1)(ckick_margin 1)(clang_advice_win 1)"
    "(clang_define_win 1)(clang_del_win 1)(clang_info_win 1)(clang_mess_delay 50)"
    "(clang_mess_per_cycle 1)(clang_meta_win 1)(clang_rule_win 1)(clang_win_size 300)(coach 0)"
    "(coach_port 6001)(coach_w_referee 0)(connect_wait 600)(control_radius 2)(dash_angle_step 1)"
    "(dash_power_rate 0.006)(drop_ball_time 100)(effort_dec 0.005)(effort_dec_thr 0.3)"
    "(effort_inc 0.01)(effort_inc_thr 0.6)(effort_init 1)(effort_min 0.6)(extra_half_time 100)"
    "(extra_stamina 50)(fixed_teamname_l \"\")(fixed_teamname_r \"\")(forbid_kick_off_offside 1)"
    "(foul_cycles 5)(foul_detect_probability 0.5)(foul_exponent 10)(free_kick_faults 1)"
    "(freeform_send_period 20)(freeform_wait_period 600)(fullstate_l 0)(fullstate_r 0)"
    "(game_log_compression 0)(game_log_dated 1)(game_log_dir \"./logs\")(game_log_fixed 1)"
    "(game_log_fixed_name \"match\")(game_log_version 3)(game_logging 1)(game_over_wait 50)"
    "(goal_width 14.02)(goalie_max_moves 2)(golden_goal 0)(half_time 300)(hear_decay 1)(hear_inc 1)"
    "(hear_max 1)(illegal_defense_dist_x 16.5)(illegal_defense_duration 20)(illegal_defense_number 0)"
    "(illegal_defense_width 40.32)(inertia_moment 5)(keepaway 0)(keepaway_length 20)"
    "(keepaway_log_dated 1)(keepaway_log_dir \"./logs\")(keepaway_log_fixed 0)"
    "(keepaway_log_fixed_name \"rcssserver\")(keepaway_logging 0)(keepaway_start -1)(keepaway_width 20)"
    "(kick_off_wait 100)(kick_power_rate 0.027)(kick_rand 0.1)(kick_rand_factor_l 1)"
    "(kick_rand_factor_r 1)(kickable_margin 0.7)(landmark_file \"~/.rcssserver-landmark.xml\")"
    "(log_date_format \"%Y%m%d%H%M%S-\")(log_times 0)(max_back_tackle_power 0)(max_catch_angle 90)"
    "(max_dash_angle 180)(max_dash_power 100)(max_goal_kicks 3)(max_tackle_power 100)(maxmoment 180)"
    "(maxneckang 90)(maxneckmoment 180)(maxpower 100)(min_catch_angle -90)(min_dash_angle -180)"
    "(min_dash_power 0)(minmoment -180)(minneckang -90)(minneckmoment -180)(minpower -100)"
    "(nr_extra_halfs 0)(nr_normal_halfs 2)(offside_active_area_size 2.5)(offside_kick_margin 9.15)"
    "(olcoach_port 6002)(old_coach_hear 0)(pen_allow_mult_kicks 1)(pen_before_setup_wait 10)"
    "(pen_coach_moves_players 1)(pen_dist_x 42.5)(pen_max_extra_kicks 5)(pen_max_goalie_dist_x 14)"
    "(pen_nr_kicks 5)(pen_random_winner 0)(pen_ready_wait 10)(pen_setup_wait 70)(pen_taken_wait 150)"
    "(penalty_shoot_outs 0)(player_accel_max 1)(player_decay 0.4)(player_rand 0.1)(player_size 0.3)"
    "(player_speed_max 1.05)(player_speed_max_min 0.75)(player_weight 60)(point_to_ban 5)"
    "(point_to_duration 20)(port 6000)(prand_factor_l 1)(prand_factor_r 1)(profile 0)"
    "(proper_goal_kicks 0)(quantize_step 0.1)(quantize_step_l 0.01)(record_messages 1)"
    "(recover_dec 0.002)(recover_dec_thr 0.3)(recover_init 1)(recover_min 0.5)(recv_step 10)"
    "(red_card_probability 0)(say_coach_cnt_max 128)(say_coach_msg_size 128)(say_msg_size 10)"
    "(send_comms 0)(send_step 150)(send_vi_step 100)(sense_body_step 100)(side_dash_rate 0.4)"
    "(simulator_step 100)(slow_down_factor 1)(slowness_on_top_for_left_team 1)"
    "(slowness_on_top_for_right_team 1)(stamina_capacity 130600)(stamina_inc_max 45)"
    "(stamina_max 8000)(start_goal_l 0)(start_goal_r 0)(stopped_ball_vel 0.01)(synch_micro_sleep 1)"
    "(synch_mode 0)(synch_offset 60)(synch_see_offset 0)(tackle_back_dist 0)(tackle_cycles 10)"
    "(tackle_dist 2)(tackle_exponent 6)(tackle_power_rate 0.027)(tackle_rand_factor 2)"
    "(tackle_width 1.25)(team_actuator_noise 0)(team_l_start \"\")(team_r_start \"\")"
    "(text_log_compression 0)(text_log_dated 1)(text_log_dir \"./logs\")(text_log_fixed 1)"
    "(text_log_fixed_name \"match\")(text_logging 1)(use_offside 1)(verbose 0)(visible_angle 90)"
    "(visible_distance 3)(wind_ang 0)(wind_dir 0)(wind_force 0)(wind_none 0)(wind_rand 0)"
    "(wind_random 0))";

// The values of pt_max, subs_max and random_seed equal the defaults of the matching fields in
// ServerOptions.
const char * const PLAYER_PARAM_TEXT =
    "(player_param (allow_mult_default_type 0)(catchable_area_l_stretch_max 1.3)"
    "(catchable_area_l_stretch_min 1)(dash_power_rate_delta_max 0)(dash_power_rate_delta_min 0)"
    "(effort_max_delta_factor -0.004)(effort_min_delta_factor -0.004)(extra_stamina_delta_max 50)"
    "(extra_stamina_delta_min 0)(foul_detect_probability_delta_factor 0)"
    "(inertia_moment_delta_factor 25)(kick_power_rate_delta_max 0)(kick_power_rate_delta_min 0)"
    "(kick_rand_delta_factor 1)(kickable_margin_delta_max 0.1)(kickable_margin_delta_min -0.1)"
    "(new_dash_power_rate_delta_max 0.0008)(new_dash_power_rate_delta_min -0.0012)"
    "(new_stamina_inc_max_delta_factor -6000)(player_decay_delta_max 0.1)"
    "(player_decay_delta_min -0.1)(player_size_delta_factor -100)(player_speed_max_delta_max 0)"
    "(player_speed_max_delta_min 0)(player_types 18)(pt_max 1)(random_seed 1)"
    "(stamina_inc_max_delta_factor 0)(subs_max 3))";

// The values of the positional server_param message, in its order. The
// names in brackets are values that the named message does not carry.
const std::vector<std::string> & serverParamOrder()
{
    // Built once, on the first call. The positional message carries no names, so a name added,
    // dropped or moved here shifts the meaning of the values after it for the receiver. With the
    // default table the message starts "(server_param 14.02 5 0.3 0.4".
    static const std::vector<std::string> order = {
        "goal_width",
        "inertia_moment",
        "player_size",
        "player_decay",
        "player_rand",
        "player_weight",
        "player_speed_max",
        "player_accel_max",
        "stamina_max",
        "stamina_inc_max",
        "recover_init",
        "recover_dec_thr",
        "recover_min",
        "recover_dec",
        "effort_init",
        "effort_dec_thr",
        "effort_min",
        "effort_dec",
        "effort_inc_thr",
        "effort_inc",
        "kick_rand",
        "team_actuator_noise",
        "prand_factor_l",
        "prand_factor_r",
        "kick_rand_factor_l",
        "kick_rand_factor_r",
        "ball_size",
        "ball_decay",
        "ball_rand",
        "ball_weight",
        "ball_speed_max",
        "ball_accel_max",
        "dash_power_rate",
        "kick_power_rate",
        "kickable_margin",
        "control_radius",
        "[control_radius_width]",
        "maxpower",
        "minpower",
        "maxmoment",
        "minmoment",
        "maxneckmoment",
        "minneckmoment",
        "maxneckang",
        "minneckang",
        "visible_angle",
        "visible_distance",
        "wind_dir",
        "wind_force",
        "wind_ang",
        "wind_rand",
        "[kickable_area]",
        "catchable_area_l",
        "catchable_area_w",
        "catch_probability",
        "goalie_max_moves",
        "ckick_margin",
        "offside_active_area_size",
        "wind_none",
        "wind_random",
        "say_coach_cnt_max",
        "say_coach_msg_size",
        "clang_win_size",
        "clang_define_win",
        "clang_meta_win",
        "clang_advice_win",
        "clang_info_win",
        "clang_mess_delay",
        "clang_mess_per_cycle",
        "half_time",
        "simulator_step",
        "send_step",
        "recv_step",
        "sense_body_step",
        "[lcm_step]",
        "say_msg_size",
        "hear_max",
        "hear_inc",
        "hear_decay",
        "catch_ban_cycle",
        "slow_down_factor",
        "use_offside",
        "forbid_kick_off_offside",
        "offside_kick_margin",
        "audio_cut_dist",
        "quantize_step",
        "quantize_step_l",
        "[dir_quantize_step]",
        "[dist_quantize_step_l]",
        "[dist_quantize_step_r]",
        "[landmark_dist_quantize_step_l]",
        "[landmark_dist_quantize_step_r]",
        "[dir_quantize_step_l]",
        "[dir_quantize_step_r]",
        "coach",
        "coach_w_referee",
        "old_coach_hear",
        "send_vi_step",
        "start_goal_l",
        "start_goal_r",
        "fullstate_l",
        "fullstate_r",
        "drop_ball_time",
    };
    return order;
}

const std::vector<std::string> & playerParamOrder()
{
    // Unlike the server's list it has no bracketed names, so the player table can be written
    // without derived values. With the defaults the message starts "(player_param 18 3 1 0 0 0
    // -0.1".
    static const std::vector<std::string> order = {
        "player_types",
        "subs_max",
        "pt_max",
        "player_speed_max_delta_min",
        "player_speed_max_delta_max",
        "stamina_inc_max_delta_factor",
        "player_decay_delta_min",
        "player_decay_delta_max",
        "inertia_moment_delta_factor",
        "dash_power_rate_delta_min",
        "dash_power_rate_delta_max",
        "player_size_delta_factor",
        "kickable_margin_delta_min",
        "kickable_margin_delta_max",
        "kick_rand_delta_factor",
        "extra_stamina_delta_min",
        "extra_stamina_delta_max",
        "effort_max_delta_factor",
        "effort_min_delta_factor",
    };
    return order;
}

// Adds the values that only the positional form carries.
ParamTable withDerivedValues(ParamTable params)
{
    // params is a copy, so the bracketed names never reach the caller's table, where named() would
    // send them as if they were real keys. With the defaults this value is 2 - 0.3 = 1.7.
    params.set("[control_radius_width]",
               params.real("control_radius") - params.real("player_size"));
    // With the defaults this is 0.7 + 0.085 + 0.3 = 1.085. Both sums are taken from the table at
    // the time of the call, so they follow earlier changes to its values.
    params.set("[kickable_area]", params.real("kickable_margin") + params.real("ball_size")
                                      + params.real("player_size"));
    params.set("[lcm_step]", "300");
    for (const char * name :
         {"[dir_quantize_step]", "[dist_quantize_step_l]", "[dist_quantize_step_r]",
          "[dir_quantize_step_l]", "[dir_quantize_step_r]"}) {
        params.set(name, "0.1");
    }
    params.set("[landmark_dist_quantize_step_l]", "0.01");
    params.set("[landmark_dist_quantize_step_r]", "0.01");
    return params;
}

// The keys that came after the named form, by message: those newer than
// protocol 9 and older than 18 are all sent from 14, the version of the
// newer player_param keys.
struct NewerKey {
    // The tag is part of the key because one name can occur in several messages with different
    // versions: kick_power_rate dates from 14 in player_type but has no row for server_param,
    // where it counts as 8.
    const char * tag_;
    const char * name_;
    // The lowest protocol version that receives the key; that version itself is included.
    double since_;
};

// A key without a row here is sent to each version that gets the named form, so a newly added
// parameter needs a row if older clients are not to see it. The order of the rows does not matter,
// as a tag and name pair occurs once.
const NewerKey NEWER_KEYS[] = {
    {"player_param", "allow_mult_default_type", 12.0},
    {"player_param", "catchable_area_l_stretch_max", 14.0},
    {"player_param", "catchable_area_l_stretch_min", 14.0},
    {"player_param", "foul_detect_probability_delta_factor", 14.0},
    {"player_param", "kick_power_rate_delta_max", 14.0},
    {"player_param", "kick_power_rate_delta_min", 14.0},
    {"server_param", "back_dash_rate", 14.0},
    {"server_param", "ball_stuck_area", 14.0},
    {"server_param", "dash_angle_step", 14.0},
    {"server_param", "extra_half_time", 14.0},
    {"server_param", "extra_stamina", 14.0},
    {"server_param", "fixed_teamname_l", 14.0},
    {"server_param", "fixed_teamname_r", 14.0},
    {"server_param", "foul_cycles", 14.0},
    {"server_param", "foul_detect_probability", 14.0},
    {"server_param", "foul_exponent", 14.0},
    {"server_param", "golden_goal", 14.0},
    {"server_param", "illegal_defense_dist_x", 14.0},
    {"server_param", "illegal_defense_duration", 14.0},
    {"server_param", "illegal_defense_number", 14.0},
    {"server_param", "illegal_defense_width", 14.0},
    {"server_param", "max_back_tackle_power", 14.0},
    {"server_param", "max_catch_angle", 14.0},
    {"server_param", "max_dash_angle", 14.0},
    {"server_param", "max_dash_power", 14.0},
    {"server_param", "max_tackle_power", 14.0},
    {"server_param", "min_catch_angle", 14.0},
    {"server_param", "min_dash_angle", 14.0},
    {"server_param", "min_dash_power", 14.0},
    {"server_param", "player_speed_max_min", 14.0},
    {"server_param", "red_card_probability", 14.0},
    {"server_param", "side_dash_rate", 14.0},
    {"server_param", "stamina_capacity", 14.0},
    {"server_param", "synch_see_offset", 14.0},
    {"server_param", "tackle_rand_factor", 14.0},
    {"player_type", "kick_power_rate", 14.0},
    {"player_type", "foul_detect_probability", 14.0},
    {"player_type", "catchable_area_l_stretch", 14.0},
    {"player_type", "unum_far_length", 18.0},
    {"player_type", "unum_too_far_length", 18.0},
    {"player_type", "team_far_length", 18.0},
    {"player_type", "team_too_far_length", 18.0},
    {"player_type", "player_max_observation_length", 18.0},
    {"player_type", "ball_vel_far_length", 18.0},
    {"player_type", "ball_vel_too_far_length", 18.0},
    {"player_type", "ball_max_observation_length", 18.0},
    {"player_type", "flag_chg_far_length", 18.0},
    {"player_type", "flag_chg_too_far_length", 18.0},
    {"player_type", "flag_max_observation_length", 18.0},
};

}  // namespace

// Looks the key up by message tag and name together and returns the first version that carries it.
// For example, allow_mult_default_type in player_param gives 12, so a client of version 11 does
// not get it.
double keySince(const std::string & tag, const std::string & name)
{
    for (const NewerKey & key : NEWER_KEYS) {
        if (tag == key.tag_ && name == key.name_) {
            return key.since_;
        }
    }
    // Keys without a row count as old as the named form itself, and so does a misspelt or unknown
    // name; no error is reported.
    return 8.0;
}

std::string realText(double value)
{
    std::ostringstream os;
    // The stream's default format keeps six significant digits and drops trailing zeros: 130600
    // stays 130600, 1.0 becomes 1 and a third becomes 0.333333. Larger values such as 1234567 turn
    // into exponent form, 1.23457e+06.
    os << value;
    return os.str();
}

// Reads a message of the form "(tag (name value)(name value)...)" by searching for the next
// bracket or blank. A text without an opening bracket and a following blank leaves both the tag
// and the list empty. A pair that is cut off ends the reading, and the pairs before it are kept.
ParamTable::ParamTable(const std::string & named_message)
{
    std::string::size_type pos = named_message.find('(');
    std::string::size_type end = named_message.find(' ', pos);
    if (pos == std::string::npos || end == std::string::npos) {
        return;
    }
    M_tag = named_message.substr(pos + 1, end - pos - 1);
    pos = named_message.find('(', end);
    while (pos != std::string::npos) {
        std::string::size_type blank = named_message.find(' ', pos);
        if (blank == std::string::npos) {
            break;
        }
        std::string::size_type close = named_message.find(')', blank);
        // A quoted value may itself contain a closing bracket, so the end of the pair is sought
        // after the closing quote. The search starts at blank + 2, just past the opening quote, so
        // that an empty pair of quotes is found as well. If the closing quote is missing, both
        // searches find nothing and the loop ends below.
        if (named_message.compare(blank + 1, 1, "\"") == 0) {
            close = named_message.find(')', named_message.find('"', blank + 2));
        }
        if (close == std::string::npos) {
            break;
        }
        // The value is stored with its quotes, so named() can write it back without knowing which
        // parameters are texts.
        M_pairs.emplace_back(named_message.substr(pos + 1, blank - pos - 1),
                             named_message.substr(blank + 1, close - blank - 1));
        pos = named_message.find('(', close);
    }
}

// Returns a reference into the table, or to a shared empty string when the name is absent. A later
// set() that inserts a name may move the stored pairs and leave the reference dangling, so copy
// the text if the table is going to change.
const std::string & ParamTable::text(const std::string & name) const
{
    static const std::string empty;
    for (const auto & pair : M_pairs) {
        if (pair.first == name) {
            return pair.second;
        }
    }
    return empty;
}

// An absent name, or a value that does not start with a number, gives 0 without an error. A quoted
// value also gives 0, because the quote is part of the text.
double ParamTable::real(const std::string & name) const
{
    return std::strtod(text(name).c_str(), nullptr);
}

// Replaces the value in place if the name exists; otherwise inserts a pair, so a name set twice
// does not appear twice in the message.
void ParamTable::set(const std::string & name, const std::string & value)
{
    for (auto & pair : M_pairs) {
        if (pair.first == name) {
            pair.second = value;
            return;
        }
    }
    // Finds the first name that does not sort before the new one, which keeps an ordered table
    // ordered. Bracketed names land at the front, since '[' sorts before the lower-case letters.
    auto pos = M_pairs.begin();
    while (pos != M_pairs.end() && pos->first < name) {
        ++pos;
    }
    M_pairs.emplace(pos, name, value);
}

void ParamTable::set(const std::string & name, double value)
{
    set(name, realText(value));
}

// Writes the pairs in table order, each with its own brackets and with no blank between them, the
// same layout that the constructor reads. The result can therefore be parsed into a table again.
std::string ParamTable::named(double version) const
{
    std::string msg = "(" + M_tag + " ";
    for (const auto & pair : M_pairs) {
        // Version 12 gets allow_mult_default_type but not the keys of version 14. A key that is
        // too new is left out altogether, not sent with a default.
        if (keySince(M_tag, pair.first) <= version) {
            msg += "(" + pair.first + " " + pair.second + ")";
        }
    }
    return msg + ")";
}

// Writes just the values, in the order of names and separated by blanks; pairs of the table that
// names does not list are dropped silently.
std::string ParamTable::positional(const std::vector<std::string> & names) const
{
    std::string msg = "(" + M_tag;
    for (const std::string & name : names) {
        // A name missing from the table adds only a blank, and a reader that splits at blanks
        // would then take each later value for the one before it. The table must therefore hold
        // every listed name.
        msg += " " + text(name);
    }
    return msg + ")";
}

ParamTable defaultServerParams()
{
    // Parses the text anew on each call, so a caller can change its table without affecting
    // others.
    return ParamTable(SERVER_PARAM_TEXT);
}

ParamTable defaultPlayerParams()
{
    return ParamTable(PLAYER_PARAM_TEXT);
}

std::string serverParamMessage(const ParamTable & params, double version)
{
    // Exactly 8 already gets the named form; 7.9 would still get the positional one. As the keys
    // without a row in NEWER_KEYS count as 8, they pass the filter of named() for each version
    // that gets here.
    if (version >= 8.0) {
        return params.named(version);
    }
    // The derived values are added at the last moment, on a copy, so they match the parameters as
    // they stand now and the named form stays free of them.
    return withDerivedValues(params).positional(serverParamOrder());
}

std::string playerParamMessage(const ParamTable & params, double version)
{
    if (version >= 8.0) {
        return params.named(version);
    }
    // All names of this order are ordinary keys of the default player table, so no derived values
    // are needed. Keys outside the order, such as random_seed, do not reach these older clients.
    return params.positional(playerParamOrder());
}

}  // namespace practice
