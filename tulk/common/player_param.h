// The simulator's rules for heterogeneous player types.
//
// One process-wide object holds how many player types exist, the
// substitution limits and the ranges from which the simulator drew the types'
// attributes. It starts with the built-in defaults and is filled from the
// server's "player_param" message; it also converts to and from the game
// log's record of these rules. Every parameter is described once, in the
// list below (see param_table.h for its columns).
#ifndef TULK_COMMON_PLAYER_PARAM_H
#define TULK_COMMON_PLAYER_PARAM_H

#include <tulk/common/param_table.h>

#include <iosfwd>
#include <memory>
#include <string>

// clang-format off

// The positional form's fields, in its order, all kept in the record.
#define TULK_PLAYER_PARAMS_POSITIONAL(X) \
    X(int, player_types, 7, playerTypes, "player_types", player_types) \
    X(int, subs_max, 3, subsMax, "subs_max", substitute_max) \
    X(int, pt_max, 3, ptMax, "pt_max", pt_max) \
    X(double, player_speed_max_delta_min, 0.0, playerSpeedMaxDeltaMin, "player_speed_max_delta_min", player_speed_max_delta_min) \
    X(double, player_speed_max_delta_max, 0.0, playerSpeedMaxDeltaMax, "player_speed_max_delta_max", player_speed_max_delta_max) \
    X(double, stamina_inc_max_delta_factor, 0.0, staminaIncMaxDeltaFactor, "stamina_inc_max_delta_factor", stamina_inc_max_delta_factor) \
    X(double, player_decay_delta_min, 0.0, playerDecayDeltaMin, "player_decay_delta_min", player_decay_delta_min) \
    X(double, player_decay_delta_max, 0.2, playerDecayDeltaMax, "player_decay_delta_max", player_decay_delta_max) \
    X(double, inertia_moment_delta_factor, 25.0, inertiaMomentDeltaFactor, "inertia_moment_delta_factor", inertia_moment_delta_factor) \
    X(double, dash_power_rate_delta_min, 0.0, dashPowerRateDeltaMin, "dash_power_rate_delta_min", dash_power_rate_delta_min) \
    X(double, dash_power_rate_delta_max, 0.0, dashPowerRateDeltaMax, "dash_power_rate_delta_max", dash_power_rate_delta_max) \
    X(double, player_size_delta_factor, -100.0, playerSizeDeltaFactor, "player_size_delta_factor", player_size_delta_factor) \
    X(double, kickable_margin_delta_min, 0.0, kickableMarginDeltaMin, "kickable_margin_delta_min", kickable_margin_delta_min) \
    X(double, kickable_margin_delta_max, 0.2, kickableMarginDeltaMax, "kickable_margin_delta_max", kickable_margin_delta_max) \
    X(double, kick_rand_delta_factor, 0.5, kickRandDeltaFactor, "kick_rand_delta_factor", kick_rand_delta_factor) \
    X(double, extra_stamina_delta_min, 0.0, extraStaminaDeltaMin, "extra_stamina_delta_min", extra_stamina_delta_min) \
    X(double, extra_stamina_delta_max, 100.0, extraStaminaDeltaMax, "extra_stamina_delta_max", extra_stamina_delta_max) \
    X(double, effort_max_delta_factor, -0.002, effortMaxDeltaFactor, "effort_max_delta_factor", effort_max_delta_factor) \
    X(double, effort_min_delta_factor, -0.002, effortMinDeltaFactor, "effort_min_delta_factor", effort_min_delta_factor)

// The record's other fields; its flag for the default type is not taken
// back.
#define TULK_PLAYER_PARAMS_RECORDED(X) \
    X(bool, allow_mult_default_type, true, allowMultDefaultType, ALLOW_MULT_DEFAULT_TYPE, allow_mult_default_type, never) \
    X(int, random_seed, -1, randomSeed, "random_seed", random_seed, always) \
    X(double, new_dash_power_rate_delta_min, 0.0, newDashPowerRateDeltaMin, "new_dash_power_rate_delta_min", new_dash_power_rate_delta_min, always) \
    X(double, new_dash_power_rate_delta_max, 0.002, newDashPowerRateDeltaMax, "new_dash_power_rate_delta_max", new_dash_power_rate_delta_max, always) \
    X(double, new_stamina_inc_max_delta_factor, -10000.0, newStaminaIncMaxDeltaFactor, "new_stamina_inc_max_delta_factor", new_stamina_inc_max_delta_factor, always)

// clang-format on

#define TULK_PLAYER_PARAMS(X) TULK_PLAYER_PARAMS_POSITIONAL(X) TULK_PLAYER_PARAMS_RECORDED(X)

namespace tulk {

namespace rcg {
struct player_params_t;
}

class PlayerParam {
public:
    static PlayerParam & instance();
    static const PlayerParam & i() { return instance(); }

    ~PlayerParam();
    PlayerParam(const PlayerParam &) = delete;
    PlayerParam & operator=(const PlayerParam &) = delete;

    // Reads one "player_param" message: the named form from protocol
    // version 8 on, the positional form before.
    bool parse(const char * msg, const double & version);

    // The named message form of the current values, keys in alphabetical
    // order.
    std::string toStr() const;

    // Takes the values of a game-log record, or stores the current values
    // in one; the record's spare fields are left as they are.
    void convertFrom(const rcg::player_params_t & from);
    void convertTo(rcg::player_params_t & to) const;

    TULK_PLAYER_PARAMS(TULK_PARAM_GETTER)
    // True when the latest message gave allow_mult_default_type. A server
    // sends it only from protocol 12 on and may enforce it, false, at any
    // version; when it is not given, allowMultDefaultType() is a guess.
    bool allowMultDefaultTypeGiven() const { return M_allow_mult_default_type_given; }

private:
    static constexpr const char * ALLOW_MULT_DEFAULT_TYPE = "allow_mult_default_type";

    // The defaults of the list, bound to their keys.
    PlayerParam();
    // Binds every key of the list to its member.
    void createMap();
    // Reads the positional form's values from is, in the list's order,
    // stopping at the first that cannot be read; true when all were read.
    bool readPositional(std::istream & is);

    std::unique_ptr<ParamMap> M_param_map;

    TULK_PLAYER_PARAMS(TULK_PARAM_MEMBER)
    bool M_allow_mult_default_type_given = false;
};

}  // namespace tulk

#endif
