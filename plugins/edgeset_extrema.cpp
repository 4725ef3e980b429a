// edgeset_extrema(N, E, e1, e2, e3, e4, M, d0, u0, p1, x10, p3, A, V)
//   -> [angles, values]
// x10 is fetched and has no effect.
#include <algorithm>
#include <cstdint>

#include "extrema/edgeset.h"
#include "gateway/gateway.h"

namespace {

constexpr InputSlot kN{0, "N", "number of grid points"};
constexpr InputSlot kE{1, "E", "sampled signal"};
constexpr InputSlot kE1{2, "e1", "first edge index"};
constexpr InputSlot kE2{3, "e2", "second edge index"};
constexpr InputSlot kE3{4, "e3", "third edge index"};
constexpr InputSlot kE4{5, "e4", "fourth edge index"};
constexpr InputSlot kM{6, "M", "highest slot"};
constexpr InputSlot kD0{7, "d0", "downward centre-out start"};
constexpr InputSlot kU0{8, "u0", "upward centre-out start"};
constexpr InputSlot kP1{9, "p1", "forward cap"};
constexpr InputSlot kX10{10, "x10", "unused input"};
constexpr InputSlot kP3{11, "p3", "backward cap term"};
constexpr InputSlot kA{12, "A", "angle work array"};
constexpr InputSlot kV{13, "V", "value work array"};

}  // namespace

MEX_ENTRY_POINT(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const Binding b{"edgeset_extrema", nlhs, plhs, nrhs, prhs};
    requireCounts(b, 14, 2);

    const int32_t n = fetchIndex(b, kN);
    const DoubleArray e = fetchDataArray(b, kE);
    const int32_t e1 = fetchIndex(b, kE1);
    const int32_t e2 = fetchIndex(b, kE2);
    const int32_t e3 = fetchIndex(b, kE3);
    const int32_t e4 = fetchIndex(b, kE4);
    const int32_t m = fetchIndex(b, kM);
    const int32_t d0 = fetchIndex(b, kD0);
    const int32_t u0 = fetchIndex(b, kU0);
    const int32_t p1 = fetchIndex(b, kP1);
    fetchRealScalar(b, kX10);
    const int32_t p3 = fetchIndex(b, kP3);
    const DoubleArray a = fetchWorkArray(b, kA);
    const DoubleArray v = fetchWorkArray(b, kV);

    requireIndexAtLeast(b, kN, n, 4);
    requireLength(b, kE, e, n);
    requireIndexBetween(b, kE1, e1, 1, n);
    requireIndexBetween(b, kE2, e2, 1, n);
    requireIndexBetween(b, kE3, e3, 1, n);
    requireIndexBetween(b, kE4, e4, 4, n);
    requireIndexBetween(b, kM, m, 1, INT32_MAX - 1);
    requireIndexBetween(b, kD0, d0, 2, int64_t{n} - 1);
    requireIndexBetween(b, kU0, u0, 2, int64_t{n} - 1);
    // The caps p1 - 1 and p1 + p3 - 2 are 32-bit counts.
    requireIndexAtLeast(b, kP1, p1, int64_t{INT32_MIN} + 1);
    requireIndexBetween(b, kP3, p3, std::max<int64_t>(INT32_MIN, int64_t{INT32_MIN} + 2 - p1),
                        std::min<int64_t>(INT32_MAX, int64_t{INT32_MAX} + 2 - p1));
    requireLength(b, kA, a, int64_t{m} + 1);
    requireLength(b, kV, v, int64_t{m} + 1);

    EmittedCandidates rows = emitCandidates(b, a, v, m + 1);
    const FinderStatus status =
        findEdgeSetExtrema(GridSignal{e.data, n}, e1, e2, e3, e4, m, d0, u0, p1, p3, rows.set);
    finishCandidates(b, status, rows);
}
