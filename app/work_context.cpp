/*
 * Composes the main window's caption from the working context.
 */
#include "app/work_context.h"

namespace kolv::app {

QString mainWindowCaption(const WorkContext& ctx) {
    // Any mode other than Personnel gets the payroll head; the company name, the year and the
    // month's Bulgarian name follow it.
    const QString head = ctx.mode == ContextMode::Personnel ? QStringLiteral("Kolvetra  Личен състав -    ")
                                                            : QStringLiteral("Kolvetra  ТРЗ  -    ");
    return head + ctx.imeFirma + QStringLiteral("     ") + QString::number(ctx.month.date.year()) + u' ' +
           kolv::monthNameBg(ctx.month.date.month());
}

} // namespace kolv::app
