#pragma once
// The payroll views and their recaps as the lists the spreadsheet export writes: the columns
// the grid shows, under the titles the windows give them.
#include "documents/recaps.h"
#include "documents/view_table.h"
#include "export/xlsx_workbook.h"

namespace kolv::documents {

// The payroll or advance view with the columns and titles its grid shows (viewGridColumns).
kolv::xlsx::Table viewSheet(const ViewTable& view);

// "Рекапитулация" (REKAPIT_TEMP).
kolv::xlsx::Table accrualRecapSheet(const QList<RecapLine>& lines);

// "Осиг.вн.заплати" / "Осиг. вн. аванс" (REKAPIT_OSIG_TEMP).
kolv::xlsx::Table contributionRecapSheet(const QList<ContributionLine>& lines);

} // namespace kolv::documents
