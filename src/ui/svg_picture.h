#pragma once
// The chart as an SVG picture; a build without Qt Svg has none, and its dialogs do not offer it.
class QIODevice;
class QString;

namespace alt::ui {
class ChartView;

// Whether this build writes SVG pictures.
bool SvgPicturesBuilt();

// Vectors the size of the chart on screen, titled `title`; false when nothing could be drawn.
bool WriteSvgPicture(QIODevice& device, ChartView& chart, const QString& title);

} // namespace alt::ui
