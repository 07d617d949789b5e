// The list of the institute's documents from the database: the categories, the order, the person
// and bank data, the table of days (at most 8 lines, hours from the regime), the company and
// period bounds; the company's data of the letter; and the command-line tool.
#include "app/connection.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "worktime/sick_files_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::worktime;

namespace {

// Company 1 (and 2, whose document must not show); person 1 a citizen with a bank account on a
// 6-hour regime, person 2 a foreigner on the default regime, terminated.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA, BULSTAT, BOSS_IME, BOSS_FAM, BOSS_LK_RPU, PRENOSNOI_LK_RPU) "
    "values ('Болнични ООД', '121212121', 'Иван', 'Петров', 31999, 31998)",
    "insert into FIRMI (IMEFIRMA) values ('Друга ООД')",
    "insert into GRADOVE (POSTKOD, GRAD) values (31999, 'Пловдив')",
    "insert into BANKA (NUMBANKA, IMEBANKA, BIC) values (90, 'Банка', 'UNCRBGSF')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, IME, PREZ, FAM, EGN, KOD_GRAGDANSTVO, NUMBANKA, "
    "SMETKA, KOD_OSIGUREN, OZM_DANE, DOG_DATESKL) values (1, 1, 8, 'Яна', 'Петрова', 'Илиева', '8001011234', "
    "1, 90, 'BG80BNBG96611020345678', 1, 1, '2020-01-02')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, IME, FAM, EGN, KOD_GRAGDANSTVO, KOD_OSIGUREN, "
    "OZM_DANE, DOG_DATESKL, UVO_DATE) values (1, 2, null, 'Ан', 'Ли', '1000000001', 5, 1, 0, '2020-01-02', "
    "'2008-03-31')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (2, 3, 'Друг', 'Човек')",
};

} // namespace

class TstSickFilesStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void categoriesAndOrder_data();
    void categoriesAndOrder();
    void personBankAndDays();
    void companyOfLetter();
    void commandLine();

private:
    // Inserts one BOLN2007 row for company FIRM and person SHIFYR. The row's number is
    // KIND*100+SHIFYR, the kind goes in as DOK_VID, and KIND % 3 goes in as the attachment count,
    // so tests can recompute each of them. For example, kind 5 of person 2 gets number "502" and 2
    // attachments. BANK and PORED go straight into DEKL_BANK_SM_DANE and BOLN_PORED.
    void document(int firm, int shifyr, const QString& from, const QString& to, int kind, int bank = 0,
                  int pored = 0);
    // Loads the rows of company FIRM for persons 0..32000 in the period. A failed load is only
    // warned about, and whatever rows holds is returned, so a failure shows up as a wrong count in
    // the caller.
    QList<PopoRow> list(const QDate& from, const QDate& to, int firm = 1);

    // Holds the copied database file for the whole run. All slots share that file and the db_
    // connection opened in initTestCase.
    QTemporaryDir dir_;
    QString path_;
    QSqlDatabase db_;
};

void TstSickFilesStore::document(int firm, int shifyr, const QString& from, const QString& to, int kind,
                                 int bank, int pored) {
    // The two-string arg(from, to) fills %4 and %5 at once, because %1 to %3 are already replaced
    // at that point.
    KOLV_VERIFY_EXEC(
        db_, QStringLiteral("insert into BOLN2007 (NUMFIRMA, SHIFYR, BOLN_SERIA, BOLN_GGGG, BOLN_NUM, "
                            "DOK_DATA_OT, DOK_DATA_DO, DOK_VID, PRILOG_DOK_BROI, DEKL_BANK_SM_DANE, "
                            "BOLN_PORED) values (%1, %2, 'А', '2008', '%3', '%4', '%5', %6, %7, %8, %9)")
                 .arg(firm)
                 .arg(shifyr)
                 .arg(kind * 100 + shifyr)
                 .arg(from, to)
                 .arg(kind)
                 .arg(kind % 3)
                 .arg(bank)
                 .arg(pored));
}

QList<PopoRow> TstSickFilesStore::list(const QDate& from, const QDate& to, int firm) {
    QList<PopoRow> rows;
    QString error;
    if (!loadSickFileRows(db_, {firm, 0, 32000, from, to}, &rows, &error))
        qWarning("%s", qPrintable(error));
    return rows;
}

