// The referee's play modes as the practice server runs them: the mode and
// the side it names, the words announced to the clients, and which modes
// stop the cycle counter or wait for one side to kick.
#ifndef PRACTICE_SERVER_REFEREE_H
#define PRACTICE_SERVER_REFEREE_H

#include <tulk/types.h>

#include <string>

namespace practice {

enum class Mode {
    BeforeKickOff,
    KickOff,
    PlayOn,
    KickIn,
    FreeKick,
    CornerKick,
    GoalKick,
    AfterGoal,
    FreeKickFault,
    OffSide,
    TimeOver,
};

struct PlayModeState {
    Mode mode_ = Mode::BeforeKickOff;
    tulk::SideID side_ = tulk::NEUTRAL;

    // The cycle counter stands still in these modes; each view counts.
    bool stopsClock() const;
    // A set play that waits for a kick of side_.
    bool isSetPlay() const;
    // The referee's word; goals carry the scorer's new score.
    std::string word(int score) const;
};

// "l" or "r".
const char * sideLetter(tulk::SideID side);
tulk::SideID otherSide(tulk::SideID side);

}  // namespace practice

#endif
