// The referee's current play mode, split into a kind and the side it
// names, with the time it was last set and the score announced by the last
// goal words. Decodes the referee's play-mode words, translates a mode into
// the server's own play-mode number and answers the questions that the time
// tracking and the world model ask of a mode.
#ifndef TULK_UTIL_GAME_MODE_H
#define TULK_UTIL_GAME_MODE_H

#include <tulk/game_time.h>
#include <tulk/types.h>

#include <ostream>
#include <string>
#include <utility>

namespace tulk {

class GameMode {
public:
    enum Type {
        BeforeKickOff,
        TimeOver,
        PlayOn,
        KickOff_,
        KickIn_,
        FreeKick_,
        CornerKick_,
        GoalKick_,
        AfterGoal_,
        OffSide_,
        PenaltyKick_,
        FirstHalfOver,
        Pause,
        Human,
        FoulCharge_,
        FoulPush_,
        FoulMultipleAttacker_,
        FoulBallOut_,
        BackPass_,
        FreeKickFault_,
        CatchFault_,
        IndFreeKick_,
        PenaltySetup_,
        PenaltyReady_,
        PenaltyTaken_,
        PenaltyMiss_,
        PenaltyScore_,
        PenaltyOnfield_,
        PenaltyFoul_,
        GoalieCatch_,
        ExtendHalf,
        MODE_MAX
    };

    GameMode();

    // Takes over the mode named by the referee's word at the given time.
    // Returns false, changing nothing, when the word is not a play mode.
    bool update(const std::string & mode_str, const GameTime & current);

    const GameTime & time() const { return M_time; }
    Type type() const { return M_type; }
    SideID side() const { return M_side; }
    int scoreLeft() const { return M_score_left; }
    int scoreRight() const { return M_score_right; }

    // Modes in which the server's cycle counter stands still.
    bool isServerCycleStoppedMode() const;
    bool isGameEndMode() const { return M_type == TimeOver; }
    bool isPenaltyKickMode() const;
    bool isOurSetPlay(SideID our_side) const;

    PlayMode getServerPlayMode() const;

    // Writes "[cycle, stopped] mode side" and a line end.
    std::ostream & print(std::ostream & os) const;

private:
    std::pair<Type, SideID> parse(const std::string & mode_str);

    GameTime M_time;
    Type M_type;
    SideID M_side;
    int M_score_left;
    int M_score_right;
};

}  // namespace tulk

#endif
