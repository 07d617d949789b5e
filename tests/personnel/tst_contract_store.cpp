// The contract in a real database: proposals of person code and contract number, the new
// contract's defaults, the contract save (nulls, rounding, refusal leaves the row as it was),
// the delete guard, the printed contract and the command line.
#include "app/connection.h"
#include "app/standard_reports.h"
#include "export/report_run.h"
#include "personnel/contract_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace kolv::personnel;

namespace {

// Connection name given to openCopy and removed again in cleanupTestCase; both calls must use the
// same name for that connection to be dropped.
const QString kConn = QStringLiteral("tst_contract_store");

using kolv::test::value;

using kolv::test::exec;

// Inserts a company with KLAS_PROCENT 0.6 and reads its generated NUMFIRMA back by name, so each
// caller must pass a name no other row has. Callers treat a result above zero as success.
int addFirm(QSqlDatabase db, const QString& name) {
    exec(db, QStringLiteral("insert into FIRMI (IMEFIRMA, KLAS_PROCENT) values (:N, 0.6)"), {{":N", name}});
    return value(db, QStringLiteral("select NUMFIRMA from FIRMI where IMEFIRMA = :N"), {{":N", name}})
        .toInt();
}

// Runs the program named by the KOLV_CLI environment variable and waits up to 60 seconds for it.
// The exit code goes out through rc and standard output is returned for JSON parsing. Standard
// error is printed only when the code is not zero.
QByteArray runCli(const QStringList& args, int* rc) {
    QProcess p;
    p.start(qEnvironmentVariable("KOLV_CLI"), args);
    p.waitForFinished(60000);
    *rc = p.exitCode();
    if (*rc != 0)
        qWarning("%s", p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

} // namespace

// QTest runs these slots in declaration order on one shared database copy, and later slots build
// on earlier ones. The companies come from firstPersonGetsCodeOne, person 20 from
// newContractDefaults, and its salary and termination from saveWritesEveryColumn, so the slots
// cannot be reordered or run alone.
class TstContractStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstPersonGetsCodeOne();
    void contractNumbers_data();
    void contractNumbers();
    void newContractDefaults();
    void saveWritesEveryColumn();
    void refusedOrFailedSaveWritesNothing_data();
    void refusedOrFailedSaveWritesNothing();
    void deleteGuard_data();
    void deleteGuard();
    void printedContractAndOrder();
    void commandLine();

private:
    // Holds the database copy for the whole run; the directory and its files go when the test
    // object is destroyed.
    QTemporaryDir tmp_;
    QSqlDatabase db_;
    // Company numbers set by firstPersonGetsCodeOne; they stay zero until that slot has run.
    int firmA_ = 0, firmB_ = 0;
};

void TstContractStore::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(tmp_.isValid());
    db_ = kolv::test::openCopy(tmp_.path(), kConn);
    QVERIFY(db_.isOpen());
}

void TstContractStore::cleanupTestCase() {
    // The handle is closed and emptied before removeDatabase, because Qt keeps the connection and
    // warns while any QSqlDatabase still refers to it.
    db_.close();
    db_ = {};
    QSqlDatabase::removeDatabase(kConn);
}

// The proposal is expected to be 1 on an empty PERSONAL table and 13 after codes 5, 6 and 12. So
// it follows the highest code and does not fill a gap such as 7. This slot also creates the two
// companies that the later slots use.
void TstContractStore::firstPersonGetsCodeOne() {
    QString error;
    QCOMPARE(proposeShifyr(db_, &error), 1);
    QVERIFY(error.isEmpty());
    firmA_ = addFirm(db_, QStringLiteral("Алфа ООД"));
    firmB_ = addFirm(db_, QStringLiteral("Бета ЕООД"));
    QVERIFY(firmA_ > 0 && firmB_ > 0);
    // Company A: numbers 7 in 2023 and 3 in 2024; company B: 9 in 2024. Person codes 5, 6, 12.
    const struct {
        int shifyr, firm, dogNum;
        QDate date;
    } rows[] = {{5, firmA_, 7, QDate(2023, 12, 31)},
                {6, firmA_, 3, QDate(2024, 1, 1)},
                {12, firmB_, 9, QDate(2024, 6, 1)}};
    for (const auto& r : rows)
        QVERIFY(exec(
            db_,
            QStringLiteral(
                "insert into PERSONAL (SHIFYR, NUMFIRMA, DOG_NUM, DOG_DATE) values (:S, :F, :N, :D)"),
            {{":S", r.shifyr}, {":F", r.firm}, {":N", r.dogNum}, {":D", QDateTime(r.date, QTime(0, 0))}}));
    QCOMPARE(proposeShifyr(db_, &error), 13);
}

