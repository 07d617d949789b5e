/*
 * Carries out the database upkeep commands: upgrading a database to the program's schema version,
 * writing a backup through the engine, and restoring a backup into a new database. Each command
 * resolves its connection settings from the current folder and a database argument, then calls the
 * data layer. It prints a JSON summary on stdout, while errors and notes go to stderr. A wrong
 * argument count exits 2 with the usage lines, and any failure exits 1.
 */
#include "cli/db_admin_command.h"

#include "app/connection.h"
#include "data/fb_service.h"
#include "data/schema_upgrade.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

const char* const kDbAdminUsage =
    R"(  upgrade-db [PATH]            bring the database (PATH, or the one of --db / dbparams.ini)
                               to this program's schema version; a backup
                               NAME-<version>-<yyyyMMdd-HHmm>.fbk is written beside it first
  backup FILE.fbk              back up the database through the engine (on a server FILE is
                               a path on the server); the database may be open meanwhile
  restore FILE.fbk NEW.FDB     restore a backup into a new database (a file, or host:path on
                               a server); never over an existing file
)";

namespace {

void err(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
}

int usage(const QString& why) {
    err(why);
    QTextStream(stderr) << "Usage:\n" << kDbAdminUsage;
    return 2;
}

void printJson(const QJsonObject& o) {
    const QByteArray out = QJsonDocument(o).toJson(QJsonDocument::Indented);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// A local file's size is read from the file system, and a missing file gives 0 from QFileInfo.
QJsonValue fileSize(const kolv::data::DbTarget& where, const QString& path) {
    if (where.isServer())
        return QJsonValue::Null; // the file is on the server
    return double(QFileInfo(path).size());
}

int upgradeDb(const QString& dbArg, const QStringList& args) {
    if (args.size() > 1)
        return usage(QStringLiteral("upgrade-db приема най-много един път"));
    // A path given to upgrade-db takes the place of the --db value; with neither, the settings
    // come from the current folder.
    const app::OpenResult s =
        app::resolveSettings(QDir::currentPath(), args.isEmpty() ? dbArg : args.first());
    if (!s.ok) {
        err(s.message);
        return 1;
    }
    const data::UpgradeResult r = data::upgradeDatabase(app::dbTarget(s.settings));
    if (!r.ok()) {
        err(r.message);
        return 1;
    }
    // A successful upgrade may still carry a note, which is printed on stderr so that stdout holds
    // only the JSON.
    if (!r.message.isEmpty())
        err(r.message);
    printJson({{QStringLiteral("database"), s.settings.display()},
               {QStringLiteral("from"), r.from},
               {QStringLiteral("to"), r.to},
               {QStringLiteral("backup"), r.backupFile.isEmpty() ? QJsonValue() : QJsonValue(r.backupFile)}});
    return 0;
}

int backup(const QString& dbArg, const QStringList& args) {
    if (args.size() != 1)
        return usage(QStringLiteral("backup FILE.fbk"));
    const app::OpenResult s = app::resolveSettings(QDir::currentPath(), dbArg);
    if (!s.ok) {
        err(s.message);
        return 1;
    }
    const data::DbTarget db = app::dbTarget(s.settings);
    // A local backup path is made absolute against the current folder; a server path is passed as
    // written, because it names a place on the server.
    const QString file = db.isServer() ? args.first() : QFileInfo(args.first()).absoluteFilePath();
    QString error;
    if (!data::backupDatabase(db, file, &error)) {
        err(QStringLiteral("Архивът не е записан: ") + error);
        return 1;
    }
    printJson({{QStringLiteral("database"), s.settings.display()},
               {QStringLiteral("file"), file},
               {QStringLiteral("bytes"), fileSize(db, file)}});
    return 0;
}

int restore(const QStringList& args) {
    if (args.size() != 2)
        return usage(QStringLiteral("restore FILE.fbk NEW.FDB"));
    // The second argument names the new database, so the settings, the display name and the byte
    // count all refer to it rather than to --db.
    const app::OpenResult s = app::resolveSettings(QDir::currentPath(), args.at(1));
    const data::DbTarget db = app::dbTarget(s.settings);
    const QString file = db.isServer() ? args.first() : QFileInfo(args.first()).absoluteFilePath();
    QString error;
    if (!data::restoreDatabase(file, db, &error)) {
        err(QStringLiteral("Базата данни не е възстановена: ") + error);
        return 1;
    }
    printJson({{QStringLiteral("file"), file},
               {QStringLiteral("database"), s.settings.display()},
               {QStringLiteral("bytes"), fileSize(db, db.path)}});
    return 0;
}

} // namespace

bool isDbAdminCommand(const QString& command) {
    return command == u"upgrade-db" || command == u"backup" || command == u"restore";
}

int runDbAdminCommand(const QString& command, const QString& dbArg, const QStringList& args) {
    if (command == u"upgrade-db")
        return upgradeDb(dbArg, args);
    if (command == u"backup")
        return backup(dbArg, args);
    // Any command word other than upgrade-db or backup is treated as restore.
    return restore(args);
}

} // namespace kolv::cli
