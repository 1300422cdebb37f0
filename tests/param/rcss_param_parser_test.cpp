/*
 * Feeds server_param messages, both well-formed and damaged, to RCSSParamParser and checks the
 * values left in a ParamMap together with the text written to std::cerr. The fixture binds the
 * map's names to its own fields, so a pair that was applied shows up directly in a field and one
 * that was not leaves the default there. Most tests go through the fixture's parse(), which
 * captures the error stream around construction and application, so an empty returned string means
 * that nothing was reported. The shape of a parameter name is checked separately through
 * isParamName.
 */
#include <tulk/param/param_map.h>
#include <tulk/param/rcss_param_parser.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace tulk {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Start of the report for a number that cannot be converted; the tests append the rejected text in
// square brackets.
const std::string BAD_CAST =
    "bad lexical cast: source type value could not be interpreted as target";

class RCSSParamParserTest : public testing::Test {
protected:
    // The body runs after the default member initialisers, so the addresses stored in the map
    // belong to fields that already hold their defaults.
    RCSSParamParserTest()
    {
        // clang-format off
        M_map.add()("goal_width", "", &M_goal_width)
            ("audio_cut_dist", "", &M_audio_cut_dist)
            ("coach_port", "", &M_coach_port)
            ("team_l_start", "", &M_team_l_start)
            ("coach_msg_file", "", &M_coach_msg_file)
            ("log_date_format", "", &M_log_date_format)
            ("auto_mode", "", &M_auto_mode)
            ("synch_see_offset", "", &M_synch_see_offset)
            ("old_coach_hear", "", BoolSwitch(&M_old_coach_hear));
        // clang-format on
    }

    // Builds a parser from msg, applies it and returns what went to std::cerr.
    std::string parse(const char * msg, bool expected_result)
    {
        // Capturing starts before the parser is constructed, so reports from its constructor are
        // included as well. gtest allows one capture of a stream at a time, so each start needs
        // its GetCapturedStderr before the next.
        CaptureStderr();
        RCSSParamParser parser(msg);
        // EXPECT is required here, since gtest's ASSERT macros return without a value and do not
        // compile in a function returning a string.
        EXPECT_EQ(expected_result, parser.parse(M_map)) << msg;
        return GetCapturedStderr();
    }

    ParamMap M_map;
    // The defaults differ from what most messages set, for example 7.0 against 14.02, so an
    // unapplied pair can be told from an applied one.
    double M_goal_width = 7.0;
    double M_audio_cut_dist = 0.0;
    int M_coach_port = 0;
    std::string M_team_l_start = "left";
    std::string M_coach_msg_file = "file";
    std::string M_log_date_format;
    bool M_auto_mode = false;
    int M_synch_see_offset = 0;
    bool M_old_coach_hear = true;
};

TEST_F(RCSSParamParserTest, AppliesNumbersAndQuotedTexts)
{
    EXPECT_EQ("", parse("(server_param (goal_width 14.02)(team_l_start \"\")"
                        "(coach_msg_file \"a b\")(audio_cut_dist 50)(coach_port 6001)"
                        "(log_date_format \"%Y%m%d%H%M%S-\")(auto_mode 1)"
                        "(old_coach_hear off))",
                        true));
    // Exact comparison is intended: the text 14.02 has to give the same double as the literal.
    EXPECT_EQ(14.02, M_goal_width);
    EXPECT_EQ("", M_team_l_start);
    EXPECT_EQ("a b", M_coach_msg_file);
    EXPECT_EQ(50.0, M_audio_cut_dist);
    EXPECT_EQ(6001, M_coach_port);
    EXPECT_EQ("%Y%m%d%H%M%S-", M_log_date_format);
    EXPECT_TRUE(M_auto_mode);
    EXPECT_FALSE(M_old_coach_hear);
}

TEST_F(RCSSParamParserTest, ReadsTheServersRecordedMessage)
{
    std::ifstream fin(TULK_SOURCE_DIR "/../shared/protocol-sample-sync-v9.txt");
    std::string line;
    bool found = false;
    // Testing found first keeps the matching line; another getline would overwrite it. If the file
    // cannot be opened, getline fails at once and the test is skipped.
    while (!found && std::getline(fin, line)) {
        found = line.find("(server_param ") != std::string::npos;
    }
    if (!found) {
        GTEST_SKIP() << "no recorded server message";
    }
    // Drops whatever stands before the opening bracket, since the parser expects the message to
    // begin there.
    const std::string msg = line.substr(line.find("(server_param "));
    const std::string err = parse(msg.c_str(), true);
    EXPECT_EQ(6001, M_coach_port);
    EXPECT_TRUE(M_auto_mode);
    EXPECT_EQ("", M_team_l_start);
    EXPECT_EQ(14.02, M_goal_width);
    // Keys this map does not hold, such as back_passes, are skipped quietly.
    EXPECT_EQ("", err);
}

