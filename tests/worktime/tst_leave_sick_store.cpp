// Leave and sick leave in the database: refusals that write nothing and leave Form 76 as it was,
// moving a leave's marks, deleting with the day rows, the employer's first day, booking against
// the entitlement, the sick-pay base window and its derived gross and net, a save that fails
// half-way, and the command-line tool.
#include "app/connection.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "worktime/form76_store.h"
#include "worktime/leave_store.h"
#include "worktime/schedule_store.h"
#include "worktime/sick_leave_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::worktime;

// Tests the leave and sick-leave stores against a Firebird database copied from a template into a
// temporary directory. initTestCase inserts one company and two people and generates the May 2024
// schedule once. init then empties every absence table and Form 76 and recreates both people's May
// sheets, so each test starts from schedule codes only. Each test calls the store functions and
// checks their outcome and message, row counts read with value(), and day codes read back through
// days() and sheet(). commandLine repeats some of this through the external tool named by
// KOLV_CLI, on a second database copy.
class TstLeaveSickStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void editingLeaveMovesItsMarks();
    void deletingDocumentRemovesDayRows();
    void employerFirstDay_data();
    void employerFirstDay();
    void olderFirstDayUpTo15Days_data();
    void olderFirstDayUpTo15Days();
    void entitlementBooking();
    void baseMonthsWindowAndSums();
    void failedSaveRollsBack();
    void commandLine();

private:
    // Single-value reads for the checks go through the shared test helper on the "absence"
    // connection.
    QVariant value(const QString& sql);
    // Statements are checked by KOLV_VERIFY_EXEC, so fixture and setup SQL runs inside the
    // verification of the current test.
    void exec(const QString& sql);
    // An empty day column reads as -1 and a missing sheet row reads as "none", so an unmarked day
    // and an absent sheet give different text.
    QString days(int shifyr, int from, int to);
    QString sheet(int shifyr);

    // Holds the template copy for the whole run; the directory and the database file in it go away
    // when the test object is destroyed.
    QTemporaryDir dir_;
    // The connection named "absence", opened once in initTestCase and shared by every test.
    QSqlDatabase db_;
};

namespace {

const QDate kMay(2024, 5, 1);

// Every period in these tests lies in May 2024, the month whose schedule and sheets exist.
QDate may(int day) {
    return QDate(2024, 5, day);
}

// A leave of person 1.
LeaveRow leave(int autonum, const QDate& from, const QDate& to, int days, int kind,
               const QString& zapNum = {}) {
    LeaveRow r;
    // An autonum of 0 asks saveLeave for a new leave, while passing a stored autonum edits that
    // leave, as editingLeaveMovesItsMarks and failedSaveRollsBack do.
    r.autonum = autonum;
    r.shifyr = 1;
    r.from = from;
    r.to = to;
    r.days = days;
    r.kind = kind;
    r.zapNum = zapNum;
    return r;
}

// Company 1; person 1 insured generally, person 2 a working owner (12); both on regime 0 (May
// 2024: weekdays 3, weekends 21; the 1st a Wednesday).
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA) values ('Отпуски ООД')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, NUM_SMIANA, IME, FAM, DOG_DATESKL, KOD_OSIGUREN) "
    "values (1, 1, 0, 0, 'Яна', 'Илиева', '2020-01-02', 1)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, NUM_SMIANA, IME, FAM, DOG_DATESKL, KOD_OSIGUREN) "
    "values (1, 2, 0, 0, 'Борис', 'Колев', '2020-01-02', 12)",
};

} // namespace

QVariant TstLeaveSickStore::value(const QString& sql) {
    return kolv::test::value(db_, sql);
}

void TstLeaveSickStore::exec(const QString& sql) {
    KOLV_VERIFY_EXEC(db_, sql);
}

// Days FROM..TO of the person's May sheet as "c,c,...".
QString TstLeaveSickStore::days(int shifyr, int from, int to) {
    QStringList cols;
    // Each column is wrapped in coalesce(Dn, -1) because a null QVariant would otherwise join as
    // an empty item.
    for (int d = from; d <= to; ++d)
        cols << QStringLiteral("coalesce(D%1, -1)").arg(d);
    QSqlQuery q(db_);
    // The month is fixed to 202405, the only month the fixture's schedule and sheets cover.
    q.prepare(QStringLiteral("select %1 from FORMA76 where SHIFYR = :S and GGGGMM = '202405'")
                  .arg(cols.join(u',')));
    q.bindValue(QStringLiteral(":S"), shifyr);
    // Returning "none" on a failed query or a missing row makes a vanished sheet fail the
    // comparison instead of matching an earlier snapshot.
    if (!q.exec() || !q.next())
        return QStringLiteral("none");
    QStringList out;
    // For example, days(1, 9, 17) yields nine comma-joined codes, one for each of 9 to 17 May.
    for (int i = 0; i < cols.size(); ++i)
        out << q.value(i).toString();
    return out.join(u',');
}

