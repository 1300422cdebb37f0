// Fuzzes the configuration file: the bytes are the content of a file that
// the coach option group reads, with the delimiters the coach uses. The
// file lives in memory, so that no disk write slows the fuzzer down.
#include "fuzz_input.h"
#include "options_fuzz.h"

#include <tulk/param/conf_file_parser.h>

#include <sys/mman.h>
#include <unistd.h>

using namespace tulk;

namespace {

const int g_fd = ::memfd_create("tulk_conf_fuzz", 0);
const std::string g_path = "/proc/self/fd/" + std::to_string(g_fd);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    if (::ftruncate(g_fd, 0) != 0
        || ::pwrite(g_fd, data, size, 0) != static_cast<ssize_t>(size)) {
        return 0;
    }
    static fuzz::CoachOptions options;
    ConfFileParser(g_path, ":=", "").parse(options.coach);
    ConfFileParser(g_path, ":=", "coach").parse(options.coach);
    return 0;
}
