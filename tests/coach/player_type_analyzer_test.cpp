#include <tulk/coach/player_type_analyzer.h>

#include <tulk/coach/global_visual_sensor.h>
#include <tulk/coach/global_world_model.h>
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/server_param.h>

#include <tests/common/server_messages.h>
#include <tools/practice_server/motion.h>
#include <tools/practice_server/param_table.h>
#include <tools/practice_server/texts.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tulk;

// Every allocation of the program is counted, so that a test can show a
// piece of code that allocates nothing.
static long g_allocations = 0;

void * operator new(size_t size)
{
    ++g_allocations;
    if (void * p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// Kept out of line: inlined, the compiler takes the free() for a mismatch
// with the new expression.
__attribute__((noinline)) void operator delete(void * p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete(void * p, size_t) noexcept
{
    std::free(p);
}

namespace {

// Makes the parameter sets those of the recorded match: 18 player types.
void loadRecordedParameters()
{
    ASSERT_TRUE(ServerParam::instance().parse(server_messages::SERVER_PARAM, 9.4));
    ASSERT_TRUE(PlayerParam::instance().parse(server_messages::PLAYER_PARAM, 9.4));
    PlayerTypeSet::instance().resetDefaultType(ServerParam::i());
    for (const char * msg : server_messages::PLAYER_TYPES) {
        PlayerTypeSet::instance().insert(PlayerType(ServerParam::i(), msg, 9.4));
    }
    ASSERT_EQ(18u, PlayerTypeSet::i().playerTypeMap().size());
}

const PlayerType & typeOf(int id)
{
    return PlayerTypeSet::i().playerTypeMap().at(id);
}

// A player of the simulated match with the command it carries out in the
// next cycle.
struct SimPlayer : practice::SimPlayer {
    enum Command { NONE, DASH, TURN, KICK, TACKLE };

    Command command = NONE;
    double power = 0.0;
    double dir = 0.0;
};

// The practice server's type with the numbers of the library's type.
practice::SimType simType(int id)
{
    const PlayerType & type = typeOf(id);
    practice::SimType t;
    t.id_ = id;
    t.player_speed_max_ = type.playerSpeedMax();
    t.player_decay_ = type.playerDecay();
    t.dash_power_rate_ = type.dashPowerRate();
    t.effort_max_ = type.effortMax();
    return t;
}

// A match in the practice server's motion model, seen in its global view.
class Match {
public:
    // With edge, every noise is drawn at the bound, either sign.
    Match(unsigned seed, bool noise, bool edge = false)
        : M_motion(practice::ParamTable(server_messages::SERVER_PARAM)),
          M_rng(seed),
          M_noise(noise),
          M_edge(edge),
          cycle(0)
    {
        const double a[11][2] = {{-50, 0},  {-38, -18}, {-38, -8}, {-39, 6},
                                 {-37, 19}, {-22, -24}, {-26, -9}, {-22, 8},
                                 {-22, 23}, {-12, -14}, {-10, 10}};
        const double b[11][2] = {{50, 0}, {37, 20}, {36, 6},   {37, -7}, {36, -20}, {23, 25},
                                 {25, 9}, {25, -9}, {21, -23}, {10, 12}, {11, -13}};
        for (int i = 0; i < 22; ++i) {
            SimPlayer p;
            p.side_ = i < 11 ? LEFT : RIGHT;
            p.unum_ = i % 11 + 1;
            p.goalie_ = p.unum_ == 1;
            const double(&at)[2] = i < 11 ? a[i] : b[i - 11];
            p.pos_.assign(at[0], at[1]);
            p.body_ = i < 11 ? 0 : 180;
            players.push_back(p);
        }
    }

    SimPlayer & ours(int unum) { return players[unum - 1]; }
    SimPlayer & theirs(int unum) { return players[10 + unum]; }

    void step()
    {
        for (SimPlayer & p : players) {
            act(p);
        }
        for (SimPlayer & p : players) {
            M_motion.movePlayer(p, simType(p.type_), noise(M_motion.playerNoiseBound(p.vel_)));
        }
        M_motion.moveBall(ball, noise(M_motion.ballNoiseBound(ball.vel_)));
        ++cycle;
    }

    // The see_global message of the current state, as the server writes it.
    std::string view() const
    {
        const std::vector<practice::SimPlayer> state(players.begin(), players.end());
        return practice::seeGlobalText(cycle, ball, state, {"TeamA", "TeamB"}, 9.4);
    }

    std::vector<SimPlayer> players;

private:
    void act(SimPlayer & p)
    {
        const Vector2D accel = Vector2D::polar2vector(p.power, AngleDeg(p.dir));
        switch (p.command) {
        case SimPlayer::DASH: M_motion.dash(p, simType(p.type_), p.power); break;
        case SimPlayer::TURN: M_motion.turn(p, static_cast<int>(p.power)); break;
        case SimPlayer::KICK:
            EXPECT_LE(p.pos_.dist(ball.pos_), typeOf(p.type_).kickableArea())
                << "kick out of reach";
            M_motion.kick(ball, accel);
            break;
        case SimPlayer::TACKLE:
            EXPECT_LE(p.pos_.dist(ball.pos_), ServerParam::i().tackleDist());
            M_motion.kick(ball, accel);
            p.flag_ = 't';
            break;
        case SimPlayer::NONE: break;
        }
        p.command = SimPlayer::NONE;
    }

    // The noise of one velocity: none, a little inside the bound, or at it
    // with edge.
    Vector2D noise(double bound)
    {
        return M_noise ? Vector2D(draw() * bound, draw() * bound) : Vector2D(0.0, 0.0);
    }

    double draw()
    {
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        const double x = u(M_rng);
        return M_edge ? (x < 0.0 ? -1.0 : 1.0) : 0.9 * x;
    }

    practice::Motion M_motion;
    std::mt19937 M_rng;
    bool M_noise;
    bool M_edge;

public:
    long cycle;
    practice::SimBall ball;
};

// A match seen by the coach of the left team: every cycle the view goes
// through the sensor into the world model, which runs its analyser. A second
// analyser on the same world model shows the eliminated types.
class Scene {
public:
    explicit Scene(unsigned seed = 1, bool noise = false, bool edge = false)
        : match(seed, noise, edge)
    {
        world.init(LEFT);
        mode("play_on");
    }

    void mode(const std::string & word)
    {
        GameMode m;
        EXPECT_TRUE(m.update(word, GameTime(match.cycle, 0)));
        world.updatePlayMode(m, GameTime(match.cycle, 0));
    }

    // The opponent was substituted with a type the server does not tell.
    void substitute(int unum, int true_type)
    {
        match.theirs(unum).type_ = true_type;
        world.setPlayerType(RIGHT, unum, -1);
        probe.reset(unum);
    }

    void observe() { observeText(match.view()); }

    void observeText(const std::string & msg)
    {
        const GameTime t(match.cycle, 0);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        sensor.parse(msg.c_str(), 9.4, t);
        world.updateAfterSeeGlobal(sensor, t);
        probe.update(world.typeObservation());
        out += testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }

    void stepAndObserve(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            match.step();
            observe();
        }
    }

    const std::vector<int> & flags(int unum) const
    {
        return probe.opponentData()[unum - 1].invalid_flags_;
    }

    int eliminated(int unum) const
    {
        int n = 0;
        for (int f : flags(unum)) {
            n += (f != 0);
        }
        return n;
    }

    Match match;
    GlobalVisualSensor sensor;
    GlobalWorldModel world;
    PlayerTypeAnalyzer probe;
    std::string out;
};

void command(SimPlayer & p, SimPlayer::Command c, double power, double dir = 0.0)
{
    p.command = c;
    p.power = power;
    p.dir = dir;
}

class PlayerTypeAnalyzerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { loadRecordedParameters(); }
};

// One round of a player's moves: runs along the body, turns a quarter,
// and so on around a small square.
SimPlayer::Command manoeuvre(long cycle)
{
    static const char pattern[] = "DDDTDDTDDDTDDT";
    return pattern[cycle % 14] == 'T' ? SimPlayer::TURN : SimPlayer::DASH;
}

}  // namespace

TEST_F(PlayerTypeAnalyzerTest, InitialState)
{
    PlayerTypeAnalyzer analyzer;
    EXPECT_EQ(GameTime(-1, 0), analyzer.updatedTime());
    for (int unum = 1; unum <= 11; ++unum) {
        EXPECT_EQ(0, analyzer.heteroID(unum));
        const PlayerTypeAnalyzer::Data & d = analyzer.opponentData()[unum - 1];
        EXPECT_FALSE(d.pos_.valid());
        EXPECT_EQ(-360.0, d.body_);
        EXPECT_EQ(std::vector<int>(18, 0), d.invalid_flags_);
    }
    testing::internal::CaptureStderr();
    analyzer.reset(12);
    analyzer.reset(0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_match(err, std::regex("player_type_analyzer:[0-9]+ Illegal unum = 12\n"
                                                 "player_type_analyzer:[0-9]+ Illegal unum = 0\n")))
        << err;
    EXPECT_EQ(-1, analyzer.heteroID(12));
}

// Opponents of known types run, turn and kick as in a match, with the
// server's noise; the analyser finds every type, never eliminates a true
// type and never concludes a wrong one.
TEST_F(PlayerTypeAnalyzerTest, DeterminesTypesFromMotion)
{
    const std::map<int, int> subjects = {{2, 2}, {3, 8}, {4, 5}, {6, 1}, {9, 9}, {10, 0}};
    Scene scene(20240615u, true);
    for (const auto & s : subjects) {
        scene.substitute(s.first, s.second);
    }
    // Opponent 9 stands at the ball, just inside his kickable area.
    const double reach = typeOf(9).kickableArea() - 0.0005;
    scene.match.ball.pos_ = scene.match.theirs(9).pos_ + Vector2D(-reach, 0.0);
    scene.observe();
    scene.stepAndObserve(2);
    command(scene.match.theirs(9), SimPlayer::KICK, 2.0, 180.0);
    scene.stepAndObserve();
    EXPECT_EQ(9, scene.world.heteroID(RIGHT, 9));

    for (int i = 0; i < 14 * 15; ++i) {
        for (const auto & s : subjects) {
            const SimPlayer::Command c = manoeuvre(scene.match.cycle + s.first);
            command(scene.match.theirs(s.first), c, c == SimPlayer::TURN ? 90.0 : 100.0);
        }
        command(scene.match.ours(10), manoeuvre(scene.match.cycle), 100.0);
        scene.stepAndObserve();
        for (const auto & s : subjects) {
            ASSERT_EQ(0, scene.flags(s.first)[s.second]) << s.first << " at " << scene.match.cycle;
            const int found = scene.world.heteroID(RIGHT, s.first);
            ASSERT_TRUE(found == -1 || found == s.second) << s.first << " found " << found;
            // The player's record shows a finding in the view that made it.
            for (const GlobalPlayerObject * p : scene.world.opponents()) {
                ASSERT_TRUE(p->unum() != s.first || p->type() == found) << s.first;
            }
        }
    }
    for (const auto & s : subjects) {
        EXPECT_EQ(s.second, scene.world.heteroID(RIGHT, s.first)) << s.first;
    }

    std::vector<int> used(18, 0);
    used[0] = 6;
    for (int t : {2, 8, 5, 1, 9}) {
        used[t] = 1;
    }
    EXPECT_EQ(used, scene.world.playerTypeUsedCount(RIGHT));

    std::istringstream lines(scene.out);
    std::string line;
    int determined = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(
            line, m,
            std::regex(R"(\[(\d+), 0\] TeamA Coach: determined opponent (\d+) type = (\d+))")))
            << line;
        EXPECT_EQ(subjects.at(std::stoi(m[2])), std::stoi(m[3])) << line;
        ++determined;
    }
    EXPECT_EQ(2 * 6, determined);  // the model's analyser and the probe
}

