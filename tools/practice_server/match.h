// One simulated match: the 22 players with their true heterogeneous types,
// the ball, the referee's sequence of play modes (stopped cycles before each
// kick-off, set plays, faults, goals, half time and the end), the opponents'
// own substitutions and the server's limits on the coach's substitutions.
// Each step produces the messages that the coach receives before the view.
#ifndef PRACTICE_SERVER_MATCH_H
#define PRACTICE_SERVER_MATCH_H

#include "hetero_types.h"
#include "motion.h"
#include "options.h"
#include "param_table.h"
#include "referee.h"
#include "team_play.h"
#include "team_types.h"
#include "texts.h"

#include <random>
#include <string>
#include <vector>

namespace practice {

struct SubstitutionResult {
    bool accepted_ = false;
    std::string reply_;  // the acknowledgement on success, the warning or error otherwise
};

class Match {
public:
    Match(const ServerOptions & options, const ParamTable & server_params,
          const ParamTable & player_params);

    const std::vector<SimType> & types() const { return M_types; }
    const PlayModeState & playMode() const { return M_play_mode; }
    long cycle() const { return M_cycle; }
    long stopped() const { return M_stopped; }
    // The cycle in which the current play on began.
    long playOnStart() const { return M_playon_start; }
    bool over() const { return M_play_mode.mode_ == Mode::TimeOver; }
    tulk::SideID ourSide() const { return M_our_side; }
    const TeamNames & names() const { return M_names; }

    // The coach has connected as our_name; the opponents have already made
    // some substitutions, whose notices are returned.
    std::vector<std::string> start(const std::string & our_name);

    // Runs one cycle (or one still view while the clock stands still) and
    // appends the messages of that cycle that precede its view.
    void step(std::vector<std::string> * out);

    std::string view(double version) const;
    // "in_field", "goal_l", "goal_r" or "out_of_field".
    std::string ballStatus() const;

    // The coach's request to give our player unum the type, answered as the
    // server of the options' version answers it.
    SubstitutionResult substitute(int unum, int type);

    int trueType(tulk::SideID side, int unum) const;
    // The true types of both teams in one line; takeTypesChanged tells
    // whether they changed since the last call.
    std::string typesLine() const;
    bool takeTypesChanged();

private:
    SimPlayer & player(tulk::SideID side, int unum);
    void placeFormation();
    void announce(std::vector<std::string> * out, long cycle, const PlayModeState & mode);
    void stepStill(std::vector<std::string> * out);
    void stepRunning(std::vector<std::string> * out);
    void leaveStillMode(std::vector<std::string> * out);
    void completeTeams(std::vector<std::string> * out);
    TeamTypes & team(tulk::SideID side);
    void judgeBall(std::vector<std::string> * out);
    void maybeFault(std::vector<std::string> * out);
    void chargeFoul(tulk::SideID offender);
    void maybeOpponentSubstitution(std::vector<std::string> * out);
    bool substituteOpponent(std::vector<std::string> * out);
    void playersSay(std::vector<std::string> * out);
    int stillWait() const;

    ServerOptions M_options;
    std::mt19937 M_rng;
    Motion M_motion;
    TeamPlay M_team_play;
    std::vector<SimType> M_types;
    TypeLimits M_limits;
    double M_goal_half_width;
    double M_ball_speed_max;

    TeamNames M_names;
    tulk::SideID M_our_side;
    std::vector<SimPlayer> M_players;
    TeamTypes M_left_types;
    TeamTypes M_right_types;
    SimBall M_ball;
    PlayModeState M_play_mode;
    long M_cycle = 0;
    long M_stopped = 0;
    long M_playon_start = 0;
    int M_still_views = 0;
    int M_half = 1;
    int M_score_left = 0;
    int M_score_right = 0;
    tulk::SideID M_last_kicker = tulk::LEFT;
    int M_faults = 0;
    int M_half_goals = 0;
    bool M_types_changed = true;
};

}  // namespace practice

#endif
