#include <random>
#include <vector>

#include "bits.h"
#include "exchange_sort_reference.h"
#include "extrema/grid.h"

namespace {

// Rows drawn from few values, so duplicates, +0 beside -0 and NaNs (with
// distinct payloads, so a NaN that moved would show) are common; and nearly
// ordered rows as the finders collect them.
TEST(SortAnglesAscending, SameRowAsTheExchangeSort) {
    std::mt19937 rng(99);
    const double pool[] = {fromBits(0x7ff8000000000001ull), fromBits(0xfff8000000000002ull), 0.0, -0.0, 0.5, 1.0,
                           1.0, 2.0, -3.0, kGridPi};
    std::uniform_int_distribution<int> poolIndex(0, 9);
    std::uniform_real_distribution<double> angle(0.0, kGridPi);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        const int32_t count = round < 2990 ? length(rng) : 1000 + round;
        std::vector<double> a(static_cast<size_t>(count) + 1);
        const int kind = round % 3;
        for (int32_t i = 0; i < count; ++i) {
            if (kind == 0) {
                a[i] = pool[poolIndex(rng)];
            } else if (kind == 1) {
                a[i] = poolIndex(rng) == 0 ? pool[poolIndex(rng)] : angle(rng);
            } else {
                // Ascending with a few points out of place.
                a[i] = (i + (poolIndex(rng) == 0 ? 5.0 * angle(rng) : 0.0)) / count;
            }
        }
        a[count] = 42.0;  // beyond the count: never touched
        std::vector<double> expected = a;
        exchangeSortReference(expected.data(), count);
        CandidateSet set{a.data(), nullptr, 0};
        sortAnglesAscending(set, count);
        ASSERT_TRUE(sameBits(a, expected)) << "round " << round << ", count " << count;
    }
}

}  // namespace