QString TstLeaveSickStore::sheet(int shifyr) {
    return days(shifyr, 1, 31);
}

// Runs once per process, so the fixture people and the schedule persist across tests, and only
// absence data and sheets are reset by init.
void TstLeaveSickStore::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("absence")).ok);
    db_ = QSqlDatabase::database(QStringLiteral("absence"));
    for (const char* sql : kFixture)
        exec(QString::fromUtf8(sql));
    QString error;
    // The sheets recreated by init carry this schedule's codes, 3 on weekdays and 21 on weekends,
    // and deletions are expected to restore exactly these.
    QVERIFY2(generateScheduleInto(db_, 0, 0, 0, kMay, QDate(2024, 5, 31), nullptr, &error),
             qPrintable(error));
}

// Clears the absence tables and Form 76 before every test, so row counts and day codes never carry
// over from a previous test.
void TstLeaveSickStore::init() {
    for (const char* t : {"FORMA76", "OTP_G", "OTP_P", "OTP_STARI", "OTP_UCH", "BOLN_G", "BOLN_P",
                          "BOLN_FIRMA", "BOLN2007", "BOLN2007_FIRMA", "BOLN2007_NOI", "BOLN_BAZA"})
        exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
    QString error;
    for (int s : {1, 2})
        QCOMPARE(createPersonSheets(db_, 1, s, nullptr, &error), CreateOutcome::Created);
}

// Each row stores a conflicting or irrelevant record with raw SQL, then saves a leave, a
// sick-leave document or an older sick leave over FROM..TO and expects a refusal with exactly
// MESSAGE.
void TstLeaveSickStore::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("stored");
    // "oldnobase" is a fourth value: an older sick leave saved with an empty base month.
    QTest::addColumn<QString>("saved"); // leave | doc | old
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("message");
    // The expected messages start with a space; the command-line test compares its stderr text
    // trimmed.
    const QString sick = QStringLiteral(" Лицето има болничен през зададения период ?!");
    const QString leave = QStringLiteral(" Лицето има отпуск през зададения период ?!");
    const QString oldSick =
        QStringLiteral("insert into BOLN_G (SHIFYR, N_DATA_BOLN, K_DATA_BOLN, VID_BOLN, P_V_BOLN_KOD) values "
                       "(1, '2024-05-14', '2024-05-16', 1, 1)");
    const QString document =
        QStringLiteral("insert into BOLN2007 (NUMFIRMA, SHIFYR, DOK_DATA_OT, DOK_DATA_DO, "
                       "DOK_VID) values (1, 1, '2024-05-14', '2024-05-16', 1)");
    const QString aLeave =
        QStringLiteral("insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) "
                       "values (1, '2024-05-14', '2024-05-16', 3, 1)");
    const QString l = QStringLiteral("leave"), d = QStringLiteral("doc"), o = QStringLiteral("old");
    // The stored older sick leave covers 14 to 16 May, so a leave of 10 to 14 overlaps on its last
    // day only, and that single day is enough to refuse.
    QTest::newRow("leave touching an older sick leave on its first day")
        << oldSick << l << may(10) << may(14) << sick;
    // The document covers 14 to 16 May and the leave starts on the 16th, a one-day overlap.
    QTest::newRow("leave touching a document on its last day") << document << l << may(16) << may(20) << sick;
    QTest::newRow("leave inside a document") << document << l << may(15) << may(15) << sick;
    QTest::newRow("document over a leave") << aLeave << d << may(16) << may(17) << leave;
    QTest::newRow("older sick leave enclosing a leave") << aLeave << o << may(13) << may(20) << leave;
    // The stored sick leave of 14 to 16 May does not overlap 20 to 22 May, so the reversed dates
    // alone cause the refusal.
    QTest::newRow("leave ending before it starts")
        << oldSick << l << may(22) << may(20) << QStringLiteral(" Грешно зададен период ?!");
    QTest::newRow("document ending before it starts")
        << aLeave << d << may(22) << may(20) << QStringLiteral(" Грешно зададен период ?!");
    // The older sick leave has its own wording for reversed dates, which differs from the message
    // for leaves and documents.
    QTest::newRow("older sick leave ending before it starts")
        << aLeave << o << may(22) << may(20) << QStringLiteral(" Грешно зададени дати ?!");
    // The period of 20 to 22 May misses the stored leave of 14 to 16 May, so the empty base month
    // is the only reason for this refusal.
    QTest::newRow("older sick leave without a base month")
        << aLeave << QStringLiteral("oldnobase") << may(20) << may(22)
        << QStringLiteral(" Не е зададен месец за база ?!");
}

