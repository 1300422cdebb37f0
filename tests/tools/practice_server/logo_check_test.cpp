// The practice server's judgement of the coach's logo uploads.

#include "tools/practice_server/logo_check.h"
#include "tools/practice_server/xpm_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using practice::LogoCheck;
using practice::XpmImage;

// An 8 x 8 tile of one colour.
XpmImage flatTile(const std::string & colour)
{
    XpmImage tile;
    std::string problem;
    // The values line gives width 8, height 8, one colour and one character per pixel. The logo
    // file writes its pixels with r and b, never q, so a tile can match it only when colours are
    // compared and not characters.
    std::vector<std::string> strings = {"8 8 1 1", "q " + colour};
    strings.insert(strings.end(), 8, "qqqqqqqq");
    EXPECT_TRUE(practice::readXpm(strings, &tile, &problem)) << problem;
    return tile;
}

// Expects a 16 x 8 logo: tile (0, 0) red, tile (1, 0) blue.
class LogoCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = testing::TempDir() + "logo_check_test.xpm";
        {
            // The inner block closes the stream, so the whole file is on disk before expect reads
            // it.
            std::ofstream out(path.c_str());
            out << "\"16 8 2 1\" \"r c red\" \"b c blue\"";
            // Eight equal rows, the left half red and the right half blue, give the two tiles.
            for (int r = 0; r < 8; ++r) {
                out << " \"rrrrrrrrbbbbbbbb\"";
            }
        }
        std::string problem;
        ASSERT_TRUE(M_check.expect(path, &problem)) << problem;
        // The file is gone before a test body runs, so M_check has to work from what expect read.
        std::remove(path.c_str());
    }

    LogoCheck M_check;
};

TEST_F(LogoCheckTest, WholeOnceEveryTileIsAcknowledgedAsInTheFile)
{
    EXPECT_EQ(M_check.text(),
              "team graphic: tiles received 0 acknowledged 0; image incomplete: 0 of 2 tiles\n");
    M_check.acknowledged(1, 0, flatTile("c blue"), 0, 3);
    // A refused tile counts as received but not as acknowledged, hence 2 and 1 below, and it
    // brings the image no further.
    M_check.refused();
    EXPECT_EQ(M_check.text(),
              "team graphic: tiles received 2 acknowledged 1; image incomplete: 1 of 2 tiles\n");
    M_check.acknowledged(0, 0, flatTile("c red"), 0, 4);
    // Sending a correct tile again raises the counts but does not move the time at which the image
    // became whole: it stays [0, 4], not [0, 5].
    M_check.acknowledged(0, 0, flatTile("c red"), 0, 5);
    EXPECT_EQ(M_check.text(),
              "team graphic: tiles received 4 acknowledged 3; image intact since [0, 4]\n");
}

TEST_F(LogoCheckTest, ALaterWrongOrStrayTileDamagesTheImage)
{
    M_check.acknowledged(0, 0, flatTile("c red"), 0, 1);
    M_check.acknowledged(1, 0, flatTile("c blue"), 0, 1);
    // The image was whole after the first two tiles; a red tile at (1, 0) overwrites the blue one
    // and damages it.
    M_check.acknowledged(1, 0, flatTile("c red"), 0, 2);
    EXPECT_EQ(M_check.text(),
              "team graphic: tiles received 3 acknowledged 3;"
              " image damaged: tile (1, 0) differs from the file\n");
    M_check.acknowledged(1, 0, flatTile("c blue"), 0, 3);
    // The line above repaired (1, 0), so the report now names this tile, which lies outside the 2
    // x 1 grid of the logo.
    M_check.acknowledged(5, 2, flatTile("c blue"), 0, 3);
    EXPECT_EQ(M_check.text(),
              "team graphic: tiles received 5 acknowledged 5;"
              " image damaged: tile (5, 2) differs from the file\n");
}

TEST(LogoCheckWithoutFileTest, CountsOnly)
{
    // expect is never called here, so the text has no part about the image, and it is empty until
    // a first tile arrives.
    LogoCheck check;
    EXPECT_EQ(check.text(), "");
    check.acknowledged(0, 0, flatTile("c red"), 0, 1);
    check.refused();
    EXPECT_EQ(check.text(), "team graphic: tiles received 2 acknowledged 1\n");
}

}  // namespace
