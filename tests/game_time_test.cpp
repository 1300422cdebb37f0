/*
 * Checks the equality and printed form of the two-part game time, and the clamping helper min_max.
 */
#include <tulk/game_time.h>
#include <tulk/types.h>

#include <gtest/gtest.h>

#include <sstream>

namespace tulk {
namespace {

TEST(GameTimeTest, EqualOnlyWhenBothPartsAreEqual)
{
    EXPECT_EQ(GameTime(100, 2), GameTime(100, 2));
    EXPECT_NE(GameTime(100, 2), GameTime(100, 1));
    EXPECT_NE(GameTime(101, 2), GameTime(100, 2));
}

TEST(GameTimeTest, PrintsAsCycleAndStopped)
{
    // assign replaces both parts, so nothing of -1 remains; addStopped then raises the second part
    // from 0 to 3.
    GameTime t(-1, 0);
    t.assign(120, 0);
    t.addStopped(3);
    std::ostringstream os;
    os << t;
    EXPECT_EQ("[120, 3]", os.str());
}

TEST(MinMaxTest, ClampsToTheClosedRange)
{
    // The value is the middle argument, between its bounds.
    EXPECT_EQ(1.0, min_max(1.0, 0.5, 2.0));
    EXPECT_EQ(2.0, min_max(1.0, 2.5, 2.0));
    EXPECT_EQ(1.5, min_max(1.0, 1.5, 2.0));
}

}  // namespace
}  // namespace tulk
