// A table of calls of one plug-in through the stand-in host. The same table
// runs in a native build and in the Windows builds under Wine; the driver
// prints every outcome bit for bit, so the printouts must be identical.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

// One input: an array to make, or the array at an earlier position again.
struct CallArg {
    HostArrayDesc desc;
    int sameAs = -1;
};

CallArg scalarArg(double value);
CallArg rowArg(const std::vector<double>& values);
CallArg arrayArg(HostClass cls, size_t rows, size_t columns, const std::vector<double>& values,
                 bool complex = false, bool sparse = false);
CallArg sameArg(int position);

// Rows computed in this process by the numeric core from the input values,
// for results that depend on the platform's cos: outputs are compared with
// them instead of being printed.
typedef std::vector<std::vector<double>> (*CoreReference)(const std::vector<std::vector<double>>& inputs);

struct CallCase {
    std::string name;
    int nlhs;
    std::vector<CallArg> args;
    CoreReference reference = nullptr;
};

// The plug-in's table: <plugin>_calls.cpp defines it, or generic_calls.cpp
// for a plug-in that has no table of its own yet.
std::vector<CallCase> pluginCalls();

// Deterministic test signals, the same on every platform: values k/2^20 of
// a 32-bit linear congruential sequence, in [-2048, 2048).
std::vector<double> pseudoRandomRow(size_t length, uint32_t seed);

// E(1..n) running linearly between values at the given grid indices (the
// first knot at 1, the last at n), so that the local extrema in 2..n-1 sit
// exactly at the inner knots where the slope changes sign.
struct Knot {
    int index;
    double value;
};
std::vector<double> piecewiseLinear(const std::vector<Knot>& knots);
