// The server's end of the UDP exchange: one datagram socket bound to the
// loopback address that receives from any client and answers the peer that
// sent the datagram. Clients send to the bound port and receive from it.
#ifndef PRACTICE_SERVER_LOOPBACK_SOCKET_H
#define PRACTICE_SERVER_LOOPBACK_SOCKET_H

#include <netinet/in.h>

#include <string>

namespace practice {

struct Peer {
    sockaddr_in addr_{};
    bool valid_ = false;
    bool operator==(const Peer & other) const;
    bool operator!=(const Peer & other) const { return !(*this == other); }
};

class LoopbackSocket {
public:
    LoopbackSocket() = default;
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket &) = delete;
    LoopbackSocket & operator=(const LoopbackSocket &) = delete;

    // Binds to 127.0.0.1 and the port (0: any free port). False on failure,
    // with the reason written to the standard error stream.
    bool open(int port);
    int port() const { return M_port; }

    // Waits at most msec milliseconds for a datagram; true when one waits.
    bool waitReadable(int msec) const;
    // Receives one waiting datagram into data; false when none is waiting.
    bool receive(std::string * data, Peer * from) const;
    bool sendTo(const Peer & to, const std::string & data) const;

private:
    int M_fd = -1;
    int M_port = 0;
};

}  // namespace practice

#endif
