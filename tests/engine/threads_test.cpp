// Threads and instruction-set paths change no bit of a design: requests of
// several orders and shapes designed with 1, 2 and 8 threads on every path
// the CPU has, compared bit for bit with one thread on the baseline; and
// the chunks the workers split a range into cover it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/design.h"
#include "engine/trig.h"
#include "engine/workers.h"

namespace {

using namespace remez;

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Case {
    const char* name;
    Request request;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    Request q;
    q.order = 40;  // below the order where threads pay: one thread whatever is asked
    q.bands = {{0, 0.3, 1, 1, 1}, {0.4, 1, 0, 0, 10}};
    all.push_back({"lowpass 40", q});
    q.order = 1201;  // odd: a factor cos(w/2)
    q.bands = {{0, 0.3, 1, 1, 1}, {0.303, 1, 0, 0, 10}};
    all.push_back({"lowpass 1201", q});
    q.order = 1800;
    q.bands = {{0, 0.2, 0, 0, 10}, {0.2035, 0.5, 1, 1, 1}, {0.5025, 1, 0, 0, 10}};
    all.push_back({"bandpass 1800", q});
    q.order = 900;  // bands off both ends: the transform's affine map
    q.symmetry = Symmetry::antisymmetric;
    q.bands = {{0.002, 0.998, 1, 1, 1}};
    all.push_back({"hilbert 900", q});
    q.order = 700;
    q.bands = {{0, 0.6, 0, 0.6 * kPi, 1, true}, {0.62, 1, 0, 0, 10}};
    all.push_back({"differentiator 700", q});
    return all;
}

TEST(Threads, NoThreadCountOrPathChangesABit) {
    std::vector<KernelPath> paths;
    for (KernelPath p : {KernelPath::baseline, KernelPath::avx2, KernelPath::avx512}) {
        if (kernelPathSupported(p)) paths.push_back(p);
    }
    for (const Case& c : cases()) {
        Request one = c.request;
        one.threads = 1;
        const Result reference = designOn(KernelPath::baseline, one);
        ASSERT_EQ(reference.status, Status::ok) << c.name << ": " << reference.message;
        for (KernelPath path : paths) {
            for (int32_t threads : {1, 2, 8}) {
                Request q = c.request;
                q.threads = threads;
                const Result r = designOn(path, q);
                const std::string what = std::string(c.name) + " on " + kernelPathName(path) + " with " +
                                         std::to_string(threads) + " threads";
                EXPECT_TRUE(sameBits(r.taps, reference.taps)) << what;
                EXPECT_TRUE(sameBits(r.error, reference.error)) << what;
                EXPECT_TRUE(sameBits(r.delta, reference.delta)) << what;
                EXPECT_TRUE(sameBits(r.extremal, reference.extremal)) << what;
                EXPECT_EQ(r.iterations, reference.iterations) << what;
            }
        }
    }
}

TEST(Threads, ChunksCoverTheRangeOnce) {
    for (int32_t threads : {1, 2, 3, 8}) {
        const Workers workers(threads);
        for (int64_t n : {0, 1, 7, 8, 9, 100, 1003, 65536}) {
            for (int64_t grain : {1, 8}) {
                std::vector<int> seen(static_cast<size_t>(n), 0);
                // A cost that makes every chunk worth a thread.
                workers.run(n, grain, 1e9, [&](int64_t lo, int64_t hi) {
                    EXPECT_TRUE(lo % grain == 0 && (hi % grain == 0 || hi == n)) << lo << " " << hi;
                    for (int64_t i = lo; i < hi; ++i) ++seen[static_cast<size_t>(i)];
                });
                for (int64_t i = 0; i < n; ++i) {
                    EXPECT_EQ(seen[static_cast<size_t>(i)], 1) << "n " << n << " index " << i << " threads " << threads;
                }
            }
        }
    }
    // Many short runs back to back: a thread that wakes late for one run
    // must take nothing of the next.
    const Workers workers(8);
    std::vector<int> seen(64);
    for (int run = 0; run < 2000; ++run) {
        std::fill(seen.begin(), seen.end(), 0);
        workers.run(64, 1, 1e9, [&](int64_t lo, int64_t hi) {
            for (int64_t i = lo; i < hi; ++i) seen[static_cast<size_t>(i)] += run + 1;
        });
        for (int v : seen) ASSERT_EQ(v, run + 1) << "run " << run;
    }
}

}  // namespace