TEST_F(PlayerTypeAnalyzerTest, KickBySingleOpponent)
{
    Scene scene;
    scene.substitute(7, 12);
    SimPlayer & kicker = scene.match.theirs(7);
    scene.match.ball.pos_ = kicker.pos_ + Vector2D(-1.06, 0.0);
    scene.observe();
    scene.stepAndObserve();
    EXPECT_EQ(0, scene.eliminated(7));
    command(kicker, SimPlayer::KICK, 1.5, 170.0);
    scene.stepAndObserve();

    for (int t = 0; t < 18; ++t) {
        EXPECT_EQ(typeOf(t).kickableArea() + 0.001 < 1.06, scene.flags(7)[t] != 0) << t;
    }
    EXPECT_EQ(5, scene.eliminated(7));
    EXPECT_EQ(-1, scene.world.heteroID(RIGHT, 7));
}

// Another player in reach of the ball turns while opponent 7 kicks: a
// player who turned did not kick, so the kicker is certain.
TEST_F(PlayerTypeAnalyzerTest, PlayersWhoTurnedDidNotKick)
{
    for (const SideID side : {LEFT, RIGHT}) {
        Scene scene;
        scene.substitute(7, 12);
        SimPlayer & kicker = scene.match.theirs(7);
        scene.match.ball.pos_ = kicker.pos_ + Vector2D(-1.06, 0.0);
        SimPlayer & other = side == LEFT ? scene.match.ours(8) : scene.match.theirs(8);
        other.pos_ = scene.match.ball.pos_ + Vector2D(0.0, -1.0);
        scene.observe();
        scene.stepAndObserve();
        command(kicker, SimPlayer::KICK, 1.5, 170.0);
        command(other, SimPlayer::TURN, 60.0);
        scene.stepAndObserve();
        EXPECT_EQ(5, scene.eliminated(7)) << (side == LEFT ? "teammate" : "opponent");
    }
}

