// The program entry of the sample coach: installs the termination signal
// handlers, initialises the one agent from the command line and hands it to
// the client loop until the server is gone.
#include "sample_coach.h"

#include <tulk/common/basic_client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

SampleCoach agent;

}  // namespace

int main(int argc, char ** argv)
{
    if (!tulk::BasicClient::installSignalHandlers()) {
        std::cerr << "main_coach: " << __LINE__ << ": could not set signal handler: "
                  << std::strerror(errno) << std::endl;
        std::exit(EXIT_FAILURE);
    }

    tulk::BasicClient client;
    if (!agent.init(&client, argc, argv)) {
        return EXIT_FAILURE;
    }

    client.run(&agent);
    return EXIT_SUCCESS;
}
