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

}  // namespace remez
