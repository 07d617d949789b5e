// Schedules and Form 76 in the database: the month summary against hand-counted values, the
// creation of sheets for a company and a person, clearing after termination, marking and
// restoring periods inside the caller's transaction, laying a schedule over a period, the
// department sheet and the payroll-mode lists, and the command-line tool.
#include "app/connection.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::worktime;

class TstForm76Store : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void summaryColumnsHandCounted();
    void monthCreationForTheCompany();
    void personCreationAndTermination();
    void markAndRestoreInCallersTransaction();
    void layScheduleOverRefusedBySickLeave();
    void departmentSheetAndLists();
    void cliCreateAndShow();

private:
    QVariant value(const QString& sql);
    QString days(int shifyr, const QString& month, int from, int to);
    void exec(const QString& sql);

    QTemporaryDir dir_;
    QString path_;
    QSqlDatabase db_;
};

namespace {

// A company with two departments; persons: 1 working all along (regime 0), 2 hired on 10 May,
// 3 gone before May, 4 terminated on 16 May, 5 on shift 1 of regime 1, 6 on regime 4 (no
// schedule), 7 with a May sheet already, 8 of another company.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA) values ('Смени ООД')",
    "insert into FIRMI (IMEFIRMA) values ('Друга ООД')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 1, 'Производство')",
    "insert into ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) values (1, 1, 'Линия 1')",
    "insert into ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) values (1, 2, 'Линия 2')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, PREZ, FAM, "
    "DOG_DATESKL) "
    "values (1, 1, 1, 1, 0, 0, 'Яна', 'Петрова', 'Илиева', '2023-01-02')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, PREZ, FAM, "
    "DOG_DATESKL) "
    "values (1, 2, 1, 2, 0, 0, 'Борис', 'Иванов', 'Колев', '2024-05-10')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, FAM, "
    "DOG_DATESKL, UVO_DATE) "
    "values (1, 3, 1, 1, 0, 0, 'Весела', 'Стара', '2020-01-01', '2024-04-30')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, FAM, "
    "DOG_DATESKL, UVO_DATE) "
    "values (1, 4, 1, 1, 0, 0, 'Антон', 'Тръгващ', '2020-01-01', '2024-05-16')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, FAM, "
    "DOG_DATESKL) "
    "values (1, 5, 0, 0, 1, 1, 'Георги', 'Сменен', '2020-01-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, FAM, "
    "DOG_DATESKL) "
    "values (1, 6, 0, 0, 4, 0, 'Дора', 'Индивидуална', '2020-01-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, FAM, "
    "DOG_DATESKL) "
    "values (1, 7, 0, 0, 0, 0, 'Елена', 'Заредена', '2020-01-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, NUM_SMIANA, IME, FAM, DOG_DATESKL) "
    "values (2, 8, 0, 0, 'Жоро', 'Друг', '2020-01-01')",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME, DNI_MES, NORMVR, NORMVR_CHASA) "
    "values ('202405', '202404', 'Май 2024', 31, 21, 168)",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME, DNI_MES, NORMVR, NORMVR_CHASA) "
    "values ('202406', '202405', 'Юни 2024', 30, 20, 160)",
};

} // namespace

QVariant TstForm76Store::value(const QString& sql) {
    return kolv::test::value(db_, sql);
}

void TstForm76Store::exec(const QString& sql) {
    KOLV_VERIFY_EXEC(db_, sql);
}

// Days FROM..TO of a person's sheet as "c,c,..." ("-" for null); "none" without a sheet.
QString TstForm76Store::days(int shifyr, const QString& month, int from, int to) {
    QStringList cols;
    for (int d = from; d <= to; ++d)
        cols << QStringLiteral("coalesce(D%1, -1)").arg(d);
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("select %1 from FORMA76 where NUMFIRMA = 1 and SHIFYR = :S and GGGGMM = :M")
                  .arg(cols.join(u',')));
    q.bindValue(QStringLiteral(":S"), shifyr);
    q.bindValue(QStringLiteral(":M"), month);
    if (!q.exec() || !q.next())
        return QStringLiteral("none");
    QStringList out;
    for (int i = 0; i < cols.size(); ++i)
        out << (q.value(i).toInt() < 0 ? QStringLiteral("-") : q.value(i).toString());
    return out.join(u',');
}

void TstForm76Store::initTestCase() {
    QVERIFY(dir_.isValid());
    path_ = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path_.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path_, QStringLiteral("f76")).ok);
    db_ = QSqlDatabase::database(QStringLiteral("f76"));
    for (const char* sql : kFixture)
        exec(QString::fromUtf8(sql));
}

