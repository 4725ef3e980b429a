#include "extrema/centreout.h"

namespace {

bool testableIndex(const GridSignal& signal, int32_t i) { return i >= 2 && i <= signal.n - 1; }

// Tests grid index i and appends it when it is a local extremum.
void takeIfExtremum(CandidateSet& set, const GridSignal& signal, int32_t i) {
    if (isLocalExtremum(signal, i)) appendCandidate(set, signal, i);
}

}  // namespace

FinderStatus completeFromCentre(CandidateSet& set, const GridSignal& signal, int32_t m, int32_t d0, int32_t u0) {
    const int32_t full = m + 1;
    // Each test adds at most one point, so the count meets `full` exactly.
    // The downward cursor leaves the grid within d0 cycles, so a signal with
    // too few extrema ends the scan promptly.
    // A set already holding more than m points leaves the scan no room.
    if (set.k > m) return FinderStatus::setOverfullBeforeCentreScan;
    int32_t d = d0;
    int32_t u = u0;
    while (set.k < full) {
        if (!testableIndex(signal, d)) return FinderStatus::centreScanLeftGrid;
        takeIfExtremum(set, signal, d);
        if (set.k == full) break;
        if (!testableIndex(signal, u)) return FinderStatus::centreScanLeftGrid;
        takeIfExtremum(set, signal, u);
        d -= 1;
        u += 1;
    }
    closeWithEndpoints(set, signal, m);
    sortAnglesAscending(set, full);
    return FinderStatus::ok;
}
