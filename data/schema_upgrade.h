#pragma once
// Schema versions. SYST_C.SCHEMA_VER holds the version of a database's schema; a database
// without that column is version 1. Each later version comes with one upgrade step, the
// script data/upgrade/NNNN_what.sql that takes a database from version NNNN-1 to NNNN; the
// program's version is the highest step number. A new database gets the newest schema from
// data/sql/ and the program's version directly.
#include "data/fb_client.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace kolv::data {

struct UpgradeStep {
    int version = 0; // the version the step brings the database to
    QString name;    // file name, e.g. "0002_schema_version.sql"
    QString script;
};

// The steps compiled into the program, in order of version.
QList<UpgradeStep> upgradeSteps();
// The schema version this program creates and works with.
int programSchemaVersion();

// The schema version of an attached database; -1 (and *error) when it cannot be read.
int readSchemaVersion(FbAttachment& att, QString* error);

struct UpgradeOptions {
    // The steps to run (the program's own by default; tests give their own).
    QList<UpgradeStep> steps = upgradeSteps();
    bool backup = true;
    QDateTime now = QDateTime::currentDateTime(); // for the backup's name
};

struct UpgradeResult {
    enum Status { UpToDate, Upgraded, TooNew, Failed };
    Status status = Failed;
    int from = 0; // the version found
    int to = 0;   // the version the database has now
    QString backupFile;
    QString message; // Bulgarian text for the clerk (empty when up to date)
    bool ok() const { return status == UpToDate || status == Upgraded; }
};

// "KOLVBASE-1-20261212-2330.fbk" beside the database PATH (a path where the engine runs).
QString upgradeBackupPath(const QString& path, int version, const QDateTime& now);

// Brings the database to the newest version: a database of an older version gets a backup
// beside it first, then every step runs in a transaction of its own that also records the new
// version, so a failed step leaves the database at the last whole version. A database newer
// than the program is left untouched.
UpgradeResult upgradeDatabase(const DbTarget& target, const UpgradeOptions& options = {});

} // namespace kolv::data
