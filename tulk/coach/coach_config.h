// The coach agent's settings: who it is towards the server, where the server
// is, how long it waits, which sensors and behaviours are on, and the debug
// log switches. Every setting is registered as a named option so that it can
// be given on the command line or in a configuration file; after start-up the
// agent only reads them through the accessors.
#ifndef TULK_COACH_COACH_CONFIG_H
#define TULK_COACH_COACH_CONFIG_H

#include <string>

namespace tulk {

class ParamMap;

class CoachConfig {
public:
    CoachConfig();

    // Registers every option on the map, in the order the help lists them.
    void createParamMap(ParamMap & param_map);

    const std::string & teamName() const { return M_team_name; }
    const double & version() const { return M_version; }
    const std::string & coachName() const { return M_coach_name; }
    bool useCoachName() const { return M_use_coach_name; }
    int intervalMSec() const { return M_interval_msec; }
    int serverWaitSeconds() const { return M_server_wait_seconds; }
    const std::string & host() const { return M_rcssserver_host; }
    int port() const { return M_rcssserver_port; }
    int compression() const { return M_compression; }
    bool useEye() const { return M_use_eye; }
    bool hearSay() const { return M_hear_say; }
    bool analyzePlayerType() const { return M_analyze_player_type; }
    bool useAdvise() const { return M_use_advise; }
    bool useFreeform() const { return M_use_freeform; }
    bool useHetero() const { return M_use_hetero; }
    bool useTeamGraphic() const { return M_use_team_graphic; }
    int maxTeamGraphicPerCycle() const { return M_max_team_graphic_per_cycle; }
    // The XPM file of the team logo; empty for none.
    const std::string & teamGraphicFile() const { return M_team_graphic_file; }
    const std::string & logDir() const { return M_log_dir; }
    const std::string & logExt() const { return M_log_ext; }
    bool debug() const { return M_debug; }
    bool debugSystem() const { return M_debug_system; }
    bool debugSensor() const { return M_debug_sensor; }
    bool debugWorld() const { return M_debug_world; }
    bool debugAction() const { return M_debug_action; }
    bool debugIntercept() const { return M_debug_intercept; }
    bool debugKick() const { return M_debug_kick; }
    bool debugDribble() const { return M_debug_dribble; }
    bool debugPass() const { return M_debug_pass; }
    bool debugCross() const { return M_debug_cross; }
    bool debugShoot() const { return M_debug_shoot; }
    bool debugClear() const { return M_debug_clear; }
    bool debugTeam() const { return M_debug_team; }
    bool debugRole() const { return M_debug_role; }

private:
    void setDefaultParam();

    std::string M_team_name;
    double M_version;
    std::string M_coach_name;
    bool M_use_coach_name;
    int M_interval_msec;
    int M_server_wait_seconds;
    std::string M_rcssserver_host;
    int M_rcssserver_port;
    int M_compression;
    bool M_use_eye;
    bool M_hear_say;
    bool M_analyze_player_type;
    bool M_use_advise;
    bool M_use_freeform;
    bool M_use_hetero;
    bool M_use_team_graphic;
    int M_max_team_graphic_per_cycle;
    std::string M_team_graphic_file;
    std::string M_log_dir;
    std::string M_log_ext;
    bool M_debug;
    bool M_debug_system;
    bool M_debug_sensor;
    bool M_debug_world;
    bool M_debug_action;
    bool M_debug_intercept;
    bool M_debug_kick;
    bool M_debug_dribble;
    bool M_debug_pass;
    bool M_debug_cross;
    bool M_debug_shoot;
    bool M_debug_clear;
    bool M_debug_team;
    bool M_debug_role;
};

}  // namespace tulk

#endif
