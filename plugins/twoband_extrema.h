// twoband_extrema(N, E, c1, c2, M, A, V) -> [angles, values]: its inputs by
// position, as the binding reads them and the help text names them.
#pragma once

#include "gateway/gateway.h"

namespace twoband_extrema {

inline constexpr InputSlot kInputs[] = {
    {0, "N", "number of grid points", InputKind::index},
    {1, "E", "sampled signal", InputKind::dataArray, 0, 0},  // N elements
    {2, "c1", "forward scan limit", InputKind::index},
    {3, "c2", "backward scan limit", InputKind::index},
    {4, "M", "highest slot", InputKind::index},
    {5, "A", "angle work array", InputKind::workArray, 4, 1},  // M + 1 elements
    {6, "V", "value work array", InputKind::workArray, 4, 1},
};
static_assert(slotsInOrder(kInputs), "input slots out of order");

inline constexpr const InputSlot& kN = kInputs[0];
inline constexpr const InputSlot& kE = kInputs[1];
inline constexpr const InputSlot& kC1 = kInputs[2];
inline constexpr const InputSlot& kC2 = kInputs[3];
inline constexpr const InputSlot& kM = kInputs[4];
inline constexpr const InputSlot& kA = kInputs[5];
inline constexpr const InputSlot& kV = kInputs[6];

inline constexpr int kInputCount = static_cast<int>(sizeof kInputs / sizeof kInputs[0]);
// Two rows of M + 1 elements: angles, then values.
inline constexpr PluginSignature kSignature{"twoband_extrema", kInputs, kInputCount, 2, 4, 1};

}  // namespace twoband_extrema
