#include "app/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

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
    if (head.size() < 32 || head.at(0) != 1) {
        *why = QStringLiteral("Файлът не е база данни Firebird: ") + path;
        return false;
    }
    return true;
}

} // namespace

OpenResult openWithSettings(const ConnectionSettings& settings, const QString& connectionName) {
    OpenResult r;
    r.settings = settings;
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
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    if (!db.isValid()) {
        r.fatal = true;
        r.message =
            connectionFailureText() + QStringLiteral("\n\nЛипсва драйверът на Qt за Firebird (QIBASE).");
        return r;
    }
    db.setDatabaseName(settings.isServer() ? settings.host + u':' + settings.database : settings.database);
    // Embedded access checks no password, but the user name decides the rights.
    db.setUserName(settings.user.isEmpty() ? QStringLiteral("SYSDBA") : settings.user.toUpper());
    db.setPassword(settings.password);
    if (!settings.role.isEmpty())
        db.setConnectOptions(QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + settings.role);
    if (!db.open()) {
        r.fatal = true;
        r.message = connectionFailureText() + QStringLiteral("\n\n") + settings.display() +
                    QStringLiteral(": ") + db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return r;
    }
    r.ok = true;
    return r;
}

OpenResult openFromWorkingDir(const QString& workingDir, const QString& connectionName) {
    const DbParamsRead read = readDbParams(QDir(workingDir).filePath(QString::fromLatin1(kDbParamsFile)));
    if (!read.ok) {
        OpenResult r;
        r.message = read.error;
        return r;
    }
    const QString defaultDb = QDir(workingDir).filePath(QString::fromLatin1(kDefaultDatabaseFile));
    const DbParams eff = effectiveParams(read.params, defaultDb);
    return openWithSettings(connectionSettings(eff, workingDir), connectionName);
}

OpenResult openDatabaseArgument(const QString& database, const QString& connectionName) {
    DbParams fromArg;
    fromArg.append(QStringLiteral("Database"), database);
    const DbParams eff = effectiveParams(fromArg, database);
    return openWithSettings(connectionSettings(eff, QDir::currentPath()), connectionName);
}

} // namespace kolv::app
