/*
 * Feeds raw hear strings to a CoachAudioSensor and checks what it stores, reports and logs. A
 * teammate's text takes two paths: the sensor keeps it whole in its own list, and registered
 * parsers, chosen by header character, cut it into items that land in a shared AudioMemory. Most
 * tests therefore look at both places, plus the exact text on standard error. The team name has to
 * be set before player messages count, and the time passed in with a message, not the number
 * inside it, decides which messages belong together.
 */
#include <tulk/coach/coach_audio_sensor.h>

#include <tulk/common/free_message_parser.h>
#include <tulk/common/logger.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace tulk {
namespace {

// A parser that consumes a fixed count, whatever it is given.
class FixedResultParser : public SayMessageParser {
public:
    FixedResultParser(char header, int result) : M_header(header), M_result(result), M_calls(0) {}

    char header() const override { return M_header; }
    int parse(int, const double &, const char *, const GameTime &) override
    {
        // Counting the calls shows whether the sensor came back to the same item after an
        // unhelpful result.
        ++M_calls;
        return M_result;
    }
    int calls() const { return M_calls; }

private:
    char M_header;
    int M_result;
    int M_calls;
};

// Gives each test a fresh sensor whose parsers all write to one memory. No parser here has the
// header 1, x or y; several tests rely on that gap or fill it themselves.
class CoachAudioSensorTest : public testing::Test {
protected:
    CoachAudioSensorTest()
        : memory(std::make_shared<AudioMemory>()),
          now(120, 0),
          path(testing::TempDir() + "coach_audio_sensor_test_" + std::to_string(::getpid())
               + ".log")
    {
        sensor.addParser(std::make_shared<BallMessageParser>(memory));
        sensor.addParser(std::make_shared<InterceptMessageParser>(memory));
        sensor.addParser(std::make_shared<GoalieMessageParser>(memory));
        sensor.addParser(std::make_shared<OnePlayerMessageParser>(memory));
        sensor.addParser(std::make_shared<WaitRequestMessageParser>(memory));
        dlog.open(path.c_str());
        // The logger gets the address of now, a member, so a test that moves now must do it
        // through the same object, and the destructor has to switch logging off while that member
        // still exists.
        dlog.setLogFlag(&now, Logger::SENSOR, true);
    }

    ~CoachAudioSensorTest() override
    {
        // dlog outlives the fixture. Turn off its levels and point it at another file first, so
        // that nothing later writes to the file being removed or relies on this fixture's clock.
        dlog.setLogFlag(&now, Logger::LEVEL_ANY, false);
        dlog.open("/dev/null");
        std::remove(path.c_str());
    }

    // Hears msg and returns what went to the standard error stream.
    std::string hear(const std::string & msg)
    {
        // GoogleTest allows one capture of standard error at a time, so this must not be called
        // between another CaptureStderr and its GetCapturedStderr.
        testing::internal::CaptureStderr();
        sensor.parsePlayerMessage(msg.c_str(), now);
        return testing::internal::GetCapturedStderr();
    }

