// remez_fir (n, f, a, ...): reads every calling form, checks each argument,
// runs the design (or the search for the smallest order) and returns h, err
// and, if asked for, info. Every wrong call is an error
// "remez_fir:<mnemonic>" naming the argument and what was given; no
// convergence is the warning remez_fir:noConvergence with the best design
// returned. Its help text and built-in tests are designer/remez_fir.m.
//
// The binding follows the gateway's error rule (gateway/gateway.h): its
// errors, its warning and the interrupt unwind the body, destroying what it
// holds, and the entry point reports them. The arguments are read with the
// host's queries alone, which never end a call; the outputs are made from
// the held design (heldDesign), outside the call's frames.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "designer/remez_fir.h"
#include "engine/design.h"
#include "engine/minimum_order.h"
#include "engine/minimum_phase.h"
#include "engine/shape.h"
#include "gateway/gateway.h"

namespace {

using namespace remez;

// Text as the binding compares and shows it: options and forms are short,
// and a longer text is shown cut to its first 40 characters.
constexpr size_t kTextCapacity = 64;

// A number as a message shows it: six digits, or as many as it takes to
// show a value that is not an integer as one that is not (1 - eps is not
// "1").
std::string number(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.6g", x);
    const double shown = std::strtod(buf, nullptr);
    if (shown == std::floor(shown) && x != std::floor(x) && std::isfinite(x)) {
        for (int digits = 7; digits <= 17; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*g", digits, x);
            if (std::strtod(buf, nullptr) == x) break;
        }
    }
    return buf;
}

// A real numeric array of any class (double, single, the integers).
bool isRealNumeric(const mxArray* v) { return mxIsNumeric(v) && !mxIsComplex(v) && !mxIsSparse(v); }

// A short description of a value for a message: its value when it is a
// small numeric or text value (with its class when that is not double),
// its class and size otherwise.
std::string describeValue(const mxArray* v) {
    char buf[160];
    const size_t rows = mxGetM(v);
    const size_t cols = mxGetN(v);
    const std::string cls = mxGetClassName(v);
    if (mxIsChar(v)) {
        char chars[kTextCapacity];
        readText(v, chars, sizeof chars);
        std::string text = chars;
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return "'" + text + "'";
    }
    std::string kind;
    if (mxIsSparse(v)) kind += "sparse ";
    if (mxIsComplex(v)) kind += "complex ";
    if (mxIsDouble(v) && !mxIsSparse(v) && !mxIsComplex(v) && mxGetNumberOfElements(v) >= 1 &&
        mxGetNumberOfElements(v) <= 8) {
        const double* d = mxGetPr(v);
        std::string s = mxGetNumberOfElements(v) == 1 ? "" : "[";
        for (size_t i = 0; i < mxGetNumberOfElements(v); ++i) s += (i ? " " : "") + number(d[i]);
        if (mxGetNumberOfElements(v) > 1) s += "]";
        return s;
    }
    if (isRealNumeric(v) && mxGetNumberOfElements(v) == 1) return cls + " " + number(mxGetScalar(v));
    std::snprintf(buf, sizeof buf, "a %zux%zu %s%s", rows, cols, kind.c_str(), cls.c_str());
    return buf;
}

bool isText(const mxArray* v) { return mxIsChar(v) && mxGetM(v) <= 1; }

// Lower-cased; a text too long to be any name the binding knows comes back
// empty, which names none either.
std::string text(const mxArray* v) {
    char chars[kTextCapacity];
    const bool whole = readText(v, chars, sizeof chars);
    std::string t = whole ? chars : "";
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}

bool isRealDouble(const mxArray* v) { return mxIsDouble(v) && !mxIsComplex(v) && !mxIsSparse(v); }

// A real double vector (or a scalar, or, when allowed, empty), every
// element finite.
bool isFiniteVector(const mxArray* v, bool emptyAllowed) {
    if (!isRealDouble(v)) return false;
    const size_t n = mxGetNumberOfElements(v);
    if (n == 0) return emptyAllowed;
    if (dimensionCount(v) > 2 || (mxGetM(v) != 1 && mxGetN(v) != 1)) return false;
    const double* d = mxGetPr(v);
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(d[i])) return false;
    }
    return true;
}

// A scalar setting (an order, a start, an option's value, a grid
// density): a real scalar of any numeric class, as MATLAB's own functions
// take int32(40) or single(40) for an order.
bool isScalarValue(const mxArray* v, double* out) {
    if (!isRealNumeric(v) || mxGetNumberOfElements(v) != 1) return false;
    *out = mxGetScalar(v);
    return true;
}

std::vector<double> values(const mxArray* v) {
    const double* d = mxGetPr(v);
    return std::vector<double>(d, d + mxGetNumberOfElements(v));
}

enum class Kind { bandpass, hilbert, differentiator };

bool filterKind(const std::string& t, Kind* k) {
    if (t == "bandpass" || t == "multiband") {
        *k = Kind::bandpass;
    } else if (t == "hilbert" || t == "h") {
        *k = Kind::hilbert;
    } else if (t == "differentiator" || t == "d") {
        *k = Kind::differentiator;
    } else {
        return false;
    }
    return true;
}

