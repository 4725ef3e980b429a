// One fuzzed call of a plug-in through the stand-in host.
//
// A fuzz input decodes into a whole MATLAB call: the number of outputs, the
// number of inputs, and for each input its class (double, single, int32,
// logical, complex, sparse, char, cell, or the same array as an earlier
// input), its shape and length, and its values. A plug-in is described by a
// small table of its input positions; the decoder uses it to make most
// inputs plausible (the right kind at each position, array lengths that
// follow the index inputs, index values near their limits), so that the
// fuzzer gets past the checks and into the numeric code.
//
// The call is then checked: it either returns exactly the promised rows or
// raises an error whose identifier is "<plugin>:<mnemonic>"; every input is
// unchanged; every array the plug-in created is returned or released; two
// calls with equal inputs agree bit for bit. A violated property prints what
// happened and aborts, which libFuzzer and ctest both report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"

// How a binding reads an input position.
enum class SlotKind {
    index,       // a scalar truncated to int32
    realScalar,  // a scalar used as it is
    dataArray,   // an array of doubles, read
    workArray,   // an array of doubles the finder starts from
};

struct SlotShape {
    SlotKind kind;
    // Scalars: plain values are drawn from low..high (choose a range that
    // straddles the position's limits). Arrays without a sizing position:
    // plain lengths are drawn from low..high.
    int32_t low;
    int32_t high;
    // Arrays: the plain length is the value at position sizedBy, plus
    // sizeOffset, plus a small jitter (-1 .. +5). -1: none.
    int sizedBy;
    int32_t sizeOffset;
    // Longest array at this position; 0: the plug-in's maxLength.
    size_t maxLength;
};

inline SlotShape indexSlot(int32_t low, int32_t high) { return {SlotKind::index, low, high, -1, 0, 0}; }
inline SlotShape realSlot(int32_t low, int32_t high) { return {SlotKind::realScalar, low, high, -1, 0, 0}; }
inline SlotShape dataSlot(int sizedBy, int32_t offset, size_t maxLength = 0) {
    return {SlotKind::dataArray, 0, 8, sizedBy, offset, maxLength};
}
inline SlotShape workSlot(int sizedBy, int32_t offset, size_t maxLength = 0) {
    return {SlotKind::workArray, 0, 8, sizedBy, offset, maxLength};
}

// One argument of a seed call, given literally.
struct SeedArg {
    HostArrayDesc desc;
    int aliasOf = -1;  // >= 0: the same array as that earlier argument
};

SeedArg seedScalar(double value);
SeedArg seedRow(const std::vector<double>& values);
SeedArg seedArray(const HostArrayDesc& desc);
SeedArg seedAlias(int position);

// A seed call and what it must give: "" for rows, a mnemonic for the
// plug-in's error "<plugin>:<mnemonic>", or a whole identifier containing
// ':' for an error the host raises.
struct SeedCall {
    std::string label;  // file name in the corpus, without extension
    std::string expect;
    int nlhs;
    std::vector<SeedArg> args;
    // The host's row limit: -1 for the usual generous limit, otherwise
    // this many 8-byte elements (0 .. 15), to make a row creation fail.
    int rowLimitElements = -1;
    // -1, or the number of rows (0 .. 15) the host creates before it
    // refuses the next.
    int grantedRows = -1;
};

// The arguments with the one at `position` replaced.
std::vector<SeedArg> withArg(std::vector<SeedArg> args, size_t position, const SeedArg& arg);
// The first `count` arguments.
std::vector<SeedArg> firstArgs(const std::vector<SeedArg>& args, size_t count);

struct PluginShape {
    const char* name;
    MexEntry entry;
    int inputs;  // positions the plug-in fetches
    int rows;    // output rows it returns
    // Each row is 1-by-(value at lengthSlot + lengthOffset).
    int lengthSlot;
    int32_t lengthOffset;
    // Arrays are cut to this length (or their position's), so that one
    // call stays fast.
    size_t maxLength;
    std::vector<SlotShape> slots;  // one per input position
    // A call whose array lengths at these positions multiply to more than
    // maxCost is not run (empty: no limit), so the fuzzer spends its time
    // on calls that finish quickly.
    std::vector<int> costSlots;
    uint64_t maxCost;
    std::vector<SeedCall> seeds;   // worked examples and one call per error class
};

// Each fuzz target links the description of its plug-in.
const PluginShape& fuzzedPlugin();

// Decodes `data` into a call of the plug-in, runs it twice and checks every
// property; aborts with a report when one fails.
void fuzzOneCall(const PluginShape& plugin, const uint8_t* data, size_t size);

// The fuzz input that decodes to exactly this seed call.
std::vector<uint8_t> encodeSeed(const PluginShape& plugin, const SeedCall& seed);

// Runs a seed's bytes and checks that the call gives what the seed expects,
// on top of the properties above. Returns false (after saying why) if not.
bool checkSeedOutcome(const PluginShape& plugin, const SeedCall& seed, const std::vector<uint8_t>& bytes);
