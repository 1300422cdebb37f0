/*
 * Turns the referee's words into a mode and a side, and answers questions about that pair. A word
 * enters through update, which has parse find it in a table shared by all GameMode objects or read
 * it as a goal word. The result replaces the stored type and side, except when a free kick follows
 * a goalie catch at the same time for the same side. The query methods and print read only this
 * stored state.
 */
#include <tulk/util/game_mode.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unordered_map>

namespace tulk {

namespace {

typedef std::pair<GameMode::Type, SideID> ModePair;

// The referee's play-mode words, built once on first use.
struct MapHolder {
    // Keys are complete words with their side suffix, since parse looks for an exact match;
    // time_up and time_up_without_a_team therefore cannot be confused.
    std::unordered_map<std::string, ModePair> map_;

    MapHolder()
    {
        add("before_kick_off", GameMode::BeforeKickOff);
        add("time_over", GameMode::TimeOver);
        add("play_on", GameMode::PlayOn);
        addSided("kick_off", GameMode::KickOff_);
        addSided("kick_in", GameMode::KickIn_);
        addSided("free_kick", GameMode::FreeKick_);
        addSided("corner_kick", GameMode::CornerKick_);
        addSided("goal_kick", GameMode::GoalKick_);
        add("drop_ball", GameMode::PlayOn);
        addSided("offside", GameMode::OffSide_);
        addSided("back_pass", GameMode::BackPass_);
        addSided("free_kick_fault", GameMode::FreeKickFault_);
        addSided("catch_fault", GameMode::CatchFault_);
        addSided("indirect_free_kick", GameMode::IndFreeKick_);
        addSided("penalty_setup", GameMode::PenaltySetup_);
        addSided("penalty_ready", GameMode::PenaltyReady_);
        addSided("penalty_taken", GameMode::PenaltyTaken_);
        addSided("penalty_miss", GameMode::PenaltyMiss_);
        addSided("penalty_score", GameMode::PenaltyScore_);
        add("half_time", GameMode::FirstHalfOver);
        add("time_extended", GameMode::ExtendHalf);
        add("time_up_without_a_team", GameMode::TimeOver);
        add("time_up", GameMode::TimeOver);
        // A foul by one side is a free kick for the other.
        add("foul_l", GameMode::FreeKick_, RIGHT);
        add("foul_r", GameMode::FreeKick_, LEFT);
        addSided("goalie_catch_ball", GameMode::GoalieCatch_);
        addSided("penalty_onfield", GameMode::PenaltyOnfield_);
        addSided("penalty_foul", GameMode::PenaltyFoul_);
        // The winner is not kept: both words, like the draw, give TimeOver with NEUTRAL.
        add("penalty_winner_l", GameMode::TimeOver);
        add("penalty_winner_r", GameMode::TimeOver);
        add("penalty_draw", GameMode::TimeOver);
    }

    void add(const char * word, GameMode::Type type, SideID side = NEUTRAL)
    {
        map_[word] = ModePair(type, side);
    }

