/*
 * Feeds see_global messages to GlobalVisualSensor and checks the ball, the players, the team names
 * and the error reports it produces. The messages go through parseExact(), which returns the
 * reports without their source location, so they can be compared as exact text. Handwritten
 * messages pin down single rules, while a real view is also cut, garbled and rewritten into the
 * older layout. Whole results are compared through print() or outcome(). Several tests parse more
 * than one message with the same sensor, because team names and the last ball outlive a view.
 */
#include <tulk/coach/global_visual_sensor.h>

#include "recorded_views.h"
#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

using namespace tulk;

namespace {

// A see_global message as a real server sent it (protocol 9.4).
const std::string VIEW_198 = std::string("(see_global 198") + recorded_views::BODY_198;

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would match at each position and the
// loop would not end.
void replaceAll(std::string & s, const std::string & from, const std::string & to)
{
    for (std::string::size_type i = s.find(from); i != std::string::npos;
         i = s.find(from, i + to.size())) {
        s.replace(i, from.size(), to);
    }
}

// The same view in the layout of protocol versions before 7.
std::string toVersion6(const std::string & v7)
{
    // The older layout writes team names without quotes, so the player patterns include both
    // quotes. Only TeamA and TeamB are converted; a caller using another name has to rewrite those
    // entries itself.
    std::string s = v7;
    replaceAll(s, "((g ", "((goal ");
    replaceAll(s, "((b)", "((ball)");
    replaceAll(s, "((p \"TeamA\"", "((player TeamA");
    replaceAll(s, "((p \"TeamB\"", "((player TeamB");
    return s;
}

// Strips the location prefix ("global_visual_sensor:<line>") from each line
// of the error output, failing when a line lacks it.
std::string withoutLocation(const std::string & err)
{
    // Static, so that the expression is compiled once; the tests with cut and garbled views come
    // through here thousands of times.
    static const std::regex prefix("^global_visual_sensor:[0-9]+");
    std::istringstream in(err);
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        // A line without the prefix fails the test but is still passed on unchanged, so the
        // caller's comparison shows it as well.
        EXPECT_TRUE(std::regex_search(line, prefix)) << line;
        out += std::regex_replace(line, prefix, "") + "\n";
    }
    return out;
}

// Parses msg from an allocation of exactly its length, so that a read past
// the terminating zero is caught by the address sanitizer.
std::string parseExact(GlobalVisualSensor & sensor, const std::string & msg, double version,
                       const GameTime & t = GameTime(198, 0))
{
    std::unique_ptr<char[]> buf(new char[msg.size() + 1]);
    std::memcpy(buf.get(), msg.c_str(), msg.size() + 1);
    testing::internal::CaptureStderr();
    // The time of the view is the one given by the caller: a message that starts with "see_global
    // 9" and comes with GameTime(9, 2) is printed as [9, 2].
    sensor.parse(buf.get(), version, t);
    return withoutLocation(testing::internal::GetCapturedStderr());
}

}  // namespace

TEST(GlobalVisualSensorTest, FreshRecords)
{
    GlobalVisualSensor sensor;
    EXPECT_EQ(GameTime(-1, 0), sensor.time());
    EXPECT_TRUE(sensor.players().empty());
    // Room for two full teams, 2 * 11 players, is reserved from the start.
    EXPECT_GE(sensor.players().capacity(), 22u);

    GlobalPlayerObject p;
    EXPECT_EQ(NEUTRAL, p.side());
    EXPECT_EQ(-1, p.unum());
    EXPECT_EQ(-1, p.type());
    EXPECT_FALSE(p.pos().valid());
    EXPECT_FALSE(p.isPointing());
    EXPECT_FALSE(p.isTackling());
}

TEST(GlobalVisualSensorTest, RealVersion7View)
{
    GlobalVisualSensor sensor;
    EXPECT_EQ("", parseExact(sensor, VIEW_198, 9.4));

    EXPECT_EQ(GameTime(198, 0), sensor.time());
    EXPECT_EQ("TeamA", sensor.teamNameLeft());
    EXPECT_EQ("TeamB", sensor.teamNameRight());
    EXPECT_DOUBLE_EQ(-28.5593, sensor.ball().pos().x);
    EXPECT_DOUBLE_EQ(34.0, sensor.ball().pos().y);

    const std::vector<GlobalPlayerObject> & players = sensor.players();
    // The checks below index up to player 21, so a short list has to end the test here.
    ASSERT_EQ(22u, players.size());
    for (size_t i = 0; i < players.size(); ++i) {
        // The view lists the left team's numbers 1 to 11 and then the right team's. Index 14 is
        // thus on the right with number 14 % 11 + 1 = 4, and the goalkeepers stand at 0 and 11.
        EXPECT_EQ(i < 11 ? LEFT : RIGHT, players[i].side());
        EXPECT_EQ(int(i % 11) + 1, players[i].unum());
        EXPECT_EQ(i % 11 == 0, players[i].goalie());
        EXPECT_EQ(-1, players[i].type());
        EXPECT_FALSE(players[i].isPointing());
        EXPECT_FALSE(players[i].isTackling());
    }
    const GlobalPlayerObject & b4 = players[14];
    EXPECT_DOUBLE_EQ(30.7284, b4.pos().x);
    EXPECT_DOUBLE_EQ(-13.1826, b4.pos().y);
    EXPECT_DOUBLE_EQ(-0.150513, b4.vel().x);
    EXPECT_DOUBLE_EQ(-0.207216, b4.vel().y);
    EXPECT_DOUBLE_EQ(-131.0, b4.body().degree());
    EXPECT_DOUBLE_EQ(-131.0, b4.face().degree());
    EXPECT_DOUBLE_EQ(78.0, players[21].body().degree());
}

