// uniform_grid(a, b, n) -> one row of n.
#include <limits>

#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::vector<SeedCall> seeds() {
    const std::vector<SeedArg> ok = {seedScalar(0), seedScalar(1), seedScalar(11)};
    auto with = [&ok](size_t position, const SeedArg& arg) { return withArg(ok, position, arg); };
    auto array = [](HostClass cls, size_t rows, size_t columns, std::vector<double> values, bool complex = false,
                    bool sparse = false) {
        return seedArray(HostArrayDesc{cls, rows, columns, complex, sparse, std::move(values)});
    };
    auto ends = [](double a, double b, double n) {
        return std::vector<SeedArg>{seedScalar(a), seedScalar(b), seedScalar(n)};
    };
    return {
        {"zero_to_one_in_11", "", 1, ok},
        {"no_output", "", 0, ok},
        {"one_point", "", 1, ends(2, 5, 1)},
        {"two_points", "", 1, ends(2, 5, 2)},
        {"three_points", "", 1, ends(2, 5, 3)},
        {"no_points", "", 1, ends(2, 5, 0)},
        {"equal_ends", "", 1, ends(0.75, 0.75, 6)},
        {"descending", "", 1, ends(3, -1, 9)},
        {"infinite_ends", "", 1, ends(-kInf, kInf, 5)},
        {"nan_end", "", 1, ends(kNaN, 1, 4)},
        {"huge_span", "", 1, ends(-1.7e308, 1.7e308, 7)},
        {"truncated_count", "", 1, ends(0, 1, 4.9)},
        {"other_classes", "", 1, {array(HostClass::int32Class, 1, 1, {-3}), array(HostClass::singleClass, 1, 2, {2.5, 9}), array(HostClass::logicalClass, 1, 1, {1})}},
        {"extra_inputs", "", 1, [&] { auto a = ok; a.push_back(seedRow({1, 2})); return a; }()},
        {"one_array_for_every_input", "", 1, {seedScalar(3), seedAlias(0), seedAlias(0)}},
        {"not_enough_inputs", "notEnoughInputs", 1, firstArgs(ok, 2)},
        {"no_inputs", "notEnoughInputs", 0, {}},
        {"too_many_outputs", "tooManyOutputs", 2, ok},
        {"a_empty", "notRealScalar", 1, with(0, seedRow({}))},
        {"a_complex", "notRealScalar", 1, with(0, array(HostClass::doubleClass, 1, 1, {1}, true))},
        {"b_sparse", "notRealScalar", 1, with(1, array(HostClass::doubleClass, 1, 1, {1}, false, true))},
        {"b_char", "notRealScalar", 1, with(1, array(HostClass::charClass, 1, 1, {'1'}))},
        {"n_cell", "notRealScalar", 1, with(2, array(HostClass::cellClass, 1, 1, {}))},
        {"n_nan", "indexNotFinite", 1, with(2, seedScalar(kNaN))},
        {"n_inf", "indexNotFinite", 1, with(2, seedScalar(kInf))},
        {"n_2_pow_31", "indexOverflow", 1, with(2, seedScalar(2147483648.0))},
        {"n_negative", "indexOutOfRange", 1, with(2, seedScalar(-1))},
        {"out_of_memory", "MATLAB:nomem", 1, ok, 10},
        {"row_too_large_for_the_host", "MATLAB:nomem", 1, with(2, seedScalar(2147483647.0))},
    };
}

}  // namespace

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin{
        "uniform_grid",
        mexFunction,
        3,
        1,
        2,
        0,
        64,
        {
            realSlot(-4, 4),    // a
            realSlot(-4, 4),    // b
            indexSlot(-3, 40),  // n >= 0
        },
        {},
        0,
        seeds(),
    };
    return plugin;
}
