/*
 * Designs filters by a multi-level exchange when the request has forced points, ripple bounds, a
 * response function, one-point bands or several weight groups. run() first sets up the per-band
 * tables and checks the forced points, then picks a first reference. Each iteration then solves
 * for a polynomial and its levelled errors, searches for the extrema of the error, scales them by
 * their levels and picks the next reference from them. Once the polynomial is level, its taps are
 * made and measured, and peaks that miss the level go back in as candidates. The steps communicate
 * through reference_, deltas_ and omega_, so their order within an iteration matters. The work is
 * done in the problem's own units, and finish() converts to the request's units at the end.
 */
#include "engine/general.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/barycentric.h"
#include "engine/dense_solve.h"
#include "engine/initial.h"
#include "engine/measurement.h"
#include "engine/message.h"
#include "engine/problem.h"
#include "engine/reference.h"
#include "engine/search.h"
#include "engine/taps.h"
#include "engine/trig.h"

namespace remez {

namespace {

// A candidate this close to a forced point is the forced point itself,
// where the error vanishes by construction: it never joins the reference.
constexpr double kAtForced = 1e-12;
// A constrained band meets its bound to this part of it, beside rounding.
constexpr double kBoundMet = 1e-6;
// A constrained band's weight has settled when the next differs from it by
// less than this part.
constexpr double kWeightSettled = 1e-9;

// A point the polynomial must pass through exactly. It is a node of every solve but is never
// exchanged, and the error's alternation flips across it (see forcedSign).
struct Forced {
    double f;
    double x;
    double value;  // P there: the forced amplitude over Q
};

// A reference point with the sign its error takes there.
struct Point {
    double f;
    int32_t band;
    // Multiplies a signed level: the error here is sign times the level of the point's band, so a
    // negative level reverses the actual error at every point of that level.
    double sign;
};

// Feeds the extremum search. The polynomial's values are written to e and then turned into
// weighted errors in the same array, so no second buffer is needed.
class PolynomialError : public ErrorFunction {
public:
    PolynomialError(const Problem& problem, const Interpolant& p) : problem_(problem), p_(p) {}
    void evaluate(const int32_t* band, const double* f, const double* x, const double* q, int32_t n,
                  double* e) const override {
        p_.evaluate(x, n, e);
        problem_.errors(band, f, q, e, n, e);
    }

private:
    // Both are held by reference, so the object must not outlive the problem or the interpolant.
    // iterate() passes it as a temporary that lives just as long as the search call.
    const Problem& problem_;
    const Interpolant& p_;
};

class General {
public:
    General(const Request& request, const Interrupt& interrupt)
        : request_(request), interrupt_(interrupt), problem_(request) {}
    // Call once per object: setUp() appends to the per-band vectors and to forced_ without
    // clearing them.
    Result run();

private:
    bool setUp();
    bool firstReference();
    bool solve(const std::vector<Point>& ref, Interpolant* p, std::vector<double>* deltas);
    // Each extremum's error over its band's level.
    void normalise(const std::vector<Extremum>& xs, std::vector<double>* z);
    double forcedSign(double f) const;
    double bandBound(int32_t band, double f) const;
    double omegaAt(int32_t band, double f) const;
    bool pick(const std::vector<Extremum>& candidates, const std::vector<double>& z, std::vector<Point>* next);
    bool measure(const Interpolant& p, std::vector<double>* taps, Measured* m);
    // One solve and search: the candidates and their errors over their
    // levels. False if the solve failed or the interrupt check said stop.
    bool iterate(Interpolant* p, std::vector<Extremum>* candidates, std::vector<double>* z);
    // A constrained band's weight for the next solve; true when every
    // one is the weight that holds its ripple at the bound.
    bool reweight();
    Result finish(const std::vector<double>& taps, const Measured& m);
    Result stop(Status status, const std::string& message);

