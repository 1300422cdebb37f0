// The practice server's global view: the layout of each protocol version
// and the player flags and cards, each from the version that knows it.
#include "tools/practice_server/texts.cpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using practice::SimPlayer;

std::string viewOf(char flag, char card, double version)
{
    SimPlayer p;
    p.unum_ = 11;
    p.pos_.assign(0.5, -1.25);
    p.body_ = -61;
    p.flag_ = flag;
    p.card_ = card;
    practice::TeamNames names{ "TeamA", "TeamB" };
    return practice::seeGlobalText(7, practice::SimBall(), { p }, names, version);
}

TEST(Texts, ViewFlagsAndCardsByVersion)
{
    const struct {
        char flag;
        char card;
        double version;
        const char * player;
    } cases[] = {
        { '\0', '\0', 18.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))" },
        { 'k', '\0', 18.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 k))" },
        { 'k', '\0', 13.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 k))" },
        { 'k', '\0', 12.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))" },
        { 't', '\0', 8.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 t))" },
        { 't', '\0', 7.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))" },
        { 'f', 'y', 14.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 f y))" },
        { 'f', 'y', 13.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))" },
        { '\0', 'r', 18.0, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0 r))" },
        { 'k', 'y', 9.4, "((p \"TeamA\" 11) 0.5 -1.25 0 0 -61 0))" },
        { 'k', 'y', 6.0, "((player TeamA 11) 0.5 -1.25 0 0 -61 0))" },
    };
    for (const auto & c : cases) {
        const std::string view = viewOf(c.flag, c.card, c.version);
        const std::string player = c.player;
        ASSERT_GE(view.size(), player.size());
        EXPECT_EQ(view.substr(view.size() - player.size()), player) << c.version << " " << c.flag;
    }
}

TEST(Texts, NoticesAndHearMessages)
{
    EXPECT_EQ(practice::changePlayerTypeText(3, 14), "(change_player_type 3 14)");
    EXPECT_EQ(practice::changePlayerTypeText(10), "(change_player_type 10)");
    EXPECT_EQ(practice::refereeText(0, "kick_off_l"), "(hear 0 referee kick_off_l)");
    SimPlayer p;
    p.unum_ = 1;
    p.goalie_ = true;
    EXPECT_EQ(practice::playerHearText(12, p, { "TeamA", "TeamB" }, "b0a"),
              "(hear 12 (p \"TeamA\" 1 goalie) \"b0a\")");
}

}
