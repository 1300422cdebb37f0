/*
 * Answers each question about a play mode from mode_ and side_ alone and changes nothing, so an
 * answer depends just on the values held at the call.
 */
#include "referee.h"

namespace practice {

// A side other than LEFT gives "r", NEUTRAL included, so a mode whose word names a side needs
// side_ set first.
const char * sideLetter(tulk::SideID side)
{
    return side == tulk::LEFT ? "l" : "r";
}

tulk::SideID otherSide(tulk::SideID side)
{
    return side == tulk::LEFT ? tulk::RIGHT : tulk::LEFT;
}

bool PlayModeState::stopsClock() const
{
    return mode_ == Mode::BeforeKickOff || mode_ == Mode::AfterGoal || mode_ == Mode::FreeKickFault
           || mode_ == Mode::OffSide;
}

bool PlayModeState::isSetPlay() const
{
    return mode_ == Mode::KickOff || mode_ == Mode::KickIn || mode_ == Mode::FreeKick
           || mode_ == Mode::CornerKick || mode_ == Mode::GoalKick;
}

std::string PlayModeState::word(int score) const
{
    const std::string side = sideLetter(side_);
    switch (mode_) {
    case Mode::BeforeKickOff: return "before_kick_off";
    case Mode::KickOff: return "kick_off_" + side;
    case Mode::PlayOn: return "play_on";
    case Mode::KickIn: return "kick_in_" + side;
    case Mode::FreeKick: return "free_kick_" + side;
    case Mode::CornerKick: return "corner_kick_" + side;
    case Mode::GoalKick: return "goal_kick_" + side;
    // With side_ LEFT and a score of 2 the word is "goal_l_2"; the other modes ignore score.
    case Mode::AfterGoal: return "goal_" + side + "_" + std::to_string(score);
    case Mode::FreeKickFault: return "free_kick_fault_" + side;
    case Mode::OffSide: return "offside_" + side;
    case Mode::TimeOver: return "time_up";
    }
    return "play_on";
}

}  // namespace practice
