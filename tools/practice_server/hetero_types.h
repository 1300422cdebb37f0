// The heterogeneous player types of one match: the default type 0 from the
// server parameters and the others drawn with the match's seed from the
// ranges of the player parameters, kept apart in decay so that the types can
// be told apart from the players' motion; and the "player_type" message
// that announces each to a coach.
#ifndef PRACTICE_SERVER_HETERO_TYPES_H
#define PRACTICE_SERVER_HETERO_TYPES_H

#include "param_table.h"

#include <random>
#include <string>
#include <vector>

namespace practice {

struct SimType {
    int id_ = 0;
    double player_speed_max_ = 0.0;
    double stamina_inc_max_ = 0.0;
    double player_decay_ = 0.0;
    double inertia_moment_ = 0.0;
    double dash_power_rate_ = 0.0;
    double player_size_ = 0.0;
    double kickable_margin_ = 0.0;
    double kick_rand_ = 0.0;
    double extra_stamina_ = 0.0;
    double effort_max_ = 0.0;
    double effort_min_ = 0.0;
    double kick_power_rate_ = 0.0;
    double foul_detect_probability_ = 0.0;
    double catchable_area_l_stretch_ = 1.0;
    double kickable_area_ = 0.0;  // player_size + kickable_margin + ball_size
};

// player_types types; every value is exactly what a coach reads back from
// the six significant digits of the messages.
std::vector<SimType> generateTypes(const ParamTable & server_params,
                                   const ParamTable & player_params, std::mt19937 & rng);

// The "player_type" message for a coach of the given protocol version: the
// named form from 8 with the attributes the version knows, the positional
// form before.
std::string playerTypeMessage(const SimType & type, double version);

}  // namespace practice

#endif
