/*
 * Creates a new Firebird database file and builds its schema from SQL scripts stored as Qt
 * resources. createDatabaseFromScripts first refuses an existing file or a missing folder. It then
 * creates the empty file through the client library, restricts its permissions, attaches again,
 * splits each script into statements and commits them one by one, and finally writes the schema
 * version. Any failure after the file exists removes it again. createDatabase feeds it the bundled
 * scripts, and executeStatements runs a list of statements on an existing file.
 */
#include "data/database_create.h"

#include "data/fb_client.h"
#include "data/schema_upgrade.h"
#include "data/sql_script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kolv::data {

namespace {

QString quotedPath(const QString& path) {
    QString p = path;
    // Quotes are doubled so the path can sit inside an SQL string literal: O'Neil becomes
    // 'O''Neil'.
    p.replace(u'\'', QStringLiteral("''"));
    return u'\'' + p + u'\'';
}

DbTarget fileTarget(const QString& path) {
    DbTarget t;
    t.path = path;
    return t;
}

} // namespace

QStringList schemaScriptNames() {
    // The scripts are sorted by file name, and that order is the order they are applied in.
    QStringList names =
        QDir(QStringLiteral(":/sql")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

QString schemaScriptText(const QString& name) {
    QFile f(QStringLiteral(":/sql/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool executeStatements(const QString& path, const QStringList& statements, QString* error) {
    FbAttachment att;
    QString err;
    if (!att.attach(fileTarget(path), -1, &err)) {
        *error = err;
        return false;
    }
    for (const QString& stmt : statements) {
        if (!att.executeCommitted(stmt, &err)) {
            *error = err + QStringLiteral("\n") + stmt.left(400);
            return false;
        }
    }
    return true;
}

bool createDatabase(const QString& path, QString* error, const CreateOptions& options) {
    QList<std::pair<QString, QString>> scripts;
    for (const QString& name : schemaScriptNames())
        scripts.append({name, schemaScriptText(name)});
    return createDatabaseFromScripts(path, scripts, programSchemaVersion(), error, options);
}

bool createDatabaseFromScripts(const QString& path, const QList<std::pair<QString, QString>>& scripts,
                               int schemaVersion, QString* error, const CreateOptions& options) {
    const QString abs = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(abs)) {
        *error = QStringLiteral("Файлът вече съществува и няма да бъде презаписан: ") + abs;
        return false;
    }
    if (!QFileInfo(QFileInfo(abs).absolutePath()).isDir()) {
        *error = QStringLiteral("Папката не съществува: ") + QFileInfo(abs).absolutePath();
        return false;
    }
    {
        ISC_STATUS_ARRAY status;
        isc_db_handle db = 0;
        isc_tr_handle tr = 0;
        const QByteArray sql = (QStringLiteral("CREATE DATABASE ") + quotedPath(abs) +
                                QStringLiteral(" USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251"))
                                   .toUtf8();
        // The database handle must be zero here: executing CREATE DATABASE attaches the new file
        // to it, and the handle is detached right after.
        if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr)) {
            *error = QStringLiteral("Базата данни не може да бъде създадена: ") + fbStatusText(status);
            return false;
        }
        isc_detach_database(status, &db);
    }
    // Embedded access checks no password: the file's permissions are its only lock.
    QFile::setPermissions(abs, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Each failure from here on deletes the half-built file, so a retry with the same path is not
    // refused as an existing file.
    auto fail = [&](const QString& why) {
        *error = why;
        QFile::remove(abs);
        return false;
    };
    {
        FbAttachment att;
        QString err;
        // 0 is passed for fastBuild and -1 otherwise. The later attach with 1 is what switches
        // forced writes back on, as CreateOptions describes.
        if (!att.attach(fileTarget(abs), options.fastBuild ? 0 : -1, &err))
            return fail(err);
        for (const auto& [name, text] : scripts) {
            const QStringList statements = splitSqlScript(text);
            for (const QString& stmt : statements) {
                if (!att.executeCommitted(stmt, &err))
                    return fail(name + QStringLiteral(": ") + err + QStringLiteral("\n") + stmt.left(400));
            }
        }
        // Version 1 had no column for its number.
        if (schemaVersion >= 2 &&
            !att.executeCommitted(QStringLiteral("update SYST_C set SCHEMA_VER = %1").arg(schemaVersion),
                                  &err))
            return fail(err);
    }
    if (options.fastBuild) {
        FbAttachment att;
        QString err;
        // This attach is made after the build attachment above has been closed by leaving its
        // scope.
        if (!att.attach(fileTarget(abs), 1, &err))
            return fail(err);
    }
    return true;
}

} // namespace kolv::data
