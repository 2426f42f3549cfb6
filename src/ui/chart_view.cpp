/*
 * Draws the flight chart on a QCustomPlot and turns mouse and key input into zooms, pans, clicks
 * and cursor placements. Show takes a whole ChartModel, refills the curves that changed, then sets
 * labels, look, title and axis ranges and redraws. A horizontal zoom is only emitted as a signal
 * and takes effect when Show brings a model with the new bottom range, while value-axis zooms are
 * kept here in valueZoomed_ and the four stored limits. Three extra layers paint value marks,
 * analysis overlays and the pointer's read-out over the curves, each placing its boxes clear of
 * the legend.
 */
#include "ui/chart_view.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <qcustomplot.h>

#include "analysis/chart_analysis.h"
#include "core/format.h"
#include "ui/logic/chart_layout.h"
#include "ui/logic/chart_texts.h"

namespace alt::ui {

namespace {

// A drag shorter than this (pixels) is a click, not a zoom.
constexpr int kMinimumDragPixels = 4;
// A press and release at most this far apart (Manhattan, pixels) is a click.
constexpr int kMaximumClickMove = 3;

// Red sits in bits 16 to 23, green in 8 to 15 and blue in the lowest eight: 0x800080 gives
// QColor(128, 0, 128).
QColor ToColor(Rgb rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Axis labels in the chart's number patterns ("#,##0.# " on the left, "#,##0.##" on the right).
class PatternTicker : public QCPAxisTicker {
  public:
    // The suffix is part of every label, so the left axis can keep a space between its figures and
    // the axis line.
    PatternTicker(int maxDecimals, QString suffix) : maxDecimals_(maxDecimals), suffix_(std::move(suffix)) {}

  protected:
    // The plot's own locale, format character and precision are ignored; FormatMark alone decides
    // how a label looks.
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        // Tick positions are computed in floating point, so the zero tick may come out as
        // something like -1e-17. It is set to a plain zero before it is formatted.
        if (std::abs(tick) < 1e-9) tick = 0.0;
        return QString::fromStdString(FormatMark(tick, maxDecimals_)) + suffix_;
    }

  private:
    int maxDecimals_;
    QString suffix_;
};

// Starts inside out, with min above max, so the first value sets both ends and a range that met no
// value reports itself as not valid.
struct Range {
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
    bool Valid() const { return min <= max; }
};

// Joins the values of the active series on one side. A NaN changes nothing, because std::min and
// std::max keep their first argument when the comparison is false. With no active series or no
// values the result stays invalid, which ValueRange checks.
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

// Each end follows the data only where the axis asks for it; otherwise, or without data, the
// model's fixed limit stands.
QCPRange ValueRange(const ChartAxis& axis, const Range& data) {
    double lo = axis.minimum;
    double hi = axis.maximum;
    if (data.Valid()) {
        if (axis.automatic || axis.automaticMinimum) lo = data.min;
        if (axis.automatic || axis.automaticMaximum) hi = data.max;
    }
    // A flat curve would give an axis of no height: data at 5 throughout becomes 5 to 6. Written
    // as a negation, the test also catches a NaN limit.
    if (!(hi > lo)) hi = lo + 1.0;
    return QCPRange(lo, hi);
}

Box ToBox(const QRectF& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

QRectF ToRect(const Box& b) {
    return QRectF(b.left, b.top, b.width, b.height);
}

// The legend's rectangle when it is drawn: nothing else may cover it.
std::vector<Box> LegendObstacle(QCustomPlot* plot) {
    // An empty legend still has a rectangle, so both visibility and item count must be checked
    // before it blocks any space.
    if (plot->legend->visible() && plot->legend->itemCount() > 0) return {ToBox(plot->legend->outerRect())};
    return {};
}

// Expects a box from TextBoxSize measured with the painter's current font. The insets here, 4
// pixels at each side and 2 at the top, are the margins that function adds; change them together
// or text is cut off.
void DrawTextBox(QCPPainter* painter, const QRectF& box, const QStringList& lines, const QColor& border) {
    painter->setPen(QPen(border));
    painter->setBrush(QColor(255, 255, 240, 235));
    painter->drawRect(box);
    painter->setPen(QPen(Qt::black));
    const QFontMetrics metrics(painter->font());
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(
            QRectF(box.left() + 4, box.top() + 2 + i * metrics.height(), box.width() - 8, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}

// The size only, at position 0, 0; the caller places the box. Two lines, the wider 60 pixels, in a
// font 15 pixels high need 68 by 34.
QRectF TextBoxSize(const QFontMetrics& metrics, const QStringList& lines) {
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QRectF(0, 0, width + 8, static_cast<int>(lines.size()) * metrics.height() + 4);
}

} // namespace

// Value marks: each point's value with one decimal in a small box above it, for the series whose
// marks are on. Only points in view are considered, and the boxes are placed so that none overlaps
// another, the legend or the plot's edge; a long flight stays readable and fast.
class ValueMarksLayer : public QCPLayerable {
  public:
    explicit ValueMarksLayer(QCustomPlot* plot) : QCPLayerable(plot, QStringLiteral("overlay")) {}

    // One curve to mark: the graph gives the axes and the visibility, the values give the texts,
    // and the map turns a point's index into its place on the bottom axis and back.
    struct MarkedSeries {
        QCPGraph* graph;
        std::vector<double> values;
        analysis::TimeMapping map;
    };
    // Refilled by each Show; a curve whose marks are off is simply not in the list.
    std::vector<MarkedSeries> series;

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        applyAntialiasingHint(painter, false, QCP::aeOther);
    }
    void draw(QCPPainter* painter) override {
        QCPAxisRect* rect = mParentPlot->axisRect();
        painter->setClipRect(rect->rect());
        const QFontMetrics metrics(painter->font());
        std::vector<MarkCandidate> candidates;
        std::vector<QString> texts;
        for (const MarkedSeries& s : series) {
            // The test for empty values also protects the size() - 1 below, which would wrap to a
            // huge number for an empty vector.
            if (!s.graph->visible() || s.values.empty()) continue;
            QCPAxis* x = s.graph->keyAxis();
            QCPAxis* y = s.graph->valueAxis();
            // Index turns the axis limits into point numbers, rounded inwards and held to the
            // points that exist. With limits at 12.3 and 40.8 the loop runs from 13 to 40, so its
            // cost depends on the view and not on the flight's length.
            const double from = std::max(0.0, std::ceil(s.map.Index(x->range().lower)));
            const double to =
                std::min(static_cast<double>(s.values.size() - 1), std::floor(s.map.Index(x->range().upper)));
            // The first pixel at which this series may offer another mark. It starts afresh for
            // each series; overlaps between two series are left to PlaceMarks.
            double nextFreeX = std::numeric_limits<double>::lowest();
            for (double k = from; k <= to; k += 1.0) {
                const double px = x->coordToPixel(s.map.X(k));
                if (px < nextFreeX) continue; // cheap test first: most points of a long flight go here
                const double value = s.values[static_cast<std::size_t>(k)];
                if (!std::isfinite(value)) continue;
                const QString text = QString::fromStdString(FormatOneDecimal(value));
                const int w = metrics.horizontalAdvance(text) + 6;
                candidates.push_back({px, y->coordToPixel(value), static_cast<double>(w),
                                      static_cast<double>(metrics.height() + 2)});
                // The texts run parallel to the candidates, and a placed mark finds its text by
                // the candidate's index. Both vectors must therefore grow in the same step, after
                // the last continue.
                texts.push_back(text);
                // Thins the marks by their own width: a mark at pixel 100 that is 30 wide lets the
                // next one start at 132.
                nextFreeX = px + w + 2;
            }
        }
        const std::vector<Box> legend = LegendObstacle(mParentPlot);
        for (const PlacedMark& mark : PlaceMarks(candidates, ToBox(rect->rect()), legend)) {
            const QRectF box = ToRect(mark.box);
            painter->setPen(QPen(Qt::gray));
            painter->setBrush(QColor(255, 255, 225));
            painter->drawRect(box);
            painter->setPen(QPen(Qt::black));
            painter->drawText(box, Qt::AlignCenter, texts[mark.candidate]);
        }
    }
};

// Apex markers, the two cursors with their box, and the statistics panel, drawn from the overlays of
// the chart model (the analysis of the flights, not the series).
class AnalysisLayer : public QCPLayerable {
  public:
    explicit AnalysisLayer(QCustomPlot* plot) : QCPLayerable(plot, QStringLiteral("overlay")) {}
    // A copy taken by Show, so drawing never reaches back into the caller's model.
    ChartOverlays overlays;
    bool panelShown = true;

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        applyAntialiasingHint(painter, true, QCP::aeOther);
    }
    void draw(QCPPainter* painter) override {
        QCPAxisRect* rect = mParentPlot->axisRect();
        const QRect area = rect->rect();
        painter->setClipRect(area);
        const Box bounds = ToBox(area);
        const QFontMetrics metrics(painter->font());
        // Every box drawn below is added to this list, so the order of drawing is also the order
        // of priority: the panel first, then the cursors, then the apex labels, which have to give
        // way to all the others.
        std::vector<Box> obstacles = LegendObstacle(mParentPlot);
        QCPAxis* x = mParentPlot->xAxis;
        QCPAxis* y = mParentPlot->yAxis;

        // DrawPanel needs at least one row to make sense, so an empty table is stopped here.
        if (panelShown && !overlays.statistics.empty())
            obstacles.push_back(DrawPanel(painter, area, metrics));

        // Cursors: a dashed line with its name and time at the top.
        const QColor cursorColor(128, 0, 128);
        // Collects only the cursors that lie in view; the difference box further down is centred
        // on these.
        std::vector<double> cursorPixels;
        for (const auto& [name, at] : {std::pair{"A", overlays.cursorA}, std::pair{"B", overlays.cursorB}}) {
            if (!at) continue;
            const double px = x->coordToPixel(*at);
            if (px < area.left() || px > area.right()) continue;
            cursorPixels.push_back(px);
            painter->setPen(QPen(cursorColor, 1, Qt::DashLine));
            painter->drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
            // The cursor's place counts points, and axisRate is ten times the points per second:
            // place 200 at a rate of 80 is 25 seconds. A rate of zero has no time, so Figure gets
            // no value instead of a division by zero.
            const std::optional<double> seconds =
                overlays.axisRate > 0 ? std::optional<double>(*at * 10.0 / overlays.axisRate) : std::nullopt;
            const QStringList lines{QString::fromUtf8(name) + QStringLiteral(" ") +
                                    QString::fromStdString(Figure(seconds, 2, "s"))};
            const QRectF size = TextBoxSize(metrics, lines);
            // The name box stands just right of the line, 4 pixels above the lower edge of the
            // plot.
            Box box{px + 3, static_cast<double>(area.bottom()) - size.height() - 4, size.width(),
                    size.height()};
            // Near the right edge the box changes to the other side of its line. With the edge at
            // 600, a line at 590 and a box 60 wide, 593 + 60 is too far, so the box starts at 527.
            if (box.Right() > area.right()) box.left = px - 3 - size.width();
            DrawTextBox(painter, ToRect(box), lines, cursorColor);
            obstacles.push_back(box);
        }
        if (!overlays.cursorLines.empty()) {
            QStringList lines;
            for (const std::string& line : overlays.cursorLines)
                lines << QString::fromStdString(line);
            const QRectF size = TextBoxSize(metrics, lines);
            // The box goes between the cursors in view, at the mean of their pixels. When both are
            // scrolled out it stays in the middle of the plot, since its lines still hold.
            double centre = area.center().x();
            if (!cursorPixels.empty()) {
                centre = 0;
                for (double px : cursorPixels)
                    centre += px;
                centre /= static_cast<double>(cursorPixels.size());
            }
            const Box box = PlaceBeside(centre, area.top() + size.height() + 14, size.width(), size.height(),
                                        bounds, obstacles, 4);
            DrawTextBox(painter, ToRect(box), lines, cursorColor);
            obstacles.push_back(box);
        }

        // Apex markers: a ring on the apex and its label beside it, clear of the legend and the panel.
        for (const ChartMarker& marker : overlays.apexMarkers) {
            const double px = x->coordToPixel(marker.x);
            const double py = y->coordToPixel(marker.y);
            // The finite test has to come first: converting a NaN or an infinity to int is
            // undefined in C++. An apex outside the view loses its label as well as its ring, so
            // no label points at nothing.
            if (!std::isfinite(px) || !std::isfinite(py) ||
                !area.contains(QPoint(static_cast<int>(px), static_cast<int>(py))))
                continue;
            const QColor color = ToColor(marker.color);
            painter->setPen(QPen(color, 2));
            painter->setBrush(Qt::white);
            painter->drawEllipse(QPointF(px, py), 5, 5);
            const QStringList lines{QString::fromStdString(marker.label)};
            const QRectF size = TextBoxSize(metrics, lines);
            const Box box = PlaceBeside(px, py, size.width(), size.height(), bounds, obstacles);
            DrawTextBox(painter, ToRect(box), lines, color);
            obstacles.push_back(box);
        }
    }

  private:
    // The statistics as a small table under the legend, in the corner a flight's curves leave free;
    // returns where it went.
    Box DrawPanel(QCPPainter* painter, const QRect& area, const QFontMetrics& metrics) {
        // Row 0 is the heading and is set in bold; column 0 holds names and is aligned left, the
        // other columns are figures aligned right.
        const auto& rows = overlays.statistics;
        QFont boldFont = painter->font();
        boldFont.setBold(true);
        const QFontMetrics bold(boldFont);
        std::vector<int> widths;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                // One push is enough, because c rises from 0 in steps of one and the vector can
                // lag by no more than one column. Rows of unequal length are therefore allowed.
                if (widths.size() <= c) widths.push_back(0);
                const QString text = QString::fromStdString(rows[r][c]);
                widths[c] = std::max(widths[c], (r == 0 ? bold : metrics).horizontalAdvance(text));
            }
        // Each column takes its widest text plus a 12 pixel gap, and the frame 8 more: columns of
        // 40 and 30 give 8 + 52 + 42 = 102 pixels. The drawing loop steps by the same 12.
        int total = 8;
        for (int w : widths)
            total += w + 12;
        const int height = static_cast<int>(rows.size()) * metrics.height() + 8;
        // The legend's height varies with the number of curves, so the panel starts from the
        // legend's actual lower edge and moves to the top of the plot when no legend is drawn.
        double top = area.top() + 8;
        if (mParentPlot->legend->visible() && mParentPlot->legend->itemCount() > 0)
            top = mParentPlot->legend->outerRect().bottom() + 8;
        const QRectF box(area.right() - 8 - total, top, total, height);
        painter->setPen(QPen(Qt::gray));
        painter->setBrush(QColor(255, 255, 255, 235));
        painter->drawRect(box);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            double left = box.left() + 6;
            QFont font = painter->font();
            font.setBold(r == 0);
            painter->setFont(font);
            painter->setPen(QPen(Qt::black));
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const QRectF cell(left, box.top() + 4 + static_cast<double>(r) * metrics.height(), widths[c],
                                  metrics.height());
                painter->drawText(cell, (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                                  QString::fromStdString(rows[r][c]));
                left += widths[c] + 12;
            }
        }
        // The last row drawn may be the bold heading, and the painter is used on for the cursors
        // and apex labels, whose boxes were measured with the regular font. The weight is put back
        // for them.
        QFont font = painter->font();
        font.setBold(false);
        painter->setFont(font);
        return ToBox(box);
    }
};

