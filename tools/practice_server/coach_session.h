// The server's side of the conversation with the coach: the init command and
// its reply with the parameter sets, and every later command with the
// server's answer, within the server's limits on substitutions, free-form
// messages and logo tiles.
#ifndef PRACTICE_SERVER_COACH_SESSION_H
#define PRACTICE_SERVER_COACH_SESSION_H

#include "coach_link.h"
#include "match.h"
#include "param_table.h"
#include "verdict.h"

#include <string>

namespace practice {

class CoachSession {
public:
    CoachSession(Match & match, CoachLink & link, Verdict & verdict,
                 const ParamTable & server_params, const ParamTable & player_params);

    // Handles one datagram of the coach, or of a client that wants to be it.
    void handle(const std::string & text, const Peer & from);

    bool introduced() const { return M_introduced; }
    double version() const { return M_version; }
    bool eye() const { return M_eye; }
    bool byeReceived() const { return M_bye; }
    // True once after each "(done)".
    bool takeDone();
    // Starts the per-cycle count of logo tiles.
    void newCycle() { M_tiles_this_cycle = 0; }

private:
    void handleInit(const std::string & text, const Peer & from);
    void handleCommand(const std::string & text);
    void reply(const std::string & text);
    void changePlayerType(int unum, int type, const std::string & request);
    void changePlayerTypes(const std::string & text);
    void say(const std::string & text);
    bool freeformWindowOpen() const;
    void teamGraphic(const std::string & text);
    void compression(const std::string & text);

    Match & M_match;
    CoachLink & M_link;
    Verdict & M_verdict;
    const ParamTable & M_server_params;
    const ParamTable & M_player_params;
    bool M_introduced = false;
    double M_version = 3.0;
    bool M_eye = false;
    bool M_bye = false;
    bool M_done = false;
    int M_freeform_count = 0;
    int M_tiles_this_cycle = 0;
};

}  // namespace practice

#endif
