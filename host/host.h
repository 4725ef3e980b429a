// Test-side view of the stand-in host: making arrays of each class, calling
// a plug-in's entry point the way the host does, and what came back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/mx_api.h"

typedef void (*MexEntry)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

enum class HostClass {
    doubleClass,
    singleClass,
    int32Class,
    logicalClass,
    charClass,
    cellClass,
    int8Class,
    int16Class,
    structClass,  // a struct array without fields
};

// The class's name as MATLAB spells it ("double", "int32", ...).
MX_HOST_API const char* hostClassName(HostClass cls);

struct HostArrayDesc {
    HostClass cls = HostClass::doubleClass;
    size_t rows = 1;
    size_t columns = 0;
    bool complex = false;
    bool sparse = false;
    std::vector<double> values;  // rows * columns values, as doubles
};

// Arrays are allocated with storage of exactly the element count, so that a
// read or write one past the end is seen by AddressSanitizer.
MX_HOST_API mxArray* hostMakeArray(const HostArrayDesc& desc);
MX_HOST_API mxArray* hostMakeRow(const std::vector<double>& values);
MX_HOST_API mxArray* hostMakeScalar(double value);
MX_HOST_API void hostFreeArray(mxArray* array);

// A checksum over class, shape and contents, to show that an input is
// unchanged by a call.
MX_HOST_API uint64_t hostChecksum(const mxArray* array);
MX_HOST_API size_t hostRows(const mxArray* array);
MX_HOST_API size_t hostColumns(const mxArray* array);
MX_HOST_API std::vector<double> hostValues(const mxArray* array);

struct HostCallResult {
    bool raised = false;
    std::string identifier;
    std::string message;
    std::vector<mxArray*> outputs;  // plhs[0 .. max(nlhs, 1) - 1] after the call
};

// Calls entry as the host does: plhs holds exactly max(nlhs, 1) slots and
// prhs exactly the given inputs. An error raised by the plug-in unwinds
// back here; every array it created during the call is then released, as
// are arrays that it created and did not store in plhs. The caller owns
// the returned outputs (release them with hostFreeArray).
MX_HOST_API HostCallResult hostCall(MexEntry entry, int nlhs, const std::vector<const mxArray*>& inputs);

// Number of arrays the host holds that were created by plug-ins and not yet
// released; zero between calls once outputs are freed.
MX_HOST_API size_t hostLiveCreatedArrays();

// Rows a plug-in requests that need more than this many bytes are refused
// with the host's out-of-memory error (identifier MATLAB:nomem), raised
// inside the call like any other error. No limit unless set.
MX_HOST_API void hostSetRowByteLimit(size_t bytes);

// The host creates this many more rows and refuses every row after them
// with the same out-of-memory error; negative (the default): no such limit.
MX_HOST_API void hostSetRowGrant(long long rows);

// What every element of a new row holds until the plug-in writes it.
MX_HOST_API double hostFreshRowFill();
