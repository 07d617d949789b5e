#pragma once
// The institute's sick-leave documents of a period (VIEWBOLN_POPO2007) as the list the grid of
// the description window shows and the spreadsheet export writes.
#include "export/xlsx_workbook.h"
#include "worktime/sick_files.h"

namespace kolv::worktime {

// The grid's columns in order, with their titles.
const QList<kolv::xlsx::Column>& popoListColumns();

kolv::xlsx::Table popoListSheet(const QList<PopoRow>& rows);

} // namespace kolv::worktime