const char* kExpectedTrailing =
    "the weights w, the filter type ('bandpass' or 'multiband', 'hilbert' or 'h', 'differentiator' or 'd'), a cell (a "
    "grid "
    "density such as {16}, one property per edge such as {'n','n','f','f'}, per band {'w','c'} or {'e1','e2'}), "
    "'minphase' or 'maxphase', or an option name ('fs', 'density', 'maxiter', 'tol', 'threads')";

struct Call {
    int32_t order = 0;
    Parity search = Parity::either;  // for a minimum-order search
    bool minimum = false;
    int32_t start = 0;
    std::vector<double> f;  // as given (Hz with fs)
    std::vector<double> a;
    std::vector<double> w;
    std::vector<double> dev;
    Kind kind = Kind::bandpass;
    double fs = 2;  // 2: frequencies with 1 = Nyquist
    int32_t density = 16;
    int32_t maxiter = 100;
    double tol = 1e-6;
    int32_t threads = 0;  // 0: the engine's default
    int outputs = 1;
    // The caller's response function and its extra arguments (a given as
    // @fresp or {@fresp, p1, ...}).
    const mxArray* response = nullptr;
    std::vector<const mxArray*> responseArgs;
    std::string points;                               // one property per edge: n, s, f, i (empty: all n)
    std::string constraint;                           // per band: w, c (empty: all w)
    std::vector<int32_t> group;                       // per band: its independent error (empty: one)
    int phase = 0;                                    // 0 linear, 1 minimum, 2 maximum phase
    int32_t groups = 1;                               // independent errors
    size_t bands = 0;                                 // bands of the request
    int pointsAt = 0, constraintAt = 0, groupAt = 0;  // argument positions, for messages
    // Where each option was given (0: not given), so that none is given twice.
    int fsAt = 0, densityAt = 0, maxiterAt = 0, tolAt = 0, threadsAt = 0;
};

// Each setting is given once: a second one (an option repeated, the grid
// density both as {lgrid} and by 'density', a second cell of the same
// kind) is refused rather than one of the two taken, since which was meant
// is the caller's to say. at is where the setting was first given.
void once(int* at, int position, const char* what, const Binding& b) {
    if (*at != 0) {
        raiseError(b, "badArgument", "argument %d: a second %s (the first is argument %d); give each setting once",
                   position, what, *at);
    }
    *at = position;
}

// The order argument: a positive integer, or 'minorder' / 'mineven' /
// 'minodd', or a cell of one of those and a starting order.
void readOrder(const mxArray* v, Call* c, const Binding& b) {
    double n = 0;
    const mxArray* start = nullptr;
    const mxArray* form = v;
    if (mxIsCell(v)) {
        if (mxGetNumberOfElements(v) != 2) {
            raiseError(b, "badArgument", "argument 1: a cell must be {'minorder', n0} (or 'mineven', 'minodd'), got %s",
                       describeValue(v).c_str());
        }
        form = cellElement(v, 0);
        start = cellElement(v, 1);
        if (form == nullptr || !isText(form)) {
            raiseError(b, "badArgument", "argument 1: a cell must start with 'minorder', 'mineven' or 'minodd'");
        }
    }
    if (form != nullptr && isText(form)) {
        const std::string t = text(form);
        if (t == "minorder") {
            c->search = Parity::either;
        } else if (t == "mineven") {
            c->search = Parity::even;
        } else if (t == "minodd") {
            c->search = Parity::odd;
        } else {
            raiseError(b, "badArgument",
                       "argument 1: the order n must be a positive integer or 'minorder', 'mineven' or "
                       "'minodd', got %s",
                       describeValue(form).c_str());
        }
        c->minimum = true;
        if (start != nullptr) {
            double s = 0;
            if (!isScalarValue(start, &s) || !(s >= 1) || s != std::floor(s) || s > kMaxOrder) {
                raiseError(b, "badArgument",
                           "argument 1: the starting order n0 in {'%s', n0} must be an integer from 1 to "
                           "%d, got %s",
                           t.c_str(), kMaxOrder, describeValue(start).c_str());
            }
            c->start = static_cast<int32_t>(s);
        }
        return;
    }
    if (!isScalarValue(v, &n) || !(n >= 1) || n != std::floor(n)) {
        raiseError(b, "badArgument", "argument 1: the order n must be a positive integer (a real scalar), got %s",
                   describeValue(v).c_str());
    }
    if (n > kMaxOrder) {
        raiseError(b, "tooLarge",
                   "argument 1: the order n = %.15g is beyond the largest this designer takes (%d): its "
                   "time grows with the square of the order",
                   n, kMaxOrder);
    }
    c->order = static_cast<int32_t>(n);
}

