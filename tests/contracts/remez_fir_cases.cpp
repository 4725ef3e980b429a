// remez_fir(n, f, a, ...): every calling form (weights, filter types, the
// grid density as a cell and by name, the options, the minimum-order forms,
// one to three outputs), a table of designs up to order 1,000 whose taps
// every build must give bit for bit, and the wrong calls by class, size,
// value, option and output count, each with the identifier the help text
// promises. The designs' outputs are not stated here: the runners compare
// builds with one another, and checkDesignOutputs checks what the help
// text promises of h, err and info.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "designer/remez_fir.h"
#include "tests/support/contract.h"
#include "tests/support/responses.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kPi = 3.141592653589793;

CaseArg num(double x) { return scalarArg(x); }
CaseArg vec(const std::vector<double>& v) { return rowArg(v); }
CaseArg col(const std::vector<double>& v) { return arrayArg(HostClass::doubleClass, v.size(), 1, v); }
CaseArg txt(const std::string& t) { return textArg(t); }
CaseArg cell(const std::vector<CaseArg>& elements) { return cellArg(elements); }
CaseArg of(HostClass cls, const std::vector<double>& v) { return arrayArg(cls, 1, v.size(), v); }
CaseArg complexRow(const std::vector<double>& v) { return arrayArg(HostClass::doubleClass, 1, v.size(), v, true); }
CaseArg sparseRow(const std::vector<double>& v) {
    return arrayArg(HostClass::doubleClass, 1, v.size(), v, false, true);
}
CaseArg pages(const std::vector<double>& v) {
    CaseArg arg = arrayArg(HostClass::doubleClass, 1, 1, v);
    arg.desc.pages = v.size();
    arg.desc.values = v;
    return arg;
}

const std::vector<double> kF = {0, 0.4, 0.5, 1};
const std::vector<double> kA = {1, 1, 0, 0};
const std::vector<CaseArg> kLowpass = {num(40), vec(kF), vec(kA), vec({1, 10})};
const std::vector<CaseArg> kStd = {num(60), vec({0, 0.2, 0.3, 1}), vec(kA)};

const char* const kInfoFields[] = {"delta", "type", "order", "ripple", "iter",  "converged", "ext",
                                   "fgrid", "des",  "wt",    "amp",    "error", "fextr",     "iextr"};
const char* const kTypes[] = {"lowpass", "highpass", "bandpass",       "bandstop", "multiband",
                              "flat",    "hilbert",  "differentiator", "response"};

const HostArrayDesc* field(const HostArrayDesc& s, const char* name) {
    for (size_t k = 0; k < s.fieldNames.size() && k < s.elements.size(); ++k) {
        if (s.fieldNames[k] == name) return &s.elements[k];
    }
    return nullptr;
}

bool isRealRow(const HostArrayDesc* d) {
    return d != nullptr && !d->isNull && d->cls == HostClass::doubleClass && !d->complex && !d->sparse &&
           d->rows == 1 && d->pages == 1;
}

bool isRealScalar(const HostArrayDesc* d) { return isRealRow(d) && d->columns == 1 && std::isfinite(d->values[0]); }

bool allFinite(const HostArrayDesc& d) {
    for (double x : d.values) {
        if (!std::isfinite(x)) return false;
    }
    return true;
}

// The number of values an argument holds, when it is a real double array.
size_t countOf(const ContractCase& c, size_t position) {
    if (position >= c.args.size() || c.args[position].sameAs >= 0) return 0;
    return c.args[position].desc.values.size();
}

// The bands of a call: two edges each, a single-point band ('s' in a cell
// of edge properties) one.
size_t bandsOf(const ContractCase& c) {
    const size_t edges = countOf(c, 1);
    size_t single = 0;
    for (const CaseArg& arg : c.args) {
        if (arg.sameAs >= 0 || arg.desc.cls != HostClass::cellClass || arg.desc.elements.size() != edges) continue;
        for (const HostArrayDesc& e : arg.desc.elements) {
            if (e.cls == HostClass::charClass && e.values.size() == 1 && e.values[0] == 's') ++single;
        }
    }
    return (edges - single) / 2 + single;
}

