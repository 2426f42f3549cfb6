// The main window's command handlers: each runs the toolkit-neutral command, then the window shows
// the model again. Picture, print, help and about need the toolkit and live here in full.
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <ctime>
#include <qcustomplot.h>

#include "contest/altimeter_register.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/settings_store.h"
#include "ui/chart_view.h"
#include "ui/class_rules_dialog.h"
#include "ui/desk_dialog.h"
#include "ui/device_commands.h"
#include "ui/help_window.h"
#include "ui/logic/chart_commands.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/class_rules_form.h"
#include "ui/logic/contest_journal.h"
#include "ui/logic/contest_marks.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/contest_panel_texts.h"
#include "ui/logic/contest_publish.h"
#include "ui/logic/export_names.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/filter_buttons.h"
#include "ui/logic/language.h"
#include "ui/logic/print_title.h"
#include "ui/logic/roster_view.h"
#include "ui/logic/unsaved_flight.h"
#include "ui/main_window.h"
#include "ui/results_dialog.h"
#include "ui/roster_dialog.h"
#include "ui/season_dialog.h"
#include "ui/sheet/evidence_sheet.h"
#include "ui/svg_picture.h"

namespace alt::ui {

// The altimeter commands go through RunDevice, not Run: the gate stays shut for as long as the
// download lasts, so a second click cannot start another command on the same device.
void TAltimetr_BMP::B_Odczyt_AltimetruClick() {
    RunDevice([this] { device_->Download(); });
}

void TAltimetr_BMP::BZerowanieClick() {
    RunDevice([this] { device_->Reset(); });
}

// Opening the settings window counts as a device command, so no chart, file or contest command can
// start until OpenSettings returns.
void TAltimetr_BMP::Ustawienia1Click() {
    RunDevice([this] { device_->OpenSettings(settingsWindow_, this); });
}

void TAltimetr_BMP::Se1Click() {
    RunDevice([this] { device_->SetupDefault(); });
}

// Sets the flag directly instead of going through Run: the gate is shut while a device command
// runs, so a cancel sent that way would be dropped just when it is wanted. The call returns at
// once and leaves the stopping to the running command.
void TAltimetr_BMP::CancelDownload() {
    model_.run.cancelRequested = true;
}

void TAltimetr_BMP::NewContest1Click() {
    Run([this] { NewContestClick(model_); });
}

void TAltimetr_BMP::OpenContest1Click() {
    Run([this] { OpenContestClick(model_); });
}

void TAltimetr_BMP::ContestResultsCsv1Click() {
    Run([this] { ExportContestResults(model_); });
}

// Needs an open contest folder; without one a notice is given and no dialog is built.
void TAltimetr_BMP::ContestResults1Click() {
    Run([this] {
        if (!model_.contest.folder) {
            model_.notifier.Notify(Notice::Message(text::ContestNoContest, text::CaptionProblem));
            return;
        }
        // The date is taken once, as year-month-day text, before the dialog opens. A dialog left
        // open past midnight keeps the day on which it was opened.
        const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
        // The dialog gets the window's one printer, so it works with the settings already made in
        // the printer set-up.
        ResultsDialog dialog(this, model_, Printer(), date);
        dialog.exec();
    });
}

void TAltimetr_BMP::PublishResults1Click() {
    Run([this] { PublishingSwitched(model_); });
}

void TAltimetr_BMP::ManualResult1Click() {
    Run([this] { AddManualResultClick(model_); });
}

void TAltimetr_BMP::CheckContest1Click() {
    Run([this] { CheckContestClick(model_); });
}

void TAltimetr_BMP::SignOffResults1Click() {
    Run([this] { SignOffClick(model_); });
}

void TAltimetr_BMP::DeskOperator1Click() {
    Run([this] { DeskAndOperatorClick(model_); });
}

// The whole desk session is one command: Run does not finish until the dialog is closed. The
// dialog lives on the stack, so the callback's `this` cannot outlive the window's handler.
void TAltimetr_BMP::Desk1Click() {
    Run([this] {
        if (!ContestOpenForChange(model_)) return; // says why
        // The callback calls SaveEvidenceSheet with the path it is given, not EvidenceSheet1Click,
        // which would take the flight on screen.
        DeskDialog dialog(this, model_, device_->Adapter(),
                          [this](const std::string& path) { SaveEvidenceSheet(path); });
        dialog.exec();
    });
}

// Shows where the altimeters are as a read-only text, made once when the dialog opens; later
// changes appear only after opening it again. Only the folder is tested, since viewing changes
// nothing; ContestOpenForChange is called merely for its message.
void TAltimetr_BMP::AltimeterRegister1Click() {
    Run([this] {
        if (!model_.contest.folder) {
            ContestOpenForChange(model_); // says that no contest is open
            return;
        }
        const Language lang = model_.LanguageIndex;
        QDialog dialog(this);
        dialog.setObjectName(QStringLiteral("AltimeterRegisterDialog"));
        dialog.setWindowTitle(QString::fromStdString(desk_text::MenuRegister.Pick(lang)));
        // The layout and the text view belong to the dialog through Qt's parent rule and are
        // deleted with it when the handler leaves, so they need no delete of their own.
        auto* layout = new QVBoxLayout(&dialog);
        auto* view = new QPlainTextEdit(&dialog);
        view->setObjectName(QStringLiteral("AltimeterRegisterText"));
        view->setReadOnly(true);
        // No wrapping and a fixed-width font keep columns that are padded with spaces in line; a
        // long row scrolls sideways instead of breaking.
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        view->setPlainText(QString::fromStdString(contest::RegisterText(
            contest::ReadAltimeterRegister(
                model_.contest.folder->path, std::time(nullptr),
                DeskOverdueMinutes(model_.store.ReadString(files::setting::kDeskOverdueMinutes))),
            lang)));
        layout->addWidget(view);
        dialog.resize(900, 420);
        dialog.exec();
    });
}

void TAltimetr_BMP::ImportRoster1Click() {
    Run([this] { ImportRosterClick(model_); });
}

void TAltimetr_BMP::Season1Click() {
    Run([this] {
        SeasonDialog dialog(this, model_);
        dialog.exec();
    });
}

// Like the register, the roster opens whenever a contest folder is set; ContestOpenForChange
// serves here only to tell the user that there is none.
void TAltimetr_BMP::ContestRoster1Click() {
    Run([this] {
        if (!model_.contest.folder) {
            ContestOpenForChange(model_); // says that no contest is open
            return;
        }
        RosterDialog dialog(this, model_);
        dialog.exec();
    });
}

// Edits the class rules in a loop of show, read and check. SaveContestRules is reached only with
// an empty problem list; cancelling the dialog in whichever round ends the loop with nothing
// saved.
void TAltimetr_BMP::ContestClasses1Click() {
    Run([this] {
        if (!ContestOpenForChange(model_)) return;
        const Language lang = model_.LanguageIndex;
        // Built once, outside the loop, so that the typed values survive a refusal. The form
        // starts from the stored rules together with the classes found in the roster.
        ClassRulesDialog dialog(
            this, FormOfRules(OpenContestRules(model_), RosterClasses(OpenContestRoster(model_).roster)),
            lang);
        // Refused rules come back in the dialog as the judge left them, with the problems named.
        while (dialog.exec() == QDialog::Accepted) {
            const FormReading reading = RulesOfForm(dialog.Form(), lang);
            if (reading.problems.empty()) {
                SaveContestRules(model_, reading.rules);
                return;
            }
            // The message is the refusal line followed by one line per problem, so two problems
            // give three lines. After the box is closed the loop shows the dialog again.
            std::string problems = contest_text::ClassRulesRefused.Pick(lang);
            for (const std::string& problem : reading.problems)
                problems += "\n" + problem;
            model_.prompts.Message(problems, text::CaptionProblem.Pick(lang), Buttons::Ok);
        }
    });
}

void TAltimetr_BMP::EvidenceSheet1Click() {
    Run([this] { SaveEvidenceSheet(model_.currentFile); });
}

// Does not pass the gate itself: the menu handler and the desk dialog both call it from inside a
// command that Run already let in. Each way out before the write leaves the disc untouched.
void TAltimetr_BMP::SaveEvidenceSheet(const std::string& flightPath) {
    if (flightPath.empty()) {
        model_.notifier.Notify(Notice::Message(kEvidenceNeedsFile, text::CaptionProblem));
        return;
    }
    // Made from the file, as altimetr-cli evidence makes it: the sheet stands for the file's bytes.
    const commands::FlightEvidence evidence = commands::ReadFlightEvidence(flightPath);
    // A file that does not hold a flight stops here with its problem named, before the user is
    // asked for a place to save.
    if (!evidence.row.IsFlight()) {
        model_.prompts.Error(Tr(contest::ProblemText(evidence.row.problem), model_.LanguageIndex) + ": " +
                             flightPath);
        return;
    }
    const auto chosen = model_.store.ExecuteFileDialog(
        model_.prompts, FileDialogKind::SaveExport, files::setting::kEvidenceSheetFolder,
        EvidenceFileName(flightPath, evidence.inContest, evidence.row.competitor, evidence.row.round));
    if (!chosen) return;
    // The name gets its extension before MayReplace asks, so the question concerns the file that
    // will really be written and not the name as typed.
    const std::string name = WithExtension(*chosen, ".pdf");
    if (!MayReplace(model_, name)) return;
    // The sheet is made whole in memory before the disc is touched. An empty result counts as a
    // failed write, so an existing file is not replaced by an empty one.
    const QByteArray pdf = EvidenceSheetPdf(evidence, model_.LanguageIndex);
    const files::FileOutcome written =
        pdf.isEmpty() ? files::FileOutcome::Failed
                      : files::ReplaceFile(name, {reinterpret_cast<const uint8_t*>(pdf.constData()),
                                                  static_cast<std::size_t>(pdf.size())});
    if (written != files::FileOutcome::Done) {
        model_.prompts.Error(files::WriteProblem(written).Pick(model_.LanguageIndex) + name);
        return;
    }
    model_.SetStatus(text::StatusSaved, name);
}

// Prints the flight on screen after the same two checks as the saved sheet: a file must be open,
// and it must hold a flight.
void TAltimetr_BMP::PrintEvidenceSheet1Click() {
    Run([this] {
        if (model_.currentFile.empty()) {
            model_.notifier.Notify(Notice::Message(kEvidenceNeedsFile, text::CaptionProblem));
            return;
        }
        // Read once, before the preview opens, so every repaint of the preview and the printed
        // page show the same data even if the file changes meanwhile.
        const commands::FlightEvidence evidence = commands::ReadFlightEvidence(model_.currentFile);
        if (!evidence.row.IsFlight()) {
            model_.prompts.Error(Tr(contest::ProblemText(evidence.row.problem), model_.LanguageIndex) + ": " +
                                 model_.currentFile);
            return;
        }
        QPrinter& printer = Printer();
        printer.setDocName(QString::fromStdString(EvidenceSheetTitle(evidence, model_.LanguageIndex)));
        QPrintPreviewDialog preview(&printer, this);
        preview.setObjectName(QStringLiteral("EvidenceSheetPreview"));
        // Qt asks for painting again whenever the page set-up changes in the preview, and once
        // more for printing, so the resolution is taken from the device at each call. Capturing by
        // reference is sound because exec() blocks, and the preview is destroyed before the locals
        // it uses.
        connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* device) {
            PaintEvidenceSheet(*device, device->resolution(), evidence, model_.LanguageIndex);
        });
        preview.exec();
    });
}