void TstLeaveSickStore::refusalsWriteNothing() {
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    exec(stored);
    const QString before = sheet(1);
    // Sums the rows of the five tables a save may write in one query against the one-row
    // RDB$DATABASE, so a stray insert into any of them changes the total.
    auto count = [this] {
        return value(QStringLiteral(
                         "select (select count(*) from OTP_G) + (select count(*) from BOLN_G) + (select "
                         "count(*) from BOLN2007) + (select count(*) from BOLN2007_FIRMA) + (select "
                         "count(*) from BOLN_FIRMA) from RDB$DATABASE"))
            .toInt();
    };
    const int rows = count();
    StoreResult r;
    if (saved == u"leave") {
        // The day count and kind stay at 3 and 1 whatever the dates are; only the period differs
        // between rows.
        r = saveLeave(db_, 1, leave(0, from, to, 3, 1));
    } else if (saved == u"doc") {
        DocumentRow d;
        d.shifyr = 1;
        d.from = from;
        d.to = to;
        d.kind = 1;
        r = saveDocument(db_, 1, d);
    } else {
        OlderRow o;
        o.shifyr = 1;
        o.from = from;
        o.to = to;
        o.kind = 1;
        // "old" supplies the base month 202404, and "oldnobase" supplies an empty string so that
        // the missing-base check fires.
        o.baza = saved == u"old" ? QStringLiteral("202404") : QString();
        r = saveOlder(db_, 1, o, 2024);
    }
    QCOMPARE(r.outcome, StoreOutcome::Refused);
    QCOMPARE(r.message, message);
    // A refusal must leave both the tables and the Form 76 codes exactly as they were before the
    // save.
    QCOMPARE(count(), rows);
    QCOMPARE(sheet(1), before);
}

void TstLeaveSickStore::editingLeaveMovesItsMarks() {
    // Paid leave Friday 10 to Tuesday 14 May, two of its days booked; another leave's booked row.
    StoreResult r = saveLeave(db_, 1, leave(0, may(10), may(14), 3, 1));
    QVERIFY2(r.ok(), qPrintable(r.message));
    // 9 May is a plain weekday (3), the 10th, 13th and 14th take the leave code 12, the weekend of
    // 11 to 12 May keeps 21, and 15 to 17 May stay 3.
    QCOMPARE(days(1, 9, 17), QStringLiteral("3,12,21,21,12,12,3,3,3"));
    // One booked row is dated at this leave's start, the 10th; the other, dated the 27th, belongs
    // to no leave of this test.
    exec(QStringLiteral(
        "insert into OTP_P (SHIFYR, N_DATA_OP, GGGGMM, DNI, GOD) values (1, '2024-05-10', '202405', "
        "2, 2024)"));
    exec(QStringLiteral(
        "insert into OTP_P (SHIFYR, N_DATA_OP, GGGGMM, DNI, GOD) values (1, '2024-05-27', '202405', "
        "1, 2024)"));
    // Moved to 12-16 as unpaid: 10 comes back from the schedule, the weekend stays 21.
    const LeaveRow moved = leave(r.autonum, may(12), may(16), 5, 2);
    // Keeping the autonum makes this an edit of the same leave instead of a second one.
    r = saveLeave(db_, 1, moved);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // The 10th goes back to 3, the 12th is a Sunday and stays 21, and 13 to 16 May take the unpaid
    // code 13.
    QCOMPARE(days(1, 9, 17), QStringLiteral("3,3,21,21,13,13,13,13,3"));
    // The booked row follows the leave's new start date, moving from the 10th to the 12th.
    QCOMPARE(value("select count(*) from OTP_P where N_DATA_OP = '2024-05-12'").toInt(), 1);
    // A leave of kind 0 marks nothing.
    QVERIFY(saveLeave(db_, 1, leave(0, may(27), may(28), 2, 0)).ok());
    QCOMPARE(days(1, 27, 28), QStringLiteral("3,3"));

    r = deleteLeave(db_, 1, moved.autonum);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // Deleting restores the schedule codes on every day the leave had marked, including the 13th
    // to the 16th.
    QCOMPARE(days(1, 9, 17), QStringLiteral("3,3,21,21,3,3,3,3,3"));
    QCOMPARE(value("select count(*) from OTP_G").toInt(), 1);
    // The kind-0 leave of 27 to 28 May remains, and the booked row dated the 27th survives; only
    // the deleted leave's booked row is removed.
    QCOMPARE(value("select count(*) from OTP_P").toInt(), 1);
    QCOMPARE(value("select N_DATA_OP from OTP_P").toDate(), may(27));
}

