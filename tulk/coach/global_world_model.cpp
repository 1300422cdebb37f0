/*
 * Keeps the coach's picture of the match: time, play mode, team names, ball, players and their
 * types. A view enters through updateAfterSeeGlobal, which merges it into M_players and then lets
 * the type analyzer work on the merged state. The team lists hold pointers into M_players, so they
 * are rebuilt whenever records are added, dropped or reordered. The type arrays, indexed by number
 * minus one, are the master; the counts per type and the types in the player records are derived
 * from them and must be refreshed after a change. Time and play mode also decide when free-form
 * messages may be sent.
 */
#include <tulk/coach/global_world_model.h>

#include <tulk/coach/global_visual_sensor.h>
#include <tulk/common/logger.h>
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>
#include <tulk/util/error_line.h>

#include <algorithm>
#include <iostream>
#include <limits>

namespace tulk {

namespace {

// Guards the unum - 1 index into the type arrays, which have eleven entries.
bool validUnum(int unum)
{
    return 1 <= unum && unum <= 11;
}

// Whether now is one more than prev. Cycle numbers come from the network,
// so the test must not overflow at the end of the range.
bool isNext(long prev, long now)
{
    // The first comparison also protects the subtraction: now is greater than some long, so now -
    // 1 cannot underflow.
    return prev < now && now - 1 == prev;
}

// now - start, held at the ends of the range instead of overflowing.
long cyclesSince(long start, long now)
{
    // With a negative start the difference can only overflow upwards, and max + start itself
    // cannot. For start = -5 and now = max - 2 the true result would be max + 3, so max is
    // returned.
    if (start < 0 && now > std::numeric_limits<long>::max() + start) {
        return std::numeric_limits<long>::max();
    }
    if (start > 0 && now < std::numeric_limits<long>::min() + start) {
        return std::numeric_limits<long>::min();
    }
    return now - start;
}

// A name a view shows replaces the one known; compared first, since nearly
// every view shows the same.
void takeTeamName(const std::string & seen, std::string & known)
{
    // An empty name means the view showed none, so the known name stays.
    if (!seen.empty() && seen != known) {
        known = seen;
    }
}

// A closed rectangle of the field.
struct Area {
    double left;
    double right;
    double top;
    double bottom;

    // The y axis points down, so top is the smaller value. A NaN coordinate fails the comparisons,
    // and such a point lies in no area.
    bool contains(const Vector2D & p) const
    {
        return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom;
    }
};

struct BallAreas {
    Area goal_l;
    Area goal_r;
    Area pitch;

