// Calls that suit any plug-in, for one that has no table of its own yet:
// its answers to missing and to uniform inputs are compared across builds.
#include "call_table.h"

std::vector<CallCase> pluginCalls() {
    std::vector<CallCase> calls;
    calls.push_back({"no inputs", 1, {}});
    std::vector<CallArg> scalars(16, scalarArg(3.0));
    calls.push_back({"sixteen scalars 3", 1, scalars});
    std::vector<CallArg> rows(16, rowArg(pseudoRandomRow(64, 7)));
    rows[0] = scalarArg(64.0);
    calls.push_back({"64 then rows of 64", 2, rows});
    return calls;
}
