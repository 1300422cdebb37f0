/*
 * Exercises TeamGraphic, which cuts an XPM image into 8 x 8 tiles and also builds an image from
 * tile messages. A whole image enters through createXpmTiles or readXpmFile, a single tile through
 * parse, and print writes tiles in the form that parse accepts once wrapped in a message. Helpers
 * build XPM string arrays in memory, and the tests compare sizes, colours, printed text and
 * captured stderr. Input that is refused must leave the image as it was, so several tests load a
 * good image first and look at it again after the failure.
 */
#include <tulk/common/team_graphic.h>

#include "new_colour_tiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tulk {
namespace {

// An XPM image built in memory; pointers() gives the string array the
// graphic reads.
struct Xpm {
    std::vector<std::string> lines_;
    // Points into the strings of lines_, so it is valid only while those strings stay unchanged
    // and this object lives.
    std::vector<const char *> ptrs_;

    // Rebuilds the array on each call, so edits to lines_ made before the call are picked up. A
    // later edit or a second call can invalidate the returned pointer. No null is appended: a
    // reader has to stop by the counts in the values line.
    const char * const * pointers()
    {
        ptrs_.clear();
        for (const std::string & line : lines_) {
            ptrs_.push_back(line.c_str());
        }
        return ptrs_.data();
    }
};

// Pixel characters of the generated images: 64 characters, so colour i
// shares its character with colours i +- 64.
const std::string kPixelChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.+";

// A width x height image with n_colors colours; pixel (c, r) shows colour
// pixel(c, r).
template <typename PixelFn>
Xpm makeXpm(int width, int height, int n_colors, PixelFn pixel)
{
    Xpm xpm;
    xpm.lines_.push_back(std::to_string(width) + " " + std::to_string(height) + " "
                         + std::to_string(n_colors) + " 1");
    for (int i = 0; i < n_colors; ++i) {
        char def[32];
        // Each colour's value is its own number, which keeps the definitions distinct even where
        // characters repeat: colour 3 gives "D c #000003" and colour 67 gives "D c #000043".
        std::snprintf(def, sizeof(def), "%c c #%06x", kPixelChars[i % 64], i);
        xpm.lines_.push_back(def);
    }
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c) {
            // The modulo must match the one in the colour lines. Colour 67 is written as 'D', so a
            // row alone cannot tell it from colour 3.
            row += kPixelChars[pixel(c, r) % 64];
        }
        xpm.lines_.push_back(row);
    }
    return xpm;
}

// A small two-colour image with readable pixel characters.
Xpm smallXpm()
{
    Xpm xpm;
    xpm.lines_ = {"16 8 3 1", "a c #ff0000", "b c #00ff00", "z c None"};
    // The only 'b' sits at pixel (15, 0), inside tile (1, 0). Tile (0, 0) therefore needs one
    // colour and tile (1, 0) two, while 'z' is defined but used by neither.
    for (int r = 0; r < 8; ++r) {
        xpm.lines_.push_back(r == 0 ? "aaaaaaaaaaaaaaab" : "aaaaaaaaaaaaaaaa");
    }
    return xpm;
}

int countOf(const std::string & text, const std::string & part)
{
    int n = 0;
    // The search resumes one character after the start of the last match, so overlapping matches
    // count too: "aa" is found twice in "aaa". An empty part would match at every position.
    for (std::size_t pos = text.find(part); pos != std::string::npos;
         pos = text.find(part, pos + 1)) {
        ++n;
    }
    return n;
}

std::string printed(const TeamGraphic & graphic)
{
    std::ostringstream os;
    graphic.print(os);
    return os.str();
}

std::string printedTile(const TeamGraphic::XpmTile & tile)
{
    std::ostringstream os;
    tile.print(os);
    return os.str();
}

// Compared character for character, so the spelling and the space before the first newline are
// part of the expected text. Width is printed as a long, which lets values beyond 32 bits show in
// full.
const char * const kUnsupported =
    "Unsupported xpm data. \n"
    "  width=%ld height=%d nr_colors=%d cpp=%d\n"
    "  Width must be 8 x N and less then equal 256\n"
    "  Height must be 8 x N and less then equel 64\n"
    "  The number of color must be less than equal 256\n"
    "  And, characters per pixel must be 1.\n";