// Expected is the highest DOG_NUM of that company in the year of today, plus one, or 1 when there
// is none. Company A has 3 in 2024, giving 4. Company B has nothing in 2023, giving 1 even though
// A has 7 that year, so both the company and the year filter.
void TstContractStore::contractNumbers_data() {
    QTest::addColumn<bool>("firmA");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("expected");
    QTest::newRow("A 2024 follows 3") << true << QDate(2024, 11, 30) << 4;
    QTest::newRow("A 2023 follows 7") << true << QDate(2023, 2, 1) << 8;
    QTest::newRow("A 2025 starts at 1") << true << QDate(2025, 1, 1) << 1;
    QTest::newRow("B 2024 follows 9") << false << QDate(2024, 3, 3) << 10;
    QTest::newRow("B 2023 starts at 1 though A has 7") << false << QDate(2023, 6, 6) << 1;
}

void TstContractStore::contractNumbers() {
    QFETCH(bool, firmA);
    QFETCH(QDate, today);
    QFETCH(int, expected);
    QString error;
    QCOMPARE(proposeDogNum(db_, firmA ? firmA_ : firmB_, today, &error), expected);
}

void TstContractStore::newContractDefaults() {
    QString error;
    // The fields go by position: company, person code 20, contract number 4, contract date, then
    // three name parts. The test expects the third name part back in FAM.
    NewContract c{firmA_,
                  20,
                  4,
                  QDate(2024, 2, 15),
                  QStringLiteral("Мария"),
                  QStringLiteral("Иванова"),
                  QStringLiteral("Петрова")};
    QVERIFY2(insertNewContract(db_, c, &error), qPrintable(error));
    const QVariantMap row = loadContract(db_, 20, &error);
    // Every contract date column takes the contract date. EGN starts as the placeholder that
    // tst_egn expects to be invalid.
    const QVariantMap expected = {
        {"NUMFIRMA", firmA_},
        {"EGN", "6000000000"},
        {"IME", "Мария"},
        {"FAM", "Петрова"},
        {"DOG_NUM", 4},
        {"NUM_CEH", 0},
        {"NUM_ZVENO", 0},
        {"KAT_PENS", 3},
        {"NUM_KAT_PERS", 0},
        {"NUM_RABVR", 0},
        {"KOD_GRAGDANSTVO", 0},
        {"KOD_OSIGUREN", 1},
        {"PR_VR_DANE", 1},
        {"NUMIZ4RABVR", 1},
        {"OZM_DANE", 1},
        {"DOG_DATE", QDate(2024, 2, 15)},
        {"DOG_DATESKL", QDate(2024, 2, 15)},
        {"V_SILA_DATE", QDate(2024, 2, 15)},
    };
    // Values are compared as strings so that the number types the driver returns need not match
    // the QVariant types written here. The failure message names the column.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(row.value(it.key()).toString() == it.value().toString(), qPrintable(it.key()));
    QVERIFY(row.value(QStringLiteral("UVO_DATE")).isNull());
    // A name with a comma would break the quoted files: refused, nothing inserted.
    c.shifyr = 21;
    c.fam = QStringLiteral("Петрова, Иванова");
    QVERIFY(!insertNewContract(db_, c, &error));
    QVERIFY(loadContract(db_, 21, &error).isEmpty());
}

