// cosine_interp(X, W, Y, M, n) -> R: its inputs by position, as the binding
// reads them and the help text names them.
#pragma once

#include "gateway/gateway.h"

namespace cosine_interp {

inline constexpr InputSlot kInputs[] = {
    {0, "X", "evaluation angles", InputKind::dataArray, 3, 0},  // M elements
    // n elements each, needed only when M >= 1 and n >= 1
    {1, "W", "node angles", InputKind::dataArray, 4, 0},
    {2, "Y", "node values", InputKind::dataArray, 4, 0},
    {3, "M", "number of evaluation points", InputKind::index},
    {4, "n", "number of nodes", InputKind::index},
};
static_assert(slotsInOrder(kInputs), "input slots out of order");

inline constexpr const InputSlot& kX = kInputs[0];
inline constexpr const InputSlot& kW = kInputs[1];
inline constexpr const InputSlot& kY = kInputs[2];
inline constexpr const InputSlot& kM = kInputs[3];
inline constexpr const InputSlot& kNodes = kInputs[4];

inline constexpr int kInputCount = static_cast<int>(sizeof kInputs / sizeof kInputs[0]);
// One row of M elements.
inline constexpr PluginSignature kSignature{"cosine_interp", kInputs, kInputCount, 1, 3, 0};

}  // namespace cosine_interp
