// The libFuzzer entry point of a plug-in's fuzz target; the replay program
// calls it the same way.
#include <cstddef>
#include <cstdint>

#include "fuzz_call.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzOneCall(fuzzedPlugin(), data, size);
    return 0;
}
