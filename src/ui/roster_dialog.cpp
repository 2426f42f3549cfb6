/*
 * Keeps one reading of the roster, taken when the dialog is built, as the state that the table and
 * each later save work from. A table row and its entry share the same index, so the buttons, the
 * double click and the form pass plain row numbers. Values go out of an entry through LineOf and
 * Fields into cells or edits, and come back from the edits as a fresh line for Save. When that
 * line is written, the table is filled again from the reading and the row is selected.
 */
#include "ui/roster_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "commands/setup_problem_texts.h"
#include "ui/logic/roster_view.h"
#include "ui/toolkit_language.h"

namespace alt::ui {

namespace {

namespace rt = roster_text;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The fields in the order of the view's columns (RosterHeadings).
constexpr std::size_t kFieldCount = 8;

// Returns pointers into `line`, so the line must outlive the array. A const line gives pointers
// for reading, as Fill and EditLine use to show texts; a plain one gives pointers through which
// EditLine stores what was typed. The order here is the only link between a field and its column
// or edit, and the number of pointers must stay equal to kFieldCount.
template <typename Line> auto Fields(Line& line) {
    return std::array{&line.competitor, &line.name, &line.club,      &line.nation,
                      &line.className,  &line.team, &line.altimeter, &line.licence};
}

// The head comes first and each line starts on a row of its own: head "H" with "a" and "b" gives
// "H\na\nb". With no lines the head stands alone.
std::string Joined(const TextPair& head, const std::vector<std::string>& lines, Language lang) {
    std::string text = head.Pick(lang);
    for (const std::string& line : lines)
        text += "\n" + line;
    return text;
}

} // namespace

RosterDialog::RosterDialog(QWidget* parent, MainWindowModel& model) : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("RosterDialog"));
    const Language lang = model.LanguageIndex;
    setWindowTitle(Q(rt::RosterTitle.Pick(lang)));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, static_cast<int>(rt::RosterHeadings().size()), this);
    table_->setObjectName(QStringLiteral("RosterTable"));
    QStringList headings;
    for (const TextPair* heading : rt::RosterHeadings())
        headings << Q(heading->Pick(lang));
    table_->setHorizontalHeaderLabels(headings);
    // Cells cannot be typed into, so a change has to pass through the form and the check in Save.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("RosterNotes"));
    notes_->setWordWrap(true);
    // Plain text keeps the line breaks put in by Joined and shows characters such as < as they
    // are, where the label would otherwise guess at markup.
    notes_->setTextFormat(Qt::PlainText);
    layout->addWidget(notes_);

    auto* buttons = new QHBoxLayout;
    add_ = new QPushButton(Q(rt::RosterAdd.Pick(lang)), this);
    add_->setObjectName(QStringLiteral("RosterAdd"));
    correct_ = new QPushButton(Q(rt::RosterCorrect.Pick(lang)), this);
    correct_->setObjectName(QStringLiteral("RosterCorrect"));
    auto* close = new QPushButton(Q(rt::RosterClose.Pick(lang)), this);
    buttons->addWidget(add_);
    buttons->addWidget(correct_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add_, &QPushButton::clicked, this, [this] { EditLine(std::nullopt); });
    // currentRow is -1 when no row is current, and as an unsigned index that would become a huge
    // number.
    connect(correct_, &QPushButton::clicked, this, [this] {
        if (table_->currentRow() >= 0) EditLine(static_cast<std::size_t>(table_->currentRow()));
    });
    // The table stays enabled when changes are barred, so the double click has to ask the button's
    // state itself.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (correct_->isEnabled()) EditLine(static_cast<std::size_t>(row));
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    reading_ = OpenContestRoster(model_);
    Fill();
    // Problems are listed before warnings. With a problem present both go under the one heading;
    // without one, the list holds warnings alone.
    std::vector<std::string> notes = commands::RosterProblemTexts(reading_.problems, lang);
    for (std::string& warning : commands::RosterProblemTexts(reading_.warnings, lang))
        notes.push_back(std::move(warning));
    // This text stands only when there are no notes; either branch below replaces it.
    if (!reading_.present) notes_->setText(Q(rt::RosterNone.Pick(lang)));
    if (!reading_.problems.empty())
        notes_->setText(Q(Joined(rt::RosterHasProblems, notes, lang)));
    else if (!notes.empty())
        notes_->setText(Q(Joined(rt::RosterWarnings, notes, lang)));
    // A roster with problems of its own or a read-only folder is shown, not changed.
    const bool changeable =
        reading_.problems.empty() && model_.contest.folder && !model_.contest.folder->readOnly;
    // Whether the roster is present plays no part here: in a writable folder an absent one without
    // problems can still get its first entry.
    add_->setEnabled(changeable);
    correct_->setEnabled(changeable);
    resize(820, 480);
}

