/*
 * Wraps one IPv4 socket for datagram or stream traffic with a single peer. open comes first: it
 * creates the descriptor and records the socket type that setAddr hands to the resolver. setAddr
 * stores the peer's address, which connecting and datagram sending then use. Datagram receiving
 * can filter senders by that address and, through acceptPeer, replace the stored port with the one
 * the peer answers from, so that later sends go there. Closing forgets the peer.
 */
#include <tulk/net/basic_socket.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace tulk {

struct AddrImpl {
    sockaddr_in addr_;
    int socket_type;
    // Whether addr_ holds the port the peer answers from.
    bool port_known_;

    AddrImpl() : socket_type(-1), port_known_(false) { clear(); }

    // A zeroed family is not AF_INET and so marks that no destination is set, which
    // receiveDatagramPacket tests. The socket type is kept.
    void clear()
    {
        std::memset(&addr_, 0, sizeof(addr_));
        port_known_ = false;
    }
};

namespace {

// POSIX lets the two codes differ, so both are tested.
bool wouldBlock(int err)
{
    return err == EAGAIN || err == EWOULDBLOCK;
}

// Datagrams from strangers read and dropped in one receive at most, so that a
// flood of them cannot hold the caller.
const int MAX_DROPPED_PER_RECEIVE = 64;

}  // namespace

BasicSocket::BasicSocket() : M_fd(-1), M_dest(new AddrImpl())
{
}

BasicSocket::~BasicSocket()
{
    close();
}

int BasicSocket::close()
{
    // Makes a repeated close harmless, such as the destructor's after an explicit one or after a
    // failed bind.
    if (M_fd == -1) {
        return 0;
    }
    int result = ::close(M_fd);
    M_fd = -1;
    M_dest->clear();
    return result;
}

bool BasicSocket::open(SocketType type)
{
    switch (type) {
    case DATAGRAM_TYPE: M_dest->socket_type = SOCK_DGRAM; break;
    case STREAM_TYPE: M_dest->socket_type = SOCK_STREAM; break;
    default:
        std::cerr << "***ERROR*** BasicSocket::open() unknown socket type." << std::endl;
        return false;
    }

    M_fd = ::socket(AF_INET, M_dest->socket_type, 0);
    if (M_fd == -1) {
        int err = errno;
        std::cerr << "***ERROR*** BasicSocket::open() failed to open a socket." << std::endl;
        std::perror("socket");
        std::cerr << err << std::endl;
        return false;
    }

    ::fcntl(M_fd, F_SETFD, FD_CLOEXEC);
    return true;
}

bool BasicSocket::bind(int port)
{
    if (M_fd == -1) {
        return false;
    }

    sockaddr_in my_addr;
    std::memset(&my_addr, 0, sizeof(my_addr));
    my_addr.sin_family = AF_INET;
    // Listens on every local interface. Port 0 lets the system choose a free port.
    my_addr.sin_addr.s_addr = htonl(INADDR_ANY);
    my_addr.sin_port = htons(static_cast<uint16_t>(port));

    if (::bind(M_fd, reinterpret_cast<sockaddr *>(&my_addr), sizeof(my_addr)) < 0) {
        std::cerr << "***ERROR*** BasicSocket::bind() failed to bind." << std::endl;
        // A failed bind gives up the socket and the stored peer, so the caller must start again
        // from open.
        close();
        return false;
    }
    return true;
}

bool BasicSocket::setAddr(const char * hostname, int port)
{
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = M_dest->socket_type;
    hints.ai_protocol = 0;

    addrinfo * res = nullptr;
    // No service name is given, so the result carries no port; it is filled in below from the
    // argument.
    int err = ::getaddrinfo(hostname, nullptr, &hints, &res);
    if (err != 0) {
        std::cerr << "***ERROR*** BasicSocket::setAddr() failed to find host [" << hostname << "]"
                  << std::endl;
        std::cerr << "BasicSocket. error " << err << gai_strerror(err) << std::endl;
        close();
        return false;
    }

    M_dest->addr_.sin_family = AF_INET;
    // The first address found is used. The AF_INET hint makes the cast to sockaddr_in valid.
    M_dest->addr_.sin_addr = reinterpret_cast<sockaddr_in *>(res->ai_addr)->sin_addr;
    M_dest->addr_.sin_port = htons(static_cast<uint16_t>(port));
    // A new destination has not answered yet, so its first datagram may fix the port again.
    M_dest->port_known_ = false;
    ::freeaddrinfo(res);
    return true;
}

