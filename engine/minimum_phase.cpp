#include "engine/minimum_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/design.h"
#include "engine/kernels.h"
#include "engine/measurement.h"
#include "engine/message.h"
#include "engine/problem.h"
#include "engine/search.h"
#include "engine/trig.h"

namespace remez {

namespace {

// The lift: the lowest sampled amplitude, made this part larger (its zeros
// move about sqrt(1e-3) / n inside the unit circle, and the magnitude in
// the stopbands grows by less than 0.1%). The grid is fine enough that the
// lowest sample lies within a part in 10^4 of the lowest value.
constexpr double kLiftMargin = 1e-3;
// Grid points per tap at the start, and the largest grid.
constexpr int32_t kPointsPerTap = 512;
constexpr int32_t kLargestGrid = 1 << 22;
// |H|^2 must reproduce the lifted amplitude to this part of the lift.
constexpr double kReproduced = 1e-3;
// A peak located to 1e-6 of its bracket is below the true maximum by less
// than this part of it.
constexpr double kLocated = 1e-9;
// Amplitudes between this and its inverse are squared as they are.
constexpr double kSquaredSafe = 0x1p-400;

constexpr double kLn2Hi = 6.93147180369123816490e-01;  // ln 2, its leading bits
constexpr double kLn2Lo = 1.90821492927058770002e-10;  // and the rest

// The natural logarithm of a positive finite x, from IEEE operations alone
// (frexp and ldexp are exact), so that every build gives the same bits: x =
// m 2^e with m in [sqrt(1/2), sqrt(2)), log m = 2 atanh(s), s = (m - 1) /
// (m + 1), |s| < 0.172, by its series to s^25.
double logOf(double x) {
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2;
        e -= 1;
    }
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double sum = 0;
    for (int k = 25; k >= 3; k -= 2) sum = (sum + 1.0 / k) * s2;
    const double logm = 2 * s + 2 * s * sum;
    return (e * kLn2Hi + logm) + e * kLn2Lo;
}

// e^y for finite y of moderate size: y = k ln 2 + t, |t| <= ln 2 / 2, e^t
// by its Taylor series to t^20, times 2^k. Beyond the range of doubles it
// is infinite or 0, and NaN stays NaN (k must stay an int).
double expOf(double y) {
    if (!(std::fabs(y) <= 1500)) return y > 0 ? HUGE_VAL : (y < 0 ? 0.0 : y);
    const double k = std::nearbyint(y / (kLn2Hi + kLn2Lo));
    const double t = (y - k * kLn2Hi) - k * kLn2Lo;
    double sum = 1;
    for (int j = 20; j >= 1; --j) sum = 1 + sum * t / j;
    return std::ldexp(sum, static_cast<int>(k));
}

// The weighted error of a filter's magnitude, W (D - |H|), with |H| from
// the taps by the Clenshaw sums in x = cos w: sum h_k cos(k w) = b0 - x b1
// and sum h_k sin(k w) = sin(w) b1.
class MagnitudeError : public ErrorFunction {
public:
    MagnitudeError(const Problem& problem, const std::vector<double>& taps) : problem_(problem), taps_(taps) {}
    void evaluate(const int32_t* band, const double* f, const double* x, const double*, int32_t n,
                  double* e) const override {
        magnitude(f, x, n, e);
        for (int32_t i = 0; i < n; ++i)
            e[i] = problem_.weight(band[i], f[i]) * (problem_.desired(band[i], f[i]) - e[i]);
    }
    void magnitude(const double* f, const double* x, int32_t n, double* out) const {
        std::vector<double> y1(static_cast<size_t>(n));
        clenshawSums(x, n, taps_.data(), static_cast<int32_t>(taps_.size()) - 1, out, y1.data());
        for (int32_t i = 0; i < n; ++i) {
            const HalfAngle h = halfAngle(f[i]);
            const double b1 = y1[static_cast<size_t>(i)];
            const double re = out[i] - x[i] * b1;
            const double im = 2 * h.s * h.c * b1;
            out[i] = std::sqrt(re * re + im * im);
        }
    }

