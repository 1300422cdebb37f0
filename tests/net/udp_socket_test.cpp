/*
 * Runs UDPSocket over real loopback datagrams, with UdpPeer at the far end. The client tests open
 * a socket to a host and port; where an answer is needed they send a first datagram, because the
 * peer learns the client's port only by receiving it. The receiver tests bind a given local port
 * instead. Reads that expect data go through a polling helper, since the socket does not block.
 * Error texts come from a stderr capture that has to start before the call that writes them.
 */
#include <tulk/net/udp_socket.h>

#include "tests/support/udp_peer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace tulk {
namespace {

using tulk_test::UdpPeer;

// Gives the port in host byte order, or -1 when getsockname() fails, so a check for a port above 0
// catches the failure too.
int localPort(int fd)
{
    sockaddr_in addr;
    socklen_t len = sizeof(addr);
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        return -1;
    }
    return ntohs(addr.sin_port);
}

// Polls the non-blocking socket for up to a second.
int receiveWithin(UDPSocket & sock, char * buf, size_t len)
{
    int n = 0;
    // A hundred rounds with a 10 ms sleep make up the second. Data or a negative result ends the
    // loop at once; 0 means that nothing came in time.
    for (int i = 0; i < 100 && n == 0; ++i) {
        n = sock.receive(buf, len);
        if (n == 0) {
            ::usleep(10000);
        }
    }
    return n;
}

TEST(UDPSocketTest, ClientSocketIsBoundNonBlockingAndCloseOnExec)
{
    UdpPeer server;
    UDPSocket sock("localhost", server.port());
    ASSERT_TRUE(sock.isOpen());

    EXPECT_GT(localPort(sock.fd()), 0);
    EXPECT_NE(0, ::fcntl(sock.fd(), F_GETFL) & O_NONBLOCK);
    EXPECT_NE(0, ::fcntl(sock.fd(), F_GETFD) & FD_CLOEXEC);
    int type = 0;
    socklen_t len = sizeof(type);
    ASSERT_EQ(0, ::getsockopt(sock.fd(), SOL_SOCKET, SO_TYPE, &type, &len));
    EXPECT_EQ(SOCK_DGRAM, type);
}

TEST(UDPSocketTest, SendsOneDatagramToTheServer)
{
    UdpPeer server;
    UDPSocket sock("localhost", server.port());
    // The length 24 takes in the literal's terminating NUL after its 23 characters, so the
    // datagram must carry that byte too.
    const std::string text("(init Team (version 9))", 24);

    EXPECT_EQ(24, sock.send(text.data(), text.size()));

    std::string got;
    ASSERT_TRUE(server.receive(got));
    EXPECT_EQ(text, got);
}

TEST(UDPSocketTest, DestinationMovesToThePortTheReplyCameFrom)
{
    UdpPeer server;
    UdpPeer answering_port;
    UDPSocket sock("localhost", server.port());

    ASSERT_EQ(5, sock.send("first", 5));
    std::string got;
    ASSERT_TRUE(server.receive(got));
    const int client_port = server.senderPort();

    ASSERT_TRUE(answering_port.sendTo(client_port, "(init l 1 before_kick_off)"));
    char buf[64];
    const int n = receiveWithin(sock, buf, sizeof(buf));
    EXPECT_EQ(26, n);

    // The client was opened for server's port, but the answer came from answering_port, so this
    // datagram has to go there and not to server.
    ASSERT_EQ(6, sock.send("second", 6));
    ASSERT_TRUE(answering_port.receive(got));
    EXPECT_EQ("second", got);
    EXPECT_FALSE(server.receive(got, 100));
}

