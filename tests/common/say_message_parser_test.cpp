/*
 * Feeds short coded texts to the say message parsers and checks what they return, store in a
 * shared AudioMemory and write to stderr and the debug log. A parser answers with the number of
 * characters it consumed, with 0 if the header is not its own, or with -1 if the item is cut short
 * or does not decode. The fixture picks the parser by the first character and passes the current
 * value of now. Records of one time pile up in memory and a new time starts a list afresh, so the
 * loops over many values change now before they parse.
 */
#include <tulk/common/say_message_parser.h>

#include <tulk/common/audio_codec.h>
#include <tulk/common/logger.h>
#include <tulk/common/server_param.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tulk {
namespace {

// The expected log lines contain this number as the literal text "sender = 4", so a change here
// has to be made there too.
const int SENDER = 4;

// The four values are always passed and printf ignores those that fmt does not use, so callers
// fill up with zeros. fmt may hold at most four conversions, for doubles only, and text beyond 255
// characters is cut off.
std::string format(const char * fmt, double a, double b, double c, double d)
{
    char buf[256];
    std::snprintf(buf, sizeof(buf), fmt, a, b, c, d);
    return buf;
}

// Uses EXPECT instead of ASSERT because a fatal assertion can only stand in a function returning
// void. If the value does not fit into len characters, the test is marked as failed but goes on
// with the string it got.
std::string encoded(long long value, int len)
{
    std::string s;
    EXPECT_TRUE(AudioCodec::i().encodeInt64ToStr(value, len, s)) << value;
    return s;
}

// A sum of 0 shows that nothing was stored in these lists, whichever parser ran. A new list in
// AudioMemory has to be added here, or the failure tests will not notice records in it.
std::size_t recordCount(const AudioMemory & m)
{
    return m.ball().size() + m.pass().size() + m.ourIntercept().size() + m.oppIntercept().size()
           + m.goalie().size() + m.player().size() + m.offsideLine().size() + m.defenseLine().size()
           + m.waitRequest().size() + m.passRequest().size() + m.stamina().size()
           + m.recovery().size() + m.dribble().size() + m.freeMessage().size();
}

// Every parser on one shared memory, with the debug log of the sensor
// level written to a scratch file.
class SayMessageParserTest : public testing::Test {
protected:
    // The process id in the file name keeps test processes that run at the same time from writing
    // to the same log. now is set to cycle 10 before the log is opened, and the expected log lines
    // begin with that 10.
    SayMessageParserTest()
        : memory(std::make_shared<AudioMemory>()),
          now(10, 0),
          path(testing::TempDir() + "say_message_parser_test_" + std::to_string(::getpid())
               + ".log")
    {
        add(std::make_shared<BallMessageParser>(memory));
        add(std::make_shared<PassMessageParser>(memory));
        add(std::make_shared<InterceptMessageParser>(memory));
        add(std::make_shared<GoalieMessageParser>(memory));
        add(std::make_shared<OnePlayerMessageParser>(memory));
        add(std::make_shared<BallPlayerMessageParser>(memory));
        add(std::make_shared<BallGoalieMessageParser>(memory));
        add(std::make_shared<DribbleMessageParser>(memory));
        add(std::make_shared<RecoveryMessageParser>(memory));
        add(std::make_shared<StaminaMessageParser>(memory));
        add(std::make_shared<PassRequestMessageParser>(memory));
        add(std::make_shared<DefenseLineMessageParser>(memory));
        add(std::make_shared<OffsideLineMessageParser>(memory));
        add(std::make_shared<WaitRequestMessageParser>(memory));
        dlog.open(path.c_str());
        dlog.setLogFlag(&now, Logger::SENSOR, true);
    }

    ~SayMessageParserTest() override
    {
        // dlog is not part of the fixture, so logging is switched off and moved to another file
        // before the scratch file is removed.
        dlog.setLogFlag(&now, Logger::LEVEL_ANY, false);
        dlog.open("/dev/null");
        std::remove(path.c_str());
    }

    // The key comes from the parser itself. Two parsers with the same header would leave only the
    // later one in the map, which the check of the map size in HeadersAndLengths would reveal.
    void add(std::shared_ptr<SayMessageParser> parser) { parsers[parser->header()] = parser; }

    // Parses text held in a buffer of exactly its size, so that a read past
    // its end is caught by the address sanitizer.
    int parse(const std::string & text)
    {
        // The extra character is the terminating zero, which belongs to the text a parser may
        // read. A std::string could hold spare capacity behind it, where a read too far would go
        // unnoticed.
        std::unique_ptr<char[]> buf(new char[text.size() + 1]);
        std::memcpy(buf.get(), text.c_str(), text.size() + 1);
        // at() throws for a character that no parser has as its header, so a mistyped item ends
        // the test instead of adding an empty entry to the map.
        return parsers.at(text[0])->parse(SENDER, 0.0, buf.get(), now);
    }

