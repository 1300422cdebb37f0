// Child processes for the programs that drive the coach and the practice
// server from outside: a child that is always killed, whose waits always end
// and whose resource use is kept once it has ended, the practice server's
// port, and the reading of a whole file. Used by the end-to-end tests and the
// match benchmarks; needs no test framework.
#ifndef TULK_TESTS_SUPPORT_CHILD_PROCESS_H
#define TULK_TESTS_SUPPORT_CHILD_PROCESS_H

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

    // Runs the function in a forked child, which must end with _exit.
    template <typename Function>
    bool startFunction(Function function)
    {
        M_pid = ::fork();
        if (M_pid == 0) {
            function();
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
            notePeakMemory();
            pid_t r = ::wait4(M_pid, &status, WNOHANG, &M_usage);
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

    // The processor time of the child, once wait has seen it end.
    const rusage & usage() const { return M_usage; }

    // The child's peak resident memory in kB as last seen by wait, which
    // looks at it every few milliseconds while the child runs. (The
    // resource use of an ended child would count the memory of the forked
    // parent before the program started.)
    long peakMemoryKb() const { return M_peak_kb; }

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
    void notePeakMemory()
    {
        std::ifstream status("/proc/" + std::to_string(M_pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.compare(0, 6, "VmHWM:") == 0) {
                M_peak_kb = std::stol(line.substr(6));
            }
        }
    }

    int M_status = -1;
    rusage M_usage{};
    long M_peak_kb = 0;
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

}  // namespace e2e

#endif
