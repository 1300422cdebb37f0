#include "hetero_types.h"

#include <cmath>
#include <cstdlib>

namespace practice {

namespace {

// Smallest difference of decay between two types.
const double DECAY_GAP = 0.006;

HeteroType defaultType(const ParamTable & sp)
{
    HeteroType t;
    t.player_speed_max_ = sp.real("player_speed_max");
    t.stamina_inc_max_ = sp.real("stamina_inc_max");
    t.player_decay_ = sp.real("player_decay");
    t.inertia_moment_ = sp.real("inertia_moment");
    t.dash_power_rate_ = sp.real("dash_power_rate");
    t.player_size_ = sp.real("player_size");
    t.kickable_margin_ = sp.real("kickable_margin");
    t.kick_rand_ = sp.real("kick_rand");
    t.extra_stamina_ = 50.0;
    t.effort_max_ = sp.real("effort_init");
    t.effort_min_ = sp.real("effort_min");
    return t;
}

double draw(std::mt19937 & rng, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(rng);
}

// The values as the coach reads them back from the six-digit message.
double asSent(double value)
{
    return std::strtod(realText(value).c_str(), nullptr);
}

HeteroType drawType(const HeteroType & base, const ParamTable & pp, std::mt19937 & rng)
{
    HeteroType t = base;
    double decay_delta = draw(rng, pp.real("player_decay_delta_min"), pp.real("player_decay_delta_max"));
    t.player_decay_ = asSent(base.player_decay_ + decay_delta);
    t.inertia_moment_ = asSent(base.inertia_moment_ + decay_delta * pp.real("inertia_moment_delta_factor"));
    double dpr_delta = draw(rng, pp.real("new_dash_power_rate_delta_min"),
                            pp.real("new_dash_power_rate_delta_max"));
    t.dash_power_rate_ = asSent(base.dash_power_rate_ + dpr_delta);
    t.stamina_inc_max_ = asSent(base.stamina_inc_max_ + dpr_delta * pp.real("new_stamina_inc_max_delta_factor"));
    double km_delta = draw(rng, pp.real("kickable_margin_delta_min"), pp.real("kickable_margin_delta_max"));
    t.kickable_margin_ = asSent(base.kickable_margin_ + km_delta);
    t.kick_rand_ = asSent(base.kick_rand_ + km_delta * pp.real("kick_rand_delta_factor"));
    double extra = draw(rng, pp.real("extra_stamina_delta_min"), pp.real("extra_stamina_delta_max"));
    t.extra_stamina_ = asSent(base.extra_stamina_ + extra);
    t.effort_max_ = asSent(base.effort_max_ + extra * pp.real("effort_max_delta_factor"));
    t.effort_min_ = asSent(base.effort_min_ + extra * pp.real("effort_min_delta_factor"));
    return t;
}

bool farEnough(const std::vector<HeteroType> & types, const HeteroType & t)
{
    for (const HeteroType & other : types) {
        if (std::fabs(other.player_decay_ - t.player_decay_) < DECAY_GAP) {
            return false;
        }
    }
    return true;
}

}

std::vector<HeteroType> generateTypes(const ParamTable & server, const ParamTable & player,
                                      std::mt19937 & rng)
{
    const double ball_size = server.real("ball_size");
    const int count = static_cast<int>(player.real("player_types"));
    std::vector<HeteroType> types;
    types.push_back(defaultType(server));
    for (int id = 1; id < count; ++id) {
        HeteroType t = drawType(types[0], player, rng);
        for (int tries = 0; tries < 1000 && !farEnough(types, t); ++tries) {
            t = drawType(types[0], player, rng);
        }
        t.id_ = id;
        types.push_back(t);
    }
    for (HeteroType & t : types) {
        t.kickable_area_ = t.player_size_ + t.kickable_margin_ + ball_size;
    }
    return types;
}

std::string playerTypeMessage(const HeteroType & t, double version)
{
    const double values[] = {
        t.player_speed_max_, t.stamina_inc_max_, t.player_decay_, t.inertia_moment_,
        t.dash_power_rate_, t.player_size_, t.kickable_margin_, t.kick_rand_,
        t.extra_stamina_, t.effort_max_, t.effort_min_,
    };
    static const char * const names[] = {
        "player_speed_max", "stamina_inc_max", "player_decay", "inertia_moment",
        "dash_power_rate", "player_size", "kickable_margin", "kick_rand",
        "extra_stamina", "effort_max", "effort_min",
    };
    std::string msg = "(player_type ";
    if (version >= 8.0) {
        msg += "(id " + std::to_string(t.id_) + ")";
        for (int i = 0; i < 11; ++i) {
            msg += std::string("(") + names[i] + " " + realText(values[i]) + ")";
        }
    } else {
        msg += std::to_string(t.id_);
        for (double v : values) {
            msg += " " + realText(v);
        }
    }
    return msg + ")";
}

}
