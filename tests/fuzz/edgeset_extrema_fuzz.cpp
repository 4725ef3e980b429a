// edgeset_extrema: the fuzzer's value ranges around each input's limits;
// kinds, lengths and seeds come from the plug-in's contract.
#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin = describePlugin(pluginContract(), mexFunction, 512,
                                                     {
                                                         {"N", -1, 40},   // N >= 4
                                                         {"e1", -1, 42},  // 1 <= e1 <= N
                                                         {"e2", -1, 42},  // 1 <= e2 <= N
                                                         {"e3", -1, 42},  // 1 <= e3 <= N
                                                         {"e4", 0, 42},   // 4 <= e4 <= N
                                                         {"M", -1, 40},
                                                         {"d0", 0, 40},   // 2 <= d0 <= N - 1
                                                         {"u0", 0, 40},   // 2 <= u0 <= N - 1
                                                         {"p1", -3, 20},  // forward cap p1 - 1
                                                         {"p3", -3, 20},  // backward cap p1 + p3 - 2
                                                     });
    return plugin;
}
