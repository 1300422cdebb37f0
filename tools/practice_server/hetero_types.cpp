/*
 * Builds the player types of a match and words the message that announces them. Type 0 comes
 * straight from the server parameters; each further type is type 0 plus random deltas, drawn again
 * while its decay is too near that of an earlier type. The drawn values are rounded through their
 * message text, so the simulation uses the numbers the coach reads. All randomness comes from the
 * caller's generator, so the number and order of draws are part of what a seed reproduces.
 */
#include "hetero_types.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace practice {

namespace {

// Smallest difference of decay between two types.
const double DECAY_GAP = 0.006;
// The extra stamina of the default type.
const double EXTRA_STAMINA = 50.0;
// The observation ranges every type has: near, far, and the whole pitch.
const double FAR_LENGTH = 20.0;
const double TOO_FAR_LENGTH = 40.0;
const double PITCH_DIAGONAL = std::hypot(105.0, 68.0);

// The distribution is made anew for each draw, so no state is kept outside the generator.
double draw(std::mt19937 & rng, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(rng);
}

// The value as a coach reads it back from the message.
double asSent(double value)
{
    return std::strtod(realText(value).c_str(), nullptr);
}

// id_ and catchable_area_l_stretch_ keep their initial values, 0 and 1.0.
SimType defaultType(const ParamTable & sp)
{
    SimType t;
    t.player_speed_max_ = sp.real("player_speed_max");
    t.stamina_inc_max_ = sp.real("stamina_inc_max");
    t.player_decay_ = sp.real("player_decay");
    t.inertia_moment_ = sp.real("inertia_moment");
    t.dash_power_rate_ = sp.real("dash_power_rate");
    t.player_size_ = sp.real("player_size");
    t.kickable_margin_ = sp.real("kickable_margin");
    t.kick_rand_ = sp.real("kick_rand");
    t.extra_stamina_ = EXTRA_STAMINA;
    t.effort_max_ = sp.real("effort_init");
    t.effort_min_ = sp.real("effort_min");
    t.kick_power_rate_ = sp.real("kick_power_rate");
    t.foul_detect_probability_ = sp.real("foul_detect_probability");
    t.kickable_area_ = t.player_size_ + t.kickable_margin_ + sp.real("ball_size");
    return t;
}

// Four random deltas shape a type, and each moves a group of attributes together: dpr the dash
// power rate and stamina recovery, decay the decay and inertia, margin the kickable margin and
// kick randomness, extra the extra stamina and both effort limits. The delta factors from the
// player parameters set how strongly, and in which direction, the linked attributes follow.
SimType drawType(const SimType & base, const ParamTable & pp, const ParamTable & sp, int id,
                 std::mt19937 & rng)
{
    // The four draws are separate statements, which fixes their order; changing it would give
    // other types for the same seed.
    double decay = draw(rng, pp.real("player_decay_delta_min"), pp.real("player_decay_delta_max"));
    double dpr = draw(rng, pp.real("new_dash_power_rate_delta_min"),
                      pp.real("new_dash_power_rate_delta_max"));
    double margin =
        draw(rng, pp.real("kickable_margin_delta_min"), pp.real("kickable_margin_delta_max"));
    double extra =
        draw(rng, pp.real("extra_stamina_delta_min"), pp.real("extra_stamina_delta_max"));
    SimType t = base;
    t.id_ = id;
    t.stamina_inc_max_ =
        asSent(base.stamina_inc_max_ + dpr * pp.real("new_stamina_inc_max_delta_factor"));
    t.player_decay_ = asSent(base.player_decay_ + decay);
    t.inertia_moment_ =
        asSent(base.inertia_moment_ + decay * pp.real("inertia_moment_delta_factor"));
    t.dash_power_rate_ = asSent(base.dash_power_rate_ + dpr);
    t.kickable_margin_ = asSent(base.kickable_margin_ + margin);
    t.kick_rand_ = asSent(base.kick_rand_ + margin * pp.real("kick_rand_delta_factor"));
    t.extra_stamina_ = asSent(base.extra_stamina_ + extra);
    t.effort_max_ = asSent(base.effort_max_ + extra * pp.real("effort_max_delta_factor"));
    t.effort_min_ = asSent(base.effort_min_ + extra * pp.real("effort_min_delta_factor"));
    // Has to follow the new margin, as the value copied from base belongs to the default type. It
    // adds up the rounded margin, as the coach would.
    t.kickable_area_ = t.player_size_ + t.kickable_margin_ + sp.real("ball_size");
    return t;
}

// Compares with every type so far, the default one included. Beside a decay of 0.400, a draw of
// 0.405 is too near and one of 0.407 is far enough.
bool farEnough(const std::vector<SimType> & types, const SimType & t)
{
    for (const SimType & other : types) {
        if (std::fabs(other.player_decay_ - t.player_decay_) < DECAY_GAP) {
            return false;
        }
    }
    return true;
}

// The attributes in the order of the message.
std::vector<std::pair<const char *, double>> attributes(const SimType & t)
{
    // The positional message carries no names, so a coach knows a value only by its place:
    // reordering or inserting an entry would shift the meaning of those after it.
    return {
        {"player_speed_max", t.player_speed_max_},
        {"stamina_inc_max", t.stamina_inc_max_},
        {"player_decay", t.player_decay_},
        {"inertia_moment", t.inertia_moment_},
        {"dash_power_rate", t.dash_power_rate_},
        {"player_size", t.player_size_},
        {"kickable_margin", t.kickable_margin_},
        {"kick_rand", t.kick_rand_},
        {"extra_stamina", t.extra_stamina_},
        {"effort_max", t.effort_max_},
        {"effort_min", t.effort_min_},
        {"kick_power_rate", t.kick_power_rate_},
        {"foul_detect_probability", t.foul_detect_probability_},
        {"catchable_area_l_stretch", t.catchable_area_l_stretch_},
        {"unum_far_length", FAR_LENGTH},
        {"unum_too_far_length", TOO_FAR_LENGTH},
        {"team_far_length", PITCH_DIAGONAL},
        {"team_too_far_length", PITCH_DIAGONAL},
        {"player_max_observation_length", PITCH_DIAGONAL},
        {"ball_vel_far_length", FAR_LENGTH},
        {"ball_vel_too_far_length", TOO_FAR_LENGTH},
        {"ball_max_observation_length", PITCH_DIAGONAL},
        {"flag_chg_far_length", FAR_LENGTH},
        {"flag_chg_too_far_length", TOO_FAR_LENGTH},
        {"flag_max_observation_length", PITCH_DIAGONAL},
    };
}

}  // namespace

