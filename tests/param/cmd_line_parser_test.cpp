/*
 * Checks command line parsing in its two stages. The constructor turns argv into a list of
 * arguments, splitting "--name=value" on the way; parse() then matches that list against a
 * ParamMap, writes the values through the map's pointers and removes what it used. Whatever is
 * left stays in args(), so another map can be tried on it. The plain tests cover the first stage,
 * and the fixture covers the second by looking at bound members, leftovers and messages.
 */
#include <tulk/param/cmd_line_parser.h>
#include <tulk/param/param_map.h>

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace tulk {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

typedef std::list<std::string> Args;

// Puts a program name in front, because the argv constructor skips the first element; without it
// the first real argument would be lost.
CmdLineParser fromArgv(const std::vector<const char *> & args)
{
    std::vector<const char *> argv(1, "prog");
    argv.insert(argv.end(), args.begin(), args.end());
    return CmdLineParser(static_cast<int>(argv.size()), argv.data(), "");
}

// An argument is split at its first '=' only if it starts with '-', has no quote before the '='
// and has text after it. So "--a=b=c" gives "--a" and "b=c", while "--host=" stays whole. A lone
// "=" is dropped, but an empty argument is kept.
TEST(CmdLineParserTest, SplitsOptionsWrittenWithEquals)
{
    struct Case {
        std::vector<const char *> argv;
        Args args;
    } const cases[] = {
        {{"--port=6002"}, {"--port", "6002"}},
        {{"-p=6002"}, {"-p", "6002"}},
        {{"--name='a=b'"}, {"--name", "'a=b'"}},
        {{"--na'me=x"}, {"--na'me=x"}},
        {{"--na\"me=x"}, {"--na\"me=x"}},
        {{"--name=a'b"}, {"--name", "a'b"}},
        {{"--a=b=c"}, {"--a", "b=c"}},
        {{"="}, {}},
        {{"--host="}, {"--host="}},
        {{"=value"}, {"=value"}},
        {{"name=value"}, {"name=value"}},
        {{"a", "=", "--x", ""}, {"a", "--x", ""}},
    };
    for (const Case & c : cases) {
        const CmdLineParser parser = fromArgv(c.argv);
        EXPECT_EQ(c.args, parser.args()) << c.argv.front();
        // Positional options are collected by parse(), which has not run, so even the plain "a" is
        // not listed yet.
        EXPECT_TRUE(parser.positionalOptions().empty());
    }
}

TEST(CmdLineParserTest, ListConstructorTakesArgumentsAsTheyAre)
{
    const Args args = {"--port=6002", "="};
    EXPECT_EQ(args, CmdLineParser(args, "").args());
}

// With a count of 0 the null argv must not be read; with 1 there is only the program name to skip.
TEST(CmdLineParserTest, ToleratesAnEmptyArgumentVector)
{
    EXPECT_TRUE(CmdLineParser(0, nullptr, "").args().empty());
    const char * argv[] = {"prog", nullptr};
    EXPECT_TRUE(CmdLineParser(1, argv, "").args().empty());
}

TEST(CmdLineParserTest, PrintsEveryRemainingArgumentWithASpace)
{
    std::ostringstream os;
    CmdLineParser(Args{"--x", "1", "pos"}, "").print(os);
    EXPECT_EQ("--x 1 pos ", os.str());
}

// Binds five options to members whose initial values show when an option was not applied. "use" is
// a bool and needs a value, while "debug" is a switch and takes none.
class CmdLineParseTest : public testing::Test {
protected:
    CmdLineParseTest()
    {
        // clang-format off
        M_map.add()("port", "p", &M_port)
            ("host", "", &M_host)
            ("ratio", "r", &M_ratio)
            ("use", "", &M_use)
            ("debug", "d", BoolSwitch(&M_debug));
        // clang-format on
    }

    // Parses args against M_map and returns what was written to std::cerr.
    std::string parse(CmdLineParser & parser, bool expected_result)
    {
        CaptureStderr();
        // In these tests the result is true just where no argument is left over, so a stray
        // positional makes it false without a message.
        EXPECT_EQ(expected_result, parser.parse(M_map));
        return GetCapturedStderr();
    }

    ParamMap M_map;
    int M_port = 6000;
    std::string M_host = "localhost";
    double M_ratio = 1.0;
    bool M_use = false;
    bool M_debug = false;
};

TEST_F(CmdLineParseTest, ConsumesOptionsWithTheirValues)
{
    CmdLineParser parser =
        fromArgv({"--port=6002", "--host", "server", "-r", "-5", "-d", "--use", "on"});
    EXPECT_EQ("", parse(parser, true));
    EXPECT_EQ(6002, M_port);
    EXPECT_EQ("server", M_host);
    EXPECT_EQ(-5.0, M_ratio);
    EXPECT_TRUE(M_use);
    EXPECT_TRUE(M_debug);
    EXPECT_TRUE(parser.args().empty());
    EXPECT_FALSE(parser.failed());
}

TEST_F(CmdLineParseTest, SplitAndSeparateValuesGiveTheSameResult)
{
    CmdLineParser split = fromArgv({"--port=6002"});
    parse(split, true);
    EXPECT_EQ(6002, M_port);
    // Reset so that the second parse has to set the value itself.
    M_port = 0;
    CmdLineParser separate = fromArgv({"--port", "6002"});
    parse(separate, true);
    EXPECT_EQ(6002, M_port);
}

TEST_F(CmdLineParseTest, ReportsAndKeepsBadArguments)
{
    struct Case {
        Args args;
        Args left;
        std::vector<std::string> positional;
        const char * error;
    } const cases[] = {
        {{"--"}, {"--"}, {}, "***ERROR*** CmdLineParser. Empty parameter name\n"},
        {{"-"}, {"-"}, {"-"}, ""},
        {{"--host="}, {"--host="}, {}, ""},
        {{"pos", "--port"},
         {"pos", "--port"},
         {"pos"},
         "***ERROR*** CmdLineParser. Value must be specified for [--port]\n"},
        {{"-p"}, {"-p"}, {}, "***ERROR*** CmdLineParser. Value must be specified for [--p]\n"},
        {{"--port", "x1", "--host", "h"},
         {"--port", "x1"},
         {"x1"},
         "bad lexical cast: source type value could not be interpreted as target  [x1]\n"
         "***ERROR*** CmdLineParser. Invalid option. name=[port] value=[x1]\n"},
        {{"--use", "--debug"},
         {"--use"},
         {},
         "param_map ***ERROR*** Unexpected value string: type bool. [--debug]\n"
         "***ERROR*** CmdLineParser. Invalid option. name=[use] value=[--debug]\n"},
        {{"--unknown", "5", "-z"}, {"--unknown", "5", "-z"}, {"5"}, ""},
    };
    for (const Case & c : cases) {
        CmdLineParser parser(c.args, "");
        // Drops the source line number that follows "param_map:" in the message, so that edits to
        // that source do not break the expected texts.
        const std::string err =
            std::regex_replace(parse(parser, false), std::regex("param_map:[0-9]+"), "param_map");
        EXPECT_EQ(c.error, err) << c.args.front();
        EXPECT_EQ(c.left, parser.args()) << c.args.front();
        EXPECT_EQ(c.positional, parser.positionalOptions()) << c.args.front();
        // failed() is about leftovers that are not positional. For "pos --port" two are left and
        // one is positional, so it is true; for a lone "-" both counts are 1, so it is false
        // although parse() returned false.
        EXPECT_EQ(c.left.size() != c.positional.size(), parser.failed());
    }
    // The cases share one map, so the values set by "--host h" and "--debug" are still there after
    // the loop.
    EXPECT_EQ("h", M_host);
    EXPECT_TRUE(M_debug);
}

TEST_F(CmdLineParseTest, RejectedValueIsTriedAsTheNextOption)
{
    // "-d" is no bool word, so "--use" is refused and stays, and "-d" is then read as an option of
    // its own.
    CmdLineParser parser(Args{"--host", "x", "--use", "-d"}, "");
    CaptureStderr();
    parser.parse(M_map);
    GetCapturedStderr();
    EXPECT_EQ("x", M_host);
    EXPECT_TRUE(M_debug);
    EXPECT_EQ(Args({"--use"}), parser.args());
}

TEST_F(CmdLineParseTest, GroupsConsumeTheirOwnOptionsInTurn)
{
    bool help = false;
    std::string config;
    ParamMap system("System options");
    system.add()("help", "", BoolSwitch(&help))("coach-config", "", &config);

    CmdLineParser parser = fromArgv({"--port", "6003", "--coach-config=c.conf", "file", "-d"});
    EXPECT_FALSE(parser.parse(system));
    EXPECT_EQ("c.conf", config);
    EXPECT_EQ(Args({"--port", "6003", "file", "-d"}), parser.args());
    EXPECT_TRUE(parser.failed());
    EXPECT_EQ(6000, M_port);

    EXPECT_EQ("", parse(parser, false));
    EXPECT_EQ(6003, M_port);
    EXPECT_TRUE(M_debug);
    EXPECT_EQ(Args({"file"}), parser.args());
    // The list holds the leftovers of the second pass alone. In the first pass 6003 was a loose
    // value as well, because "--port" was unknown to that map.
    EXPECT_EQ(std::vector<std::string>({"file"}), parser.positionalOptions());
    EXPECT_FALSE(parser.failed());
}

TEST_F(CmdLineParseTest, NamespacePrefixSelectsLongNames)
{
    // "coach::port" stands for the long name "port". A bare prefix leaves an empty name and is
    // reported, and "--host" still works beside the prefixed form.
    CmdLineParser parser(Args{"coach::port", "7000", "coach::", "--host", "h"}, "coach");
    EXPECT_EQ("***ERROR*** CmdLineParser. Empty parameter name\n", parse(parser, false));
    EXPECT_EQ(7000, M_port);
    EXPECT_EQ("h", M_host);
    EXPECT_EQ(Args({"coach::"}), parser.args());
}

}  // namespace
}  // namespace tulk
