// A point or displacement on the field, in metres (velocities in metres
// per cycle). An unknown position is stored as INVALIDATED, both
// coordinates set to ERROR_VALUE. A plain value with no dynamic memory.
#ifndef TULK_GEOM_VECTOR_2D_H
#define TULK_GEOM_VECTOR_2D_H

#include <tulk/geom/angle_deg.h>

#include <cfloat>
#include <cmath>

namespace tulk {

// Methods returning a non-const reference change this vector and allow chaining; those returning a
// vector by value leave it alone. The arithmetic does not test valid().
class Vector2D {
public:
    // Constant-initialised, so static objects of other files may use them.
    static constexpr double ERROR_VALUE = DBL_MAX;
    static const Vector2D INVALIDATED;

    double x;
    double y;

    constexpr Vector2D() : x(0.0), y(0.0) {}
    constexpr Vector2D(double xx, double yy) : x(xx), y(yy) {}

    // The comparison is exact, so one marked coordinate makes the vector invalid, but arithmetic
    // can lose the mark: halving INVALIDATED gives a vector that passes as valid. Test before
    // calculating.
    bool valid() const { return x != ERROR_VALUE && y != ERROR_VALUE; }
    Vector2D & assign(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }
    Vector2D & setPolar(double len, const AngleDeg & dir)
    {
        return assign(len * dir.cos(), len * dir.sin());
    }
    Vector2D & invalidate() { return assign(ERROR_VALUE, ERROR_VALUE); }

    // Saves the square root when lengths are only compared. For INVALIDATED the squares overflow
    // to infinity.
    double r2() const { return x * x + y * y; }
    double r() const { return std::sqrt(r2()); }
    double length() const { return r(); }
    // atan2 takes y first. It gives 0 for (0, 0), so a zero vector has direction 0.
    AngleDeg th() const { return AngleDeg(AngleDeg::atan2_deg(y, x)); }
    AngleDeg dir() const { return th(); }
    Vector2D abs() const { return Vector2D(std::fabs(x), std::fabs(y)); }
    double absX() const { return std::fabs(x); }
    double absY() const { return std::fabs(y); }

    Vector2D & add(double dx, double dy) { return assign(x + dx, y + dy); }
    const Vector2D & operator+() const { return *this; }
    Vector2D operator-() const { return Vector2D(-x, -y); }
    // The components are passed by value, so v += v doubles v correctly.
    Vector2D & operator+=(const Vector2D & v) { return add(v.x, v.y); }
    Vector2D & operator-=(const Vector2D & v) { return add(-v.x, -v.y); }
    Vector2D & operator*=(double s) { return assign(x * s, y * s); }
    // A zero divisor is not caught and gives infinite or NaN coordinates.
    Vector2D & operator/=(double s) { return assign(x / s, y / s); }

    // Two INVALIDATED points are 0 apart, so a small distance does not prove that either is known.
    double dist2(const Vector2D & p) const { return (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y); }
    double dist(const Vector2D & p) const { return std::sqrt(dist2(p)); }

    // Scales to the given length; a zero vector stays zero.
    Vector2D & setLength(double len);
    // The length is set on a temporary copy, and the result is copied out before that temporary
    // ends.
    Vector2D setLengthVector(double len) const { return Vector2D(*this).setLength(len); }
    Vector2D & normalize() { return setLength(1.0); }
    // The result has length 1, except that a zero vector comes back as zero.
    Vector2D norm() const { return setLengthVector(1.0); }

    Vector2D & rotate(double deg);
    Vector2D & rotate(const AngleDeg & a) { return rotate(a.degree()); }
    Vector2D rotatedVector(double deg) const { return Vector2D(*this).rotate(deg); }
    Vector2D rotatedVector(const AngleDeg & a) const { return Vector2D(*this).rotate(a); }
    // r() is evaluated before setPolar overwrites the coordinates, so the length is kept.
    Vector2D & setDir(const AngleDeg & dir) { return setPolar(r(), dir); }

    // Zero for perpendicular vectors, negative when they point more than 90 degrees apart.
    double innerProduct(const Vector2D & v) const { return x * v.x + y * v.y; }
    // Positive when v lies less than half a turn ahead in the direction of increasing angle: (1,
    // 0) with (0, 1) gives 1, the reverse order -1.
    double outerProduct(const Vector2D & v) const { return x * v.y - y * v.x; }

    static double inner_product(const Vector2D & a, const Vector2D & b)
    {
        return a.innerProduct(b);
    }
    static double outer_product(const Vector2D & a, const Vector2D & b)
    {
        return a.outerProduct(b);
    }
    // A negative len gives the opposite direction.
    static Vector2D polar2vector(double len, const AngleDeg & dir)
    {
        return Vector2D(len * dir.cos(), len * dir.sin());
    }
    static Vector2D from_polar(double len, const AngleDeg & dir) { return polar2vector(len, dir); }
};

inline Vector2D operator+(const Vector2D & a, const Vector2D & b)
{
    return Vector2D(a.x + b.x, a.y + b.y);
}

inline Vector2D operator-(const Vector2D & a, const Vector2D & b)
{
    return Vector2D(a.x - b.x, a.y - b.y);
}

inline Vector2D operator*(const Vector2D & v, double s)
{
    return Vector2D(v.x * s, v.y * s);
}

inline Vector2D operator/(const Vector2D & v, double s)
{
    return Vector2D(v.x / s, v.y / s);
}

}  // namespace tulk

#endif