    // A bound of the rounding of W |H| where |H| is about `value`: the
    // recurrence's, eight units of the taps' mass per term as the taps'
    // own recurrence allows, the square root's and the subtraction from D
    // (both in `desired` + `value` units), and x = cos(pi f) rounded by up
    // to two units while the sine part is at f: |d Re H / dx| times four
    // units, the slope from two points a short step either side.
    double rounding(double x, double value, double desired, double weight) const {
        const double u = std::numeric_limits<double>::epsilon();
        double mass = 0;
        for (double h : taps_) mass += std::fabs(h);
        const double length = static_cast<double>(taps_.size() + 1);
        const double step = 0x1p-24;
        const double at[2] = {std::max(-1.0, x - step), std::min(1.0, x + step)};
        double b0[2], b1[2];
        clenshawSums(at, 2, taps_.data(), static_cast<int32_t>(taps_.size()) - 1, b0, b1);
        const double re0 = b0[0] - at[0] * b1[0], re1 = b0[1] - at[1] * b1[1];
        const double slope = std::fabs(re1 - re0) / (at[1] - at[0]);
        return weight * (8 * length * u * mass + 4 * u * slope + 4 * u * (desired + value));
    }

private:
    const Problem& problem_;
    const std::vector<double>& taps_;
};

// The description of the magnitude at the samples and peaks of its
// measurement.
Description describeMagnitude(const Problem& problem, const MagnitudeError& error, const Samples& samples,
                              const std::vector<Extremum>& peaks) {
    std::vector<std::pair<double, int32_t>> points;
    for (size_t i = 0; i < samples.frequency.size(); ++i) points.emplace_back(samples.frequency[i], samples.band[i]);
    for (const Extremum& x : peaks) points.emplace_back(x.f, x.band);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    Description d;
    const int32_t n = static_cast<int32_t>(points.size());
    std::vector<double> x(points.size());
    for (const auto& p : points) d.frequency.push_back(p.first);
    for (size_t i = 0; i < points.size(); ++i) x[i] = cosPi(points[i].first);
    d.amplitude.resize(points.size());
    error.magnitude(d.frequency.data(), x.data(), n, d.amplitude.data());
    for (size_t i = 0; i < points.size(); ++i) {
        d.desired.push_back(problem.desired(points[i].second, points[i].first));
        d.weight.push_back(problem.weight(points[i].second, points[i].first));
        d.error.push_back(d.weight[i] * (d.desired[i] - d.amplitude[i]));
    }
    return d;
}

// The largest |(|H|^2 - target)| / lift on the grid of the target.
double reproduction(const std::vector<double>& taps, const std::vector<double>& target, double lift) {
    const size_t n = target.size();
    std::vector<double> re(n, 0.0), im(n, 0.0);
    for (size_t k = 0; k < taps.size(); ++k) re[k] = taps[k];
    fourierTransform(re, im);
    double worst = 0;
    for (size_t j = 0; j < n; ++j) {
        const double m2 = re[j] * re[j] + im[j] * im[j];
        const double d = std::fabs(m2 - target[j]) / lift;
        if (!(d <= worst)) worst = d;  // NaN stays
    }
    return worst;
}

}  // namespace

void fourierTransform(std::vector<double>& re, std::vector<double>& im) {
    const size_t n = re.size();
    if (n < 2) return;
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    // exp(-2 pi i k / n) for k < n / 2: cos(pi t) and sin(pi t) =
    // cos(pi (t - 1/2)), t = 2k / n.
    std::vector<double> wc(n / 2), ws(n / 2);
    for (size_t k = 0; k < n / 2; ++k) {
        const double t = 2.0 * static_cast<double>(k) / static_cast<double>(n);
        wc[k] = cosPi(t);
        ws[k] = -cosPi(std::fabs(t - 0.5));
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2;
        const size_t stride = n / len;
        for (size_t start = 0; start < n; start += len) {
            for (size_t k = 0; k < half; ++k) {
                const double c = wc[k * stride];
                const double s = ws[k * stride];
                const size_t a = start + k;
                const size_t b = a + half;
                const double xr = re[b] * c - im[b] * s;
                const double xi = re[b] * s + im[b] * c;
                re[b] = re[a] - xr;
                im[b] = im[a] - xi;
                re[a] = re[a] + xr;
                im[a] = im[a] + xi;
            }
        }
    }
}

