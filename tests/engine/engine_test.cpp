// The engine's pieces against literal references and closed forms, and
// whole designs where the answer is known without the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/barycentric.h"
#include "engine/design.h"
#include "engine/initial.h"
#include "engine/minimum_order.h"
#include "engine/problem.h"
#include "engine/reference.h"
#include "engine/search.h"
#include "engine/taps.h"
#include "tests/engine/measured.h"

namespace {

using namespace remez;
using namespace measured;

TEST(Barycentric, WeightsOfChebyshevPointsAtAnyOrderWithoutOverflow) {
    // Chebyshev points of the second kind, cos(j pi / N): the weights are
    // proportional to (-1)^j, halved at both ends.
    for (int32_t n : {5, 64, 1000, 20001}) {
        std::vector<double> x(static_cast<size_t>(n)), w(static_cast<size_t>(n));
        for (int32_t j = 0; j < n; ++j) x[static_cast<size_t>(j)] = std::cos(kPi * j / (n - 1));
        barycentricWeights(x.data(), n, w.data());
        const double scale = w[1];
        for (int32_t j = 0; j < n; ++j) {
            const double expected = (j % 2 == 0 ? -1.0 : 1.0) * (j == 0 || j == n - 1 ? 0.5 : 1.0);
            ASSERT_TRUE(std::isfinite(w[static_cast<size_t>(j)]));
            EXPECT_NEAR(w[static_cast<size_t>(j)] / scale, expected, 1e-9 * std::sqrt(static_cast<double>(n))) << n;
        }
    }
}

TEST(Barycentric, ExactWeightsMissTheLeftOutPointLess) {
    // The interpolant of a long filter's first reference at the reference
    // point it leaves out: with the products of thousands of rounded
    // factors it misses the levelled value there by a few hundred units of
    // rounding of its values, with the exact weights by several times
    // less. (Chebyshev points of the second kind above as a check of the
    // exact weights' values.)
    for (int32_t n : {5, 64, 1000}) {
        std::vector<double> x(static_cast<size_t>(n)), w(static_cast<size_t>(n));
        for (int32_t j = 0; j < n; ++j) x[static_cast<size_t>(j)] = std::cos(kPi * j / (n - 1));
        barycentricWeights(x.data(), n, w.data(), {}, nullptr, true);
        for (int32_t j = 0; j < n; ++j) {
            const double expected = (j % 2 == 0 ? -1.0 : 1.0) * (j == 0 || j == n - 1 ? 0.5 : 1.0);
            EXPECT_NEAR(w[static_cast<size_t>(j)] / w[1], expected, 1e-9 * std::sqrt(static_cast<double>(n))) << n;
        }
    }
    for (int32_t order : {4000, 10000}) {
        Request q;
        q.order = order;
        q.bands = {{0, 0.19989363, 0, 0, 1.02}, {0.20490258, 1, 1, 1, 4.04}};
        const Problem p(q);
        Reference ref;
        ASSERT_TRUE(initialReference(p, p.shape.coefficients + 1, &ref));
        double missed[2];
        for (const bool exact : {false, true}) {
            Interpolant ip;
            ASSERT_TRUE(solveReference(p, ref, &ip, {}, exact));
            double at = 0;
            ip.evaluate(&ip.droppedX, 1, &at);
            missed[exact] = std::fabs(at - ip.droppedValue) / (std::numeric_limits<double>::epsilon() * ip.valueScale);
        }
        EXPECT_GT(missed[0], 50) << order;
        EXPECT_LT(missed[1], 0.5 * missed[0]) << order;
    }
}

TEST(Barycentric, LevelledErrorAndValuesOfAKnownReference) {
    // On [0, 1] with D = 0 and W = 1, the reference at the extrema of
    // T_r(x) levels a polynomial of r coefficients: P = +-delta T_r... here
    // checked through the defining property, E(f_k) = (-1)^k delta.
    Request q;
    q.order = 10;
    q.bands = {{0, 1, 1, 0.2, 1}};
    const Problem p(q);
    Reference ref;
    for (int k = 0; k <= p.shape.coefficients; ++k) {
        ref.f.push_back(static_cast<double>(k) / p.shape.coefficients);
        ref.band.push_back(0);
    }
    Interpolant ip;
    ASSERT_TRUE(solveReference(p, ref, &ip));
    for (size_t k = 0; k < ref.f.size(); ++k) {
        const Problem::Point pt = p.at(ref.f[k]);
        double v;
        ip.evaluate(&pt.x, 1, &v);
        const double e = p.error(0, ref.f[k], pt.q, v);
        EXPECT_NEAR(e, (k % 2 == 0 ? 1 : -1) * ip.delta, 1e-13) << k;
    }
}

TEST(Taps, EveryFactorGivesTheAmplitudeOfItsCoefficients) {
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int32_t order : {9, 10, 25, 40}) {
        for (Symmetry s : {Symmetry::symmetric, Symmetry::antisymmetric}) {
            Request q;
            q.order = order;
            q.symmetry = s;
            q.bands = {{0.1, 0.9, 1, 1, 1}};
            const Problem p(q);
            std::vector<double> a(static_cast<size_t>(p.shape.coefficients));
            for (double& e : a) e = u(rng);
            const std::vector<double> h = tapsFromCoefficients(p.shape.factor, order, a);
            ASSERT_EQ(h.size(), static_cast<size_t>(order) + 1);
            for (size_t k = 0; k < h.size(); ++k) {
                EXPECT_EQ(h[k], (s == Symmetry::symmetric ? 1 : -1) * h[h.size() - 1 - k]);
            }
            const TapsError from(p, h);
            for (double f : {0.0, 0.13, 0.5, 0.77, 1.0}) {
                const Problem::Point pt = p.at(f);
                double series = 0;
                for (size_t k = 0; k < a.size(); ++k) series += a[k] * std::cos(static_cast<double>(k) * kPi * f);
                double amp;
                from.amplitude(&f, 1, &amp);
                EXPECT_NEAR(amp, pt.q * series, 1e-13) << order << " " << f;
                EXPECT_NEAR(amplitudeOf(h, f, s), pt.q * series, 1e-13) << order << " " << f;
            }
        }
    }
}

