// The weighted error of a design's taps measured in extended precision by
// code that shares nothing with the engine: the amplitude summed term by
// term in long double with each phase reduced exactly, compensated sums,
// dense samples in every band (even and clustered at the edges) and every
// local maximum refined by golden sections. What the engine reports (err
// and each band's ripple) must be at least what this finds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace oracle {

struct Band {
    double lo, hi;
    double desiredLo, desiredHi;
    double weight;
    bool overFrequency;  // weighted by weight / f
    // A desired amplitude and weight of the caller's at f in place of the
    // band's (a response function's, in closed form), or none.
    std::function<void(long double f, long double* d, long double* w)> response = nullptr;
};

struct Taps {
    std::vector<double> h;
    bool antisymmetric;
    // |H(e^{i pi f})|, the magnitude of the taps as a filter of any phase
    // (a minimum-phase one), in place of the linear-phase amplitude.
    bool magnitude = false;
};

// sum of terms with the rounding of each addition carried (TwoSum).
struct Sum {
    long double s = 0, c = 0;
    void add(long double x) {
        const long double t = s + x;
        const long double bb = t - s;
        c += (s - (t - bb)) + (x - bb);
        s = t;
    }
    long double value() const { return s + c; }
};

// t reduced to [-1, 1] by a multiple of 2, exactly (fmod is exact, and so
// is the subtraction of 2 from a remainder beyond 1): a small phase stays
// itself, so that its cosine and sine keep their relative accuracy.
inline long double reduced(long double t) {
    long double r = std::fmod(t, 2.0L);
    if (r > 1) r -= 2.0L;
    if (r < -1) r += 2.0L;
    return r;
}

// cos(pi t), or sin(pi t), t reduced to [-1, 1] and then by the exact
// symmetries (1 - a and 1/2 - a are exact for a in [1/2, 1] and [1/4, 1/2])
// to an angle of at most pi / 4, where the library's long double cosine and
// sine need no reduction of their own (which costs more than the rest).
inline long double trigPi(long double t, bool sine) {
    const long double pi = 3.14159265358979323846264338327950288L;
    const long double r = reduced(t);
    long double a = std::fabs(r);
    long double sign = sine ? (r < 0 ? -1 : 1) : 1;
    if (a > 0.5L) {
        a = 1 - a;
        if (!sine) sign = -sign;
    }
    if (a > 0.25L) return sign * (sine ? std::cos(pi * (0.5L - a)) : std::sin(pi * (0.5L - a)));
    return sign * (sine ? std::sin(pi * a) : std::cos(pi * a));
}

// The amplitude at f (1 = Nyquist): sum h_k cos(pi f (k - n/2)) for
// symmetric taps, sum h_k sin(pi f (n/2 - k)) for antisymmetric ones. The
// product f (k - n/2) of a double and a half integer below 2^10 is exact
// in long double's 64 bits. `magnitude` gets the sum of the terms'
// magnitudes, the scale of the sum's rounding.
inline long double amplitude(const Taps& t, long double f, long double* magnitude = nullptr) {
    const long double half = 0.5L * static_cast<long double>(t.h.size() - 1);
    Sum s;
    long double mass = 0;
    if (t.magnitude) {
        // sum h_k exp(-i pi f k), its real and imaginary parts apart.
        Sum im;
        for (size_t k = 0; k < t.h.size(); ++k) {
            const long double phase = f * static_cast<long double>(k);
            s.add(static_cast<long double>(t.h[k]) * trigPi(phase, false));
            im.add(-static_cast<long double>(t.h[k]) * trigPi(phase, true));
            mass += std::fabs(static_cast<long double>(t.h[k]));
        }
        if (magnitude != nullptr) *magnitude = mass;
        return std::hypot(s.value(), im.value());
    }
    for (size_t k = 0; k < t.h.size(); ++k) {
        const long double m = static_cast<long double>(k) - half;
        const long double term =
            static_cast<long double>(t.h[k]) * trigPi(f * m, t.antisymmetric) * (t.antisymmetric ? -1 : 1);
        s.add(term);
        mass += std::fabs(term);
    }
    if (magnitude != nullptr) *magnitude = mass;
    return s.value();
}

// The slope of the amplitude at f = 0 (antisymmetric taps): sum h_k pi (n/2 - k).
inline long double slopeAtZero(const Taps& t) {
    const long double pi = 3.14159265358979323846264338327950288L;
    const long double half = 0.5L * static_cast<long double>(t.h.size() - 1);
    Sum s;
    for (size_t k = 0; k < t.h.size(); ++k) s.add(static_cast<long double>(t.h[k]) * pi * (half - k));
    return s.value();
}

inline long double desired(const Band& b, long double f) {
    if (b.desiredLo == b.desiredHi) return b.desiredLo;
    return b.desiredLo + (static_cast<long double>(b.desiredHi) - b.desiredLo) * ((f - b.lo) / (b.hi - b.lo));
}

// |W (D - A)| at f in band b, and a bound of its rounding here: per tap,
// long double's rounding of the phase f (k - n/2) (exact only for f a
// double), of pi times it and of the cosine, at most (4 + 2 pi |k - n/2|)
// units of the tap; and that of the desired amplitude.
struct Value {
    long double v;
    long double slack;
    long double per;  // the ripple is v / per: the weight, or the band's for a w / f band
};

