/*
 * Checks that setAngle() gives a face direction equal to body plus neck, normalized to 180 degrees
 * either way and finite for huge inputs.
 */
#include <tulk/coach/global_object.h>

#include <gtest/gtest.h>

#include <cmath>

namespace tulk {
namespace {

TEST(GlobalPlayerObjectTest, FaceIsBodyPlusNeckInRangeForAnyFiniteAngles)
{
    struct Case {
        double body;
        double neck;
        double face;
    };
    // 1e308 + 1e308 overflows to infinity, so the expected value reduces each angle by 360 first.
    // 170 + 30 = 200 becomes -160.
    const Case cases[] = {
        {20.0, 10.0, 30.0},     {170.0, 30.0, -160.0},
        {-170.0, -30.0, 160.0}, {1e308, 1e308, std::remainder(2 * std::fmod(1e308, 360.0), 360.0)},
        {-1e308, 1e308, 0.0},   {1e308, 0.0, std::remainder(std::fmod(1e308, 360.0), 360.0)},
    };
    for (const Case & c : cases) {
        GlobalPlayerObject player;
        player.setAngle(c.body, c.neck);
        EXPECT_TRUE(std::isfinite(player.face().degree())) << c.body << ' ' << c.neck;
        EXPECT_NEAR(c.face, player.face().degree(), 1e-9) << c.body << ' ' << c.neck;
        EXPECT_LE(std::fabs(player.body().degree()), 180.0);
    }
}

}  // namespace
}  // namespace tulk