void TstForm76Store::init() {
    // Every test starts from the schedules of May and June 2024 and no sheets but person 7's.
    exec(QStringLiteral("delete from FORMA76"));
    exec(QStringLiteral("delete from GRAFIKSMENI"));
    exec(QStringLiteral("delete from BOLN_G"));
    exec(QStringLiteral("insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1) values (1, '202405', 7, 15)"));
    QString error;
    QVERIFY2(generateScheduleInto(db_, 0, 0, 0, QDate(2024, 5, 1), QDate(2024, 6, 30), nullptr, &error),
             qPrintable(error));
    QVERIFY2(generateScheduleInto(db_, 1, 1, 1, QDate(2024, 5, 1), QDate(2024, 6, 30), nullptr, &error),
             qPrintable(error));
}

void TstForm76Store::summaryColumnsHandCounted() {
    // February 2023 (1st a Wednesday) of person 1, 8-hour days; the 14th and 15th are official
    // holidays, the 14th worked. Days 29-31 hold leftovers that no sum may count.
    exec(QStringLiteral(
        "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202302', 14, 24)"));
    exec(QStringLiteral(
        "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202302', 15, 24)"));
    const QList<int> feb = {3,  3,  12, 21, 21, 13, 14, 14, 23, 23, 21, 21, 3, 3,  24, 15,
                            17, 21, 21, 18, 19, 20, 16, 22, 21, 21, 7,  0,  3, 12, 14};
    QStringList cols, vals;
    for (int d = 1; d <= 31; ++d) {
        cols << QStringLiteral("D%1").arg(d);
        vals << QString::number(feb.at(d - 1));
    }
    exec(QStringLiteral("insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, %1) values (1, '202302', 1, %2)")
             .arg(cols.join(u','), vals.join(u',')));

    QSqlQuery q(db_);
    QString error;
    QVERIFY2(execMonthSummary(q, 1, QStringLiteral("202302"), 1, 32000, &error), qPrintable(error));
    QVERIFY(q.next());
    const QSqlRecord r = q.record();
    const QList<std::pair<const char*, double>> expected = {
        {"SHIFYR", 1},
        {"OTRDNI", 8},
        {"OTRCHCH", 64},
        {"OTR_CHASANOST", 16},
        {"NOST_TRUD_UVEL", 2.29},
        {"TRUDNACPRAZN", 8},
        {"OTPPL", 1},
        {"OTPNPL", 1},
        {"SAMOOTL", 1},
        {"BOLN", 5},
        {"BOLN_PL", 3},
        {"BOLN_NPL", 2},
        {"BOLNNEPR", 1},
        {"MAICH", 2},
        {"MAICH_PL", 1},
        {"MAICH_NPL", 1},
        {"RABDNI", 17},
        {"POCH_PRAZN", 9},
        {"KALENDDNI", 27},
        {"BROIDNI", 28},
    };
    for (const auto& [column, v] : expected)
        QVERIFY2(
            qFuzzyCompare(r.value(QString::fromLatin1(column)).toDouble() + 1, v + 1),
            qPrintable(QStringLiteral("%1 = %2, expected %3")
                           .arg(QString::fromLatin1(column), r.value(QString::fromLatin1(column)).toString())
                           .arg(v)));
    QCOMPARE(r.value("D30").toInt(), 12); // the day columns as stored
    QVERIFY(!r.value("AUTONUM").isNull());
    QVERIFY(!q.next());
    // Another company's range or person range gives no row.
    QVERIFY(execMonthSummary(q, 1, QStringLiteral("202302"), 2, 32000, &error));
    QVERIFY(!q.next());
}

