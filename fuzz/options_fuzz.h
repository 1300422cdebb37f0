// The option groups of the coach program, registered as the coach agent
// registers them, for the harnesses of the command line, the configuration
// file and the option values.
#ifndef TULK_FUZZ_OPTIONS_FUZZ_H
#define TULK_FUZZ_OPTIONS_FUZZ_H

#include <tulk/coach/coach_config.h>
#include <tulk/param/param_map.h>

#include <string>

namespace fuzz {

struct CoachOptions {
    CoachOptions() : system("System options"), coach("Coach options"), help(false)
    {
        // clang-format off
        system.add()("help", "", tulk::BoolSwitch(&help), "print help message.")(
            "coach-config", "", &config_file, "specifies coach config file.");
        // clang-format on
        config.createParamMap(coach);
    }

    tulk::ParamMap system;
    tulk::ParamMap coach;
    tulk::CoachConfig config;
    bool help;
    std::string config_file;
};

}  // namespace fuzz

#endif