int BasicSocket::setNonBlocking()
{
    // The current flags are read first so that setting O_NONBLOCK keeps the others.
    int flags = ::fcntl(M_fd, F_GETFL, 0);
    if (flags == -1) {
        return -1;
    }
    return ::fcntl(M_fd, F_SETFL, flags | O_NONBLOCK);
}

int BasicSocket::connectToPresetAddr()
{
    int result =
        ::connect(M_fd, reinterpret_cast<const sockaddr *>(&M_dest->addr_), sizeof(M_dest->addr_));
    if (result == -1) {
        std::perror("connect");
    }
    return result;
}

int BasicSocket::writeToStream(const char * msg, size_t len)
{
    // A stream may take fewer than len bytes; the count returned tells the caller how much is left
    // to send.
    ssize_t n = ::send(M_fd, msg, len, 0);
    if (n == -1) {
        std::perror("send");
    }
    return static_cast<int>(n);
}

int BasicSocket::readFromStream(char * buf, size_t len)
{
    ssize_t n = ::recv(M_fd, buf, len, 0);
    if (n == -1) {
        // On a non-blocking socket an empty queue is no error. The 0 returned here is also what
        // recv gives once the peer has closed the stream.
        if (wouldBlock(errno)) {
            return 0;
        }
        std::perror("recv");
        return -1;
    }
    return static_cast<int>(n);
}

int BasicSocket::sendDatagramPacket(const char * data, size_t len)
{
    ssize_t n = ::sendto(M_fd, data, len, 0, reinterpret_cast<const sockaddr *>(&M_dest->addr_),
                         sizeof(M_dest->addr_));
    // The sign is tested first, because -1 cast to size_t would become a huge count.
    if (n < 0 || static_cast<size_t>(n) != len) {
        std::perror("sendto");
        return -1;
    }
    return static_cast<int>(n);
}

int BasicSocket::receiveDatagramPacket(char * buf, size_t len, bool overwrite_dist_addr)
{
    // Each pass reads one datagram into buf, so a dropped one is overwritten by the next. With
    // overwrite_dist_addr false the first datagram is returned whoever sent it, and the
    // destination stays as it is.
    for (int dropped = 0; dropped < MAX_DROPPED_PER_RECEIVE; ++dropped) {
        sockaddr_in from;
        // recvfrom reads this as the room available and writes back the size used, so it is set
        // anew on each pass.
        socklen_t from_size = sizeof(from);
        std::memset(&from, 0, sizeof(from));
        ssize_t n = ::recvfrom(M_fd, buf, len, 0, reinterpret_cast<sockaddr *>(&from), &from_size);
        if (n == -1) {
            if (wouldBlock(errno)) {
                return 0;
            }
            std::perror("recvfrom");
            return -1;
        }
        // A socket without a destination hears everyone.
        if (!overwrite_dist_addr || M_dest->addr_.sin_family != AF_INET || acceptPeer(from)) {
            return static_cast<int>(n);
        }
    }
    // The limit was reached. The caller sees the same 0 as for an empty queue, and datagrams still
    // waiting are left for the next call; buf may hold dropped data.
    return 0;
}

// The peer is the destination's host; the first datagram from it fixes the
// port it answers from, which may differ from the port first written to, as
// a server answers from a port of its own for each client.
bool BasicSocket::acceptPeer(const sockaddr_in & from)
{
    sockaddr_in & dest = M_dest->addr_;
    const bool known_port = M_dest->port_known_;
    // If the first request went to port 6000 and the host answers from 6001, that answer is
    // accepted and 6001 is stored; a later datagram from 6002 is dropped. Port 0 is refused
    // because no reply could be sent to it.
    if (from.sin_addr.s_addr != dest.sin_addr.s_addr
        || (known_port && from.sin_port != dest.sin_port) || from.sin_port == 0) {
        char host[INET_ADDRSTRLEN] = "?";
        ::inet_ntop(AF_INET, &from.sin_addr, host, sizeof(host));
        std::cerr << "***WARNING*** BasicSocket::receive() dropped a datagram from " << host << ':'
                  << ntohs(from.sin_port) << ", not the peer." << std::endl;
        return false;
    }
    // Both ports are in network byte order, so the value is copied without conversion.
    dest.sin_port = from.sin_port;
    M_dest->port_known_ = true;
    return true;
}

}  // namespace tulk