    // The debug log written while parsing text.
    std::string logOf(const std::string & text, int * result)
    {
        // Opening the file again drops what earlier items logged, so the result belongs to this
        // text alone.
        dlog.open(path.c_str());
        *result = parse(text);
        // The file is read through a separate stream, which sees only what dlog has already
        // written out.
        dlog.flush();
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }

    std::shared_ptr<AudioMemory> memory;
    std::map<char, std::shared_ptr<SayMessageParser>> parsers;
    // Both the parsers and the logger get this time. Tests change it to separate the records of
    // one step from those of the next.
    GameTime now;
    std::string path;
};

TEST_F(SayMessageParserTest, HeadersAndLengths)
{
    // The lengths include the header character: a ball item is 'b' plus five characters. parse
    // returns the same number on success.
    EXPECT_EQ('b', BallMessageParser::sheader());
    EXPECT_EQ(6, BallMessageParser::slength());
    EXPECT_EQ(10, PassMessageParser::slength());
    EXPECT_EQ(3, InterceptMessageParser::slength());
    EXPECT_EQ(5, GoalieMessageParser::slength());
    EXPECT_EQ(5, OnePlayerMessageParser::slength());
    EXPECT_EQ(10, BallPlayerMessageParser::slength());
    EXPECT_EQ(10, BallGoalieMessageParser::slength());
    EXPECT_EQ(4, DribbleMessageParser::slength());
    EXPECT_EQ(2, RecoveryMessageParser::slength());
    EXPECT_EQ(2, StaminaMessageParser::slength());
    EXPECT_EQ(4, PassRequestMessageParser::slength());
    EXPECT_EQ(2, DefenseLineMessageParser::slength());
    EXPECT_EQ(2, OffsideLineMessageParser::slength());
    EXPECT_EQ(1, WaitRequestMessageParser::slength());
    // Fourteen parsers were added, so fourteen entries prove that no two share a header.
    EXPECT_EQ(14u, parsers.size());
    EXPECT_EQ(1u, parsers.count('G'));
    EXPECT_EQ(1u, parsers.count('w'));
}

TEST_F(SayMessageParserTest, ForeignHeaderIsLeftAlone)
{
    testing::internal::CaptureStderr();
    for (const auto & entry : parsers) {
        // The text has ten characters, as many as the longest item, so a parser can only turn it
        // down for its header and not for its length. The parser is called directly because the
        // fixture's parse would choose by that header.
        const char other[] = {
            entry.first == 'x' ? 'y' : 'x', '0', '0', '0', '0', '0', '0', '0', '0', '0', '\0'};
        EXPECT_EQ(0, entry.second->parse(SENDER, 0.0, other, now)) << entry.first;
    }
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(0u, recordCount(*memory));
}

TEST_F(SayMessageParserTest, EachItemConsumesItsLengthOnly)
{
    const char * const items[] = {"b00000",     "p000100000", "i15",  "gM9js", "Pe.mZ",
                                  "B00000e.mZ", "G000000000", "D000", "r_",    "s_",
                                  "h000",       "d_",         "o0",   "w"};
    for (const char * item : items) {
        // The text continues with further items, as a heard message can. A parser must stop at its
        // own end and return its own length, not that of the rest.
        const std::string text = std::string(item) + "wb0";
        EXPECT_EQ(static_cast<int>(std::strlen(item)), parse(text)) << item;
    }
}

TEST_F(SayMessageParserTest, TruncatedItemsFailWithoutReadingPastTheText)
{
    const char * const items[] = {"b00000",     "p000100000", "i15",  "gM9js", "Pe.mZ",
                                  "B00000e.mZ", "G000000000", "D000", "r_",    "s_",
                                  "h000",       "d_",         "o0"};
    for (const char * item : items) {
        // Runs through each proper prefix, from the header alone to one character short. The item
        // "w" is not in the list since it has no shorter form.
        for (std::size_t n = 1; n < std::strlen(item); ++n) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(-1, parse(std::string(item, n))) << item << ' ' << n;
            EXPECT_NE("", testing::internal::GetCapturedStderr());
        }
    }
    EXPECT_EQ(0u, recordCount(*memory));
}

TEST_F(SayMessageParserTest, WaitRequests)
{
    EXPECT_EQ(1, parse("w"));
    // Only the first of the two letters is consumed, so the three calls store three requests, not
    // four.
    EXPECT_EQ(1, parse("ww"));
    EXPECT_EQ(1, parse("w"));
    ASSERT_EQ(3u, memory->waitRequest().size());
    EXPECT_EQ(SENDER, memory->waitRequest()[0].sender_);
    EXPECT_EQ(now, memory->waitRequestTime());
}

