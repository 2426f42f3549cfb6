/*
 * Renders the chart through a QCustomPlot painter into an SVG generator that writes to the
 * caller's device.
 */
#include "ui/svg_picture.h"

#include <QSvgGenerator>
#include <qcustomplot.h>

#include "ui/chart_view.h"

namespace alt::ui {

bool SvgPicturesBuilt() {
    return true;
}

bool WriteSvgPicture(QIODevice& device, ChartView& chart, const QString& title) {
    // The title lines are text a drawing program can edit.
    const int width = chart.width(), height = chart.height();
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    // Matches the plot's own resolution, so that text sized in points keeps its proportion to the
    // drawing.
    generator.setResolution(chart.Plot()->logicalDpiX());
    generator.setTitle(title);
    QCPPainter painter;
    if (!painter.begin(&generator)) return false;
    chart.Render(&painter, width, height);
    return painter.end();
}

} // namespace alt::ui