void TstLeaveSickStore::deletingDocumentRemovesDayRows() {
    DocumentRow d;
    d.shifyr = 1;
    d.ggggmm = QStringLiteral("202405");
    d.from = may(17);
    d.to = may(21);
    d.days = 5;
    d.kind = 1;
    d.pored = 1;
    // Extra document columns are passed by column name through other.
    d.other.insert(QStringLiteral("BOLN_NUM"), QStringLiteral("1234567"));
    StoreResult r = saveDocument(db_, 1, d);
    QVERIFY2(r.ok(), qPrintable(r.message));
    const int doc = r.autonum;
    // 17 May (Friday) and 20 to 21 May take 14, the weekend of the 18th and 19th keeps 21, and the
    // 16th and 22nd stay 3.
    QCOMPARE(days(1, 16, 22), QStringLiteral("3,14,21,21,14,14,3"));
    // A day-split row for the document's start date, which deleteDocument is expected to remove
    // with the document.
    exec(QStringLiteral(
        "insert into BOLN2007_NOI (SHIFYR, DOK_DATA_OT, GGGGMM, DEN_OT, DEN_DO, DOK_DNI) values "
        "(1, '2024-05-17', '202405', 18, 21, 2)"));
    // Another document of the person keeps its rows.
    d.from = may(27);
    d.to = may(28);
    d.other.clear();
    QVERIFY(saveDocument(db_, 1, d).ok());
    // One first-day row is expected for each of the two documents.
    QCOMPARE(value("select count(*) from BOLN2007_FIRMA").toInt(), 2);

    r = deleteDocument(db_, 1, doc);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(days(1, 16, 22), QStringLiteral("3,3,21,21,3,3,3"));
    QCOMPARE(value("select count(*) from BOLN2007_NOI").toInt(), 0);
    // Only the rows dated the deleted document's start go; the second document's first-day row,
    // document row and marks on 27 to 28 May remain.
    QCOMPARE(value("select count(*) from BOLN2007_FIRMA where DOK_DATA_OT = '2024-05-27'").toInt(), 1);
    QCOMPARE(value("select count(*) from BOLN2007").toInt(), 1);
    QCOMPARE(days(1, 27, 28), QStringLiteral("14,14"));
}

// PRIMARY is the pvKod value, FIRSTDAY says whether an employer first-day row is expected, PORED
// is the order number expected in BOLN2007, and CODE is the Form 76 code on the marked days.
void TstLeaveSickStore::employerFirstDay_data() {
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("primary");
    QTest::addColumn<bool>("firstDay");
    QTest::addColumn<int>("pored");
    QTest::addColumn<int>("code");
    // Only person 1's primary certificates of kinds 1 and 10 get a first-day row; a continuation,
    // the working owner with insurance code 12, and kinds 15 and 13 get none.
    QTest::newRow("primary certificate") << 1 << 1 << 1 << true << 7 << 14;
    QTest::newRow("quarantine") << 1 << 10 << 1 << true << 0 << 16;
    QTest::newRow("continuation") << 1 << 1 << 2 << false << 7 << 14;
    QTest::newRow("working owner") << 2 << 1 << 1 << false << 7 << 14;
    QTest::newRow("birth leave up to 15 days") << 1 << 15 << 1 << false << 0 << 14;
    QTest::newRow("child care") << 1 << 13 << 1 << false << 0 << 17;
}