    const Request& request_;
    const Interrupt& interrupt_;
    Problem problem_;
    std::vector<int32_t> free_;  // per band: its levelled error, or -1 (constrained)
    int32_t levels_ = 0;         // the levelled errors G
    std::vector<Forced> forced_;
    std::vector<bool> constrained_;
    std::vector<double> omega_;               // per constrained band: its weight in the levelled solve
    std::vector<double> lastUsed_, lastGap_;  // the weight before, and log(next / used) then
    bool onlyBounds_ = false;                 // every band constrained: one solve says whether the bounds can be met
    int32_t exchanged_ = 0;                   // reference points that are exchanged: r + G - F
    // Kept strictly rising in f. The forced points are not in it; solve() merges them in.
    std::vector<Point> reference_;
    // One signed value per level, written by the solve in iterate() and read by normalise() and
    // reweight(), which therefore have to follow it.
    std::vector<double> deltas_;
    ExtremumSearch search_;
    // Separate from search_, so that measuring taps leaves the exchange's search alone. finish()
    // reads its samples right after its own measurement.
    ExtremumSearch measuring_;
    SearchOptions options_;
    int32_t iterations_ = 0;
    bool converged_ = false;
};

// The largest ripple allowed at f in the problem's units. In a band weighted over frequency the
// bound grows with f: a bound of 0.01 allows 0.002 at f = 0.2.
double General::bandBound(int32_t band, double f) const {
    const Band& b = problem_.bands[static_cast<size_t>(band)];
    return problem_.amplitudeIn(b.bound) * (b.overFrequency ? f : 1.0);
}

// The levelled weight at f. Dividing by f matches bandBound(), whose allowance grows with f, so a
// single omega serves the whole band.
double General::omegaAt(int32_t band, double f) const {
    const Band& b = problem_.bands[static_cast<size_t>(band)];
    return b.overFrequency ? omega_[static_cast<size_t>(band)] / f : omega_[static_cast<size_t>(band)];
}

// Moves each constrained band's weight towards the one at which the first level, delta, makes a
// ripple of delta / omega equal to the bound. It must run after the errors of the iteration are
// normalised, because those need the weight the solve used. With nothing but bounds the weights
// stay at 1 / bound, and there is nothing to settle.
bool General::reweight() {
    if (onlyBounds_) return true;
    const double delta = std::fabs(deltas_[0]);
    bool settled = true;
    for (size_t b = 0; b < problem_.bands.size(); ++b) {
        if (!constrained_[b]) continue;
        // The weight that holds the ripple at the bound is the fixed point
        // of w -> delta(w) / bound; a secant step in log w from the last
        // two weights finds it in a few exchanges where the plain step
        // converges only linearly.
        const double used = omega_[b];
        // With a bound of 0.01 and a level of 0.02 the plain next weight is 2.
        const double next = delta / problem_.amplitudeIn(problem_.bands[b].bound);
        // Compared with the weight the solve just used, not with the one chosen below, so true
        // means that the current polynomial already holds its ripples at the bounds.
        settled = settled && std::fabs(next - used) <= kWeightSettled * next;
        const double h = std::log(next) - std::log(used);
        double chosen = next;
        // A zero lastUsed_ marks the first step, which has no earlier weight to draw a secant
        // through. Equal gaps would divide by zero.
        if (lastUsed_[b] > 0 && h != lastGap_[b]) {
            // The secant looks for the log weight at which the gap h is zero. If weight 1 called
            // for 2 and weight 2 now calls for 2.5, the gaps are 0.693 and 0.223, and the secant
            // gives about 2.78 where the plain step gives 2.5.
            const double l = std::log(used) - h * (std::log(used) - std::log(lastUsed_[b])) / (h - lastGap_[b]);
            const double secant = std::exp(l);
            // A secant from two nearly equal gaps can land far away, so it is taken only within a
            // factor of four of the plain step.
            if (std::isfinite(secant) && secant > 0.25 * next && secant < 4 * next) chosen = secant;
        }
        lastUsed_[b] = used;
        lastGap_[b] = h;
        omega_[b] = chosen;
    }
    return settled;
}

// Minus one to the number of forced points strictly below f. The error's best alternation skips a
// beat at each forced point; multiplying by this sign turns it back into a plain alternation. With
// forced points at 0.1 and 0.2 it is 1 at 0.05, -1 at 0.15 and 1 at 0.25.
double General::forcedSign(double f) const {
    double s = 1;
    for (const Forced& p : forced_) {
        if (p.f < f) s = -s;
    }
    return s;
}

// A result without a design. The taps and ripples are zeros of the usual lengths, order + 1 and
// one per band, so a caller can index them whatever the status.
Result General::stop(Status status, const std::string& message) {
    Result r;
    r.status = status;
    r.message = message;
    r.taps.assign(static_cast<size_t>(request_.order) + 1, 0.0);
    r.ripple.assign(request_.bands.size(), 0.0);
    r.iterations = iterations_;
    return r;
}

// Fills the tables that the other methods index by band, so it comes before everything else in
// run(). Bands of groups 5, 5 and 2 followed by a bounded band give free_ = 0, 0, 1, 0 and two
// levels.
bool General::setUp() {
    // The levelled errors, one per group of bands without a bound, in the
    // order of their first band.
    std::vector<int32_t> groups;
    for (const Band& b : problem_.bands) {
        constrained_.push_back(b.bound > 0);
        // A constrained band is levelled with the first levelled error,
        // its weight the one that makes its ripple the bound.
        omega_.push_back(b.bound > 0 ? b.weight : 0.0);
        lastUsed_.push_back(0);
        lastGap_.push_back(0);
        if (b.bound > 0) {
            // A constrained band adds no level of its own: it shares level 0, and omega_ sets its
            // ripple relative to that level.
            free_.push_back(0);
            continue;
        }
        auto at = std::find(groups.begin(), groups.end(), b.group);
        if (at == groups.end()) {
            groups.push_back(b.group);
            // push_back may have moved the storage, so the iterator is taken afresh before its
            // index is computed.
            at = groups.end() - 1;
        }
        free_.push_back(static_cast<int32_t>(at - groups.begin()));
    }
    levels_ = static_cast<int32_t>(groups.size());
    if (levels_ == 0) {
        // Every band constrained: levelled with the weights 1 / bound, the
        // bounds can be met exactly when the levelled error is at most 1.
        onlyBounds_ = true;
        levels_ = 1;
        for (size_t b = 0; b < problem_.bands.size(); ++b) {
            omega_[b] = 1.0 / problem_.amplitudeIn(problem_.bands[b].bound);
        }
    }
    for (const ForcedPoint& p : request_.forced) {
        const Problem::Point at = problem_.at(p.f);
        // Where the taps force a zero, a forced zero holds by itself.
        if (at.q == 0.0 && p.value == 0.0) continue;
        // The amplitude is P times Q, so P must be value / Q here. Where Q is zero and the value
        // is not, the quotient is not finite; run() turns such a request down before any solve
        // uses it.
        forced_.push_back(Forced{p.f, cosPi(p.f), problem_.amplitudeIn(p.value) / at.q});
    }
    // Together with the forced points this makes r + G nodes, one for each unknown: r coefficients
    // and G levels. With r = 10, two levels and three forced points, 9 points are exchanged and a
    // solve has 12 nodes.
    exchanged_ = problem_.shape.coefficients + levels_ - static_cast<int32_t>(forced_.size());
    options_ = exchangeSearch(request_.density, false);
    return true;
}

// Places the first reference with initialReference() on a simplified copy of the request, then
// adds the one-point bands, moves points off the forced ones and sets the signs. False when the
// bands cannot supply exactly exchanged_ distinct points.
bool General::firstReference() {
    // The plain first reference on the bands of positive width, and every
    // band of one point once.
    Request wide = request_;
    wide.bands.clear();
    wide.forced.clear();
    // The copy asks for zero with weight 1 in place of the response, so placing the points does
    // not call the response function.
    wide.response = nullptr;
    std::vector<int32_t> index;
    std::vector<Point> singles;
    for (size_t b = 0; b < request_.bands.size(); ++b) {
        const Band& band = request_.bands[b];
        if (band.lo == band.hi) {
            singles.push_back(Point{band.lo, static_cast<int32_t>(b), 1});
            continue;
        }
        Band copy = band;
        if (request_.response != nullptr) {
            copy.desiredLo = copy.desiredHi = 0;
            copy.weight = 1;
        }
        wide.bands.push_back(copy);
        // The copy leaves out the one-point bands, so its band numbers differ from the request's;
        // index maps them back.
        index.push_back(static_cast<int32_t>(b));
    }
    reference_.clear();
    // What the bands of positive width still have to supply: with 9 exchanged points and 2
    // one-point bands, 7.
    const int32_t count = exchanged_ - static_cast<int32_t>(singles.size());
    if (count < 0) return false;
    if (count > 0) {
        if (wide.bands.empty()) return false;
        const Problem plain(wide);
        Reference first;
        if (!initialReference(plain, count, &first)) return false;
        for (size_t i = 0; i < first.f.size(); ++i) {
            reference_.push_back(Point{first.f[i], index[static_cast<size_t>(first.band[i])], 1});
        }
    }
    reference_.insert(reference_.end(), singles.begin(), singles.end());
    std::sort(reference_.begin(), reference_.end(), [](const Point& a, const Point& b) { return a.f < b.f; });
    // No reference point on a forced point: it moves halfway to its
    // neighbour in the band.
    for (size_t i = 0; i < reference_.size(); ++i) {
        Point& p = reference_[i];
        const bool onForced = std::any_of(forced_.begin(), forced_.end(), [&](const Forced& q) { return q.f == p.f; });
        // A point that coincides with a forced node would give two equal nodes, which solve()
        // rejects. Going halfway to a neighbour keeps the order: with points at 0.10 and 0.14 and
        // a forced point at 0.10, the first moves to 0.12.
        if (!onForced) continue;
        const bool right = i + 1 < reference_.size() && reference_[i + 1].band == p.band;
        const bool left = i > 0 && reference_[i - 1].band == p.band;
        const Band& band = problem_.bands[static_cast<size_t>(p.band)];
        const double towards = right ? reference_[i + 1].f : (left ? reference_[i - 1].f : 0.5 * (band.lo + band.hi));
        p.f = 0.5 * (p.f + towards);
    }
    for (size_t i = 0; i < reference_.size(); ++i) {
        // Set only after the points have moved, since the sign depends on which side of a forced
        // point they lie. With a forced point between the second and third of four points the
        // signs are +, -, -, +.
        reference_[i].sign = (i % 2 == 0 ? 1.0 : -1.0) * forcedSign(reference_[i].f);
        if (i > 0 && !(reference_[i].f > reference_[i - 1].f)) return false;
    }
    return static_cast<int32_t>(reference_.size()) == exchanged_;
}

// Finds the polynomial whose error at each reference point is its sign times its band's level and
// which passes through the forced points. Each node's value is written as a + b times an unknown
// level. The interpolant through r of the nodes must also hit the G left out, which gives G linear
// equations for the levels. False for merged nodes, a failed weight or dense solve, values that
// are not finite, or an interrupt, so the caller has to find out which.
bool General::solve(const std::vector<Point>& ref, Interpolant* p, std::vector<double>* deltas) {
    struct Node {
        double f;
        double x;
        double a;  // P = a + b delta_g
        double b;
        double what;
        int32_t g;
        bool forced;
    };
    std::vector<Node> nodes;
    nodes.reserve(ref.size() + forced_.size());
    for (const Point& pt : ref) {
        double dh, wh;
        if (!problem_.transformed(pt.band, pt.f, &dh, &wh)) return false;
        const int32_t g = free_[static_cast<size_t>(pt.band)];
        // From weight * (desired - P) = sign * delta follows P = desired - sign * delta / weight,
        // hence the negative slope b.
        Node n{pt.f, cosPi(pt.f), dh, -pt.sign / wh, wh, g, false};
        // A constrained band is levelled with omega instead of its requested weight. The factor Q
        // turns a weight on the amplitude into one on P.
        if (constrained_[static_cast<size_t>(pt.band)]) n.b = -pt.sign / (omegaAt(pt.band, pt.f) * problem_.at(pt.f).q);
        nodes.push_back(n);
    }
    // No level enters a forced node: g = -1 keeps it out of the equations' coefficients, and its
    // zero weight keeps it out of weightScale.
    for (const Forced& q : forced_) nodes.push_back(Node{q.f, q.x, q.value, 0, 0, -1, true});
    std::sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.f < b.f; });
    for (size_t i = 1; i < nodes.size(); ++i) {
        // x = cos(pi f) falls as f rises, so the nodes must fall strictly. Nodes that merge in
        // double precision would make the barycentric weights divide by zero.
        if (!(nodes[i].x < nodes[i - 1].x)) return false;
    }
    // G points of the exchanged ones, spread over them, are matched by the
    // polynomial through the other r.
    std::vector<size_t> movable;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].forced) movable.push_back(i);
    }
    std::vector<bool> extra(nodes.size(), false);
    for (int32_t j = 0; j < levels_; ++j) {
        // Takes the middle of each of G equal stretches: with 9 movable points and two levels, 0.5
        // * 9 / 2 = 2.25 and 1.5 * 9 / 2 = 6.75 pick indices 2 and 6. run() has checked that the
        // forced points number at most r, so there are at least G movable points and the picks
        // differ.
        const size_t k = static_cast<size_t>((j + 0.5) * static_cast<double>(movable.size()) / levels_);
        extra[movable[std::min(k, movable.size() - 1)]] = true;
    }
    std::vector<size_t> kept;
    std::vector<double> xs;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (extra[i]) continue;
        kept.push_back(i);
        xs.push_back(nodes[i].x);
    }
    const int32_t r = static_cast<int32_t>(xs.size());
    if (r != problem_.shape.coefficients) return false;
    std::vector<double> mu(static_cast<size_t>(r));
    if (!barycentricWeights(xs.data(), r, mu.data(), interrupt_)) return false;
    const int g = levels_;
    std::vector<double> a(static_cast<size_t>(g * g), 0.0), rhs(static_cast<size_t>(g), 0.0);
    int row = 0;
    for (size_t e = 0; e < nodes.size(); ++e) {
        if (!extra[e]) continue;
        const Node& ne = nodes[e];
        double den = 0;
        double numA = 0;
        std::vector<double> numB(static_cast<size_t>(g), 0.0);
        // The barycentric formula at the left-out node, with the numerator split into a constant
        // part and one sum per level, because the values at the kept nodes still depend on the
        // unknown levels.
        for (size_t k = 0; k < kept.size(); ++k) {
            const Node& nk = nodes[kept[k]];
            const double t = mu[k] / (ne.x - nk.x);
            den += t;
            numA += t * nk.a;
            if (nk.g >= 0) numB[static_cast<size_t>(nk.g)] += t * nk.b;
        }
        for (int j = 0; j < g; ++j) a[static_cast<size_t>(row * g + j)] = numB[static_cast<size_t>(j)] / den;
        // The node's own value also contains its level, and that term moves to the left side. The
        // row then reads: interpolated slopes minus own slope, times the levels, equals own
        // constant minus interpolated constant.
        a[static_cast<size_t>(row * g + ne.g)] -= ne.b;
        rhs[static_cast<size_t>(row)] = ne.a - numA / den;
        ++row;
    }
    if (g > 0 && !solveDense(a, rhs, g)) return false;
    *deltas = rhs;
    p->x = xs;
    p->weight = mu;
    p->value.assign(static_cast<size_t>(r), 0.0);
    p->valueScale = 0;
    p->weightScale = 0;
    double smallest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        const double value = n.g >= 0 ? n.a + n.b * rhs[static_cast<size_t>(n.g)] : n.a;
        if (!std::isfinite(value)) return false;
        p->valueScale = std::max(p->valueScale, std::fabs(value));
        p->weightScale = std::max(p->weightScale, n.what);
        // The interpolant has room for one left-out point. With several levels the last one stays,
        // the one of highest frequency.
        if (extra[i]) {
            p->droppedX = n.x;
            p->droppedValue = value;
        }
    }
    for (size_t k = 0; k < kept.size(); ++k) {
        const Node& n = nodes[kept[k]];
        p->value[k] = n.g >= 0 ? n.a + n.b * rhs[static_cast<size_t>(n.g)] : n.a;
    }
    // The smallest level, counting each constrained band's bound times its requested weight. run()
    // divides the rounding noise by it, so the tolerance suits the tightest level: with a level of
    // 0.02 and a bound of 0.001 at weight 10, delta is 0.01.
    for (double d : rhs) smallest = std::min(smallest, std::fabs(d));
    for (size_t b = 0; b < problem_.bands.size(); ++b) {
        if (constrained_[b])
            smallest = std::min(smallest, bandBound(static_cast<int32_t>(b), 1.0) * problem_.bands[b].weight);
    }
    p->delta = std::isfinite(smallest) ? smallest : 0;
    return true;
}

