// Fuzzes the logo: the bytes are read as the text of one tile message, the
// image is printed back, and the bytes cut at line breaks are read as the
// lines of an XPM image. A fresh image every few hundred inputs keeps one
// long run from filling a single image with every tile it finds.
#include "fuzz_input.h"

#include <tulk/common/team_graphic.h>

#include <sstream>
#include <vector>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static TeamGraphic graphic;
    static int count = 0;
    if (++count % 256 == 0) {
        graphic.clear();
    }
    graphic.parse(fuzz::asText(data, size).c_str());
    std::ostringstream os;
    graphic.print(os);

    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<const char *> rows;
    for (const std::string & line : lines) {
        rows.push_back(line.c_str());
    }
    rows.push_back(nullptr);
    TeamGraphic image;
    image.createXpmTiles(rows.data());
    return 0;
}
