#include "engine/minimum_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/barycentric.h"
#include "engine/design.h"
#include "engine/initial.h"
#include "engine/message.h"
#include "engine/problem.h"

namespace remez {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// A deviation below this many units of rounding of the amplitude is below
// what doubles resolve (the exchange's own rounding level).
constexpr double kRoundingUnits = 256;
// A first reference's levelled error proves an order misses when it is
// above the largest deviation by more than its own rounding.
constexpr double kProofMargin = 1e-6;

enum class Outcome { meets, misses, tooHigh, interrupted };

struct Search {
    const Request& base;
    const std::vector<double>& deviation;
    double largest;  // the largest deviation: the weighted error to meet
    const Interrupt& interrupt;
    OrderSearch* out;
    Result best;            // the design at the smallest order known to meet
    int32_t bestOrder = 0;  // that order, in the parity searched
    int32_t tooHighAt = 0;  // the smallest order known to be at rounding level and to miss
    double tooHighRipple = 0;
    double missRipple = 0;  // the largest ripple over deviation at the largest order that misses

    // The levelled error of an order's first reference bounds its best
    // error from below: above the deviation, the order misses.
    bool provablyMisses(int32_t order) {
        Request q = base;
        q.order = order;
        const Problem problem(q);
        Reference first;
        if (!initialReference(problem, problem.shape.coefficients + 1, &first)) return false;
        Interpolant p;
        if (!solveReference(problem, first, &p, interrupt)) return false;
        const bool misses = problem.errorOut(std::fabs(p.delta)) > largest * (1 + kProofMargin);
        if (misses) ++out->probes;
        return misses;
    }

    Outcome design(int32_t order) {
        Request q = base;
        q.order = order;
        Result r = remez::design(q, interrupt);
        ++out->designs;
        if (r.status == Status::interrupted) {
            out->interrupted = true;
            return Outcome::interrupted;
        }
        const bool usable =
            r.status == Status::ok || r.status == Status::noConvergence || r.status == Status::roundingLevel;
        // A design that fails numerically is one whose order is too high
        // for double precision (or for the bands to hold its reference).
        if (!usable) return note(order, std::numeric_limits<double>::infinity(), true);
        double worst = 0;
        for (size_t b = 0; b < deviation.size(); ++b) {
            const double ratio = r.ripple[b] / deviation[b];
            worst = std::isfinite(ratio) ? std::max(worst, ratio) : std::numeric_limits<double>::infinity();
        }
        if (worst <= 1) {
            if (bestOrder == 0 || order < bestOrder) {
                best = std::move(r);
                bestOrder = order;
            }
            return Outcome::meets;
        }
        return note(order, worst, r.status == Status::roundingLevel);
    }

    Outcome note(int32_t order, double worst, bool atRounding) {
        if (atRounding) {
            if (tooHighAt == 0 || order < tooHighAt) {
                tooHighAt = order;
                tooHighRipple = worst;
            }
            return Outcome::tooHigh;
        }
        missRipple = worst;
        return Outcome::misses;
    }

    // The smallest order first + 2k up to limit that meets; 0 if none.
    int32_t smallest(int32_t first, int32_t start, int32_t limit) {
        bestOrder = 0;
        const auto snap = [&](int32_t n) {
            n = std::max(n, first);
            if ((n - first) % 2 != 0) ++n;
            return n > limit ? n - 2 : n;
        };
        const int32_t top = snap(limit);
        if (top < first) return 0;
        // Down by halving until an order provably misses (lo), from where
        // designs go up.
        int32_t lo = first - 2;
        for (int32_t n = std::min(snap(start), top);; n = snap(n / 2)) {
            if (interrupt()) {
                out->interrupted = true;
                return 0;
            }
            if (provablyMisses(n)) {
                lo = n;
                break;
            }
            if (n == first) break;
        }
        // Up in growing steps until one meets (hi) or is too high.
        int32_t hi = 0;
        for (int32_t step = std::max<int32_t>(2, 2 * ((lo / 8) / 2));; step *= 2) {
            const int32_t m = std::min(lo < first ? first : lo + step, top);
            if (m <= lo) return 0;
            if (provablyMisses(m)) {
                lo = m;
                continue;
            }
            const Outcome o = design(m);
            if (o == Outcome::interrupted) return 0;
            if (o == Outcome::misses) {
                lo = m;
                continue;
            }
            hi = m;
            break;
        }
        // Bisect between the last miss and hi, which meets or is too high.
        while (hi - lo > 2) {
            const int32_t m = std::max(lo + 2, lo + ((hi - lo) / 4) * 2);
            if (provablyMisses(m)) {
                lo = m;
                continue;
            }
            const Outcome o = design(m);
            if (o == Outcome::interrupted) return 0;
            (o == Outcome::misses ? lo : hi) = m;
        }
        return bestOrder;
    }
};

// The rounding level of a band's ripple: units of rounding of the largest
// amplitude, or for a weight / f band (its ripple relative) of its own
// largest |D| / f.
double rippleFloor(const std::vector<Band>& bands, size_t k) {
    double amplitude = 0;
    for (const Band& b : bands) amplitude = std::max({amplitude, std::fabs(b.desiredLo), std::fabs(b.desiredHi)});
    const Band& b = bands[k];
    if (b.overFrequency) {
        const double slope = std::fabs((b.desiredHi - b.desiredLo) / (b.hi - b.lo));
        amplitude = std::max(b.lo > 0 ? std::fabs(b.desiredLo) / b.lo : slope, std::fabs(b.desiredHi) / b.hi);
    }
    return kRoundingUnits * kEpsilon * amplitude;
}

}  // namespace

