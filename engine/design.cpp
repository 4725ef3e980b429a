#include "engine/design.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/error_free.h"
#include "engine/exchange.h"
#include "engine/general.h"
#include "engine/initial.h"
#include "engine/measurement.h"
#include "engine/message.h"
#include "engine/problem.h"
#include "engine/reference.h"
#include "engine/search.h"
#include "engine/symmetric.h"

namespace remez {

namespace {

// Orders are lowered for a design at rounding level while they keep more
// coefficients than this.
constexpr int32_t kFewestForLower = 4;
// Where the design levels its error below what doubles resolve (or does not
// converge, or fails) and the weights fall apart into groups at least 2^kLimitGap apart, the design of
// the heavier bands alone, the limit of the ratio growing without bound, is
// tried too: a lighter band's error there is some 10^6 times the heavier
// bands' ripple, and the heavier bands met exactly can beat a levelled
// design at rounding level by many orders.
constexpr int kLimitGap = 20;

bool designed(const Result& r) {
    return r.status == Status::ok || r.status == Status::noConvergence || r.status == Status::roundingLevel;
}

// Nothing to approximate: zero everywhere, or one constant on every band
// with a factor of one, which the centre tap meets exactly.
bool isConstant(const Problem& problem, double* level) {
    *level = problem.bands[0].desiredLo;
    for (const Band& b : problem.bands) {
        if (b.desiredLo != *level || b.desiredHi != *level) return false;
    }
    return *level == 0 || problem.shape.factor == Factor::one;
}

Result constantDesign(const Problem& problem, const Request& request, double level) {
    Result r;
    r.taps.assign(static_cast<size_t>(request.order) + 1, 0.0);
    r.ripple.assign(request.bands.size(), 0.0);
    if (level != 0) r.taps[static_cast<size_t>(request.order / 2)] = problem.amplitudeOut(level);
    r.converged = true;
    return r;
}

Result tooFewPoints(const Request& request, int32_t points) {
    Result r;
    r.taps.assign(static_cast<size_t>(request.order) + 1, 0.0);
    r.ripple.assign(request.bands.size(), 0.0);
    r.status = Status::tooFewExtrema;
    r.message = message("the bands cannot hold the %d reference points of %d coefficients (a band narrower than a "
                        "sixteenth of their mean spacing holds one)",
                        static_cast<int>(points), static_cast<int>(points - 1));
    return r;
}

}  // namespace

Result design(const Request& request, const Interrupt& interrupt) {
    return designOn(widestKernelPath(), request, interrupt);
}

namespace {

Result exchangeDesign(KernelPath path, const Request& request, const Interrupt& interrupt);

// Taps of a lower order of the same parity centred in order + 1 taps: the
// zeros at both ends leave the amplitude as it was.
void padTo(int32_t order, Result* r) {
    const size_t pad = (static_cast<size_t>(order) + 1 - r->taps.size()) / 2;
    std::vector<double> taps(static_cast<size_t>(order) + 1, 0.0);
    std::copy(r->taps.begin(), r->taps.end(), taps.begin() + static_cast<std::ptrdiff_t>(pad));
    r->taps = std::move(taps);
}

// A design whose ripple lies below what doubles resolve: the exchange has
// nothing to level, and its taps carry what the order costs in rounding.
// Lower orders of the same parity (half the coefficients each time, until
// one is no longer at rounding level) give taps at least as good as the
// request asks, within double precision; the best of them, zero-padded, is
// the design, still with the warning. So for a request whose taps' rounding
// leaves them no better than zero taps (belowRounding: a large amplitude
// between or beyond the bands, which falls with the order), where a lower
// order gives a design.
Result bestAtRoundingLevel(KernelPath path, const Request& request, const Interrupt& interrupt, Result first) {
    Result best = std::move(first);
    const bool refused = best.status == Status::belowRounding;
    const std::string refusal = best.message;
    Request lower = request;
    for (int32_t order = request.order;;) {
        const int32_t r = coefficientCount(order, request.symmetry);
        if (r <= kFewestForLower) break;
        order -= 2 * ((r + 1) / 2);
        lower.order = order;
        if (order < 1 || impossibleResponse(lower) != ImpossibleResponse::none) break;
        Result candidate = exchangeDesign(path, lower, interrupt);
        if (candidate.status == Status::interrupted) return candidate;
        if (candidate.status == Status::belowRounding && !designed(best)) continue;
        if (!designed(candidate)) break;
        const bool resolved = candidate.status != Status::roundingLevel;
        if (!designed(best) || candidate.error < best.error) {
            const std::string why =
                refused ? message("at order %d %s; the taps are those of order %d, padded with "
                                  "zeros at both ends",
                                  static_cast<int>(request.order), refusal.c_str(), static_cast<int>(order))
                        : best.message;
            candidate.status = Status::roundingLevel;
            candidate.converged = false;
            candidate.message = why;
            best = std::move(candidate);
        }
        if (resolved) break;
    }
    if (!designed(best)) return best;
    if (best.taps.size() != static_cast<size_t>(request.order) + 1) padTo(request.order, &best);
    return best;
}

}  // namespace

namespace {

// w r rounded up, for any two positive doubles: the mantissas' product is
// exact as a pair, and the scaling back is rounded up where it is not
// exact (below the range of normal doubles).
double productUp(double w, double r) {
    if (!(w > 0 && r > 0)) return 0;
    int ew = 0, er = 0;
    const double mw = std::frexp(w, &ew), mr = std::frexp(r, &er);
    double p = 0, e = 0;
    twoProduct<ScalarLanes>(mw, mr, p, e);
    if (e > 0) p = std::nextafter(p, HUGE_VAL);
    const double s = std::ldexp(p, ew + er);
    return std::isfinite(s) && std::ldexp(s, -(ew + er)) < p ? std::nextafter(s, HUGE_VAL) : s;
}

// |a - b| rounded up.
double differenceUp(double a, double b) {
    double d = 0, e = 0;
    twoSum<ScalarLanes>(a, b == 0 ? 0.0 : -b, d, e);
    const double up = std::fabs(d);
    return e != 0 && (e > 0) == (d > 0) ? std::nextafter(up, HUGE_VAL) : up;
}

// Whether the taps' amplitude is one level everywhere, exactly: the centre
// tap alone where the factor is one, or no tap at all.
bool flatAmplitude(const Problem& problem, const std::vector<double>& taps, double* level) {
    *level = 0;
    for (size_t k = 0; k < taps.size(); ++k) {
        if (taps[k] == 0) continue;
        if (problem.shape.factor != Factor::one || 2 * k != taps.size() - 1) return false;
        *level = taps[k];
    }
    return true;
}

// The taps of a design of some of the request's bands measured on all of
// them: each band's ripple, and err from the request's own weights (the
// problem levels no weight below a fixed part of the heaviest, and a
// lighter band's error is its weight times its ripple). False if the
// interrupt check said stop.
bool measureOnAll(const Request& request, const Result& part, Result* out, const Interrupt& interrupt) {
    Problem problem(request);
    const Workers workers(designThreads(request.threads, request.order));
    problem.workers = &workers;
    std::vector<double> taps = part.taps;
    for (double& h : taps) h = problem.amplitudeIn(h);
    Measurement at;
    Reference spread;
    if (initialReference(problem, problem.shape.coefficients + 1, &spread)) at.breaks = spread.f;
    at.breaks.insert(at.breaks.end(), part.extremal.begin(), part.extremal.end());
    for (const Band& b : problem.bands) {
        at.breaks.push_back(b.lo);
        at.breaks.push_back(b.hi);
    }
    std::sort(at.breaks.begin(), at.breaks.end());
    at.breaks.erase(std::unique(at.breaks.begin(), at.breaks.end()), at.breaks.end());
    ExtremumSearch search;
    Measured m;
    if (!measureTaps(problem, taps, at, request.density, interrupt, search, &m)) return false;
    *out = part;
    out->measurement = at;
    out->ripple = m.ripple;
    out->error = 0;
    double level = 0;
    const bool flat = flatAmplitude(problem, part.taps, &level);
    for (size_t k = 0; k < request.bands.size(); ++k) {
        double& ripple = out->ripple[k];
        ripple = problem.amplitudeBoundOut(ripple);
        const Band& b = request.bands[k];
        if (flat && !b.overFrequency)
            ripple = std::max(differenceUp(b.desiredLo, level), differenceUp(b.desiredHi, level));
        out->error = std::max(out->error, std::isfinite(ripple) ? productUp(request.bands[k].weight, ripple) : ripple);
    }
    if (!std::isfinite(m.upper)) out->error = std::numeric_limits<double>::infinity();
    return true;
}

// A design at rounding level or not converged, or none, where the weights fall apart into
// groups at least 2^kLimitGap apart: the heavier bands' design alone, for
// each such split, measured on all the bands, where it is better than the
// design before. Its heavier bands are met as closely as doubles allow and
// the lighter ones get what that design gives them, the limit of the
// levelled design as the ratio grows; a design of its own, with the
// warning that the weights are beyond what doubles level.
Result heavierBands(KernelPath path, const Request& request, const Interrupt& interrupt, Result first) {
    std::vector<double> weights;
    for (const Band& b : request.bands) weights.push_back(b.weight);
    std::sort(weights.begin(), weights.end(), [](double a, double b) { return a > b; });
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    Result best = std::move(first);
    bool limit = false;
    for (size_t i = 0; i + 1 < weights.size(); ++i) {
        if (!(weights[i] >= std::ldexp(weights[i + 1], kLimitGap))) continue;
        Request heavy = request;
        heavy.bands.clear();
        for (const Band& b : request.bands) {
            if (b.weight >= weights[i]) heavy.bands.push_back(b);
        }
        heavy.wantDescription = false;
        const Result part = designOn(path, heavy, interrupt);
        if (part.status == Status::interrupted) return part;
        if (!designed(part)) continue;
        Result all;
        if (!measureOnAll(request, part, &all, interrupt)) {
            all.status = Status::interrupted;
            return all;
        }
        if (!std::isfinite(all.error) || (designed(best) && !(all.error < best.error))) continue;
        all.status = Status::roundingLevel;
        all.converged = false;
        all.message = message("the error levelled between the weights %.3g and %.3g lies below what double "
                              "precision resolves: the design is that of the bands of weight %.3g and more alone, "
                              "whose error is lower",
                              weights[i], weights[i + 1], weights[i]);
        best = std::move(all);
        limit = true;
    }
    if (limit && request.wantDescription && !describeDesign(request, &best, interrupt)) {
        best.status = Status::interrupted;
    }
    return best;
}

}  // namespace

Result designOn(KernelPath path, const Request& request, const Interrupt& interrupt) {
    if (isGeneral(request)) return designGeneral(request, interrupt);
    Result r = exchangeDesign(path, request, interrupt);
    if (r.status == Status::noConvergence) {
        // Taps no better than zero taps are no design, converged or not.
        const Problem problem(request);
        const double zero = problem.errorOut(problem.zeroTapsError());
        if (r.error >= zero) {
            Result no;
            no.status = Status::belowRounding;
            no.iterations = r.iterations;
            no.message = message("the best taps found have the error %.3g, no better than zero taps (%.3g): %s",
                                 r.error, zero, r.message.c_str());
            r = std::move(no);
        }
    }
    if (r.status == Status::roundingLevel || r.status == Status::belowRounding) {
        r = bestAtRoundingLevel(path, request, interrupt, std::move(r));
    }
    const bool poor = r.status == Status::roundingLevel || r.status == Status::noConvergence ||
                      r.status == Status::belowRounding || r.status == Status::notFinite;
    if (!poor) return r;
    return heavierBands(path, request, interrupt, std::move(r));
}

namespace {

Result wholeDesign(KernelPath path, const Request& request, const Interrupt& interrupt);

Result exchangeDesign(KernelPath path, const Request& request, const Interrupt& interrupt) {
    Request half;
    if (halfOf(request, &half)) return unfold(request, half, exchangeDesign(path, half, interrupt), interrupt);
    double level = 0;
    if (!oddHalfOf(request, &half, &level)) return wholeDesign(path, request, interrupt);
    // Mirrored about a level: its odd half, or where that does not
    // converge, the better of it and the whole.
    Result folded = unfoldOdd(request, half, level, exchangeDesign(path, half, interrupt), interrupt);
    if (folded.status == Status::ok || folded.status == Status::roundingLevel || folded.status == Status::interrupted ||
        folded.status == Status::responseFailed) {
        return folded;
    }
    Result whole = wholeDesign(path, request, interrupt);
    if (whole.status == Status::interrupted) return whole;
    const auto designed = [](const Result& r) {
        return r.status == Status::ok || r.status == Status::noConvergence || r.status == Status::roundingLevel;
    };
    return designed(whole) && (!designed(folded) || whole.error < folded.error) ? whole : folded;
}

Result wholeDesign(KernelPath path, const Request& request, const Interrupt& interrupt) {
    Problem problem(request);
    const Workers workers(designThreads(request.threads, request.order), path);
    problem.workers = &workers;
    double level = 0;
    if (isConstant(problem, &level)) return constantDesign(problem, request, level);
    const int32_t points = problem.shape.coefficients + 1;
    Reference first;
    if (!initialReference(problem, points, &first)) return tooFewPoints(request, points);
    Exchange exchange(problem, request, interrupt, std::move(first));
    while (exchange.step()) {
    }
    return exchange.finish();
}

}  // namespace

bool describeDesign(const Request& request, Result* result, const Interrupt& interrupt) {
    Problem problem(request);
    const Workers workers(designThreads(request.threads, request.order));
    problem.workers = &workers;
    std::vector<double> taps = result->taps;
    for (double& h : taps) h = problem.amplitudeIn(h);
    ExtremumSearch search;
    Measured measured;
    if (!measureTaps(problem, taps, result->measurement, request.density, interrupt, search, &measured)) return false;
    Reference reference;
    reference.f = result->extremal;
    for (double f : reference.f) reference.band.push_back(problem.bandOf(f));
    result->description = describeTaps(problem, taps, search.samples(), measured.extrema, reference);
    unscaleDescription(problem, &result->description);
    return true;
}

}  // namespace remez
