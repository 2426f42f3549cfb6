#include "ui/chart_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <qcustomplot.h>

#include "core/format.h"

namespace alt::ui {

namespace {

// A drag shorter than this (pixels) is a click, not a zoom.
constexpr int kMinimumDragPixels = 4;
// A press and release at most this far apart (Manhattan, pixels) is a click.
constexpr int kMaximumClickMove = 3;

QColor ToColor(Rgb rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Axis labels in the chart's number patterns ("#,##0.# " on the left, "#,##0.##" on the right).
class PatternTicker : public QCPAxisTicker {
  public:
    PatternTicker(int maxDecimals, QString suffix) : maxDecimals_(maxDecimals), suffix_(std::move(suffix)) {}

  protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        if (std::abs(tick) < 1e-9) tick = 0.0;
        return QString::fromStdString(FormatMark(tick, maxDecimals_)) + suffix_;
    }

  private:
    int maxDecimals_;
    QString suffix_;
};

struct Range {
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
    bool Valid() const { return min <= max; }
};

Range DataRange(const ChartModel& model, AxisSide side) {
    Range r;
    for (const ChartSeries& s : model.series) {
        if (!s.active || s.axis != side) continue;
        for (double v : s.values) {
            r.min = std::min(r.min, v);
            r.max = std::max(r.max, v);
        }
    }
    return r;
}

QCPRange ValueRange(const ChartAxis& axis, const Range& data) {
    double lo = axis.minimum;
    double hi = axis.maximum;
    if (data.Valid()) {
        if (axis.automatic || axis.automaticMinimum) lo = data.min;
        if (axis.automatic || axis.automaticMaximum) hi = data.max;
    }
    if (!(hi > lo)) hi = lo + 1.0;
    return QCPRange(lo, hi);
}

} // namespace

// Value marks: each point's value in a small box above it, for the series whose marks are on. Only
// the points inside the visible range are drawn, and a mark that would overlap the previous one of
// its series is left out, so that a long flight stays readable and fast.
class ValueMarksLayer : public QCPLayerable {
  public:
    explicit ValueMarksLayer(QCustomPlot* plot) : QCPLayerable(plot, QStringLiteral("overlay")) {}

