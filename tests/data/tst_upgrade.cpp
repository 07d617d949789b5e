// Schema versions: a database made by version 1's scripts (kept as they were, the fixture)
// upgrades to this program's schema and then has the catalogue of a new database with its
// data kept; a newer database is refused untouched; a failing step stops at the last whole
// version. Backup and restore through the engine give back every row.
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "data/fb_service.h"
#include "data/schema_upgrade.h"
#include "store/store_util.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using kolv::data::DbTarget;
using kolv::data::UpgradeResult;

namespace {

// Only the path is set; every other DbTarget field keeps its default.
DbTarget fileTarget(const QString& path) {
    DbTarget t;
    t.path = path;
    return t;
}

// Reads every *.sql file of the version 1 fixture in name order, so the file names decide the
// order the scripts run. A file that cannot be opened is skipped without a warning, which leaves
// fewer scripts.
QList<std::pair<QString, QString>> versionOneScripts() {
    QList<std::pair<QString, QString>> scripts;
    const QDir dir(QStringLiteral(KOLV_FIXTURES_DIR "/schema-v1"));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            scripts.append({name, QString::fromUtf8(f.readAll())});
    }
    return scripts;
}

// Opens PATH under CONNECTION without the schema check of the program's connection.
QSqlDatabase openRaw(const QString& path, const QString& connection) {
    // The result of open is not checked here; callers test isOpen. Each use is paired with
    // closeRaw under the same connection name, so a name can be reused by a later call.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connection);
    db.setDatabaseName(path);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.open();
    return db;
}

// database(connection, false) fetches the connection without opening it again. Callers drop their
// own handles first, by closing a scope or assigning an empty QSqlDatabase, before removeDatabase
// runs.
void closeRaw(const QString& connection) {
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

// Turns each result row into one string, fields joined by '|', and sorts the list so comparisons
// ignore row order. For example, the row (99, 'X') becomes "99|X". A failing query only prints a
// warning and gives an empty list.
QStringList column(QSqlDatabase db, const QString& sql) {
    QStringList out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString().trimmed());
        out << fields.join(u'|');
    }
    out.sort();
    return out;
}

// What a schema is made of, read from the system tables: tables and views with their
// columns and types, procedures with their parameters and bodies, generators, triggers,
// keys and indices (by their columns: the engine names some of them itself), exceptions.
QStringList catalogue(QSqlDatabase db) {
    // A restore writes 0 where a new database leaves some of these null.
    const QString type =
        QStringLiteral("f.rdb$field_type, coalesce(f.rdb$field_sub_type, 0), f.rdb$field_length, "
                       "coalesce(f.rdb$field_scale, 0), "
                       "coalesce(f.rdb$field_precision, 0), coalesce(f.rdb$character_length, 0), "
                       "coalesce(f.rdb$character_set_id, 0)");
    QStringList c;
    // The kind word in front of each row keeps a table, a generator and a trigger with the same
    // name from matching one another.
    const auto add = [&](const QString& what, const QString& sql) {
        for (const QString& row : column(db, sql))
            c << what + u' ' + row;
    };
    // Tables have a null view_source and views carry their text, so a table that became a view, or
    // the reverse, shows up as a difference.
    add(QStringLiteral("relation"),
        QStringLiteral("select rdb$relation_name, rdb$view_source "
                       "from rdb$relations where coalesce(rdb$system_flag, 0) = 0"));
    // Each column is compared by position, nullability, default text and the shared type fields.
    // The default is cast to varchar so it is read as text.
    add(QStringLiteral("column"),
        QStringLiteral("select rf.rdb$relation_name, rf.rdb$field_name, rf.rdb$field_position, "
                       "coalesce(rf.rdb$null_flag, 0), "
                       "cast(rf.rdb$default_source as varchar(1000)), %1 from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where coalesce(rf.rdb$system_flag, 0) = 0")
            .arg(type));
    add(QStringLiteral("procedure"),
        QStringLiteral("select rdb$procedure_name, rdb$procedure_type, rdb$procedure_source from "
                       "rdb$procedures where coalesce(rdb$system_flag, 0) = 0"));
    add(QStringLiteral("parameter"),
        QStringLiteral(
            "select p.rdb$procedure_name, p.rdb$parameter_name, p.rdb$parameter_type, "
            "p.rdb$parameter_number, coalesce(p.rdb$null_flag, 0), %1 from rdb$procedure_parameters p "
            "join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
            "where coalesce(p.rdb$system_flag, 0) = 0")
            .arg(type));
    add(QStringLiteral("generator"), QStringLiteral("select rdb$generator_name from rdb$generators "
                                                    "where coalesce(rdb$system_flag, 0) = 0"));
    add(QStringLiteral("trigger"),
        QStringLiteral("select rdb$trigger_name, rdb$relation_name, rdb$trigger_type, "
                       "coalesce(rdb$trigger_sequence, 0), "
                       "coalesce(rdb$trigger_inactive, 0), rdb$trigger_source from rdb$triggers "
                       "where coalesce(rdb$system_flag, 0) = 0"));
    // The index name is left out. An index is identified by table, uniqueness, direction,
    // constraint type (<null> when it has none) and its columns listed in segment order. The inner
    // ordered select fixes the order of the columns inside list().
    add(QStringLiteral("index"),
        QStringLiteral("select i.rdb$relation_name, coalesce(i.rdb$unique_flag, 0), "
                       "coalesce(i.rdb$index_type, 0), rc.rdb$constraint_type, "
                       "(select list(trim(s.rdb$field_name)) from (select s.rdb$field_name from "
                       "rdb$index_segments s where s.rdb$index_name = i.rdb$index_name "
                       "order by s.rdb$field_position) s) from rdb$indices i "
                       "left join rdb$relation_constraints rc on rc.rdb$index_name = i.rdb$index_name "
                       "where coalesce(i.rdb$system_flag, 0) = 0"));
    add(QStringLiteral("exception"),
        QStringLiteral("select rdb$exception_name, rdb$message from rdb$exceptions "
                       "where coalesce(rdb$system_flag, 0) = 0"));
    return c;
}