inline long double tapMass(const Taps& t) {
    long double mass = 0;
    const long double half = t.magnitude ? 0 : 0.5L * static_cast<long double>(t.h.size() - 1);
    for (size_t k = 0; k < t.h.size(); ++k) {
        mass += std::fabs(static_cast<long double>(t.h[k])) * (4 + 7 * std::fabs(static_cast<long double>(k) - half));
    }
    return mass;
}

inline Value weightedError(const Band& b, const Taps& t, long double f) {
    const long double unit = std::numeric_limits<long double>::epsilon();
    const long double mass = tapMass(t);
    if (b.overFrequency && f <= 0) {
        const long double slope = (static_cast<long double>(b.desiredHi) - b.desiredLo) / (b.hi - b.lo);
        return {std::fabs(b.weight * (slope - slopeAtZero(t))),
                b.weight * unit * (mass * static_cast<long double>(t.h.size()) + 4 * std::fabs(slope)), b.weight};
    }
    long double w = b.overFrequency ? b.weight / f : static_cast<long double>(b.weight);
    long double d = desired(b, f);
    if (b.response) b.response(f, &d, &w);
    const long double a = amplitude(t, f);
    // Near f = 0 a w / f band's terms are about f times their slope's.
    const long double scale =
        b.overFrequency ? std::min<long double>(1, 4 * f * static_cast<long double>(t.h.size())) : 1;
    return {std::fabs(w * (d - a)), w * unit * (mass * scale + 4 * std::fabs(d)), b.overFrequency ? b.weight : w};
}

struct Result {
    std::vector<long double> ripple;  // per band: the largest |W (D - A)| / W (|D - A|, or over f)
    long double largest = 0;          // the largest |W (D - A)|
    // The same less the rounding of their evaluation: what the taps' error
    // surely reaches.
    std::vector<long double> rippleAtLeast;
    long double atLeast = 0;
    bool finite = true;
};

// `perTap` samples per tap and band, evenly and at Chebyshev points.
inline Result measure(const std::vector<Band>& bands, const Taps& t, int perTap = 8) {
    Result r;
    const long double pi = 3.14159265358979323846264338327950288L;
    for (double h : t.h) r.finite = r.finite && std::isfinite(h);
    for (const Band& b : bands) {
        long double worst = 0, surely = 0, ripple = 0, rippleSurely = 0;
        const auto e = [&](long double f) {
            const Value v = weightedError(b, t, f);
            if (!std::isfinite(v.v)) r.finite = false;
            worst = std::max(worst, v.v);
            surely = std::max(surely, v.v - v.slack);
            ripple = std::max(ripple, v.v / v.per);
            rippleSurely = std::max(rippleSurely, (v.v - v.slack) / v.per);
            return v.v;
        };
        // Samples in proportion to the band's share of [0, 1], where the
        // ripples of n taps are spread, and never fewer than 32.
        const int m = static_cast<int>(perTap * static_cast<double>(t.h.size()) * (b.hi - b.lo)) + 32;
        const long double lo = b.lo, hi = b.hi;
        std::vector<long double> f;
        for (int i = 0; i <= m; ++i) {
            f.push_back(lo + (hi - lo) * i / m);
            f.push_back(0.5L * (lo + hi) - 0.5L * (hi - lo) * std::cos(pi * i / m));
        }
        f.push_back(lo);
        f.push_back(hi);
        for (long double& x : f) x = std::min(hi, std::max(lo, x));
        std::sort(f.begin(), f.end());
        f.erase(std::unique(f.begin(), f.end()), f.end());
        std::vector<long double> v(f.size());
        for (size_t i = 0; i < f.size(); ++i) v[i] = e(f[i]);
        const long double sampled = f.empty() ? 0 : *std::max_element(v.begin(), v.end());
        // Only the band's largest matters: peaks below nine tenths of it
        // stay, and of an error flat to that (at rounding level) the 64
        // highest are refined.
        std::vector<size_t> peaks;
        for (size_t i = 0; i < f.size(); ++i) {
            if (!(v[i] >= 0.9L * sampled) || !(v[i] > 0)) continue;
            if ((i > 0 && v[i] < v[i - 1]) || (i + 1 < f.size() && v[i] < v[i + 1])) continue;
            peaks.push_back(i);
        }
        constexpr size_t kRefined = 64;
        if (peaks.size() > kRefined) {
            std::partial_sort(peaks.begin(), peaks.begin() + kRefined, peaks.end(),
                              [&](size_t x, size_t y) { return v[x] > v[y]; });
            peaks.resize(kRefined);
        }
        for (size_t i : peaks) {
            long double l = f[i > 0 ? i - 1 : i], u = f[i + 1 < f.size() ? i + 1 : i];
            const long double g = 0.61803398874989484820L;
            long double c1 = u - g * (u - l), c2 = l + g * (u - l);
            long double e1 = e(c1), e2 = e(c2);
            // 32 sections leave 2e-7 of the bracket: the peak's value to a
            // part in 1e13 or so, far inside the engine's allowance.
            for (int it = 0; it < 32 && u - l > 0; ++it) {
                if (e1 > e2) {
                    u = c2;
                    c2 = c1;
                    e2 = e1;
                    c1 = u - g * (u - l);
                    e1 = e(c1);
                } else {
                    l = c1;
                    c1 = c2;
                    e1 = e2;
                    c2 = l + g * (u - l);
                    e2 = e(c2);
                }
            }
        }
        r.ripple.push_back(ripple);
        r.rippleAtLeast.push_back(rippleSurely);
        r.largest = std::max(r.largest, worst);
        r.atLeast = std::max(r.atLeast, surely);
    }
    return r;
}

}  // namespace oracle
