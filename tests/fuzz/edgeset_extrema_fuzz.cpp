// edgeset_extrema(N, E, e1, e2, e3, e4, M, d0, u0, p1, x10, p3, A, V) -> two rows of M + 1.
#include <limits>

#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::vector<SeedCall> seeds() {
    // E(i) repeats 0, 1, 0, -1 from i = 1: the local extrema are the even indices.
    std::vector<double> e;
    for (int i = 0; i < 21; ++i) e.push_back(i % 4 == 1 ? 1.0 : i % 4 == 3 ? -1.0 : 0.0);
    const std::vector<SeedArg> ok = {
        seedScalar(21), seedRow(e),        seedScalar(7), seedScalar(9),  seedScalar(13),
        seedScalar(15),     seedScalar(10),    seedScalar(11), seedScalar(12), seedScalar(3),
        seedScalar(-2.5),   seedScalar(3),     seedRow(std::vector<double>(24, 11.0)),
        seedRow(std::vector<double>(24, 22.0))};
    auto with = [&ok](size_t position, const SeedArg& arg) { return withArg(ok, position, arg); };
    auto with2 = [&ok](size_t p, const SeedArg& a, size_t q, const SeedArg& b) {
        return withArg(withArg(ok, p, a), q, b);
    };
    // No local extremum anywhere.
    std::vector<double> ramp;
    for (int i = 0; i < 21; ++i) ramp.push_back(i);
    auto array = [](HostClass cls, size_t rows, size_t columns, std::vector<double> values, bool complex = false,
                    bool sparse = false) {
        return seedArray(HostArrayDesc{cls, rows, columns, complex, sparse, std::move(values)});
    };

    return {
        {"worked_example", "", 2, ok},
        {"one_output", "", 1, ok},
        {"no_output", "", 0, ok},
        {"uncapped_scans", "", 2, withArg(with2(9, seedScalar(1), 11, seedScalar(2)), 6, seedScalar(16))},
        {"forward_cap_of_one", "", 2, with(9, seedScalar(2))},
        {"first_edge_at_1_last_at_n", "", 2, with2(2, seedScalar(1), 4, seedScalar(21))},
        {"backward_scan_reaches_e4", "", 2, withArg(with2(5, seedScalar(6), 11, seedScalar(9)), 6, seedScalar(14))},
        {"centre_scan_adds_one_point", "", 2, with(6, seedScalar(7))},
        {"centre_starts_equal", "", 2, with2(7, seedScalar(10), 8, seedScalar(10))},
        {"constant_signal", "", 2, with(1, seedRow(std::vector<double>(21, 2.0)))},
        {"nan_and_inf_in_signal", "", 2, [&] { auto x = e; x[9] = kNaN; x[13] = kInf; return with(1, seedRow(x)); }()},
        {"unused_input_of_any_class", "", 2, with(10, array(HostClass::int32Class, 1, 2, {1, 2}))},
        {"truncated_indices", "", 2, with2(2, seedScalar(7.9), 9, seedScalar(3.5))},
        {"one_array_as_both_work_arrays", "", 2, with(13, seedAlias(12))},
        {"signal_as_work_array", "", 2, with(12, seedAlias(1))},
        {"extreme_caps", "", 2, withArg(with2(9, seedScalar(-2147483647.0), 11, seedScalar(2147483647.0)), 6, seedScalar(12))},
        {"not_enough_inputs", "notEnoughInputs", 2, firstArgs(ok, 13)},
        {"too_many_outputs", "tooManyOutputs", 3, ok},
        {"x10_char", "notRealScalar", 2, with(10, array(HostClass::charClass, 1, 1, {'x'}))},
        {"p3_empty", "notRealScalar", 2, with(11, seedRow({}))},
        {"e4_sparse", "notRealScalar", 2, with(5, array(HostClass::doubleClass, 1, 1, {15}, false, true))},
        {"p1_inf", "indexNotFinite", 2, with(9, seedScalar(kInf))},
        {"e2_below_int32", "indexOverflow", 2, with(3, seedScalar(-2147483649.0))},
        {"e_complex", "notRealDoubleArray", 2, with(1, array(HostClass::doubleClass, 1, 21, e, true))},
        {"a_logical", "notRealDoubleArray", 2, with(12, array(HostClass::logicalClass, 1, 12, {}))},
        {"v_cell", "notRealDoubleArray", 2, with(13, array(HostClass::cellClass, 1, 12, {}))},
        {"n_below_4", "indexOutOfRange", 2, with(0, seedScalar(3))},
        {"e1_below_1", "indexOutOfRange", 2, with(2, seedScalar(0))},
        {"e2_above_n", "indexOutOfRange", 2, with(3, seedScalar(22))},
        {"e3_above_n", "indexOutOfRange", 2, with(4, seedScalar(22))},
        {"e4_below_4", "indexOutOfRange", 2, with(5, seedScalar(3))},
        {"m_below_1", "indexOutOfRange", 2, with(6, seedScalar(0))},
        {"d0_below_2", "indexOutOfRange", 2, with(7, seedScalar(1))},
        {"u0_above_n_minus_1", "indexOutOfRange", 2, with(8, seedScalar(21))},
        {"p1_int32_min", "indexOutOfRange", 2, with(9, seedScalar(-2147483648.0))},
        {"backward_cap_above_int32", "indexOutOfRange", 2, with(11, seedScalar(2147483647.0))},
        {"e_shorter_than_n", "arrayTooShort", 2, with(0, seedScalar(22))},
        {"a_shorter_than_m_plus_1", "arrayTooShort", 2, with(12, seedRow({1, 2, 3}))},
        {"work_arrays_shorter_than_m_plus_1", "arrayTooShort", 2, with(6, seedScalar(24))},
        {"more_than_m_plus_1_before_centre_scan", "setOverfull", 2, with(6, seedScalar(5))},
        {"centre_scan_leaves_the_grid", "centreScanLeftGrid", 2, with2(1, seedRow(ramp), 6, seedScalar(11))},
        {"out_of_memory_at_first_row", "MATLAB:nomem", 2, ok, 10},
        {"out_of_memory_at_second_row", "MATLAB:nomem", 2, ok, -1, 1},
    };
}

}  // namespace

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin{
        "edgeset_extrema",
        mexFunction,
        14,
        2,
        6,
        1,
        512,
        {
            indexSlot(-1, 40),  // N >= 4
            dataSlot(0, 0),     // E, N elements
            indexSlot(-1, 42),  // 1 <= e1 <= N
            indexSlot(-1, 42),  // 1 <= e2 <= N
            indexSlot(-1, 42),  // 1 <= e3 <= N
            indexSlot(0, 42),   // 4 <= e4 <= N
            indexSlot(-1, 40),  // M
            indexSlot(0, 40),   // 2 <= d0 <= N - 1
            indexSlot(0, 40),   // 2 <= u0 <= N - 1
            indexSlot(-3, 20),  // p1, forward cap p1 - 1
            realSlot(-4, 4),    // no effect
            indexSlot(-3, 20),  // p3, backward cap p1 + p3 - 2
            workSlot(6, 1),     // A, M + 1 elements
            workSlot(6, 1),     // V
        },
        {},
        0,
        seeds(),
    };
    return plugin;
}
