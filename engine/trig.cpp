#include "engine/trig.h"

#include <cmath>
#include <cstdint>

// Every function here is a fixed sequence of IEEE double operations
// (additions, multiplications, one square root), so its bits are the same
// on every compiler, CPU and C library; the C library's cos, sin and acos
// are not (glibc alone picks different variants by CPU). The argument is
// reduced exactly in units of pi, then each function is a Taylor
// polynomial, which at these ranges is as accurate as a minimax one of the
// same degree would need to be: its first omitted term is below 1e-19 of
// the result. Measured against long double, each result is within one
// unit in the last place (tests/engine/trig_test.cpp).

namespace remez {

namespace {

// pi = kPiHi + kPiLo to about 2^-107.
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;

// sin(pi r) = r (pi + r^2 (S1 + r^2 (S2 + ...))), S_k = (-1)^k pi^(2k+1) / (2k+1)!
constexpr double kSin[] = {
    -0x1.4abbce625be53p+2, 0x1.466bc6775aae2p+1,  -0x1.32d2cce62bd86p-1,  0x1.50783487ee782p-4,
    -0x1.e3074fde8871fp-8, 0x1.e8f434d018d63p-12, -0x1.6fadb9f155744p-16, 0x1.aaec32af93359p-21,
};
// cos(pi r) = 1 + C1 r^2 + r^4 (C2 + r^2 (C3 + ...)), C_k = (-1)^k pi^(2k) / (2k)!
constexpr double kCos1 = -0x1.3bd3cc9be45dep+2;
// r^4 (C2 + r^2 (C3 + ...))
constexpr double kCos[] = {
    0x1.03c1f081b5ac4p+2,  -0x1.55d3c7e3cbffap+0,  0x1.e1f506891babbp-3,  -0x1.a6d1f2a204a8cp-6,
    0x1.f9d38a3763cc3p-10, -0x1.b6e24f44b128fp-14, 0x1.20c62c2f2d7f5p-18,
};
// asin(y) / pi = y (A0 + y^2 (A1 + ...)), A_k = (2k)! / (4^k (k!)^2 (2k + 1) pi)
constexpr double kAsin[] = {
    0x1.45f306dc9c883p-2,  0x1.b2995e7b7b604p-5,  0x1.8723a1d588a36p-6,  0x1.d1a452f204304p-7,  0x1.3ce52a3a09f63p-7,
    0x1.d2b33e303d375p-8,  0x1.69fde663c674cp-8,  0x1.235134885f19bp-8,  0x1.e1f567da15ce4p-9,  0x1.9744e53b48524p-9,
    0x1.5e0eb8d6eaa83p-9,  0x1.3116f30e47f5cp-9,  0x1.0cfcc45fca89cp-9,  0x1.def75375537e6p-10, 0x1.ae01fc6ccd2a9p-10,
    0x1.84db422286e1fp-10, 0x1.61dfc69c06de9p-10, 0x1.43d6e4dd8535fp-10, 0x1.29d346f2eec94p-10, 0x1.131ddb1acba69p-10,
    0x1.fe4ecb2c65247p-11, 0x1.dafccb91cab8ep-11, 0x1.bb8fc1343c256p-11, 0x1.9f744abf9b8fcp-11, 0x1.8631e6db5c021p-11,
};

// kPiHi and kCos1 split in halves of 26 bits (Veltkamp), for Dekker's
// products with them.
constexpr double kPiHiHigh = 0x1.921fb58000000p+1;
constexpr double kPiHiLow = -0x1.dde9740000000p-26;
constexpr double kCos1High = -0x1.3bd3cc8000000p+2;
constexpr double kCos1Low = -0x1.be45de0000000p-26;

template <size_t N> double horner(const double (&c)[N], double p) {
    double s = c[N - 1];
    for (size_t k = N - 1; k-- > 0;) s = c[k] + p * s;
    return s;
}

// The reduced argument r, |r| <= 1/4, with its halves and its square.
struct Reduced {
    double r, high, low;
    double square, squareError;  // r^2 = square + squareError exactly
    explicit Reduced(double x) : r(x) {
        const double c = 134217729.0 * x;  // 2^27 + 1
        high = c - (c - x);
        low = x - high;
        square = x * x;
        squareError = ((high * high - square) + high * low + low * high) + low * low;
    }
};

// sin(pi r): pi r carried in two parts, so that the rounding of pi costs
// nothing; the polynomial's tail, at most a tenth of the result, adds its
// rounding well below half a unit.
double sinReduced(const Reduced& v) {
    const double product = v.r * kPiHi;
    const double productError =
        ((v.high * kPiHiHigh - product) + v.high * kPiHiLow + v.low * kPiHiHigh) + v.low * kPiHiLow;
    const double tail = v.r * (v.square * horner(kSin, v.square));
    return product + ((productError + v.r * kPiLo) + tail);
}

// cos(pi r): 1 + C1 r^2 carried exactly as a rounded sum and its error,
// then the tail r^4 (C2 + ...).
double cosReduced(const Reduced& v) {
    const double c = 134217729.0 * v.square;
    const double sh = c - (c - v.square);
    const double sl = v.square - sh;
    const double q = kCos1 * v.square;
    const double qError = ((kCos1High * sh - q) + kCos1High * sl + kCos1Low * sh) + kCos1Low * sl;
    const double one = 1.0 + q;
    const double oneError = q - (one - 1.0);  // exact: |q| < 1
    const double tail = v.square * (v.square * horner(kCos, v.square));
    return one + (oneError + ((qError + kCos1 * v.squareError) + tail));
}

// t = k / 2 + r exactly, |r| <= 1/4, and k mod 4, the quarter turns.
struct Turns {
    double r;
    int quarter;
};

Turns reduce(double t) {
    // Beyond 2^51 every double is an integer or half an integer.
    if (!(std::fabs(t) < 0x1p51)) return {0.0, static_cast<int>(std::fmod(2 * t, 4.0) + 4) % 4};
    // Adding and subtracting 1.5 * 2^52 rounds 2t to an integer in plain
    // operations; t - k / 2 is then exact.
    const double k = (2 * t + 0x1.8p52) - 0x1.8p52;
    return {t - 0.5 * k, static_cast<int>(static_cast<int64_t>(k) & 3)};
}

double cosPiOf(double t) {
    if (!std::isfinite(t)) return t - t;
    const Turns turns = reduce(t);
    const Reduced v(turns.r);
    switch (turns.quarter) {
        case 1: return 0.0 - sinReduced(v);
        case 2: return 0.0 - cosReduced(v);
        case 3: return sinReduced(v);
        default: return cosReduced(v);
    }
}

// asin(y) / pi for |y| <= 1/2.
double asinPiReduced(double y) { return y * horner(kAsin, y * y); }

}  // namespace

double cosPi(double f) {
    // cos(pi (1 - f)) = -cos(pi f), 1 - f exact for f >= 1/2.
    if (f <= 0.5) return cosPiOf(f);
    return -cosPiOf(1.0 - f);
}

HalfAngle halfAngle(double f) {
    const double t = 0.5 * f;
    if (!std::isfinite(t)) return {t - t, t - t};
    const Turns turns = reduce(t);
    const Reduced v(turns.r);
    const double s = sinReduced(v);
    const double c = cosReduced(v);
    switch (turns.quarter) {
        case 1: return {0.0 - s, c};
        case 2: return {0.0 - c, 0.0 - s};
        case 3: return {s, 0.0 - c};
        default: return {c, s};
    }
}

const double kMidpointCosines[64] = {
    0x1.ffd886084cd0dp-1,  0x1.fe9cdad01883ap-1,  0x1.fc26470e19fd3p-1,  0x1.f8764fa714ba9p-1,  0x1.f38f3ac64e589p-1,
    0x1.ed740e7684963p-1,  0x1.e6288ec48e112p-1,  0x1.ddb13b6ccc23cp-1,  0x1.d4134d14dc93ap-1,  0x1.c954b213411f5p-1,
    0x1.bd7c0ac6f952ap-1,  0x1.b090a581502p-1,    0x1.a29a7a0462782p-1,  0x1.93a22499263fbp-1,  0x1.83b0e0bff976ep-1,
    0x1.72d0837efff96p-1,  0x1.610b7551d2cdfp-1,  0x1.4e6cabbe3e5e9p-1,  0x1.3affa292050b9p-1,  0x1.26d054cdd12dfp-1,
    0x1.11eb3541b4b23p-1,  0x1.f8ba4dbf89abap-2,  0x1.cc66e9931c45ep-2,  0x1.9ef7943a8ed8ap-2,  0x1.7088530fa459fp-2,
    0x1.4135c94176601p-2,  0x1.111d262b1f677p-2,  0x1.c0b826a7e4f63p-3,  0x1.5e214448b3fc6p-3,  0x1.f564e56a9730ep-4,
    0x1.2d52092ce19f6p-4,  0x1.92155f7a3667ep-6,  -0x1.92155f7a3667ep-6, -0x1.2d52092ce19f6p-4, -0x1.f564e56a9730ep-4,
    -0x1.5e214448b3fc6p-3, -0x1.c0b826a7e4f63p-3, -0x1.111d262b1f677p-2, -0x1.4135c94176601p-2, -0x1.7088530fa459fp-2,
    -0x1.9ef7943a8ed8ap-2, -0x1.cc66e9931c45ep-2, -0x1.f8ba4dbf89abap-2, -0x1.11eb3541b4b23p-1, -0x1.26d054cdd12dfp-1,
    -0x1.3affa292050b9p-1, -0x1.4e6cabbe3e5e9p-1, -0x1.610b7551d2cdfp-1, -0x1.72d0837efff96p-1, -0x1.83b0e0bff976ep-1,
    -0x1.93a22499263fbp-1, -0x1.a29a7a0462782p-1, -0x1.b090a581502p-1,   -0x1.bd7c0ac6f952ap-1, -0x1.c954b213411f5p-1,
    -0x1.d4134d14dc93ap-1, -0x1.ddb13b6ccc23cp-1, -0x1.e6288ec48e112p-1, -0x1.ed740e7684963p-1, -0x1.f38f3ac64e589p-1,
    -0x1.f8764fa714ba9p-1, -0x1.fc26470e19fd3p-1, -0x1.fe9cdad01883ap-1, -0x1.ffd886084cd0dp-1,
};

double acosPi(double x) {
    if (!(x > -1.0)) return x == -1.0 || x < -1.0 ? 1.0 : x;
    if (!(x < 1.0)) return 0.0;
    // acos x = pi / 2 - asin x near the middle, 2 asin sqrt((1 - x) / 2)
    // near 1 (1 - x exact there), and pi minus that near -1.
    if (std::fabs(x) <= 0.5) return 0.5 - asinPiReduced(x);
    if (x > 0) return 2 * asinPiReduced(std::sqrt((1.0 - x) * 0.5));
    return 1.0 - 2 * asinPiReduced(std::sqrt((1.0 + x) * 0.5));
}

}  // namespace remez