void readOption(const std::string& name, const mxArray* v, int position, Call* c, const Binding& b) {
    double x = 0;
    int* const at = name == "fs"        ? &c->fsAt
                    : name == "density" ? &c->densityAt
                    : name == "maxiter" ? &c->maxiterAt
                    : name == "tol"     ? &c->tolAt
                                        : &c->threadsAt;
    once(at, position - 1, name == "density" ? "grid density" : ("'" + name + "'").c_str(), b);
    if (name == "fs") {
        if (!isScalarValue(v, &x) || !(x > 0) || !std::isfinite(x)) {
            raiseError(b, "badArgument", "argument %d: 'fs' must be a positive finite sampling rate, got %s", position,
                       describeValue(v).c_str());
        }
        c->fs = x;
    } else if (name == "density") {
        if (!isScalarValue(v, &x) || !(x >= 4) || !(x <= 4096) || x != std::floor(x)) {
            raiseError(b, "badArgument", "argument %d: 'density' must be an integer from 4 to 4096, got %s", position,
                       describeValue(v).c_str());
        }
        c->density = static_cast<int32_t>(x);
    } else if (name == "maxiter") {
        if (!isScalarValue(v, &x) || !(x >= 1) || !(x <= 1e4) || x != std::floor(x)) {
            raiseError(b, "badArgument", "argument %d: 'maxiter' must be an integer from 1 to 10000, got %s", position,
                       describeValue(v).c_str());
        }
        c->maxiter = static_cast<int32_t>(x);
    } else if (name == "tol") {
        if (!isScalarValue(v, &x) || !(x >= 1e-12) || !(x <= 1e-2)) {
            raiseError(b, "badArgument", "argument %d: 'tol' must be a real number from 1e-12 to 1e-2, got %s",
                       position, describeValue(v).c_str());
        }
        c->tol = x;
    } else if (name == "threads") {
        if (!isScalarValue(v, &x) || !(x >= 1) || !(x <= kMaxThreads) || x != std::floor(x)) {
            raiseError(b, "badArgument", "argument %d: 'threads' must be an integer from 1 to %d, got %s", position,
                       static_cast<int>(kMaxThreads), describeValue(v).c_str());
        }
        c->threads = static_cast<int32_t>(x);
    }
}

void checkBands(const mxArray** args, int wAt, Call* c, const Binding& b);

bool isResponse(const mxArray* v) {
    if (isClass(v, "function_handle")) return true;
    if (!mxIsCell(v) || mxGetNumberOfElements(v) < 1) return false;
    const mxArray* first = cellElement(v, 0);
    return first != nullptr && isClass(first, "function_handle");
}

// The text of every element of a cell, or false if one is not text.
bool cellTexts(const mxArray* v, std::vector<std::string>* out) {
    out->clear();
    for (size_t k = 0; k < mxGetNumberOfElements(v); ++k) {
        const mxArray* e = cellElement(v, k);
        if (e == nullptr || !isText(e) || mxGetNumberOfElements(e) == 0) return false;
        out->push_back(text(e));
    }
    return !out->empty();
}

bool isGroupLabel(const std::string& e) {
    return e.size() >= 2 && e[0] == 'e' && std::all_of(e.begin() + 1, e.end(), [](char ch) {
               return std::isdigit(static_cast<unsigned char>(ch)) != 0;
           });
}

// A cell after a, w or the filter type: the grid density {lgrid}, one
// property per edge ({'n', 's', 'f', 'i'}), one per band ({'w', 'c'}), or
// the independent errors ({'e1', 'e2', ...}).
void readCell(const mxArray* v, int position, Call* c, const Binding& b) {
    std::vector<std::string> t;
    if (!cellTexts(v, &t)) {
        const mxArray* g = mxGetNumberOfElements(v) == 1 ? cellElement(v, 0) : nullptr;
        double x = 0;
        if (g == nullptr || !isScalarValue(g, &x) || !(x >= 4) || !(x <= 4096) || x != std::floor(x)) {
            raiseError(b, "badArgument",
                       "argument %d: a cell must be a grid density such as {16} (an integer from 4 to 4096), or hold "
                       "text: one property per edge {'n','s','f','i'}, per band {'w','c'} or {'e1','e2',...}; got %s",
                       position, g != nullptr ? describeValue(g).c_str() : describeValue(v).c_str());
        }
        once(&c->densityAt, position, "grid density", b);
        c->density = static_cast<int32_t>(x);
        return;
    }
    const auto all = [&](const char* letters) {
        return std::all_of(t.begin(), t.end(), [&](const std::string& e) {
            return e.size() == 1 && std::strchr(letters, e[0]) != nullptr;
        });
    };
    if (all("wc")) {
        once(&c->constraintAt, position, "cell of band properties {'w','c'}", b);
        c->constraint.clear();
        for (const std::string& e : t) c->constraint += e[0];
    } else if (all("nsfi")) {
        once(&c->pointsAt, position, "cell of edge properties {'n','s','f','i'}", b);
        c->points.clear();
        for (const std::string& e : t) c->points += e[0];
    } else if (std::all_of(t.begin(), t.end(), isGroupLabel)) {
        once(&c->groupAt, position, "cell of independent errors {'e1','e2',...}", b);
        std::vector<std::string> labels;
        c->group.clear();
        for (const std::string& e : t) {
            auto at = std::find(labels.begin(), labels.end(), e);
            if (at == labels.end()) {
                labels.push_back(e);
                at = labels.end() - 1;
            }
            c->group.push_back(static_cast<int32_t>(at - labels.begin()));
        }
        c->groups = static_cast<int32_t>(labels.size());
    } else {
        raiseError(b, "badArgument",
                   "argument %d: a cell of text must hold one property per edge ('n' normal, 's' single-point band, "
                   "'f' forced, 'i' indeterminate), one per band ('w' weighted, 'c' constrained) or an independent "
                   "error per band ('e1', 'e2', ...); got %s",
                   position, describeValue(cellElement(v, 0)).c_str());
    }
}

