#include <limits>
#include <vector>

#include "binding_support.h"
#include "extrema/grid.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The worked example's signal: extrema in 2..11 exactly at 3, 5, 8, 10.
const std::vector<double> kE = {0, 0.5, 1, 0, -1, -1.0 / 3, 1.0 / 3, 1, 0, -1, -0.25, 0.5};

// Inputs as doubles; the work arrays hold 9 elements of entry contents.
struct Args {
    double n = 12, c1 = 4, c2 = 7, m = 5;
    std::vector<double> e = kE;
    std::vector<double> a = std::vector<double>(9, 11.0);
    std::vector<double> v = std::vector<double>(9, 22.0);
};

void addAll(MexCall& call, const Args& x) {
    call.scalar(x.n).row(x.e).scalar(x.c1).scalar(x.c2).scalar(x.m).row(x.a).row(x.v);
}

TEST(TwoBandBinding, WorkedExampleWithoutWritingInputs) {
    MexCall call;
    addAll(call, Args{});
    const HostCallResult& r = call.run(2);
    ASSERT_FALSE(r.raised) << r.identifier << ": " << r.message;
    EXPECT_TRUE(sameBits(call.output(0),
                         {0.0, gridAngle(3, 12), gridAngle(5, 12), gridAngle(8, 12), gridAngle(10, 12), kGridPi}));
    EXPECT_TRUE(sameBits(call.output(1), {0, 1, -1, 1, -1, 0.5}));
    EXPECT_EQ(hostLiveCreatedArrays(), 2u);
}

TEST(TwoBandBinding, UnwrittenSlotCarriesEntryContents) {
    Args x;
    x.m = 6;
    x.a = {9, 9, 9, 3.25, 9, 9, 9};
    x.v = {8, 8, 8, -4.5, 8, 8, 8};
    MexCall call;
    addAll(call, x);
    ASSERT_FALSE(call.run(2).raised);
    EXPECT_EQ(call.output(0).at(3), 3.25);
    EXPECT_EQ(call.output(1).at(3), -4.5);
}

TEST(TwoBandBinding, IndexInputsTruncateTowardZero) {
    Args x;
    x.n = 12.9;
    x.c1 = 4.99;
    x.c2 = 7.5;
    x.m = 5.2;
    MexCall call;
    addAll(call, x);
    ASSERT_FALSE(call.run(2).raised);
    EXPECT_EQ(call.output(0).size(), 6u);
    // c1 = -0.5 acts as 0: no forward scan.
    Args y;
    y.c1 = -0.5;
    y.c2 = 2;
    MexCall noForward;
    addAll(noForward, y);
    ASSERT_FALSE(noForward.run(2).raised);
    EXPECT_TRUE(sameBits(noForward.output(1), {0, 1, -1, 1, -1, 0.5}));
}

TEST(TwoBandBinding, ScalarFromArrayOtherClassesAndExtraInputs) {
    MexCall call;
    HostArrayDesc n{HostClass::int32Class, 1, 3, false, false, {12, 99, 99}};
    HostArrayDesc c1{HostClass::singleClass, 1, 1, false, false, {4.5}};
    HostArrayDesc c2{HostClass::doubleClass, 1, 3, false, false, {7, -1, -1}};
    call.desc(n).row(kE).desc(c1).desc(c2).scalar(5).row(std::vector<double>(6, 0)).row(std::vector<double>(6, 0));
    call.scalar(123).row({1, 2, 3});  // ignored
    const HostCallResult& r = call.run(1);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_TRUE(sameBits(call.output(0),
                         {0.0, gridAngle(3, 12), gridAngle(5, 12), gridAngle(8, 12), gridAngle(10, 12), kGridPi}));
    EXPECT_EQ(r.outputs.size(), 1u);
    EXPECT_EQ(hostLiveCreatedArrays(), 1u);  // the unrequested value row was released
}

TEST(TwoBandBinding, OneArrayAsBothWorkArrays) {
    MexCall call;
    call.scalar(12).row(kE).scalar(4).scalar(7).scalar(6).row({5, 5, 5, 5, 5, 5, 5}).again(5);
    ASSERT_FALSE(call.run(2).raised);
    EXPECT_EQ(call.output(0).at(3), 5.0);
    EXPECT_TRUE(sameBits(call.output(1), {0, 1, -1, 5, 1, -1, 0.5}));
}

TEST(TwoBandBinding, EqualInputsGiveEqualOutputs) {
    MexCall first, second;
    addAll(first, Args{});
    addAll(second, Args{});
    ASSERT_FALSE(first.run(2).raised);
    ASSERT_FALSE(second.run(2).raised);
    EXPECT_TRUE(sameBits(first.output(0), second.output(0)));
    EXPECT_TRUE(sameBits(first.output(1), second.output(1)));
}

