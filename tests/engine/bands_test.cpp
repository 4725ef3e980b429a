// Many bands, bands a few doubles wide and bands of one point: a band
// narrower than the spacing of the reference holds one reference point,
// the measure of many bands is solved from its zeros, and every design is
// checked against its taps by the tests' own measurement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/design.h"
#include "engine/initial.h"
#include "engine/problem.h"
#include "engine/symmetric.h"
#include "tests/engine/measured.h"

namespace {

using namespace remez;

// k bands of equal width and equal gaps over [0, 1] (edges k - 1 apart in
// 2k - 1 steps), amplitudes 1, 0, 1, 0, ...
Request comb(int32_t order, int k) {
    Request q;
    q.order = order;
    const double steps = 2.0 * k - 1;
    for (int b = 0; b < k; ++b) {
        const double d = b % 2 == 0 ? 1 : 0;
        q.bands.push_back({(2 * b) / steps, (2 * b + 1) / steps, d, d, 1});
    }
    return q;
}

// The taps' largest weighted error, each band sampled by its width.
double measuredAcross(const Request& q, const std::vector<double>& h) {
    double worst = 0;
    for (size_t b = 0; b < q.bands.size(); ++b) {
        const double width = q.bands[b].hi - q.bands[b].lo;
        const int samples = 60 + static_cast<int>(12 * static_cast<double>(h.size()) * width);
        worst = std::max(worst, measured::bandError(q, b, h, samples));
    }
    return worst;
}

// A converged design levelled to the tolerance (or to the rounding of a
// ripple near 1e-8), and, where `measure`, err the taps' own.
void expectLevelled(const Request& q, const Result& r, const char* what, bool measure = true) {
    ASSERT_EQ(r.status, Status::ok) << what << " order " << q.order << ": " << r.message;
    EXPECT_TRUE(r.converged) << what << " order " << q.order;
    EXPECT_LE(r.error, (1 + 1e-5) * r.delta + 1e-13) << what << " order " << q.order;
    if (!measure) return;
    const double m = measuredAcross(q, r.taps);
    EXPECT_LE(m, r.error * (1 + 1e-9)) << what << " order " << q.order;
    EXPECT_GE(m, r.error * (1 - 1e-6) - 1e-14) << what << " order " << q.order;
}

TEST(ManyBands, FiftyBandsShareTheReferenceEvenly) {
    // Equal bands over [0, 1] have a measure close to uniform in the angle:
    // each holds about count / 50 points (the solve in powers of one
    // variable gave them 2 to 16).
    const int32_t count = 251;
    const Problem p(comb(500, 50));
    Reference ref;
    ASSERT_TRUE(initialReference(p, count, &ref));
    std::vector<int> per(50, 0);
    for (int32_t b : ref.band) ++per[static_cast<size_t>(b)];
    for (int b = 0; b < 50; ++b) {
        EXPECT_GE(per[static_cast<size_t>(b)], 4) << b;
        EXPECT_LE(per[static_cast<size_t>(b)], 6) << b;
    }
}

TEST(ManyBands, ACombOfFiftyBandsIsDesignedAtEveryOrder) {
    // At most the error of scipy.signal.remez's taps on the same requests
    // (measured by tests/designs/measure.py): 0.0869, 0.0239, 0.0409,
    // 0.0532, 0.0239 and 0.0044. Order 350 is mirrored about 1/2 at the
    // level 1/2 and designed on its odd half.
    const struct {
        int32_t order;
        double scipy;
    } cases[] = {{250, 0.0869}, {300, 0.0239}, {350, 0.0409}, {400, 0.0532}, {450, 0.0239}, {500, 0.0044}};
    for (const auto& c : cases) {
        const Request q = comb(c.order, 50);
        const Result r = design(q);
        // Measured from the taps on the odd half.s design.
        expectLevelled(q, r, "fifty bands", c.order == 350);
        EXPECT_LE(r.error, c.scipy) << c.order;
    }
}

TEST(ManyBands, MoreBandsThanReferencePointsLevelAtTheBestError) {
    // 300 bands at order 40: 22 points at equal steps of the measure, one
    // in each of 22 bands (they gathered in the middle bands, and the
    // exchange stopped with an error that is not finite). The best amplitude
    // is 1/2, whose error alternates at every band. Whole (the last band cut
    // short, so that it is not mirrored) and on its odd half.
    Request whole = comb(40, 300);
    whole.bands.back().lo += 1e-4;
    Request half;
    double level = 0;
    ASSERT_FALSE(oddHalfOf(whole, &half, &level));
    const Problem p(whole);
    Reference ref;
    ASSERT_TRUE(initialReference(p, 22, &ref));
    for (size_t i = 1; i < ref.band.size(); ++i) EXPECT_GE(ref.band[i] - ref.band[i - 1], 8) << i;
    for (const Request& q : {whole, comb(40, 300)}) {
        const Result r = design(q);
        expectLevelled(q, r, "300 bands", false);
        EXPECT_LE(r.error, 0.5 * (1 + 1e-8));
        // The taps' own error on every tenth band, at most err.
        for (size_t b = 0; b < q.bands.size(); b += 10) {
            EXPECT_LE(measured::bandError(q, b, r.taps, 8), r.error) << b;
        }
    }
}

TEST(ManyBands, AnOddlyMirroredRequestIsItsOddHalfAboutItsLevel) {
    const Request q = comb(350, 50);
    Request half;
    double level = 0;
    ASSERT_TRUE(oddHalfOf(q, &half, &level));
    EXPECT_EQ(level, 0.5);
    EXPECT_EQ(half.order, 175);
    ASSERT_EQ(half.bands.size(), 25u);
    EXPECT_EQ(half.bands[0].desiredLo, 0.5);
    EXPECT_EQ(half.bands[1].desiredLo, -0.5);
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok) << r.message;
    // Taps at an even distance from the centre are zero, the centre 1/2.
    for (size_t i = 0; i < r.taps.size(); ++i) {
        if (i == 175) {
            EXPECT_EQ(r.taps[i], 0.5);
        } else if ((i - 175) % 2 == 0) {
            EXPECT_EQ(r.taps[i], 0.0) << i;
        }
    }
    // Mirrored amplitudes that do not sum to one level, or an odd order,
    // are not.
    Request other = comb(350, 50);
    other.bands[1].desiredLo = other.bands[1].desiredHi = 0.25;
    EXPECT_FALSE(oddHalfOf(other, &half, &level));
    EXPECT_FALSE(oddHalfOf(comb(351, 50), &half, &level));
}

