// SoccerAgent is the abstract base of every agent driven by a BasicClient.
// It keeps the pointer to its client, turns the command line into an
// argument list for the agent's option reading, and declares the hooks
// through which the client loop calls it: handleStart once, then any number
// of handleMessage and handleTimeout calls, then handleExit once.
#ifndef TULK_COMMON_SOCCER_AGENT_H
#define TULK_COMMON_SOCCER_AGENT_H

namespace tulk {

class BasicClient;
class CmdLineParser;

class SoccerAgent {
    // The client loop is the only caller of the hooks outside the agents.
    friend class BasicClient;

protected:
    BasicClient * M_client;

public:
    SoccerAgent();
    virtual ~SoccerAgent();

    SoccerAgent(const SoccerAgent &) = delete;
    SoccerAgent & operator=(const SoccerAgent &) = delete;

    // Remembers the client and reads the options from the command line;
    // false means the program must stop before connecting.
    bool init(BasicClient * client, int argc, const char * const * argv);

protected:
    virtual bool initImpl(CmdLineParser & cmd_parser) = 0;
    virtual bool handleStart() = 0;
    virtual void handleMessage() = 0;
    virtual void handleTimeout(int timeout_count, int waited_msec) = 0;
    virtual void handleExit() = 0;
};

}  // namespace tulk

#endif
