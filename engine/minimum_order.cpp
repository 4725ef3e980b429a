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
// A levelled ripple this many units of rounding above the amplitude is one
// doubles resolve: where such a design still misses at rounding level, the
// amplitude between or beyond the bands has made its taps' rounding large,
// and a higher order (whose levelled error is smaller) may meet.
constexpr double kResolvedUnits = 1048576;
// Orders held above the deviations at rounding level, met in a row on the
// way up, none nearer to meeting them than the nearest before and none below
// them meeting: the search for that parity gives up.
constexpr int32_t kGainStalls = 2;
// The step up past designs that miss goes this many times as far as the
// line through their ripples says the deviations are met.
constexpr double kBeyondCrossing = 1.25;
// An end of the interval narrowed kept this many times in a row: the
// ratios no longer guide the next order, and the interval is halved.
constexpr int kHalvingAfter = 4;

enum class Outcome { meets, misses, gainLimited, tooHigh, failed, interrupted };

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

struct Search {
    const Request& base;
    const std::vector<double>& deviation;
    double largest;  // the largest deviation: the weighted error to meet
    const Interrupt& interrupt;
    OrderSearch* out;
    std::vector<double> floors;  // per band, the rounding level of its ripple (rippleFloor)
    Result best;                 // the design at the smallest order known to meet
    int32_t bestOrder = 0;       // that order, in the parity searched
    int32_t tooHighAt = 0;       // the smallest order known to be at rounding level and to miss
    double tooHighRipple = 0;
    double ratio = 0;  // the last order's ripple over deviation (a lower bound of it for a probe)
    // Designs that miss because their taps' rounding holds their error
    // above the deviations, their levelled error below them: the smallest
    // such order, its ripple over deviation and its message.
    int32_t gainAt = 0;
    double gainRipple = 0;
    std::string gainMessage;
    // The two last orders designed that miss, and their levelled errors
    // over the largest deviation (levelled).
    int32_t missAt[2] = {0, 0};
    double missOver[2] = {0, 0};
    int32_t bracketLo = 0;  // the largest order below the one narrowed to that misses

    // The levelled error of an order's first reference bounds its best
    // error from below: above the deviation, the order misses (and ratio,
    // that bound over the deviation, is a lower bound of its miss).
    bool provablyMisses(int32_t order) {
        Request q = base;
        q.order = order;
        const Problem problem(q);
        Reference first;
        if (!initialReference(problem, problem.shape.coefficients + 1, &first)) return false;
        Interpolant p;
        if (!solveReference(problem, first, &p, interrupt)) return false;
        const double bound = problem.errorOut(std::fabs(p.delta));
        const bool misses = bound > largest * (1 + kProofMargin);
        if (misses) {
            ++out->probes;
            ratio = bound / largest;
        }
        return misses;
    }

    // Designs an order; ratio is then its largest ripple over deviation.
    Outcome design(int32_t order) {
        Request q = base;
        q.order = order;
        Result r = remez::design(q, interrupt);
        ++out->designs;
        if (r.status == Status::interrupted) {
            out->interrupted = true;
            return Outcome::interrupted;
        }
        ratio = std::numeric_limits<double>::infinity();
        const bool usable =
            r.status == Status::ok || r.status == Status::noConvergence || r.status == Status::roundingLevel;
        // A design that fails numerically is one whose order is too high
        // for double precision (or for the bands to hold its reference).
        if (!usable) {
            note(order, ratio, true);
            return Outcome::failed;
        }
        double worst = 0;
        for (size_t b = 0; b < deviation.size(); ++b) {
            const double over = r.ripple[b] / deviation[b];
            worst = std::isfinite(over) ? std::max(worst, over) : std::numeric_limits<double>::infinity();
        }
        ratio = worst;
        if (worst <= 1) {
            if (bestOrder == 0 || order < bestOrder) {
                best = std::move(r);
                bestOrder = order;
            }
            return Outcome::meets;
        }
        const bool padded = r.taps.front() == 0 && r.taps.back() == 0;
        if (!padded) levelled(order, r.delta / largest);
        if (r.status != Status::roundingLevel) return Outcome::misses;
        // At rounding level. Taps of a lower order, padded with zeros, are
        // the best this order gives in doubles: it is too high. Otherwise a
        // levelled error above the deviations misses in exact arithmetic
        // too, so the order is too low; one that doubles resolve misses for
        // the taps' rounding alone, which another order may lessen; one at
        // the rounding of the amplitude says the order is too high.
        if (!padded && r.delta > largest * (1 + kProofMargin)) return Outcome::misses;
        if (!padded && resolved(r.delta)) return gainLimited(order, worst, r.message);
        return note(order, worst, true);
    }

