// The designs beyond one levelled error (forced points, constrained bands,
// independent errors, bands of one point, a response function) and the
// minimum-phase factor, checked from their taps by the tests' own
// measurement.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "engine/design.h"
#include "engine/minimum_phase.h"
#include "tests/engine/measured.h"

namespace {

using namespace remez;
using namespace measured;

TEST(General, ForcedPointsAreMetToRounding) {
    // A lowpass whose amplitude is exactly 1 at f = 0 and 0 at f = 0.7.
    Request q = lowpass(40, 0.3, 0.4, 1, 10);
    q.forced = {{0.0, 1.0}, {0.7, 0.0}};
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    EXPECT_NEAR(amplitudeOf(r.taps, 0.0, q.symmetry), 1.0, 1e-14);
    EXPECT_NEAR(amplitudeOf(r.taps, 0.7, q.symmetry), 0.0, 1e-14);
    // The error is still levelled, and costs the two conditions: above the
    // plain design's, below that of the order four lower.
    const double err = measuredError(q, r.taps);
    EXPECT_NEAR(err, r.error, 1e-7 * r.error);
    const Result plain = design(lowpass(40, 0.3, 0.4, 1, 10));
    const Result lower = design(lowpass(36, 0.3, 0.4, 1, 10));
    EXPECT_GT(r.error, plain.error);
    EXPECT_LT(r.error, lower.error);
}

TEST(General, AForcedPointOutsideEveryBandIsRefused) {
    Request q = lowpass(40, 0.3, 0.4);
    q.forced = {{0.35, 0.5}};
    EXPECT_EQ(design(q).status, Status::infeasible);
}

TEST(General, AConstrainedBandHoldsItsBoundAndTheOtherIsAsSmallAsItCanBe) {
    // The stopband held at 1e-3; the passband's ripple is then the one of
    // the plain design weighted so that its stopband lands on the bound.
    Request q = lowpass(40, 0.3, 0.4);
    q.bands[1].bound = 1e-3;
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    const double stop = bandError(q, 1, r.taps) / q.bands[1].weight;
    const double pass = bandError(q, 0, r.taps) / q.bands[0].weight;
    EXPECT_LE(stop, 1e-3 * (1 + 1e-6));
    EXPECT_GE(stop, 1e-3 * (1 - 1e-4));
    Request weighted = lowpass(40, 0.3, 0.4, 1, pass / 1e-3);
    const Result plain = design(weighted);
    EXPECT_NEAR(bandError(weighted, 0, plain.taps), pass, 1e-5 * pass);
    // Bounds on every band that no design of the order meets.
    q.bands[0].bound = 1e-6;
    q.bands[1].bound = 1e-6;
    EXPECT_EQ(design(q).status, Status::infeasible);
}

TEST(General, IndependentErrorsAreLevelledEachOnItsOwnBands) {
    // A bandpass whose passband forms a group of its own.
    Request q;
    q.order = 50;
    q.bands = {{0, 0.2, 0, 0, 1}, {0.3, 0.5, 1, 1, 1}, {0.6, 1, 0, 0, 1}};
    q.bands[1].group = 1;
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    ASSERT_EQ(r.levelError.size(), 2u);
    const double stops = std::max(bandError(q, 0, r.taps), bandError(q, 2, r.taps));
    EXPECT_NEAR(r.levelError[0], stops, 1e-7 * stops);
    EXPECT_NEAR(r.levelError[1], bandError(q, 1, r.taps), 1e-7 * r.levelError[1]);
}

TEST(General, ABandOfOnePointIsMetThereAsAnyBand) {
    Request q = lowpass(30, 0.3, 0.4);
    q.bands.insert(q.bands.begin() + 1, Band{0.35, 0.35, 0.5, 0.5, 1});
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    const double at = std::fabs(0.5 - amplitudeOf(r.taps, 0.35, q.symmetry));
    EXPECT_LE(at, r.error * (1 + 1e-7));
    EXPECT_NEAR(measuredError(lowpass(30, 0.3, 0.4), r.taps), r.error, 1e-7 * r.error);
}

TEST(General, AResponseFunctionDesignsWhatItsBandsWould) {
    Request bands = lowpass(40, 0.3, 0.4, 1, 10);
    bands.bands[0].desiredHi = 0.85;
    const Result plain = design(bands);
    const Slope slope;
    Request q = lowpass(40, 0.3, 0.4, 1, 10);
    q.response = &slope;
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    EXPECT_NEAR(r.error, plain.error, 1e-6 * plain.error);
    for (size_t k = 0; k < r.taps.size(); ++k) EXPECT_NEAR(r.taps[k], plain.taps[k], 1e-6 * plain.error) << k;
}

TEST(MinimumPhase, TheFourierTransformIsTheSumItDefines) {
    std::mt19937_64 rng(2);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> re(64), im(64);
    for (size_t k = 0; k < re.size(); ++k) {
        re[k] = u(rng);
        im[k] = u(rng);
    }
    std::vector<double> fr = re, fi = im;
    fourierTransform(fr, fi);
    for (size_t j = 0; j < re.size(); ++j) {
        std::complex<long double> s = 0;
        for (size_t k = 0; k < re.size(); ++k) {
            const long double a = -2 * 3.141592653589793238462643383279502884L * static_cast<long double>(j * k) / 64;
            s += std::complex<long double>(re[k], im[k]) * std::complex<long double>(std::cos(a), std::sin(a));
        }
        EXPECT_NEAR(fr[j], static_cast<double>(s.real()), 1e-13) << j;
        EXPECT_NEAR(fi[j], static_cast<double>(s.imag()), 1e-13) << j;
    }
}

// H(e^{j pi f}) of taps h.
std::complex<double> responseOf(const std::vector<double>& h, double f) {
    std::complex<long double> s = 0;
    const long double w = 3.141592653589793238462643383279502884L * f;
    for (size_t k = 0; k < h.size(); ++k) {
        s += static_cast<long double>(h[k]) * std::polar(1.0L, -w * static_cast<long double>(k));
    }
    return {static_cast<double>(s.real()), static_cast<double>(s.imag())};
}

TEST(MinimumPhase, TheFactorHasTheSquaredMagnitudeAndEveryZeroInside) {
    for (int32_t n : {20, 60, 200}) {
        // G: the order-2n linear-phase design of the squared amplitudes.
        // About 60 dB at every order.
        const Request squared = lowpass(2 * n, 0.3, 0.3 + 3.2 / n, 1, 30);
        const Result g = design(squared);
        ASSERT_EQ(g.status, Status::ok) << g.message;
        MinimumPhase m;
        ASSERT_TRUE(minimumPhase(g.taps, 1.0, &m));
        ASSERT_EQ(m.taps.size(), static_cast<size_t>(n) + 1);
        const double g2 = m.gain * m.gain;
        double winding = 0;
        double before = std::arg(responseOf(m.taps, 0.0));
        for (int i = 1; i <= 4000; ++i) {
            const double f = 2.0 * i / 4000;  // once round the circle
            const std::complex<double> h = responseOf(m.taps, f);
            if (i % 8 == 0 && f <= 1) {
                const double expected = (amplitudeOf(g.taps, f, Symmetry::symmetric) + m.lift) * g2;
                EXPECT_NEAR(std::norm(h), expected, 1e-6 * (1 + m.lift)) << n << " " << f;
            }
            double step = std::arg(h) - before;
            while (step > 3.14159265358979) step -= 2 * 3.14159265358979;
            while (step < -3.14159265358979) step += 2 * 3.14159265358979;
            winding += step;
            before = std::arg(h);
        }
        // H(z) = z^-n p(z) with p of degree n: every zero of p inside the
        // circle makes the phase of H turn by 0 in all, by the argument
        // principle (n zeros inside, n poles at the origin).
        EXPECT_NEAR(winding, 0.0, 1e-6) << n;
    }
}

TEST(MinimumPhase, ErrAndRippleAreTheFactorsOwnMagnitudeError) {
    Request q = lowpass(40, 0.3, 0.38, 1, 10);
    q.wantDescription = true;
    const Result r = designMinimumPhase(q, false);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    ASSERT_EQ(r.taps.size(), 41u);
    // |D - |H|| per band on a grid of 64 points per tap.
    std::vector<double> ripple(2, 0.0);
    for (int i = 0; i <= 64 * 41; ++i) {
        const double f = static_cast<double>(i) / (64 * 41);
        for (size_t b = 0; b < 2; ++b) {
            if (f < q.bands[b].lo || f > q.bands[b].hi) continue;
            ripple[b] = std::max(ripple[b], std::fabs(q.bands[b].desiredLo - std::abs(responseOf(r.taps, f))));
        }
    }
    for (size_t b = 0; b < 2; ++b) {
        EXPECT_GE(r.ripple[b], ripple[b] * (1 - 1e-9)) << b;
        EXPECT_LE(r.ripple[b], ripple[b] * (1 + 1e-3)) << b;
    }
    EXPECT_NEAR(r.error, std::max(r.ripple[0], 10 * r.ripple[1]), 1e-15);
    // The description is of |H|; maximum phase reverses the taps.
    ASSERT_FALSE(r.description.frequency.empty());
    for (size_t i = 0; i < r.description.frequency.size(); i += 17) {
        EXPECT_NEAR(r.description.amplitude[i], std::abs(responseOf(r.taps, r.description.frequency[i])), 1e-13);
    }
    const Result m = designMinimumPhase(q, true);
    EXPECT_EQ(m.taps, std::vector<double>(r.taps.rbegin(), r.taps.rend()));
}

TEST(MinimumPhase, AmplitudesScaledByAPowerOfTwoGiveTheTapsScaledByIt) {
    // Squares of 2^-600 or 2^600 lie beyond the range of doubles, and
    // squares near 2^-1070 keep too few bits.
    const Request one = lowpass(40, 0.3, 0.38, 1, 10);
    const Result r = designMinimumPhase(one, false);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    for (int k : {-600, 600, -535, -1000}) {
        Request q = one;
        q.bands[0].desiredLo = q.bands[0].desiredHi = std::ldexp(1.0, k);
        const Result s = designMinimumPhase(q, false);
        ASSERT_EQ(s.status, Status::ok) << k << ": " << s.message;
        ASSERT_EQ(s.taps.size(), r.taps.size());
        for (size_t i = 0; i < r.taps.size(); ++i) EXPECT_EQ(s.taps[i], std::ldexp(r.taps[i], k)) << k << " tap " << i;
    }
}

}  // namespace