    void addSided(const std::string & stem, GameMode::Type type)
    {
        add((stem + "_l").c_str(), type, LEFT);
        add((stem + "_r").c_str(), type, RIGHT);
    }
};

const std::unordered_map<std::string, ModePair> & modeMap()
{
    // Initialised once even if several threads arrive together, and alive until program exit, so
    // the returned reference stays valid.
    static const MapHolder holder;
    return holder.map_;
}

// The decimal score after a goal word's prefix, read as atoi reads it;
// a missing score, no number or a value beyond int gives 0.
int readScore(const std::string & mode_str, std::string::size_type start)
{
    // With start 7, goal_l (size 6) and goal_l_ (size 7) both stop here, before the pointer below
    // could pass the end of the string.
    if (mode_str.size() <= start) {
        return 0;
    }
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would turn
    // a good score into 0.
    errno = 0;
    const long value = std::strtol(mode_str.c_str() + start, nullptr, 10);
    // Where long is wider than int, 3000000000 raises no ERANGE; the INT_MAX test catches it
    // before the cast.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        return 0;
    }
    return static_cast<int>(value);
}

PlayMode sided(SideID side, PlayMode left, PlayMode right)
{
    // Every side but LEFT, NEUTRAL included, takes the right-hand mode.
    return side == LEFT ? left : right;
}

// Text for print, not the inverse of the table: TimeOver reads game_over, a word that parse does
// not know. Types without a case, such as Pause, share the default text.
const char * modeWord(GameMode::Type type)
{
    switch (type) {
    case GameMode::BeforeKickOff: return "before_kick_off";
    case GameMode::TimeOver: return "game_over";
    case GameMode::PlayOn: return "play_on";
    case GameMode::KickOff_: return "kick_off";
    case GameMode::KickIn_: return "kick_in";
    case GameMode::FreeKick_: return "free_kick";
    case GameMode::CornerKick_: return "corner_kick";
    case GameMode::GoalKick_: return "goal_kick";
    case GameMode::AfterGoal_: return "goal_?";
    case GameMode::OffSide_: return "offside";
    case GameMode::FirstHalfOver: return "half_time";
    case GameMode::BackPass_: return "back_pass";
    case GameMode::FreeKickFault_: return "free_kick_fault";
    case GameMode::CatchFault_: return "catch_fault";
    case GameMode::IndFreeKick_: return "indirect_free_kick";
    case GameMode::PenaltySetup_: return "penalty_setup_";
    case GameMode::PenaltyReady_: return "penalty_ready";
    case GameMode::PenaltyTaken_: return "penalty_taken";
    case GameMode::PenaltyMiss_: return "penalty_miss";
    case GameMode::PenaltyScore_: return "penalty_score";
    case GameMode::PenaltyOnfield_: return "penalty_onfield_l";
    case GameMode::PenaltyFoul_: return "penalty_foul_l";
    case GameMode::GoalieCatch_: return "goalie_catch";
    case GameMode::ExtendHalf: return "time_extend";
    default: return "Unexpected playmode";
    }
}

const char * sideWord(SideID side)
{
    if (side == NEUTRAL) {
        return "Neutral";
    }
    if (side > 0) {
        return "Left";
    }
    return side == RIGHT ? "Right" : "Unknown Side";
}

}  // namespace

GameMode::GameMode()
    : M_time(-1, 0), M_type(BeforeKickOff), M_side(NEUTRAL), M_score_left(0), M_score_right(0)
{
}

// Not a pure lookup: a goal word also stores the score of the side it names and leaves the other
// score alone. For goal_r_2, the first six characters match, the score is read from index 7,
// M_score_right becomes 2 and the result is AfterGoal_ with RIGHT. An unknown word gives MODE_MAX,
// which update refuses.
std::pair<GameMode::Type, SideID> GameMode::parse(const std::string & mode_str)
{
    const auto & table = modeMap();
    const auto it = table.find(mode_str);
    if (it != table.end()) {
        return it->second;
    }
    // Goal words carry the scorer's new score: goal_l_3.
    if (mode_str.compare(0, 6, "goal_l") == 0) {
        M_score_left = readScore(mode_str, 7);
        return ModePair(AfterGoal_, LEFT);
    }
    if (mode_str.compare(0, 6, "goal_r") == 0) {
        M_score_right = readScore(mode_str, 7);
        return ModePair(AfterGoal_, RIGHT);
    }
    return ModePair(MODE_MAX, NEUTRAL);
}

bool GameMode::update(const std::string & mode_str, const GameTime & current)
{
    const ModePair mode = parse(mode_str);
    if (mode.first == MODE_MAX) {
        return false;
    }
    // The server announces a free kick in the same instant as a goalie
    // catch; the catch is the mode that matters.
    const bool after_catch = M_type == GoalieCatch_ && mode.first == FreeKick_
                             && mode.second == M_side && M_time == current;
    // After goalie_catch_ball_l, a free_kick_l at the same time leaves GoalieCatch_ in place, yet
    // counts as accepted and returns true. At another time, or for the other side, the free kick
    // takes over. foul_r is also a free kick for LEFT, so it is held back in the same way.
    if (!after_catch) {
        M_type = mode.first;
        M_side = mode.second;
    }
    // Set only after the comparison above, which needs the time of the previous word.
    M_time = current;
    return true;
}

bool GameMode::isServerCycleStoppedMode() const
{
    switch (M_type) {
    case BeforeKickOff:
    case AfterGoal_:
    case OffSide_:
    case BackPass_:
    case FreeKickFault_:
    case CatchFault_: return true;
    default: return false;
    }
}

