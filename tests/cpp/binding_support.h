// Calling a binding through the stand-in host: inputs are built, their
// checksums taken, the entry point called as the host calls it, and the
// inputs checked unchanged afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bits.h"
#include "host/host.h"

extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

class MexCall {
public:
    MexCall() = default;
    MexCall(const MexCall&) = delete;
    MexCall& operator=(const MexCall&) = delete;
    ~MexCall() {
        for (mxArray* out : result_.outputs) hostFreeArray(out);
        for (mxArray* in : owned_) hostFreeArray(in);
    }

    MexCall& arg(mxArray* array) {
        owned_.push_back(array);
        inputs_.push_back(array);
        return *this;
    }
    MexCall& scalar(double value) { return arg(hostMakeScalar(value)); }
    MexCall& row(const std::vector<double>& values) { return arg(hostMakeRow(values)); }
    MexCall& desc(const HostArrayDesc& s) { return arg(hostMakeArray(s)); }
    // The same array again at the next position.
    MexCall& again(size_t position) {
        inputs_.push_back(inputs_.at(position));
        return *this;
    }

    const HostCallResult& run(int nlhs) {
        std::vector<uint64_t> before;
        for (const mxArray* in : inputs_) before.push_back(hostChecksum(in));
        result_ = hostCall(mexFunction, nlhs, inputs_);
        for (size_t i = 0; i < inputs_.size(); ++i) {
            EXPECT_EQ(hostChecksum(inputs_[i]), before[i]) << "input " << i << " changed";
        }
        return result_;
    }

    std::vector<double> output(size_t slot) const {
        const mxArray* out = result_.outputs.at(slot);
        EXPECT_NE(out, nullptr);
        if (out == nullptr) return {};
        EXPECT_EQ(hostRows(out), 1u);
        return hostValues(out);
    }

    std::vector<const mxArray*>& inputs() { return inputs_; }

private:
    std::vector<mxArray*> owned_;
    std::vector<const mxArray*> inputs_;
    HostCallResult result_;
};

// Runs the call, which must raise `identifier` with a message and deliver
// no outputs.
inline void expectRaises(MexCall& call, int nlhs, const std::string& identifier) {
    const HostCallResult& r = call.run(nlhs);
    EXPECT_TRUE(r.raised);
    EXPECT_EQ(r.identifier, identifier) << r.message;
    EXPECT_FALSE(r.message.empty());
    for (mxArray* out : r.outputs) EXPECT_EQ(out, nullptr);
}

// A bad call and the error it must raise.
struct BindingErrorCase {
    const char* what;
    void (*make)(MexCall&);
    int nlhs;
    const char* identifier;
};

// Each call raises its identified error with a message, delivers no output
// and leaves no array of its own behind.
template <size_t N>
void expectIdentifiedErrors(const BindingErrorCase (&cases)[N]) {
    for (const BindingErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        {
            MexCall call;
            c.make(call);
            expectRaises(call, c.nlhs, c.identifier);
        }
        EXPECT_EQ(hostLiveCreatedArrays(), 0u);
    }
}

// A bad call made from a good call's arguments by changing some of them.
template <class Args>
struct ChangedArgsErrorCase {
    const char* what;
    void (*change)(Args&);
    const char* identifier;
};

// As expectIdentifiedErrors, for calls with two outputs whose inputs are
// the changed arguments, added to the call by addAll.
template <class Args, size_t N>
void expectChangedCallsRaise(const ChangedArgsErrorCase<Args> (&cases)[N], void (*addAll)(MexCall&, const Args&)) {
    for (const ChangedArgsErrorCase<Args>& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Args x;
            c.change(x);
            MexCall call;
            addAll(call, x);
            expectRaises(call, 2, c.identifier);
        }
        EXPECT_EQ(hostLiveCreatedArrays(), 0u);
    }
}
