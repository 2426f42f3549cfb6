// Reading the download page and change descriptions: links, candidates, text encodings.
#include <gtest/gtest.h>

#include <string>

#include "core/texts.h"
#include "update/change_log.h"
#include "update/page_links.h"
#include "update/version_check.h"

namespace alt::update {
namespace {

// The site root that ExtractLink puts before links starting with a slash.
constexpr const char* kRoot = "https://site.example";

// Passes the start and end offsets of the name's first occurrence, from which ExtractLink looks
// back for the start of the link. The name must occur in the page.
std::string LinkOf(const std::string& page, const std::string& name) {
    const auto at = page.find(name);
    return ExtractLink(page, at, at + name.size(), kRoot);
}

TEST(ExtractLink, AbsoluteRootRelativeAndBareLinks) {
    struct Case {
        std::string page;
        std::string expected;
    };
    // An empty result means no usable link. Absolute http and https links come back unchanged,
    // links from the root get the site put in front, and other schemes or bare relative paths are
    // refused. A quote, a tab or the start of the page can all stand before the link.
    const Case cases[] = {
        {"<a href=\"https://cdn.example/p/F.zip\">", "https://cdn.example/p/F.zip"},
        {"<a href='http://cdn.example/F.zip'>", "http://cdn.example/F.zip"},
        {"<a href=\"/wp-content/uploads/F.zip\">", "https://site.example/wp-content/uploads/F.zip"},
        {"<a href=uploads/F.zip>", ""},                       // bare relative after "="
        {"see F.zip here", ""},                               // just a name in the text
        {"/files/F.zip", "https://site.example/files/F.zip"}, // the page starts with the link
        {">ftp://host/F.zip", ""},
        {"\thttps://a/F.zip", "https://a/F.zip"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkOf(c.page, "F.zip"), c.expected) << c.page;
}

TEST(ExtractLink, LooksBackAtMostFiveHundredCharacters) {
    const std::string name = "F.zip";
    const auto leadOf = [](std::size_t length) { return "https://a/" + std::string(length - 11, 'x') + "/"; };
    const std::string atLimit = leadOf(kMaxLinkLead);
    const std::string pastLimit = leadOf(kMaxLinkLead + 1);
    // The quote in front marks where the link begins. At the limit it can still be found; one
    // character more and the link is dropped whole, not returned without its beginning.
    EXPECT_EQ(LinkOf("=\"" + atLimit + name, name), atLimit + name);
    EXPECT_EQ(LinkOf("=\"" + pastLimit + name, name), "");
}

TEST(SiteRoot, DropsThePath) {
    EXPECT_EQ(SiteRoot("https://orvek.pl"), "https://orvek.pl");
    // The port belongs to the root and stays; only what follows the host and port goes.
    EXPECT_EQ(SiteRoot("http://127.0.0.1:8080/sub/dir"), "http://127.0.0.1:8080");
}

TEST(FindChangeLogLink, HighestNumberWins) {
    const std::string page =
        "<a href=\"/u/Altimeter_changes_EN-2.txt\"> <a href=\"/u/Altimeter_changes_EN.txt\">"
        "<a href=\"/u/Altimeter_changes_EN-3.txt\"> <a href=\"/u/Altimeter_changes_EN-1.txt\">";
    // The number decides, not the place on the page: -3 stands third of four here. A name without
    // a number ranks below the numbered ones.
    EXPECT_EQ(FindChangeLogLink(page, "Altimeter_changes_EN", kRoot),
              "https://site.example/u/Altimeter_changes_EN-3.txt");
}

TEST(FindChangeLogLink, SkipsMalformedAndUnlinkedDescriptions) {
    const std::string page = "Altimeter_changes_EN-9.txt "             // no link around it
                             "href=\"/u/Altimeter_changes_EN-x.txt\" " // "-" without a number
                             "href=\"/u/Altimeter_changes_EN-7.pdf\" " // not .txt
                             "href=\"/u/Altimeter_changes_EN-99999999999999999999999.txt\" " // saturates
                             "href=\"/u/Altimeter_changes_EN.txt\"";
    // The -9 entry has no link, so its number must not win. The long number does not fit an
    // integer type; it is held at the maximum instead of wrapping round, so it still beats the
    // unnumbered file, and the link keeps its digits as written.
    EXPECT_EQ(FindChangeLogLink(page, "Altimeter_changes_EN", kRoot),
              "https://site.example/u/Altimeter_changes_EN-99999999999999999999999.txt");
    EXPECT_EQ(FindChangeLogLink("href=\"/u/Altimeter_changes_EN.txt\"", "Altimeter_changes_EN", kRoot),
              "https://site.example/u/Altimeter_changes_EN.txt");
    EXPECT_EQ(FindChangeLogLink("nothing here", "Altimeter_changes_EN", kRoot), "");
    // The page ends right after the dash, where a number would follow; the search has to stop at
    // the end of the text.
    EXPECT_EQ(FindChangeLogLink("href=\"/Altimeter_changes_EN-", "Altimeter_changes_EN", kRoot),
              ""); // cut off
}

TEST(CollectCandidates, KeepsNewerPackagesWithUsableLinks) {
    const std::string page = "<a href=\"/d/Altimeter_Orvek_All_2026.12d.zip\">own</a>"
                             "<a href=\"/d/Altimeter_Orvek_All_2026.12.zip\">older</a>"
                             "<a href=\"/d/Altimeter_Orvek_All_2026.12e.zip\">e</a>"
                             "<a href=\"https://cdn.example/Altimetr_Orvek_All_2026_12aa.zip\">aa</a>"
                             "<a href=d/Altimeter_Orvek_All_2027.01.zip>bare</a>"
                             "<a href=\"/d/Altimeter_Orvek_All_2027.02.rar\">not a zip</a>"
                             "<a href=\"/d/Altimeter_Orvek_All_2027.x3.zip\">bad</a>";
    // The program's own version and the older one are dropped, as are the bare link, the .rar and
    // the unreadable month. ParseVersion's result is dereferenced unchecked, so kProgramVersion
    // itself must parse.
    const auto candidates = CollectCandidates(page, *ParseVersion(kProgramVersion), kRoot);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].FileName, "Altimeter_Orvek_All_2026.12e.zip");
    EXPECT_EQ(candidates[0].Url, "https://site.example/d/Altimeter_Orvek_All_2026.12e.zip");
    EXPECT_EQ(candidates[1].FileName, "Altimetr_Orvek_All_2026_12aa.zip");
    // The file name writes the version with an underscore, while Text() gives it with a dot. The
    // suffix "aa" also shows that more than one letter is accepted.
    EXPECT_EQ(candidates[1].Version.Text(), "2026.12aa");
    EXPECT_EQ(candidates[1].Url, "https://cdn.example/Altimetr_Orvek_All_2026_12aa.zip");
}

TEST(CollectCandidates, HostilePageStaysBounded) {
    // A megabyte of prefixes with endless suffixes, cut-off names and an unterminated link.
    std::string page;
    // Each round adds 347 characters, so the page holds about 2900 package prefixes followed by
    // 300 letters and as many with no version of their own. Work that grew with the square of the
    // page size would show here as a very slow test.
    while (page.size() < 1000000)
        page += "Altimeter_Orvek_All_2026.12" + std::string(300, 'q') + "Altimeter_Orvek_All_";
    page += "Altimeter_Orvek_All_2026.1";
    const auto candidates = CollectCandidates(page, *ParseVersion(kProgramVersion), kRoot);
    EXPECT_TRUE(candidates.empty());
}

TEST(DecodeChangeLog, Utf8KeptByteOrderMarkDroppedOtherwiseWindows1250) {
    // Empty text and a lone byte order mark both give an empty description, not an error.
    EXPECT_EQ(DecodeChangeLog(""), "");
    EXPECT_EQ(DecodeChangeLog("\xEF\xBB\xBF"), "");
    EXPECT_EQ(DecodeChangeLog("\xEF\xBB\xBFZmiany: \xC5\xBC\xC3\xB3\xC5\x82w"),
              "Zmiany: \xC5\xBC\xC3\xB3\xC5\x82w");
    EXPECT_EQ(DecodeChangeLog("\xEF\xBB"), "\xC4\x8F\xC2\xBB"); // two bytes: no mark, read as 8-bit text
    // "Zażółć gęślą jaźń" in Windows-1250.
    EXPECT_EQ(DecodeChangeLog("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"),
              "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84");
    // Byte 0x80 is the euro sign in Windows-1250. 0x81 has no character there and comes out as the
    // control code U+0081, so no byte is lost.
    EXPECT_EQ(DecodeChangeLog("\x80\x81"), "\xE2\x82\xAC\xC2\x81");
}

} // namespace
} // namespace alt::update