// Situations in which the ball's motion does not show who kicked it: the
// kick test eliminates nothing.
TEST_F(PlayerTypeAnalyzerTest, UncertainKicksEliminateNothing)
{
    struct Case {
        const char * what;
        int other_side;  // 0: nobody else near the ball
        int other_unum;
        double other_dist;
        bool other_tackles;
        int kicker;
    };
    const Case cases[] = {
        {"teammate also in reach", LEFT, 8, 1.0, false, 7},
        {"another opponent in reach", RIGHT, 8, 0.8, false, 7},
        {"opponent 1 is never used", 0, 0, 0.0, false, 1},
        {"a teammate tackles", LEFT, 8, 1.6, true, 7},
    };
    for (const Case & c : cases) {
        Scene scene;
        scene.substitute(c.kicker, 12);
        SimPlayer & kicker = scene.match.theirs(c.kicker);
        scene.match.ball.pos_ = kicker.pos_ + Vector2D(-1.06, 0.0);
        SimPlayer * other = nullptr;
        if (c.other_side != 0) {
            other = &(c.other_side == LEFT ? scene.match.ours(c.other_unum)
                                           : scene.match.theirs(c.other_unum));
            other->pos_ = scene.match.ball.pos_ + Vector2D(0.0, -c.other_dist);
        }
        scene.observe();
        scene.stepAndObserve();
        if (c.other_tackles) {
            command(*other, SimPlayer::TACKLE, 1.5, 90.0);
        } else {
            command(kicker, SimPlayer::KICK, 1.5, 170.0);
        }
        scene.stepAndObserve();
        EXPECT_EQ(0, scene.eliminated(c.kicker)) << c.what;
    }
}

