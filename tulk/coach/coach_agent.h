// The coach's side of the conversation with the simulation server. The agent
// reads its options, introduces itself, takes in every datagram the server
// sends and hands each message by its leading keyword to the sensor, model or
// parameter set that understands it. It keeps the server's time, also while
// the server's cycle counter stands still, runs the strategy hook once per
// time, answers every "(think)" with "(done)", gives up on a silent server and
// says goodbye. The actions through which a strategy changes player types,
// speaks to its players and uploads its logo are members too. Substitution
// requests are tracked until the server answers them; each answer is
// reported on the standard output and handed to the strategy's hook.
#ifndef TULK_COACH_COACH_AGENT_H
#define TULK_COACH_COACH_AGENT_H

#include <tulk/coach/coach_config.h>
#include <tulk/coach/exit_status.h>
#include <tulk/coach/global_world_model.h>
#include <tulk/coach/substitution_tracker.h>
#include <tulk/common/soccer_agent.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tulk {

class AudioMemory;
class CoachAgentImpl;
class CoachAudioSensor;
class CoachCommand;
class GlobalVisualSensor;
class SayMessageParser;
class SexpScanner;
class TeamGraphic;

class CoachAgent : public SoccerAgent {
public:
    CoachAgent();
    ~CoachAgent() override;

    const CoachConfig & config() const { return M_config; }
    const GlobalWorldModel & world() const { return M_worldmodel; }
    const GlobalVisualSensor & visualSensor() const;
    const CoachAudioSensor & audioSensor() const;
    const std::set<std::pair<int, int>> & teamGraphicOKSet() const { return M_team_graphic_ok_set; }
    // The substitution requests sent, those not yet answered, the answers
    // and what the refusals showed.
    const SubstitutionTracker & substitutions() const { return M_substitutions; }

    // Says goodbye if the server is still taken to be alive and writes the
    // finished line.
    void finalize();

    // How the session ended; Finished while it runs.
    ExitStatus exitStatus() const;

    // Takes in one message text as if it had just arrived from the server,
    // then decides and answers a pending "(think)" as after a datagram. For
    // programs that play the server without a socket; the agent must have
    // been initialised with a client, which needs no connection (without a
    // client the message is reported and dropped).
    void handleDatagram(const char * msg);

    bool doCheckBall();
    bool doLook();
    bool doTeamNames();
    bool doEye(bool on);

    // Sends the request and reports it ("asks type T for player N"); the
    // answer comes later, through handleSubstitutionOutcome().
    bool doChangePlayerType(int unum, int type);
    bool doChangePlayerTypes(const std::vector<std::pair<int, int>> & types);
    bool doSayFreeform(const std::string & msg);
    bool doTeamGraphic(int x, int y, const TeamGraphic & team_graphic);

    // Handles one complete message from the server, NUL-terminated. Works
    // without a client too; then nothing is sent.
    void parse(const char * msg);

protected:
    bool initImpl(CmdLineParser & cmd_parser) override;
    bool handleStart() override;
    void handleMessage() override;
    void handleTimeout(int timeout_count, int waited_msec) override;
    void handleExit() override;

    // The strategy of one decision; called at most once per game time.
    virtual void actionImpl() = 0;

    // Called once for each substitution request the server answered, in the
    // order of the requests, after the answer was reported and recorded.
    virtual void handleSubstitutionOutcome(const SubstitutionTracker::Outcome & /*outcome*/) {}

    void addSayMessageParser(std::shared_ptr<SayMessageParser> parser);
    void removeSayMessageParser(char header);
    // Gives the world model the memory that the say-message parsers fill.
    void setAudioMemory(std::shared_ptr<AudioMemory> memory);

private:
    // Writes the common head of a report line: team, time of the world model.
    std::ostream & report(std::ostream & os) const;
    // Writes the head of a substitution line on the standard output: the
    // team only, as these lines have always been written.
    std::ostream & reportSubstitution() const;
    SideID theirSide() const;
    bool sendCommand(const CoachCommand & com);
    bool sendText(const std::string & text);

    // Ends the session for the reason given: the client loop stops.
    void endSession(ExitStatus why);
    void sendInitCommand();
    void sendByeCommand();
    void openDebugLog();
    void setDebugLevels();

    // Takes the server's time of a message; a time whose view is in but not
    // yet decided gets its decision first, when the message moves past it.
    void moveTimeTo(long cycle, bool by_see_global);
    void reportTimeError(const char * msg);
    void analyzeSeeGlobal(const char * msg);
    void analyzeHear(const char * msg);
    void analyzeHearReferee(SexpScanner & scanner, long cycle, const char * msg);
    void analyzeHearPlayer(SexpScanner & scanner, long cycle, const char * msg);
    void analyzeChangePlayerType(const char * msg);
    bool analyzeSubstitutionAnswer(const char * msg);
    void analyzeServerParam(const char * msg);
    void analyzePlayerParam(const char * msg);
    void analyzePlayerType(const char * msg);
    void analyzeInit(const char * msg);
    void analyzeError(const char * msg);
    void analyzeOK(const char * msg);
    void analyzeOKTeamGraphic(const char * msg);
    void analyzeTeamNames(const char * msg);
    void analyzeCompression(const char * msg);
    void reportReceived(std::ostream & os, const char * msg);

    void action();

    std::unique_ptr<CoachAgentImpl> M_impl;
    CoachConfig M_config;
    GlobalWorldModel M_worldmodel;
    std::set<std::pair<int, int>> M_team_graphic_ok_set;
    SubstitutionTracker M_substitutions;
};

}  // namespace tulk

#endif
