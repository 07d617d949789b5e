/*
 * Finds the schema version of a database and brings it to the newest one by running the numbered
 * SQL scripts kept in the ":/upgrade" resources. upgradeSteps reads and orders those scripts, and
 * programSchemaVersion caches the highest number among them. upgradeDatabase attaches and reads
 * the version with readSchemaVersion. It refuses a newer database or a gap in the steps,
 * optionally backs up through the engine's service, then runs each missing step in its own
 * transaction and stamps SYST_C.SCHEMA_VER. The result carries the versions before and after, the
 * backup file and a message for the clerk.
 */
#include "data/schema_upgrade.h"

#include "data/fb_service.h"
#include "data/sql_script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace kolv::data {

// Only names made of four digits, an underscore and ".sql" count; any other name, or a file that
// cannot be opened, is skipped without an error. The final sort by the parsed number is what makes
// steps.last() the highest version. Two files with the same number are both kept.
QList<UpgradeStep> upgradeSteps() {
    static const QRegularExpression re(QStringLiteral("^(\\d{4})_.*\\.sql$"));
    QList<UpgradeStep> steps;
    const QDir dir(QStringLiteral(":/upgrade"));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const auto m = re.match(name);
        if (!m.hasMatch())
            continue;
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        steps.append({m.captured(1).toInt(), name, QString::fromUtf8(f.readAll())});
    }
    std::sort(steps.begin(), steps.end(),
              [](const UpgradeStep& a, const UpgradeStep& b) { return a.version < b.version; });
    return steps;
}

// Computed on the first call and kept for the life of the process. With no steps the program's
// version is 1, the same as a database without the SCHEMA_VER column.
int programSchemaVersion() {
    static const int version = [] {
        const QList<UpgradeStep> steps = upgradeSteps();
        return steps.isEmpty() ? 1 : steps.last().version;
    }();
    return version;
}

// First asks the system tables whether SYST_C has a SCHEMA_VER column; without it the database is
// version 1. Otherwise the highest value in the column is the version. Any failed query gives -1,
// with *error filled by queryInt.
int readSchemaVersion(FbAttachment& att, QString* error) {
    qint64 n = 0;
    bool isNull = false;
    if (!att.queryInt(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                     "'SYST_C' and RDB$FIELD_NAME = 'SCHEMA_VER'"),
                      &n, &isNull, error))
        return -1;
    if (n == 0)
        return 1;
    if (!att.queryInt(QStringLiteral("select max(SCHEMA_VER) from SYST_C"), &n, &isNull, error))
        return -1;
    // The column came with version 2; a database stopped before its number was written is 2.
    return isNull ? 2 : int(n);
}

// Both '/' and '\' count as folder separators, and a path without either gives an empty folder.
// Only the last extension is cut, and a name starting with its only dot (".fdb") is kept whole.
// Example: "db/KOLVBASE.FDB", version 3, at 09:05 gives "db/KOLVBASE-3-", the date as yyyyMMdd,
// and "-0905.fbk".
QString upgradeBackupPath(const QString& path, int version, const QDateTime& now) {
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString folder = path.left(slash + 1);
    QString base = path.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot > 0)
        base.truncate(dot);
    return folder + base + u'-' + QString::number(version) + u'-' +
           now.toString(QStringLiteral("yyyyMMdd-HHmm")) + QStringLiteral(".fbk");
}

