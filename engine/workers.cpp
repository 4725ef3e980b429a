#include "engine/workers.h"

#include <algorithm>

#include "engine/request.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace remez {

namespace {

// Work per part below which another thread costs more than it saves: a
// run wakes each thread and waits for it, some tens of microseconds.
constexpr double kWorkPerPart = 200e3;
// Chunks per thread of a run: enough that a thread held back by the
// system leaves its share to the others, few enough that each is still
// tens of microseconds of work.
constexpr int64_t kChunksPerThread = 4;
// Past this many threads a design of order 10,000 gains little more (its
// serial parts and the memory bandwidth of its sums): the default stops
// here.
constexpr int32_t kDefaultThreads = 8;
// Below this order a design takes a few milliseconds at most, less than
// threads would save.
constexpr int32_t kThreadsFromOrder = 600;

}  // namespace

int32_t availableCores() {
#if !REMEZ_HAS_THREADS
    return 1;
#else
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
#endif
}

int32_t designThreads(int32_t requested, int32_t order) {
    if (order < kThreadsFromOrder) return 1;
    if (requested > 0) return std::min(requested, kMaxThreads);
    return std::min(availableCores(), kDefaultThreads);
}

#if !REMEZ_HAS_THREADS

Workers::Workers(int32_t, KernelPath path) : path_(path) {}
Workers::~Workers() = default;
int32_t Workers::partsFor(int64_t, int64_t, double) const { return 1; }
void Workers::dispatch(int64_t n, int64_t, int32_t, Thunk thunk, const void* body) const { thunk(body, 0, n); }

#else

Workers::Workers(int32_t threads, KernelPath path) : path_(path) {
    for (int32_t k = 1; k < threads; ++k) pool_.emplace_back([this, k] { serve(k); });
}

Workers::~Workers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : pool_) t.join();
}

int32_t Workers::partsFor(int64_t n, int64_t grain, double cost) const {
    if (pool_.empty() || n <= grain) return 1;
    const double worth = static_cast<double>(n) * cost / kWorkPerPart;
    const int64_t blocks = (n + grain - 1) / grain;
    return static_cast<int32_t>(std::min<double>({worth, static_cast<double>(threads()), static_cast<double>(blocks)}));
}

void Workers::chunk(int64_t n, int64_t grain, int32_t chunks, int64_t which, int64_t* begin, int64_t* end) {
    const int64_t blocks = (n + grain - 1) / grain;
    *begin = std::min(n, blocks * which / chunks * grain);
    *end = std::min(n, blocks * (which + 1) / chunks * grain);
}

void Workers::take(uint32_t generation, int64_t n, int64_t grain, int32_t chunks, Thunk thunk, const void* body) const {
    for (;;) {
        uint64_t next = next_.load(std::memory_order_acquire);
        for (;;) {
            if (static_cast<uint32_t>(next >> 32) != generation || static_cast<int64_t>(next & 0xffffffffu) >= chunks) {
                return;
            }
            if (next_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) break;
        }
        int64_t begin = 0, end = 0;
        chunk(n, grain, chunks, static_cast<int64_t>(next & 0xffffffffu), &begin, &end);
        thunk(body, begin, end);
        if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == chunks) {
            // The last chunk: the calling thread may be waiting.
            std::lock_guard<std::mutex> lock(mutex_);
            done_.notify_one();
        }
    }
}

void Workers::dispatch(int64_t n, int64_t grain, int32_t parts, Thunk thunk, const void* body) const {
    const int64_t blocks = (n + grain - 1) / grain;
    const int32_t chunks = static_cast<int32_t>(std::min<int64_t>(blocks, kChunksPerThread * parts));
    uint32_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        n_ = n;
        grain_ = grain;
        parts_ = parts;
        chunks_ = chunks;
        thunk_ = thunk;
        body_ = body;
        ++generation_;
        generation = static_cast<uint32_t>(generation_);
        finished_.store(0, std::memory_order_relaxed);
        next_.store(uint64_t{generation} << 32, std::memory_order_release);
    }
    wake_.notify_all();
    take(generation, n, grain, chunks, thunk, body);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == chunks; });
}

void Workers::serve(int32_t which) {
    uint64_t seen = 0;
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        // A run worth fewer threads than there are leaves the rest out.
        if (which >= parts_) continue;
        const int64_t n = n_, grain = grain_;
        const int32_t chunks = chunks_;
        const Thunk thunk = thunk_;
        const void* body = body_;
        lock.unlock();
        take(static_cast<uint32_t>(seen), n, grain, chunks, thunk, body);
    }
}

#endif

}  // namespace remez
