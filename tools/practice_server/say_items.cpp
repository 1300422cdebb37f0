/*
 * Builds a random say message from the true state of the simulated match. One draw picks the
 * teammate, another the kind of item; the values are then cut into whole-number fields, joined
 * into one integer and written as base-74 digits behind the item's leading character. Short items
 * get a second item appended. All draws come from the caller's generator, so adding or reordering
 * one changes the messages that follow.
 */
#include "say_items.h"

#include "say_code.h"

#include <algorithm>
#include <cmath>

using tulk::Vector2D;

namespace practice {

namespace {

// The field value of v on a grid of step from low, within 0 .. count - 1.
long long step(double v, double low, double step_size, long long count)
{
    // Rounds to the nearest step and then clamps, since the upper edge can round past the last
    // value: x = 52.5 from -52.5 in steps of 0.4 gives 262.5, rounds to 263 and is cut to 262.
    long long i = std::llround((v - low) / step_size);
    return std::max(0LL, std::min(count - 1, i));
}

// Packs the fields from the most significant on; each field is (value, range).
std::string packed(const std::vector<std::pair<long long, long long>> & fields, int length)
{
    long long v = 0;
    for (const auto & f : fields) {
        // Mixed-radix packing: (2, 21) followed by (5, 263) gives 2 * 263 + 5 = 531. Each value
        // must be below its own range, or it spills into the field before it.
        v = v * f.second + f.first;
    }
    return sayDigits(v, length);
}

std::string playerFields(const SimPlayer & p)
{
    // The ranges multiply to 21 * 263 * 170 * 30 = 28167300, just below 74^4 = 29986576, so a
    // finer step or a wider range would no longer fit four characters.
    return packed({{p.unum_ - 1, 21},
                   {step(p.pos_.x, -52.5, 0.4, 263), 263},
                   {step(p.pos_.y, -34.0, 0.4, 170), 170},
                   {step(p.body_, -180.0, 12.0, 30), 30}},
                  4);
}

std::vector<std::pair<long long, long long>> goalieFields(const SimPlayer & g)
{
    return {{step(g.pos_.x, 36.5, 0.1, 160), 160},
            {step(g.pos_.y, -20.0, 0.1, 400), 400},
            {step(g.body_, -180.0, 1.0, 360), 360}};
}

const SimPlayer & nearestToBall(const std::vector<SimPlayer> & players, const SimBall & ball)
{
    // players must not be empty, as the result is dereferenced unchecked; on a tie the earlier
    // player wins.
    return *std::min_element(players.begin(), players.end(),
                             [&](const SimPlayer & a, const SimPlayer & b) {
                                 return a.pos_.dist2(ball.pos_) < b.pos_.dist2(ball.pos_);
                             });
}

const SimPlayer & find(const std::vector<SimPlayer> & players, tulk::SideID side, int unum)
{
    // The player must be in the list, since a failed search is not caught here. sayItems therefore
    // needs numbers 1 to 11 of the speaker's side and number 1 of the other.
    return *std::find_if(players.begin(), players.end(),
                         [&](const SimPlayer & p) { return p.side_ == side && p.unum_ == unum; });
}

}  // namespace

std::string sayItems(const SimPlayer & speaker, const SimBall & ball,
                     const std::vector<SimPlayer> & players, double ball_speed_max,
                     std::mt19937 & rng)
{
    const tulk::SideID ours = speaker.side_;
    const tulk::SideID theirs = ours == tulk::LEFT ? tulk::RIGHT : tulk::LEFT;
    // The draw does not leave out the speaker, who may so report himself.
    const SimPlayer & mate = find(players, ours, std::uniform_int_distribution<int>(1, 11)(rng));
    const std::string ball_str = sayPosVel(ball.pos_, ball.vel_, ball_speed_max);
    std::string item;
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
    case 0: item = "b" + ball_str; break;
    case 1: item = "p" + sayUnumPosition(mate.unum_, mate.pos_) + ball_str; break;
    case 2: item = "P" + playerFields(mate); break;
    case 3: item = "B" + ball_str + playerFields(mate); break;
    case 4: {
        const double m = ball_speed_max;
        const double u = 2.0 * m / 63.0;
        std::vector<std::pair<long long, long long>> fields = {
            {step(ball.pos_.x, -52.5, 0.1, 1050), 1050},
            {step(ball.pos_.y, -34.0, 0.1, 680), 680},
            {step(ball.vel_.x, -m, u, 63), 63},
            {step(ball.vel_.y, -m, u, 63), 63}};
        // The goalie's fields follow the ball's as the less significant ones. All seven ranges
        // multiply to about 6.53e16, which fits both nine digits (74^9 is about 6.65e16) and a
        // long long.
        for (const auto & f : goalieFields(find(players, theirs, 1))) {
            fields.push_back(f);
        }
        item = "G" + packed(fields, 9);
        break;
    }
    case 5:
        item = "D"
               + packed({{step(ball.pos_.x, -52.5, 0.5, 210), 210},
                         {step(ball.pos_.y, -34.0, 0.5, 136), 136},
                         {std::uniform_int_distribution<int>(0, 9)(rng), 10}},
                        3);
        break;
    case 6: item = "h" + sayPosition(mate.pos_); break;
    default:
        item = "3" + std::string(1, sayLetter(std::uniform_int_distribution<int>(0, 73)(rng)))
               + sayLetter(std::uniform_int_distribution<int>(0, 73)(rng)) + "x";
        break;
    }
    // The addition takes three characters, so an item of up to seven grows to ten at most; items
    // that already have ten get nothing.
    if (item.size() <= 7) {
        const SimPlayer & near = nearestToBall(players, ball);
        // Both teams share one numbering: ours keep 1 to 11 and the others become 12 to 22, so
        // opponent 5 is sent as 16, the letter "g".
        int number = near.unum_ + (near.side_ == ours ? 0 : 11);
        // The distance to the ball, cut to a whole number, serves as the count; 73 is the last
        // index of the alphabet.
        int cycles = static_cast<int>(std::min(73.0, near.pos_.dist(ball.pos_)));
        item += std::string("i") + sayLetter(number) + sayLetter(cycles);
    } else if (item.size() <= 8) {
        item += std::string("o") + sayRatio(0.5);
    } else if (item.size() == 9) {
        item += "w";
    }
    return item;
}

}  // namespace practice
