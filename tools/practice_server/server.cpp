/*
 * Runs one practice match against a single coach, from opening the socket to printing the verdict.
 * run() waits for the coach to introduce itself, plays cycles until the match is over, the coach
 * says bye or the server falls silent on purpose, and then reports. Incoming messages are taken in
 * listenUntil, which hands them to the session; outgoing ones leave through the link in sendCycle,
 * injectFaults and playCycle. Time therefore advances by listening between cycles, either against
 * the clock or, in synchronous mode, until the coach is done.
 */
#include "server.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace practice {

namespace {

// The match server's step lengths are those of its cycle: the ones
// announced follow the cycle played in the same proportion.
const char * const STEP_PARAMS[] = {"send_step", "sense_body_step", "send_vi_step",
                                    "simulator_step"};

ParamTable serverParams(const ServerOptions & options, int port)
{
    ParamTable params = defaultServerParams();
    // Read before the loop, because the loop overwrites simulator_step as well.
    const long default_cycle = static_cast<long>(params.real("simulator_step"));
    for (const char * name : STEP_PARAMS) {
        const long step = static_cast<long>(params.real(name));
        // Multiplies before dividing to keep precision: a step of 150 at a default cycle of 100
        // and a played cycle of 50 becomes 75. The lower bound of 1 keeps a very short cycle from
        // announcing a step of 0.
        params.set(name, std::to_string(std::max(1L, step * options.cycle_msec_ / default_cycle)));
    }
    params.set("synch_mode", options.synch_ ? "1" : "0");
    // Half the match, at ten cycles to the unit: 6000 cycles are announced as 300.
    params.set("half_time", std::to_string(options.match_cycles_ / 2 / 10));
    params.set("olcoach_port", std::to_string(port));
    params.set("freeform_wait_period", std::to_string(options.freeform_wait_));
    return params;
}

ParamTable playerParams(const ServerOptions & options)
{
    ParamTable params = defaultPlayerParams();
    params.set("pt_max", std::to_string(options.pt_max_));
    params.set("subs_max", std::to_string(options.subs_max_));
    params.set("allow_mult_default_type", options.mult_default_type_ ? "1" : "0");
    return params;
}

// Messages that a coach must report and drop without losing its way.
const char * const MALFORMED[] = {
    "(see_global",
    "(hear 12 referee)",
    "(change_player_type)",
    "(player_type (id x))",
    "(server_param (goal_width)",
    "(ok team_graphic -1 3)",
    "(unknown_message 1 2 3)",
    "(hear 7 (p \"TeamA\" 14) \"w\")",
    "",
};

}  // namespace

// The player parameters depend on the options alone and are final here. The server parameters
// start as the defaults, because the port they announce is not known until run() has opened the
// socket.
PracticeServer::PracticeServer(const ServerOptions & options)
    : M_options(options),
      M_server_params(defaultServerParams()),
      M_player_params(playerParams(options)),
      M_transcript(options.transcript_),
      M_match(options, M_server_params, M_player_params),
      M_link(M_socket, M_transcript),
      M_session(M_match, M_link, M_verdict, M_server_params, M_player_params),
      M_fault_rng(static_cast<std::mt19937::result_type>(options.seed_ + 1))
{
}

// Returns 1 when the transcript, logo or socket cannot be used or no coach comes, and 0 once a
// match was played, whatever the verdict says.
int PracticeServer::run()
{
    if (!M_transcript.good()) {
        std::cerr << "practice_server: cannot write the transcript [" << M_options.transcript_
                  << "]\n";
        return 1;
    }
    std::string problem;
    if (!M_options.logo_.empty() && !M_verdict.logo().expect(M_options.logo_, &problem)) {
        std::cerr << "practice_server: logo file [" << M_options.logo_ << "]: " << problem << "\n";
        return 1;
    }
    if (!M_socket.open(M_options.port_)) {
        return 1;
    }
    // Must follow open(), since olcoach_port is the port the socket reports, and come before
    // awaitCoach(), where the first messages are handled.
    M_server_params = serverParams(M_options, M_socket.port());
    std::cout << "practice_server: listening on 127.0.0.1 port " << M_socket.port() << std::endl;
    if (!awaitCoach()) {
        std::cout << "practice_server: no coach came" << std::endl;
        return 1;
    }
    playMatch();
    finish();
    return 0;
}

// stop is asked before each wait and again after each handled message, so a condition that already
// holds returns without receiving anything.
template <typename Stop>
void PracticeServer::listenUntil(Clock::time_point until, Stop stop)
{
    // What has already come in is handled even when the time point has
    // passed, so that a server that fell behind still takes each command
    // before the cycles that follow it.
    while (!stop()) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        std::string text;
        Peer from;
        if (M_link.receive(left > 0 ? static_cast<int>(left) : 0, &text, &from)) {
            M_session.handle(text, from);
        } else if (left <= 0) {
            // Reached only when nothing was received and the time is up; an empty receive with
            // time left just waits again for the remainder.
            return;
        }
    }
}