bool minimumPhase(const std::vector<double>& linear, double top, MinimumPhase* out, const Interrupt& interrupt) {
    const size_t order = (linear.size() - 1) / 2;  // n
    size_t points = 1;
    while (points < static_cast<size_t>(kPointsPerTap) * (order + 1)) points <<= 1;
    for (; points <= static_cast<size_t>(kLargestGrid); points <<= 1) {
        if (interrupt()) return false;
        // G on the grid: the DFT of the taps, centred, is real.
        std::vector<double> re(points, 0.0), im(points, 0.0);
        re[0] = linear[order];
        for (size_t k = 1; k <= order; ++k) re[k] = re[points - k] = linear[order - k];
        fourierTransform(re, im);
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -lowest;
        for (double g : re) {
            lowest = std::min(lowest, g);
            highest = std::max(highest, g);
        }
        if (!std::isfinite(lowest) || !std::isfinite(highest) || !(highest > 0)) return false;
        // At least a part in 10^9 of the largest value, where nothing dips
        // below zero.
        const double lift = std::max(-lowest * (1 + kLiftMargin), 1e-9 * highest - lowest);
        const double gain2 = top / (top + lift);
        std::vector<double> target(points);
        for (size_t j = 0; j < points; ++j) {
            target[j] = (re[j] + lift) * gain2;
            re[j] = logOf(target[j]);
            im[j] = 0;
        }
        if (interrupt()) return false;
        // The cepstrum: log |H|^2 is real and even, so are its coefficients.
        fourierTransform(re, im);
        std::vector<double> c(order + 1);
        const double scale = 1.0 / static_cast<double>(points);
        c[0] = 0.5 * re[0] * scale;
        for (size_t k = 1; k <= order; ++k) c[k] = re[k] * scale;
        // h = exp(C(z)) term by term: m h_m = sum_{k=1}^{m} k c_k h_{m-k}.
        std::vector<double> h(order + 1, 0.0);
        h[0] = expOf(c[0]);
        for (size_t m = 1; m <= order; ++m) {
            double s = 0;
            for (size_t k = 1; k <= m; ++k) s += static_cast<double>(k) * c[k] * h[m - k];
            h[m] = s / static_cast<double>(m);
        }
        out->taps = h;
        out->lift = lift;
        out->gain = std::sqrt(gain2);
        out->points = static_cast<int32_t>(points);
        out->residual = reproduction(h, target, lift * gain2);
        if (out->residual <= kReproduced) return true;
        // A factor that is not finite (the lifted amplitude beyond the range
        // of doubles' logarithms) is not one a finer grid would give.
        if (!std::isfinite(out->residual)) return false;
    }
    return false;
}

