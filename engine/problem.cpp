#include "engine/problem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/trig.h"

namespace remez {

namespace {

// The exponent of the power of two that brings the largest magnitude into
// [0.5, 1), so that a request and the same request scaled by a power of two
// give the same design to the last bit, and tiny or huge amplitudes and
// weights cost nothing in range.
int normalising(double largest) {
    if (!(largest > 0) || !std::isfinite(largest)) return 0;
    int e = 0;
    std::frexp(largest, &e);
    return -e;
}

// A band weighted below this part of the heaviest weighs as much as this:
// its error cannot matter beside the others' in double precision, and a
// lighter weight would put the reciprocal of W Q beyond the range of
// doubles in the exchange.
constexpr int kLightestWeight = -600;
// A weighted error below this many units of rounding of the largest
// amplitude times the largest weight is at rounding level.
constexpr double kRoundingUnits = 256;
// Points per band at which a response function is sampled for its scale.
constexpr int32_t kScaleSamples = 17;

}  // namespace

Problem::Problem(const Request& request)
    : order(request.order), shape(shapeOf(request.order, request.symmetry)), bands(request.bands),
      response(request.response) {
    double amplitude = 0;
    double heaviest = 0;
    if (response != nullptr) {
        // The scale of the caller's response, from samples of each band;
        // the bands carry the largest of it, for the checks of rounding.
        std::vector<double> f(kScaleSamples), d(kScaleSamples), w(kScaleSamples);
        for (Band& b : bands) {
            for (int32_t i = 0; i < kScaleSamples; ++i) {
                f[static_cast<size_t>(i)] = b.lo + (b.hi - b.lo) * (static_cast<double>(i) / (kScaleSamples - 1));
            }
            if (!response->evaluate(f.data(), kScaleSamples, d.data(), w.data())) failed_ = true;
            double top = 0;
            double heavy = 0;
            for (int32_t i = 0; i < kScaleSamples; ++i) {
                top = std::max(top, std::fabs(d[static_cast<size_t>(i)]));
                heavy = std::max(heavy, w[static_cast<size_t>(i)]);
            }
            b.desiredLo = b.desiredHi = top;
            b.weight = heavy;
            b.overFrequency = false;
        }
    }
    for (const Band& b : bands) {
        amplitude = std::max({amplitude, std::fabs(b.desiredLo), std::fabs(b.desiredHi)});
        heaviest = std::max(heaviest, b.weight);
    }
    desiredExponent = normalising(amplitude);
    weightExponent = normalising(heaviest);
    for (Band& b : bands) {
        b.desiredLo = std::ldexp(b.desiredLo, desiredExponent);
        b.desiredHi = std::ldexp(b.desiredHi, desiredExponent);
        const double w = std::ldexp(b.weight, weightExponent);
        const double lightest = std::ldexp(1.0, kLightestWeight);
        if (response == nullptr) {
            requestWeights_.push_back(b.weight);
            raised_.push_back(w < lightest);
        }
        b.weight = std::max(w, lightest);
    }
}

double Problem::requestWeight(int32_t band, double f) const {
    const double w = requestWeights_[static_cast<size_t>(band)];
    return bands[static_cast<size_t>(band)].overFrequency ? w / f : w;
}

double Problem::amplitudeOut(double a) const { return std::ldexp(a, -desiredExponent); }

double Problem::errorOut(double e) const { return std::ldexp(e, -desiredExponent - weightExponent); }

namespace {

// 2^e x, rounded up where the scaling is not exact.
double scaledUp(double x, int e) {
    const double r = std::ldexp(x, e);
    return std::isfinite(r) && std::ldexp(r, -e) < x ? std::nextafter(r, HUGE_VAL) : r;
}

}  // namespace

double Problem::amplitudeBoundOut(double a) const { return scaledUp(a, -desiredExponent); }

double Problem::errorBoundOut(double e) const { return scaledUp(e, -desiredExponent - weightExponent); }

double Problem::weightOut(double w) const { return std::ldexp(w, -weightExponent); }

double Problem::amplitudeIn(double a) const { return std::ldexp(a, desiredExponent); }

Problem::Point Problem::fromHalfAngle(double c, double s) const {
    const double x = (c - s) * (c + s);
    switch (shape.factor) {
        case Factor::one: return {x, 1.0};
        case Factor::cosHalf: return {x, c};
        case Factor::sin: return {x, 2 * s * c};
        case Factor::sinHalf: return {x, s};
    }
    return {x, 1.0};
}

Problem::Point Problem::at(double f) const {
    if (shape.factor == Factor::one) return {cosPi(f), 1.0};
    // The forced zeros are exact.
    if (f <= 0.0) return {1.0, shape.zeroAtZero ? 0.0 : 1.0};
    if (f >= 1.0) return {-1.0, shape.zeroAtNyquist ? 0.0 : 1.0};
    const HalfAngle half = halfAngle(f);
    return fromHalfAngle(half.c, half.s);
}

double Problem::qSlopeAtZero() const {
    switch (shape.factor) {
        case Factor::sin: return kPi;
        case Factor::sinHalf: return kPi / 2;
        default: return 0.0;
    }
}

void Problem::sample(const int32_t* band, const double* f, int32_t n, double* d, double* w) const {
    if (response == nullptr) {
        for (int32_t i = 0; i < n; ++i) {
            d[i] = desired(band[i], f[i]);
            w[i] = weight(band[i], f[i]);
        }
        return;
    }
    bool ok = !failed_ && response->evaluate(f, n, d, w);
    for (int32_t i = 0; ok && i < n; ++i) ok = std::isfinite(d[i]) && w[i] > 0 && std::isfinite(w[i]);
    if (!ok) {
        failed_ = true;
        for (int32_t i = 0; i < n; ++i) d[i] = w[i] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        d[i] = amplitudeIn(d[i]);
        w[i] = std::ldexp(w[i], weightExponent);
    }
}

void Problem::errors(const int32_t* band, const double* f, const double* q, const double* p, int32_t n,
                     double* e) const {
    if (response == nullptr) {
        for (int32_t i = 0; i < n; ++i) e[i] = error(band[i], f[i], q[i], p[i]);
        return;
    }
    // p may be e itself.
    std::vector<double> w(static_cast<size_t>(n)), pv(p, p + n);
    sample(band, f, n, e, w.data());
    for (int32_t i = 0; i < n; ++i) e[i] = w[static_cast<size_t>(i)] * (e[i] - q[i] * pv[static_cast<size_t>(i)]);
}

double Problem::desired(int32_t band, double f) const {
    if (response != nullptr) {
        double d, w;
        sample(&band, &f, 1, &d, &w);
        return d;
    }
    const Band& b = bands[static_cast<size_t>(band)];
    if (b.desiredLo == b.desiredHi) return b.desiredLo;
    if (f <= b.lo) return b.desiredLo;
    if (f >= b.hi) return b.desiredHi;
    return b.desiredLo + (b.desiredHi - b.desiredLo) * ((f - b.lo) / (b.hi - b.lo));
}

double Problem::weight(int32_t band, double f) const {
    if (response != nullptr) {
        double d, w;
        sample(&band, &f, 1, &d, &w);
        return w;
    }
    const Band& b = bands[static_cast<size_t>(band)];
    return b.overFrequency ? b.weight / f : b.weight;
}

double Problem::largestWeight(int32_t band) const {
    const Band& b = bands[static_cast<size_t>(band)];
    return b.overFrequency ? b.weight * qSlopeAtZero() : b.weight;
}

double Problem::largestWeight() const {
    double w = 0;
    for (int32_t b = 0; b < bandCount(); ++b) w = std::max(w, largestWeight(b));
    return w;
}

double Problem::largestAmplitude() const {
    double a = 0;
    for (const Band& b : bands) a = std::max({a, std::fabs(b.desiredLo), std::fabs(b.desiredHi)});
    return a;
}

bool Problem::atRoundingLevel(double error) const {
    return std::fabs(error) < kRoundingUnits * std::numeric_limits<double>::epsilon() *
                                  std::max(largestAmplitude(), 1e-300) * largestWeight();
}

double Problem::zeroTapsError() const {
    double e = 0;
    for (const Band& b : bands) {
        if (!b.overFrequency) {
            e = std::max(e, b.weight * std::max(std::fabs(b.desiredLo), std::fabs(b.desiredHi)));
            continue;
        }
        // |D(f)| / f is monotone on the band, so largest at an end; at f = 0
        // (where D must vanish) it is the slope.
        const double slope = (b.desiredHi - b.desiredLo) / (b.hi - b.lo);
        const double atLo = b.lo > 0 ? std::fabs(b.desiredLo) / b.lo
                                     : (b.desiredLo == 0 ? std::fabs(slope) : std::numeric_limits<double>::infinity());
        e = std::max(e, b.weight * std::max(atLo, std::fabs(b.desiredHi) / b.hi));
    }
    return e;
}

double Problem::error(int32_t band, double f, double q, double p) const {
    if (response != nullptr) {
        double e;
        errors(&band, &f, &q, &p, 1, &e);
        return e;
    }
    const Band& b = bands[static_cast<size_t>(band)];
    if (b.overFrequency && f <= 0.0) {
        // The limit of (w / f) (D(f) - Q(f) P) at f = 0, where D and Q both
        // vanish: w (D'(0) - Q'(0) P(1)).
        const double slope = (b.desiredHi - b.desiredLo) / (b.hi - b.lo);
        return b.weight * (slope - qSlopeAtZero() * p);
    }
    return weight(band, f) * (desired(band, f) - q * p);
}

bool Problem::transformed(int32_t band, double f, double* dhat, double* what) const {
    const Band& b = bands[static_cast<size_t>(band)];
    if (b.overFrequency && f <= 0.0) {
        const double slope = (b.desiredHi - b.desiredLo) / (b.hi - b.lo);
        *what = b.weight * qSlopeAtZero();
        *dhat = slope / qSlopeAtZero();
        return *what > 0;
    }
    const double qf = q(f);
    if (qf == 0.0) return false;
    double d, w;
    if (response != nullptr) {
        sample(&band, &f, 1, &d, &w);
    } else {
        d = desired(band, f);
        w = weight(band, f);
    }
    *what = w * qf;
    *dhat = d / qf;
    return *what > 0 && std::isfinite(*what) && std::isfinite(*dhat);
}

int32_t Problem::bandOf(double f) const {
    for (size_t k = 0; k < bands.size(); ++k) {
        if (f >= bands[k].lo && f <= bands[k].hi) return static_cast<int32_t>(k);
    }
    return -1;
}

}  // namespace remez
