// Fuzzes the configuration file: the bytes are the content of a file that
// the coach option group reads, with the delimiters the coach uses.
#include "fuzz_input.h"
#include "options_fuzz.h"

#include <tulk/param/conf_file_parser.h>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static fuzz::MemoryFile file;
    static fuzz::CoachOptions options;
    if (!file.write(data, size)) {
        return 0;
    }
    ConfFileParser(file.path(), ":=", "").parse(options.coach);
    ConfFileParser(file.path(), ":=", "coach").parse(options.coach);
    return 0;
}