void TstSickFilesStore::initTestCase() {
    QVERIFY(dir_.isValid());
    // A copy of the template database, so the fixture rows never touch the template itself.
    path_ = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path_.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path_, QStringLiteral("sickfiles")).ok);
    db_ = QSqlDatabase::database(QStringLiteral("sickfiles"));
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
    // Kinds 1..16 on days of March 2008, persons alternating; one of company 2; one in April.
    for (int kind = 1; kind <= 16; ++kind)
        document(1, kind % 2 + 1, QStringLiteral("2008-03-%1").arg(17 - kind), QStringLiteral("2008-03-20"),
                 kind);
    // Company 2's document falls inside March, so only the firm bound keeps it out of the March
    // list.
    document(2, 3, QStringLiteral("2008-03-05"), QStringLiteral("2008-03-06"), 1);
    // Person 1's April document, which the March period must leave out.
    document(1, 1, QStringLiteral("2008-04-01"), QStringLiteral("2008-04-02"), 1);
    // Same first day, two persons and two documents of person 1: by person, then entry order.
    document(1, 2, QStringLiteral("2008-02-10"), QStringLiteral("2008-02-11"), 2);
    // The document inserted earlier of person 1's two on 10 February. It carries bank 1 and order
    // number 7, which personBankAndDays reads back from the first row.
    document(1, 1, QStringLiteral("2008-02-10"), QStringLiteral("2008-02-11"), 3, 1, 7);
    document(1, 1, QStringLiteral("2008-02-10"), QStringLiteral("2008-02-12"), 4);
}

void TstSickFilesStore::categoriesAndOrder_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("category");
    // Expected category of each kind, indexed by kind - 1. For example, kind 8 gives 2, kind 12
    // gives 1 and kind 16 gives 7.
    const int expected[] = {0, 0, 0, 0, 0, 0, 0, 2, 3, 3, 3, 1, 2, 3, 6, 7};
    for (int kind = 1; kind <= 16; ++kind)
        QTest::addRow("kind %d", kind) << kind << expected[kind - 1];
}

// Runs once per kind. Each run reloads the whole March list and checks the one document of that
// kind.
void TstSickFilesStore::categoriesAndOrder() {
    QFETCH(int, kind);
    QFETCH(int, category);
    const QList<PopoRow> rows = list(QDate(2008, 3, 1), QDate(2008, 3, 31));
    QCOMPARE(rows.size(), 16); // not company 2's, not April's
    // First days from 1 March (kind 16) to 16 March (kind 1).
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY(rows.at(i - 1).value("DOK_DATA_OT_12_13_14").toDate() <
                rows.at(i).value("DOK_DATA_OT_12_13_14").toDate());
    // Kind k starts on 17-k March, and the rows are sorted by first day. So kind 16 (1 March) sits
    // at index 0 and kind 1 (16 March) at index 15, which is index 16 - kind.
    const PopoRow& r = rows.at(16 - kind);
    // Series, year and number are joined. Kind 3 belongs to person 3 % 2 + 1 = 2, so it reads
    // "А2008302".
    QCOMPARE(r.value("NUM_BOLN_LIST_11").toString(),
             QStringLiteral("А2008%1").arg(kind * 100 + kind % 2 + 1));
    QCOMPARE(r.value("DOK_VID_9").toInt(), category);
    // For each category in kSickCategories, only the document's own category gets a value. Its own
    // column holds 1 and its attachment column holds kind % 3; every other category column is
    // null.
    for (int k : kSickCategories) {
        const QString own = QStringLiteral("DOK_VID_9_%1").arg(k);
        const QString attached = QStringLiteral("PRILOG_DOK_BROI_18_%1").arg(k);
        QCOMPARE(r.value(own).isNull(), k != category);
        QCOMPARE(r.value(attached).isNull(), k != category);
        if (k == category) {
            QCOMPARE(r.value(own).toInt(), 1);
            QCOMPARE(r.value(attached).toInt(), kind % 3);
        }
    }
    // The column is null unless the document's category is 0.
    QCOMPARE(r.value("BROI_PRILOG15_30").isNull(), category != 0);
}

