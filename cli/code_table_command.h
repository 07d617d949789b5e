#pragma once
// kolvetra-cli code-table and firm: the code tables and the companies kept without the window.
#include <QSqlDatabase>
#include <QStringList>

namespace kolv::cli {

extern const char* const kCodeTableUsage;

// code-table list|add|set|delete TABLE ...: exit 0, 1 on a refusal (the message on stderr,
// nothing changed), 2 on wrong usage.
int runCodeTableCommand(QSqlDatabase db, const QStringList& args);

// firm add|set|delete ...: the same exit codes.
int runFirmCommand(QSqlDatabase db, const QStringList& args);

} // namespace kolv::cli
