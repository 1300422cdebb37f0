/*
 * Fills the settings with defaults and then offers them to a ParamMap as named options. The map is
 * given the members' addresses, so a parsed value goes straight into this object, which must stay
 * in place while the map is in use. A setting that no option changes keeps its default. A new
 * setting needs both its default and its option added here.
 */
#include <tulk/coach/coach_config.h>

#include <tulk/param/param_map.h>

namespace tulk {

CoachConfig::CoachConfig()
{
    setDefaultParam();
}

// Gives every member a value: the numbers and bools have no initialisers in the class and would
// otherwise be indeterminate.
void CoachConfig::setDefaultParam()
{
    M_team_name = "TAMBER_base";
    M_version = 9.4;
    M_coach_name = "Coach_base";
    M_use_coach_name = false;
    M_interval_msec = 50;
    M_server_wait_seconds = 5;
    M_rcssserver_host = "localhost";
    // This assignment passes no check; the range 1 to 65535 is attached to the option in
    // createParamMap(), and 6002 lies within it.
    M_rcssserver_port = 6002;
    M_compression = -1;
    M_use_eye = true;
    M_hear_say = true;
    M_analyze_player_type = true;
    M_use_advise = true;
    M_use_freeform = true;
    M_use_hetero = true;
    M_use_team_graphic = false;
    M_max_team_graphic_per_cycle = 32;
    M_team_graphic_file = "";
    M_log_dir = "/tmp";
    M_log_ext = ".log";
    // The debug settings all start false and are bound through BoolSwitch, unlike bools such as
    // use_eye, which are bound by plain pointer.
    M_debug = false;
    M_debug_system = false;
    M_debug_sensor = false;
    M_debug_world = false;
    M_debug_action = false;
    M_debug_intercept = false;
    M_debug_kick = false;
    M_debug_dribble = false;
    M_debug_pass = false;
    M_debug_cross = false;
    M_debug_shoot = false;
    M_debug_clear = false;
    M_debug_team = false;
    M_debug_role = false;
}

// Option names can differ from the members': "host" fills M_rcssserver_host. Only team_name,
// version and host get a letter as second name.
void CoachConfig::createParamMap(ParamMap & param_map)
{
    // clang-format off
    param_map.add()
        ("team_name", "t", &M_team_name, "")
        ("version", "v", &M_version, "")
        ("coach_name", "", &M_coach_name, "")
        ("use_coach_name", "", &M_use_coach_name, "")
        ("interval_msec", "", &M_interval_msec, "")
        ("server_wait_seconds", "", &M_server_wait_seconds, "")
        ("host", "h", &M_rcssserver_host, "")
        ("port", "", IntRange(&M_rcssserver_port, 1, 65535), "")
        ("compression", "", &M_compression, "")
        ("use_eye", "", &M_use_eye, "")
        ("hear_say", "", &M_hear_say, "")
        ("analyze_player_type", "", &M_analyze_player_type, "")
        ("use_advise", "", &M_use_advise, "")
        ("use_freeform", "", &M_use_freeform, "")
        ("use_hetero", "", &M_use_hetero, "")
        ("use_team_graphic", "", &M_use_team_graphic, "")
        ("max_team_graphic_per_cycle", "", &M_max_team_graphic_per_cycle, "")
        ("team_graphic_file", "", &M_team_graphic_file, "")
        ("log_dir", "", &M_log_dir, "")
        ("log_ext", "", &M_log_ext, "")
        ("debug", "", BoolSwitch(&M_debug), "")
        ("debug_system", "", BoolSwitch(&M_debug_system), "")
        ("debug_sensor", "", BoolSwitch(&M_debug_sensor), "")
        ("debug_world", "", BoolSwitch(&M_debug_world), "")
        ("debug_action", "", BoolSwitch(&M_debug_action), "")
        ("debug_intercept", "", BoolSwitch(&M_debug_intercept), "")
        ("debug_kick", "", BoolSwitch(&M_debug_kick), "")
        ("debug_dribble", "", BoolSwitch(&M_debug_dribble), "")
        ("debug_pass", "", BoolSwitch(&M_debug_pass), "")
        ("debug_cross", "", BoolSwitch(&M_debug_cross), "")
        ("debug_shoot", "", BoolSwitch(&M_debug_shoot), "")
        ("debug_clear", "", BoolSwitch(&M_debug_clear), "")
        ("debug_team", "", BoolSwitch(&M_debug_team), "")
        ("debug_role", "", BoolSwitch(&M_debug_role), "");
    // clang-format on
}

}  // namespace tulk
