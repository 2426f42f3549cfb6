// The whole version check against a site served on 127.0.0.1.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/language.h"
#include "files/settings_store.h"
#include "test_http_server.h"
#include "update/version_check.h"

namespace alt::update {
namespace {

constexpr const char* kPage = "/index.php/downloads/";

std::string Link(const std::string& href, const std::string& text = "download") {
    return "<a href=\"" + href + "\">" + text + "</a>\n";
}

class VersionCheckTest : public ::testing::Test {
  protected:
    VersionCheckResult Run(Language languageIndex = Language::English) {
        HttpOptions options;
        options.UseSystemProxy = false;
        options.ConnectTimeoutMs = 1000;
        options.ReceiveTimeoutMs = 400;
        options.TransferLimitMs = 3000;
        return RunVersionCheck(
            server.Base(), [languageIndex] { return languageIndex; }, cancel, options);
    }
    // Offers a package whose link answers.
    std::string Offer(const std::string& fileName) {
        server.Answer("/d/" + fileName, "PK");
        return Link("/d/" + fileName);
    }

    test::TestHttpServer server;
    std::atomic<bool> cancel{false};
};

TEST_F(VersionCheckTest, OwnAndOlderVersionsOfferNothing) {
    server.Answer(kPage, Offer("Altimeter_Orvek_All_2026.12d.zip") +
                             Offer("Altimeter_Orvek_All_2026.12.zip") +
                             Offer("Altimetr_Orvek_All_2026.11zz.zip"));
    const auto result = Run();
    EXPECT_TRUE(result.PageLoaded);
    EXPECT_EQ(result.NewVersion, "");
    EXPECT_FALSE(ShouldShowDialog(result, ""));
    EXPECT_EQ(server.Requests().size(), 1u); // nothing to check, no change description fetched
}

TEST_F(VersionCheckTest, PicksTheNewestAndTheHighestNumberedChangeDescription) {
    server.Answer("/u/Altimeter_changes_EN.txt", "plain");
    server.Answer("/u/Altimeter_changes_EN-2.txt", "second");
    server.Answer("/u/Altimeter_changes_EN-3.txt", "\xEF\xBB\xBFthird: \xC5\xBC");
    server.Answer(kPage, Offer("Altimeter_Orvek_All_2026.12e.zip") +
                             Offer("Altimetr_Orvek_All_2026_12aa.zip") +
                             Link("/u/Altimeter_changes_EN-2.txt") + Link("/u/Altimeter_changes_EN.txt") +
                             Link("/u/Altimeter_changes_EN-3.txt"));
    const auto result = Run();
    EXPECT_EQ(result.NewVersion, "2026.12aa");
    EXPECT_EQ(result.NewFileName, "Altimetr_Orvek_All_2026_12aa.zip");
    EXPECT_EQ(result.ChangeLog, "third: \xC5\xBC");
    EXPECT_EQ(server.Hits("/d/Altimetr_Orvek_All_2026_12aa.zip"), 1);
    EXPECT_EQ(server.Hits("/d/Altimeter_Orvek_All_2026.12e.zip"), 0);
}

TEST_F(VersionCheckTest, DeadLinksFallBackToTheNextNewestThreeTimesAtMost) {
    // 2027.04 .. 2027.02 answer 404; 2027.01 would answer but is the fourth attempt.
    std::string page;
    for (const char* dead : {"2027.04", "2027.03", "2027.02"})
        page += Link("/d/Altimeter_Orvek_All_" + std::string(dead) + ".zip");
    page += Offer("Altimeter_Orvek_All_2027.01.zip");
    server.Answer(kPage, page);
    EXPECT_EQ(Run().NewVersion, "");

    // When the third link answers, it is taken.
    server.Answer("/d/Altimeter_Orvek_All_2027.02.zip", "PK");
    EXPECT_EQ(Run().NewVersion, "2027.02");
    server.Answer("/d/Altimeter_Orvek_All_2027.02.zip", test::TestAnswer(404, ""));
    server.Answer(kPage, Link("/d/Altimeter_Orvek_All_2027.04.zip") +
                             Link("/d/Altimeter_Orvek_All_2027.03.zip") +
                             Offer("Altimeter_Orvek_All_2027.01.zip"));
    EXPECT_EQ(Run().NewVersion, "2027.01");
}

TEST_F(VersionCheckTest, BareRelativeLinkMakesTheCandidateUnusable) {
    server.Answer("/d/Altimeter_Orvek_All_2027.01.zip", "PK");
    server.Answer(kPage, "<a href=d/Altimeter_Orvek_All_2027.01.zip>x</a>" +
                             Offer("Altimeter_Orvek_All_2026.12e.zip"));
    EXPECT_EQ(Run().NewVersion, "2026.12e");
}

TEST_F(VersionCheckTest, ChangeDescriptionFallbacksByLanguage) {
    const std::string page = Offer("Altimeter_Orvek_All_2026.12e.zip");
    server.Answer(kPage, page);
    server.Answer("/wp-content/uploads/Altimeter_changes_EN.txt", "english fallback");
    EXPECT_EQ(Run(Language::Polish).ChangeLog, "english fallback"); // no Polish text anywhere
    EXPECT_EQ(server.Hits("/wp-content/uploads/Altimeter_zmiany_PL.txt"), 1);

    // A Polish description in Windows-1250, found in the uploads folder.
    server.Answer("/wp-content/uploads/Altimeter_zmiany_PL.txt", "Poprawiono b\xB3\xB9"
                                                                 "d");
    EXPECT_EQ(Run(Language::Polish).ChangeLog, "Poprawiono b\xC5\x82\xC4\x85"
                                               "d");
    EXPECT_EQ(Run(Language::English).ChangeLog, "english fallback");

    // A linked Polish description wins in Polish; a dead link falls back to the uploads folder.
    server.Answer("/p/Altimeter_zmiany_PL-4.txt", "linked polish");
    server.Answer(kPage, page + Link("/p/Altimeter_zmiany_PL-4.txt") + Link("/p/Altimeter_changes_EN-5.txt"));
    EXPECT_EQ(Run(Language::Polish).ChangeLog, "linked polish");
    EXPECT_EQ(Run(Language::English).ChangeLog, "english fallback");

    // Nothing anywhere: the version is still offered, without a description.
    server.Answer("/wp-content/uploads/Altimeter_changes_EN.txt", test::TestAnswer(404, ""));
    const auto result = Run(Language::English);
    EXPECT_EQ(result.NewVersion, "2026.12e");
    EXPECT_EQ(result.ChangeLog, "");
}

// The user switches the language while the check runs (here: while it asks whether the package link
// answers); the change description is the one of the language switched to.
TEST_F(VersionCheckTest, ChangeDescriptionFollowsALanguageSwitchDuringTheCheck) {
    server.Answer("/p/Altimeter_zmiany_PL.txt", "polski");
    server.Answer("/p/Altimeter_changes_EN.txt", "english");
    const std::string links = Link("/p/Altimeter_zmiany_PL.txt") + Link("/p/Altimeter_changes_EN.txt");
    const struct {
        Language before, after;
        const char* changeLog;
    } switches[] = {{Language::Polish, Language::English, "english"},
                    {Language::English, Language::Polish, "polski"}};
    for (const auto& s : switches) {
        std::atomic<Language> language{s.before};
        test::TestAnswer package(200, "PK");
        package.OnRequest = [&language, &s] { language = s.after; };
        server.Answer("/d/Altimeter_Orvek_All_2026.12e.zip", package);
        server.Answer(kPage, Link("/d/Altimeter_Orvek_All_2026.12e.zip") + links);
        HttpOptions options;
        options.UseSystemProxy = false;
        const auto result = RunVersionCheck(
            server.Base(), [&language] { return language.load(); }, cancel, options);
        EXPECT_EQ(result.NewVersion, "2026.12e");
        EXPECT_EQ(result.ChangeLog, s.changeLog)
            << "switched from " << LanguageCode(s.before) << " to " << LanguageCode(s.after);
    }
}

TEST_F(VersionCheckTest, UnreachablePageEndsTheCheck) {
    const auto result = Run();
    EXPECT_FALSE(result.PageLoaded);
    EXPECT_EQ(result.NewVersion, "");
}

// The newest offer may be in the part that never arrived: a page cut short is not a page.
TEST_F(VersionCheckTest, APageCutShortEndsTheCheckAsUnreachable) {
    const std::string page = std::string(3000, ' ') + Offer("Altimeter_Orvek_All_2099.01.zip");
    server.Answer(kPage, test::TestAnswer::CutShort(2000, page));
    const auto result = Run();
    EXPECT_FALSE(result.PageLoaded);
    EXPECT_EQ(result.NewVersion, "");
}

TEST_F(VersionCheckTest, SkippedVersionStaysHiddenUntilANewerOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    files::SettingsLocations locations;
    locations.SettingsFile = folder.filePath("settings.ini").toStdString();
    locations.DataFolder = folder.path().toStdString();
    const files::SettingsStore settings(locations);

    server.Answer(kPage, Offer("Altimeter_Orvek_All_2026.12e.zip"));
    auto result = Run();
    ASSERT_TRUE(ShouldShowDialog(result, settings.ReadSkippedVersion()));
    settings.WriteSkippedVersion(result.NewVersion); // "Skip this version"
    EXPECT_FALSE(ShouldShowDialog(Run(), settings.ReadSkippedVersion()));

    server.Answer(kPage,
                  Offer("Altimeter_Orvek_All_2026.12e.zip") + Offer("Altimeter_Orvek_All_2026.12f.zip"));
    result = Run();
    EXPECT_EQ(result.NewVersion, "2026.12f");
    EXPECT_TRUE(ShouldShowDialog(result, settings.ReadSkippedVersion()));
}

TEST_F(VersionCheckTest, HostilePagesNeverCrashAndStayBounded) {
    // Thousands of newer candidates with long links, all dead, on a page past the size limit,
    // with invalid UTF-8 around them.
    std::string page;
    for (int i = 0; page.size() < 2500000; ++i) {
        page += "\xFF\xFE\xC0 <a href=\"/" + std::string(400, 'p') + "/" + std::to_string(i) +
                "/Altimeter_Orvek_All_2030.01" + std::string(i % 7, 'a') + ".zip\">";
    }
    server.Answer(kPage, page);
    auto result = Run();
    EXPECT_TRUE(result.PageLoaded);
    EXPECT_EQ(result.NewVersion, "");
    EXPECT_EQ(server.Requests().size(), 4u); // the page and three link checks

    // A page with no file names at all, and one that never answers.
    server.Answer(kPage, std::string(100000, '\0'));
    EXPECT_EQ(Run().NewVersion, "");
    server.Answer(kPage, test::TestAnswer::Silent());
    EXPECT_FALSE(Run().PageLoaded);
}

TEST_F(VersionCheckTest, CancelStopsTheCheckAtOnce) {
    server.Answer(kPage, test::TestAnswer::Silent());
    HttpOptions options;
    options.UseSystemProxy = false; // default time-outs: only the cancel can end it early
    VersionCheckResult result;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
        result = RunVersionCheck(
            server.Base(), [] { return Language::Polish; }, cancel, options);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cancel = true;
    worker.join();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    EXPECT_FALSE(result.PageLoaded);
}

} // namespace
} // namespace alt::update

