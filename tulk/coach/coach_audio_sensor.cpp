#include <tulk/coach/coach_audio_sensor.h>

#include <tulk/common/logger.h>
#include <tulk/util/error_line.h>

#include <cstdio>
#include <iostream>

namespace tulk {

namespace {

// Starts a diagnostic line with this file's name and the line number.
const char * skipBlanks(const char * p)
{
    while (*p == ' ') {
        ++p;
    }
    return p;
}

// The spoken text starts at p, either quoted or bare up to the closing
// parenthesis of the message. Sets *body to the text after the opening
// delimiter and cuts it at the last end delimiter; false if there is none.
bool cutSpokenText(const char * p, std::string * body)
{
    char end = ')';
    if (*p == '"') {
        ++p;
        end = '"';
    }
    *body = p;
    const std::string::size_type pos = body->rfind(end);
    if (pos == std::string::npos) {
        return false;
    }
    body->erase(pos);
    return true;
}

}  // namespace

CoachAudioSensor::CoachAudioSensor()
    : M_teammate_message_time(-1, 0),
      M_opponent_message_time(-1, 0),
      M_trainer_message_time(-1, 0)
{
}

void CoachAudioSensor::setTeamName(const std::string & team_name)
{
    M_team_name = '"' + team_name + '"';
}

void CoachAudioSensor::addParser(std::shared_ptr<SayMessageParser> parser)
{
    if (!parser) {
        errorLine(__FILE__, __LINE__) << " "
                                      << " ***ERROR*** CoachAudioSensor::addParser()"
                                      << " NULL parser object." << '\n';
        return;
    }
    const char header = parser->header();
    if (M_say_message_parsers.find(header) != M_say_message_parsers.end()) {
        errorLine(__FILE__, __LINE__)
            << " "
            << " ***ERROR*** CoachAudioSensor::addParser()"
            << " parser for [" << header << "] is already registered." << '\n';
        return;
    }
    M_say_message_parsers.insert(std::make_pair(header, parser));
}

void CoachAudioSensor::removeParser(char header)
{
    if (M_say_message_parsers.erase(header) == 0) {
        std::cerr << " ***WARNING*** CoachAudioSensor::removeParser()"
                  << " header [" << header << "] is not registered." << '\n';
    }
}

void CoachAudioSensor::parsePlayerMessage(const char * msg, const GameTime & current)
{
    if (M_team_name.empty()) {
        return;
    }
    long cycle = 0;
    char kind[8] = {};
    char team[32] = {};
    int unum = 0;
    int n_read = 0;
    if (std::sscanf(msg, " ( hear %ld ( %7s %31s %d %n ", &cycle, kind, team, &unum, &n_read) != 4
        || kind[0] != 'p' || n_read == 0) {
        std::cerr << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage()"
                  << " heard unsupported message. [" << msg << "]" << '\n';
        return;
    }
    if (unum < 1 || 11 < unum) {
        std::cerr << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                  << " Illegal player number = " << unum << '\n';
        return;
    }

    // Pass the rest of the sender, such as the closing parenthesis or a
    // goalie mark, then the blanks before the spoken text.
    const char * p = msg + n_read;
    while (*p != '\0' && *p != ' ') {
        ++p;
    }
    std::string text;
    if (!cutSpokenText(skipBlanks(p), &text)) {
        std::cerr << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                  << " Illegal quated message. [" << text << "]" << '\n';
        return;
    }
    if (text.empty() || M_team_name != team) {
        return;
    }

    if (current != M_teammate_message_time) {
        M_teammate_message_time = current;
        M_teammate_messages.clear();
        dlog.addText(Logger::SENSOR, "CoachAudioSensor: new cycle teammate audio [%ld,%ld]",
                     current.cycle(), current.stopped());
    }
    M_teammate_messages.push_back(HearMessage(unum, 0.0, text));
    parseTeammateMessage(M_teammate_messages.back());
}

void CoachAudioSensor::parseTeammateMessage(const HearMessage & message)
{
    const char * p = message.str_.c_str();
    const char * const end = p + message.str_.size();
    while (p < end) {
        std::map<char, std::shared_ptr<SayMessageParser> >::const_iterator it
            = M_say_message_parsers.find(*p);
        if (it == M_say_message_parsers.end()) {
            dlog.addText(Logger::SENSOR, "CoachAudioSensor: unsupported message [%s] in [%s]", p,
                         message.str_.c_str());
            return;
        }
        const int n = it->second->parse(message.unum_, message.dir_, p, M_teammate_message_time);
        // A parser that consumed nothing, or more than is left, cannot be
        // followed any further.
        if (n <= 0 || end - p < n) {
            return;
        }
        p += n;
    }
}

void CoachAudioSensor::parseTrainerMessage(const char * msg, const GameTime & current)
{
    long cycle = 0;
    char sender[32] = {};
    int n_read = 0;
    if (std::sscanf(msg, " ( hear %ld %31s %n ", &cycle, sender, &n_read) != 2) {
        std::cerr << current << " ***ERRORR*** failed to parse trainer message. [" << msg << "]"
                  << '\n';
        return;
    }
    M_trainer_message_time = current;
    if (!cutSpokenText(skipBlanks(msg + n_read), &M_trainer_message)) {
        std::cerr << current << " ***ERROR*** CoachAudioSensor::parseTrainerMessage."
                  << " Illegal quated message. [" << M_trainer_message << "]" << '\n';
    }
}

}  // namespace tulk
