#include <tulk/coach/player_type_analyzer.h>

#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>
#include <tulk/util/error_line.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace tulk {

namespace {

const double NOT_OBSERVED = -360.0;
// How much farther apart than touching two objects must stand before a
// collision is ruled out: the server's separation of colliding objects is
// not known to the centimetre.
const double COLLISION_MARGIN = 0.3;

// The largest error of x as the server prints it, to six significant
// digits. The physical tests allow for it on every value they compare, or a
// rounding would pass for a kick or for a foreign decay.
double printError(double x)
{
    return 5.0e-06 * std::fabs(x);
}

// Whether one coordinate of the ball went from position p and velocity v
// to q and w without anything touching the ball.
bool rolledFreely(double p, double v, double q, double w, double noise, double decay)
{
    return std::fabs(w - v * decay) <= noise * decay + printError(w) + printError(v)
           && std::fabs(q - (p + v)) <= noise + printError(q) + printError(p) + printError(v);
}

// Whether one coordinate of a player's velocity went from prev to now by
// the decay k alone.
bool decayedBy(double prev, double now, double k, double noise)
{
    return std::fabs((now - prev * k) / k)
           <= noise + 1.0e-07 + (printError(now) + printError(prev) * k) / k;
}

// Whether one coordinate of a player's last step, from prev to now, fits
// the velocity the view shows after the decay k. The player moved by his
// velocity before it decayed, so only the printing separates the two.
bool steppedBy(double prev, double now, double vel, double k)
{
    const double bound = printError(vel) + k * (printError(prev) + printError(now));
    return std::fabs(vel - k * (now - prev)) <= bound * 1.01 + 1.0e-9;
}

bool validUnum(int unum)
{
    return 1 <= unum && unum <= 11;
}

// Whether now is one more than prev. Cycle numbers come from the network,
// so the test must not overflow at the end of the range.
bool isNext(long prev, long now)
{
    return prev < now && now - 1 == prev;
}

// Whether a and b are closer than dist, whose square is dist2. The pairs
// farther apart along x alone, as most are, are ruled out without the
// products: their squared distance, rounded, is never below dist2.
bool closerThan(const Vector2D & a, const Vector2D & b, double dist, double dist2)
{
    return std::fabs(a.x - b.x) < dist && a.dist2(b) < dist2;
}

// Whether point lies within dist of one of the four goal posts of the field
// that sp describes.
bool nearGoalPost(const ServerParam & sp, const Vector2D & point, double dist)
{
    const double r = sp.goalPostRadius();
    const Vector2D post(sp.pitchLength() * 0.5 - r, sp.goalWidth() * 0.5 + r);
    return Vector2D(std::fabs(point.x), std::fabs(point.y)).dist2(post) < dist * dist;
}

// The modes in which the players move on their own: play on and the set
// plays that are taken while the clock runs.
bool isAnalyzedMode(GameMode::Type type)
{
    return type == GameMode::PlayOn || type == GameMode::KickIn_ || type == GameMode::FreeKick_
           || type == GameMode::CornerKick_ || type == GameMode::GoalKick_;
}

// Whether the record of an opponent holds his state of the previous cycle,
// untouched by anything but his own actions.
bool undisturbed(const PlayerTypeAnalyzer::Data & d)
{
    return d.seen_ && d.pos_.valid() && !d.maybe_collide_ && !d.maybe_referee_;
}

// A goalkeeper may move himself within his penalty area after a catch, so
// his steps are taken as his own only in play on.
bool movesOnOwn(const GlobalPlayerObject & p, const GameMode & mode)
{
    return !p.goalie() || mode.type() == GameMode::PlayOn;
}

// Eliminates from the record every type among the known ones, not yet
// eliminated, for which fits(type) is false. Types the PlayerTypeSet does
// not know are never eliminated.
template <typename Fits>
void eliminateUnless(PlayerTypeAnalyzer::Data & d, const PlayerTypeAnalyzer::KnownTypes & known,
                     Fits fits)
{
    std::vector<int> & flags = d.invalid_flags_;
    for (const auto & entry : known) {
        const size_t t = entry.first;
        if (t < flags.size() && flags[t] == 0 && !fits(*entry.second)) {
            flags[t] = 1;
        }
    }
}

}  // namespace

size_t PlayerTypeAnalyzer::typeCount()
{
    return static_cast<size_t>(min_max(0, PlayerParam::i().playerTypes(), MAX_TYPES));
}

