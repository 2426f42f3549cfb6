/*
 * Checks how the sampling list is built from a serial number, a status byte and a language, and
 * how a stored code maps to a list position. The list has a long form of eight items and a short
 * one of six, and the code mapping depends on which is in use. A text lookup goes from code to
 * index to item, so the two halves have to agree.
 */
#include <gtest/gtest.h>

#include "core/language.h"
#include "core/sampling_list.h"

namespace alt {
namespace {

TEST(SamplingList, FormsAndFirstItems) {
    ListView sampling, zeroing;
    FillSamplingList(sampling, zeroing, 2500, 0x10, Language::Polish);
    ASSERT_EQ(sampling.items.size(), 8u);
    EXPECT_EQ(sampling.items[0], "50 pom/sek"); // serial 2000+ wins over the HX model
    EXPECT_EQ(sampling.selected, -1);

    FillSamplingList(sampling, zeroing, 1500, 0x10, Language::English);
    ASSERT_EQ(sampling.items.size(), 8u);
    EXPECT_EQ(sampling.items[0], "40 mes/sek");
    EXPECT_EQ(sampling.items[7], " 2 sek/mes");
    EXPECT_EQ(zeroing.items, (std::vector<std::string>{"No", "Yes"}));

    FillSamplingList(sampling, zeroing, 1500, 0x20, Language::Polish);
    ASSERT_EQ(sampling.items.size(), 6u);
    EXPECT_EQ(sampling.items[0], "20 pom/sek");
    EXPECT_EQ(sampling.items[2], "10 pom/sek");
    EXPECT_EQ(sampling.items[3], " 5 pom/sek");
    EXPECT_EQ(zeroing.items, (std::vector<std::string>{"Nie", "Tak"}));

    // 0x30 contains the 0x20 bit yet gives eight items, so the two bits must be compared together.
    FillSamplingList(sampling, zeroing, 1500, 0x30, Language::Polish);
    EXPECT_EQ(sampling.items.size(), 8u);
}

// In the long form codes 6 and 7 come first, which shifts the others by two: code 0 sits at index
// 2 and code 5 at index 7. In the short form code and index are equal.
TEST(SamplingList, IndexCodeMappingBothWays) {
    struct Case {
        bool longForm;
        int index;
        uint8_t code;
    };
    const Case cases[] = {{true, 0, 6}, {true, 1, 7},  {true, 2, 0},
                          {true, 7, 5}, {false, 3, 3}, {false, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SamplingCodeForIndex(c.index, c.longForm), c.code);
        EXPECT_EQ(SamplingIndexForCode(c.code, c.longForm), c.index);
    }
    // Codes without an item lie past the list.
    EXPECT_EQ(SamplingIndexForCode(14, true), 8);
    EXPECT_EQ(SamplingIndexForCode(6, false), 6);
}

TEST(SamplingList, TextOfACodeWithoutItemIsEmpty) {
    EXPECT_EQ(SamplingTextForCode(7, 2500, 0, Language::Polish), "30 pom/sek");
    EXPECT_EQ(SamplingTextForCode(5, 2000, 0, Language::English), " 2 sek/mes");
    EXPECT_EQ(SamplingTextForCode(9, 2000, 0, Language::Polish), "15 pom/sek"); // index 3
    EXPECT_EQ(SamplingTextForCode(14, 2000, 0, Language::Polish), "");
    // Code 6 maps to index 6 in the short form, just past its last item at index 5.
    EXPECT_EQ(SamplingTextForCode(6, 1500, 0x20, Language::Polish), "");
}

} // namespace
} // namespace alt