void readArguments(int nargs, const mxArray** args, Call* c, const Binding& b) {
    if (nargs < 3) {
        raiseError(b, "badArgument", "needs the order n, the band edges f and the amplitudes a; got %d argument%s",
                   nargs, nargs == 1 ? "" : "s");
    }
    readOrder(args[0], c, b);
    if (!isFiniteVector(args[1], false)) {
        raiseError(b, "badArgument",
                   "argument 2: the band edges f must be finite reals (a real double vector, two per band), got %s",
                   describeValue(args[1]).c_str());
    }
    c->f = values(args[1]);
    const size_t edges = c->f.size();
    if (isResponse(args[2])) {
        if (c->minimum) {
            raiseError(b, "badArgument",
                       "argument 3: the minimum-order forms take amplitudes a, not a response function");
        }
        if (mxIsCell(args[2])) {
            c->response = cellElement(args[2], 0);
            for (size_t k = 1; k < mxGetNumberOfElements(args[2]); ++k) {
                c->responseArgs.push_back(cellElement(args[2], k));
            }
        } else {
            c->response = args[2];
        }
    } else if (!isFiniteVector(args[2], false) || mxGetNumberOfElements(args[2]) != edges) {
        raiseError(b, "badArgument",
                   "argument 3: a must be %zu finite amplitudes (a real double vector, one at each band edge) or a "
                   "response function @fresp or {@fresp, p1, ...}, got %s",
                   edges, describeValue(args[2]).c_str());
    } else {
        c->a = values(args[2]);
    }

    int i = 3;
    int wAt = 0;
    if (c->minimum) {
        if (nargs < 4 || !isFiniteVector(args[3], false)) {
            raiseError(b, "badArgument",
                       "argument 4: the minimum-order forms need the deviations dev, positive finite reals (one per "
                       "band), got %s",
                       nargs < 4 ? "nothing" : describeValue(args[3]).c_str());
        }
        c->dev = values(args[3]);
        for (double d : c->dev) {
            if (!(d > 0)) {
                raiseError(b, "badArgument", "argument 4: the deviations dev must be positive, got %s",
                           describeValue(args[3]).c_str());
            }
        }
        i = 4;
    } else {
        // The generalized designer's order: the edge properties may come
        // before w.
        std::vector<std::string> t;
        if (i < nargs && mxIsCell(args[i]) && cellTexts(args[i], &t)) {
            readCell(args[i], i + 1, c, b);
            ++i;
        }
        if (i < nargs && !isText(args[i]) && !mxIsCell(args[i])) {
            if (!isFiniteVector(args[i], true)) {
                raiseError(
                    b, "badArgument",
                    "argument %d: w must be positive finite weights (one per band) as a real double vector, or [] "
                    "for all ones, got %s",
                    i + 1, describeValue(args[i]).c_str());
            }
            c->w = values(args[i]);
            for (double x : c->w) {
                if (!(x > 0)) {
                    raiseError(b, "badArgument", "argument %d: the weights w must be positive, got %s", i + 1,
                               describeValue(args[i]).c_str());
                }
            }
            wAt = i + 1;
            ++i;
        }
    }
    if (i < nargs && isText(args[i]) && filterKind(text(args[i]), &c->kind)) ++i;
    for (; i < nargs && mxIsCell(args[i]); ++i) {
        readCell(args[i], i + 1, c, b);
    }
    if (i < nargs && isText(args[i]) && (text(args[i]) == "minphase" || text(args[i]) == "maxphase")) {
        c->phase = text(args[i]) == "minphase" ? 1 : 2;
        ++i;
    }
    for (; i < nargs; i += 2) {
        if (!isText(args[i])) {
            raiseError(b, "badArgument", "argument %d: expected %s; got %s", i + 1, kExpectedTrailing,
                       describeValue(args[i]).c_str());
        }
        const std::string name = text(args[i]);
        Kind k;
        if (filterKind(name, &k) || name == "minphase" || name == "maxphase") {
            raiseError(b, "badArgument",
                       "argument %d: the filter type '%s' comes right after a or w, and 'minphase' or 'maxphase' after "
                       "the cells, before the options",
                       i + 1, name.c_str());
        }
        if (name != "fs" && name != "density" && name != "maxiter" && name != "tol" && name != "threads") {
            raiseError(b, "badArgument", "argument %d: expected %s; got %s", i + 1, kExpectedTrailing,
                       describeValue(args[i]).c_str());
        }
        if (i + 1 >= nargs) {
            raiseError(b, "badArgument", "argument %d: the option '%s' needs a value after it", i + 1, name.c_str());
        }
        readOption(name, args[i + 1], i + 2, c, b);
    }
    checkBands(args, wAt, c, b);
}