TEST(NarrowBands, ABandAFewDoublesWideHoldsOnePoint) {
    // A stopband (or a band at half gain) one to eight doubles wide
    // between two bands: two reference points there put the levelled error
    // at rounding level (the design stopped below rounding, not distinct or
    // with too few extrema); one point levels it as scipy's grid does.
    const double where[] = {0.45, 0.62};
    const int widths[] = {1, 3, 8};
    const int32_t orders[] = {20, 61};
    for (double x : where) {
        for (int k : widths) {
            double y = x;
            for (int i = 0; i < k; ++i) y = std::nextafter(y, 1.0);
            for (int32_t order : orders) {
                for (double level : {0.0, 0.5}) {
                    Request q;
                    q.order = order;
                    q.bands = {
                        {0, x - 0.1, 1, 1, 1}, {x, y, level, level, level > 0 ? 10.0 : 1.0}, {x + 0.1, 1, 0, 0, 1}};
                    const Result r = design(q);
                    SCOPED_TRACE(testing::Message() << "x " << x << " width " << k << " level " << level);
                    expectLevelled(q, r, "narrow band");
                }
            }
        }
    }
}

TEST(NarrowBands, ABandOfOnePointAtZero) {
    // [0, 1e-12] is one point in x = cos(pi f). Its best error, about
    // 1 / T_20(3) = 9e-16, lies below rounding: the best taps doubles hold,
    // with the warning (scipy's taps reach 3.9e-6).
    Request q;
    q.order = 40;
    q.bands = std::vector<Band>{{0, 1e-12, 1, 1, 1}, {0.5, 1, 0, 0, 1}};
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::roundingLevel) << r.message;
    ASSERT_EQ(r.taps.size(), 41u);
    EXPECT_LE(r.error, 1e-12);
    EXPECT_LE(measured::measuredError(q, r.taps), r.error * (1 + 1e-9));
}

TEST(NarrowBands, ABandEndingAFewDoublesShortOfAForcedZero) {
    // Odd order: the taps force a zero at Nyquist, and the stopband ends
    // one double short of it, where W Q is 2e-16. A reference point there
    // put the levelled error at rounding level (err 2.9e-3 where 9.1e-5 is
    // designed; scipy's taps reach 9.3e-5); it moves in, as off a forced zero.
    Request q;
    q.order = 97;
    q.bands = std::vector<Band>{{0, 0.3, 0, 0, 1}, {0.4, 0.6, 1, 1, 1}, {0.7, 0.99999999999999989, 0, 0, 1}};
    const Result r = design(q);
    expectLevelled(q, r, "a band short of Nyquist");
    EXPECT_LE(r.error, 9.1e-5);
}

TEST(NarrowBands, BandsThatHoldTooFewPointsHaveNoDesign) {
    // Two bands of one point each hold two reference points, not 31.
    Request q;
    q.order = 60;
    q.bands = std::vector<Band>{{0, 1e-12, 1, 1, 1}, {0.3, 0.30000000000000004, 0, 0, 1}};
    const Result r = design(q);
    EXPECT_EQ(r.status, Status::tooFewExtrema);
    EXPECT_NE(r.message.find("holds one"), std::string::npos) << r.message;
}

}  // namespace