PlayerTypeAnalyzer::Data::Data()
    : turned_(false),
      maybe_referee_(false),
      maybe_collide_(false),
      maybe_kick_(false),
      pos_(Vector2D::INVALIDATED),
      vel_(0.0, 0.0),
      body_(NOT_OBSERVED),
      invalid_flags_(typeCount(), 0),
      type_(0),
      seen_(false),
      announced_(false)
{
}

void PlayerTypeAnalyzer::Data::setDefaultType()
{
    invalid_flags_.assign(typeCount(), 0);
    type_ = 0;
}

void PlayerTypeAnalyzer::Data::setUnknownType()
{
    invalid_flags_.assign(typeCount(), 0);
    type_ = -1;
}

PlayerTypeAnalyzer::PlayerTypeAnalyzer()
    : M_updated_time(-1, 0),
      M_playmode(PM_BeforeKickOff),
      M_flag_count(typeCount()),
      M_max_kickable_area2(-1.0),
      M_known_type_count(0)
{
}

PlayerTypeAnalyzer::Types PlayerTypeAnalyzer::update(const Observation & view)
{
    const GameTime & now = view.time;
    if (M_updated_time == now) {
        return types();
    }

    const size_t n = typeCount();
    if (n != M_flag_count) {
        forEachRecord([n](Data & d) { d.invalid_flags_.resize(n, 0); });
        M_flag_count = n;
    }

    if (!isNext(M_updated_time.cycle(), now.cycle())
        && !isNext(M_updated_time.stopped(), now.stopped())) {
        // A view was missed: the motion since the last one is unknown.
        M_updated_time = now;
        updateLastData(view);
        return types();
    }
    M_updated_time = now;

    // The first view of every new play mode is skipped: the referee may
    // have placed the ball and the players.
    const PlayMode pm = view.mode.getServerPlayMode();
    if (pm == M_playmode) {
        if (isAnalyzedMode(view.mode.type())) {
            analyze(view);
        }
    } else {
        M_playmode = pm;
    }
    updateLastData(view);
    return types();
}

PlayerTypeAnalyzer::Types PlayerTypeAnalyzer::types() const
{
    Types out;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = M_opponent_data[i].type_;
    }
    return out;
}

void PlayerTypeAnalyzer::reset(int unum)
{
    if (!validUnum(unum)) {
        errorLine(__FILE__, __LINE__) << " Illegal unum = " << unum << std::endl;
        return;
    }
    // The remembered state is that of the player who left: the motion up
    // to the next view may still be his.
    Data & d = M_opponent_data[unum - 1];
    d.setUnknownType();
    M_flag_count = FLAGS_UNEVEN;
    d.announced_ = true;
    d.seen_ = false;
}

int PlayerTypeAnalyzer::heteroID(int unum) const
{
    return validUnum(unum) ? M_opponent_data[unum - 1].type_ : -1;
}

// Calls f(player, record) for every player of team whose uniform number
// has a record among records.
template <typename F>
void PlayerTypeAnalyzer::forEachOf(const PlayerPtrCont & team, std::array<Data, 11> & records,
                                   F f)
{
    for (const GlobalPlayerObject * p : team) {
        if (validUnum(p->unum())) {
            f(*p, records[p->unum() - 1]);
        }
    }
}

// Calls f(player, record) for every player of the view, teammates first,
// whose uniform number has a record.
template <typename F>
void PlayerTypeAnalyzer::forEachSeen(const Observation & view, F f)
{
    forEachOf(view.teammates, M_teammate_data, f);
    forEachOf(view.opponents, M_opponent_data, f);
}

// Calls f(record) for all 22 records.
template <typename F>
void PlayerTypeAnalyzer::forEachRecord(F f)
{
    for (Data & d : M_teammate_data) {
        f(d);
    }
    for (Data & d : M_opponent_data) {
        f(d);
    }
}

// A player missing from a view (a damaged message, a player off the field)
// keeps his older state, which must not be compared with the next view as
// if it were one cycle old.
void PlayerTypeAnalyzer::updateLastData(const Observation & view)
{
    M_prev_ball = view.ball;
    forEachRecord([](Data & d) { d.seen_ = false; });
    forEachSeen(view, [](const GlobalPlayerObject & p, Data & d) {
        d.pos_ = p.pos();
        d.vel_ = p.vel();
        d.body_ = p.body().degree();
        d.seen_ = true;
    });
}

bool PlayerTypeAnalyzer::anyUnderAnalysis() const
{
    return std::any_of(M_opponent_data.begin(), M_opponent_data.end(),
                       [](const Data & d) { return d.type_ == -1; });
}

