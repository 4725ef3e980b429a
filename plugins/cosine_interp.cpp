// cosine_interp(X, W, Y, M, n) -> R, the Lagrange interpolant in cos(omega)
// through the nodes (W(k), Y(k)), k = 1..n, at the angles X(1..M).
#include <cstdint>

#include "gateway/gateway.h"
#include "interp/cosine_lagrange.h"
#include "plugins/cosine_interp.h"

using namespace cosine_interp;

MEX_ENTRY_POINT(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const Binding b{kSignature, nlhs, plhs, nrhs, prhs};
    requireCounts(b);

    const DoubleArray x = fetchDataArray(b, kX);
    const DoubleArray w = fetchDataArray(b, kW);
    const DoubleArray y = fetchDataArray(b, kY);
    const int32_t m = fetchIndex(b, kM);
    const int32_t n = fetchIndex(b, kNodes);

    requireIndexAtLeast(b, kM, m, 0);
    requireLength(b, kX, x, m);
    // With no evaluation point or no node, W and Y are never read.
    if (m >= 1 && n >= 1) {
        requireLength(b, kW, w, n);
        requireLength(b, kY, y, n);
    }

    mxArray* row = createOutputRow(b, 0, m);
    evalCosineLagrange(x.data, m, w.data, y.data, n, rowData(row));
}