// The sizes, now that the edge properties are known: the edges pair into
// bands, a single-point band ('s') standing alone.
void checkBands(const mxArray** args, int wAt, Call* c, const Binding& b) {
    const size_t edges = c->f.size();
    if (!c->points.empty() && c->points.size() != edges) {
        raiseError(b, "badArgument", "argument %d: the edge properties must be %zu, one per element of f, got %zu",
                   c->pointsAt, edges, c->points.size());
    }
    size_t bands = 0;
    for (size_t k = 0; k < edges;) {
        if (!c->points.empty() && c->points[k] == 's') {
            ++bands;
            ++k;
            continue;
        }
        if (k + 1 >= edges || (!c->points.empty() && c->points[k + 1] == 's')) {
            raiseError(b, "badArgument",
                       "argument 2: the band edges f must be an even number of finite reals (two per band; a "
                       "single-point band is marked 's'), got %s",
                       describeValue(args[1]).c_str());
        }
        ++bands;
        k += 2;
    }
    if (c->minimum && c->dev.size() != bands) {
        raiseError(b, "badArgument",
                   "argument 4: the deviations dev must be %zu positive finite reals, one per band, got %s", bands,
                   describeValue(args[3]).c_str());
    }
    if (!c->w.empty() && c->w.size() != bands) {
        raiseError(b, "badArgument", "argument %d: w must be %zu positive finite weights (one per band), or [], got %s",
                   wAt, bands, describeValue(args[wAt - 1]).c_str());
    }
    if (!c->constraint.empty()) {
        if (c->constraint.size() != bands) {
            raiseError(b, "badArgument", "argument %d: {'w','c'} must have %zu entries, one per band, got %zu",
                       c->constraintAt, bands, c->constraint.size());
        }
        if (c->w.empty()) {
            raiseError(b, "badArgument",
                       "argument %d: a constrained band takes its bound from w: w is needed with {'w','c'}",
                       c->constraintAt);
        }
        if (c->constraint.find('w') == std::string::npos) {
            raiseError(b, "badArgument", "argument %d: at least one band must be 'w' (its error minimised), got none",
                       c->constraintAt);
        }
    }
    if (!c->group.empty() && c->group.size() != bands) {
        raiseError(b, "badArgument", "argument %d: the independent errors must be %zu, one per band, got %zu",
                   c->groupAt, bands, c->group.size());
    }
    if (c->phase != 0) {
        bool flat = c->response == nullptr;
        for (size_t k = 0; flat && k + 1 < c->a.size(); k += 2) flat = c->a[k] == c->a[k + 1] && c->a[k] >= 0;
        if (c->kind != Kind::bandpass || !flat || !c->points.empty() || !c->constraint.empty() || !c->group.empty() ||
            c->minimum) {
            raiseError(
                b, "badArgument",
                "'%s' designs from a linear-phase design of the squared response: it needs symmetric taps "
                "('bandpass'), one nonnegative amplitude per band, an order and no edge properties, constraints or "
                "independent errors",
                c->phase == 1 ? "minphase" : "maxphase");
        }
        if (2.0 * c->order > kMaxOrder) {
            raiseError(b, "tooLarge",
                       "argument 1: '%s' designs a linear-phase filter of twice the order, %d, beyond the largest this "
                       "designer takes (%d)",
                       c->phase == 1 ? "minphase" : "maxphase", 2 * c->order, kMaxOrder);
        }
    }
    const double nyquist = c->fs / 2;
    for (size_t k = 0; k < edges; ++k) {
        // Indeterminate edges may meet; a single-point band stands between
        // bands with edges strictly on either side.
        const bool meets = k > 0 && !c->points.empty() && c->points[k] == 'i' && c->points[k - 1] == 'i';
        const bool rising = k == 0 || c->f[k] > c->f[k - 1] || (meets && c->f[k] == c->f[k - 1]);
        if (c->f[k] < 0 || c->f[k] > nyquist || !rising) {
            if (c->fs != 2) {
                raiseError(b, "badArgument",
                           "argument 2: the band edges f must increase strictly within [0, fs/2] = [0, %.6g] "
                           "(fs = %.6g), got %s",
                           nyquist, c->fs, describeValue(args[1]).c_str());
            } else {
                raiseError(b, "badArgument",
                           "argument 2: the band edges f must increase strictly within [0, 1] (1 is "
                           "Nyquist), got %s",
                           describeValue(args[1]).c_str());
            }
        }
    }
}

// The caller's response function, called through the host as MATLAB's
// designers call it: [dh, dw] = fresp (n, f, gf, w, p1, ...), with f the
// band edges and gf a column of frequencies, both in the units of f, and
// w the weights. The engine calls it during the design, where a host that
// ended the call would leave the engine's objects alive: so its arguments
// are made before the design (prepare), gf a column of kResponseRows rows
// whose row count is set to each part of the frequencies, and during the
// design the binding asks the host only for the trapped call, which ends
// no call, and for queries.
constexpr size_t kResponseRows = 4096;

