// The evaluator's inner step for a row of evaluation points, one version
// per instruction set. Each lane does exactly the scalar operations, in the
// scalar order; only independent evaluation points share an instruction.
//
// This header declares functions only: the instruction-set units include
// it, and no inline code may be compiled under their wider targets.
#pragma once

#include <cstdint>

// Evaluation points are handled in rows whose length is a multiple of this.
constexpr int32_t kCosineLaneMultiple = 8;

// One term j of the interpolant, or a run of its factors, for `lanes`
// evaluation points (a multiple of kCosineLaneMultiple):
//   p = first ? 1.0 : p[lane]
//   for k in 0 .. count - 1, k != skip:  p = ((cx[lane] - ck[k]) * p) / (cj - ck[k])
//   last ? s[lane] = s[lane] + p * yj : p[lane] = p
// cx holds the cosines of the evaluation angles, ck node cosines, cj the
// cosine of node j and yj its value. A skip outside 0 .. count - 1 skips
// nothing. p is neither read nor written when first and last are both set.
void cosineTermBaseline(const double* cx, int32_t lanes, double* p, double* s, const double* ck, int32_t count,
                        int32_t skip, double cj, double yj, bool first, bool last);
void cosineTermAvx2(const double* cx, int32_t lanes, double* p, double* s, const double* ck, int32_t count,
                    int32_t skip, double cj, double yj, bool first, bool last);
void cosineTermAvx512(const double* cx, int32_t lanes, double* p, double* s, const double* ck, int32_t count,
                      int32_t skip, double cj, double yj, bool first, bool last);
