/*
 * Keeps the rows of a contest folder next to their ready-made cells and serves both to Qt views.
 * Show() compares the incoming rows with the held ones and turns those that differ into cells
 * through Shown(), so data() only looks up what is already computed. The columns are picked once
 * in the constructor, and a row's cells lie in that same order, which lets data() index them by
 * column. Cell texts depend on language_, so a language change rebuilds the held rows before the
 * comparison starts.
 */
#include "ui/contest_table_model.h"

#include <QColor>
#include <algorithm>
#include <variant>

#include "core/texts.h"

namespace alt::ui {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr TextPair kRoundShort{TextId::ContestTableModelRoundShort};
constexpr TextPair kCompetitorShort{TextId::ContestTableModelCompetitorShort};
constexpr TextPair kValueShort{TextId::ContestTableModelValueShort};
constexpr TextPair kConfidenceShort{TextId::ContestTableModelConfidenceShort};
constexpr TextPair kNameShort{TextId::ContestTableModelNameShort};
constexpr TextPair kClassShort{TextId::ContestTableModelClassShort};
constexpr TextPair kRobustShort{TextId::ContestTableModelRobustShort};

// The keys must match RowColumn::key exactly: for one not listed here headerData() falls back to
// the column's full heading.
const TextPair* CompactHeading(std::string_view key) {
    if (key == "round") return &kRoundShort;
    if (key == "competitor") return &kCompetitorShort;
    if (key == "value") return &kValueShort;
    if (key == "confidence") return &kConfidenceShort;
    if (key == "name") return &kNameShort;
    if (key == "class") return &kClassShort;
    if (key == "robust_apex") return &kRobustShort;
    return nullptr;
}

// A number stays a double, so 9 sorts before 10; as text "10" would come before "9". Anything else
// must be a string, since std::get throws on another alternative.
QVariant SortKey(const contest::SortValue& value) {
    if (const double* number = std::get_if<double>(&value)) return *number;
    return Q(std::get<std::string>(value));
}

} // namespace

ContestTableModel::ContestTableModel(QObject* parent) : QAbstractTableModel(parent) {
    // Only addresses are kept, so the table behind RowColumns() has to outlive the model.
    for (const contest::RowColumn& column : contest::RowColumns())
        if (column.In(contest::kInWindow)) columns_.push_back(&column);
}

ContestTableModel::ShownRow ContestTableModel::Shown(const contest::Row& row) const {
    ShownRow shown{row, {}};
    shown.cells.reserve(columns_.size());
    for (const contest::RowColumn* column : columns_)
        shown.cells.push_back({Q(contest::ShownText(*column, row, language_)),
                               SortKey(contest::CellSortValue(*column, row, language_)),
                               contest::CellEmphasis(*column, row),
                               column->tip ? Q(column->tip(row, language_)) : QString()});
    return shown;
}

