// cosine_interp(X, W, Y, M, n) -> one row of M.
#include <limits>

#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// start, start + 1, start + 2, ...
std::vector<double> ramp(size_t count, double start) {
    std::vector<double> r;
    for (size_t j = 0; j < count; ++j) r.push_back(start + static_cast<double>(j));
    return r;
}

std::vector<SeedCall> seeds() {
    const std::vector<SeedArg> ok = {seedRow({0.3, 1.1, 2.0, 2.9}), seedRow({0.5, 1.5, 2.5}),
                                     seedRow({1, -2, 0.5}), seedScalar(4), seedScalar(3)};
    auto with = [&ok](size_t position, const SeedArg& arg) { return withArg(ok, position, arg); };
    auto array = [](HostClass cls, size_t rows, size_t columns, std::vector<double> values, bool complex = false,
                    bool sparse = false) {
        return seedArray(HostArrayDesc{cls, rows, columns, complex, sparse, std::move(values)});
    };
    return {
        {"three_nodes_four_points", "", 1, ok},
        {"no_output", "", 0, ok},
        {"no_points", "", 1, with(3, seedScalar(0))},
        {"no_points_and_no_arrays", "", 1, {seedRow({}), seedRow({}), seedRow({}), seedScalar(0), seedScalar(5)}},
        {"no_nodes", "", 1, with(4, seedScalar(0))},
        {"negative_node_count", "", 1, withArg(withArg(with(4, seedScalar(-3)), 1, seedRow({})), 2, seedRow({}))},
        {"one_node", "", 1, with(4, seedScalar(1))},
        {"two_nodes", "", 1, with(4, seedScalar(2))},
        {"points_on_the_nodes", "", 1, with(0, seedRow({0.5, 1.5, 2.5, 0.5}))},
        {"equal_nodes", "", 1, with(1, seedRow({0.5, 0.5, 2.5}))},
        {"nan_and_inf_angles", "", 1, with(0, seedRow({kNaN, kInf, -kInf, 1e300}))},
        {"longer_arrays_than_counts", "", 1, withArg(with(3, seedScalar(2)), 4, seedScalar(2))},
        {"truncated_counts", "", 1, withArg(with(3, seedScalar(4.9)), 4, seedScalar(3.2))},
        {"matrix_and_column_inputs", "", 1, withArg(with(0, array(HostClass::doubleClass, 2, 2, {0.3, 1.1, 2.0, 2.9})), 1, array(HostClass::doubleClass, 3, 1, {0.5, 1.5, 2.5}))},
        {"one_array_for_points_and_nodes", "", 1, {seedRow({0.5, 1.5, 2.5}), seedAlias(0), seedAlias(0), seedScalar(3), seedScalar(3)}},
        {"other_count_classes", "", 1, withArg(with(3, array(HostClass::int32Class, 1, 1, {4})), 4, array(HostClass::singleClass, 1, 1, {3}))},
        // Row blocks of 64 points; node cosines in chunks of 1024.
        {"many_points", "", 1, {seedRow(ramp(70, 0.125)), seedRow({0.5, 1.5, 2.5}), seedRow({1, -2, 0.5}), seedScalar(70), seedScalar(3)}},
        {"many_nodes", "", 1, {seedRow({0.3, 1.1, 2.0}), seedRow(ramp(1030, 0.5)), seedRow(std::vector<double>(1030, 0.25)), seedScalar(3), seedScalar(1030)}},
        {"extra_inputs", "", 1, [&] { auto a = ok; a.push_back(seedScalar(7)); a.push_back(seedRow({})); return a; }()},
        {"not_enough_inputs", "notEnoughInputs", 1, firstArgs(ok, 4)},
        {"no_inputs", "notEnoughInputs", 1, {}},
        {"too_many_outputs", "tooManyOutputs", 2, ok},
        {"x_single", "notRealDoubleArray", 1, with(0, array(HostClass::singleClass, 1, 4, {0.3, 1.1, 2.0, 2.9}))},
        {"w_complex", "notRealDoubleArray", 1, with(1, array(HostClass::doubleClass, 1, 3, {0.5, 1.5, 2.5}, true))},
        {"y_sparse", "notRealDoubleArray", 1, with(2, array(HostClass::doubleClass, 1, 3, {1, -2, 0.5}, false, true))},
        {"y_int32", "notRealDoubleArray", 1, with(2, array(HostClass::int32Class, 1, 3, {1, -2, 0}))},
        {"x_cell", "notRealDoubleArray", 1, with(0, array(HostClass::cellClass, 1, 4, {}))},
        {"w_char", "notRealDoubleArray", 1, with(1, array(HostClass::charClass, 1, 3, {'a', 'b', 'c'}))},
        {"m_empty", "notRealScalar", 1, with(3, seedRow({}))},
        {"n_complex", "notRealScalar", 1, with(4, array(HostClass::doubleClass, 1, 1, {3}, true))},
        {"m_nan", "indexNotFinite", 1, with(3, seedScalar(kNaN))},
        {"n_inf", "indexNotFinite", 1, with(4, seedScalar(-kInf))},
        {"n_2_pow_31", "indexOverflow", 1, with(4, seedScalar(2147483648.0))},
        {"m_negative", "indexOutOfRange", 1, with(3, seedScalar(-1))},
        {"x_shorter_than_m", "arrayTooShort", 1, with(3, seedScalar(5))},
        {"w_shorter_than_n", "arrayTooShort", 1, with(1, seedRow({0.5, 1.5}))},
        {"y_shorter_than_n", "arrayTooShort", 1, with(2, seedRow({}))},
        {"out_of_memory", "MATLAB:nomem", 1, ok, 3},
    };
}

}  // namespace

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin{
        "cosine_interp",
        mexFunction,
        5,
        1,
        3,
        0,
        // Past 64 points and 1024 nodes the evaluator works in blocks.
        1040,
        {
            dataSlot(3, 0, 72),  // X, M elements
            dataSlot(4, 0),      // W, n elements
            dataSlot(4, 0),      // Y, n elements
            indexSlot(-3, 14),  // M >= 0
            indexSlot(-3, 14),  // n
        },
        // About M * n * n multiply-divides: up to 72 nodes at 72 points.
        // Calls with more nodes than one chunk of node cosines holds are the
        // seed many_nodes (run by the seed check) and the core's own tests.
        {0, 1, 1},
        72 * 72 * 72,
        seeds(),
    };
    return plugin;
}
