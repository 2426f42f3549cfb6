// The download's progress field as the window shows it.
#include <gtest/gtest.h>

#include "link/download.h"
#include "ui/logic/presenter.h"

namespace alt::ui {
namespace {

// A total of 0 gives 0 % instead of a division, and 33140 of 1000 is held at 100. Converted to the
// total's unsigned type, -5 would become 4294967291, so negatives need their own floor at 0.
TEST(ProgressText, ThreeSpacesThePercentageAndTheSign) {
    const struct {
        int32_t received;
        uint32_t expected;
        const char* text;
    } cases[] = {{0, 0, "   0 %"},       {500, 0, "   0 %"},     {-5, 100, "   0 %"},
                 {37, 100, "   37 %"},   {100, 100, "   100 %"}, {33140, 1000, "   100 %"},
                 {140000, 1, "   100 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgressText(link::ProgressPercent(c.received, c.expected)), c.text)
            << c.received << "/" << c.expected;
}

} // namespace
} // namespace alt::ui