// An error function with a known shape: a narrow peak next to a band edge,
// the kind that a grid misses.
class Bump : public ErrorFunction {
public:
    Bump(double at, double width) : at_(at), width_(width) {}
    void evaluate(const int32_t*, const double* f, const double*, const double*, int32_t n, double* e) const override {
        for (int32_t i = 0; i < n; ++i) {
            const double d = (f[i] - at_) / width_;
            e[i] = 0.5 + 0.5 * std::exp(-d * d);
        }
    }

private:
    double at_, width_;
};

TEST(Search, FindsAPeakWithinOneSampleOfABandEdge) {
    Request q;
    q.order = 20;
    q.bands = {{0.2, 0.6, 0, 0, 1}};
    const Problem p(q);
    ExtremumSearch search;
    SearchOptions options;
    options.density = 8;
    options.tolerance = 1e-9;
    options.rounds = 80;
    std::vector<Extremum> found;
    // Break points every 0.05: samples 0.00625 apart, the peak 0.002 from
    // the upper edge and narrower than a sample spacing.
    std::vector<double> breaks;
    for (double f = 0.25; f < 0.6; f += 0.05) breaks.push_back(f);
    ASSERT_TRUE(search.run(p, Bump(0.598, 0.001), breaks, options, {}, &found));
    double best = 0, where = 0;
    for (const Extremum& x : found) {
        if (x.e > best) {
            best = x.e;
            where = x.f;
        }
    }
    EXPECT_NEAR(where, 0.598, 1e-6);
    EXPECT_NEAR(best, 1.0, 1e-12);
}

// q(f) cos(n pi f) as a function of x = cos(pi f) and q: what the search
// refines in x, without trigonometry, on a band of constant D and W.
class CosineInX : public ErrorFunction {
public:
    explicit CosineInX(int n) : n_(n) {}
    void evaluate(const int32_t*, const double*, const double* x, const double* q, int32_t n,
                  double* e) const override {
        for (int32_t i = 0; i < n; ++i) e[i] = q[i] * std::cos(n_ * std::acos(std::max(-1.0, std::min(1.0, x[i]))));
    }
    bool followsX() const override { return true; }
    double at(double f, Factor factor) const {
        const double q = factor == Factor::one ? 1.0 : std::cos(kPi * f / 2);
        return q * std::cos(n_ * kPi * f);
    }

private:
    int n_;
};

