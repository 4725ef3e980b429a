#include "engine/symmetric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/design.h"

namespace remez {

namespace {

// Mirrored edges may differ by the rounding of the decimal edges asked for.
constexpr double kMirroredTo = 4 * std::numeric_limits<double>::epsilon();
// The half design needs coefficients to level.
constexpr int32_t kShortestHalf = 4;

bool mirrored(const Band& a, const Band& b) {
    return std::fabs(a.lo + b.hi - 1) <= kMirroredTo && std::fabs(a.hi + b.lo - 1) <= kMirroredTo &&
           a.desiredLo == b.desiredHi && a.desiredHi == b.desiredLo && a.weight == b.weight && !a.overFrequency &&
           !b.overFrequency && a.group == b.group && a.bound == 0 && b.bound == 0;
}

// f and 1 - f for every g / 2, ascending, the point at 1/2 once.
std::vector<double> mirror(const std::vector<double>& g) {
    std::vector<double> f;
    f.reserve(2 * g.size());
    for (double x : g) f.push_back(0.5 * x);
    for (size_t i = g.size(); i-- > 0;) {
        const double x = 1 - 0.5 * g[i];
        if (f.empty() || x > f.back()) f.push_back(x);
    }
    std::sort(f.begin(), f.end());
    f.erase(std::unique(f.begin(), f.end()), f.end());
    return f;
}

}  // namespace

bool halfOf(const Request& request, Request* half) {
    if (request.order % 2 != 0) return false;
    if (!request.forced.empty() || request.response != nullptr || request.bands.empty()) return false;
    const size_t k = request.bands.size();
    for (size_t i = 0; i < k; ++i) {
        if (!mirrored(request.bands[i], request.bands[k - 1 - i])) return false;
    }
    // Symmetric: cos(2 j pi f) = cos(j pi g), order 2 floor(n / 4).
    // Antisymmetric: sin((2 j + 1) pi f) = sin((j + 1/2) pi g), the largest
    // odd order up to n / 2.
    const bool symmetric = request.symmetry == Symmetry::symmetric;
    const int32_t order = symmetric ? 2 * (request.order / 4) : 2 * ((request.order / 2 - 1) / 2) + 1;
    if ((symmetric ? order / 2 + 1 : (order + 1) / 2) < kShortestHalf) return false;
    *half = request;
    half->order = order;
    half->bands.clear();
    for (size_t i = 0; i < (k + 1) / 2; ++i) {
        Band b = request.bands[i];
        if (b.lo >= 0.5) break;
        b.lo = 2 * b.lo;
        if (b.hi >= 0.5) {
            // The band about 1/2 folds onto itself: flat, by its symmetry.
            if (b.desiredLo != b.desiredHi) return false;
            b.hi = 1;
        } else {
            b.hi = 2 * b.hi;
        }
        half->bands.push_back(b);
    }
    return !half->bands.empty();
}

Result unfold(const Request& request, const Request& half, Result design, const Interrupt& interrupt) {
    Result r = std::move(design);
    std::vector<double> taps(static_cast<size_t>(request.order) + 1, 0.0);
    if (r.taps.size() == static_cast<size_t>(half.order) + 1) {
        // h[n/2 + 2 (i - m/2)] = h'[i]: cos(j pi g) = cos(2 j pi f), and
        // sin((m/2 - i) pi g) = sin(2 (m/2 - i) pi f).
        const size_t first = static_cast<size_t>(request.order / 2 - half.order);
        for (size_t i = 0; i < r.taps.size(); ++i) taps[first + 2 * i] = r.taps[i];
    }
    r.taps = std::move(taps);
    std::vector<double> ripple(request.bands.size(), 0.0);
    const size_t k = request.bands.size();
    for (size_t i = 0; i < k && !r.ripple.empty(); ++i) ripple[i] = r.ripple[std::min(i, k - 1 - i)];
    r.ripple = std::move(ripple);
    r.extremal = mirror(r.extremal);
    r.measurement.breaks = mirror(r.measurement.breaks);
    r.description = Description{};
    const bool designed =
        r.status == Status::ok || r.status == Status::noConvergence || r.status == Status::roundingLevel;
    if (request.wantDescription && designed && !describeDesign(request, &r, interrupt)) {
        r.status = Status::interrupted;
    }
    return r;
}

}  // namespace remez
