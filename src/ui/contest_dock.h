#pragma once
// The contest panel beside the chart: the round a download is saved under and one row per flight
// of the contest folder, sortable. A click shows the flight; the context menu offers what applies to
// the row (show as comparison, void or valid again, the judge's other words, the evidence sheet, or a
// manual result's correction and withdrawal); the window runs those commands.
#include <QDockWidget>
#include <string_view>

#include "core/language.h"
#include "ui/logic/window_model.h"

class QLabel;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

namespace alt::ui {

class ContestTableModel;

class ContestDock : public QDockWidget {
    Q_OBJECT
  public:
    explicit ContestDock(QWidget* parent);
    // Shows the view; only what changed since the last call is redrawn.
    void Show(const ContestView& view, Language languageIndex);
    // The table's column showing the row column with this key; -1 when it is not shown.
    int ColumnOf(std::string_view key) const;

  signals:
    void RoundChanged(int round);
    void RowClicked(int row); // indexes into ContestView::rows, whatever the sorting
    void RowAsComparison(int row);
    void RowVoidToggled(int row);
    void RowCommandChosen(int row, int command); // a RowCommand: a status, a correction, an acceptance
    void RowEvidenceSheet(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Each column as wide as its values, the long texts (name, status, marks) within a bound, so that on a
    // laptop's screen the round's value, status and marks show without scrolling.
    void FitColumns();
    // When the panel is too narrow for those columns (larger fonts, a narrower window), the free texts
    // give way, each down to a few letters, until the marks end within the view.
    void KeepKeyColumnsInView();
    QLabel* roundLabel_;
    QSpinBox* round_;
    ContestTableModel* rows_;
    QSortFilterProxyModel* sorted_;
    QTableView* table_;
    Language language_ = Language::Polish;
    std::string title_;
    int fittedRows_ = -1;
};

} // namespace alt::ui
