/*
 * Simulates the match one step at a time and collects the messages each step produces for the
 * coach. step() either passes a stopped step, in which players only turn and the cycle stands
 * still, or plays a cycle: decide, act, move, then judge the ball. announce() performs the changes
 * of play mode, and the mode it sets decides which path the next step takes. Substitutions of both
 * teams go through the TeamTypes objects, which work on the shared list of players. A single
 * seeded generator feeds it all, so adding or moving a draw changes the rest of the match.
 */
#include "match.h"

#include "say_items.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using tulk::SideID;
using tulk::Vector2D;

namespace practice {

namespace {

const double PITCH_HALF_LENGTH = 52.5;
const double PITCH_HALF_WIDTH = 34.0;

// Places of the left team before a kick-off; the right team's are mirrored.
const double FORMATION[11][2] = {
    {-50.0, 0.0},  {-38.0, -18.0}, {-38.0, -6.0}, {-38.0, 6.0},   {-38.0, 18.0}, {-24.0, -22.0},
    {-25.0, -8.0}, {-25.0, 8.0},   {-24.0, 22.0}, {-10.0, -10.0}, {-10.0, 10.0},
};

// Opponents substituted before the coach connects and during the first wait.
const int OPENING_SUBSTITUTIONS = 6;
const int WAIT_SUBSTITUTIONS = 2;

// Zero counts as positive, so a ball exactly on an axis still gets a definite side.
double signOf(double v)
{
    return v < 0.0 ? -1.0 : 1.0;
}

TypeLimits typeLimits(const ParamTable & player_params, int type_count)
{
    TypeLimits limits;
    limits.type_count_ = type_count;
    limits.pt_max_ = static_cast<int>(player_params.real("pt_max"));
    limits.subs_max_ = static_cast<int>(player_params.real("subs_max"));
    limits.mult_default_type_ = player_params.text("allow_mult_default_type") != "0";
    return limits;
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list: M_rng has to be
// declared before M_types, which draws from it, and M_types before M_limits, which takes its size.
Match::Match(const ServerOptions & options, const ParamTable & server_params,
             const ParamTable & player_params)
    : M_options(options),
      M_rng(static_cast<std::mt19937::result_type>(options.seed_)),
      M_motion(server_params),
      M_team_play(M_rng),
      M_types(generateTypes(server_params, player_params, M_rng)),
      M_limits(typeLimits(player_params, static_cast<int>(M_types.size()))),
      M_goal_half_width(server_params.real("goal_width") * 0.5),
      M_ball_speed_max(server_params.real("ball_speed_max")),
      M_our_side(options.our_team_side_ == "r" ? tulk::RIGHT : tulk::LEFT),
      M_left_types(M_limits, M_players, tulk::LEFT),
      M_right_types(M_limits, M_players, tulk::RIGHT)
{
    for (SideID side : {tulk::LEFT, tulk::RIGHT}) {
        for (int unum = 1; unum <= 11; ++unum) {
            SimPlayer p;
            p.side_ = side;
            p.unum_ = unum;
            p.goalie_ = (unum == 1);
            double sign = side == tulk::LEFT ? 1.0 : -1.0;
            // Both coordinates change sign, which turns the formation by half a circle: number 2
            // stands at (-38, -18) on the left and at (38, 18) on the right.
            p.home_.assign(sign * FORMATION[unum - 1][0], sign * FORMATION[unum - 1][1]);
            p.body_ = side == tulk::LEFT ? 0 : 180;
            M_players.push_back(p);
        }
    }
    placeFormation();
}

std::vector<std::string> Match::start(const std::string & our_name)
{
    M_names.left_ = M_our_side == tulk::LEFT ? our_name : M_options.opponent_name_;
    M_names.right_ = M_our_side == tulk::LEFT ? M_options.opponent_name_ : our_name;
    std::vector<std::string> notices;
    // The notices name only the player, so the coach has to work out the new types for itself.
    for (int i = 0; i < OPENING_SUBSTITUTIONS; ++i) {
        substituteOpponent(&notices);
    }
    return notices;
}

TeamTypes & Match::team(SideID side)
{
    return side == tulk::LEFT ? M_left_types : M_right_types;
}

// Relies on the order in which the constructor fills the list, left 1 to 11 and then right 1 to
// 11: left 3 is at index 2, right 3 at index 13. unum must lie between 1 and 11, as nothing is
// checked here.
SimPlayer & Match::player(SideID side, int unum)
{
    return M_players[(side == tulk::LEFT ? 0 : 11) + unum - 1];
}

int Match::trueType(SideID side, int unum) const
{
    return M_players[(side == tulk::LEFT ? 0 : 11) + unum - 1].type_;
}

void Match::placeFormation()
{
    for (SimPlayer & p : M_players) {
        p.pos_ = p.home_;
        p.vel_.assign(0.0, 0.0);
    }
    M_ball.pos_.assign(0.0, 0.0);
    M_ball.vel_.assign(0.0, 0.0);
}

// Besides setting the mode this restarts the count of stopped steps that stillWait() limits, and
// notes where play_on began, from which the free-form window is reckoned. The score is read here,
// so a goal must be added before it is announced.
void Match::announce(std::vector<std::string> * out, long cycle, const PlayModeState & mode)
{
    M_play_mode = mode;
    M_still_views = 0;
    if (mode.mode_ == Mode::PlayOn) {
        M_playon_start = cycle;
    }
    int score = mode.side_ == tulk::LEFT ? M_score_left : M_score_right;
    out->push_back(refereeText(cycle, mode.word(score)));
}

int Match::stillWait() const
{
    switch (M_play_mode.mode_) {
    case Mode::BeforeKickOff: return M_options.kick_off_wait_;
    // A fifth of the kick-off wait, but at least 3 steps: a wait of 100 gives 20, one of 10 gives
    // 3 instead of 2.
    case Mode::AfterGoal: return std::max(3, M_options.kick_off_wait_ / 5);
    default: return 5;
    }
}

void Match::step(std::vector<std::string> * out)
{
    if (over()) {
        return;
    }
    // The flags describe a single step, so the marks for a kick or a foul from the step before are
    // wiped first.
    for (SimPlayer & p : M_players) {
        p.flag_ = '\0';
    }
    if (M_play_mode.stopsClock()) {
        stepStill(out);
    } else {
        stepRunning(out);
    }
    if (!over()) {
        playersSay(out);
    }
}

void Match::stepStill(std::vector<std::string> * out)
{
    ++M_stopped;
    // Counts the steps in the present mode, whereas M_stopped runs on across modes until the clock
    // moves again.
    ++M_still_views;
    std::vector<Action> actions = M_team_play.idle(M_players);
    for (size_t i = 0; i < M_players.size(); ++i) {
        if (actions[i].kind_ == Action::TURN) {
            M_motion.turn(M_players[i], actions[i].moment_);
        }
    }
    // The test for equality makes this happen once, halfway through the wait: at step 50 of 100.
    // kickedOff() keeps it from happening again at half time.
    if (M_play_mode.mode_ == Mode::BeforeKickOff && !team(M_our_side).kickedOff()
        && M_still_views == M_options.kick_off_wait_ / 2) {
        for (int i = 0; i < WAIT_SUBSTITUTIONS; ++i) {
            substituteOpponent(out);
        }
    }
    if (M_still_views >= stillWait()) {
        leaveStillMode(out);
    }
}

void Match::leaveStillMode(std::vector<std::string> * out)
{
    PlayModeState next;
    switch (M_play_mode.mode_) {
    case Mode::BeforeKickOff:
        // Comes before the kick-off is announced, so the coach hears the completed types first.
        completeTeams(out);
        next = {Mode::KickOff, M_half == 1 ? tulk::LEFT : tulk::RIGHT};
        break;
    case Mode::AfterGoal:
        placeFormation();
        // After a goal side_ is the team that scored, so the other team kicks off.
        next = {Mode::KickOff, otherSide(M_play_mode.side_)};
        break;
    // Here side_ is the team at fault, and the free kick goes to its opponent.
    default: next = {Mode::FreeKick, otherSide(M_play_mode.side_)}; break;
    }
    M_last_kicker = next.side_;
    announce(out, M_cycle, next);
}

// At the first kick-off the server gives a type to every player still
// without one (later kick-offs change nothing); our coach hears each new
// type, of the other team only that it changed.
void Match::completeTeams(std::vector<std::string> * out)
{
    // kickOff() yields the players who were just given a type, so trueType() already reads the new
    // one.
    for (int unum : team(M_our_side).kickOff()) {
        out->push_back(changePlayerTypeText(unum, trueType(M_our_side, unum)));
        M_types_changed = true;
    }
    for (int unum : team(otherSide(M_our_side)).kickOff()) {
        out->push_back(changePlayerTypeText(unum));
        M_types_changed = true;
    }
}

void Match::stepRunning(std::vector<std::string> * out)
{
    const bool set_play = M_play_mode.isSetPlay();
    SideID kicker_side = set_play ? M_play_mode.side_ : tulk::NEUTRAL;
    // Past the middle of a half without a goal, every kick goes for one.
    const long half_cycles = M_options.match_cycles_ / 2;
    // The last two fifths of a half: with 6000 cycles, from cycle 1800 in the first half and from
    // 4800 in the second. A goal in the half ends it.
    const bool shoot = M_play_mode.mode_ == Mode::PlayOn && M_half_goals == 0
                       && M_cycle >= (M_half - 1) * half_cycles + half_cycles * 3 / 5;
    // All actions are chosen before the first is carried out, so no player reacts to another's
    // move of the same cycle. actions[i] belongs to M_players[i].
    std::vector<Action> actions =
        M_team_play.decide(M_players, M_types, M_ball, kicker_side, shoot);
    bool kicked = false;
    for (size_t i = 0; i < M_players.size(); ++i) {
        SimPlayer & p = M_players[i];
        const Action & a = actions[i];
        if (a.kind_ == Action::KICK) {
            M_motion.kick(M_ball, a.kick_accel_);
            p.flag_ = 'k';
            M_last_kicker = p.side_;
            kicked = true;
        } else if (a.kind_ == Action::DASH) {
            M_motion.dash(p, M_types[p.type_], a.power_);
        } else if (a.kind_ == Action::TURN) {
            M_motion.turn(p, a.moment_);
        }
    }
    // Movement waits until every kick, dash and turn has been applied.
    for (SimPlayer & p : M_players) {
        M_motion.movePlayer(p, M_types[p.type_], M_rng);
    }
    M_motion.moveBall(M_ball, M_rng);
    if (set_play && kicked) {
        // Announced before the clock advances, so play_on carries the cycle of the kick itself,
        // and judgeBall() below already judges the ball under play_on.
        announce(out, M_cycle, {Mode::PlayOn, tulk::NEUTRAL});
    }
    ++M_cycle;
    M_stopped = 0;
    judgeBall(out);
}

// The order of the checks sets their priority. The end of the match and of the half return early,
// so a ball that crosses the goal line in that same cycle brings no goal.
void Match::judgeBall(std::vector<std::string> * out)
{
    const long half_cycles = M_options.match_cycles_ / 2;
    if (M_cycle >= M_options.match_cycles_) {
        announce(out, M_cycle, {Mode::TimeOver, tulk::NEUTRAL});
        return;
    }
    if (M_half == 1 && M_cycle >= half_cycles) {
        M_half = 2;
        M_half_goals = 0;
        // Half time is only a referee message, not a play mode, so it does not go through
        // announce(); the mode that follows is before_kick_off.
        out->push_back(refereeText(M_cycle, "half_time"));
        placeFormation();
        announce(out, M_cycle, {Mode::BeforeKickOff, tulk::NEUTRAL});
        return;
    }
    const Vector2D & b = M_ball.pos_;
    if (std::fabs(b.x) > PITCH_HALF_LENGTH) {
        // The teams do not change ends at half time, so the left team attacks towards positive x
        // throughout.
        SideID attacker = b.x > 0.0 ? tulk::LEFT : tulk::RIGHT;
        M_ball.vel_.assign(0.0, 0.0);
        // The ball is stopped but left behind the line, so ballStatus() goes on reporting the goal
        // until placeFormation() brings the ball back to the centre.
        if (std::fabs(b.y) < M_goal_half_width) {
            (attacker == tulk::LEFT ? M_score_left : M_score_right) += 1;
            ++M_half_goals;
            announce(out, M_cycle, {Mode::AfterGoal, attacker});
        } else if (M_last_kicker == attacker) {
            // With the left team as last kicker, a ball at (53, -12) is put at (47, -9.16) for a
            // goal kick of the right team.
            M_ball.pos_.assign(signOf(b.x) * (PITCH_HALF_LENGTH - 5.5), signOf(b.y) * 9.16);
            announce(out, M_cycle, {Mode::GoalKick, otherSide(attacker)});
        } else {
            M_ball.pos_.assign(signOf(b.x) * PITCH_HALF_LENGTH, signOf(b.y) * PITCH_HALF_WIDTH);
            announce(out, M_cycle, {Mode::CornerKick, attacker});
        }
    } else if (std::fabs(b.y) > PITCH_HALF_WIDTH) {
        M_ball.vel_.assign(0.0, 0.0);
        // The ball is put exactly on the line, which still counts as in the field because the
        // tests ask for more than the half width.
        M_ball.pos_.y = signOf(b.y) * PITCH_HALF_WIDTH;
        announce(out, M_cycle, {Mode::KickIn, otherSide(M_last_kicker)});
    } else {
        maybeFault(out);
    }
    maybeOpponentSubstitution(out);
}

// Stages a fault once two fifths of a half have passed, at cycle 1200 or 4200 of 6000, and only
// during play_on with the ball in the field. Comparing M_faults with M_half allows one fault by
// the end of the first half and two in the whole match.
void Match::maybeFault(std::vector<std::string> * out)
{
    const long half_cycles = M_options.match_cycles_ / 2;
    const long due = (M_half - 1) * half_cycles + half_cycles * 2 / 5;
    if (M_play_mode.mode_ != Mode::PlayOn || M_faults >= M_half || M_cycle < due) {
        return;
    }
    ++M_faults;
    M_ball.vel_.assign(0.0, 0.0);
    SideID offender = std::uniform_int_distribution<int>(0, 1)(M_rng) ? tulk::LEFT : tulk::RIGHT;
    chargeFoul(offender);
    announce(out, M_cycle, {M_half == 1 ? Mode::FreeKickFault : Mode::OffSide, offender});
}

// The offender's player nearest to the ball is charged with the foul and
// booked.
void Match::chargeFoul(SideID offender)
{
    // Never stays null, since the constructor gives each side eleven players. At equal distance
    // the lower number is charged.
    SimPlayer * nearest = nullptr;
    for (SimPlayer & p : M_players) {
        if (p.side_ == offender
            && (!nearest || p.pos_.dist2(M_ball.pos_) < nearest->pos_.dist2(M_ball.pos_))) {
            nearest = &p;
        }
    }
    nearest->flag_ = 'f';
    // Unlike the flag, the card is not wiped by step() and stays with the player.
    nearest->card_ = 'y';
}

void Match::maybeOpponentSubstitution(std::vector<std::string> * out)
{
    const int subs = team(otherSide(M_our_side)).substitutions();
    if (over() || M_play_mode.mode_ == Mode::PlayOn || subs >= M_limits.subs_max_) {
        return;
    }
    // The due cycle grows with the substitutions already counted: of 6000 cycles, the first is due
    // at 12 percent, cycle 720, and the third at 40 percent, cycle 2400. It then waits for a cycle
    // that does not end in play_on.
    const long due = M_options.match_cycles_ * (12 + 14 * subs) / 100;
    if (M_cycle >= due) {
        substituteOpponent(out);
    }
}

bool Match::substituteOpponent(std::vector<std::string> * out)
{
    const SideID their = otherSide(M_our_side);
    const int type_count = static_cast<int>(M_types.size());
    // With the default type alone the range from 1 to type_count - 1 would be empty, which the
    // distribution does not allow.
    if (type_count < 2) {
        return false;
    }
    // Draws pairs until the team's rules accept one. The goalkeeper and type 0 are never drawn,
    // and the limit ends the search when no allowed pair is left.
    for (int tries = 0; tries < 100; ++tries) {
        int unum = std::uniform_int_distribution<int>(2, 11)(M_rng);
        int type = std::uniform_int_distribution<int>(1, type_count - 1)(M_rng);
        if (type != trueType(their, unum) && team(their).refusal(unum, type, false).empty()) {
            team(their).give(unum, type);
            M_types_changed = true;
            out->push_back(changePlayerTypeText(unum));
            return true;
        }
    }
    return false;
}

SubstitutionResult Match::substitute(int unum, int type)
{
    SubstitutionResult result;
    // An empty refusal means that the change is allowed; otherwise the text is the reply itself.
    // During play_on the rules are told so.
    result.reply_ = team(M_our_side).refusal(unum, type, M_play_mode.mode_ == Mode::PlayOn);
    if (result.reply_.empty()) {
        team(M_our_side).give(unum, type);
        M_types_changed = true;
        result.accepted_ = true;
        result.reply_ = "(ok " + changePlayerTypeText(unum, type).substr(1);
    }
    return result;
}

void Match::playersSay(std::vector<std::string> * out)
{
    // Percent runs from 0 to 99, so a teammate is heard in 30 of 100 steps and an opponent in 5,
    // drawn independently: one step can bring both.
    std::uniform_int_distribution<int> percent(0, 99);
    if (percent(M_rng) < 30) {
        const SimPlayer & speaker =
            player(M_our_side, std::uniform_int_distribution<int>(1, 11)(M_rng));
        out->push_back(
            playerHearText(M_cycle, speaker, M_names,
                           sayItems(speaker, M_ball, M_players, M_ball_speed_max, M_rng)));
    }
    if (percent(M_rng) < 5) {
        const SimPlayer & speaker =
            player(otherSide(M_our_side), std::uniform_int_distribution<int>(1, 11)(M_rng));
        out->push_back(
            playerHearText(M_cycle, speaker, M_names, "opp " + std::to_string(speaker.unum_)));
    }
}

std::string Match::view(double version) const
{
    return seeGlobalText(M_cycle, M_ball, M_players, M_names, version);
}

std::string Match::ballStatus() const
{
    const Vector2D & b = M_ball.pos_;
    // Comes before the test for out_of_field, which a ball in the goal would pass as well.
    if (std::fabs(b.x) > PITCH_HALF_LENGTH && std::fabs(b.y) < M_goal_half_width) {
        return b.x < 0.0 ? "goal_l" : "goal_r";
    }
    if (std::fabs(b.x) > PITCH_HALF_LENGTH || std::fabs(b.y) > PITCH_HALF_WIDTH) {
        return "out_of_field";
    }
    return "in_field";
}

// Lists the real types of both teams, also those the coach was never told, as in "left 1:0 2:4"
// and so on.
std::string Match::typesLine() const
{
    std::ostringstream os;
    for (SideID side : {tulk::LEFT, tulk::RIGHT}) {
        os << (side == tulk::LEFT ? "left" : " right");
        for (int unum = 1; unum <= 11; ++unum) {
            os << ' ' << unum << ':' << trueType(side, unum);
        }
    }
    return os.str();
}

// Clears the mark on reading, so a second reader would miss the change.
bool Match::takeTypesChanged()
{
    bool changed = M_types_changed;
    M_types_changed = false;
    return changed;
}

}  // namespace practice
