// twoband_extrema: the fuzzer's value ranges around each input's limits;
// kinds, lengths and seeds come from the plug-in's contract.
#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

const PluginShape& fuzzedPlugin() {
    static const PluginShape plugin = describePlugin(pluginContract(), mexFunction, 512,
                                                     {
                                                         {"N", -2, 40},   // N >= 2
                                                         {"c1", -3, 40},  // c1 <= N - 2
                                                         {"c2", -1, 42},  // c2 >= 2
                                                         {"M", -1, 40},   // M >= 2
                                                     });
    return plugin;
}
