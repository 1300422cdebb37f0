/*
 * Writes small XPM files to the test temp directory, runs readXpmStrings() on them and compares
 * the strings it collects and the message it leaves. A good read returns true and adds to the
 * caller's vector; a bad one returns false and sets the message. The size limit is tried from both
 * sides, to the exact byte.
 */
#include <tulk/common/xpm_file.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace tulk {
namespace {

// The stream closes as the function returns, so a reader then sees the whole text. Binary mode
// keeps the bytes as given, a zero byte included.
std::string writeFile(const std::string & name, const std::string & text)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path.c_str(), std::ios::binary);
    out << text;
    return path;
}

TEST(XpmFileTest, StringsInOrderOutsideComments)
{
    const std::string path = writeFile("xpm_file_test.xpm",
                                       "/* XPM */\nstatic const char * logo[] = {\n"
                                       "/* \"not a string\" */\n\"8 8 1 1\",\n\"a c #000000\",\n"
                                       "\"\", \"aaaaaaaa\"};\n");
    // One string is there beforehand, to show that the strings read are appended and do not
    // replace it.
    std::vector<std::string> strings = {"kept"};
    std::string problem;
    EXPECT_TRUE(readXpmStrings(path, &strings, &problem)) << problem;
    std::remove(path.c_str());
    const std::vector<std::string> expected = {"kept", "8 8 1 1", "a c #000000", "", "aaaaaaaa"};
    EXPECT_EQ(expected, strings);
}

TEST(XpmFileTest, FilesThatCannotBeUsedSayWhy)
{
    // The text is a std::string because one case holds a zero byte: its length of 10 is given
    // outright, or the literal would end after four characters.
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"", "holds no XPM strings"},
        {"static char * logo[] = {};", "holds no XPM strings"},
        {"\"8 8 1 1\", \"a c #0", "truncated: a string is not closed"},
        {"\"8 8 1 1\", \"a c #0\n\", ", "truncated: a string is not closed"},
        {"\"8 8 1 1\", /* rows", "truncated: a comment is not closed"},
        {std::string("\"8 8\0 1 1\"", 10), "not a text file"},
        {"\"" + std::string(MAX_XPM_FILE_SIZE, 'a') + "\"", "larger than 1048576 bytes"},
    };
    for (const auto & c : cases) {
        const std::string path = writeFile("xpm_file_test_bad.xpm", c.text);
        std::vector<std::string> strings;
        std::string problem;
        EXPECT_FALSE(readXpmStrings(path, &strings, &problem)) << c.problem;
        EXPECT_EQ(c.problem, problem);
        std::remove(path.c_str());
    }
}

// The file is read a block at a time: every byte up to the limit arrives,
// one byte more is too many.
TEST(XpmFileTest, FileOfTheLargestSizeIsReadWhole)
{
    for (const long size : {MAX_XPM_FILE_SIZE, MAX_XPM_FILE_SIZE + 1}) {
        // Two quotes and the final b take three bytes: 1048573 times a, the b and the quotes make
        // 1048576. A lost last byte would show.
        const std::string row = std::string(static_cast<std::size_t>(size) - 3, 'a') + "b";
        const std::string path = writeFile("xpm_file_test_large.xpm", "\"" + row + "\"");
        std::vector<std::string> strings;
        std::string problem;
        const bool read = readXpmStrings(path, &strings, &problem);
        std::remove(path.c_str());
        if (size == MAX_XPM_FILE_SIZE) {
            EXPECT_TRUE(read) << problem;
            EXPECT_EQ(std::vector<std::string>{row}, strings);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ("larger than 1048576 bytes", problem);
        }
    }
}

TEST(XpmFileTest, MissingFileAndDirectory)
{
    std::vector<std::string> strings;
    std::string problem;
    EXPECT_FALSE(readXpmStrings(testing::TempDir() + "no-such-logo.xpm", &strings, &problem));
    EXPECT_EQ("cannot be opened: No such file or directory", problem);
    // On Linux a directory can be opened for reading and only the read fails, hence the other
    // message.
    EXPECT_FALSE(readXpmStrings(testing::TempDir(), &strings, &problem));
    EXPECT_EQ("cannot be read", problem);
    EXPECT_TRUE(strings.empty());
}

}  // namespace
}  // namespace tulk