std::string unsupported(long w, int h, int n, int cpp)
{
    char buf[512];
    // snprintf cuts the text at 511 characters, so the buffer has to grow if the message ever gets
    // near that length.
    std::snprintf(buf, sizeof(buf), kUnsupported, w, h, n, cpp);
    return buf;
}

TEST(TeamGraphicTest, StartsEmpty)
{
    TeamGraphic graphic;
    EXPECT_EQ(0, graphic.width());
    EXPECT_EQ(0, graphic.height());
    EXPECT_TRUE(graphic.colors().empty());
    EXPECT_TRUE(graphic.tiles().empty());
    EXPECT_EQ("", printed(graphic));
    // A null array is refused with false and not dereferenced.
    EXPECT_FALSE(graphic.createXpmTiles(nullptr));
}

TEST(TeamGraphicTest, LargestImageGivesAllTiles)
{
    // Gives every tile one colour, x + 32 * y. The 32 x 8 tiles thus use colours 0 to 255 once
    // each: tile (3, 2) gets 3 + 64 = 67 and tile (31, 7) gets 31 + 224 = 255.
    Xpm xpm = makeXpm(256, 64, 256, [](int c, int r) { return (c / 8 + r / 8 * 32) % 256; });
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.createXpmTiles(xpm.pointers()));
    EXPECT_EQ(256, graphic.width());
    EXPECT_EQ(64, graphic.height());
    EXPECT_EQ(256u, graphic.colors().size());
    ASSERT_EQ(256u, graphic.tiles().size());
    EXPECT_EQ(TeamGraphic::Index(0, 0), graphic.tiles().begin()->first);
    EXPECT_EQ(TeamGraphic::Index(31, 7), graphic.tiles().rbegin()->first);
    // Map order: by x index, then y index.
    EXPECT_EQ(TeamGraphic::Index(0, 1), std::next(graphic.tiles().begin())->first);

    // Tile (3, 2) shows colour 67, whose character colours 3, 131 and 195
    // share: it lists those four, in the image's order.
    const TeamGraphic::XpmTile & tile = *graphic.tiles().at(TeamGraphic::Index(3, 2));
    EXPECT_EQ(8, tile.width());
    EXPECT_EQ(8, tile.height());
    EXPECT_EQ(1, tile.cpp());
    ASSERT_EQ(4u, tile.colors().size());
    EXPECT_EQ(graphic.colors()[3], tile.colors()[0]);
    EXPECT_EQ(graphic.colors()[67], tile.colors()[1]);
    EXPECT_EQ(graphic.colors()[195], tile.colors()[3]);
    ASSERT_EQ(8u, tile.pixelLines().size());
    // Colour 67 is drawn with character 67 % 64 = 3, so all rows of this tile are eight times 'D'.
    EXPECT_EQ(std::string(8, kPixelChars[3]), tile.pixelLines()[5]);
}

TEST(TeamGraphicTest, TilesListOnlyTheirColoursInImageOrder)
{
    Xpm xpm = smallXpm();
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.createXpmTiles(xpm.pointers()));
    EXPECT_EQ(3u, graphic.colors().size());
    ASSERT_EQ(2u, graphic.tiles().size());
    // The third number is the tile's own colour count, 1 here although the image has 3, because
    // only 'a' occurs in the left eight columns.
    EXPECT_EQ(
        "\"8 8 1 1\" \"a c #ff0000\""
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\""
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\"",
        printedTile(*graphic.tiles().at(TeamGraphic::Index(0, 0))));
    // The whole image prints as one line per tile, with the x and y index in front of the tile
    // text and a newline after each closing parenthesis.
    EXPECT_EQ(
        "(0 0 \"8 8 1 1\" \"a c #ff0000\""
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\""
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\")\n"
        "(1 0 \"8 8 2 1\" \"a c #ff0000\" \"b c #00ff00\""
        " \"aaaaaaab\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\""
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\")\n",
        printed(graphic));
    // The tiles share the image's colour strings.
    EXPECT_EQ(graphic.colors()[0], graphic.tiles().at(TeamGraphic::Index(1, 0))->colors()[0]);
}

