#include "engine/exchange.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/initial.h"
#include "engine/message.h"
#include "engine/taps.h"

namespace remez {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// A first reference whose levelled error is within a thousand units of
// rounding of zero is unlevelled (see unlevel).
constexpr double kZeroLevel = 1e3;
// Steps at rounding level before the exchange gives up.
constexpr int kLowRounds = 4;

// The rounding of an interpolant's error, from what it misses the
// levelled value by at the reference point it does not interpolate: this
// many times that (elsewhere on the bands it may be somewhat more).
constexpr double kMissedTimes = 4;

// The taps converge within the request's tolerance of the bound, or
// within this many times their estimated rounding (a few units of rounding
// of the series' mass) where that is more: the sums that make the taps
// round by a few times that.
constexpr double kTapsRounding = 4;

// Taps whose error exceeds the bound by this factor while their rounding
// is above this part of it cannot hold the design: the amplitude between
// or beyond the bands is so large that the rounding of its cosine series
// keeps the taps' error far above the bound.
constexpr double kTapsAbove = 1.1;
constexpr double kTapsNoise = 0.01;
// Times in a row the taps may fail to improve before the best measured are
// the design (beside kMeasuredRounds).
constexpr int kStalledRounds = 2;
// Taps whose rounding is at least this part of what they miss the bound by
// are held back by double precision.
constexpr double kRoundingShare = 0.1;
// Near its end the exchange converges quadratically: from a step whose
// error is e above its levelled value (relative to it) the next is a
// multiple of e^2 above it (on set e of the designs, from a small part of
// e^2 to 35 e^2 once e is below 1e-3). Where e^2 is below this part of the
// tolerance, the next step's taps are made and measured before its search
// (see convergedAhead): on set e, 99 of 107 such steps converged there,
// and the others cost one measurement more.
constexpr double kAheadShare = 1;

// The exchange crawls when the levelled error grows by at most kStillDelta
// of itself per step while the error stays kCrawlAbove times above it, for
// kCrawlSteps steps in a row: a band's ripples are out of place somewhere
// (after its number of points changed, one region holds a ripple too few)
// and the exchange moves them a ripple or so per step, which at thousands
// of ripples a band takes hundreds of steps. The reference is then placed
// anew with the points per band it has now, at equal steps of the bands'
// measure; at most kReseats times, and never twice with the same shares.
// Below kCrawlFrom points a band's ripples are few enough that the
// exchange moves them in a few steps, faster than a new start.
constexpr double kStillDelta = 1e-6;
constexpr double kCrawlAbove = 1.5;
constexpr int kCrawlSteps = 5;
constexpr int kReseats = 4;
constexpr int32_t kCrawlFrom = 1000;

double largestMagnitude(const std::vector<Extremum>& xs) {
    double m = 0;
    for (const Extremum& x : xs) m = std::max(m, std::fabs(x.e));
    return m;
}

class InterpolantError : public ErrorFunction {
public:
    InterpolantError(const Problem& problem, const Interpolant& p) : problem_(problem), p_(p) {}
    void evaluate(const int32_t* band, const double* f, const double* x, const double* q, int32_t n,
                  double* e) const override {
        p_.evaluate(x, n, e);
        problem_.errors(band, f, q, e, n, e);
    }
    double cost() const override { return 0.5 * p_.nodes(); }
    bool followsX() const override { return true; }
    double roundingLevel() const override { return p_.roundingLevel(); }

private:
    const Problem& problem_;
    const Interpolant& p_;
};

void unscale(const Problem& problem, Result* r) {
    for (double& h : r->taps) h = problem.amplitudeOut(h);
    r->error = problem.errorBoundOut(r->error);
    r->delta = problem.errorOut(r->delta);
    for (double& x : r->ripple) x = problem.amplitudeBoundOut(x);
    unscaleDescription(problem, &r->description);
}

}  // namespace

Exchange::Exchange(const Problem& problem, const Request& request, const Interrupt& interrupt, Reference first)
    : problem_(problem), request_(request), interrupt_(interrupt), reference_(std::move(first)) {
    result_.taps.assign(static_cast<size_t>(request.order) + 1, 0.0);
    result_.ripple.assign(request.bands.size(), 0.0);
    options_ = exchangeSearch(request.density, false);
}

bool Exchange::stop(Status status, std::string message) {
    result_.status = status;
    result_.message = std::move(message);
    return false;
}