TEST(Search, RefinesInXEveryPeakAndEdgeOfAKnownError) {
    // Order 20 (Q = 1) and 21 (Q = cos(pi f / 2)); band edges just before
    // a peak (0.1 - 1e-4: the edge is the extremum), on one (0.2), a
    // thousandth before one (0.499: the peak, inside, within a sample of
    // the edge), and where the error falls inward (0.43).
    const int n = 20;
    for (int32_t order : {20, 21}) {
        Request q;
        q.order = order;
        q.bands = {{0.0, 0.1 - 1e-4, 0, 0, 1}, {0.2, 0.43, 0, 0, 1}, {0.5 - 1e-3, 1.0, 0, 0, 1}};
        const Problem p(q);
        const CosineInX error(n);
        std::vector<double> breaks;
        for (int k = 1; k < n; ++k) breaks.push_back((k + 0.5) / n);
        for (double tolerance : {1e-3, 1e-6}) {
            SearchOptions options;
            options.density = 8;
            options.tolerance = tolerance;
            options.rounds = 30;
            ExtremumSearch search;
            std::vector<Extremum> found;
            ASSERT_TRUE(search.run(p, error, breaks, options, {}, &found));
            // Each peak against a dense look: the largest signed error
            // within a quarter ripple of it is no more than a part in 1e10
            // (tight) or 1e5 (loose) above what the search found.
            size_t interior = 0;
            for (const Extremum& x : found) {
                const Band& b = q.bands[static_cast<size_t>(x.band)];
                ASSERT_GE(x.f, b.lo);
                ASSERT_LE(x.f, b.hi);
                EXPECT_NEAR(x.e, error.at(x.f, p.shape.factor), 1e-12) << order << " " << x.f;
                const double sign = x.e > 0 ? 1.0 : -1.0;
                double best = 0;
                for (int i = -2000; i <= 2000; ++i) {
                    const double f = std::min(b.hi, std::max(b.lo, x.f + i * 0.25 / n / 2000));
                    best = std::max(best, sign * error.at(f, p.shape.factor));
                }
                EXPECT_LE(best - std::fabs(x.e), (tolerance < 1e-4 ? 1e-10 : 1e-5) * best) << order << " " << x.f;
                if (x.f != b.lo && x.f != b.hi) ++interior;
            }
            // Inner peaks near k / 20: 0.05; 0.25 to 0.4; 0.5 to 0.95, and
            // with Q = cos(pi f / 2), which vanishes at 1, one near 0.986.
            EXPECT_EQ(interior, (order == 20 ? 15u : 16u)) << order;
        }
    }
}

TEST(Exchange, KeepsTheLargestOfEachSignAndAlternates) {
    const std::vector<Extremum> c = {{0.0, 1.0, 0},  {0.1, 2.0, 0}, {0.2, -1.5, 0}, {0.3, 0.5, 0},
                                     {0.4, -3.0, 0}, {0.5, 1.2, 0}, {0.6, -0.1, 0}};
    Reference ref;
    ASSERT_TRUE(pickReference(c, 4, &ref));
    // The run 1, 2 keeps 2; the smallest (-0.1, an end point) goes; then
    // one point is too many, and the smaller end (1.2) goes.
    EXPECT_EQ(ref.f, (std::vector<double>{0.1, 0.2, 0.3, 0.4}));
    ASSERT_TRUE(pickReference(c, 2, &ref));
    // From six: -0.1 (an end), then 0.5 with its smaller neighbour -1.5,
    // then the end 1.2.
    EXPECT_EQ(ref.f, (std::vector<double>{0.1, 0.4}));
    EXPECT_FALSE(pickReference(c, 7, &ref));
}

TEST(Design, TwoTapsMeetTheClosedForm) {
    // h = [c c]: A = 2c cos(w/2); the passband edge 0.1 pi and the stopband
    // edge 0.2 pi level at c = 1 / (2 (cos 0.05 pi + cos 0.1 pi)).
    const Result r = design(lowpass(1, 0.1, 0.2));
    ASSERT_EQ(r.status, Status::ok);
    const double expected = std::cos(0.1 * kPi) / (std::cos(0.05 * kPi) + std::cos(0.1 * kPi));
    // err bounds the taps' error from above, within 1e-9 of it.
    EXPECT_GE(r.error, expected);
    EXPECT_LE(r.error, expected * (1 + 2e-9));
    EXPECT_NEAR(r.taps[0], 0.5 / (std::cos(0.05 * kPi) + std::cos(0.1 * kPi)), 1e-14);
}

