#include "hetero_types.h"

#include "param_table.h"

#include <cmath>
#include <cstdlib>

using tulk::PlayerType;

namespace practice {

namespace {

// Smallest difference of decay between two types.
const double DECAY_GAP = 0.006;
// The extra stamina of the default type.
const double EXTRA_STAMINA = 50.0;

double draw(std::mt19937 & rng, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(rng);
}

// The value as the coach reads it back from the message.
double asSent(double value)
{
    return std::strtod(realText(value).c_str(), nullptr);
}

PlayerType defaultType(const tulk::ServerParam & sp)
{
    return PlayerType(sp, 0, sp.defaultPlayerSpeedMax(), sp.defaultStaminaIncMax(),
                      sp.defaultPlayerDecay(), sp.defaultInertiaMoment(), sp.defaultDashPowerRate(),
                      sp.defaultPlayerSize(), sp.defaultKickableMargin(), sp.defaultKickRand(),
                      EXTRA_STAMINA, sp.defaultEffortMax(), sp.defaultEffortMin());
}

PlayerType drawType(const tulk::ServerParam & sp, const tulk::PlayerParam & pp, int id,
                    std::mt19937 & rng)
{
    double decay = draw(rng, pp.playerDecayDeltaMin(), pp.playerDecayDeltaMax());
    double dpr = draw(rng, pp.newDashPowerRateDeltaMin(), pp.newDashPowerRateDeltaMax());
    double margin = draw(rng, pp.kickableMarginDeltaMin(), pp.kickableMarginDeltaMax());
    double extra = draw(rng, pp.extraStaminaDeltaMin(), pp.extraStaminaDeltaMax());
    return PlayerType(sp, id, sp.defaultPlayerSpeedMax(),
                      asSent(sp.defaultStaminaIncMax() + dpr * pp.newStaminaIncMaxDeltaFactor()),
                      asSent(sp.defaultPlayerDecay() + decay),
                      asSent(sp.defaultInertiaMoment() + decay * pp.inertiaMomentDeltaFactor()),
                      asSent(sp.defaultDashPowerRate() + dpr), sp.defaultPlayerSize(),
                      asSent(sp.defaultKickableMargin() + margin),
                      asSent(sp.defaultKickRand() + margin * pp.kickRandDeltaFactor()),
                      asSent(EXTRA_STAMINA + extra),
                      asSent(sp.defaultEffortMax() + extra * pp.effortMaxDeltaFactor()),
                      asSent(sp.defaultEffortMin() + extra * pp.effortMinDeltaFactor()));
}

bool farEnough(const std::vector<PlayerType> & types, const PlayerType & t)
{
    for (const PlayerType & other : types) {
        if (std::fabs(other.playerDecay() - t.playerDecay()) < DECAY_GAP) {
            return false;
        }
    }
    return true;
}

}

std::vector<PlayerType> generateTypes(const tulk::ServerParam & sp, const tulk::PlayerParam & pp,
                                      std::mt19937 & rng)
{
    std::vector<PlayerType> types;
    types.push_back(defaultType(sp));
    for (int id = 1; id < pp.playerTypes(); ++id) {
        PlayerType t = drawType(sp, pp, id, rng);
        for (int tries = 0; tries < 1000 && !farEnough(types, t); ++tries) {
            t = drawType(sp, pp, id, rng);
        }
        types.push_back(t);
    }
    return types;
}

std::string playerTypeMessage(const PlayerType & t, double version)
{
    if (version >= 8.0) {
        return t.toStr();
    }
    const double values[] = {
        t.playerSpeedMax(), t.staminaIncMax(), t.playerDecay(), t.inertiaMoment(),
        t.dashPowerRate(), t.playerSize(), t.kickableMargin(), t.kickRand(),
        t.extraStamina(), t.effortMax(), t.effortMin(),
    };
    std::string msg = "(player_type " + std::to_string(t.id());
    for (double v : values) {
        msg += " " + realText(v);
    }
    return msg + ")";
}

}
