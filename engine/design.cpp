#include "engine/design.h"

#include <algorithm>
#include <utility>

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
// the design, still with the warning.
Result bestAtRoundingLevel(KernelPath path, const Request& request, const Interrupt& interrupt, Result first) {
    Result best = std::move(first);
    Request lower = request;
    for (int32_t order = request.order; best.status == Status::roundingLevel || best.status == Status::ok;) {
        const int32_t r = coefficientCount(order, request.symmetry);
        if (r <= kFewestForLower) break;
        order -= 2 * ((r + 1) / 2);
        lower.order = order;
        if (order < 1 || impossibleResponse(lower) != ImpossibleResponse::none) break;
        Result candidate = exchangeDesign(path, lower, interrupt);
        if (candidate.status == Status::interrupted) return candidate;
        const bool usable = candidate.status == Status::ok || candidate.status == Status::noConvergence ||
                            candidate.status == Status::roundingLevel;
        if (!usable) break;
        const bool resolved = candidate.status != Status::roundingLevel;
        if (candidate.error < best.error) {
            const std::string message = best.message;
            candidate.status = Status::roundingLevel;
            candidate.converged = false;
            candidate.message = message;
            best = std::move(candidate);
        }
        if (resolved) break;
    }
    if (best.taps.size() != static_cast<size_t>(request.order) + 1) padTo(request.order, &best);
    return best;
}

}  // namespace

Result designOn(KernelPath path, const Request& request, const Interrupt& interrupt) {
    if (isGeneral(request)) return designGeneral(request, interrupt);
    Result r = exchangeDesign(path, request, interrupt);
    if (r.status != Status::roundingLevel) return r;
    return bestAtRoundingLevel(path, request, interrupt, std::move(r));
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
