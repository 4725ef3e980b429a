// Why a finder stopped before completing its set. The finders detect the
// limits that depend on the signal while they run, and stop before any
// read or write would leave the grid or the candidate rows.
#pragma once

#include <cstdint>

enum class FinderStatus : int32_t {
    ok = 0,
    // The forward scan found more local extrema than leave one free slot
    // (more than M - 2), so the top-down fill could never end.
    forwardScanOverfull,
    // More points were collected before the centre-out scan than the M + 1
    // slots hold.
    setOverfullBeforeCentreScan,
    // A centre-out cursor would leave grid indices 2..N-1 before the set
    // was full.
    centreScanLeftGrid,
};
