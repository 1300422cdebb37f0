// The practice server talked to as a coach would, over the loopback address.
#include "e2e_support.h"
#include "tests/common/server_messages.h"

#include <tulk/coach/coach_audio_sensor.h>
#include <tulk/common/audio_memory.h>
#include <tulk/common/free_message_parser.h>
#include <tulk/common/say_message_parser.h>
#include <tulk/common/server_param.h>
#include <tulk/gz/gzcompressor.h>
#include <tulk/version.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Bounds one wait, in milliseconds, not a whole test: a receive loop may run far longer as long as
// messages keep coming, and gives up after five seconds of silence.
const int WAIT_MS = 5000;

// Holds one server process and one client per test. A test calls startServer() first, which
// creates M_client, then handshake(), and only then answer() or its own receive loop. Output,
// error stream and transcript go to files in a scratch directory, so a test can read them after
// the process has ended.
class PracticeServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp() keeps the test body from running, but TearDown() still runs. There it
        // meets a child that was never started and an error file that was never written.
        if (!e2e::exists(e2e::binary("practice_server"))) {
            GTEST_SKIP() << "practice_server is not built";
        }
    }

    // The server reports nothing on its error stream.
    void TearDown() override
    {
        // The server is stopped before its error file is read; reading while it still ran could
        // miss a later complaint.
        M_server.kill();
        EXPECT_EQ(e2e::readFile(M_dir / "server.err"), "");
    }

    // Starts the server on an ephemeral port with the options and connects a
    // client to it.
    void startServer(std::vector<std::string> options)
    {
        // Port 0 lets the system choose a free port, so tests can run side by side. The number
        // chosen is known only from the server's output, which is why serverPort() reads that file
        // below.
        std::vector<std::string> args = {e2e::binary("practice_server"),
                                         "--port",
                                         "0",
                                         "--transcript",
                                         transcriptPath(),
                                         "--linger",
                                         "1"};
        // The options of the test go last, so a flag given twice appears with the test's value
        // after the default: the fault test passes "--linger 60" behind the "--linger 1" above.
        args.insert(args.end(), options.begin(), options.end());
        ASSERT_TRUE(M_server.start(args, outPath(), M_dir / "server.err"));
        int port = e2e::serverPort(outPath(), WAIT_MS);
        ASSERT_NE(port, 0) << e2e::readFile(outPath());
        M_client.reset(new e2e::UdpClient(port));
    }

    // Sends the init command and collects every message up to the first view.
    // A "(think)" before it (the first cycle may pass before "(eye on)" comes
    // in) is answered, as a coach does.
    std::vector<std::string> handshake(const std::string & version)
    {
        M_client->send("(init TeamA (version " + version + "))");
        std::vector<std::string> got;
        std::string text;
        // Ends at the first view or when nothing comes for WAIT_MS. The result may therefore be
        // short, and callers assert its size before they index it.
        while (M_client->receive(&text, WAIT_MS)) {
            got.push_back(text);
            // The first message is the reply to init, and only then are views asked for. The size
            // is 1 just once, so "(eye on)" is sent a single time.
            if (got.size() == 1) {
                M_client->send("(eye on)");
            }
            if (text == "(think)") {
                M_client->send("(done)");
            }
            // "(see_global " is 12 characters long. The view is stored before this test, so after
            // a complete handshake got.back() is the first view.
            if (text.compare(0, 12, "(see_global ") == 0) {
                break;
            }
        }
        return got;
    }

    // Sends the command (none when empty) and returns the next reply: the next
    // message that is not a view, a hear message or a think.
    std::string answer(const std::string & command)
    {
        // An empty command sends nothing and just reads on. Tests use this for the second and
        // later replies to one command, such as the "(ok ...)" after a type notice.
        if (!command.empty()) {
            M_client->send(command);
        }
        std::string text;
        while (M_client->receive(&text, WAIT_MS)) {
            // Views, hear messages and thinks arrive on the server's own schedule and may fall
            // between a command and its reply. A think passed over here is dropped without a
            // "(done)".
            if (text.compare(0, 12, "(see_global ") != 0 && text.compare(0, 6, "(hear ") != 0
                && text != "(think)") {
                return text;
            }
        }
        // A text no test expects stands for silence, so a missing reply shows up as a readable
        // mismatch in the caller's comparison.
        return "(nothing)";
    }

    std::string outPath() const { return M_dir / "server.out"; }
    std::string transcriptPath() const { return M_dir / "transcript.txt"; }

    // Members are destroyed in reverse order, so the directory object outlives the client and the
    // server process whose files lie in it.
    e2e::ScratchDir M_dir;
    e2e::Child M_server;
    std::unique_ptr<e2e::UdpClient> M_client;
};

// A text shorter than the head compares unequal, so cut or empty messages are handled without a
// length check.
bool startsWith(const std::string & text, const std::string & head)
{
    return text.compare(0, head.size(), head) == 0;
}

// Keeps the order of arrival and any repeats, so the size of the result counts messages and index
// 0 is the first one received.
std::vector<std::string> withPrefix(const std::vector<std::string> & messages,
                                    const std::string & head)
{
    std::vector<std::string> out;
    for (const std::string & m : messages) {
        if (m.compare(0, head.size(), head) == 0) {
            out.push_back(m);
        }
    }
    return out;
}

// Splits at white space only, so a bracket stays attached to its word: "(server_param 14.02 5"
// counts as three words.
int wordCount(const std::string & text)
{
    std::istringstream in(text);
    std::string word;
    int n = 0;
    while (in >> word) {
        ++n;
    }
    return n;
}

