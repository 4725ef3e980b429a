#include "engine/measurement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/taps.h"
#include "engine/trig.h"

namespace remez {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// The measurement's accuracy against the bound: exactly enough to tell
// whether the taps meet it.
constexpr double kMeasuredTo = 1e-10;
// A peak located to 1e-6 of the sample spacing has its value to about
// 1e-11 of the ripple; 60 rounds reach that from any bracket.
constexpr double kPeakTolerance = 1e-6;
constexpr int32_t kPeakRounds = 60;
// Units of rounding in the taps' error: the rounding of the taps and of the
// sums that make them, a few units of the sum of the series' magnitudes.
constexpr double kNoiseUnits = 4;
// A peak located to 1e-6 of its bracket is below the true maximum by less
// than this part of it (the measurement's accuracy against the bound,
// kMeasuredTo, with room to spare).
constexpr double kLocated = 1e-9;
// The step, relative to the distance from 0 or 1, of the slope of the
// amplitude at a band edge.
constexpr double kSlopeStep = 1e-7;
// The fewest samples per interval of the break points the taps' error is
// searched at (the request's default density).
constexpr int32_t kMeasuredDensity = 16;

// An upper bound of the taps' own error at a peak: what was evaluated,
// with the rounding of the evaluation allowed for (the recurrence's in P,
// weighted by W Q, and the subtraction from the desired amplitude's,
// weighted by W), and the peak's location; and the same over the weight
// there, a bound of the band's ripple (W is the band's weight, or the
// response function's at f; a weight / f band's ripple is over its weight).
struct Bound {
    double error;
    double ripple;
};

Bound upperBound(const Problem& problem, const TapsError& error, const Extremum& x, double polynomialSlope) {
    const Band& b = problem.bands[static_cast<size_t>(x.band)];
    const double e = std::fabs(x.e);
    double w, wq, d;
    if (b.overFrequency && x.f <= 0) {
        // The limit w (D'(0) - Q'(0) P(1)).
        w = b.weight;
        wq = problem.largestWeight(x.band);
        d = std::fabs((b.desiredHi - b.desiredLo) / (b.hi - b.lo));
    } else {
        w = problem.weight(x.band, x.f);
        wq = w * std::fabs(problem.q(x.f));
        d = std::fabs(problem.desired(x.band, x.f));
    }
    const double a = d + e / w;  // |W Q P| / W at most
    const double p = wq > 0 ? a * (w / wq) : 0;
    // x = cos(pi f) is rounded, by up to two units, and P is evaluated
    // there while D, W and Q are at f: up to |P'(x)| times that, twice over.
    double shift = wq * polynomialSlope * 4 * kEpsilon;
    const double h = kSlopeStep * std::min(x.f, 1 - x.f);
    if ((x.f == b.lo || x.f == b.hi) && h > 0) {
        // At a band edge the error need not be flat either: the frequency
        // the taps are evaluated at moves by up to two units of x over
        // pi sin(pi f); the amplitude's slope there, from two points a
        // short step either side, twice over. (Within a step of 0 that
        // underflows, x = 1 exactly and nothing moves.)
        const double at[2] = {x.f - h, x.f + h};
        double amp[2];
        error.amplitude(at, 2, amp);
        const double slope = std::fabs(amp[1] - amp[0]) / (2 * h);
        const double moved =
            2 * kEpsilon * std::fabs(problem.at(x.f).x) / (kPi * std::sin(kPi * std::min(x.f, 1 - x.f)));
        shift += 2 * w * slope * moved;
    }
    // Beside P's: Q's few units (the half angle's rounding and its
    // products), the product Q P, the desired amplitude's (a sloped band's
    // three operations), the subtraction, and the product by W.
    double u = e * (1 + kLocated) + wq * error.rounding(p) + w * kEpsilon * (6 * a + 4 * d) + 2 * kEpsilon * e + shift;
    // A bound that cannot be evaluated bounds nothing.
    if (!(u >= e)) u = std::numeric_limits<double>::infinity();
    return {u, u / (b.overFrequency ? b.weight : w)};
}

// Golden sections on [lo, hi] for the largest |E| of band `band`, from
// the point `top` with the error `topE`; the largest point found.
Extremum sectioned(const Problem& problem, const TapsError& error, int32_t band, double lo, double hi, double top,
                   double topE) {
    constexpr int32_t kSections = 40;
    constexpr double g = 0.6180339887498949;
    for (int32_t k = 0; k < kSections && hi - lo > 0; ++k) {
        const double u[2] = {hi - g * (hi - lo), lo + g * (hi - lo)};
        double e[2];
        for (size_t j = 0; j < 2; ++j) {
            const Problem::Point at = problem.at(u[j]);
            error.evaluate(&band, &u[j], &at.x, &at.q, 1, &e[j]);
            if (std::fabs(e[j]) > std::fabs(topE)) {
                top = u[j];
                topE = e[j];
            }
        }
        if (std::fabs(e[0]) > std::fabs(e[1])) {
            hi = u[1];
        } else {
            lo = u[0];
        }
    }
    return Extremum{top, topE, band};
}

// A peak the refinement left where it is not the largest nearby: a
// refinement stops where a parabola through its bracket puts the vertex,
// which for a bracket of the whole sample spacing h and an error far from
// parabolic there (nearly flat, or skewed, or a bracket of samples far
// apart on one side and crowded on the other) can lie off the peak. Each
// interior peak is tested either side a ten-thousandth of the longer
// distance to a sample beside it, where the parabola of a located peak
// drops; one that is beaten there (by more than half the allowance for its
// location) is scanned at distances halving from those down to 2^-30
// of them, and the highest point found refined by golden sections. Two evaluations a peak, some
// hundred more for one that was not a peak.
bool checkPeaks(const Problem& problem, const TapsError& error, const Samples& samples, const Interrupt& interrupt,
                std::vector<Extremum>* extrema) {
    constexpr double kStep = 1e-4;
    constexpr int32_t kScan = 30;
    std::vector<size_t> tested;
    std::vector<double> left, right, f, x, q, e;
    std::vector<int32_t> band;
    // Room for two points a peak, or for a scan: each buffer allocated once.
    const size_t peaks = extrema->size();
    const size_t room = std::max(2 * peaks, static_cast<size_t>(2 * kScan + 3));
    tested.reserve(peaks);
    left.reserve(peaks);
    right.reserve(peaks);
    for (std::vector<double>* v : {&f, &x, &q, &e}) v->reserve(room);
    band.reserve(room);
    for (size_t i = 0; i < extrema->size(); ++i) {
        const Extremum& p = (*extrema)[i];
        const Band& b = problem.bands[static_cast<size_t>(p.band)];
        if (!(p.f > b.lo && p.f < b.hi)) continue;
        // The samples either side of the peak (strictly), and the
        // distances to them.
        const auto first = samples.frequency.begin() + samples.bandStart[static_cast<size_t>(p.band)];
        const auto last = samples.frequency.begin() + samples.bandStart[static_cast<size_t>(p.band) + 1];
        const auto above = std::upper_bound(first, last, p.f);
        const auto below = std::lower_bound(first, last, p.f);
        if (above == last || below == first) continue;
        const double hl = p.f - *(below - 1), hr = *above - p.f;
        if (!(hl > 0 && hr > 0)) continue;
        tested.push_back(i);
        left.push_back(hl);
        right.push_back(hr);
        const double step = kStep * std::max(hl, hr);
        f.push_back(std::max(b.lo, p.f - step));
        f.push_back(std::min(b.hi, p.f + step));
        band.push_back(p.band);
        band.push_back(p.band);
    }
    const auto evaluate = [&]() {
        x.resize(f.size());
        q.resize(f.size());
        e.resize(f.size());
        for (size_t j = 0; j < f.size(); ++j) {
            const Problem::Point at = problem.at(f[j]);
            x[j] = at.x;
            q[j] = at.q;
        }
        return evaluateAll(problem, error, band.data(), f.data(), x.data(), q.data(), static_cast<int32_t>(f.size()),
                           e.data(), interrupt);
    };
    if (tested.empty()) return true;
    if (!evaluate()) return false;
    const std::vector<double> near = e;
    for (size_t t = 0; t < tested.size(); ++t) {
        Extremum& p = (*extrema)[tested[t]];
        const double v = std::fabs(p.e);
        // (Beaten by less than the allowance for a peak's location is not
        // beaten: a peak located next to a sample a few doubles away is
        // beaten at that sample's scale by its location's tolerance.)
        if (!(std::max(std::fabs(near[2 * t]), std::fabs(near[2 * t + 1])) > v * (1 + 0.5 * kLocated))) continue;
        // Beaten: scan, the points in ascending order.
        const Band& b = problem.bands[static_cast<size_t>(p.band)];
        f.clear();
        band.clear();
        for (int32_t j = kScan; j >= 0; --j) f.push_back(p.f - std::ldexp(left[t], -j));
        f.push_back(p.f);
        for (int32_t j = 0; j <= kScan; ++j) f.push_back(p.f + std::ldexp(right[t], -j));
        std::sort(f.begin(), f.end());
        for (double& u : f) u = std::min(b.hi, std::max(b.lo, u));
        band.assign(f.size(), p.band);
        if (!evaluate()) return false;
        size_t best = 0;
        for (size_t j = 1; j < f.size(); ++j) {
            if (std::fabs(e[j]) > std::fabs(e[best])) best = j;
        }
        if (!(std::fabs(e[best]) > v)) continue;
        // Golden sections on the bracket of the best point's neighbours.
        const double lo = f[best > 0 ? best - 1 : best], hi = f[best + 1 < f.size() ? best + 1 : best];
        p = sectioned(problem, error, p.band, lo, hi, f[best], e[best]);
    }
    return true;
}

// An interval of samples more than four times as long as one beside it
// (break points crowded on one side, as the reference crowds at a band
// edge) can hold a peak above both its ends with the samples rising
// through it, which no local extremum of the samples shows. Such an
// interval is tested at its quarters; a point above both ends is refined
// by golden sections and joins the extrema.
void longIntervals(const Problem& problem, const TapsError& error, const Samples& samples,
                   std::vector<Extremum>* extrema) {
    constexpr double kLonger = 4;
    const std::vector<double>& f = samples.frequency;
    const std::vector<double>& e = samples.error;
    bool added = false;
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        const int32_t first = samples.bandStart[static_cast<size_t>(k)];
        const int32_t last = samples.bandStart[static_cast<size_t>(k) + 1] - 1;
        for (int32_t i = first; i < last; ++i) {
            const size_t a = static_cast<size_t>(i);
            const double h = f[a + 1] - f[a];
            const double before = i > first ? f[a] - f[a - 1] : h;
            const double after = i + 1 < last ? f[a + 2] - f[a + 1] : h;
            if (!(h > kLonger * std::min(before, after))) continue;
            const double ends = std::max(std::fabs(e[a]), std::fabs(e[a + 1]));
            double u[3], v[3];
            int32_t bands[3] = {k, k, k};
            double x[3], q[3];
            for (int j = 0; j < 3; ++j) {
                u[j] = f[a] + h * (0.25 * (j + 1));
                const Problem::Point at = problem.at(u[j]);
                x[j] = at.x;
                q[j] = at.q;
            }
            error.evaluate(bands, u, x, q, 3, v);
            int best = 0;
            for (int j = 1; j < 3; ++j) {
                if (std::fabs(v[j]) > std::fabs(v[best])) best = j;
            }
            if (!(std::fabs(v[best]) > ends)) continue;
            const double lo = best > 0 ? u[best - 1] : f[a];
            const double hi = best < 2 ? u[best + 1] : f[a + 1];
            extrema->push_back(sectioned(problem, error, k, lo, hi, u[best], v[best]));
            added = true;
        }
    }
    if (added) {
        std::stable_sort(extrema->begin(), extrema->end(),
                         [](const Extremum& x, const Extremum& y) { return x.f < y.f; });
    }
}

}  // namespace