void TstForm76Store::monthCreationForTheCompany() {
    MonthCreation r;
    QString error;
    QVERIFY2(createMonthSheets(db_, 1, QStringLiteral("202405"), 0, &r, &error), qPrintable(error));
    QCOMPARE(r.created, 4);    // 1, 2, 4 and 5
    QCOMPARE(r.existing, 1);   // 7 keeps its sheet
    QCOMPARE(r.notWorking, 1); // 3
    QCOMPARE(r.noSchedule, 1); // 6
    // May 2024 starts on Wednesday; the hired person from the 10th, the leaver up to the 15th.
    QCOMPARE(days(1, "202405", 1, 6), QStringLiteral("3,3,3,21,21,3"));
    QCOMPARE(days(2, "202405", 8, 12), QStringLiteral("0,0,3,21,21"));
    QCOMPARE(days(4, "202405", 14, 17), QStringLiteral("3,3,0,0"));
    QCOMPARE(days(5, "202405", 1, 8), QStringLiteral("22,22,22,22,22,21,21,23"));
    QCOMPARE(days(7, "202405", 1, 2), QStringLiteral("15,-"));
    QCOMPARE(days(3, "202405", 1, 1), QStringLiteral("none"));
    QCOMPARE(value("select count(*) from FORMA76 where SHIFYR = 8").toInt(), 0);
    // Again: nothing new; one person only.
    QVERIFY(createMonthSheets(db_, 1, QStringLiteral("202405"), 0, &r, &error));
    QCOMPARE(r.created, 0);
    QCOMPARE(r.existing, 5);
    QVERIFY(createMonthSheets(db_, 1, QStringLiteral("202406"), 2, &r, &error));
    QCOMPARE(r.created, 1);
    QCOMPARE(value("select count(*) from FORMA76 where GGGGMM = '202406'").toInt(), 1);
}

void TstForm76Store::personCreationAndTermination() {
    QString error;
    int created = 0;
    // Hired on the 10th: May from the 10th and June; earlier schedule months are not created.
    QCOMPARE(createPersonSheets(db_, 1, 2, &created, &error), CreateOutcome::Created);
    QCOMPARE(created, 2);
    QCOMPARE(days(2, "202405", 1, 11), QStringLiteral("0,0,0,0,0,0,0,0,0,3,21"));
    QCOMPARE(days(2, "202406", 1, 3), QStringLiteral("21,21,3"));
    QCOMPARE(createPersonSheets(db_, 1, 2, &created, &error), CreateOutcome::HasSheets);
    QCOMPARE(created, 0);
    QCOMPARE(createPersonSheets(db_, 1, 6, &created, &error), CreateOutcome::NoSchedule);
    // Hired before the first schedule month: every schedule month.
    QCOMPARE(createPersonSheets(db_, 1, 1, &created, &error), CreateOutcome::Created);
    QCOMPARE(created, 2);

    // Terminated on the 15th: from the 15th on null, later months gone, other persons untouched.
    QVERIFY2(clearAfterTermination(db_, 1, 1, QDate(2024, 5, 15), &error), qPrintable(error));
    QCOMPARE(days(1, "202405", 13, 17), QStringLiteral("3,3,-,-,-"));
    QCOMPARE(days(1, "202405", 31, 31), QStringLiteral("-"));
    QCOMPARE(days(1, "202406", 1, 1), QStringLiteral("none"));
    QCOMPARE(days(2, "202406", 1, 3), QStringLiteral("21,21,3"));
    QVERIFY(deleteSheet(db_, 1, 2, QStringLiteral("202406"), &error));
    QCOMPARE(days(2, "202406", 1, 1), QStringLiteral("none"));
    QCOMPARE(days(2, "202405", 10, 10), QStringLiteral("3"));
}

void TstForm76Store::markAndRestoreInCallersTransaction() {
    QString error;
    QCOMPARE(createPersonSheets(db_, 1, 1, nullptr, &error), CreateOutcome::Created);
    // Paid leave Friday 10 to Monday 13 May: rolled back with the caller's transaction.
    QVERIFY(db_.transaction());
    QVERIFY2(markPeriod(db_, 1, 1, QDate(2024, 5, 10), QDate(2024, 5, 13), 12, &error), qPrintable(error));
    QCOMPARE(days(1, "202405", 9, 14), QStringLiteral("3,12,21,21,12,3"));
    QVERIFY(db_.rollback());
    QCOMPARE(days(1, "202405", 9, 14), QStringLiteral("3,3,21,21,3,3"));

    QVERIFY(db_.transaction());
    QVERIFY(markPeriod(db_, 1, 1, QDate(2024, 5, 10), QDate(2024, 5, 13), 12, &error));
    // Sick leave from 30 May into July: June is marked, July has no sheet and nothing changes.
    QVERIFY(markPeriod(db_, 1, 1, QDate(2024, 5, 30), QDate(2024, 7, 2), 14, &error));
    QVERIFY(db_.commit());
    QCOMPARE(days(1, "202405", 9, 14), QStringLiteral("3,12,21,21,12,3"));
    QCOMPARE(days(1, "202405", 29, 31), QStringLiteral("3,14,14"));
    QCOMPARE(days(1, "202406", 1, 3), QStringLiteral("21,21,14"));

    // A hand correction inside the leave stays when the leave is deleted (restored).
    QVERIFY(setSheetDay(db_,
                        value("select AUTONUM from FORMA76 where SHIFYR = 1 and GGGGMM = '202405'").toInt(),
                        13, 7, &error));
    QVERIFY2(restorePeriod(db_, 1, 1, QDate(2024, 5, 10), QDate(2024, 5, 13), &error), qPrintable(error));
    QCOMPARE(days(1, "202405", 9, 14), QStringLiteral("3,3,21,21,7,3"));
    // Outside a transaction each statement stands on its own.
    QVERIFY(restorePeriod(db_, 1, 1, QDate(2024, 5, 30), QDate(2024, 7, 2), &error));
    QCOMPARE(days(1, "202405", 29, 31), QStringLiteral("3,3,3"));
    QCOMPARE(days(1, "202406", 1, 4), QStringLiteral("21,21,3,3"));
}