    BallAreas()
    {
        const ServerParam & sp = ServerParam::i();
        const double half_l = sp.pitchLength() * 0.5;
        const double half_w = sp.pitchWidth() * 0.5;
        const double depth = sp.goalDepth();
        const double b = sp.ballSize();
        // The goal mouth including the posts.
        const double h = sp.goalWidth() * 0.5 + sp.goalPostRadius();
        // The goal areas begin a full b behind the goal line, while the pitch reaches only half of
        // b beyond it. With a length of 105 and b = 0.085 the left goal ends at x = -52.585 and
        // the pitch starts at -52.5425.
        goal_l = Area{-half_l - depth - b, -half_l - b, -h, h};
        goal_r = Area{half_l + b, half_l + b + depth, -h, h};
        pitch = Area{-half_l - b * 0.5, half_l + b * 0.5, -half_w - b * 0.5, half_w + b * 0.5};
    }
};

// The length of normal time in cycles, 0 when there is none. The server
// gives the half time in seconds and the length of a cycle in milliseconds.
long normalTimeCycles()
{
    // Zero or negative parameters give 0, which also keeps the divisions below from dividing by
    // zero; updatePlayMode then grants no extra allowance.
    const ServerParam & sp = ServerParam::i();
    if (sp.simulatorStep() <= 0 || sp.halfTime() <= 0 || sp.nrNormalHalfs() <= 0) {
        return 0;
    }
    // For example 300 s at 100 ms a cycle make 300 * 1000 / 100 = 3000 cycles a half, and two
    // halves 6000.
    const long half = static_cast<long>(sp.halfTime()) * 1000 / sp.simulatorStep();
    if (half > std::numeric_limits<long>::max() / sp.nrNormalHalfs()) {
        // Longer than any cycle number: normal time never ends.
        return 0;
    }
    return half * sp.nrNormalHalfs();
}

}  // namespace

// The see time starts at cycle -1 so that a first view at cycle 0 counts as the next one. The used
// counts are built with parentheses: one entry holding 11, meaning that all eleven players have
// type 0, in step with the arrays filled below.
GlobalWorldModel::GlobalWorldModel()
    : M_time(0, 0),
      M_see_time(-1, 0),
      M_our_side(NEUTRAL),
      M_change_count_left(0),
      M_change_count_right(0),
      M_player_type_used_count_left(1, 11),
      M_player_type_used_count_right(1, 11),
      M_last_playon_start(0),
      M_freeform_allowed_count(ServerParam::i().coachSayCountMax()),
      M_freeform_send_count(0)
{
    M_player_types_left.fill(0);
    M_player_types_right.fill(0);
}

// While our side is NEUTRAL the right team is taken as ours; theirTeamName, teammates and
// opponents split the sides the same way.
const std::string & GlobalWorldModel::ourTeamName() const
{
    return M_our_side == LEFT ? M_team_name_left : M_team_name_right;
}

const std::string & GlobalWorldModel::theirTeamName() const
{
    return M_our_side == LEFT ? M_team_name_right : M_team_name_left;
}

const GlobalWorldModel::PlayerPtrCont & GlobalWorldModel::teammates() const
{
    return M_our_side == LEFT ? M_players_left : M_players_right;
}

const GlobalWorldModel::PlayerPtrCont & GlobalWorldModel::opponents() const
{
    return M_our_side == LEFT ? M_players_right : M_players_left;
}

int GlobalWorldModel::playerTypeChangeCount(SideID side) const
{
    return side == LEFT ? M_change_count_left : M_change_count_right;
}

// The index is the type id. The vector's length follows the number of known types and can change
// in recountTypes, so bound an index by its size.
const std::vector<int> & GlobalWorldModel::playerTypeUsedCount(SideID side) const
{
    return side == LEFT ? M_player_type_used_count_left : M_player_type_used_count_right;
}

// Takes the allowance from the current parameters, replacing the value read at construction and
// anything updatePlayMode has added. The count of messages sent is left alone.
void GlobalWorldModel::initFreeformCount()
{
    M_freeform_allowed_count = ServerParam::i().coachSayCountMax();
}

bool GlobalWorldModel::canSendFreeform() const
{
    // A negative allowance means no limit.
    if (M_freeform_allowed_count >= 0 && M_freeform_send_count >= M_freeform_allowed_count) {
        return false;
    }
    if (M_game_mode.type() != GameMode::PlayOn) {
        return true;
    }
    // During play on a window of send_period cycles opens every
    // wait_period cycles of continuous play.
    const ServerParam & sp = ServerParam::i();
    const long wait = sp.freeformWaitPeriod();
    const long elapsed = cyclesSince(M_last_playon_start, M_time.cycle());
    // With a wait of 600 and a send period of 20, the window is open at 601 to 619 elapsed cycles,
    // then at 1200 to 1219. Exactly 600 is still refused here.
    if (elapsed <= wait) {
        return false;
    }
    // Testing wait first avoids a remainder by zero; without a waiting period sending is open from
    // the first cycle after the start of play.
    return wait <= 0 || elapsed % wait < sp.freeformSendPeriod();
}

void GlobalWorldModel::setTeamName(SideID side, const std::string & name)
{
    if (name.empty()) {
        errorLine(__FILE__, __LINE__) << " *** ERROR *** Empty team name " << std::endl;
    }
    if (side == LEFT) {
        M_team_name_left = name;
    } else if (side == RIGHT) {
        M_team_name_right = name;
    } else {
        errorLine(__FILE__, __LINE__) << " *** ERROR *** Invalid side = " << side << std::endl;
    }
}

// All arguments are checked before anything is written, so a refused call changes nothing. Type -1
// is accepted and stands for an unknown type.
void GlobalWorldModel::setPlayerType(SideID side, int unum, int type)
{
    if (side == NEUTRAL) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** Illegal side = " << side << std::endl;
        return;
    }
    if (!validUnum(unum)) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** Illegal unum " << unum << std::endl;
        return;
    }
    if (type != -1 && (type < 0 || type >= PlayerParam::i().playerTypes())) {
        errorLine(__FILE__, __LINE__)
            << " ***ERROR*** Illegal player type id " << type << std::endl;
        return;
    }

    const bool left = (side == LEFT);
    std::array<int, 11> & types = left ? M_player_types_left : M_player_types_right;
    types[unum - 1] = type;
    // Changes before the first kick-off are not counted.
    if (M_time.cycle() > 0) {
        ++(left ? M_change_count_left : M_change_count_right);
    }
    // The array must be written by now, since both the recount and the copies in the player
    // records read from it.
    recountTypes(types, left ? M_player_type_used_count_left : M_player_type_used_count_right);
    copyTypesToPlayers();

    // Only opponents' types are taken from the analyzer, so only an opponent whose type becomes
    // unknown is reset there.
    if (side != M_our_side && type == -1) {
        M_player_type_analyzer.reset(unum);
    }
}

