// The engine's sums on x86 with AVX512: 8 lanes. The target is set here, for
// this unit alone; the unit runs only after the dispatcher has seen the
// instruction set on the CPU.
#include "engine/kernels.h"

#if MEXPLUG_WIDE_UNITS
#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC target("avx512f")
#endif

#define MEXPLUG_LANES_AVX512 1
#include "core/vector_lanes.h"
#include "engine/kernel_body.h"

namespace remez {

void baryAvx512(const double* x, int32_t n, const double* t, const double* w, const double* v, int32_t r, double* p) {
    baryRows<Avx512Lanes>(x, n, t, w, v, r, p);
}

void clenshawAvx512(const double* x, int32_t n, const double* c, int32_t m, double* y0, double* y1) {
    clenshawRows<Avx512Lanes>(x, n, c, m, y0, y1);
}

void compensatedAvx512(const double* x, int32_t n, const double* c, int32_t m, double alpha, double beta, double* p) {
    compensatedRows<Avx512Lanes>(x, n, c, m, alpha, beta, p);
}

}  // namespace remez

#if defined(__clang__)
#pragma clang attribute pop
#endif
#endif