// The alt::ui:: prefix here and in the handlers below is needed: inside the class the bare name
// finds this method, which hides the free function of the same name, and the call with model_
// would not compile.
void TAltimetr_BMP::OpenRecentFile(const std::string& path) {
    Run([this, path] { alt::ui::OpenRecentFile(model_, path); });
}

void TAltimetr_BMP::DropFlightFile(const std::string& path, QPoint clientPoint) {
    QGroupBox* comparison = w_.GroupB_Por;
    // geometry() is measured in the parent's coordinates, so the test holds only while the
    // comparison group sits directly in the client area. It is made before Run, on the layout the
    // user dropped onto.
    const bool onComparison = comparison->geometry().contains(clientPoint);
    Run([this, path, onComparison] {
        if (onComparison) {
            // A comparison flight leaves the current one alone, so the question about an unsaved
            // download is asked only in the other branch; a refusal there drops the file without
            // opening it.
            OpenFlightFile(model_, path, commands::WhichFlight::Compare);
        } else if (MayReplaceDownloadedFlight(model_)) {
            OpenFlightFile(model_, path, commands::WhichFlight::Current);
        }
    });
}

void TAltimetr_BMP::BZapisz_PomiarClick() {
    Run([this] { alt::ui::BZapisz_PomiarClick(model_); });
}

