#pragma once
// kolvetra-cli list: the reference lists of the personnel over a period, with their totals.
#include "export/xlsx_workbook.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// The help lines of the command (added to the tool's --help).
extern const char* const kListUsage;

// list NAME --firm N --from .. --to .. [choices]. Prints {PROCEDURE: rows, "totals": {...}}; with
// SHEET the rows go there as the window's list (columns and titles) and nothing is printed.
int runListCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                   kolv::xlsx::Table* sheet = nullptr);

} // namespace kolv::cli
