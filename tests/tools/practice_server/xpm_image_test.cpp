// The practice server's own XPM reading, which judges the coach's tiles.

#include "tools/practice_server/xpm_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using practice::XpmImage;

std::vector<std::string> twoByOne(const std::string & row)
{
    // Width 2, height 1, two colours, one character per pixel. The second colour has two spaces
    // before its c, yet its pixel is expected as "c #00ff00", so the spaces after the character
    // are not part of the colour.
    return {"2 1 2 1", "a c #ff0000", "b  c #00ff00", row};
}

TEST(XpmImageTest, PixelsAreTheirColoursNotTheirCharacters)
{
    XpmImage image;
    std::string problem;
    ASSERT_TRUE(practice::readXpm(twoByOne("ab"), &image, &problem)) << problem;
    EXPECT_EQ(image.width_, 2);
    EXPECT_EQ(image.height_, 1);
    EXPECT_EQ(image.pixel(0, 0), "c #ff0000");
    EXPECT_EQ(image.pixel(1, 0), "c #00ff00");

    // The same picture with other characters and the colours listed in reverse: y is red and x
    // green, so "yx" must give the same pixels as "ab" above.
    XpmImage renamed;
    ASSERT_TRUE(
        practice::readXpm({"2 1 2 1", "x c #00ff00", "y c #ff0000", "yx"}, &renamed, &problem));
    EXPECT_EQ(renamed.pixels_, image.pixels_);
}

TEST(XpmImageTest, MalformedImagesAreRefused)
{
    // Each case breaks one rule: too few or too many fields in the values line, two characters per
    // pixel, a missing or empty colour line, a row too long or absent, a character without a
    // colour. The problem texts count colours and rows from 1.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "bad values line"},
        {{"2 1 2"}, "bad values line"},
        {{"2 1 2 2"}, "bad values line"},
        {{"2 1 2 1 x"}, "bad values line"},
        {{"2 1 2 1", "a c red"}, "colour 2 missing"},
        {{"2 1 2 1", "a c red", ""}, "colour 2 missing"},
        {twoByOne("abc"), "pixel row 1 missing or of another width"},
        {{"2 2 2 1", "a c #ff0000", "b c #00ff00", "ab"},
         "pixel row 2 missing or of another width"},
        {twoByOne("ac"), "pixel row 1 uses an undefined colour"},
    };
    for (const auto & c : cases) {
        XpmImage image;
        std::string problem;
        EXPECT_FALSE(practice::readXpm(c.first, &image, &problem)) << c.second;
        EXPECT_EQ(problem, c.second);
    }
}

TEST(XpmImageTest, QuotedStringsSkipCommentsAndNeedClosing)
{
    std::vector<std::string> strings;
    // The quoted word inside the comment is skipped, while the empty pair of quotes still yields
    // an empty string.
    EXPECT_TRUE(practice::quotedStrings("x /* \"no\" */ \"a\", \"\" \"b c\"", 0, &strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "", "b c"}));
    // This input ends inside a string and the next one inside a comment; both are refused.
    EXPECT_FALSE(practice::quotedStrings("\"a\" \"b", 0, &strings));
    EXPECT_FALSE(practice::quotedStrings("\"a\" /* b", 0, &strings));
}

TEST(XpmImageTest, FilesLargerThanTheLimitAreRefused)
{
    const std::string path = testing::TempDir() + "xpm_image_test.xpm";
    // The temporary stream closes at the end of the statement, so the rows below can reopen the
    // file. They need append mode, as a plain open would empty it each time.
    std::ofstream(path.c_str()) << "\"16 8 1 1\" \"a c red\"";
    for (int r = 0; r < 8; ++r) {
        std::ofstream(path.c_str(), std::ios::app) << " \"aaaaaaaaaaaaaaaa\"";
    }
    XpmImage image;
    std::string problem;
    // The limits are inclusive: an image of exactly 16 x 8 passes. With 8 x 8 the height still
    // fits and the width alone causes the refusal.
    EXPECT_TRUE(practice::readXpmFile(path, 16, 8, &image, &problem)) << problem;
    EXPECT_FALSE(practice::readXpmFile(path, 8, 8, &image, &problem));
    EXPECT_EQ(problem, "larger than 8 x 8");
    std::remove(path.c_str());
    // A missing file is refused with a problem text of its own, different from that of a file that
    // is too large.
    EXPECT_FALSE(practice::readXpmFile(path, 16, 8, &image, &problem));
    EXPECT_EQ(problem, "cannot be read");
}

}  // namespace