// The read-out beside the pointer: a thin line at the pointer's time and the figures in a box. It has
// a layer of its own, so that a mouse move redraws only it, not the curves.
class ReadOutLayer : public QCPLayerable {
  public:
    explicit ReadOutLayer(QCustomPlot* plot) : QCPLayerable(plot, QStringLiteral("readout")) {}
    // The pointer in plot pixels, and the figures for it. ShowReadOut sets both together.
    QPoint at;
    QString text;

  protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
        applyAntialiasingHint(painter, false, QCP::aeOther);
    }
    void draw(QCPPainter* painter) override {
        // An empty text is how the read-out is switched off: outside the plot area neither the
        // line nor the box is drawn.
        if (text.isEmpty()) return;
        const QRect area = mParentPlot->axisRect()->rect();
        painter->setClipRect(area);
        painter->setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
        painter->drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
        const QFontMetrics metrics(painter->font());
        const QStringList lines{text};
        const QRectF size = TextBoxSize(metrics, lines);
        const Box box = PlaceBeside(at.x(), at.y(), size.width(), size.height(), ToBox(area),
                                    LegendObstacle(mParentPlot), 12);
        DrawTextBox(painter, ToRect(box), lines, QColor(90, 90, 90));
    }
};

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    plot_ = new QCustomPlot(this);
    plot_->setObjectName(QStringLiteral("Chart1Plot"));
    plot_->setNoAntialiasingOnDrag(true);
    plot_->setPlottingHints(QCP::phCacheLabels | QCP::phFastPolylines);
    plot_->setAntialiasedElements(QCP::aeNone);
    plot_->setNotAntialiasedElements(QCP::aePlottables | QCP::aeGrid | QCP::aeSubGrid);

    // Graph i shows model.series[i] for the life of the view, so indexes 0 to 5 here and in Show
    // must agree. The signals and the model's Series() count the same curves from 1.
    for (int i = 0; i < 6; ++i) {
        QCPAxis* valueAxis = plot_->yAxis;
        plot_->addGraph(plot_->xAxis, valueAxis);
    }
    // The second curve, the change trace, has its own scale on the right axis. All the others stay
    // on the left one.
    plot_->graph(1)->setValueAxis(plot_->yAxis2);
    for (int i = 0; i < plot_->graphCount(); ++i) {
        plot_->graph(i)->setAntialiased(false);
        // Lets the plot merge points that fall on the same pixel column, which keeps long flights
        // quick to draw.
        plot_->graph(i)->setAdaptiveSampling(true);
    }

    plot_->xAxis2->setVisible(false);
    plot_->yAxis2->setVisible(true);
    plot_->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new PatternTicker(1, QStringLiteral(" "))));
    plot_->yAxis2->setTicker(QSharedPointer<QCPAxisTicker>(new PatternTicker(2, QString())));
    // Show and ApplyBottomLabels cast the bottom axis's ticker to this type without a check, so it
    // must not be replaced by another kind.
    QSharedPointer<QCPAxisTickerText> timeTicker(new QCPAxisTickerText);
    timeTicker->setSubTickCount(0);
    plot_->xAxis->setTicker(timeTicker);
    plot_->xAxis->setTickLabelRotation(-90);
    plot_->xAxis->setSubTicks(true);
    // The strip under the time labels belongs to the unit labels "[m]" and "[sek]", so that they never
    // sit on a time label.
    plot_->xAxis->setPadding(24);
    plot_->axisRect()->setBackground(Qt::white);

    plot_->legend->setVisible(true);
    plot_->legend->setBrush(QColor(255, 255, 255, 230));
    plot_->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);

    title_ =
        new QCPTextElement(plot_, QString(), QFont(font().family(), font().pointSize() + 1, QFont::Bold));
    title_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
    title_->setTextColor(Qt::black);
    // The new row pushes the axis rectangle down to row 1 and leaves cell 0, 0 free for the title.
    plot_->plotLayout()->insertRow(0);
    plot_->plotLayout()->addElement(0, 0, title_);

    // Both objects sit on the overlay layer and are painted in the order they were added, so the
    // analysis boxes come out on top of the value marks.
    marks_ = new ValueMarksLayer(plot_);
    analysis_ = new AnalysisLayer(plot_);
    // The layer has to exist before ReadOutLayer is created, because its constructor asks for it
    // by name.
    plot_->addLayer(QStringLiteral("readout"), plot_->layer(QStringLiteral("overlay")),
                    QCustomPlot::limAbove);
    // A buffered layer has a paint buffer of its own. That is what lets ShowReadOut redraw this
    // layer alone on each mouse move.
    plot_->layer(QStringLiteral("readout"))->setMode(QCPLayer::lmBuffered);
    readOut_ = new ReadOutLayer(plot_);
    // Without tracking, Qt sends mouse moves only while a button is held and the read-out would
    // not follow the pointer. The focus policy in turn lets the plot receive the keys that OnKey
    // handles.
    plot_->setMouseTracking(true);
    plot_->setFocusPolicy(Qt::StrongFocus);

    // In this mode the plot only draws the rubber band and reports it; it zooms nothing by itself.
    // What the rectangle means is decided in DragRectangle.
    plot_->setSelectionRectMode(QCP::srmCustom);
    connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent* event) { OnSelectionAccepted(rect, event); });
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) { UndoWholeZoom(); });
    // The plot covers the whole view and receives the input first, so the view listens through an
    // event filter instead of its own event handlers.
    plot_->installEventFilter(this);

    auto makeLabel = [this](const char* name, const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QString::fromLatin1(name));
        // The labels lie over the plot; without this a click or drag starting on one would not
        // reach the chart.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->adjustSize();
        label->raise();
        return label;
    };
    label6_ = makeLabel("Label6", "[m]");
    label2_ = makeLabel("Label2", "[sek]");
    label4_ = makeLabel("Label4", "dh/dt");
}

