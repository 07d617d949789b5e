#pragma once
// kolvetra-cli decl1 build|write|protocol: the Declaration 1 records of a selection, the file
// "EMPL2000.txt" and the delivery protocol, from the assembled records or from a corrected copy.
#include "cli/options.h"
#include "declarations/decl1_store.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

extern const char* const kDecl1Usage;

// The selection of a declaration command line (--firm, --month, --from/--to, --ceh; SELF for
// --self); false with *why when wrong.
bool decl1QueryOf(const CommandArgs& a, bool self, declarations::Decl1Query* q, QString* why);
// The corrected records of FILE in the form "decl1 build" prints.
bool readDecl1RowsFile(const QString& path, QList<declarations::Empl2000Row>* rows, QString* why);

int runDecl1Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
