/*
 * Runs the coach's decisions. On each action it offers logo tiles, hands out player types to our
 * field players before the match, and tells them the opponents' types. The substitution code works
 * on M_available_type_ids, a pool with one entry per player a type may still be given to. An entry
 * leaves the pool when it is asked for, and handleSubstitutionOutcome() puts it back when the
 * request is refused but the type is not full. Refused players wait in M_refused_unums until no
 * request is outstanding, and are then served in another round from what is left in the pool.
 */
#include "sample_coach.h"

#include <tulk/common/audio_memory.h>
#include <tulk/common/basic_client.h>
#include <tulk/common/free_message_parser.h>
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/say_message_parser.h>
#include <tulk/common/server_param.h>
#include <tulk/param/cmd_line_parser.h>
#include <tulk/param/param_map.h>
#include <tulk/util/game_mode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace tulk;

namespace {

// Orders player types from the fastest to the slowest. A type whose top
// speed is not a number (damaged parameters) comes after all others, so that
// the order stays strict and weak for the sort.
struct RealSpeedMaxCmp {
    bool operator()(const PlayerType * lhs, const PlayerType * rhs) const
    {
        // When rhs is not a number, lhs goes first only if it is a number, so two such types count
        // as equal. When only lhs is not a number, the comparison below is false, which puts it
        // last.
        if (std::isnan(rhs->realSpeedMax())) {
            return !std::isnan(lhs->realSpeedMax());
        }
        return lhs->realSpeedMax() > rhs->realSpeedMax();
    }
};

// Stamina spent per cycle to keep the type at its top speed.
double staminaCost(const PlayerType & type)
{
    // Negative when the type recovers more in a cycle than the dash takes.
    return type.getDashPowerToKeepMaxSpeed(ServerParam::i(), type.effortMax())
           - type.staminaIncMax();
}

// True when the server said that the default type is exempt from the
// limits. A server sends allow_mult_default_type only at protocol 12 and
// above but may enforce false at any version, so unless told the default
// type is taken to be limited like the others.
bool defaultTypeUnlimited()
{
    const PlayerParam & param = PlayerParam::i();
    return param.allowMultDefaultTypeGiven() && param.allowMultDefaultType();
}

// How many of our players may be given the type. The limit comes from the
// server; it is taken at most up to the eleven players of a team, so that
// the pool stays small and the arithmetic cannot overflow whatever it said.
int allowance(const PlayerType & type)
{
    // With a limit of 3, the default type yields 2 and every other type 3. With a limit of 0, the
    // default type's -1 is raised to 0. The wide type keeps the subtraction from overflowing
    // before the clamp.
    long long count = PlayerParam::i().ptMax();
    if (type.id() == 0) {
        // One place of the default type belongs to the goalkeeper.
        count = defaultTypeUnlimited() ? 11 : count - 1;
    }
    return static_cast<int>(min_max(0LL, count, 11LL));
}

void printTypeRow(const PlayerType & type)
{
    // The arguments follow the column titles that collectCandidates() prints, so a column has to
    // be changed in both places. The sixth column, power less recovery, is the same value as
    // staminaCost().
    const double power = type.getDashPowerToKeepMaxSpeed(ServerParam::i(), type.effortMax());
    std::fprintf(stderr,
                 "%d  %.3f  %2d  %.1f %5.1f %5.1f %.3f  %4.1f  %.5f  %.3f  %.2f  %.3f  %.3f\n",
                 type.id(), type.realSpeedMax(), type.cyclesToReachMaxSpeed(), type.staminaIncMax(),
                 power, power - type.staminaIncMax(), type.playerDecay(), type.inertiaMoment(),
                 type.dashPowerRate(), type.kickableArea(), type.kickRand(), type.effortMax(),
                 type.effortMin());
}

// Our field players in the order in which they are served; the goalkeeper
// keeps his type.
const int SUBSTITUTE_ORDER[] = {9, 10, 11, 2, 3, 6, 4, 5, 7, 8};

}  // namespace

