// A request symmetric about f = 1/2: its bands, amplitudes and weights
// mirrored there, with taps of even order, symmetric or antisymmetric (a
// Hilbert transformer on [t, 1 - t]). Its best amplitude is symmetric too
// (the best approximation is unique, and the mirror of the best is as
// good): a cosine series in 2 pi f alone, or a series of sin((2 j + 1) pi
// f), which is sin((j + 1/2) pi g) for g = 2 f, an antisymmetric design of
// odd order. Either is the design of half the band (g = 2 f) at about half
// the order, with its taps spread to every other tap. Designed whole, such
// a request is degenerate for the exchange: the levelled error of a nearly
// symmetric reference is the quotient of two sums that nearly vanish, the
// polynomial through the points but the middle one misses it (a Hilbert
// transformer of order 10,000 by 1% of the levelled error), and the
// exchange cycles between references that are each other's mirror images.
#pragma once

#include "engine/request.h"

namespace remez {

// The half request, or false when `request` is not symmetric about 1/2
// (edges mirrored to a few units of rounding, amplitudes and weights
// exactly) or too short to halve.
bool halfOf(const Request& request, Request* half);

// The design of `request` from the design of its half: the taps spread,
// the error and the levelled error as they are, each band's ripple that
// of its mirror's half, the extremal frequencies and the measurement's
// break points mirrored; the description measured again on the whole
// band when the request asks for one.
Result unfold(const Request& request, const Request& half, Result design, const Interrupt& interrupt);

// A request whose amplitudes are mirrored about a level c at f = 1/2,
// D(1 - f) = 2c - D(f), with its edges and weights mirrored and symmetric
// taps of even order n: its best amplitude is c plus a series of the odd
// cosines cos(k pi f), k odd (the best is unique, and 2c - A(1 - f) is as
// good as A), which in g = 2 f is the amplitude of symmetric taps of odd
// order, cos((k/2) pi g). So it is the design of half the band at the odd
// order 2 floor((n/2 - 1)/2) + 1 for D - c, its taps spread to every
// other tap about a centre tap c. Designed whole, such a request is as
// degenerate as a symmetric one: the levelled error of a nearly mirrored
// reference nearly vanishes (a comb of fifty bands of order 350 stopped
// with too few alternations). The half request, with c; false when the
// request is not of that form, D - c is not exact at every edge, or the
// half is too short.
bool oddHalfOf(const Request& request, Request* half, double* level);

// The design of `request` from the design of its odd half about `level`:
// as unfold, with the centre tap `level`.
Result unfoldOdd(const Request& request, const Request& half, double level, Result design, const Interrupt& interrupt);

}  // namespace remez