// The kicker bumps into a teammate, or a player near the ball was missing
// from the previous view: the kicker is not certain.
TEST_F(PlayerTypeAnalyzerTest, KicksAmidOtherEventsEliminateNothing)
{
    {
        Scene scene;
        scene.substitute(7, 12);
        SimPlayer & kicker = scene.match.theirs(7);
        scene.match.ball.pos_ = kicker.pos_ + Vector2D(-1.06, 0.0);
        scene.match.ours(8).pos_ = kicker.pos_ + Vector2D(0.5, 0.0);
        scene.observe();
        scene.stepAndObserve();
        command(kicker, SimPlayer::KICK, 1.5, 170.0);
        scene.stepAndObserve();
        EXPECT_EQ(0, scene.eliminated(7)) << "collision";
    }
    {
        Scene scene;
        scene.substitute(7, 12);
        SimPlayer & kicker = scene.match.theirs(7);
        scene.match.ball.pos_ = kicker.pos_ + Vector2D(-1.06, 0.0);
        scene.match.theirs(8).pos_ = scene.match.ball.pos_ + Vector2D(0.0, -3.0);
        scene.observe();
        // Opponent 8 steps up to the ball while the view is damaged.
        scene.match.step();
        scene.match.theirs(8).pos_ = scene.match.ball.pos_ + Vector2D(0.0, -0.8);
        const std::string msg = scene.match.view();
        scene.observeText(msg.substr(0, msg.find("((p \"TeamB\" 8)")));
        command(kicker, SimPlayer::KICK, 1.5, 170.0);
        scene.stepAndObserve();
        EXPECT_EQ(0, scene.eliminated(7)) << "damaged view";
    }
}

// An opponent who stood next to the ball and then left the view: his last
// position is not that of the previous cycle, so a later change of the
// ball's motion says nothing about his kickable area.
TEST_F(PlayerTypeAnalyzerTest, KickerMissingFromPreviousViewIsNotTested)
{
    Scene scene;
    scene.substitute(7, 12);
    SimPlayer & opp = scene.match.theirs(7);
    scene.match.ball.pos_ = opp.pos_ + Vector2D(-1.06, 0.0);
    scene.observe();
    for (int i = 0; i < 2; ++i) {
        scene.match.step();
        if (i == 1) {
            // The ball changes its motion with nobody near it.
            scene.match.ball.pos_ += Vector2D(0.0, 1.0);
        }
        std::string msg = scene.match.view();
        const size_t at = msg.find(" ((p \"TeamB\" 7)");
        msg.erase(at, msg.find(')', msg.find(')', at) + 1) + 1 - at);
        scene.observeText(msg);
    }
    EXPECT_EQ(0, scene.eliminated(7));
}

// A ball rolling slowly past a player who does not touch it: rounding in
// the printed positions must not pass for a kick.
TEST_F(PlayerTypeAnalyzerTest, SlowBallIsNoKick)
{
    Scene scene(7u, true);
    scene.substitute(7, 17);
    SimPlayer & opp = scene.match.theirs(7);
    opp.pos_.assign(31.23456, 9.87654);
    scene.match.ball.pos_ = opp.pos_ + Vector2D(-1.1, 0.0);
    scene.match.ball.vel_.assign(0.0, 0.003);
    scene.observe();
    scene.stepAndObserve(60);
    EXPECT_EQ(0, scene.eliminated(7));
}

// Runs an opponent of type 5 along the goal line, just off the pitch where
// his steps are not compared with his velocity, and lets him turn; disturb
// changes the scene before the turn is seen. Returns how many types are
// eliminated afterwards, or -1 when the analysis had to restart.
int eliminatedByTurn(const std::function<void(Scene &)> & disturb)
{
    Scene scene;
    scene.substitute(5, 5);
    SimPlayer & opp = scene.match.theirs(5);
    opp.pos_.assign(53.0, -20.0);
    opp.body_ = 90;
    scene.observe();
    for (int i = 0; i < 3; ++i) {
        command(opp, SimPlayer::DASH, 100.0);
        scene.stepAndObserve();
    }
    EXPECT_EQ(0, scene.eliminated(5));
    command(opp, SimPlayer::TURN, 60.0);
    disturb(scene);
    return scene.out.find("restart analysis") != std::string::npos ? -1 : scene.eliminated(5);
}

TEST_F(PlayerTypeAnalyzerTest, TurnShowsDecay)
{
    const int n = eliminatedByTurn([](Scene & s) { s.stepAndObserve(); });
    EXPECT_GT(n, 10);
    EXPECT_LT(n, 17);
}

