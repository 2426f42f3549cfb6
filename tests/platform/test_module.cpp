// Loading a module: a missing one tells the loader's reason, a present one hands out its symbols.
#include "platform/module.h"

#include <gtest/gtest.h>

namespace alt::platform {
namespace {

TEST(Module, AMissingModuleSaysWhyAndAPresentOneHandsOutItsSymbols) {
    const ModuleSymbol missing = LoadModuleSymbol("/nonexistent/altimetr-module.so", "entry");
    EXPECT_FALSE(missing.loaded);
    EXPECT_EQ(missing.address, nullptr);
    EXPECT_NE(missing.problem.find("altimetr-module.so"), std::string::npos) << missing.problem;

    const ModuleSymbol present = LoadModuleSymbol("libc.so.6", "strlen");
    EXPECT_TRUE(present.loaded);
    EXPECT_NE(present.address, nullptr);
    const ModuleSymbol lacking = LoadModuleSymbol("libc.so.6", "altimetr_no_such_entry");
    EXPECT_TRUE(lacking.loaded);
    EXPECT_EQ(lacking.address, nullptr);
}

} // namespace
} // namespace alt::platform