void TstContractStore::saveWritesEveryColumn() {
    QString error;
    // The dates are set directly through SQL so that the save can be seen to clear LK_DATE and to
    // leave DOP_SP_DATE as it was.
    QVERIFY(exec(db_,
                 QStringLiteral("update PERSONAL set LK_DATE = :D, DOP_SP_DATE = :D, DOP_SP_NUM = 2 "
                                "where SHIFYR = 20"),
                 {{":D", QDateTime(QDate(2010, 5, 5), QTime(0, 0))}}));
    QVariantMap row = loadContract(db_, 20, &error);
    row.insert(QStringLiteral("LK_DATE"), QVariant());          // cleared
    row.insert(QStringLiteral("UVO_DATE"), QDate(2024, 9, 30)); // filled
    row.insert(QStringLiteral("DOP_SP_DATE"), QVariant());      // not saved by the contract
    // Money is rounded to two places on save: 1234.567 reads back as 1234.57 and 1000.005 as
    // 1000.01.
    row.insert(QStringLiteral("ZAPLATA"), 1234.567);
    row.insert(QStringLiteral("ZAPLATA_NETNA"), 1000.005);
    row.insert(QStringLiteral("KTDOP"), QStringLiteral("чл. 70, ал. 1"));
    // The length is given because the bytes contain a zero, which would otherwise end the array.
    // The picture must come back byte for byte.
    row.insert(QStringLiteral("SNIMKA"), QByteArray("\x89PNG\r\n\0\x01", 8));
    // By tst_egn's table this number has a wrong check digit, yet the save succeeds and stores it.
    row.insert(QStringLiteral("EGN"), QStringLiteral("8001010009")); // warned, saved all the same
    QVERIFY2(saveContract(db_, row, &error), qPrintable(error));
    const QVariantMap saved = loadContract(db_, 20, &error);
    QVERIFY(saved.value(QStringLiteral("LK_DATE")).isNull());
    QCOMPARE(saved.value(QStringLiteral("UVO_DATE")).toDate(), QDate(2024, 9, 30));
    QCOMPARE(saved.value(QStringLiteral("DOP_SP_DATE")).toDate(), QDate(2010, 5, 5));
    QCOMPARE(saved.value(QStringLiteral("ZAPLATA")).toDouble(), 1234.57);
    QCOMPARE(saved.value(QStringLiteral("ZAPLATA_NETNA")).toDouble(), 1000.01);
    QCOMPARE(saved.value(QStringLiteral("KTDOP")).toString(), QStringLiteral("чл. 70, ал. 1"));
    QCOMPARE(saved.value(QStringLiteral("SNIMKA")).toByteArray(), QByteArray("\x89PNG\r\n\0\x01", 8));
    QCOMPARE(saved.value(QStringLiteral("EGN")).toString(), QStringLiteral("8001010009"));
    // Termination: the columns of the order, and the person is among the released on that date.
    Termination t;
    t.zapNum = 15;
    t.zapDate = QDate(2024, 9, 20);
    t.uvoDate = QDate(2024, 9, 30);
    t.kodKt = 1;
    t.prichini = QStringLiteral("по взаимно съгласие");
    // applyTermination fills the copied map in place; nothing reaches the database until the
    // second saveContract.
    QVariantMap ended = saved;
    applyTermination(&ended, t);
    QVERIFY2(saveContract(db_, ended, &error), qPrintable(error));
    // UVO_ZAP_NUM takes zapNum. The view is then asked for the day after uvoDate, 1.10.2024, and
    // must list person 20 exactly once.
    QCOMPARE(value(db_, QStringLiteral("select UVO_ZAP_NUM from PERSONAL where SHIFYR = 20")).toInt(), 15);
    QCOMPARE(value(db_, QStringLiteral("select count(*) from VIEWIMENAP(:F, :D) where SHIFYR = 20"),
                   {{":F", firmA_}, {":D", QDate(2024, 10, 1)}})
                 .toInt(),
             1);
}

void TstContractStore::refusedOrFailedSaveWritesNothing_data() {
    // The first two rows are expected to be refused before any write. The third reaches the
    // database with 13 characters and fails there. Both paths must leave an error text.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("comma in name: refused") << "IME" << QVariant(QStringLiteral("Ива, Мая"));
    QTest::newRow("not cp1251: refused") << "ADRES" << QVariant(QStringLiteral("ул. ✓"));
    QTest::newRow("too long for the column: database error")
        << "LK" << QVariant(QStringLiteral("1234567890123"));
}