bool Exchange::step() {
    if (result_.iterations >= request_.maxIterations) return false;
    if (interrupt_()) return stop(Status::interrupted);
    ++result_.iterations;
    // The polynomial of this step, in storage kept from the step before.
    Interpolant& p = current_;
    if (!solve(&p)) return false;
    haveAhead_ = false;
    const double excessBefore = lastExcess_;
    lastExcess_ = std::numeric_limits<double>::infinity();
    if (excessBefore * excessBefore <= kAheadShare * request_.tolerance && convergedAhead(p, std::fabs(p.delta))) {
        return false;
    }
    if (!search_.run(problem_, InterpolantError(problem_, p), reference_.f, options_, interrupt_, &candidates_)) {
        return stop(Status::interrupted);
    }
    const double largest = largestMagnitude(candidates_);
    if (!std::isfinite(largest)) {
        return stop(Status::notFinite, message("the error is not finite at iteration %d", result_.iterations));
    }
    const double delta = std::fabs(p.delta);
    bound_ = std::max(bound_, delta);
    if (largest < best_.largest) keepBest(p, largest);
    // An upper bound of the best error at rounding level, or a levelled
    // error that stays there: the exchange has nothing left to level, and
    // the best taps found are the design.
    if (problem_.atRoundingLevel(largest) || (problem_.atRoundingLevel(delta) && ++lowRounds_ >= kLowRounds)) {
        return stop(Status::roundingLevel, roundingMessage(delta));
    }
    adjustSearch(largest, delta);
    const double tolerance = std::max(request_.tolerance, interpolantNoise(p) / std::max(delta, 1e-300));
    if (largest <= (1 + tolerance) * delta && !checkTaps(p, largest)) return false;
    if (crawling(largest, delta)) {
        reseat();
        return true;
    }
    if (largest > (1 + tolerance) * delta) lastExcess_ = largest / delta - 1;
    return exchangeReference();
}

bool Exchange::convergedAhead(const Interpolant& p, double delta) {
    // Only where the step would raise the bound to its own levelled error
    // and stays clear of rounding level, so that the test of the taps is
    // the one checkTaps makes after the search; only before the taps ever
    // missed, so that an exchange that goes on from their peaks is as
    // before.
    if (measuredRounds_ > 0 || !(delta >= bound_) || problem_.atRoundingLevel(0.5 * delta)) return false;
    bound_ = delta;
    Taps t;
    t.taps = tapsOf(p, problem_, interrupt_);
    if (t.taps.empty()) return false;
    t.at = Measurement{reference_.f, bound_};
    if (!measure(&t)) return false;
    // Taps that meet the bound only by their rounding's allowance wait for
    // the search: the interpolant's error may not be levelled yet.
    if (!meetBound(t.measured) || !(t.measured.upper <= (1 + request_.tolerance) * bound_)) {
        ahead_ = std::move(t);
        haveAhead_ = true;
        return false;
    }
    converged_ = true;
    candidates_ = t.measured.extrema;
    keepBest(p, t.measured.largest);
    final_ = std::move(t);
    return true;
}

bool Exchange::meetBound(const Measured& m) const {
    if (!std::isfinite(m.largest) || !std::isfinite(m.noise)) return false;
    if (m.largest > kTapsAbove * bound_ && m.noise > kTapsNoise * bound_) return false;
    return m.upper <= allowedError(m);
}

double Exchange::allowedError(const Measured& m) const {
    return (1 + std::max(request_.tolerance, kTapsRounding * m.noise / bound_)) * bound_;
}

double Exchange::missedAtDropped(const Interpolant& p) const {
    // P takes the levelled value at the reference point it does not
    // interpolate only to the rounding of its weights and sums: what it
    // misses there by is the rounding of this interpolant, measured.
    double at = 0;
    p.evaluate(&p.droppedX, 1, &at);
    return std::fabs(at - p.droppedValue) * p.weightScale;
}

double Exchange::interpolantNoise(const Interpolant& p) const {
    return std::max(p.roundingLevel(), kMissedTimes * missedAtDropped(p));
}

void Exchange::keepBest(const Interpolant& p, double largest) {
    // Assigned in place: the storage of the best before is reused.
    best_.p = p;
    best_.reference = reference_;
    best_.extrema = candidates_;
    best_.largest = largest;
}