    // The levelled errors over the largest deviation of the two last
    // orders designed that miss, the later second.
    void levelled(int32_t order, double over) {
        if (!(over > 1) || !std::isfinite(over)) return;
        missAt[0] = missAt[1];
        missOver[0] = missOver[1];
        missAt[1] = order;
        missOver[1] = over;
    }

    // Whether no order below hi can have a levelled error down to the
    // deviations, by the line through the logarithms of the last two
    // misses' levelled errors: the levelled error bounds a design's error
    // from below and falls about exponentially with the order.
    bool levelledMissesBelow(int32_t hi) const {
        if (missAt[0] == 0 || missAt[1] <= missAt[0] || !(missOver[1] < missOver[0])) return false;
        const double perOrder = std::log(missOver[0] / missOver[1]) / (missAt[1] - missAt[0]);
        return missAt[1] + std::log(missOver[1]) / perOrder >= hi;
    }

    // Whether a levelled (weighted) error is far above the rounding of the
    // amplitude in every band.
    bool resolved(double delta) const {
        for (size_t b = 0; b < base.bands.size(); ++b) {
            const double ripple = delta / base.bands[b].weight;
            if (!(ripple >= kResolvedUnits / kRoundingUnits * floors[b])) return false;
        }
        return true;
    }

    Outcome gainLimited(int32_t order, double worst, const std::string& why) {
        if (gainAt == 0 || order < gainAt) {
            gainAt = order;
            gainRipple = worst;
            gainMessage = why;
        }
        return Outcome::gainLimited;
    }

    Outcome note(int32_t order, double worst, bool atRounding) {
        if (atRounding && (tooHighAt == 0 || order < tooHighAt)) {
            tooHighAt = order;
            tooHighRipple = worst;
        }
        return Outcome::tooHigh;
    }

    // Narrows lo (a miss, its ripple over deviation loRatio, or 0 unknown)
    // and hi to neighbours: hi meets (ratio hiRatio) or is held above the
    // deviations at rounding level (hiRatio 0). An order held there by the
    // rounding of a large amplitude between the bands counts as a miss
    // below an order that meets, and ends the search below one that does
    // not, as does a levelled error that cannot reach the deviations below
    // hi. The ripple falls about exponentially with the order, so the next
    // order tried is where the logarithms of the two ratios, joined by a
    // line, cross the deviations. An end kept twice in a row has its
    // logarithm halved, and again each time it is kept (the Illinois rule:
    // the next order moves towards it, where the ripple falls slower than
    // the line says, without the halving of the interval that would try an
    // order far from the crossing); kept kHalvingAfter times, the interval
    // is halved.
    void narrow(int32_t lo, double loRatio, int32_t hi, double hiRatio) {
        const bool meetsAbove = hiRatio > 0;
        bracketLo = lo;
        int kept = 0;  // > 0: lo kept so many times in a row, < 0: hi
        while (hi - lo > 2) {
            if (!meetsAbove && levelledMissesBelow(hi)) return;
            int32_t m = lo + ((hi - lo) / 4) * 2;
            if (loRatio > 1 && hiRatio > 0 && std::isfinite(loRatio) && kept < kHalvingAfter && kept > -kHalvingAfter) {
                double below = std::log(loRatio);
                double above = -std::log(hiRatio);
                for (int k = 2; k <= kept; ++k) below /= 2;
                for (int k = 2; k <= -kept; ++k) above /= 2;
                const double at = below / (below + above);
                m = lo + 2 * static_cast<int32_t>(std::lround(at * (hi - lo) / 2));
            }
            m = std::min(std::max(m, lo + 2), hi - 2);
            bool miss = provablyMisses(m);
            if (!miss) {
                const Outcome o = design(m);
                if (o == Outcome::interrupted) return;
                // Below an order that does not meet, one held above the
                // deviations by its taps' rounding says the rounding rules
                // there, and the orders below, with larger levelled errors,
                // are no nearer.
                if (o == Outcome::gainLimited && !meetsAbove) return;
                miss = o == Outcome::misses || o == Outcome::gainLimited;
                if (o == Outcome::meets) hiRatio = ratio;
            }
            if (miss) {
                lo = m;
                bracketLo = lo;
                loRatio = ratio;
                kept = kept < 0 ? 1 : kept + 1;
            } else {
                hi = m;
                kept = kept > 0 ? -1 : kept - 1;
            }
        }
    }

