// What our simulated players say: a few say-message items (ball, player,
// goalie, lines, requests and free text) encoded as the players encode them,
// heard by the coach in the players' hear messages.
#ifndef PRACTICE_SERVER_SAY_ITEMS_H
#define PRACTICE_SERVER_SAY_ITEMS_H

#include "motion.h"

#include <random>
#include <string>
#include <vector>

namespace practice {

// One say message of speaker: one or two items. Ball velocities are coded
// within +-ball_speed_max.
std::string sayItems(const SimPlayer & speaker, const SimBall & ball,
                     const std::vector<SimPlayer> & players, double ball_speed_max,
                     std::mt19937 & rng);

}  // namespace practice

#endif