// Also called after each save: setItem deletes the item it replaces, and the table owns the new
// one.
void RosterDialog::Fill() {
    const auto& entries = reading_.roster.entries;
    table_->setRowCount(static_cast<int>(entries.size()));
    QStringList lines;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const contest::RosterLine line = contest::LineOf(entries[i]);
        const auto fields = Fields(line);
        for (std::size_t c = 0; c < fields.size(); ++c)
            table_->setItem(static_cast<int>(i), static_cast<int>(c), new QTableWidgetItem(Q(*fields[c])));
        // The line of roster.csv, as problems name it.
        lines << QString::number(i + 2);
    }
    // The first entry is labelled 2 and the third 4, so the label is two more than the index that
    // CorrectEntry and Save take.
    table_->setVerticalHeaderLabels(lines);
    table_->verticalHeader()->setToolTip(Q(rt::RosterLineNumber.Pick(model_.LanguageIndex)));
}

// Without `replacing` the line is added, with it that entry is replaced. A refusal leaves the
// table and the notes as they were, and shows a message only when the outcome lists problems.
bool RosterDialog::Save(std::optional<std::size_t> replacing, const contest::RosterLine& line) {
    const Language lang = model_.LanguageIndex;
    const RosterLineOutcome outcome = SaveRosterLine(model_, reading_, replacing, line);
    if (!outcome.saved) {
        if (!outcome.problems.empty())
            model_.prompts.Message(Joined(rt::RosterLineRefused, outcome.problems, lang),
                                   text::CaptionProblem.Pick(lang), Buttons::Ok);
        return false;
    }
    Fill();
    // The notes from the opening, or from the save before, give way to this line's warnings, or to
    // nothing.
    notes_->setText(outcome.warnings.empty() ? QString()
                                             : Q(Joined(rt::RosterWarnings, outcome.warnings, lang)));
    // An added line is expected at the end of the entries: with 12 after the save, row 11 is
    // selected.
    const std::size_t row = replacing ? *replacing : reading_.roster.entries.size() - 1;
    table_->selectRow(static_cast<int>(row));
    return true;
}

bool RosterDialog::AddEntry(const contest::RosterLine& line) {
    return Save(std::nullopt, line);
}

bool RosterDialog::CorrectEntry(std::size_t index, const contest::RosterLine& line) {
    // An index past the end is refused before anything is written, with no message.
    if (index >= reading_.roster.entries.size()) return false;
    return Save(index, line);
}

// An index past the end is treated as none, so the form starts empty and its line is added.
void RosterDialog::EditLine(std::optional<std::size_t> replacing) {
    const Language lang = model_.LanguageIndex;
    contest::RosterLine line;
    if (replacing && *replacing < reading_.roster.entries.size())
        line = contest::LineOf(reading_.roster.entries[*replacing]);
    else
        replacing.reset();
    QDialog form(this);
    form.setObjectName(QStringLiteral("RosterLineDialog"));
    form.setWindowTitle(Q(rt::RosterLineTitle.Pick(lang)));
    auto* fields = new QFormLayout(&form);
    std::array<QLineEdit*, kFieldCount> edits{};
    const auto texts = Fields(line);
    for (std::size_t c = 0; c < edits.size(); ++c) {
        edits[c] = new QLineEdit(Q(*texts[c]), &form);
        edits[c]->setObjectName(QStringLiteral("RosterField%1").arg(c));
        fields->addRow(Q(rt::RosterHeadings()[c]->Pick(lang)), edits[c]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    ShowButtonsIn(*buttons, lang);
    connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    fields->addRow(buttons);
    form.setMinimumWidth(420);
    // The edits live as long as `form`, so after a refusal exec shows the same texts again. Cancel
    // ends the loop with nothing written by it.
    while (form.exec() == QDialog::Accepted) {
        // Each attempt starts from an empty line and takes its fields from the edits, so nothing
        // lingers from a refused attempt.
        contest::RosterLine typed;
        const auto targets = Fields(typed);
        for (std::size_t c = 0; c < edits.size(); ++c)
            *targets[c] = edits[c]->text().toStdString();
        if (Save(replacing, typed)) return;
    }
}

} // namespace alt::ui