TEST_F(PracticeServerTest, HandshakeSpeaksLikeTheMatchServerInVersion9)
{
    // A cycle of 20 ms is chosen so that the announced steps can be told apart from fixed
    // defaults: the test below expects 20 for three of them and 30 for send_step.
    startServer({"--synch", "--cycle-msec", "20"});
    std::vector<std::string> got = handshake("9.4");
    // The order is fixed: the init reply at 0, server parameters at 1, player parameters at 2. The
    // assertion stops the test before a short list is indexed.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0], "(init l ok)");
    EXPECT_TRUE(startsWith(got[1], "(server_param (audio_cut_dist 50)(auto_mode 1)(back_passes 1)"))
        << got[1];
    EXPECT_NE(got[1].find("(synch_mode 1)"), std::string::npos);
    // The steps announced are those of the 20 ms cycle played.
    for (const char * step :
         {"(send_step 30)", "(sense_body_step 20)", "(send_vi_step 20)", "(simulator_step 20)"}) {
        EXPECT_NE(got[1].find(step), std::string::npos) << step;
    }
    EXPECT_NE(got[1].find("(game_log_dir \"./logs\")"), std::string::npos);
    EXPECT_EQ(got[2], server_messages::PLAYER_PARAM);
    std::vector<std::string> types = withPrefix(got, "(player_type ");
    // An assertion rather than an expectation, because entries 0 and 17 are read next. The ids run
    // from 0 to 17.
    ASSERT_EQ(types.size(), 18u);
    EXPECT_EQ(types[0],
              "(player_type (id 0)(player_speed_max 1.05)(stamina_inc_max 45)"
              "(player_decay 0.4)(inertia_moment 5)(dash_power_rate 0.006)"
              "(player_size 0.3)(kickable_margin 0.7)(kick_rand 0.1)(extra_stamina 50)"
              "(effort_max 1)(effort_min 0.6))");
    EXPECT_TRUE(startsWith(types[17], "(player_type (id 17)("));
    EXPECT_EQ(withPrefix(got, "(change_player_type ").size(), 6u);
    EXPECT_EQ(withPrefix(got, "(ok eye on)").size(), 1u);
    // The view lists the goals, the ball with position and speed, then the players, beginning with
    // the coach's own goalkeeper. Only the start is compared.
    EXPECT_TRUE(startsWith(got.back(),
                           "(see_global 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)"
                           " ((p \"TeamA\" 1 goalie) -50 0 0 0 "))
        << got.back();
    EXPECT_EQ(e2e::countOf(got.back(), "((p \"TeamB\" "), 11);
}

// Version 6 gets the same facts in another form: values without names, recognised by position, and
// long object names with unquoted team names in the view.
TEST_F(PracticeServerTest, OldVersionsGetPositionalParametersAndTheOldView)
{
    startServer({"--synch", "--cycle-msec", "20"});
    std::vector<std::string> got = handshake("6");
    ASSERT_GE(got.size(), 4u);
    EXPECT_TRUE(startsWith(got[1], "(server_param 14.02 5 0.3 0.4 ")) << got[1];
    // The message name is one of the 104 words, which leaves 103 values. A parameter added or lost
    // would shift the ones behind it, so the count is checked as well as the start.
    EXPECT_EQ(wordCount(got[1]), 104);
    EXPECT_EQ(got[2],
              "(player_param 18 3 1 0 0 0 -0.1 0.1 25 0 0 -100 -0.1 0.1 1 0 50 -0.004 -0.004)");
    std::vector<std::string> types = withPrefix(got, "(player_type ");
    ASSERT_EQ(types.size(), 18u);
    // These are the numbers of type 0 from the version 9 test, in the same order but without their
    // names.
    EXPECT_EQ(types[0], "(player_type 0 1.05 45 0.4 5 0.006 0.3 0.7 0.1 50 1 0.6)");
    EXPECT_TRUE(startsWith(got.back(),
                           "(see_global 0 ((goal r) 52.5 0) ((goal l) -52.5 0)"
                           " ((ball) 0 0 0 0) ((player TeamA 1 goalie) -50 0 0 0 "))
        << got.back();
}

TEST_F(PracticeServerTest, SynchronousModeWaitsForDone)
{
    // The think timeout of 20 seconds is far longer than the silent spell tested below, so the
    // server cannot move on by itself while the test withholds "(done)".
    startServer({"--synch", "--cycle-msec", "10", "--think-timeout-msec", "20000"});
    handshake("9.4");
    std::string text;
    // Passes over anything before the think, so from here on the server is known to be waiting for
    // the coach.
    ASSERT_TRUE(M_client->receiveStartingWith("(think)", &text, WAIT_MS));
    // Without "(done)" the next cycle does not come.
    EXPECT_FALSE(M_client->receiveStartingWith("(see_global ", &text, 300));
    M_client->send("(done)");
    // After a single "(done)" a view and the next think must both come, which shows that the cycle
    // went on and the server is waiting again.
    EXPECT_TRUE(M_client->receiveStartingWith("(see_global ", &text, WAIT_MS));
    EXPECT_TRUE(M_client->receiveStartingWith("(think)", &text, WAIT_MS));
}

