// What the 22 simulated players do in one cycle: the player nearest to the
// ball of each team runs for it and kicks it towards the other goal or to a
// teammate ahead; the others keep their places in a formation that follows
// the ball. Each player either dashes, turns, kicks or stays still.
#ifndef PRACTICE_SERVER_TEAM_PLAY_H
#define PRACTICE_SERVER_TEAM_PLAY_H

#include "motion.h"

#include <random>
#include <vector>

namespace practice {

struct Action {
    enum Kind { NONE, DASH, TURN, KICK };
    Kind kind_ = NONE;
    double power_ = 0.0;
    int moment_ = 0;
    tulk::Vector2D kick_accel_;
};

class TeamPlay {
public:
    explicit TeamPlay(std::mt19937 & rng) : M_rng(rng) {}

    // The actions of every player. Only players of the side kicker_side may
    // kick (NEUTRAL: anyone, during play on); at most one player kicks. With
    // shoot, the kicker shoots at the goal it attacks.
    std::vector<Action> decide(const std::vector<SimPlayer> & players,
                               const std::vector<SimType> & types, const SimBall & ball,
                               tulk::SideID kicker_side, bool shoot);

    // Turns some players in place, as players do while the clock stands still.
    std::vector<Action> idle(const std::vector<SimPlayer> & players);

private:
    int chaser(const std::vector<SimPlayer> & players, const SimBall & ball,
               tulk::SideID side) const;
    int kicker(const std::vector<SimPlayer> & players, const std::vector<SimType> & types,
               const SimBall & ball, tulk::SideID kicker_side) const;
    Action kickAction(const SimPlayer & player, const std::vector<SimPlayer> & players,
                      const SimBall & ball, bool shoot);
    tulk::Vector2D passTarget(const SimPlayer & player, const std::vector<SimPlayer> & players,
                              const SimBall & ball);
    Action moveAction(const SimPlayer & player, const tulk::Vector2D & target, double power,
                      double reach);
    tulk::Vector2D placeTarget(const SimPlayer & player, const SimBall & ball);
    int randomInt(int low, int high);
    double randomReal(double low, double high);

    std::mt19937 & M_rng;
    std::vector<tulk::Vector2D> M_jitter = std::vector<tulk::Vector2D>(22);
};

}  // namespace practice

#endif
