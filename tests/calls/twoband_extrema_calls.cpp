// twoband_extrema(N, E, c1, c2, M, A, V): the worked example and its
// variants, the gateway's conversions, signals whose extremum tests sit on
// the edge of double arithmetic, long grids, and every error.
#include <limits>

#include "call_table.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kTiny = std::numeric_limits<double>::denorm_min();

// Extrema in 2..11 exactly at grid indices 3, 5, 8 and 10.
const std::vector<double> kE = {0, 0.5, 1, 0, -1, -1.0 / 3, 1.0 / 3, 1, 0, -1, -0.25, 0.5};

std::vector<CallArg> args(double n, const std::vector<double>& e, double c1, double c2, double m, size_t work = 9) {
    return {scalarArg(n), rowArg(e), scalarArg(c1), scalarArg(c2), scalarArg(m),
            rowArg(std::vector<double>(work, 7.25)), rowArg(std::vector<double>(work, -2.5))};
}

std::vector<CallArg> exampleWith(size_t position, const CallArg& replacement) {
    std::vector<CallArg> a = args(12, kE, 4, 7, 5);
    a.at(position) = replacement;
    return a;
}

// A ramp of step h: every product (E(i) - E(i-1)) * (E(i) - E(i+1)) is
// -h*h, which for h = 1e-200 underflows to -0 and so passes the test.
std::vector<double> ramp(size_t n, double h) {
    std::vector<double> e(n);
    for (size_t i = 0; i < n; ++i) e[i] = static_cast<double>(i) * h;
    return e;
}

}  // namespace

