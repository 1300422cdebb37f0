#include <tulk/common/team_graphic.h>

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
    return str[0] != '\0' && std::strchr(str, '"') == nullptr;
}

// Reads one double-quoted string at msg + *offset and moves the offset
// past it and the blanks that follow.
bool readQuoted(const char * msg, int * offset, std::string * str)
{
    char buf[8192];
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

}  // namespace

TeamGraphic::XpmTile::XpmTile(int width, int height, int cpp)
    : M_width(width), M_height(height), M_cpp(cpp)
{
    M_pixel_lines.reserve(TILE_SIZE);
}

std::ostream & TeamGraphic::XpmTile::print(std::ostream & os) const
{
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
    M_tiles.clear();
}

bool TeamGraphic::checkXpmData(const char * const * xpm_data, long * width, long * height,
                               long * n_colors) const
{
    long cpp = 0;
    if (!xpm_data[0]
        || std::sscanf(xpm_data[0], " %ld %ld %ld %ld ", width, height, n_colors, &cpp) != 4
        || *width <= 0 || *height <= 0 || *n_colors <= 0 || cpp <= 0) {
        std::cerr << "Illegal xpm header line [" << (xpm_data[0] ? xpm_data[0] : "") << "]"
                  << std::endl;
        return false;
    }
    if (*width % TILE_SIZE != 0 || *width > MAX_WIDTH
        || *height % TILE_SIZE != 0 || *height > MAX_HEIGHT
        || *n_colors > MAX_COLOR || cpp != 1) {
        std::cerr << "Unsupported xpm data. \n"
                  << "  width=" << *width << " height=" << *height
                  << " nr_colors=" << *n_colors << " cpp=" << cpp
                  << "\n  Width must be " << TILE_SIZE << " x N and less then equal " << MAX_WIDTH
                  << "\n  Height must be " << TILE_SIZE << " x N and less then equel " << MAX_HEIGHT
                  << "\n  The number of color must be less than equal " << MAX_COLOR
                  << "\n  And, characters per pixel must be 1." << std::endl;
        return false;
    }
    for (long i = 1; i <= *n_colors; ++i) {
        if (!xpm_data[i]) {
            std::cerr << "Illegal xpm data. The number of color is not valid." << std::endl;
            return false;
        }
    }
    for (long i = 1; i <= *n_colors + *height; ++i) {
        const char * line = xpm_data[i];
        const bool is_row = i > *n_colors;
        if (!line || !printable(line)
            || (is_row && std::strlen(line) != static_cast<std::size_t>(*width))) {
            std::cerr << "Illegal xpm data format." << std::endl;
            return false;
        }
    }
    return true;
}

bool TeamGraphic::createXpmTiles(const char * const * xpm_data)
{
    if (!xpm_data) {
        return false;
    }
    long width = 0;
    long height = 0;
    long n_colors = 0;
    if (!checkXpmData(xpm_data, &width, &height, &n_colors)) {
        return false;
    }

    clear();
    M_width = static_cast<int>(width);
    M_height = static_cast<int>(height);
    for (long i = 1; i <= n_colors; ++i) {
        M_colors.push_back(std::make_shared<std::string>(xpm_data[i]));
    }
    cutIntoTiles(xpm_data + 1 + n_colors);
    assignColors();
    return true;
}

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
    if (x >= MAX_WIDTH / TILE_SIZE || y >= MAX_HEIGHT / TILE_SIZE) {
        std::cerr << "Unsupported xpm tile index [" << x << "," << y << "]" << std::endl;
        return false;
    }

    long width = 0;
    long height = 0;
    long n_colors = 0;
    long cpp = 0;
    int n = 0;
    if (std::sscanf(msg + offset, " \" %ld %ld %ld %ld \" %n ", &width, &height, &n_colors, &cpp, &n) != 4
        || width != TILE_SIZE || height != TILE_SIZE || n_colors <= 0 || cpp != 1 || n == 0) {
        std::cerr << "Illegal xpm header [" << msg + offset << "]" << std::endl;
        return false;
    }
    offset += n;

    Ptr tile = std::make_shared<XpmTile>(TILE_SIZE, TILE_SIZE, 1);
    if (!readTile(msg, offset, n_colors, tile.get())) {
        return false;
    }
    const int tile_x = static_cast<int>(x);
    const int tile_y = static_cast<int>(y);
    M_tiles.insert(Map::value_type(Index(tile_x, tile_y), tile));
    M_width = std::max(M_width, (tile_x + 1) * TILE_SIZE);
    M_height = std::max(M_height, (tile_y + 1) * TILE_SIZE);
    return true;
}

bool TeamGraphic::readTile(const char * msg, int offset, long n_colors, XpmTile * tile)
{
    std::string str;
    for (long i = 0; i < n_colors; ++i) {
        if (!readQuoted(msg, &offset, &str)) {
            return false;
        }
        ColorPtr color = findColor(str);
        if (!color) {
            color = std::make_shared<std::string>(str);
            M_colors.push_back(color);
        }
        tile->addColor(color);
    }
    for (int i = 0; i < tile->height(); ++i) {
        if (!readQuoted(msg, &offset, &str)
            || str.size() != static_cast<std::size_t>(tile->cpp() * tile->width())) {
            return false;
        }
        tile->addPixelLine(str);
    }
    return true;
}
TeamGraphic::ColorPtr TeamGraphic::findColor(const std::string & str) const
{
    for (const ColorPtr & color : M_colors) {
        if (*color == str) {
            return color;
        }
    }
    return ColorPtr();
}

std::ostream & TeamGraphic::print(std::ostream & os) const
{
    for (const auto & entry : M_tiles) {
        os << '(' << entry.first.first << ' ' << entry.first.second << ' ';
        entry.second->print(os);
        os << ')' << '\n';
    }
    return os;
}

}  // namespace tulk
