// err and every band's ripple are upper bounds of the taps' own error,
// measured in extended precision by the tests' oracle
// (tests/support/taps_oracle.h), and close to it: on bands a few doubles
// wide, at rounding level, at the ends of the range of doubles, and for
// the generalized forms (forced points, constrained bands, independent
// errors, a response function, minimum phase). And the amplitude between
// and beyond the bands: free, with the rounding it costs reported.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/design.h"
#include "engine/minimum_phase.h"
#include "tests/engine/measured.h"
#include "tests/support/taps_oracle.h"

namespace {

using namespace remez;

constexpr double kEps = std::numeric_limits<double>::epsilon();

std::vector<oracle::Band> oracleBands(const Request& q) {
    std::vector<oracle::Band> bands;
    for (const Band& b : q.bands) bands.push_back({b.lo, b.hi, b.desiredLo, b.desiredHi, b.weight, b.overFrequency});
    return bands;
}

// err and each ripple at least the taps' own and above it by at most a
// part in 10^6 or `units` of rounding of the weighted amplitude `scale`.
void expectUpperBounds(const std::string& name, const Result& r, const std::vector<oracle::Band>& bands,
                       const oracle::Taps& taps, double scale, double units = 64) {
    ASSERT_FALSE(r.taps.empty()) << name << ": " << r.message;
    ASSERT_EQ(r.ripple.size(), bands.size()) << name;
    const oracle::Result m = oracle::measure(bands, taps, 32);
    ASSERT_TRUE(m.finite) << name;
    // (And a few units of the smallest subnormal, where the bounds round up.)
    const long double slack = units * kEps * scale + 4 * std::numeric_limits<double>::denorm_min();
    EXPECT_GE(r.error, m.atLeast) << name;
    EXPECT_LE(r.error, m.largest * (1 + 1e-6L) + slack) << name;
    for (size_t k = 0; k < bands.size(); ++k) {
        EXPECT_GE(r.ripple[k], m.rippleAtLeast[k]) << name << " band " << k;
        EXPECT_LE(r.ripple[k], m.ripple[k] * (1 + 1e-6L) + slack / bands[k].weight) << name << " band " << k;
    }
}

Request request(int32_t order, std::vector<double> f, std::vector<double> a, std::vector<double> w,
                Symmetry s = Symmetry::symmetric) {
    Request q;
    q.order = order;
    q.symmetry = s;
    for (size_t k = 0; k + 1 < f.size(); k += 2) q.bands.push_back({f[k], f[k + 1], a[k], a[k + 1], w[k / 2]});
    return q;
}

// `n` doubles above x.
double above(double x, int n) {
    for (int i = 0; i < n; ++i) x = std::nextafter(x, 2.0);
    return x;
}

TEST(UpperBound, ErrAndRipplesBoundTheTapsOwnOnRequestsAtTheEdges) {
    struct Case {
        const char* name;
        Request q;
        double scale;  // the weighted amplitude, whose rounding the bounds may add
    };
    const double g = 0.7907;
    Request differentiator =
        request(24, {0, 0.5, 0.5000002, 1}, {0, 0.5 * 3.141592653589793, 0, 0}, {1, 1}, Symmetry::antisymmetric);
    differentiator.bands[0].overFrequency = true;
    Request huge = request(26, {0, 0.18970016021972991, 0.29826810101472495, 0.78118562600137331},
                           {0, 2.6822856125953433e+260, -3.6222267195616918e+260, 2.8393428646539376e+260},
                           {999.57848580559482, 1}, Symmetry::antisymmetric);
    huge.bands[0].overFrequency = huge.bands[1].overFrequency = true;
    const std::vector<Case> cases = {
        // A band three doubles wide beside a weight of 1e-300.
        {"three doubles",
         request(8, {0, 0.2, 0.7, 0.70000001, g, above(g, 3), 0.99999999, 1}, {0, 0, 1, 0.5, 0.1, 0.5, 0, 0},
                 {0.1, 1, 10, 1e-300}),
         10},
        {"three doubles, no weight", request(20, {0, 0.3, 0.45, above(0.45, 3), 0.6, 1}, {1, 1, 0, 0, 0, 0}, {1, 1, 1}),
         1},
        // Ripple at rounding level: the bounds hold the evaluation's own rounding.
        {"rounding level",
         request(72, {0, 0.54191040992736816, 0.91802698373794556, 1}, {0.235, 0.235, 0.11, 0.11}, {0.438, 0.218}),
         0.1},
        {"narrow transition", differentiator, 3.2},
        // Band edges a few doubles above 0, where a step of 1e-7 of the
        // frequency underflows.
        {"subnormal edges",
         request(1,
                 {0, 3.4584595208887258e-323, 1.0869444208507424e-322, 0.31308461127641718, 0.60849927519645985,
                  0.78602273594262606},
                 {0, 0, 1, 1, -0.5906982421875, -0.5906982421875}, {1, 0.0010790697762437633, 999.57848580559482}),
         600},
        // Amplitudes of a few hundred subnormals: the taps round as returned.
        {"subnormal amplitudes",
         request(1, {0, 4.9406564584124654e-324, 9.8813129168249309e-324, 0.98437476157778281},
                 {-1e-321, -1e-321, 0, 0}, {1, 1}),
         0},
        {"w/f at 1e261", huge, 1e264},
    };
    for (const Case& c : cases) {
        const Result r = design(c.q);
        expectUpperBounds(c.name, r, oracleBands(c.q), {r.taps, c.q.symmetry == Symmetry::antisymmetric}, c.scale);
    }
}

TEST(UpperBound, TheGeneralizedFormsBoundTheirTapsOwnToo) {
    struct Case {
        const char* name;
        Request q;
    };
    Request forced = request(40, {0, 0.3, 0.4, 1}, {1, 1, 0, 0}, {1, 10});
    forced.forced = {{0.0, 1.0}, {0.7, 0.0}};
    Request constrained = request(40, {0, 0.3, 0.4, 1}, {1, 1, 0, 0}, {1, 1});
    constrained.bands[1].bound = 1e-3;
    Request groups = request(50, {0, 0.2, 0.3, 0.5, 0.6, 1}, {0, 0, 1, 1, 0, 0}, {1, 1, 1});
    groups.bands[1].group = 1;
    Request point = request(30, {0, 0.3, 0.35, 0.35, 0.4, 1}, {1, 1, 0.5, 0.5, 0, 0}, {1, 1, 1});
    Request narrow = request(30, {0, 0.3, 0.35, above(0.35, 2), 0.4, 1}, {1, 1, 0.5, 0.5, 0, 0}, {1, 1, 1});
    narrow.forced = {{0.0, 1.0}};
    for (const Case& c : {Case{"forced", forced}, Case{"constrained", constrained}, Case{"groups", groups},
                          Case{"one point", point}, Case{"two doubles wide, forced", narrow}}) {
        const Result r = design(c.q);
        ASSERT_TRUE(r.status == Status::ok || r.status == Status::noConvergence) << c.name << ": " << r.message;
        expectUpperBounds(c.name, r, oracleBands(c.q), {r.taps, false}, 10);
        for (size_t g = 0; g < r.levelError.size(); ++g) {
            double largest = 0;
            for (size_t k = 0; k < c.q.bands.size(); ++k) {
                if (c.q.bands[k].group == static_cast<int32_t>(g) && !(c.q.bands[k].bound > 0))
                    largest = std::max(largest, r.ripple[k] * c.q.bands[k].weight);
            }
            EXPECT_NEAR(r.levelError[g], largest, 1e-15 * largest) << c.name << " group " << g;
        }
    }

    const measured::Slope slope;
    Request q = request(40, {0, 0.3, 0.4, 1}, {1, 1, 0, 0}, {1, 10});
    q.response = &slope;
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    std::vector<oracle::Band> bands = oracleBands(q);
    const auto closed = [](long double f, long double* d, long double* w) {
        *d = f <= 0.3L ? 1 - f / 2 : 0;
        *w = f <= 0.3L ? 1 : 10;
    };
    for (oracle::Band& b : bands) b.response = closed;
    expectUpperBounds("response function", r, bands, {r.taps, false}, 10);

    // Minimum phase: the ripple of the magnitude |H|, at two orders.
    for (int32_t order : {40, 120}) {
        const Request m = request(order, {0, 0.3, 0.38, 1}, {1, 1, 0, 0}, {1, 10});
        const Result p = designMinimumPhase(m, false);
        ASSERT_EQ(p.status, Status::ok) << p.message;
        oracle::Taps taps{p.taps, false};
        taps.magnitude = true;
        expectUpperBounds("minimum phase " + std::to_string(order), p, oracleBands(m), taps, 10, 8 * order);
    }
}

// The amplitude between and beyond the bands is free: a design whose gain
// there is 1e12 times its error is a design like any other; where the
// taps' rounding, which grows with that gain, holds their error above the
// levelled bound, the design warns with the gain and the rounding.
TEST(UpperBound, TheGainBeyondTheBandsIsFreeAndItsRoundingReported) {
    const auto gainOf = [](const Result& r) {
        long double gain = 0;
        for (int i = 0; i <= 2000; ++i)
            gain = std::max(gain, std::fabs(oracle::amplitude({r.taps, false}, i / 2000.0L)));
        return gain;
    };
    // Free from 0.5 to Nyquist.
    const Request free40 = request(40, {0, 0.2, 0.3, 0.5}, {1, 1, 0, 0}, {1, 1});
    const Result r = design(free40);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_GT(gainOf(r), 1e12 * r.error);
    expectUpperBounds("free to Nyquist", r, oracleBands(free40), {r.taps, false}, 1);

    const Request free60 = request(60, {0, 0.2, 0.3, 0.5}, {1, 1, 0, 0}, {1, 1});
    const Result w = design(free60);
    ASSERT_EQ(w.status, Status::roundingLevel) << w.message;
    EXPECT_NE(w.message.find("between or beyond the bands"), std::string::npos) << w.message;
    EXPECT_NE(w.message.find("rounding"), std::string::npos) << w.message;
    EXPECT_GT(w.error, w.delta);
    // At rounding level the error is known to the rounding of the amplitude,
    // whose scale is the gain: a unit in the last place of x = cos(pi f) at
    // a band edge moves it by the amplitude's slope there.
    expectUpperBounds("free to Nyquist, at rounding level", w, oracleBands(free60), {w.taps, false},
                      static_cast<double>(gainOf(w)));
}

}  // namespace