class HostResponse : public Response {
public:
    // Makes the arguments; the design's state is held outside the call's
    // frames then (heldCall), so a host that cannot make them leaks nothing.
    void prepare(const Binding& b, const Call& c) {
        call_ = &c;
        order_ = createScalar(b, c.order);
        edges_ = createRow(b, c.f.size());
        std::copy(c.f.begin(), c.f.end(), rowData(edges_));
        grid_ = createColumn(b, kResponseRows);
        weights_ = createRow(b, c.bands);
        for (size_t k = 0; k < c.bands; ++k) rowData(weights_)[k] = c.w.empty() ? 1.0 : c.w[k];
    }
    // Destroys the arguments (the host releases them itself after an error).
    void release() {
        for (mxArray** m : {&order_, &edges_, &grid_, &weights_}) {
            if (*m != nullptr) mxDestroyArray(*m);
            *m = nullptr;
        }
    }
    bool evaluate(const double* f, int32_t n, double* desired, double* weight) const override {
        for (int32_t done = 0; done < n && !failed_;) {
            const int32_t part = std::min(n - done, static_cast<int32_t>(kResponseRows));
            evaluatePart(f + done, part, desired + done, weight + done);
            done += part;
        }
        return !failed_;
    }
    const std::string& message() const { return message_; }

private:
    void evaluatePart(const double* f, int32_t n, double* desired, double* weight) const {
        const double unit = call_->fs / 2;
        setRowCount(grid_, static_cast<size_t>(n));
        double* gf = rowData(grid_);
        for (int32_t i = 0; i < n; ++i) gf[i] = f[i] * unit;
        std::vector<mxArray*> in = {const_cast<mxArray*>(call_->response), order_, edges_, grid_, weights_};
        for (const mxArray* p : call_->responseArgs) in.push_back(const_cast<mxArray*>(p));
        mxArray* out[2] = {nullptr, nullptr};
        mxArray* error = callTrapped(2, out, static_cast<int>(in.size()), in.data(), "feval");
        if (error != nullptr) {
            failed_ = true;
            message_ = "the response function failed";
            // What the host says of the failure, where it says anything.
            const mxArray* said = fieldOf(error, "message");
            char t[256];
            if (said != nullptr && isText(said) && (readText(said, t, sizeof t) || t[0] != '\0')) {
                message_ += std::string(" (") + t + ")";
            }
            mxDestroyArray(error);
            return;
        }
        const auto fits = [n](const mxArray* v) {
            return v != nullptr && isRealDouble(v) && mxGetNumberOfElements(v) == static_cast<size_t>(n);
        };
        if (!fits(out[0]) || !fits(out[1])) {
            failed_ = true;
            message_ = "the response function must return [dh, dw], real double vectors of one value per frequency "
                       "of gf";
        } else {
            std::copy(mxGetPr(out[0]), mxGetPr(out[0]) + n, desired);
            std::copy(mxGetPr(out[1]), mxGetPr(out[1]) + n, weight);
            for (int32_t i = 0; i < n && !failed_; ++i) {
                if (!std::isfinite(desired[i]) || !(weight[i] > 0) || !std::isfinite(weight[i])) {
                    failed_ = true;
                    message_ = "the response function must return finite dh and positive finite dw";
                }
            }
        }
        for (mxArray* o : out) {
            if (o != nullptr) mxDestroyArray(o);
        }
    }

    const Call* call_ = nullptr;
    mxArray* order_ = nullptr;
    mxArray* edges_ = nullptr;
    mxArray* grid_ = nullptr;
    mxArray* weights_ = nullptr;
    mutable bool failed_ = false;
    mutable std::string message_;
};

Request requestOf(Call& c, const Binding& b) {
    Request q;
    q.order = c.order;
    q.symmetry = c.kind == Kind::bandpass ? Symmetry::symmetric : Symmetry::antisymmetric;
    q.density = c.density;
    q.maxIterations = c.maxiter;
    q.tolerance = c.tol;
    q.threads = c.threads;
    const double nyquist = c.fs / 2;
    const auto unit = [&](double f) { return f == nyquist ? 1.0 : f / nyquist; };
    const size_t edges = c.f.size();
    size_t k = 0;
    for (size_t e = 0; e < edges; ++k) {
        const bool single = !c.points.empty() && c.points[e] == 's';
        const size_t hiAt = single ? e : e + 1;
        Band band;
        band.lo = unit(c.f[e]);
        band.hi = unit(c.f[hiAt]);
        band.desiredLo = c.a.empty() ? 0.0 : c.a[e];
        band.desiredHi = c.a.empty() ? 0.0 : c.a[hiAt];
        band.weight = c.w.empty() ? 1.0 : c.w[k];
        band.overFrequency =
            c.response == nullptr && c.kind == Kind::differentiator && (band.desiredLo != 0 || band.desiredHi != 0);
        if (!c.group.empty()) band.group = c.group[k];
        if (!c.constraint.empty() && c.constraint[k] == 'c') {
            band.bound = band.weight;
            band.weight = 1.0;
        }
        // An indeterminate edge that meets the next band's: the amplitude
        // cannot jump there, so the edge stands a millionth of the band's
        // width inside its band.
        if (!c.points.empty() && !single) {
            const double inset = 1e-6 * (band.hi - band.lo);
            if (c.points[e] == 'i' && e > 0 && c.f[e] == c.f[e - 1]) band.lo += inset;
            if (c.points[hiAt] == 'i' && hiAt + 1 < edges && c.f[hiAt] == c.f[hiAt + 1]) band.hi -= inset;
        }
        if (!single && !(band.hi > band.lo)) {
            raiseError(b, "badArgument", "argument 2: band %zu is too narrow for double precision", k + 1);
        }
        const size_t ends[2] = {e, hiAt};
        for (size_t j = 0; j < (single ? 1u : 2u); ++j) {
            const size_t at = ends[j];
            if (c.points.empty() || c.points[at] != 'f') continue;
            if (c.response != nullptr) {
                raiseError(b, "badArgument",
                           "argument %d: a forced point takes its value from a, not from a response "
                           "function",
                           c.pointsAt);
            }
            q.forced.push_back(ForcedPoint{unit(c.f[at]), c.a[at]});
        }
        q.bands.push_back(band);
        e = hiAt + 1;
    }
    c.bands = q.bands.size();
    return q;
}

