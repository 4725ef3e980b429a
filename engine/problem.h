// The request as a weighted polynomial approximation: on each band, the
// desired amplitude D(f), the weight W(f) and the factor Q(f) that the
// symmetry and parity put in front of the polynomial P(cos(pi f)), and the
// weighted error E(f) = W(f) (D(f) - Q(f) P(x)). Frequencies f run from 0
// to 1 (1 = Nyquist); w = pi f is the angle and x = cos(w).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/request.h"
#include "engine/shape.h"
#include "engine/workers.h"

namespace remez {

struct Problem {
    int32_t order;
    Shape shape;  // the factor Q, the number r of P's coefficients, Q's zeros
    std::vector<Band> bands;
    // The request's amplitudes were multiplied by 2^desiredExponent and its
    // weights by 2^weightExponent: exact, and kept as exponents since the
    // reciprocal of such a power can lie beyond the range of doubles.
    int desiredExponent;
    int weightExponent;
    const Response* response;  // the caller's D and W (unscaled), or none
    // The threads the design's sums over many points may use: none but the
    // caller's unless the design gives some.
    const Workers* workers = nullptr;

    Problem(const Request& request);

    // An amplitude (taps, ripple) and a weighted error in the problem's
    // scaling brought back to the request's: exact unless the result lies
    // beyond the range of doubles (then infinite) or below it.
    double amplitudeOut(double a) const;
    double errorOut(double e) const;
    // The same for an upper bound (err, a ripple): rounded up where it
    // falls below the range of normal doubles.
    double amplitudeBoundOut(double a) const;
    double errorBoundOut(double e) const;
    // A weight in the problem's scaling in the request's.
    double weightOut(double w) const;
    // Whether band k weighs more here than the request asks (a weight
    // below the lightest the exchange levels), and its weight at f in the
    // request's units then.
    bool weightRaised(int32_t band) const { return !requestWeights_.empty() && raised_[static_cast<size_t>(band)]; }
    double requestWeight(int32_t band, double f) const;
    // An amplitude of the request in the problem's scaling.
    double amplitudeIn(double a) const;

    // x = cos(pi f) and Q(f) at one frequency.
    struct Point {
        double x;
        double q;
    };
    Point at(double f) const;
    // x and Q from the sine and cosine of pi f / 2.
    Point fromHalfAngle(double c, double s) const;
    double q(double f) const { return shape.factor == Factor::one ? 1.0 : at(f).q; }
    // The derivative of Q(pi f) with respect to f at f = 0 (antisymmetric
    // factors only).
    double qSlopeAtZero() const;
    double desired(int32_t band, double f) const;
    double weight(int32_t band, double f) const;
    // The largest W Q on a band: its weight, or for a weight / f band the
    // weight times Q'(0) (W Q = weight Q(f) / f is largest as f goes to 0).
    // With the size of the amplitude it gives the rounding level of an
    // evaluated error there.
    double largestWeight(int32_t band) const;
    // The largest of every band's.
    double largestWeight() const;
    // The largest desired magnitude over the bands.
    double largestAmplitude() const;
    // Whether a weighted error lies below a few hundred units of rounding of
    // the largest amplitude times the largest weight: a ripple doubles do
    // not resolve.
    bool atRoundingLevel(double error) const;
    // The weighted error of taps that are all zero, max W |D| over the
    // bands: a design no better than that is of no use.
    double zeroTapsError() const;
    // The weighted error W(f) (D(f) - q p) where the polynomial has the
    // value p at x = cos(pi f) and Q(f) = q.
    double error(int32_t band, double f, double q, double p) const;
    // The same at n points, with one call of the response function where
    // there is one.
    void errors(const int32_t* band, const double* f, const double* q, const double* p, int32_t n, double* e) const;
    // D and W at n points, in the problem's scaling; NaN where the response
    // function failed.
    void sample(const int32_t* band, const double* f, int32_t n, double* d, double* w) const;
    // Whether the response function has failed (and the design must stop).
    bool responseFailed() const { return failed_; }
    // The approximation problem at a reference point: D / Q and W Q. False
    // where W Q is zero (a forced zero of Q), which no reference point takes.
    bool transformed(int32_t band, double f, double* dhat, double* what) const;
    // Bands in which the weighted error can be nonzero (positive W Q
    // somewhere): all of them, since a band has positive width.
    int32_t bandCount() const { return static_cast<int32_t>(bands.size()); }
    // The band that holds f (the first one whose closed interval does), or -1.
    int32_t bandOf(double f) const;

private:
    mutable bool failed_ = false;
    std::vector<double> requestWeights_;  // the request's own, unscaled (none with a response function)
    std::vector<bool> raised_;
};

}  // namespace remez
