// The heterogeneous player types of one match: the default type 0 from the
// server parameters and the others drawn with the match's seed from the
// ranges of the player parameters, kept apart in decay so that the types can
// be told apart from the players' motion.
#ifndef PRACTICE_SERVER_HETERO_TYPES_H
#define PRACTICE_SERVER_HETERO_TYPES_H

#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>

#include <random>
#include <string>
#include <vector>

namespace practice {

// player_types types; every value is exactly what the coach reads back from
// the six significant digits of the messages.
std::vector<tulk::PlayerType> generateTypes(const tulk::ServerParam & sp, const tulk::PlayerParam & pp,
                                            std::mt19937 & rng);

// The "player_type" message for a coach of the given protocol version.
std::string playerTypeMessage(const tulk::PlayerType & type, double version);

}

#endif
