/*
 * Turns connection settings into an open Firebird connection registered under a given name.
 * Settings come from a database argument or from dbparams.ini in the working directory.
 * openWithSettings checks an embedded file, opens it through the QIBASE driver and compares the
 * schema version with the program's. On a mismatch the connection is closed and removed before
 * upgradeDatabase runs on the same target, and then it is opened again. Each failure comes back in
 * OpenResult, with the support text ahead of the reason.
 */
#include "app/connection.h"

#include "data/schema_upgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::app {

QString connectionFailureText() {
    return QStringLiteral("Възникна грешка #103.\n"
                          " Свържете се с центъра за поддръжка на клиенти: \n"
                          "тел. 02 000 0000, support@kolvetra.bg");
}

namespace {

// The first 16 bytes of a Firebird database page header: page type 1 (header page).
bool looksLikeFirebirdFile(const QString& path, QString* why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("Файлът на базата данни не може да бъде отворен: ") + path;
        return false;
    }
    const QByteArray head = f.read(32);
    // Fewer than 32 bytes, or a first byte other than 1, rejects the file before the driver is
    // asked to open it.
    if (head.size() < 32 || head.at(0) != 1) {
        *why = QStringLiteral("Файлът не е база данни Firebird: ") + path;
        return false;
    }
    return true;
}

// The schema version as SYST_C holds it: no column is version 1, an empty one version 2.
int schemaVersionOf(const QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Returns -1 when SYST_C cannot be read or has no row. Any value other than
    // programSchemaVersion() sends openWithSettings into the upgrade.
    if (!q.exec(QStringLiteral("select * from SYST_C")) || !q.next())
        return -1;
    const int col = q.record().indexOf(QStringLiteral("SCHEMA_VER"));
    if (col < 0)
        return 1;
    return q.isNull(col) ? 2 : q.value(col).toInt();
}

} // namespace

kolv::data::DbTarget dbTarget(const ConnectionSettings& settings) {
    kolv::data::DbTarget t;
    t.host = settings.host;
    t.path = settings.database;
    // An empty user becomes SYSDBA here too. The name is not upper-cased here as it is for the Qt
    // connection.
    t.user = settings.user.isEmpty() ? QStringLiteral("SYSDBA") : settings.user;
    t.password = settings.password;
    return t;
}

OpenResult openWithSettings(const ConnectionSettings& settings, const QString& connectionName) {
    OpenResult r;
    r.settings = settings;
    // Only an embedded file is checked on disk, since a server path names a file on the server.
    if (!settings.isServer()) {
        QString why;
        if (!QFileInfo::exists(settings.database)) {
            r.fatal = true;
            r.message =
                connectionFailureText() + QStringLiteral("\n\nЛипсва базата данни: ") + settings.database;
            return r;
        }
        if (!looksLikeFirebirdFile(settings.database, &why)) {
            r.fatal = true;
            r.message = connectionFailureText() + QStringLiteral("\n\n") + why;
            return r;
        }
    }
    QSqlDatabase db;
    auto open = [&] {
        // Removing any connection of the same name first lets open() run a second time after an
        // upgrade.
        if (QSqlDatabase::contains(connectionName))
            QSqlDatabase::removeDatabase(connectionName);
        db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
        if (!db.isValid()) {
            r.fatal = true;
            r.message =
                connectionFailureText() + QStringLiteral("\n\nЛипсва драйверът на Qt за Firebird (QIBASE).");
            return false;
        }
        db.setDatabaseName(settings.isServer() ? settings.host + u':' + settings.database
                                               : settings.database);
        // Embedded access checks no password, but the user name decides the rights.
        db.setUserName(settings.user.isEmpty() ? QStringLiteral("SYSDBA") : settings.user.toUpper());
        db.setPassword(settings.password);
        if (!settings.role.isEmpty())
            db.setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + settings.role);
        if (!db.open()) {
            r.fatal = true;
            r.message = connectionFailureText() + QStringLiteral("\n\n") + settings.display() +
                        QStringLiteral(": ") + db.lastError().text();
            // The handle is dropped before removeDatabase so that no QSqlDatabase still refers to
            // the named connection.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            return false;
        }
        return true;
    };
    if (!open())
        return r;
    if (schemaVersionOf(db) != kolv::data::programSchemaVersion()) {
        // The upgrade changes the schema: no other attachment of ours may hold it meanwhile.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        // The upgrade attaches through the client library with the same settings, now that our own
        // connection is gone.
        const kolv::data::UpgradeResult up = kolv::data::upgradeDatabase(dbTarget(settings));
        if (!up.ok()) {
            r.fatal = true;
            r.message = up.message;
            return r;
        }
        // The notice is kept even when the reopen below fails; r then carries the fatal open error
        // as well.
        r.notice = up.message;
        // The reopened database is not version-checked again.
        if (!open())
            return r;
    }
    r.ok = true;
    return r;
}

OpenResult resolveSettings(const QString& workingDir, const QString& database) {
    OpenResult r;
    // The argument becomes the first Database line, and the same value is passed as the default,
    // so it wins either way. Relative paths are resolved from workingDir.
    if (!database.isEmpty()) {
        DbParams fromArg;
        fromArg.append(QStringLiteral("Database"), database);
        r.settings = connectionSettings(effectiveParams(fromArg, database), workingDir);
        r.ok = true;
        return r;
    }
    const DbParamsRead read = readDbParams(QDir(workingDir).filePath(QString::fromLatin1(kDbParamsFile)));
    // A missing or wrong dbparams.ini leaves both ok and fatal false, so the caller may keep its
    // window open without data.
    if (!read.ok) {
        r.message = read.error;
        return r;
    }
    const QString defaultDb = QDir(workingDir).filePath(QString::fromLatin1(kDefaultDatabaseFile));
    r.settings = connectionSettings(effectiveParams(read.params, defaultDb), workingDir);
    r.ok = true;
    return r;
}

OpenResult openFromWorkingDir(const QString& workingDir, const QString& connectionName) {
    const OpenResult resolved = resolveSettings(workingDir, {});
    if (!resolved.ok)
        return resolved;
    return openWithSettings(resolved.settings, connectionName);
}

OpenResult openDatabaseArgument(const QString& database, const QString& connectionName) {
    DbParams fromArg;
    fromArg.append(QStringLiteral("Database"), database);
    const DbParams eff = effectiveParams(fromArg, database);
    // No dbparams.ini is read here, and a relative path is taken from the process's current
    // directory.
    return openWithSettings(connectionSettings(eff, QDir::currentPath()), connectionName);
}

} // namespace kolv::app
