// twoband_extrema(N, E, c1, c2, M, A, V) -> two rows of M + 1.
#include <cmath>
#include <limits>

#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::vector<SeedCall> seeds() {
    // Extrema in 2..11 exactly at grid indices 3, 5, 8 and 10.
    const std::vector<double> e = {0, 0.5, 1, 0, -1, -1.0 / 3, 1.0 / 3, 1, 0, -1, -0.25, 0.5};
    const std::vector<SeedArg> ok = {seedScalar(12), seedRow(e), seedScalar(4), seedScalar(7), seedScalar(5),
                                     seedRow(std::vector<double>(9, 11.0)), seedRow(std::vector<double>(9, 22.0))};
    auto with = [&ok](size_t position, const SeedArg& arg) { return withArg(ok, position, arg); };
    auto array = [](HostClass cls, size_t rows, size_t columns, std::vector<double> values, bool complex = false,
                    bool sparse = false) {
        return seedArray(HostArrayDesc{cls, rows, columns, complex, sparse, std::move(values)});
    };
    const SeedArg empty = seedRow({});

    std::vector<SeedArg> n2 = {seedScalar(2), seedRow({3, 4}), seedScalar(0), seedScalar(2), seedScalar(2),
                               seedRow({5, 5, 5}), seedRow({6, 6, 6})};
    std::vector<SeedArg> forwardLimit = withArg(with(2, seedScalar(10)), 4, seedScalar(6));
    std::vector<SeedArg> flat = withArg(with(1, seedRow(std::vector<double>(12, 1.0))), 2, seedScalar(2));
    std::vector<double> withNaN = e;
    withNaN[4] = kNaN;
    withNaN[9] = kInf;

    return {
        {"worked_m5", "", 2, ok},
        {"worked_m6", "", 2, with(4, seedScalar(6))},
        {"worked_m4", "", 2, with(4, seedScalar(4))},
        {"one_output", "", 1, ok},
        {"no_output", "", 0, ok},
        {"extra_inputs", "", 2, [&] { auto a = ok; a.push_back(seedScalar(123)); a.push_back(seedRow({1, 2, 3})); return a; }()},
        {"truncated_indices", "", 2, withArg(withArg(withArg(with(0, seedScalar(12.9)), 2, seedScalar(4.99)), 3, seedScalar(7.5)), 4, seedScalar(5.2))},
        {"other_classes", "", 2, withArg(withArg(with(0, array(HostClass::int32Class, 1, 3, {12, 99, 99})), 2, array(HostClass::singleClass, 1, 1, {4.5})), 3, array(HostClass::doubleClass, 3, 1, {7, -1, -1}))},
        {"one_array_as_both_work_arrays", "", 2, with(6, seedAlias(5))},
        {"signal_as_work_array", "", 2, with(5, seedAlias(1))},
        {"no_scans", "", 2, withArg(with(2, seedScalar(0)), 3, seedScalar(12))},
        {"negative_c1", "", 2, with(2, seedScalar(-0.5))},
        {"two_point_grid", "", 2, n2},
        {"forward_scan_at_its_limits", "", 2, forwardLimit},
        {"flat_signal", "", 2, flat},
        {"nan_and_inf_in_signal", "", 2, with(1, seedRow(withNaN))},
        {"matrix_signal", "", 2, with(1, array(HostClass::doubleClass, 2, 6, e))},
        {"not_enough_inputs", "notEnoughInputs", 2, firstArgs(ok, 6)},
        {"no_inputs", "notEnoughInputs", 1, {}},
        {"too_many_outputs", "tooManyOutputs", 3, ok},
        {"n_empty", "notRealScalar", 2, with(0, empty)},
        {"n_zero_by_zero", "notRealScalar", 2, with(0, array(HostClass::doubleClass, 0, 0, {}))},
        {"m_complex", "notRealScalar", 2, with(4, array(HostClass::doubleClass, 1, 1, {5}, true))},
        {"n_sparse", "notRealScalar", 2, with(0, array(HostClass::doubleClass, 1, 1, {12}, false, true))},
        {"c1_char", "notRealScalar", 2, with(2, array(HostClass::charClass, 1, 1, {'4'}))},
        {"c2_cell", "notRealScalar", 2, with(3, array(HostClass::cellClass, 1, 1, {7}))},
        {"n_nan", "indexNotFinite", 2, with(0, seedScalar(kNaN))},
        {"c2_minus_inf", "indexNotFinite", 2, with(3, seedScalar(-kInf))},
        {"m_2_pow_31", "indexOverflow", 2, with(4, seedScalar(2147483648.0))},
        {"c1_below_int32", "indexOverflow", 2, with(2, seedScalar(-2147483649.0))},
        {"e_single", "notRealDoubleArray", 2, with(1, array(HostClass::singleClass, 1, 12, e))},
        {"e_logical", "notRealDoubleArray", 2, with(1, array(HostClass::logicalClass, 1, 12, e))},
        {"a_sparse", "notRealDoubleArray", 2, with(5, array(HostClass::doubleClass, 1, 9, std::vector<double>(9, 1), false, true))},
        {"v_complex", "notRealDoubleArray", 2, with(6, array(HostClass::doubleClass, 1, 9, std::vector<double>(9, 1), true))},
        {"v_int32", "notRealDoubleArray", 2, with(6, array(HostClass::int32Class, 1, 9, std::vector<double>(9, 1)))},
        {"a_cell", "notRealDoubleArray", 2, with(5, array(HostClass::cellClass, 1, 9, {}))},
        {"n_below_2", "indexOutOfRange", 2, with(0, seedScalar(1))},
        {"c1_above_n_minus_2", "indexOutOfRange", 2, with(2, seedScalar(11))},
        {"c2_below_2", "indexOutOfRange", 2, with(3, seedScalar(1))},
        {"m_below_2", "indexOutOfRange", 2, with(4, seedScalar(1))},
        {"m_int32_max", "indexOutOfRange", 2, with(4, seedScalar(2147483647.0))},
        {"e_shorter_than_n", "arrayTooShort", 2, with(0, seedScalar(13))},
        {"work_arrays_shorter_than_m_plus_1", "arrayTooShort", 2, with(4, seedScalar(9))},
        {"a_short", "arrayTooShort", 2, with(5, seedRow({1, 1, 1, 1, 1}))},
        {"v_empty", "arrayTooShort", 2, with(6, empty)},
        {"too_many_forward_extrema", "tooManyForwardExtrema", 2, with(2, seedScalar(10))},
        {"out_of_memory_at_first_row", "MATLAB:nomem", 2, ok, 5},
        {"out_of_memory_at_second_row", "MATLAB:nomem", 2, ok, -1, 1},
        {"out_of_memory_before_any_row", "MATLAB:nomem", 1, ok, -1, 0},
    };
}

}  // namespace

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin{
        "twoband_extrema",
        mexFunction,
        7,
        2,
        4,
        1,
        512,
        {
            indexSlot(-2, 40),  // N
            dataSlot(0, 0),     // E, N elements
            indexSlot(-3, 40),  // c1 <= N - 2
            indexSlot(-1, 42),  // c2 >= 2
            indexSlot(-1, 40),  // M >= 2
            workSlot(4, 1),     // A, M + 1 elements
            workSlot(4, 1),     // V
        },
        {},
        0,
        seeds(),
    };
    return plugin;
}