TEST_F(SayMessageParserTest, BallItemCarriesTheCodecsPositionAndVelocity)
{
    std::string payload;
    ASSERT_TRUE(
        AudioCodec::i().encodePosVelToStr5(Vector2D(12.0, -7.5), Vector2D(0.8, -1.1), payload));
    // Encoding rounds position and velocity to the steps of the code. The expected values are
    // therefore what the codec itself decodes, and the comparison can be exact.
    Vector2D pos;
    Vector2D vel;
    ASSERT_TRUE(AudioCodec::i().decodeStr5ToPosVel(payload, &pos, &vel));

    EXPECT_EQ(6, parse("b" + payload));
    ASSERT_EQ(1u, memory->ball().size());
    EXPECT_EQ(SENDER, memory->ball()[0].sender_);
    EXPECT_EQ(pos.x, memory->ball()[0].pos_.x);
    EXPECT_EQ(pos.y, memory->ball()[0].pos_.y);
    EXPECT_EQ(vel.x, memory->ball()[0].vel_.x);
    EXPECT_EQ(vel.y, memory->ball()[0].vel_.y);
    EXPECT_EQ(now, memory->ballTime());
}

TEST_F(SayMessageParserTest, PassItemStoresThePassThenTheBall)
{
    std::string payload;
    ASSERT_TRUE(AudioCodec::i().encodeUnumPosToStr4(9, Vector2D(30.0, 10.0), payload));
    // This call appends to the payload, so characters 0 to 3 hold the receiver with the position
    // and 4 to 8 the ball. With the header that makes the length of 10.
    ASSERT_TRUE(
        AudioCodec::i().encodePosVelToStr5(Vector2D(5.0, 5.0), Vector2D(1.0, 0.5), payload));
    int receiver = 0;
    Vector2D receive_pos;
    ASSERT_TRUE(AudioCodec::i().decodeStr4ToUnumPos(payload.substr(0, 4), &receiver, &receive_pos));
    Vector2D ball_pos;
    Vector2D ball_vel;
    ASSERT_TRUE(AudioCodec::i().decodeStr5ToPosVel(payload.substr(4), &ball_pos, &ball_vel));

    EXPECT_EQ(10, parse("p" + payload));
    ASSERT_EQ(1u, memory->pass().size());
    EXPECT_EQ(9, memory->pass()[0].receiver_);
    EXPECT_EQ(receive_pos.x, memory->pass()[0].receive_pos_.x);
    EXPECT_EQ(receive_pos.y, memory->pass()[0].receive_pos_.y);
    ASSERT_EQ(1u, memory->ball().size());
    EXPECT_EQ(ball_pos.x, memory->ball()[0].pos_.x);
    EXPECT_EQ(ball_vel.y, memory->ball()[0].vel_.y);
}

TEST_F(SayMessageParserTest, InterceptNumbersRunFromOneToTwentyTwo)
{
    // The first character is a number in the codec's digits: 1 stands for our player 1, and m,
    // which is 22, for opponent 22 - 11 = 11. Below, 0 and n, which is 23, lie just outside the
    // range and must be refused.
    EXPECT_EQ(3, parse("i15"));
    EXPECT_EQ(3, parse("im_"));
    ASSERT_EQ(1u, memory->ourIntercept().size());
    EXPECT_EQ(1, memory->ourIntercept()[0].interceptor_);
    // The stored cycle is one less than the one sent: 5 becomes 4, and _, which is 73, becomes 72.
    EXPECT_EQ(4, memory->ourIntercept()[0].cycle_);
    ASSERT_EQ(1u, memory->oppIntercept().size());
    EXPECT_EQ(11, memory->oppIntercept()[0].interceptor_);
    EXPECT_EQ(72, memory->oppIntercept()[0].cycle_);

    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, parse("i05"));
    EXPECT_EQ(-1, parse("in5"));
    // The text of the reports is checked in FailuresReportAndStoreNothing. Here the call only ends
    // the capture and keeps the output clear of them.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(2u, recordCount(*memory));
}

TEST_F(SayMessageParserTest, GoalieItem)
{
    // M, 9, j and s are the digits 48, 9, 19 and 28 in base 74, together 19501470. That equals
    // (135 x 400 + 170) x 360 + 270, so x is 135 x 0.1 + 36.5 = 50, y is 170 x 0.1 - 20 = -3 and
    // the body angle is 270 - 180 = 90.
    EXPECT_EQ(5, parse("gM9js"));
    ASSERT_EQ(1u, memory->goalie().size());
    EXPECT_NEAR(50.0, memory->goalie()[0].pos_.x, 1.0e-9);
    EXPECT_NEAR(-3.0, memory->goalie()[0].pos_.y, 1.0e-9);
    EXPECT_NEAR(90.0, memory->goalie()[0].body_.degree(), 1.0e-9);
}