// A well-formed name the map does not hold (new_param) belongs to a newer
// server and is skipped quietly; a missing name and bad values are reported.
TEST_F(RCSSParamParserTest, ReportsBadPairsAndAppliesTheOthers)
{
    // One space separates name and value, and further spaces belong to the value: "goal_width
    // 14.02" yields " 14.02", and "6001 " keeps its trailing space. Neither converts to a number,
    // yet the parse as a whole still returns true.
    const std::string err = parse(
        "(server_param (goal_width  14.02)(coach_port 6001 )"
        "(new_param 3)(audio_cut_dist 50)( 1)(auto_mode maybe))",
        true);
    // The reports come in the order of the pairs. The digits after "param_map:" are cut out of the
    // captured text, so the expectation does not depend on them.
    EXPECT_EQ(BAD_CAST + "  [ 14.02]\n"
              "***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
              "name=[goal_width] value=[ 14.02]\n"
              + BAD_CAST + "  [6001 ]\n"
              "***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
              "name=[coach_port] value=[6001 ]\n"
              "***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
              "name=[] value=[1]\n"
              "param_map ***ERROR*** Unexpected value string: type bool. [maybe]\n"
              "***ERROR*** RCSSParamParser. unknown parameter name or invalid value. "
              "name=[auto_mode] value=[maybe]\n",
              std::regex_replace(err, std::regex("param_map:[0-9]+"), "param_map"));
    EXPECT_EQ(7.0, M_goal_width);
    EXPECT_EQ(0, M_coach_port);
    EXPECT_EQ(50.0, M_audio_cut_dist);
}

// The accepted names start with a lower-case letter and go on with lower-case letters, digits or
// underscores. An empty name, a leading digit or underscore, a capital, a hyphen, a space, a
// bracket and a quote are each refused.
TEST(ParamName, ShapeOfAServerKey)
{
    const struct {
        const char * name;
        bool expected;
    } cases[] = {
        {"allow_mult_default_type", true},
        {"catchable_area_l_stretch_max", true},
        {"x9", true},
        {"", false},
        {"9lives", false},
        {"_x", false},
        {"Goal_width", false},
        {"goal-width", false},
        {"goal width", false},
        {"(goal", false},
        {"goal\"", false},
    };
    for (const auto & c : cases) {
        EXPECT_EQ(c.expected, isParamName(c.name)) << c.name;
    }
}

// Brackets between quotes do not end the pair. A backslash is removed only before the quote
// character that delimits the value: 'x\'y' becomes x'y, while "it\'s" keeps its backslash.
TEST_F(RCSSParamParserTest, QuotedValuesAreReadWhole)
{
    EXPECT_EQ("", parse("(server_param (coach_msg_file \"a) (b\")(team_l_start 'x\\'y')"
                        "(log_date_format \"it\\'s\")(goal_width 3))",
                        true));
    EXPECT_EQ("a) (b", M_coach_msg_file);
    EXPECT_EQ("x'y", M_team_l_start);
    EXPECT_EQ("it\\'s", M_log_date_format);
    EXPECT_EQ(3.0, M_goal_width);
}

// A name can be cut off by a closing bracket, as in (flag), or by the opening bracket of the next
// pair, as in (x(coach_port 6001). In the second case the pair that follows must still be read.
TEST_F(RCSSParamParserTest, PairWithoutValueIsReportedAndCostsOnlyItself)
{
    const char * const msg = "(server_param (flag)(goal_width 3)(x(coach_port 6001)(auto_mode))";
    EXPECT_EQ(
        std::string("***ERROR*** RCSSParamParser. Failed to parse parameter value for [flag] in ")
            + msg + "\n"
            + "***ERROR*** RCSSParamParser. Failed to parse parameter value for [x] in " + msg
            + "\n"
            + "***ERROR*** RCSSParamParser. Failed to parse parameter value for [auto_mode] in "
            + msg + "\n",
        parse(msg, true));
    EXPECT_EQ(3.0, M_goal_width);
    EXPECT_EQ(6001, M_coach_port);
    EXPECT_FALSE(M_auto_mode);
}

