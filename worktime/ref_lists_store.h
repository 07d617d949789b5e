#pragma once
// The reference lists read from their procedures as the list the window shows and the
// spreadsheet export writes: the columns with their titles, the rows and the totals.
#include "export/xlsx_workbook.h"
#include "worktime/ref_lists.h"

#include <QSqlDatabase>

#include <optional>

namespace kolv::worktime {

// The columns of LIST in the procedure's order with the list's titles.
const QList<kolv::xlsx::Column>& refListColumns(RefList list);

// The rows of CALL, LIST's procedure (the leave lists by place of work, name, then first day or
// year); false with *ERROR the database's text.
bool loadRefList(QSqlDatabase db, RefList list, const RefListCall& call, kolv::xlsx::Table* out,
                 QString* error);

// "Реда": the number of rows; "Дни": the days of the leave lists.
struct RefListTotals {
    int rows = 0;
    std::optional<qint64> days;
};
RefListTotals refListTotals(RefList list, const kolv::xlsx::Table& table);

} // namespace kolv::worktime