TEST_F(SayMessageParserTest, GoalieFieldsRoundTrip)
{
    for (int ib = 0; ib < 360; ib += 7) {
        for (int iy = 0; iy < 400; iy += 13) {
            for (int ix = 0; ix < 160; ix += 11) {
                // ix stays below 1000, so each combination gets a time of its own and the list
                // does not grow over the whole loop.
                now.assign(ib, iy * 1000 + ix);
                // Packs three fields into one number, the last one varying fastest. The largest
                // value is 160 x 400 x 360 - 1 = 23039999, which fits into four characters since
                // 74^4 is 29986576.
                const long long v = (static_cast<long long>(ix) * 400 + iy) * 360 + ib;
                ASSERT_EQ(5, parse("g" + encoded(v, 4)));
                const AudioMemory::Goalie & g = memory->goalie().back();
                ASSERT_NEAR(ix * 0.1 + 36.5, g.pos_.x, 1.0e-9);
                ASSERT_NEAR(iy * 0.1 - 20.0, g.pos_.y, 1.0e-9);
                // The expected angle goes through AngleDeg as well, so both sides are brought into
                // the same range before they are compared.
                ASSERT_NEAR(AngleDeg(ib - 180.0).degree(), g.body_.degree(), 1.0e-9);
            }
        }
    }
}

TEST_F(SayMessageParserTest, OnePlayerItem)
{
    // The digits 14, 65, 22 and 61 make 6030765, which is ((4 x 263 + 130) x 170 + 85) x 30 + 15.
    // The fields are thus number 4 + 1, x 130 x 0.4 - 52.5 = -0.5, y 85 x 0.4 - 34 = 0 and body 15
    // x 12 - 180 = 0.
    EXPECT_EQ(5, parse("Pe.mZ"));
    EXPECT_EQ(5, parse("P0000"));
    ASSERT_EQ(2u, memory->player().size());
    const AudioMemory::Player & p = memory->player()[0];
    EXPECT_EQ(SENDER, p.sender_);
    EXPECT_EQ(5, p.unum_);
    EXPECT_NEAR(-0.5, p.pos_.x, 1.0e-9);
    EXPECT_NEAR(0.0, p.pos_.y, 1.0e-9);
    EXPECT_NEAR(0.0, p.body_.degree(), 1.0e-9);
    const AudioMemory::Player & zero = memory->player()[1];
    // The number is sent less one, so a payload of zeros means player 1 in the corner where both
    // coordinates are smallest.
    EXPECT_EQ(1, zero.unum_);
    EXPECT_DOUBLE_EQ(-52.5, zero.pos_.x);
    EXPECT_DOUBLE_EQ(-34.0, zero.pos_.y);
    EXPECT_DOUBLE_EQ(-180.0, zero.body_.degree());
}

TEST_F(SayMessageParserTest, OnePlayerFieldsRoundTrip)
{
    for (int unum = 1; unum <= 21; ++unum) {
        for (int ix = 0; ix < 263; ix += 17) {
            for (int iy = 0; iy < 170; iy += 9) {
                for (int ib = 0; ib < 30; ib += 4) {
                    // The factors keep the three parts apart: ib is below 100 and iy x 100 below
                    // 100000. Without a new time for each step, the count of two records below
                    // would fail from the second step on.
                    now.assign(unum, ix * 100000 + iy * 100 + ib);
                    const long long v = (((unum - 1) * 263LL + ix) * 170 + iy) * 30 + ib;
                    const std::string payload = encoded(v, 4);
                    ASSERT_EQ(5, parse("P" + payload));
                    // Parsed at the same time as the item before it, so both players stay in the
                    // list and can be compared with the same expected values.
                    ASSERT_EQ(10, parse("B00000" + payload));
                    // The one-player item and the player part of the
                    // ball-and-player item read the same layout.
                    ASSERT_EQ(2u, memory->player().size());
                    for (const AudioMemory::Player & p : memory->player()) {
                        ASSERT_EQ(unum, p.unum_);
                        ASSERT_NEAR(ix * 0.4 - 52.5, p.pos_.x, 1.0e-9);
                        ASSERT_NEAR(iy * 0.4 - 34.0, p.pos_.y, 1.0e-9);
                        ASSERT_NEAR(AngleDeg(ib * 12.0 - 180.0).degree(), p.body_.degree(), 1.0e-9);
                    }
                }
            }
        }
    }
}

