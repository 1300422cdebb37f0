/*
 * Reads the messages the coach hears and keeps the latest teammate and trainer texts with the time
 * they came. A player message is first split into sender, team, number and spoken text; only texts
 * of the own team are then stored, and each is handed piece by piece to the registered say-message
 * parsers. The team name must be set before player messages count, and parsers must be registered
 * before the texts they are to decode arrive. The list of teammate messages and the per-player
 * counts belong to one game time and are cleared together when a message with another time is
 * added.
 */
#include <tulk/coach/coach_audio_sensor.h>

#include <tulk/common/logger.h>
#include <tulk/util/error_line.h>
#include <tulk/util/excerpt.h>
#include <tulk/util/sexp_scanner.h>

#include <iostream>

namespace tulk {

namespace {

void skipBlanks(SexpScanner & scanner)
{
    while (!scanner.atEnd() && *scanner.pos() == ' ') {
        scanner.moveTo(scanner.pos() + 1);
    }
}

// The spoken text starts at the scanner's position, either quoted or bare up
// to the closing parenthesis of the message. Sets *body to the text after the
// opening delimiter and cuts it at the last end delimiter; false if there is
// none.
bool cutSpokenText(SexpScanner & scanner, std::string_view * body)
{
    // The search runs from the back, so an end delimiter inside the text survives: from "a"b") the
    // body is a"b, and a bare hi(1)) gives hi(1). When no delimiter is found, *body keeps the
    // whole uncut rest, which parseTrainerMessage() still stores.
    skipBlanks(scanner);
    char end = ')';
    if (!scanner.atEnd() && *scanner.pos() == '"') {
        scanner.moveTo(scanner.pos() + 1);
        end = '"';
    }
    *body = scanner.rest();
    const std::string_view::size_type pos = body->rfind(end);
    if (pos == std::string_view::npos) {
        return false;
    }
    *body = body->substr(0, pos);
    return true;
}

// The longest sender kind and team name texts a hear message may hold.
const std::string_view::size_type MAX_KIND_LENGTH = 7;
// The limit counts the quotes around a name too, so a quoted team name may have 29 characters.
const std::string_view::size_type MAX_TEAM_LENGTH = 31;

}  // namespace

CoachAudioSensor::CoachAudioSensor()
    : M_teammate_message_time(-1, 0),
      M_teammate_message_counts{},
      M_opponent_message_time(-1, 0),
      M_trainer_message_time(-1, 0)
{
}

// The quotes are stored with the name because addPlayerMessage() compares it directly with the
// team word of the message. An empty M_team_name therefore means that no name was ever set.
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
    // The first parser for a header stays; to replace it, removeParser() has to be called first.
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

namespace {

void reportUnsupported(const char * msg, const GameTime & current)
{
    std::cerr << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage()"
              << " heard unsupported message. [" << Excerpt(msg) << "]" << '\n';
}

}  // namespace

// Only checks and passes the head of the message; the cycle read here is dropped, as the caller's
// current time is the one used.
bool CoachAudioSensor::readPlayerMessage(const char * msg, const GameTime & current,
                                         HeardPlayerMessage * heard)
{
    SexpScanner scanner(msg);
    long cycle = 0;
    if (!scanner.skip('(') || !scanner.skip("hear") || !scanner.integer(cycle)) {
        reportUnsupported(msg, current);
        return false;
    }
    return readPlayerMessage(msg, scanner, current, heard);
}

// Expects the scanner just behind the cycle, and uses msg only for reports. On failure *heard may
// be partly filled. Its text_ is a view that owns nothing, so the message must outlive it.
bool CoachAudioSensor::readPlayerMessage(const char * msg, SexpScanner & scanner,
                                         const GameTime & current, HeardPlayerMessage * heard)
{
    std::string_view kind;
    if (!scanner.skip('(') || (kind = scanner.word()).empty() || kind[0] != 'p'
        || kind.size() > MAX_KIND_LENGTH || (heard->team_ = scanner.word()).empty()
        || heard->team_.size() > MAX_TEAM_LENGTH || !scanner.integer(heard->unum_)) {
        reportUnsupported(msg, current);
        return false;
    }
    // addPlayerMessage() uses the number as an index into the counts without checking it again.
    if (heard->unum_ < 1 || 11 < heard->unum_) {
        std::cerr << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                  << " Illegal player number = " << heard->unum_ << '\n';
        return false;
    }

    // Pass the rest of the sender, such as the closing parenthesis or a
    // goalie mark, then the blanks before the spoken text.
    scanner.skipSpaces();
    scanner.skipTo(' ');
    if (!cutSpokenText(scanner, &heard->text_)) {
        std::cerr << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                  << " Illegal quated message. [" << Excerpt(heard->text_.data()) << "]" << '\n';
        return false;
    }
    return true;
}

void CoachAudioSensor::parsePlayerMessage(const char * msg, const GameTime & current)
{
    HeardPlayerMessage heard;
    if (!M_team_name.empty() && readPlayerMessage(msg, current, &heard)) {
        addPlayerMessage(heard, current);
    }
}

// Expects a number already checked by readPlayerMessage(). Empty texts and other teams are dropped
// before the time test, so they neither start a new time nor use up a player's share.
void CoachAudioSensor::addPlayerMessage(const HeardPlayerMessage & heard, const GameTime & current)
{
    if (heard.text_.empty() || M_team_name.empty() || M_team_name != heard.team_) {
        return;
    }

    if (current != M_teammate_message_time) {
        M_teammate_message_time = current;
        M_teammate_messages.clear();
        M_teammate_message_counts.fill(0);
        dlog.addText(Logger::SENSOR, "CoachAudioSensor: new cycle teammate audio [%ld,%ld]",
                     current.cycle(), current.stopped());
    }
    int & count = M_teammate_message_counts[heard.unum_];
    if (count >= MAX_MESSAGES_PER_PLAYER) {
        // The count goes one past the limit to mark that the excess was reported, so each player
        // causes at most one such line per game time.
        if (count == MAX_MESSAGES_PER_PLAYER) {
            std::cerr << current << " ***ERROR*** CoachAudioSensor::parsePlayerMessage."
                      << " Too many messages from player " << heard.unum_ << '\n';
            ++count;
        }
        return;
    }
    ++count;
    // The text is copied into the list because the heard one is only a view; the parsers then work
    // on the stored copy.
    M_teammate_messages.push_back(HearMessage(heard.unum_, 0.0, std::string(heard.text_)));
    parseTeammateMessage(M_teammate_messages.back());
}

// One text may hold several messages in a row. The character at p picks the parser, and its return
// value is the length to step over: in a text of 5 characters, results of 3 and then 2 end the
// loop exactly. An unknown header stops the walk, since its length can't be known, but what
// earlier parsers took in remains.
void CoachAudioSensor::parseTeammateMessage(const HearMessage & message)
{
    const char * p = message.str_.c_str();
    const char * const end = p + message.str_.size();
    while (p < end) {
        std::map<char, std::shared_ptr<SayMessageParser>>::const_iterator it =
            M_say_message_parsers.find(*p);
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
    SexpScanner scanner(msg);
    long cycle = 0;
    if (!scanner.skip('(') || !scanner.skip("hear") || !scanner.integer(cycle)
        || scanner.word().empty()) {
        std::cerr << current << " ***ERRORR*** failed to parse trainer message. [" << Excerpt(msg)
                  << "]" << '\n';
        return;
    }
    // Set only once the head has been read, so a malformed head leaves the previous message and
    // its time untouched. A text without its end delimiter is reported but still replaces the old
    // one.
    M_trainer_message_time = current;
    std::string_view text;
    const bool whole = cutSpokenText(scanner, &text);
    M_trainer_message.assign(text);
    if (!whole) {
        std::cerr << current << " ***ERROR*** CoachAudioSensor::parseTrainerMessage."
                  << " Illegal quated message. [" << Excerpt(text.data()) << "]" << '\n';
    }
}

}  // namespace tulk
