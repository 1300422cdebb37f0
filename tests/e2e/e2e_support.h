// Helpers of the end-to-end tests: the child processes of
// tests/support/child_process.h, a UDP client on the loopback address,
// scratch folders and files.
#ifndef TULK_TESTS_E2E_SUPPORT_H
#define TULK_TESTS_E2E_SUPPORT_H

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

inline int countOf(const std::string & text, const std::string & what)
{
    int n = 0;
    for (std::string::size_type pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + what.size())) {
        ++n;
    }
    return n;
}

inline std::string binary(const char * name)
{
    return std::string(TULK_BIN_DIR) + "/" + name;
}

inline bool exists(const std::string & path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

// The summary line of the practice server's verdict; -1 where it is missing.
struct Summary {
    int asked = -1;
    int accepted = -1;
    int refused = -1;
    int given = -1;
    int announced = -1;
    int correct = -1;
    int wrong = -1;
    int substituted = -1;
    int determined = -1;
};

inline Summary readSummary(const std::string & out)
{
    Summary s;
    std::string::size_type pos = out.find("summary: ");
    if (pos != std::string::npos) {
        std::sscanf(
            out.c_str() + pos,
            "summary: substitutions asked %d accepted %d refused %d given %d; opponents announced"
            " %d correct %d wrong %d; substituted %d determined %d",
            &s.asked, &s.accepted, &s.refused, &s.given, &s.announced, &s.correct, &s.wrong,
            &s.substituted, &s.determined);
    }
    return s;
}

// A fresh directory for the files of one test, removed at the end unless the
// test failed (its files then help to see why).
class ScratchDir {
public:
    ScratchDir()
    {
        char templ[] = "/tmp/tulk-e2e-XXXXXX";
        const char * dir = ::mkdtemp(templ);
        M_path = dir ? dir : "";
    }
    ~ScratchDir()
    {
        if (!M_path.empty() && !::testing::Test::HasFailure()) {
            std::error_code ignored;
            std::filesystem::remove_all(M_path, ignored);
        }
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir & operator=(const ScratchDir &) = delete;

    std::string operator/(const std::string & name) const { return M_path + "/" + name; }

private:
    std::string M_path;
};

// A client on the loopback address that talks to one UDP port.
class UdpClient {
public:
    explicit UdpClient(int port)
    {
        M_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        M_server.sin_family = AF_INET;
        M_server.sin_port = htons(static_cast<uint16_t>(port));
        M_server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~UdpClient() { ::close(M_fd); }
    UdpClient(const UdpClient &) = delete;
    UdpClient & operator=(const UdpClient &) = delete;

    // Sends the text with its terminating zero, as a client does.
    void send(const std::string & text) const
    {
        ::sendto(M_fd, text.c_str(), text.size() + 1, 0,
                 reinterpret_cast<const sockaddr *>(&M_server), sizeof(M_server));
    }

    void sendRaw(const std::string & bytes) const
    {
        ::sendto(M_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&M_server),
                 sizeof(M_server));
    }

    // One datagram, without a trailing zero; false after timeout_ms.
    bool receive(std::string * text, int timeout_ms) const
    {
        if (!receiveRaw(text, timeout_ms)) {
            return false;
        }
        if (!text->empty() && text->back() == '\0') {
            text->pop_back();
        }
        return true;
    }

    // One datagram as it came.
    bool receiveRaw(std::string * bytes, int timeout_ms) const
    {
        pollfd p{};
        p.fd = M_fd;
        p.events = POLLIN;
        if (::poll(&p, 1, timeout_ms) <= 0) {
            return false;
        }
        char buf[65536];
        ssize_t n = ::recv(M_fd, buf, sizeof(buf), 0);
        if (n < 0) {
            return false;
        }
        bytes->assign(buf, static_cast<size_t>(n));
        return true;
    }

    // Receives until a datagram begins with head; false after timeout_ms.
    bool receiveStartingWith(const std::string & head, std::string * text, int timeout_ms) const
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < until) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            until - std::chrono::steady_clock::now())
                            .count();
            if (!receive(text, static_cast<int>(left) + 1)) {
                return false;
            }
            if (text->compare(0, head.size(), head) == 0) {
                return true;
            }
        }
        return false;
    }

private:
    int M_fd = -1;
    sockaddr_in M_server{};
};

}  // namespace e2e

#endif