TEST(TeamGraphicTest, UnsupportedSizesAreRejectedAndTheImageStays)
{
    // Each row breaks one limit or more: 260 is above 256 and no multiple of 8, 12 is no multiple
    // of 8, and 72 is a multiple but above 64. The width 4294967304 is 2^32 + 8, which would pass
    // as 8 if it were cut to 32 bits.
    const struct {
        long width;
        int height;
        int colors;
        int cpp;
    } cases[] = {
        {260, 8, 1, 1}, {12, 8, 1, 1},  {4294967304L, 8, 1, 1}, {8, 72, 1, 1},
        {8, 12, 1, 1},  {8, 8, 257, 1}, {8, 8, 1, 2},
    };
    for (const auto & c : cases) {
        Xpm old_xpm = smallXpm();
        TeamGraphic graphic;
        ASSERT_TRUE(graphic.createXpmTiles(old_xpm.pointers()));
        const std::string before = printed(graphic);

        // Holds nothing but the values line, so the refusal has to come before any colour or pixel
        // line is read.
        Xpm xpm;
        xpm.lines_.push_back(std::to_string(c.width) + " " + std::to_string(c.height) + " "
                             + std::to_string(c.colors) + " " + std::to_string(c.cpp));
        // Googletest allows one stderr capture at a time, so each one is closed by
        // GetCapturedStderr before the next pass of the loop starts another.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(graphic.createXpmTiles(xpm.pointers()));
        EXPECT_EQ(unsupported(c.width, c.height, c.colors, c.cpp),
                  testing::internal::GetCapturedStderr());
        EXPECT_EQ(16, graphic.width());
        EXPECT_EQ(before, printed(graphic));
        EXPECT_EQ(3u, graphic.colors().size());
    }
}

TEST(TeamGraphicTest, BadValuesLineIsRejected)
{
    // These lines lack a number, are empty, hold a non-number, or give a zero or negative value.
    // They are reported as an illegal header, not as an unsupported size, and the report quotes
    // the line itself.
    const char * lines[] = {"8 8 1", "", "x 8 1 1", "0 8 1 1", "8 8 0 1", "8 8 1 -1"};
    for (const char * line : lines) {
        const char * xpm[] = {line, "a c #000000", "aaaaaaaa"};
        TeamGraphic graphic;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(graphic.createXpmTiles(xpm));
        EXPECT_EQ(std::string("Illegal xpm header line [") + line + "]\n",
                  testing::internal::GetCapturedStderr());
        EXPECT_TRUE(graphic.tiles().empty());
    }
}

TEST(TeamGraphicTest, MissingOrDamagedLinesAreRejectedBeforeAnythingChanges)
{
    // In order: a null in place of the second colour, a third row of 7 characters, a second row of
    // 9, a null in place of the third row, a double quote in a colour line, an empty colour line,
    // and a double quote in a pixel row. Quotes cannot be accepted because printed tiles put each
    // string between double quotes. Only the missing colour has a report of its own.
    const struct {
        std::vector<const char *> lines;
        const char * report;
    } cases[] = {
        {{"8 8 2 1", "a c #000000", nullptr},
         "Illegal xpm data. The number of color is not valid.\n"},
        {{"8 8 1 1", "a c #000000", "aaaaaaaa", "aaaaaaaa", "aaaaaaa", "aaaaaaaa", "aaaaaaaa",
          "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"},
         "Illegal xpm data format.\n"},
        {{"8 8 1 1", "a c #000000", "aaaaaaaa", "aaaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa",
          "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"},
         "Illegal xpm data format.\n"},
        {{"8 8 1 1", "a c #000000", "aaaaaaaa", "aaaaaaaa", nullptr}, "Illegal xpm data format.\n"},
        {{"8 8 1 1", "\" c #000000", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa",
          "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"},
         "Illegal xpm data format.\n"},
        {{"8 8 1 1", "", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa",
          "aaaaaaaa", "aaaaaaaa"},
         "Illegal xpm data format.\n"},
        {{"8 8 1 1", "a c #000000", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaa\"aaa",
          "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"},
         "Illegal xpm data format.\n"},
    };
    for (const auto & c : cases) {
        Xpm old_xpm = smallXpm();
        TeamGraphic graphic;
        ASSERT_TRUE(graphic.createXpmTiles(old_xpm.pointers()));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(graphic.createXpmTiles(c.lines.data()));
        EXPECT_EQ(c.report, testing::internal::GetCapturedStderr());
        // The refused images are 8 pixels wide, so a width of 16 shows that the size was not
        // overwritten before the failure was found.
        EXPECT_EQ(16, graphic.width());
        EXPECT_EQ(3u, graphic.colors().size());
        EXPECT_EQ(2u, graphic.tiles().size());
    }
}

