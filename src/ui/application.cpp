#include "ui/application.h"

#include <QApplication>

namespace alt::ui {

void SetUpApplication() {
    QApplication::setOrganizationName(QStringLiteral("Orvek"));
    QApplication::setApplicationName(QStringLiteral("Altimetr"));
    // No display name: on X11 and Wayland the toolkit appends it (" — Altimetr") to every window title
    // and box caption it sets, and ours are fixed texts. Without it the toolkit's error report still
    // takes "Altimetr", the application name, as its caption.
}

} // namespace alt::ui
