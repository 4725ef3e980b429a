#include "interp/cosine_lagrange.h"

#include <cmath>

#include "interp/cosine_kernels.h"
#include "interp/cosine_paths.h"

// A cosine depends on its argument alone, so each one is computed once per
// call (once per chunk when the nodes come in chunks) and reused: the bits
// are those of computing it afresh in every step. Evaluation points go
// through the kernels a row at a time, every lane doing the scalar
// operations in the scalar order. All scratch is on the stack and bounded.

namespace {

// Evaluation points per row; the kernels keep several vectors of them in
// flight (up to sixteen vectors of eight lanes).
constexpr int32_t kRowLanes = kCosinePointRow;
// Terms whose running products are held at once when the node cosines come
// in chunks.
constexpr int32_t kTermChunk = 16;
// The fewest nodes for the fused quotients: with fewer, the work per row
// that they add (the row's gap, the checks) costs more than they save.
constexpr int32_t kFusedFromNodes = 8;
constexpr double kLargest = 0x1.fffffffffffffp+1023;

static_assert(kRowLanes % kCosineLaneMultiple == 0, "rows hold whole lane groups");

// Whether the CPU and the operating system can run a path (fused: and its
// fused kernel, which the 64-bit ARM baseline has and SSE2 has not).
bool canRun(CosinePath path, bool fused) {
    if (path == CosinePath::baseline) return !fused || MEXPLUG_COSINE_FUSED_BASELINE;
    if (path == CosinePath::avx512) return cpuHas(CpuFeature::avx512f);
    return cpuHas(fused ? CpuFeature::avx2Fma : CpuFeature::avx2);
}

}  // namespace

bool cosinePathSupported(CosinePath path) { return canRun(path, false); }

bool cosineFusedSupported(CosinePath path) { return canRun(path, true); }

CosineTerm cosineTermFor(CosinePath path) {
#if MEXPLUG_WIDE_UNITS
    if (path == CosinePath::avx512) return cosineTermAvx512;
    if (path == CosinePath::avx2) return cosineTermAvx2;
#endif
    (void)path;
    return cosineTermBaseline;
}

CosinePath widestCosinePath() {
    if (canRun(CosinePath::avx512, false)) return CosinePath::avx512;
    if (canRun(CosinePath::avx2, false)) return CosinePath::avx2;
    return CosinePath::baseline;
}

void cosineRowChecks(CosineRow& row) {
    // 2^(e - 1) <= gap, so a factor shrinks |p| by at most gap / 2 >= 2^-h
    // (1 - 2^-53)^2, and a numerator is at least |p| gap (1 - 2^-53); over
    // w factors |u| >= |p| 2^(-h w) when h > 0, and |u| >= |p| 2^-h when
    // h <= 0, where nothing shrinks (docs/platforms.md). The checks come
    // every w factors with w as large as keeps the floor at 2^-600 or
    // below, from 1 to 32.
    int e = 0;
    std::frexp(row.gap, &e);
    const int h = 2 - e;
    int every = h > 0 ? 368 / h : 32;
    every = every < 1 ? 1 : every > 32 ? 32 : every;
    const int floor = -968 + (h > 0 ? every * h : h);
    row.checkEvery = every;
    // +inf when the floor is too high for a double: no product is vouched
    // for, and the row is done by division.
    row.floor = floor > 1023 ? std::ldexp(1.0, 1024) : std::ldexp(1.0, floor < -1022 ? -1022 : floor);
}

const char* cosinePathName(CosinePath path) {
    switch (path) {
        case CosinePath::avx512: return "avx512";
        case CosinePath::avx2: return "avx2";
        case CosinePath::baseline: break;
    }
    return "baseline";
}