// Files named at start pass the same gate as clicks, so they are not opened while a device command
// runs.
void TAltimetr_BMP::OpenFiles(const std::vector<std::string>& paths) {
    Run([this, paths] { OpenFlightFiles(model_, paths); });
}

void TAltimetr_BMP::BLaduj_pomiarClick() {
    Run([this] { alt::ui::BLaduj_pomiarClick(model_); });
}

void TAltimetr_BMP::B_PorownanieClick() {
    Run([this] { alt::ui::B_PorownanieClick(model_); });
}

void TAltimetr_BMP::B_Filtr_AltClick() {
    Run([this] { FilterCurrentFlight(model_); });
}

void TAltimetr_BMP::B_Filtr_porClick() {
    Run([this] { FilterCompareFlight(model_); });
}

void TAltimetr_BMP::Przyspieszenie1Click() {
    Run([this] { alt::ui::Przyspieszenie1Click(model_); });
}

void TAltimetr_BMP::Porownanie1Click() {
    Run([this] { alt::ui::Porownanie1Click(model_); });
}

void TAltimetr_BMP::Warto1Click() {
    Run([this] { alt::ui::Warto1Click(model_); });
}

void TAltimetr_BMP::ApexMarkers1Click() {
    Run([this] { ApexMarkersClick(model_); });
}

