#include "extrema/grid.h"

void closeWithEndpoints(CandidateSet& set, const GridSignal& signal, int32_t m) {
    set.v[m - 1] = sampleAt(signal, 1);
    set.a[m - 1] = 0.0;
    set.v[m] = sampleAt(signal, signal.n);
    set.a[m] = kGridPi;
    set.k = m + 1;
}

void sortAnglesAscending(CandidateSet& set, int32_t count) {
    // Insertion with the strict comparison: an angle moves down past every
    // larger one and stops at the first that is not larger. Equal angles
    // therefore keep their order, and a NaN, never larger and never
    // passed, keeps its slot: the same row as exchanging adjacent pairs
    // while a[r] > a[r + 1], in time close to linear on the nearly ordered
    // rows the finders collect.
    double* a = set.a;
    for (int32_t i = 1; i < count; ++i) {
        const double v = a[i];
        int32_t r = i - 1;
        while (r >= 0 && a[r] > v) {
            a[r + 1] = a[r];
            --r;
        }
        a[r + 1] = v;
    }
}