// The play mode becomes word; one more dash, then the turn is seen.
std::function<void(Scene &)> turnDuring(const std::string & word)
{
    return [word](Scene & s) {
        s.mode(word);
        command(s.match.theirs(5), SimPlayer::DASH, 100.0);
        s.stepAndObserve();
        command(s.match.theirs(5), SimPlayer::TURN, 60.0);
        s.stepAndObserve();
    };
}

// What else may explain a turning player's motion: nothing is eliminated.
TEST_F(PlayerTypeAnalyzerTest, DisturbedTurnsEliminateNothing)
{
    const std::pair<const char *, std::function<void(Scene &)>> cases[] = {
        {"missed view",
         [](Scene & s) {
             s.match.step();
             s.stepAndObserve();
         }},
        {"play mode change",
         [](Scene & s) {
             s.mode("kick_in_l");
             s.stepAndObserve();
             s.mode("kick_in_r");
         }},
        {"before kick-off", turnDuring("before_kick_off")},
        {"kick-off", turnDuring("kick_off_r")},
        {"after goal", turnDuring("goal_l_1")},
        {"offside", turnDuring("offside_r")},
        {"next to a goal post",
         [](Scene & s) {
             s.match.theirs(5).pos_.assign(51.0, -6.5);
             s.stepAndObserve();
         }},
        {"ball at his feet",
         [](Scene & s) {
             const SimPlayer & o = s.match.theirs(5);
             s.match.ball.pos_ = o.pos_ + o.vel_ + Vector2D(0.0, 0.3);
             s.stepAndObserve();
         }},
        {"referee clears our free kick",
         [](Scene & s) {
             s.mode("free_kick_l");
             s.match.ball.pos_ = s.match.theirs(5).pos_ + Vector2D(9.0, 0.0);
             s.stepAndObserve();
             s.match.theirs(5).command = SimPlayer::TURN;
             s.stepAndObserve();
         }},
        {"collision with a teammate",
         [](Scene & s) {
             s.match.ours(6).pos_ =
                 s.match.theirs(5).pos_ + s.match.theirs(5).vel_ + Vector2D(0.1, 0.5);
             s.stepAndObserve();
         }},
        {"damaged view before the turn",
         [](Scene & s) {
             s.match.step();
             const std::string msg = s.match.view();
             s.observeText(msg.substr(0, msg.find("((p \"TeamB\" 5)")));
             command(s.match.theirs(5), SimPlayer::TURN, 60.0);
             s.stepAndObserve();
         }},
        {"turn on the spot",
         [](Scene & s) {
             s.match.theirs(5).vel_.assign(0.004, 0.0);
             s.stepAndObserve();
         }},
    };
    for (const auto & c : cases) {
        EXPECT_EQ(0, eliminatedByTurn(c.second)) << c.first;
    }
}

TEST_F(PlayerTypeAnalyzerTest, NoSurvivorRestartsAnalysis)
{
    Scene scene;
    scene.substitute(5, 5);
    SimPlayer & opp = scene.match.theirs(5);
    opp.vel_.assign(0.5, 0.0);
    scene.observe();
    // A step of 0.5 after which 0.45 is left: a decay of 0.9 fits no type.
    scene.match.step();
    opp.vel_.assign(0.45, 0.0);
    scene.out.clear();
    scene.observe();
    const std::string line =
        "[" + std::to_string(scene.match.cycle)
        + ", 0] TeamA Coach: no player type for opponent 5. restart analysis.\n";
    EXPECT_EQ(line + line, scene.out);
    EXPECT_EQ(0, scene.eliminated(5));
    EXPECT_EQ(-1, scene.world.heteroID(RIGHT, 5));
}

// The server may give the goalkeeper another type at kick-off: once
// announced, he is not taken for the default type until his motion shows it.
TEST_F(PlayerTypeAnalyzerTest, SubstitutedGoalkeeperNeedsEvidence)
{
    Scene scene;
    scene.substitute(1, 8);
    scene.observe();
    scene.stepAndObserve(3);
    EXPECT_EQ(-1, scene.world.heteroID(RIGHT, 1));
    SimPlayer & keeper = scene.match.theirs(1);
    keeper.body_ = 90;
    for (int i = 0; i < 3; ++i) {
        command(keeper, SimPlayer::DASH, 100.0);
        scene.stepAndObserve();
    }
    EXPECT_EQ(8, scene.world.heteroID(RIGHT, 1));
    EXPECT_EQ(0, scene.world.heteroID(RIGHT, 2));
}

TEST_F(PlayerTypeAnalyzerTest, ViewsAreAnalysedOnce)
{
    Scene scene;
    scene.observe();
    scene.stepAndObserve();
    const GameTime t = scene.probe.updatedTime();
    EXPECT_EQ(GameTime(1, 0), t);
    scene.probe.update(scene.world.typeObservation());
    EXPECT_EQ(t, scene.probe.updatedTime());
}