// Unknown types and ids outside the announced range are skipped, so the sum may be below eleven:
// nine players of type 0, one of type 3 and one of -1 give counts[0] = 9, counts[3] = 1 and a
// total of 10.
void GlobalWorldModel::recountTypes(const std::array<int, 11> & types, std::vector<int> & counts)
{
    counts.assign(PlayerTypeAnalyzer::typeCount(), 0);
    for (int t : types) {
        if (0 <= t && t < static_cast<int>(counts.size())) {
            ++counts[t];
        }
    }
}

// While the server's cycle runs, the message's cycle is simply taken over. While it is stopped,
// the cycle number stands still and see_global messages serve as the clock: each adds one to the
// stopped part, so 100-0 becomes 100-1. Other messages with the same cycle leave the time as it
// is, or one step would be counted several times.
void GlobalWorldModel::updateTime(long cycle, bool by_see_global)
{
    if (!M_game_mode.isServerCycleStoppedMode()) {
        if (cycle != M_time.cycle()) {
            dlog.addText(Logger::LEVEL_ANY,
                         "CYCLE %ld-0  -------------------------------------------------", cycle);
        }
        M_time.assign(cycle, 0);
        return;
    }
    if (cycle == M_time.cycle()) {
        if (by_see_global) {
            dlog.addText(
                Logger::LEVEL_ANY,
                "CYCLE %ld-%ld -------------------- stopped time was updated by see_global",
                M_time.cycle(), M_time.stopped() + 1);
            M_time.addStopped(1);
        }
        return;
    }
    dlog.addText(Logger::LEVEL_ANY, "CYCLE %ld-0 -------------------- return from cycle stop",
                 cycle);
    // A jump is only reported; the new cycle is accepted all the same.
    if (!isNext(M_time.cycle(), cycle)) {
        std::cerr << "coach: server cycle stopped mode:"
                  << " previous server time is incorrect?? " << M_time << " -> " << cycle
                  << std::endl;
        dlog.addText(
            Logger::SYSTEM,
            "server cycle stopped mode: previous server time is incorrect??  (%ld, %ld) -> %ld",
            M_time.cycle(), M_time.stopped(), cycle);
    }
    M_time.assign(cycle, 0);
}

// Must be asked before updateTime handles the same message, because afterwards the cycles are
// equal.
bool GlobalWorldModel::timeMovesOn(long cycle, bool by_see_global) const
{
    return cycle != M_time.cycle() || (M_game_mode.isServerCycleStoppedMode() && by_see_global);
}

