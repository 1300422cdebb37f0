// Fuzzes the option values: the bytes are offered as the value of every
// coach option, whatever its type.
#include "fuzz_input.h"
#include "options_fuzz.h"

#include <sstream>

using namespace tulk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size)
{
    static fuzz::CoachOptions options;
    const std::string value = fuzz::asText(data, size);
    std::ostringstream os;
    for (const ParamMap::ParamPtr & param : options.coach.parameters()) {
        param->analyze(value);
        param->printValue(os);
    }
    return 0;
}