    // The smallest odd order that meets, once the even ones are known: the
    // even order found less one (hi) and the even miss below it less one
    // (lo) bracket it where the ripple falls with the order, as it does
    // unless rounding rules; hi missing too, no odd order below the even one
    // is taken to meet, and lo meeting, the orders below it are searched.
    // lo is designed first: meeting, it makes hi's design needless.
    int32_t oddNear(int32_t hi, int32_t lo) {
        bestOrder = 0;
        if (hi < 1 || provablyMisses(hi)) return 0;
        double loRatio = 0;
        if (lo >= 1 && lo < hi && !provablyMisses(lo)) {
            const Outcome o = design(lo);
            if (o == Outcome::interrupted) return 0;
            if (o == Outcome::meets) return below(lo, ratio);
            loRatio = ratio;
        } else if (lo >= 1 && lo < hi) {
            loRatio = ratio;
        }
        const Outcome o = design(hi);
        if (o != Outcome::meets) return 0;
        narrow(std::max(std::min(lo, hi - 2), -1), loRatio, hi, ratio);
        return bestOrder;
    }

    // The smallest order of hi's parity that meets, hi meeting (ratio
    // hiRatio): down in growing steps until an order misses, then narrowed.
    // An order held above the deviations by its taps' rounding misses, as
    // in narrow(); one too high for doubles, or failing, leaves it to the
    // search from scratch below hi.
    int32_t below(int32_t hi, double hiRatio) {
        const int32_t first = hi % 2 == 0 ? 2 : 1;
        for (int32_t step = 2;; step *= 2) {
            const int32_t m = std::max(hi - step, first);
            if (m >= hi) return hi;
            if (!provablyMisses(m)) {
                const Outcome o = design(m);
                if (o == Outcome::interrupted) return 0;
                if (o == Outcome::meets) {
                    hi = m;
                    hiRatio = ratio;
                    continue;
                }
                if (o != Outcome::misses && o != Outcome::gainLimited) {
                    Result atHi = std::move(best);
                    if (smallest(first, hi, hi - 2) > 0 || out->interrupted) return bestOrder;
                    best = std::move(atHi);
                    bestOrder = hi;
                    return hi;
                }
            }
            narrow(m, ratio, hi, hiRatio);
            return bestOrder;
        }
    }

