#include "app/conventions.h"

namespace kolv::app {

QLocale numberLocale() {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return c;
}

void imposeConventions() {
    // Month and day names in Bulgarian; numbers go through numberLocale() and dates through
    // the "dd.MM.yyyy" helpers of core, so the machine's locale never decides a format.
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
}

} // namespace kolv::app