// Whether every player of the current view was also in the previous one.
bool PlayerTypeAnalyzer::allSeenBefore(const Observation & view) const
{
    for (const GlobalPlayerObject * p : view.teammates) {
        if (validUnum(p->unum()) && !M_teammate_data[p->unum() - 1].seen_) {
            return false;
        }
    }
    for (const GlobalPlayerObject * p : view.opponents) {
        if (validUnum(p->unum()) && !M_opponent_data[p->unum() - 1].seen_) {
            return false;
        }
    }
    return true;
}

void PlayerTypeAnalyzer::analyze(const Observation & view)
{
    refreshKnownTypes();
    // What the checks find of each player holds for this view alone.
    forEachRecord([](Data & d) {
        d.turned_ = false;
        d.maybe_referee_ = false;
        d.maybe_collide_ = false;
        d.maybe_kick_ = false;
    });
    // Whether a teammate turned matters to nearestKicker() alone, which
    // finds it out when it needs it.
    checkTurn(view.opponents, M_opponent_data);
    checkReferee(view);
    checkCollisions(view);
    checkKick(view);
    checkPlayerDecay(view);
    // These two rule out types only of opponents under analysis, and most
    // of a match has none.
    if (anyUnderAnalysis()) {
        checkStepDecay(view);
        checkUsedTypes();
    }
    conclude(view);
}

void PlayerTypeAnalyzer::checkTurn(const PlayerPtrCont & team, std::array<Data, 11> & records)
{
    forEachOf(team, records, [](const GlobalPlayerObject & p, Data & d) {
        if (d.seen_) {
            d.turned_ = std::fabs(d.body_ - p.body().degree()) > 0.5;
        }
    });
}

void PlayerTypeAnalyzer::checkReferee(const Observation & view)
{
    const ServerParam & sp = ServerParam::i();
    const GameMode & mode = view.mode;
    const bool ours = mode.isOurSetPlay(view.our_side);
    const Vector2D & ball = view.ball.pos();

    for (const GlobalPlayerObject * p : view.opponents) {
        if (!validUnum(p->unum())) {
            continue;
        }
        const Vector2D & pos = p->pos();
        const double ax = std::fabs(pos.x);
        const double ay = std::fabs(pos.y);
        // In our set play the referee clears opponents from the ball and, at
        // a goal kick or a goalkeeper's free kick, out of our penalty area
        // (either penalty area is taken, the side does not matter); anybody
        // far outside the field was placed there.
        const bool moved = (ours && pos.dist2(ball) < 12.0 * 12.0)
                           || (ours && ax > sp.pitchLength() * 0.5 - sp.penaltyAreaLength() - 2.0
                               && ay < sp.penaltyAreaWidth() * 0.5 + 2.0)
                           || ax > sp.pitchLength() * 0.5 + 3.0 || ay > sp.pitchWidth() * 0.5 + 3.0;
        if (moved) {
            M_opponent_data[p->unum() - 1].maybe_referee_ = true;
        }
    }
}

void PlayerTypeAnalyzer::checkCollisions(const Observation & view)
{
    const ServerParam & sp = ServerParam::i();
    const double s = sp.defaultPlayerSize();
    const double ball_dist = s + sp.ballSize() + COLLISION_MARGIN;
    const double player_dist = 2.0 * s + COLLISION_MARGIN;
    const double player_dist2 = player_dist * player_dist;
    const double post_dist = sp.goalPostRadius() + s + 2.0;
    const Vector2D & ball = view.ball.pos();
    const PlayerPtrCont & opps = view.opponents;

    for (size_t i = 0; i < opps.size(); ++i) {
        if (!validUnum(opps[i]->unum())) {
            continue;
        }
        Data & d = M_opponent_data[opps[i]->unum() - 1];
        // Copied: the flags stored in the loop would otherwise have the
        // compiler read it again for every pair.
        const Vector2D pos = opps[i]->pos();
        if (pos.dist2(ball) < ball_dist * ball_dist || nearGoalPost(sp, pos, post_dist)) {
            d.maybe_collide_ = true;
        }
        // The opponents before him measured their distance to him in their
        // turn.
        for (size_t j = i + 1; j < opps.size(); ++j) {
            if (closerThan(pos, opps[j]->pos(), player_dist, player_dist2)
                && validUnum(opps[j]->unum())
                && opps[j]->unum() != opps[i]->unum()) {
                d.maybe_collide_ = true;
                M_opponent_data[opps[j]->unum() - 1].maybe_collide_ = true;
            }
        }
        if (!d.maybe_collide_) {
            d.maybe_collide_ = std::any_of(
                view.teammates.begin(), view.teammates.end(),
                [&](const GlobalPlayerObject * t) {
                    return closerThan(pos, t->pos(), player_dist, player_dist2);
                });
        }
    }
}

