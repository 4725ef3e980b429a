#include "engine/least_squares.h"

#include <algorithm>
#include <cmath>

#include "engine/trig.h"
#include "engine/workers.h"

namespace remez {

namespace {

// The 2-norm of n values without overflow or underflow: scaled by the
// power of two that brings the largest near 1 (exactly), summed, unscaled.
// Plain operations, unlike the C library's hypot, whose last bits differ
// between libraries.
double euclideanNorm(const double* v, size_t n) {
    double largest = 0;
    for (size_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(v[i]));
    if (!(largest > 0) || !std::isfinite(largest)) return largest;
    int e = 0;
    std::frexp(largest, &e);
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double x = std::ldexp(v[i], -e);
        sum += x * x;
    }
    return std::ldexp(std::sqrt(sum), e);
}

}  // namespace

std::vector<double> leastSquaresCoefficients(const Interpolant& p, const Problem& problem, const Interrupt& interrupt) {
    const int32_t r = p.nodes();
    // Sample points: the Chebyshev points of each band in x, about twice as
    // many as the band holds nodes.
    std::vector<int32_t> held(problem.bands.size(), 0);
    for (double xk : p.x) {
        const int32_t b = problem.bandOf(acosPi(xk));
        if (b >= 0) ++held[static_cast<size_t>(b)];
    }
    std::vector<double> xs, ws;
    for (size_t b = 0; b < problem.bands.size(); ++b) {
        const Band& band = problem.bands[b];
        const int32_t count = 2 * held[b] + 3;
        for (int32_t j = 0; j < count; ++j) {
            const double f = band.lo + (band.hi - band.lo) * (0.5 - 0.5 * cosPi(static_cast<double>(j) / (count - 1)));
            const Problem::Point pt = problem.at(f);
            double dh, wh;
            if (!problem.transformed(static_cast<int32_t>(b), f, &dh, &wh)) continue;
            xs.push_back(pt.x);
            ws.push_back(wh);
        }
    }
    const size_t rows = xs.size();
    const size_t cols = static_cast<size_t>(r);
    std::vector<double> target(rows);
    p.evaluate(xs.data(), static_cast<int32_t>(rows), target.data());
    // A (column-major) = W T_k(x), b = W P(x).
    std::vector<double> a(rows * cols);
    for (size_t i = 0; i < rows; ++i) {
        double t0 = 1.0;
        double t1 = xs[i];
        for (size_t k = 0; k < cols; ++k) {
            const double t = k == 0 ? t0 : (k == 1 ? t1 : 0.0);
            if (k >= 2) {
                const double t2 = 2 * xs[i] * t1 - t0;
                t0 = t1;
                t1 = t2;
                a[k * rows + i] = ws[i] * t2;
            } else {
                a[k * rows + i] = ws[i] * t;
            }
        }
        target[i] *= ws[i];
    }
    // Householder QR, applied to the target as it goes.
    for (size_t k = 0; k < cols && k < rows; ++k) {
        if (k % 16 == 0 && interrupt()) return {};
        double* col = &a[k * rows];
        const double norm = euclideanNorm(col + k, rows - k);
        if (norm == 0) continue;
        const double alpha = col[k] > 0 ? -norm : norm;
        col[k] -= alpha;
        double vnorm2 = 0;
        for (size_t i = k; i < rows; ++i) vnorm2 += col[i] * col[i];
        if (vnorm2 == 0) continue;
        // Each later column takes the reflection on its own, in the same
        // order on any thread, so the split over the workers changes no bit.
        const auto reflect = [&](int64_t lo, int64_t hi) {
            for (size_t j = k + 1 + static_cast<size_t>(lo); j < k + 1 + static_cast<size_t>(hi); ++j) {
                double* cj = &a[j * rows];
                double dot = 0;
                for (size_t i = k; i < rows; ++i) dot += col[i] * cj[i];
                const double factor = 2 * dot / vnorm2;
                for (size_t i = k; i < rows; ++i) cj[i] -= factor * col[i];
            }
        };
        runParts(problem.workers, static_cast<int64_t>(cols - k - 1), 1, 2.0 * static_cast<double>(rows - k), reflect);
        double dot = 0;
        for (size_t i = k; i < rows; ++i) dot += col[i] * target[i];
        const double factor = 2 * dot / vnorm2;
        for (size_t i = k; i < rows; ++i) target[i] -= factor * col[i];
        col[k] = alpha;  // R's diagonal
    }
    std::vector<double> c(cols, 0.0);
    for (size_t k = cols; k-- > 0;) {
        double s = target[k];
        for (size_t j = k + 1; j < cols; ++j) s -= a[j * rows + k] * c[j];
        c[k] = a[k * rows + k] != 0 ? s / a[k * rows + k] : 0.0;
    }
    return c;
}

}  // namespace remez