// The part of a tile message that follows the index. Its last two parentheses close the tile and
// then the message.
const char * const kTile =
    " \"8 8 2 1\" \"a c #ff0000\" \"b c #0000ff\""
    " \"aaaaaaaa\" \"abababab\" \"aaaaaaaa\" \"aaaaaaaa\""
    " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"bbbbbbbb\"))";

// Takes the index as text, so that tests can pass numbers too large for an int. An index of "2 1"
// gives a message starting with "(team_graphic_l (2 1 ".
std::string tileMessage(const std::string & index)
{
    return "(team_graphic_l (" + index + kTile;
}

TEST(TeamGraphicTest, ParseAddsOneTile)
{
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.parse(tileMessage("2 1").c_str()));
    // The size comes from the tile's position and not from the number of tiles: (2 + 1) * 8 = 24
    // wide and (1 + 1) * 8 = 16 high, with a single tile present.
    EXPECT_EQ(24, graphic.width());
    EXPECT_EQ(16, graphic.height());
    ASSERT_EQ(1u, graphic.tiles().size());
    EXPECT_EQ(2u, graphic.colors().size());
    const std::string tile_text(kTile);
    // Dropping the last character removes the parenthesis that closes the message, which print
    // does not write.
    EXPECT_EQ("(2 1" + tile_text.substr(0, tile_text.size() - 1) + "\n", printed(graphic));
}

TEST(TeamGraphicTest, ParseSharesKnownColoursAndKeepsTheFirstTile)
{
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.parse(tileMessage("0 0").c_str()));
    ASSERT_TRUE(
        graphic.parse("(team_graphic_r (1 0 \"8 8 1 1\" \"a c #ff0000\""
                      " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\""
                      " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\"))"));
    // The second tile's "a c #ff0000" equals a colour already held, so the count stays at 2 and
    // both tiles refer to the same entry.
    EXPECT_EQ(2u, graphic.colors().size());
    EXPECT_EQ(graphic.tiles().at(TeamGraphic::Index(0, 0))->colors()[0],
              graphic.tiles().at(TeamGraphic::Index(1, 0))->colors()[0]);

    const std::string before = printed(graphic);
    // A second tile for index (0, 0) is ignored, yet parse returns true. The result therefore does
    // not tell a caller whether the tile was stored.
    ASSERT_TRUE(
        graphic.parse("(team_graphic_l (0 0 \"8 8 1 1\" \"c c #ffffff\""
                      " \"cccccccc\" \"cccccccc\" \"cccccccc\" \"cccccccc\""
                      " \"cccccccc\" \"cccccccc\" \"cccccccc\" \"cccccccc\"))"));
    EXPECT_EQ(before, printed(graphic));
}

TEST(TeamGraphicTest, ParseTileIndexLimits)
{
    TeamGraphic graphic;
    // The last valid index: (31 + 1) * 8 = 256 and (7 + 1) * 8 = 64 reach the size limits exactly.
    ASSERT_TRUE(graphic.parse(tileMessage("31 7").c_str()));
    EXPECT_EQ(256, graphic.width());
    EXPECT_EQ(64, graphic.height());

    // The first two are one past the limit in x and in y. Adding 1 to 2147483647 would overflow a
    // 32-bit int, and 4294967296 is 2^32, which would look like the valid index 0 if it were cut
    // to 32 bits. The reports must show the numbers uncut.
    const struct {
        const char * index;
        const char * report;
    } cases[] = {
        {"32 0", "Unsupported xpm tile index [32,0]\n"},
        {"0 8", "Unsupported xpm tile index [0,8]\n"},
        {"2147483647 0", "Unsupported xpm tile index [2147483647,0]\n"},
        {"4294967296 0", "Unsupported xpm tile index [4294967296,0]\n"},
    };
    for (const auto & c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(graphic.parse(tileMessage(c.index).c_str()));
        EXPECT_EQ(c.report, testing::internal::GetCapturedStderr());
    }
    EXPECT_EQ(1u, graphic.tiles().size());
}