// Views are left out because only tables have a null view_blr.
QStringList tables(QSqlDatabase db) {
    return column(db, QStringLiteral("select rdb$relation_name from rdb$relations where "
                                     "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"));
}

// Every row of every table, the columns of FIELDS(table) only (all when empty).
QMap<QString, QStringList> allRows(QSqlDatabase db, const QMap<QString, QStringList>& fields = {}) {
    QMap<QString, QStringList> rows;
    for (const QString& t : tables(db)) {
        const QStringList cols = fields.value(t);
        // The table name is quoted so names are used exactly as stored. For a table that has an
        // entry in fields, only those columns are read; for any other, *.
        rows[t] = column(db, QStringLiteral("select %1 from \"%2\"")
                                 .arg(cols.isEmpty() ? QStringLiteral("*") : cols.join(u','), t));
    }
    return rows;
}

// where 1 = 0 returns no rows, but the record still carries the column names in table order.
QMap<QString, QStringList> columnsOf(QSqlDatabase db) {
    QMap<QString, QStringList> cols;
    for (const QString& t : tables(db)) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select * from \"%1\" where 1 = 0").arg(t));
        for (int i = 0; i < q.record().count(); ++i)
            cols[t] << q.record().fieldName(i);
    }
    return cols;
}

// Gives -1 when the attachment fails; otherwise it gives whatever readSchemaVersion reads.
int versionOf(const QString& path) {
    kolv::data::FbAttachment att;
    QString error;
    if (!att.attach(fileTarget(path), -1, &error))
        return -1;
    return kolv::data::readSchemaVersion(att, &error);
}

} // namespace

class TstUpgrade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsNumberedOneAfterAnother();
    void versionOneUpgradesToNewSchemaKeepingData();
    void newerDatabaseRefusedUntouched();
    void failedStepStopsAtLastWholeVersion();
    void rowsPointingAtNothingKeptUnderKeys();
    void cliUpgradesHeadless();
    void backupThenRestoreGivesEveryRow();

private:
    // Builds a database from the version 1 scripts and marks it as version 1. A failure only
    // prints the error: the path is returned either way, and the callers' version checks show the
    // outcome.
    QString makeVersionOne(const QString& name);
    // Shared by the cases that use makeVersionOne. Each of them passes its own file name, so their
    // databases and backups do not collide.
    QTemporaryDir dir_;
};

void TstUpgrade::initTestCase() {
    QVERIFY(dir_.isValid());
    // At least 2, so a version 1 database always has at least one upgrade step to run.
    QVERIFY(kolv::data::programSchemaVersion() >= 2);
}