    struct MarkedSeries {
        QCPGraph* graph;
        std::vector<double> values;
        int maxDecimals;
        int minDecimals;
    };
    std::vector<MarkedSeries> series;

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        applyAntialiasingHint(painter, false, QCP::aeOther);
    }
    void draw(QCPPainter* painter) override {
        QCPAxisRect* rect = mParentPlot->axisRect();
        painter->setClipRect(rect->rect());
        const QFontMetrics metrics(painter->font());
        for (const MarkedSeries& s : series) {
            if (!s.graph->visible() || s.values.empty()) continue;
            QCPAxis* x = s.graph->keyAxis();
            QCPAxis* y = s.graph->valueAxis();
            const int first = std::max(0, static_cast<int>(std::floor(x->range().lower)));
            const int last = std::min(static_cast<int>(s.values.size()) - 1,
                                      static_cast<int>(std::ceil(x->range().upper)));
            double nextFreeX = std::numeric_limits<double>::lowest();
            for (int i = first; i <= last; ++i) {
                const double px = x->coordToPixel(i);
                if (px < nextFreeX) continue; // cheap test first: most points of a long flight go here
                const QString text = QString::fromStdString(
                    FormatMark(s.values[static_cast<std::size_t>(i)], s.maxDecimals, s.minDecimals));
                const int w = metrics.horizontalAdvance(text) + 6;
                if (px - w / 2.0 < nextFreeX) continue;
                const double py = y->coordToPixel(s.values[static_cast<std::size_t>(i)]);
                const QRectF box(px - w / 2.0, py - metrics.height() - 8, w, metrics.height() + 2);
                painter->setPen(QPen(Qt::gray));
                painter->setBrush(QColor(255, 255, 225));
                painter->drawRect(box);
                painter->setPen(QPen(Qt::black));
                painter->drawText(box, Qt::AlignCenter, text);
                nextFreeX = px + w / 2.0 + 2;
            }
        }
    }
};

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("Chart1Plot"));
    plot_->setNoAntialiasingOnDrag(true);
    plot_->setPlottingHints(QCP::phCacheLabels | QCP::phFastPolylines);
    plot_->setAntialiasedElements(QCP::aeNone);
    plot_->setNotAntialiasedElements(QCP::aePlottables | QCP::aeGrid | QCP::aeSubGrid);

    for (int i = 0; i < 6; ++i) {
        QCPAxis* valueAxis = plot_->yAxis;
        plot_->addGraph(plot_->xAxis, valueAxis);
    }
    plot_->graph(1)->setValueAxis(plot_->yAxis2);
    for (int i = 0; i < plot_->graphCount(); ++i) {
        plot_->graph(i)->setAntialiased(false);
        plot_->graph(i)->setAdaptiveSampling(true);
    }

    plot_->xAxis2->setVisible(false);
    plot_->yAxis2->setVisible(true);
    plot_->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new PatternTicker(1, QStringLiteral(" "))));
    plot_->yAxis2->setTicker(QSharedPointer<QCPAxisTicker>(new PatternTicker(2, QString())));
    QSharedPointer<QCPAxisTickerText> timeTicker(new QCPAxisTickerText);
    timeTicker->setSubTickCount(0);
    plot_->xAxis->setTicker(timeTicker);
    plot_->xAxis->setTickLabelRotation(-90);
    plot_->xAxis->setSubTicks(true);
    plot_->axisRect()->setBackground(Qt::white);

    plot_->legend->setVisible(true);
    plot_->legend->setBrush(QColor(255, 255, 255, 230));
    plot_->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);

    title_ =
        new QCPTextElement(plot_, QString(), QFont(font().family(), font().pointSize() + 1, QFont::Bold));
    title_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
    title_->setTextColor(Qt::black);
    plot_->plotLayout()->insertRow(0);
    plot_->plotLayout()->addElement(0, 0, title_);

    marks_ = new ValueMarksLayer(plot_);

    plot_->setSelectionRectMode(QCP::srmCustom);
    connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent* event) { OnSelectionAccepted(rect, event); });
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) {
        ClearViewZoom();
        emit ZoomUndone();
    });
    plot_->installEventFilter(this);

    auto makeLabel = [this](const char* name, const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->adjustSize();
        label->raise();
        return label;
    };
    label6_ = makeLabel("Label6", "[m]");
    label2_ = makeLabel("Label2", "[sek]");
    label4_ = makeLabel("Label4", "dh/dt");
}

ChartView::~ChartView() {
    delete marks_;
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    plot_->setGeometry(rect());
}

QLabel* ChartView::UnitLabel(const char* objectName) const {
    return findChild<QLabel*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
}

