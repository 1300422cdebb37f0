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

    AddrImpl()
        : socket_type(-1)
    {
        clear();
    }

    void clear() { std::memset(&addr_, 0, sizeof(addr_)); }
};

namespace {

bool wouldBlock(int err)
{
    return err == EAGAIN || err == EWOULDBLOCK;
}

}  // namespace

BasicSocket::BasicSocket()
    : M_fd(-1),
      M_dest(new AddrImpl())
{
}

BasicSocket::~BasicSocket()
{
    close();
}

int BasicSocket::close()
{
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
    case DATAGRAM_TYPE:
        M_dest->socket_type = SOCK_DGRAM;
        break;
    case STREAM_TYPE:
        M_dest->socket_type = SOCK_STREAM;
        break;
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
    my_addr.sin_addr.s_addr = htonl(INADDR_ANY);
    my_addr.sin_port = htons(static_cast<uint16_t>(port));

    if (::bind(M_fd, reinterpret_cast<sockaddr *>(&my_addr), sizeof(my_addr)) < 0) {
        std::cerr << "***ERROR*** BasicSocket::bind() failed to bind." << std::endl;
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
    int err = ::getaddrinfo(hostname, nullptr, &hints, &res);
    if (err != 0) {
        std::cerr << "***ERROR*** BasicSocket::setAddr() failed to find host [" << hostname << "]"
                  << std::endl;
        std::cerr << "BasicSocket. error " << err << gai_strerror(err) << std::endl;
        close();
        return false;
    }

    M_dest->addr_.sin_family = AF_INET;
    M_dest->addr_.sin_addr = reinterpret_cast<sockaddr_in *>(res->ai_addr)->sin_addr;
    M_dest->addr_.sin_port = htons(static_cast<uint16_t>(port));
    ::freeaddrinfo(res);
    return true;
}

int BasicSocket::setNonBlocking()
{
    int flags = ::fcntl(M_fd, F_GETFL, 0);
    if (flags == -1) {
        return -1;
    }
    return ::fcntl(M_fd, F_SETFL, flags | O_NONBLOCK);
}

int BasicSocket::connectToPresetAddr()
{
    int result = ::connect(M_fd, reinterpret_cast<const sockaddr *>(&M_dest->addr_),
                           sizeof(M_dest->addr_));
    if (result == -1) {
        std::perror("connect");
    }
    return result;
}

int BasicSocket::writeToStream(const char * msg, size_t len)
{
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
    if (n < 0 || static_cast<size_t>(n) != len) {
        std::perror("sendto");
        return -1;
    }
    return static_cast<int>(n);
}

int BasicSocket::receiveDatagramPacket(char * buf, size_t len, bool overwrite_dist_addr)
{
    sockaddr_in from;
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

    if (overwrite_dist_addr && from.sin_port != 0) {
        M_dest->addr_.sin_port = from.sin_port;
    }
    return static_cast<int>(n);
}

}  // namespace tulk
