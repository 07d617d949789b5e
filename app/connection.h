#pragma once
// The one database connection of a run: read dbparams.ini, build the effective parameters,
// open the database embedded or on a server.
#include "app/dbparams.h"
#include "data/fb_client.h"

#include <QSqlDatabase>
#include <QString>

namespace kolv::app {

inline constexpr const char* kConnectionName = "IBConnection";

struct OpenResult {
    bool ok = false;
    // true when the program cannot go on (the connection itself failed); false when the
    // configuration was missing or wrong and the window may stay open without data.
    bool fatal = false;
    QString message;
    // Said to the clerk even when the connection is open: the database was upgraded to this
    // program's schema version, and where the backup taken before is.
    QString notice;
    ConnectionSettings settings;
};

// The full start-up procedure: dbparams.ini of WORKINGDIR, then the program's defaults with
// the database WORKINGDIR/KOLVBASE.FDB.
OpenResult openFromWorkingDir(const QString& workingDir, const QString& connectionName = kConnectionName);

// Opens DATABASE given directly (a file path, or host:path on a server) with the defaults.
OpenResult openDatabaseArgument(const QString& database, const QString& connectionName = kConnectionName);

// Opens the database and brings its schema to this program's version first (see
// data/schema_upgrade.h): an older one is upgraded after a backup beside it (OpenResult::notice
// says so); one newer than the program, or a failed upgrade, is a fatal error.
OpenResult openWithSettings(const ConnectionSettings& settings, const QString& connectionName);

// The settings start-up would open, without opening: DATABASE when given (a file path or
// host:path), otherwise dbparams.ini of WORKINGDIR. ok is false (and message says why) when
// dbparams.ini is missing or wrong.
OpenResult resolveSettings(const QString& workingDir, const QString& database);

// The same database for the Firebird client library (upgrade, backup, restore).
kolv::data::DbTarget dbTarget(const ConnectionSettings& settings);

// "Възникна грешка #103." with the support lines.
QString connectionFailureText();

} // namespace kolv::app