TEST(GlobalVisualSensorTest, Version6ViewGivesSameRecords)
{
    GlobalVisualSensor v7;
    GlobalVisualSensor v6;
    parseExact(v7, VIEW_198, 9.4);
    EXPECT_EQ("", parseExact(v6, toVersion6(VIEW_198), 6.0));

    EXPECT_EQ("TeamA", v6.teamNameLeft());
    EXPECT_EQ("TeamB", v6.teamNameRight());
    ASSERT_EQ(v7.players().size(), v6.players().size());
    // print() shows sides but no team names, so the names are compared separately above. Equal
    // text then means the same time, ball and players from both layouts.
    std::ostringstream a;
    std::ostringstream b;
    v7.print(a);
    v6.print(b);
    EXPECT_EQ(a.str(), b.str());
}

TEST(GlobalVisualSensorTest, GoalieEntryAndAngles)
{
    GlobalVisualSensor sensor;
    // The goalkeeper is marked with the short "g" here; other tests use "goalie", and both must be
    // understood. The second player's face is 170 + 30 = 200, normalized to -160.
    parseExact(sensor,
               "(see_global 50 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 1 2 0.5 -0.5)"
               " ((p \"A\" 1 g) -50 0 0 0 0 0) ((p \"A\" 2) 1 1 0 0 170 30))",
               9.4);
    const std::vector<GlobalPlayerObject> & p = sensor.players();
    ASSERT_EQ(2u, p.size());
    EXPECT_TRUE(p[0].goalie());
    // A goalkeeper's type is not taken for granted: the server may give him any.
    EXPECT_EQ(-1, p[0].type());
    EXPECT_DOUBLE_EQ(170.0, p[1].body().degree());
    EXPECT_DOUBLE_EQ(-160.0, p[1].face().degree());
    EXPECT_EQ("A", sensor.teamNameLeft());
}

// The tokens after the numbers: [POINT_DIR] [FLAG] [CARD]. A damaged token
// is reported; the player stays with what was read before it, and the next
// entry is read as usual.
TEST(GlobalVisualSensorTest, PointingAndFlags)
{
    // A direction may only come first: " k 35" keeps the kick and reports 35, and " 35 40" keeps
    // 35 and reports 40. A token counts as a whole, so " 35x" gives no direction at all. Reading
    // stops at the damage, which is why " t q r" has the tackle but no red card. For the
    // normalized row, -200.5 + 360 = 159.5.
    const struct {
        const char * tokens;
        bool pointing;
        double dir;
        bool tackle;
        bool kick;
        bool foul;
        Card card;
        bool damaged;
    } cases[] = {
        {"", false, 0.0, false, false, false, NO_CARD, false},
        {" 35", true, 35.0, false, false, false, NO_CARD, false},
        // The direction is normalized.
        {" -200.5", true, 159.5, false, false, false, NO_CARD, false},
        {" 35 t", true, 35.0, true, false, false, NO_CARD, false},
        {" t", false, 0.0, true, false, false, NO_CARD, false},
        {" k", false, 0.0, false, true, false, NO_CARD, false},
        {" f", false, 0.0, false, false, true, NO_CARD, false},
        {" y", false, 0.0, false, false, false, YELLOW_CARD, false},
        {" r", false, 0.0, false, false, false, RED_CARD, false},
        {" 12.5 k y", true, 12.5, false, true, false, YELLOW_CARD, false},
        {" k r", false, 0.0, false, true, false, RED_CARD, false},
        {" f y", false, 0.0, false, false, true, YELLOW_CARD, false},
        {"  t  r ", false, 0.0, true, false, false, RED_CARD, false},
        // Damage: a letter is never taken for a direction.
        {" xyz", false, 0.0, false, false, false, NO_CARD, true},
        {" q", false, 0.0, false, false, false, NO_CARD, true},
        {" kick", false, 0.0, false, false, false, NO_CARD, true},
        {" nan", false, 0.0, false, false, false, NO_CARD, true},
        {" 1e999", false, 0.0, false, false, false, NO_CARD, true},
        {" 35x", false, 0.0, false, false, false, NO_CARD, true},
        {" k 35", false, 0.0, false, true, false, NO_CARD, true},
        {" 35 40", true, 35.0, false, false, false, NO_CARD, true},
        {" t q r", false, 0.0, true, false, false, NO_CARD, true},
    };
    for (const auto & c : cases) {
        // The tokens follow the last number directly, so each row brings its own leading blank and
        // the empty row leaves a plain entry. Player 3 behind it, with a kick of his own, shows
        // that reading goes on at the right place and that nothing leaks from one player to the
        // next.
        const std::string msg = std::string(
                                    "(see_global 50 ((g r) 52.5 0) ((g l) -52.5 0)"
                                    " ((b) 1 2 0.5 -0.5) ((p \"A\" 2) 1 1 0 0 170 30")
                                + c.tokens + ") ((p \"A\" 3) 2 2 0 0 0 0 k))";
        GlobalVisualSensor sensor;
        const std::string err = parseExact(sensor, msg, 18.0);
        EXPECT_EQ(c.damaged, err.find("invalide message(6)") != std::string::npos)
            << c.tokens << ": " << err;
        const std::vector<GlobalPlayerObject> & p = sensor.players();
        ASSERT_EQ(2u, p.size()) << c.tokens;
        EXPECT_EQ(c.pointing, p[0].isPointing()) << c.tokens;
        // The direction is compared just for pointing players; the 0.0 in the other rows is a
        // filler.
        if (c.pointing) {
            EXPECT_DOUBLE_EQ(c.dir, p[0].pointtoAngle().degree()) << c.tokens;
        }
        EXPECT_EQ(c.tackle, p[0].isTackling()) << c.tokens;
        EXPECT_EQ(c.kick, p[0].isKicking()) << c.tokens;
        EXPECT_EQ(c.foul, p[0].isFoulCharged()) << c.tokens;
        EXPECT_EQ(c.card, p[0].card()) << c.tokens;
        EXPECT_EQ(3, p[1].unum()) << c.tokens;
        EXPECT_TRUE(p[1].isKicking()) << c.tokens;
        EXPECT_FALSE(p[1].isPointing()) << c.tokens;
    }
}

