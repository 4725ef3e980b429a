// centrefill_extrema(N, E, c1, x3, x4, c2, M, d0, u0, A, V): the worked
// example and its variants, inputs without effect, repeated points, long
// signals, and every error including those that depend on E.
#include <limits>

#include "call_table.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Local extrema in 2..19 exactly at 3, 6, 9, 12, 15 and 18.
const std::vector<double> kE =
    piecewiseLinear({{1, 0}, {3, 1}, {6, -1}, {9, 1}, {12, -1}, {15, 1}, {18, -1}, {20, 0.5}});

struct Args {
    double n = 20, c1 = 4, x3 = 0.25, x4 = -8, c2 = 15, m = 6, d0 = 10, u0 = 11;
    std::vector<double> e = kE;
    size_t work = 9;  // at least
};

// Work arrays of M + 1 elements, or more when the call asks for them.
size_t workLength(const Args& x) {
    const bool usable = x.m >= 0 && x.m < 1e6;
    return usable && static_cast<size_t>(x.m) + 1 > x.work ? static_cast<size_t>(x.m) + 1 : x.work;
}

std::vector<CallArg> args(const Args& x) {
    const size_t work = workLength(x);
    return {scalarArg(x.n),  rowArg(x.e),     scalarArg(x.c1), scalarArg(x.x3),
            scalarArg(x.x4), scalarArg(x.c2), scalarArg(x.m),  scalarArg(x.d0),
            scalarArg(x.u0), rowArg(std::vector<double>(work, 7.25)),
            rowArg(std::vector<double>(work, -2.5))};
}

template <typename Change>
std::vector<CallArg> argsWith(Change change) {
    Args x;
    change(x);
    return args(x);
}

std::vector<CallArg> exampleWith(size_t position, const CallArg& replacement) {
    std::vector<CallArg> a = args(Args{});
    a.at(position) = replacement;
    return a;
}

}  // namespace

std::vector<CallCase> pluginCalls() {
    std::vector<CallCase> c;
    c.push_back({"worked example", 2, args(Args{})});
    c.push_back({"one output", 1, args(Args{})});
    c.push_back({"no outputs requested", 0, args(Args{})});
    c.push_back({"x3 and x4 NaN and infinite", 2, argsWith([](Args& x) { x.x3 = kNaN; x.x4 = -kInf; })});
    c.push_back({"x3 int32, x4 logical, extra inputs", 2, [] {
                     std::vector<CallArg> a = args(Args{});
                     a[3] = arrayArg(HostClass::int32Class, 1, 2, {-5, 5});
                     a[4] = arrayArg(HostClass::logicalClass, 1, 1, {0});
                     a.push_back(scalarArg(1));
                     return a;
                 }()});
    c.push_back({"index inputs truncate toward zero", 2,
                 argsWith([](Args& x) { x.n = 20.7; x.c1 = 4.9; x.c2 = 15.99; x.m = 6.5; x.d0 = 10.1; x.u0 = 11.8; })});
    c.push_back({"c1 <= 0: no forward scan", 2, argsWith([](Args& x) { x.c1 = -0.5; })});
    c.push_back({"c2 > N: no backward scan", 2, argsWith([](Args& x) { x.c2 = 21; })});
    c.push_back({"K0 = M", 2, argsWith([](Args& x) { x.m = 3; })});
    c.push_back({"M = 1 with an empty start set", 2, argsWith([](Args& x) { x.c1 = 0; x.c2 = 21; x.m = 1; })});
    c.push_back({"d0 = u0 on an extremum", 2, argsWith([](Args& x) { x.d0 = 12; x.u0 = 12; x.m = 8; })});
    c.push_back({"constant E", 2, argsWith([](Args& x) { x.e = std::vector<double>(20, 0.75); x.m = 12; })});
    c.push_back({"NaN and infinities in E", 2, argsWith([](Args& x) {
                     x.e[5] = kNaN;
                     x.e[13] = kInf;
                     x.e[16] = -kInf;
                 })});
    c.push_back({"one array as both work arrays", 2, [] {
                     std::vector<CallArg> a = args(Args{});
                     a[10] = sameArg(9);
                     return a;
                 }()});
    c.push_back({"random signal, long grid", 2, argsWith([](Args& x) {
                     x.n = 4001;
                     x.e = pseudoRandomRow(4001, 21);
                     x.c1 = 150;
                     x.c2 = 3850;
                     x.m = 700;
                     x.d0 = 2000;
                     x.u0 = 2001;
                 })});

    Args tenInputs;
    std::vector<CallArg> ten = args(tenInputs);
    ten.pop_back();
    c.push_back({"ten inputs", 2, ten});
    c.push_back({"three outputs", 3, args(Args{})});
    c.push_back({"cell x3", 2, exampleWith(3, arrayArg(HostClass::cellClass, 1, 1, {}))});
    c.push_back({"empty x4", 2, exampleWith(4, rowArg({}))});
    c.push_back({"complex E", 2, exampleWith(1, arrayArg(HostClass::doubleClass, 1, 20, kE, true))});
    c.push_back({"NaN N", 2, argsWith([](Args& x) { x.n = kNaN; })});
    c.push_back({"u0 beyond int32", 2, argsWith([](Args& x) { x.u0 = 2147483648.0; })});
    c.push_back({"N = 2", 2, argsWith([](Args& x) { x.n = 2; x.c1 = 0; x.d0 = x.u0 = 2; })});
    c.push_back({"E shorter than N", 2, argsWith([](Args& x) { x.n = 21; })});
    c.push_back({"c1 = N - 1", 2, argsWith([](Args& x) { x.c1 = 19; })});
    c.push_back({"c2 = 2", 2, argsWith([](Args& x) { x.c2 = 2; })});
    c.push_back({"M = 0", 2, argsWith([](Args& x) { x.m = 0; })});
    c.push_back({"d0 = 1", 2, argsWith([](Args& x) { x.d0 = 1; })});
    c.push_back({"u0 = N", 2, argsWith([](Args& x) { x.u0 = 20; })});
    c.push_back({"A shorter than M + 1", 2, exampleWith(9, rowArg(std::vector<double>(6, 0)))});
    c.push_back({"V shorter than M + 1", 2, exampleWith(10, rowArg(std::vector<double>(6, 0)))});
    c.push_back({"K0 = M + 1: the set is full before the centre-out scan", 2, argsWith([](Args& x) { x.m = 2; })});
    c.push_back({"scans collect more than M + 1 points", 2, argsWith([](Args& x) { x.m = 1; })});
    c.push_back({"centre-out scan leaves the grid", 2, argsWith([](Args& x) { x.m = 14; })});
    return c;
}