TEST_F(PracticeServerTest, AnswersCommandsWithinTheServersLimits)
{
    // The long wait before the kick-off keeps the match at cycle 0 while the table is worked
    // through; the check_ball and look replies below contain that 0. Without --synch no "(done)"
    // is needed.
    startServer({"--cycle-msec", "50", "--kick-off-wait", "1000"});
    handshake("9.4");
    // A valid tile: 8 by 8 pixels, one colour, one character per pixel, then eight rows. The
    // broken variants in the table are made from it by position, so a change of this text moves
    // the characters they replace.
    const std::string tile =
        "(team_graphic (3 0 \"8 8 1 1\" \"a c #000000\" \"aaaaaaaa\" \"aaaaaaaa\""
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\"))";
    // The rows run in order against one server, and later ones depend on earlier ones. Type 5 goes
    // to player 2, so player 3 is refused it; player 4 takes type 0, so player 3 is refused that
    // too. "12 1" names a missing player, while "12 18" is answered with the type error, so the
    // type is judged before the player. Position 24 of the tile is its number of colours, and the
    // fourth character from the end is its last pixel.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"(change_player_type 2 5)", {"(change_player_type 2 5)", "(ok change_player_type 2 5)"}},
        {"(change_player_type 3 5)", {"(warning max_of_that_type_on_field)"}},
        {"(change_player_type 4 0)", {"(change_player_type 4 0)", "(ok change_player_type 4 0)"}},
        {"(change_player_type 3 0)", {"(warning max_of_that_type_on_field)"}},
        {"(change_player_type 4 18)", {"(error out_of_range_player_type)"}},
        {"(change_player_type 12 1)", {"(warning no_such_player)"}},
        {"(change_player_type 12 18)", {"(error out_of_range_player_type)"}},
        {"(change_player_types (5 6)(6 7))",
         {"(change_player_type 5 6)", "(ok change_player_type 5 6)", "(change_player_type 6 7)",
          "(ok change_player_type 6 7)"}},
        {"(change_player_types x)", {"(error illegal_command_form)"}},
        {"(say (freeform \"(player_types (1 0))\"))", {"(ok say)"}},
        {"(say (freeform \"" + std::string(129, 'x') + "\"))", {"(error illegal_command_form)"}},
        {"(say hello)", {"(error illegal_command_form)"}},
        {tile, {"(ok team_graphic 3 0)"}},
        // a pixel of an undefined colour, a colour too few, a string too many
        {std::string(tile).replace(tile.size() - 4, 1, "b"), {"(error illegal_command_form)"}},
        {std::string(tile).replace(24, 1, "2"), {"(error illegal_command_form)"}},
        {tile.substr(0, tile.size() - 2) + " \"a\"))", {"(error illegal_command_form)"}},
        {"(team_graphic (32 0 \"8 8 1 1\"))", {"(error illegal_command_form)"}},
        {"(check_ball)", {"(ok check_ball 0 in_field)"}},
        {"(team_names)", {"(ok team_names (team l TeamA) (team r TeamB))"}},
        {"(eye off)", {"(ok eye off)"}},
        {"(compression 10)", {"(error illegal_command_form)"}},
        {"(init TeamA (version 9.4))", {"(error already_have_coach)"}},
        {"(dance)", {"(error unknown_command)"}},
    };
    // The first expected text answers the command itself; the others are read with an empty
    // command. Leaving one unread would make it the answer to the next row.
    for (const auto & c : cases) {
        EXPECT_EQ(answer(c.first), c.second[0]) << c.first;
        for (size_t i = 1; i < c.second.size(); ++i) {
            EXPECT_EQ(answer(""), c.second[i]) << c.first;
        }
    }
    // Only the start is compared: the reply has the cycle, the goals and the ball in the same form
    // as a view, followed by the players.
    EXPECT_TRUE(
        startsWith(answer("(look)"), "(ok look 0 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0) ("));
}

}  // namespace

