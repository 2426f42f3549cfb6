#include "ui/contest_dock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <variant>
#include <vector>

#include "contest/row_columns.h"
#include "core/texts.h"

namespace alt::ui {

namespace {

constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kVoidedRole = Qt::UserRole + 2;
constexpr int kSortRole = Qt::UserRole + 3;
constexpr int kKeyRole = Qt::UserRole + 4; // on a header: the column's key

// Sorts by its key (numbers as numbers), not by the text it shows.
class SortedCell : public QTableWidgetItem {
  public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        return QVariant::compare(data(kSortRole), other.data(kSortRole)) == QPartialOrdering::Less;
    }
};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QVariant SortKey(const contest::SortValue& value) {
    if (const double* number = std::get_if<double>(&value)) return *number;
    return Q(std::get<std::string>(value));
}

// The columns the panel shows, in the table's order.
std::vector<const contest::RowColumn*> PanelColumns() {
    std::vector<const contest::RowColumn*> shown;
    for (const contest::RowColumn& column : contest::RowColumns())
        if (column.In(contest::kInWindow)) shown.push_back(&column);
    return shown;
}

// A cell of `column` for the view's row `index`, sorting by its value and knowing its row.
QTableWidgetItem* Cell(const contest::RowColumn& column, const contest::Row& row, int index,
                       Language language) {
    auto* item = new SortedCell(Q(contest::ShownText(column, row, language)));
    item->setData(kSortRole, SortKey(contest::CellSortValue(column, row, language)));
    item->setData(kRowRole, index);
    item->setData(kVoidedRole, row.voided);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    switch (contest::CellEmphasis(column, row)) {
    case contest::Emphasis::Doubtful:
        item->setBackground(QColor(Qt::yellow));
        break;
    case contest::Emphasis::Problem:
        item->setForeground(QColor(Qt::red));
        break;
    case contest::Emphasis::None:
        break;
    }
    return item;
}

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
    round_->setRange(1, 9);
    roundRow->addWidget(roundLabel_);
    roundRow->addWidget(round_);
    roundRow->addStretch(1);
    layout->addLayout(roundRow);
    table_ = new QTableWidget(body);
    table_->setObjectName(QStringLiteral("ContestTable"));
    table_->setColumnCount(static_cast<int>(PanelColumns().size()));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setSortingEnabled(true);
    table_->setMinimumWidth(520); // round to file name without scrolling on a full-HD screen
    layout->addWidget(table_);
    setWidget(body);

    connect(round_, &QSpinBox::valueChanged, this, &ContestDock::RoundChanged);
    connect(table_, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit RowClicked(table_->item(row, 0)->data(kRowRole).toInt()); });
    connect(table_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTableWidgetItem* item = table_->itemAt(at);
        if (item == nullptr) return;
        const int row = item->data(kRowRole).toInt();
        const bool voided = item->data(kVoidedRole).toBool();
        QMenu menu(this);
        QAction* compare = menu.addAction(Q(text::ContestShowAsComparison.Pick(language_)));
        QAction* toggle =
            menu.addAction(Q((voided ? text::ContestMakeValid : text::ContestMakeVoid).Pick(language_)));
        QAction* chosen = menu.exec(table_->viewport()->mapToGlobal(at));
        if (chosen == compare) emit RowAsComparison(row);
        if (chosen == toggle) emit RowVoidToggled(row);
    });
}

void ContestDock::Show(const ContestView& view, Language languageIndex) {
    language_ = languageIndex;
    const std::string name = !view.folder                ? std::string()
                             : view.folder->name.empty() ? view.folder->path
                                                         : view.folder->name;
    setWindowTitle(Q(text::ContestPanelTitle.Pick(languageIndex) + name));
    roundLabel_->setText(Q(text::ContestRound.Pick(languageIndex)));
    {
        const QSignalBlocker quiet(round_);
        round_->setValue(view.round);
    }
    const std::vector<const contest::RowColumn*> columns = PanelColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto* header = new QTableWidgetItem(Q(columns[c]->heading.Pick(languageIndex)));
        header->setData(kKeyRole, Q(std::string(columns[c]->key)));
        table_->setHorizontalHeaderItem(static_cast<int>(c), header);
    }

    table_->setSortingEnabled(false);
    table_->setRowCount(static_cast<int>(view.rows.size()));
    for (std::size_t i = 0; i < view.rows.size(); ++i)
        for (std::size_t c = 0; c < columns.size(); ++c)
            table_->setItem(static_cast<int>(i), static_cast<int>(c),
                            Cell(*columns[c], view.rows[i], static_cast<int>(i), languageIndex));
    table_->setSortingEnabled(true);
}

int ContestDock::ColumnOf(std::string_view key) const {
    for (int c = 0; c < table_->columnCount(); ++c) {
        const QTableWidgetItem* header = table_->horizontalHeaderItem(c);
        if (header != nullptr && header->data(kKeyRole).toString() == Q(std::string(key))) return c;
    }
    return -1;
}

} // namespace alt::ui
