#include "extrema/grid.h"

void closeWithEndpoints(CandidateSet& set, const GridSignal& signal, int32_t m) {
    set.v[m - 1] = sampleAt(signal, 1);
    set.a[m - 1] = 0.0;
    set.v[m] = sampleAt(signal, signal.n);
    set.a[m] = kGridPi;
    set.k = m + 1;
}

void sortAnglesAscending(CandidateSet& set, int32_t count) {
    double* a = set.a;
    for (int32_t p = 0; p + 1 < count; ++p) {
        for (int32_t r = count - 2; r >= p; --r) {
            if (a[r] > a[r + 1]) {
                const double t = a[r];
                a[r] = a[r + 1];
                a[r + 1] = t;
            }
        }
    }
}
