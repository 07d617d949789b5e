#pragma once
// The mouse wheel over a combo box, a spin box or a slider that has no focus scrolls the page
// under it instead of changing its value: a clerk scrolling a long page changes nothing by
// passing over a field. One filter for the whole program, installed on the application.
class QCoreApplication;

namespace kolv::ui {

void installWheelGuard(QCoreApplication* app);

} // namespace kolv::ui
