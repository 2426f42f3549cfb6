#pragma once
// The contest panel's rows as a table model: one row per flight of the contest folder, one column per
// row column meant for the window. A new reading of the folder changes only the rows that differ, so
// a command that leaves the contest alone costs the panel nothing, and a void mark or an added flight
// touches one row, not the whole table.
#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <string_view>
#include <vector>

#include "contest/flight_row.h"
#include "contest/row_columns.h"
#include "core/language.h"

namespace alt::ui {

class ContestTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Beside the display, background and foreground roles every cell answers these.
    static constexpr int kRowRole = Qt::UserRole + 1;     // the index into the rows given to Show
    static constexpr int kVoidedRole = Qt::UserRole + 2;  // the row's void mark
    static constexpr int kSortRole = Qt::UserRole + 3;    // numbers as numbers, texts as shown
    static constexpr int kHasFileRole = Qt::UserRole + 5; // a flight file (not a result entered by hand)
    static constexpr int kKeyRole = Qt::UserRole + 4;     // on a heading: the column's key

    explicit ContestTableModel(QObject* parent);

    // Takes the folder's rows in the language; rows equal to the ones shown stay untouched.
    void Show(const std::vector<contest::Row>& rows, Language language);
    // The column showing the row column with this key; -1 when it is not shown.
    int ColumnOf(std::string_view key) const;
    // The row shown at this index of the model (not of a sorted view); nothing past the end.
    const contest::Row* RowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    struct Cell {
        QString text;
        QVariant sortKey;
        contest::Emphasis emphasis = contest::Emphasis::None;
        QString tip; // empty: the text
    };
    struct ShownRow {
        contest::Row row;
        std::vector<Cell> cells;
    };
    ShownRow Shown(const contest::Row& row) const;

    std::vector<const contest::RowColumn*> columns_;
    std::vector<ShownRow> rows_;
    Language language_ = Language::Polish;
};

} // namespace alt::ui
