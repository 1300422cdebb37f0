/*
 * Checks the reading of configuration files through a real temporary file. The fixture's parse()
 * writes the given text, reads it back with ':' and '=' as delimiters into a map bound to the
 * fixture's members, and returns what was printed. The tests then compare the members and the
 * messages. Bad lines are reported with their number and skipped, and the result of parse() still
 * says true for them.
 */
#include <tulk/param/conf_file_parser.h>
#include <tulk/param/param_map.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>

namespace tulk {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

const std::string BAD_CAST =
    "bad lexical cast: source type value could not be interpreted as target";

class ConfFileParserTest : public testing::Test {
protected:
    ConfFileParserTest()
        : M_path(testing::TempDir() + "conf_file_parser_test_" + std::to_string(getpid()) + ".conf")
    {
        // clang-format off
        M_map.add()("host", "h", &M_host)
            ("port", "", &M_port)
            ("ratio", "", &M_ratio)
            ("use", "", &M_use)
            ("debug", "", BoolSwitch(&M_debug));
        // clang-format on
    }

    ~ConfFileParserTest() override { std::remove(M_path.c_str()); }

    // Writes text to the test file, parses it and returns std::cerr's text.
    std::string parse(const std::string & text, const std::string & name_space = "",
                      bool expected_result = true)
    {
        // Binary mode keeps "\r\n" and NUL bytes as they are. The temporary stream is closed at
        // the end of this statement, so the whole text is on disk before the parser opens the
        // file.
        std::ofstream(M_path.c_str(), std::ios::binary) << text;
        ConfFileParser parser(M_path, ":=", name_space);
        CaptureStderr();
        EXPECT_EQ(expected_result, parser.parse(M_map));
        return GetCapturedStderr();
    }

    const std::string M_path;
    ParamMap M_map;
    std::string M_host = "localhost";
    int M_port = 6000;
    double M_ratio = 1.0;
    bool M_use = false;
    bool M_debug = false;
};

TEST_F(ConfFileParserTest, ReadsEveryAcceptedLineForm)
{
    // A blank separates name and value as well as ':' or '=' does, and words after the first value
    // are ignored, so ratio becomes 2.5. The last line uses the short name "h"; host stays
    // "server", because short names do not count here.
    const std::string err = parse(
        "host : server\n"
        "port=6002\n"
        "\tratio \t 2.5 trailing words\n"
        "debug\n"
        "use:on\r\n"
        "# port 1\n"
        "  ; port 2\n"
        "// port 3\n"
        "\n"
        "   \t\n"
        " = \n"
        "unknown 5\n"
        "h other");
    EXPECT_EQ("", err);
    EXPECT_EQ("server", M_host);
    EXPECT_EQ(6002, M_port);
    EXPECT_EQ(2.5, M_ratio);
    EXPECT_TRUE(M_debug);
    EXPECT_TRUE(M_use);
}

TEST_F(ConfFileParserTest, LastLineWithoutNewlineIsRead)
{
    EXPECT_EQ("", parse("port 7000"));
    EXPECT_EQ(7000, M_port);
}

TEST_F(ConfFileParserTest, ReportsRejectedValuesWithTheirLineAndGoesOn)
{
    const std::string err = parse(
        "port 1\n"
        "port=1=2\n"
        "use\n"
        "ratio x\n"
        "host=h\n");
    EXPECT_EQ(BAD_CAST + "  [1=2]\n"
              "***ERROR*** ConfFileParser. Parse error at line 2 name=[port] value=[1=2]\n"
              "***ERROR*** ConfFileParser. Parse error at line 3 name=[use] value=[]\n"
              + BAD_CAST + "  [x]\n"
              "***ERROR*** ConfFileParser. Parse error at line 4 name=[ratio] value=[x]\n",
              err);
    EXPECT_EQ(1, M_port);
    EXPECT_EQ(1.0, M_ratio);
    EXPECT_FALSE(M_use);
    EXPECT_EQ("h", M_host);
}

TEST_F(ConfFileParserTest, MissingFileIsReportedAndChangesNothing)
{
    const std::string path = M_path + ".missing";
    ConfFileParser parser(path, ":=", "");
    CaptureStderr();
    EXPECT_FALSE(parser.parse(M_map));
    EXPECT_EQ("***ERROR*** ConfFileParser. Failed to open config file [" + path + "]\n",
              GetCapturedStderr());
    EXPECT_EQ(6000, M_port);
}

TEST_F(ConfFileParserTest, UnreadableFileIsReported)
{
    const std::string dir = testing::TempDir();
    ConfFileParser parser(dir, ":=", "");
    CaptureStderr();
    // On Linux a directory can be opened as a stream but not read, so the parser stops before the
    // end of file and reports that, yet returns true.
    EXPECT_TRUE(parser.parse(M_map));
    EXPECT_EQ("***ERROR*** ConfFileParser. Parser did not reach the end of file. [" + dir + "]\n",
              GetCapturedStderr());
}

TEST_F(ConfFileParserTest, NamespaceSelectsItsOwnLines)
{
    // Only the first two lines belong to "coach", with blanks allowed around the name and the
    // "::". The others, unprefixed "ratio 4" included, are passed over without a message.
    const std::string err = parse(
        "coach::port 7000\n"
        "  coach :: host = h\n"
        "player::ratio 3\n"
        "ratio 4\n"
        "coachx::use on\n"
            + std::string(300, 'c') + "::use on\n",
        "coach");
    EXPECT_EQ("", err);
    EXPECT_EQ(7000, M_port);
    EXPECT_EQ("h", M_host);
    EXPECT_EQ(1.0, M_ratio);
    EXPECT_FALSE(M_use);
}

TEST_F(ConfFileParserTest, SurvivesOddBytesAndLongLines)
{
    std::string text = std::string(100000, 'x') + " 1\n";
    // The explicit length keeps the bytes after the embedded NUL; a plain literal would end at
    // "port".
    text += std::string("port\0 5\n", 8);
    text += "port " + std::string(5000, '9') + "\n";
    text += ":\n=\n::\nport 8\n";
    const std::string err = parse(text);
    EXPECT_NE(std::string::npos, err.find("Parse error at line 3 name=[port]"));
    EXPECT_EQ(8, M_port);
}

}  // namespace
}  // namespace tulk