// The layers are deleted while the plot still exists, since each takes itself off its plot layer
// when destroyed. The plot is a child widget and goes later, in QWidget's destructor.
ChartView::~ChartView() {
    delete readOut_;
    delete analysis_;
    delete marks_;
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    plot_->setGeometry(rect());
}

// Gives a null pointer when no direct child label has that name.
QLabel* ChartView::UnitLabel(const char* objectName) const {
    return findChild<QLabel*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
}

// Returning true keeps an event from the plot, returning false lets the plot handle it too. Left
// button events are passed on, because the plot needs them for its zoom rectangle; the wheel, the
// handled keys and the right button are consumed. The Shift cases are tested first so that they do
// not also count as a curve click or start a pan.
bool ChartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_) {
        switch (event->type()) {
        case QEvent::Wheel:
            OnWheel(static_cast<QWheelEvent*>(event));
            return true;
        case QEvent::KeyPress:
            if (OnKey(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::Leave:
            // This point lies outside any plot area, so the text for it is empty and the read-out
            // disappears.
            ShowReadOut(QPoint(-1, -1));
            break;
        case QEvent::MouseMove:
            if (!panning_) ShowReadOut(static_cast<QMouseEvent*>(event)->pos());
            break;
        default:
            break;
        }
        // Shift+click places cursor A, Shift+right-click cursor B.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->modifiers().testFlag(Qt::ShiftModifier)) {
                if (event->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
                    clickStart_ = me->pos();
                    // The plot still sees the press, so a longer drag with Shift held remains a
                    // zoom; only a release close to the press places the cursor.
                    return false;
                }
                if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
                    if ((me->pos() - clickStart_).manhattanLength() <= kMaximumClickMove)
                        emit CursorPlaced(0, XAt(me->pos().x()));
                    return false;
                }
                if (me->button() == Qt::RightButton) {
                    if (event->type() == QEvent::MouseButtonPress) emit CursorPlaced(1, XAt(me->pos().x()));
                    // Both press and release are consumed, and so Shift with the right button
                    // never reaches the code that starts panning.
                    return true;
                }
            }
        }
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
            // Moves the range against the drag, so the curve stays under the pointer. At 2 pixels
            // per unit, a drag of 20 pixels to the right gives d = -10, and 100 to 200 becomes 90
            // to 190.
            auto shift = [](QCPAxis* axis, int pixels) {
                const double d = axis->pixelToCoord(0) - axis->pixelToCoord(pixels);
                axis->setRange(axis->range().lower + d, axis->range().upper + d);
            };
            shift(plot_->xAxis, delta.x());
            shift(plot_->yAxis, delta.y());
            shift(plot_->yAxis2, delta.y());
            // Pins the value axes at the dragged position, or the next Show would fit them to the
            // data again. The bottom range is not stored here; it goes out with Panned when the
            // button is released.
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