const char* typeName(const Call& c, const Request& q) {
    if (c.kind == Kind::hilbert) return "hilbert";
    if (c.kind == Kind::differentiator) return "differentiator";
    if (c.response != nullptr) return "response";
    const size_t bands = q.bands.size();
    double high = -HUGE_VAL;
    double low = HUGE_VAL;
    for (const Band& b : q.bands) {
        if (b.desiredLo != b.desiredHi) return "multiband";
        high = std::max(high, b.desiredLo);
        low = std::min(low, b.desiredLo);
    }
    if (high == low) return "flat";
    std::string pattern;
    for (size_t k = 0; k < bands; ++k) {
        if (q.bands[k].desiredLo == high) {
            pattern += 'H';
        } else if (q.bands[k].desiredLo == low) {
            pattern += 'L';
        } else {
            return "multiband";
        }
    }
    if (pattern == "HL") return "lowpass";
    if (pattern == "LH") return "highpass";
    if (pattern == "LHL") return "bandpass";
    if (pattern == "HLH") return "bandstop";
    return "multiband";
}

std::string impossibleMessage(const Call& c, const Request& q) {
    const ImpossibleResponse where = impossibleResponse(q);
    if (where == ImpossibleResponse::none) return "";
    char buf[512];
    const bool even = q.order % 2 == 0;
    const char* taps = q.symmetry == Symmetry::symmetric ? "symmetric" : "antisymmetric";
    const char* length = even ? "odd" : "even";
    const double nyquist = c.fs / 2;
    if (where == ImpossibleResponse::atZero) {
        std::snprintf(buf, sizeof buf,
                      "order n = %d gives %s taps of %s length, whose amplitude is zero at f = 0, but a "
                      "asks for %.6g there",
                      q.order, taps, length, q.bands.front().desiredLo);
    } else {
        std::snprintf(buf, sizeof buf,
                      "order n = %d gives %s taps of %s length, whose amplitude is zero at Nyquist "
                      "(f = %.6g), but a asks for %.6g there%s",
                      q.order, taps, length, nyquist, q.bands.back().desiredHi,
                      q.symmetry == Symmetry::symmetric
                          ? ": a highpass or bandstop filter needs an even order"
                          : (even ? ": an odd order gives a nonzero amplitude at Nyquist" : ""));
    }
    return buf;
}

bool interruptPending(void*) { return hostInterruptPending(); }

// Everything a call holds with a destructor, from its arguments to its
// outputs. It lives outside the call's frames (heldCall): where the
// binding asks the host for an array (the response function's arguments
// before the design, the outputs after it), a host that cannot make one
// ends the call at once (MATLAB, the stand-in host), and the frames it
// leaves hold nothing to destroy; the next call releases what such a
// call left. MEX functions are called on the host's one interpreter
// thread.
struct CallState {
    Call call;
    Request request;
    HostResponse response;
    Result result;
    int32_t order = 0;
    const char* type = "";
};

CallState& heldCall() {
    static CallState held;
    return held;
}

// The design of the call read into held.call, into held.result; every
// failure is an error, an interrupt the host's, and no convergence a
// warning at the end.
void run(const Binding& b, CallState& held) {
    Call& c = held.call;
    held.request = requestOf(c, b);
    Request& q = held.request;
    q.wantDescription = c.outputs >= 3;
    if (c.response != nullptr) {
        held.response.prepare(b, c);
        q.response = &held.response;
    }
    const Interrupt interrupt{interruptPending, nullptr};
    Result r;
    int32_t order = c.order;
    if (c.minimum) {
        const OrderSearch s = minimumOrder(q, c.dev, c.search, c.start, kMaxOrder, interrupt);
        if (s.interrupted) raiseInterrupt(b);
        if (s.impossible != ImpossibleResponse::none) {
            Request one = q;
            one.order = s.impossibleOrder;
            const std::string why = impossibleMessage(c, one);
            const size_t gives = why.find(" gives ");
            raiseError(b, "impossibleResponse", "no order %s can give the response: every %s order%s",
                       c.search == Parity::either ? "of either parity" : "of the parity asked",
                       s.impossibleOrder % 2 == 0 ? "even" : "odd",
                       gives == std::string::npos ? why.c_str() : why.c_str() + gives);
        }
        if (s.status == Status::belowRounding) {
            raiseError(b, "belowRounding", "no design in double precision: %s", s.message.c_str());
        }
        if (s.order == 0) {
            raiseError(b, "noDesign", "no order up to %d of the %s meets the deviations dev (%d designs tried)",
                       kMaxOrder,
                       c.search == Parity::even ? "even orders" : (c.search == Parity::odd ? "odd orders" : "orders"),
                       s.designs);
        }
        order = s.order;
        r = s.result;
    } else {
        const std::string impossible = c.response != nullptr ? "" : impossibleMessage(c, q);
        if (!impossible.empty()) raiseError(b, "impossibleResponse", "%s", impossible.c_str());
        r = c.phase != 0 ? designMinimumPhase(q, c.phase == 2, interrupt) : design(q, interrupt);
    }
    held.response.release();
    // A minimum-phase factor comes from a design of the squared response
    // that doubles resolve; at rounding level that design is no factor's
    // (the engine returns it unfactored, of twice the order).
    if (c.phase != 0 && r.status == Status::roundingLevel) {
        raiseError(b, "belowRounding",
                   "no %s design in double precision: the order-%d design of the squared response lies at rounding "
                   "level: %s",
                   c.phase == 1 ? "minimum-phase" : "maximum-phase", 2 * c.order, r.message.c_str());
    }
    switch (r.status) {
        case Status::interrupted: raiseInterrupt(b);
        case Status::belowRounding:
            raiseError(b, "belowRounding",
                       "no design in double precision: %s (fewer taps, narrower gaps between the bands or closer "
                       "weights may help)",
                       r.message.c_str());
        case Status::notFinite: raiseError(b, "notFinite", "no design in double precision: %s", r.message.c_str());
        case Status::tooFewExtrema: raiseError(b, "tooFewExtrema", "no design: %s", r.message.c_str());
        case Status::responseFailed: raiseError(b, "responseFailed", "%s", held.response.message().c_str());
        case Status::infeasible: raiseError(b, "infeasible", "no design: %s", r.message.c_str());
        case Status::roundingLevel:
            warnAtEnd(b, "roundingLevel",
                      "%s; returning the best taps found in double precision (err %.6g, their measured error)",
                      r.message.c_str(), r.error);
            break;
        case Status::noConvergence:
            warnAtEnd(b, "noConvergence",
                      "%s; returning the best design found (error %.6g, at most %.3g%% above the best "
                      "achievable)",
                      r.message.c_str(), r.error, 100 * (r.error / r.delta - 1));
            break;
        case Status::ok: break;
    }
    // Taps or an error beyond doubles are no design, whatever the
    // exchange concluded (amplitudes near the largest double, unscaled).
    if (!std::isfinite(r.error) ||
        !std::all_of(r.taps.begin(), r.taps.end(), [](double x) { return std::isfinite(x); })) {
        raiseError(b, "notFinite",
                   "no design in double precision: the taps or their error are not finite (the amplitudes and "
                   "weights span more than doubles hold)");
    }
    held.order = order;
    held.type = typeName(c, q);
    held.result = std::move(r);
}

