// UDPSocket is the datagram socket of the client: one non-blocking IPv4
// socket bound to an ephemeral port, sending to the server's address,
// following the port the server answers from and dropping datagrams from
// anyone else.
#ifndef TULK_NET_UDP_SOCKET_H
#define TULK_NET_UDP_SOCKET_H

#include <tulk/net/basic_socket.h>

namespace tulk {

class UDPSocket : public BasicSocket {
public:
    // A client socket for the server at hostname:port. On any failure the
    // socket is closed (fd() reads -1).
    UDPSocket(const char * hostname, int port);

    // A receiving socket bound to the local port, with no destination.
    explicit UDPSocket(int port);

    ~UDPSocket() override;

    int send(const char * data, size_t len) override;
    int receive(char * buf, size_t len) override;
};

}  // namespace tulk

#endif
