/*
 * Opens and configures a non-blocking datagram socket through a chain of base-class steps that
 * stops at the first failure and closes the descriptor, then forwards sending and receiving to the
 * base.
 */
#include <tulk/net/udp_socket.h>

namespace tulk {

UDPSocket::UDPSocket(const char * hostname, int port)
{
    if (open(DATAGRAM_TYPE) && bind(0) && setAddr(hostname, port) && setNonBlocking() != -1) {
        return;
    }
    close();
}

UDPSocket::UDPSocket(int port)
{
    if (open(DATAGRAM_TYPE) && bind(port) && setNonBlocking() != -1) {
        return;
    }
    close();
}

UDPSocket::~UDPSocket() = default;

int UDPSocket::send(const char * data, size_t len)
{
    return sendDatagramPacket(data, len);
}

int UDPSocket::receive(char * buf, size_t len)
{
    return receiveDatagramPacket(buf, len, true);
}

}  // namespace tulk
