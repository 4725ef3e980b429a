// The machine's division throughput at each vector width: independent
// chains of divisions, as many as the evaluator keeps in flight and more.
#pragma once

#include <cstdint>

// Runs `steps` rounds over kDivisionChains chains of divisions at the
// width of the given instruction set and returns a value that depends on
// every quotient. Each round does two divisions per chain.
constexpr int kDivisionChains = 16;
double divideChainsSse2(int64_t steps);
double divideChainsAvx2(int64_t steps);
double divideChainsAvx512(int64_t steps);
