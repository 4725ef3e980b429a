#include "engine/search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernels.h"
#include "engine/trig.h"

namespace remez {

namespace {

// Points a thread evaluates in one batch: large enough for the kernels'
// blocks, small enough that an interrupt is seen within milliseconds (at
// most kBatchWork nanoseconds of work, where a point costs much).
constexpr int32_t kBatch = 4096;
constexpr double kBatchWork = 2e6;
constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt(5)) / 2
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kHuge = std::numeric_limits<double>::infinity();
// The exchange's search (exchangeSearch).
constexpr int32_t kFewestSamples = 4;
constexpr double kNearlyLevelled = 1.05;
constexpr double kLooseTolerance = 1e-3;
constexpr int32_t kLooseRounds = 8;
constexpr double kTightTolerance = 1e-6;
constexpr int32_t kTightRounds = 30;

// Inside a band the bracket a < b < c has v(b) >= v(a), v(c), with
// v = sign * E, and the steps are parabolic where they shrink fast enough,
// golden sections otherwise; the refinement ends when a bracket is shorter
// than tol or a parabolic step would move b by less than half of it. At a
// band edge the edge is b and its interval [b, c] (or [a, b]) is halved
// until a point inside beats the edge, which then starts an inner bracket,
// or until it is shorter than tol.
using Probe = SearchProbe;

// The next point to evaluate; false when the probe is done instead.
bool propose(Probe& p) {
    if (p.edge != 0) {
        p.u = p.edge < 0 ? 0.5 * (p.b + p.c) : 0.5 * (p.a + p.b);
        return p.u != p.b;
    }
    const double r = (p.b - p.a) * (p.vb - p.vc);
    const double s = (p.b - p.c) * (p.vb - p.va);
    const double num = (p.b - p.a) * r - (p.b - p.c) * s;
    const double den = 2 * (r - s);
    if (den > 0) {
        const double d = -num / den;
        if (std::fabs(d) <= 0.5 * p.tol) return false;
        const double u = p.b + d;
        if (u > p.a && u < p.c && std::fabs(d) < 0.5 * std::fabs(p.older)) {
            p.older = p.last;
            p.last = d;
            p.u = u;
            return true;
        }
    }
    const double side = p.c - p.b > p.b - p.a ? p.c - p.b : -(p.b - p.a);
    p.older = side;
    p.last = kGolden * side;
    p.u = p.b + p.last;
    return p.u > p.a && p.u < p.c;
}

void accept(Probe& p, double v) {
    const double u = p.u;
    if (v > p.vb) {
        // u beats b, which becomes the end of the bracket on its side; a
        // point inside an edge's interval that beats the edge starts an
        // inner bracket (edge, u, far end).
        if (p.edge < 0 || (p.edge == 0 && u > p.b)) {
            p.a = p.b;
            p.va = p.vb;
        } else {
            p.c = p.b;
            p.vc = p.vb;
        }
        p.b = u;
        p.vb = v;
        if (p.edge != 0) {
            p.edge = 0;
            p.older = p.c - p.a;
        }
    } else if (u < p.b) {
        p.a = u;
        p.va = v;
    } else {
        p.c = u;
        p.vc = v;
    }
    p.done = p.c - p.a <= p.tol;
}

// On a band of constant D and W (and the request's own D and W) the error
// W (D - Q P) depends on x alone, with Q from x: sqrt((1 + x) / 2) is
// cos(pi f / 2), sqrt((1 - x) / 2) its sine and sqrt((1 - x)(1 + x))
// sin(pi f), each exact where it vanishes.
bool flatBand(const Problem& problem, int32_t k) {
    const Band& b = problem.bands[static_cast<size_t>(k)];
    return problem.response == nullptr && !b.overFrequency && b.desiredLo == b.desiredHi;
}

double factorAt(const Problem& problem, double x) {
    switch (problem.shape.factor) {
        case Factor::one: return 1.0;
        case Factor::cosHalf: return std::sqrt(std::max(0.0, (1.0 + x) * 0.5));
        case Factor::sinHalf: return std::sqrt(std::max(0.0, (1.0 - x) * 0.5));
        case Factor::sin: return std::sqrt(std::max(0.0, (1.0 - x) * (1.0 + x)));
    }
    return 1.0;
}

// The refinement in x. Each evaluated point u comes with two more a short
// step away (see stencilStep; on one side where u is near
// x = +-1), and the parabola through the three gives the error's slope and
// curvature at u: its vertex is the next point, a Newton step on the
// derivative, which converges in two or three steps from the vertex of the
// samples. The bracket (lo, hi) around the best point b keeps every step
// inside; a vertex outside it, or a curvature of the wrong sign, gives a
// golden section instead. A band edge that is a sample's extremum needs
// only the slope inward: where the error falls inward the edge is the
// extremum, otherwise the inner peak is refined as above.
constexpr double kStencilLeast = 1e-3;
constexpr double kStencilMost = 0.05;
// The three points of a stencil differ by this many times the rounding
// of the error at least, so that their parabola's curvature holds.
constexpr double kStencilMargin = 1e4;
constexpr double kRoundingUnits = 16;
// Newton steps that fail to beat the best point before the refinement
// ends: the error is flat to its rounding there.
constexpr int32_t kFailedSteps = 2;

using ProbeX = SearchProbeX;

// The stencil's offset on band k: as short as the rounding of the error
// allows given about its curvature (curve, half the second derivative),
// between kStencilLeast and kStencilMost of the sample spacing: the
// shorter, the nearer the vertex lies to the peak of an uneven ripple.
double stencilStep(const Problem& problem, const ErrorFunction& error, int32_t k, double spacing, double curve) {
    const Band& b = problem.bands[static_cast<size_t>(k)];
    const double rounding = std::max(error.roundingLevel(), kRoundingUnits * kEpsilon * b.weight *
                                                                std::max(problem.largestAmplitude(), 1e-300));
    const double shortest = std::fabs(curve) > 0 ? std::sqrt(kStencilMargin * rounding / std::fabs(curve)) : kHuge;
    return std::min(kStencilMost, std::max(kStencilLeast, shortest / spacing)) * spacing;
}

// The slope and half the curvature at u of the parabola through u and the
// points at offsets a and c with the values v0, v1, v2.
bool fit(double a, double c, double v0, double v1, double v2, double* slope, double* curve) {
    const double d1 = v1 - v0;
    const double d2 = v2 - v0;
    const double k = (d2 * a - d1 * c) / (a * c * (c - a));
    const double g = (d1 - k * a * a) / a;
    if (!std::isfinite(k) || !std::isfinite(g)) return false;
    *slope = g;
    *curve = k;
    return true;
}

// The stencil of u: u itself, then two more points.
void stencil(ProbeX& p, double u) {
    const double h = p.step;
    p.u[0] = u;
    if (u + h > 1.0) {
        p.u[1] = u - h;
        p.u[2] = u - 2 * h;
    } else if (u - h < -1.0) {
        p.u[1] = u + h;
        p.u[2] = u + 2 * h;
    } else {
        p.u[1] = u - h;
        p.u[2] = u + h;
    }
    p.points = 3;
}

// A golden section of the larger side of b, for a step without a usable
// vertex; false when the bracket holds no point beside b.
bool golden(ProbeX& p) {
    const double side = p.hi - p.b > p.b - p.lo ? p.hi - p.b : -(p.b - p.lo);
    const double u = p.b + kGolden * side;
    p.newton = false;
    if (!(u > p.lo && u < p.hi) || u == p.b) return false;
    stencil(p, u);
    return true;
}

// The next points after a fit at `at`; false when the probe is done.
bool next(ProbeX& p, double at, double slope, double curve) {
    if (curve < 0) {
        const double u = at - slope / (2 * curve);
        if (std::fabs(u - at) <= p.tol && at == p.b) return false;
        if (u > p.lo && u < p.hi) {
            if (std::fabs(u - p.b) <= p.tol) return false;
            p.newton = true;
            if (std::fabs(u - at) <= p.finish) {
                // Close enough that the step after would be below the
                // tolerance: u alone, the last point.
                p.u[0] = u;
                p.points = 1;
                return true;
            }
            stencil(p, u);
            return true;
        }
    }
    return golden(p);
}

}  // namespace

