// edgeset_extrema(N, E, e1, e2, e3, e4, M, d0, u0, p1, x10, p3, A, V): the
// worked example and its variants, the caps, edge points on the grid ends,
// repeated points, long signals, and every error including those that
// depend on E.
#include <limits>

#include "call_table.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// E(i) repeats 0, 1, 0, -1 from i = 1: the local extrema are the even indices.
std::vector<double> wave(size_t n) {
    const double pattern[4] = {0, 1, 0, -1};
    std::vector<double> e(n);
    for (size_t i = 0; i < n; ++i) e[i] = pattern[i % 4];
    return e;
}

struct Args {
    double n = 21, e1 = 7, e2 = 9, e3 = 13, e4 = 15, m = 10, d0 = 11, u0 = 12, p1 = 3, x10 = 0.5, p3 = 3;
    std::vector<double> e = wave(21);
    size_t work = 12;  // at least
};

// Work arrays of M + 1 elements, or more when the call asks for them.
size_t workLength(const Args& x) {
    const bool usable = x.m >= 0 && x.m < 1e6;
    return usable && static_cast<size_t>(x.m) + 1 > x.work ? static_cast<size_t>(x.m) + 1 : x.work;
}

std::vector<CallArg> args(const Args& x) {
    const size_t work = workLength(x);
    return {scalarArg(x.n),  rowArg(x.e),      scalarArg(x.e1), scalarArg(x.e2), scalarArg(x.e3),
            scalarArg(x.e4), scalarArg(x.m),   scalarArg(x.d0), scalarArg(x.u0), scalarArg(x.p1),
            scalarArg(x.x10), scalarArg(x.p3), rowArg(std::vector<double>(work, 7.25)),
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
    c.push_back({"x10 NaN", 2, argsWith([](Args& x) { x.x10 = kNaN; })});
    c.push_back({"x10 single 1x4, extra inputs", 2, [] {
                     std::vector<CallArg> a = args(Args{});
                     a[10] = arrayArg(HostClass::singleClass, 1, 4, {1, 2, 3, 4});
                     a.push_back(rowArg({9, 9}));
                     return a;
                 }()});
    c.push_back({"index inputs truncate toward zero", 2, argsWith([](Args& x) {
                     x.n = 21.9;
                     x.e1 = 7.5;
                     x.e4 = 15.2;
                     x.m = 10.99;
                     x.p1 = 3.7;
                     x.p3 = 3.1;
                 })});
    c.push_back({"p1 <= 1: forward scan uncapped", 2, argsWith([](Args& x) { x.p1 = 1; x.m = 14; })});
    c.push_back({"p1 = 2", 2, argsWith([](Args& x) { x.p1 = 2; })});
    c.push_back({"backward cap at or below the count", 2, argsWith([](Args& x) { x.p3 = 2; x.m = 12; })});
    c.push_back({"e1 <= 2 takes slot 0", 2, argsWith([](Args& x) { x.e1 = 2; })});
    c.push_back({"edge indices 1 and N", 2, argsWith([](Args& x) { x.e2 = 1; x.e3 = 21; })});
    c.push_back({"edge index N where gridAngle(N, N) is above kGridPi", 2, argsWith([](Args& x) {
                     x.n = 22;
                     x.e = wave(22);
                     x.e3 = 22;
                 })});
    c.push_back({"backward range reaches e4 - 2, e4 an extremum", 2,
                 argsWith([](Args& x) { x.e4 = 16; x.p3 = 20; x.m = 14; })});
    c.push_back({"d0 = u0 on an extremum", 2, argsWith([](Args& x) { x.d0 = 12; x.u0 = 12; })});
    c.push_back({"K0 = M", 2, argsWith([](Args& x) { x.m = 7; })});
    c.push_back({"constant E", 2, argsWith([](Args& x) { x.e = std::vector<double>(21, -1.5); })});
    c.push_back({"NaN and infinities in E", 2, argsWith([](Args& x) {
                     x.e[3] = kNaN;
                     x.e[11] = kInf;
                     x.e[18] = -kInf;
                 })});
    c.push_back({"random signal, long grid", 2, argsWith([](Args& x) {
                     x.n = 4001;
                     x.e = pseudoRandomRow(4001, 31);
                     x.e1 = 300;
                     x.e2 = 1200;
                     x.e3 = 2500;
                     x.e4 = 3700;
                     x.p1 = 120;
                     x.p3 = 90;
                     x.m = 600;
                     x.d0 = 2000;
                     x.u0 = 2001;
                 })});

    std::vector<CallArg> thirteen = args(Args{});
    thirteen.pop_back();
    c.push_back({"thirteen inputs", 2, thirteen});
    c.push_back({"three outputs", 3, args(Args{})});
    c.push_back({"cell x10", 2, exampleWith(10, arrayArg(HostClass::cellClass, 1, 1, {}))});
    c.push_back({"char p1", 2, exampleWith(9, arrayArg(HostClass::charClass, 1, 1, {51}))});
    c.push_back({"sparse V", 2, exampleWith(13, arrayArg(HostClass::doubleClass, 1, 12, {}, false, true))});
    c.push_back({"infinite e2", 2, argsWith([](Args& x) { x.e2 = kInf; })});
    c.push_back({"p3 below int32", 2, argsWith([](Args& x) { x.p3 = -2147483649.0; })});
    c.push_back({"N = 3", 2, argsWith([](Args& x) { x.n = 3; x.e1 = x.e2 = x.e3 = x.e4 = 3; x.d0 = x.u0 = 2; })});
    c.push_back({"E shorter than N", 2, argsWith([](Args& x) { x.n = 22; })});
    c.push_back({"e1 = 0", 2, argsWith([](Args& x) { x.e1 = 0; })});
    c.push_back({"e3 = N + 1", 2, argsWith([](Args& x) { x.e3 = 22; })});
    c.push_back({"e4 = 3", 2, argsWith([](Args& x) { x.e4 = 3; })});
    c.push_back({"M = 0", 2, argsWith([](Args& x) { x.m = 0; })});
    c.push_back({"d0 = N", 2, argsWith([](Args& x) { x.d0 = 21; })});
    c.push_back({"p1 = INT32_MIN", 2, argsWith([](Args& x) { x.p1 = -2147483648.0; })});
    c.push_back({"p1 + p3 - 2 beyond int32", 2, argsWith([](Args& x) { x.p1 = 2147483647.0; x.p3 = 5; })});
    c.push_back({"A shorter than M + 1", 2, exampleWith(12, rowArg(std::vector<double>(10, 0)))});
    c.push_back({"set overfull before the centre-out scan", 2, argsWith([](Args& x) { x.m = 5; })});
    c.push_back({"centre-out scan leaves the grid", 2, argsWith([](Args& x) { x.m = 18; })});
    return c;
}
