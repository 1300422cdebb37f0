/*
 * Starts an agent: init() stores the client, wraps the command line in a parser and lets the
 * agent's initImpl() decide the result.
 */
#include <tulk/common/soccer_agent.h>

#include <tulk/param/cmd_line_parser.h>

#include <cassert>

namespace tulk {

SoccerAgent::SoccerAgent() : M_client(nullptr)
{
}

SoccerAgent::~SoccerAgent() = default;

bool SoccerAgent::init(BasicClient * client, int argc, const char * const * argv)
{
    assert(client);

    // Stored before initImpl() runs, so an agent can already use the client while it reads its
    // options.
    M_client = client;
    CmdLineParser cmd_parser(argc, argv, "");
    return initImpl(cmd_parser);
}

}  // namespace tulk