void TstSickFilesStore::personBankAndDays() {
    // Empties the day table first, so the document's table comes only from the nine rows inserted
    // below.
    QVERIFY(kolv::test::exec(db_, "delete from BOLN2007_NOI"));
    // Document of person 1 from 10.02.2008: nine month rows inserted out of order; the first 8 by
    // month and first day are its table.
    for (int m = 9; m >= 1; --m)
        QVERIFY(kolv::test::exec(
            db_, QStringLiteral("insert into BOLN2007_NOI (SHIFYR, DOK_DATA_OT, GGGGMM, DEN_OT, "
                                "DEN_DO, DOK_DNI) values (1, '2008-02-10', '2008%1', 1, 3, 3)")
                     .arg(m, 2, 10, QLatin1Char('0'))));
    // Only February's row gets real days, so its slot can be told apart from the other eight.
    QVERIFY(kolv::test::exec(db_, "update BOLN2007_NOI set DEN_OT = 10, DEN_DO = 29, DOK_DNI = 20 "
                                  "where GGGGMM = '200802'"));
    // A one-day period on 10 February takes in exactly the three documents starting that day.
    const QList<PopoRow> rows = list(QDate(2008, 2, 10), QDate(2008, 2, 10));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).value("SHIFYR").toInt(), 1);
    QCOMPARE(rows.at(1).value("SHIFYR").toInt(), 1);
    QCOMPARE(rows.at(2).value("SHIFYR").toInt(), 2);
    // Of person 1's two documents, the one inserted first (ending 11 February, not 12) comes
    // first.
    QCOMPARE(rows.at(0).value("DOK_DATA_DO_15_16_17").toDate(), QDate(2008, 2, 11)); // entry order
    const PopoRow& a = rows.at(0);
    QCOMPARE(a.value("EGN_LNCH_4").toString(), QStringLiteral("8001011234"));
    QCOMPARE(a.value("FLAG_EGN_LNCH_5").toInt(), 0);
    QCOMPARE(a.value("FAM_8").toString(), QStringLiteral("Илиева"));
    QCOMPARE(a.value("DEKL_BANK_SM_DANE_20").toInt(), 0);
    QCOMPARE(a.value("BANKA_BIC_21").toString(), QStringLiteral("UNCRBGSF"));
    QCOMPARE(a.value("BANKA_SMETKA_NUM_22").toString(), QStringLiteral("BG80BNBG96611020345678"));
    QCOMPARE(a.value("POREDNUM_PRILOG15_31").toInt(), 7);
    QCOMPARE(a.value("KODVIDOSIG_32").toInt(), 1);
    QCOMPARE(a.value("OSIG_OZM_DANE_33").toInt(), 1);
    QVERIFY(a.value("UVO_DATE_42_43_44").isNull());
    // Slot 1 holds January even though January was inserted last. The table is sorted by month,
    // and the ninth month, September, is left out.
    QCOMPARE(a.value("GGGGMM_1_T4_48_49").toString(), QStringLiteral("200801"));
    QCOMPARE(a.value("GGGGMM_2_T4_55_56").toString(), QStringLiteral("200802"));
    QCOMPARE(a.value("DEN_OT_2_57").toInt(), 10);
    QCOMPARE(a.value("DEN_DO_2_58").toInt(), 29);
    QCOMPARE(a.value("DOK_DNI_2_59").toInt(), 20);
    // Hours are days times the regime's hours: 20 × 6 = 120.
    QCOMPARE(a.value("DOK_CHAS_2_60").toInt(), 120); // 20 days of 6 hours
    QCOMPARE(a.value("RABVRCHAS_2_61").toInt(), 6);
    QCOMPARE(a.value("GGGGMM_8_T4_97_98").toString(), QStringLiteral("200808"));
    // The second document of the same first day shares the day rows; person 2 has none.
    const PopoRow& b = rows.at(2);
    // Person 2 has citizenship code 5 and gets flag 1. Person 1, with code 1, gets 0.
    QCOMPARE(b.value("FLAG_EGN_LNCH_5").toInt(), 1);
    QCOMPARE(b.value("DEKL_BANK_SM_DANE_20").toInt(), 2);
    // Person 2 has no bank, so the BIC and account columns are null rather than empty strings.
    QVERIFY(b.value("BANKA_BIC_21").isNull());
    QVERIFY(b.value("BANKA_SMETKA_NUM_22").isNull());
    QCOMPARE(b.value("OSIG_OZM_DANE_33").toInt(), 0);
    QCOMPARE(b.value("UVO_DATE_42_43_44").toDate(), QDate(2008, 3, 31));
    // The day rows above belong to SHIFYR 1, so person 2's table slots stay null.
    QVERIFY(b.value("GGGGMM_1_T4_48_49").isNull());
    QVERIFY(b.value("DOK_CHAS_1_53").isNull());
    // Person bounds.
    QList<PopoRow> only;
    QString error;
    // Person bounds 2..2 keep only person 2's document of that day.
    QVERIFY(loadSickFileRows(db_, {1, 2, 2, QDate(2008, 2, 10), QDate(2008, 2, 10)}, &only, &error));
    QCOMPARE(only.size(), 1);
    // The documents of 10 February end on 11 or 12 February, yet a period from 11 February finds
    // none. The period is matched on the first day.
    QVERIFY(list(QDate(2008, 2, 11), QDate(2008, 2, 28)).isEmpty());
}

