// The heterogeneous player types of one match: the default type 0 from the
// server parameters and the others drawn with the match's seed from the
// ranges of the player parameters, kept apart in decay so that the types can
// be told apart from the players' motion.
#ifndef PRACTICE_SERVER_HETERO_TYPES_H
#define PRACTICE_SERVER_HETERO_TYPES_H

#include "param_table.h"

#include <random>
#include <string>
#include <vector>

namespace practice {

struct HeteroType {
    int id_ = 0;
    double player_speed_max_ = 1.05;
    double stamina_inc_max_ = 45.0;
    double player_decay_ = 0.4;
    double inertia_moment_ = 5.0;
    double dash_power_rate_ = 0.006;
    double player_size_ = 0.3;
    double kickable_margin_ = 0.7;
    double kick_rand_ = 0.1;
    double extra_stamina_ = 50.0;
    double effort_max_ = 1.0;
    double effort_min_ = 0.6;
    double kickable_area_ = 1.085;  // player size + kickable margin + ball size
};

std::vector<HeteroType> generateTypes(const ParamTable & server, const ParamTable & player,
                                      std::mt19937 & rng);

// The "player_type" message for a coach of the given protocol version.
std::string playerTypeMessage(const HeteroType & type, double version);

}

#endif
