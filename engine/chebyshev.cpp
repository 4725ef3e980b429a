#include "engine/chebyshev.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/error_free.h"
#include "engine/kernels.h"
#include "engine/trig.h"

namespace remez {

namespace {

constexpr double kPassesDownTo = std::numeric_limits<double>::epsilon();

// Chebyshev coefficients of the polynomial of degree N = r - 1 with values
// v_j at cos(j pi / N), j = 0 .. N:
//   a_k = (2 / N) sum'' v_j cos(j k pi / N),  a_0 and a_N halved,
// the cosines taken from one table of cos(m pi / N), m = 0 .. 2N - 1
// (cosineTable).
// Empty if the interrupt check said stop.
// Coefficients per run of the transform: an interrupt is seen within
// milliseconds.
constexpr int32_t kTransformBatch = 256;

// The table of cos(m pi / N), m = 0 .. 2N - 1, for r = N + 1 values.
std::vector<double> cosineTable(int32_t r) {
    const int32_t n = r - 1;
    std::vector<double> table(static_cast<size_t>(std::max(2 * n, 0)));
    for (int32_t m = 0; m < 2 * n; ++m) {
        const int32_t folded = m <= n ? m : 2 * n - m;
        table[static_cast<size_t>(m)] = cosPi(static_cast<double>(folded) / n);
    }
    return table;
}

std::vector<double> cosineTransform(const std::vector<double>& v, const std::vector<double>& table,
                                    const Interrupt& interrupt, const Workers* workers) {
    const int32_t r = static_cast<int32_t>(v.size());
    if (r == 1) return v;
    const int32_t n = r - 1;
    std::vector<double> a(static_cast<size_t>(r));
    // Each coefficient is its own sum, in increasing j; kSideBySide of
    // them run in one pass over v, so that their additions overlap
    // instead of each waiting on the one before.
    constexpr int32_t kSideBySide = 8;
    const auto coefficients = [&](int32_t k0, int32_t count) {
        double s[kSideBySide];
        int64_t index[kSideBySide];
        int32_t k[kSideBySide];
        for (int32_t c = 0; c < kSideBySide; ++c) {
            // Beyond count, a copy of the last, computed and dropped.
            k[c] = k0 + std::min(c, count - 1);
            s[c] = 0.5 * (v[0] + (k[c] % 2 == 0 ? v[static_cast<size_t>(n)] : -v[static_cast<size_t>(n)]));
            index[c] = 0;
        }
        for (int32_t j = 1; j < n; ++j) {
            const double vj = v[static_cast<size_t>(j)];
            for (int32_t c = 0; c < kSideBySide; ++c) {
                index[c] += k[c];
                if (index[c] >= 2 * n) index[c] -= 2 * n;
                s[c] += vj * table[static_cast<size_t>(index[c])];
            }
        }
        for (int32_t c = 0; c < count; ++c) a[static_cast<size_t>(k[c])] = s[c] * (2.0 / n);
    };
    const int32_t threads = workers != nullptr ? workers->threads() : 1;
    const int32_t batch = kTransformBatch * threads;
    for (int32_t first = 0; first <= n; first += batch) {
        if (interrupt()) return {};
        const int32_t count = std::min(batch, n + 1 - first);
        runParts(workers, count, kSideBySide, static_cast<double>(n), [&](int64_t lo, int64_t hi) {
            for (int64_t i = lo; i < hi; i += kSideBySide) {
                coefficients(first + static_cast<int32_t>(i),
                             static_cast<int32_t>(std::min<int64_t>(kSideBySide, hi - i)));
            }
        });
    }
    a[0] *= 0.5;
    a[static_cast<size_t>(n)] *= 0.5;
    return a;
}

// The r Chebyshev points of the second kind of [lo, hi].
std::vector<double> chebyshevPoints(int32_t r, double lo, double hi) {
    std::vector<double> x(static_cast<size_t>(r));
    const bool full = lo == -1.0 && hi == 1.0;
    const double mid = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    if (r == 1) {
        x[0] = mid;
        return x;
    }
    for (int32_t j = 0; j < r; ++j) {
        const double c = cosPi(static_cast<double>(j) / (r - 1));
        x[static_cast<size_t>(j)] = full ? c : mid + half * c;
    }
    return x;
}

// What y_j adds to (u y) for u = s x + t: x T_j = (T_{j+1} + T_{j-1}) / 2
// and x T_0 = T_1, so s y_j (halved but for j = 0) to position j + 1, s y_j
// halved to j - 1, and t y_j to j itself; nothing for a zero y_j.
struct Terms {
    Twice up, down, self;
    bool none = true;
};

inline Terms termsOf(const Twice& y, size_t j, double s, double t) {
    Terms c;
    if (y.hi == 0 && y.lo == 0) return c;
    c.none = false;
    const Twice sy = times(y, s);
    if (j == 0) {
        c.up = sy;
    } else {
        c.down = times(sy, 0.5);
        c.up = c.down;
    }
    c.self = times(y, t);
    return c;
}

// (u y)_i from the terms of positions i - 1, i and i + 1 of the whole
// vector of r (`terms` holds those from position `offset` on), added in
// that order.
inline Twice timesUAt(const std::vector<Terms>& terms, size_t offset, size_t i, size_t r) {
    Twice out{};
    if (i > 0 && !terms[i - 1 - offset].none) out = add(out, terms[i - 1 - offset].up);
    if (!terms[i - offset].none) out = add(out, terms[i - offset].self);
    if (i + 1 < r && !terms[i + 1 - offset].none) out = add(out, terms[i + 1 - offset].down);
    return out;
}

// Steps of the recurrence per run over the workers: a chunk of positions
// takes this many more on either side, and a step's value at a position
// needs its neighbours' of the step before, so after that many steps the
// chunk's own positions are exact (the ends of the whole vector bound it
// exactly). Every position's values are the same operations whichever
// chunk computes them. At most this many, and fewer where a run would
// keep a thread from the interrupt check for more than about two
// milliseconds (a step costs some 30 ns a position).
constexpr size_t kComposeSteps = 16;
constexpr double kComposeStepWork = 30;
constexpr double kComposeRunWork = 2e6;

// Positions a chunk takes at a time, with its margins, in buffers of its
// own.
constexpr size_t kComposeBlock = 512;

// One run: `steps` steps of the recurrence from k = top - 1 down, for the
// positions [lo, hi) of y1 and y2 (y_{k+1} and y_{k+2}), into z1 and z2.
void composeChunk(const std::vector<double>& b, double s, double t, size_t top, size_t steps,
                  const std::vector<Twice>& y1, const std::vector<Twice>& y2, size_t lo, size_t hi,
                  std::vector<Twice>* z1, std::vector<Twice>* z2) {
    const size_t r = b.size();
    const size_t room = kComposeBlock + 2 * steps;
    std::vector<Twice> a0(room), a1(room), a2(room);
    std::vector<Terms> terms(room);
    for (size_t from = lo; from < hi; from += kComposeBlock) {
        const size_t to = std::min(hi, from + kComposeBlock);
        // y_k is of degree r - 1 - k: from position r - k on, every value
        // it reads is a zero and the recurrence gives (+0, +0) there.
        if (from >= r - (top - steps)) {
            std::fill(z1->begin() + static_cast<std::ptrdiff_t>(from), z1->begin() + static_cast<std::ptrdiff_t>(to),
                      Twice{});
            std::fill(z2->begin() + static_cast<std::ptrdiff_t>(from), z2->begin() + static_cast<std::ptrdiff_t>(to),
                      Twice{});
            continue;
        }
        const size_t wlo = from > steps ? from - steps : 0;
        const size_t whi = std::min(r, to + steps);
        for (size_t j = wlo; j < whi; ++j) {
            a1[j - wlo] = y1[j];
            a2[j - wlo] = y2[j];
        }
        for (size_t step = 0; step < steps; ++step) {
            const size_t k = top - 1 - step;
            // The positions this step gets right, and the terms they read.
            const size_t first = wlo == 0 ? 0 : wlo + step + 1;
            const size_t last = whi == r ? r : whi - step - 1;
            const size_t nonzero = std::max(first, std::min(last, r - k));
            for (size_t j = first > 0 ? first - 1 : 0; j < std::min(r, nonzero + 1); ++j) {
                terms[j - wlo] = termsOf(a1[j - wlo], j, s, t);
            }
            for (size_t i = first; i < nonzero; ++i) {
                const Twice& y2i = a2[i - wlo];
                Twice y0 = add(times(timesUAt(terms, wlo, i, r), 2.0), Twice{-y2i.hi, -y2i.lo});
                if (i == 0) y0 = add(y0, Twice{b[k], 0.0});
                a0[i - wlo] = y0;
            }
            for (size_t i = nonzero; i < last; ++i) a0[i - wlo] = Twice{};
            a2.swap(a1);
            a1.swap(a0);
        }
        for (size_t j = from; j < to; ++j) {
            (*z1)[j] = a1[j - wlo];
            (*z2)[j] = a2[j - wlo];
        }
    }
}

// The coefficients in T_k(x) of sum b_k T_k(u) with u = s x + t: the
// Clenshaw recurrence on coefficient vectors, in twice the precision, over
// the workers. Empty if the interrupt check said stop.
std::vector<double> composeAffine(const std::vector<double>& b, double s, double t, const Interrupt& interrupt,
                                  const Workers* workers) {
    const size_t r = b.size();
    // y_{k+1} and y_{k+2}, and the same after a run.
    std::vector<Twice> y1(r), y2(r), z1(r), z2(r);
    const double threads = workers != nullptr ? workers->threads() : 1;
    const size_t most = static_cast<size_t>(std::max(
        1.0, std::min<double>(kComposeSteps, kComposeRunWork * threads / (kComposeStepWork * static_cast<double>(r)))));
    for (size_t k = r; k > 0;) {
        if (interrupt()) return {};
        const size_t steps = std::min(most, k);
        runParts(workers, static_cast<int64_t>(r), 16, kComposeStepWork * static_cast<double>(steps),
                 [&](int64_t lo, int64_t hi) {
                     composeChunk(b, s, t, k, steps, y1, y2, static_cast<size_t>(lo), static_cast<size_t>(hi), &z1,
                                  &z2);
                 });
        y1.swap(z1);
        y2.swap(z2);
        k -= steps;
    }
    // sum = y_0 - u y_1, with y_0 now in y1 and y_1 in y2.
    std::vector<Terms> terms(r);
    for (size_t j = 0; j < r; ++j) terms[j] = termsOf(y2[j], j, s, t);
    std::vector<double> a(r);
    for (size_t j = 0; j < r; ++j) {
        const Twice u = timesUAt(terms, 0, j, r);
        const Twice v = add(y1[j], Twice{-u.hi, -u.lo});
        a[j] = v.hi + v.lo;
    }
    return a;
}

// sum a_k T_k(x) at n points, with every rounding error of the recurrence
// carried along: what
// the coefficients miss is then measured to a few units of rounding of the
// polynomial's size, so the passes that correct them go on to about that.
// False if the interrupt check said stop.
bool compensatedSeries(const std::vector<double>& a, const double* x, int32_t n, double* p, const Workers* workers,
                       const Interrupt& interrupt) {
    const int32_t m = static_cast<int32_t>(a.size()) - 1;
    return runPolled(workers, interrupt, n, kKernelLanes, 2.0 * m, [&](int64_t lo, int64_t hi) {
        clenshawCompensatedOn(kernelPathOf(workers), x + lo, static_cast<int32_t>(hi - lo), a.data(), m, -1.0, 0.0,
                              p + lo);
    });
}

// The interpolant at n points, in batches that each begin with the
// interrupt check; false if it said stop.
bool interpolate(const Interpolant& p, const double* x, int32_t n, double* v, const Workers* workers,
                 const Interrupt& interrupt) {
    // Each batch over the workers itself: the parts of one are points
    // of their own.
    const int64_t each = std::max<int64_t>(kKernelLanes, static_cast<int64_t>(2e6 / std::max(0.5 * p.nodes(), 1.0)));
    const int64_t batch = each * (workers != nullptr ? workers->threads() : 1);
    for (int64_t first = 0; first < n; first += batch) {
        if (interrupt()) return false;
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(batch, n - first));
        p.evaluate(x + first, count, v + first, workers);
    }
    return true;
}

}  // namespace