TEST(GlobalVisualSensorTest, FirstNameMetIsLeft)
{
    GlobalVisualSensor sensor;
    // Sides follow the order of the names and not the goal entries or the alphabet. B comes first
    // and is left, A is the second name and is right, and the third entry finds its way back to
    // the left by its name.
    parseExact(sensor,
               "(see_global 1 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)"
               " ((p \"B\" 3) 1 1 0 0 0 0) ((p \"A\" 3) 2 2 0 0 0 0) ((p \"B\" 4) 3 3 0 0 0 0))",
               8.0);
    ASSERT_EQ(3u, sensor.players().size());
    EXPECT_EQ(LEFT, sensor.players()[0].side());
    EXPECT_EQ(RIGHT, sensor.players()[1].side());
    EXPECT_EQ(LEFT, sensor.players()[2].side());
    EXPECT_EQ("B", sensor.teamNameLeft());
    EXPECT_EQ("A", sensor.teamNameRight());
}

TEST(GlobalVisualSensorTest, StoredNamesFixedInVersion7RefreshedInVersion6)
{
    GlobalVisualSensor v7;
    parseExact(v7, VIEW_198, 9.4);
    std::string swapped = VIEW_198;
    replaceAll(swapped, "TeamA", "TeamX");
    // From version 7 on, the names stored with the first view stay, although this view calls the
    // left team TeamX.
    parseExact(v7, swapped, 9.4);
    EXPECT_EQ("TeamA", v7.teamNameLeft());

    GlobalVisualSensor v6;
    parseExact(v6, toVersion6(VIEW_198), 6.0);
    // toVersion6() does not know TeamX, so its entries are rewritten here first; the call below
    // converts the rest.
    replaceAll(swapped, "((p \"TeamX\"", "((player TeamX");
    parseExact(v6, toVersion6(swapped), 6.0);
    EXPECT_EQ("TeamX", v6.teamNameLeft());
    EXPECT_EQ("TeamB", v6.teamNameRight());
}

TEST(GlobalVisualSensorTest, DamagedMessages)
{
    const std::string head = "(see_global 7 ((g r) 52.5 0) ((g l) -52.5 0) ";
    const std::string a2 = "((p \"A\" 2) 1 1 0 0 0 0)";
    struct Case {
        std::string body;
        std::string error;
        size_t players;
        double ball_x;
    };
    // The number in the report tells where reading failed: 2 at the ball, 3 at the head of an
    // entry, 4 at a third team name, 5 at the six numbers. The quoted text begins where reading
    // stopped, so it is empty when the message ends there. 4294967298 is 2^32 + 2 and would turn
    // into player 2 if cut to 32 bits.
    const Case cases[] = {
        {"((b) 1 2", "***ERROR*** invalide message(2)  ((b) 1 2]\n", 0, -1.0},
        {"((b) 1 2 nan 4) " + a2 + ")",
         "***ERROR*** invalide message(2)  ((b) 1 2 nan 4) " + a2 + ")]\n", 0, -1.0},
        {"((x) 1 2 3 4))", "***ERROR*** invalide message(2)  ((x) 1 2 3 4))]\n", 0, -1.0},
        {"((b) 5 2 3 4) " + a2 + " ((p \"A\"", "***ERROR*** invalide message(3) [((p \"A\"]\n", 1,
         5.0},
        {"((b) 5 2 3 4) " + a2 + " ((q \"A\" 3) 1 1 0 0 0 0))",
         "***ERROR*** invalide message(3) [((q \"A\" 3) 1 1 0 0 0 0))]\n", 1, 5.0},
        // A uniform number beyond int is not cut to another player's.
        {"((b) 5 2 3 4) " + a2 + " ((p \"A\" 4294967298) 1 1 0 0 0 0))",
         "***ERROR*** invalide message(3) [((p \"A\" 4294967298) 1 1 0 0 0 0))]\n", 1, 5.0},
        {"((b) 5 2 3 4) " + a2 + " ((p \"A\" 99999999999999999999) 1 1 0 0 0 0))",
         "***ERROR*** invalide message(3) [((p \"A\" 99999999999999999999) 1 1 0 0 0 0))]\n", 1,
         5.0},
        {"((b) 5 2 3 4) " + a2 + " ((p \"B\" 2) 1 1 0 0 0 0) ((p \"C\" 1) 0 0 0 0 0 0))",
         "***ERROR*** invalide message(4) [((p \"C\" 1) 0 0 0 0 0 0))]\n", 2, 5.0},
        {"((b) 5 2 3 4) " + a2 + " ((p \"A\" 3) 1 1 0 0 0)",
         "***ERROR*** invalide message(5) [ 1 1 0 0 0)]\n", 1, 5.0},
        {"((b) 5 2 3 4) " + a2 + " ((p \"A\" 3) 1 inf 0 0 0 0)",
         "***ERROR*** invalide message(5) [ 1 inf 0 0 0 0)]\n", 1, 5.0},
        {"((b) 5 2 3 4) " + a2 + " ((p \"A\" 3 goalie", "***ERROR*** invalide message(5) []\n", 1,
         5.0},
    };
    for (const Case & c : cases) {
        GlobalVisualSensor sensor;
        // A good view comes first, to show what a damaged one leaves behind. The old players are
        // gone in any case, while the ball stays at x = -1 when the new one can't be read. A ball
        // read before the damage, x = 5, is kept.
        parseExact(sensor,
                   "(see_global 6 ((g r) 52.5 0) ((g l) -52.5 0) ((b) -1 0 0 0) " + a2 + ")", 9.4,
                   GameTime(6, 0));
        EXPECT_EQ(c.error, parseExact(sensor, head + c.body, 9.4, GameTime(7, 0))) << c.body;
        // The time moves on to the new view even though the view is damaged.
        EXPECT_EQ(GameTime(7, 0), sensor.time());
        EXPECT_EQ(c.players, sensor.players().size()) << c.body;
        EXPECT_DOUBLE_EQ(c.ball_x, sensor.ball().pos().x) << c.body;
        EXPECT_EQ("A", sensor.teamNameLeft());
    }
}