int32_t estimateOrder(const std::vector<Band>& bands, const std::vector<double>& deviation) {
    double order = 1;
    for (size_t b = 0; b + 1 < bands.size(); ++b) {
        // Transition width in cycles per sample (1 = Nyquist is 0.5).
        const double width = std::max((bands[b + 1].lo - bands[b].hi) / 2, 1e-6);
        const double d = std::sqrt(deviation[b] * deviation[b + 1]);
        const double n = (-20 * std::log10(d) - 13) / (14.6 * width);
        order = std::max(order, n);
    }
    if (!std::isfinite(order)) order = 1;
    return static_cast<int32_t>(std::min(std::ceil(order), 1e6));
}

OrderSearch minimumOrder(const Request& request, const std::vector<double>& deviation, Parity parity, int32_t start,
                         int32_t limit, const Interrupt& interrupt) {
    OrderSearch out;
    Request base = request;
    base.wantDescription = false;
    const double largest = *std::max_element(deviation.begin(), deviation.end());
    for (size_t b = 0; b < base.bands.size(); ++b) base.bands[b].weight = largest / deviation[b];
    // Deviations below what doubles resolve: no order meets them.
    for (size_t b = 0; b < base.bands.size(); ++b) {
        const double floor = rippleFloor(base.bands, b);
        if (deviation[b] < floor) {
            out.status = Status::belowRounding;
            out.message =
                message("the deviation %.3g of band %d lies below what double precision resolves there (about %.3g)",
                        deviation[b], static_cast<int>(b) + 1, floor);
            return out;
        }
    }
    // The parities that can give the response at all.
    bool even = parity != Parity::odd;
    bool odd = parity != Parity::even;
    for (int32_t first : {2, 1}) {
        bool& allowed = first == 2 ? even : odd;
        if (!allowed) continue;
        Request q = base;
        q.order = first;
        const ImpossibleResponse why = impossibleResponse(q);
        if (why == ImpossibleResponse::none) continue;
        allowed = false;
        out.impossible = why;
        out.impossibleOrder = first;
    }
    if (!even && !odd) return out;
    out.impossible = ImpossibleResponse::none;
    const int32_t from = start > 0 ? start : estimateOrder(base.bands, deviation);
    Search s{base, deviation, largest, interrupt, &out, {}, 0, 0, 0, 0};
    int32_t bestEven = 0;
    int32_t bestOdd = 0;
    Result evenResult;
    if (even) {
        bestEven = s.smallest(2, from, limit);
        evenResult = std::move(s.best);
    }
    if (out.interrupted) return out;
    // The other parity need not go above the order found.
    if (odd) bestOdd = s.smallest(1, from, bestEven > 0 ? std::min(limit, bestEven - 1) : limit);
    if (out.interrupted) return out;
    if (bestOdd > 0 && (bestEven == 0 || bestOdd < bestEven)) {
        out.order = bestOdd;
        out.result = std::move(s.best);
    } else if (bestEven > 0) {
        out.order = bestEven;
        out.result = std::move(evenResult);
    }
    if (out.order == 0 && s.tooHighAt > 0) {
        out.status = Status::belowRounding;
        out.message = message("no order meets the deviations in double precision: from order %d the ripple is at "
                              "rounding level and misses them (by a factor %.3g at most), and the orders below miss "
                              "them too",
                              static_cast<int>(s.tooHighAt), s.tooHighRipple);
        return out;
    }
    if (out.order > 0 && request.wantDescription) {
        Request found = base;
        found.order = out.order;
        if (!describeDesign(found, &out.result, interrupt)) out.interrupted = true;
    }
    return out;
}

}  // namespace remez