TEST(Design, ErrIsTheMeasuredMaximumOfTheTaps) {
    std::vector<Request> requests;
    requests.push_back(lowpass(40, 0.4, 0.5, 1, 10));
    requests.push_back(lowpass(59, 0.2, 0.3));
    Request bp;
    bp.order = 29;
    bp.bands = {{0, .0120546, 0, 0, 1}, {.269805, .586676, 1, 1, 7.28667}, {.972055, 1, 0, 0, 1}};
    requests.push_back(bp);
    Request hilbert;
    hilbert.order = 31;
    hilbert.symmetry = Symmetry::antisymmetric;
    hilbert.bands = {{0.05, 1, 1, 1, 1}};
    requests.push_back(hilbert);
    Request diff;
    diff.order = 30;
    diff.symmetry = Symmetry::antisymmetric;
    diff.bands = {{0, 0.8, 0, 0.8 * kPi, 1, true}, {0.9, 1, 0, 0, 10}};
    requests.push_back(diff);
    for (const Request& q : requests) {
        const Result r = design(q);
        ASSERT_EQ(r.status, Status::ok) << r.message;
        EXPECT_TRUE(r.converged);
        const double m = measuredError(q, r.taps);
        EXPECT_LE(m, r.error * (1 + 1e-9)) << q.order;
        EXPECT_GE(m, r.error * (1 - 1e-8)) << q.order;
        EXPECT_LE(r.error, r.delta * (1 + 1e-5)) << q.order;
    }
}

TEST(Design, PowerOfTwoScalingScalesTheDesignExactly) {
    Request q = lowpass(50, 0.3, 0.36, 1, 7);
    const Result base = design(q);
    for (Band& b : q.bands) {
        b.desiredLo = std::ldexp(b.desiredLo, -600);
        b.desiredHi = std::ldexp(b.desiredHi, -600);
        b.weight = std::ldexp(b.weight, 400);
    }
    const Result scaled = design(q);
    ASSERT_EQ(scaled.taps.size(), base.taps.size());
    for (size_t k = 0; k < base.taps.size(); ++k) EXPECT_EQ(scaled.taps[k], std::ldexp(base.taps[k], -600));
    EXPECT_EQ(scaled.error, std::ldexp(base.error, -200));
}

TEST(Design, ImpossibleResponsesAreNamed) {
    Request q = lowpass(41, 0.3, 0.4);
    q.bands[0].desiredLo = q.bands[0].desiredHi = 0;
    q.bands[1].desiredLo = q.bands[1].desiredHi = 1;  // a highpass of even length
    EXPECT_EQ(impossibleResponse(q), ImpossibleResponse::atNyquist);
    q.order = 40;
    EXPECT_EQ(impossibleResponse(q), ImpossibleResponse::none);
    q.symmetry = Symmetry::antisymmetric;
    EXPECT_EQ(impossibleResponse(q), ImpossibleResponse::atNyquist);
    q.bands = {{0, 0.5, 1, 1, 1}};
    EXPECT_EQ(impossibleResponse(q), ImpossibleResponse::atZero);
}

TEST(Design, ARippleBelowRoundingGivesTheBestTapsWithAWarning) {
    // The ripple of these lie far below what doubles resolve: each gives
    // finite taps whose error is at rounding level, measured, with the
    // status that says so.
    struct Case {
        Request q;
        double most;  // err at most
    };
    Request wide = lowpass(30, 0.1, 0.9);
    Request easy = lowpass(340, 0.4, 0.5, 1, 10);
    for (const Case& c : {Case{wide, 1e-12}, Case{easy, 1e-11}}) {
        const Result r = design(c.q);
        EXPECT_EQ(r.status, Status::roundingLevel) << r.message;
        ASSERT_EQ(r.taps.size(), static_cast<size_t>(c.q.order) + 1);
        EXPECT_LE(r.error, c.most);
        if (c.q.order < 100) {
            EXPECT_GE(r.error, measuredError(c.q, r.taps) * (1 - 1e-4));
        }
        EXPECT_FALSE(r.converged);
    }
}