const BindingErrorCase kErrorCases[] = {
    {"six inputs", [](MexCall& c) { c.scalar(12).row(kE).scalar(4).scalar(7).scalar(5).row({0}); }, 2,
     "twoband_extrema:notEnoughInputs"},
    {"three outputs", [](MexCall& c) { addAll(c, Args{}); }, 3, "twoband_extrema:tooManyOutputs"},
    {"empty N",
     [](MexCall& c) {
         c.row({}).row(kE).scalar(4).scalar(7).scalar(5).row(Args{}.a).row(Args{}.v);
     },
     2, "twoband_extrema:notRealScalar"},
    {"complex M",
     [](MexCall& c) {
         c.scalar(12).row(kE).scalar(4).scalar(7).desc({HostClass::doubleClass, 1, 1, true, false, {5}});
         c.row(Args{}.a).row(Args{}.v);
     },
     2, "twoband_extrema:notRealScalar"},
    {"char c1",
     [](MexCall& c) {
         c.scalar(12).row(kE).desc({HostClass::charClass, 1, 1, false, false, {52}}).scalar(7).scalar(5);
         c.row(Args{}.a).row(Args{}.v);
     },
     2, "twoband_extrema:notRealScalar"},
    {"cell c2",
     [](MexCall& c) {
         c.scalar(12).row(kE).scalar(4).desc({HostClass::cellClass, 1, 1, false, false, {}}).scalar(5);
         c.row(Args{}.a).row(Args{}.v);
     },
     2, "twoband_extrema:notRealScalar"},
    {"NaN N", [](MexCall& c) { Args x; x.n = kNaN; addAll(c, x); }, 2, "twoband_extrema:indexNotFinite"},
    {"infinite c2", [](MexCall& c) { Args x; x.c2 = kInf; addAll(c, x); }, 2, "twoband_extrema:indexNotFinite"},
    {"M beyond int32", [](MexCall& c) { Args x; x.m = 2147483648.0; addAll(c, x); }, 2,
     "twoband_extrema:indexOverflow"},
    {"c1 below int32", [](MexCall& c) { Args x; x.c1 = -2147483649.0; addAll(c, x); }, 2,
     "twoband_extrema:indexOverflow"},
    {"single E",
     [](MexCall& c) {
         c.scalar(12).desc({HostClass::singleClass, 1, 12, false, false, kE}).scalar(4).scalar(7).scalar(5);
         c.row(Args{}.a).row(Args{}.v);
     },
     2, "twoband_extrema:notRealDoubleArray"},
    {"sparse A",
     [](MexCall& c) {
         c.scalar(12).row(kE).scalar(4).scalar(7).scalar(5);
         c.desc({HostClass::doubleClass, 1, 9, false, true, {}}).row(Args{}.v);
     },
     2, "twoband_extrema:notRealDoubleArray"},
    {"complex V",
     [](MexCall& c) {
         c.scalar(12).row(kE).scalar(4).scalar(7).scalar(5).row(Args{}.a);
         c.desc({HostClass::doubleClass, 1, 9, true, false, {}});
     },
     2, "twoband_extrema:notRealDoubleArray"},
    {"N = 1", [](MexCall& c) { Args x; x.n = 1; x.c1 = -1; addAll(c, x); }, 2, "twoband_extrema:indexOutOfRange"},
    {"E shorter than N", [](MexCall& c) { Args x; x.n = 13; addAll(c, x); }, 2, "twoband_extrema:arrayTooShort"},
    {"c1 = N - 1", [](MexCall& c) { Args x; x.c1 = 11; addAll(c, x); }, 2, "twoband_extrema:indexOutOfRange"},
    {"c2 = 1", [](MexCall& c) { Args x; x.c2 = 1; addAll(c, x); }, 2, "twoband_extrema:indexOutOfRange"},
    {"M = 1", [](MexCall& c) { Args x; x.m = 1; addAll(c, x); }, 2, "twoband_extrema:indexOutOfRange"},
    {"A shorter than M + 1", [](MexCall& c) { Args x; x.a.resize(5); addAll(c, x); }, 2,
     "twoband_extrema:arrayTooShort"},
    {"V shorter than M + 1", [](MexCall& c) { Args x; x.m = 8; x.v.resize(8); addAll(c, x); }, 2,
     "twoband_extrema:arrayTooShort"},
    {"forward scan leaves no free slot", [](MexCall& c) { Args x; x.c1 = 10; addAll(c, x); }, 2,
     "twoband_extrema:tooManyForwardExtrema"},
};

TEST(TwoBandBinding, EveryBadInputIsAnIdentifiedError) { expectIdentifiedErrors(kErrorCases); }

}  // namespace
