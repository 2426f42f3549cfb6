/*
 * Turns a ClassRulesForm into an editable table and reads the table back into a form of the same
 * kind. The constructor fills the table through AddRow, which builds the cells of a row and then
 * sets which of them are open for its rule. Between opening and reading, the cells themselves hold
 * the state: no copy of the rows is kept, so Form() gives whatever they show at that moment. The
 * roster's classes and the contest days have no cell here; they are stored at the start and handed
 * back unchanged.
 */
#include "ui/class_rules_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "ui/logic/contest_panel_texts.h"
#include "ui/toolkit_language.h"

namespace alt::ui {

namespace {

namespace ct = contest_text;

// Column positions, counted from 0, so kColumns at the end is their number: kFlyoffPlaces is 11
// and kColumns 12. The heading texts in the constructor are matched by position alone and must
// keep this order.
enum Column {
    kId,
    kRule,
    kValue,
    kDecimals,
    kCount,
    kTargets,
    kMeasure,
    kMissing,
    kPenalty,
    kDrop,
    kFlyoff,
    kFlyoffPlaces,
    kColumns
};

// A target class's round not flown: after every complete series, or a penalty distance for each.
const TextPair kMissingColumn{TextId::ClassRulesDialogMissingColumn};
const TextPair kPenaltyColumn{TextId::ClassRulesDialogPenaltyColumn};
const TextPair kDropColumn{TextId::ClassRulesDialogDropColumn};
// The spin box clamps to this bound, so a larger penalty in the form, say 250000, is shown and
// returned as 100000.
constexpr double kLargestPenalty = 100000;

QString Q(const TextPair& text, Language language) {
    return QString::fromStdString(text.Pick(language));
}

// The list of every value of an enum, in its order, with the words of each.
template <class E, std::size_t N>
QComboBox* Choice(const std::array<E, N>& values, int chosen, Language language) {
    // The combo box index is the position in `values`, not the enum's own number. Form() returns
    // that same index, so the array's order must agree with what the form's rows store.
    auto* box = new QComboBox;
    for (const E value : values)
        box->addItem(Q(ct::TextOf(value), language));
    box->setCurrentIndex(chosen);
    return box;
}

QSpinBox* Whole(int lowest, int highest, int value, const QString& lowestText = {}) {
    auto* box = new QSpinBox;
    // The range comes before the value because setValue clamps to it: with a new spin box's
    // default upper bound of 99, a value of 120 would be cut even where `highest` allows it.
    box->setRange(lowest, highest);
    // Words shown in place of the lowest number; value() still returns that number.
    box->setSpecialValueText(lowestText);
    box->setValue(value);
    return box;
}

} // namespace

ClassRulesDialog::ClassRulesDialog(QWidget* parent, const ClassRulesForm& form, Language language)
    : QDialog(parent), language_(language), rosterClasses_(form.rosterClasses), days_(form.days) {
    setObjectName(QStringLiteral("ClassRulesDialog"));
    // The menu's text serves as the title too, without its ellipsis character.
    setWindowTitle(Q(ct::MenuClassRules, language).remove(QChar(0x2026)));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(Q(ct::ClassRulesHint, language), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    table_ = new QTableWidget(0, kColumns, this);
    table_->setObjectName(QStringLiteral("ClassRules"));
    table_->setHorizontalHeaderLabels(
        {Q(ct::ClassColumnId, language), Q(ct::ClassColumnRule, language), Q(ct::ClassColumnValue, language),
         Q(ct::ClassColumnDecimals, language), Q(ct::ClassColumnCount, language),
         Q(ct::ClassColumnTargets, language), Q(ct::ClassColumnMeasure, language),
         Q(kMissingColumn, language), Q(kPenaltyColumn, language), Q(kDropColumn, language),
         Q(ct::ClassColumnFlyoff, language), Q(ct::ClassColumnFlyoffPlaces, language)});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);
    for (const ClassRuleRow& row : form.rows)
        AddRow(row);

    auto* rowButtons = new QHBoxLayout;
    auto* add = new QPushButton(Q(ct::ClassRulesAdd, language), this);
    add->setObjectName(QStringLiteral("AddClass"));
    auto* remove = new QPushButton(Q(ct::ClassRulesRemove, language), this);
    remove->setObjectName(QStringLiteral("RemoveClass"));
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch(1);
    rowButtons->addWidget(new QLabel(Q(ct::ClassRulesTeamSize, language), this));
    // Zero is shown as the "no teams" words and comes back from Form() as 0.
    teamSize_ = Whole(0, contest::kTeamSizeLimit, form.teamSize, Q(ct::ClassRulesNoTeams, language));
    teamSize_->setObjectName(QStringLiteral("TeamSize"));
    rowButtons->addWidget(teamSize_);
    layout->addLayout(rowButtons);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ShowButtonsIn(*buttons, language);
    layout->addWidget(buttons);
    // Accepting checks nothing here, so a blank or repeated class id stays in what Form() returns.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A new row proposes the roster's next class that has no row yet.
    connect(add, &QPushButton::clicked, this, [this] {
        ClassRuleRow row;
        // Form() is read afresh so that ids typed or removed since the dialog opened count; the
        // new row's other fields keep the defaults of ClassRuleRow.
        row.id = NextOfferedClass(Form());
        AddRow(row);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = table_->currentRow();
        // currentRow() is -1 when no cell is current. Removing a row also deletes its cell
        // widgets, and their connections go with them.
        if (row >= 0) table_->removeRow(row);
    });
    resize(1400, 360);
}

// Appends the row at the end. Text columns get items and the others get widgets, which the table
// then owns; Form() casts by column without checking, so a column's kind of widget must change in
// both places.
void ClassRulesDialog::AddRow(const ClassRuleRow& row) {
    const Language lang = language_;
    const int at = table_->rowCount();
    table_->insertRow(at);
    table_->setItem(at, kId, new QTableWidgetItem(QString::fromStdString(row.id)));
    table_->setCellWidget(at, kRule, Choice(contest::kScoringRules, row.rule, lang));
    table_->setCellWidget(at, kValue, Choice(contest::kRoundValues, row.value, lang));
    table_->setCellWidget(at, kDecimals, Whole(0, 3, row.decimals));
    // A count of 0 is shown as the "all" words.
    table_->setCellWidget(at, kCount, Whole(0, 99, row.count, Q(ct::ClassCountAll, lang)));
    table_->setItem(at, kTargets, new QTableWidgetItem(QString::fromStdString(row.targets)));
    table_->setCellWidget(at, kMeasure, Choice(contest::kTargetMeasures, row.measure, lang));
    table_->setCellWidget(at, kMissing, Choice(contest::kMissingRounds, row.missing, lang));
    auto* penalty = new QDoubleSpinBox;
    penalty->setRange(0, kLargestPenalty);
    // One decimal is kept, so a penalty of 12.34 comes back as 12.3.
    penalty->setDecimals(1);
    penalty->setValue(row.missingPenalty);
    table_->setCellWidget(at, kPenalty, penalty);
    table_->setCellWidget(at, kDrop, Whole(0, contest::kLastRound - 1, row.drop));
    table_->setItem(at, kFlyoff, new QTableWidgetItem(QString::fromStdString(row.flyoff)));
    table_->setCellWidget(at, kFlyoffPlaces, Whole(1, contest::kLastRound, row.flyoffPlaces));
    auto* rule = static_cast<QComboBox*>(table_->cellWidget(at, kRule));
    // The connection holds the combo box, not its row number, because rows move up on removal: a
    // box added in row 2 sits in row 1 once row 0 is gone, and the search still finds it.
    connect(rule, &QComboBox::currentIndexChanged, this, [this, rule] {
        for (int r = 0; r < table_->rowCount(); ++r)
            if (table_->cellWidget(r, kRule) == rule) ShowTargetFields(r);
    });
    // The rule was chosen before the signal was connected, so the first state has to be set by
    // hand.
    ShowTargetFields(at);
}

// Needs the row's rule box in place. Closed fields keep their values, and Form() still returns
// them, so switching the rule away and back loses nothing.
void ClassRulesDialog::ShowTargetFields(int row) {
    const bool open =
        TargetFieldsApply(static_cast<QComboBox*>(table_->cellWidget(row, kRule))->currentIndex());
    if (QTableWidgetItem* targets = table_->item(row, kTargets)) {
        // The targets cell is an item, not a widget, so it is closed through its flags; the other
        // flags, such as selectable, stay as they were.
        const Qt::ItemFlags flags = targets->flags();
        targets->setFlags(open ? flags | Qt::ItemIsEnabled | Qt::ItemIsEditable
                               : flags & ~(Qt::ItemIsEnabled | Qt::ItemIsEditable));
    }
    for (const int column : {kMeasure, kMissing, kPenalty})
        if (QWidget* field = table_->cellWidget(row, column)) field->setEnabled(open);
    // The drop field follows its own test of the rule, apart from the target fields.
    if (QWidget* drop = table_->cellWidget(row, kDrop))
        drop->setEnabled(
            DropFieldApplies(static_cast<QComboBox*>(table_->cellWidget(row, kRule))->currentIndex()));
}

ClassRulesForm ClassRulesDialog::Form() const {
    ClassRulesForm form;
    const auto text = [this](int row, int column) {
        const QTableWidgetItem* item = table_->item(row, column);
        // A cell without an item reads as empty text, and spaces around typed text are dropped: "
        // F3K " gives "F3K".
        return item ? item->text().trimmed().toStdString() : std::string();
    };
    const auto chosen = [this](int row, int column) {
        return static_cast<QComboBox*>(table_->cellWidget(row, column))->currentIndex();
    };
    const auto number = [this](int row, int column) {
        return static_cast<QSpinBox*>(table_->cellWidget(row, column))->value();
    };
    // Rows come out in table order. The values in the braces are matched by position to the
    // members of ClassRuleRow, so their order must follow that struct.
    for (int row = 0; row < table_->rowCount(); ++row)
        form.rows.push_back({text(row, kId), chosen(row, kRule), chosen(row, kValue), number(row, kDecimals),
                             number(row, kCount), text(row, kTargets), chosen(row, kMeasure),
                             chosen(row, kMissing),
                             static_cast<QDoubleSpinBox*>(table_->cellWidget(row, kPenalty))->value(),
                             number(row, kDrop), text(row, kFlyoff), number(row, kFlyoffPlaces)});
    form.teamSize = teamSize_->value();
    form.days = days_;
    form.rosterClasses = rosterClasses_;
    return form;
}

} // namespace alt::ui