bool measureTaps(const Problem& problem, const std::vector<double>& taps, const Measurement& at, int32_t density,
                 const Interrupt& interrupt, ExtremumSearch& search, Measured* out) {
    const TapsError error(problem, taps, kMeasuredTo * at.bound);
    SearchOptions options;
    // However coarse the exchange's grid, the taps' peaks are looked for
    // at no fewer samples than the default.
    options.density = std::max(density, kMeasuredDensity);
    options.tolerance = kPeakTolerance;
    options.rounds = kPeakRounds;
    if (!search.run(problem, error, at.breaks, options, interrupt, &out->extrema)) return false;
    if (!checkPeaks(problem, error, search.samples(), interrupt, &out->extrema)) return false;
    longIntervals(problem, error, search.samples(), &out->extrema);
    double largest = 0;
    double weight = 0;
    out->ripple.assign(problem.bands.size(), 0.0);
    out->bandUpper.assign(problem.bands.size(), 0.0);
    // Each peak counts, and every band's edges too, so that a band whose
    // error was zero at every sample (no extremum) still has the rounding
    // of its evaluation. |P'| at all of them in one pass over the workers:
    // at the highest orders that is as much work as the search.
    const Samples& samples = search.samples();
    std::vector<Extremum> counted = out->extrema;
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        for (int32_t i :
             {samples.bandStart[static_cast<size_t>(k)], samples.bandStart[static_cast<size_t>(k) + 1] - 1}) {
            counted.push_back(
                Extremum{samples.frequency[static_cast<size_t>(i)], samples.error[static_cast<size_t>(i)], k});
        }
    }
    std::vector<double> x(counted.size()), slope(counted.size());
    for (size_t i = 0; i < counted.size(); ++i) x[i] = problem.at(counted[i].f).x;
    if (!error.polynomialSlopes(x.data(), static_cast<int32_t>(x.size()), slope.data(), interrupt)) return false;
    for (size_t i = 0; i < counted.size(); ++i) {
        const Extremum& c = counted[i];
        if (i < out->extrema.size()) {
            largest = std::max(largest, std::fabs(c.e));
            weight = std::max(weight, problem.largestWeight(c.band));
        }
        const Bound u = upperBound(problem, error, c, slope[i]);
        const size_t k = static_cast<size_t>(c.band);
        out->bandUpper[k] = std::max(out->bandUpper[k], u.error);
        out->ripple[k] = std::max(out->ripple[k], u.ripple);
    }
    double upper = 0;
    for (double u : out->bandUpper) upper = std::max(upper, u);
    const bool finite =
        search.finite() && std::all_of(taps.begin(), taps.end(), [](double h) { return std::isfinite(h); });
    const double infinite = std::numeric_limits<double>::infinity();
    out->largest = finite ? largest : infinite;
    out->upper = finite && std::isfinite(upper) ? upper : infinite;
    out->amplitude = error.coefficientMass();
    // Large where the amplitude is large between or beyond the bands.
    out->noise = kNoiseUnits * kEpsilon * std::max(out->amplitude, 1.0) * weight;
    return true;
}

