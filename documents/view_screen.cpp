/*
 * Turns the window's choices into one selection for the payroll view and one for the advance view,
 * and lists the buttons that belong to each mode. Both person scopes take an early branch that
 * asks for the payroll. The company scope with "advance" fills only the month and the departments,
 * then returns without setting payroll. Otherwise the categories and the birth group are added as
 * well.
 */
#include "documents/view_screen.h"

namespace kolv::documents {

ViewLoads viewLoads(const ViewChoices& c) {
    ViewLoads out;
    ViewSelection& p = out.payrollSelection;
    ViewSelection& a = out.advanceSelection;
    p.numFirma = a.numFirma = c.numFirma;
    p.owner = a.owner = c.owner;
    // ByPlace and ByName both take this branch; only Company reaches the month and department
    // rules below.
    if (c.scope != ViewScope::Company) {
        // One person over the period, every department, category and birth group.
        if (c.shifyr <= 0 || c.monthFrom.isEmpty() || c.monthTo.isEmpty() || c.monthTo < c.monthFrom)
            return out;
        p.shifyrFrom = p.shifyrTo = c.shifyr;
        p.monthFrom = c.monthFrom;
        p.monthTo = c.monthTo;
        // Copying the whole payroll selection also carries numFirma and owner into the advance
        // selection.
        a = p;
        out.any = true;
        out.payroll = true;
        return out;
    }
    if (c.month.isEmpty() || c.cehFrom < 0 || c.cehTo < 0)
        return out;
    p.monthFrom = p.monthTo = c.month;
    p.cehFrom = c.cehFrom;
    p.cehTo = c.cehTo;
    a = p;
    if (c.advance) {
        // The advances alone: all persons, the month, the departments, both birth groups.
        out.any = true;
        return out;
    }
    if (c.katFrom < 0 || c.katTo < 0)
        return out;
    p.katFrom = c.katFrom;
    p.katTo = c.katTo;
    // The born group becomes a 0/1 range: After59 gives 1..1, Before60 gives 0..0 and All gives
    // 0..1. The advance selection takes the same range but not the categories.
    p.bornFrom = c.born == BornGroup::After59 ? 1 : 0;
    p.bornTo = c.born == BornGroup::Before60 ? 0 : 1;
    a.bornFrom = p.bornFrom;
    a.bornTo = p.bornTo;
    out.any = true;
    out.payroll = true;
    return out;
}

QSet<QString> payrollButtons() {
    return {QStringLiteral("BitBtnFish"),       QStringLiteral("BitBtnIzplVed"),
            QStringLiteral("BitBtnSlugBel"),    QStringLiteral("BitBtnSprDeklr"),
            QStringLiteral("BitBtnRekapVed"),   QStringLiteral("BitBtnRekapitPrint"),
            QStringLiteral("BitBtnOsigVnoski"), QStringLiteral("BitBtnOsigVnPrint"),
            QStringLiteral("BitBtnRekapExcel"), QStringLiteral("BitBtnOsVnExcel")};
}

QSet<QString> advanceButtons() {
    return {QStringLiteral("BitBtnAvansPrint"), QStringLiteral("BitBtnOsVnAvans"),
            QStringLiteral("BitBtnOsVnAvansPrint"), QStringLiteral("BitBtnOsVnAvansExcel")};
}

} // namespace kolv::documents
