// cosine_interp(X, W, Y, M, n). Its rows depend on the platform's cos, so
// calls that evaluate a cosine are compared with evalCosineLagrange run in
// the same process; calls whose rows need no cosine (no node, one node, no
// evaluation point) and every error are compared across builds.
#include <cmath>
#include <cstdint>
#include <limits>

#include "call_table.h"
#include "interp/cosine_lagrange.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kTiny = std::numeric_limits<double>::denorm_min();

int32_t count(const std::vector<double>& input) { return static_cast<int32_t>(std::trunc(input.at(0))); }

std::vector<std::vector<double>> inProcessCore(const std::vector<std::vector<double>>& in) {
    const int32_t m = count(in.at(3));
    std::vector<double> r(static_cast<size_t>(m));
    evalCosineLagrange(in.at(0).data(), m, in.at(1).data(), in.at(2).data(), count(in.at(4)), r.data());
    return {r};
}

std::vector<CallArg> args(const std::vector<double>& x, const std::vector<double>& w, const std::vector<double>& y,
                          double m, double n) {
    return {rowArg(x), rowArg(w), rowArg(y), scalarArg(m), scalarArg(n)};
}

// Angles in [0, 4) from the shared pseudo-random rows.
std::vector<double> angles(size_t length, uint32_t seed) {
    std::vector<double> a = pseudoRandomRow(length, seed);
    for (double& x : a) x = std::fabs(x) / 512.0;
    return a;
}

const std::vector<double> kX = {0.0, 0.3, 0.75, 1.5, 2.25, 3.0, 3.1415926};
const std::vector<double> kW = {0.2, 0.9, 1.7, 2.6, 3.05};
const std::vector<double> kY = {1.0, -0.5, 0.25, -1.0, 2.0};

}  // namespace

std::vector<CallCase> pluginCalls() {
    std::vector<CallCase> c;
    auto withCore = [&c](const char* name, int nlhs, std::vector<CallArg> a) {
        c.push_back({name, nlhs, a, inProcessCore});
    };
    withCore("seven angles, five nodes", 1, args(kX, kW, kY, 7, 5));
    withCore("angles on the nodes", 1, args(kW, kW, kY, 5, 5));
    withCore("counts truncate, prefixes only", 1, args(kX, kW, kY, 4.9, 3.2));
    withCore("no outputs requested", 0, args(kX, kW, kY, 7, 5));
    withCore("repeated and negated nodes", 1, args(kX, {0.5, -0.5, 0.5, 1.0}, {1, 2, 3, 4}, 7, 4));
    withCore("special angles and values", 1,
             args({kNaN, kInf, -kInf, -0.0, kTiny, 1e-9, 1e300}, {0.0, 1e-9, 2.0, kTiny},
                  {kNaN, 1e308, -0.0, 3 * kTiny}, 7, 4));
    withCore("many angles, many nodes", 1, args(angles(2000, 11), angles(40, 12), pseudoRandomRow(40, 13), 2000, 40));
    withCore("column and matrix inputs", 1,
             {arrayArg(HostClass::doubleClass, 7, 1, kX), arrayArg(HostClass::doubleClass, 5, 1, kW),
              arrayArg(HostClass::doubleClass, 1, 5, kY), arrayArg(HostClass::int32Class, 1, 1, {7}),
              arrayArg(HostClass::singleClass, 1, 2, {5, 9}), scalarArg(123)});

    // Rows without a cosine in them.
    c.push_back({"one node gives its value", 1, args(kX, {1.0}, {-3.75}, 7, 1)});
    c.push_back({"no node gives +0", 1, args(kX, {}, {}, 7, 0)});
    c.push_back({"negative n gives +0", 1, args(kX, {}, {}, 7, -3)});
    c.push_back({"M = 0 gives a 1x0 row and reads no node", 1, args({}, {}, {}, 0, 5)});

    c.push_back({"four inputs", 1, {rowArg(kX), rowArg(kW), rowArg(kY), scalarArg(7)}});
    c.push_back({"two outputs", 2, args(kX, kW, kY, 7, 5)});
    c.push_back({"single X", 1,
                 {arrayArg(HostClass::singleClass, 1, 7, kX), rowArg(kW), rowArg(kY), scalarArg(7), scalarArg(5)}});
    c.push_back({"complex W",
                 1,
                 {rowArg(kX), arrayArg(HostClass::doubleClass, 1, 5, kW, true), rowArg(kY), scalarArg(7),
                  scalarArg(5)}});
    c.push_back({"sparse Y",
                 1,
                 {rowArg(kX), rowArg(kW), arrayArg(HostClass::doubleClass, 1, 5, kY, false, true), scalarArg(7),
                  scalarArg(5)}});
    c.push_back({"logical X",
                 1,
                 {arrayArg(HostClass::logicalClass, 1, 7, {1, 0, 1, 0, 1, 0, 1}), rowArg(kW), rowArg(kY),
                  scalarArg(7), scalarArg(5)}});
    c.push_back({"empty M", 1, {rowArg(kX), rowArg(kW), rowArg(kY), rowArg({}), scalarArg(5)}});
    c.push_back({"char n",
                 1,
                 {rowArg(kX), rowArg(kW), rowArg(kY), scalarArg(7), arrayArg(HostClass::charClass, 1, 1, {53})}});
    c.push_back({"NaN M", 1, args(kX, kW, kY, kNaN, 5)});
    c.push_back({"n beyond int32", 1, args(kX, kW, kY, 7, 4294967296.0)});
    c.push_back({"negative M", 1, args(kX, kW, kY, -1, 5)});
    c.push_back({"X shorter than M", 1, args(kX, kW, kY, 8, 5)});
    c.push_back({"W shorter than n", 1, args(kX, kW, kY, 7, 6)});
    c.push_back({"Y shorter than n", 1, args(kX, kW, {1, 2, 3, 4}, 7, 5)});
    return c;
}
