// What the window's export dialogs propose and remember, the print previews before printing, and the
// remembered switch of the version check in the Info menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "files/settings_store.h"
#include "support/window_fixture.h"
#include "ui/contest_dock.h"
#include "ui/logic/export_names.h"
#include "ui/qt_prompts.h"
#include "ui/results_dialog.h"

using namespace alt;
using test::WindowFixture;

class TestExportsAndUpdates : public QObject {
    Q_OBJECT
  private slots:
    void exportsProposeTheContestsNamesAndKeepTheirOwnFolders();
    void namesAreSafeForEverySystem();
    void exportDialogFiltersByTheProposedSuffix();
    void printsGoThroughTheToolkitsPreview();
    void updateCheckIsARememberedItemOfTheInfoMenu();
};

namespace {

// Runs `inspect` on the next modal dialog of type T as soon as it is shown, then closes it.
template <typename T> void OnNextModal(std::function<void(T*)> inspect) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        inspect(dialog);
        dialog->reject();
    });
    poll->start();
}

// A folder as the settings keep it, with Windows' own separators there.
QString Place(const std::string& folder) {
    return QDir::cleanPath(QDir::fromNativeSeparators(QString::fromStdString(folder)));
}

std::string Folder(WindowFixture& f, const char* name) {
    std::filesystem::create_directories(f.Path(name));
    return f.Path(name);
}

} // namespace

void TestExportsAndUpdates::exportsProposeTheContestsNamesAndKeepTheirOwnFolders() {
    WindowFixture f;
    f.prompts.files = {f.Path("cup")};
    f.prompts.typed = {"Puchar Łodzi"};
    f.Window().NewContest1Click();
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    const contest::Row row = f.Model().contest.rows[0];
    files::SettingsStore& store = f.Store();
    const std::string csvFolderBefore = store.ReadFolderSetting(files::setting::kCsvFolder);

    // The evidence sheet of a contest flight: contest, competitor and round in its name.
    f.prompts.Clear();
    f.prompts.files = {Folder(f, "sheets") + "/sheet.pdf"};
    emit f.Window().ContestPanel()->RowEvidenceSheet(0);
    QCOMPARE(f.prompts.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.prompts.fileRequests[0].kind, FileDialogKind::SaveExport);
    QCOMPARE(f.prompts.fileRequests[0].proposedName,
             "Puchar Łodzi-Z" + std::to_string(row.competitor) + "-R" + std::to_string(row.round) + ".pdf");
    QCOMPARE(Place(store.ReadFolderSetting(files::setting::kEvidenceSheetFolder)), Place(f.Path("sheets")));

    // The results in each form, each into a folder of its own, remembered under its own key.
    ui::ResultsDialog dialog(&f.Window(), f.Model(), f.Window().Printer(), "2027-01-04");
    struct Case {
        const char* folder;
        std::function<void()> save;
        const char* proposed;
        const char* key;
    };
    const Case cases[] = {
        {"pdf", [&] { dialog.SavePdfClick(); }, "Puchar Łodzi-results.pdf",
         files::setting::kResultsPdfFolder},
        {"json", [&] { dialog.SaveJsonClick(); }, "Puchar Łodzi-results.json",
         files::setting::kResultsJsonFolder},
        {"page", [&] { dialog.SaveHtmlClick(); }, "Puchar Łodzi-results.html",
         files::setting::kResultsPageFolder},
        {"csv", [&] { f.Window().ContestResultsCsv1Click(); }, "Puchar Łodzi-results.csv",
         files::setting::kResultsCsvFolder},
    };
    for (const Case& c : cases) {
        f.prompts.Clear();
        const std::string chosen = Folder(f, c.folder) + "/" + c.proposed;
        f.prompts.files = {chosen};
        c.save();
        QVERIFY2(f.prompts.fileRequests.size() == 1, c.folder);
        QCOMPARE(f.prompts.fileRequests[0].kind, FileDialogKind::SaveExport);
        QCOMPARE(f.prompts.fileRequests[0].proposedName, std::string(c.proposed));
        // A UTF-8 name: Windows would read a narrow one in its ANSI code page.
        QVERIFY2(std::filesystem::exists(std::filesystem::path(std::u8string(chosen.begin(), chosen.end()))),
                 chosen.c_str());
        QCOMPARE(Place(store.ReadFolderSetting(c.key)), Place(f.Path(c.folder)));
    }
    // Asked again, each dialog opens in its own folder.
    for (const Case& c : cases) {
        f.prompts.Clear();
        f.prompts.files = {std::nullopt};
        c.save();
        QCOMPARE(Place(f.prompts.fileRequests[0].folder), Place(f.Path(c.folder)));
    }
    // The flight's CSV export keeps "FolderCSV", which none of them changed.
    QCOMPARE(store.ReadFolderSetting(files::setting::kCsvFolder), csvFolderBefore);
    QVERIFY(store.ReadString(files::setting::kCsvFolder).empty());

    // Outside a contest the sheet takes the flight file's name.
    QCOMPARE(ui::EvidenceFileName("/tmp/loty/lot 7.alt", false, 117, 2), std::string("lot 7.pdf"));
}

