// The engine's trigonometry, in units of pi: frequencies f run from 0 to 1
// (1 = Nyquist), the angle is w = pi f and the variable of the polynomial
// x = cos(pi f). Every cosine, sine and inverse cosine of the engine is
// taken here, in plain IEEE operations: the same bits on every compiler,
// CPU and C library, each within a unit in the last place.
#pragma once

namespace remez {

constexpr double kPi = 3.141592653589793;

// cos(pi f), with the ends and the centre exact and cos(pi (1 - f)) =
// -cos(pi f) exactly, so that a reference symmetric about f = 1/2 has
// exactly antisymmetric cosines.
double cosPi(double f);

// The cosine and sine of the half angle pi f / 2.
struct HalfAngle {
    double c;
    double s;
};
HalfAngle halfAngle(double f);

// The inverse of cosPi: the f in [0, 1] with cos(pi f) = x, x clamped to
// [-1, 1].
double acosPi(double x);

// cos(pi (i + 1/2) / 64) for i = 0 to 63 as cosPi gives them: the nodes of
// the midpoint rule the first reference's quadrature takes on every
// interval, constant.
extern const double kMidpointCosines[64];

}  // namespace remez
