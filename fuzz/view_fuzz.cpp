// Fuzzes the global view: a see_global message is parsed, merged into the
// world model and handed to the opponent type analyser, as the coach does
// with every view. Opponents start with undisclosed types, so the analyser
// works on every view. The bytes after the first zero byte, if any, are a
// second view: read after the first, which teaches the sensor the teams'
// heads, it must give the players it gives read on its own.
#include "fuzz_input.h"
#include "tests/coach/world_setup.h"

#include <tulk/coach/global_visual_sensor.h>
#include <tulk/coach/global_world_model.h>

#include <cstring>

using namespace tulk;

namespace {

bool samePlayer(const GlobalPlayerObject & a, const GlobalPlayerObject & b)
{
    return a.side() == b.side() && a.unum() == b.unum() && a.goalie() == b.goalie()
           && a.pos().x == b.pos().x && a.pos().y == b.pos().y && a.vel().x == b.vel().x
           && a.vel().y == b.vel().y && a.body().degree() == b.body().degree()
           && a.face().degree() == b.face().degree() && a.pointtoCycle() == b.pointtoCycle()
           && a.pointtoAngle().degree() == b.pointtoAngle().degree()
           && a.tackleCycle() == b.tackleCycle() && a.kickCycle() == b.kickCycle()
           && a.isFoulCharged() == b.isFoulCharged() && a.card() == b.card();
}

void checkSecondView(const char * first, const char * second, double first_version,
                     double version)
{
    GlobalVisualSensor after;
    after.parse(first, first_version, GameTime(1, 0));
    after.parse(second, version, GameTime(2, 0));
    GlobalVisualSensor alone;
    alone.parse(second, version, GameTime(2, 0));
    const std::vector<GlobalPlayerObject> & a = after.players();
    const std::vector<GlobalPlayerObject> & b = alone.players();
    if (a.size() != b.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!samePlayer(a[i], b[i])) {
            __builtin_trap();
        }
    }
}

}  // namespace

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

    const std::size_t zero = std::strlen(text.c_str());
    if (zero < text.size()) {
        const char * const second = text.c_str() + zero + 1;
        checkSecondView(text.c_str(), second, 9.4, 9.4);
        checkSecondView(text.c_str(), second, 5.0, 5.0);
        checkSecondView(text.c_str(), second, 5.0, 9.4);
    }
    return 0;
}
