// The evaluator's inner step on x86 with AVX-512: eight lanes. The target is
// set here, for this unit alone, so the build needs no flags of its own;
// the unit runs only after the dispatcher has seen AVX-512F on the CPU.
// Nothing but intrinsics and internal code is compiled under this target.
#include "interp/cosine_kernels.h"

#if MEXPLUG_COSINE_WIDE_UNITS
#include <immintrin.h>

// MSVC compiles these intrinsics under any target and needs no pragma.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC target("avx512f")
#endif

#include "interp/cosine_kernel_body.h"

namespace {

struct Avx512 {
    using V = __m512d;
    static constexpr int kLanes = 8;
    static V load(const double* a) { return _mm512_loadu_pd(a); }
    static void store(double* a, V v) { _mm512_storeu_pd(a, v); }
    static V set1(double x) { return _mm512_set1_pd(x); }
    static V add(V a, V b) { return _mm512_add_pd(a, b); }
    static V sub(V a, V b) { return _mm512_sub_pd(a, b); }
    static V mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V div(V a, V b) { return _mm512_div_pd(a, b); }
};

}  // namespace

void cosineTermAvx512(const double* cx, int32_t lanes, double* p, double* s, const double* ck, int32_t count,
                    int32_t skip, double cj, double yj, bool first, bool last) {
    termRow<Avx512>(cx, lanes, p, s, ck, count, skip, cj, yj, first, last);
}

#if defined(__clang__)
#pragma clang attribute pop
#endif
#endif