QString TstUpgrade::makeVersionOne(const QString& name) {
    const QString path = dir_.filePath(name);
    QString error;
    if (!kolv::data::createDatabaseFromScripts(path, versionOneScripts(), 1, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

void TstUpgrade::stepsNumberedOneAfterAnother() {
    // Two steps of one number (say from two branches merged) or a gap would skip schema.
    const QList<kolv::data::UpgradeStep> steps = kolv::data::upgradeSteps();
    QVERIFY(!steps.isEmpty());
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(steps.at(i).version == i + 2, qPrintable(steps.at(i).name));
}

void TstUpgrade::versionOneUpgradesToNewSchemaKeepingData() {
    // The file name matters: the backup looked for below begins with it.
    const QString oldPath = makeVersionOne(QStringLiteral("KOLVBASE.FDB"));
    QCOMPARE(versionOf(oldPath), 1);
    QString error;
    // Rows are written before the upgrade, so the upgrade has data to carry over.
    QVERIFY2(
        kolv::data::executeStatements(
            oldPath,
            {QStringLiteral("insert into FIRMI (IMEFIRMA, BULSTAT) values ('Стара фирма ООД', '121212121')"),
             QStringLiteral("insert into GODMES (GGGGMM, DNI_MES, NORMVR) values ('200903', 31, 22)")},
            &error),
        qPrintable(error));
    // The version 1 column lists are kept so the upgraded tables can later be read with only those
    // columns. Rows then compare equal even where the upgrade added columns.
    QMap<QString, QStringList> oldColumns;
    QMap<QString, QStringList> before;
    {
        // The handle lives only inside this scope, so it is gone before closeRaw removes the
        // connection.
        QSqlDatabase db = openRaw(oldPath, QStringLiteral("old"));
        QVERIFY(db.isOpen());
        oldColumns = columnsOf(db);
        before = allRows(db);
    }
    closeRaw(QStringLiteral("old"));
    // Confirms the inserted company was actually read back before it is used as evidence after the
    // upgrade.
    QVERIFY(before.value(QStringLiteral("FIRMI")).join(u' ').contains(QStringLiteral("Стара фирма ООД")));

    // The program's own opening upgrades it, after a backup beside it, and says so.
    const kolv::app::OpenResult r = kolv::app::openDatabaseArgument(oldPath, QStringLiteral("upgraded"));
    QVERIFY2(r.ok, qPrintable(r.message));
    // The notice must name both the old version and the program's version.
    QVERIFY2(r.notice.contains(
                 QStringLiteral("обновена от версия 1 до версия %1").arg(kolv::data::programSchemaVersion())),
             qPrintable(r.notice));
    // Exactly one file may match the backup pattern, and the notice must name that file.
    const QStringList backups = QDir(dir_.path()).entryList({QStringLiteral("KOLVBASE-1-2*.fbk")});
    QCOMPARE(backups.size(), 1);
    QVERIFY(r.notice.contains(backups.first()));

    // A new database made by createDatabase serves as the reference schema.
    const QString newPath = dir_.filePath(QStringLiteral("new.fdb"));
    QVERIFY2(kolv::data::createDatabase(newPath, &error), qPrintable(error));
    QSqlDatabase fresh = openRaw(newPath, QStringLiteral("fresh"));
    QSqlDatabase upgraded = QSqlDatabase::database(QStringLiteral("upgraded"));
    const QStringList expected = catalogue(fresh);
    const QStringList actual = catalogue(upgraded);
    // Guards against catalogue queries that fail quietly, since column only prints a warning and
    // returns nothing.
    QVERIFY(expected.size() > 1000);
    // Compares both ways and lists each side's extra entries, so the message shows exactly what
    // the upgrade left out or added.
    QStringList onlyNew, onlyUpgraded;
    for (const QString& s : expected)
        if (!actual.contains(s))
            onlyNew << s;
    for (const QString& s : actual)
        if (!expected.contains(s))
            onlyUpgraded << s;
    QVERIFY2(onlyNew.isEmpty() && onlyUpgraded.isEmpty(),
             qPrintable(QStringLiteral("only in a new database:\n") + onlyNew.join(u'\n') +
                        QStringLiteral("\nonly in the upgraded one:\n") + onlyUpgraded.join(u'\n')));
    // A new database must carry the program's version as well.
    QCOMPARE(versionOf(newPath), kolv::data::programSchemaVersion());

    // Every row the old database had is still there, and every reference row a new database
    // is given came along.
    const QMap<QString, QStringList> after = allRows(upgraded, oldColumns);
    const QMap<QString, QStringList> afterAll = allRows(upgraded);
    const QMap<QString, QStringList> freshRows = allRows(fresh);
    // Every old row must still be present; extra rows in the upgraded tables are allowed.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        for (const QString& row : it.value())
            QVERIFY2(after.value(it.key()).contains(row), qPrintable(it.key() + u' ' + row));
    // SYST_C is left out of this containment check because it is compared whole just below.
    for (auto it = freshRows.cbegin(); it != freshRows.cend(); ++it)
        for (const QString& row : it.value())
            if (it.key() != u"SYST_C")
                QVERIFY2(afterAll.value(it.key()).contains(row), qPrintable(it.key() + u' ' + row));
    // Exact equality means the upgraded SYST_C can hold no row beyond those of a new database.
    QCOMPARE(afterAll.value(QStringLiteral("SYST_C")), freshRows.value(QStringLiteral("SYST_C")));
    // Every handle is released before closeRaw removes its connection.
    fresh.close();
    fresh = QSqlDatabase();
    upgraded = QSqlDatabase();
    closeRaw(QStringLiteral("fresh"));
    closeRaw(QStringLiteral("upgraded"));
}

void TstUpgrade::newerDatabaseRefusedUntouched() {
    QTemporaryDir dir;
    const QString path = kolv::test::copyTemplate(dir.path());
    // Sets the stored version one above the program's own, so the database looks newer than the
    // program.
    const int newer = kolv::data::programSchemaVersion() + 1;
    QString error;
    QVERIFY(kolv::data::executeStatements(
        path, {QStringLiteral("update SYST_C set SCHEMA_VER = %1").arg(newer)}, &error));
    // The catalogue is read before the open attempt so the two can be compared afterwards.
    QStringList before;
    {
        QSqlDatabase db = openRaw(path, QStringLiteral("newer"));
        before = catalogue(db);
    }
    closeRaw(QStringLiteral("newer"));

    // A refused open must be fatal and must not leave the connection registered. It must also
    // leave the stored version as it was and write no backup into the directory.
    const kolv::app::OpenResult r = kolv::app::openDatabaseArgument(path, QStringLiteral("refused"));
    QVERIFY(!r.ok);
    QVERIFY(r.fatal);
    QVERIFY2(r.message.contains(QStringLiteral("по-нова версия")), qPrintable(r.message));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("refused")));
    QCOMPARE(versionOf(path), newer);
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.fbk")}), QStringList());
    {
        QSqlDatabase db = openRaw(path, QStringLiteral("newer"));
        // The catalogue must be unchanged, so the refused open altered nothing in the schema.
        QCOMPARE(catalogue(db), before);
    }
    closeRaw(QStringLiteral("newer"));
}

void TstUpgrade::failedStepStopsAtLastWholeVersion() {
    const QString path = makeVersionOne(QStringLiteral("FAILING.FDB"));
    kolv::data::UpgradeOptions options;
    const int last = kolv::data::programSchemaVersion();
    // Adds a step after the last real one. Its version is formatted to four digits, so if last
    // were 5 the name would be "0006_broken.sql". Its second statement fails because the table
    // does not exist.
    options.steps.append({last + 1, QStringLiteral("%1_broken.sql").arg(last + 1, 4, 10, QChar(u'0')),
                          QStringLiteral("CREATE TABLE HALF_DONE (A INTEGER);\n"
                                         "ALTER TABLE NO_SUCH_TABLE ADD B INTEGER;\n")});
    // A fixed clock makes the backup file name below predictable.
    options.now = QDateTime(QDate(2026, 12, 1), QTime(9, 5));
    const UpgradeResult r = kolv::data::upgradeDatabase(fileTarget(path), options);
    // from 1 and to last mean every real step was applied and only the added step failed.
    QCOMPARE(r.status, UpgradeResult::Failed);
    QCOMPARE(r.from, 1);
    QCOMPARE(r.to, last);
    // The message must name the failing step and the version the database stays at.
    QVERIFY2(r.message.contains(options.steps.last().name), qPrintable(r.message));
    QVERIFY2(r.message.contains(QStringLiteral("остава на версия %1").arg(last)), qPrintable(r.message));
    QCOMPARE(r.backupFile, dir_.filePath(QStringLiteral("FAILING-1-20261201-0905.fbk")));
    QVERIFY(QFile::exists(r.backupFile));
    // The stored version is last, and HALF_DONE, created by the failing step's first statement,
    // must not exist, so none of that step's work remains.
    QCOMPARE(versionOf(path), last);
    {
        QSqlDatabase db = openRaw(path, QStringLiteral("failing"));
        QVERIFY(
            column(db, QStringLiteral("select 1 from rdb$relations where rdb$relation_name = 'HALF_DONE'"))
                .isEmpty());
    }
    closeRaw(QStringLiteral("failing"));
}

// Persons of a company and rates of a fund that do not exist (stored before the program checked
// them) survive the upgrade that adds the keys: the company and the fund come back under names that
// say so, the rest is untouched. From then on the keys refuse such rows with the clerk's message.
void TstUpgrade::rowsPointingAtNothingKeptUnderKeys() {
    const QString path = makeVersionOne(QStringLiteral("ORPHANS.FDB"));
    QString error;
    // Version 1 accepts persons of company 99 and a rate of fund 99 even though neither row
    // exists. The one company inserted here gets number 1, as checked below.
    QVERIFY2(
        kolv::data::executeStatements(
            path,
            {QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Стара фирма ООД')"),
             QStringLiteral("insert into PERSONAL (SHIFYR, NUMFIRMA, IME, FAM) values (1, 1, 'Ана', 'Има')"),
             QStringLiteral(
                 "insert into PERSONAL (SHIFYR, NUMFIRMA, IME, FAM) values (2, 99, 'Боян', 'Няма')"),
             QStringLiteral(
                 "insert into PERSONAL (SHIFYR, NUMFIRMA, IME, FAM) values (3, 99, 'Вера', 'Няма')"),
             QStringLiteral("insert into FOND_PROCENTI (NFOND, DATAOT, DATADO, R_III60) values "
                            "(99, '2009-01-01', '2009-12-31', 7.5)")},
            &error),
        qPrintable(error));
    // The program's own opening runs the upgrade that adds the keys.
    const kolv::app::OpenResult r = kolv::app::openDatabaseArgument(path, QStringLiteral("orphans"));
    QVERIFY2(r.ok, qPrintable(r.message));
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("orphans"));
        // Company 99 now exists under a new name, next to the real company 1.
        QCOMPARE(
            column(db, QStringLiteral("select NUMFIRMA, IMEFIRMA from FIRMI")),
            (QStringList{QStringLiteral("1|Стара фирма ООД"), QStringLiteral("99|Възстановена фирма 99")}));
        // The restored company gets department 0, the same reserved row a new company gets.
        QCOMPARE(column(db, QStringLiteral("select NUM_CEH from CEHOVE where NUM_FIRMA = 99")),
                 QStringList{QStringLiteral("0")});
        // The persons keep their codes and companies.
        QCOMPARE(column(db, QStringLiteral("select SHIFYR, NUMFIRMA from PERSONAL")),
                 (QStringList{QStringLiteral("1|1"), QStringLiteral("2|99"), QStringLiteral("3|99")}));
        // The fund given back has no family: the payroll's rates leave it out.
        QCOMPARE(column(db, QStringLiteral("select IME_FOND, FOND_KOD from FONDOVE where NFOND = 99")),
                 QStringList{QStringLiteral("Възстановен фонд 99|<null>")});
        // The rate row of the restored fund keeps its value.
        QCOMPARE(column(db, QStringLiteral("select NFOND, R_III60 from FOND_PROCENTI where NFOND = 99")),
                 QStringList{QStringLiteral("99|7.5")});

        // Each case pairs a statement the keys must refuse with text its message must contain.
        struct Case {
            QString sql, message;
        };
        // Covers an insert and an update that point at a missing company, a rate for a missing
        // fund, and deleting a company that persons still refer to.
        const Case cases[] = {
            {QStringLiteral("insert into PERSONAL (SHIFYR, NUMFIRMA, IME) values (4, 77, 'Гео')"),
             QStringLiteral("фирма, която не съществува")},
            {QStringLiteral("update PERSONAL set NUMFIRMA = 77 where SHIFYR = 1"),
             QStringLiteral("фирма, която не съществува")},
            {QStringLiteral("insert into FOND_PROCENTI (NFOND) values (77)"),
             QStringLiteral("фонд, който не съществува")},
            {QStringLiteral("delete from FIRMI where NUMFIRMA = 99"),
             QStringLiteral("не може да бъде изтрит")},
        };
        for (const Case& c : cases) {
            QSqlQuery q(db);
            QVERIFY2(!q.exec(c.sql), qPrintable(c.sql));
            QString message;
            kolv::store::fail(q, &message);
            // The message from kolv::store::fail must contain the expected text and not the word
            // FOREIGN, so the clerk sees the program's wording rather than the engine's constraint
            // text.
            QVERIFY2(message.contains(c.message) && !message.contains(QStringLiteral("FOREIGN")),
                     qPrintable(c.sql + u'\n' + message));
        }
        // Still three persons: the refused insert added nothing.
        QCOMPARE(column(db, QStringLiteral("select count(*) from PERSONAL")),
                 QStringList{QStringLiteral("3")});
    }
    closeRaw(QStringLiteral("orphans"));
}

