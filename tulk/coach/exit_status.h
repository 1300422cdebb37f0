// How a coach's session with the server ended, as the exit status of the
// coach's process, so that a script running the coach can tell a match that
// was played from one that never began or broke off.
#ifndef TULK_COACH_EXIT_STATUS_H
#define TULK_COACH_EXIT_STATUS_H

namespace tulk {

enum class ExitStatus : int {
    // The match ended (game over) or the loop ended for another reason once
    // the server had accepted the coach.
    Finished = 0,
    // Stopped before or without a session: the help was asked for, or a
    // termination signal arrived.
    Stopped = 1,
    // No server was reached: no host, no socket, the init command could not
    // be sent, or nothing ever answered it.
    NotConnected = 2,
    // The server answered the init command with an error or an unreadable
    // reply.
    Refused = 3,
    // The server fell silent after accepting the coach, and the coach gave up.
    ServerSilent = 4,
};

}  // namespace tulk

#endif
