/*
 * Chooses one action per player for a cycle from the positions of players and ball. decide() picks
 * the kicker and each side's chaser by distance, then sends every player through kickAction() or
 * moveAction(), the latter aimed at the ball or at the spot from placeTarget(). Nothing is moved
 * here; the actions are only returned. Every random choice draws from the generator the caller
 * passed by reference, so an added or removed draw shifts all later results for the same seed.
 */
#include "team_play.h"

#include <algorithm>
#include <cmath>

using tulk::SideID;
using tulk::Vector2D;

namespace practice {

namespace {

const double GOAL_X = 52.5;

// The left side attacks towards +x, so an x difference times this sign is positive when it points
// forward, for either team.
double attackSign(SideID side)
{
    return side == tulk::LEFT ? 1.0 : -1.0;
}

// Slot in M_jitter: the left side takes 0 to 10, the right side 11 to 21, so right number 3 gives
// 11 + 3 - 1 = 13. The uniform number must lie in 1 to 11.
int index(const SimPlayer & p)
{
    return (p.side_ == tulk::LEFT ? 0 : 11) + p.unum_ - 1;
}

}  // namespace

int TeamPlay::randomInt(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(M_rng);
}

double TeamPlay::randomReal(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(M_rng);
}

// Goalkeepers are passed over, so they never leave the goal to chase. Only the order of the
// distances matters, hence dist2(). On a tie the earlier player wins; -1 means the side has no
// field player.
int TeamPlay::chaser(const std::vector<SimPlayer> & players, const SimBall & ball,
                     SideID side) const
{
    int best = -1;
    double best_d2 = 1.0e10;
    for (size_t i = 0; i < players.size(); ++i) {
        const SimPlayer & p = players[i];
        if (p.side_ != side || p.goalie_) {
            continue;
        }
        double d2 = p.pos_.dist2(ball.pos_);
        if (d2 < best_d2) {
            best_d2 = d2;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Each player is measured against the kickable area of its own type, so types must have an entry
// for every type_ in use. Goalkeepers may kick too. Returns -1 when nobody reaches the ball.
int TeamPlay::kicker(const std::vector<SimPlayer> & players, const std::vector<SimType> & types,
                     const SimBall & ball, SideID kicker_side) const
{
    int best = -1;
    double best_d = 1.0e10;
    for (size_t i = 0; i < players.size(); ++i) {
        const SimPlayer & p = players[i];
        if (kicker_side != tulk::NEUTRAL && p.side_ != kicker_side) {
            continue;
        }
        double d = p.pos_.dist(ball.pos_);
        if (d <= types[p.type_].kickable_area_ && d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A teammate ahead, a few metres forward, or now and then a long ball
// anywhere.
Vector2D TeamPlay::passTarget(const SimPlayer & player, const std::vector<SimPlayer> & players,
                              const SimBall & ball)
{
    const double sign = attackSign(player.side_);
    // Both ends of randomInt() are included, so 0 to 5 makes this one call in six.
    if (randomInt(0, 5) == 0) {
        return ball.pos_ + Vector2D::polar2vector(35.0, tulk::AngleDeg(randomReal(-180.0, 180.0)));
    }
    std::vector<const SimPlayer *> ahead;
    for (const SimPlayer & mate : players) {
        // For a right player at x 10 and a mate at x 5, (5 - 10) * -1 = 5 is above 3, so the mate
        // is ahead.
        if (mate.side_ == player.side_ && &mate != &player
            && (mate.pos_.x - player.pos_.x) * sign > 3.0) {
            ahead.push_back(&mate);
        }
    }
    // The empty test must come first: without a mate ahead the index range below would be 0 to -1.
    // With one, two draws in three pass to a mate.
    if (!ahead.empty() && randomInt(0, 2) > 0) {
        return ahead[randomInt(0, static_cast<int>(ahead.size()) - 1)]->pos_;
    }
    return ball.pos_ + Vector2D(sign * randomReal(8.0, 15.0), randomReal(-6.0, 6.0));
}

Action TeamPlay::kickAction(const SimPlayer & player, const std::vector<SimPlayer> & players,
                            const SimBall & ball, bool shoot)
{
    Vector2D goal(attackSign(player.side_) * GOAL_X, randomReal(-4.0, 4.0));
    Vector2D target = goal;
    double speed = 2.7;
    // Within 42 m (shooting) or 28 m the ball goes straight at the goal at 2.7. From farther out a
    // shooter plays it 10 m along the line to the goal at 0.8 + 0.6 = 1.4. A pass gets faster with
    // distance: 20 m gives 2.0, and from about 28.3 m the cap of 2.5 holds.
    if (ball.pos_.dist(goal) > (shoot ? 42.0 : 28.0)) {
        target = shoot ? ball.pos_ + (goal - ball.pos_).setLengthVector(10.0)
                       : passTarget(player, players, ball);
        speed = std::min(2.5, 0.8 + 0.06 * ball.pos_.dist(target));
    }
    Action a;
    a.kind_ = Action::KICK;
    // The ball's present velocity is taken off, so that adding the acceleration leaves the wanted
    // one: for (2.5, 0) with the ball at (1, 0) the kick is (1.5, 0).
    a.kick_accel_ = (target - ball.pos_).setLengthVector(speed) - ball.vel_;
    return a;
}

Action TeamPlay::moveAction(const SimPlayer & player, const Vector2D & target, double power,
                            double reach)
{
    Action a;
    Vector2D to = target - player.pos_;
    // Near enough to the target the player does not dash: three times in ten it turns by 10 to 40
    // degrees either way, otherwise the default NONE stays.
    if (to.r() < reach) {
        if (randomInt(0, 9) < 3) {
            a.kind_ = Action::TURN;
            a.moment_ = randomInt(10, 40) * (randomInt(0, 1) ? 1 : -1);
        }
        return a;
    }
    // Body 170 and direction -170 are 20 degrees apart, but the plain difference is -340; it has
    // to be normalised before the test below.
    int diff = normalizeDegrees(static_cast<int>(std::lround(to.th().degree())) - player.body_);
    // A dash carries a power but no direction, so the player first has to face the target to
    // within 20 degrees.
    if (std::abs(diff) > 20) {
        a.kind_ = Action::TURN;
        a.moment_ = diff;
    } else if (randomInt(0, 9) < 2 && player.vel_.r() > 0.05) {
        a.kind_ = Action::TURN;
        a.moment_ = randomInt(5, 25) * (randomInt(0, 1) ? 1 : -1);
    } else {
        a.kind_ = Action::DASH;
        a.power_ = power;
    }
    return a;
}

Vector2D TeamPlay::placeTarget(const SimPlayer & player, const SimBall & ball)
{
    // A reference into the member, so the offset lasts between cycles. It is redrawn in one call
    // out of 20; a new one each cycle would make the player's target jump about.
    Vector2D & jitter = M_jitter[index(player)];
    if (randomInt(0, 19) == 0) {
        jitter.assign(randomReal(-6.0, 6.0), randomReal(-6.0, 6.0));
    }
    if (player.goalie_) {
        // The goalkeeper keeps its home x and follows a fifth of the ball's y: 20 gives 4, while
        // 34 gives 6.8 and is held at 6.
        return Vector2D(player.home_.x, std::max(-6.0, std::min(6.0, ball.pos_.y * 0.2)));
    }
    // With home x -20, ball x 30 and no jitter, x is -12 + 15 = 3. The limits below keep the
    // target at most 48 and 31 from the centre.
    double x = player.home_.x * 0.6 + ball.pos_.x * 0.5 + jitter.x;
    double y = player.home_.y + ball.pos_.y * 0.2 + jitter.y;
    return Vector2D(std::max(-48.0, std::min(48.0, x)), std::max(-31.0, std::min(31.0, y)));
}

std::vector<Action> TeamPlay::decide(const std::vector<SimPlayer> & players,
                                     const std::vector<SimType> & types, const SimBall & ball,
                                     SideID kicker_side, bool shoot)
{
    std::vector<Action> actions(players.size());
    int kick = kicker(players, types, ball, kicker_side);
    // A side that may not kick sends no chaser; its -1 matches no player in the loop below.
    int chase_l = (kicker_side != tulk::RIGHT) ? chaser(players, ball, tulk::LEFT) : -1;
    int chase_r = (kicker_side != tulk::LEFT) ? chaser(players, ball, tulk::RIGHT) : -1;
    for (size_t i = 0; i < players.size(); ++i) {
        const SimPlayer & p = players[i];
        int n = static_cast<int>(i);
        // Tested before the chasers, because the kicker is often also the nearest player of its
        // side and must kick, not run.
        if (n == kick) {
            actions[i] = kickAction(p, players, ball, shoot);
        } else if (n == chase_l || n == chase_r) {
            // Aims where the ball would be two cycles on at its present speed: from (10, 0) with
            // velocity (1.5, 0) that is (13, 0).
            actions[i] = moveAction(p, ball.pos_ + ball.vel_ * 2.0, 100.0, 0.3);
        } else {
            actions[i] = moveAction(p, placeTarget(p, ball), randomReal(50.0, 100.0), 1.0);
        }
    }
    return actions;
}

std::vector<Action> TeamPlay::idle(const std::vector<SimPlayer> & players)
{
    std::vector<Action> actions(players.size());
    for (Action & a : actions) {
        if (randomInt(0, 4) == 0) {
            a.kind_ = Action::TURN;
            a.moment_ = randomInt(-40, 40);
        }
    }
    return actions;
}

}  // namespace practice
