#pragma once
// Form 76 of a department (FORMA76_CEH_ZV) as the list the department window shows and the
// spreadsheet export writes: person, name, unit, the month's days with their marks, then the
// summary columns.
#include "export/xlsx_workbook.h"

#include <QHash>
#include <QSqlDatabase>

namespace kolv::worktime {

// The window's titles of the sheet's columns (the others have the program's column titles).
const QHash<QString, QString>& departmentSheetTitles();

// Whether the window hides column NAME of the sheet.
bool hiddenDepartmentSheetColumn(const QString& name);

// The sheet of department NUMCEH, units ZVENOFROM..ZVENOTO, of company FIRM in month GGGGMM;
// false with *error.
bool loadDepartmentSheetTable(QSqlDatabase db, int firm, const QString& ggggmm, int numCeh, int zvenoFrom,
                              int zvenoTo, kolv::xlsx::Table* out, QString* error);

} // namespace kolv::worktime