SampleCoach::SampleCoach()
    : CoachAgent(),
      M_first_substituted(false),
      M_available_type_ids(),
      M_refused_unums(),
      M_team_graphic()
{
    // Starting from type 0 means that an opponent seen with type 0 is no change, so
    // sayPlayerTypes() stays silent until some opponent has another known type.
    std::fill(M_announced_opponent_types, M_announced_opponent_types + 11, 0);

    // The decoders and the agent must hold the same memory object, or what the decoders store
    // would not be seen by the agent.
    std::shared_ptr<AudioMemory> memory = std::make_shared<AudioMemory>();
    setAudioMemory(memory);

    addSayMessageParser(std::make_shared<BallMessageParser>(memory));
    addSayMessageParser(std::make_shared<PassMessageParser>(memory));
    addSayMessageParser(std::make_shared<InterceptMessageParser>(memory));
    addSayMessageParser(std::make_shared<GoalieMessageParser>(memory));
    addSayMessageParser(std::make_shared<OffsideLineMessageParser>(memory));
    addSayMessageParser(std::make_shared<DefenseLineMessageParser>(memory));
    addSayMessageParser(std::make_shared<WaitRequestMessageParser>(memory));
    addSayMessageParser(std::make_shared<PassRequestMessageParser>(memory));
    addSayMessageParser(std::make_shared<DribbleMessageParser>(memory));
    addSayMessageParser(std::make_shared<BallGoalieMessageParser>(memory));
    addSayMessageParser(std::make_shared<OnePlayerMessageParser>(memory));
    addSayMessageParser(std::make_shared<BallPlayerMessageParser>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<9>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<8>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<7>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<6>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<5>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<4>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<3>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<2>>(memory));
    addSayMessageParser(std::make_shared<FreeMessageParser<1>>(memory));
}

SampleCoach::~SampleCoach()
{
}

bool SampleCoach::initImpl(CmdLineParser & cmd_parser)
{
    if (!CoachAgent::initImpl(cmd_parser)) {
        // The sample coach declares no options of its own.
        ParamMap my_params;
        my_params.printHelp(std::cout, true);
        // Marks the session as over for a caller that polls isServerAlive(), in addition to the
        // false result.
        M_client->setServerAlive(false);
        return false;
    }

    // Invalid options are reported but do not stop the coach; it goes on with what was read.
    if (cmd_parser.failed()) {
        std::cerr << "coach: ***WARNING*** detected invalid options: ";
        cmd_parser.print(std::cerr);
        std::cerr << std::endl;
    }
    // Must come after the base initialisation, since the file name is taken from the
    // configuration.
    loadTeamGraphic();
    return true;
}

void SampleCoach::actionImpl()
{
    // Comes back on each action in cycle 0 until as many tiles are confirmed as the logo has.
    // Without a logo and with nothing confirmed both sizes are 0, so nothing is sent.
    if (world().time().cycle() == 0 && config().useTeamGraphic()
        && M_team_graphic.tiles().size() != teamGraphicOKSet().size()) {
        sendTeamGraphic();
    }
    doSubstitute();
    sayPlayerTypes();
}

// ---------------------------------------------------------------------------
// Substitution

void SampleCoach::doSubstitute()
{
    if (!config().useHetero() || world().time().cycle() != 0) {
        return;
    }
    // The first round waits until the clock has stood at cycle 0 for more than 10 stopped cycles.
    // The flag is set whatever the round achieved, because a second run would add every type to
    // the pool again.
    if (!M_first_substituted && world().time().stopped() > 10) {
        doFirstSubstitute();
        M_first_substituted = true;
    } else if (!M_refused_unums.empty() && substitutions().outstanding().empty()
               && world().gameMode().type() == GameMode::BeforeKickOff) {
        serveRefusedPlayers();
    }
}

void SampleCoach::doFirstSubstitute()
{
    // This list starts with the same entries that collectCandidates() adds to
    // M_available_type_ids. getFastestType() uses up this one while choosing, and substituteTo()
    // uses up the member when asking.
    std::vector<const PlayerType *> candidates;
    collectCandidates(candidates);

    std::vector<std::pair<int, int>> types;
    for (int unum : SUBSTITUTE_ORDER) {
        const int type = getFastestType(candidates);
        // No candidate is left, so this player keeps the type he has.
        if (type == -1) {
            continue;
        }
        // The branch decides how the requests go out: one command per player here, or one joint
        // assignment after the loop.
        if (defaultTypeUnlimited()) {
            substituteTo(unum, type);
        } else {
            types.push_back(std::make_pair(unum, type));
        }
    }

    if (!defaultTypeUnlimited()) {
        substituteTo(types);
    }
}

void SampleCoach::handleSubstitutionOutcome(const SubstitutionTracker::Outcome & outcome)
{
    if (!outcome.accepted) {
        // The entry was taken from the pool when the request was made. If the type is full, its
        // remaining entries are useless and go too; otherwise the unused entry is returned for
        // another player. An accepted request needs no change here.
        if (substitutions().isTypeFull(outcome.type)) {
            M_available_type_ids.erase(
                std::remove(M_available_type_ids.begin(), M_available_type_ids.end(), outcome.type),
                M_available_type_ids.end());
        } else {
            M_available_type_ids.push_back(outcome.type);
        }
        // Once no substitutions are left a retry is pointless, so the waiting players are dropped
        // as well.
        if (substitutions().noSubstitutionsLeft()) {
            M_refused_unums.clear();
        } else {
            M_refused_unums.push_back(outcome.unum);
        }
    }
    // With refused players still waiting the report is put off, so that it covers the retry round
    // too.
    if (substitutions().outstanding().empty() && M_refused_unums.empty()) {
        reportSubstitutions();
    }
}