void TAltimetr_BMP::Statistics1Click() {
    Run([this] { StatisticsClick(model_); });
}

void TAltimetr_BMP::SampleBySample1Click() {
    Run([this] { SampleBySampleClick(model_); });
}

void TAltimetr_BMP::AlignLaunches1Click() {
    Run([this] { AlignLaunchesClick(model_); });
}

// The ends of the bottom axis are read inside the command, so the cursors are set for the part of
// the flight in view when the command runs, zoomed or not.
void TAltimetr_BMP::SetCursors1Click() {
    Run([this] { SetCursorsInView(model_, chart_->BottomMin(), chart_->BottomMax()); });
}

void TAltimetr_BMP::ClearCursors1Click() {
    Run([this] { ClearCursors(model_); });
}

// All language choices meet here, including the two named handlers below. Going through Run means
// that the language cannot change in the middle of a device command.
void TAltimetr_BMP::LanguageClick(Language language) {
    Run([this, language] { alt::ui::SwitchLanguage(model_, language); });
}

void TAltimetr_BMP::Polski1Click() {
    LanguageClick(Language::Polish);
}

void TAltimetr_BMP::English1Click() {
    LanguageClick(Language::English);
}

// The decimal mark comes from the program's default locale, not from the language chosen in the
// menu.
void TAltimetr_BMP::ZapiszdoExcela1Click() {
    const QString mark = QLocale().decimalPoint();
    // The export takes a single char, so only a one-character ASCII mark is used. A comma has code
    // 44 and is kept; the Arabic mark, code 1643, fails the test and becomes a point.
    const char decimalMark = mark.size() == 1 && mark[0].unicode() < 128 ? mark[0].toLatin1() : '.';
    Run([this, decimalMark] { alt::ui::ZapiszdoExcela1Click(model_, decimalMark); });
}

