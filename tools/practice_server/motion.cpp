/*
 * Moves a player or the ball through a cycle in two stages: dash and kick add a capped
 * acceleration to the velocity, then movePlayer or moveBall ends the cycle. The overloads that
 * take a generator work out a noise bound, draw the noise and hand it to the overloads that do the
 * motion. Dash or kick must come first, because the bound depends on the velocity they leave.
 */
#include "motion.h"

#include <algorithm>
#include <cmath>

using tulk::Vector2D;

namespace practice {

namespace {

// The view shows six significant digits. The noise is drawn a little inside
// its bound so that this rounding never makes an observed motion look noisier
// than the model allows: positions of up to 55 m round by 5e-5.
const double PLAYER_NOISE_MARGIN = 1.0e-5;
const double BALL_NOISE_MARGIN = 2.0e-4;

// A ball at speed 1 with rand 0.05 gets 0.05 - 0.0002 = 0.0498. At speed 0.004 or less the margin
// uses up the whole bound, and the ball moves without noise.
double noiseBound(const Vector2D & vel, double rand, double margin)
{
    return std::max(0.0, rand * vel.r() - margin);
}

Vector2D drawNoise(double bound, std::mt19937 & rng)
{
    if (bound <= 0.0) {
        return Vector2D(0.0, 0.0);
    }
    std::uniform_real_distribution<double> noise(-bound, bound);
    // Drawn in separate statements so that x takes the first number: the evaluation order of
    // function arguments is unspecified, so drawing inside the constructor call could swap the
    // two.
    double nx = noise(rng);
    double ny = noise(rng);
    return Vector2D(nx, ny);
}

void capSpeed(Vector2D & vel, double speed_max)
{
    if (vel.r() > speed_max) {
        vel.setLength(speed_max);
    }
}

}  // namespace

int normalizeDegrees(int deg)
{
    // The remainder keeps the sign of deg: -190 stays -190 and becomes 170 below, while 540 leaves
    // 180, which is already in range.
    deg %= 360;
    if (deg > 180) {
        deg -= 360;
    }
    if (deg <= -180) {
        deg += 360;
    }
    return deg;
}

Motion::Motion(const ParamTable & sp)
    : M_max_power(sp.real("maxpower")),
      M_player_rand(sp.real("player_rand")),
      M_ball_rand(sp.real("ball_rand")),
      M_ball_decay(sp.real("ball_decay")),
      M_ball_speed_max(sp.real("ball_speed_max")),
      M_ball_accel_max(sp.real("ball_accel_max"))
{
}

void Motion::dash(SimPlayer & player, const SimType & type, double power) const
{
    // A negative power counts as 0, so no backward dash is made.
    power = std::min(M_max_power, std::max(0.0, power));
    double accel = power * type.dash_power_rate_ * type.effort_max_;
    double rad = player.body_ * M_PI / 180.0;
    player.vel_.add(accel * std::cos(rad), accel * std::sin(rad));
    capSpeed(player.vel_, type.player_speed_max_);
}

void Motion::turn(SimPlayer & player, int moment) const
{
    player.body_ = normalizeDegrees(player.body_ + moment);
}

void Motion::kick(SimBall & ball, const Vector2D & accel) const
{
    Vector2D a = accel;
    capSpeed(a, M_ball_accel_max);
    ball.vel_ += a;
    capSpeed(ball.vel_, M_ball_speed_max);
}

void Motion::movePlayer(SimPlayer & player, const SimType & type, std::mt19937 & rng) const
{
    movePlayer(player, type, drawNoise(playerNoiseBound(player.vel_), rng));
}

void Motion::moveBall(SimBall & ball, std::mt19937 & rng) const
{
    moveBall(ball, drawNoise(ballNoiseBound(ball.vel_), rng));
}

double Motion::playerNoiseBound(const Vector2D & vel) const
{
    return noiseBound(vel, M_player_rand, PLAYER_NOISE_MARGIN);
}

double Motion::ballNoiseBound(const Vector2D & vel) const
{
    return noiseBound(vel, M_ball_rand, BALL_NOISE_MARGIN);
}

void Motion::movePlayer(SimPlayer & player, const SimType & type, const Vector2D & noise) const
{
    // The noise enters the velocity before the move, so the part of it that survives the decay
    // carries over into the next cycle.
    player.vel_ += noise;
    player.pos_ += player.vel_;
    player.vel_ *= type.player_decay_;
}

void Motion::moveBall(SimBall & ball, const Vector2D & noise) const
{
    ball.vel_ += noise;
    ball.pos_ += ball.vel_;
    ball.vel_ *= M_ball_decay;
}

}  // namespace practice
