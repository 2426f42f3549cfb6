#include "ui/contest_dock.h"

#include <QEvent>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "contest/contest_rules.h"
#include "core/texts.h"
#include "ui/contest_table_model.h"
#include "ui/logic/contest_marks.h"
#include "ui/sheet/evidence_sheet.h"

namespace alt::ui {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Sorts by the cells' sort keys (numbers as numbers), not by the texts they show.
class SortedRows : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        return QVariant::compare(left.data(ContestTableModel::kSortRole),
                                 right.data(ContestTableModel::kSortRole)) == QPartialOrdering::Less;
    }
};

} // namespace

ContestDock::ContestDock(QWidget* parent) : QDockWidget(parent) {
    setObjectName(QStringLiteral("ContestPanel"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    auto* roundRow = new QHBoxLayout;
    roundLabel_ = new QLabel(body);
    round_ = new QSpinBox(body);
    round_->setObjectName(QStringLiteral("ContestRound"));
    round_->setRange(1, contest::kLastRound);
    // Read from across the table at a field: which round a download goes into must never be guessed.
    QFont large = round_->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    round_->setFont(large);
    roundLabel_->setFont(large);
    roundRow->addWidget(roundLabel_);
    roundRow->addWidget(round_);
    roundRow->addStretch(1);
    layout->addLayout(roundRow);
    rows_ = new ContestTableModel(this);
    sorted_ = new SortedRows(this);
    sorted_->setSourceModel(rows_);
    table_ = new QTableView(body);
    table_->setObjectName(QStringLiteral("ContestTable"));
    table_->setModel(sorted_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // Every row has the same height: the table need not measure each one.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fitted to the values when the rows change (FitColumns); the judge may widen any column.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Narrow columns may give way further than the style's own least width (wider under some styles).
    table_->horizontalHeader()->setMinimumSectionSize(2 * fontMetrics().horizontalAdvance(QLatin1Char('M')));
    table_->setTextElideMode(Qt::ElideRight);
    table_->setSortingEnabled(true);
    // Beside the controls on a 1366 px laptop screen; wider screens give it more, and the table scrolls.
    table_->setMinimumWidth(340);
    table_->viewport()->installEventFilter(this);
    layout->addWidget(table_);
    setWidget(body);
    // What a judge reads first comes first on a narrow screen: who, then what the round counts and its
    // marks, and the robust apex next. Only the order shown changes; the columns keep their keys and
    // places in the model.
    int place = table_->horizontalHeader()->visualIndex(rows_->ColumnOf("competitor"));
    for (const char* key : {"name", "class", "value", "status", "marks", "robust_apex"}) {
        const int column = rows_->ColumnOf(key);
        if (column >= 0)
            table_->horizontalHeader()->moveSection(table_->horizontalHeader()->visualIndex(column), ++place);
    }

    const auto rowAt = [this](const QModelIndex& index) {
        return sorted_->mapToSource(index).row(); // the row of the view, whatever the sorting
    };
    connect(round_, &QSpinBox::valueChanged, this, &ContestDock::RoundChanged);
    connect(table_, &QTableView::clicked, this,
            [this, rowAt](const QModelIndex& index) { emit RowClicked(rowAt(index)); });
    connect(table_, &QTableView::customContextMenuRequested, this, [this, rowAt](const QPoint& at) {
        const QModelIndex index = table_->indexAt(at);
        if (!index.isValid()) return;
        const int row = rowAt(index);
        const contest::Row* shown = rows_->RowAt(row);
        if (shown == nullptr) return;
        const contest::Row acted = *shown; // the rows may be read again while the menu is open
        table_->selectRow(index.row());
        // Only what applies to the row as it is: a void flight is made valid, not void again; an altered
        // file is accepted before anything else; a manual result is corrected or withdrawn.
        QMenu menu(this);
        QAction* compare = nullptr;
        QAction* toggle = nullptr;
        QAction* sheet = nullptr;
        if (RowIsShownFlight(acted)) {
            compare = menu.addAction(Q(text::ContestShowAsComparison.Pick(language_)));
            compare->setObjectName(QStringLiteral("ContestRowCompare"));
            if (!acted.altered) {
                toggle = menu.addAction(
                    Q((acted.voided ? text::ContestMakeValid : text::ContestMakeVoid).Pick(language_)));
                toggle->setObjectName(QStringLiteral("ContestRowVoid"));
            }
        }
        std::vector<std::pair<QAction*, RowCommand>> commands;
        for (const auto& [command, words] : RowCommandTexts()) {
            if (!RowCommandApplies(acted, command)) continue;
            if (commands.empty() && !menu.isEmpty()) menu.addSeparator();
            QAction* action = menu.addAction(Q(words->Pick(language_)));
            action->setObjectName(QString::fromLatin1(RowCommandName(command)));
            commands.emplace_back(action, command);
        }
        if (RowIsShownFlight(acted)) {
            sheet = menu.addAction(Q(kEvidenceSheetItem.Pick(language_)));
            sheet->setObjectName(QStringLiteral("ContestEvidenceSheet"));
        }
        if (menu.isEmpty()) return;
        QAction* chosen = menu.exec(table_->viewport()->mapToGlobal(at));
        if (chosen == nullptr) return;
        if (chosen == sheet) emit RowEvidenceSheet(row);
        if (chosen == compare) emit RowAsComparison(row);
        if (chosen == toggle) emit RowVoidToggled(row);
        for (const auto& [action, command] : commands)
            if (chosen == action) emit RowCommandChosen(row, static_cast<int>(command));
    });
}

void ContestDock::FitColumns() {
    QHeaderView* header = table_->horizontalHeader();
    // Free text is cut at a bound, in widths of an "M" (shown whole as the cell's tip); numbers and short
    // codes never are. Round, number, name, class, value, status and marks fit beside the controls on a
    // 1366 px screen.
    static constexpr std::pair<const char*, double> kBounds[] = {
        {"name", 6.5},  {"class", 3.5}, {"value", 4.5},   {"status", 5.0},
        {"marks", 5.0}, {"file", 8.0},  {"problem", 6.0},
    };
    const double em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (int column = 0; column < rows_->columnCount(); ++column) {
        const QString key = rows_->headerData(column, Qt::Horizontal, ContestTableModel::kKeyRole).toString();
        table_->resizeColumnToContents(column); // the larger of the heading and the values
        for (const auto& [name, ems] : kBounds)
            if (key == QLatin1String(name) && header->sectionSize(column) > ems * em)
                header->resizeSection(column, static_cast<int>(ems * em));
    }
    KeepKeyColumnsInView();
}

void ContestDock::KeepKeyColumnsInView() {
    QHeaderView* header = table_->horizontalHeader();
    const int marks = rows_->ColumnOf("marks");
    if (marks < 0 || header->isSectionHidden(marks)) return;
    int over = table_->columnViewportPosition(marks) + table_->columnWidth(marks) + header->offset() -
               table_->viewport()->width();
    const double em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    static constexpr std::pair<const char*, double> kLeast[] = {
        {"name", 2.0}, {"status", 2.0}, {"marks", 2.5}, {"class", 2.0}, {"value", 3.0}};
    for (const auto& [key, ems] : kLeast) {
        if (over <= 0) return;
        const int column = rows_->ColumnOf(key);
        if (column < 0) continue;
        const int least = static_cast<int>(ems * em);
        const int give = std::min(over, header->sectionSize(column) - least);
        if (give <= 0) continue;
        header->resizeSection(column, header->sectionSize(column) - give);
        over -= give;
    }
}

bool ContestDock::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_->viewport() && event->type() == QEvent::Resize) KeepKeyColumnsInView();
    return QDockWidget::eventFilter(watched, event);
}

void ContestDock::Show(const ContestView& view, Language languageIndex) {
    language_ = languageIndex;
    const std::string name = !view.folder                ? std::string()
                             : view.folder->name.empty() ? view.folder->path
                                                         : view.folder->name;
    const std::string title = text::ContestPanelTitle.Pick(languageIndex) + name;
    if (title != title_) {
        title_ = title;
        setWindowTitle(Q(title));
        roundLabel_->setText(Q(text::ContestRound.Pick(languageIndex)));
    }
    if (round_->value() != view.round) {
        const QSignalBlocker quiet(round_);
        round_->setValue(view.round);
    }
    rows_->Show(view.rows, languageIndex);
    // Fitted again when rows come or go or the language changes, not on every look at the folder, so
    // that a column the judge widened stays as they left it.
    const int fit = static_cast<int>(view.rows.size()) * 2 + (languageIndex == Language::Polish ? 0 : 1);
    if (fit != fittedRows_) {
        fittedRows_ = fit;
        FitColumns();
    }
}

int ContestDock::ColumnOf(std::string_view key) const {
    return rows_->ColumnOf(key);
}

} // namespace alt::ui
