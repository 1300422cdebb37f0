/*
 * Runs the coach's session with the soccer server: it connects, introduces itself, turns incoming
 * messages into changes of the world model and the parameters, and calls actionImpl() for game
 * times not yet decided. Messages go to parse(), which picks an analyser by keyword; those with a
 * cycle move the clock through moveTimeTo(), which may first decide for the old time. Decisions
 * are also set off by "(think)" and by handleTimeout(). All of them pass through action(), which
 * uses the flags in CoachAgentImpl to avoid deciding twice in a row for one time.
 */
#include <tulk/coach/coach_agent.h>

#include <tulk/coach/coach_audio_sensor.h>
#include <tulk/coach/coach_command.h>
#include <tulk/coach/global_visual_sensor.h>
#include <tulk/common/audio_memory.h>
#include <tulk/common/basic_client.h>
#include <tulk/common/logger.h>
#include <tulk/common/player_param.h>
#include <tulk/common/player_type.h>
#include <tulk/common/say_message_parser.h>
#include <tulk/common/server_param.h>
#include <tulk/common/team_graphic.h>
#include <tulk/param/cmd_line_parser.h>
#include <tulk/param/conf_file_parser.h>
#include <tulk/param/param_map.h>
#include <tulk/util/excerpt.h>
#include <tulk/util/game_mode.h>
#include <tulk/util/sexp_scanner.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <limits>
#include <sstream>

namespace tulk {

namespace {

// The text com sends.
std::string textOf(const CoachCommand & com)
{
    std::ostringstream os;
    com.toStr(os);
    return os.str();
}

// Whether msg begins with prefix. Compared byte by byte, which stops at the
// end of msg as at any other difference: cheaper than a library call for the
// few bytes of a keyword.
bool startsWith(const char * msg, const char * prefix)
{
    for (; *prefix != '\0'; ++msg, ++prefix) {
        if (*msg != *prefix) {
            return false;
        }
    }
    return true;
}

// The keyword of the global view, with the blank before its cycle.
const char SEE_GLOBAL[] = "(see_global ";

// Cycle numbers come from the network, so the arithmetic on them must not
// overflow, whatever their values.
bool isBeyondNextCycle(long prev, long next)
{
    // From cycle 10, cycle 11 is the next and gives false, while 12 gives true. At the largest
    // long the first test keeps prev + 1 from being computed.
    return prev != std::numeric_limits<long>::max() && next > prev + 1;
}

// The server's slowing factor as the coach uses it. A server slowed more
// than this is taken as slowed this much, so that the waits built on the
// factor stay short enough to notice a server that fell silent.
const int MAX_SLOW_DOWN_FACTOR = 20;

int slowDownFactor()
{
    // The lower bound of 1 keeps the waits multiplied by this factor from becoming zero or
    // negative; a factor of 50 is used as 20.
    return min_max(1, ServerParam::i().slowDownFactor(), MAX_SLOW_DOWN_FACTOR);
}

// Reads "(<keyword> <cycle>" at the start of the scanner's text.
bool readCycle(SexpScanner & scanner, long * cycle)
{
    // The keyword itself is not compared, only required to be there: the caller has already chosen
    // the message by its prefix.
    return scanner.skip('(') && !scanner.token().empty() && scanner.integer(*cycle);
}

// The longest play mode and team name texts the server's messages hold.
const std::string_view::size_type MAX_PLAY_MODE_LENGTH = 511;
// The two limits act differently: a longer play mode is cut to its limit, a longer team name is
// refused.
const std::string_view::size_type MAX_TEAM_NAME_LENGTH = 31;

// The wait interval in normal mode: the option, stretched by the server's
// slow-down factor, but short enough to fall between two of the server's
// global views (half their period), and never below the client's minimum.
long normalModeInterval(long option_msec, const ServerParam & sp)
{
    // The products are formed in long long so that a large option or step cannot overflow. With a
    // step of 100 ms and factor 2 the period is 200 ms: an option of 10 gives 20, while an option
    // of 80 gives 160 and is held to 100.
    const long long factor = slowDownFactor();
    long long interval = static_cast<long long>(option_msec) * factor;
    const long long view_period = static_cast<long long>(sp.coachSendVIStep()) * factor;
    // A step of zero or less gives no usable period, so the stretched option then stands without
    // the upper limit.
    if (view_period > 0) {
        interval = std::min(interval, view_period / 2);
    }
    return static_cast<long>(std::max<long long>(interval, BasicClient::MIN_INTERVAL_MSEC));
}

}  // namespace

// The agent's private state: the decision flags and the two sensors. The
// time and the play mode are the world model's.
class CoachAgentImpl {
public:
    CoachAgentImpl()
        : think_received_(false),
          last_decision_time_(-1, 0),
          team_graphic_send_time_(-1, 0),
          team_graphic_send_count_(0),
          exit_status_(ExitStatus::Finished),
          requested_compression_(-1)
    {
    }

