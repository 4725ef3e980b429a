// The engine's own trigonometry against long double, and its exact values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/trig.h"

namespace {

using namespace remez;

const long double kPiL = 3.141592653589793238462643383279502884L;

// |y - ref| in units in the last place of ref (of the smallest normal
// double below it).
double ulps(double y, long double ref) {
    const double r = static_cast<double>(ref);
    const double unit = std::fabs(std::nextafter(r, r > 0 ? 2 * r + 1 : 2 * r - 1) - r);
    return static_cast<double>(std::fabs(static_cast<long double>(y) - ref) / std::max(unit, 0x1p-1074));
}

// cos(pi f) and sin(pi f) in long double from an argument reduced exactly
// to [0, 1/4], where long double's pi costs nothing near a zero.
long double cosPiRef(double f) {
    if (f <= 0.25) return std::cos(kPiL * f);
    if (f <= 0.75) return std::sin(kPiL * (0.5 - f));
    return -std::cos(kPiL * (1.0 - f));
}

long double sinPiRef(double f) {
    if (f <= 0.25) return std::sin(kPiL * f);
    return std::cos(kPiL * (0.5 - f));
}

std::vector<double> arguments() {
    std::vector<double> f;
    for (int i = 0; i <= 20000; ++i) f.push_back(i / 20000.0);
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 200000; ++i) f.push_back(u(rng));
    for (int e = -60; e < 0; ++e) f.push_back(std::ldexp(1.0, e));
    return f;
}

TEST(Trig, WithinAUnitInTheLastPlace) {
    double worstCos = 0, worstHalfC = 0, worstHalfS = 0;
    for (double f : arguments()) {
        worstCos = std::max(worstCos, ulps(cosPi(f), cosPiRef(f)));
        const HalfAngle h = halfAngle(f);
        worstHalfC = std::max(worstHalfC, ulps(h.c, cosPiRef(0.5 * f)));
        worstHalfS = std::max(worstHalfS, ulps(h.s, sinPiRef(0.5 * f)));
    }
    EXPECT_LE(worstCos, 1.0);
    EXPECT_LE(worstHalfC, 1.0);
    EXPECT_LE(worstHalfS, 1.0);
}

// acosPi only places points (the first reference, the least-squares
// samples); a few units are enough there.
TEST(Trig, TheInverseOfCosPi) {
    double worst = 0;
    for (double f : arguments()) {
        const double x = cosPi(f);
        worst = std::max(worst, ulps(acosPi(x), std::acos(static_cast<long double>(x)) / kPiL));
    }
    EXPECT_LE(worst, 3.0);
    EXPECT_EQ(acosPi(1.0), 0.0);
    EXPECT_EQ(acosPi(-1.0), 1.0);
    EXPECT_EQ(acosPi(0.0), 0.5);
    EXPECT_EQ(acosPi(1.5), 0.0);
    EXPECT_EQ(acosPi(-1.5), 1.0);
    EXPECT_TRUE(std::isnan(acosPi(std::nan(""))));
}

TEST(Trig, TheEndsTheCentreAndTheSymmetryAreExact) {
    EXPECT_EQ(cosPi(0.0), 1.0);
    EXPECT_EQ(cosPi(1.0), -1.0);
    EXPECT_EQ(cosPi(0.5), 0.0);
    EXPECT_FALSE(std::signbit(cosPi(0.5)));
    EXPECT_EQ(halfAngle(0.0).c, 1.0);
    EXPECT_EQ(halfAngle(0.0).s, 0.0);
    EXPECT_EQ(halfAngle(1.0).s, 1.0);
    EXPECT_EQ(halfAngle(1.0).c, 0.0);
    EXPECT_FALSE(std::signbit(halfAngle(1.0).c));
    // cos(pi (1 - f)) = -cos(pi f) wherever 1 - f is exact.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(0.5, 1);
    for (int i = 0; i < 10000; ++i) {
        const double f = u(rng);
        EXPECT_EQ(cosPi(1.0 - f), -cosPi(f)) << f;
    }
}

TEST(Trig, TheMidpointCosinesAreCosPisBits) {
    for (int i = 0; i < 64; ++i) EXPECT_EQ(kMidpointCosines[i], cosPi((i + 0.5) / 64)) << i;
}

}  // namespace
