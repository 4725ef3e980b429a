// What a design returns, checked against its taps by the tests' own
// measurement: the error levelled to the tolerance, each band's ripple,
// the description in the request's units, the statuses short of a design,
// and the pieces that start and end the exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/barycentric.h"
#include "engine/chebyshev.h"
#include "engine/design.h"
#include "engine/initial.h"
#include "engine/least_squares.h"
#include "engine/minimum_order.h"
#include "engine/problem.h"
#include "tests/engine/measured.h"

namespace {

using namespace remez;
using namespace measured;

Request bandpass48() {
    Request q;
    q.order = 48;
    q.bands = {{0, .717262, 0, 0, 32.54}, {.794822, .814822, 1, 1, 69.82}, {.952964, 1, 0, 0, 6.75}};
    return q;
}

Request differentiator30() {
    Request q;
    q.order = 30;
    q.symmetry = Symmetry::antisymmetric;
    q.bands = {{0, 0.8, 0, 0.8 * kPi, 1, true}, {0.9, 1, 0, 0, 10}};
    return q;
}

Request hilbert31() {
    Request q;
    q.order = 31;
    q.symmetry = Symmetry::antisymmetric;
    q.bands = {{0.05, 1, 1, 1, 1}};
    return q;
}

// Amplitudes and weights that the engine scales by powers of two other
// than 1, so that a result left in the engine's scaling shows.
Request scaledLowpass() {
    Request q = lowpass(40, 0.4, 0.5, 3, 10);
    q.bands[0].desiredLo = q.bands[0].desiredHi = 3;
    return q;
}

TEST(Levelled, AConvergedDesignIsWithinTheToleranceOfItsBound) {
    // Well conditioned: the rounding of their errors is far below the
    // tolerance, so the taps' error must be levelled to it.
    for (const Request& q : {lowpass(40, 0.4, 0.5, 1, 10), lowpass(59, 0.2, 0.3), bandpass48(), hilbert31()}) {
        const Result r = design(q);
        ASSERT_EQ(r.status, Status::ok) << r.message;
        ASSERT_TRUE(r.converged);
        EXPECT_GE(r.error, r.delta) << q.order;
        EXPECT_LE(r.error, r.delta * (1 + q.tolerance)) << q.order;
    }
}

TEST(Levelled, PeaksOnlyTheTapsShowAreLevelledToo) {
    struct Case {
        const char* what;
        Request request;
        bool converges;  // else stopped at rounding level, at most 1e-5 above its bound
    };
    Request sparse;
    sparse.order = 95;
    sparse.density = 8;
    sparse.bands = {
        {0, 0.069033684202754866, 1, 1, 0.1428543382014606},
        {0.24668816752831346, 0.35096986970213667, 0.88240034308783366, 0.88240034308783366, 21.048337262977757},
        {0.38187158122285941, 0.42719244264651685, 1, 1, 0.13121824007566951},
        {0.68629447215995465, 0.90014806860623364, 0, 0, 0.19490219316015453}};
    // At order 1236 the interpolant's error, evaluated through 1,237
    // rounded barycentric weights, is levelled to the tolerance while the
    // taps' own peaks stand 5e-5 above the bound: only with the taps' peaks
    // as its candidates does the exchange level those (to 1.2e-6).
    Request highpass;
    highpass.order = 1236;
    highpass.bands = {{0, 0.13582953, 0, 0, 3.78}, {0.15162545, 1, 1, 1, 6.21}};
    const Case cases[] = {
        // At density 8 the search of the interpolant's error may miss a
        // peak that the measurement of the taps finds.
        {"a peak between sparse samples", sparse, true},
        {"an order-1236 highpass", highpass, false},
    };
    for (const Case& c : cases) {
        const Result r = design(c.request);
        if (c.converges) {
            ASSERT_EQ(r.status, Status::ok) << c.what << ": " << r.message;
        } else {
            ASSERT_TRUE(r.status == Status::ok || r.status == Status::roundingLevel) << c.what << ": " << r.message;
        }
        EXPECT_LE(r.error, r.delta * (1 + 1e-5)) << c.what;
        // (The tests' own measurement takes a minute at order 1236.)
        if (c.request.order < 100) {
            EXPECT_NEAR(measuredError(c.request, r.taps), r.error, 1e-8 * r.error) << c.what;
        }
    }
}

TEST(Ripple, EachBandsRippleIsItsTapsOwnLargestError) {
    for (const Request& q : {scaledLowpass(), bandpass48(), differentiator30(), hilbert31()}) {
        const Result r = design(q);
        ASSERT_EQ(r.status, Status::ok) << r.message;
        ASSERT_EQ(r.ripple.size(), q.bands.size());
        for (size_t b = 0; b < q.bands.size(); ++b) {
            // |D - A| (over f in a weight / f band): the weighted error over
            // the band's weight.
            const double expected = bandError(q, b, r.taps) / q.bands[b].weight;
            EXPECT_NEAR(r.ripple[b], expected, 1e-8 * expected) << q.order << " band " << b;
        }
    }
}

TEST(Description, TheErrorWhereItWasMeasuredInTheRequestsUnits) {
    for (Request q : {scaledLowpass(), differentiator30()}) {
        q.wantDescription = true;
        const Result r = design(q);
        ASSERT_EQ(r.status, Status::ok) << r.message;
        const Description& d = r.description;
        const size_t n = d.frequency.size();
        ASSERT_GT(n, 4 * r.taps.size());
        ASSERT_EQ(d.desired.size(), n);
        ASSERT_EQ(d.weight.size(), n);
        ASSERT_EQ(d.amplitude.size(), n);
        ASSERT_EQ(d.error.size(), n);
        size_t band = 0;
        for (size_t i = 0; i < n; ++i) {
            const double f = d.frequency[i];
            if (i > 0) {
                ASSERT_GT(f, d.frequency[i - 1]);
            }
            while (band < q.bands.size() && f > q.bands[band].hi) ++band;
            ASSERT_LT(band, q.bands.size());
            const Band& b = q.bands[band];
            ASSERT_GE(f, b.lo);
            EXPECT_NEAR(d.amplitude[i], amplitudeOf(r.taps, f, q.symmetry), 1e-13) << f;
            EXPECT_NEAR(d.desired[i], desiredOf(b, f), 1e-15 * std::fabs(desiredOf(b, f))) << f;
            if (b.overFrequency && f == 0) continue;  // the weight is infinite there, the error its limit
            EXPECT_NEAR(d.weight[i], weightOf(b, f), 1e-15 * weightOf(b, f)) << f;
            EXPECT_NEAR(d.error[i], d.weight[i] * (d.desired[i] - d.amplitude[i]), 1e-12 * r.error) << f;
        }
        ASSERT_EQ(d.extremalIndex.size(), r.extremal.size());
        for (size_t k = 0; k < r.extremal.size(); ++k) {
            EXPECT_EQ(d.frequency[static_cast<size_t>(d.extremalIndex[k])], r.extremal[k]);
        }
    }
}

TEST(Statuses, OutOfIterationsIsTheBestDesignUnconverged) {
    Request q = lowpass(60, 0.3, 0.33, 1, 10);
    q.maxIterations = 2;
    const Result r = design(q);
    EXPECT_EQ(r.status, Status::noConvergence);
    EXPECT_FALSE(r.converged);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(r.iterations, 2);
    EXPECT_GT(r.error, r.delta * (1 + q.tolerance));
    EXPECT_NEAR(measuredError(q, r.taps), r.error, 1e-8 * r.error);
}

TEST(Statuses, BandsTooNarrowForTheReferenceHaveNoDesign) {
    // 51 reference points in one band four doubles wide.
    Request q;
    q.order = 100;
    q.bands = {{0.5, 0.5 + 4 * std::numeric_limits<double>::epsilon(), 1, 0, 1}};
    const Result r = design(q);
    EXPECT_EQ(r.status, Status::tooFewExtrema);
    EXPECT_FALSE(r.message.empty());
}

TEST(InitialReference, OneFullBandIsAtEqualAngles) {
    // The equilibrium measure of [-1, 1] is uniform in the angle: the
    // extrema of the Chebyshev polynomial, f = k / (n - 1).
    Request q;
    q.order = 40;
    q.bands = {{0, 1, 1, 0, 1}};
    const Problem p(q);
    Reference ref;
    ASSERT_TRUE(initialReference(p, 22, &ref));
    ASSERT_EQ(ref.f.size(), 22u);
    for (size_t k = 0; k < ref.f.size(); ++k) EXPECT_NEAR(ref.f[k], static_cast<double>(k) / 21, 1e-4) << k;
}

TEST(InitialReference, EveryBandItsShareAndItsEdgesAndNoForcedZero) {
    // A Hilbert transformer's band reaching f = 0, where Q vanishes.
    Request q;
    q.order = 30;
    q.symmetry = Symmetry::antisymmetric;
    q.bands = {{0, 0.3, 1, 1, 1}, {0.45, 0.5, 0, 0, 1}, {0.6, 0.95, 1, 1, 1}};
    const Problem p(q);
    const int32_t count = p.shape.coefficients + 1;
    Reference ref;
    ASSERT_TRUE(initialReference(p, count, &ref));
    ASSERT_EQ(static_cast<int32_t>(ref.f.size()), count);
    std::vector<int> per(q.bands.size(), 0);
    for (size_t k = 0; k < ref.f.size(); ++k) {
        if (k > 0) {
            EXPECT_GT(ref.f[k], ref.f[k - 1]);
        }
        const Band& b = q.bands[static_cast<size_t>(ref.band[k])];
        EXPECT_GE(ref.f[k], b.lo);
        EXPECT_LE(ref.f[k], b.hi);
        double dhat, what;
        EXPECT_TRUE(p.transformed(ref.band[k], ref.f[k], &dhat, &what)) << ref.f[k];
        ++per[static_cast<size_t>(ref.band[k])];
    }
    // The widest bands hold the most; each band's edges are points (but for
    // f = 0, moved off the forced zero).
    EXPECT_GT(per[0], per[1]);
    EXPECT_GT(per[2], per[1]);
    EXPECT_GT(ref.f.front(), 0.0);
    EXPECT_EQ(ref.f.back(), 0.95);
}

TEST(LeastSquares, ReproducesThePolynomialAtItsNodes) {
    // The polynomial of a reference, fitted on the bands alone, matches the
    // interpolant at its nodes and has the transform's coefficients.
    const Request q = lowpass(40, 0.3, 0.45, 1, 10);
    const Problem p(q);
    Reference ref;
    ASSERT_TRUE(initialReference(p, p.shape.coefficients + 1, &ref));
    Interpolant ip;
    ASSERT_TRUE(solveReference(p, ref, &ip));
    const std::vector<double> fitted = leastSquaresCoefficients(ip, p);
    ASSERT_EQ(static_cast<int32_t>(fitted.size()), ip.nodes());
    const double ripple = std::fabs(ip.delta);
    EXPECT_LE(nodeResidual(ip, fitted), 1e-9 * ripple);
    const std::vector<double> transformed = chebyshevCoefficients(ip, -1, 1);
    for (size_t k = 0; k < fitted.size(); ++k) EXPECT_NEAR(fitted[k], transformed[k], 1e-9) << k;
}

TEST(MinimumOrder, TheEstimateOfTheTightestTransition) {
    // (-20 log10 sqrt(d1 d2) - 13) / (14.6 df), df in cycles per sample.
    const Request q = lowpass(1, 0.3, 0.4);
    EXPECT_EQ(estimateOrder(q.bands, {0.01, 0.001}), 51);  // 37 / 0.73 = 50.7
    Request b;
    b.bands = {{0, 0.2, 0, 0, 1}, {0.3, 0.5, 1, 1, 1}, {0.55, 1, 0, 0, 1}};
    EXPECT_EQ(estimateOrder(b.bands, {0.001, 0.01, 0.001}), 102);  // 37 / 0.365 = 101.4
}

TEST(MinimumOrder, AnOrderHalfAPercentShortDoesNotMeet) {
    // Order 30 misses these deviations by 0.54%; order 32 meets them.
    const Request q = lowpass(1, 0.3, 0.4);
    const OrderSearch s = minimumOrder(q, {0.0666, 0.00666}, Parity::either, 0, kMaxOrder);
    EXPECT_EQ(s.order, 32);
    EXPECT_LE(s.result.ripple[0], 0.0666);
    EXPECT_LE(s.result.ripple[1], 0.00666);
}

// Requests of flat bands (edges, one level per band) whose trials lie at
// rounding level.
Request flatBands(const std::vector<double>& f, const std::vector<double>& level, int32_t density = 16) {
    Request q;
    q.density = density;
    for (size_t k = 0; k < level.size(); ++k) q.bands.push_back({f[2 * k], f[2 * k + 1], level[k], level[k], 1});
    return q;
}

TEST(MinimumOrder, ReadsATrialAtRoundingLevelByItsLevelledError) {
    struct Case {
        const char* what;
        Request request;
        std::vector<double> dev;
        Parity parity;
        int32_t start;
        int32_t smallest;  // the order found, at most, where one is
        int32_t exactly;   // the order found, where it is known (0: not stated)
    };
    const Case cases[] = {
        // From order 100 the amplitude between the bands reaches about
        // 1e15 and the taps' rounding holds their error above the
        // deviations, while the levelled error still misses them (order
        // 109) or already meets them (order 383); orders near 450 meet.
        {"five bands with wide gaps",
         flatBands({0.23928676966065865, 0.34188707854878797, 0.397883310187649, 0.40325172687002664,
                    0.40578418984377052, 0.51218055157652975, 0.55315406253461286, 0.63960572527351867,
                    0.74831977519870563, 1},
                   {1.5711425226683915, 0.15039461994688552, 1, 0.84210649290064965, 0}),
         {0.0569226413225635, 0.055722921908522287, 0.088243329294122777, 0.11587401434731842, 0.053237025537618721},
         Parity::either,
         0,
         1200,
         0},
        // Order 101 is no better than zero taps in doubles; order 143
        // meets the deviations.
        {"an order that fails below one that meets",
         flatBands({0.25239598751068115, 0.43812859058380127, 0.49626302719116211, 0.62925422191619873,
                    0.67835831642150879, 0.98022252321243286},
                   {1, 0, 1}),
         {0.0010940121184989278, 1.3697391039839301e-05, 0.020178527468306579},
         Parity::odd,
         0,
         200,
         0},
        // Order 133 gives the padded taps of order 65; order 77 is the
        // smallest that meets (73 and 75 miss in exact arithmetic).
        {"taps padded from a lower order above the smallest",
         flatBands({0, 0.12503118813037872, 0.24205499887466431, 0.67522799968719482, 0.73295539617538452,
                    0.78561562299728394, 0.8267667293548584, 0.82809561491012573},
                   {0.066054731607437134, 0.4707159698009491, 0.14891919493675232, 1.5325682163238525}, 512),
         {0.02021197902126242, 2.9707754638397214e-05, 0.0079380807599366433, 0.25904541753137461},
         Parity::odd,
         851,
         77,
         77},
    };
    for (const Case& c : cases) {
        const OrderSearch s = minimumOrder(c.request, c.dev, c.parity, c.start, kMaxOrder);
        ASSERT_GT(s.order, 0) << c.what << ": " << s.message;
        EXPECT_LE(s.order, c.smallest) << c.what;
        if (c.exactly > 0) {
            EXPECT_EQ(s.order, c.exactly) << c.what;
        }
        if (c.parity == Parity::odd) {
            EXPECT_EQ(s.order % 2, 1) << c.what;
        }
        for (size_t b = 0; b < c.dev.size(); ++b) EXPECT_LE(s.result.ripple[b], c.dev[b]) << c.what << ", band " << b;
        for (double x : s.result.taps) ASSERT_TRUE(std::isfinite(x)) << c.what;
    }
}

TEST(MinimumOrder, DescribesTheDesignItFoundAsADesignOfThatOrderWould) {
    Request q = lowpass(1, 0.3, 0.4);
    q.wantDescription = true;
    const std::vector<double> dev = {0.01, 0.001};
    const OrderSearch s = minimumOrder(q, dev, Parity::either, 0, kMaxOrder);
    ASSERT_GT(s.order, 0);
    q.order = s.order;
    q.bands[1].weight = 10;
    const Result direct = design(q);
    const Description& a = s.result.description;
    const Description& b = direct.description;
    ASSERT_FALSE(a.frequency.empty());
    EXPECT_EQ(a.frequency, b.frequency);
    EXPECT_EQ(a.amplitude, b.amplitude);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.weight, b.weight);
    EXPECT_EQ(a.extremalIndex, b.extremalIndex);
}

}  // namespace
