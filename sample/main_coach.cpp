// The program entry of the sample coach: installs the termination signal
// handlers, initialises the one agent from the command line and hands it to
// the client loop until the server is gone. The exit status tells how the
// session ended (tulk::ExitStatus).
#include "sample_coach.h"

#include <tulk/common/basic_client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

SampleCoach agent;

// Reports the handlers that could not be installed, with the line of the
// failed call and the error it left, and ends the process.
[[noreturn]] void exitOnSignalFailure(int line, int error)
{
    std::cerr << "main_coach: " << line
              << ": could not set signal handler: " << std::strerror(error) << std::endl;
    std::exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char ** argv)
{
    // The line and the error number are taken before anything is written.
    if (!tulk::BasicClient::installSignalHandlers()) {
        exitOnSignalFailure(__LINE__, errno);
    }

    tulk::BasicClient client;
    if (!agent.init(&client, argc, argv)) {
        return static_cast<int>(tulk::ExitStatus::Stopped);
    }

    client.run(&agent);
    return static_cast<int>(agent.exitStatus());
}
