// Runs a coach agent in the real client loop on a thread of its own, so that
// a test can play the server with a ScriptedPeer. The standard output and
// error streams are captured from start() to finish().
#ifndef TESTS_COACH_COACH_RUNNER_H
#define TESTS_COACH_COACH_RUNNER_H

#include <tulk/common/basic_client.h>
#include <tulk/common/soccer_agent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The wait interval of scripted exchanges. An empty interval lets the coach
// decide on its own, which would slip an extra decision into the script; an
// interval this long keeps that out even when a loaded machine (sanitizers,
// tests in parallel) stalls the test thread for seconds.
const char * const SCRIPTED_INTERVAL = "5000";

class CoachRunner {
public:
    // Initialises the agent from the arguments (the program name is added).
    CoachRunner(tulk::SoccerAgent & agent, const std::vector<std::string> & args)
        : M_agent(agent), M_done(false), M_capturing(false)
    {
        std::vector<const char *> argv;
        argv.push_back("sample_coach");
        for (const std::string & a : args) {
            argv.push_back(a.c_str());
        }
        M_init_result = M_agent.init(&M_client, static_cast<int>(argv.size()), argv.data());
    }

    ~CoachRunner()
    {
        if (M_thread.joinable()) {
            // A test that stopped early leaves the coach to give up on the
            // silent peer, which takes two scripted intervals.
            if (!waitEnd(30000)) {
                std::cerr << "coach loop did not end" << std::endl;
                std::_Exit(1);
            }
            M_thread.join();
        }
        if (M_capturing) {
            testing::internal::GetCapturedStdout();
            testing::internal::GetCapturedStderr();
        }
    }

    bool initResult() const { return M_init_result; }
    tulk::BasicClient & client() { return M_client; }

    void start()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        M_capturing = true;
        M_thread = std::thread([this] {
            M_client.run(&M_agent);
            std::lock_guard<std::mutex> lock(M_mutex);
            M_done = true;
            M_cond.notify_all();
        });
    }

    // True once the loop has returned.
    bool waitEnd(int timeout_ms)
    {
        std::unique_lock<std::mutex> lock(M_mutex);
        return M_cond.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                               [this] { return M_done; });
    }

    // Waits for the end of the loop and returns whether it ended in time;
    // the captured streams are then in out() and err().
    bool finish(int timeout_ms = 5000)
    {
        const bool ended = waitEnd(timeout_ms);
        if (!ended) {
            return false;
        }
        M_thread.join();
        M_out = testing::internal::GetCapturedStdout();
        M_err = testing::internal::GetCapturedStderr();
        M_capturing = false;
        return true;
    }

    const std::string & out() const { return M_out; }
    const std::string & err() const { return M_err; }

private:
    tulk::SoccerAgent & M_agent;
    tulk::BasicClient M_client;
    bool M_init_result;
    std::thread M_thread;
    std::mutex M_mutex;
    std::condition_variable M_cond;
    bool M_done;
    bool M_capturing;
    std::string M_out;
    std::string M_err;
};

// True when the text holds the line (a whole line, from its start to "\n").
inline bool hasLine(const std::string & text, const std::string & line)
{
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// How often the part occurs in the text.
inline int countOf(const std::string & text, const std::string & part)
{
    int n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos;
         pos = text.find(part, pos + 1)) {
        ++n;
    }
    return n;
}

#endif
