// The schema of a new database: every table and column the program relies on, the fixed
// column order of the day grids, the reserved rows and the unique keys.
#include "data/database_create.h"
#include "data/sql_script.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Every private slot is a Qt Test case, run in declaration order against the one database copy
// opened in initTestCase; no case deletes rows, so rows inserted by an earlier case are still
// there for the later ones.
class TstSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyTableAndColumn();
    void dayColumnIsFifth_data();
    void dayColumnIsFifth();
    void companyGetsNumberAndReservedRows();
    void uniqueKeysRefuseSecondRow_data();
    void uniqueKeysRefuseSecondRow();
    void autonumFilledByDatabase();
    void referenceRowsPresent();
    void createRefusesExistingFile();
    void scriptSplitter_data();
    void scriptSplitter();

private:
    // Returns whether the statement succeeded; when the caller passes error, the failure text
    // lands there for its own message or check.
    bool exec(const QString& sql, QString* error = nullptr);
    QVariant scalar(const QString& sql);
    // Holds the database copy for the whole run and removes it when the object is destroyed, which
    // happens after cleanupTestCase has closed the connection.
    QTemporaryDir dir_;
    // The connection named "schema"; every case works through this one handle.
    QSqlDatabase db_;
};

void TstSchema::initTestCase() {
    QVERIFY(dir_.isValid());
    // The connection name given here has to match the one cleanupTestCase removes.
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("schema"));
    QVERIFY(db_.isOpen());
}

void TstSchema::cleanupTestCase() {
    db_.close();
    // The member handle is emptied first because removeDatabase expects no QSqlDatabase copies of
    // that connection to remain.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("schema"));
}

bool TstSchema::exec(const QString& sql, QString* error) {
    QString ignored; // a refusal is what some checks expect: not warned
    // The empty braces mean the statement is run with no bound values.
    return kolv::test::exec(db_, sql, {}, error ? error : &ignored);
}

// Call sites treat the result as one value and convert it with toInt or toString, so each query
// passed here must select a single column.
QVariant TstSchema::scalar(const QString& sql) {
    return kolv::test::value(db_, sql);
}