TEST(TeamGraphicTest, ParseRejectsBadHeadersWithAReport)
{
    // In order: three numbers instead of four, a tile 16 pixels wide, no colours, two characters
    // per pixel, a header without quotes, and nothing at all.
    const char * bodies[] = {
        "\"8 8 2\" \"a\"",   "\"16 8 1 1\" \"a\"", "\"8 8 0 1\"",
        "\"8 8 1 2\" \"a\"", "8 8 1 1 \"a\"",      "",
    };
    for (const char * body : bodies) {
        TeamGraphic graphic;
        testing::internal::CaptureStderr();
        // The message ends right after the body, without closing parentheses, because the report
        // quotes all the text that follows the index.
        EXPECT_FALSE(graphic.parse((std::string("(team_graphic_l (1 1 ") + body).c_str()));
        EXPECT_EQ(std::string("Illegal xpm header [") + body + "]\n",
                  testing::internal::GetCapturedStderr());
        EXPECT_TRUE(graphic.tiles().empty());
    }
}

TEST(TeamGraphicTest, ParseFailsSilentlyOnDamagedText)
{
    // Each row takes 11 characters: a space, two quotes and eight letters. So substr(11) drops the
    // first row and keeps seven with the closing parentheses, and substr(0, 44) keeps four rows
    // without them.
    const std::string rows8 =
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\""
        " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\"))";
    // The first entries damage the start of the message: no text, an unknown side letter, a
    // negative index, a missing y index and a missing side. In the case with 3 colours announced,
    // two rows are used up as colours and only six are left for the pixels.
    const std::string messages[] = {
        "",
        "(team_graphic_x (0 0" + std::string(kTile),
        "(team_graphic_l (-1 0" + std::string(kTile),
        "(team_graphic_l (0" + std::string(kTile),
        "(team_graphic (0 0" + std::string(kTile),
        // a row one character short
        "(team_graphic_l (0 0 \"8 8 1 1\" \"a c #ff0000\" \"aaaaaaa\"" + rows8.substr(11),
        // fewer rows than the height
        "(team_graphic_l (0 0 \"8 8 1 1\" \"a c #ff0000\"" + rows8.substr(0, 44) + "))",
        // more colours announced than given: a row is taken for a colour
        "(team_graphic_l (0 0 \"8 8 3 1\" \"a c #ff0000\"" + rows8,
        // an empty string and an unterminated one
        "(team_graphic_l (0 0 \"8 8 1 1\" \"\"" + rows8,
        "(team_graphic_l (0 0 \"8 8 1 1\" \"a c #ff0000",
        // a colour longer than the scan buffer
        "(team_graphic_l (0 0 \"8 8 1 1\" \"" + std::string(9000, 'q') + "\"" + rows8,
    };
    for (const std::string & msg : messages) {
        TeamGraphic graphic;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(graphic.parse(msg.c_str())) << msg;
        // Unlike a bad header or an index out of range, damaged text gives no report, so the
        // return value is the only sign of failure.
        EXPECT_EQ("", testing::internal::GetCapturedStderr()) << msg;
        EXPECT_TRUE(graphic.tiles().empty());
        EXPECT_EQ(0, graphic.width());
    }
    TeamGraphic graphic;
    EXPECT_FALSE(graphic.parse(nullptr));
}

TEST(TeamGraphicTest, AFailedTileAddsNoColour)
{
    TeamGraphic graphic;
    // Both colours are well formed and the failure comes only at the first row. Colours may
    // therefore join the image only after the whole tile has been read.
    EXPECT_FALSE(graphic.parse(
        "(team_graphic_l (0 0 \"8 8 2 1\" \"a c #ff0000\" \"b c #00ff00\" \"aaa\"))"));
    EXPECT_TRUE(graphic.colors().empty());
    EXPECT_TRUE(graphic.tiles().empty());
}

TEST(TeamGraphicTest, TilesWithUndefinedColoursAreRefused)
{
    // Row 8 shows 'c', which the tile does not define.
    TeamGraphic graphic;
    testing::internal::CaptureStderr();
    // The text is that of kTile with the index 0 0 and a different last pixel, so nothing but the
    // undefined character can cause the refusal.
    EXPECT_FALSE(
        graphic.parse("(team_graphic_l (0 0 \"8 8 2 1\" \"a c #ff0000\" \"b c #0000ff\""
                      " \"aaaaaaaa\" \"abababab\" \"aaaaaaaa\" \"aaaaaaaa\""
                      " \"aaaaaaaa\" \"aaaaaaaa\" \"aaaaaaaa\" \"bbbbbbbc\"))"));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(graphic.colors().empty());
    EXPECT_TRUE(graphic.tiles().empty());
}