bool ChartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_) {
        // Clicks are told apart from zoom drags here: with the zoom rectangle on, the plot itself
        // reports no clicks on curves or the legend.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton) {
                if (event->type() == QEvent::MouseButtonPress) {
                    clickStart_ = me->pos();
                } else if ((me->pos() - clickStart_).manhattanLength() <= kMaximumClickMove) {
                    OnClick(me->pos());
                }
            }
        }
        // The right mouse button pans, as in the charting component the system was built with.
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton) {
                panning_ = true;
                panLast_ = me->pos();
                return true;
            }
        } else if (event->type() == QEvent::MouseMove && panning_) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint delta = me->pos() - panLast_;
            panLast_ = me->pos();
            auto shift = [](QCPAxis* axis, int pixels) {
                const double d = axis->pixelToCoord(0) - axis->pixelToCoord(pixels);
                axis->setRange(axis->range().lower + d, axis->range().upper + d);
            };
            shift(plot_->xAxis, delta.x());
            shift(plot_->yAxis, delta.y());
            shift(plot_->yAxis2, delta.y());
            valueZoomed_ = true;
            leftZoomMin_ = plot_->yAxis->range().lower;
            leftZoomMax_ = plot_->yAxis->range().upper;
            rightZoomMin_ = plot_->yAxis2->range().lower;
            rightZoomMax_ = plot_->yAxis2->range().upper;
            plot_->replot(QCustomPlot::rpQueuedReplot);
            return true;
        } else if (event->type() == QEvent::MouseButtonRelease && panning_) {
            panning_ = false;
            emit Panned(plot_->xAxis->range().lower, plot_->xAxis->range().upper);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChartView::OnSelectionAccepted(const QRect& rect, QMouseEvent*) {
    DragRectangle(rect.topLeft(), rect.bottomRight());
}

void ChartView::DragRectangle(QPoint from, QPoint to) {
    const int dx = to.x() - from.x();
    if (std::abs(dx) < kMinimumDragPixels) return;
    if (dx < 0) {
        ClearViewZoom();
        emit ZoomUndone();
        return;
    }
    auto range = [](QCPAxis* axis, int a, int b) {
        const double u = axis->pixelToCoord(a);
        const double v = axis->pixelToCoord(b);
        return QCPRange(std::min(u, v), std::max(u, v));
    };
    if (std::abs(to.y() - from.y()) >= kMinimumDragPixels) {
        const QCPRange left = range(plot_->yAxis, from.y(), to.y());
        const QCPRange right = range(plot_->yAxis2, from.y(), to.y());
        valueZoomed_ = true;
        leftZoomMin_ = left.lower;
        leftZoomMax_ = left.upper;
        rightZoomMin_ = right.lower;
        rightZoomMax_ = right.upper;
    }
    const QCPRange bottom = range(plot_->xAxis, from.x(), to.x());
    emit Zoomed(bottom.lower, bottom.upper);
}

void ChartView::OnClick(QPoint at) {
    if (plot_->legend->visible() && plot_->legend->outerRect().contains(at)) {
        emit LegendClicked();
        return;
    }
    // The curve nearest to the click within the plot's tolerance.
    if (QCPAbstractPlottable* plottable = plot_->plottableAt(at, false)) OnPlottableClick(plottable);
}

void ChartView::OnPlottableClick(QCPAbstractPlottable* plottable) {
    for (int i = 0; i < plot_->graphCount(); ++i) {
        if (plot_->graph(i) == plottable) {
            emit SeriesClicked(i + 1);
            return;
        }
    }
}

void ChartView::ClearViewZoom() {
    valueZoomed_ = false;
}

void ChartView::Show(const ChartModel& model) {
    if (model.zoomUndoneAt != shownZoomUndo_) {
        shownZoomUndo_ = model.zoomUndoneAt;
        valueZoomed_ = false;
    }
    if (model.bottom.automatic) valueZoomed_ = false;

    for (std::size_t i = 0; i < model.series.size(); ++i) {
        const ChartSeries& s = model.series[i];
        if (shownValues_[i] != s.values) {
            shownValues_[i] = s.values;
            QVector<QCPGraphData> data(static_cast<int>(s.values.size()));
            for (int k = 0; k < data.size(); ++k) {
                data[k].key = k;
                data[k].value = s.values[static_cast<std::size_t>(k)];
            }
            plot_->graph(static_cast<int>(i))->data()->set(data, true);
        }
    }
    // The bottom axis shows the labels of the current flight's curve, else of the comparison curve.
    const ChartSeries& labelled = model.Series(1).Count() > 0 ? model.Series(1) : model.Series(3);
    ApplyBottomLabels(labelled);
    ApplySeriesLook(model);
    ApplyTitle(model);
    plot_->setBackground(QBrush(ToColor(model.background)));

    auto* ticker = static_cast<QCPAxisTickerText*>(plot_->xAxis->ticker().data());
    ticker->setSubTickCount(std::max(0, model.bottom.minorTickCount));
    plot_->xAxis->grid()->setSubGridVisible(model.bottom.minorGridVisible);
    ApplyRanges(model);

    marks_->series.clear();
    if (model.Series(1).marksVisible)
        marks_->series.push_back({plot_->graph(0), model.Series(1).values, 2, 0});
    if (model.Series(3).marksVisible)
        marks_->series.push_back({plot_->graph(2), model.Series(3).values, 3, 0});

    plot_->replot();
}

void ChartView::ApplyBottomLabels(const ChartSeries& labelled) {
    if (labelled.labels == shownLabels_) return;
    shownLabels_ = labelled.labels;
    QMap<double, QString> ticks;
    for (std::size_t k = 0; k < labelled.labels.size(); ++k) {
        if (!labelled.labels[k].empty())
            ticks.insert(static_cast<double>(k), QString::fromStdString(labelled.labels[k]));
    }
    auto* ticker = static_cast<QCPAxisTickerText*>(plot_->xAxis->ticker().data());
    ticker->setTicks(ticks);
}

void ChartView::ApplySeriesLook(const ChartModel& model) {
    for (int i = 0; i < 6; ++i) {
        const ChartSeries& s = model.series[static_cast<std::size_t>(i)];
        QCPGraph* graph = plot_->graph(i);
        // Curves keep their design width; without antialiasing a 2-pixel pen costs little more than a
        // 1-pixel one even on a 35000-point flight (bench_ui), while antialiasing would dominate.
        const int width = std::max(1, s.width);
        QPen pen(ToColor(s.color), width, s.dashed ? Qt::DashLine : Qt::SolidLine);
        graph->setPen(pen);
        graph->setName(QString::fromStdString(s.title));
        graph->setVisible(s.active);
        // Empty curves stay out of the legend, so it names only what is drawn.
        const bool inLegend = s.active && s.inLegend && s.Count() > 0;
        if (inLegend && !plot_->legend->hasItemWithPlottable(graph)) {
            graph->addToLegend();
        } else if (!inLegend && plot_->legend->hasItemWithPlottable(graph)) {
            graph->removeFromLegend();
        }
    }
    // Keep the legend in series order.
    QList<QCPGraph*> shown;
    for (int i = 0; i < 6; ++i)
        if (plot_->legend->hasItemWithPlottable(plot_->graph(i))) shown.append(plot_->graph(i));
    bool ordered = true;
    for (int i = 0; i < shown.size(); ++i)
        if (plot_->legend->itemWithPlottable(shown[i]) != plot_->legend->item(i)) ordered = false;
    if (!ordered) {
        plot_->legend->clearItems();
        for (QCPGraph* graph : shown)
            graph->addToLegend();
    }
}

void ChartView::ApplyTitle(const ChartModel& model) {
    if (model.titleLines == shownTitle_) return;
    shownTitle_ = model.titleLines;
    QStringList lines;
    for (const std::string& line : model.titleLines)
        lines << QString::fromStdString(line);
    title_->setText(lines.join(QLatin1Char('\n')));
}

void ChartView::ApplyRanges(const ChartModel& model) {
    if (model.bottom.automatic) {
        int points = 0;
        for (const ChartSeries& s : model.series)
            if (s.active) points = std::max(points, s.Count());
        plot_->xAxis->setRange(0, std::max(1, points - 1));
    } else {
        plot_->xAxis->setRange(model.bottom.minimum, model.bottom.maximum);
    }
    if (valueZoomed_) {
        plot_->yAxis->setRange(leftZoomMin_, leftZoomMax_);
        plot_->yAxis2->setRange(rightZoomMin_, rightZoomMax_);
    } else {
        plot_->yAxis->setRange(ValueRange(model.left, DataRange(model, AxisSide::Left)));
        plot_->yAxis2->setRange(ValueRange(model.right, DataRange(model, AxisSide::Right)));
    }
}

ChartGeometry ChartView::Geometry() const {
    ChartGeometry g;
    g.windowExists = true;
    g.chartWidth = width();
    g.plotAreaWidth = plot_->axisRect()->width();
    g.labelTextWidth = QFontMetrics(plot_->xAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("888"));
    return g;
}

QImage ChartView::Picture() {
    plot_->replot();
    return plot_->toPixmap(width(), height()).toImage();
}

void ChartView::Render(QCPPainter* painter, int width, int height) {
    plot_->toPainter(painter, width, height);
}

double ChartView::BottomMin() const {
    return plot_->xAxis->range().lower;
}
double ChartView::BottomMax() const {
    return plot_->xAxis->range().upper;
}
double ChartView::LeftMin() const {
    return plot_->yAxis->range().lower;
}
double ChartView::LeftMax() const {
    return plot_->yAxis->range().upper;
}

QPoint ChartView::PixelOf(int oneBased, int index) const {
    QCPGraph* graph = plot_->graph(oneBased - 1);
    auto it = graph->data()->at(index);
    return QPoint(static_cast<int>(graph->keyAxis()->coordToPixel(it->key)),
                  static_cast<int>(graph->valueAxis()->coordToPixel(it->value)));
}

} // namespace alt::ui