// Once an entry of a team is read, the next entries of the team are known by
// the text they begin with; every entry must still read as the first one of
// its team does, whatever its form.
TEST(GlobalVisualSensorTest, LaterEntriesReadAsTheFirstOfTheirTeam)
{
    // Rows may leave out the last two members, which then take the defaults given here; in an
    // aggregate this needs C++14 or later.
    struct Case {
        double version;
        std::string first_entries;  // one entry of each team
        std::string entry;          // the entry tested after them
        std::string error;          // empty when it is read
        SideID side;
        int unum;
        bool goalie;
        bool kicking = false;
        bool pointing = false;
    };
    // One name is the beginning of the other, so a comparison that stopped before the closing
    // quote, or the blank in the old layout, would take an AB entry for one of A.
    const std::string v7 = "((p \"A\" 2) 1 1 0 0 0 0) ((p \"AB\" 3) 1 1 0 0 0 0) ";
    const std::string v6 = "((player A 2) 1 1 0 0 0 0) ((player AB 3) 1 1 0 0 0 0) ";
    // NEUTRAL marks an entry that must not become a player. The row with the stray "x" has both an
    // error and a side, because damage behind the six numbers keeps the player. A number has to
    // end at a blank or a parenthesis: "9goalie" and "12g" are refused, while "1 2" is read as 1.
    // The version 6 entry with "k" gives neither a kick nor a report.
    const Case cases[] = {
        {9.4, v7, "((p \"A\" 7) 1 1 0 0 0 0)", "", LEFT, 7, false},
        {9.4, v7, "((p \"AB\" 11 goalie) 1 1 0 0 0 0)", "", RIGHT, 11, true},
        {9.4, v7, "((p  \"A\"   8) 1 1 0 0 0 0)", "", LEFT, 8, false},
        {9.4, v7, "((p \"AB\" -1) 1 1 0 0 0 0)", "", RIGHT, -1, false},
        {9.4, v7, "((p \"A\" 9goalie) 1 1 0 0 0 0)",
         "***ERROR*** invalide message(3) [((p \"A\" 9goalie) 1 1 0 0 0 0))]\n", NEUTRAL, 0, false},
        {9.4, v7, "((p \"A\" ) 1 1 0 0 0 0)",
         "***ERROR*** invalide message(3) [((p \"A\" ) 1 1 0 0 0 0))]\n", NEUTRAL, 0, false},
        {9.4, v7, "((p \"ABC\" 1) 1 1 0 0 0 0)",
         "***ERROR*** invalide message(4) [((p \"ABC\" 1) 1 1 0 0 0 0))]\n", NEUTRAL, 0, false},
        {9.4, v7, "((pp \"A\" 4) 1 1 0 0 0 0)",
         "***ERROR*** invalide message(3) [((pp \"A\" 4) 1 1 0 0 0 0))]\n", NEUTRAL, 0, false},
        {6.0, v6, "((player AB 5) 1 1 0 0 0 0)", "", RIGHT, 5, false},
        {6.0, v6, "((player A 6 goalie) 1 1 0 0 0 0)", "", LEFT, 6, true},
        // Entries that begin as the usual ones do and end otherwise.
        {9.4, v7, "((p \"A\" 7 ) 1 1 0 0 0 0 )", "", LEFT, 7, false},
        {9.4, v7, "((p \"A\" 7)1 1 0 0 0 0))", "", LEFT, 7, false},
        {9.4, v7, "((p \"A\" 7) 1 1 0 0 0 0 k)", "", LEFT, 7, false, true},
        {9.4, v7, "((p \"A\" 7) 1 1 0 0 0 0 45 t)", "", LEFT, 7, false, false, true},
        {9.4, v7, "((p \"A\" 7) 1 1 0 0 0 0 x)",
         "***ERROR*** invalide message(6) [((p \"A\" 7) 1 1 0 0 0 0 x))]\n", LEFT, 7, false},
        {9.4, v7, "((p \"A\" 7) 1 1 0 0 0)",
         "***ERROR*** invalide message(5) [ 1 1 0 0 0))]\n", NEUTRAL, 0, false},
        {9.4, v7, "((p \"A\" 7) 1 1 0 0 0 0", "", LEFT, 7, false},
        {6.0, v6, "((player A 7) 1 1 0 0 0 0 k)", "", LEFT, 7, false},
        // Uniform numbers the server does not write.
        {9.4, v7, "((p \"A\" 07) 1 1 0 0 0 0)", "", LEFT, 7, false},
        {9.4, v7, "((p \"A\" 123) 1 1 0 0 0 0)", "", LEFT, 123, false},
        {9.4, v7, "((p \"A\" 1 2) 1 1 0 0 0 0)", "", LEFT, 1, false},
        {9.4, v7, "((p \"A\" 1 2 3 4 5 6 7) 1 1 0 0 0 0)", "", LEFT, 1, false},
        {9.4, v7, "((p \"A\" 12g) 1 1 0 0 0 0)",
         "***ERROR*** invalide message(3) [((p \"A\" 12g) 1 1 0 0 0 0))]\n", NEUTRAL, 0, false},
    };
    for (const Case & c : cases) {
        GlobalVisualSensor sensor;
        const std::string ball = c.version < 7.0 ? "((ball) 0 0 0 0) " : "((b) 0 0 0 0) ";
        // The parenthesis added at the end closes the view. For the row whose entry lacks its own,
        // it closes that entry instead, and the player is still read.
        const std::string msg = "(see_global 7 ((g r) 52.5 0) ((g l) -52.5 0) " + ball
                                + c.first_entries + c.entry + ")";
        EXPECT_EQ(c.error, parseExact(sensor, msg, c.version)) << c.entry;
        const std::vector<GlobalPlayerObject> & players = sensor.players();
        // The two first entries are read in each case, so the list holds 2 players when the tested
        // entry is refused and 3 when it is accepted. The accepted one is then at the back.
        ASSERT_EQ(c.side != NEUTRAL ? 3u : 2u, players.size()) << c.entry;
        if (c.side != NEUTRAL) {
            const GlobalPlayerObject & p = players.back();
            EXPECT_EQ(c.side, p.side()) << c.entry;
            EXPECT_EQ(c.unum, p.unum()) << c.entry;
            EXPECT_EQ(c.goalie, p.goalie()) << c.entry;
            EXPECT_EQ(c.kicking, p.isKicking()) << c.entry;
            EXPECT_EQ(c.pointing, p.isPointing()) << c.entry;
            EXPECT_EQ(1.0, p.pos().x) << c.entry;
            EXPECT_EQ(1.0, p.pos().y) << c.entry;
        }
    }
}

