// The evaluator's instruction-set paths. evalCosineLagrange takes the widest
// path the CPU has; tests and benchmarks can name a path and a node chunk.
#pragma once

#include <cstdint>

enum class CosinePath { baseline, avx2, avx512 };

// Node cosines held at once; more nodes are taken in chunks of this size.
constexpr int32_t kCosineNodeChunk = 1024;

// Whether this CPU (and its operating system) can run the path. The answer
// comes from the CPU each time; nothing is kept.
bool cosinePathSupported(CosinePath path);
CosinePath widestCosinePath();
const char* cosinePathName(CosinePath path);

// evalCosineLagrange on `path` (which the caller has checked), with node
// cosines taken nodeChunk at a time (clamped to 1 .. kCosineNodeChunk).
void evalCosineLagrangeOn(CosinePath path, int32_t nodeChunk, const double* x, int32_t m, const double* w,
                          const double* y, int32_t n, double* r);