TEST_F(SayMessageParserTest, BallPlayerItemStoresTheBallThenThePlayer)
{
    EXPECT_EQ(10, parse("B00000e.mZ"));
    ASSERT_EQ(1u, memory->ball().size());
    EXPECT_DOUBLE_EQ(-52.5, memory->ball()[0].pos_.x);
    ASSERT_EQ(1u, memory->player().size());
    EXPECT_EQ(5, memory->player()[0].unum_);
}

TEST_F(SayMessageParserTest, BallGoalieItemOfZeros)
{
    const double m = ServerParam::i().ballSpeedMax();
    EXPECT_EQ(10, parse("G000000000"));
    ASSERT_EQ(1u, memory->ball().size());
    EXPECT_DOUBLE_EQ(-52.5, memory->ball()[0].pos_.x);
    EXPECT_DOUBLE_EQ(-34.0, memory->ball()[0].pos_.y);
    // Velocity is sent as steps above -m, so zeros mean full speed backward on both axes and not a
    // ball at rest.
    EXPECT_DOUBLE_EQ(-m, memory->ball()[0].vel_.x);
    EXPECT_DOUBLE_EQ(-m, memory->ball()[0].vel_.y);
    ASSERT_EQ(1u, memory->goalie().size());
    EXPECT_DOUBLE_EQ(36.5, memory->goalie()[0].pos_.x);
    EXPECT_DOUBLE_EQ(-20.0, memory->goalie()[0].pos_.y);
    EXPECT_DOUBLE_EQ(-180.0, memory->goalie()[0].body_.degree());
}

TEST_F(SayMessageParserTest, BallGoalieFieldsRoundTrip)
{
    const double m = ServerParam::i().ballSpeedMax();
    // One velocity step. The values run from 0 to 62, so the highest one sent is m - u, just short
    // of the maximum.
    const double u = 2.0 * m / 63.0;
    int n = 0;
    for (long long bx = 0; bx < 1050; bx += 149) {
        for (long long by = 0; by < 680; by += 97) {
            for (long long vx = 0; vx < 63; vx += 31) {
                for (long long vy = 0; vy < 63; vy += 20) {
                    // The goalie fields are derived from the ball fields instead of having three
                    // more loops. They still change from step to step, so a mix-up between fields
                    // shows.
                    const long long gx = (bx + by) % 160;
                    const long long gy = (bx * 3 + vy) % 400;
                    const long long gb = (by + vx * 7) % 360;
                    // The nine characters are a single number and not a ball part followed by a
                    // goalie part. Its range, 1050 x 680 x 63 x 63 x 160 x 400 x 360, is about
                    // 6.53e16. That needs 64 bits and lies just below 74^9, about 6.65e16.
                    const long long v =
                        (((((bx * 680 + by) * 63 + vx) * 63 + vy) * 160 + gx) * 400 + gy) * 360
                        + gb;
                    now.assign(++n, 0);
                    ASSERT_EQ(10, parse("G" + encoded(v, 9)));
                    const AudioMemory::Ball & ball = memory->ball().back();
                    const AudioMemory::Goalie & goalie = memory->goalie().back();
                    ASSERT_NEAR(bx * 0.1 - 52.5, ball.pos_.x, 1.0e-9);
                    ASSERT_NEAR(by * 0.1 - 34.0, ball.pos_.y, 1.0e-9);
                    ASSERT_NEAR(vx * u - m, ball.vel_.x, 1.0e-9);
                    ASSERT_NEAR(vy * u - m, ball.vel_.y, 1.0e-9);
                    ASSERT_NEAR(gx * 0.1 + 36.5, goalie.pos_.x, 1.0e-9);
                    ASSERT_NEAR(gy * 0.1 - 20.0, goalie.pos_.y, 1.0e-9);
                    ASSERT_NEAR(AngleDeg(gb - 180.0).degree(), goalie.body_.degree(), 1.0e-9);
                }
            }
        }
    }
}

TEST_F(SayMessageParserTest, DribbleFieldsRoundTrip)
{
    EXPECT_EQ(4, parse("D000"));
    ASSERT_EQ(1u, memory->dribble().size());
    EXPECT_DOUBLE_EQ(-52.5, memory->dribble()[0].target_.x);
    EXPECT_DOUBLE_EQ(-34.0, memory->dribble()[0].target_.y);
    // The count is sent less one, so 0 stands for 1 and ten counts fit into one decimal step of
    // the value.
    EXPECT_EQ(1, memory->dribble()[0].queue_count_);

    for (int ix = 0; ix < 298; ix += 3) {
        for (int iy = 0; iy < 136; iy += 5) {
            for (int count = 1; count <= 10; ++count) {
                const long long v = (ix * 136LL + iy) * 10 + count - 1;
                // The fields allow 298 x 136 x 10 = 405280 values, but three characters hold only
                // 74^3 = 405224. At ix 297 and iy 130 the count 5 gives exactly 405224, so only
                // the counts up to 4 can be sent there.
                if (v >= 74 * 74 * 74) {
                    break;
                }
                now.assign(ix, iy * 100 + count);
                ASSERT_EQ(4, parse("D" + encoded(v, 3)));
                const AudioMemory::Dribble & d = memory->dribble().back();
                ASSERT_NEAR(ix * 0.5 - 52.5, d.target_.x, 1.0e-9);
                ASSERT_NEAR(iy * 0.5 - 34.0, d.target_.y, 1.0e-9);
                ASSERT_EQ(count, d.queue_count_);
            }
        }
    }
}