void TstUpgrade::cliUpgradesHeadless() {
    const QString path = makeVersionOne(QStringLiteral("CLI.FDB"));
    QProcess cli;
    // The executable's path is taken from the KOLV_CLI environment variable; the test waits up to
    // 60 seconds for it to finish.
    cli.start(qEnvironmentVariable("KOLV_CLI"), {QStringLiteral("upgrade-db"), path});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    // Standard output must report the version it upgraded from, and standard error must name a
    // backup that begins with the database name and version 1.
    QVERIFY2(out.contains(QStringLiteral("\"from\": 1")), qPrintable(out));
    QVERIFY(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("CLI-1-")));
    QCOMPARE(versionOf(path), kolv::data::programSchemaVersion());
}

// Builds a new database in its own directory, opens it the way the program does and fills it with
// 5 demo persons.
void TstUpgrade::backupThenRestoreGivesEveryRow() {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("KOLVBASE.FDB"));
    QString error;
    QVERIFY2(kolv::data::createDatabase(path, &error), qPrintable(error));
    const kolv::app::OpenResult r = kolv::app::openDatabaseArgument(path, QStringLiteral("live"));
    QVERIFY2(r.ok, qPrintable(r.message));
    QSqlDatabase live = QSqlDatabase::database(QStringLiteral("live"));
    kolv::data::DemoOptions demo;
    demo.persons = 5;
    QVERIFY2(kolv::data::fillDemoDatabase(live, demo, &error), qPrintable(error));

    // The program holds its connection open meanwhile: the service runs in the same engine.
    const QString fbk = QDir(dir.path()).filePath(QStringLiteral("copy.fbk"));
    QStringList lines;
    // The callback collects the service's progress lines, and at least one must arrive.
    QVERIFY2(kolv::data::backupDatabase(fileTarget(path), fbk, &error, [&](const QString& l) { lines << l; }),
             qPrintable(error));
    QVERIFY(!lines.isEmpty());
    QVERIFY(QFileInfo(fbk).size() > 0);
    // The backup file must not be readable by group or others.
    QCOMPARE(QFile(fbk).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // Never over an existing database, the open one least of all.
    QVERIFY(!kolv::data::restoreDatabase(fbk, fileTarget(path), &error));
    QVERIFY(error.contains(QStringLiteral("няма да бъде презаписан")));
    const QString restored = QDir(dir.path()).filePath(QStringLiteral("RESTORED.FDB"));
    QVERIFY2(kolv::data::restoreDatabase(fbk, fileTarget(restored), &error), qPrintable(error));

    QSqlDatabase back = openRaw(restored, QStringLiteral("back"));
    QVERIFY(back.isOpen());
    // At least 5 persons show the demo data really is in the tables being compared.
    const QMap<QString, QStringList> original = allRows(live);
    QVERIFY(original.value(QStringLiteral("PERSONAL")).size() >= 5);
    // The restored copy must give back every row of every table and the same catalogue as the live
    // database.
    QCOMPARE(allRows(back), original);
    QCOMPARE(catalogue(back), catalogue(live));
    // Every handle is released before closeRaw removes its connection.
    back = QSqlDatabase();
    live = QSqlDatabase();
    closeRaw(QStringLiteral("back"));
    closeRaw(QStringLiteral("live"));
}

QTEST_GUILESS_MAIN(TstUpgrade)
#include "tst_upgrade.moc"