// Batches of kBatch points per thread, each point on its own, so the
// split does not change a bit.
bool evaluateAll(const Problem& problem, const ErrorFunction& error, const int32_t* band, const double* f,
                 const double* x, const double* q, int32_t n, double* e, const Interrupt& interrupt) {
    const int32_t threads = problem.workers != nullptr ? problem.workers->threads() : 1;
    const double affordable = std::floor(kBatchWork / std::max(error.cost(), 1.0));
    const int32_t each = std::max(kKernelLanes, static_cast<int32_t>(std::min<double>(kBatch, affordable)));
    const int32_t batch = each * threads;
    for (int32_t i = 0; i < n; i += batch) {
        if (interrupt()) return false;
        const int32_t count = std::min(batch, n - i);
        runParts(problem.workers, count, kKernelLanes, error.cost(), [&](int64_t lo, int64_t hi) {
            const int32_t at = i + static_cast<int32_t>(lo);
            error.evaluate(band + at, f + at, x + at, q + at, static_cast<int32_t>(hi - lo), e + at);
        });
    }
    return true;
}

SearchOptions exchangeSearch(int32_t density, bool nearly) {
    SearchOptions options;
    options.density = std::max<int32_t>(density / 2, kFewestSamples);
    options.tolerance = nearly ? kTightTolerance : kLooseTolerance;
    options.rounds = nearly ? kTightRounds : kLooseRounds;
    return options;
}

