// The taps of a Chebyshev series, and the weighted error of taps evaluated
// from the taps alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/barycentric.h"
#include "engine/problem.h"
#include "engine/search.h"

namespace remez {

// The order + 1 taps of the interpolant's polynomial. Its coefficients
// come from the cosine transform, or, where the transform cannot reproduce
// the polynomial at its nodes to a small part of the ripple (a wide gap
// between bands or a free region at an end, where the polynomial grows
// large), from least squares on the bands, which can, for all but the
// largest orders. Empty if the interrupt check said stop.
std::vector<double> tapsOf(const Interpolant& p, const Problem& problem, const Interrupt& interrupt = {});

// The order + 1 taps whose amplitude is Q(f) sum a_k T_k(cos(pi f)).
std::vector<double> tapsFromCoefficients(Factor factor, int32_t order, const std::vector<double>& a);

// The weighted error of a set of taps, evaluated from the taps alone: their
// amplitude as a cosine or sine series, summed by the Clenshaw recurrence.
class TapsError : public ErrorFunction {
public:
    // The plain recurrence is used where its rounding, about the order times
    // the coefficients' mass in units of rounding, stays below `accuracy`
    // (an absolute error); otherwise, and when accuracy is 0, the
    // compensated one.
    TapsError(const Problem& problem, const std::vector<double>& taps, double accuracy = 0);
    void evaluate(const int32_t* band, const double* f, const double* x, const double* q, int32_t n,
                  double* e) const override;
    double cost() const override { return (compensated_ ? 2.0 : 0.25) * static_cast<double>(series_.size()); }
    bool followsX() const override { return true; }
    // The amplitude at n frequencies.
    void amplitude(const double* f, int32_t n, double* a) const;
    // The amplitude and the weighted error at n points (x and Q at f as
    // Problem::at gives them) from one evaluation of the polynomial: the
    // bits of amplitude() and evaluate().
    void amplitudeAndError(const int32_t* band, const double* f, const double* x, const double* q, int32_t n, double* a,
                           double* e) const;
    // The sum of the magnitudes of the series' coefficients: the scale of
    // its rounding errors.
    double coefficientMass() const;
    // A bound of the rounding error of the polynomial P (the amplitude over
    // Q) evaluated where it is at most `value` in magnitude.
    double rounding(double value) const;
    // |P'(x)| at n points, each from P a short step either side of it, over
    // the problem's workers in batches that each begin with the interrupt
    // check; false if it said stop.
    bool polynomialSlopes(const double* x, int32_t n, double* slope, const Interrupt& interrupt) const;

private:
    // The polynomial P (the amplitude over Q) at n points x.
    void polynomial(const double* x, int32_t n, double* p) const;
    // The rounding bound of the plain recurrence: its length times the
    // coefficients' mass, in units of rounding.
    double plainRounding() const;
    const Problem& problem_;
    std::vector<double> series_;
    double xScale_ = 0;  // P = y0 + xScale * x * y1 + y1Scale * y1
    double y1Scale_ = 0;
    bool compensated_ = true;
    double mass_ = 0;  // coefficientMass(), summed once: every bound asks for it
};

}  // namespace remez