// Without any player type no type explains an opponent.
TEST_F(PlayerTypeAnalyzerTest, NoTypesRestartsAnalysis)
{
    struct Restore {
        ~Restore() { PlayerParam::instance().parse("(player_param (player_types 18))", 9.4); }
    } restore;
    ASSERT_TRUE(PlayerParam::instance().parse("(player_param (player_types 0))", 9.4));

    Scene scene;
    scene.substitute(5, 5);
    scene.observe();
    scene.stepAndObserve();
    const std::string line =
        "[1, 0] TeamA Coach: no player type for opponent 5. restart analysis.\n";
    EXPECT_EQ(line + line, scene.out);
    EXPECT_EQ(-1, scene.world.heteroID(RIGHT, 5));
    EXPECT_TRUE(scene.flags(5).empty());
}

// A count of player types far beyond what the simulator can have does not
// make every record allocate a flag per claimed type.
TEST_F(PlayerTypeAnalyzerTest, HugeTypeCountIsCapped)
{
    struct Restore {
        ~Restore() { PlayerParam::instance().parse("(player_param (player_types 18))", 9.4); }
    } restore;
    ASSERT_TRUE(PlayerParam::instance().parse("(player_param (player_types 2000000000))", 9.4));

    Scene scene;
    scene.substitute(5, 5);
    scene.observe();
    scene.stepAndObserve(2);
    const size_t cap = PlayerTypeAnalyzer::MAX_TYPES;
    EXPECT_EQ(cap, scene.flags(5).size());
    EXPECT_EQ(cap, scene.probe.opponentData()[0].invalid_flags_.size());
    EXPECT_EQ(cap, scene.world.playerTypeUsedCount(RIGHT).size());
    EXPECT_EQ(-1, scene.world.heteroID(RIGHT, 5));

    // A type id beyond the tracked ones is stored but not counted.
    scene.world.setPlayerType(LEFT, 3, 40000);
    EXPECT_EQ(40000, scene.world.heteroID(LEFT, 3));
    std::vector<int> used(cap, 0);
    used[0] = 10;
    EXPECT_EQ(used, scene.world.playerTypeUsedCount(LEFT));
}

// Every record keeps one flag per type tracked, whenever the count changes
// and whichever records were reset in between.
TEST_F(PlayerTypeAnalyzerTest, FlagsFollowTheTypeCount)
{
    struct Restore {
        ~Restore() { PlayerParam::instance().parse("(player_param (player_types 18))", 9.4); }
    } restore;
    const auto setCount = [](int n) {
        const std::string msg = "(player_param (player_types " + std::to_string(n) + "))";
        ASSERT_TRUE(PlayerParam::instance().parse(msg.c_str(), 9.4));
    };
    const struct {
        const char * what;
        int reset_at;  // the count while opponent 5 is reset
        int view_at;   // the count at the next view
    } cases[] = {
        {"reset, then more types", 18, 20},
        {"reset, then fewer types", 18, 12},
        {"reset under a count gone again", 20, 18},
        {"reset under the count of the view", 20, 20},
    };
    for (const auto & c : cases) {
        setCount(18);
        Scene scene;
        scene.observe();
        setCount(c.reset_at);
        scene.substitute(5, 5);
        setCount(c.view_at);
        scene.stepAndObserve();
        for (int unum = 1; unum <= 11; ++unum) {
            EXPECT_EQ(static_cast<size_t>(c.view_at), scene.flags(unum).size())
                << c.what << " opponent " << unum;
        }
    }
}

// Every type runs and turns with the noise at its bound, far from the
// centre where the printing rounds most: the steps tell each type from
// every other, and no step ever rules out the true one.
TEST_F(PlayerTypeAnalyzerTest, StepsTellEveryType)
{
    for (int type = 0; type < 18; ++type) {
        Scene scene(100u + type, true, true);
        scene.substitute(7, type);
        SimPlayer & opp = scene.match.theirs(7);
        opp.pos_.assign(-48.7654, 31.2345);
        opp.body_ = -10;
        scene.observe();
        for (int i = 0; i < 20; ++i) {
            const SimPlayer::Command c = manoeuvre(i);
            command(opp, c, c == SimPlayer::TURN ? -30.0 : 100.0);
            scene.stepAndObserve();
            ASSERT_EQ(0, scene.flags(7)[type]) << "type " << type << " cycle " << i;
        }
        EXPECT_EQ(type, scene.world.heteroID(RIGHT, 7));
    }
}

// An opponent of type 4 stands still for a cycle; then disturb sets the
// scene and he is moved 0.3 m with no velocity: no type explains that step
// unless something else moved him. Returns how many types are eliminated,
// or -1 when the analysis had to restart.
int eliminatedByJump(const std::function<void(Scene &)> & disturb, int unum = 7)
{
    Scene scene;
    scene.substitute(unum, 4);
    SimPlayer & opp = scene.match.theirs(unum);
    scene.observe();
    scene.stepAndObserve();
    EXPECT_EQ(0, scene.eliminated(unum));
    disturb(scene);
    scene.match.step();
    opp.pos_.x -= 0.3;
    scene.observe();
    return scene.out.find("restart analysis") != std::string::npos ? -1 : scene.eliminated(unum);
}

