// The code of the players' say messages, as the players of a team write
// it: an alphabet of 74 characters, numbers as fixed-width big-endian
// base-74 digits, and positions and velocities packed into integers on the
// grids the players agree on. The practice server writes its simulated
// players' say items with it.
#ifndef PRACTICE_SERVER_SAY_CODE_H
#define PRACTICE_SERVER_SAY_CODE_H

#include <tulk/geom/vector_2d.h>

#include <string>

namespace practice {

// The character of index 0 .. 73.
char sayLetter(int index);

// value as exactly length base-74 digits, the most significant first;
// value must be at least 0 and below 74^length.
std::string sayDigits(long long value, int length);

// A position on the 512 x 512 grid of the pitch within |x| <= 52, |y| <= 34
// (18 bits), and on the 1024 x 512 grid within |x| <= 52.5 (19 bits).
long long packPosition18(const tulk::Vector2D & pos);
long long packPosition19(const tulk::Vector2D & pos);

// A 19-bit position and the two velocity components on a 64-step grid
// within +-speed_max (31 bits).
long long packPosVel31(const tulk::Vector2D & pos, const tulk::Vector2D & vel, double speed_max);

// The 3-, 4- and 5-character forms: a position, a uniform number (1 .. 11)
// with its position, a position with its velocity.
std::string sayPosition(const tulk::Vector2D & pos);
std::string sayUnumPosition(int unum, const tulk::Vector2D & pos);
std::string sayPosVel(const tulk::Vector2D & pos, const tulk::Vector2D & vel, double speed_max);

// A ratio in [0, 1] as one character, 0 as "0" and 1 as "_".
char sayRatio(double ratio);

}  // namespace practice

#endif
