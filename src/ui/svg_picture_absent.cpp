// A build without Qt Svg (the Windows toolkit has none): every other picture format is there.
#include "ui/svg_picture.h"

namespace alt::ui {

bool SvgPicturesBuilt() {
    return false;
}

bool WriteSvgPicture(QIODevice&, ChartView&, const QString&) {
    return false;
}

} // namespace alt::ui