// Brings errors of different levels to one scale on which 1 in magnitude means levelled, so that
// the extrema of all bands can be compared and picked together. z runs parallel to xs and must be
// made again whenever xs changes.
void General::normalise(const std::vector<Extremum>& xs, std::vector<double>* z) {
    z->resize(xs.size());
    std::vector<int32_t> band;
    std::vector<double> f;
    std::vector<size_t> at;
    for (size_t i = 0; i < xs.size(); ++i) {
        const int32_t g = free_[static_cast<size_t>(xs[i].band)];
        if (!constrained_[static_cast<size_t>(xs[i].band)]) {
            // Over the signed level: a levelled error that came out negative
            // keeps the signs its points were solved with.
            (*z)[i] = xs[i].e / deltas_[static_cast<size_t>(g)];
        } else {
            band.push_back(xs[i].band);
            f.push_back(xs[i].f);
            at.push_back(i);
        }
    }
    if (at.empty()) return;
    // A constrained band's error is levelled with its own weight.
    std::vector<double> d(f.size()), w(f.size());
    problem_.sample(band.data(), f.data(), static_cast<int32_t>(f.size()), d.data(), w.data());
    const double delta = deltas_[0];
    for (size_t j = 0; j < at.size(); ++j) {
        const size_t i = at[j];
        const Band& b = problem_.bands[static_cast<size_t>(band[j])];
        // The errors come with the requested weight, so that is divided out before omega goes in.
        // An error of 0.03 at weight 10, with omega 4 and level 0.01, gives 0.03 / 10 * 4 / 0.01 =
        // 1.2, a fifth above its level.
        const double weight = b.overFrequency ? b.weight / f[j] : w[j];
        (*z)[i] = xs[i].e / weight * omegaAt(band[j], f[j]) / delta;
    }
}

