// BasicSocket wraps one IPv4 socket descriptor and the address its datagrams
// go to. Derived classes choose the socket kind and implement send and
// receive; every failure is reported on the standard error stream and leaves
// the socket closed, and nothing here throws.
#ifndef TULK_NET_BASIC_SOCKET_H
#define TULK_NET_BASIC_SOCKET_H

#include <cstddef>
#include <memory>

struct sockaddr_in;

namespace tulk {

struct AddrImpl;

class BasicSocket {
public:
    enum SocketType {
        DATAGRAM_TYPE = 0,
        STREAM_TYPE = 1,
    };

private:
    int M_fd;
    std::unique_ptr<AddrImpl> M_dest;

public:
    BasicSocket(const BasicSocket &) = delete;
    BasicSocket & operator=(const BasicSocket &) = delete;

    // Closes the descriptor.
    virtual ~BasicSocket();

    int fd() const { return M_fd; }
    bool isOpen() const { return M_fd != -1; }

    // Returns 0 when already closed, otherwise the result of the system call.
    int close();

    // Bytes sent, or -1.
    virtual int send(const char * data, size_t len) = 0;

    // Bytes received, 0 when nothing is waiting, or -1.
    virtual int receive(char * buf, size_t len) = 0;

protected:
    BasicSocket();

    bool open(SocketType type);
    // Binds to any local address; port 0 takes an ephemeral port.
    bool bind(int port);
    bool setAddr(const char * hostname, int port);
    int setNonBlocking();

    int connectToPresetAddr();
    int writeToStream(const char * msg, size_t len);
    int readFromStream(char * buf, size_t len);

    int sendDatagramPacket(const char * data, size_t len);
    // With overwrite_dist_addr set, only the destination's host is heard:
    // datagrams from any other address are reported and dropped, and the
    // port of the first datagram from that host becomes the destination
    // port, so that replies follow the peer's answering port; datagrams from
    // its other ports are dropped too.
    int receiveDatagramPacket(char * buf, size_t len, bool overwrite_dist_addr);

private:
    bool acceptPeer(const sockaddr_in & from);
};

}  // namespace tulk

#endif
