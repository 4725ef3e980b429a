#include <limits>
#include <vector>

#include "binding_support.h"
#include "extrema/grid.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double t = 1.0 / 3;

// The worked example's signal: N = 20, extrema in 2..19 exactly at 3, 6, 9,
// 12, 15 and 18.
const std::vector<double> kE = {0, 0.5, 1, t, -t, -1, -t, t, 1, t, -t, -1, -t, t, 1, t, -t, -1, -0.25, 0.5};

// Inputs as doubles; the work arrays hold 9 elements of entry contents.
struct Args {
    double n = 20, c1 = 4, x3 = 0, x4 = 0, c2 = 15, m = 6, d0 = 10, u0 = 11;
    std::vector<double> e = kE;
    std::vector<double> a = std::vector<double>(9, 11.0);
    std::vector<double> v = std::vector<double>(9, 22.0);
};

void addAll(MexCall& call, const Args& x) {
    call.scalar(x.n).row(x.e).scalar(x.c1).scalar(x.x3).scalar(x.x4).scalar(x.c2).scalar(x.m).scalar(x.d0);
    call.scalar(x.u0).row(x.a).row(x.v);
}

const std::vector<double> kWorkedAngles = {0.0,
                                           gridAngle(3, 20),
                                           gridAngle(9, 20),
                                           gridAngle(12, 20),
                                           gridAngle(15, 20),
                                           gridAngle(18, 20),
                                           kGridPi};
const std::vector<double> kWorkedValues = {1, -1, 1, 1, -1, 0, 0.5};

TEST(CentreFillBinding, WorkedExampleWithoutWritingInputs) {
    MexCall call;
    addAll(call, Args{});
    const HostCallResult& r = call.run(2);
    ASSERT_FALSE(r.raised) << r.identifier << ": " << r.message;
    EXPECT_TRUE(sameBits(call.output(0), kWorkedAngles));
    EXPECT_TRUE(sameBits(call.output(1), kWorkedValues));
    EXPECT_EQ(hostLiveCreatedArrays(), 2u);
}

TEST(CentreFillBinding, UnusedInputsTakeAnyRealValue) {
    const HostArrayDesc others[] = {
        {HostClass::logicalClass, 1, 1, false, false, {1}},
        {HostClass::int32Class, 1, 3, false, false, {-7, 1, 2}},
        {HostClass::singleClass, 1, 1, false, false, {kNaN}},
        {HostClass::doubleClass, 2, 2, false, false, {kInf, 0, 0, 0}},
    };
    for (const HostArrayDesc& other : others) {
        MexCall call;
        call.scalar(20).row(kE).scalar(4).desc(other).desc(other).scalar(15).scalar(6).scalar(10).scalar(11);
        call.row(Args{}.a).row(Args{}.v);
        const HostCallResult& r = call.run(2);
        ASSERT_FALSE(r.raised) << r.message;
        EXPECT_TRUE(sameBits(call.output(0), kWorkedAngles));
        EXPECT_TRUE(sameBits(call.output(1), kWorkedValues));
    }
}

TEST(CentreFillBinding, TruncatedIndicesOneOutputAndExtraInputs) {
    Args x;
    x.n = 20.7;
    x.c1 = 4.9;
    x.c2 = 15.99;
    x.m = 6.5;
    x.d0 = 10.1;
    x.u0 = 11.9;
    MexCall call;
    addAll(call, x);
    call.scalar(1).row({1, 2});  // ignored
    const HostCallResult& r = call.run(1);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_TRUE(sameBits(call.output(0), kWorkedAngles));
    EXPECT_EQ(r.outputs.size(), 1u);
    EXPECT_EQ(hostLiveCreatedArrays(), 1u);  // the unrequested value row was released
}

TEST(CentreFillBinding, OneArrayAsBothWorkArrays) {
    MexCall call;
    call.scalar(20).row(kE).scalar(4).scalar(0).scalar(0).scalar(15).scalar(6).scalar(10).scalar(11);
    call.row(std::vector<double>(7, 5)).again(9);
    ASSERT_FALSE(call.run(2).raised);
    EXPECT_TRUE(sameBits(call.output(0), kWorkedAngles));
    EXPECT_TRUE(sameBits(call.output(1), kWorkedValues));
}