TEST_F(PlayerTypeAnalyzerTest, StepsMovedByOthersEliminateNothing)
{
    EXPECT_EQ(-1, eliminatedByJump([](Scene &) {})) << "his own step";
    EXPECT_EQ(-1, eliminatedByJump([](Scene &) {}, 1)) << "the goalkeeper's own step";
    // After a catch the goalkeeper may move himself.
    EXPECT_EQ(0, eliminatedByJump(
                     [](Scene & s) {
                         s.mode("free_kick_r");
                         s.stepAndObserve();
                     },
                     1))
        << "the goalkeeper in his free kick";
    const std::pair<const char *, std::function<void(Scene &)>> cases[] = {
        {"collision with a teammate",
         [](Scene & s) { s.match.ours(6).pos_ = s.match.theirs(7).pos_ + Vector2D(-0.3, 0.85); }},
        {"collision with an opponent listed before him",
         [](Scene & s) { s.match.theirs(6).pos_ = s.match.theirs(7).pos_ + Vector2D(-0.3, 0.85); }},
        {"collision with an opponent listed after him",
         [](Scene & s) { s.match.theirs(8).pos_ = s.match.theirs(7).pos_ + Vector2D(-0.3, 0.85); }},
        // The two below end up about 0.87 m apart along x and 0.1 m along y.
        {"collision with a teammate nearly along x",
         [](Scene & s) { s.match.ours(6).pos_ = s.match.theirs(7).pos_ + Vector2D(-1.17, 0.1); }},
        {"collision with an opponent nearly along x",
         [](Scene & s) { s.match.theirs(8).pos_ = s.match.theirs(7).pos_ + Vector2D(0.57, -0.1); }},
        {"ball at his feet",
         [](Scene & s) { s.match.ball.pos_ = s.match.theirs(7).pos_ + Vector2D(-0.3, 0.6); }},
        {"off the pitch", [](Scene & s) { s.match.theirs(7).pos_.assign(20.0, 34.2); }},
        {"substituted before this step", [](Scene & s) { s.substitute(7, 4); }},
        {"referee clears our free kick",
         [](Scene & s) {
             s.mode("free_kick_l");
             s.match.ball.pos_ = s.match.theirs(7).pos_ + Vector2D(9.0, 0.0);
             s.stepAndObserve();
         }},
        {"referee clears our penalty area for our goalkeeper's free kick",
         [](Scene & s) {
             s.mode("free_kick_l");
             s.match.theirs(7).pos_.assign(-40.0, 15.0);
             s.match.ball.pos_.assign(-47.0, -10.0);
             s.stepAndObserve();
         }},
    };
    for (const auto & c : cases) {
        EXPECT_EQ(0, eliminatedByJump(c.second)) << c.first;
    }
}

// The newer protocol flags every player who tried to kick. Hands the
// analyser the scene's state directly, with the flags set for the players
// named in kickers.
PlayerTypeAnalyzer::Types observeFlagged(PlayerTypeAnalyzer & analyzer, const Scene & scene,
                                         const std::vector<std::pair<SideID, int>> & kickers)
{
    std::vector<GlobalPlayerObject> records;
    for (const SimPlayer & p : scene.match.players) {
        GlobalPlayerObject r;
        r.setTeam(p.side_, p.unum_, p.goalie_);
        r.setPos(p.pos_.x, p.pos_.y);
        r.setVel(p.vel_.x, p.vel_.y);
        r.setAngle(p.body_, 0.0);
        for (const auto & k : kickers) {
            if (k.first == p.side_ && k.second == p.unum_) {
                r.setKick();
            }
        }
        records.push_back(r);
    }
    PlayerTypeAnalyzer::PlayerPtrCont ours;
    PlayerTypeAnalyzer::PlayerPtrCont theirs;
    for (const GlobalPlayerObject & r : records) {
        (r.side() == LEFT ? ours : theirs).push_back(&r);
    }
    GlobalBallObject ball;
    ball.setPos(scene.match.ball.pos_.x, scene.match.ball.pos_.y);
    ball.setVel(scene.match.ball.vel_.x, scene.match.ball.vel_.y);
    const GameTime time(scene.match.cycle, 0);
    const std::string name = "TeamA";
    testing::internal::CaptureStdout();
    const PlayerTypeAnalyzer::Types types = analyzer.update(PlayerTypeAnalyzer::Observation{
        time, scene.world.gameMode(), LEFT, name, ball, ours, theirs});
    testing::internal::GetCapturedStdout();
    return types;
}

