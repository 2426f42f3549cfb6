// The window's file commands without a window: which folder each dialog opens in, where a flight, its
// sidecar and its CSV are written, which paths the status bar, the recent files and the messages name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/texts.h"
#include "files/flight_sidecar.h"
#include "logic_fixture.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/recent_files.h"
#include "ui/logic/temperature_entry.h"

namespace alt::ui {
namespace {

using FileCommandsTest = LogicFixture;

// Flights go to the folder last used for flights, CSVs to the one last used for CSVs; a save names
// its path in the status bar and the recent files, and writes the sidecar beside the flight.
TEST_F(FileCommandsTest, EachKindOfFileKeepsItsOwnFolder) {
    const std::string flight = Write("in/flight.alt", Flight());
    ASSERT_TRUE(OpenFlightFile(Model(), flight, commands::WhichFlight::Current));
    EXPECT_EQ(Fields().GroupB_AltCaption, "flight.alt");
    EXPECT_EQ(Model().status.Text(Model().LanguageIndex), "Wczytano: " + flight);

    const std::string copy = Path("flights/copy.alt");
    std::filesystem::create_directories(Path("flights"));
    prompts_.files = {copy, Path("flights/again.alt")};
    BZapisz_PomiarClick(Model());
    BZapisz_PomiarClick(Model());
    ASSERT_EQ(prompts_.fileRequests.size(), 2u);
    EXPECT_EQ(prompts_.fileRequests[0].folder, Path("documents"));
    EXPECT_EQ(prompts_.fileRequests[1].folder, Path("flights"));
    EXPECT_EQ(prompts_.fileRequests[1].proposedName, "copy.alt");
    EXPECT_EQ(Read(copy), Read(flight));
    EXPECT_TRUE(std::filesystem::exists(files::SidecarPath(copy)));
    EXPECT_EQ(Model().status.Text(Model().LanguageIndex), "Zapisano: " + Path("flights/again.alt"));
    EXPECT_EQ(RecentFiles(Store()), (std::vector<std::string>{Path("flights/again.alt"), copy, flight}));

    // The CSV dialog opens where the last CSV went, not where the flights go.
    prompts_.files = {Path("flights/series"), Path("documents/series.CSV")};
    ZapiszdoExcela1Click(Model(), ',');
    ZapiszdoExcela1Click(Model(), ',');
    ASSERT_EQ(prompts_.fileRequests.size(), 4u);
    EXPECT_EQ(prompts_.fileRequests[2].folder, Path("documents"));
    EXPECT_EQ(prompts_.fileRequests[3].folder, Path("flights"));
    EXPECT_EQ(Model().status.Text(Model().LanguageIndex), "Zapisano: " + Path("documents/series.CSV.csv"));
    const std::vector<uint8_t> csv = Read(Path("flights/series.csv"));
    EXPECT_FALSE(csv.empty());
    EXPECT_EQ(Read(Path("documents/series.CSV.csv")), csv);
    EXPECT_NE(std::find(csv.begin(), csv.end(), ','), csv.end()) << "the decimal mark given";
    // A CSV is no flight: the recent files stay as they were.
    EXPECT_EQ(RecentFiles(Store()).size(), 3u);
}

TEST(FileCommands, ExtensionIsAddedUnlessTheNameHoldsItAnywhere) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"flight", "flight.csv"},         {"flight.csv", "flight.csv"},
        {"flight.CSV", "flight.CSV.csv"},                                           // case counts
        {"my.csv.txt", "my.csv.txt"},     {"/data.csv/flight", "/data.csv/flight"}, // even in a folder's name
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithExtension(c.typed, ".csv"), c.written) << c.typed;
}

// A path that cannot be read or written is named in the message; nothing is remembered of it.
TEST_F(FileCommandsTest, PathsThatFailAreNamedAndNotRemembered) {
    const std::string missing = Path("gone/flight.alt");
    EXPECT_FALSE(OpenFlightFile(Model(), missing, commands::WhichFlight::Current));
    EXPECT_EQ(prompts_.errors, std::vector<std::string>{"Nie można otworzyć pliku " + missing});
    EXPECT_TRUE(Model().status.Text(Model().LanguageIndex).empty());

    const std::string flight = Write("flight.alt", Flight());
    ASSERT_TRUE(OpenFlightFile(Model(), flight, commands::WhichFlight::Current));
    Model().status = {};
    Model().unsavedDownload = true;
    const std::string nowhere = Path("no/such/folder/x.alt");
    prompts_.files = {nowhere};
    BZapisz_PomiarClick(Model());
    ASSERT_EQ(prompts_.errors.size(), 2u);
    EXPECT_EQ(prompts_.errors[1], text::CannotWriteFile.Pick(Language::Polish) + nowhere);
    EXPECT_TRUE(Model().unsavedDownload) << "the flight still exists nowhere else";
    EXPECT_TRUE(Model().status.Text(Model().LanguageIndex).empty());
    EXPECT_EQ(RecentFiles(Store()), std::vector<std::string>{flight});

    // A recent file that is gone leaves the list; the message names it; the flight shown stays.
    std::filesystem::remove(flight);
    OpenRecentFile(Model(), flight);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_EQ(prompts_.messages[0].text, text::RecentFileMissing.Pick(Language::Polish) + flight);
    EXPECT_TRUE(RecentFiles(Store()).empty());
    EXPECT_EQ(Fields().GroupB_AltCaption, "flight.alt");
}