void TstSchema::everyTableAndColumn() {
    // What the database holds, from its system tables.
    QMap<QString, QSet<QString>> actual;
    QSqlQuery q(db_);
    // The system-flag filter leaves only user tables; coalesce makes a null flag count as 0. Names
    // are trimmed because the system tables pad them with spaces, which would otherwise never
    // match the names in the expected files.
    QVERIFY(q.exec(QStringLiteral("select trim(rf.rdb$relation_name), trim(rf.rdb$field_name) "
                                  "from rdb$relation_fields rf join rdb$relations r "
                                  "on r.rdb$relation_name = rf.rdb$relation_name "
                                  "where coalesce(r.rdb$system_flag, 0) = 0")));
    while (q.next())
        actual[q.value(0).toString()].insert(q.value(1).toString());

    // The expected names come from every schema_expected_*.txt file in the configured directory.
    // Each line that is neither blank nor a comment has the form "TABLE: COL COL ...".
    const QStringList files = QDir(QStringLiteral(KOLV_SCHEMA_EXPECTED_DIR))
                                  .entryList({QStringLiteral("schema_expected_*.txt")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    QStringList missing;
    int tables = 0;
    for (const QString& name : files) {
        QFile f(QStringLiteral(KOLV_SCHEMA_EXPECTED_DIR "/") + name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype colon = line.indexOf(u':');
            // colon > 0 rejects a line with no colon at all (-1) as well as one whose table name
            // is empty (colon at 0).
            QVERIFY2(colon > 0, qPrintable(line));
            const QString table = line.left(colon).trimmed();
            ++tables;
            // An absent table is reported once by name and its columns are skipped, so the failure
            // message does not list every one of its columns.
            if (!actual.contains(table)) {
                missing << table;
                continue;
            }
            for (const QString& col : line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts))
                if (!actual[table].contains(col))
                    missing << table + u'.' + col;
        }
    }
    // Guards against expected files that parse but list almost nothing. Tables or columns the
    // database has beyond the lists never fail this test; only missing ones do.
    QVERIFY(tables > 100);
    // All gaps are joined into one message so a single run shows every missing table and column.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void TstSchema::dayColumnIsFifth_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("schedules") << "GRAFIKSMENI";
    QTest::newRow("form 76") << "FORMA76";
}

// Both grid tables share the same layout check.
void TstSchema::dayColumnIsFifth() {
    QFETCH(QString, table);
    QSqlQuery q(db_);
    // The select is only run to get the record layout; no row is fetched.
    QVERIFY(q.exec(QStringLiteral("select * from ") + table));
    // Index 4 is the fifth column. Day 31 sits at 4 + 30 = 34, so D1 to D31 fill indices 4 to 34
    // when they are consecutive. Only the first and the last day are checked here.
    QCOMPARE(q.record().fieldName(4), QStringLiteral("D1"));
    QCOMPARE(q.record().fieldName(4 + 30), QStringLiteral("D31"));
}

void TstSchema::companyGetsNumberAndReservedRows() {
    // Neither insert gives NUMFIRMA, so the database has to assign it.
    QVERIFY(exec(QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Първа ООД')")));
    QVERIFY(exec(QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Втора ЕООД')")));
    const int second =
        scalar(QStringLiteral("select NUMFIRMA from FIRMI where IMEFIRMA = 'Втора ЕООД'")).toInt();
    const int first =
        scalar(QStringLiteral("select NUMFIRMA from FIRMI where IMEFIRMA = 'Първа ООД'")).toInt();
    QVERIFY(first > 0);
    // The second company must get the first one's number plus one: numbers follow insert order
    // with a step of 1.
    QCOMPARE(second, first + 1);
    // Department 0 and group 0 exist for each company and hold the newly hired.
    QCOMPARE(
        scalar(QStringLiteral("select IME_CEH from CEHOVE where NUM_CEH = 0 and NUM_FIRMA = %1").arg(second))
            .toString(),
        QStringLiteral("Нововъведени"));
    // Counting both companies in one query checks that group 0 exists for each of them.
    QCOMPARE(scalar(QStringLiteral("select count(*) from ZVENA where NUM_ZVENO = 0 and NUM_FIRMA in (%1, %2)")
                        .arg(first)
                        .arg(second))
                 .toInt(),
             2);
    // A name with a double quote or a comma would break the authority files.
    QVERIFY(!exec(QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Трета, АД')")));
    // A new group without a code gets the next one over the whole table.
    QVERIFY(exec(QStringLiteral("insert into ZVENA (NUM_FIRMA, IME_ZVENO) values (%1, 'Склад')").arg(first)));
    // After the insert, the new group's code must equal the maximum over all companies' groups, so
    // no group in the table has a higher code.
    QCOMPARE(scalar(QStringLiteral("select NUM_ZVENO from ZVENA where IME_ZVENO = 'Склад'")).toInt(),
             scalar(QStringLiteral("select max(NUM_ZVENO) from ZVENA")).toInt());
    // A code above 0 shows the new group did not take the reserved code 0.
    QVERIFY(scalar(QStringLiteral("select NUM_ZVENO from ZVENA where IME_ZVENO = 'Склад'")).toInt() > 0);
    // The regular shift 0 is delivered with the database.
    QCOMPARE(scalar(QStringLiteral("select count(*) from TIP_SMIANA where NUM_SMIANA = 0")).toInt(), 1);
}

// Each row is an insert that must succeed once and be refused when run a second time.
void TstSchema::uniqueKeysRefuseSecondRow_data() {
    QTest::addColumn<QString>("insert");
    QTest::newRow("holiday per month and day")
        << "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('200905', 6, 24)";
    QTest::newRow("schedule per month, regime, shift")
        << "insert into GRAFIKSMENI (GGGGMM, NUM_RABVR, NUM_SMIANA) values ('200905', 1, 0)";
    QTest::newRow("night hours per person and month")
        << "insert into NOSTTRUD_CHASA (SHIFYR, GGGGMM, NOSTTR_CHASA) values (7, '200905', 4)";
    QTest::newRow("holiday hours per person and month")
        << "insert into OFICPRAZNIK_CHASA (SHIFYR, GGGGMM, OFPR_CHASA) values (7, '200905', 4)";
    QTest::newRow("civil contract per person and month")
        << "insert into GRAJD_DOG_SUMA (SHIFYR, GGGGMM, SUMA) values (7, '200905', 100)";
    QTest::newRow("town per postcode") << "insert into GRADOVE (POSTKOD, GRAD) values (32000, 'Тест')";
    // The PERSONAL row is changed before its second run, so it checks the person code across
    // companies rather than a plain repeat.
    QTest::newRow("person code over all companies")
        << "insert into PERSONAL (SHIFYR, NUMFIRMA, IME) values (30001, 1, 'Иван')";
}

void TstSchema::uniqueKeysRefuseSecondRow() {
    QFETCH(QString, insert);
    QString error;
    // The first insert must succeed, and its error is shown if it does not. A key value already
    // present from earlier data would make the case fail here instead of at the second insert.
    QVERIFY2(exec(insert, &error), qPrintable(error));
    QString second = insert;
    // The second run differs only in the company number, so its refusal shows SHIFYR is unique
    // across all companies. The replacement works only while the data row contains the exact text
    // "30001, 1,".
    if (insert.contains(u"PERSONAL")) // the same code in another company
        second.replace(QStringLiteral("30001, 1,"), QStringLiteral("30001, 2,"));
    QVERIFY(!exec(second, &error));
    // The refusal must come from a key and not some other error. The wording depends on which kind
    // of key refuses the row, so any one of the three words is accepted.
    QVERIFY2(error.contains(u"unique", Qt::CaseInsensitive) ||
                 error.contains(u"PRIMARY", Qt::CaseInsensitive) ||
                 error.contains(u"duplicate", Qt::CaseInsensitive),
             qPrintable(error));
}

// AUTONUM is left out of both inserts, so the database has to fill it.
void TstSchema::autonumFilledByDatabase() {
    QVERIFY(exec(QStringLiteral("insert into OTP_G (SHIFYR, DNI_OTP) values (5, 3)")));
    QVERIFY(exec(QStringLiteral("insert into OTP_G (SHIFYR, DNI_OTP) values (5, 4)")));
    QSqlQuery q(db_);
    // Ordering by DNI_OTP returns the rows in insert order, since the first insert used 3 and the
    // second 4.
    QVERIFY(q.exec(QStringLiteral("select AUTONUM from OTP_G where SHIFYR = 5 order by DNI_OTP")));
    QVERIFY(q.next());
    const int a = q.value(0).toInt();
    QVERIFY(q.next());
    QVERIFY(a > 0);
    // The second row must get the first row's number plus one.
    QCOMPARE(q.value(0).toInt(), a + 1);
}

void TstSchema::referenceRowsPresent() {
    // Code tables the program reads from the first day, with the codes it tests.
    QCOMPARE(
        scalar(QStringLiteral("select count(*) from VEDN_NACH_IME where NUM_NACH between 1 and 21")).toInt(),
        21);
    QCOMPARE(scalar(QStringLiteral("select count(*) from VEDU_IME where NUM_UDR between 1 and 19")).toInt(),
             19);
    // OBLAST and KATEGORIA_PERS are counted whole: an added or removed row fails the test.
    QCOMPARE(scalar(QStringLiteral("select count(*) from OBLAST")).toInt(), 28);
    QCOMPARE(
        scalar(QStringLiteral("select count(*) from TIP_F76 where NUM_F76 in (12, 13, 14, 21, 24)")).toInt(),
        5);
    QCOMPARE(scalar(QStringLiteral("select count(*) from KATEGORIA_PERS")).toInt(), 9);
    // SYST_C must carry a non-empty value in ver.
    QVERIFY(!scalar(QStringLiteral("select ver from SYST_C")).toString().isEmpty());
    // Cyrillic arrives intact through the connection.
    QCOMPARE(
        scalar(QStringLiteral("select IMEOBLAST from OBLAST where IMEOBLAST starting with 'Бл'")).toString(),
        QStringLiteral("Благоевград"));
}

// Writes a file that is not a database; createDatabase must refuse it, report why and leave its
// bytes alone.
void TstSchema::createRefusesExistingFile() {
    const QString path = dir_.filePath(QStringLiteral("existing.fdb"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    QString error;
    QVERIFY(!kolv::data::createDatabase(path, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Comparing the content shows the file was neither overwritten nor truncated.
    QCOMPARE(f.readAll(), QByteArray("keep me"));
}

// Each row holds a script and the statements splitSqlScript must return, in order, trimmed and
// without their terminators.
void TstSchema::scriptSplitter_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    // Blank lines and a space before the ';' do not turn up in the results.
    QTest::newRow("plain") << "create table A (X int);\n\ninsert into A values (1) ;"
                           << QStringList{"create table A (X int)", "insert into A values (1)"};
    QTest::newRow("terminator inside text and comments")
        << "-- a; comment\ninsert into A values ('x;y');/* b; */ insert into A values ('it''s;');"
        << QStringList{"insert into A values ('x;y')", "insert into A values ('it''s;')"};
    // SET TERM switches the terminator to ^, so the ';' inside the procedure body stays in it. The
    // SET TERM lines are not returned, and after switching back, ';' ends statements again.
    QTest::newRow("set term for bodies")
        << "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN X = 1; END^\nSET TERM ; ^\nselect 1 from rdb$database;"
        << QStringList{"CREATE PROCEDURE P AS BEGIN X = 1; END", "select 1 from rdb$database"};
}

void TstSchema::scriptSplitter() {
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    // Comparing the lists fails on any difference in count, order or text.
    QCOMPARE(kolv::data::splitSqlScript(script), statements);
}

// Runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