// The points come in the order of the drag and not sorted, because the selection rectangle keeps
// the press as its top left. A drag to the left therefore has a negative dx and undoes the zoom.
void ChartView::DragRectangle(QPoint from, QPoint to) {
    const int dx = to.x() - from.x();
    if (std::abs(dx) < kMinimumDragPixels) return;
    if (dx < 0) {
        UndoWholeZoom();
        return;
    }
    // Pixels grow downwards while values grow upwards, so the two ends are sorted before they form
    // a range.
    auto range = [](QCPAxis* axis, int a, int b) {
        const double u = axis->pixelToCoord(a);
        const double v = axis->pixelToCoord(b);
        return QCPRange(std::min(u, v), std::max(u, v));
    };
    const QCPRange bottom = range(plot_->xAxis, from.x(), to.x());
    // A nearly flat rectangle zooms the time only and leaves the value axes as they were.
    if (std::abs(to.y() - from.y()) >= kMinimumDragPixels) {
        const QCPRange left = range(plot_->yAxis, from.y(), to.y());
        // The current right range is the fallback for a view without change points. Once a zoom is
        // on, the stored limits are already valid and stay.
        if (!valueZoomed_) {
            rightZoomMin_ = plot_->yAxis2->range().lower;
            rightZoomMax_ = plot_->yAxis2->range().upper;
        }
        valueZoomed_ = true;
        leftZoomMin_ = left.lower;
        leftZoomMax_ = left.upper;
        // The change trace would leave the plot if its axis took the rectangle's height: it shows the
        // range of its points in view instead.
        const auto visible = analysis::VisibleRange(shownValues_[1], {}, bottom.lower, bottom.upper);
        if (visible) {
            // Leaves 8 percent of the span free at each end, but at least 0.05: points from -1 to
            // 2 give -1.24 to 2.24, and a flat trace at 0 gives -0.05 to 0.05 instead of an empty
            // range.
            const double pad = std::max((visible->max - visible->min) * 0.08, 0.05);
            rightZoomMin_ = visible->min - pad;
            rightZoomMax_ = visible->max + pad;
        }
    }
    // Comes last because it emits Zoomed: if that leads straight to a Show, the value limits must
    // already be in place for ApplyRanges.
    ZoomBottomTo(bottom.lower, bottom.upper);
}

