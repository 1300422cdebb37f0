// A direction on the field in degrees, measured from +x towards +y. Every
// value is kept in the closed range [-180, 180]: construction, assignment
// and arithmetic all normalise their result, and both ends of the range
// may occur. A plain value with no dynamic memory.
#ifndef TULK_GEOM_ANGLE_DEG_H
#define TULK_GEOM_ANGLE_DEG_H

#include <cmath>

namespace tulk {

class AngleDeg {
public:
    static constexpr double EPSILON = 1.0e-5;
    static constexpr double DEG2RAD = 0.017453292519943295;
    static constexpr double RAD2DEG = 57.29577951308232;

    AngleDeg() : M_degree(0.0) {}
    AngleDeg(double deg) : M_degree(normalize_angle(deg)) {}

    AngleDeg & operator=(double deg)
    {
        M_degree = normalize_angle(deg);
        return *this;
    }

    double degree() const { return M_degree; }
    double abs() const { return std::fabs(M_degree); }
    double radian() const { return M_degree * DEG2RAD; }
    double cos() const { return std::cos(radian()); }
    double sin() const { return std::sin(radian()); }
    double tan() const { return std::tan(radian()); }

    AngleDeg operator-() const { return AngleDeg(-M_degree); }
    AngleDeg & operator+=(const AngleDeg & a) { return *this = M_degree + a.M_degree; }
    AngleDeg & operator+=(double deg) { return *this = M_degree + deg; }
    AngleDeg & operator-=(const AngleDeg & a) { return *this = M_degree - a.M_degree; }
    AngleDeg & operator-=(double deg) { return *this = M_degree - deg; }
    AngleDeg & operator*=(double s) { return *this = M_degree * s; }
    AngleDeg & operator/=(double s) { return *this = M_degree / s; }

    // Whether this angle lies on the arc that turns from left in the
    // direction of increasing angle until right, both ends included.
    bool isWithin(const AngleDeg & left, const AngleDeg & right) const;

    // The least and greatest sine (cosine) over [this - err, this + err].
    // A range outside [0, 180] is reported and gives (-1, 1).
    void sinMinMax(double err, double * minsin, double * maxsin) const;
    void cosMinMax(double err, double * mincos, double * maxcos) const;

    // The direction that halves the arc from left to right, turning in the
    // direction of increasing angle.
    static AngleDeg bisect(const AngleDeg & left, const AngleDeg & right);

    // deg brought into [-180, 180]. Angles already in range, as nearly all
    // are, pass without a call.
    static double normalize_angle(double deg)
    {
        // One test for both ends; NaN fails it as it fails both.
        return std::fabs(deg) <= 180.0 ? deg : normalizeFar(deg);
    }
    static double rad2deg(double rad) { return rad * RAD2DEG; }
    static double deg2rad(double deg) { return deg * DEG2RAD; }
    static double cos_deg(double deg) { return std::cos(deg2rad(deg)); }
    static double sin_deg(double deg) { return std::sin(deg2rad(deg)); }
    static double tan_deg(double deg) { return std::tan(deg2rad(deg)); }
    static double acos_deg(double cosine);
    static double asin_deg(double sine);
    static double atan_deg(double value) { return rad2deg(std::atan(value)); }
    static double atan2_deg(double y, double x) { return rad2deg(std::atan2(y, x)); }

private:
    // normalize_angle for angles out of range, NaN included.
    static double normalizeFar(double deg);
    double M_degree;
};

inline AngleDeg operator+(const AngleDeg & a, const AngleDeg & b)
{
    return AngleDeg(a.degree() + b.degree());
}

inline AngleDeg operator-(const AngleDeg & a, const AngleDeg & b)
{
    return AngleDeg(a.degree() - b.degree());
}

}  // namespace tulk

#endif
