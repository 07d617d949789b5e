#pragma once
// kolvetra-cli decl1 build|write|protocol: the Declaration 1 records of a selection, the file
// "EMPL2000.txt" and the delivery protocol, from the assembled records or from a corrected copy.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

extern const char* const kDecl1Usage;

int runDecl1Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
