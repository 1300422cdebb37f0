// UdpPeer is a small stand-in for the simulation server in tests: a blocking
// IPv4 datagram socket bound to 127.0.0.1 on an ephemeral port. It receives
// with a timeout, remembers who sent the last datagram and can answer it.
// It uses the system calls directly so that it does not depend on the
// library's own sockets.
#ifndef TULK_TESTS_SUPPORT_UDP_PEER_H
#define TULK_TESTS_SUPPORT_UDP_PEER_H

#include <string>

namespace tulk_test {

class UdpPeer {
public:
    UdpPeer();
    ~UdpPeer();

    UdpPeer(const UdpPeer &) = delete;
    UdpPeer & operator=(const UdpPeer &) = delete;

    // The local port this peer listens on.
    int port() const { return M_port; }

    // Waits up to timeout_msec for one datagram; true with its bytes in data.
    bool receive(std::string & data, int timeout_msec = 1000);

    // The port of the sender of the last datagram received, 0 before any.
    int senderPort() const { return M_sender_port; }

    // Sends the bytes as one datagram to the last sender; false on failure
    // or before anything was received.
    bool reply(const std::string & data);

    // Sends the bytes as one datagram to 127.0.0.1:port.
    bool sendTo(int port, const std::string & data);

private:
    int M_fd;
    int M_port;
    int M_sender_port;
};

}  // namespace tulk_test

#endif
