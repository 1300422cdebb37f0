// The say code of the practice server's players: the fixed points of the
// protocol's packings, and agreement with the library's decoder, which was
// written apart from it.

#include "tools/practice_server/say_code.h"

#include <tulk/common/audio_codec.h>
#include <tulk/common/server_param.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using tulk::Vector2D;

const double SPEED_MAX = 3.0;

TEST(SayCode, DigitsAndLetters)
{
    EXPECT_EQ(practice::sayDigits(0, 3), "000");
    EXPECT_EQ(practice::sayDigits(73, 1), "_");
    EXPECT_EQ(practice::sayDigits(74, 2), "10");
    EXPECT_EQ(practice::sayDigits(74LL * 74 * 74 - 1, 3), "___");
    EXPECT_EQ(practice::sayLetter(10), 'a');
    EXPECT_EQ(practice::sayLetter(36), 'A');
    EXPECT_EQ(practice::sayLetter(62), ' ');
    EXPECT_EQ(practice::sayRatio(0.0), '0');
    EXPECT_EQ(practice::sayRatio(1.0), '_');
    // 36.5 steps round to the even neighbour.
    EXPECT_EQ(practice::sayRatio(0.5), 'A');
}

TEST(SayCode, PackingsAtTheEdgesAndTheCentre)
{
    EXPECT_EQ(practice::packPosition18(Vector2D(-52.0, -34.0)), 0);
    EXPECT_EQ(practice::packPosition18(Vector2D(60.0, 40.0)), 511 * 512 + 511);
    // Both products are exactly 255.5: halves round to even.
    EXPECT_EQ(practice::packPosition18(Vector2D(0.0, 0.0)), 256 * 512 + 256);
    // 52.5 x 1023/105 is just below 511.5.
    EXPECT_EQ(practice::packPosition19(Vector2D(0.0, 0.0)) / 512, 511);
    const long long v =
        practice::packPosVel31(Vector2D(0.0, 0.0), Vector2D(SPEED_MAX, -SPEED_MAX), SPEED_MAX);
    EXPECT_EQ((v >> 6) & 63, 63);
    EXPECT_EQ(v & 63, 0);
    // The far corner at full speed backwards: the ball item of a recorded
    // say message.
    EXPECT_EQ(practice::sayPosVel(Vector2D(-52.5, -34.0), Vector2D(-3.0, -3.0), SPEED_MAX),
              "00000");
}

TEST(SayCode, TheLibrarysDecoderReadsWhatThePlayersWrite)
{
    const tulk::AudioCodec & codec = tulk::AudioCodec::i();
    const double speed_max = tulk::ServerParam::i().ballSpeedMax();
    const Vector2D points[] = {Vector2D(0.0, 0.0), Vector2D(-51.3, 33.1), Vector2D(17.77, -8.2),
                               Vector2D(52.5, -34.0), Vector2D(-3.14, 0.05)};
    const Vector2D vel(1.23, -2.5);
    for (const Vector2D & p : points) {
        Vector2D pos;
        Vector2D got_vel;
        ASSERT_TRUE(
            codec.decodeStr5ToPosVel(practice::sayPosVel(p, vel, speed_max), &pos, &got_vel));
        EXPECT_NEAR(pos.x, p.x, 0.06);
        EXPECT_NEAR(pos.y, p.y, 0.07);
        EXPECT_NEAR(got_vel.x, vel.x, 0.05);
        EXPECT_NEAR(got_vel.y, vel.y, 0.05);
        int unum = 0;
        ASSERT_TRUE(codec.decodeStr4ToUnumPos(practice::sayUnumPosition(7, p), &unum, &pos));
        EXPECT_EQ(unum, 7);
        EXPECT_NEAR(pos.x, std::max(-52.5, std::min(52.5, p.x)), 0.06);
        ASSERT_TRUE(codec.decodeStr3ToPos(practice::sayPosition(p), &pos));
        EXPECT_NEAR(pos.x, std::max(-52.0, std::min(52.0, p.x)), 0.11);
        EXPECT_NEAR(pos.y, p.y, 0.07);
    }
}

}  // namespace