// The quotes around hi are escaped, so the value runs on past the bracket after them and ends at
// the last, unescaped quote.
TEST_F(RCSSParamParserTest, EscapedQuoteStaysInsideTheValue)
{
    EXPECT_EQ("", parse("(server_param (coach_msg_file \"say \\\"hi\\\")\")(goal_width 3))", true));
    EXPECT_EQ("say \"hi\")", M_coach_msg_file);
    EXPECT_EQ(3.0, M_goal_width);
}

// A single quote directly before the closing bracket opens no string. The default "left" shows
// that the empty value was really written.
TEST_F(RCSSParamParserTest, LoneQuoteCharacterBecomesEmpty)
{
    EXPECT_EQ("", parse("(server_param (team_l_start ')(coach_msg_file \"\"))", true));
    EXPECT_EQ("", M_team_l_start);
    EXPECT_EQ("", M_coach_msg_file);
}

TEST_F(RCSSParamParserTest, MessagesWithoutPairsChangeNothing)
{
    EXPECT_EQ("", parse("(server_param)", false));
    EXPECT_EQ("", parse("  ( server_param   ", false));
    // Without a space after the tag the first pair is lost together with the tag. Alone it leaves
    // nothing to apply and the result is false; with a second pair, that one is applied.
    EXPECT_EQ("", parse("(server_param(goal_width 14.02))", false));
    EXPECT_EQ(7.0, M_goal_width);
    EXPECT_EQ("", parse("(server_param(goal_width 14.02)(coach_port 6001))", true));
    EXPECT_EQ(7.0, M_goal_width);
    EXPECT_EQ(6001, M_coach_port);
}

// Well-formed pairs in front of the damage must not be applied either: (goal_width 1) precedes it
// in several cases.
TEST_F(RCSSParamParserTest, StructuralDamageDropsEveryPair)
{
    struct Case {
        const char * msg;
        const char * error;
    } const cases[] = {
        {"", "Failed to parse parameter type name. \n"},
        {"   ", "Failed to parse parameter type name.    \n"},
        {"(", "Failed to parse parameter type name. (\n"},
        {"( ", "Failed to parse parameter type name. ( \n"},
        {"server_param (goal_width 1)",
         "Failed to parse parameter type name. server_param (goal_width 1)\n"},
        {"(server_param (goal_width 1)(coach_port",
         "Failed to parse parameter name. (server_param (goal_width 1)(coach_port\n"},
        {"(server_param (goal_width 1)(coach_port 6001",
         "Failed to parse parameter value for [coach_port] in "
         "(server_param (goal_width 1)(coach_port 6001\n"},
        {"(server_param (goal_width 1)(coach_msg_file \"abc)",
         "Failed to parse string parameter value for [coach_msg_file] in "
         "(server_param (goal_width 1)(coach_msg_file \"abc)\n"},
    };
    for (const Case & c : cases) {
        EXPECT_EQ(std::string("***ERROR*** RCSSParamParser. ") + c.error, parse(c.msg, false));
    }
    // One check after the loop is enough, because any case that applied its pair would have left 1
    // here.
    EXPECT_EQ(7.0, M_goal_width);
    // A null message is reported like an empty one.
    EXPECT_EQ("***ERROR*** RCSSParamParser. Failed to parse parameter type name. \n",
              parse(nullptr, false));
}

TEST_F(RCSSParamParserTest, EveryTruncationOfAMessageIsHandled)
{
    const std::string msg =
        "(server_param (goal_width 14.02)(team_l_start '')"
        "(coach_msg_file \"a) b\")(auto_mode ')(coach_port 6001))";
    // The bound is inclusive, so the last round parses the whole message. Results of the shorter
    // pieces are not checked; they only have to be processed without a crash.
    for (std::string::size_type len = 0; len <= msg.size(); ++len) {
        const std::string part = msg.substr(0, len);
        CaptureStderr();
        RCSSParamParser parser(part.c_str());
        parser.parse(M_map);
        GetCapturedStderr();
    }
    EXPECT_EQ(6001, M_coach_port);
    EXPECT_EQ("a) b", M_coach_msg_file);
}

// A tag of 40 letters must neither be reported nor keep the pair behind it from being applied.
TEST_F(RCSSParamParserTest, LongTagIsCutAfter31Characters)
{
    const std::string tag(40, 't');
    const std::string msg = "(" + tag + " (goal_width 2))";
    EXPECT_EQ("", parse(msg.c_str(), true));
    EXPECT_EQ(2.0, M_goal_width);
}

}  // namespace
}  // namespace tulk