// A view of thousands of players keeps the first ones up to the limit, reports
// the first entry beyond it once and ignores the rest.
TEST(GlobalVisualSensorTest, PlayersBeyondTheLimitAreDamage)
{
    std::string msg = "(see_global 7 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 0 0 0 0)";
    for (int i = 0; i < 5000; ++i) {
        // Numbers repeat from 1 to 11. The 26th entry has i = 25 and number 25 % 11 + 1 = 4, which
        // is the last player kept; the next one has number 5, the one quoted in the report.
        msg += " ((p \"A\" " + std::to_string(i % 11 + 1) + ") 1 1 0 0 0 0)";
    }
    msg += ")";
    GlobalVisualSensor sensor;
    const std::string err = parseExact(sensor, msg, 18.0);
    EXPECT_EQ(0u,
              err.find("***ERROR*** invalide message(7) more than 26 players [((p \"A\" 5) 1 1"))
        << err.substr(0, 300);
    // The report quotes the rest of the view cut short.
    EXPECT_EQ(1, std::count(err.begin(), err.end(), '\n'));
    // The unread rest is more than 100000 characters long, so a full quotation would go far beyond
    // this bound.
    EXPECT_LT(err.size(), 400u);
    ASSERT_EQ(GlobalVisualSensor::MAX_PLAYERS, sensor.players().size());
    EXPECT_EQ(4, sensor.players().back().unum());
}

TEST(GlobalVisualSensorTest, Version6ErrorsAndTeamNames)
{
    // Two names fill both sides, so the third one, C, ends the reading with error 4. The players
    // and names read before it stay.
    GlobalVisualSensor sensor;
    EXPECT_EQ("***ERROR*** invalide message(4) [((player C 1) 0 0 0 0 0 0))]\n",
              parseExact(sensor,
                         "(see_global 3 ((goal r) 52.5 0) ((goal l) -52.5 0) ((ball) 0 0 0 0)"
                         " ((player A 1 goalie) 1 1 0 0 0 0) ((player B 1) 1 1 0 0 0 0)"
                         " ((player C 1) 0 0 0 0 0 0))",
                         6.0));
    ASSERT_EQ(2u, sensor.players().size());
    EXPECT_TRUE(sensor.players()[0].goalie());
    EXPECT_EQ("A", sensor.teamNameLeft());
    EXPECT_EQ("B", sensor.teamNameRight());
}

TEST(GlobalVisualSensorTest, MessageWithoutGoalEntries)
{
    GlobalVisualSensor sensor;
    // Without a ball entry both messages fail at the ball, whether the goals are missing or cut in
    // the middle. The text is used up by then, so nothing is quoted.
    EXPECT_EQ("***ERROR*** invalide message(2) ]\n", parseExact(sensor, "(see_global", 9.4));
    EXPECT_EQ("***ERROR*** invalide message(2) ]\n",
              parseExact(sensor, "(see_global 1 ((g r) 52.5 0) ((g l", 9.4));
}

