#include "engine/symmetric.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/design.h"
#include "engine/message.h"
#include "engine/problem.h"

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

// Edges and weights mirrored about 1/2 (amplitudes aside).
bool mirroredEdges(const Band& a, const Band& b) {
    return std::fabs(a.lo + b.hi - 1) <= kMirroredTo && std::fabs(a.hi + b.lo - 1) <= kMirroredTo &&
           a.weight == b.weight && !a.overFrequency && !b.overFrequency && a.group == b.group && a.bound == 0 &&
           b.bound == 0;
}

// d - c, or false where it is not exact (TwoSum's error is not zero).
bool exactlyBelow(double d, double c, double* out) {
    const double s = d - c;
    const double back = s - d;
    const double e = (d - (s - back)) + (-c - back);
    *out = s;
    return e == 0 && std::isfinite(s);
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

bool oddHalfOf(const Request& request, Request* half, double* level) {
    if (request.symmetry != Symmetry::symmetric || request.order % 2 != 0) return false;
    if (!request.forced.empty() || request.response != nullptr || request.bands.empty()) return false;
    const size_t k = request.bands.size();
    const double twice = request.bands.front().desiredLo + request.bands.back().desiredHi;
    const double c = 0.5 * twice;
    if (!std::isfinite(twice) || 2 * c != twice) return false;
    for (size_t i = 0; i < k; ++i) {
        const Band& a = request.bands[i];
        const Band& b = request.bands[k - 1 - i];
        if (!mirroredEdges(a, b) || a.desiredLo + b.desiredHi != twice || a.desiredHi + b.desiredLo != twice) {
            return false;
        }
    }
    const int32_t m = request.order / 2;
    const int32_t order = 2 * ((m - 1) / 2) + 1;
    if ((order + 1) / 2 < kShortestHalf) return false;
    *half = request;
    half->order = order;
    half->bands.clear();
    for (size_t i = 0; i < (k + 1) / 2; ++i) {
        Band b = request.bands[i];
        if (b.lo >= 0.5) break;
        b.lo = 2 * b.lo;
        if (!exactlyBelow(b.desiredLo, c, &b.desiredLo)) return false;
        if (b.hi >= 0.5) {
            // The band about 1/2 folds onto itself, through c at 1/2: D - c
            // runs to 0 at g = 1, where the half's taps force a zero.
            b.hi = 1;
            b.desiredHi = 0;
        } else {
            b.hi = 2 * b.hi;
            if (!exactlyBelow(b.desiredHi, c, &b.desiredHi)) return false;
        }
        half->bands.push_back(b);
    }
    *level = c;
    return !half->bands.empty();
}

namespace {

// The half's design spread over the whole band: the taps to every other
// tap (and the centre tap `level`), each band's ripple that of its
// mirror's half, the extremal frequencies and break points mirrored.
Result spread(const Request& request, const Request& half, double level, Result design) {
    Result r = std::move(design);
    std::vector<double> taps(static_cast<size_t>(request.order) + 1, 0.0);
    if (r.taps.size() == static_cast<size_t>(half.order) + 1) {
        // h[n/2 - m + 2 i] = h'[i] for the half's order m: cos((m/2 - i) pi g)
        // = cos((m - 2 i) pi f), and sin((m/2 - i) pi g) = sin((m - 2 i) pi f).
        // For an odd m no tap lands on the centre.
        const size_t first = static_cast<size_t>(request.order / 2 - half.order);
        for (size_t i = 0; i < r.taps.size(); ++i) taps[first + 2 * i] = r.taps[i];
        if (level != 0) taps[static_cast<size_t>(request.order / 2)] = level;
    }
    r.taps = std::move(taps);
    std::vector<double> ripple(request.bands.size(), 0.0);
    const size_t k = request.bands.size();
    for (size_t i = 0; i < k && !r.ripple.empty(); ++i) ripple[i] = r.ripple[std::min(i, k - 1 - i)];
    r.ripple = std::move(ripple);
    r.extremal = mirror(r.extremal);
    r.measurement.breaks = mirror(r.measurement.breaks);
    r.description = Description{};
    return r;
}

// The description measured again on the whole band when the request asks
// for one.
Result described(const Request& request, Result r, const Interrupt& interrupt) {
    const bool designed =
        r.status == Status::ok || r.status == Status::noConvergence || r.status == Status::roundingLevel;
    if (request.wantDescription && designed && !describeDesign(request, &r, interrupt)) {
        r.status = Status::interrupted;
    }
    return r;
}

}  // namespace

Result unfold(const Request& request, const Request& half, Result design, const Interrupt& interrupt) {
    return described(request, spread(request, half, 0.0, std::move(design)), interrupt);
}

Result unfoldOdd(const Request& request, const Request& half, double level, Result design, const Interrupt& interrupt) {
    Result r = spread(request, half, level, std::move(design));
    // The half's amplitudes D - c are scaled as its own: the bound its
    // taps were measured against, in the whole request's scaling.
    const Problem whole(request);
    const Problem part(half);
    const int shift = whole.desiredExponent + whole.weightExponent - part.desiredExponent - part.weightExponent;
    r.measurement.bound = std::ldexp(r.measurement.bound, shift);
    // The half's rounding level is that of D - c; the whole's, of D: a
    // ripple the half resolves may lie below what the whole's amplitude
    // lets doubles resolve, and then the design says so.
    const double delta = std::ldexp(r.delta, whole.desiredExponent + whole.weightExponent);
    if (r.status == Status::ok && whole.atRoundingLevel(delta)) {
        int32_t band = 0;
        for (int32_t k = 1; k < whole.bandCount(); ++k) {
            if (whole.largestWeight(k) > whole.largestWeight(band)) band = k;
        }
        r.status = Status::roundingLevel;
        r.converged = false;
        r.message = message("the levelled error %.3g puts the ripple of band %d at %.3g, which double precision does "
                            "not resolve beside the amplitude %.3g",
                            r.delta, static_cast<int>(band) + 1, whole.amplitudeOut(delta / whole.largestWeight(band)),
                            whole.amplitudeOut(whole.largestAmplitude()));
    }
    return described(request, std::move(r), interrupt);
}

}  // namespace remez