// What the help text promises of h, err and info.
void checkDesignOutputs(const ContractCase& c, const std::vector<HostArrayDesc>& out,
                        std::vector<std::string>& broken) {
    const HostArrayDesc& h = out.at(0);
    if (!isRealRow(&h) || h.columns < 2 || !allFinite(h)) {
        broken.push_back("h is not a real row of at least two finite taps");
        return;
    }
    const CaseArg& first = c.args.at(0);
    if (first.sameAs < 0 && first.desc.cls == HostClass::doubleClass && first.desc.values.size() == 1 &&
        h.columns != static_cast<size_t>(first.desc.values[0]) + 1) {
        broken.push_back("h does not hold n + 1 taps");
    }
    // err: one value, or one per independent error.
    bool errs = out.size() < 2 || (isRealRow(&out[1]) && out[1].columns >= 1);
    for (size_t i = 0; errs && out.size() >= 2 && i < out[1].values.size(); ++i) {
        errs = std::isfinite(out[1].values[i]) && out[1].values[i] >= 0;
    }
    if (!errs) broken.push_back("err is not a row of finite reals of at least 0");
    if (out.size() < 3) return;
    const HostArrayDesc& info = out[2];
    const size_t fieldCount = sizeof kInfoFields / sizeof kInfoFields[0];
    if (info.isNull || info.cls != HostClass::structClass || info.rows != 1 || info.columns != 1 ||
        info.fieldNames != std::vector<std::string>(kInfoFields, kInfoFields + fieldCount)) {
        broken.push_back("info is not a 1-by-1 struct with the fields the help text names, in order");
        return;
    }
    for (const char* name : {"delta", "order", "iter"}) {
        if (!isRealScalar(field(info, name))) broken.push_back(std::string("info.") + name + " is no real scalar");
    }
    const HostArrayDesc* order = field(info, "order");
    if (isRealScalar(order) && order->values[0] + 1 != static_cast<double>(h.columns)) {
        broken.push_back("info.order is not numel (h) - 1");
    }
    const HostArrayDesc* type = field(info, "type");
    bool known = false;
    if (type != nullptr && type->cls == HostClass::charClass && type->rows == 1) {
        const std::string name(type->values.begin(), type->values.end());
        for (const char* t : kTypes) known = known || name == t;
    }
    if (!known) broken.push_back("info.type is none of the types the help text names");
    const HostArrayDesc* converged = field(info, "converged");
    if (converged == nullptr || converged->cls != HostClass::logicalClass || converged->values.size() != 1) {
        broken.push_back("info.converged is no logical scalar");
    }
    const HostArrayDesc* ripple = field(info, "ripple");
    if (!isRealRow(ripple) || (countOf(c, 1) > 0 && ripple->columns != bandsOf(c))) {
        broken.push_back("info.ripple is not one real value per band");
    }
    const HostArrayDesc* grid = field(info, "fgrid");
    for (const char* name : {"ext", "fgrid", "des", "fextr", "iextr"}) {
        const HostArrayDesc* d = field(info, name);
        if (!isRealRow(d) || !allFinite(*d)) broken.push_back(std::string("info.") + name + " is no finite real row");
    }
    // The description evaluates the taps in doubles: an amplitude near the
    // largest double may overflow there.
    for (const char* name : {"amp", "error"}) {
        if (!isRealRow(field(info, name))) broken.push_back(std::string("info.") + name + " is no real row");
    }
    // A differentiator's weight w / f is infinite at f = 0.
    const HostArrayDesc* weight = field(info, "wt");
    bool weights = isRealRow(weight);
    for (size_t i = 0; weights && i < weight->values.size(); ++i) weights = weight->values[i] > 0;
    if (!weights) broken.push_back("info.wt is no real row of positive weights");
    for (const char* name : {"des", "wt", "amp", "error"}) {
        const HostArrayDesc* d = field(info, name);
        if (isRealRow(d) && isRealRow(grid) && d->columns != grid->columns) {
            broken.push_back(std::string("info.") + name + " is not as long as info.fgrid");
        }
    }
    const HostArrayDesc* ext = field(info, "ext");
    const HostArrayDesc* fextr = field(info, "fextr");
    const HostArrayDesc* iextr = field(info, "iextr");
    if (ext == nullptr || fextr == nullptr || !sameDesc(*ext, *fextr)) broken.push_back("info.fextr is not info.ext");
    if (isRealRow(iextr) && isRealRow(fextr) && isRealRow(grid)) {
        bool indexes = iextr->columns == fextr->columns;
        for (size_t i = 0; indexes && i < iextr->columns; ++i) {
            const double k = iextr->values[i];
            indexes = k >= 1 && k <= static_cast<double>(grid->columns) && k == std::floor(k) &&
                      bitsOf(grid->values[static_cast<size_t>(k) - 1]) == bitsOf(fextr->values[i]);
        }
        if (!indexes) broken.push_back("info.iextr does not index info.fextr in info.fgrid");
    }
}

}  // namespace