void PlayerTypeAnalyzer::refreshKnownTypes()
{
    const auto & types = PlayerTypeSet::i().playerTypeMap();
    if (types.size() == M_known_type_count) {
        return;
    }
    M_known_type_count = types.size();
    M_known_types.clear();
    M_max_kickable_area2 = -1.0;
    for (const auto & entry : types) {
        if (entry.first >= 0) {
            M_known_types.emplace_back(entry.first, &entry.second);
        }
        const double area = entry.second.kickableArea();
        M_max_kickable_area2 = std::max(M_max_kickable_area2, area * area);
    }
}

// Newer protocols flag every player who tried to kick in the last cycle: the
// one who moved the ball is among them. Returns the index of the opponent
// who alone is flagged, -1 when another player is flagged too, -2 when
// nobody is (an older protocol).
int PlayerTypeAnalyzer::flaggedKicker(const Observation & view) const
{
    int count = 0;
    int opponent = -1;
    for (const PlayerPtrCont * team : {&view.teammates, &view.opponents}) {
        for (const GlobalPlayerObject * p : *team) {
            if (p->isKicking()) {
                ++count;
                opponent = (team == &view.opponents && validUnum(p->unum())) ? p->unum() - 1 : -1;
            }
        }
    }
    return count == 0 ? -2 : count == 1 ? opponent : -1;
}

// Marks every player who stood within kicking distance of the ball in the
// previous view and did not turn since (the teammates' turns are found here,
// the opponents' before). Returns the index of the opponent who alone can
// have kicked it, or -1 when the kicker is not known for certain.
int PlayerTypeAnalyzer::nearestKicker(const Observation & view)
{
    checkTurn(view.teammates, M_teammate_data);
    const double max_area2 = M_max_kickable_area2;
    const Vector2D & ball = M_prev_ball.pos();
    int count = 0;
    int opponent = -1;
    for (int i = 0; i < 11; ++i) {
        for (Data * d : {&M_teammate_data[i], &M_opponent_data[i]}) {
            if (d->turned_ || !d->pos_.valid() || ball.dist2(d->pos_) >= max_area2) {
                continue;
            }
            d->maybe_kick_ = true;
            ++count;
            if (d == &M_opponent_data[i]) {
                opponent = i;
            }
        }
    }
    return count == 1 ? opponent : -1;
}

// The single opponent that kicked the ball in the last cycle, or -1. The
// goalkeeper (uniform number 1) is never taken: he may have caught it.
int PlayerTypeAnalyzer::findKicker(const Observation & view)
{
    int kicker = flaggedKicker(view);
    if (kicker == -2) {
        kicker = nearestKicker(view);
    } else if (kicker >= 0) {
        M_opponent_data[kicker].maybe_kick_ = true;
    }
    return (kicker <= 0 || !undisturbed(M_opponent_data[kicker])) ? -1 : kicker;
}

// Whether something other than a kick can have changed the ball's motion: a
// tackle (which reaches farther than any kick), the ball bumping into a
// player, or a goal post.
bool PlayerTypeAnalyzer::ballMayHaveHitSomething(const Observation & view) const
{
    const ServerParam & sp = ServerParam::i();
    const Vector2D & ball = view.ball.pos();
    const double bump = sp.defaultPlayerSize() + sp.ballSize() + COLLISION_MARGIN;
    for (const PlayerPtrCont * team : {&view.teammates, &view.opponents}) {
        for (const GlobalPlayerObject * p : *team) {
            if (p->isTackling() || p->pos().dist2(ball) < bump * bump) {
                return true;
            }
        }
    }
    return nearGoalPost(sp, ball, sp.goalPostRadius() + sp.ballSize() + 2.0);
}

void PlayerTypeAnalyzer::checkKick(const Observation & view)
{
    const ServerParam & sp = ServerParam::i();
    const Vector2D & p = M_prev_ball.pos();
    const Vector2D & v = M_prev_ball.vel();
    const Vector2D & q = view.ball.pos();
    const Vector2D & w = view.ball.vel();
    const double decay = sp.ballDecay();
    const double noise = v.r() * sp.ballRand();
    const bool explained = rolledFreely(p.x, v.x, q.x, w.x, noise, decay)
                           && rolledFreely(p.y, v.y, q.y, w.y, noise, decay);
    if (explained) {
        return;
    }

    const int kicker = findKicker(view);
    if (kicker < 0 || !allSeenBefore(view) || ballMayHaveHitSomething(view)) {
        return;
    }

    Data & d = M_opponent_data[kicker];
    const double dist = p.dist(d.pos_);
    const double slack = 0.001 + printError(p.r()) + printError(d.pos_.r());
    eliminateUnless(d, M_known_types,
                    [&](const PlayerType & type) { return dist <= type.kickableArea() + slack; });
}