double nodeResidual(const Interpolant& p, const std::vector<double>& a, const Workers* workers,
                    const Interrupt& interrupt) {
    const int32_t r = p.nodes();
    std::vector<double> at(static_cast<size_t>(r));
    if (!compensatedSeries(a, p.x.data(), r, at.data(), workers, interrupt)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double largest = 0;
    for (int32_t k = 0; k < r; ++k) {
        const double d = std::fabs(p.value[static_cast<size_t>(k)] - at[static_cast<size_t>(k)]);
        if (!(d <= largest)) largest = d;  // NaN stays
    }
    return largest;
}

std::vector<double> chebyshevCoefficients(const Interpolant& p, double lo, double hi, const Interrupt& interrupt,
                                          const Workers* workers, double* residual) {
    if (residual != nullptr) *residual = -1;
    const int32_t r = p.nodes();
    const std::vector<double> points = chebyshevPoints(r, lo, hi);
    std::vector<double> values(static_cast<size_t>(r));
    if (!interpolate(p, points.data(), r, values.data(), workers, interrupt)) return {};
    const std::vector<double> table = cosineTable(r);
    std::vector<double> b = cosineTransform(values, table, interrupt, workers);
    if (r < 2 || b.empty()) return b;
    const bool full = lo == -1.0 && hi == 1.0;
    const double mid = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);

    // What the coefficients miss at the nodes, interpolated through the
    // same nodes, transformed and added, while that shrinks what they miss
    // and it is above a unit of rounding of the polynomial's size there
    // (below, the taps' own rounding is larger than what a pass corrects).
    std::vector<double> u(static_cast<size_t>(r));
    for (int32_t k = 0; k < r; ++k) {
        const double xk = p.x[static_cast<size_t>(k)];
        u[static_cast<size_t>(k)] = full ? xk : (xk - mid) / half;
    }
    std::vector<double> at(static_cast<size_t>(r));
    Interpolant rest = p;
    double missed = std::numeric_limits<double>::infinity();
    std::vector<double> previous;
    // nodeResidual of b, and of previous, where b is over [-1, 1] and so
    // evaluated at the nodes themselves (-1 before it is).
    double residualOfB = -1, residualOfPrevious = -1;
    for (int pass = 0; pass < 6; ++pass) {
        if (!compensatedSeries(b, u.data(), r, at.data(), workers, interrupt)) return {};
        double largest = 0, nodes = 0;
        for (int32_t k = 0; k < r; ++k) {
            const double d = p.value[static_cast<size_t>(k)] - at[static_cast<size_t>(k)];
            rest.value[static_cast<size_t>(k)] = d;
            largest = std::max(largest, std::fabs(d));
            if (!(std::fabs(d) <= nodes)) nodes = std::fabs(d);  // NaN stays, as in nodeResidual
        }
        if (full) residualOfB = nodes;
        if (!(largest < missed)) {
            if (!previous.empty()) {
                b = previous;
                residualOfB = residualOfPrevious;
            }
            break;
        }
        missed = largest;
        if (largest <= kPassesDownTo * p.valueScale) break;
        if (!interpolate(rest, points.data(), r, values.data(), workers, interrupt)) return {};
        const std::vector<double> db = cosineTransform(values, table, interrupt, workers);
        if (db.empty()) return {};
        previous = b;
        residualOfPrevious = residualOfB;
        residualOfB = -1;
        for (int32_t k = 0; k < r; ++k) b[static_cast<size_t>(k)] += db[static_cast<size_t>(k)];
    }
    if (full) {
        if (residual != nullptr) *residual = residualOfB;
        return b;
    }
    // The coefficients on [-1, 1], of sum b_k T_k(u) with u = (x - mid) /
    // half: beyond [lo, hi] the polynomial can grow far beyond its size on
    // the bands, and its coefficients on [-1, 1] with it, so they are
    // summed in twice the precision and rounded once, each as exact as its
    // size allows.
    return composeAffine(b, 1.0 / half, -mid / half, interrupt, workers);
}

}  // namespace remez
