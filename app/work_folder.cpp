/*
 * Prepares the folder a run works in. It is either the current folder left as it is, or a folder
 * of the program's own that is created on demand, given the default parameters file and a demo
 * database, and then made current. prepareWorkFolder picks between the two from the environment
 * variable and the argument list, and calls prepareOwnFolder only for the second. prepareOwnFolder
 * stops at the first step that fails and returns ok false with the reason in message.
 */
#include "app/work_folder.h"

#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStandardPaths>

namespace kolv::app {

namespace {

// The file a new working folder starts with: the program's parameters, the database beside it.
const char kDefaultDbParams[] = "[IBConnection]\r\n"
                                "DriverName=Interbase\r\n"
                                "Database=KOLVBASE.FDB\r\n"
                                "RoleName=RoleName\r\n"
                                "User_Name=sysdba\r\n"
                                "Password=quillfern\r\n"
                                "SQLDialect=3\r\n";

} // namespace

WorkFolder prepareOwnFolder(const QString& folder) {
    WorkFolder w;
    w.path = QDir(folder).absolutePath();
    // mkpath also succeeds when the folder already exists, so a later start goes on to the checks
    // below.
    if (!QDir().mkpath(w.path)) {
        w.message = QStringLiteral("Работната папка не може да бъде създадена: ") + w.path;
        return w;
    }
    // Permissions are set on every call, not only when the folder is created. Its result is not
    // checked, so this step never stops the preparation.
    QFile(w.path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ini = QDir(w.path).filePath(QString::fromLatin1(kDbParamsFile));
    // An existing parameters file is left as it is, so edits to it survive later starts.
    if (!QFileInfo::exists(ini)) {
        QFile f(ini);
        if (!f.open(QIODevice::WriteOnly) || f.write(kDefaultDbParams) < 0) {
            w.message = QStringLiteral("Файлът не може да бъде записан: ") + ini;
            return w;
        }
    }
    const QString db = QDir(w.path).filePath(QString::fromLatin1(kDefaultDatabaseFile));
    // The demo database is built only when the file is absent. An existing one is kept, and
    // message stays empty in that case.
    if (!QFileInfo::exists(db)) {
        QString error;
        if (!kolv::data::createDatabase(db, &error)) {
            w.message = error;
            return w;
        }
        const QString conn = QStringLiteral("kolv_work_folder");
        bool filled = false;
        {
            const OpenResult r = openDatabaseArgument(db, conn);
            // The fill runs only when the open succeeded. If the open failed, its message replaces
            // error.
            filled = r.ok && kolv::data::fillDemoDatabase(QSqlDatabase::database(conn), {}, &error);
            if (!r.ok)
                error = r.message;
        }
        QSqlDatabase::removeDatabase(conn);
        if (!filled) {
            // A database that was created but not filled is deleted, so the next start builds it
            // again from the beginning instead of keeping a half-built file.
            QFile::remove(db);
            w.message = error;
            return w;
        }
        QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        w.message = QStringLiteral("Създадена е демонстрационна база данни: ") + db;
    }
    w.ok = true;
    return w;
}

WorkFolder prepareWorkFolder(const QStringList& args) {
    const QString fromEnv = qEnvironmentVariable("KOLVETRA_WORKDIR");
    if (fromEnv.isEmpty() && !args.contains(QStringLiteral("--per-user"))) {
        WorkFolder w;
        w.ok = true;
        w.path = QDir::currentPath();
        return w;
    }
    const QString folder = !fromEnv.isEmpty()
                               ? fromEnv
                               : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                     QStringLiteral("/kolvetra");
    WorkFolder w = prepareOwnFolder(folder);
    if (w.ok)
        QDir::setCurrent(w.path);
    return w;
}

} // namespace kolv::app