namespace alt::update {
namespace {

// Each answer alone keeps within one request's time-outs; a site slow in every answer once made the
// check last minutes. The whole check has one bound (here shortened from its 30 s).
TEST_F(VersionCheckTest, ATricklingSiteCannotStretchTheWholeCheck) {
    server.Answer("/d/Altimeter_Orvek_All_2030.01.zip", test::TestAnswer::Late(200, "PK"));
    server.Answer("/u/Altimeter_changes_EN.txt", test::TestAnswer::Trickle(50, std::string(400, 'c')));
    server.Answer(kPage, Link("/d/Altimeter_Orvek_All_2030.01.zip") + Link("/u/Altimeter_changes_EN.txt"));
    HttpOptions options;
    options.UseSystemProxy = false;
    options.ConnectTimeoutMs = 1000;
    options.ReceiveTimeoutMs = 400;
    options.TransferLimitMs = 20000; // the change description alone would take its 20 s
    options.WholeLimitMs = 1500;
    const auto start = std::chrono::steady_clock::now();
    const VersionCheckResult result = RunVersionCheck(
        server.Base(), [] { return Language::English; }, cancel, options);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
    EXPECT_EQ(result.NewVersion, "2030.01"); // found in time; the description is what arrived by then
    EXPECT_LT(result.ChangeLog.size(), 400u);

    // Once the time is up no further request goes out.
    options.WholeLimitMs = 0;
    EXPECT_FALSE(RunVersionCheck(
                     server.Base(), [] { return Language::English; }, cancel, options)
                     .PageLoaded);
    EXPECT_EQ(server.Hits(kPage), 1);
}

} // namespace
} // namespace alt::update

namespace {

// The version check's log line names the host: an address may carry a user name, a password or a token.
TEST(VersionCheckLog, OnlyTheHostOfTheAddressIsSaid) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"http://127.0.0.1:8080/download?token=abc", "127.0.0.1"},
        {"https://judge:secret@example.org/altimetr", "example.org"},
        {"https://example.org", "example.org"},
        {"http://[::1]:8080/page", "[::1]"},
        {"example.org/download#x", "example.org"},
        {"https://a@b@host.example/", "host.example"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(alt::update::HostOfUrl(c.url), c.host) << c.url;
}

} // namespace