void TstSickFilesStore::companyOfLetter() {
    SickFileCompany c;
    QString error;
    QVERIFY2(loadSickFileCompany(db_, 1, &c, &error), qPrintable(error));
    QCOMPARE(c.bulstat, QStringLiteral("121212121"));
    // The boss's postcode 31999 has a GRADOVE row, so the town name is filled in.
    QCOMPARE(c.bossLkTown, QStringLiteral("Пловдив"));
    QVERIFY(c.submitterLkTown.isEmpty()); // a postcode without a town
    // No country is set in the fixture, so it stays a null string.
    QVERIFY(c.bossCountry.isNull());
    // An unknown company number makes the load fail.
    QVERIFY(!loadSickFileCompany(db_, 99, &c, &error));
}

void TstSickFilesStore::commandLine() {
    // Closes the test's own connection before the tool opens the same file. Later slots could no
    // longer use db_, so this slot comes last, since Qt Test runs slots in declaration order.
    db_.close();
    QTemporaryDir out;
    // Runs the tool named by KOLV_CLI on path_ and waits up to 60 s. On the expected exit code it
    // returns the JSON on standard output. Otherwise it prints standard error and returns
    // {"failed": true}, so the checks that follow fail instead of reading garbage.
    auto run = [&](const QStringList& args, int expectedExit) {
        QProcess cli;
        cli.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path_} + args);
        cli.waitForFinished(60000);
        if (cli.exitCode() != expectedExit)
            qWarning("%s", cli.readAllStandardError().constData());
        return cli.exitCode() == expectedExit ? QJsonDocument::fromJson(cli.readAllStandardOutput())
                                              : QJsonDocument(QJsonObject{{"failed", true}});
    };
    const QJsonObject listed = run({"popo", "list", "--firm", "1", "--month", "200803"}, 0).object();
    QCOMPARE(listed.value("VIEWBOLN_POPO2007").toArray().size(), 16);
    const QJsonObject totals = listed.value("totals").toObject();
    // Kinds 1 to 7 are category 0, which makes 7.
    QCOMPARE(totals.value("SumDokVid_9_0").toInt(), 7);
    // Category 3 covers kinds 9, 10, 11 and 14, which makes 4.
    QCOMPARE(totals.value("SumDokVid_9_3").toInt(), 4);
    QCOMPARE(totals.value("SumPrilogDokBroi_18_6").toInt(), 0); // kind 15: 15 % 3 attachments
    // Category 7 is kind 16 alone, with 16 % 3 = 1 attachment.
    QCOMPARE(totals.value("SumPrilogDokBroi_18_7").toInt(), 1);

    run({"popo", "write", "--firm", "1", "--from", "01.03.2008", "--to", "31.03.2008", "--out", out.path()},
        0);
    QFile popo(QDir(out.path()).filePath("POPO2007.txt"));
    QVERIFY(popo.open(QIODevice::ReadOnly));
    // One line per March document.
    QCOMPARE(popo.readAll().count('\n'), 16);
    run({"popp", "write", "--firm", "1", "--month", "200803", "--unpaid", "--paid-on", "05.04.2008",
         "--submitted-on", "10.04.2008", "--out", out.path()},
        0);
    QFile popp(QDir(out.path()).filePath("POPP2007.txt"));
    QVERIFY(popp.open(QIODevice::ReadOnly));
    // --unpaid shows up as 2. The month and both dates are written as separate day, month and year
    // fields.
    QVERIFY(popp.readAll().contains(",2,03,2008,05,04,2008,10,04,2008,7,"));

    // Bad dates are usage errors; an empty period writes no file.
    run({"popo", "list", "--firm", "1", "--from", "32.03.2008", "--to", "31.03.2008"}, 2);
    // "5.4" is not a full dd.MM.yyyy date, so this is also exit code 2.
    run({"popp", "write", "--firm", "1", "--month", "200803", "--paid-on", "5.4", "--out", out.path()}, 2);
    QTemporaryDir empty;
    // May has no documents, so the tool exits with 1 and leaves the folder empty.
    run({"popo", "write", "--firm", "1", "--month", "200805", "--out", empty.path()}, 1);
    QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TstSickFilesStore)
#include "tst_sick_files_store.moc"