bool Exchange::solve(Interpolant* p) {
    bool solved = solveReference(problem_, reference_, p, interrupt_, exactWeights_);
    if (solved && result_.iterations == 1 &&
        std::fabs(p->delta) <= kZeroLevel * kEpsilon * p->valueScale * p->weightScale) {
        unlevel(problem_, &reference_);
        solved = solveReference(problem_, reference_, p, interrupt_, exactWeights_);
    }
    if (solved) return true;
    if (interrupt_()) return stop(Status::interrupted);
    return stop(Status::notFinite, message("the reference points of iteration %d are not distinct in double precision",
                                           result_.iterations));
}

void Exchange::adjustSearch(double largest, double delta) {
    options_ = exchangeSearch(request_.density, nearlyLevelled(largest, delta));
}

bool Exchange::checkTaps(const Interpolant& p, double largest) {
    Taps t;
    if (haveAhead_ && ahead_.at.bound == bound_) {
        // Measured before the search: the same taps, the same measurement.
        t = std::move(ahead_);
        haveAhead_ = false;
    } else {
        t.taps = tapsOf(p, problem_, interrupt_);
        if (t.taps.empty()) return stop(Status::interrupted);
        t.at = Measurement{reference_.f, bound_};
        if (!measure(&t)) return stop(Status::interrupted);
    }
    const Measured& m = t.measured;
    if (!std::isfinite(m.largest) || !std::isfinite(m.noise)) {
        return stop(Status::belowRounding, "the taps are not finite: the amplitude between or beyond the bands is "
                                           "beyond the range of double precision");
    }
    if (m.largest > kTapsAbove * bound_ && m.noise > kTapsNoise * bound_) {
        // The taps' own rounding holds them above the bound: the best taps
        // measured are the design.
        if (bestMeasured_.taps.empty() || m.largest < bestMeasured_.measured.largest) bestMeasured_ = std::move(t);
        return stop(Status::roundingLevel, amplitudeMessage(bestMeasured_.measured));
    }
    if (m.upper <= allowedError(m)) {
        converged_ = true;
        keepBest(p, largest);
        final_ = std::move(t);
        return false;
    }
    // The taps miss. Their peaks are the next step's candidates: the
    // interpolant's own error, evaluated through weights rounded at every
    // one of thousands of factors, can lie a few hundred units of rounding
    // from the polynomial's, which the taps are, and level its ripples in
    // the wrong places. When that no longer helps, the best taps measured
    // are the design.
    // Where the plain weights' rounding moves the interpolant by more than
    // the tolerance asks (at the point it leaves out), the exchange goes on
    // with exact weights: the polynomial through the nodes misses that
    // point by as much, and the taps' peaks would not level.
    if (!exactWeights_ && kMissedTimes * missedAtDropped(p) > request_.tolerance * std::fabs(p.delta)) {
        exactWeights_ = true;
    }
    candidates_ = m.extrema;
    if (bestMeasured_.taps.empty() || m.largest < bestMeasured_.measured.largest) {
        bestMeasured_ = std::move(t);
    } else {
        ++stalled_;
    }
    if (++measuredRounds_ > kMeasuredRounds || stalled_ >= kStalledRounds) {
        const Measured& b = bestMeasured_.measured;
        // Where the taps' rounding is a good part of what they miss by,
        // double precision is the limit.
        if (b.noise >= kRoundingShare * (b.largest - bound_)) return stop(Status::roundingLevel, amplitudeMessage(b));
        result_.message = message("the taps' error stays %.3g%% above the levelled bound %.6g",
                                  100 * (b.largest / bound_ - 1), problem_.errorOut(bound_));
        return false;
    }
    return true;
}

bool Exchange::exchangeReference() {
    Reference& next = next_;
    if (!pickReference(candidates_, problem_.shape.coefficients + 1, &next)) {
        return stop(Status::tooFewExtrema, message("the error has fewer than the %d alternating extrema the exchange "
                                                   "needs, at iteration %d",
                                                   problem_.shape.coefficients + 1, result_.iterations));
    }
    // Nothing moves: the best the exchange can do.
    if (next.f == reference_.f) return false;
    // Swapped: the reference before keeps its storage for the next one.
    std::swap(reference_, next);
    return true;
}

bool Exchange::crawling(double largest, double delta) {
    const bool still = delta - lastDelta_ <= kStillDelta * delta && largest > kCrawlAbove * delta;
    lastDelta_ = delta;
    crawled_ = still ? crawled_ + 1 : 0;
    return crawled_ >= kCrawlSteps && reseated_ < kReseats && problem_.shape.coefficients >= kCrawlFrom;
}

