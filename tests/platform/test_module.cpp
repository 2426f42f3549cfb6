// Loading a module: a missing one tells the loader's reason, a present one hands out its symbols.
#include "platform/module.h"

#include <gtest/gtest.h>

namespace alt::platform {
namespace {

// A library every process of the system has, and one of its entries.
#ifdef _WIN32
constexpr const char* kSystemLibrary = "kernel32.dll";
constexpr const char* kSystemEntry = "GetTickCount";
#else
constexpr const char* kSystemLibrary = "libc.so.6";
constexpr const char* kSystemEntry = "strlen";
#endif

TEST(Module, AMissingModuleSaysWhyAndAPresentOneHandsOutItsSymbols) {
    const ModuleSymbol missing = LoadModuleSymbol("/nonexistent/altimetr-module.so", "entry");
    EXPECT_FALSE(missing.loaded);
    EXPECT_EQ(missing.address, nullptr);
    EXPECT_NE(missing.problem.find("altimetr-module.so"), std::string::npos) << missing.problem;

    const ModuleSymbol present = LoadModuleSymbol(kSystemLibrary, kSystemEntry);
    EXPECT_TRUE(present.loaded);
    EXPECT_NE(present.address, nullptr);
    const ModuleSymbol lacking = LoadModuleSymbol(kSystemLibrary, "altimetr_no_such_entry");
    EXPECT_TRUE(lacking.loaded);
    EXPECT_EQ(lacking.address, nullptr);
}

} // namespace
} // namespace alt::platform
