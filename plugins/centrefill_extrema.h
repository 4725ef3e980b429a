// centrefill_extrema(N, E, c1, x3, x4, c2, M, d0, u0, A, V) -> [angles, values]:
// its inputs by position, as the binding reads them and the help text names
// them. x3 and x4 have no effect.
#pragma once

#include "gateway/gateway.h"

namespace centrefill_extrema {

inline constexpr InputSlot kInputs[] = {
    {0, "N", "number of grid points", InputKind::index},
    {1, "E", "sampled signal", InputKind::dataArray, 0, 0},  // N elements
    {2, "c1", "forward scan limit", InputKind::index},
    {3, "x3", "input without effect", InputKind::noEffect},
    {4, "x4", "input without effect", InputKind::noEffect},
    {5, "c2", "backward scan limit", InputKind::index},
    {6, "M", "highest slot", InputKind::index},
    {7, "d0", "downward centre-out start", InputKind::index},
    {8, "u0", "upward centre-out start", InputKind::index},
    {9, "A", "angle work array", InputKind::workArray, 6, 1},  // M + 1 elements
    {10, "V", "value work array", InputKind::workArray, 6, 1},
};
static_assert(slotsInOrder(kInputs), "input slots out of order");

inline constexpr const InputSlot& kN = kInputs[0];
inline constexpr const InputSlot& kE = kInputs[1];
inline constexpr const InputSlot& kC1 = kInputs[2];
inline constexpr const InputSlot& kC2 = kInputs[5];
inline constexpr const InputSlot& kM = kInputs[6];
inline constexpr const InputSlot& kD0 = kInputs[7];
inline constexpr const InputSlot& kU0 = kInputs[8];
inline constexpr const InputSlot& kA = kInputs[9];
inline constexpr const InputSlot& kV = kInputs[10];

inline constexpr int kInputCount = static_cast<int>(sizeof kInputs / sizeof kInputs[0]);
// Two rows of M + 1 elements: angles, then values.
inline constexpr PluginSignature kSignature{"centrefill_extrema", kInputs, kInputCount, 2, 6, 1};

}  // namespace centrefill_extrema
