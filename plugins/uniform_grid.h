// uniform_grid(a, b, n) -> G: its inputs by position, as the binding reads
// them and the help text names them.
#pragma once

#include "gateway/gateway.h"

namespace uniform_grid {

inline constexpr InputSlot kInputs[] = {
    {0, "a", "first value", InputKind::realScalar},
    {1, "b", "last value", InputKind::realScalar},
    {2, "n", "number of points", InputKind::index},
};
static_assert(slotsInOrder(kInputs), "input slots out of order");

inline constexpr const InputSlot& kA = kInputs[0];
inline constexpr const InputSlot& kB = kInputs[1];
inline constexpr const InputSlot& kN = kInputs[2];

inline constexpr int kInputCount = static_cast<int>(sizeof kInputs / sizeof kInputs[0]);
// One row of n elements.
inline constexpr PluginSignature kSignature{"uniform_grid", kInputs, kInputCount, 1, 2, 0};

}  // namespace uniform_grid
