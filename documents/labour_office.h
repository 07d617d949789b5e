#pragma once
// The statement for the labour office: a person's insurable income of the last nine months,
// with the days on maternity leave, on sick leave of kind 10 and on unpaid leave counted at the
// minimum wage of a working day.
#include "documents/view_table.h"

#include <QString>

namespace kolv::documents {

// The first month (GGGGMM) of the nine months that end with LAST_MONTH; empty for a bad month.
QString firstOfNineMonths(const QString& lastMonth);

// The insurable income of a view row for the statement, in stotinki:
// OSIG_DOHOD + MIN_WAGE / NORMAVR_DNI x (MAICH_PL_DNI + MAICH_NPL_DNI + BOLN_DNIDOO_10 +
// BOLN_DNIR_10 + OTPNPL_DNIL_2 + OTPNPL_DNIR_15), the added part rounded half away from zero.
// A month without a norm of working days adds nothing (the day's wage is unknown).
qint64 labourOfficeIncome(const ViewTable& t, int row, qint64 minWageStotinki);

} // namespace kolv::documents
