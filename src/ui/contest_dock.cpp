#include "ui/contest_dock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "contest/table_csv.h"
#include "core/texts.h"

namespace alt::ui {

namespace {

constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kSortRole = Qt::UserRole + 3;

// Sorts by its key (numbers as numbers), not by the text it shows.
class SortedCell : public QTableWidgetItem {
  public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        return QVariant::compare(data(kSortRole), other.data(kSortRole)) == QPartialOrdering::Less;
    }
};

// A cell showing `text`, sorting by `sortKey`, and remembering which row of the view it shows.
QTableWidgetItem* Cell(const QString& text, const QVariant& sortKey, int row) {
    auto* item = new SortedCell(text);
    item->setData(kSortRole, sortKey);
    item->setData(kRowRole, row);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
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
    table_->setColumnCount(static_cast<int>(text::ContestColumns.size()));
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
        const bool voided = table_->item(item->row(), 8)->data(Qt::UserRole + 2).toBool();
        QMenu menu(this);
        QAction* compare = menu.addAction(Q(text::ContestShowAsComparison.Pick(language_)));
        QAction* toggle =
            menu.addAction(Q((voided ? text::ContestMakeValid : text::ContestMakeVoid).Pick(language_)));
        QAction* chosen = menu.exec(table_->viewport()->mapToGlobal(at));
        if (chosen == compare) emit RowAsComparison(row);
        if (chosen == toggle) emit RowVoidToggled(row);
    });
}

void ContestDock::Show(const ContestView& view, int languageIndex) {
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
    QStringList headers;
    for (const TextPair& column : text::ContestColumns)
        headers << Q(column.Pick(languageIndex));
    table_->setHorizontalHeaderLabels(headers);

    table_->setSortingEnabled(false);
    table_->setRowCount(static_cast<int>(view.rows.size()));
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const contest::Row& r = view.rows[i];
        const int row = static_cast<int>(i);
        const auto height = [](const std::optional<double>& m) { return m ? QVariant(*m) : QVariant(-1e9); };
        table_->setItem(row, 0, Cell(QString::number(r.round), r.round, row));
        table_->setItem(row, 1, Cell(QString::number(r.competitor), r.competitor, row));
        table_->setItem(row, 2, Cell(QString::number(r.serial), r.serial, row));
        table_->setItem(row, 3, Cell(Q(contest::HeightText(r.rawMaxM)), height(r.rawMaxM), row));
        auto* apex = Cell(Q(contest::HeightText(r.apexM)), height(r.apexM), row);
        // Doubtful as the maximum field shows it: yellow.
        if (r.IsDoubtful()) apex->setBackground(QColor(Qt::yellow));
        table_->setItem(row, 4, apex);
        table_->setItem(row, 5, Cell(QString::number(r.confidence), r.confidence, row));
        table_->setItem(row, 6, Cell(Q(r.readAt), Q(r.readAt), row));
        table_->setItem(row, 7, Cell(Q(r.file), Q(r.file), row));
        QString mark;
        if (!r.IsFlight()) {
            mark = Q(contest::ProblemText(r.problem).Pick(languageIndex));
        } else if (r.voided) {
            mark = Q(text::ContestVoid.Pick(languageIndex));
            if (!r.voidReason.empty()) mark += QStringLiteral(": ") + Q(r.voidReason);
        }
        auto* voidCell = Cell(mark, mark, row);
        voidCell->setData(Qt::UserRole + 2, r.voided);
        if (!r.IsFlight()) voidCell->setForeground(QColor(Qt::red));
        table_->setItem(row, 8, voidCell);
    }
    table_->setSortingEnabled(true);
}

} // namespace alt::ui
