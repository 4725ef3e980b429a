// Runs one plug-in's table of cases (tests/contracts/<plugin>_cases.cpp)
// through the stand-in host and prints each outcome: the error identifier
// and message, or the shape and bit pattern of every output row; then
// whether the inputs came back unchanged and the host holds no stray
// arrays. Exits non-zero if an input changed, an array leaked, the outcome
// is not the one the table states, or a row differs from the in-process
// core.
//   native:  mexcall_<plugin>                (the plug-in is linked in)
//   Windows: mexcall_<plugin>.exe <file>     (loaded as MATLAB loads it)
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "contract.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);
#endif

namespace {

int failures = 0;

MexEntry loadEntry(int argc, char** argv) {
#if defined(_WIN32)
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <plug-in file>\n", argv[0]);
        std::exit(2);
    }
    HMODULE module = LoadLibraryA(argv[1]);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s (error %lu)\n", argv[1], GetLastError());
        std::exit(2);
    }
    FARPROC proc = GetProcAddress(module, "mexFunction");
    if (proc == nullptr) {
        std::fprintf(stderr, "%s has no mexFunction\n", argv[1]);
        std::exit(2);
    }
    MexEntry entry;
    static_assert(sizeof entry == sizeof proc, "function pointers differ in size");
    std::memcpy(&entry, &proc, sizeof entry);
    return entry;
#else
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        std::exit(2);
    }
    return mexFunction;
#endif
}

uint64_t bitsOf(double x) {
    uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

void printRow(int slot, const mxArray* out) {
    std::printf("  out%d %zux%zu", slot, hostRows(out), hostColumns(out));
    const std::vector<double> values = hostValues(out);
    for (size_t i = 0; i < values.size(); ++i) {
        std::printf("%s%016" PRIx64, i % 8 == 0 ? "\n   " : " ", bitsOf(values[i]));
    }
    std::printf("\n");
}

void compareWithCore(int slot, const mxArray* out, const std::vector<std::vector<double>>& expected) {
    const std::vector<double> values = hostValues(out);
    std::printf("  out%d %zux%zu ", slot, hostRows(out), hostColumns(out));
    if (static_cast<size_t>(slot) >= expected.size() || expected[slot].size() != values.size()) {
        std::printf("has another length than the in-process core's row\n");
        ++failures;
        return;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (bitsOf(values[i]) != bitsOf(expected[slot][i])) {
            std::printf("differs from the in-process core at element %zu: %016" PRIx64 " != %016" PRIx64 "\n", i,
                        bitsOf(values[i]), bitsOf(expected[slot][i]));
            ++failures;
            return;
        }
    }
    std::printf("equals the in-process core\n");
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (bitsOf(a[i]) != bitsOf(b[i])) return false;
    }
    return true;
}

void runCase(MexEntry entry, const PluginContract& contract, const ContractCase& c) {
    CaseCall call = callCase(entry, c);
    const std::vector<const mxArray*>& inputs = call.inputs;
    const HostCallResult& r = call.result;

    std::printf("call %s (nlhs %d, nrhs %zu)\n", c.label.c_str(), c.nlhs, inputs.size());
    if (r.raised) std::printf("  error %s: %s\n", r.identifier.c_str(), r.message.c_str());
    const std::string identifier = expectedIdentifier(contract, c);
    if (r.raised != !identifier.empty() || r.identifier != identifier) {
        std::printf("  the table expects %s\n", identifier.empty() ? "rows" : identifier.c_str());
        ++failures;
    }
    const bool byCore = c.dependsOnCos && contract.coreRows != nullptr;
    std::vector<std::vector<double>> expected;
    if (byCore && !r.raised) {
        std::vector<std::vector<double>> values;
        for (const mxArray* in : inputs) values.push_back(hostValues(in));
        expected = contract.coreRows(values);
    }
    for (size_t s = 0; s < r.outputs.size(); ++s) {
        const int slot = static_cast<int>(s);
        if (r.outputs[s] == nullptr) {
            std::printf("  out%d none\n", slot);
            continue;
        }
        if (byCore) {
            compareWithCore(slot, r.outputs[s], expected);
        } else {
            printRow(slot, r.outputs[s]);
        }
        if (s < c.rows.size() && !sameBits(hostValues(r.outputs[s]), c.rows[s])) {
            std::printf("  out%d differs from the row the table states\n", slot);
            ++failures;
        }
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (hostChecksum(inputs[i]) != call.checksums[i]) {
            std::printf("  input %zu changed\n", i);
            ++failures;
        }
    }
    releaseCase(call);
    if (hostLiveCreatedArrays() != 0) {
        std::printf("  %zu created arrays left after the outputs were freed\n", hostLiveCreatedArrays());
        ++failures;
    }
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // Plain "\n" line ends, so the printout compares with the native one.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const MexEntry entry = loadEntry(argc, argv);
    std::printf("plug-in %s\n", MEXCALL_PLUGIN);
    const PluginContract& contract = pluginContract();
    for (const ContractCase& c : contractCases(contract)) runCase(entry, contract, c);
    std::printf("%d failure%s\n", failures, failures == 1 ? "" : "s");
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}
