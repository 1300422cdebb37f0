// The practice server: a stand-in for the match server that plays a seeded
// match against one online coach on the loopback address.
#include "options.h"
#include "server.h"

#include <tulk/version.h>

#include <iostream>

int main(int argc, char ** argv)
{
    practice::ServerOptions options;
    if (!practice::parseOptions(argc, argv, &options, std::cerr)) {
        practice::printUsage(std::cerr);
        return 1;
    }
    if (options.help_) {
        practice::printUsage(std::cout);
        return 0;
    }
    if (options.version_) {
        std::cout << "practice_server " << TULK_VERSION_STRING << std::endl;
        return 0;
    }
    practice::PracticeServer server(options);
    return server.run();
}
