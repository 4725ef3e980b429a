// The tests' own measurement of taps, sharing nothing with the engine: the
// amplitude summed term by term in long double, and each band's largest
// weighted error found on a dense grid (uniform and clustered at the
// edges) with every peak refined by golden sections.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/request.h"

namespace measured {

constexpr double kPi = 3.141592653589793;

inline remez::Request lowpass(int32_t order, double pass, double stop, double wp = 1, double ws = 1) {
    remez::Request q;
    q.order = order;
    q.bands = {{0, pass, 1, 1, wp}, {stop, 1, 0, 0, ws}};
    return q;
}

// The amplitude of taps at f (1 = Nyquist).
inline double amplitudeOf(const std::vector<double>& h, double f, remez::Symmetry s) {
    const long double half = 0.5L * static_cast<long double>(h.size() - 1);
    const long double pi = 3.141592653589793238462643383279502884L;
    long double a = 0;
    for (size_t k = 0; k < h.size(); ++k) {
        const long double t = pi * f * (static_cast<long double>(k) - half);
        a += s == remez::Symmetry::symmetric ? h[k] * std::cos(t) : -h[k] * std::sin(t);
    }
    return static_cast<double>(a);
}

inline double desiredOf(const remez::Band& b, double f) {
    return b.desiredLo + (b.desiredHi - b.desiredLo) * (f - b.lo) / (b.hi - b.lo);
}

inline double weightOf(const remez::Band& b, double f) { return b.overFrequency ? b.weight / f : b.weight; }

// The largest weighted error of taps over band `band` of a request, from
// `samples` points of each grid (0: 30 per tap and 60).
inline double bandError(const remez::Request& q, size_t band, const std::vector<double>& h, int samples = 0) {
    const remez::Band& b = q.bands[band];
    const auto err = [&](double f) {
        return std::fabs(weightOf(b, f) * (desiredOf(b, f) - amplitudeOf(h, f, q.symmetry)));
    };
    std::vector<double> f;
    const int m = samples > 0 ? samples : 30 * static_cast<int>(h.size()) + 60;
    for (int i = 0; i <= m; ++i) {
        f.push_back(b.lo + (b.hi - b.lo) * i / m);
        f.push_back(0.5 * (b.lo + b.hi) - 0.5 * (b.hi - b.lo) * std::cos(kPi * i / m));
    }
    std::sort(f.begin(), f.end());
    if (b.overFrequency) f.erase(std::remove(f.begin(), f.end(), 0.0), f.end());
    std::vector<double> e(f.size());
    for (size_t i = 0; i < f.size(); ++i) e[i] = err(f[i]);
    double worst = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        worst = std::max(worst, e[i]);
        if ((i > 0 && e[i] < e[i - 1]) || (i + 1 < f.size() && e[i] < e[i + 1])) continue;
        double l = f[i > 0 ? i - 1 : i], r = f[i + 1 < f.size() ? i + 1 : i];
        const double g = 0.6180339887498949;
        for (int it = 0; it < 80; ++it) {
            const double c1 = r - g * (r - l), c2 = l + g * (r - l);
            if (err(c1) > err(c2)) {
                r = c2;
            } else {
                l = c1;
            }
        }
        worst = std::max(worst, err(0.5 * (l + r)));
    }
    return worst;
}

// The largest weighted error of taps over every band of a request.
inline double measuredError(const remez::Request& q, const std::vector<double>& h) {
    double worst = 0;
    for (size_t b = 0; b < q.bands.size(); ++b) worst = std::max(worst, bandError(q, b, h));
    return worst;
}

// A response function: D(f) = 1 - f / 2 with weight 1 on the passband to
// 0.3, as a sloped band gives it, and 0 with weight 10 beyond; in closed
// form for the oracle.
class Slope : public remez::Response {
public:
    bool evaluate(const double* f, int32_t n, double* desired, double* weight) const override {
        for (int32_t i = 0; i < n; ++i) {
            desired[i] = f[i] <= 0.3 ? 1 - f[i] / 2 : 0;
            weight[i] = f[i] <= 0.3 ? 1 : 10;
        }
        return true;
    }
};

}  // namespace measured
