#pragma once
// kolvetra-cli decl6 build|write|print|protocol: the Declaration 6 record of a month's payroll or
// advance, the file "NRA62007.txt", the form and its protocol; decl7 build|print: the declaration
// of contributions paid under art. 7.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

extern const char* const kDecl6Usage;

int runDecl6Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);
int runDecl7Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