void TAltimetr_BMP::ZapiszObraz1Click() {
    Run([this] {
        // While the dialog is open the chart shows the print title on white.
        BuildPrintTitle(model_);
        // The new title is only in the model until ShowState brings it to the chart. WritePicture
        // draws the chart as it stands, so without this call the picture would carry the screen
        // title.
        ShowState();
        if (const auto chosen = ChoosePictureFile(model_)) WritePicture(*chosen);
        // Reached after a cancelled dialog and after a failed write as well, so the print title
        // never stays in the model. It must come after WritePicture, which needs that title.
        RestoreScreenTitle(model_);
    });
}

bool TAltimetr_BMP::WritePicture(const PictureFile& file) {
    // A name typed with ".svg" where the toolkit has no SVG writer: said as such, not as a failed write.
    if (file.format == PictureFormat::Svg && !SvgPicturesBuilt()) {
        model_.prompts.Error(text::SvgNotBuilt.Pick(model_.LanguageIndex) + file.name);
        return false;
    }
    // Drawn into memory first, then written whole through the checked writer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // `drawn` carries the result through the steps: once it is false, no further step draws, and
    // the write below becomes Failed without touching the file.
    bool drawn = buffer.open(QIODevice::WriteOnly);
    if (drawn && file.format == PictureFormat::Pdf) {
        drawn = WritePdfPicture(buffer);
    } else if (drawn && file.format == PictureFormat::Svg) {
        drawn = WriteSvgPicture(buffer);
    } else if (drawn) {
        const char* format = file.format == PictureFormat::Bmp ? "BMP" : "PNG";
        // Only PNG and BMP use the scale: a chart of 800 by 400 pixels gives 1600 by 800 at scale
        // 2. PDF and SVG are vectors and keep the size on screen.
        drawn = chart_->Picture(PictureScale()).save(&buffer, format);
    }
    // A full disc keeps the old file and says so; a device or FIFO is never replaced.
    const files::FileOutcome written =
        drawn ? files::ReplaceFile(file.name, {reinterpret_cast<const uint8_t*>(bytes.constData()),
                                               static_cast<std::size_t>(bytes.size())})
              : files::FileOutcome::Failed;
    if (written != files::FileOutcome::Done) {
        model_.prompts.Error(files::WriteProblem(written).Pick(model_.LanguageIndex) + file.name);
        return false;
    }
    model_.SetStatus(text::StatusSaved, file.name);
    return true;
}

// Gives 2 only for the stored text "1"; a missing or different value means 1.
int TAltimetr_BMP::PictureScale() const {
    // The menu item's check mark is kept in the store as it changes.
    return store_.ReadString(files::setting::kPictureDoubleScale) == "1" ? 2 : 1;
}

