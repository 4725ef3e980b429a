// The exchange of one design. From a first reference each step solves the
// reference for its polynomial and levelled error, finds every local
// extremum of its error on the bands (between the points of the reference,
// so that the samples follow the ripples) and takes r + 1 alternating
// extrema as the next reference. Once the error is levelled on the bands,
// the taps are made and their own error measured: taps that meet the
// levelled bound end the exchange; when they miss it, their peaks are the
// next step's candidates. A step after one that was all but levelled
// measures its taps before its search, which it skips when they meet the
// bound. finish() turns what the exchange holds into the result.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/barycentric.h"
#include "engine/measurement.h"
#include "engine/problem.h"
#include "engine/reference.h"
#include "engine/request.h"
#include "engine/search.h"

namespace remez {

class Exchange {
public:
    Exchange(const Problem& problem, const Request& request, const Interrupt& interrupt, Reference first);
    // One iteration; false when the exchange has stopped: converged, out of
    // iterations, failed, interrupted, or with nothing left to move.
    bool step();
    // The design, or why there is none.
    Result finish();

private:
    // A polynomial with the extrema of its error.
    struct Candidate {
        Interpolant p;
        Reference reference;
        std::vector<Extremum> extrema;
        double largest = std::numeric_limits<double>::infinity();
    };
    // Taps with their measured error and where it was measured.
    struct Taps {
        std::vector<double> taps;
        Measured measured;
        Measurement at;
        int serial = 0;  // which measurement of the exchange this is
    };

    // Records why the exchange stops; false, for step() to return.
    bool stop(Status status, std::string message = {});
    bool solve(Interpolant* p);
    // The rounding level of the interpolant's error: the larger of its
    // estimate and what it misses the dropped reference point by.
    double interpolantNoise(const Interpolant& p) const;
    // What the interpolant misses the levelled value by at the reference
    // point it leaves out.
    double missedAtDropped(const Interpolant& p) const;
    void keepBest(const Interpolant& p, double largest);
    void adjustSearch(double largest, double delta);
    // The taps of a polynomial levelled on the bands, measured: false when
    // the exchange stops (the taps converged, or cannot), true when it goes
    // on with the taps' peaks as its candidates.
    bool checkTaps(const Interpolant& p, double largest);
    // The taps of this step's polynomial made and measured before its
    // search, where the step before was close enough to levelled that this
    // one all but surely is: true when they converged (the exchange stops),
    // false when the step goes on as usual, the measurement kept for
    // checkTaps.
    bool convergedAhead(const Interpolant& p, double delta);
    // Whether measured taps meet the levelled bound, by checkTaps' tests.
    bool meetBound(const Measured& m) const;
    // The taps' own test: their error, as err reports it, within the
    // request's tolerance of the bound, or within their own rounding of it
    // where that is more.
    double allowedError(const Measured& m) const;
    bool exchangeReference();
    // Whether the exchange crawls: the levelled error all but still while the
    // error stays well above it; then the reference is placed anew.
    bool crawling(double largest, double delta);
    void reseat();
    // The taps of the best polynomial, measured between its reference and
    // every extremum its search saw; false if interrupted.
    bool measureBest(Taps* out);
    bool measure(Taps* t);
    // The description of the design's error; false if interrupted.
    bool describe(const Taps& design, Description* out);
    Result refusal() const;
    Result outOfRange(Result r, double largestTap, double error) const;
    bool remeasureRounded(const Taps& design, Result* r);
    std::string roundingMessage(double delta) const;
    std::string amplitudeMessage(const Measured& m) const;

    const Problem& problem_;
    const Request& request_;
    const Interrupt& interrupt_;
    Result result_;
    Reference reference_;
    Reference next_;  // the next step's reference, in storage kept from step to step
    SearchOptions options_;
    ExtremumSearch search_;
    ExtremumSearch measuring_;
    std::vector<Extremum> candidates_;
    Candidate best_;
    Interpolant current_;                // the polynomial of the current step
    double bound_ = 0;                   // the largest levelled error: a lower bound of the best error
    int lowRounds_ = 0;                  // steps whose levelled error was at rounding level
    int measuredRounds_ = 0;             // times the taps' error sent the exchange back
    int stalled_ = 0;                    // of those, times the taps did not improve
    double lastDelta_ = 0;               // the levelled error of the step before
    int crawled_ = 0;                    // steps in a row that crawled
    int reseated_ = 0;                   // times the reference was placed anew
    std::vector<int32_t> seatedShares_;  // the points per band it was last placed with
    bool exactWeights_ = false;          // the barycentric weights taken exactly (barycentricWeights)
    bool converged_ = false;
    Taps final_;            // the converged taps
    Taps bestMeasured_;     // the best taps measured, when none converged
    int measurements_ = 0;  // taps measured so far (measuring_ holds the last one's samples)
    // How far the last step's error was above its levelled value, relative
    // to it, where that step went on to exchange its reference without
    // making taps; infinite otherwise.
    double lastExcess_ = std::numeric_limits<double>::infinity();
    Taps ahead_;              // the taps of this step measured before its search
    bool haveAhead_ = false;  // whether ahead_ holds them
};

}  // namespace remez