// Every prefix of a real view: never a read past the text, and every player
// read before the cut is the one of the whole message.
TEST(GlobalVisualSensorTest, TruncatedViews)
{
    for (double version : {6.0, 9.4}) {
        const std::string full = version < 7.0 ? toVersion6(VIEW_198) : std::string(VIEW_198);
        GlobalVisualSensor whole;
        parseExact(whole, full, version);
        std::ostringstream expected;
        whole.print(expected);

        size_t last_count = 0;
        // The loop runs from the empty text to the full view, both included. A longer prefix must
        // not give fewer players than a shorter one, which last_count checks from step to step.
        for (size_t len = 0; len <= full.size(); ++len) {
            GlobalVisualSensor sensor;
            // The returned reports are not compared, as nearly each cut has its own, but
            // parseExact() still checks that their lines carry the location prefix.
            parseExact(sensor, full.substr(0, len), version);
            const size_t count = sensor.players().size();
            ASSERT_GE(count, last_count);
            ASSERT_LE(count, 22u);
            last_count = count;
            std::ostringstream got;
            sensor.print(got);
            if (count > 1) {
                // All but the last complete player print as in the whole view.
                const std::string text = got.str();
                // The last player is left out because the cut may have shortened his last number,
                // for example 30 to 3. The ball and the players before him must match the start of
                // the whole view's print.
                const std::string upto = text.substr(0, text.rfind("Player ("));
                ASSERT_EQ(0u, expected.str().find(upto)) << len;
            }
        }
        EXPECT_EQ(22u, last_count);
    }
}

// Random damage to a real view never crashes and never yields more players
// than there are entries.
TEST(GlobalVisualSensorTest, GarbledViews)
{
    // The characters come from the messages' own syntax, so the damage often gives wrong brackets,
    // quotes, flags or numbers instead of text that is refused at once.
    const std::string garbage = "()\" tg-e.0123456789";
    // A fixed start value makes each run produce the same messages, so a failure can be repeated.
    // The unsigned arithmetic wraps around by definition.
    unsigned seed = 12345;
    for (int round = 0; round < 3000; ++round) {
        std::string msg = VIEW_198;
        // Between 1 and 8 characters are overwritten, depending on the round. A place may be hit
        // twice, and the length never changes.
        for (int k = 0; k < 1 + round % 8; ++k) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after a few steps, so they are shifted out
            // before the remainder is taken.
            const size_t at = (seed >> 8) % msg.size();
            seed = seed * 1103515245u + 12345u;
            msg[at] = garbage[(seed >> 8) % garbage.size()];
        }
        GlobalVisualSensor sensor;
        // Even rounds read the newer layout as version 6, so the reader of the old layout is tried
        // on text that does not fit it.
        parseExact(sensor, msg, round % 2 ? 9.4 : 6.0);
        ASSERT_LE(sensor.players().size(), 40u);
        for (const GlobalPlayerObject & p : sensor.players()) {
            ASSERT_TRUE(std::isfinite(p.pos().x) && std::isfinite(p.pos().y));
            ASSERT_TRUE(std::isfinite(p.pointtoAngle().degree()));
        }
    }
}

TEST(GlobalVisualSensorTest, PrintFormats)
{
    GlobalVisualSensor sensor;
    parseExact(sensor,
               "(see_global 9 ((g r) 52.5 0) ((g l) -52.5 0) ((b) 1.5 -2 0.25 0)"
               " ((p \"A\" 1 goalie) -50 0 0.5 0 10 20) ((p \"B\" 7) 3 4 0 -1 -90 0 45 t))",
               9.4, GameTime(9, 2));
    std::ostringstream os;
    sensor.print(os);
    // The last two numbers are body and face, not body and neck: 10 and 20 in the message print as
    // 10 30. The arm and tackle parts appear just for the player who has them, with a count of 1
    // after the first view.
    EXPECT_EQ(
        "Coach Visual [9, 2] ball: (1.5, -2)(0.25, 0)\n"
        "Player (l 1 g) (-50, 0) (0.5, 0) 10 30\n"
        "Player (r 7) (3, 4) (0, -1) -90 -90 arm:cycle=1dir=45 tackle=1\n",
        os.str());
}

TEST(GlobalPlayerObjectTest, UpdateCountsPointingAndTackling)
{
    // The remembered player has one count of pointing and one of tackling. update() with a player
    // who does both again raises each to 2 and takes over the new direction and position. The seen
    // player's type is unknown, so the remembered type 3 must survive.
    GlobalPlayerObject remembered;
    remembered.setTeam(RIGHT, 5, false);
    remembered.setPlayerType(3);
    remembered.setArm(10.0);
    remembered.setTackle();

    GlobalPlayerObject seen;
    seen.setTeam(RIGHT, 5, false);
    seen.setPos(1.0, 2.0);
    seen.setAngle(20.0, 10.0);
    seen.setArm(-40.0);
    seen.setTackle();

    remembered.update(seen);
    EXPECT_EQ(3, remembered.type());
    EXPECT_EQ(2, remembered.pointtoCycle());
    EXPECT_DOUBLE_EQ(-40.0, remembered.pointtoAngle().degree());
    EXPECT_EQ(2, remembered.tackleCycle());
    EXPECT_DOUBLE_EQ(30.0, remembered.face().degree());
    EXPECT_DOUBLE_EQ(2.0, remembered.pos().y);

    // A player who neither points nor tackles resets both counts to 0. The last direction, -40,
    // remains stored, so pointtoAngle() has a meaning only while the count is above 0.
    remembered.update(GlobalPlayerObject());
    EXPECT_EQ(0, remembered.pointtoCycle());
    EXPECT_DOUBLE_EQ(-40.0, remembered.pointtoAngle().degree());
    EXPECT_EQ(0, remembered.tackleCycle());
    EXPECT_EQ(3, remembered.type());
}