PluginContract makeContract() {
    registerResponses();
    CaseTable t;
    // The forms, one to three outputs.
    t.gives("lowpass order 40, weights [1 10]", 1, kLowpass);
    t.gives("lowpass, h and err", 2, kLowpass);
    t.gives("lowpass, h, err and info", 3, kLowpass);
    t.gives("lowpass, no outputs requested", 0, kLowpass);
    t.gives("order 1, one band", 3, {num(1), vec({0, 0.5}), vec({1, 1})});
    t.gives("order 2, one band to Nyquist", 2, {num(2), vec({0, 1}), vec({1, 1})});
    t.gives("no weights", 3, {num(30), vec(kF), vec(kA)});
    t.gives("empty weights are all ones", 2, {num(30), vec(kF), vec(kA), emptyArg()});
    t.gives("highpass, even order", 3, {num(30), vec({0, 0.3, 0.4, 1}), vec({0, 0, 1, 1})});
    t.gives("bandpass, three bands", 3,
            {num(80), vec({0, 0.25, 0.3, 0.5, 0.55, 1}), vec({0, 0, 1, 1, 0, 0}), vec({10, 1, 10})});
    t.gives("bandstop", 3, {num(60), vec({0, 0.2, 0.3, 0.6, 0.7, 1}), vec({1, 1, 0, 0, 1, 1})});
    t.gives("sloped multiband", 3, {num(50), vec({0, 0.2, 0.3, 0.5, 0.6, 1}), vec({1, 0.5, 0, 0, 0.5, 1})});
    t.gives("flat", 3, {num(10), vec({0, 0.3, 0.5, 1}), vec({2, 2, 2, 2})});
    t.gives("Hilbert transformer, odd order", 3, {num(31), vec({0.1, 1}), vec({1, 1}), txt("hilbert")});
    t.gives("Hilbert transformer, even order", 2, {num(30), vec({0.1, 0.9}), vec({1, 1}), txt("hilbert")});
    t.gives("differentiator", 3, {num(31), vec({0, 1}), vec({0, kPi}), txt("differentiator")});
    t.gives("differentiator with a stopband", 3,
            {num(40), vec({0, 0.5, 0.6, 1}), vec({0, 0.5 * kPi, 0, 0}), vec({1, 4}), txt("differentiator")});
    t.gives("bandpass by name, weights", 1, {num(40), vec(kF), vec(kA), vec({1, 10}), txt("bandpass")});
    t.gives("multiband by name, in capitals", 1, {num(40), vec(kF), vec(kA), txt("MULTIBAND")});
    t.gives("frequencies in Hz", 3, {num(40), vec({0, 4000, 5000, 10000}), vec(kA), txt("fs"), num(20000)});
    t.gives("option names in any case", 2,
            {num(40), vec({0, 4000, 5000, 10000}), vec(kA), txt("FS"), num(20000), txt("Density"), num(20)});
    t.gives("grid density as a cell", 3,
            {num(30), vec({0.1, 0.9}), vec({1, 1}), emptyArg(), txt("hilbert"), cell({num(32)})});
    t.gives("grid density by name", 2,
            {num(30), vec({0.1, 0.9}), vec({1, 1}), txt("hilbert"), txt("density"), num(32)});
    t.gives("maxiter and tol", 3, {num(40), vec(kF), vec(kA), txt("maxiter"), num(50), txt("tol"), num(1e-8)});
    t.gives("two threads", 2, {num(40), vec(kF), vec(kA), txt("threads"), num(2)});
    // Scalar settings of any real numeric class, as MATLAB's own functions
    // take them.
    t.gives("int32 order", 1, with(kStd, 0, of(HostClass::int32Class, {60})));
    t.gives("single order", 1, with(kStd, 0, of(HostClass::singleClass, {60})));
    t.gives("int16 order, int32 density and maxiter, single tol", 2,
            {of(HostClass::int16Class, {40}), vec(kF), vec(kA), txt("density"), of(HostClass::int32Class, {16}),
             txt("maxiter"), of(HostClass::int8Class, {50}), txt("tol"), of(HostClass::singleClass, {1e-6})});
    t.gives("int8 grid density as a cell, single fs", 1,
            {num(40), vec({0, 4000, 5000, 10000}), vec(kA), cell({of(HostClass::int8Class, {16})}), txt("fs"),
             of(HostClass::singleClass, {20000})});
    t.gives("minimum order from an int32 start", 3,
            {cell({txt("minorder"), of(HostClass::int32Class, {120})}), vec(kF), vec(kA), vec({0.01, 0.001})});
    t.gives("edges and amplitudes as columns", 2, {num(40), col(kF), col(kA), col({1, 10})});
    t.gives("the same array for f and a", 1, {num(20), vec({0, 1}), sameArg(1)});
    t.gives("a cell of grid density after the weights", 1, {num(40), vec(kF), vec(kA), vec({1, 10}), cell({num(8)})});
    t.gives("no convergence within 2 exchanges", 3,
            {num(60), vec({0, 0.2, 0.3, 1}), vec(kA), vec({1, 4}), txt("maxiter"), num(2)})
        .warning = "noConvergence";
    // The minimum-order forms.
    t.gives("minimum order", 3, {txt("minorder"), vec(kF), vec(kA), vec({0.01, 0.001})});
    t.gives("minimum order, h alone", 1, {txt("minorder"), vec(kF), vec(kA), vec({0.01, 0.001})});
    t.gives("minimum even order, three bands", 3,
            {txt("mineven"), vec({0, 0.2, 0.3, 0.6, 0.7, 1}), vec({0, 0, 1, 1, 0, 0}), vec({0.001, 0.01, 0.001})});
    t.gives("minimum odd order", 3, {txt("minodd"), vec({0, 0.3, 0.4, 1}), vec(kA), vec({0.005, 0.005})});
    t.gives("minimum order from a start", 3,
            {cell({txt("minorder"), num(120)}), vec({0, 0.25, 0.3, 1}), vec(kA), vec({0.02, 1e-4})});
    t.gives("minimum order, options after dev", 2,
            {txt("MinOrder"), vec({0, 4000, 5000, 10000}), vec(kA), vec({0.01, 0.01}), cell({num(20)}), txt("fs"),
             num(20000)});
    t.gives("minimum order, Hilbert transformer", 3,
            {txt("minorder"), vec({0.1, 0.9}), vec({1, 1}), vec({0.01}), txt("hilbert")});
    // The generalized forms: a response function, constrained bands,
    // independent errors, edge properties, minimum and maximum phase.
    t.gives("a response function", 3, {num(40), vec(kF), functionArg("contract_response_lowpass")});
    t.gives("a response function with a parameter", 1,
            {num(40), vec(kF), cell({functionArg("contract_response_lowpass"), num(3)}), vec({1, 10})});
    t.gives("a constrained stopband", 3, {num(40), vec(kF), vec(kA), vec({1, 0.001}), cell({txt("w"), txt("c")})});
    t.gives("independent errors", 2, {num(40), vec(kF), vec(kA), vec({1, 10}), cell({txt("e1"), txt("e2")})});
    t.gives("forced points", 3,
            {num(50), vec(kF), vec(kA), cell({txt("f"), txt("n"), txt("f"), txt("n")}), vec({1, 10})});
    t.gives("a single-point band", 3,
            {num(40), vec({0, 0.3, 0.5, 0.6, 1}), vec({1, 1, 0, 0, 0}),
             cell({txt("n"), txt("n"), txt("s"), txt("n"), txt("n")})});
    t.gives("indeterminate edges that meet", 2,
            {num(40), vec({0, 0.4, 0.4, 1}), vec(kA), cell({txt("n"), txt("i"), txt("i"), txt("n")})});
    t.gives("minimum phase", 3, {num(30), vec(kF), vec(kA), vec({1, 10}), txt("minphase")});
    t.gives("maximum phase", 1, {num(30), vec(kF), vec(kA), vec({1, 10}), txt("maxphase")});
    t.gives("h for hilbert", 1, {num(31), vec({0.1, 1}), vec({1, 1}), txt("h")});
    t.gives("d for differentiator", 1, {num(31), vec({0, 1}), vec({0, kPi}), txt("d")});
    // A table of designs for every build's bits.
    t.gives("design: order 100 lowpass", 1, {num(100), vec({0, 0.2, 0.25, 1}), vec(kA), vec({1, 100})});
    t.gives("design: order 255 bandpass", 1,
            {num(255), vec({0, 0.3, 0.33, 0.6, 0.63, 1}), vec({0, 0, 1, 1, 0, 0}), vec({3, 1, 3})});
    t.gives("design: order 400 Hilbert transformer", 1, {num(400), vec({0.02, 0.98}), vec({1, 1}), txt("hilbert")});
    t.gives("design: order 61 differentiator", 1, {num(61), vec({0, 0.9}), vec({0, 0.9 * kPi}), txt("differentiator")});
    t.gives("design: order 500 multiband", 1,
            {num(500), vec({0, 0.1, 0.12, 0.4, 0.42, 0.7, 0.72, 1}), vec({1, 1, 0, 0, 0.5, 0.5, 0, 0}),
             vec({1, 30, 2, 30})});
    t.gives("design: order 1000 lowpass", 1, {num(1000), vec({0, 0.3, 0.305, 1}), vec(kA)});

    // Counts.
    t.raises("no arguments", 1, {}, "badArgument");
    t.raises("the order alone", 1, {num(60)}, "badArgument");
    t.raises("no amplitudes", 1, {num(60), vec({0, 0.2, 0.3, 1})}, "badArgument");
    t.raises("four outputs", 4, kStd, "badArgument");
    // The order: class, size, value.
    t.raises("int32 order -3", 1, with(kStd, 0, of(HostClass::int32Class, {-3})), "badArgument");
    t.raises("single order 60.5", 1, with(kStd, 0, of(HostClass::singleClass, {60.5})), "badArgument");
    t.raises("order 1 - eps", 1, with(kStd, 0, num(1 - 2.220446049250313e-16)), "badArgument");
    t.raises("logical order", 1, with(kStd, 0, of(HostClass::logicalClass, {1})), "badArgument");
    t.raises("complex order", 1, with(kStd, 0, complexRow({60})), "badArgument");
    t.raises("sparse order", 1, with(kStd, 0, sparseRow({60})), "badArgument");
    t.raises("struct order", 1, with(kStd, 0, arrayArg(HostClass::structClass, 1, 1)), "badArgument");
    t.raises("two orders", 1, with(kStd, 0, vec({60, 61})), "badArgument");
    t.raises("empty order", 1, with(kStd, 0, emptyArg()), "badArgument");
    t.raises("order 0", 1, with(kStd, 0, num(0)), "badArgument");
    t.raises("order 60.5", 1, with(kStd, 0, num(60.5)), "badArgument");
    t.raises("order NaN", 1, with(kStd, 0, num(kNaN)), "badArgument");
    t.raises("order minus infinity", 1, with(kStd, 0, num(-kInf)), "badArgument");
    t.raises("order 32769", 1, with(kStd, 0, num(32769)), "tooLarge");
    t.raises("order 1e9", 1, with(kStd, 0, num(1e9)), "tooLarge");
    t.raises("order 2e8", 1, with(kStd, 0, num(2e8)), "tooLarge");
    t.raises("order Inf", 1, with(kStd, 0, num(kInf)), "tooLarge");
    t.raises("an unknown form", 1, {txt("maxorder"), vec(kF), vec(kA), vec({0.01, 0.01})}, "badArgument");
    t.raises("a text too long for any form", 1, {txt(std::string(100, 'm')), vec(kF), vec(kA), vec({0.01, 0.01})},
             "badArgument");
    t.raises("a form as a two-row char", 1,
             {arrayArg(HostClass::charClass, 2, 4, {'m', 'm', 'i', 'i', 'n', 'n', 'o', 'o'}), vec(kF), vec(kA),
              vec({0.01, 0.01})},
             "badArgument");
    t.raises("a cell of one", 1, {cell({txt("minorder")}), vec(kF), vec(kA), vec({0.01, 0.01})}, "badArgument");
    t.raises("an empty cell", 1, {cell({}), vec(kF), vec(kA), vec({0.01, 0.01})}, "badArgument");
    t.raises("a cell of unset elements", 1, {arrayArg(HostClass::cellClass, 1, 2), vec(kF), vec(kA), vec({0.01, 0.01})},
             "badArgument");
    t.raises("a cell starting with a number", 1, {cell({num(3), num(40)}), vec(kF), vec(kA), vec({0.01, 0.01})},
             "badArgument");
    t.raises("a cell with an unknown form", 1, {cell({txt("order"), num(40)}), vec(kF), vec(kA), vec({0.01, 0.01})},
             "badArgument");
    t.raises("a start of 0.5", 1, {cell({txt("minorder"), num(0.5)}), vec(kF), vec(kA), vec({0.01, 0.01})},
             "badArgument");
    t.raises("a start beyond the largest order", 1,
             {cell({txt("minorder"), num(40000)}), vec(kF), vec(kA), vec({0.01, 0.01})}, "badArgument");
    t.raises("a start as text", 1, {cell({txt("mineven"), txt("40")}), vec(kF), vec(kA), vec({0.01, 0.01})},
             "badArgument");
    // The band edges.
    t.raises("int32 edges", 1, with(kStd, 1, of(HostClass::int32Class, {0, 0, 0, 1})), "badArgument");
    t.raises("single edges", 1, with(kStd, 1, of(HostClass::singleClass, {0, 0.2, 0.3, 1})), "badArgument");
    t.raises("complex edges", 1, with(kStd, 1, complexRow({0, 0.2, 0.3, 1})), "badArgument");
    t.raises("sparse edges", 1, with(kStd, 1, sparseRow({0, 0.2, 0.3, 1})), "badArgument");
    t.raises("edges in a cell", 1, with(kStd, 1, cell({vec({0, 0.2, 0.3, 1})})), "badArgument");
    t.raises("edges as text", 1, with(kStd, 1, txt("0.2")), "badArgument");
    t.raises("edges as a 2-by-2 matrix", 1, with(kStd, 1, arrayArg(HostClass::doubleClass, 2, 2, {0, 0.2, 0.3, 1})),
             "badArgument");
    t.raises("edges along the third dimension", 1, with(kStd, 1, pages({0, 0.2, 0.3, 1})), "badArgument");
    t.raises("no edges", 1, with(kStd, 1, emptyArg()), "badArgument");
    t.raises("three edges", 1, {num(60), vec({0, 0.2, 0.3}), vec({1, 1, 0})}, "badArgument");
    t.raises("an edge beyond Nyquist", 1, with(kStd, 1, vec({0, 0.2, 0.3, 1.1})), "badArgument");
    t.raises("a negative edge", 1, with(kStd, 1, vec({-0.1, 0.2, 0.3, 1})), "badArgument");
    t.raises("edges out of order", 1, with(kStd, 1, vec({0, 0.3, 0.2, 1})), "badArgument");
    t.raises("a repeated edge", 1, with(kStd, 1, vec({0, 0.2, 0.2, 1})), "badArgument");
    t.raises("a NaN edge", 1, with(kStd, 1, vec({0, 0.2, kNaN, 1})), "badArgument");
    t.raises("an infinite edge", 1, with(kStd, 1, vec({0, 0.2, 0.3, kInf})), "badArgument");
    // A band narrower than the spacing of the reference holds one point;
    // bands that hold fewer points than the reference needs have no design.
    t.gives("a band three doubles wide", 2,
            {num(20), vec({0, 0.3, 0.45, 0.45000000000000018, 0.6, 1}), vec({1, 1, 0, 0, 0, 0})});
    t.gives("a band of one point at f = 0", 2, {num(40), vec({0, 1e-12, 0.5, 1}), vec(kA)}).warning = "roundingLevel";
    t.raises("two bands of one point each at order 60", 1, with(kStd, 1, vec({0, 1e-12, 0.3, 0.30000000000000004})),
             "tooFewExtrema");
    t.raises("a band that is one double once scaled by fs", 1,
             {num(60), vec({0, 0.2, 0.377, 0.37700000000000006}), vec(kA), txt("fs"), num(3)}, "badArgument");
    t.raises("edges beyond fs / 2", 1, {num(40), vec({0, 4000, 5000, 12000}), vec(kA), txt("fs"), num(20000)},
             "badArgument");
    // The amplitudes.
    t.raises("three amplitudes", 1, with(kStd, 2, vec({1, 1, 0})), "badArgument");
    t.raises("an infinite amplitude", 1, with(kStd, 2, vec({1, kInf, 0, 0})), "badArgument");
    t.raises("a NaN amplitude", 1, with(kStd, 2, vec({1, 1, kNaN, 0})), "badArgument");
    t.raises("int32 amplitudes", 1, with(kStd, 2, of(HostClass::int32Class, {1, 1, 0, 0})), "badArgument");
    t.raises("logical amplitudes", 1, with(kStd, 2, of(HostClass::logicalClass, {1, 1, 0, 0})), "badArgument");
    t.raises("amplitudes as a 2-by-2 matrix", 1, with(kStd, 2, arrayArg(HostClass::doubleClass, 2, 2, {1, 1, 0, 0})),
             "badArgument");
    // The weights.
    t.raises("three weights for two bands", 1, plus(kStd, {vec({1, 1, 1})}), "badArgument");
    t.raises("a zero weight", 1, plus(kStd, {vec({1, 0})}), "badArgument");
    t.raises("a negative weight", 1, plus(kStd, {vec({1, -2})}), "badArgument");
    t.raises("a NaN weight", 1, plus(kStd, {vec({1, kNaN})}), "badArgument");
    t.raises("an infinite weight", 1, plus(kStd, {vec({1, kInf})}), "badArgument");
    t.raises("int32 weights", 1, plus(kStd, {of(HostClass::int32Class, {1, 2})}), "badArgument");
    t.raises("complex weights", 1, plus(kStd, {complexRow({1, 2})}), "badArgument");
    t.raises("a struct for the weights", 1, plus(kStd, {arrayArg(HostClass::structClass, 1, 1)}), "badArgument");
    // Filter types, the grid density and the options.
    t.raises("a misspelt filter type", 1, plus(kStd, {txt("hilbrt")}), "badArgument");
    t.raises("a filter type after the grid density", 1, plus(kStd, {cell({num(16)}), txt("hilbert")}), "badArgument");
    t.raises("a filter type after an option", 1, plus(kStd, {txt("tol"), num(1e-6), txt("hilbert")}), "badArgument");
    t.raises("a grid density of two", 1, plus(kStd, {cell({num(16), num(32)})}), "badArgument");
    t.raises("a grid density as text", 1, plus(kStd, {cell({txt("16")})}), "badArgument");
    t.raises("a grid density of 3", 1, plus(kStd, {cell({num(3)})}), "badArgument");
    t.raises("a grid density of 16.5", 1, plus(kStd, {cell({num(16.5)})}), "badArgument");
    t.raises("an unset grid density", 1, plus(kStd, {arrayArg(HostClass::cellClass, 1, 1)}), "badArgument");
    t.raises("numbers where an option belongs", 1, plus(kStd, {num(32), num(64)}), "badArgument");
    t.raises("an unknown option", 1, plus(kStd, {vec({1, 1}), txt("densty"), num(64)}), "badArgument");
    t.raises("an option without a value", 1, plus(kStd, {vec({1, 1}), txt("tol")}), "badArgument");
    t.raises("an option as a cell", 1, plus(kStd, {cell({txt("tol")}), num(1e-6)}), "badArgument");
    t.raises("tol 0", 1, plus(kStd, {txt("tol"), num(0)}), "badArgument");
    t.raises("tol 1", 1, plus(kStd, {txt("tol"), num(1)}), "badArgument");
    t.raises("tol NaN", 1, plus(kStd, {txt("tol"), num(kNaN)}), "badArgument");
    t.raises("tol as text", 1, plus(kStd, {txt("tol"), txt("1e-6")}), "badArgument");
    t.raises("maxiter 0", 1, plus(kStd, {txt("maxiter"), num(0)}), "badArgument");
    t.raises("maxiter 1e300", 1, plus(kStd, {txt("maxiter"), num(1e300)}), "badArgument");
    t.raises("maxiter 2.5", 1, plus(kStd, {txt("maxiter"), num(2.5)}), "badArgument");
    t.raises("density 2", 1, plus(kStd, {txt("density"), num(2)}), "badArgument");
    t.raises("density 5000", 1, plus(kStd, {txt("density"), num(5000)}), "badArgument");
    t.raises("int32 density 2", 1, plus(kStd, {txt("density"), of(HostClass::int32Class, {2})}), "badArgument");
    t.raises("threads 0", 1, plus(kStd, {txt("threads"), num(0)}), "badArgument");
    t.raises("threads 1.5", 1, plus(kStd, {txt("threads"), num(1.5)}), "badArgument");
    t.raises("threads 257", 1, plus(kStd, {txt("threads"), num(257)}), "badArgument");
    t.raises("fs -1", 1, plus(kStd, {txt("fs"), num(-1)}), "badArgument");
    t.raises("fs Inf", 1, plus(kStd, {txt("fs"), num(kInf)}), "badArgument");
    t.raises("two sampling rates", 1, plus(kStd, {txt("fs"), vec({2, 4})}), "badArgument");
    // Each setting once.
    t.raises("fs given twice", 1, plus(kStd, {txt("fs"), num(2), txt("fs"), num(4)}), "badArgument");
    t.raises("fs given twice, the same", 1, plus(kStd, {txt("fs"), num(2), txt("FS"), num(2)}), "badArgument");
    t.raises("a grid density as a cell and by name", 1, plus(kStd, {cell({num(16)}), txt("density"), num(32)}),
             "badArgument");
    t.raises("two grid densities as cells", 1, plus(kStd, {cell({num(16)}), cell({num(16)})}), "badArgument");
    t.raises("tol given twice", 1, plus(kStd, {txt("tol"), num(1e-6), txt("maxiter"), num(9), txt("tol"), num(1e-8)}),
             "badArgument");
    t.raises("two cells of band properties", 1,
             {num(40), vec(kF), vec(kA), vec({1, 0.001}), cell({txt("w"), txt("c")}), cell({txt("w"), txt("c")})},
             "badArgument");
    t.raises("edge properties before and after w", 1,
             {num(40), vec(kF), vec(kA), cell({txt("n"), txt("n"), txt("n"), txt("n")}), vec({1, 1}),
              cell({txt("n"), txt("n"), txt("f"), txt("n")})},
             "badArgument");
    // The minimum-order forms.
    t.raises("minimum order without dev", 1, {txt("minorder"), vec({0, 0.2, 0.3, 1}), vec(kA)}, "badArgument");
    t.raises("a zero deviation", 1, {txt("minorder"), vec({0, 0.2, 0.3, 1}), vec(kA), vec({0.01, 0})}, "badArgument");
    t.raises("a NaN deviation", 1, {txt("minorder"), vec({0, 0.2, 0.3, 1}), vec(kA), vec({kNaN, 0.01})}, "badArgument");
    t.raises("three deviations for two bands", 1,
             {txt("minorder"), vec({0, 0.2, 0.3, 1}), vec(kA), vec({0.01, 0.01, 0.01})}, "badArgument");
    t.raises("deviations as text", 1, {txt("minorder"), vec({0, 0.2, 0.3, 1}), vec(kA), txt("dev")}, "badArgument");
    // The generalized forms' wrong calls.
    t.raises("a failing response function", 1, {num(40), vec(kF), functionArg("contract_response_error")},
             "responseFailed");
    t.raises("a response function of one value", 1, {num(40), vec(kF), functionArg("contract_response_short")},
             "responseFailed");
    t.raises("a response function of zero weight", 1, {num(40), vec(kF), functionArg("contract_response_zero_weight")},
             "responseFailed");
    t.raises("a handle of no function", 1, {num(40), vec(kF), functionArg("contract_no_such_function")},
             "responseFailed");
    t.raises("a minimum order of a response function", 1,
             {txt("minorder"), vec(kF), functionArg("contract_response_lowpass"), vec({0.01, 0.01})}, "badArgument");
    t.raises("no band weighted", 1, {num(40), vec(kF), vec(kA), vec({1, 1}), cell({txt("c"), txt("c")})},
             "badArgument");
    t.raises("constraints without weights", 1, {num(40), vec(kF), vec(kA), cell({txt("w"), txt("c")})}, "badArgument");
    t.raises("a single-point band in a pair's place", 1,
             {num(40), vec(kF), vec(kA), cell({txt("n"), txt("s"), txt("n"), txt("n")})}, "badArgument");
    t.raises("an unknown edge property", 1, {num(40), vec(kF), vec(kA), cell({txt("q"), txt("n"), txt("n"), txt("n")})},
             "badArgument");
    t.raises("edge properties for three edges", 1, {num(40), vec(kF), vec(kA), cell({txt("n"), txt("n"), txt("n")})},
             "badArgument");
    t.raises("minimum phase of twice the largest order", 1, {num(20000), vec(kF), vec(kA), txt("minphase")},
             "tooLarge");
    t.raises("a filter type after minphase", 1, {num(40), vec(kF), vec(kA), txt("minphase"), txt("hilbert")},
             "badArgument");
    // Found by the fuzzer: 61 taps came back for order 30.
    t.raises(
        "maximum phase at rounding level", 1,
        {num(30), vec({0, 0.00017089843804569683, 0.5, 1}), vec(kA), vec({1.0000000260770321, 10}), txt("maxphase")},
        "belowRounding");
    t.gives("an amplitude of the largest double, described", 3,
            {num(50), vec({0, 0.2, 0.3, 0.5, 0.6, 1}),
             vec({-2.327582294218338e-185, 1e-13, 1e-13, 1e-13, 1.7976931348623157e308, 0.875})});
    t.raises("minimum phase of a Hilbert transformer", 1,
             {num(31), vec({0.1, 0.9}), vec({1, 1}), txt("hilbert"), txt("minphase")}, "badArgument");
    // Responses the taps cannot have, and ripples below rounding.
    t.raises("odd order, nonzero at Nyquist", 1, {num(61), vec({0, 0.2, 0.3, 1}), vec({0, 0, 1, 1})},
             "impossibleResponse");
    t.raises("odd order bandstop", 1, {num(41), vec({0, 0.2, 0.3, 0.6, 0.7, 1}), vec({1, 1, 0, 0, 1, 1})},
             "impossibleResponse");
    t.raises("Hilbert transformer from 0", 1, {num(30), vec({0, 0.9}), vec({1, 1}), txt("hilbert")},
             "impossibleResponse");
    t.raises("even Hilbert transformer to Nyquist", 1, {num(30), vec({0.1, 1}), vec({1, 1}), txt("hilbert")},
             "impossibleResponse");
    t.raises("differentiator nonzero at 0", 1, {num(31), vec({0, 0.9}), vec({1, 1}), txt("differentiator")},
             "impossibleResponse");
    t.gives("a ripple below rounding", 2, {num(300), vec({0, 0.1, 0.9, 1}), vec(kA)}).warning = "roundingLevel";
    // Taps whose rounding leaves them no better than zero taps: a lower
    // order's, padded.
    t.gives("a band 1e-14 wide before a free region", 2,
            {num(400), vec({0, 0.4, 0.5, 0.7, 0.77, 0.77 + 1e-14}), vec({1, 1, 0, 0, 1, 1})})
        .warning = "roundingLevel";
    // Weights too far apart to level: the heavier band's design alone.
    t.gives("weights 1e300 apart", 2, {num(40), vec(kF), vec(kA), vec({1e300, 1})}).warning = "roundingLevel";
    t.gives("a subnormal weight", 2, {num(40), vec(kF), vec(kA), vec({5e-324, 1})}).warning = "roundingLevel";
    // Taps below the range of normal doubles: what their rounding costs.
    t.gives("amplitudes of 1e-320", 2, {num(40), vec(kF), vec({1e-320, 1e-320, 0, 0})}).warning = "roundingLevel";
    t.raises("amplitudes of the smallest subnormal", 1, {num(40), vec(kF), vec({5e-324, 5e-324, 0, 0})},
             "belowRounding");
    // Once all taps came back infinite here: a design must keep to doubles.
    t.gives("an amplitude of the largest double", 2,
            {num(1000), vec({0, 0.3, 0.305, 1}), vec({-2.353437368273097e-185, 1.7976931348623157e308, 0.875, 0.3})});

    // What the stand-in host alone can do: refuse an array, press Ctrl-C.
    t.raises("the host cannot make h", 1, kLowpass, "MATLAB:nomem").rowLimitElements = 10;
    t.raises("the host makes no array", 3, kLowpass, "MATLAB:nomem").grantedRows = 0;
    t.raises("the host cannot make err", 2, kLowpass, "MATLAB:nomem").grantedRows = 1;
    t.raises("the host cannot make info", 3, kLowpass, "MATLAB:nomem").grantedRows = 2;
    t.raises("the host cannot make a field of info", 3, kLowpass, "MATLAB:nomem").grantedRows = 9;
    t.raises("the host cannot make the taps of a minimum-order design", 3,
             {txt("minorder"), vec(kF), vec(kA), vec({0.01, 0.001})}, "MATLAB:nomem")
        .grantedRows = 0;
    t.raises("the host cannot make the response function's arguments", 1,
             {num(40), vec(kF), functionArg("contract_response_lowpass")}, "MATLAB:nomem")
        .grantedRows = 2;
    // The function's own outputs refused: its error, trapped.
    t.raises("the host cannot make the response function's values", 1,
             {num(40), vec(kF), functionArg("contract_response_lowpass")}, "responseFailed")
        .grantedRows = 4;
    t.raises("Ctrl-C at the first check", 1, kLowpass, "interrupted").interruptAfterPolls = 0;
    t.raises("Ctrl-C during a design", 3, {num(400), vec({0.02, 0.98}), vec({1, 1}), txt("hilbert")}, "interrupted")
        .interruptAfterPolls = 40;
    t.raises("Ctrl-C during a minimum-order search", 3, {txt("minorder"), vec(kF), vec(kA), vec({0.01, 0.001})},
             "interrupted")
        .interruptAfterPolls = 60;

    PluginContract contract{remez_fir::kSignature, "lowpass order 40, weights [1 10]", t.cases};
    contract.checkOutputs = checkDesignOutputs;
    return contract;
}