TEST(Design, TapsNoBetterThanZeroTapsGiveWayToALowerOrder) {
    // A band 1e-14 wide before a free region to Nyquist: at order 400 the
    // amplitude there reaches 1e15 and its rounding leaves the taps no
    // better than zero taps, levelled (belowRounding) or not
    // (noConvergence); order 198 designs, padded, with the warning.
    const double edge = 0.77;
    for (double level : {1.0, 0.0}) {
        Request q;
        q.order = 400;
        q.bands = {{0, 0.4, 1, 1, 1}, {0.5, 0.7, 0, 0, 1}, {edge, edge + 1e-14, level, level, 1}};
        const Result r = design(q);
        ASSERT_EQ(r.status, Status::roundingLevel) << level << ": " << r.message;
        ASSERT_EQ(r.taps.size(), 401u);
        EXPECT_EQ(r.taps.front(), 0.0);
        EXPECT_LT(r.error, 1e-4) << level;
        // The taps' rounding (1e-8 of an amplitude of 1e7 between the
        // bands) leaves their error known to about 1e-3 of itself, in long
        // double too; the narrow band at a few points (its error is flat).
        const double measured =
            std::max({bandError(q, 0, r.taps, 300), bandError(q, 1, r.taps, 300), bandError(q, 2, r.taps, 4)});
        EXPECT_GE(r.error, measured * (1 - 1e-3)) << level;
        EXPECT_LE(r.error, measured * (1 + 1e-3)) << level;
    }
}

TEST(Design, NoDesignHasATapOrAnErrorBeyondTheRangeOfDoubles) {
    // Amplitudes and weights at the ends of the range: the same design as
    // at ordinary scales, exactly scaled, or notFinite where the error
    // itself overflows.
    const Result base = design(lowpass(40, 0.4, 0.5));
    ASSERT_EQ(base.status, Status::ok);
    const double big = std::numeric_limits<double>::max();
    Request huge = lowpass(40, 0.4, 0.5);
    for (Band& b : huge.bands) b.desiredLo = b.desiredHi = b.desiredLo * std::ldexp(1.0, 1023);
    const Result h = design(huge);
    ASSERT_EQ(h.status, Status::ok) << h.message;
    for (size_t k = 0; k < base.taps.size(); ++k) EXPECT_EQ(h.taps[k], std::ldexp(base.taps[k], 1023));
    Request tiny = lowpass(40, 0.4, 0.5);
    for (Band& b : tiny.bands) b.weight = std::ldexp(1.0, -1074);
    const Result t = design(tiny);
    ASSERT_EQ(t.status, Status::ok) << t.message;
    EXPECT_EQ(t.taps, base.taps);
    EXPECT_GT(t.error, 0);
    Request both = huge;
    for (Band& b : both.bands) b.weight = big;
    const Result o = design(both);
    EXPECT_EQ(o.status, Status::notFinite);
    EXPECT_NE(o.message.find("beyond the range of doubles"), std::string::npos) << o.message;
    Request one = lowpass(1, 0.5, 0.6);
    one.bands = {{0, 0.5, 1e308, 1e308, 1}};
    const Result r = design(one);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    for (double x : r.taps) EXPECT_TRUE(std::isfinite(x));
    EXPECT_TRUE(std::isfinite(r.error));
}

TEST(Design, WeightsTooFarApartToLevelGiveTheHeavierBandsDesign) {
    // The heavier band met exactly, the lighter one's error what that
    // leaves: one centre tap, or none, whose err is the light band's weight
    // times its ripple, where a levelled design at rounding level had the
    // heavy band's rounding times its weight (err 3e285 for [1e300 1]).
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double wp, ws;
        double centre;  // the centre tap, the only one nonzero
        double error;
    };
    for (const Case& c : {Case{1e300, 1, 1, 1}, Case{1, 1e300, 0, 1}, Case{1e12, 1, 1, 1}, Case{tiny, 1, 0, tiny},
                          Case{1, tiny, 1, tiny}}) {
        const Request q = lowpass(40, 0.4, 0.5, c.wp, c.ws);
        const Result r = design(q);
        ASSERT_EQ(r.status, Status::roundingLevel) << c.wp << " " << c.ws << ": " << r.message;
        ASSERT_EQ(r.taps.size(), 41u);
        for (size_t k = 0; k < r.taps.size(); ++k) EXPECT_EQ(r.taps[k], k == 20 ? c.centre : 0.0) << k;
        EXPECT_EQ(r.error, c.error) << c.wp << " " << c.ws;
        // (The amplitude is flat: a few points measure it.)
        EXPECT_GE(r.error, std::max(bandError(q, 0, r.taps, 20), bandError(q, 1, r.taps, 20)));
        EXPECT_FALSE(r.converged);
    }
    // The description weighs each band as the request does.
    for (double light : {1.0, tiny}) {
        Request q = lowpass(40, 0.4, 0.5, light == 1 ? 1e300 : 1, light);
        q.wantDescription = true;
        const Result r = design(q);
        double largest = 0;
        for (double e : r.description.error) largest = std::max(largest, std::fabs(e));
        EXPECT_EQ(largest, r.error) << light;
        EXPECT_EQ(r.description.weight.back(), light);
    }
    // A heavy band the order cannot meet exactly: its own design, the same
    // for the weights scaled by any power of two.
    Request sloped = lowpass(40, 0.4, 0.5, 1e300, 1);
    sloped.bands[0].desiredHi = 0.5;
    const Result s = design(sloped);
    ASSERT_EQ(s.status, Status::roundingLevel) << s.message;
    EXPECT_GE(s.error, measuredError(sloped, s.taps));
    Request heavy = sloped;
    heavy.bands.pop_back();
    EXPECT_EQ(s.taps, design(heavy).taps);
    for (Band& b : sloped.bands) b.weight = std::ldexp(b.weight, -900);
    const Result t = design(sloped);
    EXPECT_EQ(t.taps, s.taps);
    EXPECT_EQ(t.error, std::ldexp(s.error, -900));
}

