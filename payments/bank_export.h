#pragma once
// The bank list (BANKATXT) as the list the spreadsheet export writes, with the grid's titles.
#include "export/xlsx_workbook.h"
#include "payments/bank_file.h"

namespace kolv::payments {

// The columns of the bank list in the grid's order, with its titles.
const QList<kolv::xlsx::Column>& bankListColumns();

kolv::xlsx::Table bankListSheet(const QList<BankRow>& rows);

} // namespace kolv::payments
