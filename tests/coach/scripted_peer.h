// A scripted stand-in for the simulation server in tests: a UDP socket on the
// loopback interface that receives the coach's datagrams, answers from its
// own port, and, once switched on, deflates what it sends and inflates what it
// receives with zlib directly.
#ifndef TESTS_COACH_SCRIPTED_PEER_H
#define TESTS_COACH_SCRIPTED_PEER_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class ScriptedPeer {
public:
    static constexpr const char * TIMEOUT = "<timeout>";

    ScriptedPeer()
        : M_fd(::socket(AF_INET, SOCK_DGRAM, 0)), M_compression(false), M_last_zero(false)
    {
        std::memset(&M_addr, 0, sizeof(M_addr));
        std::memset(&M_coach, 0, sizeof(M_coach));
        M_addr.sin_family = AF_INET;
        M_addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        M_addr.sin_port = 0;
        ::bind(M_fd, reinterpret_cast<sockaddr *>(&M_addr), sizeof(M_addr));
        socklen_t len = sizeof(M_addr);
        ::getsockname(M_fd, reinterpret_cast<sockaddr *>(&M_addr), &len);
    }

    ~ScriptedPeer() { ::close(M_fd); }

    ScriptedPeer(const ScriptedPeer &) = delete;
    ScriptedPeer & operator=(const ScriptedPeer &) = delete;

    int port() const { return ntohs(M_addr.sin_port); }

    void setCompression(bool on) { M_compression = on; }

    // The next datagram of the coach as text, without its terminating zero
    // (see lastHadZero()); TIMEOUT when none came in time.
    std::string next(int timeout_ms = 3000)
    {
        pollfd p = {M_fd, POLLIN, 0};
        if (::poll(&p, 1, timeout_ms) <= 0) {
            return TIMEOUT;
        }
        char buf[65536];
        socklen_t len = sizeof(M_coach);
        const ssize_t n =
            ::recvfrom(M_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr *>(&M_coach), &len);
        if (n <= 0) {
            return TIMEOUT;
        }
        std::string text(buf, static_cast<std::size_t>(n));
        if (M_compression) {
            text = inflateText(text);
        }
        M_last_zero = !text.empty() && text[text.size() - 1] == '\0';
        if (M_last_zero) {
            text.resize(text.size() - 1);
        }
        return text;
    }

    // Skips datagrams until one equals the text; false if it never came.
    bool expect(const std::string & text, int timeout_ms = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < end) {
            const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  end - std::chrono::steady_clock::now())
                                                  .count());
            const std::string got = next(left > 0 ? left : 0);
            if (got == text) {
                return true;
            }
            if (got == TIMEOUT) {
                return false;
            }
        }
        return false;
    }

    bool lastHadZero() const { return M_last_zero; }

    // Sends the text with a terminating zero, as the server does.
    void send(const std::string & text)
    {
        std::string data(text.c_str(), text.size() + 1);
        if (M_compression) {
            data = deflateText(data);
        }
        ::sendto(M_fd, data.data(), data.size(), 0, reinterpret_cast<const sockaddr *>(&M_coach),
                 sizeof(M_coach));
    }

private:
    static std::string deflateText(const std::string & in)
    {
        uLongf size = compressBound(in.size());
        std::string out(size, '\0');
        compress(reinterpret_cast<Bytef *>(&out[0]), &size,
                 reinterpret_cast<const Bytef *>(in.data()), in.size());
        out.resize(size);
        return out;
    }

    static std::string inflateText(const std::string & in)
    {
        z_stream s;
        std::memset(&s, 0, sizeof(s));
        inflateInit(&s);
        std::string out;
        char buf[4096];
        s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
        s.avail_in = static_cast<uInt>(in.size());
        int rc = Z_OK;
        while (rc == Z_OK) {
            s.next_out = reinterpret_cast<Bytef *>(buf);
            s.avail_out = sizeof(buf);
            rc = inflate(&s, Z_SYNC_FLUSH);
            out.append(buf, sizeof(buf) - s.avail_out);
        }
        inflateEnd(&s);
        return out;
    }

    int M_fd;
    sockaddr_in M_addr;
    sockaddr_in M_coach;
    bool M_compression;
    bool M_last_zero;
};

// The arguments that point a coach at the peer, followed by more.
inline std::vector<std::string> peerArgs(const ScriptedPeer & peer,
                                         const std::vector<std::string> & more = {})
{
    std::vector<std::string> args = {"--host", "127.0.0.1", "--port", std::to_string(peer.port())};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Plays the server's side of the handshake with the default options.
inline void handshake(ScriptedPeer & peer, const std::string & reply = "(init l ok)")
{
    ASSERT_EQ("(init TAMBER_base (version 9.4))", peer.next());
    EXPECT_TRUE(peer.lastHadZero());
    peer.send(reply);
    ASSERT_EQ("(eye on)", peer.next());
}

// Sends "(think)" and returns what the coach sent before its "(done)".
inline std::vector<std::string> think(ScriptedPeer & peer)
{
    peer.send("(think)");
    std::vector<std::string> sent;
    for (;;) {
        const std::string got = peer.next();
        if (got == "(done)" || got == ScriptedPeer::TIMEOUT) {
            EXPECT_EQ("(done)", got);
            return sent;
        }
        sent.push_back(got);
    }
}

// Announces the end of the game and expects the coach's goodbye.
inline void endGame(ScriptedPeer & peer, long cycle = 200)
{
    peer.send("(hear " + std::to_string(cycle) + " referee time_up)");
    EXPECT_EQ("(bye)", peer.next());
}

#endif