std::vector<CallCase> pluginCalls() {
    std::vector<CallCase> c;
    c.push_back({"worked example M = 5", 2, args(12, kE, 4, 7, 5)});
    c.push_back({"worked example M = 6, slot 3 unwritten", 2, args(12, kE, 4, 7, 6)});
    c.push_back({"worked example M = 4", 2, args(12, kE, 4, 7, 4)});
    c.push_back({"one output", 1, args(12, kE, 4, 7, 5)});
    c.push_back({"no outputs requested", 0, args(12, kE, 4, 7, 5)});
    c.push_back({"index inputs truncate toward zero", 2, args(12.9, kE, 4.99, 7.5, 5.2)});
    c.push_back({"c1 = -0.5 acts as 0", 2, args(12, kE, -0.5, 2, 5)});
    c.push_back({"c2 >= N: no backward scan", 2, args(12, kE, 4, 12, 6)});
    c.push_back({"overlapping ranges", 2, args(12, kE, 9, 2, 8)});
    c.push_back({"N = 2", 2, args(2, {1.5, -2.5}, 0, 2, 3)});
    c.push_back({"scalar classes, 1x3 scalar, extra inputs", 2,
                 {arrayArg(HostClass::int32Class, 1, 3, {12, 99, 99}), rowArg(kE),
                  arrayArg(HostClass::singleClass, 1, 1, {4.5}), rowArg({7, -1, -1}),
                  rowArg({5.7, 1, 1}), rowArg(std::vector<double>(6, 0)),
                  rowArg(std::vector<double>(6, 0)), scalarArg(123), rowArg({1, 2, 3})}});
    c.push_back({"logical M = 1 is out of range", 2,
                 exampleWith(4, arrayArg(HostClass::logicalClass, 1, 1, {1}))});
    c.push_back({"column and matrix arrays", 2,
                 {scalarArg(12), arrayArg(HostClass::doubleClass, 12, 1, kE), scalarArg(4), scalarArg(7),
                  scalarArg(5), arrayArg(HostClass::doubleClass, 3, 3, std::vector<double>(9, 1)),
                  arrayArg(HostClass::doubleClass, 6, 1, std::vector<double>(6, 2))}});
    c.push_back({"one array as both work arrays", 2,
                 {scalarArg(12), rowArg(kE), scalarArg(4), scalarArg(7), scalarArg(6),
                  rowArg({5, 5, 5, 5, 5, 5, 5}), sameArg(5)}});
    c.push_back({"flat stretch, NaN, infinities, signed zeros", 2,
                 args(14, {0, 0, 0, 1, kNaN, 1, kInf, 2, -kInf, -0.0, 0.0, -0.0, 3, kNaN}, 11, 2, 16, 17)});
    c.push_back({"underflowing extremum products", 2, args(12, ramp(12, 1e-200), 4, 2, 12, 13)});
    c.push_back({"products of subnormal differences", 2,
                 args(10, {0, kTiny, 0, -kTiny, 2 * kTiny, kTiny, 1e-308, -1e-308, 0, kTiny}, 4, 2, 10, 11)});
    c.push_back({"random signal, long grid", 2,
                 args(2001, pseudoRandomRow(2001, 1), 900, 1100, 1300, 1301)});
    c.push_back({"random signal, backward range runs short", 2,
                 args(3001, pseudoRandomRow(3001, 2), 30, 2990, 200, 201)});
    c.push_back({"large N", 2, args(1000003, pseudoRandomRow(1000003, 3), 10, 999990, 40, 41)});

    // Every error, with its identifier and message.
    std::vector<CallArg> six = args(12, kE, 4, 7, 5);
    six.pop_back();
    c.push_back({"six inputs", 2, six});
    c.push_back({"no inputs", 1, {}});
    c.push_back({"three outputs", 3, args(12, kE, 4, 7, 5)});
    c.push_back({"empty N", 2, exampleWith(0, rowArg({}))});
    c.push_back({"complex M", 2, exampleWith(4, arrayArg(HostClass::doubleClass, 1, 1, {5}, true))});
    c.push_back({"char c1", 2, exampleWith(2, arrayArg(HostClass::charClass, 1, 1, {52}))});
    c.push_back({"cell c2", 2, exampleWith(3, arrayArg(HostClass::cellClass, 1, 1, {}))});
    c.push_back({"sparse N", 2, exampleWith(0, arrayArg(HostClass::doubleClass, 1, 1, {12}, false, true))});
    c.push_back({"NaN N", 2, args(kNaN, kE, 4, 7, 5)});
    c.push_back({"infinite c2", 2, args(12, kE, 4, kInf, 5)});
    c.push_back({"M beyond int32", 2, args(12, kE, 4, 7, 2147483648.0)});
    c.push_back({"c1 below int32", 2, args(12, kE, -2147483649.0, 7, 5)});
    c.push_back({"single E", 2, exampleWith(1, arrayArg(HostClass::singleClass, 1, 12, kE))});
    c.push_back({"int32 A", 2, exampleWith(5, arrayArg(HostClass::int32Class, 1, 9, {}))});
    c.push_back({"sparse A", 2, exampleWith(5, arrayArg(HostClass::doubleClass, 1, 9, {}, false, true))});
    c.push_back({"complex V", 2, exampleWith(6, arrayArg(HostClass::doubleClass, 1, 9, {}, true))});
    c.push_back({"N = 1", 2, args(1, kE, -1, 7, 5)});
    c.push_back({"E shorter than N", 2, args(13, kE, 4, 7, 5)});
    c.push_back({"c1 = N - 1", 2, args(12, kE, 11, 7, 5)});
    c.push_back({"c2 = 1", 2, args(12, kE, 4, 1, 5)});
    c.push_back({"M = 1", 2, args(12, kE, 4, 7, 1)});
    c.push_back({"M = INT32_MAX", 2, args(12, kE, 4, 7, 2147483647.0)});
    c.push_back({"A shorter than M + 1", 2, exampleWith(5, rowArg(std::vector<double>(5, 0)))});
    c.push_back({"V shorter than M + 1", 2, exampleWith(6, rowArg(std::vector<double>(5, 0)))});
    c.push_back({"forward scan leaves no free slot", 2, args(12, kE, 10, 7, 5)});
    return c;
}
