#include "engine/barycentric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/error_free.h"
#include "engine/kernels.h"
#include "engine/trig.h"

namespace remez {

namespace {

// Factors multiplied between renormalisations: eight differences of at
// least 1e-16 keep the product, brought back inside [2^-400, 2^400], far
// from the limits of doubles.
constexpr int kRenormaliseEvery = 8;
constexpr double kBig = 0x1p400;
constexpr double kSmall = 0x1p-400;

}  // namespace

namespace {

// The weights of nodes k0 .. k0 + kChains - 1 (those below n), each as a
// mantissa in (1, 2] and an exponent: 1 / (m 2^e) for m 2^e the product of
// x_k - x_j over j != k. The chains run side by side, so that the products
// overlap instead of waiting on one another; a node's own factor is 1.
// Scaling by a power of two is exact, so when the products are brought
// back into range does not change a bit of the mantissa.
constexpr int32_t kChains = 8;

void nodeWeights(const double* x, int32_t n, int32_t k0, double* weight, long* exponent) {
    double xk[kChains], m[kChains], e[kChains];
    const int32_t chains = std::min(kChains, n - k0);
    for (int32_t c = 0; c < kChains; ++c) {
        xk[c] = x[std::min(k0 + c, n - 1)];
        m[c] = 1.0;
        e[c] = 0.0;
    }
    for (int32_t j0 = 0; j0 < n; j0 += kRenormaliseEvery) {
        const int32_t j1 = std::min(n, j0 + kRenormaliseEvery);
        for (int32_t j = j0; j < j1; ++j) {
            for (int32_t c = 0; c < kChains; ++c) {
                const double d = xk[c] - x[j];
                m[c] *= j == k0 + c ? 1.0 : d;
            }
        }
        for (int32_t c = 0; c < kChains; ++c) {
            const double size = std::fabs(m[c]);
            if (size > kBig) {
                m[c] *= kSmall;
                e[c] += 400;
            } else if (size < kSmall) {
                m[c] *= kBig;
                e[c] -= 400;
            }
        }
    }
    for (int32_t c = 0; c < chains; ++c) {
        int ex = 0;
        const double mantissa = std::frexp(m[c], &ex);
        weight[k0 + c] = 1.0 / mantissa;
        exponent[k0 + c] = -(static_cast<long>(e[c]) + ex);
    }
}

// The same with each difference taken exactly and the products carried in
// twice the precision, rounded once at the end: the plain products of
// thousands of factors carry a few hundred units of rounding, which move
// the interpolant between its nodes by as much.
void nodeWeightsExact(const double* x, int32_t n, int32_t k0, double* weight, long* exponent) {
    double xk[kChains], hi[kChains], lo[kChains], e[kChains];
    const int32_t chains = std::min(kChains, n - k0);
    for (int32_t c = 0; c < kChains; ++c) {
        xk[c] = x[std::min(k0 + c, n - 1)];
        hi[c] = 1.0;
        lo[c] = 0.0;
        e[c] = 0.0;
    }
    for (int32_t j0 = 0; j0 < n; j0 += kRenormaliseEvery) {
        const int32_t j1 = std::min(n, j0 + kRenormaliseEvery);
        for (int32_t j = j0; j < j1; ++j) {
            for (int32_t c = 0; c < kChains; ++c) {
                if (j == k0 + c) continue;
                double dh, dl, p, pe;
                twoSum<ScalarLanes>(xk[c], -x[j], dh, dl);
                twoProduct<ScalarLanes>(hi[c], dh, p, pe);
                pe += hi[c] * dl + lo[c] * dh;
                hi[c] = p + pe;
                lo[c] = pe - (hi[c] - p);
            }
        }
        for (int32_t c = 0; c < kChains; ++c) {
            const double size = std::fabs(hi[c]);
            if (size > kBig) {
                hi[c] *= kSmall;
                lo[c] *= kSmall;
                e[c] += 400;
            } else if (size < kSmall) {
                hi[c] *= kBig;
                lo[c] *= kBig;
                e[c] -= 400;
            }
        }
    }
    for (int32_t c = 0; c < chains; ++c) {
        int ex = 0;
        const double mantissa = std::frexp(hi[c] + lo[c], &ex);
        weight[k0 + c] = 1.0 / mantissa;
        exponent[k0 + c] = -(static_cast<long>(e[c]) + ex);
    }
}

// Nodes per run of the weights: an interrupt is seen within milliseconds.
constexpr int32_t kWeightsBatch = 256;

}  // namespace

bool barycentricWeights(const double* x, int32_t n, double* weight, const Interrupt& interrupt, const Workers* workers,
                        bool exact) {
    std::vector<long> exponent(static_cast<size_t>(n));
    const int32_t threads = workers != nullptr ? workers->threads() : 1;
    const int32_t batch = kWeightsBatch * threads;
    for (int32_t first = 0; first < n; first += batch) {
        if (interrupt()) return false;
        const int32_t count = std::min(batch, n - first);
        runParts(workers, count, kChains, static_cast<double>(n), [&](int64_t lo, int64_t hi) {
            for (int64_t i = lo; i < hi; i += kChains) {
                if (exact) {
                    nodeWeightsExact(x, n, first + static_cast<int32_t>(i), weight, exponent.data());
                } else {
                    nodeWeights(x, n, first + static_cast<int32_t>(i), weight, exponent.data());
                }
            }
        });
    }
    long largest = std::numeric_limits<long>::min();
    for (int32_t k = 0; k < n; ++k) largest = std::max(largest, exponent[static_cast<size_t>(k)]);
    for (int32_t k = 0; k < n; ++k) {
        const long shift = exponent[static_cast<size_t>(k)] - largest - 1;
        weight[k] = shift < -1100 ? 0.0 : std::ldexp(weight[k], static_cast<int>(shift));
    }
    return true;
}

bool solveReference(const Problem& problem, const Reference& reference, Interpolant* out, const Interrupt& interrupt,
                    bool exactWeights) {
    const int32_t count = static_cast<int32_t>(reference.f.size());
    // x, D, W and the weights of the reference in one allocation.
    std::vector<double> scratch(4 * static_cast<size_t>(count));
    double* const x = scratch.data();
    double* const dhat = x + count;
    double* const what = dhat + count;
    double* const lambda = what + count;
    for (int32_t k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(k);
        x[i] = cosPi(reference.f[i]);
        if (!problem.transformed(reference.band[i], reference.f[i], &dhat[i], &what[i])) return false;
        if (k > 0 && !(x[i] < x[i - 1])) return false;
    }
    if (!barycentricWeights(x, count, lambda, interrupt, problem.workers, exactWeights)) {
        out->delta = std::numeric_limits<double>::quiet_NaN();
        return false;
    }

    // delta = sum lambda_k D_k / sum (-1)^k lambda_k / W_k, which makes the
    // r-th divided difference of D_k - (-1)^k delta / W_k vanish.
    double num = 0;
    double den = 0;
    for (int32_t k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(k);
        num += lambda[i] * dhat[i];
        const double term = lambda[i] / what[i];
        den += k % 2 == 0 ? term : -term;
    }
    const double delta = num / den;
    out->delta = delta;
    if (!std::isfinite(delta)) return false;

    // Nodes: every reference point but the middle one; P takes its value
    // there too, since delta makes the values consistent.
    const int32_t dropped = count / 2;
    const size_t d = static_cast<size_t>(dropped);
    out->x.clear();
    out->weight.clear();
    out->value.clear();
    out->x.reserve(static_cast<size_t>(count));
    out->weight.reserve(static_cast<size_t>(count));
    out->value.reserve(static_cast<size_t>(count));
    double largest = 0;
    out->valueScale = 0;
    out->weightScale = 0;
    for (int32_t k = 0; k < count; ++k) {
        const size_t i = static_cast<size_t>(k);
        const double sign = k % 2 == 0 ? 1.0 : -1.0;
        const double value = dhat[i] - sign * delta / what[i];
        out->valueScale = std::max(out->valueScale, std::fabs(value));
        out->weightScale = std::max(out->weightScale, what[i]);
        if (k == dropped) {
            out->droppedX = x[i];
            out->droppedValue = value;
            continue;
        }
        out->x.push_back(x[i]);
        out->value.push_back(value);
        const double w = lambda[i] * (x[i] - x[d]);
        out->weight.push_back(w);
        largest = std::max(largest, std::fabs(w));
    }
    if (!(largest > 0) || !std::isfinite(largest)) return false;
    int e = 0;
    std::frexp(largest, &e);
    for (double& w : out->weight) w = std::ldexp(w, -e);
    return true;
}

double Interpolant::roundingLevel() const {
    return 4.0 * (nodes() + 1) * std::numeric_limits<double>::epsilon() * valueScale * weightScale;
}

void Interpolant::evaluate(const double* xs, int32_t n, double* p, const Workers* workers) const {
    const int32_t r = nodes();
    if (r == 1) {
        // A constant.
        for (int32_t i = 0; i < n; ++i) p[i] = value[0];
        return;
    }
    runParts(workers, n, kKernelLanes, 0.5 * r, [&](int64_t lo, int64_t hi) {
        baryEvaluateOn(kernelPathOf(workers), xs + lo, static_cast<int32_t>(hi - lo), x.data(), weight.data(),
                       value.data(), r, p + lo);
    });
    for (int32_t i = 0; i < n; ++i) {
        if (std::isfinite(p[i])) continue;
        // x fell on a node (or so close that a term overflowed): the value
        // there is the node's.
        const auto hit = std::find(x.begin(), x.end(), xs[i]);
        if (hit != x.end()) p[i] = value[static_cast<size_t>(hit - x.begin())];
    }
}

}  // namespace remez
