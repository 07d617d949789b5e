#pragma once
// kolvetra-cli export: the rows a listing command shows, written as an .xlsx workbook with the
// columns and titles of the window's list.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// The help lines of the command (added to the tool's --help).
extern const char* const kExportUsage;

// export --xlsx FILE [--open] COMMAND [its options]. Prints {"FILE": path, "ROWS": n}. An empty
// list is said on stderr with exit code 1 and writes no file; 2 on wrong usage.
int runExportCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
