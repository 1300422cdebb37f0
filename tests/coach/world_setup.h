// A world model as the coach has it during play: our side left, play on
// since cycle 0 and the opponents' field players substituted with
// undisclosed types, so that the opponent type analyser works on every view. Shared by the
// benchmarks and fuzz harnesses that drive the view pipeline.
#ifndef TULK_TESTS_COACH_WORLD_SETUP_H
#define TULK_TESTS_COACH_WORLD_SETUP_H

#include <tulk/coach/global_world_model.h>
#include <tulk/util/game_mode.h>

namespace world_setup {

inline void startPlayWithUnknownOpponents(tulk::GlobalWorldModel & world)
{
    world.init(tulk::LEFT);
    tulk::GameMode play_on;
    play_on.update("play_on", tulk::GameTime(0, 0));
    world.updatePlayMode(play_on, tulk::GameTime(0, 0));
    for (int unum = 2; unum <= 11; ++unum) {
        world.setPlayerType(tulk::RIGHT, unum, -1);
    }
}

}  // namespace world_setup

#endif
