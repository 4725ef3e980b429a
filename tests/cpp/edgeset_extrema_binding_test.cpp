#include <limits>
#include <vector>

#include "binding_support.h"
#include "extrema/grid.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The worked example's signal: E(i) repeats 0, 1, 0, -1 from i = 1, N = 21.
const std::vector<double> kE = {0, 1, 0, -1, 0, 1, 0, -1, 0, 1, 0, -1, 0, 1, 0, -1, 0, 1, 0, -1, 0};

// Inputs as doubles; the work arrays hold 13 elements of entry contents.
struct Args {
    double n = 21, e1 = 7, e2 = 9, e3 = 13, e4 = 15, m = 10, d0 = 11, u0 = 12, p1 = 3, x10 = 0, p3 = 3;
    std::vector<double> e = kE;
    std::vector<double> a = std::vector<double>(13, 11.0);
    std::vector<double> v = std::vector<double>(13, 22.0);
};

void addAll(MexCall& call, const Args& x) {
    call.scalar(x.n).row(x.e).scalar(x.e1).scalar(x.e2).scalar(x.e3).scalar(x.e4).scalar(x.m).scalar(x.d0);
    call.scalar(x.u0).scalar(x.p1).scalar(x.x10).scalar(x.p3).row(x.a).row(x.v);
}

std::vector<double> workedAngles() {
    std::vector<double> a = {0.0};
    for (int i : {2, 4, 7, 9, 10, 12, 13, 15, 20}) a.push_back(gridAngle(i, 21));
    a.push_back(kGridPi);
    return a;
}
const std::vector<double> kWorkedValues = {1, -1, 0, -1, 0, 0, 0, -1, 1, 0, 0};

TEST(EdgeSetBinding, WorkedExampleWithoutWritingInputs) {
    MexCall call;
    addAll(call, Args{});
    const HostCallResult& r = call.run(2);
    ASSERT_FALSE(r.raised) << r.identifier << ": " << r.message;
    EXPECT_TRUE(sameBits(call.output(0), workedAngles()));
    EXPECT_TRUE(sameBits(call.output(1), kWorkedValues));
    EXPECT_EQ(hostLiveCreatedArrays(), 2u);
}

TEST(EdgeSetBinding, UnusedInputTakesAnyRealValue) {
    const HostArrayDesc others[] = {
        {HostClass::logicalClass, 1, 1, false, false, {0}},
        {HostClass::int32Class, 1, 1, false, false, {-2147483648.0}},
        {HostClass::doubleClass, 1, 2, false, false, {kNaN, 1}},
        {HostClass::singleClass, 1, 1, false, false, {-kInf}},
    };
    for (const HostArrayDesc& other : others) {
        MexCall call;
        call.scalar(21).row(kE).scalar(7).scalar(9).scalar(13).scalar(15).scalar(10).scalar(11).scalar(12);
        call.scalar(3).desc(other).scalar(3).row(Args{}.a).row(Args{}.v);
        const HostCallResult& r = call.run(2);
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_TRUE(sameBits(call.output(0), workedAngles()));
        EXPECT_TRUE(sameBits(call.output(1), kWorkedValues));
    }
}

TEST(EdgeSetBinding, TruncatedIndicesOneOutputAndExtraInputs) {
    Args x;
    x.e1 = 7.9;
    x.m = 10.5;
    x.p1 = 3.99;
    x.p3 = 3.5;
    MexCall call;
    addAll(call, x);
    call.row({9, 9});  // ignored
    const HostCallResult& r = call.run(1);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_TRUE(sameBits(call.output(0), workedAngles()));
    EXPECT_EQ(hostLiveCreatedArrays(), 1u);
}

TEST(EdgeSetBinding, CapsAtTheEndsOfTheirRange) {
    // p1 - 1 and p1 + p3 - 2 both at the bottom of int32: neither scan is
    // capped, as with p1 = 1.
    Args lowest;
    lowest.p1 = -2147483647.0;
    lowest.p3 = 1;
    lowest.m = 12;
    Args uncapped = lowest;
    uncapped.p1 = 1;
    uncapped.p3 = 3;
    MexCall a, b;
    addAll(a, lowest);
    addAll(b, uncapped);
    ASSERT_FALSE(a.run(2).raised);
    ASSERT_FALSE(b.run(2).raised);
    EXPECT_TRUE(sameBits(a.output(0), b.output(0)));
    EXPECT_TRUE(sameBits(a.output(1), b.output(1)));
    // p1 + p3 - 2 at the top of int32 is accepted.
    Args highest;
    highest.p3 = 2147483646.0;
    highest.m = 12;
    MexCall c;
    addAll(c, highest);
    ASSERT_FALSE(c.run(2).raised);
}

