/*
 * Wraps a non-blocking UDP socket on the loopback address. open() comes first; after that
 * waitReadable() does the waiting, receive() fetches one datagram with its sender, and sendTo()
 * answers that sender. The descriptor is closed by the destructor, also after an open() that
 * failed halfway.
 */
#include "loopback_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace practice {

// Comparing valid_ too keeps an empty Peer different from any real sender.
bool Peer::operator==(const Peer & other) const
{
    return valid_ == other.valid_ && addr_.sin_port == other.addr_.sin_port
           && addr_.sin_addr.s_addr == other.addr_.sin_addr.s_addr;
}

LoopbackSocket::~LoopbackSocket()
{
    if (M_fd != -1) {
        ::close(M_fd);
    }
}

bool LoopbackSocket::open(int port)
{
    M_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (M_fd == -1) {
        std::perror("practice_server: socket");
        return false;
    }
    ::fcntl(M_fd, F_SETFD, FD_CLOEXEC);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(M_fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == -1) {
        std::perror("practice_server: bind");
        return false;
    }
    // With port 0 the system picks the port, so the number has to be read back.
    socklen_t len = sizeof(addr);
    if (::getsockname(M_fd, reinterpret_cast<sockaddr *>(&addr), &len) == -1) {
        std::perror("practice_server: getsockname");
        return false;
    }
    M_port = ntohs(addr.sin_port);
    // Poll may report a datagram that recvfrom() then does not deliver; without O_NONBLOCK the
    // server would hang there.
    int flags = ::fcntl(M_fd, F_GETFL, 0);
    return flags != -1 && ::fcntl(M_fd, F_SETFL, flags | O_NONBLOCK) != -1;
}

bool LoopbackSocket::waitReadable(int msec) const
{
    pollfd p{};
    p.fd = M_fd;
    p.events = POLLIN;
    // A negative timeout would make poll() wait forever, so it becomes 0.
    int n = ::poll(&p, 1, msec < 0 ? 0 : msec);
    return n > 0 && (p.revents & POLLIN);
}

bool LoopbackSocket::receive(std::string * data, Peer * from) const
{
    // Larger than any UDP payload over IPv4, so no datagram is cut off.
    char buf[65536];
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    ssize_t n = ::recvfrom(M_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr *>(&addr), &len);
    if (n < 0) {
        // These errors only mean that nothing was received this time, so they are not reported.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            std::perror("practice_server: recvfrom");
        }
        return false;
    }
    data->assign(buf, static_cast<size_t>(n));
    from->addr_ = addr;
    from->valid_ = true;
    return true;
}

bool LoopbackSocket::sendTo(const Peer & to, const std::string & data) const
{
    if (!to.valid_) {
        return false;
    }
    ssize_t n = ::sendto(M_fd, data.data(), data.size(), 0,
                         reinterpret_cast<const sockaddr *>(&to.addr_), sizeof(to.addr_));
    return n == static_cast<ssize_t>(data.size());
}

}  // namespace practice
