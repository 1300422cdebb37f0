/*
 * Runs BasicClient against real UDP sockets on the local host, with UdpPeer as the server, and
 * checks connecting, sending, receiving, compression, the run loop and the end by signal. In the
 * loop tests a ScriptedAgent supplies the hooks and records the order in which run() calls them; a
 * hook can end the loop by setting the server not alive. ConnectedClientTest sends one datagram
 * first, because the peer can reply only after it has learned the client's port. Tests that end
 * the process or close the client's socket run in a forked child and are judged by its exit status
 * and standard error.
 */
#include <tulk/common/basic_client.h>
#include <tulk/common/soccer_agent.h>

#include "tests/support/udp_peer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace tulk {
namespace {

using tulk_test::UdpPeer;

// An agent whose hooks are set by each test; every call is written to
// events so that the order of the calls can be checked.
class ScriptedAgent : public SoccerAgent {
public:
    std::function<bool()> on_start = [] { return true; };
    std::function<void()> on_message = [] {};
    std::function<void(int, int)> on_timeout = [](int, int) {};
    std::function<void()> on_exit = [] {};
    std::vector<std::string> events;

protected:
    bool initImpl(CmdLineParser &) override { return true; }

    bool handleStart() override
    {
        // The event is recorded before the hook runs, here and in the other handlers, so a hook
        // that looks at events.size() counts its own call.
        events.push_back("start");
        return on_start();
    }

    void handleMessage() override
    {
        events.push_back("message");
        on_message();
    }

    void handleTimeout(int timeout_count, int waited_msec) override
    {
        events.push_back("timeout " + std::to_string(timeout_count) + " "
                         + std::to_string(waited_msec));
        on_timeout(timeout_count, waited_msec);
    }

    void handleExit() override
    {
        events.push_back("exit");
        on_exit();
    }
};

// Polls the client for up to a second.
int recvWithin(BasicClient & client)
{
    // At most 100 tries with 10 ms between them. Zero means that nothing has arrived yet; any
    // other result, a negative one included, ends the polling at once.
    int n = 0;
    for (int i = 0; i < 100 && n == 0; ++i) {
        n = client.recvMessage();
        if (n == 0) {
            ::usleep(10000);
        }
    }
    return n;
}

std::string deflateText(const std::string & text)
{
    // compressBound gives the largest size the result can have; compress2 then replaces size by
    // the real length, to which the string is cut.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    EXPECT_EQ(Z_OK, compress2(reinterpret_cast<Bytef *>(&out[0]), &size,
                              reinterpret_cast<const Bytef *>(text.data()),
                              static_cast<uLong>(text.size()), 6));
    out.resize(size);
    return out;
}

