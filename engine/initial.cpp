#include "engine/initial.h"

#include <algorithm>
#include <cmath>

#include "engine/dense_solve.h"
#include "engine/trig.h"

namespace remez {

namespace {

// Quadrature points per interval (midpoint rule in the angle of the
// substitution that removes the interval's own end singularities).
constexpr int kQuadrature = 64;

struct Interval {
    double u;  // ascending x
    double v;
};

// The points x = (u + v)/2 + (v - u)/2 cos t of [u, v] at the midpoint
// nodes t (whose cosines are given) and the weights that integrate
// g(x) / sqrt|prod (x - e)| over [u, v] as sum g(x) * weight, the product
// over every end point e.
void nodes(const Interval& iv, const std::vector<double>& ends, const std::vector<double>& cosT, double* x,
           double* wt) {
    for (int i = 0; i < kQuadrature; ++i) {
        const double xi = 0.5 * (iv.u + iv.v) + 0.5 * (iv.v - iv.u) * cosT[static_cast<size_t>(i)];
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
// q is taken in powers of the centred variable (x - centre) / halfwidth.
// For each interval (ascending x) the cumulative measure at its quadrature
// points, from its top in x (its band's lowest frequency) down.
struct Measure {
    std::vector<Interval> intervals;
    std::vector<std::vector<double>> cumulative;
    std::vector<double> mass;  // per band, in band order, summing to 1
};

Measure measureOf(const Problem& problem) {
    Measure m;
    std::vector<double> ends;
    for (auto b = problem.bands.rbegin(); b != problem.bands.rend(); ++b) {
        m.intervals.push_back(Interval{cosPi(b->hi), cosPi(b->lo)});
        ends.push_back(cosPi(b->hi));
        ends.push_back(cosPi(b->lo));
    }
    std::vector<double> cosT(kQuadrature);
    for (int i = 0; i < kQuadrature; ++i) cosT[static_cast<size_t>(i)] = cosPi((i + 0.5) / kQuadrature);
    const int k = static_cast<int>(m.intervals.size());
    const double centre = 0.5 * (m.intervals.front().u + m.intervals.back().v);
    const double half = std::max(0.5 * (m.intervals.back().v - m.intervals.front().u), 1e-300);
    std::vector<double> coef(static_cast<size_t>(std::max(k - 1, 0)), 0.0);
    std::vector<double> x(kQuadrature), wt(kQuadrature);
    if (k >= 2) {
        std::vector<double> a(static_cast<size_t>((k - 1) * (k - 1)));
        std::vector<double> rhs(static_cast<size_t>(k - 1));
        std::vector<double> moment(static_cast<size_t>(k));
        for (int g = 0; g < k - 1; ++g) {
            nodes(Interval{m.intervals[static_cast<size_t>(g)].v, m.intervals[static_cast<size_t>(g) + 1].u}, ends,
                  cosT, x.data(), wt.data());
            std::fill(moment.begin(), moment.end(), 0.0);
            for (int j = 0; j < kQuadrature; ++j) {
                const double z = (x[static_cast<size_t>(j)] - centre) / half;
                double power = wt[static_cast<size_t>(j)];
                for (int i = 0; i < k; ++i) {
                    moment[static_cast<size_t>(i)] += power;
                    power *= z;
                }
            }
            for (int i = 0; i < k - 1; ++i) a[static_cast<size_t>(g * (k - 1) + i)] = moment[static_cast<size_t>(i)];
            rhs[static_cast<size_t>(g)] = -moment[static_cast<size_t>(k) - 1];
        }
        if (solveDense(a, rhs, k - 1)) coef = rhs;
    }
    const auto q = [&](double xi) {
        const double z = (xi - centre) / half;
        double s = 1.0;  // the leading coefficient
        for (int i = k - 2; i >= 0; --i) s = s * z + coef[static_cast<size_t>(i)];
        return s;
    };
    m.cumulative.resize(static_cast<size_t>(k));
    m.mass.assign(static_cast<size_t>(k), 0.0);
    double total = 0;
    for (int i = 0; i < k; ++i) {
        nodes(m.intervals[static_cast<size_t>(i)], ends, cosT, x.data(), wt.data());
        std::vector<double>& cum = m.cumulative[static_cast<size_t>(i)];
        cum.assign(kQuadrature + 1, 0.0);
        for (int j = 0; j < kQuadrature; ++j) {
            cum[static_cast<size_t>(j) + 1] =
                cum[static_cast<size_t>(j)] + std::fabs(q(x[static_cast<size_t>(j)])) * wt[static_cast<size_t>(j)];
        }
        m.mass[static_cast<size_t>(k - 1 - i)] = cum.back();
        total += cum.back();
    }
    if (!(total > 0) || !std::isfinite(total)) {
        // A degenerate measure: shares by the length of each band.
        total = 0;
        for (int b = 0; b < k; ++b) {
            const Band& band = problem.bands[static_cast<size_t>(b)];
            m.mass[static_cast<size_t>(b)] = band.hi - band.lo;
            total += band.hi - band.lo;
        }
    }
    for (double& s : m.mass) s /= total;
    return m;
}

// The points of each band at equal steps of its measure, `share` of them.
bool placeShares(const Problem& problem, const Measure& m, const std::vector<int32_t>& share, Reference* out);

}  // namespace

bool initialReference(const Problem& problem, int32_t count, Reference* out) {
    const Measure m = measureOf(problem);
    const int k = static_cast<int>(m.intervals.size());
    const std::vector<double>& mass = m.mass;

    // Each band's share of the points, rounded, and at least both its edges
    // (or one point) where the count allows; then one point at a time where
    // the share is furthest from its measure.
    const int32_t floor = count >= 2 * k ? 2 : (count >= k ? 1 : 0);
    std::vector<int32_t> share(static_cast<size_t>(k));
    int32_t total = 0;
    for (int b = 0; b < k; ++b) {
        const int32_t s = static_cast<int32_t>(std::lround(count * mass[static_cast<size_t>(b)]));
        share[static_cast<size_t>(b)] = std::max(s, floor);
        total += share[static_cast<size_t>(b)];
    }
    while (total != count) {
        const bool grow = total < count;
        int best = -1;
        double furthest = 0;
        for (int b = 0; b < k; ++b) {
            const double excess = share[static_cast<size_t>(b)] - count * mass[static_cast<size_t>(b)];
            const bool can = grow || share[static_cast<size_t>(b)] > floor;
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
    return placeShares(problem, m, share, out);
}

bool seatReference(const Problem& problem, const std::vector<int32_t>& share, Reference* out) {
    return placeShares(problem, measureOf(problem), share, out);
}

namespace {

bool placeShares(const Problem& problem, const Measure& m, const std::vector<int32_t>& share, Reference* out) {
    const int k = static_cast<int>(m.intervals.size());
    int32_t count = 0;
    for (int32_t s : share) count += s;
    out->f.clear();
    out->band.clear();
    for (int b = 0; b < k; ++b) {
        const int32_t s = share[static_cast<size_t>(b)];
        if (s == 0) continue;
        const Band& band = problem.bands[static_cast<size_t>(b)];
        const int interval = k - 1 - b;
        const std::vector<double>& cum = m.cumulative[static_cast<size_t>(interval)];
        const Interval& iv = m.intervals[static_cast<size_t>(interval)];
        const size_t first = out->f.size();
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
        // No point where W Q vanishes (a forced zero at a band end): such a
        // point moves halfway to its neighbour.
        for (size_t i = first; i < out->f.size(); ++i) {
            double dh, wh;
            if (problem.transformed(b, out->f[i], &dh, &wh)) continue;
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
