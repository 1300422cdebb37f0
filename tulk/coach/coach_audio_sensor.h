// The coach's hearing of its own players.
//
// CoachAudioSensor reads the server's hear messages that carry a player's
// spoken words. It tells the coach's own players from the opponents by the
// team name in the sender, keeps the raw text of the own players' messages
// of the current game time, and cuts each text into items that it hands to
// the say-message parsers registered for their header characters; the
// parsers store what they decode in the shared audio memory. Opponents'
// messages are recognised and dropped.
#ifndef TULK_COACH_COACH_AUDIO_SENSOR_H
#define TULK_COACH_COACH_AUDIO_SENSOR_H

#include <tulk/common/say_message_parser.h>
#include <tulk/game_time.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tulk {

class SexpScanner;

// One heard player message.
struct HearMessage {
    int unum_;         // the speaker's uniform number; -1 until set
    double dir_;       // direction of the speaker; always 0 for the coach
    std::string str_;  // the spoken text without its delimiters

    HearMessage() : unum_(-1), dir_(0.0) {}
    HearMessage(int unum, double dir, const std::string & str) : unum_(unum), dir_(dir), str_(str)
    {
    }
};

// The parts of a player's hear message, as views into its text.
struct HeardPlayerMessage {
    std::string_view team_;  // the team name with its double quotes
    int unum_ = 0;           // the speaker's uniform number, 1 to 11
    std::string_view text_;  // the spoken text without its delimiters;
                             // on damage, the rest of the message
};

class CoachAudioSensor {
public:
    // Messages kept of one player within one game time; the server lets a
    // player speak once a cycle, the rest is slack for a stopped clock.
    static constexpr int MAX_MESSAGES_PER_PLAYER = 2;

    CoachAudioSensor();

    // The own team's name, as the server writes it inside hear messages.
    void setTeamName(const std::string & team_name);

    void addParser(std::shared_ptr<SayMessageParser> parser);
    void removeParser(char header);

    // Processes one complete "(hear ...)" message spoken by a player, once
    // the team name is set: readPlayerMessage, then addPlayerMessage.
    void parsePlayerMessage(const char * msg, const GameTime & current);
    // Reads a player's hear message into *heard, which then refers to msg.
    // False, with a report on the standard error stream, when msg is
    // damaged. current only dates the report.
    static bool readPlayerMessage(const char * msg, const GameTime & current,
                                  HeardPlayerMessage * heard);
    // The same for a message whose keyword and cycle scanner has just read
    // (the coach reads the time first): reads on from the sender. msg is
    // the whole message, for the reports.
    static bool readPlayerMessage(const char * msg, SexpScanner & scanner, const GameTime & current,
                                  HeardPlayerMessage * heard);
    // Keeps a message of an own player, at most MAX_MESSAGES_PER_PLAYER of
    // each player per game time (the first one beyond is reported), and
    // hands its items to the say-message parsers. Other teams' messages and
    // empty texts are dropped.
    void addPlayerMessage(const HeardPlayerMessage & heard, const GameTime & current);
    // Keeps the text of one trainer's hear message.
    void parseTrainerMessage(const char * msg, const GameTime & current);

    const GameTime & teammateMessageTime() const { return M_teammate_message_time; }
    const std::vector<HearMessage> & teammateMessages() const { return M_teammate_messages; }
    const GameTime & trainerMessageTime() const { return M_trainer_message_time; }
    const std::string & trainerMessage() const { return M_trainer_message; }

private:
    void parseTeammateMessage(const HearMessage & message);

    std::string M_team_name;
    std::map<char, std::shared_ptr<SayMessageParser>> M_say_message_parsers;

    GameTime M_teammate_message_time;
    std::vector<HearMessage> M_teammate_messages;
    std::array<int, 12> M_teammate_message_counts;  // by uniform number

    GameTime M_opponent_message_time;
    std::vector<HearMessage> M_opponent_messages;

    GameTime M_trainer_message_time;
    std::string M_trainer_message;
};

}  // namespace tulk

#endif