void ChartView::OnClick(QPoint at) {
    // The legend lies over the curves, so it is tested first and a curve hidden beneath it does
    // not take the click.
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
            // The signal counts curves from 1, graph() from 0.
            emit SeriesClicked(i + 1);
            return;
        }
    }
}

// Drops only the flag. The axes keep their ranges until the next ApplyRanges fits them to the
// model.
void ChartView::ClearViewZoom() {
    valueZoomed_ = false;
}

// The order matters: the value zoom is settled first, then the shown values and maps are updated,
// and only then come the labels and ranges, which read those maps. The single replot follows when
// the overlays are filled too.
void ChartView::Show(const ChartModel& model) {
    // A changed mark means the zoom was undone since the last model, even if the undo did not
    // start in this view.
    if (model.zoomUndoneAt != shownZoomUndo_) {
        shownZoomUndo_ = model.zoomUndoneAt;
        valueZoomed_ = false;
    }
    // A bottom axis on automatic shows the whole flight, and the value axes then follow the model
    // as well.
    if (model.bottom.automatic) valueZoomed_ = false;

    overlays_ = model.overlays;
    bottomAutomatic_ = model.bottom.automatic;
    // With the whole flight in view there is no earlier zoom left to step back to.
    if (bottomAutomatic_) history_.Clear();
    const analysis::TimeMapping compareMap{overlays_.compareScale, overlays_.compareOffset};
    for (std::size_t i = 0; i < model.series.size(); ++i) {
        const ChartSeries& s = model.series[i];
        // The comparison's points sit at their time on the current flight's axis.
        const analysis::TimeMapping map = i == 2 || i == 5 ? compareMap : analysis::TimeMapping{};
        // Refilling a graph is the costly part for a long flight, so it is skipped when neither
        // the values nor the time mapping have changed, as with a mere zoom or a new colour.
        if (shownValues_[i] != s.values || shownMaps_[i] != map) {
            shownValues_[i] = s.values;
            shownMaps_[i] = map;
            QVector<QCPGraphData> data(static_cast<int>(s.values.size()));
            for (int k = 0; k < data.size(); ++k) {
                data[k].key = map.X(k);
                data[k].value = s.values[static_cast<std::size_t>(k)];
            }
            // The flag says the keys are already in rising order, so the plot does not sort them.
            // This holds as long as map.X rises with k.
            plot_->graph(static_cast<int>(i))->data()->set(data, true);
        }
    }
    // The bottom axis shows the labels of the current flight's curve, else of the comparison curve.
    const ChartSeries& labelled = model.Series(1).Count() > 0 ? model.Series(1) : model.Series(3);
    // The bottom axis place of the last point of the longer comparison curve. It stays 0 when the
    // labels are to end with the current flight, and then no label is added past the last one.
    double reach = 0;
    if (!overlays_.labelsEndWithCurrent)
        for (int i : {2, 5})
            if (model.series[static_cast<std::size_t>(i)].active &&
                model.series[static_cast<std::size_t>(i)].Count() > 0)
                reach = std::max(reach, shownMaps_[static_cast<std::size_t>(i)].X(
                                            model.series[static_cast<std::size_t>(i)].Count() - 1));
    ApplyBottomLabels(labelled, reach);
    ApplySeriesLook(model);
    ApplyTitle(model);
    plot_->setBackground(QBrush(ToColor(model.background)));

    auto* ticker = static_cast<QCPAxisTickerText*>(plot_->xAxis->ticker().data());
    ticker->setSubTickCount(std::max(0, model.bottom.minorTickCount));
    plot_->xAxis->grid()->setSubGridVisible(model.bottom.minorGridVisible);
    ApplyRanges(model);

    marks_->series.clear();
    if (model.Series(1).marksVisible) marks_->series.push_back({plot_->graph(0), model.Series(1).values, {}});
    if (model.Series(3).marksVisible)
        marks_->series.push_back({plot_->graph(2), model.Series(3).values, compareMap});
    analysis_->overlays = overlays_;
    // While the print title is shown its lines carry the statistics.
    analysis_->panelShown = model.titleLines.size() <= 1;

    plot_->replot();
    // The pointer has not moved, but what lies under it may have: a zoom, Home, another flight or
    // another language.
    if (!readOut_->text.isEmpty()) ShowReadOut(readOut_->at);
}

