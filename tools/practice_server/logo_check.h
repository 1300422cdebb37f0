// What became of the coach's logo: how many tile uploads came, how many the
// server acknowledged or refused, and, when the logo file is known, whether
// the acknowledged tiles rebuild the file's image, and from which time on.
#ifndef PRACTICE_SERVER_LOGO_CHECK_H
#define PRACTICE_SERVER_LOGO_CHECK_H

#include "xpm_image.h"

#include <map>
#include <string>
#include <utility>

namespace practice {

class LogoCheck {
public:
    static constexpr int TILE_SIZE = 8;
    static constexpr int COLUMNS = 32;  // tiles across the largest logo
    static constexpr int ROWS = 8;      // tiles down the largest logo

    // The image the coach is expected to upload, read from its file.
    bool expect(const std::string & path, std::string * problem);

    // An upload the server refused.
    void refused() { ++M_received; }
    // An upload the server acknowledged, at the given time.
    void acknowledged(int x, int y, const XpmImage & tile, long cycle, long stopped);

    // "team graphic: ..." and a line break, or nothing when no tile came and
    // no image is expected.
    std::string text() const;

private:
    bool matches(int x, int y, const XpmImage & tile) const;
    std::string imageVerdict() const;

    bool M_expecting = false;
    XpmImage M_image;
    int M_received = 0;
    int M_acknowledged = 0;
    // The last acknowledged tile at each index, and whether it equals the
    // image there.
    std::map<std::pair<int, int>, bool> M_tiles;
    std::string M_complete_at;  // when the image was first whole
};

}  // namespace practice

#endif