std::string inflateText(const std::string & data)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    EXPECT_EQ(Z_OK, inflateInit(&stream));
    std::string out(65536, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_SYNC_FLUSH gives out all the text the input allows, so a stream that was flushed but not
    // finished is read as well. total_out is then the length of the text, of which at most 65536
    // bytes fit.
    inflate(&stream, Z_SYNC_FLUSH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

// A client connected to a peer that has already heard from it, so that the
// peer can answer.
class ConnectedClientTest : public testing::Test {
protected:
    UdpPeer server;
    BasicClient client;

    void SetUp() override
    {
        ASSERT_TRUE(client.connectTo("localhost", server.port(), 50));
        // Seven bytes: six characters and the terminating zero. Receiving them is what tells the
        // peer where reply() has to send to. A failed ASSERT here keeps the test body from
        // running.
        ASSERT_EQ(7, client.sendMessage("(init)"));
        std::string got;
        ASSERT_TRUE(server.receive(got));
        ASSERT_EQ(std::string("(init)", 7), got);
    }

    std::string serverReceives()
    {
        std::string got;
        EXPECT_TRUE(server.receive(got));
        return got;
    }
};

TEST(BasicClientTest, StartsDisconnectedWithTheShortestInterval)
{
    BasicClient client;
    EXPECT_FALSE(client.isServerAlive());
    EXPECT_EQ(10, client.intervalMSec());
    EXPECT_EQ(0, client.compressionLevel());
    EXPECT_STREQ("", client.message());
}

TEST(BasicClientTest, WithoutASocketNothingIsSentOrReceived)
{
    BasicClient client;
    // The result is 0 and not negative, so a caller cannot tell a missing socket from an empty
    // one.
    EXPECT_EQ(0, client.sendMessage("(bye)"));
    EXPECT_EQ(0, client.recvMessage());
}

TEST(BasicClientTest, IntervalMustBeAtLeastTen)
{
    struct Case {
        long value;
        long expected;
        const char * report;
    };
    const Case cases[] = {
        {0, 10, "***ERROR*** interval msec must be positive value. [0]\n"},
        {-5, 10, "***ERROR*** interval msec must be positive value. [-5]\n"},
        {9, 10, "***ERROR*** interval msec should be more than or equal 10. [9]\n"},
        {10, 10, ""},
        {120, 120, ""},
    };
    for (const Case & c : cases) {
        BasicClient client;
        testing::internal::CaptureStderr();
        client.setIntervalMSec(c.value);
        EXPECT_EQ(c.report, testing::internal::GetCapturedStderr()) << c.value;
        EXPECT_EQ(c.expected, client.intervalMSec()) << c.value;
    }
}

TEST(BasicClientTest, ConnectSetsAliveAndInterval)
{
    UdpPeer server;
    BasicClient client;
    EXPECT_TRUE(client.connectTo("localhost", server.port(), 40));
    EXPECT_TRUE(client.isServerAlive());
    EXPECT_EQ(40, client.intervalMSec());
}

TEST(BasicClientTest, UnknownHostReportsAndLeavesTheClientDead)
{
    BasicClient client;
    // Set first, so that the check below proves that the failed connect clears it.
    client.setServerAlive(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(client.connectTo("no-such-host.invalid", 6002, 50));
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(client.isServerAlive());
    // Between the head and the last line stands the system's own error text, which varies, so just
    // the two ends are compared. The .invalid domain is reserved and does not resolve.
    EXPECT_EQ(0u, err.find("***ERROR*** BasicSocket::setAddr() failed to find host "
                           "[no-such-host.invalid]\nBasicSocket. error "));
    const std::string last = "BasicClinet::connectTo() Failed to create connection.\n";
    ASSERT_GE(err.size(), last.size());
    EXPECT_EQ(last, err.substr(err.size() - last.size()));
}

TEST_F(ConnectedClientTest, EveryCommandIsOneDatagramEndingInAZeroByte)
{
    EXPECT_EQ(9, client.sendMessage("(eye on)"));
    EXPECT_EQ(std::string("(eye on)", 9), serverReceives());
    // An empty command still sends its zero byte, so the result is 1 and not the 0 that means
    // nothing was sent.
    EXPECT_EQ(1, client.sendMessage(""));
    EXPECT_EQ(std::string(1, '\0'), serverReceives());
}

TEST_F(ConnectedClientTest, DestinationMovesToThePortOfTheReply)
{
    UdpPeer answering_port;
    // The answer comes from a second port. From then on the client sends there, and the first port
    // hears nothing within 100 ms.
    ASSERT_TRUE(answering_port.sendTo(server.senderPort(), "(init l ok)"));
    ASSERT_EQ(11, recvWithin(client));
    EXPECT_STREQ("(init l ok)", client.message());

    ASSERT_EQ(6, client.sendMessage("(bye)"));
    std::string got;
    ASSERT_TRUE(answering_port.receive(got));
    EXPECT_EQ(std::string("(bye)", 6), got);
    EXPECT_FALSE(server.receive(got, 100));
}

TEST_F(ConnectedClientTest, EmptySocketReadsZeroAndKeepsTheLastMessage)
{
    ASSERT_TRUE(server.reply("(think)"));
    ASSERT_EQ(7, recvWithin(client));

    testing::internal::CaptureStderr();
    // An empty socket is no error: nothing is reported, and message() still holds the text of the
    // last datagram.
    EXPECT_EQ(0, client.recvMessage());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_STREQ("(think)", client.message());
}

TEST_F(ConnectedClientTest, DatagramsAreTakenWholeUpToTheBufferSize)
{
    struct Case {
        size_t sent;
        int received;
    };
    // Of 9000 bytes the first 8192 are kept. UDP drops the other 808 with the read, so the next
    // read starts at the next datagram. The last case follows a full buffer and shows that no old
    // characters are left behind its one byte.
    const Case cases[] = {
        {8192, 8192},
        {9000, 8192},
        {1, 1},
    };
    for (const Case & c : cases) {
        ASSERT_TRUE(server.reply(std::string(c.sent, 'm')));
        EXPECT_EQ(c.received, recvWithin(client)) << c.sent;
        EXPECT_EQ(std::string(static_cast<size_t>(c.received), 'm'), client.message()) << c.sent;
    }
}

TEST_F(ConnectedClientTest, MessageStopsAtTheFirstZeroByte)
{
    // Nine characters, a zero and four more make 14. The result counts the bytes received, while
    // message() is a C string and ends at the zero.
    ASSERT_TRUE(server.reply(std::string("(ok look)\0junk", 14)));
    EXPECT_EQ(14, recvWithin(client));
    EXPECT_STREQ("(ok look)", client.message());
}

TEST(BasicClientCompressionTest, UnsupportedLevelsAreRefused)
{
    BasicClient client;
    testing::internal::CaptureStderr();
    // The result is the level that was set before the call. A refused level changes nothing, so
    // the same call gives 0 here and 5 further down.
    EXPECT_EQ(0, client.setCompressionLevel(10));
    EXPECT_EQ(0, client.setCompressionLevel(-1));
    EXPECT_EQ(
        "***ERROR*** unsupported compression level 10\n"
        "***ERROR*** unsupported compression level -1\n",
        testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, client.compressionLevel());

    EXPECT_EQ(0, client.setCompressionLevel(5));
    testing::internal::CaptureStderr();
    EXPECT_EQ(5, client.setCompressionLevel(10));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(5, client.compressionLevel());
}

TEST_F(ConnectedClientTest, CompressionSwitchesBothDirections)
{
    EXPECT_EQ(0, client.setCompressionLevel(9));

    // Outgoing: the text and its terminating zero, deflated.
    EXPECT_GT(client.sendMessage("(done)"), 0);
    EXPECT_EQ(std::string("(done)", 7), inflateText(serverReceives()));

    // Incoming: inflated before it is handed on.
    const std::string packed = deflateText("(hear 10 referee play_on)");
    ASSERT_TRUE(server.reply(packed));
    // The result is the size on the wire, not that of the inflated text.
    EXPECT_EQ(static_cast<int>(packed.size()), recvWithin(client));
    EXPECT_STREQ("(hear 10 referee play_on)", client.message());

    EXPECT_EQ(9, client.setCompressionLevel(0));
    EXPECT_EQ(0, client.compressionLevel());
    EXPECT_EQ(6, client.sendMessage("(bye)"));
    EXPECT_EQ(std::string("(bye)", 6), serverReceives());
    ASSERT_TRUE(server.reply("(think)"));
    EXPECT_EQ(7, recvWithin(client));
    EXPECT_STREQ("(think)", client.message());
}

TEST_F(ConnectedClientTest, DamagedCompressedDatagramPassesOnWhatInflated)
{
    client.setCompressionLevel(1);
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        // 7919 and 1000 have no common factor, so each number from 0 to 999 appears once, in
        // scattered order: 0, 919, 838 and so on. Such text compresses badly enough for half of
        // the packed data to hold a part of it but not the whole. Its 3890 bytes stay below the
        // 8192 a message may have.
        text += std::to_string(i * 7919 % 1000) + " ";
    }
    const std::string packed = deflateText(text);

    struct Case {
        const char * name;
        std::string data;
        bool some_text;
    };
    // The order matters: "noise" follows the case that left some text, so an empty message there
    // shows that a datagram that does not inflate clears the old one.
    const Case cases[] = {
        {"plain text", "(think)", false},
        {"cut", packed.substr(0, packed.size() / 2), true},
        {"noise", std::string(9000, '\x55'), false},
    };
    for (const Case & c : cases) {
        ASSERT_TRUE(server.reply(c.data));
        EXPECT_GT(recvWithin(client), 0) << c.name;
        const std::string got = client.message();
        EXPECT_EQ(c.some_text, !got.empty()) << c.name;
        EXPECT_LT(got.size(), text.size()) << c.name;
        EXPECT_EQ(0, text.compare(0, got.size(), got)) << c.name;
    }
}

TEST_F(ConnectedClientTest, DatagramInflatingBeyondTheLargestMessageIsDropped)
{
    client.setCompressionLevel(1);
    // Three million equal characters deflate to about 3 KB, so the datagram arrives whole and it
    // is the inflated size that breaks the limit.
    const std::string bomb = deflateText(std::string(3000000, '('));
    ASSERT_LT(bomb.size(), static_cast<size_t>(BasicClient::MAX_MESG));
    ASSERT_TRUE(server.reply(bomb));
    // Both datagrams are waiting before the first read. The size returned is that of the second
    // one, so the dropped one shows up on standard error alone.
    const std::string packed = deflateText("(think)");
    ASSERT_TRUE(server.reply(packed));
    ::usleep(20000);

    testing::internal::CaptureStderr();
    EXPECT_EQ(static_cast<int>(packed.size()), recvWithin(client));
    EXPECT_EQ(
        "***ERROR*** BasicClient::recvMessage() a datagram inflates beyond 8192 bytes;"
        " dropped.\n",
        testing::internal::GetCapturedStderr());
    EXPECT_STREQ("(think)", client.message());
}

TEST(BasicClientLoopTest, TimeoutsCountUpAndAMessageResetsThem)
{
    UdpPeer server;
    BasicClient client;
    ScriptedAgent agent;
    agent.on_start = [&] {
        std::string got;
        // The peer must have read "(init)" before the loop starts, otherwise the reply below has
        // no address to go to.
        return client.connectTo("localhost", server.port(), 50) && client.sendMessage("(init)") > 0
               && server.receive(got);
    };
    agent.on_timeout = [&](int count, int) {
        // Four events are the start and three timeouts, this one included. The reply ends the next
        // wait, the count starts again at 1, and the second branch then stops the loop; its size
        // check keeps the very first timeout, also count 1, from doing so.
        if (agent.events.size() == 4) {
            server.reply("(think)");
        } else if (count == 1 && agent.events.size() > 4) {
            client.setServerAlive(false);
        }
    };
    agent.on_message = [&] {
        while (client.recvMessage() > 0) {
            agent.events.push_back(client.message());
        }
    };

    client.run(&agent);

    const std::vector<std::string> expected = {
        "start",   "timeout 1 50", "timeout 2 100", "timeout 3 150",
        "message", "(think)",      "timeout 1 50",  "exit",
    };
    EXPECT_EQ(expected, agent.events);
}

TEST(BasicClientLoopTest, ChangedIntervalTakesEffectOnTheNextWait)
{
    UdpPeer server;
    BasicClient client;
    ScriptedAgent agent;
    agent.on_start = [&] { return client.connectTo("localhost", server.port(), 10); };
    agent.on_timeout = [&](int count, int) {
        // The waits add up as they really were: 10 + 30 = 40, and not 2 * 30 = 60.
        if (count == 1) {
            client.setIntervalMSec(30);
        } else {
            client.setServerAlive(false);
        }
    };

    client.run(&agent);

    const std::vector<std::string> expected = {"start", "timeout 1 10", "timeout 2 40", "exit"};
    EXPECT_EQ(expected, agent.events);
}

TEST(BasicClientLoopTest, FailedStartGoesStraightToTheExitHook)
{
    BasicClient client;
    ScriptedAgent agent;
    agent.on_start = [&] { return client.connectTo("no-such-host.invalid", 6002, 50); };

    testing::internal::CaptureStderr();
    client.run(&agent);
    testing::internal::GetCapturedStderr();

    const std::vector<std::string> expected = {"start", "exit"};
    EXPECT_EQ(expected, agent.events);
}

TEST(BasicClientLoopTest, StartWithoutAConnectionDoesNotLoop)
{
    BasicClient client;
    ScriptedAgent agent;

    // The default start hook returns true without connecting. The client is not alive, so run()
    // goes to the exit hook without waiting once.
    client.run(&agent);

    const std::vector<std::string> expected = {"start", "exit"};
    EXPECT_EQ(expected, agent.events);
}

// What a child process left behind.
struct ChildResult {
    bool exited = false;
    int status = -1;
    std::string err;
    double seconds = 0.0;
};

// Runs body in a child process with its standard error captured and its
// standard output discarded, while parent_side(pid) runs in this process.
// A child still running after five seconds is killed.
ChildResult runInChild(const std::function<void()> & body,
                       const std::function<void(pid_t)> & parent_side)
{
    ChildResult result;
    int fds[2];
    if (::pipe(fds) != 0) {
        return result;
    }
    std::cout.flush();
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        const int null_fd = ::open("/dev/null", O_WRONLY);
        ::dup2(null_fd, 1);
        // body is expected to end the process itself; 99 marks one that returned. _exit keeps the
        // child from going on with the remaining tests of the parent.
        body();
        ::_exit(99);
    }
    ::close(fds[1]);
    // The write end had to be closed first: as long as this process held it, the read loop below
    // would never reach the end of the data.
    parent_side(pid);

    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 500 && done == 0; ++i) {
        done = ::waitpid(pid, &status, WNOHANG);
        if (done == 0) {
            ::usleep(10000);
        }
    }
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exited = WIFEXITED(status);
    // Means something only if exited is true, so tests check both. After SIGKILL exited is false.
    result.status = WEXITSTATUS(status);

    char buf[512];
    ssize_t n = 0;
    // The pipe is read only after the child has ended, so a body must not write more than a pipe
    // holds, or it blocks until it is killed.
    while ((n = ::read(fds[0], buf, sizeof(buf))) > 0) {
        result.err.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    return result;
}

// A termination signal reaches an agent whose exit hook says goodbye like
// the coach does: "(bye)" only while the server is taken to be alive.
struct SignalCase {
    const char * name;
    int signal;
    bool from_outside;  // sent by this process while the child waits
    bool server_alive;  // whether the agent still takes the server to be alive
    int byes;
};

class BasicClientSignalTest : public testing::TestWithParam<SignalCase> {};

TEST_P(BasicClientSignalTest, SignalEndsTheLoopWithStatusOne)
{
    const SignalCase & c = GetParam();
    UdpPeer server;

    auto child = [&] {
        BasicClient client;
        ScriptedAgent agent;
        if (!BasicClient::installSignalHandlers()) {
            ::_exit(98);
        }
        agent.on_start = [&] {
            // With 5000 ms the signal from outside falls into the first wait; with 20 ms the first
            // timeout, whose hook raises the signal, comes soon.
            return client.connectTo("localhost", server.port(), c.from_outside ? 5000 : 20)
                   && client.sendMessage("(init)") > 0;
        };
        agent.on_timeout = [&](int, int) {
            if (c.from_outside) {
                // This line is not in the expected error text, so the test fails if the wait runs
                // out instead of being broken off.
                std::cerr << "timeout\n";
                return;
            }
            // Even with the server no longer alive, which ends the loop too, the status must be 1
            // and the report must appear.
            client.setServerAlive(c.server_alive);
            std::raise(c.signal);
        };
        agent.on_exit = [&] {
            if (client.isServerAlive()) {
                client.sendMessage("(bye)");
                client.setServerAlive(false);
            }
            std::cerr << "exit hook\n";
        };
        client.run(&agent);
    };
    auto parent = [&](pid_t pid) {
        std::string got;
        // "(init)" shows that the handlers are in place, as they are installed before it is sent.
        // It is read in every case, so that only "(bye)" is left to count. The 50 ms give the
        // child time to reach its wait.
        if (server.receive(got, 3000) && c.from_outside) {
            ::usleep(50000);
            ::kill(pid, c.signal);
        }
    };

    const ChildResult result = runInChild(child, parent);

    EXPECT_TRUE(result.exited);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("Killed. Exiting...\nexit hook\n", result.err);
    // Below the 5 s of the interval, so the signal has cut the wait short.
    EXPECT_LT(result.seconds, 4.0);
    int byes = 0;
    std::string got;
    while (server.receive(got, 200)) {
        EXPECT_EQ(std::string("(bye)", 6), got);
        ++byes;
    }
    EXPECT_EQ(c.byes, byes);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, BasicClientSignalTest,
    testing::Values(SignalCase{"InterruptDuringTheWait", SIGINT, true, true, 1},
                    SignalCase{"TerminateFromAHook", SIGTERM, false, true, 1},
                    SignalCase{"HangUpAfterTheServerWentAway", SIGHUP, false, false, 0}),
    [](const testing::TestParamInfo<SignalCase> & info) { return std::string(info.param.name); });

TEST(BasicClientSignalTest, NormalEndReturnsFromTheLoop)
{
    UdpPeer server;
    auto child = [&] {
        BasicClient client;
        ScriptedAgent agent;
        BasicClient::installSignalHandlers();
        agent.on_start = [&] { return client.connectTo("localhost", server.port(), 10); };
        agent.on_timeout = [&](int, int) { client.setServerAlive(false); };
        // Without a signal run() returns, and the status comes from the line after it: 0, or 3 if
        // a signal was noted.
        client.run(&agent);
        ::_exit(BasicClient::signalReceived() ? 3 : 0);
    };

    const ChildResult result = runInChild(child, [](pid_t) {});

    EXPECT_TRUE(result.exited);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.err);
}