void TestExportsAndUpdates::namesAreSafeForEverySystem() {
    QCOMPARE(ui::FileNameSafe("Puchar: A/B <2027>?"), std::string("Puchar_ A_B _2027__"));
    QCOMPARE(ui::FileNameSafe("  Zawody.  "), std::string("Zawody"));
    ui::ContestView view;
    QCOMPARE(ui::ResultsFileName(view, ".csv"), std::string("results.csv"));
    view.folder = contest::ContestFolder{"/z/Liga-2027", "", false, std::nullopt};
    QCOMPARE(ui::ResultsFileName(view, ".json"),
             std::string("Liga-2027-results.json")); // no name: the folder's
}

// The dialog offers the proposed name with the filter of its suffix, not only "All files".
void TestExportsAndUpdates::exportDialogFiltersByTheProposedSuffix() {
    QWidget owner;
    ui::QtPrompts prompts(&owner, [] {});
    QStringList filters;
    QString proposed;
    OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        proposed = dialog->selectedFiles().value(0);
    });
    QVERIFY(!prompts.ChooseFile(FileDialogKind::SaveExport, QDir::tempPath().toStdString(),
                                "Puchar-results.csv"));
    QCOMPARE(filters.value(0), QStringLiteral("CSV (*.csv)"));
    QVERIFY2(proposed.endsWith(QStringLiteral("/Puchar-results.csv")), qPrintable(proposed));
}

void TestExportsAndUpdates::printsGoThroughTheToolkitsPreview() {
    WindowFixture f;
    f.prompts.files = {f.Path("cup")};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.Window().B_Odczyt_AltimetruClick();
    QPrinter& printer = f.Window().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(f.Path("printed.pdf")));

    // The results: the preview first; large print is laid landscape.
    ui::ResultsDialog dialog(&f.Window(), f.Model(), printer, "2027-01-04");
    dialog.findChild<QCheckBox*>("ResultsLargePrint")->setChecked(true);
    QString shown;
    int pages = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    OnNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        shown = preview->objectName();
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
        orientation = preview->printer()->pageLayout().orientation();
    });
    dialog.PrintClick();
    QCOMPARE(shown, QStringLiteral("ResultsPrintPreview"));
    QVERIFY(pages >= 1);
    QCOMPARE(orientation, QPageLayout::Landscape);
    QVERIFY(!std::filesystem::exists(f.Path("printed.pdf"))); // closed without printing: nothing printed

    // The evidence sheet of the flight on screen, from its file.
    f.prompts.files = {f.Model().contest.rows[0].path};
    f.prompts.answers = {Answer::Discard};
    f.Window().BLaduj_pomiarClick();
    shown.clear();
    pages = 0;
    OnNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        shown = preview->objectName();
        pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    });
    f.Window().PrintEvidenceSheet1Click();
    QCOMPARE(shown, QStringLiteral("EvidenceSheetPreview"));
    QCOMPARE(pages, 1);
}

void TestExportsAndUpdates::updateCheckIsARememberedItemOfTheInfoMenu() {
    WindowFixture f; // its settings switch the check off for the tests
    const auto itemOf = [](ui::TAltimetr_BMP& window) -> QAction* {
        for (QAction* entry : window.menuBar()->actions())
            if (entry->objectName() == QStringLiteral("InfoMenu1") && entry->menu() != nullptr)
                for (QAction* item : entry->menu()->actions())
                    if (item->objectName() == QStringLiteral("UpdateCheck1")) return item;
        return nullptr;
    };
    QAction* item = itemOf(f.Window());
    QVERIFY(item != nullptr);
    QVERIFY(item->isCheckable() && !item->isChecked());
    QCOMPARE(item->text(), QStringLiteral("Sprawdzaj aktualizacje przy starcie"));

    // Nothing stored: on, as the check is by default.
    QSettings(QString::fromStdString(f.Path("settings.ini")), QSettings::IniFormat).remove("UpdateCheck");
    FlightState flights;
    DeviceIdentity device;
    const auto next = f.Restart(flights, device);
    QAction* again = itemOf(*next);
    QVERIFY(again->isChecked());
    QVERIFY(f.Store().UpdateCheckEnabled());
    again->trigger();
    QVERIFY(!again->isChecked());
    QVERIFY(!f.Store().UpdateCheckEnabled());
    again->trigger();
    QVERIFY(f.Store().UpdateCheckEnabled());
}

QTEST_MAIN(TestExportsAndUpdates)
#include "test_exports_and_updates.moc"
