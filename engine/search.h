// Every local extremum of a weighted error on the bands: samples between
// given break points (the points of the reference, so that the samples
// follow the ripples, however narrow they get near a band edge), each
// local extremum of the samples refined on its bracket, and the band edges
// taken as they are or refined inward.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/problem.h"
#include "engine/request.h"

namespace remez {

// The weighted error at n points: the band of each, its frequency f,
// x = cos(pi f) and the factor Q(f).
class ErrorFunction {
public:
    virtual ~ErrorFunction() = default;
    // Called from several threads at once on disjoint points.
    virtual void evaluate(const int32_t* band, const double* f, const double* x, const double* q, int32_t n,
                          double* e) const = 0;
    // The work of one point, in about a nanosecond each.
    virtual double cost() const { return 1; }
    // Whether on a band of constant D and W the error is W (D - q P(x)),
    // which depends on x and q alone (not on f): then the search refines
    // its extrema in x, without trigonometry.
    virtual bool followsX() const { return false; }
    // The rounding level of the error where it follows x: the scale below
    // which the differences of nearby values are noise.
    virtual double roundingLevel() const { return 0; }
};

// The error at n points over the problem's workers, in batches that each
// begin with the interrupt check; false if it said stop. Every point is
// evaluated on its own, so the split does not change a bit.
bool evaluateAll(const Problem& problem, const ErrorFunction& error, const int32_t* band, const double* f,
                 const double* x, const double* q, int32_t n, double* e, const Interrupt& interrupt);

struct Extremum {
    double f;
    double e;
    int32_t band;
};

// The search an exchange runs at each step: half the request's density
// per interval of the reference (the measurement of the taps takes all of
// it), at least 4, with extrema located to 1e-3 of their sample spacing in
// at most 8 rounds; once the largest error is within 5% of its level
// (nearlyLevelled), to 1e-6 in at most 30, so that the exchange can level
// the error to the tolerance.
struct SearchOptions;
SearchOptions exchangeSearch(int32_t density, bool nearlyLevelled);
bool nearlyLevelled(double largest, double level);

struct SearchOptions {
    int32_t density = 16;     // samples per interval between break points
    double tolerance = 1e-4;  // a bracket ends below this fraction of its sample spacing
    int32_t rounds = 8;       // refinement rounds at most
};

// The samples of the error: at each, the frequency, x = cos(pi f), Q(f),
// the band and the signed weighted error.
struct Samples {
    std::vector<double> frequency;
    std::vector<double> x;
    std::vector<double> q;
    std::vector<int32_t> band;
    std::vector<double> error;
    std::vector<int32_t> bandStart;  // first sample of each band, and the total
};

// One local extremum being refined (see search.cpp).
struct SearchProbe {
    int32_t band;
    double sign;
    double a, b, c;
    double va, vb, vc;
    double tol;
    double last = 0;  // the last step and the one before it
    double older = 0;
    int edge = 0;  // -1: b is a left band edge; +1: a right band edge; 0: inside
    bool done = false;
    double u = 0;  // the point proposed this round
};

// One local extremum refined in x (see search.cpp): on a band of constant
// D and W the error is a function of x, and each step is the vertex of the
// parabola through the point and two more a short step away, which is a
// Newton step on the error's derivative.
struct SearchProbeX {
    int32_t band;
    int32_t sample;  // the sample it started from
    double sign;
    double lo, hi;  // the bracket in x
    double b, vb;   // the best point so far and its value
    double step;    // the offset of the points beside each evaluated point
    double tol;
    double finish;       // a Newton step this short is the last
    bool moved = false;  // whether b is no longer the sample
    bool done = false;
    bool edge = false;    // b is a band edge whose slope inward is not yet known
    bool newton = false;  // whether the point proposed is a Newton step
    int32_t failed = 0;   // Newton steps that did not beat b
    int32_t points = 0;   // the points proposed this round: u, then its neighbours
    double u[3];
};

// Break points: ascending frequencies, each inside a band; the band edges
// are added. The extrema come out in ascending frequency, every local
// extremum of the sampled error (a point whose signed error is at least
// its neighbours'), refined. The search keeps its buffers from one run to
// the next, and its samples (every point sampled before the refinement)
// until the next run.
class ExtremumSearch {
public:
    // False if the interrupt check said stop.
    bool run(const Problem& problem, const ErrorFunction& error, const std::vector<double>& breaks,
             const SearchOptions& options, const Interrupt& interrupt, std::vector<Extremum>* out);
    const Samples& samples() const { return samples_; }
    // Whether every sample of the last run had a finite error.
    bool finite() const { return finite_; }

private:
    void sample(const Problem& problem, const std::vector<double>& breaks, int32_t density);
    Samples samples_;
    bool finite_ = true;
    std::vector<double> points_;
    std::vector<int32_t> pieces_;
    std::vector<size_t> pieceAt_;
    std::vector<int32_t> pieceBand_;
    std::vector<SearchProbe> probes_;
    std::vector<SearchProbeX> probesX_;
    std::vector<size_t> active_;
    std::vector<size_t> activeX_;
    std::vector<double> uf_, ux_, uq_, ue_;
    std::vector<int32_t> ub_;
};

}  // namespace remez
