// Running a plug-in's table of cases through the stand-in host: each case's
// inputs are made, their checksums taken, the entry point called as the
// host calls it, and the outcome checked against the table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bits.h"
#include "contract.h"
#include "host/host.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// What one call gave, to compare two calls with equal inputs.
struct CaseOutcome {
    bool raised = false;
    std::string identifier;
    std::string message;
    std::vector<std::vector<uint64_t>> rows;
};

// Runs the case once and checks every property a call must have: the
// outcome the table states (its identifier with a message and no outputs,
// or rows of the promised length, equal bit for bit to the table's when
// it states them), inputs unchanged, and no array of the plug-in's left
// behind beyond the rows stored in plhs.
inline CaseOutcome runCase(const PluginContract& contract, const ContractCase& c) {
    CaseCall call = callCase(mexFunction, c);
    const std::vector<const mxArray*>& inputs = call.inputs;
    const HostCallResult& r = call.result;

    for (size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(hostChecksum(inputs[i]), call.checksums[i]) << "input " << i + 1 << " changed";
    }
    const size_t slots = static_cast<size_t>(c.nlhs < 1 ? 1 : c.nlhs);
    EXPECT_EQ(r.outputs.size(), slots);

    CaseOutcome outcome;
    outcome.raised = r.raised;
    outcome.identifier = r.identifier;
    outcome.message = r.message;
    const std::string identifier = expectedIdentifier(contract, c);
    if (!identifier.empty()) {
        EXPECT_TRUE(r.raised) << "returned instead of raising " << identifier;
        EXPECT_EQ(r.identifier, identifier) << r.message;
        EXPECT_FALSE(r.message.empty());
        for (mxArray* out : r.outputs) EXPECT_EQ(out, nullptr);
    } else {
        EXPECT_FALSE(r.raised) << r.identifier << ": " << r.message;
        const int64_t length = promisedLength(contract.signature, c.args);
        size_t stored = 0;
        for (size_t s = 0; s < r.outputs.size(); ++s) {
            const mxArray* out = r.outputs[s];
            if (out == nullptr) {
                ADD_FAILURE() << "output " << s + 1 << " not assigned";
                continue;
            }
            ++stored;
            EXPECT_EQ(hostRows(out), 1u);
            EXPECT_EQ(static_cast<int64_t>(hostColumns(out)), length);
            const std::vector<double> values = hostValues(out);
            if (s < c.rows.size()) {
                EXPECT_TRUE(sameBits(values, c.rows[s])) << "output " << s + 1;
            }
            std::vector<uint64_t> bits;
            for (double x : values) bits.push_back(bitsOf(x));
            outcome.rows.push_back(bits);
        }
        EXPECT_LE(c.rows.size(), slots) << "the table states more rows than asked for";
        // An unrequested row is released inside the call.
        EXPECT_EQ(hostLiveCreatedArrays(), stored);
    }
    releaseCase(call);
    EXPECT_EQ(hostLiveCreatedArrays(), 0u);
    return outcome;
}

// The case twice: both calls hold every property and agree bit for bit,
// so nothing carries over from one call to the next.
inline void expectCaseHolds(const PluginContract& contract, const ContractCase& c) {
    const CaseOutcome first = runCase(contract, c);
    const CaseOutcome second = runCase(contract, c);
    EXPECT_EQ(first.raised, second.raised);
    EXPECT_EQ(first.identifier, second.identifier);
    EXPECT_EQ(first.message, second.message);
    EXPECT_EQ(first.rows, second.rows) << "two calls with equal inputs differ";
}
