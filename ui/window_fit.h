#pragma once
// Windows that fit the clerk's screen (1366x768 at the least): a window's size is taken at most
// as large as the screen leaves room for, its title bar and the task bar included; a tall
// content scrolls inside its window instead of pushing the buttons below the screen.
#include <QSize>

class QScrollArea;
class QWidget;

namespace kolv::ui {

// Room the title bar and the task bar take from the screen's height.
constexpr int kWindowFrameRoom = 70;

// The largest size a window may take on the screen WINDOW is on (the primary screen before it is
// shown).
QSize availableWindowSize(const QWidget* window);

// Resizes WINDOW to WANTED, bounded by availableWindowSize().
void resizeToScreen(QWidget* window, const QSize& wanted);

// From its first showing on, WINDOW opens no larger than availableWindowSize() (a dialog would
// otherwise open as tall as its whole content).
void keepOnScreen(QWidget* window);

// Puts CONTENT into a scroll area without a frame that scrolls vertically only when the window
// is too low for it; the area is returned for the caller's layout.
QScrollArea* verticalScroll(QWidget* content, QWidget* parent);

} // namespace kolv::ui