TEST_F(SayMessageParserTest, PassRequestUsesTheEighteenBitForm)
{
    std::string payload;
    ASSERT_TRUE(AudioCodec::i().encodePosToStr3(Vector2D(20.0, -10.0), payload));
    Vector2D pos;
    // As with the ball item, the position is rounded by the code, so the parser is compared with
    // the codec's own decoding and not with (20, -10).
    ASSERT_TRUE(AudioCodec::i().decodeStr3ToPos(payload, &pos));
    EXPECT_EQ(4, parse("h" + payload));
    ASSERT_EQ(1u, memory->passRequest().size());
    EXPECT_EQ(pos.x, memory->passRequest()[0].pos_.x);
    EXPECT_EQ(pos.y, memory->passRequest()[0].pos_.y);
}

TEST_F(SayMessageParserTest, LinesAndRatios)
{
    struct Case {
        const char * item;
        double expected;
    };
    // Each line covers 42 metres in one character: defense from 52 to 94 and offside from 10 to
    // 52. The characters 0 and _ are the two ends of the scale.
    const Case lines[] = {{"d_", 94.0}, {"d0", 52.0}, {"o_", 52.0}, {"o0", 10.0}};
    for (const Case & c : lines) {
        now.addCycle(1);
        EXPECT_EQ(2, parse(c.item));
        const double x =
            c.item[0] == 'd' ? memory->defenseLine().back().x_ : memory->offsideLine().back().x_;
        EXPECT_DOUBLE_EQ(c.expected, x) << c.item;
    }

    // The rate is the index of the character divided by 73, so 0 gives 0, m gives 22 / 73 and _
    // gives exactly 1. Going through the whole set also shows that no character is turned down.
    for (int i = 0; i < AudioCodec::CHAR_SIZE; ++i) {
        const std::string ch(1, AudioCodec::CHAR_SET[i]);
        now.addCycle(1);
        EXPECT_EQ(2, parse("s" + ch));
        EXPECT_EQ(2, parse("r" + ch));
        EXPECT_DOUBLE_EQ(i / 73.0, memory->stamina().back().rate_);
        EXPECT_DOUBLE_EQ(i / 73.0, memory->recovery().back().rate_);
    }
}

TEST_F(SayMessageParserTest, SuccessLogLines)
{
    const ServerParam & sp = ServerParam::i();
    const double m = sp.ballSpeedMax();
    const std::string recovery = format(
        "RecoverMessageParser::parse() success! rate=1.000000"
        " recovery=%.3f",
        sp.recoverInit(), 0, 0, 0);
    const std::string stamina = format(
        "StaminaMessageParser::parse() success! rate=1.000000"
        " stamina=%.1f",
        sp.staminaMax(), 0, 0, 0);
    struct Case {
        std::string item;
        std::string expected;
    };
    // Log lines show values as they were sent, which can differ from the stored ones: "i15" logs
    // cycle 5 while memory holds 4. An empty text stands for an item that logs nothing, here only
    // "w".
    const Case cases[] = {
        {"b00000", format("BallMessageParser::parse() success! pos(-52.5 -34.0) vel(%.1f %.1f)", -m,
                          -m, 0, 0)},
        {"p0001" + encoded(0, 5),
         format("PassMessageParser::parse() success! receiver 1 recv_pos(-52.5 -34.0)"
                " bpos(-52.5 -34.0) bvel(%.1f %.1f)",
                -m, -m, 0, 0)},
        {"i15", "InterceptMessageParser: success! number=1 cycle=5"},
        {"gM9js", "GoalieMessageParser: success! goalie pos = (50.00 -3.00) body = 90.0"},
        {"Pe.mZ", "OnePlayerMessageParser: success! unum = 5  pos(-0.5 0.0) body 0.0"},
        {"B00000e.mZ", format("BallPlayerMessageParser: success!  bpos(-52.5 -34.0) bvel(%.1f %.1f)"
                              " unum = 5  pos(-0.5 0.0) body 0.0",
                              -m, -m, 0, 0)},
        {"G000000000",
         format("BallGoalieMessageParser: success! sender = 4  bpos(-52.5 -34.0) bvel(%.1f %.1f)"
                " gpos(36.5 -20.0) gbody -180.0",
                -m, -m, 0, 0)},
        {"D000", "DribbleMessageParser: success! sender = 4  target_pos=(-52.50 -34.00) count=1"},
        {"r_", recovery},
        {"s_", stamina},
        {"h000", "PassRequestMessageParser: success! sender = 4  request pos = (-52.00 -34.00)"},
        {"d_", "DefenseLineMessageParser::parse() success! x=94.0 rate=1.000"},
        {"o0", "OffsideLineMessageParser: success! x=10.0 rate=0.000"},
        {"w", ""},
    };
    for (const Case & c : cases) {
        int result = 0;
        // The prefix holds the cycle of now, the number of the log level and the mark of a text
        // entry. An item without a log text must leave the file empty, without even the prefix.
        const std::string expected = c.expected.empty() ? "" : "10 2 T " + c.expected + "\n";
        EXPECT_EQ(expected, logOf(c.item, &result));
        EXPECT_LT(0, result);
    }
}