bool nearlyLevelled(double largest, double level) { return largest <= kNearlyLevelled * level; }

void ExtremumSearch::sample(const Problem& problem, const std::vector<double>& breaks, int32_t density) {
    const int32_t g = std::max<int32_t>(density, 2);
    // No interval between samples longer than a quarter of the mean spacing
    // of the extrema over [0, 1], however few break points a band holds.
    const double longest = 1.0 / (4.0 * std::max<int32_t>(problem.shape.coefficients, 1));
    Samples& s = samples_;
    s.bandStart.clear();
    // The break points of every band, its edges included, and how many
    // samples each interval takes.
    points_.clear();
    pieces_.clear();
    points_.reserve(breaks.size() + 2 * problem.bands.size());
    pieces_.reserve(breaks.size() + 2 * problem.bands.size());
    size_t total = 0;
    size_t next = 0;
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        const Band& b = problem.bands[static_cast<size_t>(k)];
        if (b.lo == b.hi) {
            // A band of one point: one sample, the point itself.
            while (next < breaks.size() && breaks[next] <= b.hi) ++next;
            points_.push_back(b.lo);
            pieces_.push_back(0);
            total += 1;
            continue;
        }
        const size_t first = points_.size();
        points_.push_back(b.lo);
        while (next < breaks.size() && breaks[next] <= b.hi) {
            if (breaks[next] > points_.back() && breaks[next] < b.hi) points_.push_back(breaks[next]);
            ++next;
        }
        points_.push_back(b.hi);
        for (size_t i = first; i + 1 < points_.size(); ++i) {
            const int32_t n =
                std::max<int32_t>(g, static_cast<int32_t>(std::ceil((points_[i + 1] - points_[i]) / longest)));
            pieces_.push_back(n);
            total += static_cast<size_t>(n);
        }
        pieces_.push_back(0);  // the band's end
        total += 1;
    }
    s.frequency.resize(total);
    s.x.resize(total);
    s.q.resize(total);
    s.band.resize(total);
    // Where each interval's samples begin (piece i runs from points_[i];
    // a 0 is a band's end, one sample).
    pieceAt_.resize(pieces_.size());
    pieceBand_.resize(pieces_.size());
    size_t at = 0;
    size_t piece = 0;
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        s.bandStart.push_back(static_cast<int32_t>(at));
        for (bool end = false; !end; ++piece) {
            end = pieces_[piece] == 0;
            pieceAt_[piece] = at;
            pieceBand_[piece] = k;
            at += end ? 1 : static_cast<size_t>(pieces_[piece]);
        }
    }
    s.bandStart.push_back(static_cast<int32_t>(at));
    // Frequencies, and the half angle's cosine and sine rotated from each
    // break point (a few units of rounding, which only place the samples),
    // then x = cos(pi f) and Q from them, one factor for all samples; each
    // interval on its own, over the workers. A band's ends are set below.
    runParts(problem.workers, static_cast<int64_t>(pieces_.size()), 1, 400.0 + 20.0 * g, [&](int64_t lo, int64_t hi) {
        for (size_t i = static_cast<size_t>(lo); i < static_cast<size_t>(hi); ++i) {
            const int32_t k = pieceBand_[i];
            const int32_t n = pieces_[i];
            size_t a = pieceAt_[i];
            if (n == 0) {
                s.frequency[a] = points_[i];
                s.band[a] = k;
                continue;
            }
            const double u = points_[i];
            const double v = points_[i + 1];
            const HalfAngle step = halfAngle((v - u) / n);
            const double cd = step.c;
            const double sd = step.s;
            const HalfAngle start = halfAngle(u);
            double c = start.c;
            double sn = start.s;
            for (int32_t j = 0; j < n; ++j, ++a) {
                if (j > 0) {
                    const double cj = c * cd - sn * sd;
                    sn = sn * cd + c * sd;
                    c = cj;
                }
                s.frequency[a] = j == 0 ? u : u + (v - u) * (static_cast<double>(j) / n);
                const Problem::Point p = problem.fromHalfAngle(c, sn);
                s.x[a] = p.x;
                s.q[a] = p.q;
                s.band[a] = k;
            }
        }
    });
    // The band edges exactly, forced zeros included.
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        for (size_t i : {static_cast<size_t>(s.bandStart[static_cast<size_t>(k)]),
                         static_cast<size_t>(s.bandStart[static_cast<size_t>(k) + 1]) - 1}) {
            const Problem::Point p = problem.at(s.frequency[i]);
            s.x[i] = p.x;
            s.q[i] = p.q;
        }
    }
}

