// cosine_interp: the fuzzer's value ranges and a cost budget; kinds,
// lengths and seeds come from the plug-in's contract.
#include "fuzz_call.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

const PluginShape& fuzzedPlugin() {
    // Past 64 points and 1024 nodes the evaluator works in blocks. About
    // M * n * n multiply-divides: up to 72 nodes at 72 points. Calls with
    // more nodes than one chunk of node cosines holds are the seed "many
    // nodes" (run by the seed check) and the core's own tests.
    static const PluginShape plugin = describePlugin(pluginContract(), mexFunction, 1040,
                                                     {
                                                         {"X", 0, 8, 72},
                                                         {"M", -3, 14},  // M >= 0
                                                         {"n", -3, 14},
                                                     },
                                                     {0, 1, 1}, 72 * 72 * 72);
    return plugin;
}
