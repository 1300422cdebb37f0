// Fuzzes the command line: the bytes cut at zero bytes are the arguments,
// read by the system and coach option groups in the coach's order.
#include "fuzz_input.h"
#include "options_fuzz.h"

#include <tulk/param/cmd_line_parser.h>

#include <list>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    std::vector<const char *> argv(1, "sample_coach");
    const std::string text = fuzz::asText(data, size);
    for (std::size_t pos = 0; pos < text.size(); pos = text.find('\0', pos) + 1) {
        argv.push_back(text.c_str() + pos);
        if (text.find('\0', pos) == std::string::npos) {
            break;
        }
    }
    static fuzz::CoachOptions options;
    CmdLineParser parser(static_cast<int>(argv.size()), argv.data(), "");
    parser.parse(options.system);
    parser.parse(options.coach);
    parser.failed();
    return 0;
}
