/*
 * Checks that SoccerAgent::init stores the client pointer, hands the command line to the virtual
 * initImpl and returns its result. The tests drive init through a subclass that copies the
 * arguments it receives and answers with a preset value. Each test builds its own agent, so no
 * state passes between them.
 */
#include <tulk/common/soccer_agent.h>

#include <tulk/common/basic_client.h>
#include <tulk/param/cmd_line_parser.h>

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace tulk {
namespace {

// Records what the option reading was given.
class RecordingAgent : public SoccerAgent {
public:
    bool init_result = true;
    std::list<std::string> seen_args;
    int init_calls = 0;

    BasicClient * client() const { return M_client; }

protected:
    bool initImpl(CmdLineParser & cmd_parser) override
    {
        ++init_calls;
        seen_args = cmd_parser.args();
        return init_result;
    }

    bool handleStart() override { return false; }
    void handleMessage() override {}
    void handleTimeout(int, int) override {}
    void handleExit() override {}
};

TEST(SoccerAgentTest, ClientIsUnsetUntilInit)
{
    RecordingAgent agent;
    EXPECT_EQ(nullptr, agent.client());
}

TEST(SoccerAgentTest, InitHandsTheCommandLineToTheOptionReading)
{
    BasicClient client;
    RecordingAgent agent;
    const char * argv[] = {"sample_coach", "--host=localhost", "-p", "6002", "team"};

    EXPECT_TRUE(agent.init(&client, 5, argv));

    EXPECT_EQ(&client, agent.client());
    EXPECT_EQ(1, agent.init_calls);
    // The program name is dropped and "--host=localhost" is split at the '=', so four real
    // arguments arrive as five.
    const std::list<std::string> expected = {"--host", "localhost", "-p", "6002", "team"};
    EXPECT_EQ(expected, agent.seen_args);
}

TEST(SoccerAgentTest, InitReturnsWhatTheOptionReadingReturns)
{
    BasicClient client;
    RecordingAgent agent;
    agent.init_result = false;
    const char * argv[] = {"sample_coach", "--help"};

    EXPECT_FALSE(agent.init(&client, 2, argv));
    // The client is set even if init fails.
    EXPECT_EQ(&client, agent.client());
}

}  // namespace
}  // namespace tulk
