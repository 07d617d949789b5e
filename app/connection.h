#pragma once
// The one database connection of a run: read dbparams.ini, build the effective parameters,
// open the database embedded or on a server.
#include "app/dbparams.h"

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
    ConnectionSettings settings;
};

// The full start-up procedure: dbparams.ini of WORKINGDIR, then the program's defaults with
// the database WORKINGDIR/KOLVBASE.FDB.
OpenResult openFromWorkingDir(const QString& workingDir, const QString& connectionName = kConnectionName);

// Opens DATABASE given directly (a file path, or host:path on a server) with the defaults.
OpenResult openDatabaseArgument(const QString& database, const QString& connectionName = kConnectionName);

OpenResult openWithSettings(const ConnectionSettings& settings, const QString& connectionName);

// "Възникна грешка #103." with the support lines.
QString connectionFailureText();

} // namespace kolv::app
