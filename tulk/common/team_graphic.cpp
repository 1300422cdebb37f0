/*
 * Holds a team's image as a grid of small tiles that share one list of colours. An image arrives
 * in one of two ways: whole, from an XPM string array or file, which is checked, cut into tiles
 * and then given its colours tile by tile; or piecemeal, from team_graphic messages that parse()
 * adds one tile at a time. On both ways the input is checked in full before the image is touched,
 * so a refused input leaves the earlier image as it was. print() writes the tiles back as text in
 * the layout that parse() reads after the message name.
 */
#include <tulk/common/team_graphic.h>

#include <tulk/common/xpm_file.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace tulk {

namespace {

// A colour line or pixel row must also read back from the tile text,
// where every string lies between double quotes.
bool printable(const char * str)
{
    // An empty string is refused too, because readQuoted() could not read "" back: its %[
    // conversion needs at least one character.
    return str[0] != '\0' && std::strchr(str, '"') == nullptr;
}

// Reads one double-quoted string at msg + *offset and moves the offset
// past it and the blanks that follow.
bool readQuoted(const char * msg, int * offset, std::string * str)
{
    char buf[8192];
    // Stays 0 unless the closing quote was matched. With a string of more than 8191 characters
    // sscanf still reports one conversion, but it stops before the quote, so n is what reveals the
    // failure.
    int n = 0;
    if (std::sscanf(msg + *offset, " \"%8191[^\"]\" %n ", buf, &n) != 1 || n == 0) {
        return false;
    }
    *offset += n;
    str->assign(buf);
    return true;
}

bool usesColor(const TeamGraphic::XpmTile & tile, char pixel)
{
    for (const std::string & line : tile.pixelLines()) {
        if (line.find(pixel) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The pixel characters that the colour lines of an image or tile define.
class ColorChars {
public:
    // Defines the first character of the colour line.
    void define(const char * color_line)
    {
        // The cast matters where char is signed: a character above 127 would otherwise give a
        // negative index.
        M_defined[static_cast<unsigned char>(color_line[0])] = true;
    }

    // The first pixel of the row whose colour is not defined, or -1.
    int undefinedPixel(const char * row, std::size_t length) const
    {
        for (std::size_t i = 0; i < length; ++i) {
            if (!M_defined[static_cast<unsigned char>(row[i])]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    bool M_defined[256] = {};
};

}  // namespace

// What checking an XPM string array found: the values of its values line
// and, when it cannot be used, the kind of fault and a one-line description.
struct TeamGraphic::XpmCheck {
    // The kind of fault selects the console message in the first createXpmTiles(); the second one
    // passes on the text in problem instead.
    enum Fault { NONE, HEADER, UNSUPPORTED, COLOR_COUNT, FORMAT };

    void fail(Fault f, const std::string & text)
    {
        fault = f;
        problem = text;
    }

    Fault fault = NONE;
    long width = 0;
    long height = 0;
    long n_colors = 0;
    long cpp = 0;
    std::string problem;
};

TeamGraphic::XpmTile::XpmTile(int width, int height, int cpp)
    : M_width(width), M_height(height), M_cpp(cpp)
{
    M_pixel_lines.reserve(TILE_SIZE);
}

std::ostream & TeamGraphic::XpmTile::print(std::ostream & os) const
{
    // Announces the number of colours of this tile, not of the whole image, so that a reader knows
    // how many colour lines precede the pixel rows.
    os << '"' << M_width << ' ' << M_height << ' ' << M_colors.size() << ' ' << M_cpp << '"';
    for (const ColorPtr & color : M_colors) {
        os << " \"" << *color << '"';
    }
    for (const std::string & line : M_pixel_lines) {
        os << " \"" << line << '"';
    }
    return os;
}

TeamGraphic::TeamGraphic() : M_width(0), M_height(0), M_cpp(1)
{
}

void TeamGraphic::clear()
{
    M_width = 0;
    M_height = 0;
    M_cpp = 1;
    M_colors.clear();
    M_color_index.clear();
    M_tiles.clear();
}

// Expects an array that ends with a null pointer. For a values line "16 8 2 1", entry 0 is that
// line, entries 1 and 2 are the colours and entries 3 to 10 the pixel rows. The entries are
// visited in order and a null one ends the check, so an array shorter than announced is not read
// past its end. It changes nothing but *c.
void TeamGraphic::checkXpmData(const char * const * xpm_data, XpmCheck * c)
{
    if (!xpm_data[0]
        || std::sscanf(xpm_data[0], " %ld %ld %ld %ld ", &c->width, &c->height, &c->n_colors,
                       &c->cpp)
               != 4
        || c->width <= 0 || c->height <= 0 || c->n_colors <= 0 || c->cpp <= 0) {
        c->fail(XpmCheck::HEADER, std::string("bad values line [")
                                      + (xpm_data[0] ? xpm_data[0] : "")
                                      + "]: want width, height, colours, characters per pixel");
        return;
    }
    // A width of 20 fails because it leaves 4 over when divided by 8; 256 x 64 is the largest size
    // that passes.
    if (c->width % TILE_SIZE != 0 || c->width > MAX_WIDTH || c->height % TILE_SIZE != 0
        || c->height > MAX_HEIGHT) {
        c->fail(XpmCheck::UNSUPPORTED, "wrong size " + std::to_string(c->width) + " x "
                                           + std::to_string(c->height) + ": at most 256 x 64 pixels,"
                                           " in multiples of 8");
        return;
    }
    if (c->n_colors > MAX_COLOR) {
        c->fail(XpmCheck::UNSUPPORTED,
                "too many colours (" + std::to_string(c->n_colors) + "): at most 256");
        return;
    }
    if (c->cpp != 1) {
        c->fail(XpmCheck::UNSUPPORTED,
                std::to_string(c->cpp) + " characters per pixel: only 1 is supported");
        return;
    }
    ColorChars chars;
    for (long i = 1; i <= c->n_colors; ++i) {
        const char * line = xpm_data[i];
        if (!line) {
            c->fail(XpmCheck::COLOR_COUNT, "truncated: " + std::to_string(c->n_colors)
                                               + " colours announced, " + std::to_string(i - 1)
                                               + " given");
            return;
        }
        if (!printable(line)) {
            c->fail(XpmCheck::FORMAT,
                    "colour line " + std::to_string(i) + " is empty or holds a double quote");
            return;
        }
        chars.define(line);
    }
    for (long r = 0; r < c->height; ++r) {
        const char * row = xpm_data[1 + c->n_colors + r];
        const std::string name = "pixel row " + std::to_string(r + 1);
        if (!row) {
            c->fail(XpmCheck::FORMAT, "truncated: " + std::to_string(c->height)
                                          + " pixel rows announced, " + std::to_string(r)
                                          + " given");
            return;
        }
        const std::size_t length = std::strlen(row);
        if (length != static_cast<std::size_t>(c->width)) {
            c->fail(XpmCheck::FORMAT, name + " is " + std::to_string(length)
                                          + " characters long, not " + std::to_string(c->width));
            return;
        }
        // The length equals the width, which is above zero, so the row cannot be empty here and a
        // failure means a double quote.
        if (!printable(row)) {
            c->fail(XpmCheck::FORMAT, name + " holds a double quote");
            return;
        }
        const int pixel = chars.undefinedPixel(row, length);
        if (pixel >= 0) {
            c->fail(XpmCheck::FORMAT, name + " uses the undefined colour '" + row[pixel] + "'");
            return;
        }
    }
}

bool TeamGraphic::createXpmTiles(const char * const * xpm_data)
{
    if (!xpm_data) {
        return false;
    }
    XpmCheck check;
    checkXpmData(xpm_data, &check);
    switch (check.fault) {
    case XpmCheck::NONE: create(xpm_data, check); return true;
    case XpmCheck::HEADER:
        std::cerr << "Illegal xpm header line [" << (xpm_data[0] ? xpm_data[0] : "") << "]"
                  << std::endl;
        break;
    case XpmCheck::UNSUPPORTED:
        std::cerr << "Unsupported xpm data. \n"
                  << "  width=" << check.width << " height=" << check.height
                  << " nr_colors=" << check.n_colors << " cpp=" << check.cpp << "\n  Width must be "
                  << TILE_SIZE << " x N and less then equal " << MAX_WIDTH << "\n  Height must be "
                  << TILE_SIZE << " x N and less then equel " << MAX_HEIGHT
                  << "\n  The number of color must be less than equal " << MAX_COLOR
                  << "\n  And, characters per pixel must be 1." << std::endl;
        break;
    case XpmCheck::COLOR_COUNT:
        std::cerr << "Illegal xpm data. The number of color is not valid." << std::endl;
        break;
    case XpmCheck::FORMAT: std::cerr << "Illegal xpm data format." << std::endl; break;
    }
    return false;
}

// Writes to *problem on failure alone; after a success it still holds what the caller had put
// there.
bool TeamGraphic::createXpmTiles(const char * const * xpm_data, std::string * problem)
{
    if (!xpm_data) {
        *problem = "no XPM data";
        return false;
    }
    XpmCheck check;
    checkXpmData(xpm_data, &check);
    if (check.fault != XpmCheck::NONE) {
        *problem = check.problem;
        return false;
    }
    create(xpm_data, check);
    return true;
}

bool TeamGraphic::readXpmFile(const std::string & path, std::string * problem)
{
    std::vector<std::string> strings;
    if (!readXpmStrings(path, &strings, problem)) {
        return false;
    }
    // These pointers borrow from strings, which must stay unchanged until createXpmTiles()
    // returns. The image keeps its own copies.
    std::vector<const char *> xpm_data;
    for (const std::string & str : strings) {
        xpm_data.push_back(str.c_str());
    }
    // The check relies on this end mark. A file that yields no strings gives a null first entry
    // and is reported as a bad values line.
    xpm_data.push_back(nullptr);
    return createXpmTiles(xpm_data.data(), problem);
}

// Needs a check that found no fault, since the sizes and entries are used here without another
// test.
void TeamGraphic::create(const char * const * xpm_data, const XpmCheck & check)
{
    clear();
    M_width = static_cast<int>(check.width);
    M_height = static_cast<int>(check.height);
    for (long i = 1; i <= check.n_colors; ++i) {
        ColorPtr color = std::make_shared<std::string>(xpm_data[i]);
        M_colors.push_back(color);
        M_color_index[*color] = color;
    }
    cutIntoTiles(xpm_data + 1 + check.n_colors);
    assignColors();
}

// Tiles are indexed by column, then row. In a 16 x 8 image, tile (1, 0) has left = 8 and takes
// characters 8 to 15 of rows 0 to 7. An image of 256 x 64 gives 32 x 8 = 256 tiles.
void TeamGraphic::cutIntoTiles(const char * const * rows)
{
    for (int j = 0; j * TILE_SIZE < M_height; ++j) {
        const int top = j * TILE_SIZE;
        const int tile_height = std::min(TILE_SIZE, M_height - top);
        for (int i = 0; i * TILE_SIZE < M_width; ++i) {
            const int left = i * TILE_SIZE;
            const int tile_width = std::min(TILE_SIZE, M_width - left);
            Ptr tile = std::make_shared<XpmTile>(tile_width, tile_height, 1);
            for (int r = top; r < top + tile_height; ++r) {
                tile->addPixelLine(std::string(rows[r] + left, tile_width));
            }
            M_tiles[Index(i, j)] = tile;
        }
    }
}

// Must run after cutIntoTiles(), as it searches the pixel rows. A tile gets just the colours it
// uses, in the order of the image's colour list.
void TeamGraphic::assignColors()
{
    for (const ColorPtr & color : M_colors) {
        for (const auto & entry : M_tiles) {
            if (usesColor(*entry.second, (*color)[0])) {
                entry.second->addColor(color);
            }
        }
    }
}

// Takes one tile for either side, 'l' or 'r', without recording which. True means that the tile is
// now present, whether this message or an earlier one brought it.
bool TeamGraphic::parse(const char * msg)
{
    if (!msg) {
        return false;
    }
    char side = '\0';
    long x = -1;
    long y = -1;
    int offset = 0;
    if (std::sscanf(msg, "(team_graphic_%c ( %ld %ld %n ", &side, &x, &y, &offset) != 3
        || (side != 'l' && side != 'r') || x < 0 || y < 0 || offset == 0) {
        return false;
    }
    // With tiles of 8 pixels the column runs from 0 to 31 and the row from 0 to 7.
    if (x >= MAX_WIDTH / TILE_SIZE || y >= MAX_HEIGHT / TILE_SIZE) {
        std::cerr << "Unsupported xpm tile index [" << x << "," << y << "]" << std::endl;
        return false;
    }

    long width = 0;
    long height = 0;
    long n_colors = 0;
    long cpp = 0;
    int n = 0;
    if (std::sscanf(msg + offset, " \" %ld %ld %ld %ld \" %n ", &width, &height, &n_colors, &cpp,
                    &n)
            != 4
        || width != TILE_SIZE || height != TILE_SIZE || n_colors <= 0 || n_colors > MAX_COLOR
        || cpp != 1 || n == 0) {
        std::cerr << "Illegal xpm header [" << msg + offset << "]" << std::endl;
        return false;
    }
    offset += n;

    // The colours are gathered aside, so a message that breaks off halfway adds nothing to the
    // image.
    std::vector<std::string> colors;
    Ptr tile = std::make_shared<XpmTile>(TILE_SIZE, TILE_SIZE, 1);
    if (!readTile(msg, offset, n_colors, &colors, tile.get())) {
        return false;
    }
    const Index index(static_cast<int>(x), static_cast<int>(y));
    // The first tile received for a position stays; a repeat is still checked in full, but then
    // dropped before its colours are added.
    if (M_tiles.count(index) != 0) {
        return true;
    }
    if (!addTileColors(colors, tile.get())) {
        return false;
    }
    M_tiles.insert(Map::value_type(index, tile));
    // The size grows to cover the tile farthest out: tile (3, 1) makes the image at least 32 x 16,
    // even if the tiles before it have not arrived yet.
    M_width = std::max(M_width, (index.first + 1) * TILE_SIZE);
    M_height = std::max(M_height, (index.second + 1) * TILE_SIZE);
    return true;
}

bool TeamGraphic::readTile(const char * msg, int offset, long n_colors,
                           std::vector<std::string> * colors, XpmTile * tile)
{
    ColorChars chars;
    std::string str;
    for (long i = 0; i < n_colors; ++i) {
        if (!readQuoted(msg, &offset, &str)) {
            return false;
        }
        chars.define(str.c_str());
        colors->push_back(str);
    }
    for (int i = 0; i < tile->height(); ++i) {
        // The length is tested before the pixels, and a pixel must use a colour that this same
        // message defines, not one known from an earlier tile.
        if (!readQuoted(msg, &offset, &str)
            || str.size() != static_cast<std::size_t>(tile->cpp() * tile->width())
            || chars.undefinedPixel(str.c_str(), str.size()) >= 0) {
            return false;
        }
        tile->addPixelLine(str);
    }
    return true;
}

bool TeamGraphic::addTileColors(const std::vector<std::string> & colors, XpmTile * tile)
{
    // Counting comes first so that a refusal leaves the colour list unchanged. With 250 colours
    // held and 8 in the tile, 3 of them known, 5 are new and 255 fit; with 1 known, 7 are new and
    // 257 are refused.
    std::size_t fresh = 0;
    for (const std::string & str : colors) {
        fresh += findColor(str) ? 0 : 1;
    }
    if (M_colors.size() + fresh > static_cast<std::size_t>(MAX_COLOR)) {
        std::cerr << "Unsupported xpm tile: the image would hold more than " << MAX_COLOR
                  << " colors" << std::endl;
        return false;
    }
    for (const std::string & str : colors) {
        ColorPtr color = findColor(str);
        if (!color) {
            color = std::make_shared<std::string>(str);
            M_colors.push_back(color);
            M_color_index[str] = color;
        }
        // The tile shares the image's string, so a colour used by many tiles is stored once.
        tile->addColor(color);
    }
    return true;
}

TeamGraphic::ColorPtr TeamGraphic::findColor(const std::string & str) const
{
    // The whole colour line is the key, not its first character. Two tiles may therefore use the
    // same character for different colours, and both lines are kept.
    const auto it = M_color_index.find(str);
    return it == M_color_index.end() ? ColorPtr() : it->second;
}

std::ostream & TeamGraphic::print(std::ostream & os) const
{
    for (const auto & entry : M_tiles) {
        // Writes one tile per line, beginning like (0 0 "8 8 2 1" and followed by its colours and
        // pixel rows.
        os << '(' << entry.first.first << ' ' << entry.first.second << ' ';
        entry.second->print(os);
        os << ')' << '\n';
    }
    return os;
}

}  // namespace tulk
