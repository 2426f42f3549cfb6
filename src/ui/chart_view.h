#pragma once
// Chart1: draws the toolkit-neutral chart model with QCustomPlot and turns the user's gestures on it
// (zoom rectangle, undo zoom, pan, legend and curve clicks) into signals for the window's handlers.
#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/chart_analysis.h"
#include "ui/logic/chart_model.h"
#include "ui/logic/chart_navigation.h"

class QCustomPlot;
class QCPAbstractPlottable;
class QCPAbstractLegendItem;
class QCPLegend;
class QCPTextElement;
class QCPPainter;
class QLabel;
class QPainter;
class QMouseEvent;
class QWheelEvent;
class QKeyEvent;

namespace alt::ui {

class ValueMarksLayer;
class AnalysisLayer;
class ReadOutLayer;

class ChartView : public QWidget {
    Q_OBJECT
  public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    // Redraws the chart from the model; series data are copied only when they changed.
    void Show(const ChartModel& model);

    // The numbers time-axis labelling needs: chart width, plotting-area width, "888" label width.
    ChartGeometry Geometry() const;

    // The chart as a picture of its size on screen.
    QImage Picture(int scale = 1);
    // Draws the whole chart into `width` x `height` pixels of `painter`.
    void Render(QCPPainter* painter, int width, int height);

    // The visible ranges (for tests and the pan/zoom code).
    double BottomMin() const;
    double BottomMax() const;
    double LeftMin() const;
    double LeftMax() const;

    // Zoom to the pixel rectangle from `from` to `to` as a drag would: left to right zooms, right to
    // left undoes the zoom.
    void DragRectangle(QPoint from, QPoint to);
    // Point of series `oneBased` at index `index`, in widget pixels (for clicks in tests).
    QPoint PixelOf(int oneBased, int index) const;

    QCustomPlot* Plot() const { return plot_; }
    QLabel* UnitLabel(const char* objectName) const;

    // The read-out for the pointer at widget pixel `at` (empty outside the plot), as the status bar
    // shows it; also drawn beside the pointer.
    QString ReadOutAt(QPoint at);
    // Time-axis position of a widget pixel column, and the pixel of a time-axis position and altitude.
    double XAt(int pixelX) const;
    QPoint PixelAt(double x, double metres) const;
    double RightMin() const;
    double RightMax() const;
    // Earlier zooms that Backspace can go back to.
    std::size_t ZoomHistorySize() const { return history_.Size(); }

  signals:
    void Zoomed(double bottomMin, double bottomMax);
    void ZoomUndone();
    void Panned(double bottomMin, double bottomMax);
    void LegendClicked();
    void SeriesClicked(int oneBasedSeries);
    // Shift+click places cursor A (0), Shift+right-click cursor B (1); Esc clears both.
    void CursorPlaced(int which, double x);
    void CursorsCleared();
    // The read-out under the pointer changed (empty when the pointer left the plot).
    void ReadOutChanged(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void OnSelectionAccepted(const QRect& rect, QMouseEvent* event);
    void OnClick(QPoint at);
    void OnPlottableClick(QCPAbstractPlottable* plottable);
    void ApplyRanges(const ChartModel& model);
    void ApplySeriesLook(const ChartModel& model);
    void ApplyBottomLabels(const ChartSeries& labelled, double reach);
    void ApplyTitle(const ChartModel& model);
    void ClearViewZoom();
    void OnWheel(QWheelEvent* event);
    bool OnKey(QKeyEvent* key);
    // Zooms the time axis to [lo, hi] as a gesture does, remembering the span before it.
    void ZoomBottomTo(double lo, double hi, bool continuesLast = false);
    void ZoomLeftTo(double lo, double hi);
    void GoBack();
    void UndoWholeZoom();
    void ShowReadOut(QPoint at);
    // The unit labels ([m], [sek], dh/dt) onto a picture or a page of `width` x `height`.
    void DrawUnitLabels(QPainter& painter, int width, int height) const;

    QCustomPlot* plot_ = nullptr;
    QCPTextElement* title_ = nullptr;
    ValueMarksLayer* marks_ = nullptr;
    AnalysisLayer* analysis_ = nullptr;
    ReadOutLayer* readOut_ = nullptr;
    ChartOverlays overlays_;
    bool bottomAutomatic_ = true;
    ZoomHistory history_;
    qint64 lastWheelAt_ = -1000000;
    QLabel* label6_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label4_ = nullptr;

    // What was last copied into the plot, to skip unchanged series.
    std::array<std::vector<double>, 6> shownValues_;
    std::array<analysis::TimeMapping, 6> shownMaps_;
    std::vector<std::string> shownLabels_;
    double shownReach_ = 0;
    std::vector<std::string> shownTitle_;
    unsigned shownZoomUndo_ = 0;

    // Zoom of the value axes, which only the view knows (the model keeps the bottom range).
    bool valueZoomed_ = false;
    double leftZoomMin_ = 0, leftZoomMax_ = 0, rightZoomMin_ = 0, rightZoomMax_ = 0;

    QPoint clickStart_;
    bool panning_ = false;
    QPoint panLast_;
};

} // namespace alt::ui
