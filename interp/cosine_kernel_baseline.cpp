// The evaluator's inner step for every x86-64 CPU: SSE2, two lanes. Other
// targets get the same code one lane wide.
#include "interp/cosine_kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "interp/cosine_kernel_body.h"

namespace {

#if defined(__SSE2__)
struct Baseline {
    using V = __m128d;
    static constexpr int kLanes = 2;
    static V load(const double* a) { return _mm_loadu_pd(a); }
    static void store(double* a, V v) { _mm_storeu_pd(a, v); }
    static V set1(double x) { return _mm_set1_pd(x); }
    static V add(V a, V b) { return _mm_add_pd(a, b); }
    static V sub(V a, V b) { return _mm_sub_pd(a, b); }
    static V mul(V a, V b) { return _mm_mul_pd(a, b); }
    static V div(V a, V b) { return _mm_div_pd(a, b); }
};
#else
struct Baseline {
    using V = double;
    static constexpr int kLanes = 1;
    static V load(const double* a) { return *a; }
    static void store(double* a, V v) { *a = v; }
    static V set1(double x) { return x; }
    static V add(V a, V b) { return a + b; }
    static V sub(V a, V b) { return a - b; }
    static V mul(V a, V b) { return a * b; }
    static V div(V a, V b) { return a / b; }
};
#endif

}  // namespace

void cosineTermBaseline(const double* cx, int32_t lanes, double* p, double* s, const double* ck, int32_t count,
                        int32_t skip, double cj, double yj, bool first, bool last) {
    termRow<Baseline>(cx, lanes, p, s, ck, count, skip, cj, yj, first, last);
}