using ErrorCase = ChangedArgsErrorCase<Args>;

const ErrorCase kErrorCases[] = {
    {"NaN N", [](Args& x) { x.n = kNaN; }, "centrefill_extrema:indexNotFinite"},
    {"infinite d0", [](Args& x) { x.d0 = -kInf; }, "centrefill_extrema:indexNotFinite"},
    {"u0 beyond int32", [](Args& x) { x.u0 = 2147483648.0; }, "centrefill_extrema:indexOverflow"},
    {"N = 2", [](Args& x) { x.n = 2; x.c1 = 0; x.d0 = x.u0 = 2; }, "centrefill_extrema:indexOutOfRange"},
    {"E shorter than N", [](Args& x) { x.n = 21; }, "centrefill_extrema:arrayTooShort"},
    {"c1 = N - 1", [](Args& x) { x.c1 = 19; }, "centrefill_extrema:indexOutOfRange"},
    {"c2 = 2", [](Args& x) { x.c2 = 2; }, "centrefill_extrema:indexOutOfRange"},
    {"M = 0", [](Args& x) { x.m = 0; }, "centrefill_extrema:indexOutOfRange"},
    {"M + 1 beyond int32", [](Args& x) { x.m = 2147483647.0; }, "centrefill_extrema:indexOutOfRange"},
    {"d0 = 1", [](Args& x) { x.d0 = 1; }, "centrefill_extrema:indexOutOfRange"},
    {"u0 = N", [](Args& x) { x.u0 = 20; }, "centrefill_extrema:indexOutOfRange"},
    {"A shorter than M + 1", [](Args& x) { x.a.resize(6); }, "centrefill_extrema:arrayTooShort"},
    {"V shorter than M + 1", [](Args& x) { x.m = 9; x.v.resize(9); }, "centrefill_extrema:arrayTooShort"},
    {"more than M + 1 extrema before the centre-out scan", [](Args& x) { x.c2 = 13; x.m = 2; },
     "centrefill_extrema:setOverfull"},
    {"monotonic signal", [](Args& x) { for (size_t i = 0; i < x.e.size(); ++i) x.e[i] = static_cast<double>(i); },
     "centrefill_extrema:centreScanLeftGrid"},
};

TEST(CentreFillBinding, EveryBadInputIsAnIdentifiedError) { expectChangedCallsRaise(kErrorCases, addAll); }

TEST(CentreFillBinding, CountsAndClassesAreIdentifiedErrors) {
    {
        MexCall call;
        addAll(call, Args{});
        call.inputs().pop_back();
        expectRaises(call, 2, "centrefill_extrema:notEnoughInputs");
    }
    {
        MexCall call;
        addAll(call, Args{});
        expectRaises(call, 3, "centrefill_extrema:tooManyOutputs");
    }
    {
        // An unused input must still be present and real.
        MexCall call;
        call.scalar(20).row(kE).scalar(4).row({}).scalar(0).scalar(15).scalar(6).scalar(10).scalar(11);
        call.row(Args{}.a).row(Args{}.v);
        expectRaises(call, 2, "centrefill_extrema:notRealScalar");
    }
    {
        MexCall call;
        call.scalar(20).row(kE).scalar(4).scalar(0).desc({HostClass::doubleClass, 1, 1, true, false, {1}});
        call.scalar(15).scalar(6).scalar(10).scalar(11).row(Args{}.a).row(Args{}.v);
        expectRaises(call, 2, "centrefill_extrema:notRealScalar");
    }
    {
        MexCall call;
        call.scalar(20).row(kE).scalar(4).scalar(0).scalar(0).scalar(15).scalar(6).scalar(10).scalar(11);
        call.row(Args{}.a).desc({HostClass::singleClass, 1, 9, false, false, std::vector<double>(9, 0)});
        expectRaises(call, 2, "centrefill_extrema:notRealDoubleArray");
    }
    EXPECT_EQ(hostLiveCreatedArrays(), 0u);
}

}  // namespace
