/*
 * Binds an IPv4 datagram socket to the loopback address and exchanges single datagrams through it.
 * The constructor leaves the port it got in M_port, receive stores the sender's port in
 * M_sender_port, and reply passes that port to sendTo, so a reply needs an earlier successful
 * receive.
 */
#include "tests/support/udp_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace tulk_test {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
}

}  // namespace

UdpPeer::UdpPeer()
    : M_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)), M_port(0), M_sender_port(0)
{
    sockaddr_in addr = loopback(0);
    // Binding to port 0 lets the system pick a free port, which getsockname then reads back. When
    // a step fails, M_port stays 0.
    if (M_fd == -1 || ::bind(M_fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        return;
    }
    socklen_t len = sizeof(addr);
    if (::getsockname(M_fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0) {
        M_port = ntohs(addr.sin_port);
    }
}

UdpPeer::~UdpPeer()
{
    if (M_fd != -1) {
        ::close(M_fd);
    }
}

bool UdpPeer::receive(std::string & data, int timeout_msec)
{
    pollfd p;
    p.fd = M_fd;
    p.events = POLLIN;
    p.revents = 0;
    // Zero means that the time ran out and -1 an error; both leave data and M_sender_port as they
    // were.
    if (::poll(&p, 1, timeout_msec) != 1) {
        return false;
    }

    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so no datagram is cut short.
    std::vector<char> buf(65536);
    sockaddr_in from;
    socklen_t len = sizeof(from);
    ssize_t n =
        ::recvfrom(M_fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr *>(&from), &len);
    if (n < 0) {
        return false;
    }
    M_sender_port = ntohs(from.sin_port);
    // An empty datagram gives n = 0: it counts as received and empties data.
    data.assign(buf.data(), static_cast<size_t>(n));
    return true;
}

bool UdpPeer::reply(const std::string & data)
{
    return M_sender_port != 0 && sendTo(M_sender_port, data);
}

bool UdpPeer::sendTo(int port, const std::string & data)
{
    sockaddr_in addr = loopback(port);
    ssize_t n = ::sendto(M_fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr *>(&addr),
                         sizeof(addr));
    return n == static_cast<ssize_t>(data.size());
}

}  // namespace tulk_test
