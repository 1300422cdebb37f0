// A team logo: an XPM image of at most 256 x 64 pixels, cut into 8 x 8
// tiles, each tile a small self-contained XPM image that lists only the
// colours it uses. The server takes the logo one tile per command. The
// image is filled from an XPM file, from an XPM string array held in
// memory, or tile by tile from the text of a tile message, and prints each
// tile in the text the upload command carries. A colour character that a
// pixel uses must be defined, once; an image holds at most 256 colours.
#ifndef TULK_COMMON_TEAM_GRAPHIC_H
#define TULK_COMMON_TEAM_GRAPHIC_H

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tulk {

class TeamGraphic {
public:
    static constexpr int MAX_WIDTH = 256;
    static constexpr int MAX_HEIGHT = 64;
    static constexpr int TILE_SIZE = 8;
    static constexpr int MAX_COLOR = 256;

    typedef std::shared_ptr<std::string> ColorPtr;

    // One tile: its size, the colour definitions it uses (shared with the
    // whole image) and its pixel rows, top to bottom.
    class XpmTile {
    public:
        XpmTile(int width, int height, int cpp);

        int width() const { return M_width; }
        int height() const { return M_height; }
        int cpp() const { return M_cpp; }
        const std::vector<ColorPtr> & colors() const { return M_colors; }
        const std::vector<std::string> & pixelLines() const { return M_pixel_lines; }

        void addColor(ColorPtr color) { M_colors.push_back(color); }
        void addPixelLine(const std::string & line) { M_pixel_lines.push_back(line); }

        // Writes the tile's XPM strings, each in double quotes, separated
        // by single blanks.
        std::ostream & print(std::ostream & os) const;

    private:
        const int M_width;
        const int M_height;
        const int M_cpp;
        std::vector<ColorPtr> M_colors;
        std::vector<std::string> M_pixel_lines;
    };

    typedef std::shared_ptr<XpmTile> Ptr;
    // Tile (x, y) covers pixel columns 8x to 8x+7 and rows 8y to 8y+7.
    typedef std::pair<int, int> Index;
    typedef std::map<Index, Ptr> Map;

    TeamGraphic();

    void clear();

    int width() const { return M_width; }
    int height() const { return M_height; }
    const std::vector<ColorPtr> & colors() const { return M_colors; }
    const Map & tiles() const { return M_tiles; }

    // Replaces the image with an XPM string array: the values line, the
    // colour lines, then the pixel rows. The array must hold every line
    // its values line announces; a null element counts as a missing line.
    // Leaves the image untouched on failure.
    bool createXpmTiles(const char * const * xpm_data);
    // The same, but reports nothing: on failure *problem says in one line
    // what is wrong with the data.
    bool createXpmTiles(const char * const * xpm_data, std::string * problem);

    // Replaces the image with the one of an XPM file. On failure the image
    // stays and *problem says in one line what is wrong with the file.
    bool readXpmFile(const std::string & path, std::string * problem);

    // Adds the one tile carried by a tile message text. The tile's colours
    // join the image only with the tile, and only while the image keeps
    // within its colour limit.
    bool parse(const char * msg);

    // Writes "(x y tile)" and a line break for every tile.
    std::ostream & print(std::ostream & os) const;

private:
    struct XpmCheck;

    ColorPtr findColor(const std::string & str) const;

    // Fills check with the image's values and the first fault found.
    static void checkXpmData(const char * const * xpm_data, XpmCheck * check);
    void create(const char * const * xpm_data, const XpmCheck & check);
    void cutIntoTiles(const char * const * rows);
    void assignColors();
    // Reads a tile's colour lines and pixel rows from msg + offset; nothing
    // joins the image yet.
    static bool readTile(const char * msg, int offset, long n_colors,
                         std::vector<std::string> * colors, XpmTile * tile);
    // Gives the tile its colours, shared with the image's equal ones; false
    // when the image would hold more than MAX_COLOR colours.
    bool addTileColors(const std::vector<std::string> & colors, XpmTile * tile);

    int M_width;
    int M_height;
    int M_cpp;
    std::vector<ColorPtr> M_colors;
    // The colours of M_colors by their text, for finding them in a tile.
    std::map<std::string, ColorPtr> M_color_index;
    Map M_tiles;
};

}  // namespace tulk

#endif
