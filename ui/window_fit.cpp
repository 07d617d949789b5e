/*
 * Sizes windows against the screen they sit on. availableWindowSize takes the screen's available
 * geometry less kWindowFrameRoom; resizeToScreen clamps to it at once, and the KeepOnScreen filter
 * clamps each time its window is shown. verticalScroll puts content into a frameless scroll area
 * whose size hints follow the content's width, so the layout gives it that width and only the
 * height ever needs a scroll bar.
 */
#include "ui/window_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace kolv::ui {

QSize availableWindowSize(const QWidget* window) {
    // A window not yet shown may have no screen, so the primary screen is used; with no screen at
    // all a 1366x768 screen is assumed.
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {1366, 768 - kWindowFrameRoom};
    const QSize s = screen->availableGeometry().size();
    return {s.width(), s.height() - kWindowFrameRoom};
}

void resizeToScreen(QWidget* window, const QSize& wanted) {
    window->resize(wanted.boundedTo(availableWindowSize(window)));
}

namespace {

class KeepOnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only Show events of the window the filter belongs to count; false is always returned, so
        // the showing goes on as usual.
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* w = static_cast<QWidget*>(watched);
            const QSize bounded = w->size().boundedTo(availableWindowSize(w));
            if (bounded != w->size())
                w->resize(bounded);
        }
        return false;
    }
};

// A scroll area whose width follows its content, so that only the height ever scrolls.
class VerticalScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize minimumSizeHint() const override {
        QSize s = QScrollArea::minimumSizeHint();
        if (widget())
            s.setWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() +
                       2 * frameWidth());
        return s;
    }
    QSize sizeHint() const override {
        QSize s = QScrollArea::sizeHint();
        if (widget()) {
            const QSize content = widget()->sizeHint();
            s = {content.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
                 content.height() + 2 * frameWidth()};
        }
        return s;
    }
};
} // namespace

void keepOnScreen(QWidget* window) {
    window->installEventFilter(new KeepOnScreen(window));
}

QScrollArea* verticalScroll(QWidget* content, QWidget* parent) {
    auto* area = new VerticalScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

} // namespace kolv::ui