// The newest version comes from options.steps rather than programSchemaVersion, so steps passed in
// by a caller decide it. Every early return leaves status at Failed, except UpToDate and TooNew.
UpgradeResult upgradeDatabase(const DbTarget& target, const UpgradeOptions& options) {
    UpgradeResult r;
    const int newest = options.steps.isEmpty() ? 1 : options.steps.last().version;
    FbAttachment att;
    QString error;
    if (!att.attach(target, -1, &error)) {
        r.message = QStringLiteral("Базата данни не може да бъде отворена: ") + error;
        return r;
    }
    // r.to starts equal to r.from and moves forward only after a step has committed, so on any
    // failure it names the last whole version.
    r.from = r.to = readSchemaVersion(att, &error);
    if (r.from < 0) {
        r.message = QStringLiteral("Версията на базата данни не може да бъде прочетена: ") + error;
        return r;
    }
    if (r.from == newest) {
        r.status = UpgradeResult::UpToDate;
        return r;
    }
    if (r.from > newest) {
        r.status = UpgradeResult::TooNew;
        r.message = QStringLiteral("Базата данни %1 е от по-нова версия на програмата (версия %2 на "
                                   "базата, програмата познава до версия %3).\nБазата данни не е "
                                   "променена. Инсталирайте по-новата версия на Kolvetra.")
                        .arg(target.connectString())
                        .arg(r.from)
                        .arg(newest);
        return r;
    }
    // Each version from the one found up to the newest needs its step.
    for (int v = r.from + 1; v <= newest; ++v) {
        // This check runs before any backup or change. Example: from version 1 with steps 2 and 4
        // only, it stops at 3 and nothing is touched.
        if (std::none_of(options.steps.begin(), options.steps.end(),
                         [v](const UpgradeStep& s) { return s.version == v; })) {
            r.message = QStringLiteral("Липсва стъпка за обновяване на базата данни до версия %1.").arg(v);
            return r;
        }
    }
    // The existence check runs only for a local database, because QFileInfo sees only this
    // machine's disk. The second backup in the same minute gets "-2.fbk", the next "-3.fbk", and
    // so on. For a server database an existing file is replaced by backupDatabase.
    if (options.backup) {
        QString file = upgradeBackupPath(target.path, r.from, options.now);
        // Two upgrades in the same minute keep both backups.
        for (int i = 2; !target.isServer() && QFileInfo::exists(file); ++i)
            file = upgradeBackupPath(target.path, r.from, options.now)
                       .replace(QStringLiteral(".fbk"), QStringLiteral("-%1.fbk").arg(i));
        // A backup that cannot be written stops the upgrade before any step runs, so the database
        // is unchanged.
        if (!backupDatabase(target, file, &error)) {
            r.message = QStringLiteral("Базата данни не е обновена: архивът преди обновяването не "
                                       "може да бъде записан (%1).\n%2")
                            .arg(file, error);
            return r;
        }
        r.backupFile = file;
    }
    // Appended to both the failure message and the success message, so the clerk always learns
    // where the backup is.
    const QString backupLine =
        r.backupFile.isEmpty() ? QString() : QStringLiteral("\nАрхив отпреди обновяването: ") + r.backupFile;
    // Steps run in list order; those at or below the version already reached are skipped.
    for (const UpgradeStep& step : options.steps) {
        if (step.version <= r.to)
            continue;
        // The version is written in the step's own transaction; the step that adds the
        // column cannot write it there, so it is written right after.
        const bool hasColumn = r.to >= 2;
        // At version 1 the column does not exist yet. For that step the stamp is written after the
        // commit, through executeCommitted; for every later step it is written inside the same
        // transaction.
        bool ok = att.begin(&error);
        QString failed;
        if (ok) {
            // The first statement that fails stops the step, and its first 400 characters are kept
            // for the message.
            for (const QString& stmt : splitSqlScript(step.script)) {
                if (!att.execute(stmt, &error)) {
                    failed = stmt.left(400);
                    ok = false;
                    break;
                }
            }
        }
        const QString stamp = QStringLiteral("update SYST_C set SCHEMA_VER = %1").arg(step.version);
        if (ok && hasColumn)
            ok = att.execute(stamp, &error);
        // A rollback throws away every statement of the failed step, so the database stays at
        // r.to.
        if (ok)
            ok = att.commit(&error);
        else
            att.rollback();
        if (ok && !hasColumn)
            ok = att.executeCommitted(stamp, &error);
        // The message names the step, the versions it went from and to, the engine's error, the
        // failing statement and the backup file.
        if (!ok) {
            r.message = QStringLiteral("Обновяването на базата данни спря на стъпка %1 (от версия %2 към "
                                       "%3): %4%5\nБазата данни остава на версия %2.%6")
                            .arg(step.name)
                            .arg(r.to)
                            .arg(step.version)
                            .arg(error, failed.isEmpty() ? QString() : u'\n' + failed)
                            .arg(backupLine);
            return r;
        }
        r.to = step.version;
    }
    r.status = UpgradeResult::Upgraded;
    r.message = QStringLiteral("Базата данни %1 беше обновена от версия %2 до версия %3.%4")
                    .arg(target.connectString())
                    .arg(r.from)
                    .arg(r.to)
                    .arg(backupLine);
    return r;
}

} // namespace kolv::data