void TstForm76Store::layScheduleOverRefusedBySickLeave() {
    QString error;
    QCOMPARE(createPersonSheets(db_, 1, 1, nullptr, &error), CreateOutcome::Created);
    exec(QStringLiteral(
        "insert into BOLN_G (SHIFYR, N_DATA_BOLN, K_DATA_BOLN, VID_BOLN) values (1, '2024-05-20', "
        "'2024-05-22', 1)"));
    QCOMPARE(layScheduleOver(db_, 1, 1, 1, 1, QDate(2024, 5, 1), QDate(2024, 5, 31), &error),
             OverlayOutcome::HasAbsence);
    QCOMPARE(days(1, "202405", 1, 3), QStringLiteral("3,3,3"));
    // Before the sick leave: shift 1 of regime 1 from 1 May (its schedule starts there).
    QCOMPARE(layScheduleOver(db_, 1, 1, 1, 1, QDate(2024, 5, 2), QDate(2024, 5, 19), &error),
             OverlayOutcome::Done);
    QCOMPARE(days(1, "202405", 1, 9), QStringLiteral("3,22,22,22,22,21,21,23,23"));
    QCOMPARE(days(1, "202405", 20, 20), QStringLiteral("3"));
}

void TstForm76Store::departmentSheetAndLists() {
    MonthCreation r;
    QString error;
    QVERIFY(createMonthSheets(db_, 1, QStringLiteral("202405"), 0, &r, &error));
    // Department 1, all units: persons 1, 2 and 4 by name; the marks of the codes and the norm.
    QSqlQuery q(db_);
    QVERIFY2(execDepartmentSheet(q, 1, QStringLiteral("202405"), 1, 1, 10000, &error), qPrintable(error));
    QStringList names;
    while (q.next()) {
        names << q.value("IMEPREZFAM").toString();
        if (q.value("SHIFYR").toInt() == 2) {
            QCOMPARE(q.value("DT10").toString(), QStringLiteral("8"));
            QCOMPARE(q.value("DT11").toString(), QStringLiteral("П"));
            QVERIFY(q.value("DT1").isNull() || q.value("DT1").toString().isEmpty());
            QCOMPARE(q.value("IMEZVENO").toString(), QStringLiteral("Линия 2"));
            QCOMPARE(q.value("NORMAVREMEDNI").toInt(), 21);
            QCOMPARE(q.value("NORMAVRCHASA").toInt(), 168);
            QCOMPARE(q.value("GODMESIME").toString(), QStringLiteral("Май 2024"));
            QCOMPARE(q.value("RABDNI").toInt(), 16);
        }
        if (q.value("SHIFYR").toInt() == 4)
            QCOMPARE(q.value("UVO_DATE").toDateTime().date(), QDate(2024, 5, 16));
    }
    QCOMPARE(names, (QStringList{"Антон Тръгващ", "Борис Иванов Колев", "Яна Петрова Илиева"}));
    // One unit only.
    QVERIFY(execDepartmentSheet(q, 1, QStringLiteral("202405"), 1, 2, 2, &error));
    QVERIFY(q.next());
    QCOMPARE(q.value("SHIFYR").toInt(), 2);
    QVERIFY(!q.next());

    // The payroll-mode list: employed in the month or with a sheet of it.
    exec(QStringLiteral("insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR) values (1, '202405', 3)"));
    QVERIFY(q.prepare(QStringLiteral("select SHIFYR from VIEWIME_F76(1, :N, :K, '202405')")));
    q.bindValue(QStringLiteral(":N"), QDate(2024, 5, 1));
    q.bindValue(QStringLiteral(":K"), QDate(2024, 5, 31));
    QVERIFY(q.exec());
    QList<int> persons;
    while (q.next())
        persons << q.value(0).toInt();
    std::sort(persons.begin(), persons.end());
    QCOMPARE(persons, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(q.prepare(
        QStringLiteral("select IME_CEH, IME_ZVENO, SHIFYR from VIEWCEHZVIME_F76(1, :N, :K, '202405')")));
    q.bindValue(QStringLiteral(":N"), QDate(2024, 6, 1));
    q.bindValue(QStringLiteral(":K"), QDate(2024, 6, 30));
    QVERIFY(q.exec());
    persons.clear();
    while (q.next())
        persons << q.value(2).toInt();
    QCOMPARE(persons.size(), 7); // in June: everyone who still works, and the May sheets' persons

    // The schedule of regime 11 is read from regime 0's rows, whatever the shift.
    QVERIFY(q.exec(QStringLiteral("select GGGGMM, D1, D1T, D4T from VIEWGRAFIKSMENI(11, 3)")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("202405"));
    QCOMPARE(q.value(1).toInt(), 3);
    QCOMPARE(q.value(2).toString(), QStringLiteral("8"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("П"));
}

void TstForm76Store::cliCreateAndShow() {
    // The tool is another process: a database file of its own.
    QTemporaryDir dir;
    const QString path = kolv::test::copyTemplate(dir.path(), QStringLiteral("cli.fdb"));
    QVERIFY(!path.isEmpty());
    {
        QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("cli")).ok);
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("cli")));
        for (const char* sql : {"insert into FIRMI (IMEFIRMA) values ('Х')",
                                "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, NUM_SMIANA, IME, "
                                "DOG_DATESKL) values (1, 1, 0, 0, "
                                "'А', '2020-01-01')",
                                "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, NUM_SMIANA, IME, "
                                "DOG_DATESKL) values (1, 2, 1, 2, "
                                "'Б', '2020-01-01')"})
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::database(QStringLiteral("cli"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));

    auto run = [&](const QStringList& args, int expectedExit) {
        QProcess cli;
        cli.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path} + args);
        if (!cli.waitForFinished(30000) || cli.exitCode() != expectedExit)
            qWarning("%s", cli.readAllStandardError().constData());
        return cli.exitCode() == expectedExit ? QJsonDocument::fromJson(cli.readAllStandardOutput())
                                              : QJsonDocument();
    };
    const QJsonArray generated =
        run({"schedule", "generate", "--from", "202402", "--to", "202402"}, 0).array();
    QCOMPARE(generated.size(), 18); // every stored regime and shift
    const QJsonObject created = run({"f76", "create", "--firm", "1", "--month", "202402"}, 0).object();
    QCOMPARE(created.value("CREATED").toInt(), 2);
    const QJsonArray rows =
        run({"f76", "show", "--firm", "1", "--month", "202402", "--person", "2"}, 0).array();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.at(0).toObject();
    QCOMPARE(row.value("SHIFYR").toInt(), 2);
    // Shift 2 of regime 1 starts at position 8 on 1 February 2024: nights 1-5, 15-19 and 29,
    // days 8-12 and 22-26.
    QCOMPARE(row.value("D1").toInt(), 23);
    QCOMPARE(row.value("OTRDNI").toDouble(), 21.0);
    QCOMPARE(row.value("OTR_CHASANOST").toInt(), 88);
    QCOMPARE(row.value("NOST_TRUD_UVEL").toDouble(), 12.58);
    QVERIFY(row.value("D30").isNull() || row.value("D30").toInt() == 0);
    for (const char* column :
         {"AUTONUM",      "OTRDNI", "OTPPL",      "OTPNPL",    "SAMOOTL",  "MAICH",          "MAICH_PL",
          "MAICH_NPL",    "BOLN",   "BOLN_PL",    "BOLN_NPL",  "BOLNNEPR", "OTRCHCH",        "OTR_CHASANOST",
          "TRUDNACPRAZN", "RABDNI", "POCH_PRAZN", "KALENDDNI", "BROIDNI",  "NOST_TRUD_UVEL", "D31"})
        QVERIFY2(row.contains(QLatin1String(column)), column);
    run({"f76", "show", "--firm", "1"}, 2);
    run({"schedule", "generate", "--from", "202403", "--to", "202402"}, 2);
}

QTEST_GUILESS_MAIN(TstForm76Store)
#include "tst_form76_store.moc"
