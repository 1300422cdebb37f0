/*
 * Models one player type's physical abilities and keeps the set of types by id. Attributes come
 * from the server defaults, a message, a log record or explicit arguments; the constructors then
 * end in initAdditionalParams, which derives the top speed and the dash distance table that later
 * queries read. One attribute table drives parsing, printing and record conversion. The set starts
 * with the default type and, once full, picks a fast type to answer for id -1.
 */
#include <tulk/common/player_type.h>

#include <tulk/common/player_param.h>
#include <tulk/common/server_param.h>
#include <tulk/param/rcss_param_parser.h>
#include <tulk/rcg/util.h>
#include <tulk/util/excerpt.h>
#include <tulk/util/sexp_scanner.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

namespace tulk {

namespace {

const int DASH_TABLE_SIZE = 50;

// Converts a count computed in reals. A count that does not exist (not a
// number, or infinite because the player never gets there) is -1, as for a
// top speed that is never reached; a finite count beyond the range of int
// is clamped to it.
int toCount(const double & value)
{
    if (!std::isfinite(value)) {
        return -1;
    }
    // Converting a real outside int's range is undefined behaviour, so both limits are tested
    // before the cast.
    if (value >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value <= std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Stamina spent by one dash: a backward dash costs twice its power.
double dashConsumption(const double & dash_power)
{
    return dash_power > 0.0 ? dash_power : dash_power * -2.0;
}

}  // namespace

// The row order is the order of the values in the positional message, so moving a row changes what
// parseV7 reads. The names are the keys that parseV8 accepts and toStr writes.
const PlayerType::Attribute PlayerType::ATTRIBUTES[] = {
    {"player_speed_max", &PlayerType::M_player_speed_max, &rcg::player_type_t::player_speed_max},
    {"stamina_inc_max", &PlayerType::M_stamina_inc_max, &rcg::player_type_t::stamina_inc_max},
    {"player_decay", &PlayerType::M_player_decay, &rcg::player_type_t::player_decay},
    {"inertia_moment", &PlayerType::M_inertia_moment, &rcg::player_type_t::inertia_moment},
    {"dash_power_rate", &PlayerType::M_dash_power_rate, &rcg::player_type_t::dash_power_rate},
    {"player_size", &PlayerType::M_player_size, &rcg::player_type_t::player_size},
    {"kickable_margin", &PlayerType::M_kickable_margin, &rcg::player_type_t::kickable_margin},
    {"kick_rand", &PlayerType::M_kick_rand, &rcg::player_type_t::kick_rand},
    {"extra_stamina", &PlayerType::M_extra_stamina, &rcg::player_type_t::extra_stamina},
    {"effort_max", &PlayerType::M_effort_max, &rcg::player_type_t::effort_max},
    {"effort_min", &PlayerType::M_effort_min, &rcg::player_type_t::effort_min},
};

PlayerType::PlayerType(const ServerParam & sp)
{
    setDefaultValues(sp);
    initAdditionalParams(sp);
}

PlayerType::PlayerType(const ServerParam & sp, const int id, const double & player_speed_max,
                       const double & stamina_inc_max, const double & player_decay,
                       const double & inertia_moment, const double & dash_power_rate,
                       const double & player_size, const double & kickable_margin,
                       const double & kick_rand, const double & extra_stamina,
                       const double & effort_max, const double & effort_min)
    : M_id(id),
      M_player_speed_max(player_speed_max),
      M_stamina_inc_max(stamina_inc_max),
      M_player_decay(player_decay),
      M_inertia_moment(inertia_moment),
      M_dash_power_rate(dash_power_rate),
      M_player_size(player_size),
      M_kickable_margin(kickable_margin),
      M_kick_rand(kick_rand),
      M_extra_stamina(extra_stamina),
      M_effort_max(effort_max),
      M_effort_min(effort_min)
{
    if (id < -1 || id >= PlayerParam::i().playerTypes()) {
        std::cerr << "PlayerType. Invalid player type id " << id << std::endl;
    }
    initAdditionalParams(sp);
}

PlayerType::PlayerType(const ServerParam & sp, const char * msg, const double & version)
{
    // Defaults go in first, so attributes that the message leaves out, or that follow a read
    // error, hold the server's defaults.
    setDefaultValues(sp);
    if (!msg) {
        msg = "";
    }
    // The derived values are computed even after a failed read; this flag is what makes
    // PlayerTypeSet::insert refuse the type.
    M_damaged = !(version >= 8.0 ? parseV8(msg) : parseV7(msg));
    initAdditionalParams(sp);
}

PlayerType::PlayerType(const ServerParam & sp, const rcg::player_type_t & from)
{
    M_id = rcg::nstohi(from.id);
    for (const Attribute & a : ATTRIBUTES) {
        this->*a.field = rcg::nltohd(from.*a.record_field);
    }
    initAdditionalParams(sp);
}

void PlayerType::convertTo(rcg::player_type_t & to) const
{
    to.id = rcg::hitons(M_id);
    for (const Attribute & a : ATTRIBUTES) {
        to.*a.record_field = rcg::hdtonl(this->*a.field);
    }
}

void PlayerType::setDefaultValues(const ServerParam & sp)
{
    M_id = 0;
    M_player_speed_max = sp.defaultPlayerSpeedMax();
    M_stamina_inc_max = sp.defaultStaminaIncMax();
    M_player_decay = sp.defaultPlayerDecay();
    M_inertia_moment = sp.defaultInertiaMoment();
    M_dash_power_rate = sp.defaultDashPowerRate();
    M_player_size = sp.defaultPlayerSize();
    M_kickable_margin = sp.defaultKickableMargin();
    M_kick_rand = sp.defaultKickRand();
    M_extra_stamina = sp.defaultExtraStamina();
    M_effort_max = sp.defaultEffortMax();
    M_effort_min = sp.defaultEffortMin();
}

// Reads "(player_type (<word> <id>)" at the scanner's position and leaves it
// after the pair and the white space that follows; false when that does not
// match or the id is not a non-negative int.
bool PlayerType::readId(SexpScanner & scanner)
{
    int id = -1;
    if (!scanner.skip('(') || !scanner.skip("player_type") || !scanner.skip('(')
        || scanner.token().empty() || !scanner.integer(id) || id < 0 || !scanner.skip(')')) {
        return false;
    }
    scanner.skipSpaces();
    M_id = id;
    return true;
}

bool PlayerType::parseV8(const char * msg)
{
    SexpScanner scanner(msg);
    if (!readId(scanner)) {
        std::cerr << "PlayerType id read error. " << Excerpt(msg) << std::endl;
        return false;
    }
    while (!scanner.atEnd() && *scanner.pos() != ')') {
        const char * pair = scanner.pos();
        std::string_view name;
        double value = 0.0;
        if (!scanner.skip('(') || (name = scanner.token()).empty() || !scanner.real(value)
            || !scanner.skip(')')) {
            std::cerr << "PlayerType parameter read error: " << Excerpt(pair) << std::endl;
            return false;
        }
        scanner.skipSpaces();
        // A newer server describes a type by more attributes than are kept
        // here; those are skipped.
        if (!setAttribute(name, value) && !isParamName(std::string(name))) {
            std::cerr << "player_type: param name error " << Excerpt(scanner.pos()) << std::endl;
            return false;
        }
    }
    return true;
}

bool PlayerType::setAttribute(std::string_view name, const double & value)
{
    for (const Attribute & a : ATTRIBUTES) {
        if (name == a.name) {
            this->*a.field = value;
            return true;
        }
    }
    return false;
}

bool PlayerType::parseV7(const char * msg)
{
    std::istringstream is(msg);
    std::string tag;
    // The tag word takes the opening parenthesis with it, as in "(player_type"; the id follows,
    // then the attributes in table order.
    if (!(is >> tag) || !readPositionalField(is, M_id)) {
        return false;
    }
    for (const Attribute & a : ATTRIBUTES) {
        if (!readPositionalField(is, this->*a.field)) {
            return false;
        }
    }
    return true;
}

// Needs all attributes set, and has to run again if one changes. The loop plays a run from
// standstill, starting at full power: accelerate, move, pay stamina, then decay.
void PlayerType::initAdditionalParams(const ServerParam & sp)
{
    M_kickable_area = M_player_size + M_kickable_margin + sp.ballSize();

    double accel = sp.maxPower() * M_dash_power_rate * M_effort_max;
    // Speed settles where one dash adds what decay removes, at accel / (1 - decay). With
    // maxPower() at 100, a rate of 0.006, effort 1.0 and decay 0.4, accel is 0.6 and the speed
    // settles at 1.0; a player_speed_max of 1.2 leaves that uncapped.
    M_real_speed_max = accel / (1.0 - M_player_decay);
    if (M_real_speed_max > M_player_speed_max) {
        M_real_speed_max = M_player_speed_max;
    }
    M_player_speed_max2 = M_player_speed_max * M_player_speed_max;
    M_real_speed_max2 = M_real_speed_max * M_real_speed_max;

    M_cycles_to_reach_max_speed = -1;
    M_dash_distance_table.clear();
    M_dash_distance_table.reserve(DASH_TABLE_SIZE);

    double speed = 0.0;
    double reach_dist = 0.0;
    double dash_power = sp.maxPower();
    double stamina = sp.staminaMax();
    double effort = M_effort_max;
    double recovery = sp.recoverInit();
    for (int counter = 1; counter <= DASH_TABLE_SIZE; ++counter) {
        // Near the speed limit only the remaining gain is used, with the
        // power that gives it.
        if (speed + accel > M_player_speed_max) {
            // The reduced accel carries over to the following cycles. Less effort needs more power
            // for the same gain, hence the division.
            accel = M_player_speed_max - speed;
            dash_power = std::min(sp.maxPower(), accel / (M_dash_power_rate * effort));
        }
        speed += accel;
        reach_dist += speed;
        // Entry i holds the distance covered after i + 1 cycles. The figures above give speeds
        // 0.6, 0.84 and 0.936, so the entries begin 0.6, 1.44 and 2.376.
        M_dash_distance_table.push_back(reach_dist);

        // An uncapped top speed is approached but not reached, so 0.01 short of it counts; the
        // figures above get there in cycle 6, with 0.9959.
        if (M_cycles_to_reach_max_speed < 0 && speed >= M_real_speed_max - 0.01) {
            M_cycles_to_reach_max_speed = counter;
        }

        predictStaminaAfterDash(sp, dash_power, &stamina, &effort, &recovery);
        if (stamina == 0.0) {
            break;
        }
        speed *= M_player_decay;
    }
}

int PlayerType::cyclesToReachMaxSpeed(const double & dash_power) const
{
    const double accel = std::fabs(dash_power) * M_dash_power_rate * M_effort_max;
    double top = accel / (1.0 - M_player_decay);
    if (top > M_player_speed_max) {
        top = M_player_speed_max;
    }
    // After n dashes the speed is accel * (1 - decay^n) / (1 - decay); solving for top - 0.01
    // gives this quotient. Without the 0.01 an uncapped top would ask for log(0). With accel 0.6
    // and decay 0.4 it is log(0.01) / log(0.4), about 5.03, so 6 cycles. A power of 0 gives an
    // infinite quotient and thus -1.
    return toCount(std::ceil(std::log(1.0 - (1.0 - M_player_decay) * (top - 0.01) / accel)
                             / std::log(M_player_decay)));
}

int PlayerType::cyclesToReachDistance(const double & dash_dist) const
{
    const std::vector<double> & table = M_dash_distance_table;
    // Finds the first entry that is at least dash_dist. With entries 0.6, 1.44 and 2.376, a
    // distance of 1.0 stops at 1.44 and returns 2; a distance of 0 returns 1.
    const auto it = std::lower_bound(table.begin(), table.end(), dash_dist);
    if (it != table.end()) {
        return static_cast<int>(it - table.begin()) + 1;
    }
    // Past the table each cycle is taken to cover the top speed. With 50 entries ending at 49.33
    // and a top speed of 1.0, a distance of 52 needs 3 more cycles, 53 in all. The table has at
    // least one entry, so back() is valid.
    return toCount(table.size() + std::ceil((dash_dist - table.back()) / M_real_speed_max));
}

double PlayerType::getDashPowerToKeepMaxSpeed(const ServerParam & sp, const double & effort) const
{
    // Decay removes (1 - decay) of the speed each cycle and the dash has to put it back. A limit
    // of 1.2, decay 0.4, effort 1.0 and rate 0.006 take a power of 120; a lower maxPower() caps
    // it, and the limit is then not held.
    const double power = (1.0 - M_player_decay) * M_player_speed_max / (effort * M_dash_power_rate);
    return std::min(sp.maxPower(), power);
}

int PlayerType::getMaxDashCyclesSavingStamina(const ServerParam & sp, const double & dash_power,
                                              const double & current_stamina,
                                              const double & current_recovery) const
{
    const double consumption = dashConsumption(dash_power);
    // Recovery is judged after a dash is paid and before stamina is regained, so one full
    // consumption is held back, plus 1 to stay above the threshold. With stamina 4000, a threshold
    // of 1000 and power 100, 2899 is available; regaining 45 per cycle makes the net cost 55 and
    // the result 52.
    const double available =
        current_stamina - sp.recoverDecThr() * sp.staminaMax() - 1.0 - consumption;
    // Written as a negation so that NaN also ends in 0.
    if (!(available >= 0.0)) {
        return 0;
    }
    const double net_cost = consumption - M_stamina_inc_max * current_recovery;
    if (!(net_cost > 0.0)) {
        return std::numeric_limits<int>::max();
    }
    return toCount(std::floor(available / net_cost));
}

// The order matters: pay, adjust recovery, adjust effort, regain. Both adjustments see the stamina
// before the regain, and a recovery lowered here already reduces the regain of the same cycle.
void PlayerType::predictStaminaAfterDash(const ServerParam & sp, const double & dash_power,
                                         double * stamina, double * effort, double * recovery) const
{
    *stamina -= dashConsumption(dash_power);
    if (*stamina < 0.0) {
        *stamina = 0.0;
    }

    if (*stamina <= sp.recoverDecThr() * sp.staminaMax() && *recovery > sp.recoverMin()) {
        *recovery = std::max(sp.recoverMin(), *recovery - sp.recoverDec());
    }

    if (*stamina <= sp.effortDecThr() * sp.staminaMax() && *effort > M_effort_min) {
        *effort = std::max(M_effort_min, *effort - sp.effortDec());
    } else if (*stamina >= sp.effortIncThr() * sp.staminaMax() && *effort < M_effort_max) {
        *effort = std::min(M_effort_max, *effort + sp.effortInc());
    }

    *stamina = std::min(sp.staminaMax(), *stamina + M_stamina_inc_max * *recovery);
}

void PlayerType::predictStaminaAfterNrDash(const ServerParam & sp, const double & dash_power,
                                           const int n_dash, double * stamina, double * effort,
                                           double * recovery) const
{
    // Must be computed before the stamina changes. The max turns a negative n_dash into 0, and the
    // min bounds the int maximum returned for dashes whose cost is fully regained.
    const int n_save = std::max(
        0, std::min(n_dash, getMaxDashCyclesSavingStamina(sp, dash_power, *stamina, *recovery)));
    // These dashes stay above every threshold; a dash that costs no more than
    // the recovery leaves the stamina at its maximum at most.
    const double net_cost = dashConsumption(dash_power) - M_stamina_inc_max * *recovery;
    *stamina = std::min(sp.staminaMax(), *stamina - n_save * net_cost);

    for (int i = n_save; i < n_dash; ++i) {
        predictStaminaAfterDash(sp, dash_power, stamina, effort, recovery);
    }
}

void PlayerType::predictStaminaAfterWait(const ServerParam & sp, const int n_wait, double * stamina,
                                         double * effort, const double & recovery) const
{
    // Waiting costs no stamina and leaves recovery alone; effort is judged by the stamina before
    // the cycle's regain.
    for (int i = 0; i < n_wait; ++i) {
        if (*stamina <= sp.effortDecThr() * sp.staminaMax() && *effort > M_effort_min) {
            *effort = std::max(M_effort_min, *effort - sp.effortDec());
        } else if (*stamina > sp.effortIncThr() * sp.staminaMax() && *effort < M_effort_max) {
            *effort = std::min(M_effort_max, *effort + sp.effortInc());
        }
        *stamina = std::min(sp.staminaMax(), *stamina + M_stamina_inc_max * recovery);
    }
}

double PlayerType::kickRate(const ServerParam & sp, const double & ball_dist,
                            const double & dir_diff) const
{
    // Direction and distance each take away up to a quarter within the kickable area. A ball
    // touching the player straight ahead gives the full rate; one directly behind at the edge of
    // the area gives 1 - 0.25 - 0.25, half of it.
    return sp.kickPowerRate()
           * (1.0 - 0.25 * std::fabs(dir_diff) / 180.0
              - 0.25 * (ball_dist - sp.ballSize() - M_player_size) / M_kickable_margin);
}

double PlayerType::accelLengthToSpeedMax(const Vector2D & velocity,
                                         const AngleDeg & accel_dir) const
{
    const double r = velocity.r();
    const double theta = (velocity.th().degree() - accel_dir.degree()) * AngleDeg::DEG2RAD;
    // Acceleration changes only the velocity along its direction, so the part across it is fixed.
    // A velocity of 0.6 at a right angle and a limit of 1.0 leave a length of sqrt(1 - 0.36) =
    // 0.8. The result is negative when the velocity along the direction already exceeds that root.
    const double across = r * std::sin(theta);
    // When the velocity across the direction alone exceeds the limit no
    // length gives exactly the limit; the one that cancels the velocity
    // along the direction comes closest.
    const double room = std::max(0.0, M_player_speed_max2 - across * across);
    return std::sqrt(room) - r * std::cos(theta);
}

bool PlayerType::normalizeAccel(const Vector2D & velocity, Vector2D * accel) const
{
    // The margin of 0.0001 on the squared speed absorbs rounding, so an acceleration already
    // trimmed to the limit is not trimmed again.
    if ((velocity + *accel).r2() <= M_player_speed_max2 + 0.0001) {
        return false;
    }
    accel->setLength(accelLengthToSpeedMax(velocity, accel->th()));
    return true;
}

bool PlayerType::normalizeAccel(const Vector2D & velocity, const AngleDeg & accel_angle,
                                double * accel_mag) const
{
    const Vector2D accel = Vector2D::polar2vector(*accel_mag, accel_angle);
    if ((velocity + accel).r2() <= M_player_speed_max2 + 0.0001) {
        return false;
    }
    *accel_mag = accelLengthToSpeedMax(velocity, accel_angle);
    return true;
}

std::string PlayerType::toStr() const
{
    std::ostringstream os;
    os << "(player_type (id " << M_id << ')';
    for (const Attribute & a : ATTRIBUTES) {
        os << '(' << a.name << ' ' << this->*a.field << ')';
    }
    os << ')';
    return os.str();
}

std::ostream & PlayerType::print(std::ostream & os) const
{
    os << "player_type id : " << M_id;
    for (const Attribute & a : ATTRIBUTES) {
        const char * separator = (a.field == &PlayerType::M_stamina_inc_max) ? " :  " : " : ";
        os << "\n  " << a.name << separator << this->*a.field;
    }
    os << std::endl;
    return os;
}

PlayerTypeSet & PlayerTypeSet::instance()
{
    // Built on the first call from the ServerParam values of that moment; later changes reach the
    // default type through resetDefaultType.
    static PlayerTypeSet s_instance;
    return s_instance;
}

PlayerTypeSet::PlayerTypeSet()
    : M_dummy_type(ServerParam::i(), -1, 1.2, 45.0, 0.4, 5.0, 0.006, 0.3, 0.7, 0.0, 0.0, 1.0, 0.6)
{
    resetDefaultType(ServerParam::i());
}

void PlayerTypeSet::resetDefaultType(const ServerParam & sp)
{
    const PlayerType default_type(sp);
    // Reset before the map is touched, so that createDummyType compares against the new default
    // and not against the type chosen earlier.
    M_dummy_type = default_type;
    // The default type follows the server parameters, so a known one is
    // replaced rather than kept.
    PlayerTypeMap::iterator it = M_player_type_map.find(default_type.id());
    if (it == M_player_type_map.end()) {
        insert(default_type);
        return;
    }
    it->second = default_type;
    if (static_cast<int>(M_player_type_map.size()) == capacity()) {
        createDummyType();
    }
}

void PlayerTypeSet::insert(const PlayerType & type)
{
    // A damaged type was reported when it was read; keeping it would take
    // the place of the type that id really is.
    if (type.isDamaged()) {
        return;
    }
    const int max_types = capacity();
    // A type the server cannot have must not take one of the limited places.
    if (type.id() < 0 || type.id() >= max_types) {
        std::cerr << "PlayerTypeSet: insert : player type id error " << type.id() << std::endl;
        return;
    }
    if (static_cast<int>(M_player_type_map.size()) >= max_types) {
        std::cerr << "player types over flow" << std::endl;
        return;
    }
    // An id that is already present keeps its stored type, so a type 0 from a message does not
    // displace the one set by resetDefaultType.
    M_player_type_map.insert(PlayerTypeMap::value_type(type.id(), type));
    if (static_cast<int>(M_player_type_map.size()) == max_types) {
        createDummyType();
    }
}

int PlayerTypeSet::capacity()
{
    // Computed anew on each call, so player_param has to be read before types with higher ids: the
    // default of 7 admits at most ids 0 to 6.
    return std::min(PlayerParam::i().playerTypes(), MAX_SIZE);
}

void PlayerTypeSet::createDummyType()
{
    for (const auto & entry : M_player_type_map) {
        const PlayerType & type = entry.second;
        // Any faster type wins; one less than 0.01 slower wins only by needing fewer cycles.
        // Against a dummy of 1.05 with 6 cycles, 1.045 with 5 is taken and 1.03 with 5 is not.
        const double speed_diff = type.playerSpeedMax() - M_dummy_type.playerSpeedMax();
        if (speed_diff > 0.0
            || (std::fabs(speed_diff) < 0.01
                && type.cyclesToReachMaxSpeed() < M_dummy_type.cyclesToReachMaxSpeed())) {
            M_dummy_type = type;
        }
    }
}

const PlayerType * PlayerTypeSet::get(const int id) const
{
    // The pointer for -1 stays the same, but what it points to changes when the set fills up or
    // the defaults are reset.
    if (id == -1) {
        return &M_dummy_type;
    }
    const PlayerTypeMap::const_iterator it = M_player_type_map.find(id);
    if (it == M_player_type_map.end()) {
        std::cerr << "PlayerTypeSet: get : player type id error " << id << std::endl;
        return nullptr;
    }
    return &it->second;
}

std::ostream & PlayerTypeSet::print(std::ostream & os) const
{
    os << "All Player Types: " << M_player_type_map.size() << '\n';
    for (const auto & entry : M_player_type_map) {
        entry.second.print(os);
    }
    return os;
}

}  // namespace tulk