// Every view of the two recorded matches is read without a report, and each
// player's pointing and flags are what the text of his entry says.
TEST(GlobalVisualSensorTest, RecordedMatchesReadWithoutMisreadFlags)
{
    // Group 3 holds all that follows the six numbers, such as " 35 t", or nothing. The team name
    // and the goalie mark lie outside it, so letters in them can't be taken for flags.
    static const std::regex entry(
        "\\(\\(p \"[^\"]*\" [0-9]+( goalie)?\\)( [-+.0-9e]+){6}((?: [^ )]+)*)\\)");
    const struct {
        const char * path;
        double version;
    } matches[] = {{recorded_match::V9, 9.4}, {recorded_match::V18, 18.0}};
    for (const auto & match : matches) {
        const std::vector<std::string> views = recorded_match::received(match.path, "(see_global ");
        // Skipping leaves the whole test, so a missing first recording means that the second one
        // is not read either.
        if (views.empty()) {
            GTEST_SKIP() << "no recorded match at " << match.path;
        }
        int kicks = 0;
        for (const std::string & view : views) {
            GlobalVisualSensor sensor;
            ASSERT_EQ("", parseExact(sensor, view, match.version)) << view;
            const std::vector<GlobalPlayerObject> & players = sensor.players();
            size_t i = 0;
            // The iterator walks the entries in the order of the text and i walks the players
            // beside it, which works because the sensor keeps that order. The iterator points into
            // view, so view must stay unchanged during the loop.
            for (std::sregex_iterator it(view.begin(), view.end(), entry), end; it != end;
                 ++it, ++i) {
                ASSERT_LT(i, players.size()) << view;
                std::istringstream tokens((*it)[3].str());
                std::string first;
                tokens >> first;
                const std::string flags = (*it)[3].str();
                // A direction starts with a digit or a sign and a flag with a letter, so the first
                // character of the first token decides.
                const bool pointing = !first.empty() && !std::isalpha(first[0]);
                EXPECT_EQ(pointing, players[i].isPointing()) << (*it)[0];
                EXPECT_EQ(flags.find('k') != std::string::npos, players[i].isKicking()) << (*it)[0];
                EXPECT_EQ(flags.find('t') != std::string::npos, players[i].isTackling())
                    << (*it)[0];
                kicks += players[i].isKicking();
            }
            // The sensor must not hold players for which the text has no entry.
            EXPECT_EQ(i, players.size()) << view;
        }
        // The view at protocol 18 flags kicks, the one at 9.4 does not.
        EXPECT_EQ(match.version >= 13.0, kicks > 0) << match.path;
    }
}

namespace {

// What a view gave: the error report, then side, number, goalie mark and
// position of each player.
std::string outcome(const std::string & errors, const GlobalVisualSensor & sensor)
{
    std::ostringstream out;
    out << errors;
    // The side prints as a number: LEFT is 1 and RIGHT is -1. The line "-1 2 0 4" is a right
    // player with number 2, no goalkeeper, at x = 4.
    for (const GlobalPlayerObject & p : sensor.players()) {
        out << p.side() << ' ' << p.unum() << ' ' << p.goalie() << ' ' << p.pos().x << '\n';
    }
    return out.str();
}

}  // namespace