void SampleCoach::serveRefusedPlayers()
{
    std::vector<const PlayerType *> pool;
    for (int id : M_available_type_ids) {
        pool.push_back(PlayerTypeSet::i().get(id));
    }

    std::vector<std::pair<int, int>> types;
    // Walking the fixed order, not the order of the refusals, keeps the priorities: if 2 was
    // refused before 9, player 9 still chooses first.
    for (int unum : SUBSTITUTE_ORDER) {
        if (std::find(M_refused_unums.begin(), M_refused_unums.end(), unum)
            == M_refused_unums.end()) {
            continue;
        }
        std::vector<const PlayerType *> fresh;
        for (const PlayerType * t : pool) {
            // Skips ids the type set does not know, and types this player has already asked for,
            // so that no refused pair is repeated.
            if (t && !substitutions().wasAsked(unum, t->id())) {
                fresh.push_back(t);
            }
        }
        const int type = getFastestType(fresh);
        if (type == -1) {
            std::cout << config().teamName() << " coach: no type left for player " << unum
                      << std::endl;
            continue;
        }
        // getFastestType() removed the choice from the player's own list only, so one entry must
        // leave the shared pool as well. It is always found, because that list was drawn from the
        // pool.
        pool.erase(std::find_if(pool.begin(), pool.end(),
                                [type](const PlayerType * t) { return t && t->id() == type; }));
        types.push_back(std::make_pair(unum, type));
    }

    // Cleared before asking, so that the list afterwards holds just the refusals of the new round.
    M_refused_unums.clear();
    if (types.empty()) {
        // Nothing is asked in this case, so no outcome will arrive to trigger the report.
        reportSubstitutions();
        return;
    }
    substituteTo(types);
}

void SampleCoach::collectCandidates(std::vector<const PlayerType *> & candidates)
{
    std::fprintf(
        stderr,
        "id speed step inc  power  stam decay moment dprate   karea  krand effmax effmin\n");

    for (const auto & entry : PlayerTypeSet::i().playerTypeMap()) {
        // Must stay a reference into the set: the candidates keep its address after the loop.
        const PlayerType & type = entry.second;
        const int count = allowance(type);
        for (int i = 0; i < count; ++i) {
            M_available_type_ids.push_back(type.id());
            candidates.push_back(&type);
        }
        printTypeRow(type);
    }
}

// Removes the chosen type from the list and returns its id, or -1 for an empty list. If the best
// speed is not a number, the loop below ends at once and the first entry is taken.
int SampleCoach::getFastestType(std::vector<const PlayerType *> & candidates)
{
    if (candidates.empty()) {
        return -1;
    }

    std::sort(candidates.begin(), candidates.end(), RealSpeedMaxCmp());

    std::vector<const PlayerType *>::iterator best = candidates.begin();
    double max_speed = (*best)->realSpeedMax();
    int min_cycle = 100;
    // A slightly slower type wins when it reaches its top speed sooner, or as
    // soon at a lower stamina cost; each new choice moves the window down.
    for (std::vector<const PlayerType *>::iterator it = candidates.begin();
         it != candidates.end() && (*it)->realSpeedMax() >= max_speed - 0.01; ++it) {
        // Example with speed and cycles: 1.050 in 12, 1.045 in 10, 1.036 in 9. The second wins
        // over the first and lowers the limit from 1.040 to 1.035, which lets the third in, and it
        // wins.
        const int cycle = (*it)->cyclesToReachMaxSpeed();
        if (cycle < min_cycle) {
            best = it;
            min_cycle = cycle;
            max_speed = (*it)->realSpeedMax();
        } else if (cycle == min_cycle && staminaCost(**it) < staminaCost(**best)) {
            best = it;
            max_speed = (*it)->realSpeedMax();
        }
    }

    // Read before the erase, which invalidates the iterator.
    const int id = (*best)->id();
    candidates.erase(best);
    return id;
}

bool SampleCoach::takeAvailableType(int type)
{
    std::vector<int>::iterator it =
        std::find(M_available_type_ids.begin(), M_available_type_ids.end(), type);
    if (it == M_available_type_ids.end()) {
        return false;
    }
    // Removes a single entry; others of the same type stay available.
    M_available_type_ids.erase(it);
    return true;
}