    // True when the view of the current time is in, last_view being the
    // time of the last view taken in, but no decision was made.
    bool viewUndecided(const GameTime & current, const GameTime & last_view) const;

    // Set by parse() and cleared by action() once the answer is sent. While it is set,
    // handleMessage() reads no further message.
    bool think_received_;
    // Starts at cycle -1, so that cycle 0 does not look as if it had been decided already.
    GameTime last_decision_time_;
    GlobalVisualSensor visual_;
    CoachAudioSensor audio_;

    // The answer to every "(think)", composed once.
    const std::string done_text_ = textOf(CoachDoneCommand());

    // Tiles of the team graphic sent within one game time.
    GameTime team_graphic_send_time_;
    int team_graphic_send_count_;

    // Stays at Finished unless endSession() records another reason.
    ExitStatus exit_status_;

    // The level of the compression request not yet acknowledged, or -1.
    int requested_compression_;
};

bool CoachAgentImpl::viewUndecided(const GameTime & current, const GameTime & last_view) const
{
    // A hear message can move the clock past the last view; the second test is then false, and the
    // decision waits for the view or for the longer timeout in handleTimeout().
    return current != last_decision_time_ && last_view == current;
}

CoachAgent::CoachAgent()
    : SoccerAgent(),
      M_impl(new CoachAgentImpl()),
      M_config(),
      M_worldmodel(),
      M_team_graphic_ok_set()
{
    // Gives the world model a memory from the start; setAudioMemory() can replace it later.
    M_worldmodel.setAudioMemory(std::make_shared<AudioMemory>());
}

CoachAgent::~CoachAgent()
{
}

const GlobalVisualSensor & CoachAgent::visualSensor() const
{
    return M_impl->visual_;
}

const CoachAudioSensor & CoachAgent::audioSensor() const
{
    return M_impl->audio_;
}

std::ostream & CoachAgent::report(std::ostream & os) const
{
    // Writes only the start of a line, the team name and the game time; the caller adds the text
    // and the line end.
    return os << M_config.teamName() << " coach: " << M_worldmodel.time();
}

std::ostream & CoachAgent::reportSubstitution() const
{
    return std::cout << M_config.teamName() << " coach: ";
}

SideID CoachAgent::theirSide() const
{
    // While our side is still NEUTRAL this returns LEFT, so the result means something only after
    // analyzeInit() has set the side.
    return M_worldmodel.ourSide() == LEFT ? RIGHT : LEFT;
}

void CoachAgent::addSayMessageParser(std::shared_ptr<SayMessageParser> parser)
{
    M_impl->audio_.addParser(parser);
}

void CoachAgent::removeSayMessageParser(char header)
{
    M_impl->audio_.removeParser(header);
}

void CoachAgent::setAudioMemory(std::shared_ptr<AudioMemory> memory)
{
    M_worldmodel.setAudioMemory(memory);
}

// ---------------------------------------------------------------------------
// Options

bool CoachAgent::initImpl(CmdLineParser & cmd_parser)
{
    bool help = false;
    std::string coach_config_file;

    ParamMap system_param_map("System options");
    // clang-format off
    system_param_map.add()
        ("help", "", BoolSwitch(&help), "print help message.")
        ("coach-config", "", &coach_config_file, "specifies coach config file.");
    // clang-format on

    ParamMap coach_param_map("Coach options");
    // The coach options are registered before the help test, because the help text lists both
    // maps.
    M_config.createParamMap(coach_param_map);

    // The system options are parsed on their own first, since they name the configuration file
    // that has to be read before the coach options on the command line.
    cmd_parser.parse(system_param_map);

    if (help) {
        system_param_map.printHelp(std::cout, true);
        coach_param_map.printHelp(std::cout, true);
        // With the server marked as not alive, finalize() sends no bye command.
        M_client->setServerAlive(false);
        return false;
    }

    if (!coach_config_file.empty()) {
        ConfFileParser conf_parser(coach_config_file, ":=", "");
        conf_parser.parse(coach_param_map);
    }

    // Parsed after the file, so that an option given in both places ends with the value from the
    // command line.
    cmd_parser.parse(coach_param_map);

    if (M_config.debug()) {
        setDebugLevels();
    }
    return true;
}

void CoachAgent::setDebugLevels()
{
    const GameTime * time = &M_worldmodel.time();
    dlog.setLogFlag(time, Logger::SYSTEM, M_config.debugSystem());
    dlog.setLogFlag(time, Logger::SENSOR, M_config.debugSensor());
    dlog.setLogFlag(time, Logger::WORLD, M_config.debugWorld());
    dlog.setLogFlag(time, Logger::ACTION, M_config.debugAction());
    dlog.setLogFlag(time, Logger::INTERCEPT, M_config.debugIntercept());
    dlog.setLogFlag(time, Logger::KICK, M_config.debugKick());
    dlog.setLogFlag(time, Logger::DRIBBLE, M_config.debugDribble());
    dlog.setLogFlag(time, Logger::PASS, M_config.debugPass());
    dlog.setLogFlag(time, Logger::CROSS, M_config.debugCross());
    dlog.setLogFlag(time, Logger::SHOOT, M_config.debugShoot());
    dlog.setLogFlag(time, Logger::CLEAR, M_config.debugClear());
    dlog.setLogFlag(time, Logger::TEAM, M_config.debugTeam());
    dlog.setLogFlag(time, Logger::ROLE, M_config.debugRole());
}

// ---------------------------------------------------------------------------
// Life cycle

bool CoachAgent::handleStart()
{
    if (!M_client) {
        return false;
    }
    if (M_config.host().empty()) {
        std::cerr << M_config.teamName() << " coach: ***ERROR*** coach: server host name is empty"
                  << std::endl;
        endSession(ExitStatus::NotConnected);
        return false;
    }
    const long interval = M_config.intervalMSec();
    if (!M_client->connectTo(M_config.host().c_str(), M_config.port(), interval)) {
        std::cerr << M_config.teamName() << " coach: ***ERROR*** Failed to connect." << std::endl;
        endSession(ExitStatus::NotConnected);
    }
    sendInitCommand();
    return true;
}

void CoachAgent::handleExit()
{
    finalize();
}

void CoachAgent::finalize()
{
    // After endSession() or an earlier bye the server is marked as not alive, so the command is
    // not sent a second time at exit.
    if (M_client && M_client->isServerAlive()) {
        sendByeCommand();
    }
    std::cout << M_config.teamName() << " coach: finished." << std::endl;
}

ExitStatus CoachAgent::exitStatus() const
{
    return M_impl->exit_status_;
}

void CoachAgent::endSession(ExitStatus why)
{
    // A later call replaces the reason given by an earlier one.
    M_impl->exit_status_ = why;
    if (M_client) {
        M_client->setServerAlive(false);
    }
}

void CoachAgent::sendInitCommand()
{
    if (!M_client->isServerAlive()) {
        std::cerr << M_config.teamName() << " coach: server is not alive" << std::endl;
        return;
    }
    const std::string coach_name = (M_config.useCoachName() && !M_config.coachName().empty())
                                       ? M_config.coachName()
                                       : std::string();
    if (!sendCommand(CoachInitCommand(M_config.teamName(), M_config.version(), coach_name))) {
        std::cerr << M_config.teamName() << " coach: Failed to init coach...\nExit ..."
                  << std::endl;
        endSession(ExitStatus::NotConnected);
    }
}

void CoachAgent::sendByeCommand()
{
    sendCommand(CoachByeCommand());
    // The session is closed from our side at once, without waiting for a reply and whether or not
    // the command could be sent.
    if (M_client) {
        M_client->setServerAlive(false);
    }
}

// ---------------------------------------------------------------------------
// Sending

bool CoachAgent::sendCommand(const CoachCommand & com)
{
    return sendText(textOf(com));
}

bool CoachAgent::sendText(const std::string & text)
{
    if (text.empty() || !M_client) {
        return false;
    }
    // The client's result counts as success only when it is above zero.
    return M_client->sendMessage(text.c_str()) > 0;
}

bool CoachAgent::doCheckBall()
{
    return sendCommand(CoachCheckBallCommand());
}

bool CoachAgent::doLook()
{
    return sendCommand(CoachLookCommand());
}

bool CoachAgent::doTeamNames()
{
    return sendCommand(CoachTeamNamesCommand());
}

bool CoachAgent::doEye(bool on)
{
    return sendCommand(CoachEyeCommand(on));
}

bool CoachAgent::doChangePlayerType(int unum, int type)
{
    if (unum < 1 || 11 < unum) {
        std::cerr << M_config.teamName() << "coach: " << M_worldmodel.time()
                  << " doChangePlayerType. Illegal player number = " << unum << std::endl;
        return false;
    }
    // Types are numbered from 0, so with playerTypes() at 18 the numbers 0 to 17 pass and 18 is
    // refused.
    if (type < 0 || PlayerParam::i().playerTypes() <= type) {
        report(std::cerr) << "doChangePlayerType. Illegal player type = " << type << std::endl;
        return false;
    }
    if (!sendCommand(CoachChangePlayerTypeCommand(unum, type))) {
        return false;
    }
    // Recorded only after a successful send. Answers are given to the oldest outstanding request,
    // so an entry the server never received would take the answer meant for the next one.
    M_substitutions.request(unum, type);
    reportSubstitution() << "asks type " << type << " for player " << unum << std::endl;
    return true;
}

bool CoachAgent::doChangePlayerTypes(const std::vector<std::pair<int, int>> & types)
{
    bool result = false;
    // A pair that is refused does not keep the later ones from being tried. An empty list gives
    // false.
    for (const std::pair<int, int> & p : types) {
        result = doChangePlayerType(p.first, p.second);
    }
    return result;
}

bool CoachAgent::doSayFreeform(const std::string & msg)
{
    // From version 7 on the text travels between double quotes, so a double
    // quote inside it would end the message early.
    const bool quoted = M_config.version() >= 7.0;
    // The length limit is applied to the message alone, without the command text that is put
    // around it.
    if (msg.empty() || static_cast<long>(msg.length()) > ServerParam::i().coachSayMsgSize()
        || (quoted && msg.find('"') != std::string::npos)) {
        report(std::cerr) << " ***WARNING** invalid free form message length = " << msg.length()
                          << std::endl;
        return false;
    }

    if (!quoted) {
        // In the unquoted form a message during play on is stopped here, before it is counted.
        if (M_worldmodel.gameMode().type() == GameMode::PlayOn) {
            report(std::cerr) << " ***WARNING*** cannot send message while playon. " << std::endl;
            return false;
        }
        M_worldmodel.incFreeformSendCount();
        return sendCommand(CoachSayCommand(msg));
    }

    // The quoted form has no play-on test of its own; whether a message may go now is left to the
    // world model.
    if (!M_worldmodel.canSendFreeform()) {
        report(std::cerr) << " ***WARNING*** cannot send freeform now. " << std::endl;
        return false;
    }
    M_worldmodel.incFreeformSendCount();
    std::string text;
    // The text around the message takes 19 characters, 16 before it and 3 after it, so a reserve
    // of 32 avoids growing the string while it is put together.
    text.reserve(msg.length() + 32);
    text += "(say (freeform \"";
    text += msg;
    text += "\"))";
    return sendText(text);
}

bool CoachAgent::doTeamGraphic(int x, int y, const TeamGraphic & team_graphic)
{
    CoachAgentImpl & impl = *M_impl;
    // The count belongs to one game time and starts again when the time differs from that of the
    // last call.
    if (M_worldmodel.time() != impl.team_graphic_send_time_) {
        impl.team_graphic_send_count_ = 0;
    }
    impl.team_graphic_send_time_ = M_worldmodel.time();
    // Counts attempts rather than tiles sent: a call that is over the limit or names an absent
    // tile is counted too. With a limit of 3, the fourth call within one game time returns false
    // and sends nothing.
    ++impl.team_graphic_send_count_;
    if (impl.team_graphic_send_count_ > M_config.maxTeamGraphicPerCycle()) {
        return false;
    }

    const TeamGraphic::Map::const_iterator tile =
        team_graphic.tiles().find(TeamGraphic::Index(x, y));
    if (tile == team_graphic.tiles().end()) {
        report(std::cerr) << " ***WARNING*** The xpm tile (" << x << "," << y
                          << ") does not found in the team graphic." << std::endl;
        return false;
    }

    std::ostringstream os;
    os << "(team_graphic (" << x << ' ' << y << ' ';
    tile->second->print(os);
    os << "))";
    return sendText(os.str());
}

// ---------------------------------------------------------------------------
// Receiving

void CoachAgent::handleMessage()
{
    if (!M_client) {
        std::cerr << "CoachAgent::handleMessage(). Client is not registered." << std::endl;
        return;
    }

    // A copy, because parse() changes the world model's time in the loop below and the old value
    // is needed for the comparison after it.
    const GameTime start_time = M_worldmodel.time();
    int counter = 0;
    // In synchronous mode the server sends nothing after "(think)" until it
    // has the answer: the coach answers at once rather than ask the socket
    // once more, and reads anything still waiting on its next round.
    while (!M_impl->think_received_ && M_client->recvMessage() > 0) {
        ++counter;
        parse(M_client->message());
    }

    const GameTime & current = M_worldmodel.time();
    // Reports skipped cycles, but only when the clock was running at both ends: from 100 to 102 is
    // reported, from 100 to 101 is not.
    if (isBeyondNextCycle(start_time.cycle(), current.cycle()) && start_time.stopped() == 0
        && current.stopped() == 0) {
        std::cerr << M_config.teamName()
                  << " coach: parser used several steps -- missed an action!  received" << counter
                  << " messages     start time=" << GameTime(start_time.cycle(), 0)
                  << " end time=" << current << std::endl;
    }

    // Without "(think)" no decision is made here; it is left to handleTimeout(), or to
    // moveTimeTo() when the next message moves the clock first.
    if (M_impl->think_received_) {
        action();
    }
}

// Takes one message handed in by the caller and reads nothing from the client itself; "(think)" is
// answered just as in handleMessage().
void CoachAgent::handleDatagram(const char * msg)
{
    if (!M_client) {
        std::cerr << "CoachAgent::handleDatagram(). Client is not registered." << std::endl;
        return;
    }
    parse(msg);
    if (M_impl->think_received_) {
        action();
    }
}

// Each keyword is compared together with the blank or parenthesis after it, so a longer keyword
// with the same beginning does not match.
void CoachAgent::parse(const char * msg)
{
    if (startsWith(msg, SEE_GLOBAL)) {
        analyzeSeeGlobal(msg);
    } else if (startsWith(msg, "(hear ")) {
        analyzeHear(msg);
    } else if (startsWith(msg, "(think)")) {
        // Only the flag is set here. The decision and the answer follow in action(), which the
        // caller of parse() runs next.
        M_impl->think_received_ = true;
    } else if (startsWith(msg, "(change_player_type ")) {
        analyzeChangePlayerType(msg);
    } else if (startsWith(msg, "(clang ")) {
        // The server's clang version range: nothing of it is used.
    } else if (startsWith(msg, "(player_type ")) {
        analyzePlayerType(msg);
    } else if (startsWith(msg, "(player_param ")) {
        analyzePlayerParam(msg);
    } else if (startsWith(msg, "(server_param ")) {
        analyzeServerParam(msg);
    } else if (startsWith(msg, "(ok ")) {
        analyzeOK(msg);
    } else if (startsWith(msg, "(error ")) {
        // An error may be the refusal of a substitution, so the tracker is asked first; only an
        // error that answers no request reaches analyzeError(), which can end the session.
        if (!analyzeSubstitutionAnswer(msg)) {
            analyzeError(msg);
        }
    } else if (startsWith(msg, "(warning ")) {
        if (!analyzeSubstitutionAnswer(msg)) {
            reportReceived(std::cerr, msg);
        }
    } else if (startsWith(msg, "(score ")) {
        reportReceived(std::cerr, msg);
    } else if (startsWith(msg, "(init ")) {
        analyzeInit(msg);
    } else if (startsWith(msg, "(include ")) {
        reportReceived(std::cerr, msg);
    } else {
        report(std::cerr) << " received unsupported Message : [" << Excerpt(msg) << "]"
                          << std::endl;
    }
}

void CoachAgent::reportReceived(std::ostream & os, const char * msg)
{
    report(os) << " recv " << Excerpt(msg) << std::endl;
}

void CoachAgent::analyzeError(const char * msg)
{
    reportReceived(std::cerr, msg);
    // An error before the init reply is the server's answer to the init
    // command: it will not take this coach.
    if (M_worldmodel.ourSide() == NEUTRAL) {
        report(std::cerr) << " ***ERROR*** the server refused the coach." << std::endl;
        endSession(ExitStatus::Refused);
    }
}

void CoachAgent::moveTimeTo(long cycle, bool by_see_global)
{
    // Views can come faster than the wait after them that decides: a time
    // whose view is in gets its decision before a message moves past it.
    if (M_worldmodel.timeMovesOn(cycle, by_see_global)
        && M_impl->viewUndecided(M_worldmodel.time(), M_worldmodel.seeTime())) {
        // This has to come before updateTime(), because action() decides for the world model's
        // current time and records it as decided.
        action();
    }
    M_worldmodel.updateTime(cycle, by_see_global);
}

void CoachAgent::reportTimeError(const char * msg)
{
    std::cerr << M_config.teamName() << " coach:" << M_worldmodel.time()
              << " ***ERROR*** failed to parse time msg=[" << Excerpt(msg) << "]" << std::endl;
}

// msg begins with SEE_GLOBAL, as parse() has found: the cycle follows.
void CoachAgent::analyzeSeeGlobal(const char * msg)
{
    // sizeof counts the terminating null, so one less is the length of the keyword with its blank:
    // the scanner starts at offset 12, on the first character of the cycle.
    SexpScanner scanner(msg + sizeof(SEE_GLOBAL) - 1);
    long cycle = 0;
    if (!scanner.integer(cycle)) {
        reportTimeError(msg);
        return;
    }
    // The clock moves before the view is parsed. A decision still due for the old time is thus
    // made while visual_ holds the old view, and the new view is parsed with the new time.
    moveTimeTo(cycle, true);
    M_impl->visual_.parse(scanner, M_config.version(), M_worldmodel.time());
    M_worldmodel.updateAfterSeeGlobal(M_impl->visual_, M_worldmodel.time());
}

// A hear message moves the time only once it is known to be whole, so that
// a damaged one costs nothing but itself.
void CoachAgent::analyzeHear(const char * msg)
{
    SexpScanner scanner(msg);
    long cycle = 0;
    if (!readCycle(scanner, &cycle)) {
        reportTimeError(msg);
        return;
    }
    const std::string_view sender = scanner.token();
    // An empty token is an error only at the end of the text. Otherwise a list may stand there, as
    // in a player's message that goes on with "(p", and the branches below deal with it.
    if (sender.empty() && scanner.atEnd()) {
        report(std::cerr) << " Error. failed to parse audio sender. [" << Excerpt(msg) << "]"
                          << std::endl;
        return;
    }
    if (sender == "referee") {
        analyzeHearReferee(scanner, cycle, msg);
    } else if (sender.empty() && scanner.rest().substr(0, 2) == "(p") {
        analyzeHearPlayer(scanner, cycle, msg);
    } else {
        // Messages from other senders are used only for their cycle.
        moveTimeTo(cycle, false);
    }
}

void CoachAgent::analyzeHearReferee(SexpScanner & scanner, long cycle, const char * msg)
{
    scanner.skipSpaces();
    // For "(hear 100 referee play_on)" the text up to the parenthesis is "play_on".
    const std::string_view mode = scanner.until(')').substr(0, MAX_PLAY_MODE_LENGTH);
    if (mode.empty()) {
        report(std::cerr) << " ***ERROR*** Failed to scan playmode." << Excerpt(msg) << std::endl;
        return;
    }
    moveTimeTo(cycle, false);
    // The update is tried on a copy. When it returns false, the world model keeps its play mode,
    // though its time has already moved.
    GameMode game_mode = M_worldmodel.gameMode();
    if (!game_mode.update(std::string(mode), M_worldmodel.time())) {
        return;
    }
    M_worldmodel.updatePlayMode(game_mode, M_worldmodel.time());
    // The end of the game ends the session here, so finalize() later finds the server not alive
    // and sends no second bye.
    if (game_mode.isGameEndMode()) {
        sendByeCommand();
    }
}

void CoachAgent::analyzeHearPlayer(SexpScanner & scanner, long cycle, const char * msg)
{
    HeardPlayerMessage heard;
    if (!CoachAudioSensor::readPlayerMessage(msg, scanner, M_worldmodel.time(), &heard)) {
        return;
    }
    // The message has been read in full by now, so one that fails to parse does not move the
    // clock. The move happens even when hearSay() is off, since the cycle is valid either way.
    moveTimeTo(cycle, false);
    if (M_config.hearSay()) {
        M_impl->audio_.addPlayerMessage(heard, M_worldmodel.time());
    }
}

// The server announces every change of our players' types, also those it
// makes on its own (at the first kick-off it completes the team, the
// goalkeeper included), and hides the type of the opponents' new players.
void CoachAgent::analyzeChangePlayerType(const char * msg)
{
    SexpScanner scanner(msg);
    // Three forms arrive here: "(change_player_type 5 3)" for our player 5, "(change_player_type
    // 5)" for an opponent, and "(ok change_player_type 5 3)" as an acceptance.
    const bool ok = scanner.skip('(') && scanner.skip("ok");
    int unum = -1;
    int type = -1;
    const bool read = scanner.skip("change_player_type") && scanner.integer(unum);
    const bool typed = read && scanner.integer(type);
    // A missing type is normal in a notice about an opponent, but an acceptance has to carry both
    // numbers.
    if (!read || (ok && !typed)) {
        std::cerr << " ***ERROR*** parse error. " << Excerpt(msg) << std::endl;
        return;
    }
    // An acceptance changes nothing in the world model; our player's type is set when the notice
    // without "ok" arrives.
    if (ok) {
        return;
    }
    if (typed) {
        // This test decides only whether the change is reported as the server's own; the type is
        // stored in both cases.
        if (!M_substitutions.isNoticeOfRequest(unum, type)) {
            reportSubstitution() << "server gave player " << unum << " type " << type << std::endl;
        }
        M_worldmodel.setPlayerType(M_worldmodel.ourSide(), unum, type);
    } else {
        // The -1 marks the type as unknown, so that nothing found about the replaced player is
        // carried over to the new one.
        M_worldmodel.setPlayerType(theirSide(), unum, -1);
    }
}

// Gives an acceptance or a refusal to the oldest outstanding request;
// false when the message answers no request.
bool CoachAgent::analyzeSubstitutionAnswer(const char * msg)
{
    SubstitutionTracker::Outcome outcome;
    if (!M_substitutions.answer(msg, outcome)) {
        return false;
    }
    if (outcome.accepted) {
        reportSubstitution() << "change player " << outcome.unum << " to type " << outcome.type
                             << std::endl;
    } else {
        reportSubstitution() << "refused: type " << outcome.type << " for player " << outcome.unum
                             << " (" << outcome.reason << ")" << std::endl;
    }
    // Called for acceptances and refusals alike, after the outcome has been reported.
    handleSubstitutionOutcome(outcome);
    return true;
}

void CoachAgent::analyzeServerParam(const char * msg)
{
    ServerParam::instance().parse(msg, M_config.version());
    // The default type is reset from the parameters just parsed, so this must follow the parse.
    PlayerTypeSet::instance().resetDefaultType(ServerParam::i());
    M_worldmodel.initFreeformCount();

    const ServerParam & sp = ServerParam::i();
    // In synchronous mode the interval stays as configured, because there "(think)" sets off the
    // decision and not a wait between views.
    if (M_client && !sp.synchMode()) {
        M_client->setIntervalMSec(normalModeInterval(M_config.intervalMSec(), sp));
    }
}

void CoachAgent::analyzePlayerParam(const char * msg)
{
    PlayerParam::instance().parse(msg, M_config.version());
}

void CoachAgent::analyzePlayerType(const char * msg)
{
    // The type is built with the server parameters held at this moment, so the server_param
    // message has to be handled before the player types.
    const PlayerType player_type(ServerParam::i(), msg, M_config.version());
    PlayerTypeSet::instance().insert(player_type);
}

void CoachAgent::analyzeInit(const char * msg)
{
    SexpScanner scanner(msg);
    scanner.skip('(');
    scanner.skip("init");
    const std::string_view side = scanner.token();
    // Any side other than "l" or "r" leaves the coach without a side to play for, so the session
    // ends as refused.
    if (side != "l" && side != "r") {
        report(std::cerr) << " received unexpected init message. " << Excerpt(msg) << std::endl;
        endSession(ExitStatus::Refused);
        return;
    }

    // From here on our side is no longer NEUTRAL: an error message does not end the session any
    // more, and a long silence counts as ServerSilent instead of NotConnected.
    M_worldmodel.init(side == "l" ? LEFT : RIGHT);

    if (M_config.debug()) {
        openDebugLog();
    }
    if (M_config.useEye()) {
        doEye(true);
    }
    if (M_config.hearSay()) {
        M_impl->audio_.setTeamName(M_config.teamName());
    }
    if (1 <= M_config.compression() && M_config.compression() <= 9) {
        // The level is noted before the request goes out, so that analyzeCompression() can match
        // the reply. A configured level outside 1 to 9 sends no request.
        M_impl->requested_compression_ = M_config.compression();
        sendCommand(CoachCompressionCommand(M_config.compression()));
    }
}

void CoachAgent::openDebugLog()
{
    // A directory "logs", team name "Foo" and extension ".log" give "logs/Foo-coach.log"; without
    // a directory the file goes to the current one.
    std::string path = M_config.logDir();
    if (path.empty()) {
        path = "./";
    } else if (path[path.length() - 1] != '/') {
        path += '/';
    }
    path += M_config.teamName();
    path += "-coach";
    path += M_config.logExt();

    dlog.open(path.c_str());
    if (!dlog.isOpen()) {
        std::cerr << M_config.teamName() << " coach: "
                  << " Failed to open file [" << path << "]" << std::endl;
    }
}

void CoachAgent::analyzeOK(const char * msg)
{
    // Acknowledged messages are passed over without a report.
    if (startsWith(msg, "(ok say)")) {
        return;
    }
    if (startsWith(msg, "(ok team_graphic ")) {
        analyzeOKTeamGraphic(msg);
    } else if (startsWith(msg, "(ok look ")) {
        report(std::cout) << "recv (ok look ..." << std::endl;
    } else if (startsWith(msg, "(ok check_ball ")) {
        report(std::cout) << " recv (ok check_ball ..." << std::endl;
    } else if (startsWith(msg, "(ok change_player_type ")) {
        // An acceptance of no request is only checked for its form.
        if (!analyzeSubstitutionAnswer(msg)) {
            analyzeChangePlayerType(msg);
        }
    } else if (startsWith(msg, "(ok compression ")) {
        analyzeCompression(msg);
    } else if (startsWith(msg, "(ok team_names ")) {
        reportReceived(std::cout, msg);
        analyzeTeamNames(msg);
    } else {
        reportReceived(std::cout, msg);
    }
}

// Only the reply to the coach's own request switches compression: a reply
// nobody asked for would make every later datagram unreadable.
void CoachAgent::analyzeCompression(const char * msg)
{
    SexpScanner scanner(msg);
    int level = 0;
    if (!scanner.skip('(') || !scanner.skip("ok") || !scanner.skip("compression")
        || !scanner.integer(level)) {
        return;
    }
    if (level != M_impl->requested_compression_ || !M_client) {
        reportReceived(std::cout, msg);
        return;
    }
    // With the request cleared, a second reply with the same level is only reported and does not
    // set the client's level again.
    M_impl->requested_compression_ = -1;
    report(std::cout) << " set compression level " << level << std::endl;
    M_client->setCompressionLevel(level);
}

void CoachAgent::analyzeOKTeamGraphic(const char * msg)
{
    SexpScanner scanner(msg);
    int x = -1;
    int y = -1;
    // A negative coordinate is refused like a missing one, so the recorded pairs hold only values
    // from 0 up.
    if (!scanner.skip('(') || !scanner.skip("ok") || !scanner.skip("team_graphic")
        || !scanner.integer(x) || !scanner.integer(y) || x < 0 || y < 0) {
        report(std::cout) << " recv illegal message. " << Excerpt(msg) << std::endl;
        return;
    }
    M_team_graphic_ok_set.insert(std::make_pair(x, y));
}

void CoachAgent::analyzeTeamNames(const char * msg)
{
    SexpScanner scanner(msg);
    if (!scanner.skip('(') || !scanner.skip("ok") || !scanner.skip("team_names")) {
        return;
    }
    // The teams must come as left, then right: "(ok team_names (team l A) (team r B))" sets A for
    // LEFT and B for RIGHT. If the second entry is absent or malformed, the first name stays set.
    for (const SideID side : {LEFT, RIGHT}) {
        if (!scanner.skip('(') || !scanner.skip("team")
            || !scanner.skip(side == LEFT ? "l" : "r")) {
            return;
        }
        scanner.skipSpaces();
        const std::string_view name = scanner.until(')');
        if (name.empty() || name.size() > MAX_TEAM_NAME_LENGTH || !scanner.skip(')')) {
            return;
        }
        M_worldmodel.setTeamName(side, std::string(name));
    }
}

// ---------------------------------------------------------------------------
// Deciding

void CoachAgent::action()
{
    // A time that has been decided is not decided again, but a "(think)" arriving for it still
    // gets its answer below.
    if (M_impl->last_decision_time_ != M_worldmodel.time()) {
        actionImpl();
        M_impl->last_decision_time_ = M_worldmodel.time();
    }
    if (M_impl->think_received_) {
        // The answer goes out after actionImpl(), so the commands of this decision reach the
        // socket before the message that says the coach is done.
        sendText(M_impl->done_text_);
        M_impl->think_received_ = false;
    }
}

// Called when a wait has passed without a message. It first judges whether the server has fallen
// silent and then whether the current time is due for a decision.
void CoachAgent::handleTimeout(int /*timeout_count*/, int waited_msec)
{
    if (!M_client) {
        std::cerr << "CoachAgent::handleTimeout(). Client is not registered." << std::endl;
        return;
    }

    // Computed in long long, so a large number of seconds cannot overflow when turned into
    // milliseconds.
    const long long wait_limit = static_cast<long long>(M_config.serverWaitSeconds()) * 1000;
    if (waited_msec > wait_limit) {
        // With the eye on, views arrive unasked, so silence beyond the limit ends the session.
        // Otherwise the coach first asks with check_ball and gives up at twice the limit: for 5
        // seconds it asks above 5000 ms and ends above 10000 ms.
        if (M_config.useEye() || waited_msec > wait_limit * 2) {
            std::cout << M_config.teamName() << " coach: waited " << waited_msec / 1000
                      << " seconds. server down??" << std::endl;
            // Silence before the init reply means no server ever answered.
            endSession(M_worldmodel.ourSide() == NEUTRAL ? ExitStatus::NotConnected
                                                         : ExitStatus::ServerSilent);
            return;
        }
        doCheckBall();
    }

    const CoachAgentImpl & impl = *M_impl;
    // A time whose view is in is decided at the first timeout. A new time without its view waits
    // 20 ms times the slowing factor, so 60 ms at factor 3, to leave the view a chance to arrive.
    if (impl.viewUndecided(M_worldmodel.time(), M_worldmodel.seeTime())
        || (M_worldmodel.time() != impl.last_decision_time_
            && waited_msec >= 20LL * slowDownFactor())) {
        dlog.addText(Logger::SYSTEM, "----- TIMEOUT DECISION !! [%d]ms from last sensory",
                     waited_msec);
        action();
    }
}

}  // namespace tulk
