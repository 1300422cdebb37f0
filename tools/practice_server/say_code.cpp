/*
 * Squeezes numbers, positions and velocities into short texts in two stages: the pack functions
 * join grid indexes into one integer, and sayDigits writes it in base 74. Coordinates beyond a
 * grid are clamped to its edge, so an index keeps within its bits. Each text length is chosen to
 * hold the largest packed number.
 */
#include "say_code.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

const char ALPHABET[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ().+-*/?<>_";
const int BASE = 74;

const double X18_HALF = 52.0;
const double X19_HALF = 52.5;
const double Y_HALF = 34.0;
// Grid steps per metre, each one quotient.
const double X18_SCALE = 511.0 / 104.0;
const double X19_SCALE = 1023.0 / 105.0;
const double Y_SCALE = 511.0 / 68.0;
const int VEL_STEPS = 63;

// The grid index of v within [-half, half]; halves round to even.
long long gridIndex(double v, double half, double scale)
{
    return std::llrint((std::min(half, std::max(-half, v)) + half) * scale);
}

long long packPosition(const tulk::Vector2D & pos, double x_half, double x_scale)
{
    // Nine low bits are left for y: on the 18-bit grid the corner (52, 34) gives 511 * 512 + 511 =
    // 262143, below 74^3 = 405224.
    return gridIndex(pos.x, x_half, x_scale) * 512 + gridIndex(pos.y, Y_HALF, Y_SCALE);
}

}  // namespace

char sayLetter(int index)
{
    return ALPHABET[index];
}

std::string sayDigits(long long value, int length)
{
    std::string digits(static_cast<size_t>(length), ALPHABET[0]);
    for (int i = length - 1; i >= 0; --i) {
        // Filled from the last place backwards: 75 with length 3 becomes "011".
        digits[static_cast<size_t>(i)] = ALPHABET[value % BASE];
        value /= BASE;
    }
    return digits;
}

long long packPosition18(const tulk::Vector2D & pos)
{
    return packPosition(pos, X18_HALF, X18_SCALE);
}

long long packPosition19(const tulk::Vector2D & pos)
{
    return packPosition(pos, X19_HALF, X19_SCALE);
}

long long packPosVel31(const tulk::Vector2D & pos, const tulk::Vector2D & vel, double speed_max)
{
    // speed_max must be above zero. With 3 the scale is 10.5, and a velocity of 0 falls on 31.5,
    // which rounds to 32.
    const double scale = VEL_STEPS / (2.0 * speed_max);
    return (packPosition19(pos) * 64 + gridIndex(vel.x, speed_max, scale)) * 64
           + gridIndex(vel.y, speed_max, scale);
}

std::string sayPosition(const tulk::Vector2D & pos)
{
    return sayDigits(packPosition18(pos), 3);
}

std::string sayUnumPosition(int unum, const tulk::Vector2D & pos)
{
    // unum takes the low four bits, so it must stay below 16.
    return sayDigits(packPosition19(pos) * 16 + unum, 4);
}

std::string sayPosVel(const tulk::Vector2D & pos, const tulk::Vector2D & vel, double speed_max)
{
    return sayDigits(packPosVel31(pos, vel, speed_max), 5);
}

char sayRatio(double ratio)
{
    // A ratio of 0.5 gives 36.5, which rounds to the even 36, the letter "A".
    return ALPHABET[std::lrint(std::min(1.0, std::max(0.0, ratio)) * (BASE - 1))];
}

}  // namespace practice