Description describeTaps(const Problem& problem, const std::vector<double>& taps, const Samples& samples,
                         const std::vector<Extremum>& peaks, const Reference& reference) {
    // The points: the samples, the refined peaks and the reference, in order.
    struct Point {
        double f;
        int32_t band;
    };
    std::vector<Point> points;
    points.reserve(samples.frequency.size() + peaks.size() + reference.f.size());
    for (size_t i = 0; i < samples.frequency.size(); ++i) points.push_back({samples.frequency[i], samples.band[i]});
    for (const Extremum& x : peaks) points.push_back({x.f, x.band});
    for (size_t i = 0; i < reference.f.size(); ++i) points.push_back({reference.f[i], reference.band[i]});
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.f < b.f || (a.f == b.f && a.band < b.band); });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const Point& a, const Point& b) { return a.f == b.f && a.band == b.band; }),
                 points.end());
    const size_t n = points.size();
    const int32_t count = static_cast<int32_t>(n);
    Description d;
    std::vector<int32_t> band(n);
    std::vector<double> x(n), q(n);
    d.frequency.resize(n);
    for (size_t i = 0; i < n; ++i) {
        d.frequency[i] = points[i].f;
        band[i] = points[i].band;
        const Problem::Point p = problem.at(points[i].f);
        x[i] = p.x;
        q[i] = p.q;
    }
    const TapsError error(problem, taps);
    d.amplitude.resize(n);
    d.error.resize(n);
    // Each point on its own, over the design's threads.
    runParts(problem.workers, count, kKernelLanes, error.cost(), [&](int64_t lo, int64_t hi) {
        const int32_t m = static_cast<int32_t>(hi - lo);
        error.amplitudeAndError(band.data() + lo, d.frequency.data() + lo, x.data() + lo, q.data() + lo, m,
                                d.amplitude.data() + lo, d.error.data() + lo);
    });
    d.desired.resize(n);
    d.weight.resize(n);
    for (size_t i = 0; i < n; ++i) {
        d.desired[i] = problem.desired(band[i], d.frequency[i]);
        d.weight[i] = problem.weight(band[i], d.frequency[i]);
    }
    size_t j = 0;
    for (size_t k = 0; k < reference.f.size(); ++k) {
        while (j < n && !(points[j].f == reference.f[k] && points[j].band == reference.band[k])) ++j;
        d.extremalIndex.push_back(static_cast<int32_t>(j));
    }
    return d;
}

void unscaleDescription(const Problem& problem, Description* d) {
    for (double& v : d->desired) v = problem.amplitudeOut(v);
    for (double& v : d->amplitude) v = problem.amplitudeOut(v);
    for (double& v : d->weight) v = problem.weightOut(v);
    for (double& v : d->error) v = problem.errorOut(v);
    // A band weighted more than the request asks is described with its
    // own weight.
    for (size_t i = 0; i < d->frequency.size(); ++i) {
        const int32_t band = problem.bandOf(d->frequency[i]);
        if (band < 0 || !problem.weightRaised(band)) continue;
        if (problem.bands[static_cast<size_t>(band)].overFrequency && !(d->frequency[i] > 0)) continue;
        d->weight[i] = problem.requestWeight(band, d->frequency[i]);
        d->error[i] = d->weight[i] * (d->desired[i] - d->amplitude[i]);
    }
}

}  // namespace remez
