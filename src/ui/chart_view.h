#pragma once
// Chart1: draws the toolkit-neutral chart model with QCustomPlot and turns the user's gestures on it
// (zoom rectangle, undo zoom, pan, legend and curve clicks) into signals for the window's handlers.
#include <QImage>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/logic/chart_model.h"

class QCustomPlot;
class QCPAbstractPlottable;
class QCPAbstractLegendItem;
class QCPLegend;
class QCPTextElement;
class QCPPainter;
class QLabel;
class QMouseEvent;

namespace alt::ui {

class ValueMarksLayer;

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
    QImage Picture();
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

  signals:
    void Zoomed(double bottomMin, double bottomMax);
    void ZoomUndone();
    void Panned(double bottomMin, double bottomMax);
    void LegendClicked();
    void SeriesClicked(int oneBasedSeries);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void OnSelectionAccepted(const QRect& rect, QMouseEvent* event);
    void OnClick(QPoint at);
    void OnPlottableClick(QCPAbstractPlottable* plottable);
    void ApplyRanges(const ChartModel& model);
    void ApplySeriesLook(const ChartModel& model);
    void ApplyBottomLabels(const ChartSeries& labelled);
    void ApplyTitle(const ChartModel& model);
    void ClearViewZoom();

    QCustomPlot* plot_ = nullptr;
    QCPTextElement* title_ = nullptr;
    ValueMarksLayer* marks_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label4_ = nullptr;

    // What was last copied into the plot, to skip unchanged series.
    std::array<std::vector<double>, 6> shownValues_;
    std::vector<std::string> shownLabels_;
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
