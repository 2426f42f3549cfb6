#include "ui/busy_cursor.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace alt::ui {

namespace {

// Puts the ordinary cursor over a modal window shown while the busy one is up, and takes it away when
// that window hides. Modal windows close in the reverse order of their opening, as the cursors do.
class ModalWindowCursor : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow() || !widget->isModal()) return false;
        if (type == QEvent::Show && QApplication::overrideCursor() != nullptr &&
            !ordinary_.contains(widget)) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            ordinary_.insert(widget);
        } else if (type == QEvent::Hide && ordinary_.remove(widget)) {
            QApplication::restoreOverrideCursor();
        }
        return false;
    }

  private:
    QSet<QWidget*> ordinary_;
};

void WatchModalWindows() {
    static QPointer<ModalWindowCursor> watcher;
    if (!watcher.isNull()) return;
    watcher = new ModalWindowCursor(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace

BusyCursor::BusyCursor() {
    if (qApp == nullptr) return;
    WatchModalWindows();
    // The busy shape keeps the arrow: a download can still be cancelled.
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

BusyCursor::~BusyCursor() {
    if (qApp != nullptr) QApplication::restoreOverrideCursor();
}

} // namespace alt::ui