bool ExtremumSearch::run(const Problem& problem, const ErrorFunction& error, const std::vector<double>& breaks,
                         const SearchOptions& options, const Interrupt& interrupt, std::vector<Extremum>* out) {
    sample(problem, breaks, options.density);
    Samples& s = samples_;
    const int32_t n = static_cast<int32_t>(s.frequency.size());
    s.error.resize(static_cast<size_t>(n));
    if (!evaluateAll(problem, error, s.band.data(), s.frequency.data(), s.x.data(), s.q.data(), n, s.error.data(),
                     interrupt))
        return false;
    const std::vector<double>& f = s.frequency;
    const std::vector<double>& e = s.error;
    finite_ = true;
    for (double v : e) finite_ = finite_ && std::isfinite(v);

    // Local extrema of the samples: the signed error at least its right
    // neighbour's and above its left one's (a plateau counts once).
    // Room for about one extremum per break point, and three points each
    // a round, so that the buffers grow once a run at most.
    probes_.clear();
    probesX_.clear();
    const size_t extrema = std::min(static_cast<size_t>(n), breaks.size() + 4 * problem.bands.size() + 8);
    probes_.reserve(extrema);
    probesX_.reserve(extrema);
    active_.reserve(extrema);
    activeX_.reserve(extrema);
    for (std::vector<double>* v : {&uf_, &ux_, &uq_, &ue_}) v->reserve(3 * extrema);
    ub_.reserve(3 * extrema);
    const std::vector<double>& xs = s.x;
    const bool inX = error.followsX();
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        const int32_t first = s.bandStart[static_cast<size_t>(k)];
        const int32_t last = s.bandStart[static_cast<size_t>(k) + 1] - 1;
        const bool bandInX = inX && flatBand(problem, k);
        for (int32_t i = first; i <= last; ++i) {
            const double ei = e[static_cast<size_t>(i)];
            if (!(ei != 0)) continue;
            const double sg = ei > 0 ? 1.0 : -1.0;
            const double vi = sg * ei;
            const double vl = i > first ? sg * e[static_cast<size_t>(i) - 1] : -kHuge;
            const double vr = i < last ? sg * e[static_cast<size_t>(i) + 1] : -kHuge;
            if (!(vi > vl && vi >= vr)) continue;
            if (bandInX) {
                ProbeX p;
                p.band = k;
                p.sample = i;
                p.sign = sg;
                p.b = xs[static_cast<size_t>(i)];
                p.vb = vi;
                const double xl = i > first ? xs[static_cast<size_t>(i) - 1] : p.b;
                const double xr = i < last ? xs[static_cast<size_t>(i) + 1] : p.b;
                p.lo = std::min({xl, xr, p.b});
                p.hi = std::max({xl, xr, p.b});
                if (!(p.lo < p.hi)) {
                    // A band of one sample: the sample is the extremum.
                    p.done = true;
                    probesX_.push_back(p);
                    continue;
                }
                const bool edge = i == first || i == last;
                const double spacing = edge ? p.hi - p.lo : 0.5 * (p.hi - p.lo);
                // The curvature of the samples' parabola: about the error's,
                // which sets the stencil.
                double slope = 0, curve = 0;
                bool ok = false;
                if (!edge) {
                    ok = fit(xl - p.b, xr - p.b, vi, vl, vr, &slope, &curve);
                } else {
                    const int32_t in = i == first ? 1 : -1;
                    const int32_t j = i + in, j2 = i + 2 * in;
                    if (j2 >= first && j2 <= last) {
                        double g = 0;
                        fit(xs[static_cast<size_t>(j)] - p.b, xs[static_cast<size_t>(j2)] - p.b, vi,
                            sg * e[static_cast<size_t>(j)], sg * e[static_cast<size_t>(j2)], &g, &curve);
                    }
                }
                p.step = stencilStep(problem, error, k, spacing, curve);
                p.tol = std::max(options.tolerance * spacing, 8 * kEpsilon);
                p.finish = std::sqrt(p.tol * spacing);
                if (edge) {
                    // Two points inward give the slope there.
                    const double in = p.b == p.hi ? -1.0 : 1.0;
                    p.edge = true;
                    p.u[0] = p.b + in * p.step;
                    p.u[1] = p.b + 2 * in * p.step;
                    p.points = 2;
                } else {
                    // The vertex of the samples' parabola.
                    if (!ok) {
                        if (!golden(p)) p.done = true;
                    } else if (!next(p, p.b, slope, curve)) {
                        p.done = true;
                    } else if (p.points == 1) {
                        // The samples' vertex is no Newton step: u with
                        // its neighbours.
                        stencil(p, p.u[0]);
                    }
                    p.newton = false;
                }
                p.done = p.done || p.hi - p.lo <= p.tol;
                probesX_.push_back(p);
                continue;
            }
            Probe p;
            p.band = k;
            p.sign = sg;
            p.b = f[static_cast<size_t>(i)];
            p.vb = vi;
            p.a = i > first ? f[static_cast<size_t>(i) - 1] : p.b;
            p.va = i > first ? vl : vi;
            p.c = i < last ? f[static_cast<size_t>(i) + 1] : p.b;
            p.vc = i < last ? vr : vi;
            if (p.a == p.b && p.c == p.b) {
                // A band of one sample: the sample is the extremum.
                p.done = true;
                probes_.push_back(p);
                continue;
            }
            p.edge = p.a == p.b ? -1 : (p.c == p.b ? 1 : 0);
            const double spacing = p.edge == 0 ? 0.5 * (p.c - p.a) : p.c - p.a;
            p.tol = std::max(options.tolerance * spacing, 8 * kEpsilon * std::fabs(p.b));
            p.older = p.c - p.a;
            p.done = p.c - p.a <= p.tol;
            probes_.push_back(p);
        }
    }

    for (int32_t round = 0; round < options.rounds; ++round) {
        active_.clear();
        activeX_.clear();
        uf_.clear();
        ux_.clear();
        uq_.clear();
        ub_.clear();
        for (size_t i = 0; i < probes_.size(); ++i) {
            Probe& p = probes_[i];
            if (p.done) continue;
            if (!propose(p)) {
                p.done = true;
                continue;
            }
            active_.push_back(i);
            uf_.push_back(p.u);
            ub_.push_back(p.band);
            const Problem::Point at = problem.at(p.u);
            ux_.push_back(at.x);
            uq_.push_back(at.q);
        }
        const size_t inF = uf_.size();
        for (size_t i = 0; i < probesX_.size(); ++i) {
            ProbeX& p = probesX_[i];
            if (p.done) continue;
            activeX_.push_back(i);
            // f is not needed on a flat band: the sample's, for the record.
            const double fs = f[static_cast<size_t>(p.sample)];
            for (int32_t j = 0; j < p.points; ++j) {
                uf_.push_back(fs);
                ub_.push_back(p.band);
                ux_.push_back(p.u[j]);
                uq_.push_back(factorAt(problem, p.u[j]));
            }
        }
        if (uf_.empty()) break;
        ue_.resize(uf_.size());
        if (!evaluateAll(problem, error, ub_.data(), uf_.data(), ux_.data(), uq_.data(),
                         static_cast<int32_t>(uf_.size()), ue_.data(), interrupt))
            return false;
        for (size_t j = 0; j < active_.size(); ++j) {
            Probe& p = probes_[active_[j]];
            const double v = p.sign * ue_[j];
            if (!std::isfinite(v)) {
                p.done = true;
                continue;
            }
            accept(p, v);
        }
        size_t at = inF;
        for (size_t i : activeX_) {
            ProbeX& p = probesX_[i];
            const double* v = ue_.data() + at;
            at += static_cast<size_t>(p.points);
            const double v0 = p.sign * v[0];
            const double v1 = p.points > 1 ? p.sign * v[1] : 0.0;
            if (p.edge) {
                // The slope inward from the edge b.
                p.edge = false;
                double slope = 0, curve = 0;
                if (!fit(p.u[0] - p.b, p.u[1] - p.b, p.vb, v0, v1, &slope, &curve)) {
                    p.done = true;
                    continue;
                }
                const double in = p.b == p.hi ? -1.0 : 1.0;
                if (!(in * slope > 0)) {
                    p.done = true;
                    continue;
                }
                if (!next(p, p.b, slope, curve)) p.done = true;
                continue;
            }
            if (!std::isfinite(v0)) {
                p.done = true;
                continue;
            }
            const double u = p.u[0];
            if (p.points == 1) {
                if (v0 > p.vb) {
                    p.b = u;
                    p.vb = v0;
                    p.moved = true;
                }
                p.done = true;
                continue;
            }
            if (v0 > p.vb) {
                if (u > p.b) {
                    p.lo = p.b;
                } else {
                    p.hi = p.b;
                }
                p.b = u;
                p.vb = v0;
                p.moved = true;
            } else {
                if (u > p.b) {
                    p.hi = u;
                } else {
                    p.lo = u;
                }
                if (p.newton && ++p.failed >= kFailedSteps) {
                    p.done = true;
                    continue;
                }
            }
            if (p.hi - p.lo <= p.tol) {
                p.done = true;
                continue;
            }
            double slope = 0, curve = 0;
            const double v2 = p.sign * v[2];
            if (!fit(p.u[1] - u, p.u[2] - u, v0, v1, v2, &slope, &curve)) {
                if (!golden(p)) p.done = true;
                continue;
            }
            if (!next(p, u, slope, curve)) p.done = true;
        }
    }

    // Band by band, each band's probes of one kind, in sample order.
    out->clear();
    out->reserve(probes_.size() + probesX_.size());
    size_t nextF = 0;
    size_t nextX = 0;
    for (int32_t k = 0; k < problem.bandCount(); ++k) {
        for (; nextF < probes_.size() && probes_[nextF].band == k; ++nextF) {
            const Probe& p = probes_[nextF];
            out->push_back(Extremum{p.b, p.sign * p.vb, p.band});
        }
        const Band& b = problem.bands[static_cast<size_t>(k)];
        for (; nextX < probesX_.size() && probesX_[nextX].band == k; ++nextX) {
            const ProbeX& p = probesX_[nextX];
            const double at = p.moved ? std::min(b.hi, std::max(b.lo, acosPi(p.b))) : f[static_cast<size_t>(p.sample)];
            out->push_back(Extremum{at, p.sign * p.vb, p.band});
        }
    }
    // The probes start in ascending order and stay inside their brackets,
    // which do not overlap: the sort has nothing to do but where a refined
    // peak passed its neighbour.
    const auto before = [](const Extremum& x, const Extremum& y) { return x.f < y.f; };
    if (!std::is_sorted(out->begin(), out->end(), before)) std::stable_sort(out->begin(), out->end(), before);
    return true;
}

}  // namespace remez