namespace {

// One player as a view shows it: position, speed left after the step, and body direction in whole
// degrees.
struct ViewPlayer {
    double x, y, vx, vy;
    int body;
};

// The players are keyed by side and number, so the same player can be looked up in two successive
// views and in the map of true types.
struct View {
    long cycle = -1;
    double bx, by, bvx, bvy;
    std::map<std::string, ViewPlayer> players;  // "l5", "r11"
};

// Reads the ball with one fixed pattern and then walks through the players. The goal positions are
// literal parts of that pattern, so the coach must be on the left side for the ball fields to be
// filled.
View parseView(const std::string & text)
{
    View v;
    std::sscanf(text.c_str(),
                "(see_global %ld ((g r) 52.5 0) ((g l) -52.5 0) ((b) %lf %lf %lf %lf)", &v.cycle,
                &v.bx, &v.by, &v.bvx, &v.bvy);
    std::string::size_type pos = 0;
    // Each round starts at a player's name and goes on from the bracket that closes it. For ((p
    // "TeamB" 11) 3 4 0 0 90 ...) the name gives "r11" and the numbers behind the bracket give
    // position, speed and body; values after the body are ignored.
    while ((pos = text.find("((p \"", pos)) != std::string::npos) {
        // Room for the 31 characters the pattern admits and the terminating zero; the two numbers
        // must change together.
        char team[32];
        int unum = 0;
        ViewPlayer p{};
        std::sscanf(text.c_str() + pos, "((p \"%31[^\"]\" %d", team, &unum);
        // The first closing bracket ends the name part, also when "goalie" follows the number, so
        // the values are found at the same distance behind it in both forms.
        std::string::size_type close = text.find(')', pos);
        std::sscanf(text.c_str() + close + 1, " %lf %lf %lf %lf %d", &p.x, &p.y, &p.vx, &p.vy,
                    &p.body);
        // Only "TeamA", the name handshake() registers, counts as the left side; another name
        // becomes "r".
        v.players[(std::string(team) == "TeamA" ? "l" : "r") + std::to_string(unum)] = p;
        pos = close;
    }
    return v;
}

// The defaults are those of player type 0 as the handshake test sees it: 0.3 + 0.7 + 0.085 gives
// the kickable area of 1.085.
struct TypeValues {
    double decay = 0.4;
    double speed_max = 1.05;
    double kickable_area = 1.085;
};

// Id and top speed stand at the start of the message and are read together. The others are looked
// up by name, since further fields lie between them. Needs the form with names, as sent to version
// 9.
TypeValues parseType(const std::string & text, int * id)
{
    TypeValues t;
    double margin = 0.0;
    double size = 0.0;
    std::sscanf(text.c_str(), "(player_type (id %d)(player_speed_max %lf)", id, &t.speed_max);
    std::sscanf(text.c_str() + text.find("(player_decay "), "(player_decay %lf", &t.decay);
    std::sscanf(text.c_str() + text.find("(player_size "), "(player_size %lf", &size);
    std::sscanf(text.c_str() + text.find("(kickable_margin "), "(kickable_margin %lf", &margin);
    t.kickable_area = size + margin + 0.085;
    return t;
}

// The true types of every player from a "left 1:0 2:3 ... right 1:0 ..." line.
std::map<std::string, int> parseTrueTypes(const std::string & line)
{
    std::map<std::string, int> types;
    std::istringstream in(line);
    std::string word;
    std::string side = "l";
    while (in >> word) {
        if (word == "left" || word == "right") {
            side = word == "left" ? "l" : "r";
            continue;
        }
        types[side + word.substr(0, word.find(':'))] = std::atoi(word.c_str() + word.find(':') + 1);
    }
    return types;
}

// Checks every step between two views of play on against the server's
// motion model; returns the number of steps checked.
int checkMotion(const std::string & transcript)
{
    const double player_rand = 0.1;
    const double ball_rand = 0.05;
    const double ball_decay = 0.94;
    // Both maps are filled from the transcript itself, so the type messages and the TYPES line
    // have to come before the views that are checked. A missing entry would be created on lookup
    // and judged as type 0.
    std::map<int, TypeValues> types;
    std::map<std::string, int> true_types;
    std::istringstream in(transcript);
    std::string line;
    std::string header;
    View prev;
    bool play_on = false;
    // Starts as false so that the first view is only stored. A fresh View has cycle -1, so a view
    // of cycle 0 would otherwise pass as its successor.
    bool quiet = false;  // no referee message since the previous view
    int checked = 0;
    while (std::getline(in, line)) {
        // A header line sets the kind for the lines after it, until the next header. Only TYPES
        // and RECV entries are used, so what the coach sent is ignored.
        if (line.compare(0, 4, "=== ") == 0) {
            header = line;
            continue;
        }
        if (header.compare(0, 9, "=== TYPES") == 0) {
            true_types = parseTrueTypes(line);
        } else if (header.compare(0, 8, "=== RECV") == 0 && startsWith(line, "(player_type ")) {
            int id = 0;
            TypeValues t = parseType(line, &id);
            types[id] = t;
        } else if (header.compare(0, 8, "=== RECV") == 0 && startsWith(line, "(hear ")
                   && line.find(" referee ") != std::string::npos) {
            // The last referee message decides the mode. Clearing quiet leaves out the step in
            // which the mode changed, where positions need not follow from the previous view: with
            // a message between cycles 40 and 41, checking resumes with the step from 41 to 42.
            play_on = line.find(" referee play_on)") != std::string::npos;
            quiet = false;
        } else if (header.compare(0, 8, "=== RECV") == 0 && startsWith(line, "(see_global ")) {
            View view = parseView(line);
            // A missing cycle also rules a step out, because the formulas below describe exactly
            // one step.
            if (play_on && quiet && view.cycle == prev.cycle + 1) {
                ++checked;
                for (const auto & entry : view.players) {
                    const ViewPlayer & now = entry.second;
                    const ViewPlayer & was = prev.players[entry.first];
                    const TypeValues & type = types[true_types[entry.first]];
                    // The view shows the speed after decay, while the player moved with the speed
                    // before it. Dividing recovers the movement: a shown 0.4 with decay 0.4 means
                    // 1.0 was covered in the step, and the difference of the positions must agree.
                    double mx = now.vx / type.decay;
                    double my = now.vy / type.decay;
                    EXPECT_NEAR(now.x - was.x, mx, 1e-3) << entry.first << " at " << view.cycle;
                    EXPECT_NEAR(now.y - was.y, my, 1e-3) << entry.first << " at " << view.cycle;
                    // Noise may lift the movement above the top speed. For type 0 the bound is
                    // 1.05 * 1.15 + 0.001, about 1.2085.
                    EXPECT_LE(std::hypot(mx, my),
                              type.speed_max * (1.0 + player_rand * 1.5) + 1e-3);
                    // A player that turned is expected not to have dashed in the same cycle, so
                    // its movement must be the speed of the previous view give or take the noise.
                    // With a previous speed of 0.4 each axis may differ by about 0.04.
                    if (now.body != was.body) {
                        double noise = player_rand * std::hypot(was.vx, was.vy) + 1e-5;
                        EXPECT_LE(std::fabs(mx - was.vx), noise)
                            << entry.first << " at " << view.cycle;
                        EXPECT_LE(std::fabs(my - was.vy), noise)
                            << entry.first << " at " << view.cycle;
                    }
                }
                // Without a kick the ball keeps 0.94 of its speed, give or take noise that grows
                // with that speed. At a speed of 2 the margin is 0.05 * 2 * 0.94 + 0.0001 =
                // 0.0941, and a larger deviation on either axis is taken for a kick.
                double noise = ball_rand * std::hypot(prev.bvx, prev.bvy) * ball_decay + 1e-4;
                bool kicked = std::fabs(view.bvx - prev.bvx * ball_decay) > noise
                              || std::fabs(view.bvy - prev.bvy * ball_decay) > noise;
                if (kicked) {
                    bool reachable = false;
                    // Distances are taken in the previous view, where the players and the ball
                    // stood when the kick was made. One player of either team within its own
                    // type's reach is enough.
                    for (const auto & entry : prev.players) {
                        double d = std::hypot(entry.second.x - prev.bx, entry.second.y - prev.by);
                        reachable |= d <= types[true_types[entry.first]].kickable_area + 1e-3;
                    }
                    EXPECT_TRUE(reachable) << "kick from afar at " << view.cycle;
                }
            }
            // Done for skipped steps too, so the next view is compared with its direct
            // predecessor. From here a referee message has to arrive to make the coming step
            // unusable.
            prev = view;
            quiet = true;
        }
    }
    return checked;
}

}  // namespace