void Exchange::reseat() {
    std::vector<int32_t> shares(problem_.bands.size(), 0);
    for (int32_t b : reference_.band) ++shares[static_cast<size_t>(b)];
    crawled_ = 0;
    // The same shares again would crawl the same way.
    if (shares == seatedShares_) return;
    Reference seated;
    if (!seatReference(problem_, shares, &seated)) return;
    ++reseated_;
    seatedShares_ = shares;
    reference_ = std::move(seated);
}

bool Exchange::measureBest(Taps* out) {
    out->taps = tapsOf(best_.p, problem_, interrupt_);
    if (out->taps.empty()) return false;
    for (const Extremum& x : best_.extrema) out->at.breaks.push_back(x.f);
    out->at.breaks.insert(out->at.breaks.end(), best_.reference.f.begin(), best_.reference.f.end());
    std::sort(out->at.breaks.begin(), out->at.breaks.end());
    out->at.bound = bound_;
    return measure(out);
}

bool Exchange::measure(Taps* t) {
    t->serial = ++measurements_;
    return measureTaps(problem_, t->taps, t->at, request_.density, interrupt_, measuring_, &t->measured);
}

bool Exchange::describe(const Taps& design, Description* out) {
    // The samples of the last measurement, measured again when they were
    // of other taps.
    if (design.serial != measurements_) {
        Measured again;
        if (!measureTaps(problem_, design.taps, design.at, request_.density, interrupt_, measuring_, &again)) {
            return false;
        }
    }
    *out = describeTaps(problem_, design.taps, measuring_.samples(), design.measured.extrema, best_.reference);
    return true;
}

std::string Exchange::roundingMessage(double delta) const {
    int32_t band = 0;
    for (int32_t k = 1; k < problem_.bandCount(); ++k) {
        if (problem_.largestWeight(k) > problem_.largestWeight(band)) band = k;
    }
    return message("the levelled error %.3g puts the ripple of band %d at %.3g, which double precision does not "
                   "resolve beside the amplitude %.3g",
                   problem_.errorOut(delta), static_cast<int>(band) + 1,
                   problem_.amplitudeOut(std::fabs(delta) / problem_.largestWeight(band)),
                   problem_.amplitudeOut(problem_.largestAmplitude()));
}

std::string Exchange::amplitudeMessage(const Measured& m) const {
    return message(
        "the amplitude reaches up to %.3g between or beyond the bands, where the levelled error is %.3g: the "
        "taps' rounding (%.3g) holds their error above it",
        problem_.amplitudeOut(m.amplitude), problem_.errorOut(bound_), problem_.errorOut(m.noise));
}

// Why there is no design, once the exchange has stopped without one; the
// status stays ok when there is one.
Result Exchange::refusal() const {
    Result r = result_;
    if (r.status == Status::interrupted || r.status == Status::belowRounding) return r;
    if (!std::isfinite(best_.largest)) {
        if (r.status == Status::ok || r.status == Status::roundingLevel) r.status = Status::notFinite;
        return r;
    }
    // A failure once the levelled error is at rounding level: the best taps
    // found are the design, as when the exchange stops there.
    if (r.status == Status::roundingLevel || (r.status != Status::ok && problem_.atRoundingLevel(bound_))) {
        r.status = Status::ok;
        return r;
    }
    if (r.status != Status::ok && r.iterations <= 1) return r;
    r.status = Status::ok;
    return r;
}

