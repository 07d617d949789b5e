#pragma once
// kolvetra-cli piecework: a person's piece-work entries (add, set, delete, list), the person's
// earnings by month over a year and the company's earnings over months and departments.
#include "export/xlsx_workbook.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// The help lines of the command (added to the tool's --help).
extern const char* const kPieceworkUsage;

// With SHEET (earnings only) the rows go there as the list the earnings view shows and the
// spreadsheet export writes, and nothing is printed.
int runPieceworkCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                        kolv::xlsx::Table* sheet = nullptr);

} // namespace kolv::cli
