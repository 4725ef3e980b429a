// The smallest order whose design meets given deviations, found by
// designing and checking. Orders that cannot meet them are told cheaply:
// the levelled error of an order's first reference is a lower bound of its
// best error, so where it exceeds the deviation no design is needed. From
// the start, orders are halved until one provably misses, then designed
// upward (past two misses, to a little beyond where their ripples say the
// deviations are met) until one meets every deviation, and narrowed down
// to the smallest that does. A design at rounding level that misses is read by
// its levelled error: above the deviations, the order is too low; at the
// rounding of the amplitude, too high; in between, the rounding of a large
// amplitude between the bands holds its taps above them, and the search
// goes on up while higher orders come nearer to meeting them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/request.h"
#include "engine/shape.h"

namespace remez {

enum class Parity { either, even, odd };

struct OrderSearch {
    Result result;        // the design at the order found
    int32_t order = 0;    // 0 when none up to the limit meets the deviations
    int32_t designs = 0;  // designs made on the way
    int32_t probes = 0;   // orders told to miss by their first reference alone
    bool interrupted = false;
    // Why no order can meet them, when that is known: a parity that forces
    // a zero where the response asks for none (impossible names it, for the
    // smallest order of the parity in impossibleOrder), or deviations below
    // what doubles resolve (status belowRounding, with the message).
    ImpossibleResponse impossible = ImpossibleResponse::none;
    int32_t impossibleOrder = 0;
    Status status = Status::ok;
    std::string message;
};

// The usual estimate for the tightest transition between two bands, from
// their deviations; at least 1.
int32_t estimateOrder(const std::vector<Band>& bands, const std::vector<double>& deviation);

// `request` gives everything but the order and the weights; the weights
// are max(deviation) / deviation, so that the weighted error is at most
// max(deviation) exactly when every band meets its deviation. `start` (0:
// the estimate) begins the search; no order above `limit` is tried. The
// design found has its description when the request asks for one.
OrderSearch minimumOrder(const Request& request, const std::vector<double>& deviation, Parity parity, int32_t start,
                         int32_t limit, const Interrupt& interrupt = {});

}  // namespace remez
