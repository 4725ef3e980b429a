// A plug-in's binding through the stand-in host: one test per case of its
// table (tests/contracts/<name>_cases.cpp), named after the case.
#include <string>

#include "binding_support.h"

namespace {

class ContractCaseTest : public ::testing::Test {
public:
    explicit ContractCaseTest(ContractCase c) : case_(std::move(c)) {}
    void TestBody() override { expectCaseHolds(pluginContract(), case_); }

private:
    ContractCase case_;
};

void registerCases() {
    const PluginContract& contract = pluginContract();
    for (const ContractCase& c : contractCases(contract)) {
        ::testing::RegisterTest(contract.signature.name, labelSlug(c.label).c_str(), nullptr, c.label.c_str(),
                                __FILE__, __LINE__, [c]() -> ::testing::Test* { return new ContractCaseTest(c); });
    }
}

}  // namespace

// The cases are registered once main runs, after every table is built.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    registerCases();
    return RUN_ALL_TESTS();
}
