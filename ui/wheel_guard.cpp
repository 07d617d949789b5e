#include "ui/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace kolv::ui {

namespace {

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Wheel && type != QEvent::Polish) || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const bool valueWidget = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                                 (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w));
        if (!valueWidget)
            return false;
        if (type == QEvent::Polish) {
            // The wheel must not give such a field the focus on its way past.
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (w->hasFocus())
            return false;
        // Taken from the field and left unaccepted: the application passes it on to the parents,
        // up to the page that scrolls.
        event->ignore();
        return true;
    }
};

} // namespace

void installWheelGuard(QCoreApplication* app) {
    static const char* key = "kolvWheelGuard";
    if (app->property(key).toBool())
        return;
    app->setProperty(key, true);
    app->installEventFilter(new WheelGuard(app));
}

} // namespace kolv::ui