void GlobalWorldModel::updatePlayMode(const GameMode & mode, const GameTime & current)
{
    M_time = current;
    M_game_mode = mode;

    if (mode.type() == GameMode::BeforeKickOff) {
        M_change_count_left = 0;
        M_change_count_right = 0;
        // Extra time brings a new free-form allowance.
        const long normal_time = normalTimeCycles();
        // Cycle 0 is a multiple of everything, so it is excluded. With a normal time of 6000 the
        // kick-off at 3000 adds nothing and the one at 6000 does.
        if (current.cycle() > 0 && normal_time > 0 && current.cycle() % normal_time == 0) {
            std::cerr << "coach: " << current << " add new freeform allowed" << std::endl;
            // Added in the wider type and then clamped, so that repeated grants cannot overflow
            // the int.
            const long long allowed = static_cast<long long>(M_freeform_allowed_count)
                                      + ServerParam::i().coachSayCountMax();
            M_freeform_allowed_count = static_cast<int>(min_max<long long>(
                std::numeric_limits<int>::min(), allowed, std::numeric_limits<int>::max()));
        }
    } else if (mode.type() == GameMode::PlayOn) {
        // Starts the waiting period of canSendFreeform afresh.
        M_last_playon_start = current.cycle();
    }
}

void GlobalWorldModel::updateAfterSeeGlobal(const GlobalVisualSensor & sensor,
                                            const GameTime & current)
{
    // Three steps are regular: the next cycle, as 99-0 to 100-0; the next stopped step, as 100-0
    // to 100-1; and a stopped count falling back to zero within the cycle, as 100-3 to 100-0.
    // Other steps are reported, but the view is still used unless its time equals that of the last
    // one.
    const bool regular = isNext(M_see_time.cycle(), current.cycle())
                         || isNext(M_see_time.stopped(), current.stopped())
                         || (current.cycle() == M_see_time.cycle() && M_see_time.stopped() > 0
                             && current.stopped() == 0);
    if (!regular) {
        errorLine(__FILE__, __LINE__) << " missed cycles? last updated time = " << M_see_time
                                      << " current = " << current << std::endl;
    }

    M_time = current;
    if (current == M_see_time) {
        return;
    }
    M_see_time = current;

    takeTeamName(sensor.teamNameLeft(), M_team_name_left);
    takeTeamName(sensor.teamNameRight(), M_team_name_right);
    M_ball = sensor.ball();
    updatePlayers(sensor.players());

    // Has to come last: the observation is made from the time, ball and player lists set above.
    updateOpponentTypes(M_player_type_analyzer.update(typeObservation()));
}

PlayerTypeAnalyzer::Observation GlobalWorldModel::typeObservation() const
{
    return PlayerTypeAnalyzer::Observation{M_time, M_game_mode, M_our_side, ourTeamName(),
                                           M_ball, teammates(), opponents()};
}

// Merges the players of a new view into the remembered records, which end
// up in the order of the view; players who left the field are dropped. The
// records before next are those of the view so far; each seen player takes
// the first of the others with his side and number, which keeps its type, or
// a new record, which is given the stored type. While the view lists the
// players as the last one did, each finds his record at next, nothing
// moves, and the lists of the two teams stay as they are.
void GlobalWorldModel::updatePlayers(const std::vector<GlobalPlayerObject> & seen)
{
    bool moved = false;
    auto next = M_players.begin();
    for (const GlobalPlayerObject & s : seen) {
        // The search starts at next, so records already matched in this view cannot be taken
        // twice. A repeated side and number in one view therefore does not overwrite the earlier
        // entry.
        auto it = std::find_if(next, M_players.end(), [&s](const GlobalPlayerObject & p) {
            return p.side() == s.side() && p.unum() == s.unum();
        });
        if (it == M_players.end()) {
            // Inserting before next leaves next on the first record not yet matched.
            it = M_players.insert(next, s);
            it->setPlayerType(storedType(s));
            moved = true;
        } else {
            it->update(s);
            if (it == next) {
                ++next;
            } else {
                // Splicing relinks the record without copying it, so pointers to it stay valid.
                // Example: with records A B C and a view of B A, B moves in front of A, A is then
                // found at next, and C remains to be erased.
                M_players.splice(next, M_players, it);
                moved = true;
            }
        }
    }
    if (next != M_players.end()) {
        M_players.erase(next, M_players.end());
        // The team lists still point at the erased records here, so the rebuild below must not be
        // skipped.
        moved = true;
    }
    if (moved) {
        listTeams();
    }
}

void GlobalWorldModel::listTeams()
{
    M_players_left.clear();
    M_players_right.clear();
    for (const GlobalPlayerObject & p : M_players) {
        (p.side() == LEFT ? M_players_left : M_players_right).push_back(&p);
    }
}

