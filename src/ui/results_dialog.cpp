#include "ui/results_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/texts.h"
#include "files/checked_file.h"
#include "files/settings_store.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/results_page.h"

namespace alt::ui {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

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
    page_->setHtml(Q(ResultsHtml(model.contest, lang, date)));
    layout->addWidget(page_);
    auto* buttons = new QHBoxLayout;
    auto* pdf = new QPushButton(Q(text::ResultsSavePdf.Pick(lang)), this);
    auto* print = new QPushButton(Q(text::ResultsPrint.Pick(lang)), this);
    auto* close = new QPushButton(Q(text::ResultsClose.Pick(lang)), this);
    pdf->setObjectName(QStringLiteral("ResultsSavePdf"));
    print->setObjectName(QStringLiteral("ResultsPrint"));
    buttons->addWidget(pdf);
    buttons->addWidget(print);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(pdf, &QPushButton::clicked, this, &ResultsDialog::SavePdfClick);
    connect(print, &QPushButton::clicked, this, &ResultsDialog::PrintClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool ResultsDialog::SavePdf(const std::string& name) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    bool drawn = buffer.open(QIODevice::WriteOnly);
    if (drawn) {
        QPdfWriter writer(&buffer);
        writer.setTitle(Q(ResultsDocumentTitle(model_.contest, model_.LanguageIndex)));
        writer.setCreator(QApplication::applicationDisplayName());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        page_->document()->print(&writer);
    }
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
    const auto chosen =
        model_.store.ExecuteFileDialog(model_.prompts, FileDialogKind::Save, files::setting::kCsvFolder);
    if (!chosen) return;
    const std::string name = WithExtension(*chosen, ".pdf");
    if (!MayReplace(model_, name)) return;
    SavePdf(name);
}

void ResultsDialog::PrintClick() {
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printer_.setDocName(Q(ResultsDocumentTitle(model_.contest, model_.LanguageIndex)));
    page_->document()->print(&printer_);
}

} // namespace alt::ui
