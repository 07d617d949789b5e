#pragma once
// The company's persons (VIEWPERS_FIRMA) as the list the spreadsheet export writes.
#include "export/xlsx_workbook.h"

#include <QSqlDatabase>

namespace kolv::personnel {

// The columns of the list in the procedure's order, with their titles.
const QList<kolv::xlsx::Column>& personsFirmColumns();

// Every person of company NUMFIRMA in the procedure's order (by name); false with *error.
bool loadPersonsFirmSheet(QSqlDatabase db, int numFirma, kolv::xlsx::Table* out, QString* error);

} // namespace kolv::personnel
