// Which vector units beyond the target's baseline a build has, and whether
// the CPU running it can use them: shared by the evaluator's and the
// engine's dispatchers.
#pragma once

// The AVX2 and AVX-512 units exist on x86 only, built with GCC or Clang
// (any x86, MinGW included; each unit sets its own target) or with MSVC for
// x64; the CPU is asked at run time whether it can run them. Every other
// target has its baseline unit alone: SSE2 on x86, two-lane NEON on 64-bit
// ARM, plain doubles elsewhere.
#if ((defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))) || \
    (defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64) && !defined(_M_ARM64EC))
#define MEXPLUG_WIDE_UNITS 1
#else
#define MEXPLUG_WIDE_UNITS 0
#endif

#if MEXPLUG_WIDE_UNITS && defined(_WIN32) && !defined(__GNUC__)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

// avx2Fma: AVX2 and FMA3, two features of their own. AVX-512F has its own
// fused multiply-add.
enum class CpuFeature { avx2, avx2Fma, avx512f };

namespace {

// Whether the CPU and the operating system can run code that uses the
// feature. Nothing is kept: each call asks again, reading what the system
// already records. Internal linkage, as everything the instruction-set
// units may include.
inline bool cpuHas(CpuFeature feature) {
#if !MEXPLUG_WIDE_UNITS
    (void)feature;
    return false;
#elif defined(__GNUC__)
    // GCC and Clang, MinGW included: the runtime's own feature record, set
    // up once by the runtime; it also checks that the operating system
    // saves the wider registers.
    __builtin_cpu_init();
    switch (feature) {
        case CpuFeature::avx512f: return __builtin_cpu_supports("avx512f") != 0;
        case CpuFeature::avx2Fma: return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
        case CpuFeature::avx2: break;
    }
    return __builtin_cpu_supports("avx2") != 0;
#else
    // MSVC: Windows' own record of the processor's features (AVX2 = 40,
    // AVX-512F = 41), which also says that the system saves the wider
    // registers. A Windows version that does not know a feature answers
    // no, and the call runs on a narrower path, with the same bits. The
    // record has no FMA3, so there is no AVX2 with FMA3 to be had.
    if (feature == CpuFeature::avx2Fma) return false;
    return IsProcessorFeaturePresent(feature == CpuFeature::avx512f ? 41 : 40) != 0;
#endif
}

}  // namespace