// Chooses exchanged_ alternating extrema as the next reference. Candidates must be in order of
// frequency with z parallel to them. False when too few alternate.
bool General::pick(const std::vector<Extremum>& candidates, const std::vector<double>& z, std::vector<Point>* next) {
    std::vector<Extremum> scaled;
    scaled.reserve(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Extremum& c = candidates[i];
        bool onForced = false;
        for (const Forced& q : forced_) onForced = onForced || std::fabs(c.f - q.f) <= kAtForced;
        if (onForced) continue;
        // Flipped by forcedSign(), so that pickReference() sees an ordinary alternation and needs
        // to know nothing of the forced points.
        scaled.push_back(Extremum{c.f, z[i] * forcedSign(c.f), c.band});
    }
    Reference picked;
    if (!pickReference(scaled, exchanged_, &picked)) return false;
    next->clear();
    size_t j = 0;
    for (size_t i = 0; i < picked.f.size(); ++i) {
        while (j < scaled.size() && !(scaled[j].f == picked.f[i] && scaled[j].band == picked.band[i])) ++j;
        if (j == scaled.size()) return false;
        // Applying forcedSign() a second time undoes the flip and leaves the sign of z itself: z =
        // -1.1 past one forced point was passed on as 1.1 and comes back as -1.
        const double sign = (scaled[j].e > 0 ? 1.0 : -1.0) * forcedSign(picked.f[i]);
        next->push_back(Point{picked.f[i], picked.band[i], sign});
    }
    return true;
}

