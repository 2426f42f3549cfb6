/*
 * Shows the contest's results as a page and saves or prints them along two routes. PDF and print
 * draw the page's own document, so they keep its content and its letter size. CSV, JSON and HTML
 * call ReadContestStandings for the contest's folder when saving, so they do not depend on what
 * the page shows. A save started from a button goes through the file dialog, the extension and the
 * question about replacing; the whole content is then built in memory before ReplaceFile gets it,
 * and a status line or an error message ends it.
 */
#include "ui/results_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "commands/contest_standings.h"
#include "contest/contest_folder.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/settings_store.h"
#include "ui/logic/export_names.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/results_page.h"
#include "ui/sheet/results_print.h"

namespace alt::ui {

namespace {

// Reads the string as UTF-8, which Polish letters in texts and names depend on.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// These hold text ids, not words; Pick finds the wording for a language when a widget is built.
const TextPair kSaveCsv{TextId::ResultsDialogSaveCsv};
const TextPair kSaveJson{TextId::ResultsDialogSaveJson};
const TextPair kSaveHtml{TextId::ResultsDialogSaveHtml};
const TextPair kLargePrint{TextId::ResultsDialogLargePrint};
// A 10-point font becomes 18 points.
constexpr double kLargePrintScale = 1.8;
const TextPair kCsvTitle{TextId::ResultsDialogCsvTitle};
const TextPair kSeparator{TextId::ResultsDialogSeparator};
const TextPair kComma{TextId::ResultsDialogComma};
const TextPair kSemicolon{TextId::ResultsDialogSemicolon};
const TextPair kTab{TextId::ResultsDialogTab};
const TextPair kDecimalComma{TextId::ResultsDialogDecimalComma};
const TextPair kByteOrderMark{TextId::ResultsDialogByteOrderMark};
const TextPair kOk{TextId::ResultsDialogOk};
const TextPair kCancel{TextId::ResultsDialogCancel};

} // namespace

// The language is read once for all captions and the page, so an open window keeps the language it
// was built in. The widgets are children of the dialog and are deleted with it.
ResultsDialog::ResultsDialog(QWidget* parent, MainWindowModel& model, QPrinter& printer,
                             const std::string& date)
    : QDialog(parent), model_(model), printer_(printer) {
    setObjectName(QStringLiteral("ResultsWindow"));
    const Language lang = model.LanguageIndex;
    setWindowTitle(Q(text::ResultsTitle.Pick(lang)));
    resize(760, 640);
    auto* layout = new QVBoxLayout(this);
    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("ResultsPage"));
    // The page is built only here; nothing later in this class fills it again. The date goes into
    // this page and is not kept for the other formats.
    page_->setHtml(Q(ResultsHtml(model.contest, lang, date)));
    layout->addWidget(page_);
    auto* buttons = new QHBoxLayout;
    auto* pdf = new QPushButton(Q(text::ResultsSavePdf.Pick(lang)), this);
    auto* print = new QPushButton(Q(text::ResultsPrint.Pick(lang)), this);
    auto* close = new QPushButton(Q(text::ResultsClose.Pick(lang)), this);
    pdf->setObjectName(QStringLiteral("ResultsSavePdf"));
    print->setObjectName(QStringLiteral("ResultsPrint"));
    auto* csv = new QPushButton(Q(kSaveCsv.Pick(lang)), this);
    auto* json = new QPushButton(Q(kSaveJson.Pick(lang)), this);
    auto* html = new QPushButton(Q(kSaveHtml.Pick(lang)), this);
    csv->setObjectName(QStringLiteral("ResultsSaveCsv"));
    json->setObjectName(QStringLiteral("ResultsSaveJson"));
    html->setObjectName(QStringLiteral("ResultsSaveHtml"));
    buttons->addWidget(pdf);
    buttons->addWidget(csv);
    buttons->addWidget(json);
    buttons->addWidget(html);
    buttons->addWidget(print);
    // For a notice board read from a few steps away: the page, its PDF and its print in large letters.
    auto* large = new QCheckBox(Q(kLargePrint.Pick(lang)), this);
    large->setObjectName(QStringLiteral("ResultsLargePrint"));
    buttons->addWidget(large);
    // The size before any change is captured by value, and each toggle starts from it. Scaling the
    // current font instead would grow it again with every switch: 9 points go to 16.2 and back to
    // 9.
    const QFont usual = page_->document()->defaultFont();
    connect(large, &QCheckBox::toggled, this, [this, usual](bool on) {
        QFont font = usual;
        // A font set in pixels reports a point size of -1, so it is scaled by its pixel size
        // instead: 13 pixels give 23.4, cut to 23.
        if (on && usual.pointSizeF() > 0)
            font.setPointSizeF(usual.pointSizeF() * kLargePrintScale);
        else if (on)
            font.setPixelSize(static_cast<int>(usual.pixelSize() * kLargePrintScale));
        // Changing the document and not just the view is what carries the large letters into the
        // PDF and the print.
        page_->document()->setDefaultFont(font);
    });
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(pdf, &QPushButton::clicked, this, &ResultsDialog::SavePdfClick);
    connect(print, &QPushButton::clicked, this, &ResultsDialog::PrintClick);
    connect(csv, &QPushButton::clicked, this, &ResultsDialog::SaveCsvClick);
    connect(json, &QPushButton::clicked, this, &ResultsDialog::SaveJsonClick);
    connect(html, &QPushButton::clicked, this, &ResultsDialog::SaveHtmlClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Writes to the given name without asking anything; the dialog and the question about replacing
// belong to SavePdfClick. True only when the file was written.
bool ResultsDialog::SavePdf(const std::string& name) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    bool drawn = buffer.open(QIODevice::WriteOnly);
    if (drawn) {
        // The inner block ends the writer's life before the bytes are examined and written out.
        QPdfWriter writer(&buffer);
        writer.setTitle(Q(ResultsDocumentTitle(model_.contest, model_.LanguageIndex)));
        writer.setCreator(QApplication::applicationDisplayName());
        // Size and margins come before the pagination, which is given this writer: A4 less 15 mm
        // on each side leaves 180 by 267 mm for the text.
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        PaginatedForPrint(*page_->document(), writer)->print(&writer);
    }
    // A drawing that failed or produced nothing counts as a failed write, and ReplaceFile is not
    // called, so an existing file is not replaced by an empty one.
    const files::FileOutcome written =
        drawn && !bytes.isEmpty()
            ? files::ReplaceFile(name, {reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())})
            : files::FileOutcome::Failed;
    if (written != files::FileOutcome::Done) {
        model_.prompts.Error(files::WriteProblem(written).Pick(model_.LanguageIndex) + name);
        return false;
    }
    model_.SetStatus(text::StatusSaved, name);
    return true;
}

