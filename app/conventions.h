#pragma once
// Date and number conventions of the whole program: dates "dd.MM.yyyy", decimal point ".".
// There is no per-user regional registry to rewrite here, so the program simply imposes them
// on itself at start and no restart is needed.
#include <QLocale>

namespace kolv::app {

void imposeConventions();
// The locale for number entry and display: '.' as decimal point, no group separators.
QLocale numberLocale();

} // namespace kolv::app
