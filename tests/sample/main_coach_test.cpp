// Runs the real sample_coach program against a scripted server.
#include "../coach/coach_runner.h"
#include "../coach/scripted_peer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Returns an empty string if the file cannot be opened.
std::string readFile(const std::string & path)
{
    std::ifstream in(path.c_str());
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

// One run of the program with its output streams sent to files.
class Program {
public:
    // Starts the program at once. The argument array is prepared before the fork, so the child
    // only opens files, redirects its streams and calls execv.
    explicit Program(const std::vector<std::string> & args)
        : M_out_path(testing::TempDir() + "main_coach_test.out"),
          M_err_path(testing::TempDir() + "main_coach_test.err"),
          M_status(-1)
    {
        const std::string path = std::string(TULK_BIN_DIR) + "/sample_coach";
        std::vector<char *> argv;
        // execv takes pointers to non-const characters. They point into path and args, which
        // outlive the call, and the list must end with a null pointer.
        argv.push_back(const_cast<char *>(path.c_str()));
        for (const std::string & a : args) {
            argv.push_back(const_cast<char *>(a.c_str()));
        }
        argv.push_back(nullptr);

        M_pid = ::fork();
        if (M_pid == 0) {
            // The paths are the same for every Program, so O_TRUNC discards an earlier run's
            // output and two objects must not exist at the same time.
            const int out = ::open(M_out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open(M_err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execv(path.c_str(), argv.data());
            // Reached only if execv fails. _Exit ends the child without running the exit handlers
            // or flushing the buffers it inherited from the test process, and wait() then returns
            // 127.
            std::_Exit(127);
        }
    }

    ~Program()
    {
        // Only a child that was never waited for is killed here, so a process id that has already
        // been reaped is not signalled again. The test on M_pid matters after a failed fork: kill
        // with -1 would address every process the user may signal.
        if (M_status == -1 && M_pid > 0) {
            ::kill(M_pid, SIGKILL);
            ::waitpid(M_pid, nullptr, 0);
        }
        std::remove(M_out_path.c_str());
        std::remove(M_err_path.c_str());
    }

    void signal(int sig) { ::kill(M_pid, sig); }

    // The exit status once the program has ended by itself within the time;
    // -1 if it had to be killed.
    int wait(int timeout_ms = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running, so the loop polls
        // every 5 ms until the child ends or the deadline passes.
        while (::waitpid(M_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(M_pid, SIGKILL);
                ::waitpid(M_pid, &status, 0);
                // A value other than -1, because the child has been reaped and the destructor must
                // leave it alone.
                M_status = -2;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Death by a signal gives 128 plus its number, so an unhandled SIGINT shows as 130 and
        // cannot be mistaken for exit status 1.
        M_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // A sanitised build reports its findings on the error stream.
        EXPECT_EQ(std::string::npos, err().find("Sanitizer"));
        EXPECT_EQ(std::string::npos, err().find("runtime error"));
        return M_status;
    }

    std::string out() const { return readFile(M_out_path); }
    std::string err() const { return readFile(M_err_path); }

private:
    std::string M_out_path;
    std::string M_err_path;
    pid_t M_pid;
    // -1 until wait() has reaped the child, -2 after it was killed for taking too long, otherwise
    // the status that wait() returned.
    int M_status;
};

}  // namespace

TEST(MainCoachTest, HelpPrintsOptionGroupsAndExitsWithoutConnecting)
{
    ScriptedPeer peer;
    Program program(peerArgs(peer, {"--help"}));
    EXPECT_EQ(1, program.wait());
    // Nothing arrives within 200 ms, so the help text is printed without any message going to the
    // server.
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(200));
    const std::string out = program.out();
    EXPECT_EQ(0u, out.find("System options:\n    --help : (DefaultValue=\"on\")\n"));
    EXPECT_TRUE(hasLine(out, "Coach options:"));
    EXPECT_TRUE(hasLine(out, "    --host [ -h ] <Value> : (DefaultValue=\"localhost\")"));
    EXPECT_EQ(std::string::npos, out.find("finished."));
}

// An unknown option costs only a warning: the coach still plays to the end of the game and exits
// with 0. No message follows the end, and the standard output is exactly one line.
TEST(MainCoachTest, GameEndExitsNormallyAndWarnsAboutUnknownOptions)
{
    ScriptedPeer peer;
    Program program(peerArgs(peer, {"--bogus"}));
    handshake(peer);
    endGame(peer);
    EXPECT_EQ(0, program.wait());
    EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100));
    EXPECT_TRUE(hasLine(program.err(), "coach: ***WARNING*** detected invalid options: --bogus "));
    EXPECT_EQ("TAMBER_base coach: finished.\n", program.out());
}

TEST(MainCoachTest, SignalSaysGoodbyeOnceAndExitsWithStatusOne)
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        ScriptedPeer peer;
        Program program(peerArgs(peer));
        handshake(peer);
        program.signal(sig);
        EXPECT_EQ("(bye)", peer.next()) << sig;
        EXPECT_EQ(1, program.wait()) << sig;
        EXPECT_EQ(ScriptedPeer::TIMEOUT, peer.next(100)) << sig;
        EXPECT_TRUE(hasLine(program.err(), "Killed. Exiting...")) << sig;
        // Counting, rather than searching, also catches a closing line that is printed twice.
        EXPECT_EQ(1, countOf(program.out(), "TAMBER_base coach: finished.\n")) << sig;
    }
}

TEST(MainCoachTest, NoServerReachedExitsWithStatusTwoAndReportsABadPort)
{
    // Both faults show up in one run: 99999 lies above 65535, the highest port number, and the
    // empty host name then prevents any connection.
    Program program({"--host", "", "--port", "99999"});
    EXPECT_EQ(2, program.wait());
    const std::string err = program.err();
    EXPECT_TRUE(hasLine(err,
                        "bad lexical cast: source type value could not be interpreted as target"
                        "  [99999]"));
    EXPECT_TRUE(hasLine(err, "TAMBER_base coach: ***ERROR*** coach: server host name is empty"));
}

TEST(MainCoachTest, RefusedInitExitsWithStatusThreeWithoutWaiting)
{
    ScriptedPeer peer;
    Program program(peerArgs(peer));
    ASSERT_EQ("(init TAMBER_base (version 9.4))", peer.next());
    peer.send("(error no_such_team_or_already_have_coach)");
    // The default wait for a silent server is five seconds; a refusal ends sooner.
    EXPECT_EQ(3, program.wait(3000));
    // The text about a silent server must be missing, which separates a refusal (status 3) from a
    // timeout (status 4).
    EXPECT_EQ(std::string::npos, program.out().find("server down??"));
    EXPECT_TRUE(hasLine(program.err(),
                        "TAMBER_base coach: [0, 0] ***ERROR*** the server refused the coach."));
}

TEST(MainCoachTest, SilentServerExitsWithStatusFour)
{
    ScriptedPeer peer;
    // The wait is cut to one second to keep the test short. The peer completes the handshake and
    // then sends nothing more.
    Program program(peerArgs(peer, {"--interval_msec", "10", "--server_wait_seconds", "1"}));
    handshake(peer);
    EXPECT_EQ(4, program.wait());
    EXPECT_TRUE(hasLine(program.out(), "TAMBER_base coach: waited 1 seconds. server down??"));
}
