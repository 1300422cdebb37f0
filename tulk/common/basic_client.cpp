/*
 * Waits on the socket with select and passes control to the agent, one hook per wait, until the
 * server is marked dead, the wait fails or a termination signal is recorded. connectTo has to
 * succeed, or the alive flag be set by other means, before run enters its loop. Paths out of run
 * go through finish, so the agent's exit hook is called even when its start hook refused. Sending
 * and receiving share the compression state, which can be switched between messages.
 */
#include <tulk/common/basic_client.h>

#include <tulk/common/soccer_agent.h>
#include <tulk/gz/gzcompressor.h>
#include <tulk/net/udp_socket.h>

#include <sys/select.h>
#include <zlib.h>

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace tulk {

namespace {

// Set by the signal handler, read by the loop. Nothing else is done inside
// the handler, so it stays async-signal-safe.
volatile std::sig_atomic_t g_exit_signal = 0;

extern "C" void sigExitHandle(int)
{
    // A repeated signal just stores the same value again; nothing resets the flag, so termination
    // cannot be taken back.
    g_exit_signal = 1;
}

}  // namespace

// M_text points at the zeroed buffer from the start, so message() yields a valid, zero-length text
// before the first datagram.
BasicClient::BasicClient()
    : M_server_alive(false),
      M_interval_msec(MIN_INTERVAL_MSEC),
      M_compression_level(0),
      M_text(M_message)
{
    std::memset(M_message, 0, sizeof(M_message));
}

BasicClient::~BasicClient() = default;

bool BasicClient::installSignalHandlers()
{
    struct sigaction sig_action;
    std::memset(&sig_action, 0, sizeof(sig_action));
    sig_action.sa_handler = &sigExitHandle;
    // Without SA_RESTART, an interrupted blocking call can fail with EINTR instead of resuming;
    // run expects this from select.
    sig_action.sa_flags = 0;
    sigemptyset(&sig_action.sa_mask);

    return sigaction(SIGINT, &sig_action, nullptr) == 0
           && sigaction(SIGTERM, &sig_action, nullptr) == 0
           && sigaction(SIGHUP, &sig_action, nullptr) == 0;
}

bool BasicClient::signalReceived()
{
    return g_exit_signal != 0;
}

bool BasicClient::connectTo(const char * hostname, int port, const long & interval_msec)
{
    M_socket = std::make_shared<UDPSocket>(hostname, port);
    if (M_socket && M_socket->fd() != -1) {
        M_server_alive = true;
        // A refused interval does not fail the connection: the previous one, initially 10 ms,
        // stays in force.
        setIntervalMSec(interval_msec);
        return true;
    }

    std::cerr << "BasicClinet::connectTo() Failed to create connection." << std::endl;
    M_server_alive = false;
    return false;
}

void BasicClient::run(SoccerAgent * agent)
{
    assert(agent);

    if (signalReceived() || !agent->handleStart()) {
        finish(agent);
        return;
    }

    fd_set master_fds;
    FD_ZERO(&master_fds);
    // With no usable socket, fd stays -1 and select gets a count of 0 and an empty set, so it
    // serves as a plain timer and only timeouts occur.
    int fd = -1;
    if (M_socket && M_socket->fd() != -1) {
        fd = M_socket->fd();
        FD_SET(fd, &master_fds);
    }

    int timeout_count = 0;
    long waited_msec = 0;

    while (M_server_alive && !signalReceived()) {
        // select overwrites the set and may change the timeout, so both are rebuilt for each wait.
        fd_set read_fds = master_fds;
        timeval interval;
        interval.tv_sec = M_interval_msec / 1000;
        // tv_usec must stay below one million, hence the split: 1500 ms becomes 1 s and 500000 us.
        interval.tv_usec = (M_interval_msec % 1000) * 1000;

        int ready = ::select(fd + 1, &read_fds, nullptr, nullptr, &interval);
        if (ready < 0) {
            if (errno == EINTR) {
                // Interrupted by a signal: not a failure; the loop head
                // decides whether it was a termination signal.
                continue;
            }
            std::perror("select");
            break;
        }
        // Checked again because a signal may land just before select starts and not interrupt it.
        // The wait then ends normally, and this test keeps another hook from running first.
        if (signalReceived()) {
            break;
        }

        if (ready == 0) {
            // Both counters cover the silence since the last readable wait. At 10 ms, successive
            // empty waits report (1, 10), (2, 20), (3, 30); after a message they start again at
            // (1, 10).
            waited_msec += M_interval_msec;
            ++timeout_count;
            agent->handleTimeout(timeout_count, static_cast<int>(waited_msec));
        } else {
            agent->handleMessage();
            timeout_count = 0;
            waited_msec = 0;
        }
    }

    finish(agent);
}

void BasicClient::finish(SoccerAgent * agent)
{
    if (!signalReceived()) {
        agent->handleExit();
        return;
    }

    std::cerr << "Killed. Exiting..." << std::endl;
    agent->handleExit();
    // std::exit runs the destructors of static objects, so dlog still writes its pending records,
    // but objects on the callers' stacks are not destroyed.
    std::exit(EXIT_FAILURE);
}

void BasicClient::setIntervalMSec(const long & interval_msec)
{
    if (interval_msec <= 0) {
        std::cerr << "***ERROR*** interval msec must be positive value. [" << interval_msec << "]"
                  << std::endl;
        return;
    }
    if (interval_msec < MIN_INTERVAL_MSEC) {
        std::cerr << "***ERROR*** interval msec should be more than or equal 10. [" << interval_msec
                  << "]" << std::endl;
        return;
    }
    M_interval_msec = interval_msec;
}

// Going from 0 to 6 returns 0; a following request for 12 returns 6 and changes nothing. Any
// accepted nonzero level builds a fresh pair of objects.
int BasicClient::setCompressionLevel(int level)
{
    if (level < 0 || 9 < level) {
        std::cerr << "***ERROR*** unsupported compression level " << level << std::endl;
        return M_compression_level;
    }

    const int old_level = M_compression_level;
    M_compression_level = level;
    if (level == 0) {
        M_compressor.reset();
        M_decompressor.reset();
    } else {
        M_compressor = std::make_shared<GZCompressor>(level);
        M_decompressor = std::make_shared<GZDecompressor>(static_cast<size_t>(MAX_MESG));
    }
    return old_level;
}

int BasicClient::sendMessage(const char * msg)
{
    if (!M_socket) {
        return 0;
    }

    // The terminating zero travels with the text.
    const int len = static_cast<int>(std::strlen(msg)) + 1;
    if (M_compression_level > 0 && M_compressor) {
        M_compressor->compress(msg, len, M_compression_message);
        if (M_compression_message.empty()) {
            return 0;
        }
        return M_socket->send(M_compression_message.data(), M_compression_message.size());
    }
    return M_socket->send(msg, static_cast<size_t>(len));
}

int BasicClient::recvMessage()
{
    if (!M_socket) {
        return 0;
    }

    for (;;) {
        const int n = M_socket->receive(M_message, MAX_MESG);
        if (n <= 0) {
            return n;
        }
        if (M_compression_level == 0 || !M_decompressor) {
            // M_message has one byte more than MAX_MESG, so even a datagram of 8192 bytes leaves
            // room for this zero.
            M_message[n] = '\0';
            M_text = M_message;
            return n;
        }
        if (M_decompressor->decompress(M_message, static_cast<size_t>(n), M_decompression_message)
            != Z_MEM_ERROR) {
            // Taken anew after each inflation, because the string may have moved its storage. The
            // returned n is still the compressed size, not the length of this text.
            M_text = M_decompression_message.c_str();
            return n;
        }
        std::cerr << "***ERROR*** BasicClient::recvMessage() a datagram inflates beyond "
                  << MAX_MESG << " bytes; dropped." << std::endl;
    }
}

}  // namespace tulk
