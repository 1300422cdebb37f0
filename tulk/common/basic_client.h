// BasicClient owns the connection to the simulation server and the event loop
// of the process. It waits on the UDP socket with a fixed interval as
// timeout and turns every wait into one call of the agent's hooks: a readable
// socket into handleMessage, an empty interval into handleTimeout. Every
// command leaves as one datagram ending in a zero byte; while a compression
// level is set, both directions pass through zlib. Only the server's datagrams
// are heard (see UDPSocket).
//
// Termination signals are only recorded by their handler; the loop notices
// them at its next wake-up, writes "Killed. Exiting...", lets the agent say
// goodbye through its exit hook and ends the process with status 1.
#ifndef TULK_COMMON_BASIC_CLIENT_H
#define TULK_COMMON_BASIC_CLIENT_H

#include <memory>
#include <string>

namespace tulk {

class GZCompressor;
class GZDecompressor;
class SoccerAgent;
class UDPSocket;

class BasicClient {
public:
    static constexpr int MAX_MESG = 8192;
    // The shortest wait interval the loop accepts.
    static constexpr long MIN_INTERVAL_MSEC = 10;

private:
    std::shared_ptr<UDPSocket> M_socket;
    bool M_server_alive;
    long M_interval_msec;
    char M_message[MAX_MESG + 1];

    std::shared_ptr<GZCompressor> M_compressor;
    std::shared_ptr<GZDecompressor> M_decompressor;
    int M_compression_level;
    std::string M_compression_message;

    std::string M_decompression_message;
    // The text of the last datagram: M_message itself, or its inflated text
    // while compression is on.
    const char * M_text;

public:
    BasicClient();
    virtual ~BasicClient();

    BasicClient(const BasicClient &) = delete;
    BasicClient & operator=(const BasicClient &) = delete;

    // Installs the recording handler for SIGINT, SIGTERM and SIGHUP, in this
    // order, stopping at the first failure. False leaves errno set by the
    // failed call.
    static bool installSignalHandlers();

    // True once one of the termination signals has arrived.
    static bool signalReceived();

    bool connectTo(const char * hostname, int port, const long & interval_msec);

    // The event loop; returns when the server-alive flag is cleared or the
    // wait fails. Does not return after a termination signal.
    void run(SoccerAgent * agent);

    void setIntervalMSec(const long & interval_msec);
    long intervalMSec() const { return M_interval_msec; }

    void setServerAlive(bool alive) { M_server_alive = alive; }
    bool isServerAlive() const { return M_server_alive; }

    // Switches compression on (1 to 9) or off (0); returns the previous
    // level. Other levels are refused and the current level is returned.
    int setCompressionLevel(int level);
    int compressionLevel() const { return M_compression_level; }

    // Bytes handed to the socket, 0 when there is nothing to send it with,
    // or -1.
    int sendMessage(const char * msg);

    // Size of the datagram read, 0 when nothing is waiting, or -1. While
    // compression is on, a datagram that would inflate beyond MAX_MESG bytes
    // is reported and dropped, and the next one is read.
    int recvMessage();

    // The text of the last datagram received, valid until the next receive.
    const char * message() const { return M_text; }

private:
    // Calls the agent's exit hook; after a termination signal, first writes
    // the kill notice and afterwards ends the process with status 1.
    void finish(SoccerAgent * agent);
};

}  // namespace tulk

#endif
