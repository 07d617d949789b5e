#pragma once
// A person's sick-pay base months (BOLN_BAZA) as the list the person's sick-leave page shows and
// the spreadsheet export writes.
#include "export/xlsx_workbook.h"
#include "worktime/sick_leave.h"

#include <QSqlDatabase>

#include <optional>

namespace kolv::worktime {

// The columns of the page's grid in order, with its titles.
const QList<kolv::xlsx::Column>& sickBaseColumns();

// The base months of person SHIFYR within WINDOW (all when none), by month; false with *error.
bool loadSickBaseSheet(QSqlDatabase db, int shifyr, const std::optional<BaseWindow>& window,
                       kolv::xlsx::Table* out, QString* error);

} // namespace kolv::worktime
