// The error of a design's taps, measured from the taps alone: every peak on
// the bands found and refined, the largest of them, the rounding level of
// the measurement, each band's ripple, and the description of the error
// where it was measured.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/problem.h"
#include "engine/reference.h"
#include "engine/request.h"
#include "engine/search.h"

namespace remez {

// Times the measured error of the taps may send an exchange back, its
// missed peaks among the candidates, before the best taps measured are the
// design.
constexpr int kMeasuredRounds = 8;

struct Measured {
    std::vector<Extremum> extrema;  // every peak of the taps' error
    double largest = 0;             // the largest |E|; infinite if a tap or a sample is not finite
    // Upper bounds of the taps' own error, their evaluation's rounding and
    // the location of each peak allowed for: of the largest |E|, and per
    // band of the largest |E| and of the ripple, the weighted error over
    // the weight, |D - A| (or |D - A| / f, the relative error, where the
    // weight is weight / f).
    double upper = 0;
    std::vector<double> bandUpper;  // per band, of the largest |E|
    std::vector<double> ripple;
    double noise = 0;      // the rounding level of the taps' error
    double amplitude = 0;  // the scale of the amplitude over [0, 1]: the sum of the series' magnitudes
};

// The error of taps to 1e-10 of the bound at least: exactly enough to tell
// whether they meet it. The samples follow the break points at `density`
// per interval. False if the interrupt check said stop.
bool measureTaps(const Problem& problem, const std::vector<double>& taps, const Measurement& at, int32_t density,
                 const Interrupt& interrupt, ExtremumSearch& search, Measured* out);

// The error of the taps at the samples of their measurement, the peaks it
// found and the reference points, in the problem's scaling.
Description describeTaps(const Problem& problem, const std::vector<double>& taps, const Samples& samples,
                         const std::vector<Extremum>& peaks, const Reference& reference);

// A description in the problem's scaling brought back to the request's.
void unscaleDescription(const Problem& problem, Description* d);

}  // namespace remez
