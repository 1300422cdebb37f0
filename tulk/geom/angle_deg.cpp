#include <tulk/geom/angle_deg.h>

#include <tulk/types.h>

#include <algorithm>
#include <iostream>

namespace tulk {

namespace {

// b lies ahead of a when turning from a in the direction of increasing
// angle reaches b in less than half a turn. -180 and 180 are the same
// direction, so a full turn from -180 up to 180 counts as no turn at all.
bool isAhead(double a, double b)
{
    const double d = b - a;
    return (0.0 <= d && d < 180.0) || d < -180.0 || d >= 360.0;
}

// Whether the open interval (low, high) holds x or x shifted by a whole
// turn either way.
bool strictlyInside(double low, double high, double x)
{
    for (double v : {x - 360.0, x, x + 360.0}) {
        if (low < v && v < high) {
            return true;
        }
    }
    return false;
}

// The extremes of a function over [deg - err, deg + err], given the
// function and the angles where it reaches -1 and +1.
void rangeMinMax(const char * name, double deg, double err, double (*f)(double), double at_min,
                 double at_max, double * min_value, double * max_value)
{
    if (err < 0.0 || err > 180.0) {
        std::cerr << "AngleDeg::" << name << "() invalid error range. " << err << std::endl;
        *min_value = -1.0;
        *max_value = 1.0;
        return;
    }
    const double low = deg - err;
    const double high = deg + err;
    double candidates[4] = {f(low), f(high), 0.0, 0.0};
    int n = 2;
    if (strictlyInside(low, high, at_min)) {
        candidates[n++] = -1.0;
    }
    if (strictlyInside(low, high, at_max)) {
        candidates[n++] = 1.0;
    }
    *min_value = *std::min_element(candidates, candidates + n);
    *max_value = *std::max_element(candidates, candidates + n);
}

}  // namespace

double AngleDeg::normalizeFar(double deg)
{
    if (deg < -360.0 || deg > 360.0) {
        deg = std::fmod(deg, 360.0);
    }
    if (deg < -180.0) {
        deg += 360.0;
    }
    if (deg > 180.0) {
        deg -= 360.0;
    }
    return deg;
}

// Rounding can carry a computed cosine or sine just past +-1, where the C
// functions give NaN; such values are taken at the end of the range.
double AngleDeg::acos_deg(double cosine)
{
    return rad2deg(std::acos(min_max(-1.0, cosine, 1.0)));
}

double AngleDeg::asin_deg(double sine)
{
    return rad2deg(std::asin(min_max(-1.0, sine, 1.0)));
}

bool AngleDeg::isWithin(const AngleDeg & left, const AngleDeg & right) const
{
    const double l = left.M_degree;
    const double r = right.M_degree;
    if (isAhead(l, r)) {
        return isAhead(l, M_degree) && isAhead(M_degree, r);
    }
    return isAhead(M_degree, r) || isAhead(l, M_degree);
}

AngleDeg AngleDeg::bisect(const AngleDeg & left, const AngleDeg & right)
{
    const double raw = right.M_degree - left.M_degree;
    const AngleDeg mid(left.M_degree + normalize_angle(raw) * 0.5);
    // When right lies at most half a turn beyond left, mid is on the arc;
    // otherwise the arc is the longer way round and its middle is opposite.
    if ((0.0 < raw && raw <= 180.0) || raw < -180.0) {
        return mid;
    }
    return AngleDeg(mid.M_degree + 180.0);
}

void AngleDeg::sinMinMax(double err, double * minsin, double * maxsin) const
{
    rangeMinMax("sinMinMax", M_degree, err, &AngleDeg::sin_deg, -90.0, 90.0, minsin, maxsin);
}

void AngleDeg::cosMinMax(double err, double * mincos, double * maxcos) const
{
    rangeMinMax("cosMinMax", M_degree, err, &AngleDeg::cos_deg, 180.0, 0.0, mincos, maxcos);
}

}  // namespace tulk