void TstLeaveSickStore::employerFirstDay() {
    QFETCH(int, person);
    QFETCH(int, kind);
    QFETCH(int, primary);
    QFETCH(bool, firstDay);
    QFETCH(int, pored);
    QFETCH(int, code);
    DocumentRow d;
    d.shifyr = person;
    d.from = may(2);
    d.to = may(3);
    d.days = 2;
    d.kind = kind;
    d.pvKod = primary;
    // Order number 7 is requested every time, but kinds 10, 15 and 13 store 0, as the PORED column
    // records.
    d.pored = 7;
    const StoreResult r = saveDocument(db_, 1, d);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // The first-day row counts one day in May 2024, dated the document's start.
    QCOMPARE(
        value("select count(*) from BOLN2007_FIRMA where GGGGMM = '202405' and DOK_DNI = 1 and DOK_DATA_OT = "
              "'2024-05-02'")
            .toInt(),
        firstDay ? 1 : 0);
    QCOMPARE(value("select BOLN_PORED from BOLN2007").toInt(), pored);
    QCOMPARE(value("select NUMFIRMA from BOLN2007").toInt(), 1);
    QCOMPARE(days(person, 2, 3), QStringLiteral("%1,%1").arg(code));
    // An edited document never gets a new first-day row.
    d.autonum = r.autonum;
    d.to = may(6);
    QVERIFY(saveDocument(db_, 1, d).ok());
    QCOMPARE(value("select count(*) from BOLN2007_FIRMA").toInt(), firstDay ? 1 : 0);
    QCOMPARE(days(person, 2, 7), QStringLiteral("%1,%1,21,21,%1,3").arg(code));
    int next = 0;
    QString error;
    // The proposal is one above the stored order number: 7 gives 8, and 0 gives 1.
    QVERIFY(proposedDocumentPored(db_, 1, &next, &error));
    QCOMPARE(next, pored + 1);
}

// A February 2024 employer row holding EMPLOYERDAYS days precedes the save; COUNTERYEAR is the
// year passed to saveOlder.
void TstLeaveSickStore::olderFirstDayUpTo15Days_data() {
    QTest::addColumn<int>("employerDays");
    QTest::addColumn<int>("counterYear");
    QTest::addColumn<bool>("firstDay");
    // 14 earlier days still allow a 90 percent first-day row, 15 do not, and counting in 2025
    // ignores the 2024 row, so 15 days allow one again.
    QTest::newRow("14 days") << 14 << 2024 << true;
    QTest::newRow("15 days") << 15 << 2024 << false;
    QTest::newRow("15 days of another year") << 15 << 2025 << true;
}

void TstLeaveSickStore::olderFirstDayUpTo15Days() {
    QFETCH(int, employerDays);
    QFETCH(int, counterYear);
    QFETCH(bool, firstDay);
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("insert into BOLN_FIRMA (SHIFYR, N_DATA_P, GGGGMM, DNI_BOLN_P) values (1, "
                             "'2024-02-01', '202402', :D)"));
    q.bindValue(QStringLiteral(":D"), employerDays);
    QVERIFY(q.exec());
    OlderRow o;
    o.shifyr = 1;
    o.from = may(20);
    o.to = may(22);
    o.days = 3;
    o.kind = 2;
    o.baza = QStringLiteral("202404");
    const StoreResult r = saveOlder(db_, 1, o, counterYear);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(value("select count(*) from BOLN_FIRMA where N_DATA_P = '2024-05-20' and DNI_BOLN_P = 1 and "
                   "PROCENT_BOLN = 90 and GGGGMM = '202405'")
                 .toInt(),
             firstDay ? 1 : 0);
    // The older sick leave of kind 2 marks Monday to Wednesday, 20 to 22 May, with 14.
    QCOMPARE(days(1, 20, 22), QStringLiteral("14,14,14"));
    QVERIFY(deleteOlder(db_, 1, r.autonum).ok());
    QCOMPARE(days(1, 20, 22), QStringLiteral("3,3,3"));
    // Deleting the older leave also removes its first-day row, leaving only the February row
    // inserted above.
    QCOMPARE(value("select count(*) from BOLN_FIRMA").toInt(), 1);
}