// A read with nothing queued gives 0 and no message, which is what lets receiveWithin() tell "not
// yet" from a failure.
TEST(UDPSocketTest, EmptySocketReadsZeroSilently)
{
    UdpPeer server;
    UDPSocket sock("localhost", server.port());
    char buf[16];

    testing::internal::CaptureStderr();
    EXPECT_EQ(0, sock.receive(buf, sizeof(buf)));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST(UDPSocketTest, LongDatagramIsCutToTheBuffer)
{
    UdpPeer server;
    UDPSocket sock("localhost", server.port());
    ASSERT_EQ(1, sock.send("x", 1));
    std::string got;
    ASSERT_TRUE(server.receive(got));
    ASSERT_TRUE(server.reply(std::string(100, 'a')));

    char buf[32];
    // The 100-byte reply meets a limit of 16 in a 32-byte buffer, and the '#' fill shows up a
    // write past that limit.
    std::memset(buf, '#', sizeof(buf));
    const int n = receiveWithin(sock, buf, 16);
    EXPECT_EQ(16, n);
    EXPECT_EQ(std::string(16, 'a'), std::string(buf, 16));
    EXPECT_EQ(std::string(16, '#'), std::string(buf + 16, 16));
}

TEST(UDPSocketTest, UnknownHostGivesBothErrorLinesAndClosesTheSocket)
{
    testing::internal::CaptureStderr();
    UDPSocket sock("no-such-host.invalid", 6002);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(-1, sock.fd());
    EXPECT_FALSE(sock.isOpen());

    const std::string first =
        "***ERROR*** BasicSocket::setAddr() failed to find host [no-such-host.invalid]\n";
    // Asserted, since substr(first.size()) below would throw on a shorter text.
    ASSERT_EQ(first, err.substr(0, first.size()));
    const std::string second = err.substr(first.size());
    const std::string prefix = "BasicSocket. error ";
    ASSERT_EQ(prefix, second.substr(0, prefix.size()));
    char * end = nullptr;
    // The resolver's code differs between systems, so it is read from the message and its text
    // looked up again. strtol() leaves end just past the digits: "-2Name or service not known"
    // gives -2, with end at "Name".
    const long code = std::strtol(second.c_str() + prefix.size(), &end, 10);
    EXPECT_NE(0, code);
    EXPECT_EQ(std::string(gai_strerror(static_cast<int>(code))) + "\n", std::string(end));
}

TEST(UDPSocketTest, ReceiverSocketListensOnItsPort)
{
    UdpPeer sender;
    // Port 0 lets the system pick a free port. The probe is closed before the receiver binds the
    // same number, as a port still held would make that bind fail.
    UDPSocket probe(0);
    ASSERT_TRUE(probe.isOpen());
    const int port = localPort(probe.fd());
    probe.close();

    UDPSocket receiver(port);
    ASSERT_TRUE(receiver.isOpen());
    EXPECT_EQ(port, localPort(receiver.fd()));
    ASSERT_TRUE(sender.sendTo(port, "hello"));

    char buf[16];
    const int n = receiveWithin(receiver, buf, sizeof(buf));
    ASSERT_EQ(5, n);
    EXPECT_EQ("hello", std::string(buf, 5));
}

TEST(UDPSocketTest, PortInUseReportsAndClosesTheSocket)
{
    UdpPeer taken;

    testing::internal::CaptureStderr();
    UDPSocket receiver(taken.port());
    EXPECT_EQ("***ERROR*** BasicSocket::bind() failed to bind.\n",
              testing::internal::GetCapturedStderr());
    EXPECT_EQ(-1, receiver.fd());
}

TEST(UDPSocketTest, CloseTwiceIsHarmless)
{
    UdpPeer server;
    UDPSocket sock("localhost", server.port());
    ASSERT_TRUE(sock.isOpen());

    EXPECT_EQ(0, sock.close());
    EXPECT_EQ(-1, sock.fd());
    EXPECT_EQ(0, sock.close());
}

TEST(UDPSocketTest, SendOnAClosedSocketFails)
{
    testing::internal::CaptureStderr();
    UDPSocket sock("no-such-host.invalid", 6002);
    // Discards the constructor's lookup errors, so that the second capture holds send()'s message
    // alone.
    testing::internal::GetCapturedStderr();

    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, sock.send("x", 1));
    EXPECT_EQ(0u, testing::internal::GetCapturedStderr().find("sendto: "));
}

// Sends data to 127.0.0.1:port from a socket bound to host, another local
// address.
bool sendFrom(const char * host, int port, const std::string & data)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    ::inet_pton(AF_INET, host, &addr.sin_addr);
    // The port is still 0, so the system picks one. On Linux the whole loopback block is local, so
    // host can be a second loopback address with no setup.
    bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    // ok is tested first so that a failed bind is not followed by a datagram from the default
    // address.
    ok = ok
         && ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr *>(&addr),
                     sizeof(addr))
                == static_cast<ssize_t>(data.size());
    ::close(fd);
    return ok;
}

TEST(UDPSocketTest, OnlyTheServersHostAndAnsweringPortAreHeard)
{
    UdpPeer server;
    UdpPeer other_port;
    UDPSocket sock("127.0.0.1", server.port());
    ASSERT_EQ(4, sock.send("init", 4));
    std::string got;
    ASSERT_TRUE(server.receive(got));
    const int client_port = server.senderPort();

    // Another address, even on this machine, is not the server.
    ASSERT_TRUE(sendFrom("127.0.0.2", client_port, "(hear 1 referee time_up)"));
    // The stranger's datagram was sent first, so the reads have to get past it to reach these 11
    // bytes.
    ASSERT_TRUE(server.reply("(init l ok)"));
    char buf[64];
    testing::internal::CaptureStderr();
    EXPECT_EQ(11, receiveWithin(sock, buf, sizeof(buf)));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u,
              err.find("***WARNING*** BasicSocket::receive() dropped a datagram from 127.0.0.2:"))
        << err;
    EXPECT_EQ("(init l ok)", std::string(buf, 11));

    // Once the server answered, its host's other ports are strangers too.
    ASSERT_TRUE(other_port.sendTo(client_port, "(think)"));
    ::usleep(20000);
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, sock.receive(buf, sizeof(buf)));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("dropped a datagram"));
    // The refused datagram must not have moved the destination either, as a first answer from a
    // new port would have done.
    ASSERT_EQ(3, sock.send("bye", 3));
    ASSERT_TRUE(server.receive(got));
    EXPECT_EQ("bye", got);
}

}  // namespace
}  // namespace tulk
