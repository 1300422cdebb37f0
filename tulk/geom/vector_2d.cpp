/*
 * Defines the shared unknown-position value and the in-place scaling and turning that the header's
 * copying variants call.
 */
#include <tulk/geom/vector_2d.h>

namespace tulk {

const Vector2D Vector2D::INVALIDATED(Vector2D::ERROR_VALUE, Vector2D::ERROR_VALUE);

Vector2D & Vector2D::setLength(double len)
{
    const double mag = r();
    if (mag > 0.0) {
        *this *= len / mag;
    }
    return *this;
}

Vector2D & Vector2D::rotate(double deg)
{
    const double c = AngleDeg::cos_deg(deg);
    const double s = AngleDeg::sin_deg(deg);
    // Both arguments are computed from the old x and y before assign stores either.
    return assign(c * x - s * y, s * x + c * y);
}

}  // namespace tulk