void TstLeaveSickStore::entitlementBooking() {
    // Person 1 has 4 days of annual leave left for 2024 and 2 days of study leave.
    exec(QStringLiteral("insert into OTP_STARI (SHIFYR, GOD, DNI) values (1, 2024, 4)"));
    exec(QStringLiteral("insert into OTP_UCH (SHIFYR, GOD_UCH, DNI) values (1, 2024, 2)"));
    QString error;
    BookingResult result;
    // Five days of a year with four left: the annual half is refused, the study half still booked.
    QVERIFY(bookEntitlement(db_, 1, may(10), {5, 2024, "202405"}, {2, 2024, "202406"}, &result, &error));
    QCOMPARE(result.annual, BookingOutcome::Refused);
    QCOMPARE(result.study, BookingOutcome::Booked);
    QCOMPARE(value("select DNI from OTP_STARI").toInt(), 4);
    // The study days drop from 2 to 0, and one booked row is written for June, the month given
    // with the study half.
    QCOMPARE(value("select DNI from OTP_UCH").toInt(), 0);
    QCOMPARE(value("select GGGGMM || '/' || DNI || '/' || GOD from OTP_P").toString(),
             QStringLiteral("202406/2/2024"));
    // Four of four leave nothing; a year without a row is refused.
    QVERIFY(bookEntitlement(db_, 1, may(10), {4, 2024, "202405"}, {}, &result, &error));
    QCOMPARE(result.annual, BookingOutcome::Booked);
    QCOMPARE(result.study, BookingOutcome::Skipped);
    QCOMPARE(value("select DNI from OTP_STARI").toInt(), 0);
    // 2023 has no OTP_STARI row, and 2024's study days are already 0, so both halves are refused.
    QVERIFY(bookEntitlement(db_, 1, may(10), {1, 2023, "202405"}, {1, 2024, "202405"}, &result, &error));
    QCOMPARE(result.annual, BookingOutcome::Refused);
    QCOMPARE(result.study, BookingOutcome::Refused);
    // The two rows dated the 10th are the study booking of the first call and the annual booking
    // of the second; the third call adds none.
    QCOMPARE(value("select count(*) from OTP_P where N_DATA_OP = '2024-05-10'").toInt(), 2);
}

void TstLeaveSickStore::baseMonthsWindowAndSums() {
    // The window is taken for May 2024 and dereferenced without a check.
    const BaseWindow window = *baseWindowFor(QStringLiteral("202405"));
    BaseRow row;
    row.shifyr = 1;
    row.ggggmm = QStringLiteral("202410");
    row.rabDni = 21;
    row.btvFrz = 1000.10;
    // 202410 lies after the sick leave's month and is refused with the base-month message.
    QCOMPARE(saveBaseMonth(db_, window, row).message,
             QStringLiteral(" Грешени година и месец за база за изчисление на болничен  !"));
    row.ggggmm = QStringLiteral("202310");
    // 202310 is too early for the May 2024 window and is refused as well.
    QCOMPARE(saveBaseMonth(db_, window, row).outcome, StoreOutcome::Refused);
    row.ggggmm = QStringLiteral("200412");
    QCOMPARE(saveBaseMonth(db_, defaultBaseWindow(), row).outcome, StoreOutcome::Refused);
    // None of the three refused base months may leave a row behind.
    QCOMPARE(value("select count(*) from BOLN_BAZA").toInt(), 0);

    row.ggggmm = QStringLiteral("202401");
    row.otrDni = 18;
    row.bolnLv = 120.45;
    row.neplOtpLv = 0.005;
    row.dod = 80.5;
    row.osigVnos = 137.38;
    StoreResult r = saveBaseMonth(db_, window, row);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // The database's gross and net are those of the rule; empty days are stored as 0.
    QList<BaseMonth> months;
    QString error;
    QVERIFY(loadBaseMonths(db_, 1, window, &months, &error));
    QCOMPARE(months.size(), 1);
    QCOMPARE(months[0].brutnoLv, baseGross(months[0]));
    // 1120.56 matches 1000.10 + 120.45 + 0.005 rounded to cents; the 80.5 in DOD does not enter
    // the gross.
    QCOMPARE(months[0].brutnoLv, 1120.56);
    QCOMPARE(months[0].netnoLv, 782.22);
    // rabDni was set to 21 but otrDni and the sick days were not; the sick days are stored as 0
    // rather than null.
    QCOMPARE(value("select BOLN_DNI from BOLN_BAZA").toInt(), 0);
    QVERIFY(!value("select BOLN_DNI from BOLN_BAZA").isNull());
    // A change of the amounts is followed, whatever is written into the two columns.
    exec(QStringLiteral("update BOLN_BAZA set DOD = null, BRUTNO_LV = 1, NETNO_LV = 1"));
    // Clearing DOD raises the net by exactly its 80.50, from 782.22 to 862.72, while the gross
    // stays at 1120.56.
    QCOMPARE(value("select NETNO_LV from BOLN_BAZA").toDouble(), 862.72);
    QCOMPARE(value("select BRUTNO_LV from BOLN_BAZA").toDouble(), 1120.56);
    // Months outside the window are not listed.
    exec(QStringLiteral("insert into BOLN_BAZA (SHIFYR, GGGGMM, BTV_FRZ) values (1, '202310', 10)"));
    QVERIFY(loadBaseMonths(db_, 1, window, &months, &error));
    QCOMPARE(months.size(), 1);
}