namespace {

// One row of evaluation points through every term: s[l] = R(i0 + l).
// p and cj are scratch for the chunked route; ck holds every node cosine
// when allNodes, and is scratch otherwise.
void evalRow(CosineTerm term, CosineRow& row, double* ck, bool allNodes, double* p, double* s, double* cj,
             int32_t nodeChunk, const double* w, const double* y, int32_t n) {
    for (int32_t l = 0; l < row.lanes; ++l) s[l] = 0.0;
    row.redo = false;
    row.gap = -1.0;
    if (allNodes) {
        row.count = n;
        for (int32_t j = 0; j < n && !row.redo; ++j) term(row, p, s, j, ck[j], y[j], true, true);
        return;
    }
    // Terms a chunk at a time; their running products stay in p while the
    // node cosines pass through ck a chunk at a time, in increasing k. Each
    // term is added once its last factor is in.
    for (int32_t j0 = 0; j0 < n;) {
        const int32_t terms = n - j0 < kTermChunk ? n - j0 : kTermChunk;
        for (int32_t t = 0; t < terms; ++t) cj[t] = std::cos(w[j0 + t]);
        for (int32_t k0 = 0; k0 < n;) {
            const int32_t count = n - k0 < nodeChunk ? n - k0 : nodeChunk;
            for (int32_t k = 0; k < count; ++k) ck[k] = std::cos(w[k0 + k]);
            row.count = count;
            row.gap = -1.0;
            const bool first = k0 == 0;
            const bool last = count == n - k0;
            for (int32_t t = 0; t < terms; ++t) {
                term(row, p + t * kRowLanes, s, j0 + t - k0, cj[t], y[j0 + t], first, last);
                if (row.redo) return;
            }
            k0 += count;
        }
        j0 += terms;
    }
}

}  // namespace

void evalCosineLagrangeOn(CosinePath path, CosineQuotient quotient, int32_t nodeChunk, const double* x, int32_t m,
                          const double* w, const double* y, int32_t n, double* r) {
    if (m <= 0) return;
    if (n <= 1) {
        // No factor at all: the sum is +0.0, plus 1.0 * Y(1) for one node.
        for (int32_t i = 0; i < m; ++i) r[i] = n == 1 ? 0.0 + 1.0 * y[0] : 0.0;
        return;
    }
    // The one choice of kernel for the whole call.
    const CosineTerm term = cosineTermFor(path);
    const bool fused = quotient == CosineQuotient::fused && n >= kFusedFromNodes && canRun(path, true);
    if (nodeChunk < 1) nodeChunk = 1;
    if (nodeChunk > kCosineNodeChunk) nodeChunk = kCosineNodeChunk;

    double ck[kCosineNodeChunk];
    const bool allNodes = n <= nodeChunk;
    if (allNodes) {
        for (int32_t k = 0; k < n; ++k) ck[k] = std::cos(w[k]);
    }

    double cx[kRowLanes];
    double s[kRowLanes];
    double p[kTermChunk * kRowLanes];
    double cj[kTermChunk];
    for (int32_t i0 = 0; i0 < m;) {
        const int32_t real = m - i0 < kRowLanes ? m - i0 : kRowLanes;
        const int32_t lanes = (real + kCosineLaneMultiple - 1) / kCosineLaneMultiple * kCosineLaneMultiple;
        for (int32_t l = 0; l < real; ++l) cx[l] = std::cos(x[i0 + l]);
        // Spare lanes repeat the last point, so they do nothing a real lane
        // does not; their results are dropped.
        for (int32_t l = real; l < lanes; ++l) cx[l] = cx[real - 1];

        CosineRow row = {cx, lanes, ck, n, fused, false, -1.0, 1, 0.0};
        evalRow(term, row, ck, allNodes, p, s, cj, nodeChunk, w, y, n);
        if (fused) {
            // The fused kernel's results stand where it vouched for them and
            // every sum is finite; otherwise the row is done by division.
            bool again = row.redo;
            for (int32_t l = 0; l < lanes; ++l) again |= !(s[l] <= kLargest && s[l] >= -kLargest);
            if (again) {
                row.fused = false;
                evalRow(term, row, ck, allNodes, p, s, cj, nodeChunk, w, y, n);
            }
        }
        for (int32_t l = 0; l < real; ++l) r[i0 + l] = s[l];
        i0 += real;
    }
}

void evalCosineLagrange(const double* x, int32_t m, const double* w, const double* y, int32_t n, double* r) {
    evalCosineLagrangeOn(widestCosinePath(), CosineQuotient::fused, kCosineNodeChunk, x, m, w, y, n, r);
}
