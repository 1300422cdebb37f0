/*
 * Checks an angle type that works in degrees and brings its value back into [-180, 180] after
 * construction, assignment and arithmetic. Both ends of that range are kept as they are, so one
 * direction has two names, and the arc functions have to treat -180 and 180 alike. The tests share
 * no state; several run a table of cases and print the inputs of a case that fails. The functions
 * for sine and cosine bounds write through two pointers and report a bad margin on the error
 * stream.
 */
#include <tulk/geom/angle_deg.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace tulk {
namespace {

TEST(AngleDegTest, NormalisesToTheClosedRange)
{
    // Odd half turns keep the sign of the input: 540 - 360 = 180, but -540 + 360 = -180. Other
    // values lose whole turns, as in 725 - 720 = 5 and 181 - 360 = -179.
    const struct {
        double in;
        double out;
    } cases[] = {
        {540.0, 180.0},  {-540.0, -180.0}, {180.0, 180.0}, {-180.0, -180.0}, {181.0, -179.0},
        {-181.0, 179.0}, {725.0, 5.0},     {-725.0, -5.0}, {360.0, 0.0},     {-360.0, 0.0},
        {720.0, 0.0},    {0.0, 0.0},       {90.0, 90.0},
    };
    for (const auto & c : cases) {
        EXPECT_DOUBLE_EQ(c.out, AngleDeg(c.in).degree()) << c.in;
        EXPECT_DOUBLE_EQ(c.out, AngleDeg::normalize_angle(c.in)) << c.in;
    }
    EXPECT_DOUBLE_EQ(0.0, AngleDeg().degree());
}

TEST(AngleDegTest, ArithmeticKeepsTheRange)
{
    // Each step starts from the wrapped result of the one before: 190 becomes -170, -200 becomes
    // 160, 320 becomes -40, and -40 / -0.1 = 400 becomes 40.
    AngleDeg a(170.0);
    a += 20.0;
    EXPECT_DOUBLE_EQ(-170.0, a.degree());
    a -= AngleDeg(30.0);
    EXPECT_DOUBLE_EQ(160.0, a.degree());
    a *= 2.0;
    EXPECT_DOUBLE_EQ(-40.0, a.degree());
    a /= -0.1;
    EXPECT_DOUBLE_EQ(40.0, a.degree());
    EXPECT_DOUBLE_EQ(-40.0, (-a).degree());
    EXPECT_DOUBLE_EQ(-150.0, (AngleDeg(100.0) + AngleDeg(110.0)).degree());
    a = 400.0;
    EXPECT_DOUBLE_EQ(40.0, a.degree());
}

TEST(AngleDegTest, TrigonometryInDegrees)
{
    EXPECT_NEAR(0.5, AngleDeg(30.0).sin(), 1e-12);
    EXPECT_NEAR(0.5, AngleDeg(60.0).cos(), 1e-12);
    EXPECT_NEAR(1.0, AngleDeg(45.0).tan(), 1e-12);
    EXPECT_DOUBLE_EQ(135.0, AngleDeg(-135.0).abs());
    EXPECT_NEAR(M_PI / 2.0, AngleDeg(90.0).radian(), 1e-12);
    // The signs of both arguments count: their quotient alone is 1, which would give 45.
    EXPECT_NEAR(-135.0, AngleDeg::atan2_deg(-1.0, -1.0), 1e-12);
    EXPECT_NEAR(45.0, AngleDeg::atan_deg(1.0), 1e-12);
    EXPECT_NEAR(60.0, AngleDeg::acos_deg(0.5), 1e-12);
    EXPECT_NEAR(-30.0, AngleDeg::asin_deg(-0.5), 1e-12);
    EXPECT_NEAR(180.0, AngleDeg::rad2deg(M_PI), 1e-12);
    EXPECT_NEAR(M_PI, AngleDeg::deg2rad(180.0), 1e-12);
}

TEST(AngleDegTest, InverseFunctionsTakeRoundingPastOneAtTheEnds)
{
    // std::acos and std::asin return NaN for arguments past 1 or -1, which rounding can produce,
    // so such values must be taken as the end itself.
    EXPECT_DOUBLE_EQ(0.0, AngleDeg::acos_deg(1.0 + 1e-12));
    EXPECT_DOUBLE_EQ(180.0, AngleDeg::acos_deg(-1.0 - 1e-12));
    EXPECT_DOUBLE_EQ(90.0, AngleDeg::asin_deg(1.0 + 1e-12));
}

TEST(AngleDegTest, IsWithinFollowsTheArcOfIncreasingAngle)
{
    // The arc runs from left to right with growing angle, ends included, and may cross the half
    // turn. From 10 to 0 it covers 350 degrees by way of 180, so 5 lies outside. An arc from -180
    // to -180 has no width but still holds 180.
    const struct {
        double left;
        double right;
        double angle;
        bool within;
    } cases[] = {
        {-10.0, 10.0, 0.0, true},
        {-10.0, 10.0, -10.0, true},
        {-10.0, 10.0, 10.0, true},
        {-10.0, 10.0, 180.0, false},
        {-10.0, 10.0, 11.0, false},
        {170.0, -170.0, 180.0, true},
        {170.0, -170.0, -180.0, true},
        {170.0, -170.0, -175.0, true},
        {170.0, -170.0, 0.0, false},
        {10.0, 0.0, 5.0, false},
        {10.0, 0.0, 180.0, true},
        {0.0, 180.0, 90.0, true},
        {0.0, 180.0, -90.0, false},
        // -180 and 180 name the same direction.
        {-180.0, -90.0, 180.0, true},
        {90.0, 180.0, -180.0, true},
        {-180.0, -180.0, 180.0, true},
        {-180.0, -90.0, 0.0, false},
    };
    for (const auto & c : cases) {
        EXPECT_EQ(c.within, AngleDeg(c.angle).isWithin(c.left, c.right))
            << c.angle << " in [" << c.left << ", " << c.right << "]";
    }
}

TEST(AngleDegTest, BisectHalvesTheArc)
{
    // The midpoint lies on the arc of growing angle, even when that is the longer way round: from
    // 50 to 10 is 320 degrees, and 50 + 160 = 210 wraps to -150.
    const struct {
        double left;
        double right;
        double mid;
    } cases[] = {
        {10.0, 50.0, 30.0}, {50.0, 10.0, -150.0}, {-170.0, 170.0, 0.0}, {90.0, 0.0, -135.0},
        {0.0, 180.0, 90.0}, {-180.0, 0.0, -90.0}, {0.0, -180.0, 90.0},  {180.0, 0.0, -90.0},
    };
    for (const auto & c : cases) {
        EXPECT_NEAR(c.mid, AngleDeg::bisect(c.left, c.right).degree(), 1e-9)
            << "bisect(" << c.left << ", " << c.right << ")";
    }
    // The middle may come out as 180 or -180, so only its size is compared.
    EXPECT_NEAR(180.0, AngleDeg::bisect(170.0, -170.0).abs(), 1e-9);
}

TEST(AngleDegTest, SinMinMaxCoversTheExtremesInsideTheRange)
{
    double mn = 0.0;
    double mx = 0.0;
    // The range 60 to 100 holds 90, so the maximum is exactly 1 although neither end reaches it;
    // the minimum is at 60.
    AngleDeg(80.0).sinMinMax(20.0, &mn, &mx);
    EXPECT_DOUBLE_EQ(1.0, mx);
    EXPECT_NEAR(std::sin(M_PI / 3.0), mn, 1e-12);

    // The range -200 to -140 holds no peak of the sine, so both bounds come from its ends.
    AngleDeg(-170.0).sinMinMax(30.0, &mn, &mx);
    EXPECT_NEAR(AngleDeg::sin_deg(-200.0), mx, 1e-12);
    EXPECT_NEAR(AngleDeg::sin_deg(-140.0), mn, 1e-12);

    AngleDeg(0.0).sinMinMax(180.0, &mn, &mx);
    EXPECT_DOUBLE_EQ(-1.0, mn);
    EXPECT_DOUBLE_EQ(1.0, mx);
}

TEST(AngleDegTest, CosMinMaxCoversTheExtremesInsideTheRange)
{
    double mn = 0.0;
    double mx = 0.0;
    // The range 150 to 190 passes 180, where the cosine is -1; of the two ends, 150 has the larger
    // cosine.
    AngleDeg(170.0).cosMinMax(20.0, &mn, &mx);
    EXPECT_DOUBLE_EQ(-1.0, mn);
    EXPECT_NEAR(AngleDeg::cos_deg(150.0), mx, 1e-12);

    AngleDeg(-10.0).cosMinMax(20.0, &mn, &mx);
    EXPECT_DOUBLE_EQ(1.0, mx);
    EXPECT_NEAR(AngleDeg::cos_deg(-30.0), mn, 1e-12);

    AngleDeg(45.0).cosMinMax(0.0, &mn, &mx);
    EXPECT_NEAR(AngleDeg::cos_deg(45.0), mn, 1e-12);
    EXPECT_NEAR(AngleDeg::cos_deg(45.0), mx, 1e-12);
}

TEST(AngleDegTest, BadErrorRangeIsReportedAndGivesTheWholeRange)
{
    const struct {
        bool sine;
        double err;
        const char * line;
    } cases[] = {
        {true, -1.0, "AngleDeg::sinMinMax() invalid error range. -1\n"},
        {false, -1.0, "AngleDeg::cosMinMax() invalid error range. -1\n"},
        {true, 180.5, "AngleDeg::sinMinMax() invalid error range. 180.5\n"},
    };
    for (const auto & c : cases) {
        double mn = 0.0;
        double mx = 0.0;
        // Each case needs its own capture, started before the call, because GetCapturedStderr ends
        // it. The text is compared whole, so any further output fails the test.
        testing::internal::CaptureStderr();
        if (c.sine) {
            AngleDeg(10.0).sinMinMax(c.err, &mn, &mx);
        } else {
            AngleDeg(10.0).cosMinMax(c.err, &mn, &mx);
        }
        EXPECT_EQ(c.line, testing::internal::GetCapturedStderr());
        // A refused margin still sets both outputs, to the widest bounds a sine or cosine can
        // have.
        EXPECT_DOUBLE_EQ(-1.0, mn);
        EXPECT_DOUBLE_EQ(1.0, mx);
    }
}

}  // namespace
}  // namespace tulk
