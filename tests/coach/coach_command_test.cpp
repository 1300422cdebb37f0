/*
 * Builds coach commands, writes them out as text and compares that text, the name and the type
 * with the exact expected values. A command reaches its string through text(), which streams
 * toStr(). Where input may be refused, the whole construction and writing run inside capture(), so
 * that the reports on standard error are checked together with the text. Refused input shows up as
 * a missing part or an empty text plus a report.
 */
#include <tulk/coach/coach_command.h>

#include <tulk/common/player_param.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace tulk;

namespace {

std::string text(const CoachCommand & com)
{
    std::ostringstream os;
    com.toStr(os);
    return os.str();
}

struct Written {
    std::string out;
    std::string err;
};

// Build the command inside f: a report may come from the constructor as well as from toStr(), and
// one written before the capture starts would be missed. f must not capture standard error itself,
// since gtest allows a single capture at a time.
template <typename F>
Written capture(F f)
{
    testing::internal::CaptureStderr();
    Written w;
    w.out = f();
    w.err = testing::internal::GetCapturedStderr();
    return w;
}

}  // namespace

TEST(CoachCommandTest, PlainCommandTexts)
{
    struct Case {
        std::string expected;
        std::string name;
        CoachCommand::Type type;
        std::string actual;
        std::string actual_name;
        CoachCommand::Type actual_type;
    };
    // The commands passed in are temporaries that die at the end of their array element, so the
    // row copies text and name into strings instead of keeping a reference to the command.
    auto row = [](const CoachCommand & c, const std::string & expected, const std::string & name,
                  CoachCommand::Type type) {
        return Case{expected, name, type, text(c), c.name(), c.type()};
    };
    const std::string msg = "(info hello)";
    const Case cases[] = {
        row(CoachByeCommand(), "(bye)", "bye", CoachCommand::BYE),
        row(CoachCheckBallCommand(), "(check_ball)", "check_ball", CoachCommand::CHECK_BALL),
        row(CoachLookCommand(), "(look)", "look", CoachCommand::LOOK),
        row(CoachTeamNamesCommand(), "(team_names)", "team_names", CoachCommand::TEAM_NAMES),
        row(CoachEyeCommand(true), "(eye on)", "eye", CoachCommand::EYE),
        row(CoachEyeCommand(false), "(eye off)", "eye", CoachCommand::EYE),
        row(CoachCompressionCommand(5), "(compression 5)", "compression",
            CoachCommand::COMPRESSION),
        row(CoachCompressionCommand(0), "(compression 0)", "compression",
            CoachCommand::COMPRESSION),
        row(CoachDoneCommand(), "(done)", "done", CoachCommand::DONE),
        row(CoachSayCommand(msg), "(say (info hello))", "say", CoachCommand::SAY),
        row(CoachChangePlayerTypeCommand(4, 2), "(change_player_type 4 2)", "change_player_type",
            CoachCommand::CHANGE_PLAYER_TYPE),
    };
    for (const Case & c : cases) {
        EXPECT_EQ(c.expected, c.actual);
        EXPECT_EQ(c.name, c.actual_name);
        EXPECT_EQ(c.type, c.actual_type);
    }
}

TEST(CoachCommandTest, InitTextWithAndWithoutCoachName)
{
    // The version is written without padding zeros: 9.4 gives "9.4" and 13.0 gives "13". An empty
    // coach name drops its field together with the blank before it.
    EXPECT_EQ("(init TAMBER_base Coach_base (version 9.4))",
              text(CoachInitCommand("TAMBER_base", 9.4, "Coach_base")));
    EXPECT_EQ("(init TAMBER_base (version 9.4))", text(CoachInitCommand("TAMBER_base", 9.4, "")));
    EXPECT_EQ("(init TeamA (version 13))", text(CoachInitCommand("TeamA", 13.0, "")));
    CoachInitCommand init("a", 9.4, "");
    EXPECT_EQ("init", init.name());
    EXPECT_EQ(CoachCommand::INIT, init.type());
}

