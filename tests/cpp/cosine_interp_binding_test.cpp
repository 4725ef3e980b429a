#include <limits>
#include <vector>

#include "binding_support.h"
#include "cosine_reference.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const std::vector<double> kX = {0.0, 0.35, 1.2, 2.5, 3.0};
const std::vector<double> kW = {0.1, 0.9, 1.7, 2.4, 3.1};
const std::vector<double> kY = {1.0, -0.5, 0.25, 2.0, -1.0};

std::vector<double> reference(const std::vector<double>& x, int32_t m, const std::vector<double>& w,
                              const std::vector<double>& y, int32_t n) {
    std::vector<double> r(static_cast<size_t>(m));
    cosineLagrangeReference(x.data(), m, w.data(), y.data(), n, r.data());
    return r;
}

TEST(CosineInterpBinding, RowIsTheInterpolantAndInputsStayUnchanged) {
    MexCall call;
    call.row(kX).row(kW).row(kY).scalar(5).scalar(5);
    const HostCallResult& r = call.run(1);
    ASSERT_FALSE(r.raised) << r.identifier << ": " << r.message;
    EXPECT_TRUE(sameBits(call.output(0), reference(kX, 5, kW, kY, 5)));
    EXPECT_EQ(hostLiveCreatedArrays(), 1u);
}

TEST(CosineInterpBinding, CountsTruncateAndOnlyThePrefixIsUsed) {
    // M = 3.9 acts as 3 and n = 4.2 as 4; X, W and Y are longer than that.
    MexCall call;
    HostArrayDesc x{HostClass::doubleClass, 5, 1, false, false, kX};  // a column
    HostArrayDesc m{HostClass::int32Class, 1, 2, false, false, {3, 99}};
    call.desc(x).row(kW).row(kY).desc(m).scalar(4.2).scalar(7).row({1});  // extra inputs ignored
    const HostCallResult& r = call.run(0);
    ASSERT_FALSE(r.raised) << r.message;
    EXPECT_TRUE(sameBits(call.output(0), reference(kX, 3, kW, kY, 4)));
    EXPECT_EQ(hostColumns(r.outputs[0]), 3u);
}

TEST(CosineInterpBinding, NoEvaluationPointOrNoNodeNeedsNoNodes) {
    MexCall none;
    none.row({}).row({}).row({}).scalar(0).scalar(5);
    const HostCallResult& r0 = none.run(1);
    ASSERT_FALSE(r0.raised) << r0.message;
    EXPECT_EQ(hostRows(r0.outputs[0]), 1u);
    EXPECT_EQ(hostColumns(r0.outputs[0]), 0u);

    MexCall noNodes;
    noNodes.row({kNaN, 1.0}).row({}).row({}).scalar(2).scalar(-0.5);
    const HostCallResult& r1 = noNodes.run(1);
    ASSERT_FALSE(r1.raised) << r1.message;
    EXPECT_TRUE(sameBits(noNodes.output(0), {0.0, 0.0}));
}

const BindingErrorCase kErrorCases[] = {
    {"four inputs", [](MexCall& c) { c.row(kX).row(kW).row(kY).scalar(5); }, 1, "cosine_interp:notEnoughInputs"},
    {"two outputs", [](MexCall& c) { c.row(kX).row(kW).row(kY).scalar(5).scalar(5); }, 2,
     "cosine_interp:tooManyOutputs"},
    {"single X",
     [](MexCall& c) { c.desc({HostClass::singleClass, 1, 5, false, false, kX}).row(kW).row(kY).scalar(5).scalar(5); },
     1, "cosine_interp:notRealDoubleArray"},
    {"complex W",
     [](MexCall& c) { c.row(kX).desc({HostClass::doubleClass, 1, 5, true, false, kW}).row(kY).scalar(5).scalar(5); },
     1, "cosine_interp:notRealDoubleArray"},
    {"sparse Y",
     [](MexCall& c) { c.row(kX).row(kW).desc({HostClass::doubleClass, 1, 5, false, true, kY}).scalar(5).scalar(5); },
     1, "cosine_interp:notRealDoubleArray"},
    {"int32 X even when M = 0",
     [](MexCall& c) { c.desc({HostClass::int32Class, 1, 1, false, false, {1}}).row(kW).row(kY).scalar(0).scalar(5); },
     1, "cosine_interp:notRealDoubleArray"},
    {"empty M", [](MexCall& c) { c.row(kX).row(kW).row(kY).row({}).scalar(5); }, 1, "cosine_interp:notRealScalar"},
    {"char n",
     [](MexCall& c) { c.row(kX).row(kW).row(kY).scalar(5).desc({HostClass::charClass, 1, 1, false, false, {53}}); },
     1, "cosine_interp:notRealScalar"},
    {"NaN M", [](MexCall& c) { c.row(kX).row(kW).row(kY).scalar(kNaN).scalar(5); }, 1,
     "cosine_interp:indexNotFinite"},
    {"n beyond int32", [](MexCall& c) { c.row(kX).row(kW).row(kY).scalar(5).scalar(2147483648.0); }, 1,
     "cosine_interp:indexOverflow"},
    {"negative M", [](MexCall& c) { c.row(kX).row(kW).row(kY).scalar(-1).scalar(5); }, 1,
     "cosine_interp:indexOutOfRange"},
    {"X shorter than M", [](MexCall& c) { c.row(kX).row(kW).row(kY).scalar(6).scalar(5); }, 1,
     "cosine_interp:arrayTooShort"},
    {"W shorter than n", [](MexCall& c) { c.row(kX).row({0.1, 0.9}).row(kY).scalar(1).scalar(3); }, 1,
     "cosine_interp:arrayTooShort"},
    {"Y shorter than n", [](MexCall& c) { c.row(kX).row(kW).row({}).scalar(5).scalar(1); }, 1,
     "cosine_interp:arrayTooShort"},
};

TEST(CosineInterpBinding, EveryBadInputIsAnIdentifiedError) {
    expectIdentifiedErrors(kErrorCases);
}

}  // namespace