// Files named at start: the first is the current flight, the second the comparison (its menu check
// set), any more are left alone.
TEST_F(FileCommandsTest, FilesNamedAtStartFillTheirOwnGroups) {
    const std::string first = Write("a/first.alt", Flight(11));
    const std::string second = Write("b/second.alt", Flight(22));
    const std::string third = Write("c/third.alt", Flight(33));
    Model().menu.Porownanie1 = false;
    OpenFlightFiles(Model(), {first, second, third});
    EXPECT_EQ(Fields().GroupB_AltCaption, "first.alt");
    EXPECT_EQ(Fields().E_NrZawodnika.text, "11");
    EXPECT_EQ(Fields().GroupB_PorCaption, "second.alt");
    EXPECT_EQ(Fields().E_Zaw_Por.text, "22");
    EXPECT_TRUE(Model().menu.Porownanie1);
    EXPECT_GT(Model().chart.Series(3).Count(), 0);
    EXPECT_EQ(RecentFiles(Store()), (std::vector<std::string>{second, first}));
    EXPECT_TRUE(prompts_.messages.empty());
}

// A comparison file too short for a flight is named in its group and said to hold no measurement.
TEST_F(FileCommandsTest, ShortComparisonIsNamedAndNotDrawn) {
    Start(Language::English);
    std::vector<uint8_t> bytes = Flight(5);
    bytes.resize(34 + 20);
    const std::string file = Write("short.alt", bytes);
    ASSERT_TRUE(OpenFlightFile(Model(), file, commands::WhichFlight::Compare));
    EXPECT_EQ(Fields().GroupB_PorCaption, "short.alt");
    EXPECT_EQ(Fields().E_Zaw_Por.text, "5");
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_EQ(prompts_.messages[0].text, "No measurement ");
    EXPECT_EQ(prompts_.messages[0].caption, "Altimeter - error");
    EXPECT_EQ(Model().chart.Series(3).Count(), 0);
    EXPECT_EQ(Model().status.Text(Model().LanguageIndex), "Opened: " + file);
}

// A refused temperature puts the accepted one back in the field; the values, a save's sidecar and the
// flight opened again all keep the accepted one.
TEST_F(FileCommandsTest, ARefusedTemperatureLeavesTheAcceptedOneShownAndSaved) {
    const std::string flight = Write("flight.alt", Flight());
    ASSERT_TRUE(OpenFlightFile(Model(), flight, commands::WhichFlight::Current));
    const std::string headerMaximum = Fields().E_MaxGl.text;
    Fields().E_TempGl.text = "35";
    TemperatureEnter(Model(), commands::WhichFlight::Current);
    const std::string maximumAt35 = Fields().E_MaxGl.text;
    ASSERT_NE(maximumAt35, headerMaximum);

    Fields().E_TempGl.text = "75";
    TemperatureEnter(Model(), commands::WhichFlight::Current);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_EQ(prompts_.messages[0].text, text::WrongTemperature.Pick(Language::Polish));
    EXPECT_EQ(Fields().E_TempGl.text, "35");
    EXPECT_EQ(Fields().E_MaxGl.text, maximumAt35);

    const std::string saved = Path("saved.alt");
    prompts_.files = {saved};
    Fields().E_TempGl.text = "7"; // typed, never confirmed: the values are still those of 35
    BZapisz_PomiarClick(Model());
    const auto sidecar = files::ReadSidecarFor(saved, Read(saved));
    ASSERT_TRUE(sidecar);
    EXPECT_EQ(sidecar->temperature, 35);

    ASSERT_TRUE(OpenFlightFile(Model(), flight, commands::WhichFlight::Current));
    EXPECT_EQ(Fields().E_MaxGl.text, headerMaximum);
    ASSERT_TRUE(OpenFlightFile(Model(), saved, commands::WhichFlight::Current));
    EXPECT_EQ(Fields().E_TempGl.text, "35");
    EXPECT_EQ(Fields().E_MaxGl.text, maximumAt35);
    EXPECT_EQ(Model().status.Text(Language::Polish),
              text::StatusOpenedAsSaved.Pick(Language::Polish) + saved);
}

// A file in the sidecar's place that is not a sidecar stays as it was, and the user is told.
TEST_F(FileCommandsTest, ASaveNeverReplacesAFileThatIsNoSidecar) {
    const std::vector<uint8_t> notes{'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'};
    const std::string notesJson = Write("notes.json", notes);
    ASSERT_TRUE(OpenFlightFile(Model(), Write("flight.alt", Flight()), commands::WhichFlight::Current));
    prompts_.files = {Path("notes")};
    BZapisz_PomiarClick(Model());
    EXPECT_EQ(Read(Path("notes")), Read(Path("flight.alt")));
    EXPECT_EQ(Read(notesJson), notes);
    EXPECT_EQ(prompts_.errors,
              (std::vector<std::string>{text::SidecarPlaceTaken.Pick(Language::Polish) + notesJson}));
}

} // namespace
} // namespace alt::ui