TEST(CoachCommandTest, ChangePlayerTypeRefusesUnknownTypes)
{
    // Valid type ids run from 0 to types - 1, so -1 and types are the nearest refused values and
    // types - 1 is the last accepted one.
    const int types = PlayerParam::i().playerTypes();
    ASSERT_GT(types, 1);

    Written w = capture([] { return text(CoachChangePlayerTypeCommand(3, -1)); });
    EXPECT_EQ("", w.out);
    EXPECT_EQ("CoachChangePlayerTypeCommand: illegal type Id-1\n", w.err);

    w = capture([types] { return text(CoachChangePlayerTypeCommand(3, types)); });
    EXPECT_EQ("", w.out);
    EXPECT_EQ("CoachChangePlayerTypeCommand: illegal type Id" + std::to_string(types) + "\n",
              w.err);

    w = capture([types] { return text(CoachChangePlayerTypeCommand(3, types - 1)); });
    EXPECT_EQ("(change_player_type 3 " + std::to_string(types - 1) + ")", w.out);
    EXPECT_EQ("", w.err);
}

TEST(CoachCommandTest, ChangePlayerTypesOverwritesRepeatedPlayer)
{
    ASSERT_GT(PlayerParam::i().playerTypes(), 5);
    // Player 2 comes twice, so type 5 replaces type 1 and one report is written. The expected
    // order, 2 before 3, fits sorting by number as well as keeping the first position.
    const std::vector<std::pair<int, int>> pairs = {{2, 1}, {3, 4}, {2, 5}};
    Written w = capture([&pairs] {
        CoachChangePlayerTypesCommand com(pairs);
        EXPECT_EQ("change_player_types", com.name());
        EXPECT_EQ(CoachCommand::CHANGE_PLAYER_TYPES, com.type());
        return text(com);
    });
    EXPECT_EQ("(change_player_types (2 5)(3 4))", w.out);
    EXPECT_EQ("CoachChangePlayerTypesCommand::add() unum 2 is already registered. overwritten.\n",
              w.err);
}

TEST(CoachCommandTest, ChangePlayerTypesRefusesBadPairs)
{
    const int types = PlayerParam::i().playerTypes();
    // The constructor's pair (0, 1) is reported with the add() prefix like the later ones. 0 and
    // 12 lie just outside the player numbers 1 to 11. A refused pair leaves no entry and does not
    // stop the next add(), so (7 1) remains alone.
    Written w = capture([types] {
        CoachChangePlayerTypesCommand com(0, 1);
        com.add(12, 1);
        com.add(5, -1);
        com.add(5, types);
        com.add(7, 1);
        return text(com);
    });
    EXPECT_EQ("(change_player_types (7 1))", w.out);
    EXPECT_EQ(
        "CoachChangePlayerTypesCommand::add() Illegal player number 0\n"
        "CoachChangePlayerTypesCommand::add() Illegal player number 12\n"
        "CoachChangePlayerTypesCommand::add() Illegal player type id -1\n"
        "CoachChangePlayerTypesCommand::add() Illegal player type id "
            + std::to_string(types) + "\n",
        w.err);
}

TEST(CoachCommandTest, ChangePlayerTypesWithoutPairsWritesNothing)
{
    Written w = capture(
        [] { return text(CoachChangePlayerTypesCommand(std::vector<std::pair<int, int>>())); });
    EXPECT_EQ("", w.out);
    EXPECT_EQ("CoachChangePlayerTypesCommand::toStr()  Empty data!\n", w.err);
}

TEST(CoachCommandTest, TeamGraphicTileText)
{
    CoachTeamGraphicCommand com(3, 0, {"ab", "cd"});
    EXPECT_EQ("(team_graphic (3 0 \"ab\" \"cd\"))", text(com));
    EXPECT_EQ("team_graphic", com.name());
    EXPECT_EQ(CoachCommand::TEAM_GRAPHIC, com.type());
}

TEST(CoachCommandTest, TeamGraphicCutsOversizedTile)
{
    // Both limits are passed by one: the first line has 9 characters and is cut to 8, and there
    // are 9 lines, so "h" is dropped. Each excess is reported once.
    const std::vector<std::string> lines = {"123456789", "a", "b", "c", "d", "e", "f", "g", "h"};
    Written w = capture([&lines] { return text(CoachTeamGraphicCommand(1, 2, lines)); });
    EXPECT_EQ("(team_graphic (1 2 \"12345678\" \"a\" \"b\" \"c\" \"d\" \"e\" \"f\" \"g\"))", w.out);
    EXPECT_EQ("team_graphic: xpm over flow\nteam_graphic: xpm line over flow\n", w.err);
}
