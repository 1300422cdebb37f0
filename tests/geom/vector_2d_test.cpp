/*
 * Checks a plane vector with public coordinates: its error marker, lengths, directions, operators,
 * polar forms and products. Some methods change the vector in place, such as rotate and setLength,
 * while their counterparts rotatedVector and setLengthVector return a new one. Results that pass
 * through trigonometry or a change of length are compared with a tolerance of 1e-12.
 */
#include <tulk/geom/vector_2d.h>

#include <gtest/gtest.h>

#include <cfloat>

namespace tulk {
namespace {

TEST(Vector2DTest, ValidOnlyWhenNeitherCoordinateIsTheErrorValue)
{
    EXPECT_EQ(DBL_MAX, Vector2D::ERROR_VALUE);
    EXPECT_FALSE(Vector2D::INVALIDATED.valid());
    EXPECT_FALSE(Vector2D(Vector2D::ERROR_VALUE, 0.0).valid());
    EXPECT_FALSE(Vector2D(0.0, Vector2D::ERROR_VALUE).valid());
    // The marker is DBL_MAX with its sign, so the negative extreme is still an ordinary
    // coordinate.
    EXPECT_TRUE(Vector2D(-DBL_MAX, 3.0).valid());

    Vector2D v(1.0, 2.0);
    v.invalidate();
    EXPECT_EQ(Vector2D::ERROR_VALUE, v.x);
    EXPECT_EQ(Vector2D::ERROR_VALUE, v.y);
    EXPECT_EQ(0.0, Vector2D().x);
    EXPECT_EQ(0.0, Vector2D().y);
}

TEST(Vector2DTest, LengthDirectionAndDistance)
{
    const Vector2D v(-3.0, 4.0);
    EXPECT_DOUBLE_EQ(25.0, v.r2());
    EXPECT_DOUBLE_EQ(5.0, v.r());
    EXPECT_DOUBLE_EQ(5.0, v.length());
    // atan2_deg takes y before x.
    EXPECT_NEAR(AngleDeg::atan2_deg(4.0, -3.0), v.th().degree(), 1e-12);
    EXPECT_DOUBLE_EQ(-90.0, Vector2D(0.0, -2.0).dir().degree());
    EXPECT_DOUBLE_EQ(3.0, v.abs().x);
    EXPECT_DOUBLE_EQ(3.0, v.absX());
    EXPECT_DOUBLE_EQ(4.0, v.absY());
    EXPECT_DOUBLE_EQ(25.0, v.dist2(Vector2D(0.0, 0.0)));
    EXPECT_DOUBLE_EQ(5.0, Vector2D(1.0, 1.0).dist(Vector2D(4.0, 5.0)));
}

TEST(Vector2DTest, ArithmeticOperators)
{
    // The vector goes through (4, 1), (3, 0) and (6, 0) to (1.5, 0); add then makes it (2, 1),
    // from which w is (6, 4) - (1, 0).
    Vector2D v(1.0, 2.0);
    v += Vector2D(3.0, -1.0);
    v -= Vector2D(1.0, 1.0);
    v *= 2.0;
    v /= 4.0;
    EXPECT_DOUBLE_EQ(1.5, v.x);
    EXPECT_DOUBLE_EQ(0.0, v.y);
    v.add(0.5, 1.0);
    EXPECT_DOUBLE_EQ(2.0, (-v).x * -1.0);
    EXPECT_DOUBLE_EQ(-1.0, (-v).y);
    EXPECT_DOUBLE_EQ(1.0, (+v).y);
    const Vector2D w = (v + Vector2D(1.0, 1.0)) * 2.0 - Vector2D(2.0, 0.0) / 2.0;
    EXPECT_DOUBLE_EQ(5.0, w.x);
    EXPECT_DOUBLE_EQ(4.0, w.y);
}

TEST(Vector2DTest, PolarFormsAndRotation)
{
    const Vector2D p = Vector2D::polar2vector(2.0, AngleDeg(90.0));
    EXPECT_NEAR(0.0, p.x, 1e-12);
    EXPECT_NEAR(2.0, p.y, 1e-12);
    const Vector2D q = Vector2D::from_polar(2.0, AngleDeg(180.0));
    EXPECT_NEAR(-2.0, q.x, 1e-12);
    EXPECT_NEAR(0.0, q.y, 1e-12);

    Vector2D v;
    v.setPolar(3.0, AngleDeg(-90.0));
    EXPECT_NEAR(-3.0, v.y, 1e-12);

    // assign returns the vector itself, so the rotation acts on v: (1, 0) turns to (0, 1), and a
    // half turn back gives (0, -1).
    v.assign(1.0, 0.0).rotate(90.0);
    EXPECT_NEAR(0.0, v.x, 1e-12);
    EXPECT_NEAR(1.0, v.y, 1e-12);
    v.rotate(AngleDeg(-180.0));
    EXPECT_NEAR(-1.0, v.y, 1e-12);
    const Vector2D r = Vector2D(2.0, 0.0).rotatedVector(AngleDeg(45.0));
    EXPECT_NEAR(std::sqrt(2.0), r.x, 1e-12);
    EXPECT_NEAR(std::sqrt(2.0), r.y, 1e-12);
    EXPECT_NEAR(-2.0, Vector2D(2.0, 0.0).rotatedVector(180.0).x, 1e-12);

    Vector2D d(3.0, 4.0);
    // Only the direction changes; the length of 5 now lies wholly along x.
    d.setDir(AngleDeg(0.0));
    EXPECT_NEAR(5.0, d.x, 1e-12);
    EXPECT_NEAR(0.0, d.y, 1e-12);
}

TEST(Vector2DTest, LengthChangesKeepTheDirection)
{
    Vector2D v(3.0, 4.0);
    const Vector2D u = v.norm();
    EXPECT_NEAR(0.6, u.x, 1e-12);
    EXPECT_NEAR(0.8, u.y, 1e-12);
    const Vector2D w = v.setLengthVector(10.0);
    EXPECT_NEAR(6.0, w.x, 1e-12);
    EXPECT_NEAR(8.0, w.y, 1e-12);
    // setLengthVector must leave its source alone, or the steps below would start from (6, 8).
    EXPECT_DOUBLE_EQ(3.0, v.x);
    v.normalize();
    EXPECT_NEAR(1.0, v.r(), 1e-12);
    v.setLength(2.0);
    EXPECT_NEAR(1.2, v.x, 1e-12);

    // A zero vector has no direction to scale along, and dividing by its length would give NaN, so
    // it has to stay zero.
    Vector2D zero;
    zero.setLength(5.0);
    EXPECT_EQ(0.0, zero.x);
    EXPECT_EQ(0.0, zero.y);
}

TEST(Vector2DTest, Products)
{
    const Vector2D a(1.0, 2.0);
    const Vector2D b(3.0, -4.0);
    // Inner: 1 * 3 + 2 * -4 = -5. Outer: 1 * -4 - 2 * 3 = -10, and swapping the operands turns the
    // sign.
    EXPECT_DOUBLE_EQ(-5.0, a.innerProduct(b));
    EXPECT_DOUBLE_EQ(-10.0, a.outerProduct(b));
    EXPECT_DOUBLE_EQ(-5.0, Vector2D::inner_product(a, b));
    EXPECT_DOUBLE_EQ(10.0, Vector2D::outer_product(b, a));
}

}  // namespace
}  // namespace tulk