// Puts each non-empty label at the index of its point. Rebuilding the ticks is skipped when
// neither the labels nor the reach have changed.
void ChartView::ApplyBottomLabels(const ChartSeries& labelled, double reach) {
    if (labelled.labels == shownLabels_ && reach == shownReach_) return;
    shownLabels_ = labelled.labels;
    shownReach_ = reach;
    QMap<double, QString> ticks;
    for (std::size_t k = 0; k < labelled.labels.size(); ++k) {
        if (!labelled.labels[k].empty())
            ticks.insert(static_cast<double>(k), QString::fromStdString(labelled.labels[k]));
    }
    // A comparison that lasts longer than the current flight keeps the time labels going at the same
    // step past the current flight's last point.
    if (ticks.size() >= 2) {
        // The step is taken from the last two labels. With "2" at place 20, "3" at place 30 and a
        // reach of 55, it adds "4" at 40 and "5" at 50, then stops because 60 is past the reach.
        const auto last = std::prev(ticks.end());
        const auto before = std::prev(last);
        const double stepX = last.key() - before.key();
        bool numbers = false;
        const double stepSeconds = last.value().toDouble(&numbers) - before.value().toDouble();
        // Labels that are not numbers, or that do not rise, give no step to continue with. The
        // check also keeps the loop moving forward, and the guard bounds it if the reach is far
        // off.
        if (numbers && stepX > 0 && stepSeconds > 0) {
            double x = last.key() + stepX;
            double seconds = last.value().toDouble() + stepSeconds;
            for (int guard = 0; x <= reach && guard < 10000; ++guard, x += stepX, seconds += stepSeconds)
                ticks.insert(x, QString::number(seconds, 'g', 10));
        }
    }
    auto* ticker = static_cast<QCPAxisTickerText*>(plot_->xAxis->ticker().data());
    ticker->setTicks(ticks);
}

// Works through all six graphs, so a curve that was switched off is also hidden and leaves the
// legend.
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
    // A curve added later lands at the end of the legend: with curves 1 and 3 shown, switching on
    // 2 gives 1, 3, 2. The legend is rebuilt only when such a mismatch is found.
    bool ordered = true;
    for (int i = 0; i < shown.size(); ++i)
        if (plot_->legend->itemWithPlottable(shown[i]) != plot_->legend->item(i)) ordered = false;
    if (!ordered) {
        plot_->legend->clearItems();
        for (QCPGraph* graph : shown)
            graph->addToLegend();
    }
    // No empty legend box when no curve is drawn.
    plot_->legend->setVisible(!shown.isEmpty());
}

void ChartView::ApplyTitle(const ChartModel& model) {
    // An unchanged title is left alone; otherwise this runs with each zoom step for nothing.
    if (model.titleLines == shownTitle_) return;
    shownTitle_ = model.titleLines;
    QStringList lines;
    for (const std::string& line : model.titleLines)
        lines << QString::fromStdString(line);
    title_->setText(lines.join(QLatin1Char('\n')));
}

void ChartView::ApplyRanges(const ChartModel& model) {
    if (model.bottom.automatic) {
        // Starting from 0 and 1 keeps the axis from being empty when there is no data or only one
        // point. A comparison that begins before the current flight's start moves the left end
        // below 0.
        double first = 0;
        double last = 1;
        for (std::size_t i = 0; i < model.series.size(); ++i) {
            const ChartSeries& s = model.series[i];
            if (!s.active || s.Count() == 0) continue;
            // Uses the maps stored by Show in the same pass, so a comparison counts with its
            // shifted place and not with its bare index.
            first = std::min(first, shownMaps_[i].X(0));
            last = std::max(last, shownMaps_[i].X(s.Count() - 1));
        }
        plot_->xAxis->setRange(first, last);
    } else {
        plot_->xAxis->setRange(model.bottom.minimum, model.bottom.maximum);
    }
    // A value zoom made in this view outranks the limits of the model until it is cleared.
    if (valueZoomed_) {
        plot_->yAxis->setRange(leftZoomMin_, leftZoomMax_);
        plot_->yAxis2->setRange(rightZoomMin_, rightZoomMax_);
    } else {
        plot_->yAxis->setRange(ValueRange(model.left, DataRange(model, AxisSide::Left)));
        plot_->yAxis2->setRange(ValueRange(model.right, DataRange(model, AxisSide::Right)));
    }
}

