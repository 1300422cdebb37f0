/*
 * Checks the conversions between host values and the 16-bit and 32-bit big-endian integers of the
 * log records. Reals are stored as fixed point, multiplied by 65536 in a 32-bit field and by 16 in
 * a 16-bit one. Expected results are written as byte lists and compared through bytesOf, and
 * fromBytes builds input the same way, so they hold whatever the host's byte order is.
 */
#include <tulk/rcg/util.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace tulk::rcg;

namespace {

// Copies the object's bytes in memory order. They are widened to int so that gtest prints a
// mismatch as plain numbers.
template <typename T>
std::vector<int> bytesOf(const T & value)
{
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    return std::vector<int>(raw, raw + sizeof(T));
}

// The inverse of bytesOf. at() throws if the list is shorter than the type; extra bytes are
// ignored.
template <typename T>
T fromBytes(const std::vector<int> & bytes)
{
    unsigned char raw[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) {
        raw[i] = static_cast<unsigned char>(bytes.at(i));
    }
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
}

}  // namespace

struct LongCase {
    double value;
    std::vector<int> bytes;
};

// For example 1.5 x 65536 = 98304 = 0x00018000, and negative values use two's complement. The
// values are exact in float as well, so both precisions must give the same bytes.
TEST(RcgUtil, RealsToLongFixedPointAreBigEndian)
{
    const LongCase cases[] = {
        {1.5, {0x00, 0x01, 0x80, 0x00}},    {0.0, {0x00, 0x00, 0x00, 0x00}},
        {-1.0, {0xff, 0xff, 0x00, 0x00}},   {1.0 / 65536.0, {0x00, 0x00, 0x00, 0x01}},
        {-100.0, {0xff, 0x9c, 0x00, 0x00}},
    };
    for (const LongCase & c : cases) {
        EXPECT_EQ(c.bytes, bytesOf(hdtonl(c.value))) << c.value;
        EXPECT_EQ(c.bytes, bytesOf(hftonl(static_cast<float>(c.value)))) << c.value;
        EXPECT_DOUBLE_EQ(c.value, nltohd(fromBytes<Int32>(c.bytes)));
        EXPECT_FLOAT_EQ(static_cast<float>(c.value), nltohf(fromBytes<Int32>(c.bytes)));
    }
}

TEST(RcgUtil, LongFixedPointRoundsToNearestEven)
{
    // 0.5 and 1.5 steps of 1/65536 are ties.
    EXPECT_EQ(0, nltohi(hdtonl(0.5 / 65536.0)));
    // nltohi reads the stored integer without scaling, so it shows the number of steps: 1.5 goes
    // to the even 2, and 0.5 to 0 rather than 1.
    EXPECT_EQ(2, nltohi(hdtonl(1.5 / 65536.0)));
    EXPECT_EQ(1, nltohi(hdtonl(0.6 / 65536.0)));
    EXPECT_EQ(-1, nltohi(hdtonl(-0.6 / 65536.0)));
}

TEST(RcgUtil, RealsToShortFixedPoint)
{
    // 2.5 x 16 = 40 = 0x28, and below -1.0 x 16 = -16 = 0xfff0.
    EXPECT_EQ((std::vector<int>{0x00, 0x28}), bytesOf(hdtons(2.5)));
    EXPECT_EQ((std::vector<int>{0x00, 0x28}), bytesOf(hftons(2.5f)));
    EXPECT_DOUBLE_EQ(2.5, nstohd(fromBytes<Int16>({0x00, 0x28})));
    EXPECT_FLOAT_EQ(2.5f, nstohf(fromBytes<Int16>({0x00, 0x28})));
    EXPECT_EQ((std::vector<int>{0xff, 0xf0}), bytesOf(hdtons(-1.0)));
    EXPECT_DOUBLE_EQ(-1.0, nstohd(hdtons(-1.0)));
    // 3000 x 16 does not fit in 16 bits: the value is not restored.
    EXPECT_NE(3000.0, nstohd(hdtons(3000.0)));
}

TEST(RcgUtil, IntegersKeepTheirLowBits)
{
    // 70000 - 65536 = 4464 = 0x1170: higher bits are dropped without a report.
    EXPECT_EQ((std::vector<int>{0x11, 0x70}), bytesOf(hitons(70000)));
    EXPECT_EQ(4464, nstohi(hitons(70000)));
    EXPECT_EQ(-1, nstohi(hitons(-1)));
    EXPECT_EQ(-32768, nstohi(hitons(-32768)));
    EXPECT_EQ(32767, nstohi(hitons(32767)));
    EXPECT_EQ((std::vector<int>{0x00, 0x01, 0x00, 0x02}), bytesOf(hitonl(65538)));
    EXPECT_EQ(-7, nltohi(hitonl(-7)));
}

TEST(RcgUtil, BooleansAreOneOrZero)
{
    EXPECT_EQ((std::vector<int>{0x00, 0x01}), bytesOf(hbtons(true)));
    EXPECT_EQ((std::vector<int>{0x00, 0x00}), bytesOf(hbtons(false)));
    // Reading accepts any bit pattern other than zero as true, including one set only in the high
    // byte.
    EXPECT_TRUE(nstohb(fromBytes<Int16>({0x01, 0x00})));
    EXPECT_TRUE(nstohb(fromBytes<Int16>({0xff, 0xff})));
    EXPECT_FALSE(nstohb(fromBytes<Int16>({0x00, 0x00})));
}

TEST(RcgUtil, FixedPointMovesBetweenWidths)
{
    // Widening multiplies the stored 40 by 4096, the ratio of the two scales. Narrowing below
    // turns 1.01 into 16.16 steps, which are stored as 16.
    EXPECT_DOUBLE_EQ(2.5, nltohd(nstonl(hdtons(2.5))));
    EXPECT_DOUBLE_EQ(-3.25, nstohd(nltons(hdtonl(-3.25))));
    // A 32-bit value finer than 1/16 is rounded to the 16-bit grid.
    EXPECT_DOUBLE_EQ(1.0, nstohd(nltons(hdtonl(1.01))));
}

// The field's width and the value's type together select the conversion: 1.5 in a 32-bit field is
// scaled to 98304, while the integer 70000 is stored as it is. A field must therefore be read with
// the kind of type it was written with.
TEST(RcgUtil, FieldConversionFollowsWidthAndValueType)
{
    Int32 wide = 0;
    Int16 narrow = 0;
    double real = 0.0;
    int integer = 0;
    bool flag = false;

    putField(wide, 1.5);
    EXPECT_EQ(bytesOf(hdtonl(1.5)), bytesOf(wide));
    getField(wide, real);
    EXPECT_DOUBLE_EQ(1.5, real);

    putField(wide, 70000);
    EXPECT_EQ(bytesOf(hitonl(70000)), bytesOf(wide));
    getField(wide, integer);
    EXPECT_EQ(70000, integer);

    putField(narrow, -5);
    EXPECT_EQ(bytesOf(hitons(-5)), bytesOf(narrow));
    getField(narrow, integer);
    EXPECT_EQ(-5, integer);

    putField(narrow, true);
    EXPECT_EQ(bytesOf(hbtons(true)), bytesOf(narrow));
    getField(narrow, flag);
    EXPECT_TRUE(flag);
}