// Opponent 7 stands 1.06 m from the ball and teammate 8 within reach too;
// the kick flags tell who kicked.
TEST_F(PlayerTypeAnalyzerTest, KickFlagsNameTheKicker)
{
    const struct {
        const char * what;
        std::vector<std::pair<SideID, int>> flagged;
        bool tells;
    } cases[] = {
        {"only the kicker flagged", {{RIGHT, 7}}, true},
        {"the teammate flagged too", {{RIGHT, 7}, {LEFT, 8}}, false},
        {"only the teammate flagged", {{LEFT, 8}}, false},
        {"nobody flagged: two within reach", {}, false},
    };
    for (const auto & c : cases) {
        Scene scene;
        PlayerTypeAnalyzer analyzer;
        analyzer.reset(7);
        SimPlayer & kicker = scene.match.theirs(7);
        scene.match.ball.pos_ = kicker.pos_ + Vector2D(-1.06, 0.0);
        scene.match.ours(8).pos_ = scene.match.ball.pos_ + Vector2D(0.0, -1.0);
        observeFlagged(analyzer, scene, {});
        scene.match.step();
        observeFlagged(analyzer, scene, {});
        command(kicker, SimPlayer::KICK, 1.5, 170.0);
        scene.match.step();
        observeFlagged(analyzer, scene, c.flagged);
        const std::vector<int> & flags = analyzer.opponentData()[6].invalid_flags_;
        for (int t = 0; t < 18; ++t) {
            EXPECT_EQ(c.tells && typeOf(t).kickableArea() + 0.001 < 1.06, flags[t] != 0)
                << c.what << " type " << t;
        }
    }
}

namespace {

bool allowManyDefault(bool many)
{
    return PlayerParam::instance().parse(many ? "(player_param (allow_mult_default_type 1))"
                                              : "(player_param (allow_mult_default_type 0))",
                                         9.4);
}

}  // namespace

// With pt_max 1 a type found for one substituted opponent is ruled out for
// the others; the default type only while the server does not allow it many
// times.
TEST_F(PlayerTypeAnalyzerTest, TypesUsedUpAreRuledOut)
{
    struct Restore {
        bool many;
        ~Restore()
        {
            allowManyDefault(many);
            PlayerParam::instance().parse(server_messages::PLAYER_PARAM, 9.4);
        }
    } restore{PlayerParam::i().allowMultDefaultType()};
    const struct {
        int type;
        bool many_default;
        bool ruled_out;
    } cases[] = {{4, false, true}, {4, true, true}, {0, false, true}, {0, true, false}};
    for (const auto & c : cases) {
        ASSERT_TRUE(allowManyDefault(c.many_default));
        Scene scene;
        scene.substitute(7, c.type);
        scene.substitute(8, 5);
        scene.observe();
        command(scene.match.theirs(7), SimPlayer::DASH, 100.0);
        scene.stepAndObserve(2);
        ASSERT_EQ(c.type, scene.world.heteroID(RIGHT, 7)) << c.type;
        EXPECT_EQ(1, PlayerParam::i().ptMax());
        EXPECT_EQ(c.ruled_out ? 1 : 0, scene.eliminated(8)) << c.type << c.many_default;
        EXPECT_EQ(c.ruled_out, scene.flags(8)[c.type] != 0) << c.type << c.many_default;
    }
}

// A view cut short inside a moving opponent's entry: what the parser kept of
// him must not rule out his type.
TEST_F(PlayerTypeAnalyzerTest, TruncatedEntryRulesNothingOut)
{
    for (size_t keep = 1; keep < 40; ++keep) {
        Scene scene;
        scene.substitute(7, 4);
        SimPlayer & opp = scene.match.theirs(7);
        opp.pos_.assign(12.3456, -7.65432);
        opp.vel_.assign(0.61234, 0.35678);
        scene.observe();
        scene.match.step();
        const std::string msg = scene.match.view();
        scene.observeText(msg.substr(0, msg.find("((p \"TeamB\" 7)") + keep));
        scene.match.step();
        scene.observe();
        EXPECT_EQ(0, scene.flags(7)[4]) << msg.substr(msg.find("((p \"TeamB\" 7)"), keep);
        EXPECT_EQ(std::string::npos, scene.out.find("restart")) << keep;
    }
}

// Once the analyser has seen the players, a view costs no allocation.
TEST_F(PlayerTypeAnalyzerTest, SteadyStateAllocatesNothing)
{
    std::vector<GlobalPlayerObject> records(22);
    PlayerTypeAnalyzer::PlayerPtrCont ours;
    PlayerTypeAnalyzer::PlayerPtrCont theirs;
    for (int i = 0; i < 22; ++i) {
        records[i].setTeam(i < 11 ? LEFT : RIGHT, i % 11 + 1, i % 11 == 0);
        records[i].setPos(i - 11.0, 0.5 * i - 5.0);
        (i < 11 ? ours : theirs).push_back(&records[i]);
    }
    GameMode mode;
    ASSERT_TRUE(mode.update("play_on", GameTime(0, 0)));
    const std::string name = "TeamA";
    GlobalBallObject ball;
    PlayerTypeAnalyzer analyzer;
    analyzer.reset(7);
    long allocations = 0;
    for (long cycle = 0; cycle < 50; ++cycle) {
        for (int i = 0; i < 22; ++i) {
            if (i != 17) {
                records[i].setPos(i - 11.0 + 0.25 * cycle, 0.5 * i - 5.0);
                records[i].setVel(0.1, 0.0);
            }
        }
        const GameTime time(cycle, 0);
        const long before = g_allocations;
        analyzer.update(
            PlayerTypeAnalyzer::Observation{time, mode, LEFT, name, ball, ours, theirs});
        allocations += cycle >= 2 ? g_allocations - before : 0;
    }
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(-1, analyzer.heteroID(7));
}