Result Exchange::finish() {
    Result r = refusal();
    if (r.status != Status::ok) return r;
    // A failure after the first step still leaves the best design found.
    if (result_.status == Status::roundingLevel || (result_.status != Status::ok && problem_.atRoundingLevel(bound_))) {
        r.status = Status::roundingLevel;
        if (result_.status != Status::roundingLevel) r.message = roundingMessage(bound_);
    } else if (result_.status != Status::ok) {
        r.status = Status::noConvergence;
    }
    Taps design;
    if (converged_) {
        design = std::move(final_);
    } else if (!bestMeasured_.taps.empty()) {
        design = std::move(bestMeasured_);
    } else if (!measureBest(&design)) {
        r.status = Status::interrupted;
        return r;
    }
    // Taps no better than zero taps, or not finite, are no design.
    const Measured& m = design.measured;
    const double zero = problem_.zeroTapsError();
    if (!std::isfinite(m.upper)) {
        Result no;
        no.status = Status::notFinite;
        no.iterations = r.iterations;
        no.message = "the taps of the best polynomial found are not finite in double precision" +
                     (r.message.empty() ? std::string() : " (" + r.message + ")");
        return no;
    }
    if (r.status == Status::roundingLevel && m.upper >= zero) {
        Result no;
        no.status = Status::belowRounding;
        no.iterations = r.iterations;
        no.message = message("the best taps double precision holds have the error %.3g, no better than zero taps "
                             "(%.3g): ",
                             problem_.errorOut(m.upper), problem_.errorOut(zero)) +
                     (r.message.empty() ? amplitudeMessage(m) : r.message);
        return no;
    }
    r.taps = design.taps;
    r.error = m.upper;
    r.delta = bound_;
    r.ripple = m.ripple;
    r.extremal = best_.reference.f;
    r.converged = converged_;
    r.measurement = design.at;
    if (!r.converged && r.status == Status::ok) {
        r.status = Status::noConvergence;
        if (r.message.empty()) {
            r.message = message("no convergence in %d iterations (error %.6g, levelled bound %.6g)", r.iterations,
                                problem_.errorOut(m.upper), problem_.errorOut(bound_));
        }
    }
    if (request_.wantDescription && !describe(design, &r.description)) {
        r.status = Status::interrupted;
        return r;
    }
    double largestTap = 0;
    for (double h : r.taps) largestTap = std::max(largestTap, std::fabs(h));
    const double error = r.error;
    unscale(problem_, &r);
    if (!remeasureRounded(design, &r)) {
        r.status = Status::interrupted;
        return r;
    }
    return outOfRange(std::move(r), largestTap, error);
}

// Taps that fall below the range of normal doubles in the request's units
// lose bits: their own error is measured again, from the taps returned.
bool Exchange::remeasureRounded(const Taps& design, Result* r) {
    std::vector<double> taps(r->taps.size());
    bool exact = true;
    for (size_t k = 0; k < taps.size(); ++k) {
        taps[k] = problem_.amplitudeIn(r->taps[k]);
        exact = exact && taps[k] == design.taps[k];
    }
    if (exact) return true;
    Measured m;
    if (!measureTaps(problem_, taps, design.at, request_.density, interrupt_, measuring_, &m)) return false;
    const double designed = r->error;
    r->error = problem_.errorBoundOut(m.upper);
    r->ripple = m.ripple;
    for (double& x : r->ripple) x = problem_.amplitudeBoundOut(x);
    // What the rounding to subnormals costs is said, with the figures:
    // taps that it makes no better than zero taps are none.
    double largest = 0;
    for (double h : r->taps) largest = std::max(largest, std::fabs(h));
    if (m.upper >= problem_.zeroTapsError()) {
        Result no;
        no.status = Status::belowRounding;
        no.iterations = r->iterations;
        no.message = message("rounded to the subnormals below the range of normal doubles, the taps (the largest "
                             "%.3g) have the error %.3g, no better than zero taps' (%.3g); amplitudes scaled up by a "
                             "power of two give the design scaled up by it",
                             largest, r->error, problem_.errorOut(problem_.zeroTapsError()));
        *r = std::move(no);
    } else if (r->error > (1 + request_.tolerance) * designed) {
        r->status = Status::roundingLevel;
        r->converged = false;
        r->message = message("rounded to the subnormals below the range of normal doubles, the taps (the largest "
                             "%.3g) have the error %.6g where the design's is %.6g",
                             largest, r->error, designed);
    }
    return true;
}

// A design whose taps or error lie beyond the range of doubles in the
// request's units is none: say which, as a mantissa and a power of two.
Result Exchange::outOfRange(Result r, double largestTap, double error) const {
    bool taps = true;
    for (double h : r.taps) taps = taps && std::isfinite(h);
    bool rest = std::isfinite(r.error) && std::isfinite(r.delta);
    for (double x : r.ripple) rest = rest && std::isfinite(x);
    if (taps && rest) return r;
    Result no;
    no.status = Status::notFinite;
    no.iterations = r.iterations;
    int e = 0;
    if (!taps) {
        const double m = std::frexp(largestTap, &e);
        no.message =
            message("the taps reach %.6g * 2^%d, beyond the range of doubles", m, e - problem_.desiredExponent);
    } else {
        const double m = std::frexp(error, &e);
        no.message = message("the weighted error reaches %.6g * 2^%d, beyond the range of doubles (the weights times "
                             "the amplitudes are too large: scaling the weights down by a power of two gives the same "
                             "taps)",
                             m, e - problem_.desiredExponent - problem_.weightExponent);
    }
    return no;
}

}  // namespace remez