void ResultsDialog::SavePdfClick() {
    const auto chosen = model_.store.ExecuteFileDialog(model_.prompts, FileDialogKind::SaveExport,
                                                       files::setting::kResultsPdfFolder,
                                                       ResultsFileName(model_.contest, ".pdf"));
    if (!chosen) return;
    // The extension is settled before MayReplace, so that the question concerns the name that will
    // really be written.
    const std::string name = WithExtension(*chosen, ".pdf");
    if (!MayReplace(model_, name)) return;
    SavePdf(name);
}

// Builds the chosen format and writes it without asking about replacing, which SaveClick does
// beforehand. The layout matters for CSV alone.
bool ResultsDialog::SaveAs(Format format, const std::string& name, const CsvLayout& layout) {
    const Language lang = model_.LanguageIndex;
    // With no contest open the path is empty, and the problem reported for it decides what
    // happens.
    const std::string folder = model_.contest.folder ? model_.contest.folder->path : std::string();
    const commands::ContestStandings standings = commands::ReadContestStandings(folder);
    // Any problem with the folder ends the save before the target is touched, so an earlier export
    // stays as it was.
    if (standings.table.problem != contest::FolderProblem::None) {
        model_.prompts.Error(text::ContestCannotList.Pick(lang) + folder);
        return false;
    }
    std::string bytes;
    // The results and the standing are joined before they are laid out, so one separator, one
    // decimal sign and one choice of mark hold for the whole file. JSON takes no language, unlike
    // the other two.
    if (format == Format::Csv)
        bytes = LaidOutCsv(commands::ResultsCsv(standings.table.rows, standings.setup, lang) +
                               commands::ResultsStandingCsv(folder, lang),
                           layout);
    else if (format == Format::Json)
        bytes = commands::ResultsJson(standings.table.rows, standings.setup);
    else
        bytes = commands::StandingsPageHtml(standings, lang);
    // Only a view of the bytes is passed, so the string has to stay alive and unchanged until the
    // call returns.
    const files::FileOutcome written =
        files::ReplaceFile(name, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (written != files::FileOutcome::Done) {
        model_.prompts.Error(files::WriteProblem(written).Pick(lang) + name);
        return false;
    }
    model_.SetStatus(text::StatusSaved, name);
    return true;
}

// The common path of the three data formats. Cancelling the file dialog or declining to replace
// ends it silently, with nothing written.
void ResultsDialog::SaveClick(Format format, const char* extension, const CsvLayout& layout) {
    // Each kind keeps its own folder: a page for the web server rarely goes where the spreadsheets go.
    const char* folder = format == Format::Csv    ? files::setting::kResultsCsvFolder
                         : format == Format::Json ? files::setting::kResultsJsonFolder
                                                  : files::setting::kResultsPageFolder;
    const auto chosen = model_.store.ExecuteFileDialog(model_.prompts, FileDialogKind::SaveExport, folder,
                                                       ResultsFileName(model_.contest, extension));
    if (!chosen) return;
    const std::string name = WithExtension(*chosen, extension);
    if (!MayReplace(model_, name)) return;
    SaveAs(format, name, layout);
}

// Returns nullopt when the user cancels. The choices are not stored, so each export starts again
// from the defaults for the language.
std::optional<CsvLayout> ResultsDialog::AskCsvLayout() {
    const Language lang = model_.LanguageIndex;
    QDialog ask(this);
    ask.setObjectName(QStringLiteral("CsvLayoutDialog"));
    ask.setWindowTitle(Q(kCsvTitle.Pick(lang)));
    auto* form = new QFormLayout(&ask);
    auto* separator = new QComboBox(&ask);
    separator->setObjectName(QStringLiteral("CsvSeparator"));
    // The character itself is kept as the item's data, so the captions can be translated without
    // changing what is written.
    separator->addItem(Q(kComma.Pick(lang)), QChar(','));
    separator->addItem(Q(kSemicolon.Pick(lang)), QChar(';'));
    separator->addItem(Q(kTab.Pick(lang)), QChar('\t'));
    auto* decimalComma = new QCheckBox(Q(kDecimalComma.Pick(lang)), &ask);
    auto* mark = new QCheckBox(Q(kByteOrderMark.Pick(lang)), &ask);
    mark->setChecked(true);
    // A spreadsheet that splits at semicolons reads decimal commas.
    connect(separator, &QComboBox::currentIndexChanged, decimalComma, [separator, decimalComma](int) {
        // Every change of separator sets this box anew: semicolon ticks it, comma and tab clear
        // it. The user can still change it afterwards, until the separator changes again.
        decimalComma->setChecked(separator->currentData() == QChar(';'));
    });
    // What a spreadsheet of the window's language opens as it is: in Polish semicolons and decimal commas.
    if (lang == Language::Polish) {
        // Index 1 is the semicolon, the second item added above; reordering the items would change
        // this default. Other languages stay at index 0, the comma, with the decimal box clear.
        separator->setCurrentIndex(1);
        decimalComma->setChecked(true);
    }
    form->addRow(Q(kSeparator.Pick(lang)), separator);
    form->addRow(decimalComma);
    form->addRow(mark);
    auto* buttons = new QDialogButtonBox(&ask);
    buttons->addButton(Q(kOk.Pick(lang)), QDialogButtonBox::AcceptRole);
    buttons->addButton(Q(kCancel.Pick(lang)), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    form->addRow(buttons);
    // The widgets belong to the dialog on the stack, so their values must be read before this
    // method returns.
    if (ask.exec() != QDialog::Accepted) return std::nullopt;
    // All three separators are ASCII, so the conversion to one char loses nothing. Left untouched,
    // the dialog gives ';', true, true in Polish and ',', false, true otherwise.
    return CsvLayout{static_cast<char>(separator->currentData().toChar().toLatin1()),
                     decimalComma->isChecked(), mark->isChecked()};
}

// The layout is asked for first; cancelling there means no file dialog opens.
void ResultsDialog::SaveCsvClick() {
    if (const auto layout = AskCsvLayout()) SaveClick(Format::Csv, ".csv", *layout);
}

// Leaves the layout at its declared default, since SaveAs does not read it for JSON; the HTML save
// does the same.
void ResultsDialog::SaveJsonClick() {
    SaveClick(Format::Json, ".json");
}

void ResultsDialog::SaveHtmlClick() {
    SaveClick(Format::Html, ".html");
}

void ResultsDialog::PrintClick() {
    // The title names the print job, as it names the PDF in SavePdf.
    printer_.setDocName(Q(ResultsDocumentTitle(model_.contest, model_.LanguageIndex)));
    // Large print for a notice board is laid across the page unless the judge turns it back; the
    // preview's own buttons choose the orientation, its Print button the printer.
    const auto* large = findChild<QCheckBox*>(QStringLiteral("ResultsLargePrint"));
    // The check box is found by the object name given in the constructor, so both must change
    // together; if it is not found, the orientation is left alone. This comes before the preview
    // is built, so that its first pages are already laid across.
    if (large != nullptr && large->isChecked()) printer_.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer_, this);
    preview.setObjectName(QStringLiteral("ResultsPrintPreview"));
    // The preview asks for its pages again whenever the page setup changes, and once more to
    // print. Paginating inside the handler fits the breaks to the printer's current paper and
    // orientation.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PaginatedForPrint(*page_->document(), *printer)->print(printer); });
    preview.exec();
}

} // namespace alt::ui
