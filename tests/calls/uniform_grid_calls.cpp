// uniform_grid(a, b, n): running sums of many lengths and spans, the ends
// that IEEE arithmetic makes special, the gateway's conversions, and every
// error.
#include <cstdint>
#include <cstring>
#include <limits>

#include "call_table.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kMax = std::numeric_limits<double>::max();
const double kTiny = std::numeric_limits<double>::denorm_min();

std::vector<CallArg> args(double a, double b, double n) { return {scalarArg(a), scalarArg(b), scalarArg(n)}; }

double fromBits(uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

}  // namespace

std::vector<CallCase> pluginCalls() {
    std::vector<CallCase> c;
    c.push_back({"0 to 1 in 11 points", 1, args(0, 1, 11)});
    c.push_back({"0 to 1 in 10 points", 1, args(0, 1, 10)});
    c.push_back({"-1 to 1 in 7 points", 1, args(-1, 1, 7)});
    c.push_back({"descending, 3.7 to -2.1 in 23 points", 1, args(3.7, -2.1, 23)});
    c.push_back({"0 to kGridPi-like 3.1415926 in 1001 points", 1, args(0, 3.1415926, 1001)});
    c.push_back({"random ends, 4097 points", 1, args(-1234.5678, 98765.4321, 4097)});
    c.push_back({"equal ends", 1, args(2.5, 2.5, 5)});
    c.push_back({"n = 2", 1, args(0.1, 0.7, 2)});
    c.push_back({"n = 1 gives b", 1, args(0.1, 0.7, 1)});
    c.push_back({"n = 0 gives a 1x0 row", 1, args(0.1, 0.7, 0)});
    c.push_back({"no outputs requested", 0, args(0, 1, 4)});
    c.push_back({"truncated n 5.9, -0.5 acts as 0", 1, args(0, 1, 5.9)});
    c.push_back({"n = -0.5 acts as 0", 1, args(0, 1, -0.5)});
    c.push_back({"span overflows", 1, args(-kMax, kMax, 5)});
    c.push_back({"subnormal ends", 1, args(kTiny, 9 * kTiny, 5)});
    c.push_back({"signed zeros", 1, args(-0.0, -0.0, 3)});
    c.push_back({"-Inf to Inf", 1, args(-kInf, kInf, 4)});
    c.push_back({"NaN end", 1, args(kNaN, 1, 4)});
    c.push_back({"NaN payload end", 1, args(fromBits(0x7ff8000000012345ull), 1, 3)});
    c.push_back({"scalar classes, 1x3 scalar, extra inputs", 1,
                 {arrayArg(HostClass::singleClass, 1, 1, {0.1}), arrayArg(HostClass::int32Class, 1, 3, {7, 1, 1}),
                  arrayArg(HostClass::logicalClass, 1, 1, {1}), rowArg({5, 6}), scalarArg(9)}});
    c.push_back({"large n", 1, args(-1, 1, 100001)});

    c.push_back({"two inputs", 1, {scalarArg(0), scalarArg(1)}});
    c.push_back({"two outputs", 2, args(0, 1, 3)});
    c.push_back({"empty a", 1, {rowArg({}), scalarArg(1), scalarArg(3)}});
    c.push_back({"complex b", 1, {scalarArg(0), arrayArg(HostClass::doubleClass, 1, 1, {1}, true), scalarArg(3)}});
    c.push_back({"sparse n", 1, {scalarArg(0), scalarArg(1), arrayArg(HostClass::doubleClass, 1, 1, {3}, false, true)}});
    c.push_back({"cell a", 1, {arrayArg(HostClass::cellClass, 1, 1, {}), scalarArg(1), scalarArg(3)}});
    c.push_back({"char n", 1, {scalarArg(0), scalarArg(1), arrayArg(HostClass::charClass, 1, 1, {51})}});
    c.push_back({"NaN n", 1, args(0, 1, kNaN)});
    c.push_back({"infinite n", 1, args(0, 1, -kInf)});
    c.push_back({"n beyond int32", 1, args(0, 1, 2147483648.0)});
    c.push_back({"negative n", 1, args(0, 1, -1)});
    return c;
}