void TstLeaveSickStore::failedSaveRollsBack() {
    StoreResult r = saveLeave(db_, 1, leave(0, may(13), may(14), 2, 1));
    QVERIFY(r.ok());
    const QString before = sheet(1);
    // The leave's own row is written last, after Form 76 was restored and marked again: a trigger
    // that fails it (while the session asks for it) is a database failure in the middle of the save.
    exec(QStringLiteral("create exception KOLV_FORCED_FAILURE 'forced failure'"));
    // The trigger fires only while the session variable FAIL_OTP_G is '1', so the same connection
    // can make saves fail and then succeed.
    exec(QStringLiteral("create trigger OTP_G_FORCED_FAILURE for OTP_G active before insert or update "
                        "position 99 as begin if (rdb$get_context('USER_SESSION', 'FAIL_OTP_G') = '1') "
                        "then exception KOLV_FORCED_FAILURE; end"));
    // rdb$set_context returns a value, hence the variable R that receives it inside the execute
    // block.
    const auto failing = [this](const char* on) {
        exec(QStringLiteral("execute block as declare variable R integer; begin R = "
                            "rdb$set_context('USER_SESSION', 'FAIL_OTP_G', %1); end")
                 .arg(QLatin1String(on)));
    };
    failing("'1'");
    // Both an edit of the stored leave and a new leave must fail with Error, carry the exception
    // text, and leave the sheet and the one OTP_G row, starting on the 13th, untouched.
    for (const int autonum : {r.autonum, 0}) {
        const StoreResult failed = saveLeave(db_, 1, leave(autonum, may(20), may(22), 3, 1));
        QCOMPARE(failed.outcome, StoreOutcome::Error);
        QVERIFY2(failed.message.contains(QStringLiteral("forced failure")), qPrintable(failed.message));
        QCOMPARE(sheet(1), before);
        QCOMPARE(value("select count(*) from OTP_G").toInt(), 1);
        QCOMPARE(value("select N_DATA_OTP from OTP_G").toDate(), may(13));
    }
    // Setting the variable to null turns the forced failure off again.
    failing("null");
    // With the trigger idle, the same edit succeeds and the sheet changes.
    QVERIFY(saveLeave(db_, 1, leave(r.autonum, may(20), may(22), 3, 1)).ok());
    QVERIFY(sheet(1) != before);

    // A too long order number is refused with the field and its limit before anything is written.
    exec(QStringLiteral("delete from OTP_G"));
    exec(QStringLiteral("delete from FORMA76"));
    QString error;
    QCOMPARE(createPersonSheets(db_, 1, 1, nullptr, &error), CreateOutcome::Created);
    // A fresh sheet with no leave, to compare against after the refused save.
    const QString clean = sheet(1);
    const StoreResult tooLong =
        saveLeave(db_, 1, leave(0, may(20), may(22), 3, 1, QStringLiteral("1234567")));
    QCOMPARE(tooLong.outcome, StoreOutcome::Refused);
    // A seven-character order number exceeds the six the message names.
    QVERIFY2(tooLong.message.contains(QStringLiteral("Заповед №")) && tooLong.message.contains(u'6'),
             qPrintable(tooLong.message));
    QCOMPARE(sheet(1), clean);
    QCOMPARE(value("select count(*) from OTP_G").toInt(), 0);
}