TEST_F(PracticeServerTest, WholeMatchFollowsTheMotionModelAndEndsWithTheVerdict)
{
    // The 1 ms cycle and the "(done)" replies let 400 cycles pass quickly, and the fixed seed is
    // passed so that the match does not hang on a random one.
    startServer({"--synch", "--cycle-msec", "1", "--cycles", "400", "--kick-off-wait", "12",
                 "--seed", "7"});
    handshake("9.4");
    // Both requests ask for type 3, of which only one player may be on the field: the first is
    // accepted and the second refused, as the summary checked below counts them. The replies are
    // not awaited here but pass through the loop.
    M_client->send("(change_player_type 9 3)");
    M_client->send("(change_player_type 10 3)");
    // Of these three entries the summary below counts two as announced, one correct and one wrong.
    M_client->send("(say (freeform \"(player_types (1 0)(2 99)(3 -1))\"))");
    std::string text;
    std::vector<std::string> referee;
    while (M_client->receive(&text, WAIT_MS)) {
        if (text == "(think)") {
            M_client->send("(done)");
        }
        if (startsWith(text, "(hear ") && text.find(" referee ") != std::string::npos) {
            // " referee " is 9 characters long, so the mode is kept with its closing bracket, as
            // in "kick_off_l)". The comparisons below include that bracket.
            referee.push_back(text.substr(text.find(" referee ") + 9));
        }
        if (text.find("referee time_up") != std::string::npos) {
            // The server waits for the coach's farewell at the end; with it the process is
            // expected to finish with exit code 0.
            M_client->send("(bye)");
            break;
        }
    }
    EXPECT_EQ(M_server.wait(WAIT_MS), 0);
    ASSERT_FALSE(referee.empty());
    EXPECT_EQ(referee.front(), "kick_off_l)");
    EXPECT_EQ(referee.back(), "time_up)");
    EXPECT_NE(std::find(referee.begin(), referee.end(), "half_time)"), referee.end());
    EXPECT_NE(std::find(referee.begin(), referee.end(), "kick_off_r)"), referee.end());
    // Two play_on messages would be explained by the two kick-offs alone, so more than two shows
    // that play was also stopped and resumed in between.
    EXPECT_GT(std::count(referee.begin(), referee.end(), "play_on)"), 2);

    const std::string out = e2e::readFile(outPath());
    EXPECT_NE(out.find("substitutions: 2 asked, 1 accepted, 1 refused, 1 finally given\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("(change_player_type 10 3) refused (warning max_of_that_type_on_field)"),
              std::string::npos);
    EXPECT_NE(out.find("; opponents announced 2 correct 1 wrong 1;"), std::string::npos) << out;

    const std::string transcript = e2e::readFile(transcriptPath());
    // SENT and RECV are named from the coach's side: the init command is a SENT entry, and what
    // checkMotion() reads as RECV came from the server.
    EXPECT_NE(transcript.find("=== SENT 000001 "), std::string::npos);
    EXPECT_NE(transcript.find("\n(init TeamA (version 9.4))\n"), std::string::npos);
    EXPECT_NE(transcript.find("\n(init l ok)\n"), std::string::npos);
    EXPECT_NE(transcript.find("=== VERDICT\n"), std::string::npos);
    // Demands more than half of the 400 cycles, since checkMotion() would also pass without a
    // complaint if it found no step to check.
    EXPECT_GT(checkMotion(transcript), 200);
}

TEST_F(PracticeServerTest, InjectsTheFaultsItIsAskedFor)
{
    // The intervals of the faults differ, so sound views, cut views and garbage all occur within
    // the twenty-odd cycles before the silence.
    startServer({"--synch", "--cycle-msec", "1", "--kick-off-wait", "3", "--garbage-every", "2",
                 "--malformed-every", "3", "--truncate-every", "2", "--silent-after", "20",
                 "--linger", "60"});
    handshake("9.4");
    std::string text;
    int garbage = 0;
    int complete_views = 0;
    int cut_views = 0;
    // Together the two flags end the loop exactly after the think that follows the view of cycle
    // 21 has been answered. Stopping at the view itself would leave the server waiting for that
    // "(done)".
    bool last_view = false;
    bool last_done = false;
    while (!last_done && M_client->receive(&text, WAIT_MS)) {
        if (text == "(think)") {
            M_client->send("(done)");
            last_done = last_view;
        } else if (startsWith(text, "(see_global ")) {
            // A view counts as complete only with its closing bracket and all 22 players; the
            // conditional picks which of the two counters goes up.
            ++(text.back() == ')' && e2e::countOf(text, "((p ") == 22 ? complete_views : cut_views);
            last_view = startsWith(text, "(see_global 21 ");
        } else if (!startsWith(text, "(")) {
            ++garbage;
        }
    }
    ASSERT_TRUE(last_done);
    // Silent after cycle 20: the server sends nothing more, waits for (bye)
    // and then ends.
    EXPECT_FALSE(M_client->receive(&text, 200)) << text;
    // The quiet has to be a silence and not the end of the process, so the server must still run
    // until "(bye)" is sent.
    EXPECT_TRUE(M_server.running());
    M_client->send("(bye)");
    EXPECT_EQ(M_server.wait(WAIT_MS), 0);
    EXPECT_GT(garbage, 3);
    EXPECT_GT(complete_views, 5);
    EXPECT_GT(cut_views, 5);
    const std::string transcript = e2e::readFile(transcriptPath());
    // The transcript confirms what the client saw: with --silent-after 20 the view of cycle 21 is
    // still sent and that of 22 is not.
    EXPECT_NE(transcript.find("(see_global 21 "), std::string::npos);
    EXPECT_EQ(transcript.find("(see_global 22 "), std::string::npos);
}

// A 16 x 8 logo: tile (0, 0) red, tile (1, 0) red with a green top row.
const char * const LOGO_FILE =
    "/* XPM */\nstatic char * logo[] = {\n\"16 8 2 1\",\n\"r c #ff0000\",\n\"g c #00ff00\",\n"
    "\"rrrrrrrrgggggggg\",\n\"rrrrrrrrrrrrrrrr\",\n\"rrrrrrrrrrrrrrrr\",\n\"rrrrrrrrrrrrrrrr\",\n"
    "\"rrrrrrrrrrrrrrrr\",\n\"rrrrrrrrrrrrrrrr\",\n\"rrrrrrrrrrrrrrrr\",\n\"rrrrrrrrrrrrrrrr\"};\n";

// Only the first row can differ from the other seven, which is all the test logo needs. The
// colours argument is inserted as it is, so it must bring its own quotes and the size string.
std::string tileCommand(int x, const std::string & colours, const std::string & top_row,
                        const std::string & row)
{
    std::string text = "(team_graphic (" + std::to_string(x) + " 0 " + colours;
    text += " \"" + top_row + "\"";
    for (int r = 1; r < 8; ++r) {
        text += " \"" + row + "\"";
    }
    return text + "))";
}

TEST_F(PracticeServerTest, JudgesTheLogoTilesAgainstTheFile)
{
    const std::string logo = M_dir / "logo.xpm";
    // The temporary stream is closed at the end of the statement, so the whole logo is on disk
    // before the server starts and reads it.
    std::ofstream(logo.c_str()) << LOGO_FILE;
    // No --synch and only 10 cycles: the match runs out by itself, and the exit code is awaited
    // below without a think ever being answered.
    startServer({"--cycle-msec", "20", "--kick-off-wait", "40", "--cycles", "10", "--logo", logo});
    handshake("9.4");
    const std::string red = "\"8 8 1 1\" \"x c #ff0000\"";
    const std::string red_green = "\"8 8 2 1\" \"x c #ff0000\" \"y c #00ff00\"";
    // Colours are compared, not the characters that name them.
    const std::pair<std::string, std::string> cases[] = {
        {tileCommand(1, red, "xxxxxxxy", "xxxxxxxx"), "(error illegal_command_form)"},
        {tileCommand(1, red, "xxxxxxxx", "xxxxxxxx"), "(ok team_graphic 1 0)"},
        {tileCommand(0, red, "xxxxxxxx", "xxxxxxxx"), "(ok team_graphic 0 0)"},
        {tileCommand(1, red_green, "yyyyyyyy", "xxxxxxxx"), "(ok team_graphic 1 0)"},
    };
    // The first tile uses "y" without defining it and is refused. The second is well formed but
    // lacks the green row, so it is acknowledged although it differs from the file. The last one
    // replaces it with the right pixels, which makes four tiles received, three acknowledged and
    // an intact image at the end.
    for (const auto & c : cases) {
        EXPECT_EQ(answer(c.first), c.second) << c.first;
    }
    EXPECT_EQ(M_server.wait(WAIT_MS), 0);
    const std::string out = e2e::readFile(outPath());
    EXPECT_NE(out.find("\nteam graphic: tiles received 4 acknowledged 3; image intact since [0, "),
              std::string::npos)
        << out;
}

// The tests of this group work without the fixture, because the server is meant to end by itself
// and its error stream may hold text. Each therefore checks for the binary and makes its own
// directory.
TEST(PracticeServerOptions, RefusesALogoFileItCannotRead)
{
    const std::string server = e2e::binary("practice_server");
    if (!e2e::exists(server)) {
        GTEST_SKIP() << "practice_server is not built";
    }
    const e2e::ScratchDir dir;
    // The header announces rows of 264 pixels and no row follows, so the complaint names pixel row
    // 1.
    std::ofstream((dir / "wide.xpm").c_str()) << "\"264 8 1 1\" \"a c red\"";
    const std::pair<std::string, std::string> cases[] = {
        {dir / "none.xpm", "cannot be read"},
        {dir / "wide.xpm", "pixel row 1 missing or of another width"},
    };
    for (const auto & c : cases) {
        e2e::Child child;
        ASSERT_TRUE(
            child.start({server, "--port", "0", "--logo", c.first, "--transcript", dir / "t"},
                        dir / "out", dir / "err"));
        EXPECT_EQ(child.wait(WAIT_MS), 1);
        // The whole error text is compared, so an additional line on the error stream fails the
        // test as well.
        EXPECT_EQ(e2e::readFile(dir / "err"),
                  "practice_server: logo file [" + c.first + "]: " + c.second + "\n");
    }
}

TEST(PracticeServerOptions, HelpAndBadOptions)
{
    const std::string server = e2e::binary("practice_server");
    if (!e2e::exists(server)) {
        GTEST_SKIP() << "practice_server is not built";
    }
    const e2e::ScratchDir dir;
    // "--cycles" stands last without its value, 70000 is above the highest port number 65535, and
    // the remaining failures are values or names the server does not accept.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{server, "--help"}, 0},
        {{server, "--cycles"}, 1},
        {{server, "--port", "70000"}, 1},
        {{server, "--side", "x"}, 1},
        {{server, "--server-version", "20"}, 1},
        {{server, "--frobnicate", "1"}, 1},
    };
    for (const auto & c : cases) {
        e2e::Child child;
        ASSERT_TRUE(child.start(c.first, dir / "out", dir / "err"));
        EXPECT_EQ(child.wait(WAIT_MS), c.second) << c.first.back();
        // The expected exit code also selects the stream: help that was asked for goes to the
        // output, the usage after a bad option to the error stream.
        EXPECT_NE(
            e2e::readFile(dir / (c.second == 0 ? "out" : "err")).find("Usage: practice_server"),
            std::string::npos);
    }
}

