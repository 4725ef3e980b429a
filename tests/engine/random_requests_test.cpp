// A seeded set of 300 requests a user might make (two to six bands of
// flat levels, weights 0.1 to 10, orders 5 to 400), each designed and its
// taps measured in extended precision (tests/support/taps_oracle.h): every
// request gets a design, with a warning at most, whose err and ripples are
// at least the taps' own. The suite checks every thirtieth request (ten:
// the oracle's long double is a software type on some targets, which the
// suite also runs under emulation); ENGINE_RANDOM_REQUESTS=all checks all
// 300 (about two and a half minutes on x86-64).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/design.h"
#include "tests/support/taps_oracle.h"

namespace {

using namespace remez;

Request randomRequest(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> bandCount(2, 6), order(5, 400), level(0, 3);
    std::uniform_real_distribution<double> unit(0, 1), logWeight(-1, 1);
    Request q;
    q.order = order(rng);
    q.maxIterations = 100;
    const int bands = bandCount(rng);
    std::vector<double> f;
    for (int i = 0; i < 2 * bands; ++i) f.push_back(unit(rng));
    std::sort(f.begin(), f.end());
    if (unit(rng) < 0.5) f.front() = 0;
    if (unit(rng) < 0.5) f.back() = 1;
    for (int k = 0; k < bands; ++k) {
        const double lo = f[static_cast<size_t>(2 * k)], hi = f[static_cast<size_t>(2 * k + 1)];
        if (!(hi > lo)) continue;
        const double a = level(rng) / 3.0;
        q.bands.push_back({lo, hi, a, a, std::pow(10.0, logWeight(rng))});
    }
    return q;
}

TEST(RandomRequests, EachHasADesignWhoseErrIsAtLeastItsTapsOwn) {
    std::mt19937_64 rng(27);
    const char* all = std::getenv("ENGINE_RANDOM_REQUESTS");
    const int every = all != nullptr && std::string(all) == "all" ? 1 : 30;
    int designed = 0, warned = 0, impossible = 0;
    for (int i = 0; i < 300; ++i) {
        Request q = randomRequest(rng);
        if (i % every != 0) continue;
        if (impossibleResponse(q) != ImpossibleResponse::none) {
            // An even length for a response nonzero at Nyquist: the next order.
            ++q.order;
            ++impossible;
        }
        const Result r = design(q);
        ASSERT_TRUE(r.status == Status::ok || r.status == Status::noConvergence || r.status == Status::roundingLevel)
            << "request " << i << " (order " << q.order << ") refused: " << r.message;
        ++designed;
        if (r.status != Status::ok) ++warned;
        std::vector<oracle::Band> bands;
        for (const Band& b : q.bands) bands.push_back({b.lo, b.hi, b.desiredLo, b.desiredHi, b.weight, false});
        const oracle::Result m = oracle::measure(bands, {r.taps, false}, 4);
        ASSERT_TRUE(m.finite) << i;
        EXPECT_GE(static_cast<long double>(r.error), m.atLeast) << "request " << i;
        for (size_t k = 0; k < r.ripple.size(); ++k) {
            EXPECT_GE(static_cast<long double>(r.ripple[k]), m.rippleAtLeast[k]) << "request " << i << " band " << k;
        }
    }
    std::printf("%d designed (%d with a warning); %d orders raised by one for a response nonzero at Nyquist\n",
                designed, warned, impossible);
}

}  // namespace