bool TAltimetr_BMP::WritePdfPicture(QIODevice& device) {
    // One page the size of the chart on screen, drawn as vectors at the screen's resolution.
    const int dpi = chart_->Plot()->logicalDpiX();
    const int width = chart_->width(), height = chart_->height();
    QPdfWriter writer(&device);
    writer.setCreator(QApplication::applicationDisplayName());
    writer.setResolution(dpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // A point is 1/72 inch, so pixels are turned into points through the dpi: 960 pixels at 96 dpi
    // make 720 points. With the writer at that same dpi the page is again 960 units wide, which is
    // the width given to Render.
    writer.setPageSize(QPageSize(QSizeF(width * 72.0 / dpi, height * 72.0 / dpi), QPageSize::Point));
    QCPPainter painter;
    if (!painter.begin(&writer)) return false;
    chart_->Render(&painter, width, height);
    // The result of end() is passed on, so a page that could not be finished counts as not drawn
    // and the old file stays.
    return painter.end();
}

bool TAltimetr_BMP::WriteSvgPicture(QIODevice& device) {
    // Vectors the size of the chart on screen.
    return alt::ui::WriteSvgPicture(device, *chart_, QApplication::applicationDisplayName());
}

// The dialog works on the window's own printer object, so what is accepted here holds for the next
// Print. Accepting also ends the automatic orientation, even if the user left the orientation as
// it was.
void TAltimetr_BMP::UstawDrukarke1Click() {
    Run([this] {
        QPrintDialog dialog(&Printer(), this);
        dialog.setWindowTitle(QString::fromStdString(caption::PrinterSetup.Pick(model_.LanguageIndex)));
        // The orientation chosen here wins over the one the chart's shape suggests.
        if (dialog.exec() == QDialog::Accepted) orientationChosen_ = true;
    });
}

void TAltimetr_BMP::Drukuj1Click() {
    Run([this] { Print(); });
}

// Prints the chart in a fixed order: output name, print title, orientation, resolution, drawing,
// screen title again.
void TAltimetr_BMP::Print() {
    QPrinter& printer = Printer();
    // Without an installed printer the page goes into a PDF file the user names.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        const auto name =
            model_.prompts.ChooseFile(FileDialogKind::Save, store_.DocumentsFolder(), "Altimetr.pdf");
        // Cancelling leaves before the print title is built, so there is nothing to restore.
        if (!name) return;
        printer.setOutputFileName(QString::fromStdString(WithExtension(*name, ".pdf")));
    }
    BuildPrintTitle(model_);
    ShowState();

    // A chart wider than tall goes on a landscape page, unless the printer set-up chose.
    if (!orientationChosen_)
        printer.setPageOrientation(chart_->width() > chart_->height() ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    // Chart fonts are in points: print at the screen's resolution so the text keeps its size, and lay
    // the chart out over the whole printable area, its title lines at the top.
    printer.setResolution(chart_->Plot()->logicalDpiY());
    // Puts the painter's origin at the corner of the printable area instead of the paper's edge,
    // which is why only the width and height of the area are needed below.
    printer.setFullPage(false);
    QCPPainter painter;
    if (painter.begin(&printer)) {
        // Must follow setResolution, because the size in pixels depends on it: 7.5 printable
        // inches at 96 dpi are 720 pixels.
        const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
        chart_->Render(&painter, area.width(), area.height());
        painter.end();
    } else {
        // A printer or file that cannot be opened is reported here, and the code still goes on to
        // restore the screen title.
        model_.prompts.Error(text::PrintFailed.Pick(model_.LanguageIndex));
    }
    RestoreScreenTitle(model_);
}

QString TAltimetr_BMP::HelpFilePath() const {
    const QString name =
        QString::fromUtf8(text::ManualName.Pick(model_.LanguageIndex)) + QStringLiteral(".pdf");
    // Beside the program in the build tree; in share/altimetr when installed.
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(name);
    const QString installed = programDir.filePath(QStringLiteral("../share/altimetr/") + name);
    // The file beside the program wins. When neither exists, the path beside the program is
    // returned all the same, so the result may name a file that is not there. For a program in
    // /usr/bin, cleanPath folds "/usr/bin/../share/altimetr" into "/usr/share/altimetr".
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed)) return QDir::cleanPath(installed);
    return beside;
}

void TAltimetr_BMP::Help1Click() {
    Run([this] { ShowManual(this, model_.LanguageIndex, HelpFilePath()); });
}

// Closes without passing the gate, so a quit during a device command is not dropped but reaches
// closeEvent like the window's own close button.
void TAltimetr_BMP::Quit1Click() {
    close();
}

void TAltimetr_BMP::Info1Click() {
    Run([this] {
        if (aboutWindow_ == nullptr) return;
        // A QDialog is run modally and holds the command until it is closed; another kind of
        // widget is only shown, and the command ends at once. With no about window attached
        // nothing happens.
        if (auto* dialog = qobject_cast<QDialog*>(aboutWindow_)) {
            dialog->exec();
        } else {
            aboutWindow_->show();
        }
    });
}

} // namespace alt::ui
