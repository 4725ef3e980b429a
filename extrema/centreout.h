// What the centre-fill and band-edge finders share: appending only while the
// set has room, and completing the set with the centre-out scan, the grid
// ends and the ordering of the angle row.
#pragma once

#include <cstdint>

#include "extrema/grid.h"
#include "extrema/status.h"

// Appends point i when slots 0..m still have room for it; returns false,
// writing nothing, when slot m is already filled.
inline bool appendWithinSlots(CandidateSet& set, const GridSignal& signal, int32_t i, int32_t m) {
    if (set.k > m) return false;
    appendCandidate(set, signal, i);
    return true;
}

// Fills the set up to m + 1 points by testing d0, u0, d0 - 1, u0 + 1, ...
// (the count is compared after every test), then puts the grid ends into
// slots m - 1 and m and orders the m + 1 angles; the value row keeps the
// order of collection. Expects 1 <= m < INT32_MAX and a count of at most
// m + 1. Returns setOverfullBeforeCentreScan when the set already holds more
// than m points, so that the scan has no slot to fill, and
// centreScanLeftGrid, before reading outside E, when a cursor would test an
// index outside 2..N-1 while the set is not yet full.
FinderStatus completeFromCentre(CandidateSet& set, const GridSignal& signal, int32_t m, int32_t d0, int32_t u0);
