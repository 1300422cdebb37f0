// The practice server's run: waits for a coach on the loopback port, plays
// the match cycle by cycle in normal or synchronous mode, injects the faults
// it was asked for, and ends with the verdict in the transcript and on the
// standard output stream.
#ifndef PRACTICE_SERVER_SERVER_H
#define PRACTICE_SERVER_SERVER_H

#include "coach_link.h"
#include "coach_session.h"
#include "loopback_socket.h"
#include "match.h"
#include "options.h"
#include "param_table.h"
#include "transcript.h"
#include "verdict.h"

#include <chrono>
#include <random>

namespace practice {

class PracticeServer {
public:
    explicit PracticeServer(const ServerOptions & options);

    // The exit status: 0 after a match, 1 when the transcript cannot be
    // written, the logo file cannot be read, the port cannot be opened or no
    // coach came.
    int run();

private:
    using Clock = std::chrono::steady_clock;

    bool awaitCoach();
    void playMatch();
    void playCycle();
    void sendCycle(const std::vector<std::string> & messages);
    void injectFaults();
    // Handles the coach's datagrams until the time point, or until stop()
    // holds.
    template <typename Stop>
    void listenUntil(Clock::time_point until, Stop stop);
    void noteTypes();
    void finish();

    ServerOptions M_options;
    ParamTable M_server_params;
    ParamTable M_player_params;
    LoopbackSocket M_socket;
    Transcript M_transcript;
    Verdict M_verdict;
    Match M_match;
    CoachLink M_link;
    CoachSession M_session;
    std::mt19937 M_fault_rng;
    long M_views = 0;
};

}  // namespace practice

#endif