std::vector<SimType> generateTypes(const ParamTable & sp, const ParamTable & pp, std::mt19937 & rng)
{
    std::vector<SimType> types;
    types.push_back(defaultType(sp));
    const int count = static_cast<int>(pp.real("player_types"));
    // Types are appended in the order of their ids, so the id is also the index into the vector,
    // which the match relies on to look up a player's type.
    for (int id = 1; id < count; ++id) {
        SimType t = drawType(types[0], pp, sp, id, rng);
        // The limit on redraws ends the loop even when the decay range has no room for another
        // type; the last draw is then kept.
        for (int tries = 0; tries < 1000 && !farEnough(types, t); ++tries) {
            t = drawType(types[0], pp, sp, id, rng);
        }
        types.push_back(t);
    }
    // Drawn in a second pass, after all the redraws above. The default type is skipped and keeps
    // 1.0.
    for (size_t i = 1; i < types.size(); ++i) {
        types[i].catchable_area_l_stretch_ = asSent(draw(
            rng, pp.real("catchable_area_l_stretch_min"), pp.real("catchable_area_l_stretch_max")));
    }
    return types;
}

std::string playerTypeMessage(const SimType & t, double version)
{
    const bool named = version >= 8.0;
    std::string msg =
        "(player_type " + (named ? "(id " + std::to_string(t.id_) + ")" : std::to_string(t.id_));
    for (const auto & a : attributes(t)) {
        // The named form leaves out attributes newer than the coach's version. The positional form
        // instead has one fixed length, all attributes known up to version 8, whatever older
        // version the coach speaks.
        if (named && keySince("player_type", a.first) <= version) {
            msg += std::string("(") + a.first + " " + realText(a.second) + ")";
        } else if (!named && keySince("player_type", a.first) <= 8.0) {
            msg += " " + realText(a.second);
        }
    }
    return msg + ")";
}

}  // namespace practice
