// The practice server's global view: the layout of each protocol version
// and the player flags and cards, each from the version that knows it.

#include "tools/practice_server/texts.h"

#include "tests/support/recorded_match.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

using practice::SimPlayer;

std::string viewOf(char flag, char card, double version)
{
    // No side is set, and the expected entries show that such a player is written under the first
    // team name. Being the only player, it forms the end of the view, which is the part the test
    // compares.
    SimPlayer p;
    p.unum_ = 11;
    p.pos_.assign(0.5, -1.25);
    p.body_ = -61;
    p.flag_ = flag;
    p.card_ = card;
    practice::TeamNames names{"TeamA", "TeamB"};
    return practice::seeGlobalText(7, practice::SimBall(), {p}, names, version);
}

TEST(Texts, ViewFlagsAndCardsByVersion)
{
    // The rows stand on both sides of each change: t is written from 8.0, k from 13.0, f and the
    // card from 14.0. What a version does not know is left out without a trace, as with k and y at
    // 9.4. At 6.0 the entry also has another head, with the word player and the team name
    // unquoted.
    const struct {
        char flag;
        char card;
        double version;
        const char * player;
    } cases[] = {
        {'\0', '\0', 18.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))"},
        {'k', '\0', 18.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 k))"},
        {'k', '\0', 13.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 k))"},
        {'k', '\0', 12.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))"},
        {'t', '\0', 8.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 t))"},
        {'t', '\0', 7.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))"},
        {'f', 'y', 14.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 f y))"},
        {'f', 'y', 13.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))"},
        {'\0', 'r', 18.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 r))"},
        {'k', 'y', 9.4, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))"},
        {'k', 'y', 6.0, "((player TeamA 11) 0.5 -1.25 0 0 -61 0))"},
    };
    for (const auto & c : cases) {
        const std::string view = viewOf(c.flag, c.card, c.version);
        const std::string player = c.player;
        // Keeps the subtraction below from wrapping when the view is too short.
        ASSERT_GE(view.size(), player.size());
        // The ending includes the closing parentheses, so a flag or card that should not be there
        // fails too.
        EXPECT_EQ(view.substr(view.size() - player.size()), player) << c.version << " " << c.flag;
    }
}

// The ball and players of a recorded view, as the practice server holds
// them.
void readView(const std::string & view, practice::SimBall * ball, std::vector<SimPlayer> * players)
{
    // The four numbers after the ball's name are its position and then its velocity.
    std::sscanf(view.c_str() + view.find("((b) "), "((b) %lf %lf %lf %lf", &ball->pos_.x,
                &ball->pos_.y, &ball->vel_.x, &ball->vel_.y);
    // The groups are team, number, goalie mark, position x and y, velocity x and y, body angle and
    // kick flag. The 0 after the body angle is matched literally, so an entry with another value
    // there, or with a flag other than k, is not found; the caller notices this by counting the
    // players.
    const std::regex entry(
        "\\(\\(p \"(\\w+)\" (\\d+)( goalie)?\\) (\\S+) (\\S+) (\\S+) (\\S+) (-?\\d+) 0( k)?\\)");
    for (std::sregex_iterator it(view.begin(), view.end(), entry), end; it != end; ++it) {
        const std::smatch & m = *it;
        SimPlayer p;
        p.side_ = m[1] == "TeamA" ? tulk::LEFT : tulk::RIGHT;
        p.unum_ = std::stoi(m[2]);
        // An optional group that took no part in the match has matched false, which here means
        // that the player has no goalie mark.
        p.goalie_ = m[3].matched;
        p.pos_.assign(std::stod(m[4]), std::stod(m[5]));
        p.vel_.assign(std::stod(m[6]), std::stod(m[7]));
        p.body_ = std::stoi(m[8]);
        p.flag_ = m[9].matched ? 'k' : '\0';
        players->push_back(p);
    }
}

// Views of the recorded matches, one with a kicker at protocol 18, written
// again from what they show.
TEST(Texts, ViewsAsTheRealServerWritesThem)
{
    for (const char * record : recorded_match::BOTH) {
        const std::vector<std::string> views = recorded_match::received(record, "(see_global 21 ");
        if (views.empty()) {
            GTEST_SKIP() << "no recorded match";
        }
        const std::string & view = views.front();
        practice::SimBall ball;
        std::vector<SimPlayer> players;
        readView(view, &ball, &players);
        // Checked before the texts are compared, so that an entry readView did not recognise shows
        // up as a wrong count.
        ASSERT_EQ(players.size(), 22u) << view;
        // This compares pointers, not characters, so BOTH has to hold the very pointer V18.
        const double version = record == recorded_match::V18 ? 18.0 : 9.4;
        EXPECT_EQ(practice::seeGlobalText(21, ball, players, {"TeamA", "TeamB"}, version), view);
    }
    // Taking front() below relies on the loop above, which ends the test as soon as a record has
    // no such view.
    const std::vector<std::string> kicked =
        recorded_match::received(recorded_match::V18, "(see_global 21 ");
    // Makes sure that the view at protocol 18 really contains a kicker; otherwise the comparison
    // above could pass without the k flag ever being written.
    EXPECT_NE(kicked.front().find(" k)"), std::string::npos);
}

TEST(Texts, NoticesAndHearMessages)
{
    // The type is optional: without it the notice carries the player's number alone.
    EXPECT_EQ(practice::changePlayerTypeText(3, 14), "(change_player_type 3 14)");
    EXPECT_EQ(practice::changePlayerTypeText(10), "(change_player_type 10)");
    EXPECT_EQ(practice::refereeText(0, "kick_off_l"), "(hear 0 referee kick_off_l)");
    SimPlayer p;
    p.unum_ = 1;
    p.goalie_ = true;
    EXPECT_EQ(practice::playerHearText(12, p, {"TeamA", "TeamB"}, "b0a"),
              "(hear 12 (p \"TeamA\" 1 goalie) \"b0a\")");
    const std::vector<std::string> heard =
        recorded_match::received(recorded_match::V9, "(hear 5 (p \"TeamA\" 2)");
    // Only this last comparison needs the record, so its absence drops just this check and does
    // not skip the test.
    if (!heard.empty()) {
        p.unum_ = 2;
        p.goalie_ = false;
        EXPECT_EQ(practice::playerHearText(5, p, {"TeamA", "TeamB"}, "b0000012"), heard.front());
    }
}

}  // namespace