TEST(EdgeSetBinding, OneArrayAsBothWorkArrays) {
    MexCall call;
    call.scalar(21).row(kE).scalar(7).scalar(9).scalar(13).scalar(15).scalar(10).scalar(11).scalar(12);
    call.scalar(3).scalar(0).scalar(3).row(std::vector<double>(11, 5)).again(12);
    ASSERT_FALSE(call.run(2).raised);
    EXPECT_TRUE(sameBits(call.output(0), workedAngles()));
    EXPECT_TRUE(sameBits(call.output(1), kWorkedValues));
}

using ErrorCase = ChangedArgsErrorCase<Args>;

const ErrorCase kErrorCases[] = {
    {"NaN e2", [](Args& x) { x.e2 = kNaN; }, "edgeset_extrema:indexNotFinite"},
    {"infinite p3", [](Args& x) { x.p3 = kInf; }, "edgeset_extrema:indexNotFinite"},
    {"p1 below int32", [](Args& x) { x.p1 = -2147483649.0; }, "edgeset_extrema:indexOverflow"},
    {"N = 3", [](Args& x) { x.n = 3; x.e1 = x.e2 = x.e3 = 1; x.d0 = x.u0 = 2; }, "edgeset_extrema:indexOutOfRange"},
    {"E shorter than N", [](Args& x) { x.n = 22; }, "edgeset_extrema:arrayTooShort"},
    {"e1 = 0", [](Args& x) { x.e1 = 0; }, "edgeset_extrema:indexOutOfRange"},
    {"e2 = N + 1", [](Args& x) { x.e2 = 22; }, "edgeset_extrema:indexOutOfRange"},
    {"e3 = -1", [](Args& x) { x.e3 = -1; }, "edgeset_extrema:indexOutOfRange"},
    {"e4 = 3", [](Args& x) { x.e4 = 3; }, "edgeset_extrema:indexOutOfRange"},
    {"e4 = N + 1", [](Args& x) { x.e4 = 22; }, "edgeset_extrema:indexOutOfRange"},
    {"M = 0", [](Args& x) { x.m = 0; }, "edgeset_extrema:indexOutOfRange"},
    {"M + 1 beyond int32", [](Args& x) { x.m = 2147483647.0; }, "edgeset_extrema:indexOutOfRange"},
    {"d0 = N", [](Args& x) { x.d0 = 21; }, "edgeset_extrema:indexOutOfRange"},
    {"u0 = 1", [](Args& x) { x.u0 = 1; }, "edgeset_extrema:indexOutOfRange"},
    {"p1 - 1 below int32", [](Args& x) { x.p1 = -2147483648.0; }, "edgeset_extrema:indexOutOfRange"},
    {"p1 + p3 - 2 above int32", [](Args& x) { x.p3 = 2147483647.0; }, "edgeset_extrema:indexOutOfRange"},
    {"p1 + p3 - 2 below int32", [](Args& x) { x.p1 = -2147483647.0; x.p3 = 0; }, "edgeset_extrema:indexOutOfRange"},
    {"A shorter than M + 1", [](Args& x) { x.a.resize(10); }, "edgeset_extrema:arrayTooShort"},
    {"V shorter than M + 1", [](Args& x) { x.m = 13; x.v.resize(13); }, "edgeset_extrema:arrayTooShort"},
    {"the edge points overfill M = 4", [](Args& x) { x.m = 4; }, "edgeset_extrema:setOverfull"},
    {"monotonic signal", [](Args& x) { for (size_t i = 0; i < x.e.size(); ++i) x.e[i] = -static_cast<double>(i); },
     "edgeset_extrema:centreScanLeftGrid"},
};

TEST(EdgeSetBinding, EveryBadInputIsAnIdentifiedError) { expectChangedCallsRaise(kErrorCases, addAll); }

TEST(EdgeSetBinding, CountsAndClassesAreIdentifiedErrors) {
    {
        MexCall call;
        addAll(call, Args{});
        call.inputs().pop_back();
        expectRaises(call, 2, "edgeset_extrema:notEnoughInputs");
    }
    {
        MexCall call;
        addAll(call, Args{});
        expectRaises(call, 3, "edgeset_extrema:tooManyOutputs");
    }
    {
        // The unused input must still be present and real.
        MexCall call;
        call.scalar(21).row(kE).scalar(7).scalar(9).scalar(13).scalar(15).scalar(10).scalar(11).scalar(12);
        call.scalar(3).desc({HostClass::charClass, 1, 1, false, false, {65}}).scalar(3);
        call.row(Args{}.a).row(Args{}.v);
        expectRaises(call, 2, "edgeset_extrema:notRealScalar");
    }
    {
        MexCall call;
        call.scalar(21).desc({HostClass::doubleClass, 1, 21, false, true, {}}).scalar(7).scalar(9).scalar(13);
        call.scalar(15).scalar(10).scalar(11).scalar(12).scalar(3).scalar(0).scalar(3);
        call.row(Args{}.a).row(Args{}.v);
        expectRaises(call, 2, "edgeset_extrema:notRealDoubleArray");
    }
    EXPECT_EQ(hostLiveCreatedArrays(), 0u);
}

}  // namespace