// A new row of v[i] * scale.
mxArray* row(const Binding& b, const std::vector<double>& v, double scale) {
    mxArray* m = createRow(b, v.size());
    double* d = rowData(m);
    for (size_t i = 0; i < v.size(); ++i) d[i] = v[i] * scale;
    return m;
}

// h, err and info into plhs, as many as the caller asked for. Every object
// this reads is the held call's; these frames hold none.
void makeOutputs(const Binding& b, const CallState& held) {
    const Result& r = held.result;
    storeOutput(b, 0, row(b, r.taps, 1.0));
    // err: one element per independent error where there are several.
    if (b.nlhs >= 2) {
        storeOutput(b, 1, held.call.groups > 1 ? row(b, r.levelError, 1.0) : createScalar(b, r.error));
    }
    if (b.nlhs < 3) return;
    const double unit = held.call.fs / 2;
    static const char* fields[] = {"delta", "type", "order", "ripple", "iter",  "converged", "ext",
                                   "fgrid", "des",  "wt",    "amp",    "error", "fextr",     "iextr"};
    mxArray* info = createStruct(b, fields, static_cast<int>(sizeof fields / sizeof fields[0]));
    storeOutput(b, 2, info);
    setField(info, "delta", createScalar(b, r.delta));
    setField(info, "type", createText(b, held.type));
    setField(info, "order", createScalar(b, held.order));
    setField(info, "ripple", row(b, r.ripple, 1.0));
    setField(info, "iter", createScalar(b, r.iterations));
    setField(info, "converged", createLogicalScalar(b, r.converged));
    setField(info, "ext", row(b, r.extremal, unit));
    const Description& d = r.description;
    setField(info, "fgrid", row(b, d.frequency, unit));
    setField(info, "des", row(b, d.desired, 1.0));
    setField(info, "wt", row(b, d.weight, 1.0));
    setField(info, "amp", row(b, d.amplitude, 1.0));
    setField(info, "error", row(b, d.error, 1.0));
    setField(info, "fextr", row(b, r.extremal, unit));
    mxArray* iextr = createRow(b, d.extremalIndex.size());
    double* p = rowData(iextr);
    // 1-based, as MATLAB indexes.
    for (size_t i = 0; i < d.extremalIndex.size(); ++i) p[i] = static_cast<double>(d.extremalIndex[i]) + 1;
    setField(info, "iextr", iextr);
}

}  // namespace

MEX_BINDING(remez_fir::kSignature, b) {
    if (b.nlhs > 3) {
        raiseError(b, "badArgument", "returns at most three outputs [h, err, info]; %d were requested", b.nlhs);
    }
    CallState& held = heldCall();
    held = CallState{};  // what a call that the host ended left
    try {
        held.call.outputs = std::max(b.nlhs, 1);
        readArguments(b.nrhs, b.prhs, &held.call, b);
        run(b, held);
        makeOutputs(b, held);
    } catch (const std::bad_alloc&) {
        // The engine's own arrays, or Octave's: the error says so once the
        // call's objects are gone.
        held = CallState{};
        raiseError(b, "outOfMemory", "not enough memory for a design of this order");
    } catch (...) {
        // An error of the binding's, or Octave's own interrupt: the call's
        // objects go now.
        held = CallState{};
        throw;
    }
    held = CallState{};
}