void PlayerTypeAnalyzer::checkPlayerDecay(const Observation & view)
{
    const double rand = ServerParam::i().playerRand();
    for (const GlobalPlayerObject * p : view.opponents) {
        if (!validUnum(p->unum()) || !movesOnOwn(*p, view.mode)) {
            continue;
        }
        Data & d = M_opponent_data[p->unum() - 1];
        // Only a player who turned did not dash: his velocity just decayed.
        if (!d.turned_ || d.maybe_collide_ || d.maybe_kick_ || d.maybe_referee_) {
            continue;
        }
        if (!d.pos_.valid() || d.pos_.dist2(p->pos()) < 0.0001) {
            continue;
        }
        const double noise = d.vel_.r() * rand;
        if (noise < 1.0e-05) {
            continue;
        }
        const Vector2D & c = p->vel();
        eliminateUnless(d, M_known_types, [&](const PlayerType & type) {
            const double k = type.playerDecay();
            return decayedBy(d.vel_.x, c.x, k, noise) && decayedBy(d.vel_.y, c.y, k, noise);
        });
    }
}

// The server moves a player by his velocity (after his dash and the noise)
// and then lets it decay: the view's velocity is the last step times the
// type's decay, whatever he did. Only the pitch's edges, where the server
// may stop a player, are left out.
void PlayerTypeAnalyzer::checkStepDecay(const Observation & view)
{
    const ServerParam & sp = ServerParam::i();
    const double max_x = sp.pitchLength() * 0.5;
    const double max_y = sp.pitchWidth() * 0.5;
    for (const GlobalPlayerObject * p : view.opponents) {
        if (!validUnum(p->unum()) || !movesOnOwn(*p, view.mode)) {
            continue;
        }
        Data & d = M_opponent_data[p->unum() - 1];
        const Vector2D & now = p->pos();
        if (d.type_ != -1 || !undisturbed(d) || std::fabs(now.x) > max_x
            || std::fabs(now.y) > max_y) {
            continue;
        }
        const Vector2D & vel = p->vel();
        eliminateUnless(d, M_known_types, [&](const PlayerType & type) {
            const double k = type.playerDecay();
            return steppedBy(d.pos_.x, now.x, vel.x, k) && steppedBy(d.pos_.y, now.y, vel.y, k);
        });
    }
}

// No more than pt_max players of a team have one type (the default type
// too, unless the server allows it many times): a type that opponents
// substituted during the analysis are found to have filled is ruled out for
// the others.
void PlayerTypeAnalyzer::checkUsedTypes()
{
    const PlayerParam & pp = PlayerParam::i();
    if (pp.ptMax() <= 0) {
        return;
    }
    // Every record has one flag per type tracked.
    const size_t n = typeCount();
    M_type_users.assign(n, 0);
    for (const Data & d : M_opponent_data) {
        if (d.announced_ && 0 <= d.type_ && static_cast<size_t>(d.type_) < n) {
            ++M_type_users[d.type_];
        }
    }
    for (size_t t = pp.allowMultDefaultType() ? 1 : 0; t < n; ++t) {
        if (M_type_users[t] < pp.ptMax()) {
            continue;
        }
        for (Data & d : M_opponent_data) {
            if (d.type_ == -1) {
                d.invalid_flags_[t] = 1;
            }
        }
    }
}

void PlayerTypeAnalyzer::conclude(const Observation & view)
{
    const size_t n = typeCount();
    for (const GlobalPlayerObject * p : view.opponents) {
        if (!validUnum(p->unum())) {
            errorLine(__FILE__, __LINE__) << " Illegal uniform number " << p->unum() << std::endl;
            continue;
        }
        Data & d = M_opponent_data[p->unum() - 1];
        if (d.type_ != -1 || d.maybe_referee_) {
            continue;
        }

        size_t eliminated = 0;
        int survivor = -1;
        for (size_t t = 0; t < n; ++t) {
            if (d.invalid_flags_[t] != 0) {
                ++eliminated;
            } else {
                survivor = static_cast<int>(t);
            }
        }
        if (eliminated == n) {
            std::cout << view.time << ' ' << view.our_team_name
                      << " Coach: no player type for opponent " << p->unum()
                      << ". restart analysis." << std::endl;
            d.setUnknownType();
        } else if (eliminated + 1 == n) {
            d.type_ = survivor;
            std::cout << view.time << ' ' << view.our_team_name << " Coach: determined opponent "
                      << p->unum() << " type = " << survivor << std::endl;
        }
    }
}

}  // namespace tulk
