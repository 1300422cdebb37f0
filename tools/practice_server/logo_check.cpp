/*
 * Compares the acknowledged logo tiles with the image from the logo file. Each tile's result is
 * stored under its index, and the verdict on the whole image is worked out from these results
 * whenever it is needed. expect() has to come before the first upload, as tiles are compared only
 * on arrival.
 */
#include "logo_check.h"

#include <sstream>

namespace practice {

bool LogoCheck::expect(const std::string & path, std::string * problem)
{
    M_expecting = readXpmFile(path, COLUMNS * TILE_SIZE, ROWS * TILE_SIZE, &M_image, problem);
    return M_expecting;
}

bool LogoCheck::matches(int x, int y, const XpmImage & tile) const
{
    // A logo may be smaller than the largest grid: at a width of 128, column 16 would end at pixel
    // 136 and cannot match.
    if ((x + 1) * TILE_SIZE > M_image.width_ || (y + 1) * TILE_SIZE > M_image.height_) {
        return false;
    }
    for (int r = 0; r < TILE_SIZE; ++r) {
        for (int c = 0; c < TILE_SIZE; ++c) {
            if (tile.pixel(c, r) != M_image.pixel(x * TILE_SIZE + c, y * TILE_SIZE + r)) {
                return false;
            }
        }
    }
    return true;
}

void LogoCheck::acknowledged(int x, int y, const XpmImage & tile, long cycle, long stopped)
{
    ++M_received;
    ++M_acknowledged;
    // A new upload replaces the result at its index, so a damaged tile can be repaired.
    M_tiles[std::make_pair(x, y)] = M_expecting && matches(x, y, tile);
    // Has to follow the entry above, which imageVerdict() reads. Only the first completion is
    // kept.
    if (M_expecting && M_complete_at.empty() && imageVerdict() == "intact") {
        M_complete_at = "[" + std::to_string(cycle) + ", " + std::to_string(stopped) + "]";
    }
}

std::string LogoCheck::imageVerdict() const
{
    // One differing tile outweighs missing ones. A 256 by 64 image wants 32 * 8 = 256 tiles.
    const int wanted = (M_image.width_ / TILE_SIZE) * (M_image.height_ / TILE_SIZE);
    int equal = 0;
    for (const auto & tile : M_tiles) {
        if (!tile.second) {
            return "damaged: tile (" + std::to_string(tile.first.first) + ", "
                   + std::to_string(tile.first.second) + ") differs from the file";
        }
        ++equal;
    }
    if (equal < wanted) {
        return "incomplete: " + std::to_string(equal) + " of " + std::to_string(wanted) + " tiles";
    }
    return "intact";
}

std::string LogoCheck::text() const
{
    if (M_received == 0 && !M_expecting) {
        return "";
    }
    std::ostringstream os;
    os << "team graphic: tiles received " << M_received << " acknowledged " << M_acknowledged;
    if (M_expecting) {
        const std::string verdict = imageVerdict();
        os << "; image " << verdict;
        if (verdict == "intact") {
            os << " since " << M_complete_at;
        }
    }
    os << '\n';
    return os.str();
}

}  // namespace practice