// The sensor knows the teams of the last views by the text their entries
// begin with; a view must still read as it reads on its own: the first name
// it shows is the left team, whatever came before.
TEST(GlobalVisualSensorTest, ViewReadsAsOnItsOwnWhateverCameBefore)
{
    struct Message {
        double version;
        std::string entries;
    };
    struct Case {
        std::vector<Message> before;
        Message view;
        std::string expected;  // the outcome on its own, as a check of the case
        // The team names after it, left|right, when the layout refreshes them.
        std::string names = "";
    };
    // std::to_string() writes six decimals, so x = 5 appears as "5.000000" in the quoted reports.
    // Each entry ends with a blank, which explains the ") )" there. The optional rest has to begin
    // with a blank of its own.
    const auto p = [](const char * team, int unum, double x, const char * rest = "") {
        return "((p \"" + std::string(team) + "\" " + std::to_string(unum) + ") "
               + std::to_string(x) + " 1 0 0 0 0" + rest + ") ";
    };
    const auto player = [](const char * team, int unum, double x) {
        return "((player " + std::string(team) + " " + std::to_string(unum) + ") "
               + std::to_string(x) + " 1 0 0 0 0) ";
    };
    const std::string ab = p("A", 1, 1) + p("B", 1, 2);
    const std::string ab6 = player("A", 1, 1) + player("B", 1, 2);
    // Most rows start from a view with A left and B right and then change who comes first. B then
    // moves to the left, and B as the third name behind A and C is refused although the sensor has
    // met it before. In the old layout a view with B alone renames the left side and leaves the
    // right as it was, giving "B|B", even when the numbers of that entry are damaged.
    const Case cases[] = {
        {{{9.4, ab}}, {9.4, p("A", 2, 3) + p("B", 2, 4)}, "1 2 0 3\n-1 2 0 4\n"},
        {{{9.4, ab}}, {9.4, p("B", 2, 3) + p("A", 2, 4)}, "1 2 0 3\n-1 2 0 4\n"},
        {{{9.4, ab}}, {9.4, p("B", 2, 3) + p("B", 3, 4)}, "1 2 0 3\n1 3 0 4\n"},
        {{{9.4, ab}}, {9.4, p("C", 2, 3) + p("A", 2, 4)}, "1 2 0 3\n-1 2 0 4\n"},
        {{{9.4, ab}}, {9.4, p("A", 2, 3) + p("C", 2, 4)}, "1 2 0 3\n-1 2 0 4\n"},
        {{{9.4, ab}},
         {9.4, p("A", 2, 3) + p("C", 2, 4) + p("B", 2, 5)},
         "***ERROR*** invalide message(4) [((p \"B\" 2) 5.000000 1 0 0 0 0) )]\n"
         "1 2 0 3\n-1 2 0 4\n"},
        {{{9.4, ab}}, {9.4, p("A", 2, 3, " k") + p("B", 2, 4)}, "1 2 0 3\n-1 2 0 4\n"},
        {{{9.4, ab}}, {9.4, p("B", 2, 3, " k") + p("A", 2, 4)}, "1 2 0 3\n-1 2 0 4\n"},
        {{{9.4, ab}},
         {9.4, "((p \"B\" 2) 3 1 0) " + p("A", 2, 4)},
         "***ERROR*** invalide message(5) [ 3 1 0) ((p \"A\" 2) 4.000000 1 0 0 0 0) )]\n"},
        // The kept right team has the left team's name in other blanks: it is
        // the left team.
        {{{9.4, p("B", 1, 1) + "((p  \"A\" 1) 2 1 0 0 0 0) "}, {9.4, p("A", 1, 1)}},
         {9.4, p("A", 2, 3) + "((p  \"A\" 3) 4 1 0 0 0 0) "},
         "1 2 0 3\n1 3 0 4\n"},
        {{{9.4, ab}, {9.4, ""}}, {9.4, p("B", 2, 3) + p("A", 2, 4)}, "1 2 0 3\n-1 2 0 4\n"},
        // A head of the other layout is not this layout's.
        {{{6.0, ab6}},
         {9.4, ab6},
         "***ERROR*** invalide message(3) [((player A 1) 1.000000 1 0 0 0 0) ((player B 1) "
         "2.000000 1 0 0 0 0) )]\n"},
        {{{6.0, ab6}}, {6.0, player("B", 2, 3) + player("A", 2, 4)}, "1 2 0 3\n-1 2 0 4\n", "B|A"},
        {{{6.0, ab6}}, {6.0, player("A", 2, 3)}, "1 2 0 3\n", "A|B"},
        {{{6.0, ab6}}, {6.0, player("B", 2, 3)}, "1 2 0 3\n", "B|B"},
        {{{6.0, ab6}}, {6.0, ""}, "", "A|B"},
        {{{6.0, ab6}},
         {6.0, "((player B 2) 3 1 0) "},
         "***ERROR*** invalide message(5) [ 3 1 0) )]\n",
         "B|B"},
    };
    const auto text = [](const Message & m) {
        const std::string ball = m.version < 7.0 ? "((ball) 0 0 0 0) " : "((b) 0 0 0 0) ";
        return "(see_global 7 ((g r) 52.5 0) ((g l) -52.5 0) " + ball + m.entries + ")";
    };
    for (const Case & c : cases) {
        GlobalVisualSensor alone;
        // The view is read by a new sensor first. Comparing this result with the expected text
        // proves the row itself right, so a difference from the second sensor can only come from
        // the earlier messages.
        const std::string own = outcome(parseExact(alone, text(c.view), c.view.version), alone);
        GlobalVisualSensor after;
        for (const Message & m : c.before) {
            parseExact(after, text(m), m.version);
        }
        const std::string read = outcome(parseExact(after, text(c.view), c.view.version), after);
        EXPECT_EQ(c.expected, own) << c.view.entries;
        EXPECT_EQ(own, read) << c.view.entries;
        // An empty names column means no check, as in the rows of the newer layout, whose names
        // stay those of the first view.
        if (!c.names.empty()) {
            EXPECT_EQ(c.names, after.teamNameLeft() + "|" + after.teamNameRight()) << c.view.entries;
        }
    }
}

// Over a whole match, each view reads the same after all those before it as
// on its own.
TEST(GlobalVisualSensorTest, RecordedMatchViewsReadAsOnTheirOwn)
{
    for (const char * path : recorded_match::BOTH) {
        const std::vector<std::string> views = recorded_match::received(path, "(see_global ");
        if (views.empty()) {
            GTEST_SKIP() << "no recorded match at " << path;
        }
        // One sensor is kept for all views of a match, but a new one is made for each match,
        // because the names stored from the first view would otherwise carry over to other teams.
        GlobalVisualSensor after;
        for (const std::string & view : views) {
            GlobalVisualSensor alone;
            // Both recordings are read as 9.4, including the one made at 18. Flags such as a kick
            // are understood at 9.4 too, and both sensors get the same version, so the comparison
            // stays fair.
            const std::string own = outcome(parseExact(alone, view, 9.4), alone);
            ASSERT_EQ(own, outcome(parseExact(after, view, 9.4), after)) << view;
            ASSERT_EQ(alone.teamNameLeft(), after.teamNameLeft());
            ASSERT_EQ(alone.teamNameRight(), after.teamNameRight());
        }
    }
}
