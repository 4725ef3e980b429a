// The polynomial of the exchange as a Chebyshev series on [-1, 1].
#pragma once

#include <cstdint>
#include <vector>

#include "engine/barycentric.h"

namespace remez {

// The Chebyshev coefficients a_0 .. a_{r-1} of the interpolant's
// polynomial on [-1, 1]. Its values at the r Chebyshev points of the
// second kind of [lo, hi], the span of the bands in x (never beyond it,
// where the barycentric form would extrapolate), give the coefficients on
// that interval by a cosine transform; the transform of what they miss at
// the interpolant's nodes corrects them (the values in the gaps between
// bands carry the conditioning of the bands, and the correction takes
// what leaks from them back out); the affine map to [-1, 1] comes last.
// Empty if the interrupt check said stop. `residual`, where given: the
// coefficients' nodeResidual where their passes already measured it (for
// lo = -1 and hi = 1, where the series is evaluated at the nodes
// themselves), else -1.
std::vector<double> chebyshevCoefficients(const Interpolant& p, double lo, double hi, const Interrupt& interrupt = {},
                                          const Workers* workers = nullptr, double* residual = nullptr);

// The largest |P - sum a_k T_k| at the interpolant's nodes; NaN if the
// interrupt check said stop.
double nodeResidual(const Interpolant& p, const std::vector<double>& a, const Workers* workers = nullptr,
                    const Interrupt& interrupt = {});

}  // namespace remez