    // The next order to try above two designs that missed (the ratios of
    // their ripples over the deviations, the later lower): a quarter of the
    // way again beyond where the line through the logarithms of the ratios
    // crosses the deviations, so that the order tried meets where the
    // ripple falls as the line says, and lies near the crossing, not twice
    // as far as the step before, where it falls slower. No bound when
    // the ratios do not fall.
    static int32_t beyondCrossing(int32_t at0, double ratio0, int32_t at1, double ratio1) {
        const int32_t none = std::numeric_limits<int32_t>::max();
        if (!(ratio1 > 1) || !(ratio0 > ratio1) || !std::isfinite(ratio0) || at1 <= at0) return none;
        const double perOrder = std::log(ratio0 / ratio1) / (at1 - at0);
        const double beyond = kBeyondCrossing * std::log(ratio1) / perOrder;
        if (!(beyond < 1e6)) return none;
        return at1 + 2 * std::max<int32_t>(1, static_cast<int32_t>(std::ceil(beyond / 2)));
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
        double loRatio = 0;
        for (int32_t n = std::min(snap(start), top);; n = snap(n / 2)) {
            if (interrupt()) {
                out->interrupted = true;
                return 0;
            }
            if (provablyMisses(n)) {
                lo = n;
                loRatio = ratio;
                break;
            }
            if (n == first) break;
        }
        // Up in growing steps until one meets, and on past orders held
        // above the deviations at rounding level while they come nearer to
        // meeting them.
        double nearest = std::numeric_limits<double>::infinity();
        int32_t stalls = 0;
        bool narrowed = false;
        int32_t missedAt = 0;  // the order designed before lo, when both missed
        double missedRatio = 0;
        bool loDesigned = false;  // lo itself a design that missed (not a probe)
        for (int32_t step = std::max<int32_t>(2, 2 * ((lo / 8) / 2));; step *= 2) {
            int32_t m = std::min(lo < first ? first : lo + step, top);
            if (loDesigned && missedAt > 0) m = std::min(m, beyondCrossing(missedAt, missedRatio, lo, loRatio));
            if (m <= lo) return 0;
            if (provablyMisses(m)) {
                lo = m;
                loRatio = ratio;
                loDesigned = false;
                continue;
            }
            const Outcome o = design(m);
            if (o == Outcome::interrupted) return 0;
            if (o == Outcome::meets) {
                narrow(lo, loRatio, m, ratio);
                return bestOrder;
            }
            // (A miss for the taps' rounding falls with the order too.)
            const bool plain = o == Outcome::misses || o == Outcome::gainLimited;
            missedAt = loDesigned && plain ? lo : 0;
            missedRatio = loRatio;
            loDesigned = plain;
            // An order held above the deviations at rounding level: below
            // the first such order that is too high, or one nearer to
            // meeting them than those before, a smaller order may meet; above
            // it, one whose taps' rounding is less (or one that does not
            // fail numerically).
            const double at = ratio;
            if (o == Outcome::tooHigh || o == Outcome::failed) {
                if (!narrowed || at < nearest) {
                    narrowed = true;
                    narrow(lo, loRatio, m, 0);
                    if (bestOrder > 0 || out->interrupted) return bestOrder;
                }
            }
            if (o != Outcome::misses) {
                stalls = at < nearest ? 0 : stalls + 1;
                nearest = std::min(nearest, at);
                if (stalls >= kGainStalls) return 0;
            }
            ratio = at;
            lo = m;
            loRatio = ratio;
        }
    }
};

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
    std::vector<double> floors;
    for (size_t b = 0; b < base.bands.size(); ++b) {
        const double floor = rippleFloor(base.bands, b);
        floors.push_back(floor);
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
    Search s{base, deviation, largest, interrupt, &out, floors, {}, 0, 0, 0, 0, 0, 0, {}};
    int32_t bestEven = 0;
    int32_t bestOdd = 0;
    Result evenResult;
    if (even) {
        bestEven = s.smallest(2, from, limit);
        evenResult = std::move(s.best);
    }
    if (out.interrupted) return out;
    // The other parity need not go above the order found, and starts next
    // to it.
    if (odd && bestEven > 0) {
        bestOdd = s.oddNear(std::min(limit, bestEven - 1), s.bracketLo - 1);
    } else if (odd) {
        bestOdd = s.smallest(1, from, limit);
    }
    if (out.interrupted) return out;
    if (bestOdd > 0 && (bestEven == 0 || bestOdd < bestEven)) {
        out.order = bestOdd;
        out.result = std::move(s.best);
    } else if (bestEven > 0) {
        out.order = bestEven;
        out.result = std::move(evenResult);
    }
    if (out.order == 0 && s.tooHighAt > 0 && (s.gainAt == 0 || s.tooHighAt < s.gainAt)) {
        out.status = Status::belowRounding;
        const std::string there =
            std::isfinite(s.tooHighRipple)
                ? message("the ripple is at rounding level and misses them by a factor %.3g", s.tooHighRipple)
                : std::string("the design fails in double precision");
        out.message = message("no order meets the deviations in double precision: from order %d %s, the orders "
                              "below miss them too, and higher orders come no nearer",
                              static_cast<int>(s.tooHighAt), there.c_str());
        return out;
    }
    if (out.order == 0 && s.gainAt > 0) {
        out.status = Status::belowRounding;
        out.message =
            message("no order meets the deviations in double precision: from order %d the taps' rounding holds their "
                    "error above them (by a factor %.3g there: %s), the orders below miss them and higher orders "
                    "come no nearer",
                    static_cast<int>(s.gainAt), s.gainRipple, s.gainMessage.c_str());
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