void ContestTableModel::Show(const std::vector<contest::Row>& rows, Language language) {
    const int lastColumn = static_cast<int>(columns_.size()) - 1;
    if (language != language_) {
        language_ = language;
        // Rebuilt from the model's own copies, not from the new rows: the views still count the
        // old rows here and learn of added or removed ones only below.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            rows_[i] = Shown(rows_[i].row);
        emit headerDataChanged(Qt::Horizontal, 0, lastColumn);
        // With no rows the last index would be -1, which is no valid range to announce.
        if (!rows_.empty())
            emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, lastColumn));
    }
    // The rows that differ lie between an equal beginning and an equal end: those are changed in place,
    // and what one side has more of is removed or inserted there.
    const std::size_t oldCount = rows_.size(), newCount = rows.size();
    std::size_t head = 0;
    while (head < oldCount && head < newCount && rows_[head].row == rows[head])
        ++head;
    // The end may only claim rows the beginning has left over, or one row would count twice. Old
    // A, new A A: head is 1, the old side has nothing left, tail stays 0 and one row is inserted
    // at 1.
    std::size_t tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           rows_[oldCount - 1 - tail].row == rows[newCount - 1 - tail])
        ++tail;
    const std::size_t oldMiddle = oldCount - head - tail, newMiddle = newCount - head - tail;
    // Old A B C D, new A X D: head 1, tail 1, middles 2 and 1, so changed is 1. Row 1 becomes X in
    // place and row 2 is removed.
    const std::size_t changed = std::min(oldMiddle, newMiddle);
    for (std::size_t i = head; i < head + changed; ++i)
        rows_[i] = Shown(rows[i]);
    if (changed > 0)
        emit dataChanged(index(static_cast<int>(head), 0),
                         index(static_cast<int>(head + changed) - 1, lastColumn));
    const int from = static_cast<int>(head + changed);
    if (oldMiddle > newMiddle) {
        // Qt takes the last row inclusively, hence the -1, while erase() takes the end past it.
        // The vector may change only between the begin and end calls, or views and proxies hold
        // indexes that no longer fit.
        beginRemoveRows({}, from, static_cast<int>(head + oldMiddle) - 1);
        rows_.erase(rows_.begin() + from, rows_.begin() + static_cast<std::ptrdiff_t>(head + oldMiddle));
        endRemoveRows();
    } else if (newMiddle > oldMiddle) {
        beginInsertRows({}, from, static_cast<int>(head + newMiddle) - 1);
        // Built aside and moved in with a single insert, so the rows behind are shifted once.
        std::vector<ShownRow> added;
        added.reserve(newMiddle - changed);
        for (std::size_t i = head + changed; i < head + newMiddle; ++i)
            added.push_back(Shown(rows[i]));
        rows_.insert(rows_.begin() + from, std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
        endInsertRows();
    }
}

int ContestTableModel::ColumnOf(std::string_view key) const {
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c]->key == key) return static_cast<int>(c);
    return -1;
}

// The pointer leads into rows_, so it holds only until the next Show().
const contest::Row* ContestTableModel::RowAt(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return &rows_[static_cast<std::size_t>(row)].row;
}

// A cell has no children, so under a valid parent a flat table reports no rows.
int ContestTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ContestTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ContestTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const ShownRow& shown = rows_[static_cast<std::size_t>(index.row())];
    const Cell& cell = shown.cells[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ToolTipRole:
        // Without a tip of its own a cell repeats its text, so one cut off by a narrow column can
        // still be read; an empty cell gives an invalid value and no tip appears.
        if (!cell.tip.isEmpty()) return cell.tip;
        return cell.text.isEmpty() ? QVariant() : QVariant(cell.text);
    case kSortRole:
        return cell.sortKey;
    // A sorting proxy passes this role on to the source model, so a sorted view gets the index
    // into the rows as given, not its own position.
    case kRowRole:
        return index.row();
    case kVoidedRole:
        return shown.row.voided;
    case kHasFileRole:
        return !shown.row.path.empty();
    case Qt::BackgroundRole:
        // An invalid QVariant leaves the view's own colour.
        return cell.emphasis == contest::Emphasis::Doubtful ? QVariant(QColor(Qt::yellow)) : QVariant();
    case Qt::ForegroundRole:
        return cell.emphasis == contest::Emphasis::Problem ? QVariant(QColor(Qt::red)) : QVariant();
    default:
        return {};
    }
}

QVariant ContestTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const contest::RowColumn& column = *columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) {
        // Narrow headings where the column holds short values; the full one is its tip.
        if (const TextPair* compact = CompactHeading(column.key)) return Q(compact->Pick(language_));
        return Q(column.heading.Pick(language_));
    }
    if (role == Qt::ToolTipRole) return Q(column.heading.Pick(language_));
    if (role == kKeyRole) return Q(std::string(column.key));
    return {};
}

Qt::ItemFlags ContestTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace alt::ui