TEST(TeamGraphicTest, TilesKeepTheImageWithinItsColourLimit)
{
    TeamGraphic graphic;
    // One capture spans the whole loop, so the reports can be counted together afterwards.
    testing::internal::CaptureStderr();
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        accepted += graphic.parse(new_colour_tiles::message(i).c_str()) ? 1 : 0;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // 32 tiles bring 256 colours; every later tile would bring more, except
    // those for the 32 indexes taken already, where the first tile stays.
    EXPECT_EQ(256u, graphic.colors().size());
    EXPECT_EQ(32u, graphic.tiles().size());
    // Repeats for a taken index count as accepted although they store nothing, which is why 16 *
    // 32 = 512 calls succeed with only 32 tiles held. The other 3488 calls must write one report
    // each.
    EXPECT_EQ(16 * 32, accepted);
    EXPECT_EQ(4000 - 16 * 32,
              countOf(err, "Unsupported xpm tile: the image would hold more than 256 colors\n"));
    // A tile of known colours still joins.
    TeamGraphic known;
    ASSERT_TRUE(known.parse(new_colour_tiles::message(0).c_str()));
    std::string again = new_colour_tiles::message(0);
    // Moves the tile to a free index and leaves its colours alone. If the text "(0 0" were not
    // found, replace would throw std::out_of_range.
    again.replace(again.find("(0 0"), 4, "(5 5");
    EXPECT_TRUE(known.parse(again.c_str()));
    // One tile brings 256 / 32 = 8 colours, and the moved copy adds none.
    EXPECT_EQ(8u, known.colors().size());
}

