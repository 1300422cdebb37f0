/*
 * Checks how AudioCodec packs numbers, positions, velocities and uniform numbers into a few
 * characters of a 74-character alphabet, and how it unpacks them. The packed forms are bit fields
 * inside one integer written in base 74, so many tests read the string back as an integer and look
 * at its bits. The two-character coordinates and one-character speeds instead count steps of 0.1
 * from the lower end of their range. Failure tests capture stderr and compare it after
 * withoutLine(). One test changes the shared ServerParam and puts the old value back.
 */
#include <tulk/common/audio_codec.h>

#include <tulk/common/server_param.h>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

namespace tulk {
namespace {

const AudioCodec & codec()
{
    return AudioCodec::i();
}

// The codec's diagnostic lines start with "audio_codec:<line>"; the line
// number is replaced by "#" so that the rest can be compared literally.
std::string withoutLine(const std::string & text)
{
    // The optional blank lets both "audio_codec:120" and "audio_codec: 120" become
    // "audio_codec:#".
    return std::regex_replace(text, std::regex("audio_codec: ?[0-9]+"), "audio_codec:#");
}

// Decodes a string that is expected to be valid. A failure is recorded but does not stop the
// caller, which then gets -1, a value that no encoded number has.
long long valueOf(const std::string & str)
{
    long long value = -1;
    EXPECT_TRUE(codec().decodeStrToInt64(str, &value)) << str;
    return value;
}

TEST(AudioCodecTest, AlphabetHasSeventyFourCharactersInOrder)
{
    EXPECT_EQ(74, AudioCodec::CHAR_SIZE);
    ASSERT_EQ(74u, AudioCodec::CHAR_SET.size());
    const std::map<char, int> & index = codec().charToIntMap();
    EXPECT_EQ(74u, index.size());
    EXPECT_EQ(0, index.at('0'));
    EXPECT_EQ(10, index.at('a'));
    EXPECT_EQ(36, index.at('A'));
    EXPECT_EQ(62, index.at(' '));
    EXPECT_EQ(73, index.at('_'));
    // The failure tests below use the double quote as their unsupported character, so it has to
    // stay outside the alphabet.
    EXPECT_EQ(0u, index.count('"'));
    // The map must be the exact inverse of CHAR_SET. Together with its size of 74 this also shows
    // that no character occurs twice.
    for (int i = 0; i < AudioCodec::CHAR_SIZE; ++i) {
        EXPECT_EQ(i, index.at(AudioCodec::CHAR_SET[i]));
    }
}

TEST(AudioCodecTest, BitMasksHoldTheLowBits)
{
    // A mask of n bits is 2^n - 1, the largest value a field of that width can hold: nine bits
    // give 512 - 1 = 511.
    EXPECT_EQ(1u, AudioCodec::MASK_1);
    EXPECT_EQ(7u, AudioCodec::MASK_3);
    EXPECT_EQ(511u, AudioCodec::MASK_9);
    EXPECT_EQ(2147483647u, AudioCodec::MASK_31);
    EXPECT_EQ(4294967295u, AudioCodec::MASK_32);
}

TEST(AudioCodecTest, EncodesBase74IntegersMostSignificantFirst)
{
    struct Case {
        long long value;
        int len;
        const char * expected;
    };
    // 74 is 1 * 74 + 0 and gives "10"; 405223 is 74^3 - 1, three times the highest digit. Short
    // values are padded with '0' to the requested length.
    const Case cases[] = {
        {0, 3, "000"}, {73, 1, "_"}, {74, 2, "10"}, {75, 2, "11"}, {405223, 3, "___"},
    };
    for (const Case & c : cases) {
        // The "x" already in the string shows that the encoder appends and does not overwrite.
        std::string s = "x";
        EXPECT_TRUE(codec().encodeInt64ToStr(c.value, c.len, s)) << c.value;
        EXPECT_EQ(std::string("x") + c.expected, s);
    }
}

TEST(AudioCodecTest, RejectsValuesThatDoNotFitAndLeavesTheStringAlone)
{
    std::string s = "ab";
    testing::internal::CaptureStderr();
    // Each value is the first one too large for its length: one character ends at 73, three end at
    // 405223.
    EXPECT_FALSE(codec().encodeInt64ToStr(74, 1, s));
    EXPECT_FALSE(codec().encodeInt64ToStr(405224, 3, s));
    EXPECT_EQ(
        "audio_codec:# ***ERROR*** AudioCodec::encodeInt64ToStr. Illegal value. \n"
        "audio_codec:# ***ERROR*** AudioCodec::encodeInt64ToStr. Illegal value. \n",
        withoutLine(testing::internal::GetCapturedStderr()));
    EXPECT_EQ("ab", s);
}

TEST(AudioCodecTest, NegativeValueIsCaughtAndWritesNothing)
{
    std::string s = "ab";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(codec().encodeInt64ToStr(-1, 3, s));
    const std::string err = withoutLine(testing::internal::GetCapturedStderr());
    // A negative value takes the exception path, not the "Illegal value" one. Only this prefix is
    // compared, because the text after it comes from the exception.
    const std::string expected =
        "audio_codec:# ***ERROR*** AudioCodec::encodeInt64ToStr. Exception caught: ";
    EXPECT_EQ(expected, err.substr(0, expected.size()));
    EXPECT_EQ('\n', err.back());
    EXPECT_EQ("ab", s);
}

TEST(AudioCodecTest, DecodesBase74Integers)
{
    EXPECT_EQ(74, valueOf("10"));
    EXPECT_EQ(0, valueOf("000"));
    EXPECT_EQ(405223, valueOf("___"));
    // A null output pointer is allowed; the call then only tells whether the string is decodable.
    EXPECT_TRUE(codec().decodeStrToInt64("b", nullptr));
}

TEST(AudioCodecTest, DecodeFailuresKeepTheOutput)
{
    // This value has to survive all three failures below.
    long long value = 42;
    testing::internal::CaptureStderr();
    // The empty string is refused without a message, unlike the two failures that follow.
    EXPECT_FALSE(codec().decodeStrToInt64("", &value));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    testing::internal::CaptureStderr();
    EXPECT_FALSE(codec().decodeStrToInt64("a\"b", &value));
    EXPECT_EQ(
        "audio_codec:# ***ERROR*** AudioCodec::decodeStrToInt64."
        " Unexpected communication message. [a\"b]\n",
        withoutLine(testing::internal::GetCapturedStderr()));

    // Eleven digits can exceed 64 bits.
    testing::internal::CaptureStderr();
    // This string stands for 74^11 - 1, about 3.6e20, while a signed 64-bit integer ends near
    // 9.2e18.
    EXPECT_FALSE(codec().decodeStrToInt64("___________", &value));
    EXPECT_EQ(
        "audio_codec:# ***ERROR*** AudioCodec::decodeStrToInt64."
        " Unexpected communication message. [___________]\n",
        withoutLine(testing::internal::GetCapturedStderr()));
    EXPECT_EQ(42, value);
}

TEST(AudioCodecTest, IntegersRoundTripAcrossEveryWidth)
{
    long long capacity = 1;
    for (int len = 1; len <= 9; ++len) {
        // After the multiplication this is 74^len, the first value that no longer fits. At nine
        // digits it is about 6.7e16, still well inside long long.
        capacity *= 74;
        // All samples lie below the capacity even for one digit, where they are 0, 1, 73, 24, 44
        // and 73.
        const long long samples[] = {0, 1, 73, capacity / 3, capacity / 2 + 7, capacity - 1};
        for (long long value : samples) {
            std::string s;
            ASSERT_TRUE(codec().encodeInt64ToStr(value, len, s)) << value;
            ASSERT_EQ(static_cast<std::size_t>(len), s.size());
            EXPECT_EQ(value, valueOf(s));
        }
        std::string s;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(codec().encodeInt64ToStr(capacity, len, s));
        testing::internal::GetCapturedStderr();
    }
    // Covers all 5476 strings of two characters.
    for (long long value = 0; value < 74 * 74; ++value) {
        std::string s;
        ASSERT_TRUE(codec().encodeInt64ToStr(value, 2, s));
        ASSERT_EQ(value, valueOf(s));
    }
}

// Returns the integer inside the three-character form: the x step times 512 plus the y step, nine
// bits each. The result can therefore be compared with ix * 512 + iy.
long long bit18Of(const Vector2D & pos)
{
    std::string s;
    EXPECT_TRUE(codec().encodePosToStr3(pos, s));
    EXPECT_EQ(3u, s.size());
    return valueOf(s);
}

TEST(AudioCodecTest, EighteenBitPositionPacking)
{
    // The grid runs from -52 to 52 in x and from -34 to 34 in y, with steps 0 to 511 on both axes.
    EXPECT_EQ(0, bit18Of(Vector2D(-52.0, -34.0)));
    EXPECT_EQ(511 * 512 + 511, bit18Of(Vector2D(52.0, 34.0)));
    // Positions outside the grid are clamped on each axis separately: x = 80 gives step 511 and y
    // = -90 gives step 0.
    EXPECT_EQ(511 * 512 + 0, bit18Of(Vector2D(80.0, -90.0)));
    // Both products are exactly 255.5 and go to the even neighbour.
    EXPECT_EQ(256 * 512 + 256, bit18Of(Vector2D(0.0, 0.0)));

    std::string s;
    ASSERT_TRUE(codec().encodePosToStr3(Vector2D(0.0, 0.0), s));
    Vector2D pos;
    ASSERT_TRUE(codec().decodeStr3ToPos(s, &pos));
    // The centre does not come back as zero, because it lies between two steps. Step 256 decodes
    // to 256 * 104 / 511 - 52 = 0.1018 in x and to 256 * 68 / 511 - 34 = 0.0665 in y.
    EXPECT_NEAR(0.1018, pos.x, 1.0e-4);
    EXPECT_NEAR(0.0665, pos.y, 1.0e-4);
}

TEST(AudioCodecTest, EighteenBitPositionsRoundTripOverTheWholeGrid)
{
    // Starts from the packed value and not from a position, so there is no rounding loss to allow
    // for: each of the 262144 cells must decode to a point that encodes to the same cell.
    for (int ix = 0; ix < 512; ++ix) {
        for (int iy = 0; iy < 512; ++iy) {
            const int value = ix * 512 + iy;
            std::string s;
            ASSERT_TRUE(codec().encodeInt64ToStr(value, 3, s));
            Vector2D pos;
            ASSERT_TRUE(codec().decodeStr3ToPos(s, &pos));
            ASSERT_EQ(value, bit18Of(pos)) << ix << ' ' << iy;
        }
    }
}

TEST(AudioCodecTest, FixedLengthDecodersCheckTheLengthSilently)
{
    // Distinct starting values, so that a failed decode that wrote to an output would show up.
    Vector2D pos(1.0, 2.0);
    Vector2D vel(3.0, 4.0);
    int unum = 7;
    testing::internal::CaptureStderr();
    // Each decoder gets one string that is a character too short and one that is a character too
    // long.
    EXPECT_FALSE(codec().decodeStr3ToPos("00", &pos));
    EXPECT_FALSE(codec().decodeStr3ToPos("0000", &pos));
    EXPECT_FALSE(codec().decodeStr4ToUnumPos("000", &unum, &pos));
    EXPECT_FALSE(codec().decodeStr4ToUnumPos("00000", &unum, &pos));
    EXPECT_FALSE(codec().decodeStr5ToPosVel("0000", &pos, &vel));
    EXPECT_FALSE(codec().decodeStr5ToPosVel("000000", &pos, &vel));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(7, unum);
    EXPECT_EQ(1.0, pos.x);
    EXPECT_EQ(3.0, vel.x);
    // Null outputs are accepted here, whereas decodeStr5ToPosVel() refuses a null velocity, as
    // checked further down.
    EXPECT_TRUE(codec().decodeStr3ToPos("000", nullptr));
    EXPECT_TRUE(codec().decodeStr4ToUnumPos("0000", nullptr, nullptr));
}

TEST(AudioCodecTest, UniformNumberAndNineteenBitPosition)
{
    std::string s;
    ASSERT_TRUE(codec().encodeUnumPosToStr4(5, Vector2D(0.0, 0.0), s));
    ASSERT_EQ(4u, s.size());
    const long long value = valueOf(s);
    // The uniform number takes the low four bits. Above it come nine bits for y and then ten bits
    // for x, so dividing by 16 and by 512 leaves the x step.
    EXPECT_EQ(5, value % 16);
    // 52.5 * 1023 / 105 lies just below 511.5.
    EXPECT_EQ(511, (value / 16) / 512);
    int unum = 0;
    Vector2D pos;
    ASSERT_TRUE(codec().decodeStr4ToUnumPos(s, &unum, &pos));
    EXPECT_EQ(5, unum);
    // Step 511 of 1023 decodes to 511 * 105 / 1023 - 52.5 = -0.0513.
    EXPECT_NEAR(-0.0513, pos.x, 1.0e-4);

    std::string untouched = "z";
    testing::internal::CaptureStderr();
    // Only 1 to 11 are accepted. The numbers on either side are refused without a message and
    // nothing is appended.
    EXPECT_FALSE(codec().encodeUnumPosToStr4(0, Vector2D(), untouched));
    EXPECT_FALSE(codec().encodeUnumPosToStr4(12, Vector2D(), untouched));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ("z", untouched);
}

TEST(AudioCodecTest, NineteenBitPositionsRoundTripOverTheWholeGrid)
{
    for (int ix = 0; ix < 1024; ++ix) {
        for (int iy = 0; iy < 512; ++iy) {
            const int bits = ix * 512 + iy;
            // Runs through 1 to 11 along with the cells, since the encoder refuses other numbers:
            // bits 10 gives 11 and bits 11 gives 1 again.
            const int unum = 1 + (bits % 11);
            std::string s;
            ASSERT_TRUE(codec().encodeInt64ToStr(bits * 16LL + unum, 4, s));
            int decoded_unum = 0;
            Vector2D pos;
            ASSERT_TRUE(codec().decodeStr4ToUnumPos(s, &decoded_unum, &pos));
            std::string again;
            ASSERT_TRUE(codec().encodeUnumPosToStr4(decoded_unum, pos, again));
            ASSERT_EQ(s, again) << ix << ' ' << iy;
        }
    }
}

TEST(AudioCodecTest, PositionAndVelocityPacking)
{
    // Velocities are scaled by this server parameter, so the test takes the current value instead
    // of a constant.
    const double m = ServerParam::i().ballSpeedMax();
    std::string s;
    ASSERT_TRUE(codec().encodePosVelToStr5(Vector2D(-60.0, -40.0), Vector2D(m, -m), s));
    ASSERT_EQ(5u, s.size());
    const long long value = valueOf(s);
    // The low twelve bits hold the velocity, six for x and six for y, with the 19-bit position
    // above them. A component equal to m is step 63 and -m is step 0; the position beyond the
    // corner is clamped to 0.
    EXPECT_EQ(63, (value >> 6) & 63);
    EXPECT_EQ(0, value & 63);
    EXPECT_EQ(0, value >> 12);

    Vector2D pos;
    Vector2D vel;
    ASSERT_TRUE(codec().decodeStr5ToPosVel(s, &pos, &vel));
    EXPECT_DOUBLE_EQ(-52.5, pos.x);
    EXPECT_DOUBLE_EQ(-34.0, pos.y);
    EXPECT_NEAR(m, vel.x, 1.0e-9);
    EXPECT_NEAR(-m, vel.y, 1.0e-9);
}

TEST(AudioCodecTest, PositionAndVelocityRoundTripOverEveryVelocityStep)
{
    // Both ends of the 19-bit range and some values between them. 262143 is 511 * 512 + 511, the
    // last cell before the x step reaches 512.
    const int positions[] = {0, 1, 262143, 300000, 524287};
    for (int p : positions) {
        for (int ivx = 0; ivx < 64; ++ivx) {
            for (int ivy = 0; ivy < 64; ++ivy) {
                // The same layout as above: position times 4096, plus the x velocity step times
                // 64, plus the y velocity step.
                const long long value = (p * 64LL + ivx) * 64 + ivy;
                std::string s;
                ASSERT_TRUE(codec().encodeInt64ToStr(value, 5, s));
                Vector2D pos;
                Vector2D vel;
                ASSERT_TRUE(codec().decodeStr5ToPosVel(s, &pos, &vel));
                std::string again;
                ASSERT_TRUE(codec().encodePosVelToStr5(pos, vel, again));
                ASSERT_EQ(s, again) << p << ' ' << ivx << ' ' << ivy;
            }
        }
    }
}

TEST(AudioCodecTest, DegenerateBallSpeedMaxStillPacksThePosition)
{
    // ServerParam is shared by the whole process, so the value is kept here and restored at the
    // end for the tests that run later.
    const double saved = ServerParam::i().ballSpeedMax();
    // None of these values gives a usable scale for the velocity. The calls must still succeed and
    // keep the position, while the decoded velocity is left unchecked.
    for (const char * value : {"0", "-1", "nan"}) {
        const std::string msg = std::string("(server_param (ball_speed_max ") + value + "))";
        ASSERT_TRUE(ServerParam::instance().parse(msg.c_str(), 9.0)) << value;
        std::string s;
        ASSERT_TRUE(codec().encodePosVelToStr5(Vector2D(-52.5, -34.0), Vector2D(0.5, -0.5), s))
            << value;
        ASSERT_EQ(5u, s.size());
        // Shifting by twelve drops the velocity bits, so only the position is compared; the corner
        // (-52.5, -34) is cell 0.
        EXPECT_EQ(0, valueOf(s) >> 12) << value;
        Vector2D pos;
        Vector2D vel;
        ASSERT_TRUE(codec().decodeStr5ToPosVel(s, &pos, &vel)) << value;
        EXPECT_DOUBLE_EQ(-52.5, pos.x);
        EXPECT_DOUBLE_EQ(-34.0, pos.y);
    }
    const std::string restore = "(server_param (ball_speed_max " + std::to_string(saved) + "))";
    ASSERT_TRUE(ServerParam::instance().parse(restore.c_str(), 9.0));
    EXPECT_DOUBLE_EQ(saved, ServerParam::i().ballSpeedMax());
}

TEST(AudioCodecTest, FiveCharactersBeyondThirtyOneBitsAreRejected)
{
    std::string s;
    // 2147483648 is 2^31, one more than 31 bits can hold, yet below 74^5 = 2219006624. It
    // therefore fits into five characters, and the decoder has to check the range itself.
    ASSERT_TRUE(codec().encodeInt64ToStr(2147483648LL, 5, s));
    Vector2D pos(1.0, 1.0);
    Vector2D vel(2.0, 2.0);
    EXPECT_FALSE(codec().decodeStr5ToPosVel(s, &pos, &vel));
    // The string is valid and only the velocity pointer is null, so the whole call fails and the
    // position stays untouched too.
    EXPECT_FALSE(codec().decodeStr5ToPosVel("00000", &pos, nullptr));
    EXPECT_EQ(1.0, pos.x);
    EXPECT_EQ(2.0, vel.x);
}

TEST(AudioCodecTest, TwoCharacterCoordinates)
{
    EXPECT_EQ("00", codec().encodeCoordToStr2(-57.5, 57.5));
    // The low digit comes first, unlike in encodeInt64ToStr(). 57.5 lies 115 above the lower end,
    // which is 1150 steps of 0.1; 1150 = 15 * 74 + 40, so 'E' (40) is followed by 'f' (15).
    EXPECT_EQ("Ef", codec().encodeCoordToStr2(57.5, 57.5));
    // Values outside the range are clamped to its ends, without an error.
    EXPECT_EQ("Ef", codec().encodeCoordToStr2(99.0, 57.5));
    EXPECT_EQ("00", codec().encodeCoordToStr2(-99.0, 57.5));
    EXPECT_DOUBLE_EQ(57.5, codec().decodeStr2ToCoord('E', 'f', 57.5));

    for (double nf : {AudioCodec::X_NORM_FACTOR, AudioCodec::Y_NORM_FACTOR}) {
        // Rounded and not truncated, because 0.1 has no exact binary form and the quotient could
        // fall just below the whole number.
        const int steps = static_cast<int>(std::lrint(2.0 * nf / 0.1));
        for (int i = 0; i <= steps; ++i) {
            // Every v lies on the 0.1 grid, so decoding must return it up to floating-point error,
            // not merely within half a step.
            const double v = i * 0.1 - nf;
            const std::string s = codec().encodeCoordToStr2(v, nf);
            ASSERT_EQ(2u, s.size());
            EXPECT_NEAR(v, codec().decodeStr2ToCoord(s[0], s[1], nf), 1.0e-9);
        }
    }
}

TEST(AudioCodecTest, TwoCharacterCoordinateFailures)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(AudioCodec::ERROR_VALUE, codec().decodeStr2ToCoord('0', '"', 57.5));
    // A negative norm factor leaves no valid range, so the result is an empty string and a
    // message.
    EXPECT_EQ("", codec().encodeCoordToStr2(1.0, -1.0));
    EXPECT_EQ(
        "audio_codec:# ***ERROR*** AudioCodec::decodeStr2ToCoord(). Unsupported character [\"]\n"
        "audio_codec:# ***ERROR*** AudioCodec::encodeCoordToStr2."
        " range over. value = 1 norm_factor = -1\n",
        withoutLine(testing::internal::GetCapturedStderr()));
}

TEST(AudioCodecTest, FourCharacterPositions)
{
    // Zero, two opposite corners and a point between them. All lie on the 0.1 grid, which is what
    // permits the tight tolerance below.
    const Vector2D samples[] = {Vector2D(0.0, 0.0), Vector2D(-57.5, -39.0), Vector2D(57.5, 39.0),
                                Vector2D(12.3, -4.5)};
    for (const Vector2D & p : samples) {
        const std::string s = codec().encodePosToStr4(p);
        ASSERT_EQ(4u, s.size());
        const Vector2D back = codec().decodeStr4ToPos(s);
        EXPECT_NEAR(p.x, back.x, 1.0e-9);
        EXPECT_NEAR(p.y, back.y, 1.0e-9);
    }
}

TEST(AudioCodecTest, FourCharacterPositionFailures)
{
    struct Case {
        const char * input;
        const char * expected;
    };
    // Too short a string is refused before any character is looked up. Otherwise x is decoded
    // first, and a bad x ends the call with no message about y.
    const Case cases[] = {
        {"0a", "AudioCodec::decodeStr4ToPos(). message length is too short 0a\n"},
        {"\"000",
         "audio_codec:# ***ERROR*** AudioCodec::decodeStr2ToCoord(). Unsupported character [\"]\n"
         "AudioCodec::decodeStr4ToPos(). Unexpected x value \"000\n"},
        {"00\"0",
         "audio_codec:# ***ERROR*** AudioCodec::decodeStr2ToCoord(). Unsupported character [\"]\n"
         "AudioCodec::decodeStr4ToPos(). Unexpected y value 00\"0\n"},
    };
    for (const Case & c : cases) {
        testing::internal::CaptureStderr();
        const Vector2D pos = codec().decodeStr4ToPos(c.input);
        EXPECT_EQ(c.expected, withoutLine(testing::internal::GetCapturedStderr()));
        // The function returns the position itself, so an invalid vector is the only sign of
        // failure the caller gets.
        EXPECT_FALSE(pos.valid());
    }
}

TEST(AudioCodecTest, OneCharacterSpeeds)
{
    EXPECT_EQ('0', codec().encodeSpeedToChar(-3.0));
    // Speeds outside -3 to 3 are clamped: -9 becomes step 0 and 9 becomes step 60.
    EXPECT_EQ('0', codec().encodeSpeedToChar(-9.0));
    EXPECT_EQ(AudioCodec::CHAR_SET[60], codec().encodeSpeedToChar(9.0));
    for (int i = 0; i <= 60; ++i) {
        // The character index is the number of 0.1 steps above -3, so a speed of 0 has index 30.
        // Only the first 61 of the 74 characters are used.
        const double v = i * 0.1 - 3.0;
        const char ch = codec().encodeSpeedToChar(v);
        EXPECT_EQ(AudioCodec::CHAR_SET[i], ch);
        EXPECT_NEAR(v, codec().decodeCharToSpeed(ch), 1.0e-9);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(AudioCodec::ERROR_VALUE, codec().decodeCharToSpeed('"'));
    EXPECT_EQ("audio_codec:# ***ERROR*** AudioCodec::decodeSpeedL1. Unsupported character [\"]\n",
              withoutLine(testing::internal::GetCapturedStderr()));
}

TEST(AudioCodecTest, OneCharacterRatios)
{
    // The ratio is spread over the whole alphabet, so 0 is the first character and 1 is the last,
    // index 73.
    EXPECT_EQ('_', codec().encodePercentageToChar(1.0));
    EXPECT_EQ('0', codec().encodePercentageToChar(0.0));
    EXPECT_EQ(1.0, codec().decodeCharToPercentage('_'));
    EXPECT_EQ(0.0, codec().decodeCharToPercentage('0'));
    for (int i = 0; i < AudioCodec::CHAR_SIZE; ++i) {
        const char ch = AudioCodec::CHAR_SET[i];
        // Starts from the character, since a ratio between two steps would not come back exactly.
        EXPECT_EQ(ch, codec().encodePercentageToChar(codec().decodeCharToPercentage(ch)));
    }

    testing::internal::CaptureStderr();
    // Unlike speeds, ratios outside 0 to 1 are not clamped; they give '\0' and a message.
    EXPECT_EQ('\0', codec().encodePercentageToChar(1.5));
    EXPECT_EQ('\0', codec().encodePercentageToChar(-0.5));
    EXPECT_EQ('\0', codec().encodePercentageToChar(std::nan("")));
    EXPECT_EQ(AudioCodec::ERROR_VALUE, codec().decodeCharToPercentage('"'));
    const std::string err = withoutLine(testing::internal::GetCapturedStderr());
    // NaN compares false with both limits, so it is caught later, by the check on the index. The
    // number printed there comes from converting NaN and is not portable, so the comparison stops
    // before it.
    const std::string nan_line = "audio_codec:# ***ERROR*** generated illegal index = ";
    EXPECT_EQ(0u, err.find("audio_codec:# ***ERROR*** illegal value range = 1.5\n"
                           "audio_codec:# ***ERROR*** illegal value range = -0.5\n"
                           + nan_line));
    const std::string last =
        "audio_codec:# ***ERROR*** AudioCodec::decodeCharToPercentage."
        " Unsupported character [\"]\n";
    // Compared from the end of the output, which skips the unpredictable index in the line before.
    EXPECT_EQ(last, err.substr(err.size() - last.size()));
}

TEST(AudioCodecTest, UniformNumbersAsOneCharacter)
{
    // The character for a number stands at position unum - 1, so 10 is 'A' and 11 is 'B'.
    const char * const expected = "123456789AB";
    for (int unum = 1; unum <= 11; ++unum) {
        EXPECT_EQ(expected[unum - 1], AudioCodec::unum2hex(unum));
        EXPECT_EQ(unum, AudioCodec::hex2unum(expected[unum - 1]));
    }
    EXPECT_EQ('\0', AudioCodec::unum2hex(0));
    EXPECT_EQ('\0', AudioCodec::unum2hex(12));
    // 'C' would be 12 and '0' would be 0, both outside 1 to 11. Lower case is refused as well,
    // although 'B' is valid.
    EXPECT_EQ(-1, AudioCodec::hex2unum('C'));
    EXPECT_EQ(-1, AudioCodec::hex2unum('0'));
    EXPECT_EQ(-1, AudioCodec::hex2unum('b'));
}

}  // namespace
}  // namespace tulk
