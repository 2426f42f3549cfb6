/*
 * Pins down how version text is parsed from a given offset and how two parsed versions are
 * ordered, with the program's own version as the reference point in both.
 */
#include <gtest/gtest.h>

#include "core/texts.h"
#include "update/version_text.h"

namespace alt::update {
namespace {

// A parse failure is recorded without ending the test; the default version then stands in, so an
// empty optional is never dereferenced.
PackageVersion V(const char* text) {
    auto version = ParseVersion(text);
    EXPECT_TRUE(version.has_value()) << text;
    return version.value_or(PackageVersion{});
}

TEST(VersionText, ParsesYearMonthAndLetterSuffix) {
    const auto own = ParseVersion(kProgramVersion);
    ASSERT_TRUE(own);
    // These literals spell out kProgramVersion and must change together with it.
    EXPECT_EQ(own->Year, 2026);
    EXPECT_EQ(own->Month, 12);
    EXPECT_EQ(own->Suffix, "d");
    EXPECT_EQ(own->Text(), kProgramVersion);

    // Offset 2 skips "xx"; parsing stops at ".zip" without failing.
    const auto underscored = ParseVersion("xx2027_03ab.zip", 2);
    ASSERT_TRUE(underscored);
    EXPECT_EQ(underscored->Text(), "2027.03ab"); // the text always uses the point
    EXPECT_EQ(V("2026.12").Suffix, "");
    EXPECT_EQ(V("2026.12Q").Suffix, ""); // capitals are not part of the suffix
}

TEST(VersionText, RejectsMalformedVersions) {
    for (const char* text : {"", "2026.1", "2026-12d", "20a6.12", "2026.1x", "202.12d", "2026..12"})
        EXPECT_FALSE(ParseVersion(text)) << text;
    // From offset 1 the text reads "026.12", one digit short of a year.
    EXPECT_FALSE(ParseVersion("2026.12", 1));
    EXPECT_FALSE(ParseVersion("2026.12", 99)); // past the end
}

TEST(VersionText, LongerSuffixIsNewerAndNoSuffixIsOldest) {
    const PackageVersion own = V(kProgramVersion);
    EXPECT_GT(CompareVersions(V("2026.12e"), own), 0);
    EXPECT_GT(CompareVersions(V("2026.12aa"), own), 0);
    // Length decides before letters: "aa" beats "z", though alphabetically it would come first.
    EXPECT_GT(CompareVersions(V("2026.12aa"), V("2026.12z")), 0);
    EXPECT_LT(CompareVersions(V("2026.12"), own), 0);
    EXPECT_EQ(CompareVersions(V("2026_12d"), own), 0);
    // The suffix counts only when year and month are equal, so even "zz" cannot lift month 11
    // above 12.
    EXPECT_LT(CompareVersions(V("2026.11zz"), own), 0);
    EXPECT_GT(CompareVersions(V("2027.01"), own), 0);
    EXPECT_LT(CompareVersions(V("2025.12zzz"), own), 0);
}

} // namespace
} // namespace alt::update
