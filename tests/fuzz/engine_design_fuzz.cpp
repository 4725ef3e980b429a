// The design engine's own fuzz target: bytes make a well-formed request
// (orders 1 to 320, one to six bands, edges anywhere down to a few doubles
// apart, amplitudes and weights over the whole range of doubles, either
// symmetry, w/f bands), and, from a trailing byte, one of the generalized
// forms (a forced point, a constrained band, a band with a levelled error
// of its own, or the minimum-phase factor); remez::design (or
// designMinimumPhase) designs it, and every design it returns is checked
// against the taps' own error measured in extended precision by code that
// shares nothing with the engine (tests/support/taps_oracle.h): finite
// taps, err and ripples, and err (over the bands it levels), each
// levelled error and every band's ripple at least what the taps reach (of
// the magnitude |H| for minimum phase). A refusal must carry a status that
// names it and a message.
//
// Built as the libFuzzer target engine_design_fuzz, and as
// engine_design_fuzz_replay, which runs the files (or directories) it is
// given, for ctest.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/design.h"
#include "engine/minimum_phase.h"
#include "tests/support/taps_oracle.h"

namespace {

using namespace remez;

// Reads the input a piece at a time; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint32_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t u16() { return u8() | (u8() << 8); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

[[noreturn]] void broke(const Request& q, const Result& r, const char* what, long double got, long double bound) {
    std::fprintf(stderr, "engine_design_fuzz broke a property: %s (%.17Lg against %.17Lg)\n", what, got, bound);
    std::fprintf(stderr, "  order %d, %s, status %d: %s\n", static_cast<int>(q.order),
                 q.symmetry == Symmetry::symmetric ? "symmetric" : "antisymmetric", static_cast<int>(r.status),
                 r.message.c_str());
    for (const Band& b : q.bands) {
        std::fprintf(stderr, "  band [%.17g %.17g] a [%.17g %.17g] w %.17g%s group %d bound %.17g\n", b.lo, b.hi,
                     b.desiredLo, b.desiredHi, b.weight, b.overFrequency ? " (w/f)" : "", static_cast<int>(b.group),
                     b.bound);
    }
    for (const ForcedPoint& p : q.forced) std::fprintf(stderr, "  forced %.17g at f = %.17g\n", p.value, p.f);
    std::abort();
}

// Band edges: most anywhere in [0, 1], some a few doubles after the edge
// before them, some at 0 or 1.
std::vector<double> edgesOf(Bytes& in, int count) {
    std::vector<double> f;
    double last = -1;
    for (int i = 0; i < count; ++i) {
        const uint32_t mode = in.u8();
        double x;
        if (mode < 16 && last >= 0) {
            x = last;
            for (uint32_t k = 0; k <= mode; ++k) x = std::nextafter(x, 2.0);
        } else if (mode < 24) {
            x = i == 0 ? 0.0 : 1.0;
        } else {
            x = in.u16() / 65535.0;
        }
        if (!(x > last) || x > 1) continue;
        f.push_back(x);
        last = x;
    }
    if (f.size() % 2 != 0) f.pop_back();
    return f;
}

double amplitudeOf(Bytes& in) {
    const uint32_t mode = in.u8();
    if (mode < 64) return 0;
    if (mode < 128) return 1;
    return (static_cast<double>(in.u16()) - 32768) / 16384;
}

// A power of two over the whole range of doubles, mostly near 1.
int exponentOf(Bytes& in) {
    const uint32_t mode = in.u8();
    if (mode < 160) return 0;
    return static_cast<int>(in.u16() % 2098) - 1074;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    Request q;
    const uint32_t big = in.u8();
    q.order = static_cast<int32_t>(1 + (big < 224 ? in.u8() % 64 : in.u16() % 320));
    const uint32_t kind = in.u8();
    q.symmetry = kind % 3 == 0 ? Symmetry::antisymmetric : Symmetry::symmetric;
    const bool differentiator = q.symmetry == Symmetry::antisymmetric && kind % 2 == 0;
    const int bands = 1 + static_cast<int>(in.u8() % 6);
    const std::vector<double> f = edgesOf(in, 2 * bands);
    if (f.empty()) return 0;
    const int amplitudeExponent = exponentOf(in);
    const int weightExponent = exponentOf(in);
    for (size_t k = 0; k + 1 < f.size(); k += 2) {
        Band b;
        b.lo = f[k];
        b.hi = f[k + 1];
        b.desiredLo = std::ldexp(amplitudeOf(in), amplitudeExponent);
        b.desiredHi = in.u8() < 128 ? b.desiredLo : std::ldexp(amplitudeOf(in), amplitudeExponent);
        const uint32_t w = in.u8();
        b.weight =
            std::ldexp(w < 128 ? 1.0 : std::pow(10.0, (static_cast<double>(in.u16()) - 32768) / 10923), weightExponent);
        if (!(b.weight > 0) || !std::isfinite(b.weight) || !std::isfinite(b.desiredLo) || !std::isfinite(b.desiredHi))
            return 0;
        b.overFrequency = differentiator && (b.desiredLo != 0 || b.desiredHi != 0);
        q.bands.push_back(b);
    }
    const uint32_t density = in.u8();
    if (density >= 224) q.density = static_cast<int32_t>(4 + density % 61);
    q.maxIterations = 100;
    // The form, from a byte an older input does not have (0: plain).
    const uint32_t form = in.u8();
    const size_t pick = in.u8() % q.bands.size();
    Band& picked = q.bands[pick];
    bool minimumPhase = false;
    if (form >= 242) {
        // One nonnegative amplitude per band, symmetric taps.
        minimumPhase = true;
        q.symmetry = Symmetry::symmetric;
        for (Band& b : q.bands) {
            b.desiredLo = b.desiredHi = std::fabs(b.desiredLo);
            b.overFrequency = false;
        }
    } else if (form >= 228) {
        if (q.bands.size() < 2) return 0;
        picked.group = 1;
    } else if (form >= 214) {
        // A bound of 1e-7 to 1 times the band's amplitude scale.
        const double scale =
            std::max({std::fabs(picked.desiredLo), std::fabs(picked.desiredHi), std::ldexp(1.0, amplitudeExponent)});
        picked.bound = scale * std::pow(10.0, -static_cast<double>(in.u8() % 8));
        if (!(picked.bound > 0) || !std::isfinite(picked.bound)) return 0;
    } else if (form >= 200) {
        // A point of the band where the amplitude must be the desired one.
        const double t = in.u16() / 65535.0;
        const double at = std::min(picked.hi, picked.lo + (picked.hi - picked.lo) * t);
        const double value = picked.desiredLo + (picked.desiredHi - picked.desiredLo) * t;
        if (!std::isfinite(value) || (picked.overFrequency && at <= 0)) return 0;
        q.forced.push_back({at, value});
    }
    if (impossibleResponse(q) != ImpossibleResponse::none) return 0;

    const bool general = !q.forced.empty() || picked.bound > 0 || picked.group != 0;
    const Result r = minimumPhase ? designMinimumPhase(q, false) : design(q);
    switch (r.status) {
        case Status::ok:
        case Status::noConvergence:
        case Status::roundingLevel: break;
        case Status::belowRounding:
        case Status::notFinite:
        case Status::tooFewExtrema:
            if (r.message.empty()) broke(q, r, "a refusal without a message", 0, 0);
            return 0;
        case Status::interrupted: broke(q, r, "interrupted without an interrupt", 0, 0);
        case Status::infeasible:
            if (!general) broke(q, r, "a status of constraints the request has none of", 0, 0);
            if (r.message.empty()) broke(q, r, "a refusal without a message", 0, 0);
            return 0;
        case Status::responseFailed: broke(q, r, "a status of a response function the request has none of", 0, 0);
    }
    if (r.taps.size() != static_cast<size_t>(q.order) + 1) broke(q, r, "the number of taps", r.taps.size(), q.order);
    for (double h : r.taps) {
        if (!std::isfinite(h)) broke(q, r, "a tap not finite", h, 0);
    }
    if (!std::isfinite(r.error)) broke(q, r, "err not finite", r.error, 0);
    if (r.ripple.size() != q.bands.size()) broke(q, r, "the number of ripples", r.ripple.size(), q.bands.size());
    for (double x : r.ripple) {
        if (!std::isfinite(x)) broke(q, r, "a ripple not finite", x, 0);
    }
    std::vector<oracle::Band> measured;
    for (const Band& b : q.bands) measured.push_back({b.lo, b.hi, b.desiredLo, b.desiredHi, b.weight, b.overFrequency});
    oracle::Taps taps{r.taps, q.symmetry == Symmetry::antisymmetric};
    taps.magnitude = minimumPhase;
    const oracle::Result m = oracle::measure(measured, taps);
    if (!m.finite) broke(q, r, "the taps' amplitude not finite in extended precision", 0, 0);
    // err levels the bands without a bound; each levelled error its
    // group's, the groups in the order of their first band.
    long double levelled = 0;
    std::vector<int32_t> order;
    std::vector<long double> group;
    for (size_t k = 0; k < q.bands.size(); ++k) {
        if (r.ripple[k] < m.rippleAtLeast[k])
            broke(q, r, "a ripple below the taps' own", r.ripple[k], m.rippleAtLeast[k]);
        if (q.bands[k].bound > 0) continue;
        const long double e = m.rippleAtLeast[k] * q.bands[k].weight;
        levelled = std::max(levelled, e);
        const size_t g = static_cast<size_t>(std::find(order.begin(), order.end(), q.bands[k].group) - order.begin());
        if (g == order.size()) {
            order.push_back(q.bands[k].group);
            group.push_back(0);
        }
        group[g] = std::max(group[g], e);
    }
    // (The product by the weight rounds in long double: a few units of it.)
    const long double rounded = 1 - 8 * std::numeric_limits<long double>::epsilon();
    if (r.error < levelled * rounded) broke(q, r, "err below the taps' own error", r.error, levelled);
    for (size_t g = 0; g < r.levelError.size() && g < group.size(); ++g) {
        if (r.levelError[g] < group[g] * rounded)
            broke(q, r, "a levelled error below its bands' own", r.levelError[g], group[g]);
    }
    return 0;
}

#if defined(ENGINE_FUZZ_REPLAY)
// The replay program: every file given, or every file in a directory given
// (names starting with '.' or ending in ".md" skipped; a missing directory
// counts as empty).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> files;
        if (fs::is_directory(argv[i])) {
            for (const auto& e : fs::directory_iterator(argv[i])) {
                const std::string name = e.path().filename().string();
                if (e.is_regular_file() && name[0] != '.' && e.path().extension() != ".md") files.push_back(e.path());
            }
            std::sort(files.begin(), files.end());
        } else if (fs::exists(argv[i])) {
            files.push_back(argv[i]);
        }
        for (const fs::path& p : files) {
            std::ifstream in(p, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::printf("engine_design: replayed %zu inputs, every property held\n", count);
    return 0;
}
#endif
