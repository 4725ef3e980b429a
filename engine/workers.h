// The threads of one design and the instruction-set path of its kernels.
// A body runs over the indices [0, n) in consecutive chunks, which the
// threads of the run (the calling thread among them) take one at a time
// as each becomes free, so a thread that the system holds back (a core
// shared with other work) takes fewer and no run waits on it for long.
// Every index's result depends on that index alone (no sum runs across
// chunks), so the bits are the same for any number of threads and
// whichever thread takes a chunk. Only the calling thread polls the
// interrupt check, between runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A C++ library built without threads (MinGW-w64's win32 thread model
// before GCC 13) has no std::thread: there the workers are the calling
// thread alone, with the same bits.
#if defined(__GLIBCXX__) && !defined(_GLIBCXX_HAS_GTHREADS)
#define REMEZ_HAS_THREADS 0
#else
#define REMEZ_HAS_THREADS 1
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#include "engine/kernels.h"
#include "engine/request.h"

namespace remez {

// The cores this process may run on (its affinity where the system says),
// at least 1.
int32_t availableCores();

// The threads a design uses for a request's 'threads' (0: the default,
// the available cores up to the number past which larger designs gain
// nothing) and its order (below the order where threads pay, one).
int32_t designThreads(int32_t requested, int32_t order);

class Workers {
public:
    // threads - 1 threads are started; none for 1.
    explicit Workers(int32_t threads = 1, KernelPath path = widestKernelPath());
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

#if REMEZ_HAS_THREADS
    int32_t threads() const { return static_cast<int32_t>(pool_.size()) + 1; }
#else
    int32_t threads() const { return 1; }
#endif
    KernelPath path() const { return path_; }

    // body(begin, end) over chunks that cover [0, n), each chunk's bounds
    // multiples of `grain` but the last; `cost` is the work per index (in
    // about a nanosecond each), which sets how many threads are worth it.
    template <class Body> void run(int64_t n, int64_t grain, double cost, const Body& body) const {
        const int32_t parts = partsFor(n, grain, cost);
        if (parts <= 1) {
            if (n > 0) body(int64_t{0}, n);
            return;
        }
        dispatch(
            n, grain, parts, [](const void* b, int64_t lo, int64_t hi) { (*static_cast<const Body*>(b))(lo, hi); },
            &body);
    }

private:
    using Thunk = void (*)(const void* body, int64_t begin, int64_t end);
    int32_t partsFor(int64_t n, int64_t grain, double cost) const;
    void dispatch(int64_t n, int64_t grain, int32_t parts, Thunk thunk, const void* body) const;
    static void chunk(int64_t n, int64_t grain, int32_t chunks, int64_t which, int64_t* begin, int64_t* end);
    void serve(int32_t which);
    // Takes chunks of run `generation` until none is left.
    void take(uint32_t generation, int64_t n, int64_t grain, int32_t chunks, Thunk thunk, const void* body) const;

    KernelPath path_;
#if REMEZ_HAS_THREADS
    std::vector<std::thread> pool_;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable std::condition_variable done_;
    // The current run, read by the threads under the mutex.
    mutable uint64_t generation_ = 0;
    mutable int64_t n_ = 0;
    mutable int64_t grain_ = 1;
    mutable int32_t parts_ = 0;
    mutable int32_t chunks_ = 0;
    mutable Thunk thunk_ = nullptr;
    mutable const void* body_ = nullptr;
    bool stopping_ = false;
    // The run's low 32 bits of generation_ over the next chunk to take, so
    // that a thread late for a run takes nothing of the next; and the
    // chunks done.
    mutable std::atomic<uint64_t> next_{0};
    mutable std::atomic<int32_t> finished_{0};
#endif
};

// The path of the workers' kernels; the widest without workers.
inline KernelPath kernelPathOf(const Workers* workers) {
    return workers != nullptr ? workers->path() : widestKernelPath();
}

// Workers::run, or the body over all of [0, n) on the calling thread when
// there are no workers.
template <class Body> void runParts(const Workers* workers, int64_t n, int64_t grain, double cost, const Body& body) {
    if (workers != nullptr) {
        workers->run(n, grain, cost, body);
    } else if (n > 0) {
        body(int64_t{0}, n);
    }
}

// runParts in batches of about two milliseconds' work per thread, each
// after the interrupt check, so that a long phase sees an interrupt soon;
// false if it said stop. The batches start at multiples of the grain.
template <class Body>
bool runPolled(const Workers* workers, const Interrupt& interrupt, int64_t n, int64_t grain, double cost,
               const Body& body) {
    constexpr double kPolledWork = 2e6;
    const int64_t threads = workers != nullptr ? workers->threads() : 1;
    const int64_t each = std::max<int64_t>(1, static_cast<int64_t>(kPolledWork / std::max(cost, 1.0)) / grain) * grain;
    const int64_t batch = each * threads;
    for (int64_t first = 0; first < n; first += batch) {
        if (interrupt()) return false;
        const int64_t count = std::min(batch, n - first);
        runParts(workers, count, grain, cost, [&](int64_t lo, int64_t hi) { body(first + lo, first + hi); });
    }
    return true;
}

}  // namespace remez