TEST(Design, TapsBelowTheNormalRangeSayWhatTheirRoundingCosts) {
    // The design of the scaled request scaled back: exact down to the
    // normal range; below it the rounding to subnormals is measured, and
    // said where it costs more than the tolerance, or refused where it
    // leaves nothing better than zero taps.
    const Result base = design(lowpass(40, 0.4, 0.5));
    ASSERT_EQ(base.status, Status::ok);
    const auto scaled = [](double s) {
        Request q = lowpass(40, 0.4, 0.5);
        for (Band& b : q.bands) b.desiredLo = b.desiredHi = b.desiredLo * s;
        return q;
    };
    const Result normal = design(scaled(std::ldexp(1.0, -1000)));
    ASSERT_EQ(normal.status, Status::ok) << normal.message;
    for (size_t k = 0; k < base.taps.size(); ++k) EXPECT_EQ(normal.taps[k], std::ldexp(base.taps[k], -1000));
    const Request sub = scaled(1e-320);
    const Result r = design(sub);
    ASSERT_EQ(r.status, Status::roundingLevel) << r.message;
    EXPECT_NE(r.message.find("subnormals"), std::string::npos) << r.message;
    // (Their rounding makes the error noisy: fewer points, each refined.)
    EXPECT_GE(r.error, std::max(bandError(sub, 0, r.taps, 200), bandError(sub, 1, r.taps, 200)));
    EXPECT_EQ(design(scaled(std::numeric_limits<double>::denorm_min())).status, Status::belowRounding);
}

TEST(Design, AnInterruptStopsTheDesign) {
    int polls = 0;
    const Interrupt stop{[](void* c) { return ++*static_cast<int*>(c) > 3; }, &polls};
    const Result r = design(lowpass(4000, 0.2, 0.205), stop);
    EXPECT_EQ(r.status, Status::interrupted);
    // It stops at the first check that says stop; a step cut short asks
    // once more, to tell an interrupt from a failure.
    EXPECT_GE(polls, 4);
    EXPECT_LE(polls, 5);
}

TEST(MinimumOrder, MeetsEveryDeviationAndTheOrderBelowDoesNot) {
    const std::vector<std::vector<double>> deviations = {{0.01, 0.001}, {0.001, 0.0001}, {0.05, 0.05}};
    for (const std::vector<double>& dev : deviations) {
        Request q = lowpass(1, 0.3, 0.35);
        const OrderSearch s = minimumOrder(q, dev, Parity::either, 0, kMaxOrder);
        ASSERT_GT(s.order, 0);
        for (size_t b = 0; b < dev.size(); ++b) EXPECT_LE(s.result.ripple[b], dev[b] * (1 + 1e-9));
        q.order = s.order - 1;
        const double largest = std::max(dev[0], dev[1]);
        q.bands[0].weight = largest / dev[0];
        q.bands[1].weight = largest / dev[1];
        const Result below = design(q);
        EXPECT_TRUE(below.ripple[0] > dev[0] || below.ripple[1] > dev[1]) << s.order;
    }
}

}  // namespace