// Unlike heteroID, answers -1 without an error message when the side or number is not known, as a
// view may contain such players.
int GlobalWorldModel::storedType(const GlobalPlayerObject & p) const
{
    if (p.side() == NEUTRAL || !validUnum(p.unum())) {
        return -1;
    }
    return (p.side() == LEFT ? M_player_types_left : M_player_types_right)[p.unum() - 1];
}

void GlobalWorldModel::copyTypesToPlayers()
{
    for (GlobalPlayerObject & p : M_players) {
        p.setPlayerType(storedType(p));
    }
}

void GlobalWorldModel::updateOpponentTypes(const PlayerTypeAnalyzer::Types & found)
{
    const bool left = (theirSide() == LEFT);
    std::array<int, 11> & types = left ? M_player_types_left : M_player_types_right;
    std::vector<int> & counts =
        left ? M_player_type_used_count_left : M_player_type_used_count_right;
    bool changed = false;
    // Entry i belongs to number i + 1. A -1 is no finding and leaves the stored type untouched.
    for (size_t i = 0; i < found.size(); ++i) {
        if (found[i] != -1 && types[i] != found[i]) {
            types[i] = found[i];
            changed = true;
        }
    }
    // The counts follow the number of types the server announced, which
    // may come after the types.
    if (changed || counts.size() != PlayerTypeAnalyzer::typeCount()) {
        recountTypes(types, counts);
    }
    if (changed) {
        copyTypesToPlayers();
    }
}

// The result -1 can mean an unknown type as well as an illegal argument; only the latter is
// reported.
int GlobalWorldModel::heteroID(SideID side, int unum) const
{
    if (side == NEUTRAL) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** Invalid side = " << side << std::endl;
        return -1;
    }
    if (!validUnum(unum)) {
        errorLine(__FILE__, __LINE__) << " ***ERROR*** Invalid unum = " << unum << std::endl;
        return -1;
    }
    return (side == LEFT ? M_player_types_left : M_player_types_right)[unum - 1];
}

BallStatus GlobalWorldModel::getBallStatus() const
{
    // Built at each call, so that parameters that arrive later are used.
    const BallAreas areas;
    const Vector2D & ball = M_ball.pos();
    if (areas.goal_l.contains(ball)) {
        return Ball_GoalL;
    }
    if (areas.goal_r.contains(ball)) {
        return Ball_GoalR;
    }
    return areas.pitch.contains(ball) ? Ball_InField : Ball_OutOfField;
}

bool GlobalWorldModel::existKickablePlayer() const
{
    const auto & types = PlayerTypeSet::i().playerTypeMap();
    for (const GlobalPlayerObject & p : M_players) {
        // The type comes from the stored arrays; an id without an entry in the map gets the
        // default kickable area.
        const auto it = types.find(heteroID(p.side(), p.unum()));
        const double area =
            it != types.end() ? it->second.kickableArea() : ServerParam::i().defaultKickableArea();
        if (p.pos().dist(M_ball.pos()) < area) {
            return true;
        }
    }
    return false;
}

// Distances are compared squared. The starting limit of 20000 is about 141.4 squared, so players
// farther away are not considered, and the result is null when nobody is nearer. On a tie the
// player listed first wins. The pointer refers to a record in M_players and ends with it when a
// later view drops the player.
const GlobalPlayerObject * GlobalWorldModel::getPlayerNearestTo(const Vector2D & point) const
{
    const GlobalPlayerObject * nearest = nullptr;
    double min_dist2 = 20000.0;
    for (const GlobalPlayerObject & p : M_players) {
        const double d2 = p.pos().dist2(point);
        if (d2 < min_dist2) {
            min_dist2 = d2;
            nearest = &p;
        }
    }
    return nearest;
}

// Players appear in the order of the last view merged, which updatePlayers maintains.
std::ostream & GlobalWorldModel::print(std::ostream & os) const
{
    os << "coach world " << M_time << '\n'
       << "Ball: (" << M_ball.pos().x << ", " << M_ball.pos().y << ") (" << M_ball.vel().x << ", "
       << M_ball.vel().y << ")\n";
    for (const GlobalPlayerObject & p : M_players) {
        p.print(os) << '\n';
    }
    return os << std::flush;
}

}  // namespace tulk
