// The polynomial of a reference: the levelled error delta and the
// polynomial P of r coefficients that has the weighted error (-1)^k delta
// at the r + 1 reference points, held in the second barycentric form in
// x = cos(pi f) over r of those points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/problem.h"
#include "engine/reference.h"

namespace remez {

struct Interpolant {
    double delta = 0;            // levelled error, signed: E(f_k) = (-1)^k delta
    std::vector<double> x;       // the r nodes
    std::vector<double> weight;  // their barycentric weights (largest magnitude 1)
    std::vector<double> value;   // P at each node
    double droppedX = 0;         // the reference point left out of the nodes
    double droppedValue = 0;
    // The scale of the rounding errors of an evaluation: the largest |P| at
    // the reference, the largest W Q there, and the number of terms.
    double valueScale = 0;
    double weightScale = 0;
    // The rounding level of an evaluated error: four units of rounding of
    // the largest |P| times the largest W Q per reference point, since the
    // weights and sums of the barycentric form carry a relative error that
    // grows with the number of nodes.
    double roundingLevel() const;

    // P at n points given by their x; exact at the nodes.
    void evaluate(const double* xs, int32_t n, double* p, const Workers* workers = nullptr) const;
    int32_t nodes() const { return static_cast<int32_t>(x.size()); }
};

// The barycentric weights 1 / prod_{j != k} (x_k - x_j) of distinct points,
// scaled by a common power of two so that the largest has magnitude in
// [0.5, 1): the products are carried as a mantissa and a separate exponent,
// so no order overflows or underflows them. `exact`: each difference
// exact and the products in twice the precision, rounded once (about ten
// times the work). False if the interrupt check said stop.
bool barycentricWeights(const double* x, int32_t n, double* weight, const Interrupt& interrupt = {},
                        const Workers* workers = nullptr, bool exact = false);

// The interpolant of a reference: false (and delta not finite) when the
// reference points are not distinct in x or a sum is not finite, or when
// the interrupt check said stop.
bool solveReference(const Problem& problem, const Reference& reference, Interpolant* out,
                    const Interrupt& interrupt = {}, bool exactWeights = false);

}  // namespace remez