Result designMinimumPhase(const Request& request, bool maximum, const Interrupt& interrupt) {
    Request squared = request;
    squared.order = 2 * request.order;
    squared.wantDescription = false;
    // Amplitudes whose squares would lie near or beyond the range of normal
    // doubles are squared scaled by a power of two (exactly), and the factor
    // scaled back: squared below it, the design's taps keep too few bits for
    // any factor to reproduce their magnitude, and the search for one grows
    // its grid to the largest in vain.
    double amplitude = 0;
    for (const Band& b : request.bands) amplitude = std::max(amplitude, b.desiredLo);
    int shift = 0;
    if (amplitude > 0 && (amplitude < kSquaredSafe || amplitude > 1 / kSquaredSafe)) {
        int e = 0;
        std::frexp(amplitude, &e);
        shift = 1 - e;
    }
    double top = 0;
    for (Band& b : squared.bands) {
        b.desiredLo = std::ldexp(b.desiredLo, shift);
        b.desiredHi = std::ldexp(b.desiredHi, shift);
        b.desiredLo *= b.desiredLo;
        b.desiredHi *= b.desiredHi;
        top = std::max(top, b.desiredLo);
    }
    Result r = design(squared, interrupt);
    // A design at rounding level has its factor too, with the warning.
    if (r.status != Status::ok && r.status != Status::noConvergence && r.status != Status::roundingLevel) return r;
    MinimumPhase m;
    const bool factored = minimumPhase(r.taps, top, &m, interrupt);
    for (double& h : m.taps) h = std::ldexp(h, -shift);
    if (!factored) {
        r.taps.clear();
        r.status = interrupt() ? Status::interrupted : Status::notFinite;
        r.message = message("no minimum-phase factor of the order-%d design reproduces its squared magnitude",
                            static_cast<int>(squared.order));
        return r;
    }
    // The factor's magnitude error, measured between the extrema of the
    // squared design, where |H| has its own, in the problem's scaling.
    const Problem problem(request);
    std::vector<double> taps = m.taps;
    for (double& h : taps) h = problem.amplitudeIn(h);
    const MagnitudeError error(problem, taps);
    SearchOptions options;
    options.density = request.density;
    options.tolerance = 1e-6;
    options.rounds = 60;
    ExtremumSearch search;
    std::vector<Extremum> peaks;
    if (!search.run(problem, error, r.extremal, options, interrupt, &peaks)) {
        r.status = Status::interrupted;
        return r;
    }
    // err and each band's ripple: upper bounds of the taps' own, at every
    // peak and band edge the evaluation's rounding and each peak's location
    // allowed for.
    const double infinite = std::numeric_limits<double>::infinity();
    std::vector<double> bandUpper(problem.bands.size(), search.finite() ? 0.0 : infinite);
    r.ripple.assign(problem.bands.size(), search.finite() ? 0.0 : infinite);
    const Samples& samples = search.samples();
    std::vector<Extremum> counted = peaks;
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        for (int32_t i :
             {samples.bandStart[static_cast<size_t>(k)], samples.bandStart[static_cast<size_t>(k) + 1] - 1}) {
            counted.push_back(
                Extremum{samples.frequency[static_cast<size_t>(i)], samples.error[static_cast<size_t>(i)], k});
        }
    }
    for (const Extremum& x : counted) {
        const size_t b = static_cast<size_t>(x.band);
        const double w = problem.weight(x.band, x.f);
        const double d = std::fabs(problem.desired(x.band, x.f));
        const double e = std::fabs(x.e);
        double u = e * (1 + kLocated) + error.rounding(cosPi(x.f), d + e / w, d, w);
        if (!(u >= e)) u = infinite;
        bandUpper[b] = std::max(bandUpper[b], u);
        r.ripple[b] = std::max(r.ripple[b], u / w);
    }
    double largest = 0;
    for (double u : bandUpper) largest = std::max(largest, u);
    bool finite = std::isfinite(largest);
    for (double h : m.taps) finite = finite && std::isfinite(h);
    const auto notFinite = [&r](const char* why) {
        Result no;
        no.status = Status::notFinite;
        no.iterations = r.iterations;
        no.message = why;
        return no;
    };
    if (!finite) return notFinite("the minimum-phase factor's taps or error are not finite in double precision");
    r.taps = m.taps;
    if (maximum) std::reverse(r.taps.begin(), r.taps.end());
    r.error = problem.errorBoundOut(largest);
    r.delta = 0;
    for (double& v : r.ripple) v = problem.amplitudeBoundOut(v);
    // An error beyond the range of doubles in the request's units is none.
    bool held = std::isfinite(r.error);
    for (double v : r.ripple) held = held && std::isfinite(v);
    if (!held)
        return notFinite("the minimum-phase factor's error lies beyond the range of doubles in the request's units");
    r.extremal.clear();
    r.measurement = Measurement{};
    if (request.wantDescription) {
        r.description = describeMagnitude(problem, error, search.samples(), peaks);
        unscaleDescription(problem, &r.description);
    }
    return r;
}

}  // namespace remez