TEST(TeamGraphicTest, ImagesWithUndefinedColoursAreRefused)
{
    Xpm xpm = smallXpm();
    // Skips the values line and three colour lines, then goes to row 3 counted from 0. The
    // undefined character lands at pixel (5, 3), inside tile (0, 0).
    xpm.lines_[4 + 3][5] = 'q';
    TeamGraphic graphic;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(graphic.createXpmTiles(xpm.pointers()));
    EXPECT_EQ("Illegal xpm data format.\n", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(graphic.tiles().empty());
}

TEST(TeamGraphicTest, QuietCreationSaysTheProblemInOneLine)
{
    // The trailing null marks the end of each list, and the "truncated" texts give the number of
    // lines found before it. Rows are numbered from 1 and checked in order: a bad row 1 or 2 is
    // named even though later rows are missing too.
    const struct {
        std::vector<const char *> lines;
        const char * problem;
    } cases[] = {
        {{"8 8 1", nullptr},
         "bad values line [8 8 1]: want width, height, colours, characters per pixel"},
        {{"260 8 1 1", nullptr}, "wrong size 260 x 8: at most 256 x 64 pixels, in multiples of 8"},
        {{"8 12 1 1", nullptr}, "wrong size 8 x 12: at most 256 x 64 pixels, in multiples of 8"},
        {{"8 8 257 1", nullptr}, "too many colours (257): at most 256"},
        {{"8 8 1 2", nullptr}, "2 characters per pixel: only 1 is supported"},
        {{"8 8 3 1", "a c #000000", nullptr}, "truncated: 3 colours announced, 1 given"},
        {{"8 8 1 1", "", nullptr}, "colour line 1 is empty or holds a double quote"},
        {{"8 8 1 1", "a c #000000", "aaaaaaaa", "aaaaaaaa", nullptr},
         "truncated: 8 pixel rows announced, 2 given"},
        {{"8 8 1 1", "a c #000000", "aaaaaaaa", "aaaaaaa", nullptr},
         "pixel row 2 is 7 characters long, not 8"},
        {{"8 8 1 1", "a c #000000", "aaaa\"aaa", nullptr}, "pixel row 1 holds a double quote"},
        {{"8 8 1 1", "a c #000000", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa",
          "aaaaaaaa", "aaaaaaaa", "aaaaxaaa", nullptr},
         "pixel row 8 uses the undefined colour 'x'"},
    };
    for (const auto & c : cases) {
        Xpm old_xpm = smallXpm();
        TeamGraphic graphic;
        ASSERT_TRUE(graphic.createXpmTiles(old_xpm.pointers()));
        std::string problem;
        testing::internal::CaptureStderr();
        // With a string to fill, the problem goes there and stderr stays empty. Without one, as in
        // the tests above, the report goes to stderr.
        EXPECT_FALSE(graphic.createXpmTiles(c.lines.data(), &problem));
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(c.problem, problem);
        EXPECT_EQ(2u, graphic.tiles().size());
    }
    Xpm xpm = smallXpm();
    TeamGraphic graphic;
    std::string problem;
    EXPECT_TRUE(graphic.createXpmTiles(xpm.pointers(), &problem));
    EXPECT_EQ(2u, graphic.tiles().size());
}

TEST(TeamGraphicTest, ReadsAnXpmFile)
{
    const std::string path = testing::TempDir() + "team_graphic_test.xpm";
    {
        // The inner block closes the stream, which flushes the text to disk before the file is
        // read.
        std::ofstream out(path.c_str());
        // Shaped like a real XPM source file, with a C declaration and comments around the
        // strings. The reader has to take only the quoted strings, even with a comment just before
        // the values line.
        out << "/* XPM */\nstatic char * logo[] = {\n/* columns rows colors chars */\n\"16 8 3 1\",\n"
               "\"a c #ff0000\",\n\"b c #00ff00\",\n\"z c None\",\n";
        for (int r = 0; r < 8; ++r) {
            out << (r == 0 ? "\"aaaaaaaaaaaaaaab\",\n" : "\"aaaaaaaaaaaaaaaa\",\n");
        }
        out << "};\n";
    }
    TeamGraphic from_file;
    std::string problem;
    EXPECT_TRUE(from_file.readXpmFile(path, &problem)) << problem;
    // Removed before the next ASSERT, which would leave the test early on failure and keep the
    // file behind.
    std::remove(path.c_str());
    Xpm xpm = smallXpm();
    TeamGraphic from_memory;
    ASSERT_TRUE(from_memory.createXpmTiles(xpm.pointers()));
    EXPECT_EQ(printed(from_memory), printed(from_file));

    // A file that ends early leaves the image as it was.
    {
        std::ofstream out(path.c_str());
        // Bare strings without the C text around them, and only the first of the eight pixel rows.
        out << "\"16 8 3 1\", \"a c #ff0000\", \"b c #00ff00\", \"z c None\", \"aaaaaaaaaaaaaaab\"";
    }
    EXPECT_FALSE(from_file.readXpmFile(path, &problem));
    std::remove(path.c_str());
    EXPECT_EQ("truncated: 8 pixel rows announced, 1 given", problem);
    // The object still holds the image from the first file, so this shows that a failed read does
    // not clear it.
    EXPECT_EQ(printed(from_memory), printed(from_file));
}

TEST(TeamGraphicTest, PrintedImageParsesBack)
{
    Xpm xpm = smallXpm();
    TeamGraphic source;
    ASSERT_TRUE(source.createXpmTiles(xpm.pointers()));
    TeamGraphic copy;
    std::istringstream lines(printed(source));
    std::string line;
    while (std::getline(lines, line)) {
        // Each printed line is one complete tile, so wrapping it in a message head and one closing
        // parenthesis makes it a message of its own.
        ASSERT_TRUE(copy.parse(("(team_graphic_l " + line + ")").c_str())) << line;
    }
    EXPECT_EQ(printed(source), printed(copy));
    EXPECT_EQ(16, copy.width());
    EXPECT_EQ(8, copy.height());
    // The source has 3 colours and the copy 2: 'z' is used by no tile, so it is never printed and
    // does not survive the round trip.
    EXPECT_EQ(2u, copy.colors().size());
}

TEST(TeamGraphicTest, ClearEmptiesTheImage)
{
    Xpm xpm = smallXpm();
    TeamGraphic graphic;
    ASSERT_TRUE(graphic.createXpmTiles(xpm.pointers()));
    // Size, colours and tiles must all go together, which brings the object back to the state that
    // StartsEmpty checks.
    graphic.clear();
    EXPECT_EQ(0, graphic.width());
    EXPECT_EQ(0, graphic.height());
    EXPECT_TRUE(graphic.colors().empty());
    EXPECT_TRUE(graphic.tiles().empty());
}

}  // namespace
}  // namespace tulk
