// Fuzzes the logo file: the bytes are the content of the XPM file the coach
// is told to upload, read into a team graphic.
#include "fuzz_input.h"

#include <tulk/common/team_graphic.h>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static fuzz::MemoryFile file;
    if (!file.write(data, size)) {
        return 0;
    }
    TeamGraphic graphic;
    std::string problem;
    graphic.readXpmFile(file.path(), &problem);
    return 0;
}
