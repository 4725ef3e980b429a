#include "engine/initial.h"

#include <algorithm>
#include <cmath>

#include "engine/barycentric.h"
#include "engine/dense_solve.h"
#include "engine/trig.h"

namespace remez {

namespace {

// Quadrature points per interval (midpoint rule in the angle of the
// substitution that removes the interval's own end singularities), at the
// cosines of kMidpointCosines.
constexpr int kQuadrature = 64;

// A band narrower than this part of the mean spacing of the reference
// (1 / count in f) holds one reference point: the error of a polynomial of
// that degree cannot swing from one sign to the other across it unless the
// ripple is tiny, so two points there would force the levelled error to
// rounding level. Its error is a constraint at one frequency, and the
// measure of the other bands is taken without it.
constexpr double kNarrowBand = 1.0 / 16;

// The gap conditions of the measure solved in powers of one variable are
// ill-conditioned beyond a few bands; a solution whose gap integrals are
// not this close to zero (relative to the integrals of |q|), or whose q
// changes sign inside a band, is solved again from q's zeros, one in each
// gap (see zerosOfQ).
constexpr double kGapResidual = 1e-6;
// The zeros are found by sweeps over the gaps, each zero the weighted mean
// of its gap under the others; they stop when no zero moves by more than
// this part of its gap's width, or after kZeroSweeps sweeps.
constexpr double kZeroTolerance = 1e-7;
constexpr int kZeroSweeps = 64;

// W Q at a reference point below this part of its value in the middle of
// the band counts as zero.
constexpr double kNearZero = 1e-8;

struct Interval {
    double u;  // ascending x
    double v;
};

// The points x = (u + v)/2 + (v - u)/2 cos t of [u, v] at the midpoint
// nodes t and the weights that integrate g(x) / sqrt|prod (x - e)| over
// [u, v] as sum g(x) * weight, the product over every end point e.
void nodes(const Interval& iv, const std::vector<double>& ends, double* x, double* wt) {
    const double* cosT = kMidpointCosines;
    for (int i = 0; i < kQuadrature; ++i) {
        const double xi = 0.5 * (iv.u + iv.v) + 0.5 * (iv.v - iv.u) * cosT[i];
        double rest = 1.0;
        for (double e : ends) {
            if (e != iv.u && e != iv.v) rest *= xi - e;
        }
        x[i] = xi;
        wt[i] = (kPi / kQuadrature) / std::sqrt(std::fabs(rest));
    }
}

// The equilibrium measure of K intervals has the density
//   |q(x)| / sqrt|prod (x - e)|
// with q monic of degree K - 1 whose integral over every gap vanishes.
// For each interval (ascending x) the cumulative measure at its quadrature
// points, from its top in x (its band's lowest frequency) down.
struct Measure {
    std::vector<Interval> intervals;
    std::vector<std::vector<double>> cumulative;
    std::vector<double> mass;     // per band, in band order, summing to 1 (0 for a band left out)
    std::vector<int> intervalOf;  // per band, its interval, or -1 for a band left out
};

// The density times sqrt|(x - u)(x - v)| at a point x of the interval or
// gap with the ends u and v, from q's zeros: per gap the factor
// |x - z| / sqrt|x - a| |x - b| (leaving out the point's own ends, and the
// zero of the gap `skip`), and 1 / sqrt|x - e| for the two outer ends.
// Far from a gap its factor is near 1, so the product stays in range for
// any number of bands.
double fromZeros(const std::vector<Interval>& iv, const std::vector<double>& zero, double x, double u, double v,
                 int skip) {
    const auto own = [&](double e) { return e == u || e == v; };
    double p = 1.0;
    for (size_t g = 0; g + 1 < iv.size(); ++g) {
        const double a = iv[g].v;
        const double b = iv[g + 1].u;
        double den = 1.0;
        if (!own(a)) den *= x - a;
        if (!own(b)) den *= x - b;
        const double num = static_cast<int>(g) == skip ? 1.0 : std::fabs(x - zero[g]);
        p *= num / std::sqrt(std::fabs(den));
    }
    double den = 1.0;
    if (!own(iv.front().u)) den *= x - iv.front().u;
    if (!own(iv.back().v)) den *= x - iv.back().v;
    return p / std::sqrt(std::fabs(den));
}

// q's zeros, one in each gap, where the integral of q / sqrt|prod (x - e)|
// over the gap vanishes: with the other zeros held, that is the zero at the
// mean of x over the gap weighted by the rest of the density (of one sign
// there), so each sweep sets every zero to it in turn (Gauss-Seidel).
std::vector<double> zerosOfQ(const std::vector<Interval>& iv) {
    const double* cosT = kMidpointCosines;
    const size_t gaps = iv.size() - 1;
    std::vector<double> zero(gaps);
    for (size_t g = 0; g < gaps; ++g) zero[g] = 0.5 * (iv[g].v + iv[g + 1].u);
    for (int sweep = 0; sweep < kZeroSweeps; ++sweep) {
        double moved = 0;
        for (size_t g = 0; g < gaps; ++g) {
            const double a = iv[g].v;
            const double b = iv[g + 1].u;
            double sum = 0;
            double first = 0;
            for (int i = 0; i < kQuadrature; ++i) {
                const double x = 0.5 * (a + b) + 0.5 * (b - a) * cosT[i];
                const double s = fromZeros(iv, zero, x, a, b, static_cast<int>(g));
                sum += s;
                first += s * x;
            }
            if (!(sum > 0) || !std::isfinite(first / sum)) continue;
            const double z = std::min(b, std::max(a, first / sum));
            if (b > a) moved = std::max(moved, std::fabs(z - zero[g]) / (b - a));
            zero[g] = z;
        }
        if (moved <= kZeroTolerance) break;
    }
    return zero;
}

// Whether the monic q of the coefficients (in the centred variable) levels
// every gap: each gap's integral near zero beside the integral of |q|, and
// q of one sign on each interval, the signs alternating. The gaps' nodes
// and weights (nodes()) are given, kQuadrature of each in gap order.
template <class Q>
bool levelsEveryGap(const std::vector<Interval>& iv, const std::vector<double>& gapX, const std::vector<double>& gapWt,
                    const Q& q) {
    const double* cosT = kMidpointCosines;
    const int k = static_cast<int>(iv.size());
    for (int g = 0; g + 1 < k; ++g) {
        const double* x = gapX.data() + static_cast<size_t>(g) * kQuadrature;
        const double* wt = gapWt.data() + static_cast<size_t>(g) * kQuadrature;
        double sum = 0;
        double magnitude = 0;
        for (int j = 0; j < kQuadrature; ++j) {
            const double y = q(x[j]) * wt[j];
            sum += y;
            magnitude += std::fabs(y);
        }
        if (!(std::fabs(sum) <= kGapResidual * magnitude)) return false;
    }
    double previous = 0;
    for (int i = 0; i < k; ++i) {
        const Interval& in = iv[static_cast<size_t>(i)];
        double sign = 0;
        for (int j = 0; j < kQuadrature; ++j) {
            const double y = q(0.5 * (in.u + in.v) + 0.5 * (in.v - in.u) * cosT[j]);
            const double s = y > 0 ? 1.0 : (y < 0 ? -1.0 : 0.0);
            if (s == 0 || (sign != 0 && s != sign)) return false;
            sign = s;
        }
        if (previous != 0 && sign == previous) return false;
        previous = sign;
    }
    return true;
}

// The measure of the bands marked `in` (every band of positive width in x
// when none is), each band left out with no mass.
Measure measureOf(const Problem& problem, const std::vector<bool>& in) {
    Measure m;
    std::vector<double> ends;
    const int bands = problem.bandCount();
    m.intervalOf.assign(static_cast<size_t>(bands), -1);
    m.intervals.reserve(static_cast<size_t>(bands));
    ends.reserve(2 * static_cast<size_t>(bands));
    for (int b = bands - 1; b >= 0; --b) {
        if (!in[static_cast<size_t>(b)]) continue;
        const Band& band = problem.bands[static_cast<size_t>(b)];
        m.intervalOf[static_cast<size_t>(b)] = static_cast<int>(m.intervals.size());
        m.intervals.push_back(Interval{cosPi(band.hi), cosPi(band.lo)});
        ends.push_back(cosPi(band.hi));
        ends.push_back(cosPi(band.lo));
    }
    m.mass.assign(static_cast<size_t>(bands), 0.0);
    const int k = static_cast<int>(m.intervals.size());
    if (k == 0) return m;
    // q is taken in powers of the centred variable (x - centre) / halfwidth.
    const double centre = 0.5 * (m.intervals.front().u + m.intervals.back().v);
    const double half = std::max(0.5 * (m.intervals.back().v - m.intervals.front().u), 1e-300);
    std::vector<double> coef(static_cast<size_t>(std::max(k - 1, 0)), 0.0);
    double x[kQuadrature], wt[kQuadrature];
    // Each gap's nodes and weights, for its moments and the check of q.
    std::vector<double> gapX, gapWt;
    bool solved = k < 2;
    if (k >= 2) {
        gapX.resize(static_cast<size_t>(k - 1) * kQuadrature);
        gapWt.resize(gapX.size());
        std::vector<double> a(static_cast<size_t>((k - 1) * (k - 1)));
        std::vector<double> rhs(static_cast<size_t>(k - 1));
        std::vector<double> moment(static_cast<size_t>(k));
        for (int g = 0; g < k - 1; ++g) {
            double* gx = gapX.data() + static_cast<size_t>(g) * kQuadrature;
            double* gw = gapWt.data() + static_cast<size_t>(g) * kQuadrature;
            nodes(Interval{m.intervals[static_cast<size_t>(g)].v, m.intervals[static_cast<size_t>(g) + 1].u}, ends, gx,
                  gw);
            std::fill(moment.begin(), moment.end(), 0.0);
            for (int j = 0; j < kQuadrature; ++j) {
                const double z = (gx[j] - centre) / half;
                double power = gw[j];
                for (int i = 0; i < k; ++i) {
                    moment[static_cast<size_t>(i)] += power;
                    power *= z;
                }
            }
            for (int i = 0; i < k - 1; ++i) a[static_cast<size_t>(g * (k - 1) + i)] = moment[static_cast<size_t>(i)];
            rhs[static_cast<size_t>(g)] = -moment[static_cast<size_t>(k) - 1];
        }
        if (solveDense(a, rhs, k - 1)) {
            coef = rhs;
            solved = true;
        }
    }
    const auto q = [&](double xi) {
        const double z = (xi - centre) / half;
        double s = 1.0;  // the leading coefficient
        for (int i = k - 2; i >= 0; --i) s = s * z + coef[static_cast<size_t>(i)];
        return s;
    };
    const bool fromPowers = solved && (k < 2 || levelsEveryGap(m.intervals, gapX, gapWt, q));
    std::vector<double> zero;
    if (!fromPowers) zero = zerosOfQ(m.intervals);
    m.cumulative.resize(static_cast<size_t>(k));
    double total = 0;
    for (int i = 0; i < k; ++i) {
        const Interval& iv = m.intervals[static_cast<size_t>(i)];
        std::vector<double>& cum = m.cumulative[static_cast<size_t>(i)];
        cum.assign(kQuadrature + 1, 0.0);
        if (fromPowers) {
            nodes(iv, ends, x, wt);
            for (int j = 0; j < kQuadrature; ++j) {
                cum[static_cast<size_t>(j) + 1] = cum[static_cast<size_t>(j)] + std::fabs(q(x[j])) * wt[j];
            }
        } else {
            for (int j = 0; j < kQuadrature; ++j) {
                const double xi = 0.5 * (iv.u + iv.v) + 0.5 * (iv.v - iv.u) * kMidpointCosines[j];
                cum[static_cast<size_t>(j) + 1] =
                    cum[static_cast<size_t>(j)] +
                    (kPi / kQuadrature) * fromZeros(m.intervals, zero, xi, iv.u, iv.v, -1);
            }
        }
        total += cum.back();
    }
    for (int b = 0; b < bands; ++b) {
        const int i = m.intervalOf[static_cast<size_t>(b)];
        if (i >= 0) m.mass[static_cast<size_t>(b)] = m.cumulative[static_cast<size_t>(i)].back();
    }
    if (!(total > 0) || !std::isfinite(total)) {
        // A degenerate measure: shares by the length of each band.
        total = 0;
        for (int b = 0; b < bands; ++b) {
            if (m.intervalOf[static_cast<size_t>(b)] < 0) continue;
            const Band& band = problem.bands[static_cast<size_t>(b)];
            m.mass[static_cast<size_t>(b)] = band.hi - band.lo;
            total += band.hi - band.lo;
        }
    }
    for (double& s : m.mass) s /= total;
    return m;
}

// Which bands hold one reference point at most, for `count` points: those
// narrower than kNarrowBand of the mean spacing, and those of no width in
// x. The measure is taken over the others, or over every band of positive
// width in x when all are narrow.
struct Layout {
    std::vector<bool> narrow;
    std::vector<bool> in;  // the bands of the measure
    Measure measure;
};

// The layout, with the measure of `other` where it is over the same bands.
Layout layoutOf(const Problem& problem, int32_t count, bool recognised, const Layout* other = nullptr) {
    Layout l;
    const int k = problem.bandCount();
    l.narrow.assign(static_cast<size_t>(k), false);
    std::vector<bool> wide(static_cast<size_t>(k), false);
    std::vector<bool> positive(static_cast<size_t>(k), false);
    bool anyWide = false;
    for (int b = 0; b < k; ++b) {
        const Band& band = problem.bands[static_cast<size_t>(b)];
        positive[static_cast<size_t>(b)] = cosPi(band.hi) < cosPi(band.lo);
        const bool narrow = recognised && (!positive[static_cast<size_t>(b)] ||
                                           (band.hi - band.lo) * static_cast<double>(count) < kNarrowBand);
        l.narrow[static_cast<size_t>(b)] = narrow;
        wide[static_cast<size_t>(b)] = !narrow;
        anyWide = anyWide || !narrow;
    }
    l.in = anyWide ? wide : positive;
    l.measure = other != nullptr && other->in == l.in ? other->measure : measureOf(problem, l.in);
    return l;
}

// Whether any band is narrow for `count` points.
bool anyNarrow(const Problem& problem, int32_t count) {
    for (const Band& band : problem.bands) {
        if (!(cosPi(band.hi) < cosPi(band.lo)) || (band.hi - band.lo) * static_cast<double>(count) < kNarrowBand) {
            return true;
        }
    }
    return false;
}

bool placeAll(const Problem& problem, const Layout& layout, int32_t count, Reference* out);

// The points of each band at equal steps of its measure, `share` of them.
bool placeShares(const Problem& problem, const Layout& layout, const std::vector<int32_t>& share, Reference* out);

}  // namespace

bool initialReference(const Problem& problem, int32_t count, Reference* out) {
    if (!anyNarrow(problem, count)) return placeAll(problem, layoutOf(problem, count, false), count, out);
    // With a narrow band the reference is placed both ways: narrow bands as
    // any other, and holding one point each. The levelled error of either
    // is a lower bound of the best error, so the larger is nearer the best
    // reference, unless it lies at rounding level, where the comparison
    // says nothing. Two points in a band a few units of rounding wide put
    // the levelled error at rounding level; but where the ripple asked for
    // is far below the band's width times the slope of the error, its two
    // edges are where the best error alternates.
    Reference plain;
    Reference narrow;
    const Layout plainLayout = layoutOf(problem, count, false);
    const bool hasPlain = placeAll(problem, plainLayout, count, &plain);
    const bool hasNarrow = placeAll(problem, layoutOf(problem, count, true, &plainLayout), count, &narrow);
    Interpolant p;
    const double plainDelta = hasPlain && solveReference(problem, plain, &p) ? std::fabs(p.delta) : -1.0;
    const double narrowDelta = hasNarrow && solveReference(problem, narrow, &p) ? std::fabs(p.delta) : -1.0;
    const bool narrowBetter =
        hasNarrow &&
        (!hasPlain || (narrowDelta > plainDelta && (plainDelta < 0 || !problem.atRoundingLevel(narrowDelta))));
    *out = narrowBetter ? std::move(narrow) : std::move(plain);
    return hasPlain || hasNarrow;
}

bool seatReference(const Problem& problem, const std::vector<int32_t>& share, Reference* out) {
    int32_t count = 0;
    for (int32_t s : share) count += s;
    // Shares of one point in a narrow band are placed as such.
    bool onePoint = true;
    for (size_t b = 0; b < share.size(); ++b) {
        const Band& band = problem.bands[b];
        if (share[b] > 1 &&
            (!(cosPi(band.hi) < cosPi(band.lo)) || (band.hi - band.lo) * static_cast<double>(count) < kNarrowBand)) {
            onePoint = false;
        }
    }
    return placeShares(problem, layoutOf(problem, count, onePoint && anyNarrow(problem, count)), share, out);
}

namespace {

bool placeAll(const Problem& problem, const Layout& layout, int32_t count, Reference* out) {
    const std::vector<double>& mass = layout.measure.mass;
    const int k = problem.bandCount();
    int narrow = 0;
    for (bool n : layout.narrow) narrow += n ? 1 : 0;
    const int wide = k - narrow;

    // Each band's share of the points, rounded, and at least both its edges
    // (or one point) where the count allows; a narrow band holds one point
    // at most. Then one point at a time where the share is furthest from
    // its measure.
    const int32_t floor = count >= 2 * wide + narrow ? 2 : (count >= k ? 1 : 0);
    std::vector<int32_t> share(static_cast<size_t>(k));
    std::vector<int32_t> least(static_cast<size_t>(k));
    std::vector<int32_t> most(static_cast<size_t>(k));
    int32_t total = 0;
    // With fewer points than bands, most bands hold none: the points go at
    // equal steps of the measure over all the bands (each band the points
    // its cumulative measure passes), spread as the measure is rather than
    // gathered where it is a little larger.
    double cumulative = 0;
    int32_t passed = 0;
    for (int b = 0; b < k; ++b) {
        const bool n = layout.narrow[static_cast<size_t>(b)];
        least[static_cast<size_t>(b)] = n ? std::min<int32_t>(floor, 1) : floor;
        most[static_cast<size_t>(b)] = n ? 1 : count;
        int32_t s = static_cast<int32_t>(std::lround(count * mass[static_cast<size_t>(b)]));
        if (count < k) {
            cumulative += mass[static_cast<size_t>(b)];
            const int32_t upTo = b == k - 1 ? count : static_cast<int32_t>(std::lround(count * cumulative));
            s = upTo - passed;
            passed = upTo;
        }
        share[static_cast<size_t>(b)] =
            std::min(std::max(s, least[static_cast<size_t>(b)]), most[static_cast<size_t>(b)]);
        total += share[static_cast<size_t>(b)];
    }
    while (total != count) {
        const bool grow = total < count;
        int best = -1;
        double furthest = 0;
        for (int b = 0; b < k; ++b) {
            const double excess = share[static_cast<size_t>(b)] - count * mass[static_cast<size_t>(b)];
            const bool can = grow ? share[static_cast<size_t>(b)] < most[static_cast<size_t>(b)]
                                  : share[static_cast<size_t>(b)] > least[static_cast<size_t>(b)];
            const double key = grow ? -excess : excess;
            if (can && (best < 0 || key > furthest)) {
                best = b;
                furthest = key;
            }
        }
        if (best < 0) return false;
        share[static_cast<size_t>(best)] += grow ? 1 : -1;
        total += grow ? 1 : -1;
    }
    return placeShares(problem, layout, share, out);
}

bool placeShares(const Problem& problem, const Layout& layout, const std::vector<int32_t>& share, Reference* out) {
    const Measure& m = layout.measure;
    const int k = problem.bandCount();
    int32_t count = 0;
    for (int32_t s : share) count += s;
    out->f.clear();
    out->band.clear();
    out->f.reserve(static_cast<size_t>(count));
    out->band.reserve(static_cast<size_t>(count));
    for (int b = 0; b < k; ++b) {
        const int32_t s = share[static_cast<size_t>(b)];
        if (s == 0) continue;
        const Band& band = problem.bands[static_cast<size_t>(b)];
        const size_t first = out->f.size();
        const int interval = m.intervalOf[static_cast<size_t>(b)];
        if (layout.narrow[static_cast<size_t>(b)] || interval < 0) {
            // A narrow band's one point: its middle.
            out->f.push_back(0.5 * (band.lo + band.hi));
            out->band.push_back(b);
            for (int32_t i = 1; i < s; ++i) {
                out->f.push_back(band.hi);
                out->band.push_back(b);
            }
        } else {
            const std::vector<double>& cum = m.cumulative[static_cast<size_t>(interval)];
            const Interval& iv = m.intervals[static_cast<size_t>(interval)];
            for (int32_t i = 0; i < s; ++i) {
                // The point at measure fraction i / (s - 1) from the band's low
                // frequency end (the midpoint of the measure for a single point).
                const double target = (s == 1 ? 0.5 : static_cast<double>(i) / (s - 1)) * cum.back();
                const size_t j = static_cast<size_t>(std::upper_bound(cum.begin(), cum.end(), target) - cum.begin());
                // The angle of the substitution, in units of pi.
                double t;
                if (j == 0) {
                    t = 0;
                } else if (j >= cum.size()) {
                    t = 1;
                } else {
                    const double frac = (target - cum[j - 1]) / std::max(cum[j] - cum[j - 1], 1e-300);
                    t = (static_cast<double>(j - 1) + frac) / kQuadrature;
                }
                const double x = 0.5 * (iv.u + iv.v) + 0.5 * (iv.v - iv.u) * cosPi(t);
                double f = acosPi(x);
                if (s > 1 && i == 0) f = band.lo;
                if (s > 1 && i == s - 1) f = band.hi;
                f = std::min(band.hi, std::max(band.lo, f));
                out->f.push_back(f);
                out->band.push_back(b);
            }
        }
        // No point where W Q vanishes (a forced zero at a band end), or all
        // but vanishes beside the middle of the band (an end a few doubles
        // short of the zero, where levelling a point forces the levelled
        // error to rounding level): such a point moves halfway to its
        // neighbour.
        double dm, middle = 0;
        if (!problem.transformed(b, 0.5 * (band.lo + band.hi), &dm, &middle)) middle = 0;
        for (size_t i = first; i < out->f.size(); ++i) {
            double dh, wh;
            if (problem.transformed(b, out->f[i], &dh, &wh) && !(wh < kNearZero * middle)) continue;
            const double towards = s == 1 ? 0.5 * (band.lo + band.hi) : (i == first ? out->f[i + 1] : out->f[i - 1]);
            out->f[i] = 0.5 * (out->f[i] + towards);
        }
    }
    for (size_t i = 1; i < out->f.size(); ++i) {
        if (!(out->f[i] > out->f[i - 1])) return false;
    }
    return static_cast<int32_t>(out->f.size()) == count;
}

}  // namespace

}  // namespace remez