void TstContractStore::refusedOrFailedSaveWritesNothing() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QString error;
    const QVariantMap before = loadContract(db_, 20, &error);
    QVariantMap row = before;
    // Besides the bad column, the salary changes and DOG_DATE is cleared. If any column were
    // written before the refusal or the failure, the reloaded map would differ from the one read
    // before.
    row.insert(QStringLiteral("ZAPLATA"), 999.0);
    row.insert(QStringLiteral("DOG_DATE"), QVariant());
    row.insert(column, value);
    QVERIFY(!saveContract(db_, row, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(loadContract(db_, 20, &error), before);
}

void TstContractStore::deleteGuard_data() {
    // Each row puts one row referring to person 30 into the named table. A refusing table must be
    // reported as exactly that table; the other tables must let the delete through.
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing refers") << QString() << false;
    QTest::newRow("disability row goes with the person") << "INVALIDI" << false;
    QTest::newRow("payslip working table") << "VEDF_TEMP" << false;
    QTest::newRow("Form 76") << "FORMA76" << true;
    QTest::newRow("sick-leave document") << "BOLN2007" << true;
    QTest::newRow("contract history") << "PERS_ARHIV" << true;
    QTest::newRow("notification") << "UVEDOMLENIE_NOI" << true;
    QTest::newRow("overtime") << "IZV_TRUD" << true;
}

void TstContractStore::deleteGuard() {
    QFETCH(QString, table);
    QFETCH(bool, refused);
    // Person 30 is made afresh for each data row and removed at the end, so the rows do not see
    // each other.
    const int shifyr = 30;
    QString error;
    QVERIFY2(insertNewContract(db_, {firmA_, shifyr, 1, QDate(2024, 1, 1), "А", "Б", "В"}, &error),
             qPrintable(error));
    if (!table.isEmpty())
        QVERIFY(exec(db_, QStringLiteral("insert into ") + table + QStringLiteral(" (SHIFYR) values (:S)"),
                     {{":S", shifyr}}));
    const QStringList refs = personReferences(db_, shifyr, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(refs, refused ? QStringList{table} : QStringList{});
    if (!refused) {
        QVERIFY2(deletePerson(db_, shifyr, &error), qPrintable(error));
        QVERIFY(loadContract(db_, shifyr, &error).isEmpty());
        // Only the INVALIDI data row inserts a row here, so this proves that deletePerson removes
        // the disability row along with the person. For the other rows the count is zero anyway.
        QCOMPARE(value(db_, QStringLiteral("select count(*) from INVALIDI where SHIFYR = 30")).toInt(), 0);
    }
    // This clean-up is for the refused rows, where the person and the referring row still exist.
    // After an allowed delete these statements may match nothing.
    if (!table.isEmpty())
        QVERIFY(exec(db_, QStringLiteral("delete from ") + table + QStringLiteral(" where SHIFYR = :S"),
                     {{":S", shifyr}}));
    QVERIFY(exec(db_, QStringLiteral("delete from PERSONAL where SHIFYR = :S"), {{":S", shifyr}}));
}

// The report reads the state left by earlier slots: contract 4 of 15.02.2024 from
// newContractDefaults, and the KTDOP text, rounded salary and termination from
// saveWritesEveryColumn. An empty missingFields means the report found every field it asks for.
void TstContractStore::printedContractAndOrder() {
    kolv::report::PrintParams p;
    p.firm = firmA_;
    p.person = 20;
    kolv::report::PageModel pages;
    QString error;
    QCOMPARE(kolv::report::buildReport(QStringLiteral("RvPrTrDog"), db_, p, &pages, &error),
             kolv::report::BuildResult::Ok);
    QVERIFY2(pages.missingFields.isEmpty(), qPrintable(pages.missingFields.join(u',')));
    QString text;
    // The texts of all pages are joined into one string, so a line is found wherever it falls.
    for (int i = 0; i < pages.pages.size(); ++i)
        text += pages.pageTexts(i).join(u'\n') + u'\n';
    QVERIFY(text.contains(QStringLiteral("№  4 / 15.02.2024")));
    QVERIFY(text.contains(
        QStringLiteral("чл. 70, ал. 1 от Кодекса на труда се сключи настоящия трудов договор между:")));
    QVERIFY(text.contains(QStringLiteral("1234.57 лв.")));
    QVERIFY(text.contains(QStringLiteral("Алфа ООД")));

    QCOMPARE(kolv::report::buildReport(QStringLiteral("RvPrUvo"), db_, p, &pages, &error),
             kolv::report::BuildResult::Ok);
    QVERIFY2(pages.missingFields.isEmpty(), qPrintable(pages.missingFields.join(u',')));
    // Only the first page is searched for the order's number and date and the end date set by the
    // Termination above.
    const QStringList order = pages.pageTexts(0);
    QVERIFY(order.contains(QStringLiteral("15 / 20.09.2024 г.")));
    QVERIFY(order.contains(QStringLiteral("30.09.2024 год.")));
    // No compensations: the heads are printed with nothing under them.
    const qsizetype heads = order.indexOf(QStringLiteral("Отп.година"));
    QVERIFY(heads > 0);
    // The heading must come after the first line, and the line straight after it must be the
    // closing sentence, so no compensation line lies between them.
    QCOMPARE(order.at(heads + 1),
             QStringLiteral("Работника/служителя е получил трудовата си книжка при напускането."));
    // A person who does not exist prints nothing.
    p.person = 999;
    // A code with no row gives NoData, not an error.
    QCOMPARE(kolv::report::buildReport(QStringLiteral("RvPrTrDog"), db_, p, &pages, &error),
             kolv::report::BuildResult::NoData);
}

// This slot works on its own fresh template copy, not db_, so the first hire gets code 1 and
// contract number 1. The --firm 1 argument relies on the company made below being number 1 in that
// copy.
void TstContractStore::commandLine() {
    QTemporaryDir dir;
    const QString path = kolv::test::copyTemplate(dir.path());
    QVERIFY(!path.isEmpty());
    int rc = 0;
    // The template has no company: make one through SQL first.
    {
        const kolv::app::OpenResult r = kolv::app::openDatabaseArgument(path, QStringLiteral("tst_cli_fill"));
        QVERIFY(r.ok);
        QSqlDatabase fill = QSqlDatabase::database(QStringLiteral("tst_cli_fill"));
        QVERIFY(addFirm(fill, QStringLiteral("Гама АД")) > 0);
        fill.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst_cli_fill"));
    QJsonObject o =
        QJsonDocument::fromJson(runCli({"--db", path, "person", "hire", "--firm", "1", "--ime", "Петър",
                                        "--prez", "Иванов", "--fam", "Колев", "--date", "01.03.2020"},
                                       &rc))
            .object();
    QCOMPARE(rc, 0);
    QCOMPARE(o.value("SHIFYR").toInt(), 1);
    QCOMPARE(o.value("DOG_NUM").toInt(), 1);
    // set takes COLUMN=value pairs. An empty value, as in LK_DATE=, is expected to store null,
    // which show confirms below.
    runCli({"--db", path, "person", "set", "--person", "1", "ZAPLATA=1234.567", "STAG_Y=2",
            "LK_DATE=", "KOD_KT=3"},
           &rc);
    QCOMPARE(rc, 0);
    // From the hire on 01.03.2020 to 15.03.2021 is 1 year 0 months 14 days. Adding STAG_Y=2 gives
    // 3 г 0 м 14 д. Three full years at the company's 0.6 give Klas 1.8.
    o = QJsonDocument::fromJson(
            runCli({"--db", path, "person", "show", "--person", "1", "--today", "15.03.2021"}, &rc))
            .object();
    QCOMPARE(rc, 0);
    QCOMPARE(o.value("ZAPLATA").toDouble(), 1234.57);
    QVERIFY(o.value("LK_DATE").isNull());
    QCOMPARE(o.value("StagObst").toString(), QStringLiteral("3 г  0 м  14 д"));
    QCOMPARE(o.value("Klas").toDouble(), 1.8);
    QCOMPARE(o.value("Predizvestie").toString(),
             QStringLiteral("3 месеца, но не повече от срока на договора"));
    // Reporting-month mode: service up to the day before the month.
    o = QJsonDocument::fromJson(
            runCli({"--db", path, "person", "show", "--person", "1", "--month", "202103"}, &rc))
            .object();
    // Month 202103 counts up to 28.02.2021. From 01.03.2020 that is 11 months 27 days, and adding
    // the 2 years gives 2 г 11 м 27 д.
    QCOMPARE(o.value("StagObst").toString(), QStringLiteral("2 г  11 м  27 д"));
    // An unknown column must end the program with code 2; its output is not read.
    runCli({"--db", path, "person", "set", "--person", "1", "NO_SUCH=1"}, &rc);
    QCOMPARE(rc, 2);
}

QTEST_MAIN(TstContractStore)
#include "tst_contract_store.moc"
