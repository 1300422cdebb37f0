// Logo tile messages that each bring eight colours not seen before, as a
// hostile sender would send them; shared by the team graphic test and its
// benchmark.
#ifndef TULK_TESTS_COMMON_NEW_COLOUR_TILES_H
#define TULK_TESTS_COMMON_NEW_COLOUR_TILES_H

#include <cstdio>
#include <string>

namespace new_colour_tiles {

// Tile i at index (i mod 32, i / 32 mod 8): one colour per pixel row,
// colours 8i to 8i + 7.
inline std::string message(int i)
{
    std::string msg = "(team_graphic_l (" + std::to_string(i % 32) + " "
                      + std::to_string(i / 32 % 8) + " \"8 8 8 1\"";
    char def[32];
    for (int k = 0; k < 8; ++k) {
        std::snprintf(def, sizeof(def), " \"%c c #%06x\"", 'a' + k, 8 * i + k);
        msg += def;
    }
    for (int k = 0; k < 8; ++k) {
        msg += " \"" + std::string(8, static_cast<char>('a' + k)) + "\"";
    }
    return msg + "))";
}

}  // namespace new_colour_tiles

#endif
