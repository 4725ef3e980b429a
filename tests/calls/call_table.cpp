#include "call_table.h"

CallArg scalarArg(double value) { return rowArg({value}); }

CallArg rowArg(const std::vector<double>& values) {
    return arrayArg(HostClass::doubleClass, 1, values.size(), values);
}

CallArg arrayArg(HostClass cls, size_t rows, size_t columns, const std::vector<double>& values, bool complex,
                 bool sparse) {
    CallArg arg;
    arg.desc.cls = cls;
    arg.desc.rows = rows;
    arg.desc.columns = columns;
    arg.desc.complex = complex;
    arg.desc.sparse = sparse;
    arg.desc.values = values;
    return arg;
}

CallArg sameArg(int position) {
    CallArg arg;
    arg.sameAs = position;
    return arg;
}

std::vector<double> pseudoRandomRow(size_t length, uint32_t seed) {
    std::vector<double> row(length);
    uint32_t state = seed;
    for (double& x : row) {
        state = state * 1664525u + 1013904223u;
        x = static_cast<double>(static_cast<int32_t>(state)) / 1048576.0;
    }
    return row;
}

std::vector<double> piecewiseLinear(const std::vector<Knot>& knots) {
    std::vector<double> e(static_cast<size_t>(knots.back().index));
    for (size_t k = 0; k + 1 < knots.size(); ++k) {
        const Knot& lo = knots[k];
        const Knot& hi = knots[k + 1];
        for (int i = lo.index; i <= hi.index; ++i) {
            const double t = static_cast<double>(i - lo.index) / static_cast<double>(hi.index - lo.index);
            e[static_cast<size_t>(i - 1)] = lo.value + (hi.value - lo.value) * t;
        }
    }
    return e;
}