// Measures for whoever lays out the axis labels, taken from the live widget; they change with its
// size and with the tick font.
ChartGeometry ChartView::Geometry() const {
    ChartGeometry g;
    g.windowExists = true;
    g.chartWidth = width();
    g.plotAreaWidth = plot_->axisRect()->width();
    g.labelTextWidth = QFontMetrics(plot_->xAxis->tickLabelFont()).horizontalAdvance(QStringLiteral("888"));
    return g;
}

QImage ChartView::Picture(int scale) {
    // The pointer's read-out belongs to the screen, not to the picture.
    readOut_->setVisible(false);
    // The replot is needed for the hidden read-out to vanish from its buffered layer before the
    // picture is taken.
    plot_->replot();
    QImage picture = plot_->toPixmap(width(), height(), scale).toImage();
    readOut_->setVisible(true);
    QPainter painter(&picture);
    // The plot has already been enlarged, but the labels are given in widget pixels. At scale 2 a
    // label at 10, 10 lands at 20, 20 and its text doubles in size.
    painter.scale(scale, scale);
    DrawUnitLabels(painter, width(), height());
    return picture;
}

// For a target of any size, such as a printed page. The painter's state is saved around the labels
// because they set their own font and pen, which must not leak to the caller.
void ChartView::Render(QCPPainter* painter, int width, int height) {
    readOut_->setVisible(false);
    plot_->toPainter(painter, width, height);
    readOut_->setVisible(true);
    painter->save();
    DrawUnitLabels(*painter, width, height);
    painter->restore();
}

void ChartView::DrawUnitLabels(QPainter& painter, int width, int height) const {
    // The unit labels are widgets over the plot, which draws without them. Each keeps its distance to
    // the nearer edges of the chart, as the axes it names do.
    for (const QLabel* label : {label6_, label2_, label4_}) {
        // Asks whether the label would show if the view did, so a picture of a view that is not on
        // screen still gets its unit labels.
        if (label == nullptr || !label->isVisibleTo(this)) continue;
        const QRect at = label->geometry();
        // A label in the left half keeps its distance from the left edge, one in the right half
        // from the right edge. In a view 800 wide, a label at 740 is 60 from the right and goes to
        // 940 on a target 1000 wide. The height works the same way.
        const int left =
            at.center().x() < this->width() / 2 ? at.left() : width - (this->width() - at.left());
        const int top =
            at.center().y() < this->height() / 2 ? at.top() : height - (this->height() - at.top());
        painter.setFont(label->font());
        painter.setPen(label->palette().color(label->foregroundRole()));
        painter.drawText(QRect(QPoint(left, top), at.size()), static_cast<int>(label->alignment()),
                         label->text());
    }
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

// The curve is counted from 1 and the point from 0. Both must exist, since the graph and the
// iterator are used without a check.
QPoint ChartView::PixelOf(int oneBased, int index) const {
    QCPGraph* graph = plot_->graph(oneBased - 1);
    auto it = graph->data()->at(index);
    return QPoint(static_cast<int>(graph->keyAxis()->coordToPixel(it->key)),
                  static_cast<int>(graph->valueAxis()->coordToPixel(it->value)));
}

double ChartView::RightMin() const {
    return plot_->yAxis2->range().lower;
}
double ChartView::RightMax() const {
    return plot_->yAxis2->range().upper;
}

// The second argument is read on the left axis, so this does not fit the change trace on the right
// one.
QPoint ChartView::PixelAt(double x, double metres) const {
    return QPoint(static_cast<int>(plot_->xAxis->coordToPixel(x)),
                  static_cast<int>(plot_->yAxis->coordToPixel(metres)));
}

double ChartView::XAt(int pixelX) const {
    return plot_->xAxis->pixelToCoord(pixelX);
}

// Empty outside the plot area or when there is nothing to read. A comparison alone is enough, and
// it counts only if the model says it is shown and it has values.
QString ChartView::ReadOutAt(QPoint at) {
    if (!plot_->axisRect()->rect().contains(at)) return {};
    const bool compare = overlays_.compareShown && !shownValues_[2].empty();
    if (shownValues_[0].empty() && !compare) return {};
    analysis::ReadOutSource source;
    source.altitude = shownValues_[0];
    source.change = shownValues_[1];
    source.rate = overlays_.axisRate;
    if (compare) source.compare = shownValues_[2];
    source.compareMap = shownMaps_[2];
    return QString::fromStdString(ReadOutText(analysis::ReadOutAt(source, XAt(at.x())), compare,
                                              overlays_.languageIndex,
                                              RobustReadOut(overlays_.robustApex, overlays_.languageIndex)));
}

void ChartView::ShowReadOut(QPoint at) {
    const QString text = ReadOutAt(at);
    // Mouse moves come in quick succession, so nothing is painted when neither the place nor the
    // text differs. The signal is narrower still and goes out only for a new text.
    if (text == readOut_->text && at == readOut_->at) return;
    const bool changed = text != readOut_->text;
    readOut_->at = at;
    readOut_->text = text;
    plot_->layer(QStringLiteral("readout"))->replot();
    if (changed) emit ReadOutChanged(text);
}

// Records the present view and asks for the new one; the axis itself is not touched here. Limits
// that are not finite, or that enclose nothing, are dropped before they can reach the history.
void ChartView::ZoomBottomTo(double lo, double hi, bool continuesLast) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return;
    // Must happen before the signal, as a Show set off by it changes both the axis range and
    // bottomAutomatic_. An empty entry stands for the whole flight, which has no fixed limits to
    // remember.
    history_.Push(bottomAutomatic_ ? std::nullopt
                                   : std::optional<AxisSpan>(
                                         AxisSpan{plot_->xAxis->range().lower, plot_->xAxis->range().upper}),
                  continuesLast);
    emit Zoomed(lo, hi);
}

