// Helpers of the end-to-end tests: child processes that are always killed,
// waits that always end, a UDP client on the loopback address, and files.
#ifndef TULK_TESTS_E2E_SUPPORT_H
#define TULK_TESTS_E2E_SUPPORT_H

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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

inline std::string readFile(const std::string & path)
{
    std::ifstream in(path.c_str());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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
        std::sscanf(out.c_str() + pos,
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

// A child process whose standard output and error go to files. It is killed
// when the object goes, if it still runs.
class Child {
public:
    Child() = default;
    Child(const Child &) = delete;
    Child & operator=(const Child &) = delete;
    ~Child() { kill(); }

    bool start(const std::vector<std::string> & args, const std::string & out_path,
               const std::string & err_path)
    {
        const pid_t parent = ::getpid();
        M_pid = ::fork();
        if (M_pid == 0) {
            // The child dies with the test, also when the test is killed.
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) == -1 || ::getppid() != parent) {
                ::_exit(127);
            }
            int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            std::vector<char *> argv;
            for (const std::string & a : args) {
                argv.push_back(const_cast<char *>(a.c_str()));
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return M_pid > 0;
    }

    // Waits at most timeout_ms for the end; the exit status or -1 when it
    // still runs (or ended by a signal).
    int wait(int timeout_ms)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (M_pid > 0) {
            int status = 0;
            pid_t r = ::waitpid(M_pid, &status, WNOHANG);
            if (r == M_pid) {
                M_pid = -1;
                M_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return M_status;
            }
            if (std::chrono::steady_clock::now() >= until) {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return M_status;
    }

    // True while the process has not ended.
    bool running() { return wait(0) == -1 && M_pid > 0; }

    void signal(int sig)
    {
        if (M_pid > 0) {
            ::kill(M_pid, sig);
        }
    }

    void kill()
    {
        if (M_pid > 0) {
            ::kill(M_pid, SIGKILL);
            ::waitpid(M_pid, nullptr, 0);
            M_pid = -1;
        }
    }

private:
    pid_t M_pid = -1;
    int M_status = -1;
};

// Waits until the practice server has written its port; 0 on a time-out.
inline int serverPort(const std::string & out_path, int timeout_ms)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    const std::string key = "listening on 127.0.0.1 port ";
    while (std::chrono::steady_clock::now() < until) {
        std::string out = readFile(out_path);
        std::string::size_type pos = out.find(key);
        if (pos != std::string::npos && out.find('\n', pos) != std::string::npos) {
            return std::atoi(out.c_str() + pos + key.size());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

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
        ::sendto(M_fd, bytes.data(), bytes.size(), 0,
                 reinterpret_cast<const sockaddr *>(&M_server), sizeof(M_server));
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
                until - std::chrono::steady_clock::now()).count();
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

}

#endif
