#pragma once
// kolvetra-cli popo list|write and popp write: the institute's sick-leave documents of a period,
// the description file "POPO2007.txt" and the accompanying letter "POPP2007.txt".
#include "export/xlsx_workbook.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// With SHEET (popo list only) the documents go there as the list the spreadsheet export writes
// (the columns of the description window's grid) and nothing is printed.
int runPopoCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                   kolv::xlsx::Table* sheet = nullptr);
int runPoppCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
