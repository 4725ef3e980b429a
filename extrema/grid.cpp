#include "extrema/grid.h"

#include <algorithm>

void closeWithEndpoints(CandidateSet& set, const GridSignal& signal, int32_t m) {
    set.v[m - 1] = sampleAt(signal, 1);
    set.a[m - 1] = 0.0;
    set.v[m] = sampleAt(signal, signal.n);
    set.a[m] = kGridPi;
    set.k = m + 1;
}

namespace {

// One run of angles without a NaN, into the order that exchanging adjacent
// pairs while a[r] > a[r + 1] gives: a stable ascending order. Between two
// numbers that are not NaN, equal means equal bits except for +0 and -0, so
// only the zeros' order of appearance needs keeping; every other value may
// be sorted by an unstable sort. The zeros are gathered at the front in
// their order (swapping each one with the first non-zero, whose place does
// not matter), the non-zeros split into negatives and positives, and the
// zeros rotated in between. Everything is done in place: std::sort needs
// no memory of its own, O(n log n) in the worst case.
void sortRunStably(double* first, double* last) {
    double* zerosEnd = first;
    for (double* q = first; q != last; ++q) {
        if (*q == 0.0) std::swap(*zerosEnd++, *q);
    }
    double* negativesEnd = std::partition(zerosEnd, last, [](double x) { return x < 0.0; });
    std::sort(zerosEnd, negativesEnd);
    std::sort(negativesEnd, last);
    std::rotate(first, zerosEnd, negativesEnd);
}

}  // namespace

void sortAnglesAscending(CandidateSet& set, int32_t count) {
    // A comparison with a NaN is false, so a NaN is never exchanged and
    // nothing passes it: it keeps its slot, and the runs between NaNs are
    // ordered separately.
    double* a = set.a;
    int32_t start = 0;
    for (int32_t i = 0; i <= count; ++i) {
        if (i == count || a[i] != a[i]) {
            if (i - start > 1) sortRunStably(a + start, a + i);
            start = i + 1;
        }
    }
}
