// Heterogeneous player types and the process-wide set of known types.
//
// A PlayerType holds one type's attributes as the server announces them and
// precomputes what reasoning about that type needs: the kickable area, the
// reachable top speed, the distances covered by repeated full-power dashes
// from a standstill, and the number of dashes to reach top speed. It also
// predicts the stamina model's effect on the type. PlayerTypeSet keeps every
// known type by id, plus a reference type for players whose type is unknown
// (id -1), which becomes the fastest type once the set is complete.
#ifndef TULK_COMMON_PLAYER_TYPE_H
#define TULK_COMMON_PLAYER_TYPE_H

#include <tulk/geom/angle_deg.h>
#include <tulk/geom/vector_2d.h>
#include <tulk/rcg/types.h>

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tulk {

class ServerParam;
class SexpScanner;

class PlayerType {
public:
    // The default type, taken from the server parameters.
    explicit PlayerType(const ServerParam & sp);
    PlayerType(const ServerParam & sp, const int id, const double & player_speed_max,
               const double & stamina_inc_max, const double & player_decay,
               const double & inertia_moment, const double & dash_power_rate,
               const double & player_size, const double & kickable_margin, const double & kick_rand,
               const double & extra_stamina, const double & effort_max, const double & effort_min);
    // From a "player_type" message: the named form from protocol version 8
    // on, the positional form before. Attributes the message does not give
    // keep the default type's values; attributes of a newer server that are
    // not kept here are skipped without a report.
    PlayerType(const ServerParam & sp, const char * msg, const double & version);
    // From a game-log record.
    PlayerType(const ServerParam & sp, const rcg::player_type_t & from);

    void convertTo(rcg::player_type_t & to) const;

    int id() const { return M_id; }
    // True when the message this type was read from was damaged: the type
    // then holds only what was read before the damage.
    bool isDamaged() const { return M_damaged; }
    const double & playerSpeedMax() const { return M_player_speed_max; }
    const double & staminaIncMax() const { return M_stamina_inc_max; }
    const double & playerDecay() const { return M_player_decay; }
    const double & inertiaMoment() const { return M_inertia_moment; }
    const double & dashPowerRate() const { return M_dash_power_rate; }
    const double & playerSize() const { return M_player_size; }
    const double & kickableMargin() const { return M_kickable_margin; }
    const double & kickRand() const { return M_kick_rand; }
    const double & extraStamina() const { return M_extra_stamina; }
    const double & effortMax() const { return M_effort_max; }
    const double & effortMin() const { return M_effort_min; }

    const double & kickableArea() const { return M_kickable_area; }
    const double & realSpeedMax() const { return M_real_speed_max; }
    const double & playerSpeedMax2() const { return M_player_speed_max2; }
    const double & realSpeedMax2() const { return M_real_speed_max2; }
    int cyclesToReachMaxSpeed() const { return M_cycles_to_reach_max_speed; }
    // Entry k is the distance covered after k + 1 full-power dashes from a
    // standstill.
    const std::vector<double> & dashDistanceTable() const { return M_dash_distance_table; }

    // Dashes of the given power needed to come within 0.01 of top speed.
    int cyclesToReachMaxSpeed(const double & dash_power) const;
    // Full-power dashes from a standstill needed to cover the distance.
    int cyclesToReachDistance(const double & dash_dist) const;

    double getDashPowerToKeepMaxSpeed(const ServerParam & sp, const double & effort) const;

    // Dashes of the given power that keep the stamina above the recovery
    // threshold. When a dash costs no more than one cycle's recovery the
    // stamina never falls, and the count is the largest int.
    int getMaxDashCyclesSavingStamina(const ServerParam & sp, const double & dash_power,
                                      const double & current_stamina,
                                      const double & current_recovery) const;

    void predictStaminaAfterDash(const ServerParam & sp, const double & dash_power,
                                 double * stamina, double * effort, double * recovery) const;
    void predictStaminaAfterNrDash(const ServerParam & sp, const double & dash_power,
                                   const int n_dash, double * stamina, double * effort,
                                   double * recovery) const;
    void predictStaminaAfterWait(const ServerParam & sp, const int n_wait, double * stamina,
                                 double * effort, const double & recovery) const;

    double kickRate(const ServerParam & sp, const double & ball_dist,
                    const double & dir_diff) const;

    // Shortens an acceleration whose result would exceed the speed limit to
    // the length along its direction that gives exactly the limit. Returns
    // false, leaving it unchanged, when the limit is not exceeded.
    bool normalizeAccel(const Vector2D & velocity, Vector2D * accel) const;
    bool normalizeAccel(const Vector2D & velocity, const AngleDeg & accel_angle,
                        double * accel_mag) const;

    std::string toStr() const;
    std::ostream & print(std::ostream & os) const;

private:
    // One announced attribute: its message name, its field and its place in
    // the game-log record.
    struct Attribute {
        const char * name;
        double PlayerType::*field;
        rcg::Int32 rcg::player_type_t::*record_field;
    };
    static const Attribute ATTRIBUTES[];

    void setDefaultValues(const ServerParam & sp);
    void initAdditionalParams(const ServerParam & sp);
    bool readId(SexpScanner & scanner);
    // Each false when the message is damaged.
    bool parseV8(const char * msg);
    bool parseV7(const char * msg);
    bool setAttribute(std::string_view name, const double & value);
    double accelLengthToSpeedMax(const Vector2D & velocity, const AngleDeg & accel_dir) const;

    int M_id;
    bool M_damaged = false;

    double M_player_speed_max;
    double M_stamina_inc_max;
    double M_player_decay;
    double M_inertia_moment;
    double M_dash_power_rate;
    double M_player_size;
    double M_kickable_margin;
    double M_kick_rand;
    double M_extra_stamina;
    double M_effort_max;
    double M_effort_min;

    double M_kickable_area;
    double M_real_speed_max;
    double M_player_speed_max2;
    double M_real_speed_max2;
    int M_cycles_to_reach_max_speed;
    std::vector<double> M_dash_distance_table;
};

class PlayerTypeSet {
public:
    typedef std::map<int, PlayerType> PlayerTypeMap;

    // The most types the set holds, whatever count the server announces:
    // far above any real server's count, and small enough that a false
    // count cannot make the set large.
    static constexpr int MAX_SIZE = 1000;

    static PlayerTypeSet & instance();
    static const PlayerTypeSet & i() { return instance(); }

    PlayerTypeSet(const PlayerTypeSet &) = delete;
    PlayerTypeSet & operator=(const PlayerTypeSet &) = delete;

    // Rebuilds the default type (id 0) from the server parameters.
    void resetDefaultType(const ServerParam & sp);
    // Adds a type; a type whose id is already known, or one read from a
    // damaged message, is ignored.
    void insert(const PlayerType & type);
    // The type of that id, the reference type for -1, or null.
    const PlayerType * get(const int id) const;
    std::ostream & print(std::ostream & os) const;

    const PlayerTypeMap & playerTypeMap() const { return M_player_type_map; }
    const PlayerType & dummyType() const { return M_dummy_type; }

private:
    PlayerTypeSet();
    // The number of types that makes the set complete.
    static int capacity();
    void createDummyType();

    PlayerTypeMap M_player_type_map;
    PlayerType M_dummy_type;
};

}  // namespace tulk

#endif