void TstLeaveSickStore::commandLine() {
    // The tool is another process: a database file of its own.
    QTemporaryDir dir;
    const QString path = kolv::test::copyTemplate(dir.path(), QStringLiteral("cli.fdb"));
    QVERIFY(!path.isEmpty());
    {
        QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("cli")).ok);
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("cli"));
        QSqlQuery q(db);
        for (const char* sql : kFixture)
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
        QString error;
        QVERIFY(generateScheduleInto(db, 0, 0, 0, kMay, QDate(2024, 5, 31), nullptr, &error));
        QCOMPARE(createPersonSheets(db, 1, 1, nullptr, &error), CreateOutcome::Created);
    }
    // Closed and removed so this process holds no open connection to the file while the tool runs.
    QSqlDatabase::database(QStringLiteral("cli"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));

    QString stderrText;
    // Runs the tool with --db PATH and waits up to 30 seconds; stderr is kept for message checks,
    // and an unexpected exit code prints stderr and returns {"failed": true}, whose missing fields
    // fail the checks that follow.
    auto run = [&](const QStringList& args, int expectedExit) {
        QProcess cli;
        cli.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path} + args);
        cli.waitForFinished(30000);
        stderrText = QString::fromUtf8(cli.readAllStandardError());
        if (cli.exitCode() != expectedExit)
            qWarning("%s", qPrintable(stderrText));
        return cli.exitCode() == expectedExit ? QJsonDocument::fromJson(cli.readAllStandardOutput())
                                              : QJsonDocument(QJsonObject{{"failed", true}});
    };
    const int leave =
        run({"leave", "add", "--person", "1", "--from", "10.05.2024", "--to", "14.05.2024", "--kind", "1"}, 0)
            .object()
            .value("AUTONUM")
            .toInt();
    QVERIFY(leave > 0);
    // The document of 14 to 15 May overlaps the leave of 10 to 14 May and must exit with 1 and the
    // refusal text.
    run({"sick", "add", "--register", "doc", "--person", "1", "--from", "14.05.2024", "--to", "15.05.2024",
         "--kind", "1"},
        1);
    QCOMPARE(stderrText.trimmed(), QStringLiteral("Лицето има отпуск през зададения период ?!"));
    // Extra document columns are passed as NAME=value arguments, and dates are given as
    // dd.MM.yyyy.
    const int doc = run({"sick", "add", "--register", "doc", "--person", "1", "--from", "20.05.2024", "--to",
                         "21.05.2024", "--kind", "1", "BOLN_NUM=7654321", "BOLN_DATA_IZD=20.05.2024"},
                        0)
                        .object()
                        .value("AUTONUM")
                        .toInt();
    QVERIFY(doc > 0);
    const QJsonArray docs = run({"sick", "list", "--person", "1"}, 0).array();
    QCOMPARE(docs.size(), 1);
    QCOMPARE(docs[0].toObject().value("BOLN_NUM").toString(), QStringLiteral("7654321"));
    // Order number 1 is expected, since this is the first document on a database with no earlier
    // documents.
    QCOMPARE(docs[0].toObject().value("BOLN_PORED").toInt(), 1);
    QCOMPARE(docs[0].toObject().value("DOK_DNI").toInt(), 2);
    const QJsonObject f76 =
        run({"f76", "show", "--firm", "1", "--month", "202405", "--person", "1"}, 0).array().at(0).toObject();
    // The 10th carries the leave code 12 and the 20th the sick-leave code 14.
    QCOMPARE(f76.value("D10").toInt(), 12);
    QCOMPARE(f76.value("D20").toInt(), 14);
    run({"sick", "add", "--register", "base", "--person", "1", "--month", "200412"}, 1);
    QCOMPARE(stderrText.trimmed(),
             QStringLiteral("Грешени година и месец за база за изчисление на болничен  !"));
    run({"leave", "add", "--person", "1", "--from", "14.05.2024", "--to", "10.05.2024", "--kind", "1"}, 1);
    // Missing dates exit with 2, apart from the exit 1 of a refusal.
    run({"leave", "add", "--person", "1", "--kind", "1"}, 2);
    QCOMPARE(
        run({"leave", "delete", "--autonum", QString::number(leave)}, 0).object().value("DELETED").toInt(),
        leave);
    QCOMPARE(run({"sick", "delete", "--register", "doc", "--autonum", QString::number(doc)}, 0)
                 .object()
                 .value("DELETED")
                 .toInt(),
             doc);
    const QJsonObject restored =
        run({"f76", "show", "--firm", "1", "--month", "202405", "--person", "1"}, 0).array().at(0).toObject();
    // After both deletions the 10th and 20th are back to the schedule's weekday code 3.
    QCOMPARE(restored.value("D10").toInt(), 3);
    QCOMPARE(restored.value("D20").toInt(), 3);
    QCOMPARE(run({"leave", "list", "--person", "1"}, 0).array().size(), 0);
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TstLeaveSickStore)
#include "tst_leave_sick_store.moc"