// The descriptor of the only datagram socket, other than the peer's, that
// this process holds; -1 if there is none.
int clientSocketFd(const UdpPeer & peer)
{
    // 0 to 2 are the standard streams. Closed descriptors, files and pipes fail getsockopt, and
    // the peer's socket is told apart by its port.
    for (int fd = 3; fd < 256; ++fd) {
        sockaddr_in addr;
        socklen_t len = sizeof(addr);
        int type = 0;
        socklen_t type_len = sizeof(type);
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &type_len) == 0 && type == SOCK_DGRAM
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0
            && ntohs(addr.sin_port) != peer.port()) {
            return fd;
        }
    }
    return -1;
}

TEST(BasicClientLoopTest, FailedWaitEndsTheLoopThroughTheExitHook)
{
    UdpPeer server;
    auto child = [&] {
        BasicClient client;
        ScriptedAgent agent;
        agent.on_start = [&] { return client.connectTo("localhost", server.port(), 10); };
        // Closing the socket behind the client's back makes the next select fail. That happens in
        // the child, so this process keeps its descriptors.
        agent.on_timeout = [&](int count, int) {
            std::cerr << "timeout " << count << "\n";
            // The next wait is on a descriptor that no longer exists.
            ::close(clientSocketFd(server));
        };
        agent.on_exit = [&] { std::cerr << "exit hook\n"; };
        // A failed wait ends the loop but leaves the client alive, which gives status 0; 2 would
        // mean that it was cleared.
        client.run(&agent);
        ::_exit(client.isServerAlive() ? 0 : 2);
    };

    const ChildResult result = runInChild(child, [](pid_t) {});

    EXPECT_TRUE(result.exited);
    EXPECT_EQ(0, result.status);
    const std::string head = "timeout 1\nselect: ";
    const std::string tail = "\nexit hook\n";
    // The system's error text stands between head and tail and varies, so it just has to be there.
    ASSERT_GT(result.err.size(), head.size() + tail.size()) << result.err;
    EXPECT_EQ(head, result.err.substr(0, head.size()));
    EXPECT_EQ(tail, result.err.substr(result.err.size() - tail.size()));
    EXPECT_EQ(std::string::npos, result.err.find("timeout 2"));
}

}  // namespace
}  // namespace tulk