TEST(PracticeServerOptions, VersionIsTheLibrarysVersion)
{
    const std::string server = e2e::binary("practice_server");
    if (!e2e::exists(server)) {
        GTEST_SKIP() << "practice_server is not built";
    }
    const e2e::ScratchDir dir;
    e2e::Child child;
    ASSERT_TRUE(child.start({server, "--version"}, dir / "out", dir / "err"));
    EXPECT_EQ(child.wait(WAIT_MS), 0);
    // The macro is joined to the text at compile time, so the server must have been built with the
    // same version header as this test.
    EXPECT_EQ(e2e::readFile(dir / "out"), "practice_server " TULK_VERSION_STRING "\n");
}

TEST(PracticeServerOptions, GivesUpWhenNoCoachComes)
{
    const std::string server = e2e::binary("practice_server");
    if (!e2e::exists(server)) {
        GTEST_SKIP() << "practice_server is not built";
    }
    const e2e::ScratchDir dir;
    e2e::Child child;
    ASSERT_TRUE(
        child.start({server, "--port", "0", "--connect-wait", "1", "--transcript", dir / "t"},
                    dir / "out", dir / "err"));
    // Without a client the server has to end by itself with exit code 1. The reason is looked for
    // in the output file, not in the error file.
    EXPECT_EQ(child.wait(WAIT_MS), 1);
    EXPECT_NE(e2e::readFile(dir / "out").find("practice_server: no coach came\n"),
              std::string::npos);
}

TEST_F(PracticeServerTest, CompressesBothWaysOnceTheLevelIsAcknowledged)
{
    startServer({"--cycle-msec", "50", "--kick-off-wait", "1000"});
    handshake("9.4");
    // The acknowledgement itself still arrives as plain text; compression applies to what follows,
    // in both directions.
    EXPECT_EQ(answer("(compression 5)"), "(ok compression 5)");
    tulk::GZCompressor compressor(5);
    std::string packed;
    // The command has 12 characters; the length 13 includes the terminating zero, which is
    // compressed along with it.
    compressor.compress("(check_ball)", 13, packed);
    M_client->sendRaw(packed);
    std::string bytes;
    std::string text;
    bool answered = false;
    // Views keep coming between the command and its reply, so messages are unpacked until the
    // reply is found or nothing more arrives.
    while (!answered && M_client->receiveRaw(&bytes, WAIT_MS)) {
        // A zlib stream with the usual 32 KB window begins with 0x78. The assertion holds for
        // every message read here, so a single plain one after the acknowledgement fails the test.
        ASSERT_EQ(static_cast<unsigned char>(bytes[0]), 0x78);
        // A new object for each message, since each one is a complete stream of its own and must
        // unpack without its predecessors.
        tulk::GZDecompressor decompressor;
        decompressor.decompress(bytes.data(), static_cast<int>(bytes.size()), text);
        // The server's messages contain the terminating zero too, which is why the reply is
        // compared by its start and not as a whole.
        ASSERT_EQ(text.back(), '\0');
        answered = startsWith(text, "(ok check_ball 0 in_field)");
    }
    EXPECT_TRUE(answered);
    const std::string transcript = e2e::readFile(transcriptPath());
    EXPECT_NE(transcript.find("B [zlib "), std::string::npos);
    EXPECT_NE(transcript.find("\n(ok check_ball 0 in_field)\n"), std::string::npos);
}