// Unlike the bottom axis, this one is set at once and without the model. It leaves no entry in the
// history, so Backspace does not step back through value zooms.
void ChartView::ZoomLeftTo(double lo, double hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return;
    // Since the flag governs both value axes, the right one is frozen at its present range when
    // the zoom begins; otherwise it would jump to limits left from an earlier zoom.
    if (!valueZoomed_) {
        rightZoomMin_ = plot_->yAxis2->range().lower;
        rightZoomMax_ = plot_->yAxis2->range().upper;
    }
    valueZoomed_ = true;
    leftZoomMin_ = lo;
    leftZoomMax_ = hi;
    plot_->yAxis->setRange(lo, hi);
    plot_->yAxis2->setRange(rightZoomMin_, rightZoomMax_);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

// Everything is cleared before the signal goes out, so that a Show in response already fits the
// value axes to the model.
void ChartView::UndoWholeZoom() {
    history_.Clear();
    ClearViewZoom();
    emit ZoomUndone();
}

void ChartView::GoBack() {
    // There are two levels here: no entry at all means the history is used up, while an entry
    // without a span means going back to the whole flight.
    const auto entry = history_.Back();
    if (!entry) return;
    if (!*entry) {
        ClearViewZoom();
        emit ZoomUndone();
    } else {
        // Emitted directly and not through ZoomBottomTo, which would push the view being left and
        // make Backspace swing between two views. The value zoom stays as it is.
        emit Zoomed((*entry)->min, (*entry)->max);
    }
}

void ChartView::OnWheel(QWheelEvent* event) {
    const int steps = event->angleDelta().y();
    // A purely sideways scroll has no vertical part and would otherwise fall into the zoom-out
    // case below.
    if (steps == 0) return;
    // The two factors are reciprocals, so a step in and a step out cancel: a span of 100 goes to
    // 80 and back to 100.
    const double factor = steps > 0 ? 0.8 : 1.25;
    const QPointF at = event->position();
    // With Ctrl only the left axis zooms, around the value under the pointer. It returns before
    // the timing below, so it does not prolong a run of bottom zooms.
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        const AxisSpan left{plot_->yAxis->range().lower, plot_->yAxis->range().upper};
        const AxisSpan zoomed = ZoomAround(left, plot_->yAxis->pixelToCoord(at.y()), factor, 0.1);
        ZoomLeftTo(zoomed.min, zoomed.max);
        return;
    }
    // A run of wheel steps goes back as one zoom.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The gap is measured from the previous step and not from the first: steps at 0, 500 and 1000
    // ms are one run, although it lasts longer than 800 ms.
    const bool continuesLast = now - lastWheelAt_ < 800;
    lastWheelAt_ = now;
    const AxisSpan bottom{plot_->xAxis->range().lower, plot_->xAxis->range().upper};
    const AxisSpan zoomed = ZoomAround(bottom, XAt(static_cast<int>(at.x())), factor, 1.0);
    ZoomBottomTo(zoomed.min, zoomed.max, continuesLast);
}

// Returns whether the key was used; the filter passes any other key on to the plot. Keys have no
// pointer position, so they zoom around the middle of the view.
bool ChartView::OnKey(QKeyEvent* key) {
    const AxisSpan bottom{plot_->xAxis->range().lower, plot_->xAxis->range().upper};
    const double centre = (bottom.min + bottom.max) / 2;
    switch (key->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so zooming in works without Shift.
    case Qt::Key_Equal: {
        const AxisSpan z = ZoomAround(bottom, centre, 0.8, 1.0);
        ZoomBottomTo(z.min, z.max);
        return true;
    }
    case Qt::Key_Minus: {
        const AxisSpan z = ZoomAround(bottom, centre, 1.25, 1.0);
        ZoomBottomTo(z.min, z.max);
        return true;
    }
    // Panning sets the axis directly and adds nothing to the history, so Backspace returns to the
    // view before the last zoom and not before the last pan.
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const AxisSpan p = PanBy(bottom, key->key() == Qt::Key_Left ? -0.1 : 0.1);
        plot_->xAxis->setRange(p.min, p.max);
        emit Panned(p.min, p.max);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const double sign = key->key() == Qt::Key_Up ? 1.0 : -1.0;
        const AxisSpan left = PanBy({plot_->yAxis->range().lower, plot_->yAxis->range().upper}, 0.1 * sign);
        if (!valueZoomed_) {
            rightZoomMin_ = plot_->yAxis2->range().lower;
            rightZoomMax_ = plot_->yAxis2->range().upper;
        }
        // The right axis moves by the same share of its range as the left, which keeps the two
        // curves in place relative to each other.
        const AxisSpan right = PanBy({rightZoomMin_, rightZoomMax_}, 0.1 * sign);
        rightZoomMin_ = right.min;
        rightZoomMax_ = right.max;
        // Set before the call below, because ZoomLeftTo copies the right range from the axis when
        // the flag is still off, and that would overwrite the limits just moved.
        valueZoomed_ = true;
        ZoomLeftTo(left.min, left.max);
        return true;
    }
    case Qt::Key_Home:
        UndoWholeZoom();
        return true;
    case Qt::Key_Backspace:
        GoBack();
        return true;
    case Qt::Key_Escape:
        emit CursorsCleared();
        return true;
    default:
        return false;
    }
}

} // namespace alt::ui
