// centrefill_extrema(N, E, c1, x3, x4, c2, M, d0, u0, A, V) -> two rows of M + 1.
#include <limits>

#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// E running linearly between the given values at the given grid indices.
std::vector<double> piecewiseLinear(const std::vector<int>& at, const std::vector<double>& values) {
    std::vector<double> e;
    for (size_t s = 0; s + 1 < at.size(); ++s) {
        for (int i = at[s]; i < at[s + 1]; ++i) {
            e.push_back(values[s] + (values[s + 1] - values[s]) * (i - at[s]) / (at[s + 1] - at[s]));
        }
    }
    e.push_back(values.back());
    return e;
}

std::vector<SeedCall> seeds() {
    // Local extrema in 2..19 exactly at 3, 6, 9, 12, 15 and 18.
    const std::vector<double> e =
        piecewiseLinear({1, 3, 6, 9, 12, 15, 18, 20}, {0, 1, -1, 1, -1, 1, -1, 0.5});
    const std::vector<SeedArg> ok = {seedScalar(20), seedRow(e),  seedScalar(4),  seedScalar(0.25),
                                     seedScalar(-3), seedScalar(15), seedScalar(6), seedScalar(10),
                                     seedScalar(11), seedRow(std::vector<double>(9, 11.0)),
                                     seedRow(std::vector<double>(9, 22.0))};
    auto with = [&ok](size_t position, const SeedArg& arg) { return withArg(ok, position, arg); };
    auto with2 = [&ok](size_t p, const SeedArg& a, size_t q, const SeedArg& b) {
        return withArg(withArg(ok, p, a), q, b);
    };
    auto array = [](HostClass cls, size_t rows, size_t columns, std::vector<double> values, bool complex = false,
                    bool sparse = false) {
        return seedArray(HostArrayDesc{cls, rows, columns, complex, sparse, std::move(values)});
    };
    const std::vector<double> flat(20, 1.0);

    return {
        {"worked_example", "", 2, ok},
        {"one_output", "", 1, ok},
        {"no_output", "", 0, ok},
        {"m_1_gives_the_grid_ends", "", 2, withArg(with2(2, seedScalar(0), 5, seedScalar(21)), 6, seedScalar(1))},
        {"no_forward_no_backward", "", 2, withArg(with2(2, seedScalar(0), 5, seedScalar(21)), 6, seedScalar(5))},
        {"centre_starts_equal", "", 2, with2(7, seedScalar(9), 8, seedScalar(9))},
        {"centre_scan_adds_one_point", "", 2, with(6, seedScalar(4))},
        {"constant_signal", "", 2, withArg(with2(1, seedRow(flat), 2, seedScalar(2)), 5, seedScalar(18))},
        {"nan_in_signal", "", 2, [&] { auto x = e; x[8] = kNaN; return with(1, seedRow(x)); }()},
        {"unused_inputs_of_any_class", "", 2, with2(3, array(HostClass::int32Class, 1, 3, {1, 2, 3}), 4, array(HostClass::logicalClass, 1, 1, {0}))},
        {"truncated_indices", "", 2, with2(7, seedScalar(10.9), 8, seedScalar(11.5))},
        {"one_array_as_both_work_arrays", "", 2, with(10, seedAlias(9))},
        {"signal_as_work_array", "", 2, with(9, seedAlias(1))},
        {"extra_inputs", "", 2, [&] { auto a = ok; a.push_back(seedScalar(1)); return a; }()},
        {"not_enough_inputs", "notEnoughInputs", 2, firstArgs(ok, 10)},
        {"too_many_outputs", "tooManyOutputs", 3, ok},
        {"x3_empty", "notRealScalar", 2, with(3, seedRow({}))},
        {"x4_cell", "notRealScalar", 2, with(4, array(HostClass::cellClass, 1, 1, {}))},
        {"d0_complex", "notRealScalar", 2, with(7, array(HostClass::doubleClass, 1, 1, {10}, true))},
        {"u0_nan", "indexNotFinite", 2, with(8, seedScalar(kNaN))},
        {"d0_2_pow_31", "indexOverflow", 2, with(7, seedScalar(2147483648.0))},
        {"e_single", "notRealDoubleArray", 2, with(1, array(HostClass::singleClass, 1, 20, e))},
        {"a_int32", "notRealDoubleArray", 2, with(9, array(HostClass::int32Class, 1, 9, {}))},
        {"v_sparse", "notRealDoubleArray", 2, with(10, array(HostClass::doubleClass, 1, 9, {}, false, true))},
        {"n_below_3", "indexOutOfRange", 2, with(0, seedScalar(2))},
        {"c1_above_n_minus_2", "indexOutOfRange", 2, with(2, seedScalar(19))},
        {"c2_below_3", "indexOutOfRange", 2, with(5, seedScalar(2))},
        {"m_below_1", "indexOutOfRange", 2, with(6, seedScalar(0))},
        {"m_int32_max", "indexOutOfRange", 2, with(6, seedScalar(2147483647.0))},
        {"d0_below_2", "indexOutOfRange", 2, with(7, seedScalar(1))},
        {"u0_above_n_minus_1", "indexOutOfRange", 2, with(8, seedScalar(20))},
        {"e_shorter_than_n", "arrayTooShort", 2, with(0, seedScalar(21))},
        {"a_shorter_than_m_plus_1", "arrayTooShort", 2, with(9, seedRow({1, 2, 3, 4, 5, 6}))},
        {"v_shorter_than_m_plus_1", "arrayTooShort", 2, with(6, seedScalar(9))},
        {"scans_collect_more_than_m_plus_1", "setOverfull", 2, with2(2, seedScalar(18), 6, seedScalar(4))},
        {"centre_scan_leaves_the_grid", "centreScanLeftGrid", 2, withArg(with2(6, seedScalar(10), 9, seedRow(std::vector<double>(12, 0.0))), 10, seedRow(std::vector<double>(12, 1.0)))},
        {"out_of_memory_at_first_row", "MATLAB:nomem", 2, ok, 6},
        {"out_of_memory_at_second_row", "MATLAB:nomem", 2, ok, -1, 1},
    };
}

}  // namespace

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin{
        "centrefill_extrema",
        mexFunction,
        11,
        2,
        6,
        1,
        512,
        {
            indexSlot(-1, 40),  // N >= 3
            dataSlot(0, 0),     // E, N elements
            indexSlot(-3, 40),  // c1 <= N - 2
            realSlot(-4, 4),    // no effect
            realSlot(-4, 4),    // no effect
            indexSlot(0, 42),   // c2 >= 3
            indexSlot(-1, 40),  // M >= 1
            indexSlot(0, 40),   // 2 <= d0 <= N - 1
            indexSlot(0, 40),   // 2 <= u0 <= N - 1
            workSlot(6, 1),     // A, M + 1 elements
            workSlot(6, 1),     // V
        },
        {},
        0,
        seeds(),
    };
    return plugin;
}
