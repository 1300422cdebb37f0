// Fuzzes the play mode names of the referee's messages.
#include "fuzz_input.h"

#include <tulk/util/game_mode.h>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static GameMode mode;
    static long cycle = 0;
    ++cycle;
    mode.update(fuzz::asText(data, size), GameTime(cycle, 0));
    mode.isServerCycleStoppedMode();
    mode.isPenaltyKickMode();
    mode.isOurSetPlay(LEFT);
    mode.getServerPlayMode();
    return 0;
}
