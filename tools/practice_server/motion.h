// The server's motion model for the players and the ball. In one cycle a
// player either dashes, turns or kicks; a dash adds power x dash_power_rate x
// effort along the body to the velocity, capped at the type's top speed; then
// each velocity component gets a random noise of at most rand x |velocity|,
// the position moves by the velocity and the velocity decays. The ball moves
// the same way with its own rand, decay and top speed.
#ifndef PRACTICE_SERVER_MOTION_H
#define PRACTICE_SERVER_MOTION_H

#include "hetero_types.h"
#include "param_table.h"

#include <tulk/geom/vector_2d.h>
#include <tulk/types.h>

#include <random>

namespace practice {

struct SimBall {
    tulk::Vector2D pos_;
    tulk::Vector2D vel_;
};

struct SimPlayer {
    tulk::SideID side_ = tulk::LEFT;
    int unum_ = 1;
    bool goalie_ = false;
    int type_ = 0;
    bool type_given_ = false;  // given by a coach or the server, not the type it connected with
    tulk::Vector2D pos_;
    tulk::Vector2D vel_;
    int body_ = 0;         // whole degrees, (-180, 180]
    tulk::Vector2D home_;  // place in the formation, own half
    char flag_ = '\0';     // this cycle: 't' tackled, 'k' kicked, 'f' charged with a foul
    char card_ = '\0';     // 'y' yellow, 'r' red
};

class Motion {
public:
    explicit Motion(const ParamTable & server_params);

    void dash(SimPlayer & player, const SimType & type, double power) const;
    void turn(SimPlayer & player, int moment) const;
    // Adds the kick's acceleration (capped at ball_accel_max) to the ball.
    void kick(SimBall & ball, const tulk::Vector2D & accel) const;

    // Ends the cycle with a noise drawn uniformly within the bound below.
    void movePlayer(SimPlayer & player, const SimType & type, std::mt19937 & rng) const;
    void moveBall(SimBall & ball, std::mt19937 & rng) const;

    // The bound of the noise on each component of a velocity: rand x
    // |velocity|, less a margin that keeps the six digits of the view from
    // showing more noise than the model allows; 0 when nothing is left.
    double playerNoiseBound(const tulk::Vector2D & vel) const;
    double ballNoiseBound(const tulk::Vector2D & vel) const;
    // Ends the cycle with the given noise, which the caller keeps within the
    // bound: adds it to the velocity, moves by the velocity and decays it.
    void movePlayer(SimPlayer & player, const SimType & type, const tulk::Vector2D & noise) const;
    void moveBall(SimBall & ball, const tulk::Vector2D & noise) const;

private:
    double M_max_power;
    double M_player_rand;
    double M_ball_rand;
    double M_ball_decay;
    double M_ball_speed_max;
    double M_ball_accel_max;
};

// Brings degrees into (-180, 180].
int normalizeDegrees(int deg);

}  // namespace practice

#endif