bool PracticeServer::awaitCoach()
{
    listenUntil(Clock::now() + std::chrono::seconds(M_options.connect_wait_sec_),
                [this] { return M_session.introduced(); });
    // Records the starting types before the first cycle; playCycle() looks for changes after each
    // later step.
    noteTypes();
    return M_session.introduced();
}

void PracticeServer::playMatch()
{
    // The coach gets one cycle to settle in; in synchronous mode the later
    // cycles end with the coach's "(done)" instead.
    const auto cycle = std::chrono::milliseconds(M_options.cycle_msec_);
    // next moves on by whole cycles from this point rather than from the current time, so delays
    // do not add up: a server that is late shortens its following waits until it has caught up.
    auto next = Clock::now() + cycle;
    bool first = true;
    while (!M_match.over() && !M_session.byeReceived()) {
        if (!M_options.synch_ || first) {
            first = false;
            listenUntil(next, [this] { return M_session.byeReceived(); });
            next += cycle;
        }
        // A negative value turns this off. With 100 the server stops playing once the match stands
        // at cycle 101, and goes on to the final wait without sending more.
        if (M_options.silent_after_ >= 0 && M_match.cycle() > M_options.silent_after_) {
            break;
        }
        playCycle();
    }
    listenUntil(Clock::now() + std::chrono::seconds(M_options.linger_sec_),
                [this] { return M_session.byeReceived(); });
}

void PracticeServer::playCycle()
{
    std::vector<std::string> messages;
    M_session.newCycle();
    M_match.step(&messages);
    noteTypes();
    sendCycle(messages);
    // "(think)" goes out after all messages of the cycle. If neither "(done)" nor a bye arrives
    // within the timeout, the match goes on regardless.
    if (M_options.synch_ && !M_match.over() && !M_session.byeReceived()) {
        M_link.send("(think)");
        listenUntil(Clock::now() + std::chrono::milliseconds(M_options.think_timeout_msec_),
                    [this] { return M_session.takeDone() || M_session.byeReceived(); });
    }
}

void PracticeServer::sendCycle(const std::vector<std::string> & messages)
{
    for (const std::string & text : messages) {
        M_link.send(text);
    }
    // The last step still delivers its messages, but no faults and no view follow them.
    if (M_match.over()) {
        return;
    }
    injectFaults();
    if (!M_session.eye()) {
        return;
    }
    // Counts the views sent rather than the cycles, so truncate_every_ keeps its spacing while the
    // coach has its eye off.
    ++M_views;
    std::string view = M_match.view(M_session.version());
    if (M_options.truncate_every_ > 0 && M_views % M_options.truncate_every_ == 0) {
        // Keeps 10 to 90 percent of the text: 500 characters and a draw of 25 leave 125.
        view.resize(view.size() * std::uniform_int_distribution<int>(10, 90)(M_fault_rng) / 100);
    }
    M_link.send(view);
}

void PracticeServer::injectFaults()
{
    const long cycle = M_match.cycle();
    // Zero turns the fault off. The test goes by the cycle number, so cycle 0 matches too, and a
    // counter standing still on a match repeats the fault at each call.
    if (M_options.garbage_every_ > 0 && cycle % M_options.garbage_every_ == 0) {
        std::string bytes(std::uniform_int_distribution<int>(1, 200)(M_fault_rng), '\0');
        for (char & c : bytes) {
            // Drawn as int because the standard distribution does not accept char as its type; any
            // byte value can occur, zero included.
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(M_fault_rng));
        }
        M_link.sendRaw(bytes);
    }
    if (M_options.malformed_every_ > 0 && cycle % M_options.malformed_every_ == 0) {
        // Taken from the table itself, so an added entry joins the draw without further change.
        const size_t count = sizeof(MALFORMED) / sizeof(MALFORMED[0]);
        M_link.send(MALFORMED[std::uniform_int_distribution<size_t>(0, count - 1)(M_fault_rng)]);
    }
}

void PracticeServer::noteTypes()
{
    // Called after each step, but goes on only when the match reports changed types, so the
    // verdict and transcript get one entry per reported change.
    if (!M_match.takeTypesChanged()) {
        return;
    }
    std::array<int, 11> ours{};
    std::array<int, 11> theirs{};
    for (int unum = 1; unum <= 11; ++unum) {
        // Player numbers start at 1 and the arrays at 0, so number 11 lands in the last element.
        ours[unum - 1] = M_match.trueType(M_match.ourSide(), unum);
        theirs[unum - 1] = M_match.trueType(otherSide(M_match.ourSide()), unum);
    }
    M_verdict.ourTypes(ours);
    M_verdict.opponentTypes(M_match.cycle(), theirs);
    M_transcript.section("TYPES [" + std::to_string(M_match.cycle()) + ", "
                             + std::to_string(M_match.stopped()) + "]",
                         M_match.typesLine());
}

void PracticeServer::finish()
{
    // The text is fetched once, so that the transcript and the console show the same verdict.
    std::string verdict = M_verdict.text();
    M_transcript.section("VERDICT", verdict);
    std::cout << "practice_server: verdict\n" << verdict << std::flush;
}

}  // namespace practice
