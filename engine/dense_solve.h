// Small dense linear systems: the gap conditions of the equilibrium measure
// and the levelled errors of a general exchange, a handful of unknowns.
#pragma once

#include <vector>

namespace remez {

// Solves a z = b in place (a row-major n x n, b of n; z into b) by Gaussian
// elimination with partial pivoting. False where a pivot is zero or a
// solution not finite.
bool solveDense(std::vector<double>& a, std::vector<double>& b, int n);

}  // namespace remez