// Makes the taps of p and measures their own error, between the reference and forced points. Run()
// treats false as an interrupt.
bool General::measure(const Interpolant& p, std::vector<double>* taps, Measured* m) {
    *taps = tapsOf(p, problem_, interrupt_);
    if (taps->empty()) return false;
    Measurement at;
    for (const Point& q : reference_) at.breaks.push_back(q.f);
    for (const Forced& q : forced_) at.breaks.push_back(q.f);
    std::sort(at.breaks.begin(), at.breaks.end());
    at.bound = p.delta;
    return measureTaps(problem_, *taps, at, request_.density, interrupt_, measuring_, m);
}

bool General::iterate(Interpolant* p, std::vector<Extremum>* candidates, std::vector<double>* z) {
    if (!solve(reference_, p, &deltas_)) return false;
    std::vector<double> breaks;
    for (const Point& q : reference_) breaks.push_back(q.f);
    // The breaks need no sorting because reference_ is kept in order of frequency.
    if (!search_.run(problem_, PolynomialError(problem_, *p), breaks, options_, interrupt_, candidates)) return false;
    normalise(*candidates, z);
    return true;
}

// Requests that cannot be met are turned down first, before any solve. The loop ends when the taps
// meet the level, when they have missed it too often, when the reference stands still, or when the
// iterations run out; only the first sets converged_.
Result General::run() {
    setUp();
    if (problem_.responseFailed()) return stop(Status::responseFailed, "the response function failed");
    const int32_t r = problem_.shape.coefficients;
    // A polynomial with r coefficients cannot in general pass through more than r given values.
    // Forced zeros that the taps supply by themselves were left out of forced_ and do not count.
    if (static_cast<int32_t>(forced_.size()) > r) {
        return stop(Status::infeasible, message("%d forced points are more than the %d coefficients of order %d",
                                                static_cast<int>(forced_.size()), r, request_.order));
    }
    for (const ForcedPoint& q : request_.forced) {
        const int32_t band = problem_.bandOf(q.f);
        if (band < 0) return stop(Status::infeasible, message("the forced point f = %.6g lies in no band", q.f));
        const Problem::Point at = problem_.at(q.f);
        if (at.q == 0.0 && q.value != 0.0) {
            return stop(Status::infeasible,
                        message("the taps force a zero at f = %.6g, where the amplitude must be %.6g", q.f, q.value));
        }
        const Band& b = problem_.bands[static_cast<size_t>(band)];
        if (b.bound > 0 && request_.response == nullptr) {
            // Compared in the request's units. With a desired value of 1 and a bound of 0.1, a
            // forced value of 0.8 misses by 0.2 and no design can satisfy both.
            const double miss = std::fabs(problem_.amplitudeOut(problem_.desired(band, q.f)) - q.value);
            if (miss > b.bound * (b.overFrequency ? q.f : 1.0)) {
                return stop(Status::infeasible,
                            message("the forced value %.6g at f = %.6g lies outside the band's bound %.6g", q.value,
                                    q.f, b.bound));
            }
        }
    }
    if (exchanged_ < 1 || !firstReference()) {
        return stop(Status::tooFewExtrema,
                    message("the bands cannot hold the %d reference points this request needs", exchanged_));
    }
    const bool fixed = std::any_of(constrained_.begin(), constrained_.end(), [](bool c) { return c; });
    Interpolant p;
    std::vector<double> taps;
    Measured measured;
    bool haveTaps = false;
    int measuredRounds = 0;
    std::vector<Extremum> candidates, missed;
    std::vector<double> z;
    while (iterations_ < request_.maxIterations) {
        if (interrupt_()) return stop(Status::interrupted, "");
        ++iterations_;
        if (!iterate(&p, &candidates, &z)) {
            // iterate() returns the same false for an interrupt, a failed response and merged
            // nodes, so the first two are ruled out before the nodes are blamed.
            if (interrupt_()) return stop(Status::interrupted, "");
            if (problem_.responseFailed()) return stop(Status::responseFailed, "the response function failed");
            return stop(Status::notFinite, message("the reference points of iteration %d are not distinct in "
                                                   "double precision",
                                                   iterations_));
        }
        if (problem_.responseFailed()) return stop(Status::responseFailed, "the response function failed");
        if (!missed.empty()) {
            candidates.insert(candidates.end(), missed.begin(), missed.end());
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const Extremum& a, const Extremum& b) { return a.f < b.f; });
            missed.clear();
            normalise(candidates, &z);
        }
        double largest = 0;
        for (double v : z) largest = std::max(largest, std::fabs(v));
        if (!std::isfinite(largest)) {
            return stop(Status::notFinite, message("the error is not finite at iteration %d", iterations_));
        }
        const bool nearly = nearlyLevelled(largest, 1.0);
        // A constrained band's weight follows the levelled error.
        const bool stepped = fixed && !reweight();
        options_ = exchangeSearch(request_.density, nearly);
        const double noise = p.roundingLevel();
        // No tighter than rounding allows: noise of 1e-12 on a smallest level of 1e-6 raises the
        // tolerance to 1e-6 if the request asks for less. The floor of 1e-300 avoids division by a
        // zero level.
        const double tolerance = std::max(request_.tolerance, noise / std::max(p.delta, 1e-300));
        if (!stepped && largest <= 1 + tolerance) {
            if (!measure(p, &taps, &measured)) return stop(Status::interrupted, "");
            haveTaps = true;
            std::vector<double> zm;
            normalise(measured.extrema, &zm);
            double top = 0;
            for (double v : zm) top = std::max(top, std::fabs(v));
            const double tapsTolerance = std::max(tolerance, measured.noise / std::max(p.delta, 1e-300));
            // The counter rises only when the taps miss the level. Past kMeasuredRounds such
            // misses the loop ends with the taps in hand, not converged.
            if (top <= 1 + tapsTolerance || ++measuredRounds > kMeasuredRounds) {
                converged_ = top <= 1 + tapsTolerance;
                break;
            }
            for (size_t i = 0; i < zm.size(); ++i) {
                // Peaks of the taps' error that the polynomial's own error did not show join the
                // candidates, so that the next reference can move to them.
                if (std::fabs(zm[i]) > 1 + tolerance) missed.push_back(measured.extrema[i]);
            }
            candidates.insert(candidates.end(), missed.begin(), missed.end());
            // pick() needs the candidates in order of frequency, and z is made again below to
            // match the new order.
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const Extremum& a, const Extremum& b) { return a.f < b.f; });
            missed.clear();
            normalise(candidates, &z);
        }
        // The reference is about to change, so any taps measured in this round no longer count as
        // the final ones.
        haveTaps = false;
        std::vector<Point> next;
        if (!pick(candidates, z, &next)) {
            return stop(Status::tooFewExtrema, message("the error has fewer than the %d alternating extrema the "
                                                       "exchange needs, at iteration %d",
                                                       exchanged_, iterations_));
        }
        bool same = next.size() == reference_.size();
        for (size_t i = 0; same && i < next.size(); ++i) same = next[i].f == reference_[i].f;
        reference_ = std::move(next);
        // The same points with the same weights would give the same polynomial again. If the
        // weights have stepped, the next solve differs even on the same points, and the exchange
        // goes on.
        if (same && !stepped) break;
    }
    if (!haveTaps) {
        // The loop ended without taps to return, so those of the last polynomial solved are made
        // now.
        if (!measure(p, &taps, &measured)) return stop(Status::interrupted, "");
    }
    if (problem_.responseFailed()) return stop(Status::responseFailed, "the response function failed");
    // Taps that fall below the range of normal doubles in the request's
    // units lose bits: their own error is measured again as returned.
    bool exact = true;
    for (double& h : taps) {
        // Out to the request's units and back, which shows what survives the conversion. Where
        // bits are lost, the rounded tap replaces the original, so the measurement describes what
        // is returned.
        const double back = problem_.amplitudeIn(problem_.amplitudeOut(h));
        exact = exact && back == h;
        h = back;
    }
    if (!exact) {
        Measurement at;
        for (const Point& q : reference_) at.breaks.push_back(q.f);
        for (const Forced& q : forced_) at.breaks.push_back(q.f);
        std::sort(at.breaks.begin(), at.breaks.end());
        at.bound = p.delta;
        if (!measureTaps(problem_, taps, at, request_.density, interrupt_, measuring_, &measured))
            return stop(Status::interrupted, "");
    }
    return finish(taps, measured);
}

