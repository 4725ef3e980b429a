#include "bench/division_probe.h"

#include <immintrin.h>

// Two divisors whose product is close to 1, with mantissas like the
// evaluator's node-cosine differences, so the chains stay normal.
namespace {
constexpr double kD1 = 1.2345678901234567;
constexpr double kD2 = 0.8100000073710000;
}  // namespace

double divideChainsSse2(int64_t steps) {
    __m128d a[kDivisionChains];
    for (int b = 0; b < kDivisionChains; ++b) a[b] = _mm_set1_pd(1.0 + b);
    const __m128d d1 = _mm_set1_pd(kD1), d2 = _mm_set1_pd(kD2);
    for (int64_t i = 0; i < steps; ++i) {
#pragma GCC unroll 16
        for (int b = 0; b < kDivisionChains; ++b) a[b] = _mm_div_pd(_mm_div_pd(a[b], d1), d2);
    }
    __m128d s = a[0];
    for (int b = 1; b < kDivisionChains; ++b) s = _mm_add_pd(s, a[b]);
    return _mm_cvtsd_f64(s);
}

__attribute__((target("avx2"))) double divideChainsAvx2(int64_t steps) {
    __m256d a[kDivisionChains];
    for (int b = 0; b < kDivisionChains; ++b) a[b] = _mm256_set1_pd(1.0 + b);
    const __m256d d1 = _mm256_set1_pd(kD1), d2 = _mm256_set1_pd(kD2);
    for (int64_t i = 0; i < steps; ++i) {
#pragma GCC unroll 16
        for (int b = 0; b < kDivisionChains; ++b) a[b] = _mm256_div_pd(_mm256_div_pd(a[b], d1), d2);
    }
    __m256d s = a[0];
    for (int b = 1; b < kDivisionChains; ++b) s = _mm256_add_pd(s, a[b]);
    return _mm256_cvtsd_f64(s);
}

__attribute__((target("avx512f"))) double divideChainsAvx512(int64_t steps) {
    __m512d a[kDivisionChains];
    for (int b = 0; b < kDivisionChains; ++b) a[b] = _mm512_set1_pd(1.0 + b);
    const __m512d d1 = _mm512_set1_pd(kD1), d2 = _mm512_set1_pd(kD2);
    for (int64_t i = 0; i < steps; ++i) {
#pragma GCC unroll 16
        for (int b = 0; b < kDivisionChains; ++b) a[b] = _mm512_div_pd(_mm512_div_pd(a[b], d1), d2);
    }
    __m512d s = a[0];
    for (int b = 1; b < kDivisionChains; ++b) s = _mm512_add_pd(s, a[b]);
    return _mm512_cvtsd_f64(s);
}
