// What every binding needs: fetch an input of each kind, check it against
// the plug-in's limits, make the output rows, and raise an identified error.
// A raised error does not return; nothing a binding holds needs releasing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "extrema/grid.h"
#include "extrema/status.h"
#include "gateway/mex_api.h"

// How a binding reads an input position.
enum class InputKind {
    index,       // a scalar truncated toward zero to int32
    realScalar,  // a scalar used as it is
    dataArray,   // a real double array, read
    workArray,   // a real double array whose first elements start the rows
    noEffect,    // any value; only its presence is required
};

// One input position: where it is, its symbol and its role, as the help
// text names them, how it is read, and for an array how many elements it
// must hold: at least the index at position sizedBy plus `extra`.
struct InputSlot {
    int position;  // 0-based, as in prhs
    const char* symbol;
    const char* role;
    InputKind kind;
    int sizedBy = -1;  // -1: no length rule
    int32_t extra = 0;
};

// What a plug-in takes and gives: its inputs in order, and `rows` output
// rows of (the index at position rowsSizedBy) + rowsExtra elements.
struct PluginSignature {
    const char* name;  // the MATLAB function name; identifiers start with it
    const InputSlot* inputs;
    int inputCount;
    int rows;
    int rowsSizedBy;
    int32_t rowsExtra;
};

// True when slot k of the table sits at position k.
template <size_t N>
constexpr bool slotsInOrder(const InputSlot (&slots)[N]) {
    for (size_t k = 0; k < N; ++k) {
        if (slots[k].position != static_cast<int>(k)) return false;
    }
    return true;
}

struct Binding {
    const PluginSignature& plugin;
    int nlhs;
    mxArray** plhs;
    int nrhs;
    const mxArray** prhs;
};

// A read-only array of doubles and its element count.
struct DoubleArray {
    const double* data;
    size_t length;
};

// Raises the error "<plugin>:<mnemonic>" with a formatted message.
[[noreturn]] void raiseError(const Binding& b, const char* mnemonic, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// At least as many inputs as the plug-in takes, and no more outputs than
// its rows.
void requireCounts(const Binding& b);

// A real scalar: a non-empty real numeric or logical array, first element.
double fetchRealScalar(const Binding& b, const InputSlot& slot);
// An index: a real scalar truncated toward zero, finite and inside int32.
int32_t fetchIndex(const Binding& b, const InputSlot& slot);
// A data array: a real, full double array, read only.
DoubleArray fetchDataArray(const Binding& b, const InputSlot& slot);
// A work array: fetched like a data array; the bindings read it and never
// write it (the finders work in the output rows instead).
DoubleArray fetchWorkArray(const Binding& b, const InputSlot& slot);

void requireIndexAtLeast(const Binding& b, const InputSlot& slot, int32_t value, int64_t least);
void requireIndexAtMost(const Binding& b, const InputSlot& slot, int32_t value, int64_t most);
void requireIndexBetween(const Binding& b, const InputSlot& slot, int32_t value, int64_t least, int64_t most);
void requireLength(const Binding& b, const InputSlot& slot, const DoubleArray& array, int64_t needed);

// A new 1-by-columns real row, stored in plhs[outputSlot] when the caller
// has room for that output (plhs always has slot 0).
mxArray* createOutputRow(const Binding& b, int outputSlot, int32_t columns);
// The row's storage; nullptr is never dereferenced for an empty row.
double* rowData(mxArray* row);

// The finders' rows: both 1-by-count rows are created and stored, then the
// first `count` elements of the caller's work arrays are copied into them.
// The finder then works in these rows, so a slot it never writes carries
// the caller's entry contents and the caller's arrays stay as they were.
struct EmittedCandidates {
    CandidateSet set;
    mxArray* angleRow;
    mxArray* valueRow;
};
EmittedCandidates emitCandidates(const Binding& b, const DoubleArray& angles, const DoubleArray& values,
                                 int32_t count);

// Raises the finder's failure, if any; otherwise releases a value row the
// caller asked not to receive.
void finishCandidates(const Binding& b, FinderStatus status, const EmittedCandidates& rows);
