#pragma once
// The database's own care: upgrade to this program's schema version, backup and restore.
#include <QString>
#include <QStringList>

namespace kolv::cli {

// upgrade-db, backup, restore
bool isDbAdminCommand(const QString& command);

// DBARG is the --db value (empty: dbparams.ini of the current folder). Exit code.
int runDbAdminCommand(const QString& command, const QString& dbArg, const QStringList& args);

// The lines of these commands in the usage text.
extern const char* const kDbAdminUsage;

} // namespace kolv::cli