// The codec's own diagnostic is written first, with its source location.
const std::string CODEC_INT =
    "audio_codec:# ***ERROR*** AudioCodec::decodeStrToInt64."
    " Unexpected communication message. [";
// Holds the complete line, since the rate cases all use the quote as their bad character.
// CODEC_INT ends at the open bracket instead, as the quoted characters differ from case to case.
const std::string CODEC_RATE =
    "audio_codec:# ***ERROR*** AudioCodec::decodeCharToPercentage."
    " Unsupported character [\"]\n";

TEST_F(SayMessageParserTest, FailuresReportAndStoreNothing)
{
    struct Case {
        std::string item;
        std::string error;
        std::string log;
    };
    // Short items fail on their length before the codec is asked, so their error has no codec
    // line. "b_____" has valid characters and still does not decode, and then the codec stays
    // silent too. In "p0001____\"" and "B00000e.m\"" the first part is good and only the second
    // fails, so storing must wait until both are decoded. An empty log text means that the failure
    // is reported on stderr alone.
    const Case cases[] = {
        {"b0000", "***ERROR*** BallMessageParser::parse() Illegal ball message [b0000]\n",
         "BallMessageParser: Illegal ball info [b0000]"},
        {"b0000\"x",
         CODEC_INT + "0000\"]\n"
             + "***ERROR*** BallMessageParser::parse() Failed to decode ball [0000\"x]\n",
         "BallMessageParser: Failed to decode Ball Info [0000\"x]"},
        {"b_____", "***ERROR*** BallMessageParser::parse() Failed to decode ball [_____]\n",
         "BallMessageParser: Failed to decode Ball Info [_____]"},
        {"p123", "PassMessageParser::parse() Illegal pass pass message [p123] len = 4\n",
         "PassMessageParser Failed to decode Pass Info [p123]"},
        {"p\"00000000",
         CODEC_INT + "\"000]\n" + "PassMessageParser::parse() Failed to parse [\"00000000]\n",
         "PassMessageParser: Failed to decode Pass Info [\"00000000]"},
        {"p0001____\"",
         CODEC_INT + "____\"]\n"
             + "***ERROR*** PassMessageParser::parse() Failed to decode ball [____\"]\n",
         "PassMessageParser: Failed to decode Ball Info [____\"]"},
        {"i1", "InterceptMessageParser::parse() Illegal message = [i1]\n",
         "AudioSensor: Failed to decode intercept info [i1]"},
        {"i05", "InterceptMessageParser::parse()  Illegal player number. message = [05]\n",
         "InterceptMessageParser: Failed to decode intercept info [05]"},
        {"in5", "InterceptMessageParser::parse()  Illegal player number. message = [n5]\n",
         "InterceptMessageParser: Failed to decode intercept info [n5]"},
        {"i\"5", "InterceptMessageParser::parse()  Illegal player number. message = [\"5]\n",
         "InterceptMessageParser: Failed to decode intercept info [\"5]"},
        {"i1\"", "InterceptMessageParser::parse()  Illegal cycle. message = [\"]\n",
         "InterceptMessageParser: Failed to decode intercept info [\"]"},
        {"gM9j", "GoalieMessageParser::parse(). Illegal message [gM9j] len = 4\n",
         "GoalieMessageParser: Failed to decode Goalie Info [gM9j]"},
        {"gM9j\"",
         CODEC_INT + "M9j\"]\n" + "GoalieMessageParser::parse() Failed to parse [M9j\"]\n",
         "GoalieMessageParser: Failed to decode Goalie Info [M9j\"]"},
        {"Pe.m", "OnePlayerMessageParser::parse() Illegal message [Pe.m] len = 4\n", ""},
        {"Pe.m\"",
         CODEC_INT + "e.m\"]\n" + "OnePlayerMessageParser::parse() Failed to parse [e.m\"]\n",
         "OnePlayerMessageParser: Failed to decode Player Info [e.m\"]"},
        {"B12", "BallPlayerMessageParser::parse() Illegal message [B12] len = 3\n", ""},
        {"B0000\"e.mZ",
         CODEC_INT + "0000\"]\n"
             + "***ERROR*** BallPlayerMessageParser::parse() Failed to decode ball [0000\"e.mZ]\n",
         "BallPlayerMessageParser: Failed to decode Ball Info [0000\"e.mZ]"},
        {"B00000e.m\"",
         CODEC_INT + "e.m\"]\n" + "BallPlayerMessageParser::parse() Failed to parse [e.m\"]\n",
         "BallPlayerMessageParser: Failed to decode Player Info [e.m\"]"},
        {"G0", "BallGoalieMessageParser::parse() Illegal message [G0] len = 2\n", ""},
        {"G00000000\"",
         CODEC_INT + "00000000\"]\n"
             + "BallGoalieMessageParser::parse() Failed to parse [00000000\"]\n",
         "BallGoalieMessageParser: Failed to decode Goalie Info [00000000\"]"},
        {"D00", "DribbleMessageParser::parse() Illegal message [D00] len = 3\n", ""},
        {"D0\"0", CODEC_INT + "0\"0]\n" + "DribbleMessageParser::parse() Failed to parse [0\"0]\n",
         "DribbleMessageParser: Failed to decode Dribble Info [0\"0]"},
        {"r", "RecoveryMessageParser::parse() Illegal message [r]\n",
         "RecoveryMessageParser: Failed to decode Recovery Rate [r]"},
        {"r\"", CODEC_RATE + "RecoveryMessageParser::parser() Failed to read recovery rate [\"]\n",
         "RecoveryMessageParser: Failed to decode Recovery Rate [\"]"},
        {"s", "StaminaMessageParser::parse() Illegal message [s]\n",
         "StaminaMessageParser: Failed to decode Stamina Rate [s]"},
        {"s\"", CODEC_RATE + "StaminaMessageParser::parser() Failed to read stamina rate [\"]\n",
         "StaminaMessageParser: Failed to decode Stamina Rate [\"]"},
        {"h00", "PassRequestMessageParser::parse() Illegal pass request message [h00] len = 3\n",
         ""},
        {"h00\"",
         CODEC_INT + "00\"]\n"
             + "PassRequestMessage::parse() Failed to decode pass request potiiton. [00\"]\n",
         "AudioSensor: Failed to decode hey pass potiiton"},
        {"d", "DefenseLineMessageParser::parse() Illegal message [d]\n",
         "DefenseLineMessageParser: Failed to decode Defense Line Info [d]"},
        {"d\"",
         CODEC_RATE + "DefenseLineMessageParser::parser() Failed to read defense line [\"]\n",
         "DefenseLineMessageParser: Failed to decode Defense Line Info [\"]"},
        {"o", "OffsideLineMessageParser::parse() Illegal message [o]\n",
         "OffsideLineMessageParser: Failed to decode Offside Line Info [o]"},
        {"o\"", CODEC_RATE + "OffsideLineMessageParser::parse() Failed to read offside line\n",
         "OffsideLineMessageParser: Failed to decode Offside Line Info [\"]"},
    };
    for (const Case & c : cases) {
        int result = 0;
        // The capture has to begin before logOf, because the parsing happens in there.
        testing::internal::CaptureStderr();
        const std::string log = logOf(c.item, &result);
        // The codec prints the line number of its own source, which moves with edits to that file.
        // It is replaced by # so that the expected texts do not depend on it.
        const std::string error =
            std::regex_replace(testing::internal::GetCapturedStderr(),
                               std::regex("audio_codec: ?[0-9]+"), "audio_codec:#");
        EXPECT_EQ(-1, result) << c.item;
        EXPECT_EQ(c.error, error) << c.item;
        EXPECT_EQ(c.log.empty() ? "" : "10 2 T " + c.log + "\n", log) << c.item;
    }
    // Checked once after the loop, since now never changes here and a record stored by one of the
    // cases would still be in its list.
    EXPECT_EQ(0u, recordCount(*memory));
    // The times must still have their starting values, which are not the same for both lists. A
    // parser that set the time before it failed would leave cycle 10 here.
    EXPECT_EQ(GameTime(-1, 0), memory->ballTime());
    EXPECT_EQ(GameTime(0, 0), memory->passTime());
}

}  // namespace
}  // namespace tulk
