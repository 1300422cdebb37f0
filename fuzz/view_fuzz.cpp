// Fuzzes the global view: a see_global message is parsed, merged into the
// world model and handed to the opponent type analyser, as the coach does
// with every view. Opponents start with undisclosed types, so the analyser
// works on every view.
#include "fuzz_input.h"
#include "tests/coach/world_setup.h"

#include <tulk/coach/global_visual_sensor.h>
#include <tulk/coach/global_world_model.h>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    const std::string text = fuzz::asText(data, size);
    GlobalVisualSensor sensor;
    GlobalWorldModel world;
    world_setup::startPlayWithUnknownOpponents(world);

    // The same view twice, one cycle apart, so that motion is analysed.
    for (long cycle = 1; cycle <= 2; ++cycle) {
        const GameTime now(cycle, 0);
        sensor.parse(text.c_str(), 9.4, now);
        world.updateAfterSeeGlobal(sensor, now);
    }
    sensor.parse(text.c_str(), 5.0, GameTime(3, 0));
    return 0;
}
