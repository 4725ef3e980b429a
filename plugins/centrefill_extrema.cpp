// centrefill_extrema(N, E, c1, x3, x4, c2, M, d0, u0, A, V) -> [angles, values]
// x3 and x4 are fetched and have no effect.
#include <cstdint>

#include "extrema/centrefill.h"
#include "gateway/gateway.h"

namespace {

constexpr InputSlot kN{0, "N", "number of grid points"};
constexpr InputSlot kE{1, "E", "sampled signal"};
constexpr InputSlot kC1{2, "c1", "forward scan limit"};
constexpr InputSlot kX3{3, "x3", "unused input"};
constexpr InputSlot kX4{4, "x4", "unused input"};
constexpr InputSlot kC2{5, "c2", "backward scan limit"};
constexpr InputSlot kM{6, "M", "highest slot"};
constexpr InputSlot kD0{7, "d0", "downward centre-out start"};
constexpr InputSlot kU0{8, "u0", "upward centre-out start"};
constexpr InputSlot kA{9, "A", "angle work array"};
constexpr InputSlot kV{10, "V", "value work array"};

}  // namespace

MEX_ENTRY_POINT(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const Binding b{"centrefill_extrema", nlhs, plhs, nrhs, prhs};
    requireCounts(b, 11, 2);

    const int32_t n = fetchIndex(b, kN);
    const DoubleArray e = fetchDataArray(b, kE);
    const int32_t c1 = fetchIndex(b, kC1);
    fetchRealScalar(b, kX3);
    fetchRealScalar(b, kX4);
    const int32_t c2 = fetchIndex(b, kC2);
    const int32_t m = fetchIndex(b, kM);
    const int32_t d0 = fetchIndex(b, kD0);
    const int32_t u0 = fetchIndex(b, kU0);
    const DoubleArray a = fetchWorkArray(b, kA);
    const DoubleArray v = fetchWorkArray(b, kV);

    requireIndexAtLeast(b, kN, n, 3);
    requireLength(b, kE, e, n);
    requireIndexAtMost(b, kC1, c1, int64_t{n} - 2);
    requireIndexAtLeast(b, kC2, c2, 3);
    requireIndexBetween(b, kM, m, 1, INT32_MAX - 1);
    requireIndexBetween(b, kD0, d0, 2, int64_t{n} - 1);
    requireIndexBetween(b, kU0, u0, 2, int64_t{n} - 1);
    requireLength(b, kA, a, int64_t{m} + 1);
    requireLength(b, kV, v, int64_t{m} + 1);

    EmittedCandidates rows = emitCandidates(b, a, v, m + 1);
    const FinderStatus status = findCentreFillExtrema(GridSignal{e.data, n}, c1, c2, m, d0, u0, rows.set);
    finishCandidates(b, status, rows);
}
