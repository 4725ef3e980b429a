// centrefill_extrema: the fuzzer's value ranges around each input's limits;
// kinds, lengths and seeds come from the plug-in's contract.
#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin = describePlugin(pluginContract(), mexFunction, 512,
                                                     {
                                                         {"N", -1, 40},   // N >= 3
                                                         {"c1", -3, 40},  // c1 <= N - 2
                                                         {"c2", 0, 42},   // c2 >= 3
                                                         {"M", -1, 40},   // M >= 1
                                                         {"d0", 0, 40},   // 2 <= d0 <= N - 1
                                                         {"u0", 0, 40},   // 2 <= u0 <= N - 1
                                                     });
    return plugin;
}
