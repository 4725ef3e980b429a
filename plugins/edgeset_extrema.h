// edgeset_extrema(N, E, e1, e2, e3, e4, M, d0, u0, p1, x10, p3, A, V)
//   -> [angles, values]: its inputs by position, as the binding reads them
// and the help text names them. x10 has no effect.
#pragma once

#include "gateway/gateway.h"

namespace edgeset_extrema {

inline constexpr InputSlot kInputs[] = {
    {0, "N", "number of grid points", InputKind::index},
    {1, "E", "sampled signal", InputKind::dataArray, 0, 0},  // N elements
    {2, "e1", "first edge index", InputKind::index},
    {3, "e2", "second edge index", InputKind::index},
    {4, "e3", "third edge index", InputKind::index},
    {5, "e4", "fourth edge index", InputKind::index},
    {6, "M", "highest slot", InputKind::index},
    {7, "d0", "downward centre-out start", InputKind::index},
    {8, "u0", "upward centre-out start", InputKind::index},
    {9, "p1", "forward cap", InputKind::index},
    {10, "x10", "input without effect", InputKind::noEffect},
    {11, "p3", "backward cap term", InputKind::index},
    {12, "A", "angle work array", InputKind::workArray, 6, 1},  // M + 1 elements
    {13, "V", "value work array", InputKind::workArray, 6, 1},
};
static_assert(slotsInOrder(kInputs), "input slots out of order");

inline constexpr const InputSlot& kN = kInputs[0];
inline constexpr const InputSlot& kE = kInputs[1];
inline constexpr const InputSlot& kE1 = kInputs[2];
inline constexpr const InputSlot& kE2 = kInputs[3];
inline constexpr const InputSlot& kE3 = kInputs[4];
inline constexpr const InputSlot& kE4 = kInputs[5];
inline constexpr const InputSlot& kM = kInputs[6];
inline constexpr const InputSlot& kD0 = kInputs[7];
inline constexpr const InputSlot& kU0 = kInputs[8];
inline constexpr const InputSlot& kP1 = kInputs[9];
inline constexpr const InputSlot& kP3 = kInputs[11];
inline constexpr const InputSlot& kA = kInputs[12];
inline constexpr const InputSlot& kV = kInputs[13];

inline constexpr int kInputCount = static_cast<int>(sizeof kInputs / sizeof kInputs[0]);
// Two rows of M + 1 elements: angles, then values.
inline constexpr PluginSignature kSignature{"edgeset_extrema", kInputs, kInputCount, 2, 6, 1};

}  // namespace edgeset_extrema