void SampleCoach::reportSubstitutions() const
{
    int refused = 0;
    std::string given;
    for (const SubstitutionTracker::Outcome & o : substitutions().outcomes()) {
        if (o.accepted) {
            given += " (" + std::to_string(o.unum) + " " + std::to_string(o.type) + ")";
        } else {
            ++refused;
        }
    }
    std::cout << config().teamName()
              << " coach: substitutions: " << substitutions().outcomes().size() << " asked, "
              << refused << " refused, given:" << given << std::endl;
}

void SampleCoach::reportUnavailable(int unum, int type) const
{
    std::cerr << "***ERROR*** " << config().teamName() << " coach: "
              << " cannot change the player " << unum << " to type " << type << std::endl;
}

void SampleCoach::substituteTo(int unum, int type)
{
    if (!takeAvailableType(type)) {
        reportUnavailable(unum, type);
        return;
    }
    doChangePlayerType(unum, type);
}

void SampleCoach::substituteTo(const std::vector<std::pair<int, int>> & types)
{
    if (types.empty()) {
        std::cerr << "***WARNING*** " << config().teamName() << " coach: "
                  << " empty player type assignment." << std::endl;
        return;
    }

    // All or nothing: every type must still be in the pool. A type asked for
    // several times must be there as often.
    std::vector<int> pool = M_available_type_ids;
    // Works on a copy, so a failure leaves the real pool untouched. With 3, 3, 5 in the pool, a
    // request for 3 three times fails at the third and nothing is sent.
    for (const std::pair<int, int> & p : types) {
        std::vector<int>::iterator it = std::find(pool.begin(), pool.end(), p.second);
        if (it == pool.end()) {
            reportUnavailable(p.first, p.second);
            return;
        }
        pool.erase(it);
    }

    // Cannot fail after the check above, so the results are not looked at.
    for (const std::pair<int, int> & p : types) {
        takeAvailableType(p.second);
    }
    doChangePlayerTypes(types);
}

// ---------------------------------------------------------------------------
// Announcement of the opponents' types

void SampleCoach::sayPlayerTypes()
{
    if (!config().useFreeform() || !world().canSendFreeform()) {
        return;
    }

    const SideID their_side = world().ourSide() == LEFT ? RIGHT : LEFT;
    int known_changes = 0;
    for (int unum = 1; unum <= 11; ++unum) {
        const int type = world().heteroID(their_side, unum);
        if (type != M_announced_opponent_types[unum - 1]) {
            M_announced_opponent_types[unum - 1] = type;
            // A type that becomes unknown (-1) is recorded but does not cause a message. If it is
            // known again later, that counts as a change.
            if (type != -1) {
                ++known_changes;
            }
        }
    }
    if (known_changes == 0) {
        return;
    }

    std::string msg = "(player_types ";
    char pair[32];
    for (int unum = 1; unum <= 11; ++unum) {
        // Lists all eleven opponents, not just the changed ones, with -1 for those still unknown.
        // The longest pair of two int values here fits the buffer.
        std::snprintf(pair, sizeof(pair), "(%d %d)", unum, M_announced_opponent_types[unum - 1]);
        msg += pair;
    }
    msg += ')';

    doSayFreeform(msg);
    std::cout << config().teamName() << " coach: " << world().time() << " send freeform " << msg
              << std::endl;
}

// ---------------------------------------------------------------------------
// Team graphic

void SampleCoach::loadTeamGraphic()
{
    const std::string & path = config().teamGraphicFile();
    std::string problem;
    // An empty path means no logo is wanted and is no error. A file that cannot be read is
    // reported, and the coach plays on.
    if (path.empty() || M_team_graphic.readXpmFile(path, &problem)) {
        return;
    }
    std::cerr << config().teamName() << " coach: ***ERROR*** team graphic file [" << path
              << "]: " << problem << "; playing without a logo" << std::endl;
}

void SampleCoach::sendTeamGraphic()
{
    if (M_team_graphic.tiles().empty()) {
        return;
    }

    int count = 0;
    for (auto tile = M_team_graphic.tiles().rbegin(); tile != M_team_graphic.tiles().rend();
         ++tile) {
        // Confirmed tiles are passed over, so a repeated call offers just the rest.
        if (teamGraphicOKSet().count(tile->first) != 0) {
            continue;
        }
        // Stops at the first tile that is not sent; a later action in cycle 0 tries again from the
        // unconfirmed ones.
        if (!doTeamGraphic(tile->first.first, tile->first.second, M_team_graphic)) {
            break;
        }
        ++count;
    }

    if (count > 0) {
        std::cout << config().teamName() << " coach: " << world().time() << " send team_graphic "
                  << count << " tiles" << std::endl;
    }
}
