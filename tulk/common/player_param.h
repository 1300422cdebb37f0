// The simulator's rules for heterogeneous player types.
//
// One process-wide object holds how many player types exist, the
// substitution limits and the ranges from which the simulator drew the types'
// attributes. It starts with the built-in defaults and is filled from the
// server's "player_param" message; it also converts to and from the game
// log's record of these rules.
#ifndef TULK_COMMON_PLAYER_PARAM_H
#define TULK_COMMON_PLAYER_PARAM_H

#include <memory>
#include <string>

namespace tulk {

class ParamMap;

namespace rcg {
struct player_params_t;
}

class PlayerParam {
public:
    static constexpr int DEFAULT_PLAYER_TYPES = 7;
    static constexpr int DEFAULT_SUBS_MAX = 3;
    static constexpr int DEFAULT_PT_MAX = 3;
    static constexpr bool DEFAULT_ALLOW_MULT_DEFAULT_TYPE = true;
    static constexpr double DEFAULT_PLAYER_SPEED_MAX_DELTA_MIN = 0.0;
    static constexpr double DEFAULT_PLAYER_SPEED_MAX_DELTA_MAX = 0.0;
    static constexpr double DEFAULT_STAMINA_INC_MAX_DELTA_FACTOR = 0.0;
    static constexpr double DEFAULT_PLAYER_DECAY_DELTA_MIN = 0.0;
    static constexpr double DEFAULT_PLAYER_DECAY_DELTA_MAX = 0.2;
    static constexpr double DEFAULT_INERTIA_MOMENT_DELTA_FACTOR = 25.0;
    static constexpr double DEFAULT_DASH_POWER_RATE_DELTA_MIN = 0.0;
    static constexpr double DEFAULT_DASH_POWER_RATE_DELTA_MAX = 0.0;
    static constexpr double DEFAULT_PLAYER_SIZE_DELTA_FACTOR = -100.0;
    static constexpr double DEFAULT_KICKABLE_MARGIN_DELTA_MIN = 0.0;
    static constexpr double DEFAULT_KICKABLE_MARGIN_DELTA_MAX = 0.2;
    static constexpr double DEFAULT_KICK_RAND_DELTA_FACTOR = 0.5;
    static constexpr double DEFAULT_EXTRA_STAMINA_DELTA_MIN = 0.0;
    static constexpr double DEFAULT_EXTRA_STAMINA_DELTA_MAX = 100.0;
    static constexpr double DEFAULT_EFFORT_MAX_DELTA_FACTOR = -0.002;
    static constexpr double DEFAULT_EFFORT_MIN_DELTA_FACTOR = -0.002;
    static constexpr int DEFAULT_RANDOM_SEED = -1;
    static constexpr double DEFAULT_NEW_DASH_POWER_RATE_DELTA_MIN = 0.0;
    static constexpr double DEFAULT_NEW_DASH_POWER_RATE_DELTA_MAX = 0.002;
    static constexpr double DEFAULT_NEW_STAMINA_INC_MAX_DELTA_FACTOR = -10000.0;

    static PlayerParam& instance();
    static const PlayerParam& i() { return instance(); }

    ~PlayerParam();
    PlayerParam(const PlayerParam&) = delete;
    PlayerParam& operator=(const PlayerParam&) = delete;

    // Reads one "player_param" message: the named form from protocol
    // version 8 on, the positional form before.
    bool parse(const char* msg, const double& version);

    // The named message form of the current values, keys in alphabetical
    // order.
    std::string toStr() const;

    void convertFrom(const rcg::player_params_t& from);
    void convertTo(rcg::player_params_t& to) const;

    int playerTypes() const { return M_player_types; }
    int subsMax() const { return M_subs_max; }
    int ptMax() const { return M_pt_max; }
    bool allowMultDefaultType() const { return M_allow_mult_default_type; }
    // True when the latest message gave allow_mult_default_type. A server
    // sends it only from protocol 12 on and may enforce it, false, at any
    // version; when it is not given, allowMultDefaultType() is a guess.
    bool allowMultDefaultTypeGiven() const { return M_allow_mult_default_type_given; }
    const double& playerSpeedMaxDeltaMin() const { return M_player_speed_max_delta_min; }
    const double& playerSpeedMaxDeltaMax() const { return M_player_speed_max_delta_max; }
    const double& staminaIncMaxDeltaFactor() const { return M_stamina_inc_max_delta_factor; }
    const double& playerDecayDeltaMin() const { return M_player_decay_delta_min; }
    const double& playerDecayDeltaMax() const { return M_player_decay_delta_max; }
    const double& inertiaMomentDeltaFactor() const { return M_inertia_moment_delta_factor; }
    const double& dashPowerRateDeltaMin() const { return M_dash_power_rate_delta_min; }
    const double& dashPowerRateDeltaMax() const { return M_dash_power_rate_delta_max; }
    const double& playerSizeDeltaFactor() const { return M_player_size_delta_factor; }
    const double& kickableMarginDeltaMin() const { return M_kickable_margin_delta_min; }
    const double& kickableMarginDeltaMax() const { return M_kickable_margin_delta_max; }
    const double& kickRandDeltaFactor() const { return M_kick_rand_delta_factor; }
    const double& extraStaminaDeltaMin() const { return M_extra_stamina_delta_min; }
    const double& extraStaminaDeltaMax() const { return M_extra_stamina_delta_max; }
    const double& effortMaxDeltaFactor() const { return M_effort_max_delta_factor; }
    const double& effortMinDeltaFactor() const { return M_effort_min_delta_factor; }
    int randomSeed() const { return M_random_seed; }
    const double& newDashPowerRateDeltaMin() const { return M_new_dash_power_rate_delta_min; }
    const double& newDashPowerRateDeltaMax() const { return M_new_dash_power_rate_delta_max; }
    const double& newStaminaIncMaxDeltaFactor() const { return M_new_stamina_inc_max_delta_factor; }

private:
    PlayerParam();
    void setDefaultParam();
    void createMap();
    bool parseV7(const char* msg);

    std::unique_ptr<ParamMap> M_param_map;

    int M_player_types;
    int M_subs_max;
    int M_pt_max;
    bool M_allow_mult_default_type;
    bool M_allow_mult_default_type_given;
    double M_player_speed_max_delta_min;
    double M_player_speed_max_delta_max;
    double M_stamina_inc_max_delta_factor;
    double M_player_decay_delta_min;
    double M_player_decay_delta_max;
    double M_inertia_moment_delta_factor;
    double M_dash_power_rate_delta_min;
    double M_dash_power_rate_delta_max;
    double M_player_size_delta_factor;
    double M_kickable_margin_delta_min;
    double M_kickable_margin_delta_max;
    double M_kick_rand_delta_factor;
    double M_extra_stamina_delta_min;
    double M_extra_stamina_delta_max;
    double M_effort_max_delta_factor;
    double M_effort_min_delta_factor;
    int M_random_seed;
    double M_new_dash_power_rate_delta_min;
    double M_new_dash_power_rate_delta_max;
    double M_new_stamina_inc_max_delta_factor;
};

}  // namespace tulk

#endif
