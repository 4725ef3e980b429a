// The body of every kernel unit, written once over a vector type. Included
// only by the instruction-set units, after the target is set; everything
// here has internal linkage.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/error_free.h"

namespace {

// B vectors of points through every term, so that the divider always has
// independent work.
template <class Isa, int B>
REMEZ_FORCE_INLINE void baryBlock(const double* x, const double* t, const double* w, const double* v, int32_t r,
                                  double* p) {
    using V = typename Isa::V;
    constexpr int L = Isa::kLanes;
    constexpr size_t kBlocks = B;
    V xs[kBlocks], num[kBlocks], den[kBlocks];
    for (int b = 0; b < B; ++b) {
        xs[b] = Isa::load(x + b * L);
        num[b] = Isa::set1(0.0);
        den[b] = Isa::set1(0.0);
    }
    for (int32_t k = 0; k < r; ++k) {
        const V tk = Isa::set1(t[k]);
        const V wk = Isa::set1(w[k]);
        const V vk = Isa::set1(v[k]);
        for (int b = 0; b < B; ++b) {
            const V q = Isa::div(wk, Isa::sub(xs[b], tk));
            den[b] = Isa::add(den[b], q);
            num[b] = Isa::add(num[b], Isa::mul(q, vk));
        }
    }
    for (int b = 0; b < B; ++b) Isa::store(p + b * L, Isa::div(num[b], den[b]));
}

template <class Isa, int B>
REMEZ_FORCE_INLINE void clenshawBlock(const double* x, const double* c, int32_t m, double* y0, double* y1) {
    using V = typename Isa::V;
    constexpr int L = Isa::kLanes;
    constexpr size_t kBlocks = B;
    V twice[kBlocks], b1[kBlocks], b2[kBlocks];
    for (int b = 0; b < B; ++b) {
        const V xb = Isa::load(x + b * L);
        twice[b] = Isa::add(xb, xb);
        b1[b] = Isa::set1(0.0);
        b2[b] = Isa::set1(0.0);
    }
    for (int32_t k = m; k >= 0; --k) {
        const V ck = Isa::set1(c[k]);
        for (int b = 0; b < B; ++b) {
            const V b0 = Isa::sub(Isa::add(ck, Isa::mul(twice[b], b1[b])), b2[b]);
            b2[b] = b1[b];
            b1[b] = b0;
        }
    }
    for (int b = 0; b < B; ++b) {
        Isa::store(y0 + b * L, b1[b]);
        Isa::store(y1 + b * L, b2[b]);
    }
}

// The Clenshaw recurrence carried with its rounding errors (compensated
// Clenshaw): b_k and its error e_k, then
//   p = y0 + alpha x y1 + beta y1,  y0 = b_0 + e_0, y1 = b_1 + e_1,
// combined with the same transformations, so that p is as if the sums
// were done in twice the precision. 2x is exact, so its products are too.
// B vectors of points side by side: one vector's recurrence waits on its
// own latency every term, several fill the units.
template <class Isa, int B>
REMEZ_FORCE_INLINE void compensatedBlock(const double* x, const double* c, int32_t m, double alpha, double beta,
                                         double* p) {
    using V = typename Isa::V;
    constexpr int L = Isa::kLanes;
    constexpr size_t kBlocks = B;
    V xb[kBlocks], twice[kBlocks], b1[kBlocks], b2[kBlocks], e1[kBlocks], e2[kBlocks];
    for (int b = 0; b < B; ++b) {
        xb[b] = Isa::load(x + b * L);
        twice[b] = Isa::add(xb[b], xb[b]);
        b1[b] = Isa::set1(0.0);
        b2[b] = Isa::set1(0.0);
        e1[b] = Isa::set1(0.0);
        e2[b] = Isa::set1(0.0);
    }
    for (int32_t k = m; k >= 0; --k) {
        const V ck = Isa::set1(c[k]);
        for (int b = 0; b < B; ++b) {
            V q, qe, s, se, b0, be;
            twoProduct<Isa>(twice[b], b1[b], q, qe);
            twoSum<Isa>(ck, q, s, se);
            twoSum<Isa>(s, Isa::sub(Isa::set1(0.0), b2[b]), b0, be);
            const V e0 = Isa::sub(Isa::add(Isa::add(Isa::add(qe, se), be), Isa::mul(twice[b], e1[b])), e2[b]);
            b2[b] = b1[b];
            e2[b] = e1[b];
            b1[b] = b0;
            e1[b] = e0;
        }
    }
    // y0 = b1 + e1 and y1 = b2 + e2 now.
    const V a = Isa::set1(alpha);
    const V bt = Isa::set1(beta);
    for (int b = 0; b < B; ++b) {
        V q, qe, u, ue, v, ve;
        twoProduct<Isa>(Isa::mul(a, xb[b]), b2[b], q, qe);
        twoSum<Isa>(b1[b], q, u, ue);
        twoSum<Isa>(u, Isa::mul(bt, b2[b]), v, ve);
        const V tail = Isa::add(Isa::add(Isa::add(Isa::add(ue, ve), qe), e1[b]),
                                Isa::add(Isa::mul(Isa::mul(a, xb[b]), e2[b]), Isa::mul(bt, e2[b])));
        Isa::store(p + b * L, Isa::add(v, tail));
    }
}

template <class Isa>
inline void compensatedRows(const double* x, int32_t n, const double* c, int32_t m, double alpha, double beta,
                            double* p) {
    constexpr int L = Isa::kLanes;
    constexpr int kWide = L >= 8 ? 2 : 4;
    int32_t i = 0;
    for (; i + kWide * L <= n; i += kWide * L) compensatedBlock<Isa, kWide>(x + i, c, m, alpha, beta, p + i);
    for (; i + L <= n; i += L) compensatedBlock<Isa, 1>(x + i, c, m, alpha, beta, p + i);
}

// n is a multiple of kKernelLanes (8): blocks of 8 vectors, then smaller.
template <class Isa>
inline void baryRows(const double* x, int32_t n, const double* t, const double* w, const double* v, int32_t r,
                     double* p) {
    constexpr int L = Isa::kLanes;
    constexpr int kWide = L >= 8 ? 4 : 8;
    int32_t i = 0;
    for (; i + kWide * L <= n; i += kWide * L) baryBlock<Isa, kWide>(x + i, t, w, v, r, p + i);
    for (; i + L <= n; i += L) baryBlock<Isa, 1>(x + i, t, w, v, r, p + i);
}

template <class Isa>
inline void clenshawRows(const double* x, int32_t n, const double* c, int32_t m, double* y0, double* y1) {
    constexpr int L = Isa::kLanes;
    constexpr int kWide = L >= 8 ? 4 : 8;
    int32_t i = 0;
    for (; i + kWide * L <= n; i += kWide * L) clenshawBlock<Isa, kWide>(x + i, c, m, y0 + i, y1 + i);
    for (; i + L <= n; i += L) clenshawBlock<Isa, 1>(x + i, c, m, y0 + i, y1 + i);
}

}  // namespace