    // The debug log written while hearing msg.
    std::string logOf(const std::string & msg)
    {
        dlog.open(path.c_str());
        hear(msg);
        // The file is read back through a separate stream, which sees only what has already been
        // written out.
        dlog.flush();
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    CoachAudioSensor sensor;
    std::shared_ptr<AudioMemory> memory;
    GameTime now;
    std::string path;
};

// Time -1 marks that nothing has been heard yet; other tests use it to prove that a message was
// dropped.
TEST_F(CoachAudioSensorTest, StartsEmpty)
{
    EXPECT_EQ(GameTime(-1, 0), sensor.teammateMessageTime());
    EXPECT_TRUE(sensor.teammateMessages().empty());
    EXPECT_EQ(GameTime(-1, 0), sensor.trainerMessageTime());
    EXPECT_EQ("", sensor.trainerMessage());
}

// Without a team name even malformed text gives no error, so the check for the name comes before
// any parsing.
TEST_F(CoachAudioSensorTest, MessagesBeforeTheTeamNameAreIgnored)
{
    EXPECT_EQ("", hear("(hear 120 (p \"TAMBER_base\" 7) \"b0000012\")"));
    EXPECT_EQ("", hear("garbage"));
    EXPECT_TRUE(sensor.teammateMessages().empty());
    EXPECT_TRUE(memory->ball().empty());
}

// The ball item takes the first six characters, b00000. The remaining 12 has no parser here, yet
// that causes no output on standard error and does not undo the ball item.
TEST_F(CoachAudioSensorTest, OwnPlayersMessageIsKeptAndCutIntoItems)
{
    sensor.setTeamName("TAMBER_base");
    EXPECT_EQ("", hear("(hear 120 (p \"TAMBER_base\" 7) \"b0000012\")"));
    ASSERT_EQ(1u, sensor.teammateMessages().size());
    EXPECT_EQ(7, sensor.teammateMessages()[0].unum_);
    EXPECT_EQ(0.0, sensor.teammateMessages()[0].dir_);
    EXPECT_EQ("b0000012", sensor.teammateMessages()[0].str_);
    EXPECT_EQ(now, sensor.teammateMessageTime());
    ASSERT_EQ(1u, memory->ball().size());
    EXPECT_EQ(7, memory->ball()[0].sender_);
    EXPECT_EQ(now, memory->ballTime());
    EXPECT_TRUE(memory->freeMessage().empty());
}

// An unknown header cannot tell how long its item is, so the sensor has no place to resume and
// stops. The log names the rest, 12, as well as the whole text. The ball parser's own success line
// is filtered out, leaving just the sensor's lines to compare.
TEST_F(CoachAudioSensorTest, ItemWithoutParserEndsTheMessage)
{
    sensor.setTeamName("TAMBER_base");
    EXPECT_EQ(
        "120 2 T CoachAudioSensor: new cycle teammate audio [120,0]\n"
        "120 2 T CoachAudioSensor: unsupported message [12] in [b0000012]\n",
        std::regex_replace(logOf("(hear 120 (p \"TAMBER_base\" 7) \"b0000012\")"),
                           std::regex("[0-9]+ 2 T BallMessageParser::parse\\(\\) success![^\n]*\n"),
                           ""));
}

// With a parser for header 1 present, the same text is read to its end: b00000 is the ball, then 1
// is the header and 2 the one-character free message.
TEST_F(CoachAudioSensorTest, FreeMessageParserReadsTheRest)
{
    sensor.setTeamName("TAMBER_base");
    sensor.addParser(std::make_shared<FreeMessageParser<1>>(memory));
    hear("(hear 120 (p \"TAMBER_base\" 7) \"b0000012\")");
    ASSERT_EQ(1u, memory->ball().size());
    ASSERT_EQ(1u, memory->freeMessage().size());
    EXPECT_EQ("2", memory->freeMessage()[0].message_);
    EXPECT_EQ(7, memory->freeMessage()[0].sender_);
}

// The name must match exactly, quotes included: TeamAB merely begins with the own name, and TeamA
// without quotes does not count either. Foreign messages are normal traffic, so they give no error
// and leave the message time alone.
TEST_F(CoachAudioSensorTest, OpponentsMessagesAreDroppedSilently)
{
    sensor.setTeamName("TeamA");
    EXPECT_EQ("", hear("(hear 5 (p \"TeamB\" 3) \"b0000012\")"));
    EXPECT_EQ("", hear("(hear 5 (p \"TeamAB\" 3) \"w\")"));
    EXPECT_EQ("", hear("(hear 5 (p TeamA 3) \"w\")"));
    EXPECT_TRUE(sensor.teammateMessages().empty());
    EXPECT_EQ(GameTime(-1, 0), sensor.teammateMessageTime());
    EXPECT_TRUE(memory->ball().empty());
    EXPECT_TRUE(memory->waitRequest().empty());
}

TEST_F(CoachAudioSensorTest, MessagesOfTheRecordedMatch)
{
    sensor.setTeamName("TeamA");
    sensor.addParser(std::make_shared<FreeMessageParser<1>>(memory));
    hear("(hear 5 (p \"TeamA\" 1 goalie) \"g0alie\")");
    hear("(hear 5 (p \"TeamB\" 3) \"opp 3\")");
    hear("(hear 5 (p \"TeamA\" 2) \"b0000012\")");
    // The opponent's message between the two leaves no gap. Both are grouped under now, still 120,
    // although their text says 5.
    ASSERT_EQ(2u, sensor.teammateMessages().size());
    EXPECT_EQ(1, sensor.teammateMessages()[0].unum_);
    EXPECT_EQ("g0alie", sensor.teammateMessages()[0].str_);
    EXPECT_EQ(2, sensor.teammateMessages()[1].unum_);
    ASSERT_EQ(1u, memory->goalie().size());
    EXPECT_EQ(1, memory->goalie()[0].sender_);

    // The clock goes back from 120 to 8 and the list is still replaced: a different time starts a
    // new list, not just a later one.
    now.assign(8, 0);
    hear("(hear 8 (p \"TeamA\" 2) \"(a.b+c-d)\")");
    ASSERT_EQ(1u, sensor.teammateMessages().size());
    // Within quotes, parentheses and spaces are part of the text; only the closing quote ends it.
    EXPECT_EQ("(a.b+c-d)", sensor.teammateMessages()[0].str_);
    now.assign(14, 0);
    hear("(hear 14 (p \"TeamA\" 2) \"A 9 z\")");
    EXPECT_EQ("A 9 z", sensor.teammateMessages()[0].str_);
}

TEST_F(CoachAudioSensorTest, UnquotedTextEndsAtTheClosingParenthesis)
{
    sensor.setTeamName("TAMBER_base");
    EXPECT_EQ("", hear("(hear 120 (p \"TAMBER_base\" 2) w)"));
    ASSERT_EQ(1u, sensor.teammateMessages().size());
    EXPECT_EQ("w", sensor.teammateMessages()[0].str_);
    ASSERT_EQ(1u, memory->waitRequest().size());
    EXPECT_EQ(2, memory->waitRequest()[0].sender_);
}

TEST_F(CoachAudioSensorTest, MessagesOfOneTimeAccumulateUntilTheNextTime)
{
    sensor.setTeamName("TAMBER_base");
    hear("(hear 120 (p \"TAMBER_base\" 2) \"w\")");
    hear("(hear 120 (p \"TAMBER_base\" 9) \"w\")");
    ASSERT_EQ(2u, sensor.teammateMessages().size());
    EXPECT_EQ(2, sensor.teammateMessages()[0].unum_);
    EXPECT_EQ(9, sensor.teammateMessages()[1].unum_);

    // An empty text and an opponent's text leave the list as it is.
    now.assign(121, 0);
    hear("(hear 121 (p \"TAMBER_base\" 3) \"\")");
    hear("(hear 121 (p \"other\" 3) \"w\")");
    EXPECT_EQ(2u, sensor.teammateMessages().size());
    // The stored time moves only with an accepted message, so time 120 and its two messages
    // survive until player 4 is heard at 121.
    EXPECT_EQ(GameTime(120, 0), sensor.teammateMessageTime());

    now.assign(121, 0);
    hear("(hear 121 (p \"TAMBER_base\" 4) \"w\")");
    ASSERT_EQ(1u, sensor.teammateMessages().size());
    EXPECT_EQ(4, sensor.teammateMessages()[0].unum_);
    EXPECT_EQ(GameTime(121, 0), sensor.teammateMessageTime());
}

// Items are stored as they are read, with no rollback. Here w and Pe.mZ succeed, and b000 fails
// because a ball item needs six characters. The raw text is kept whole despite the failure. Note
// that 6 is the sender, while 5 is the player described by the item.
TEST_F(CoachAudioSensorTest, ItemsBeforeAFailingItemStay)
{
    sensor.setTeamName("TAMBER_base");
    const std::string err = hear("(hear 120 (p \"TAMBER_base\" 6) \"wPe.mZb000\")");
    EXPECT_EQ("***ERROR*** BallMessageParser::parse() Illegal ball message [b000]\n", err);
    EXPECT_EQ(1u, memory->waitRequest().size());
    ASSERT_EQ(1u, memory->player().size());
    EXPECT_EQ(5, memory->player()[0].unum_);
    EXPECT_TRUE(memory->ball().empty());
    ASSERT_EQ(1u, sensor.teammateMessages().size());
    EXPECT_EQ("wPe.mZb000", sensor.teammateMessages()[0].str_);
}

// The w would be valid alone, but the failed i item in front of it ends the reading.
TEST_F(CoachAudioSensorTest, ItemsAfterAFailingItemAreLost)
{
    sensor.setTeamName("TAMBER_base");
    hear("(hear 120 (p \"TAMBER_base\" 6) \"i05w\")");
    EXPECT_TRUE(memory->waitRequest().empty());
    EXPECT_TRUE(memory->ourIntercept().empty());
}

// A count of 0 would repeat the same item forever, and 50 would step far beyond a two-character
// text. In both cases the parser is asked once and the w behind it is never read.
TEST_F(CoachAudioSensorTest, AParserThatConsumesNothingOrTooMuchEndsTheMessage)
{
    sensor.setTeamName("T");
    std::shared_ptr<FixedResultParser> stuck = std::make_shared<FixedResultParser>('x', 0);
    std::shared_ptr<FixedResultParser> greedy = std::make_shared<FixedResultParser>('y', 50);
    sensor.addParser(stuck);
    sensor.addParser(greedy);
    hear("(hear 120 (p \"T\" 1) \"xw\")");
    hear("(hear 120 (p \"T\" 1) \"yw\")");
    EXPECT_EQ(1, stuck->calls());
    EXPECT_EQ(1, greedy->calls());
    EXPECT_TRUE(memory->waitRequest().empty());
}

TEST_F(CoachAudioSensorTest, MalformedMessagesAreReported)
{
    sensor.setTeamName("TAMBER_base");
    struct Case {
        const char * msg;
        const char * error;
    };
    // Each case pairs a message with its full error text. Player numbers 0 and 12 lie just outside
    // the range 1 to 11. The number 4294967298 is 2 to the power of 32 plus 2, so cutting it to 32
    // bits would yield player 2. Text lacking its closing quote or parenthesis is reported with
    // whatever was read, possibly nothing.
    const Case cases[] = {
        {"(hear 120 referee play_on)",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported message."
         " [(hear 120 referee play_on)]\n"},
        {"(hear 120 (c \"TAMBER_base\" 2) \"w\")",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported message."
         " [(hear 120 (c \"TAMBER_base\" 2) \"w\")]\n"},
        {"(hear 120 (p \"TAMBER_base\" 2",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal quated message. []\n"},
        {"(hear 120 (pxxxxxxxxxxxx \"TAMBER_base\" 2) \"w\")",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported message."
         " [(hear 120 (pxxxxxxxxxxxx \"TAMBER_base\" 2) \"w\")]\n"},
        {"",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported message."
         " []\n"},
        {"(hear 120 (p \"TAMBER_base\" 12) \"w\")",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal player number = 12\n"},
        // A number beyond int is refused, not cut to another player's.
        {"(hear 120 (p \"TAMBER_base\" 4294967298) \"w\")",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported message."
         " [(hear 120 (p \"TAMBER_base\" 4294967298) \"w\")]\n"},
        {"(hear 120 (p \"TAMBER_base\" 0) \"w\")",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal player number = 0\n"},
        {"(hear 120 (p \"TAMBER_base\" 7) \"b00000",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage."
         " Illegal quated message. [b00000]\n"},
        {"(hear 120 (p \"TAMBER_base\" 7) b00000",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage."
         " Illegal quated message. [b00000]\n"},
        {"(hear 120 (p \"TAMBER_base\" 7)",
         "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage. Illegal quated message. []\n"},
    };
    for (const Case & c : cases) {
        EXPECT_EQ(c.error, hear(c.msg)) << c.msg;
    }
    // The cases share one sensor, so these checks cover them all: a rejected message must leave
    // neither raw text nor items.
    EXPECT_TRUE(sensor.teammateMessages().empty());
    EXPECT_TRUE(memory->ball().empty());
    EXPECT_TRUE(memory->waitRequest().empty());
}

TEST_F(CoachAudioSensorTest, MessagesKeptPerPlayerAndTimeAreBounded)
{
    sensor.setTeamName("T");
    std::string err;
    for (int i = 0; i < 1000; ++i) {
        err += hear("(hear 120 (p \"T\" 3) \"w\")");
    }
    hear("(hear 120 (p \"T\" 4) \"w\")");
    // Of the 1000 messages, those over the limit yield a single report, not one each.
    EXPECT_EQ(
        "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage."
        " Too many messages from player 3\n",
        err);
    // The limit is counted per player: player 4 still gets in after player 3 has used up his
    // share.
    ASSERT_EQ(CoachAudioSensor::MAX_MESSAGES_PER_PLAYER + 1u, sensor.teammateMessages().size());
    EXPECT_EQ(4, sensor.teammateMessages().back().unum_);
    // Subtracting player 4's item leaves player 3's. Messages over the limit are not cut into
    // items either, so the memory stays bounded too.
    EXPECT_EQ(static_cast<size_t>(CoachAudioSensor::MAX_MESSAGES_PER_PLAYER),
              memory->waitRequest().size() - 1);

    // The next time starts afresh.
    now.assign(121, 0);
    EXPECT_EQ("", hear("(hear 121 (p \"T\" 3) \"w\")"));
    EXPECT_EQ(1u, sensor.teammateMessages().size());
}

// The message is 14 bytes up to the team name, 200 for the name and 9 after it, 223 in all. The
// name must not be stored in part or taken for another team.
TEST_F(CoachAudioSensorTest, OverlongTokensAreCutSafely)
{
    sensor.setTeamName("TAMBER_base");
    const std::string long_team(200, 'T');
    const std::string msg = "(hear 120 (p \"" + long_team + "\" 2) \"w\")";
    // The report quotes the first 200 bytes and gives the length.
    EXPECT_EQ(
        "[120, 0] ***ERROR*** CoachAudioSensor::parsePlayerMessage() heard unsupported"
        " message. ["
            + msg.substr(0, 200) + "... (223 bytes)]\n",
        hear(msg));
    EXPECT_TRUE(sensor.teammateMessages().empty());
}

TEST_F(CoachAudioSensorTest, RegistrationReportsItsMistakes)
{
    std::shared_ptr<BallMessageParser> second = std::make_shared<BallMessageParser>(memory);
    testing::internal::CaptureStderr();
    sensor.addParser(second);
    sensor.addParser(std::shared_ptr<SayMessageParser>());
    sensor.removeParser('z');
    // The number after coach_audio_sensor: is replaced by #, so the comparison does not depend on
    // its value.
    const std::string err =
        std::regex_replace(testing::internal::GetCapturedStderr(),
                           std::regex("coach_audio_sensor: ?[0-9]+"), "coach_audio_sensor:#");
    EXPECT_EQ(
        "coach_audio_sensor:#  ***ERROR*** CoachAudioSensor::addParser()"
        " parser for [b] is already registered.\n"
        "coach_audio_sensor:#  ***ERROR*** CoachAudioSensor::addParser()"
        " NULL parser object.\n"
        " ***WARNING*** CoachAudioSensor::removeParser() header [z] is not registered.\n",
        err);
    // The first parser stays: the second one is held only here.
    EXPECT_EQ(1, second.use_count());
}

TEST_F(CoachAudioSensorTest, RemovedParserNoLongerReadsItsItems)
{
    sensor.setTeamName("TAMBER_base");
    testing::internal::CaptureStderr();
    sensor.removeParser('w');
    // The capture has to be closed before hear opens its own.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    hear("(hear 120 (p \"TAMBER_base\" 2) \"w\")");
    EXPECT_EQ(1u, sensor.teammateMessages().size());
    EXPECT_TRUE(memory->waitRequest().empty());
}

// Trainer messages need no team name and stand apart from the teammates' list: one text and one
// time, each replaced by the next message.
TEST_F(CoachAudioSensorTest, TrainerMessages)
{
    testing::internal::CaptureStderr();
    sensor.parseTrainerMessage("(hear 30 coach \"go (go)\")", now);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ("go (go)", sensor.trainerMessage());
    EXPECT_EQ(now, sensor.trainerMessageTime());

    sensor.parseTrainerMessage("(hear 31 coach stop)", GameTime(121, 0));
    EXPECT_EQ("stop", sensor.trainerMessage());
    EXPECT_EQ(GameTime(121, 0), sensor.trainerMessageTime());

    testing::internal::CaptureStderr();
    sensor.parseTrainerMessage("(hear x)", now);
    sensor.parseTrainerMessage("", now);
    EXPECT_EQ(
        "[120, 0] ***ERRORR*** failed to parse trainer message. [(hear x)]\n"
        "[120, 0] ***ERRORR*** failed to parse trainer message. []\n",
        testing::internal::GetCapturedStderr());
    // A message that cannot be parsed leaves the previous text and time in place.
    EXPECT_EQ("stop", sensor.trainerMessage());
    EXPECT_EQ(GameTime(121, 0), sensor.trainerMessageTime());

    testing::internal::CaptureStderr();
    sensor.parseTrainerMessage("(hear 32 coach \"open", now);
    EXPECT_EQ(
        "[120, 0] ***ERROR*** CoachAudioSensor::parseTrainerMessage."
        " Illegal quated message. [open]\n",
        testing::internal::GetCapturedStderr());
    // Unlike a player's message, a trainer's text without its closing quote is reported and still
    // stored, together with its time.
    EXPECT_EQ("open", sensor.trainerMessage());
    EXPECT_EQ(now, sensor.trainerMessageTime());
}

}  // namespace
}  // namespace tulk
