#include "engine/taps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/chebyshev.h"
#include "engine/kernels.h"
#include "engine/least_squares.h"
#include "engine/trig.h"
#include "engine/workers.h"

namespace remez {

namespace {

// The transform's coefficients are kept where they miss the polynomial at
// its nodes by at most this part of the ripple.
constexpr double kTransformMisses = 1e-6;
// Bands that reach within this of both ends of [-1, 1] in x take the
// whole of it: the series then needs no map onto the span, whose rounding
// moves each node by a unit of its size, which near an end where Q
// vanishes (P grows as 1 / Q) misses P at the node by far more than the
// rounding of P itself, and the transform's corrections chase that.
constexpr double kNearlyWhole = 1e-3;
// Least squares costs O(r^3): beyond this many nodes the transform's
// coefficients are kept whatever they miss.
constexpr int32_t kLeastSquaresUpTo = 1500;

// Empty if the interrupt check said stop.
std::vector<double> coefficientsOf(const Interpolant& p, const Problem& problem, const Interrupt& interrupt) {
    // The span of the bands in x = cos(pi f).
    double lo = cosPi(problem.bands.back().hi);
    double hi = cosPi(problem.bands.front().lo);
    if (lo + 1 <= kNearlyWhole && 1 - hi <= kNearlyWhole) {
        lo = -1;
        hi = 1;
    }
    double measured = -1;
    std::vector<double> a = chebyshevCoefficients(p, lo, hi, interrupt, problem.workers, &measured);
    if (a.empty()) return a;
    const double ripple = std::fabs(p.delta) / std::max(p.weightScale, 1e-300);
    const double missed = measured >= 0 ? measured : nodeResidual(p, a, problem.workers, interrupt);
    if (std::isnan(missed) && interrupt()) return {};
    if (missed <= kTransformMisses * ripple || p.nodes() > kLeastSquaresUpTo) return a;
    // (A missed value that is not finite, from coefficients that are not,
    // takes this way too.)
    std::vector<double> fitted = leastSquaresCoefficients(p, problem, interrupt);
    if (fitted.empty()) return fitted;
    const double fit = nodeResidual(p, fitted, problem.workers, interrupt);
    if (std::isnan(fit) && interrupt()) return {};
    return std::isfinite(fit) && !(fit >= missed) ? fitted : a;
}

}  // namespace

std::vector<double> tapsOf(const Interpolant& p, const Problem& problem, const Interrupt& interrupt) {
    const std::vector<double> a = coefficientsOf(p, problem, interrupt);
    if (a.empty()) return a;
    return tapsFromCoefficients(problem.shape.factor, problem.order, a);
}

std::vector<double> tapsFromCoefficients(Factor factor, int32_t order, const std::vector<double>& a) {
    const size_t r = a.size();
    std::vector<double> h(static_cast<size_t>(order) + 1, 0.0);
    switch (factor) {
        case Factor::one: {
            // sum a_k cos(k w): h[m] = a_0, h[m -+ k] = a_k / 2.
            const size_t m = static_cast<size_t>(order / 2);
            h[m] = a[0];
            for (size_t k = 1; k < r; ++k) h[m - k] = h[m + k] = 0.5 * a[k];
            break;
        }
        case Factor::cosHalf: {
            // cos(w/2) cos(k w) = (cos((k + 1/2) w) + cos((k - 1/2) w)) / 2.
            std::vector<double> b(r, 0.0);
            b[0] += a[0];
            for (size_t k = 1; k < r; ++k) {
                b[k] += 0.5 * a[k];
                b[k - 1] += 0.5 * a[k];
            }
            const size_t half = r;  // (order + 1) / 2
            for (size_t k = 0; k < r; ++k) h[half - 1 - k] = h[half + k] = 0.5 * b[k];
            break;
        }
        case Factor::sin: {
            // sin(w) cos(k w) = (sin((k + 1) w) - sin((k - 1) w)) / 2.
            std::vector<double> c(r + 2, 0.0);
            c[1] += a[0];
            for (size_t k = 1; k < r; ++k) {
                c[k + 1] += 0.5 * a[k];
                c[k - 1] -= 0.5 * a[k];
            }
            const size_t m = static_cast<size_t>(order / 2);
            for (size_t k = 1; k <= r; ++k) {
                h[m - k] = 0.5 * c[k];
                h[m + k] = -0.5 * c[k];
            }
            break;
        }
        case Factor::sinHalf: {
            // sin(w/2) cos(k w) = (sin((k + 1/2) w) - sin((k - 1/2) w)) / 2.
            std::vector<double> d(r, 0.0);
            d[0] += a[0];
            for (size_t k = 1; k < r; ++k) {
                d[k] += 0.5 * a[k];
                d[k - 1] -= 0.5 * a[k];
            }
            const size_t half = r;
            for (size_t k = 0; k < r; ++k) {
                h[half - 1 - k] = 0.5 * d[k];
                h[half + k] = -0.5 * d[k];
            }
            break;
        }
    }
    return h;
}

TapsError::TapsError(const Problem& problem, const std::vector<double>& taps, double accuracy) : problem_(problem) {
    const size_t length = taps.size();
    switch (problem.shape.factor) {
        case Factor::one: {
            // A = sum_{k=0}^{m} a_k cos(k w), a_0 = h[m], a_k = 2 h[m - k]: y0 - x y1.
            const size_t m = (length - 1) / 2;
            series_.resize(m + 1);
            series_[0] = taps[m];
            for (size_t k = 1; k <= m; ++k) series_[k] = 2 * taps[m - k];
            xScale_ = -1;
            y1Scale_ = 0;
            break;
        }
        case Factor::cosHalf:
        case Factor::sinHalf: {
            // A = sum_{k=0}^{M-1} 2 h[M-1-k] cos((k + 1/2) w) = cos(w/2) (y0 - y1),
            // or with sin((k + 1/2) w) = sin(w/2) (y0 + y1).
            const size_t half = length / 2;
            series_.resize(half);
            for (size_t k = 0; k < half; ++k) series_[k] = 2 * taps[half - 1 - k];
            xScale_ = 0;
            y1Scale_ = problem.shape.factor == Factor::cosHalf ? -1 : 1;
            break;
        }
        case Factor::sin: {
            // A = sum_{k=1}^{m} 2 h[m-k] sin(k w) = sin(w) y0 over the shifted series.
            const size_t m = (length - 1) / 2;
            series_.resize(m);
            for (size_t k = 1; k <= m; ++k) series_[k - 1] = 2 * taps[m - k];
            xScale_ = 0;
            y1Scale_ = 0;
            break;
        }
    }
    for (double c : series_) mass_ += std::fabs(c);
    const double plain = plainRounding() * problem.largestWeight();
    compensated_ = !(accuracy > 0 && plain < accuracy);
}

double TapsError::plainRounding() const {
    return 8 * static_cast<double>(series_.size() + 1) * std::numeric_limits<double>::epsilon() * coefficientMass();
}

bool TapsError::polynomialSlopes(const double* x, int32_t n, double* slope, const Interrupt& interrupt) const {
    const double h = 0x1p-24;
    // A thread takes about a millisecond's points at a time (two
    // evaluations each), so that an interrupt is seen soon.
    const double affordable = std::floor(1e6 / (2 * std::max(cost(), 1.0)));
    const int32_t each = std::max(kKernelLanes, static_cast<int32_t>(std::min(2048.0, affordable)));
    const int32_t threads = problem_.workers != nullptr ? problem_.workers->threads() : 1;
    const int32_t batch = std::max(1, std::min(n, each * threads));
    std::vector<double> at(2 * static_cast<size_t>(batch)), p(at.size());
    for (int32_t i = 0; i < n; i += batch) {
        if (interrupt()) return false;
        const int32_t count = std::min(batch, n - i);
        for (int32_t j = 0; j < count; ++j) {
            at[2 * static_cast<size_t>(j)] = std::max(-1.0, x[i + j] - h);
            at[2 * static_cast<size_t>(j) + 1] = std::min(1.0, x[i + j] + h);
        }
        runParts(problem_.workers, 2 * int64_t{count}, kKernelLanes, cost(), [&](int64_t lo, int64_t hi) {
            polynomial(at.data() + lo, static_cast<int32_t>(hi - lo), p.data() + lo);
        });
        for (int32_t j = 0; j < count; ++j) {
            const size_t k = 2 * static_cast<size_t>(j);
            slope[i + j] = std::fabs(p[k + 1] - p[k]) / (at[k + 1] - at[k]);
        }
    }
    return true;
}

double TapsError::rounding(double value) const {
    if (!compensated_) return plainRounding();
    // The compensated recurrence: a few units of rounding of the value,
    // and the second-order term of the recurrence's length squared times
    // the size of its values, which near x = +-1 grow to the length times
    // the coefficients' mass.
    const double u = std::numeric_limits<double>::epsilon();
    const double m = static_cast<double>(series_.size() + 1);
    return 4 * u * value + 4 * m * m * m * u * u * coefficientMass();
}

double TapsError::coefficientMass() const { return mass_; }

void TapsError::polynomial(const double* x, int32_t n, double* p) const {
    if (series_.empty()) {
        for (int32_t i = 0; i < n; ++i) p[i] = 0;
        return;
    }
    // The recurrence's rounding errors grow with the order and with the
    // size of the coefficients (large where the amplitude is large between
    // or beyond the bands); carried along, they leave the value as exact as
    // the taps allow.
    const int32_t m = static_cast<int32_t>(series_.size()) - 1;
    if (compensated_) {
        clenshawCompensatedOn(kernelPathOf(problem_.workers), x, n, series_.data(), m, xScale_, y1Scale_, p);
        return;
    }
    // In pieces with a buffer of their own: threads evaluate at once.
    constexpr int32_t kPiece = 256;
    double y1[kPiece];
    for (int32_t at = 0; at < n; at += kPiece) {
        const int32_t count = std::min(kPiece, n - at);
        clenshawSumsOn(kernelPathOf(problem_.workers), x + at, count, series_.data(), m, p + at, y1);
        for (int32_t i = 0; i < count; ++i) p[at + i] = p[at + i] + xScale_ * x[at + i] * y1[i] + y1Scale_ * y1[i];
    }
}

void TapsError::evaluate(const int32_t* band, const double* f, const double* x, const double* q, int32_t n,
                         double* e) const {
    polynomial(x, n, e);
    problem_.errors(band, f, q, e, n, e);
}

void TapsError::amplitudeAndError(const int32_t* band, const double* f, const double* x, const double* q, int32_t n,
                                  double* a, double* e) const {
    polynomial(x, n, a);
    problem_.errors(band, f, q, a, n, e);
    for (int32_t i = 0; i < n; ++i) a[i] *= q[i];
}

void TapsError::amplitude(const double* f, int32_t n, double* a) const {
    // In pieces with a buffer on the stack (a call is mostly two points);
    // each point is evaluated on its own.
    constexpr int32_t kPiece = 64;
    double x[kPiece], q[kPiece];
    for (int32_t at = 0; at < n; at += kPiece) {
        const int32_t count = std::min(kPiece, n - at);
        for (int32_t i = 0; i < count; ++i) {
            const Problem::Point p = problem_.at(f[at + i]);
            x[i] = p.x;
            q[i] = p.q;
        }
        polynomial(x, count, a + at);
        for (int32_t i = 0; i < count; ++i) a[at + i] *= q[i];
    }
}

}  // namespace remez
