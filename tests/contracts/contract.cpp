#include "contract.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "extrema/grid.h"

CaseArg scalarArg(double value) { return rowArg({value}); }

CaseArg rowArg(const std::vector<double>& values) {
    return arrayArg(HostClass::doubleClass, 1, values.size(), values);
}

CaseArg arrayArg(HostClass cls, size_t rows, size_t columns, const std::vector<double>& values, bool complex,
                 bool sparse) {
    CaseArg arg;
    arg.desc.cls = cls;
    arg.desc.rows = rows;
    arg.desc.columns = columns;
    arg.desc.complex = complex;
    arg.desc.sparse = sparse;
    arg.desc.values = values;
    arg.desc.values.resize(rows * columns, 0.0);
    return arg;
}

CaseArg emptyArg() { return arrayArg(HostClass::doubleClass, 0, 0); }

CaseArg sameArg(int position) {
    CaseArg arg;
    arg.sameAs = position;
    return arg;
}

std::vector<CaseArg> with(std::vector<CaseArg> args, size_t position, const CaseArg& arg) {
    args.at(position) = arg;
    return args;
}

std::vector<CaseArg> firstArgs(const std::vector<CaseArg>& args, size_t count) {
    return std::vector<CaseArg>(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(count));
}

std::vector<CaseArg> plus(std::vector<CaseArg> args, const std::vector<CaseArg>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

ContractCase& CaseTable::gives(const std::string& label, int nlhs, std::vector<CaseArg> args, Rows rows) {
    ContractCase c;
    c.label = label;
    c.nlhs = nlhs;
    c.args = std::move(args);
    c.rows = std::move(rows);
    cases.push_back(std::move(c));
    return cases.back();
}

ContractCase& CaseTable::raises(const std::string& label, int nlhs, std::vector<CaseArg> args,
                                const std::string& error) {
    ContractCase c;
    c.label = label;
    c.nlhs = nlhs;
    c.args = std::move(args);
    c.error = error;
    cases.push_back(std::move(c));
    return cases.back();
}

std::string labelSlug(const std::string& label) {
    std::string slug;
    bool gap = false;
    std::string text;
    // [] reads as "empty".
    for (size_t i = 0; i < label.size(); ++i) {
        if (label.compare(i, 2, "[]") == 0) {
            text += " empty ";
            ++i;
        } else {
            text += label[i];
        }
    }
    for (char ch : text) {
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        const bool upper = ch >= 'A' && ch <= 'Z';
        if (keep || upper) {
            if (gap && !slug.empty()) slug += '_';
            slug += upper ? static_cast<char>(ch - 'A' + 'a') : ch;
            gap = false;
        } else {
            gap = true;
        }
    }
    return slug;
}

std::string expectedIdentifier(const PluginContract& contract, const ContractCase& c) {
    if (c.error.empty()) return "";
    if (c.error.find(':') != std::string::npos) return c.error;
    return std::string(contract.signature.name) + ":" + c.error;
}

namespace {

const CaseArg& resolved(const std::vector<CaseArg>& args, size_t position) {
    const CaseArg& arg = args.at(position);
    return arg.sameAs >= 0 ? args.at(static_cast<size_t>(arg.sameAs)) : arg;
}

// The value the host's mxGetScalar gives for an argument.
double scalarOf(const CaseArg& arg) {
    const HostArrayDesc& d = arg.desc;
    if (d.values.empty() || d.cls == HostClass::cellClass || d.cls == HostClass::structClass) return 0.0;
    return d.values[0];
}

[[noreturn]] void badTable(const PluginContract& contract, const std::string& why) {
    std::fprintf(stderr, "%s: the table of cases is inconsistent: %s\n", contract.signature.name, why.c_str());
    std::abort();
}

}  // namespace

int64_t promisedLength(const PluginSignature& signature, const std::vector<CaseArg>& args) {
    const size_t slot = static_cast<size_t>(signature.rowsSizedBy);
    if (slot >= args.size()) return -1;
    const double value = scalarOf(resolved(args, slot));
    if (!std::isfinite(value) || std::fabs(value) > 4e9) return -1;
    return static_cast<int64_t>(std::trunc(value)) + signature.rowsExtra;
}

std::vector<ContractCase> contractCases(const PluginContract& contract) {
    std::vector<ContractCase> all = contract.cases;
    const ContractCase* good = nullptr;
    for (const ContractCase& c : contract.cases) {
        if (c.label == contract.goodCase) good = &c;
    }
    if (good == nullptr || !good->expectsRows() || good->needsStandInHost()) {
        badTable(contract, "the good case \"" + contract.goodCase + "\" is not a plain call that gives rows");
    }

    const PluginSignature& sig = contract.signature;
    for (int p = 0; p < sig.inputCount; ++p) {
        const InputSlot& slot = sig.inputs[p];
        const size_t at = static_cast<size_t>(p);
        const std::string where = std::string(" at ") + slot.symbol;
        auto probe = [&](const std::string& what, const CaseArg& arg) -> ContractCase& {
            ContractCase c = *good;
            c.label = "probe: " + what + where;
            c.args = with(good->args, at, arg);
            all.push_back(c);
            return all.back();
        };
        switch (slot.kind) {
            case InputKind::index:
                probe("NaN", scalarArg(NAN)).error = "indexNotFinite";
                probe("[]", emptyArg()).error = "notRealScalar";
                break;
            case InputKind::realScalar:
                probe("[]", emptyArg()).error = "notRealScalar";
                break;
            case InputKind::dataArray:
            case InputKind::workArray: {
                const HostArrayDesc& d = resolved(good->args, at).desc;
                probe("a single array", arrayArg(HostClass::singleClass, d.rows, d.columns, d.values)).error =
                    "notRealDoubleArray";
                if (slot.sizedBy >= 0) {
                    const double base = scalarOf(resolved(good->args, static_cast<size_t>(slot.sizedBy)));
                    const int64_t needed = static_cast<int64_t>(std::trunc(base)) + slot.extra;
                    if (needed < 1) badTable(contract, "the good case needs no element" + where);
                    std::vector<double> shorter = d.values;
                    shorter.resize(static_cast<size_t>(needed - 1));
                    probe("one element short", rowArg(shorter)).error = "arrayTooShort";
                }
                break;
            }
            case InputKind::noEffect:
                probe("a cell", arrayArg(HostClass::cellClass, 1, 2));
                break;
        }
    }

    std::set<std::string> slugs;
    for (const ContractCase& c : all) {
        const std::string slug = labelSlug(c.label);
        if (slug.empty() || !slugs.insert(slug).second) badTable(contract, "two labels read as \"" + slug + "\"");
        if (c.rowLimitElements >= 0 && c.grantedRows >= 0) badTable(contract, c.label + ": one host limit at a time");
        for (size_t i = 0; i < c.args.size(); ++i) {
            const int to = c.args[i].sameAs;
            if (to >= 0 && (static_cast<size_t>(to) >= i || c.args[static_cast<size_t>(to)].sameAs >= 0)) {
                badTable(contract, c.label + ": an argument repeats one that is not an earlier array");
            }
        }
    }
    return all;
}

CaseCall callCase(MexEntry entry, const ContractCase& c) {
    CaseCall call;
    for (const CaseArg& arg : c.args) {
        if (arg.sameAs >= 0) {
            call.inputs.push_back(call.inputs.at(static_cast<size_t>(arg.sameAs)));
        } else {
            call.owned.push_back(hostMakeArray(arg.desc));
            call.inputs.push_back(call.owned.back());
        }
    }
    for (const mxArray* in : call.inputs) call.checksums.push_back(hostChecksum(in));

    hostSetRowByteLimit(c.rowLimitBytes());
    hostSetRowGrant(c.grantedRows);
    call.result = hostCall(entry, c.nlhs, call.inputs);
    hostSetRowByteLimit(SIZE_MAX);
    hostSetRowGrant(-1);
    return call;
}

void releaseCase(CaseCall& call) {
    for (mxArray* out : call.result.outputs) hostFreeArray(out);
    for (mxArray* in : call.owned) hostFreeArray(in);
    call.result.outputs.clear();
    call.owned.clear();
    call.inputs.clear();
}

const char* kindName(InputKind kind) {
    switch (kind) {
        case InputKind::index: return "index";
        case InputKind::realScalar: return "realScalar";
        case InputKind::dataArray: return "dataArray";
        case InputKind::workArray: return "workArray";
        case InputKind::noEffect: return "noEffect";
    }
    return "?";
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

std::vector<double> ramp(size_t length, double start, double step) {
    std::vector<double> r(length);
    for (size_t k = 0; k < length; ++k) r[k] = start + static_cast<double>(k) * step;
    return r;
}

std::vector<double> filled(size_t length, double value) { return std::vector<double>(length, value); }

Rows closedAndOrdered(const std::vector<double>& e, int32_t n, const std::vector<int>& collected) {
    std::vector<double> a, v;
    for (size_t s = 0; s + 2 < collected.size(); ++s) {
        a.push_back(gridAngle(collected[s], n));
        v.push_back(e.at(static_cast<size_t>(collected[s] - 1)));
    }
    a.push_back(0.0);
    a.push_back(kGridPi);
    std::stable_sort(a.begin(), a.end());
    v.push_back(e.at(0));
    v.push_back(e.at(static_cast<size_t>(n - 1)));
    return {a, v};
}