bool GameMode::isPenaltyKickMode() const
{
    // Depends on the order of the enumerators: a type inserted between PenaltySetup_ and
    // PenaltyFoul_ counts as a penalty mode. PenaltyKick_ lies before the range and gives false.
    return PenaltySetup_ <= M_type && M_type <= PenaltyFoul_;
}

// After offside_l the stored side is LEFT, so the answer is true for RIGHT and false for LEFT;
// after kick_in_l it is the reverse.
bool GameMode::isOurSetPlay(SideID our_side) const
{
    switch (M_type) {
    case KickOff_:
    case KickIn_:
    case FreeKick_:
    case CornerKick_:
    case GoalKick_:
    case IndFreeKick_:
    case GoalieCatch_: return M_side == our_side;
    case OffSide_:
    case BackPass_:
    case FreeKickFault_:
    case CatchFault_:
        // The side named is the offender.
        return M_side != our_side;
    default: return false;
    }
}

// GoalieCatch_, PenaltyOnfield_, PenaltyFoul_ and ExtendHalf have no case here and give PM_MAX, so
// a caller must expect that value even after an accepted word.
PlayMode GameMode::getServerPlayMode() const
{
    switch (M_type) {
    case BeforeKickOff: return PM_BeforeKickOff;
    case TimeOver: return PM_TimeOver;
    case PlayOn: return PM_PlayOn;
    case KickOff_: return sided(M_side, PM_KickOff_Left, PM_KickOff_Right);
    case KickIn_: return sided(M_side, PM_KickIn_Left, PM_KickIn_Right);
    case FreeKick_: return sided(M_side, PM_FreeKick_Left, PM_FreeKick_Right);
    case CornerKick_: return sided(M_side, PM_CornerKick_Left, PM_CornerKick_Right);
    case GoalKick_: return sided(M_side, PM_GoalKick_Left, PM_GoalKick_Right);
    case AfterGoal_: return sided(M_side, PM_AfterGoal_Left, PM_AfterGoal_Right);
    case OffSide_: return sided(M_side, PM_OffSide_Left, PM_OffSide_Right);
    case PenaltyKick_: return sided(M_side, PM_PK_Left, PM_PK_Right);
    case FirstHalfOver: return PM_FirstHalfOver;
    case Pause: return PM_Pause;
    case Human: return PM_Human;
    case FoulCharge_: return sided(M_side, PM_Foul_Charge_Left, PM_Foul_Charge_Right);
    case FoulPush_: return sided(M_side, PM_Foul_Push_Left, PM_Foul_Push_Right);
    case FoulMultipleAttacker_:
        return sided(M_side, PM_Foul_MultipleAttacker_Left, PM_Foul_MultipleAttacker_Right);
    case FoulBallOut_: return sided(M_side, PM_Foul_BallOut_Left, PM_Foul_BallOut_Right);
    case BackPass_: return sided(M_side, PM_Back_Pass_Left, PM_Back_Pass_Right);
    case FreeKickFault_: return sided(M_side, PM_Free_Kick_Fault_Left, PM_Free_Kick_Fault_Right);
    case CatchFault_: return sided(M_side, PM_CatchFault_Left, PM_CatchFault_Right);
    case IndFreeKick_: return sided(M_side, PM_IndFreeKick_Left, PM_IndFreeKick_Right);
    case PenaltySetup_: return sided(M_side, PM_PenaltySetup_Left, PM_PenaltySetup_Right);
    case PenaltyReady_: return sided(M_side, PM_PenaltyReady_Left, PM_PenaltyReady_Right);
    case PenaltyTaken_: return sided(M_side, PM_PenaltyTaken_Left, PM_PenaltyTaken_Right);
    case PenaltyMiss_: return sided(M_side, PM_PenaltyMiss_Left, PM_PenaltyMiss_Right);
    case PenaltyScore_: return sided(M_side, PM_PenaltyScore_Left, PM_PenaltyScore_Right);
    default: return PM_MAX;
    }
}

std::ostream & GameMode::print(std::ostream & os) const
{
    return os << M_time << ' ' << modeWord(M_type) << ' ' << sideWord(M_side) << std::endl;
}

}  // namespace tulk