TEST_F(PracticeServerTest, PlayersSayItemsThatTheLibrarysParsersDecode)
{
    startServer({"--synch", "--cycle-msec", "1", "--cycles", "200", "--kick-off-wait", "5"});
    std::vector<std::string> got = handshake("9.4");
    ASSERT_GE(got.size(), 2u);
    // Gives the library's shared parameters the values this server announced before the first
    // message is decoded. The message at index 1 is the server_param one.
    tulk::ServerParam::instance().parse(got[1].c_str(), 9.4);

    // All parsers share this memory, so whatever kind of item carries a ball position, it ends up
    // where the loop below looks for it.
    auto memory = std::make_shared<tulk::AudioMemory>();
    tulk::CoachAudioSensor sensor;
    sensor.setTeamName("TeamA");
    std::vector<std::shared_ptr<tulk::SayMessageParser>> parsers = {
        std::make_shared<tulk::BallMessageParser>(memory),
        std::make_shared<tulk::PassMessageParser>(memory),
        std::make_shared<tulk::InterceptMessageParser>(memory),
        std::make_shared<tulk::OffsideLineMessageParser>(memory),
        std::make_shared<tulk::WaitRequestMessageParser>(memory),
        std::make_shared<tulk::PassRequestMessageParser>(memory),
        std::make_shared<tulk::DribbleMessageParser>(memory),
        std::make_shared<tulk::BallGoalieMessageParser>(memory),
        std::make_shared<tulk::OnePlayerMessageParser>(memory),
        std::make_shared<tulk::BallPlayerMessageParser>(memory),
        std::make_shared<tulk::FreeMessageParser<3>>(memory),
    };
    for (const auto & p : parsers) {
        sensor.addParser(p);
    }
    std::string text;
    int heard = 0;
    int balls_checked = 0;
    long cycle = 0;
    // Catches what is written to the error stream while messages are parsed. It has to be paired
    // with GetCapturedStderr() after the loop, where the text must be empty.
    testing::internal::CaptureStderr();
    while (M_client->receive(&text, WAIT_MS)) {
        if (text == "(think)") {
            M_client->send("(done)");
        } else if (startsWith(text, "(hear ") && text.find("(p \"TeamA\"") != std::string::npos) {
            std::sscanf(text.c_str(), "(hear %ld", &cycle);
            // The running count serves as the second part of the time, so several messages heard
            // in one cycle still get different times.
            sensor.parsePlayerMessage(text.c_str(), tulk::GameTime(cycle, heard));
            ++heard;
        } else if (startsWith(text, "(see_global ")) {
            View view = parseView(text);
            // Compares only if the view belongs to the cycle of the last message and that very
            // message brought the ball. The count has already gone up, hence heard - 1; an older
            // ball position would be measured against a ball that has moved on.
            if (view.cycle == cycle && memory->ballTime() == tulk::GameTime(cycle, heard - 1)) {
                for (const auto & b : memory->ball()) {
                    EXPECT_NEAR(b.pos_.x, view.bx, 0.15) << text;
                    EXPECT_NEAR(b.pos_.y, view.by, 0.15) << text;
                    ++balls_checked;
                }
            }
        } else if (text.find("referee time_up") != std::string::npos) {
            M_client->send("(bye)");
            break;
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Both lower bounds keep the test from passing on a match in which hardly anything was said or
    // compared.
    EXPECT_GT(heard, 30);
    EXPECT_GT(balls_checked, 5);
}

// Server 19 limits the default type too, completes both teams at the first
// kick-off and then counts the substitutions and the types used.
TEST_F(PracticeServerTest, LimitsSubstitutionsDuringTheMatch)
{
    startServer({"--synch", "--cycle-msec", "1", "--cycles", "400", "--kick-off-wait", "5",
                 "--subs-max", "2"});
    handshake("9.4");
    EXPECT_EQ(answer("(change_player_type 2 0)"), "(change_player_type 2 0)");
    EXPECT_EQ(answer(""), "(ok change_player_type 2 0)");
    EXPECT_EQ(answer("(change_player_type 3 0)"), "(warning max_of_that_type_on_field)");
    std::string text;
    std::string mode;
    bool seen_play_on = false;
    bool sent_in_play_on = false;
    bool sent_in_set_play = false;
    std::vector<std::string> replies;
    int unum = 0;
    int type = 0;
    while (M_client->receive(&text, WAIT_MS)) {
        if (startsWith(text, "(hear ") && text.find(" referee ") != std::string::npos) {
            // Keeps the mode with its closing bracket. It stays in force until the next referee
            // message, so a later think can be judged by it.
            mode = text.substr(text.find(" referee ") + 9);
            seen_play_on |= mode == "play_on)";
        } else if (startsWith(text, "(error ") || startsWith(text, "(warning ")
                   || startsWith(text, "(ok change_player_type ")
                   || std::sscanf(text.c_str(), "(change_player_type %d %d)", &unum, &type) == 2) {
            replies.push_back(text);
        } else if (text == "(think)") {
            // The requests go out before the "(done)", while the server waits for the coach, so
            // they belong to the mode just seen. The flags make sure each group is sent once.
            if (mode == "play_on)" && !sent_in_play_on) {
                M_client->send("(change_player_type 3 15)");
                sent_in_play_on = true;
            } else if (seen_play_on && mode != "play_on)" && !sent_in_set_play) {
                // One request for each outcome. Player 3 gets type 15; type 2 is refused to player
                // 5 although player 3 has just given it up, because used types count; player 6
                // gets type 16 as the second and last substitution; player 7 finds none left.
                for (const char * request :
                     {"(change_player_type 3 15)", "(change_player_type 5 2)",
                      "(change_player_type 6 16)", "(change_player_type 7 17)"}) {
                    M_client->send(request);
                }
                sent_in_set_play = true;
            }
            M_client->send("(done)");
        }
        if (mode == "time_up)") {
            M_client->send("(bye)");
            break;
        }
    }
    // The goalkeeper first: type 0 is taken, so it gets 1; the others the
    // lowest types left, in uniform order.
    const std::vector<std::string> expected = {
        "(change_player_type 1 1)",
        "(change_player_type 3 2)",
        "(change_player_type 4 3)",
        "(change_player_type 5 4)",
        "(change_player_type 6 5)",
        "(change_player_type 7 6)",
        "(change_player_type 8 7)",
        "(change_player_type 9 8)",
        "(change_player_type 10 9)",
        "(change_player_type 11 10)",
        "(warning cannot_sub_while_playon)",
        "(change_player_type 3 15)",
        "(ok change_player_type 3 15)",
        "(warning no_left_of_that_type)",
        "(change_player_type 6 16)",
        "(ok change_player_type 6 16)",
        "(warning no_subs_left)",
    };
    // The order is compared too. Ten notices without an "(ok ...)" come from the completion at the
    // kick-off, for all but player 2, who had been given type 0 before.
    EXPECT_EQ(replies, expected);
    EXPECT_EQ(M_server.wait(WAIT_MS), 0);
    const std::string out = e2e::readFile(outPath());
    // Seven requests: two before the match, one during play, four in the set play. Accepted are 2
    // to 0, 3 to 15 and 6 to 16. The ten types handed out at the kick-off are not counted, and the
    // one given before it does not use up the limit of two.
    EXPECT_NE(out.find("substitutions: 7 asked, 3 accepted, 4 refused, 3 finally given\n"),
              std::string::npos)
        << out;
}

// An older server lets every player keep the default type and completes
// nothing at the kick-off.
TEST_F(PracticeServerTest, OlderServersAllowTheDefaultTypeManyTimes)
{
    startServer({"--synch", "--cycle-msec", "1", "--cycles", "100", "--kick-off-wait", "5",
                 "--server-version", "18"});
    std::vector<std::string> got = handshake("18");
    // Exactly one such message, with the flag set to 1; the kick test below expects 0 from a
    // server started without --server-version.
    EXPECT_EQ(withPrefix(got, "(player_param (allow_mult_default_type 1)").size(), 1u);
    EXPECT_EQ(answer("(change_player_type 2 0)"), "(change_player_type 2 0)");
    EXPECT_EQ(answer(""), "(ok change_player_type 2 0)");
    EXPECT_EQ(answer("(change_player_type 3 0)"), "(change_player_type 3 0)");
    EXPECT_EQ(answer(""), "(ok change_player_type 3 0)");
    std::string text;
    int notices = 0;
    int unum = 0;
    int type = 0;
    // Reads up to the first play_on, by which time the kick-off has passed and a completion would
    // have been announced.
    while (M_client->receive(&text, WAIT_MS) && text.find("referee play_on") == std::string::npos) {
        // Counts notices with a player and a type. The replies to the two requests above were
        // already read by answer(), so even one here would come from the server's own accord.
        notices +=
            std::sscanf(text.c_str(), "(change_player_type %d %d)", &unum, &type) == 2 ? 1 : 0;
        if (text == "(think)") {
            M_client->send("(done)");
        }
    }
    EXPECT_EQ(notices, 0);
}

// At protocol 18 the view flags the player who kicked the ball in the cycle.
TEST_F(PracticeServerTest, FlagsKicksInTheViewsOfNewerVersions)
{
    startServer({"--synch", "--cycle-msec", "1", "--cycles", "200", "--kick-off-wait", "5"});
    std::vector<std::string> got = handshake("18");
    ASSERT_GE(got.size(), 3u);
    EXPECT_NE(got[1].find("(max_dash_angle 180)"), std::string::npos);
    EXPECT_NE(got[2].find("(allow_mult_default_type 0)"), std::string::npos);
    // at(0) throws when no such message came, which fails the test instead of reading past an
    // empty list.
    EXPECT_NE(withPrefix(got, "(player_type (id 0)").at(0).find("(catchable_area_l_stretch 1)"),
              std::string::npos);
    std::string text;
    int kicks = 0;
    while (M_client->receive(&text, WAIT_MS)) {
        if (text == "(think)") {
            M_client->send("(done)");
        } else if (startsWith(text, "(see_global ")) {
            // " k)" closes the entry of a player flagged as the kicker. Views with none are
            // normal, and more than one in a view is an error.
            EXPECT_LE(e2e::countOf(text, " k)"), 1) << text;
            kicks += e2e::countOf(text, " k)");
        } else if (text.find("referee time_up") != std::string::npos) {
            M_client->send("(bye)");
            break;
        }
    }
    EXPECT_GT(kicks, 5);
}

TEST_F(PracticeServerTest, RefusesProtocolVersionsItDoesNotSpeak)
{
    startServer({"--synch", "--cycle-msec", "20"});
    // The versions tried lie just outside the accepted range, above 18 and below 1.
    for (const char * version : {"19", "0"}) {
        M_client->send(std::string("(init TeamA (version ") + version + "))");
        EXPECT_EQ(answer(""), "(error illegal_client_version)") << version;
    }
    // A refused init must not use up the coach's place: the same client registers with version 1
    // afterwards and gets the normal reply.
    std::vector<std::string> got = handshake("1");
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got[0], "(init l ok)");
}

TEST(PracticeServerOptions, RefusesATranscriptItCannotWrite)
{
    const std::string server = e2e::binary("practice_server");
    if (!e2e::exists(server)) {
        GTEST_SKIP() << "practice_server is not built";
    }
    const e2e::ScratchDir dir;
    e2e::Child child;
    // The directory "missing" does not exist in the fresh scratch directory, so the transcript
    // cannot be created, and the server must end with code 1 instead of playing without one.
    ASSERT_TRUE(child.start({server, "--port", "0", "--transcript", dir / "missing/t"}, dir / "out",
                            dir / "err"));
    EXPECT_EQ(child.wait(WAIT_MS), 1);
    EXPECT_EQ(e2e::readFile(dir / "err"),
              "practice_server: cannot write the transcript [" + (dir / "missing/t") + "]\n");
}
