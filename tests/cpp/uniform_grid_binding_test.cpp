#include <limits>
#include <vector>

#include "binding_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(UniformGridBinding, RowRunsFromAToB) {
    MexCall call;
    call.scalar(1.0).scalar(0.0).scalar(5);
    const HostCallResult& r = call.run(1);
    ASSERT_FALSE(r.raised) << r.identifier << ": " << r.message;
    EXPECT_TRUE(sameBits(call.output(0), {1.0, 0.75, 0.5, 0.25, 0.0}));
    EXPECT_EQ(hostLiveCreatedArrays(), 1u);
}

TEST(UniformGridBinding, ScalarsFromArraysOtherClassesAndTruncatedCount) {
    MexCall call;
    HostArrayDesc a{HostClass::doubleClass, 2, 2, false, false, {-1.5, 9, 9, 9}};
    HostArrayDesc b{HostClass::int32Class, 1, 1, false, false, {2}};
    HostArrayDesc n{HostClass::singleClass, 1, 1, false, false, {3.75}};
    call.desc(a).desc(b).desc(n).scalar(42);  // the extra input is ignored
    const HostCallResult& r = call.run(0);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_TRUE(sameBits(call.output(0), {-1.5, -1.5 + (2.0 - -1.5) / 2.0, 2.0}));
}

TEST(UniformGridBinding, OnePointIsBAndNoPointIsAnEmptyRow) {
    MexCall one;
    one.scalar(kInf).scalar(kNaN).scalar(1);
    ASSERT_FALSE(one.run(1).raised);
    const std::vector<double> g = one.output(0);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_TRUE(g[0] != g[0]);

    MexCall none;
    none.scalar(0).scalar(1).scalar(0.9);  // truncates to 0
    const HostCallResult& r = none.run(1);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_EQ(hostRows(r.outputs[0]), 1u);
    EXPECT_EQ(hostColumns(r.outputs[0]), 0u);
}

const BindingErrorCase kErrorCases[] = {
    {"two inputs", [](MexCall& c) { c.scalar(0).scalar(1); }, 1, "uniform_grid:notEnoughInputs"},
    {"two outputs", [](MexCall& c) { c.scalar(0).scalar(1).scalar(3); }, 2, "uniform_grid:tooManyOutputs"},
    {"empty a", [](MexCall& c) { c.row({}).scalar(1).scalar(3); }, 1, "uniform_grid:notRealScalar"},
    {"complex b",
     [](MexCall& c) { c.scalar(0).desc({HostClass::doubleClass, 1, 1, true, false, {1}}).scalar(3); }, 1,
     "uniform_grid:notRealScalar"},
    {"cell a", [](MexCall& c) { c.desc({HostClass::cellClass, 1, 1, false, false, {}}).scalar(1).scalar(3); }, 1,
     "uniform_grid:notRealScalar"},
    {"char n", [](MexCall& c) { c.scalar(0).scalar(1).desc({HostClass::charClass, 1, 1, false, false, {51}}); }, 1,
     "uniform_grid:notRealScalar"},
    {"NaN n", [](MexCall& c) { c.scalar(0).scalar(1).scalar(kNaN); }, 1, "uniform_grid:indexNotFinite"},
    {"n beyond int32", [](MexCall& c) { c.scalar(0).scalar(1).scalar(2147483648.0); }, 1,
     "uniform_grid:indexOverflow"},
    {"negative n", [](MexCall& c) { c.scalar(0).scalar(1).scalar(-1); }, 1, "uniform_grid:indexOutOfRange"},
};

TEST(UniformGridBinding, EveryBadInputIsAnIdentifiedError) {
    expectIdentifiedErrors(kErrorCases);
}

}  // namespace
