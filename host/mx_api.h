// Declarations of the matrix-library and MEX operations that the bindings
// call, under the names the host's libmx and libmex export. Written for this
// project from what the bindings need; the stand-in implementation is
// host/mx_host.cpp and host/mex_host.cpp (and the DLLs built from them for
// the Windows tests).
#pragma once

#include <cstddef>

#if defined(_WIN32)
#if defined(MX_HOST_BUILDING)
#define MX_HOST_API __declspec(dllexport)
#else
#define MX_HOST_API __declspec(dllimport)
#endif
#define MEX_ENTRY_EXPORT __declspec(dllexport)
#else
#define MX_HOST_API __attribute__((visibility("default")))
#define MEX_ENTRY_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

typedef struct mxArray_tag mxArray;
typedef size_t mwSize;
typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

MX_HOST_API double mxGetScalar(const mxArray* array);
MX_HOST_API double* mxGetPr(const mxArray* array);
MX_HOST_API mxArray* mxCreateDoubleMatrix_700(int rows, int columns, mxComplexity complexity);
MX_HOST_API void mxDestroyArray(mxArray* array);
MX_HOST_API size_t mxGetNumberOfElements(const mxArray* array);
MX_HOST_API size_t mxGetM(const mxArray* array);
// Columns; for an array of more than two dimensions, the product of all but
// the first.
MX_HOST_API size_t mxGetN(const mxArray* array);
// "double", "single", "int32", "logical", "char", "cell", "struct", ...
MX_HOST_API const char* mxGetClassName(const mxArray* array);
MX_HOST_API bool mxIsDouble(const mxArray* array);
MX_HOST_API bool mxIsComplex(const mxArray* array);
MX_HOST_API bool mxIsSparse(const mxArray* array);
MX_HOST_API bool mxIsNumeric(const mxArray* array);
MX_HOST_API bool mxIsLogical(const mxArray* array);

// Raises a MATLAB error; does not return.
MX_HOST_API void mexErrMsgIdAndTxt(const char* identifier, const char* format, ...);
}