// Builds the result from taps and a measurement in the problem's units. The bound checks and the
// description come before the conversion of taps and ripples at the end, since they work in those
// units.
Result General::finish(const std::vector<double>& taps, const Measured& m) {
    // Taps, or an error, that double precision cannot hold are no design.
    if (!std::isfinite(m.upper)) {
        return stop(Status::notFinite, "the taps of the best polynomial found are not finite in double precision");
    }
    Result r;
    r.taps = taps;
    r.iterations = iterations_;
    r.converged = converged_;
    r.ripple.assign(problem_.bands.size(), 0.0);
    r.levelError.assign(static_cast<size_t>(levels_), 0.0);
    // Each band's ripple |E| / W and each levelled error's largest |E|:
    // upper bounds of the taps' own, as measured.
    r.ripple = m.ripple;
    double error = 0;
    for (size_t b = 0; b < problem_.bands.size(); ++b) {
        // Constrained bands are judged by their bounds, not by a level, so they do not enter the
        // reported error.
        if (constrained_[b]) continue;
        const size_t g = static_cast<size_t>(free_[b]);
        r.levelError[g] = std::max(r.levelError[g], m.bandUpper[b]);
        error = std::max(error, m.bandUpper[b]);
    }
    r.error = problem_.errorBoundOut(std::isfinite(m.largest) ? error : m.largest);
    double delta = 0;
    for (double v : deltas_) delta = std::max(delta, std::fabs(v));
    r.delta = problem_.errorOut(delta);
    for (double& v : r.levelError) v = problem_.errorBoundOut(v);
    for (const Point& q : reference_) r.extremal.push_back(q.f);
    r.measurement.breaks = r.extremal;
    r.measurement.bound = 0;
    if (!converged_) {
        r.status = Status::noConvergence;
        r.message =
            message("no convergence in %d iterations (error %.6g, levelled bound %.6g)", iterations_, r.error, r.delta);
    }
    // A bound no design meets: the taps miss it.
    for (size_t b = 0; b < problem_.bands.size(); ++b) {
        const Band& bd = problem_.bands[b];
        if (!(bd.bound > 0)) continue;
        // The noise is that of the weighted error, so it is divided by the weight to compare with
        // a ripple. The negated test below also catches a ripple that is not a number, and it
        // replaces a status of no convergence.
        const double allowed = problem_.amplitudeIn(bd.bound) * (1 + kBoundMet) + m.noise / bd.weight;
        if (!(r.ripple[b] <= allowed)) {
            r.status = Status::infeasible;
            r.message = message("band %d's ripple %.6g stays above its bound %.6g: no design of this order meets "
                                "the constraints",
                                static_cast<int>(b + 1), problem_.amplitudeOut(r.ripple[b]), bd.bound);
        }
    }

    if (request_.wantDescription) {
        Reference ref;
        for (const Point& q : reference_) {
            ref.f.push_back(q.f);
            ref.band.push_back(q.band);
        }
        Measured again;
        Measurement at;
        for (const Point& q : reference_) at.breaks.push_back(q.f);
        for (const Forced& q : forced_) at.breaks.push_back(q.f);
        std::sort(at.breaks.begin(), at.breaks.end());
        at.bound = delta;
        // Measured again with the final taps because describeTaps() reads the samples that this
        // run leaves in measuring_.
        if (!measureTaps(problem_, taps, at, request_.density, interrupt_, measuring_, &again)) {
            r.status = Status::interrupted;
            return r;
        }
        r.description = describeTaps(problem_, taps, measuring_.samples(), again.extrema, ref);
        unscaleDescription(problem_, &r.description);
    }
    for (double& h : r.taps) h = problem_.amplitudeOut(h);
    for (double& v : r.ripple) v = problem_.amplitudeBoundOut(v);
    // Checked after the conversion, since values that are finite in the problem's units can still
    // overflow in the request's.
    bool finite = std::isfinite(r.error);
    for (double h : r.taps) finite = finite && std::isfinite(h);
    for (double v : r.ripple) finite = finite && std::isfinite(v);
    if (!finite) {
        return stop(Status::notFinite,
                    "the design's taps or error lie beyond the range of doubles in the request's units");
    }
    return r;
}

}  // namespace

// True when a request needs the design above: forced points, a response function, a one-point
// band, a ripple bound, or bands in more than one group.
bool isGeneral(const Request& request) {
    if (!request.forced.empty() || request.response != nullptr) return true;
    for (const Band& b : request.bands) {
        if (b.lo == b.hi || b.bound > 0 || b.group != request.bands.front().group) return true;
    }
    return false;
}

Result designGeneral(const Request& request, const Interrupt& interrupt) { return General(request, interrupt).run(); }

}  // namespace remez
