// A request symmetric about f = 1/2 is designed on half the band at half
// the order: the taps are the half design's spread to every other tap, as
// good as the whole band allows (measured here from the taps alone), and
// the ripples, extremal frequencies and description are the whole band's.
// Requests that are not quite symmetric are designed whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/design.h"
#include "engine/symmetric.h"
#include "tests/engine/measured.h"

namespace {

using namespace remez;

Request bandstop60() {
    Request q;
    q.order = 60;
    q.bands = {{0, 0.2, 1, 1, 1}, {0.3, 0.7, 0, 0, 10}, {0.8, 1, 1, 1, 1}};
    return q;
}

TEST(Symmetric, AMirroredRequestIsItsHalfSpread) {
    const Request q = bandstop60();
    Request half;
    ASSERT_TRUE(halfOf(q, &half));
    EXPECT_EQ(half.order, 30);
    ASSERT_EQ(half.bands.size(), 2u);
    EXPECT_EQ(half.bands[0].hi, 0.4);
    EXPECT_EQ(half.bands[1].lo, 0.6);
    EXPECT_EQ(half.bands[1].hi, 1.0);

    const Result whole = design(q);
    const Result halved = design(half);
    ASSERT_EQ(whole.status, Status::ok) << whole.message;
    ASSERT_TRUE(whole.converged);
    ASSERT_EQ(whole.taps.size(), 61u);
    for (size_t i = 0; i < whole.taps.size(); ++i) {
        const double expected = i % 2 == 0 ? halved.taps[i / 2] : 0.0;
        EXPECT_EQ(std::memcmp(&whole.taps[i], &expected, sizeof expected), 0) << "tap " << i;
    }
    // As good as the whole band allows: levelled, and err the taps' own
    // (an upper bound of it, by the rounding of their evaluation).
    const double measured = measured::measuredError(q, whole.taps);
    EXPECT_LE(measured, whole.error * (1 + 1e-9));
    EXPECT_GE(measured, whole.error * (1 - 1e-8));
    EXPECT_LE(whole.error, (1 + 1e-6) * whole.delta);
    EXPECT_EQ(whole.ripple.size(), 3u);
    EXPECT_EQ(whole.ripple[0], whole.ripple[2]);
    for (size_t i = 0; i < whole.extremal.size(); ++i) {
        EXPECT_NEAR(whole.extremal[i] + whole.extremal[whole.extremal.size() - 1 - i], 1.0, 1e-15);
        if (i > 0) {
            EXPECT_LT(whole.extremal[i - 1], whole.extremal[i]);
        }
    }
}

// A Hilbert transformer on [t, 1 - t] of even order is a series of
// sin((2 j + 1) pi f): the antisymmetric design of odd order on [2 t, 1],
// its taps spread to the odd offsets from the centre (n / 2 odd or even).
TEST(Symmetric, AHilbertTransformerIsItsOddHalfSpread) {
    for (const int32_t order : {60, 62}) {
        Request q;
        q.order = order;
        q.symmetry = Symmetry::antisymmetric;
        q.bands = {{0.05, 0.95, 1, 1, 1}};
        Request half;
        ASSERT_TRUE(halfOf(q, &half));
        EXPECT_EQ(half.order, order == 60 ? 29 : 31);
        EXPECT_EQ(half.symmetry, Symmetry::antisymmetric);
        ASSERT_EQ(half.bands.size(), 1u);
        EXPECT_EQ(half.bands[0].lo, 0.1);
        EXPECT_EQ(half.bands[0].hi, 1.0);

        const Result whole = design(q);
        const Result halved = design(half);
        ASSERT_EQ(whole.status, Status::ok) << whole.message;
        ASSERT_TRUE(whole.converged);
        ASSERT_EQ(whole.taps.size(), static_cast<size_t>(order) + 1);
        const size_t first = static_cast<size_t>(order / 2 - half.order);
        for (size_t i = 0; i < whole.taps.size(); ++i) {
            const double expected = i >= first && (i - first) % 2 == 0 ? halved.taps[(i - first) / 2] : 0.0;
            EXPECT_EQ(std::memcmp(&whole.taps[i], &expected, sizeof expected), 0) << "order " << order << " tap " << i;
        }
        const double measured = measured::measuredError(q, whole.taps);
        EXPECT_LE(measured, whole.error * (1 + 1e-9)) << order;
        EXPECT_GE(measured, whole.error * (1 - 1e-8)) << order;
        EXPECT_LE(whole.error, (1 + 1e-6) * whole.delta) << order;
    }
}

TEST(Symmetric, TheDescriptionIsTheWholeBands) {
    Request q = bandstop60();
    q.wantDescription = true;
    const Result r = design(q);
    ASSERT_EQ(r.status, Status::ok);
    const Description& d = r.description;
    ASSERT_FALSE(d.frequency.empty());
    EXPECT_EQ(d.frequency.front(), 0.0);
    EXPECT_EQ(d.frequency.back(), 1.0);
    double largest = 0;
    for (double e : d.error) largest = std::max(largest, std::fabs(e));
    EXPECT_LE(largest, r.error);
    EXPECT_GE(largest, r.error * (1 - 1e-8));
    ASSERT_EQ(d.extremalIndex.size(), r.extremal.size());
    for (size_t i = 0; i < r.extremal.size(); ++i) {
        EXPECT_EQ(d.frequency[static_cast<size_t>(d.extremalIndex[i])], r.extremal[i]);
    }
}

TEST(Symmetric, NotQuiteMirroredIsDesignedWhole) {
    struct Case {
        const char* name;
        void (*change)(Request*);
    };
    const Case cases[] = {
        {"odd order", [](Request* q) { q->order = 61; }},
        {"antisymmetric, odd order",
         [](Request* q) {
             q->symmetry = Symmetry::antisymmetric;
             q->order = 61;
         }},
        {"weights", [](Request* q) { q->bands[2].weight = 1.0001; }},
        {"amplitudes", [](Request* q) { q->bands[2].desiredHi = 0.999; }},
        {"an edge", [](Request* q) { q->bands[2].lo = 0.8 + 1e-12; }},
        {"too short", [](Request* q) { q->order = 6; }},
    };
    for (const Case& c : cases) {
        Request q = bandstop60();
        c.change(&q);
        Request half;
        EXPECT_FALSE(halfOf(q, &half)) << c.name;
    }
    // A band across 1/2 folds onto itself; a sloped one cannot be mirrored.
    Request q;
    q.order = 40;
    q.bands = {{0, 0.3, 0, 0, 1}, {0.4, 0.6, 1, 1, 1}, {0.7, 1, 0, 0, 1}};
    Request half;
    ASSERT_TRUE(halfOf(q, &half));
    EXPECT_EQ(half.bands.size(), 2u);
    EXPECT_EQ(half.bands[1].lo, 0.8);
    EXPECT_EQ(half.bands[1].hi, 1.0);
}

}  // namespace
