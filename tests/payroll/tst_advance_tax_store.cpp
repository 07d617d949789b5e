// The advance payroll and the annual reconciliation on a real database: rows added, changed and
// deleted by the person's advance; the year's marked months only, other employers of the year
// only, civil contracts skipped, a rerun updating, the reset of the month only, the month lock.
#include "app/connection.h"
#include "app/standard_reports.h"
#include "export/report_run.h"
#include "payroll/advance_store.h"
#include "payroll/annual_tax_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::payroll;

// Each test function, and each data row, works on its own fresh copy of the template database,
// opened as connection "adv" by init.
class TstAdvanceTaxStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void advanceAddChangeDelete();
    void lockedMonthWritesNothing();
    void annualYearAndRerun();
    void resetOnlyTheMonth();
    void otherIncomeChecks_data();
    void otherIncomeChecks();
    void certificatesPrint();

private:
    // Every query this is used for returns a single value: a count or one column of one person.
    QVariant value(const QString& sql) { return kolv::test::value(db_, sql); }
    // Lives through the whole case; init makes a subfolder in it for each test function and data
    // tag.
    QTemporaryDir dir_;
    QSqlDatabase db_;
};

// Runs once, before any test; certificatesPrint builds reports by name.
void TstAdvanceTaxStore::initTestCase() {
    QVERIFY(dir_.isValid());
    kolv::app::installReportSources();
}

// Company 1 with persons 1..3, company 2 with person 9; the months of 2011 and 201012; the
// employer's pension rate 12.56 % (born after 1959, category 3) and a work-accident rate 0.5 %.
void TstAdvanceTaxStore::init() {
    // The handle held in db_ is dropped before removeDatabase, since Qt warns when a connection
    // that is still in use is removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("adv"));
    // The data tag is part of the folder name, so each row of otherIncomeChecks gets its own copy
    // of the template.
    const QString sub = dir_.path() + u'/' + QString::fromLatin1(QTest::currentTestFunction()) +
                        QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(sub));
    const QString path = kolv::test::copyTemplate(sub);
    QVERIFY(!path.isEmpty());
    const kolv::app::OpenResult opened = kolv::app::openDatabaseArgument(path, QStringLiteral("adv"));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    db_ = QSqlDatabase::database(QStringLiteral("adv"));
    // The work-accident rate of 0.5 % gives person 1 an F_TZPBR of 300 × 0.5 % = 1.50.
    KOLV_VERIFY_EXEC(db_, "insert into FIRMI (IMEFIRMA, F_TZPB) values ('Първа', 0.5)");
    KOLV_VERIFY_EXEC(db_, "insert into FIRMI (IMEFIRMA) values ('Втора')");
    // Person 1 has an advance of 300, person 2 is disabled with no advance, person 3 has insured
    // code 14, and person 9 belongs to company 2. NORMI_DOD is emptied first so that it holds only
    // the norms given here.
    for (const char* sql :
         {"insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, EGN, KAT_PENS, NUM_KAT_PERS, AVANS, "
          "KOD_OSIGUREN) "
          "values (1, 1, 'Ана', 'Петрова', '6501011234', 3, 1, 300, 1)",
          "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, EGN, KAT_PENS, NUM_KAT_PERS, AVANS, "
          "KOD_OSIGUREN, "
          "INVALID_DA_NE) values (1, 2, 'Боян', 'Илиев', '6501011234', 3, 1, 0, 1, 1)",
          "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, EGN, KAT_PENS, NUM_KAT_PERS, AVANS, "
          "KOD_OSIGUREN) "
          "values (1, 3, 'Вера', 'Колева', '6501011234', 3, 1, 200, 14)",
          "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (2, 9, 'Гео', 'Милев')",
          "insert into FOND_PROCENTI (NFOND, DATAOT, DATADO, R_III59) values (1, '2010-01-01', '2012-12-31', "
          "12.56)",
          "delete from NORMI_DOD",
          "insert into NORMI_DOD (NEOBL_MIN, SUMA_1, SUMA_2, SUMA_3) values (240, 200, 400, 600)"})
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
    // Makes thirteen months, 201012 and 201101 to 201112, numbered 1 to 13, all unlocked and all
    // marked for the annual tax.
    for (int m = 0; m <= 12; ++m) {
        const QString key =
            m == 0 ? QStringLiteral("201012") : QStringLiteral("2011%1").arg(m, 2, 10, QChar(u'0'));
        QVERIFY(kolv::test::exec(db_,
                                 "insert into GODMES (NUMGODMES, GGGGMM, NORMVR, NORMVR_CHASA, LOCK_UP, "
                                 "GOD_DAN_DANE) values (:N, :K, 21, 168, 0, 1)",
                                 {{":N", m + 1}, {":K", key}}));
    }
}

void TstAdvanceTaxStore::advanceAddChangeDelete() {
    const QDate date(2011, 3, 1);
    // Person 2 has no advance, so it appears in none of the lists checked; person 9 is reported as
    // not found.
    AdvanceRunResult r = writeCompanyAdvance(db_, 1, "201103", date, {1, 2, 9});
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.added, QList<int>{1});
    QCOMPARE(r.notFound, QList<int>{9}); // another company's person
    QCOMPARE(value("select count(*) from VEDOMOST_AVANS").toInt(), 1);
    QCOMPARE(value("select F_PENSR from VEDOMOST_AVANS where SHIFYR = 1").toDouble(), 37.68);
    QCOMPARE(value("select F_TZPBR from VEDOMOST_AVANS where SHIFYR = 1").toDouble(), 1.5);
    QCOMPARE(value("select PR60_SL59 from VEDOMOST_AVANS where SHIFYR = 1").toInt(), 1);

    KOLV_VERIFY_EXEC(db_, "update PERSONAL set AVANS = 400 where SHIFYR = 1");
    // A rerun with an advance of 400 changes the same row: 400 × 12.56 % = 50.24.
    r = writeCompanyAdvance(db_, 1, "201103", date, {1, 2});
    QCOMPARE(r.changed, QList<int>{1});
    QCOMPARE(value("select count(*) from VEDOMOST_AVANS").toInt(), 1);
    QCOMPARE(value("select F_PENSR from VEDOMOST_AVANS where SHIFYR = 1").toDouble(), 50.24);

    KOLV_VERIFY_EXEC(db_, "update PERSONAL set AVANS = 0 where SHIFYR = 1");
    // Once the advance drops to 0, the rerun deletes the row.
    r = writeCompanyAdvance(db_, 1, "201103", date, {1, 2});
    QCOMPARE(r.deleted, QList<int>{1});
    QCOMPARE(value("select count(*) from VEDOMOST_AVANS").toInt(), 0);
}

void TstAdvanceTaxStore::lockedMonthWritesNothing() {
    // With December locked, the advance run, the annual run and the reset all fail and write
    // nothing; the refusals are told in the same words.
    KOLV_VERIFY_EXEC(db_, "update GODMES set LOCK_UP = 1 where GGGGMM = '201112'");
    const AdvanceRunResult a = writeCompanyAdvance(db_, 1, "201112", QDate(2011, 12, 1), {1});
    QVERIFY(!a.ok);
    QVERIFY(a.error.contains(QStringLiteral("заключен")));
    const AnnualRunResult t = runAnnualTax(db_, 1, "201112", {1, 2});
    QVERIFY(!t.ok);
    QString err;
    // A null count pointer is accepted.
    QVERIFY(!resetAnnualTax(db_, 1, "201112", nullptr, &err));
    QVERIFY(err.contains(QStringLiteral("заключен")));
    QCOMPARE(value("select count(*) from VEDOMOST_AVANS").toInt(), 0);
    QCOMPARE(value("select count(*) from VEDOMOST_GOD_DANYK").toInt(), 0);
}

// Marked months of 2011 only; other employers of 2011 only; the civil contract skipped; a second
// run updates the same rows.
void TstAdvanceTaxStore::annualYearAndRerun() {
    // Adds a payroll row of company 1; kind goes to VID_OSIGUREN_12.
    const auto payroll = [&](int shifyr, const char* month, double frz, double pensL, double danyk,
                             int kind) {
        QVERIFY(kolv::test::exec(
            db_,
            "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, NUM_CEH, NUM_KAT_PERS, PR60_SL59, "
            "VID_OSIGUREN_12, SUM_FRZ, F_PENSL, DANYK_FL) values (1, :M, :S, 0, 1, 1, :K, :F, "
            ":P, :D)",
            {{":M", QString::fromLatin1(month)},
             {":S", shifyr},
             {":K", kind},
             {":F", frz},
             {":P", pensL},
             {":D", danyk}}));
    };
    // Person 1 in January and February: income 12000, pension 1500 and tax 1000 withheld.
    payroll(1, "201101", 6000, 750, 500, 1);
    payroll(1, "201102", 6000, 750, 500, 1);
    payroll(1, "201012", 9999, 0, 0, 1); // last year's month: marked, but of another year
    // Person 3's kind 14 row is the civil contract that the run skips.
    payroll(3, "201101", 1000, 0, 100, 14);
    KOLV_VERIFY_EXEC(db_, "update GODMES set GOD_DAN_DANE = 0 where GGGGMM = '201103'");
    payroll(1, "201103", 5000, 0, 0, 1); // not marked
    QString err;
    // Person 2's only income is from the other employer in 2011: 3000, with 300 withheld. The 2010
    // entry lies outside the year.
    QVERIFY2(addOtherIncome(db_, 2, 2011,
                            {{"IME_FIRMA", "Друга"}, {"OBLAG_DOHOD", "3000"}, {"DANYK_FL", "300"}}, &err),
             qPrintable(err));
    QVERIFY2(addOtherIncome(db_, 2, 2010, {{"IME_FIRMA", "Стара"}, {"OBLAG_DOHOD", "7000"}}, &err),
             qPrintable(err));

    // Both runs must succeed with the same lists, and afterwards there are still only two result
    // rows.
    for (int run = 0; run < 2; ++run) {
        const AnnualRunResult r = runAnnualTax(db_, 1, "201112", {1, 2, 3});
        QVERIFY2(r.ok, qPrintable(r.error));
        // Person 2 has no payroll rows but is stored through the other employer's income.
        QCOMPARE(r.stored, (QList<int>{1, 2}));
        QCOMPARE(r.skipped, QList<int>{3});
    }
    QCOMPARE(value("select count(*) from VEDOMOST_GOD_DANYK").toInt(), 2);
    // 12000 - 1500 = 10500: tax 1050, withheld 1000.
    QCOMPARE(value("select GOD_DANYK from VEDOMOST_GOD_DANYK where SHIFYR = 1").toDouble(), 1050.0);
    QCOMPARE(value("select GOD_DANYK_KOREKCIA from VEDOMOST_GOD_DANYK where SHIFYR = 1").toDouble(), 50.0);
    // No payroll rows: the other employer's 3000 less the disability relief 2880, tax 12.00, withheld 300.
    QCOMPARE(value("select OBLEK_INVALID from VEDOMOST_GOD_DANYK where SHIFYR = 2").toDouble(), 2880.0);
    QCOMPARE(value("select GOD_DANYK from VEDOMOST_GOD_DANYK where SHIFYR = 2").toDouble(), 12.0);
    QCOMPARE(value("select GOD_DANYK_KOREKCIA from VEDOMOST_GOD_DANYK where SHIFYR = 2").toDouble(), -288.0);

    // The hand edit of a result; a negative tax is refused.
    QVERIFY2(setAnnualTax(db_, 1, "201112", {{"GOD_DANYK_KOREKCIA", "40.5"}}, &err), qPrintable(err));
    QCOMPARE(value("select GOD_DANYK_KOREKCIA from VEDOMOST_GOD_DANYK where SHIFYR = 1").toDouble(), 40.5);
    QVERIFY(!setAnnualTax(db_, 1, "201112", {{"GOD_DANYK", "-1"}}, &err));
    QVERIFY(!setAnnualTax(db_, 3, "201112", {{"GOD_DANYK", "1"}}, &err)); // no result of the month
}

void TstAdvanceTaxStore::resetOnlyTheMonth() {
    // Two rows of company 1 in 201112, one of 201012, and one of person 9 of company 2.
    for (const char* sql :
         {"insert into VEDOMOST_GOD_DANYK (GGGGMM, SHIFYR, GOD_DANYK) values ('201112', 1, 1)",
          "insert into VEDOMOST_GOD_DANYK (GGGGMM, SHIFYR, GOD_DANYK) values ('201112', 2, 1)",
          "insert into VEDOMOST_GOD_DANYK (GGGGMM, SHIFYR, GOD_DANYK) values ('201012', 1, 1)",
          "insert into VEDOMOST_GOD_DANYK (GGGGMM, SHIFYR, GOD_DANYK) values ('201112', 9, 1)"})
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
    int n = 0;
    QString err;
    // Only company 1's rows of 201112 go: n is 2, leaving the 201012 row and person 9's row.
    QVERIFY2(resetAnnualTax(db_, 1, "201112", &n, &err), qPrintable(err));
    QCOMPARE(n, 2);
    QCOMPARE(value("select count(*) from VEDOMOST_GOD_DANYK").toInt(), 2);
    QCOMPARE(value("select count(*) from VEDOMOST_GOD_DANYK where GGGGMM = '201112'").toInt(),
             1); // company 2
}

// An entry needs a nonzero year and an employer name; amounts must not be negative and may have at
// most two decimals; only known columns are accepted.
void TstAdvanceTaxStore::otherIncomeChecks_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("ok");
    QTest::newRow("good") << 2011 << QVariantMap{{"IME_FIRMA", "Друга"}, {"OBLAG_DOHOD", "100.50"}} << true;
    QTest::newRow("no year") << 0 << QVariantMap{{"IME_FIRMA", "Друга"}} << false;
    QTest::newRow("negative amount") << 2011 << QVariantMap{{"IME_FIRMA", "Друга"}, {"DANYK_FL", "-1"}}
                                     << false;
    QTest::newRow("three decimals") << 2011 << QVariantMap{{"IME_FIRMA", "Друга"}, {"DANYK_FL", "1.005"}}
                                    << false;
    QTest::newRow("no employer") << 2011 << QVariantMap{{"OBLAG_DOHOD", "100"}} << false;
    QTest::newRow("unknown column") << 2011 << QVariantMap{{"IME_FIRMA", "Друга"}, {"SHIFYR", "2"}} << false;
}

void TstAdvanceTaxStore::otherIncomeChecks() {
    QFETCH(int, year);
    QFETCH(QVariantMap, values);
    QFETCH(bool, ok);
    QString err;
    // Success, a stored row and an empty error go together: the row is stored only when the call
    // succeeds, and err stays empty only then.
    QCOMPARE(addOtherIncome(db_, 1, year, values, &err), ok);
    QCOMPARE(value("select count(*) from VEDOMOST_DRUG_RABOTOD").toInt(), ok ? 1 : 0);
    QCOMPARE(err.isEmpty(), ok);
    if (ok) {
        int n = 0;
        // Deletes by year and employer name; n reports the one row removed.
        QVERIFY(deleteOtherIncome(db_, 1, year, {{"IME_FIRMA", "Друга"}}, &n, &err));
        QCOMPARE(n, 1);
    }
}

// The annual certificate names three of four other employers and sums all four; the leaver's
// certificate holds this employer only; the certificate of pay lists the seven months before the
// working month.
void TstAdvanceTaxStore::certificatesPrint() {
    using namespace kolv::report;
    QString err;
    // Person 1 in two months: income 1000 and tax 90 each, 2000 and 180 in all.
    for (const char* month : {"201101", "201102"})
        QVERIFY(kolv::test::exec(
            db_,
            "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, NUM_CEH, NUM_KAT_PERS, PR60_SL59, "
            "VID_OSIGUREN_12, SUM_FRZ, F_PENSL, DANYK_FL) values (1, :M, 1, 0, 1, 1, 1, 1000, "
            "100, 90)",
            {{":M", QString::fromLatin1(month)}}));
    // Four other employers with income 100 to 400, 1000 in all, and tax 10 each, 40 in all.
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(addOtherIncome(db_, 1, 2011,
                                {{"IME_FIRMA", QStringLiteral("Фирма %1").arg(i)},
                                 {"OBLAG_DOHOD", QString::number(i * 100)},
                                 {"DANYK_FL", "10"}},
                                &err),
                 qPrintable(err));
    // Collects the texts of every page, with whitespace collapsed by simplified, so they can be
    // matched whole.
    const auto texts = [](const PageModel& m) {
        QStringList out;
        for (int i = 0; i < m.pages.size(); ++i)
            for (const QString& t : m.pageTexts(i))
                out << t.simplified();
        return out;
    };
    PrintParams p{1, "201112", 1, 2011};
    PageModel m;
    QCOMPARE(buildReport(QStringLiteral("RvPrSlBelGodDan"), db_, p, &m, &err), BuildResult::Ok);
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    QStringList t = texts(m);
    QVERIFY(t.contains(QStringLiteral("Фирма 3")));
    QVERIFY(!t.contains(QStringLiteral("Фирма 4")));
    QVERIFY(t.contains(QStringLiteral("3000.00"))); // 2000 of the payroll and 1000 of the four
    QVERIFY(t.contains(QStringLiteral("220.00")));  // tax: 180 and 40

    m = PageModel();
    // The leaver's certificate shows only the payroll's 2000.00 and names no other employer.
    QCOMPARE(buildReport(QStringLiteral("RvPrSlBelGodDanNap"), db_, p, &m, &err), BuildResult::Ok);
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    t = texts(m);
    QVERIFY(t.contains(QStringLiteral("2000.00")));
    QVERIFY(!t.contains(QStringLiteral("Фирма 1")));

    // For working month 201303 the months taken run from 201208 to 201302, so 201207 is left out.
    for (const char* month : {"201207", "201208", "201302"})
        QVERIFY(
            kolv::test::exec(db_,
                             "insert into BOLN_BAZA (SHIFYR, GGGGMM, OTR_DNI, BTV_FRZ, NETNO_LV, BOLN_DNI, "
                             "BOLN_LV, OSIG_VNOS, DOD) values (1, :M, 20, 1000, 0, 2, 50, 140, 80)",
                             {{":M", QString::fromLatin1(month)}}));
    m = PageModel();
    QCOMPARE(buildReport(QStringLiteral("RvPrUdostBoln"), db_, {1, "201303", 1, 0}, &m, &err),
             BuildResult::Ok);
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    t = texts(m);
    QVERIFY(t.contains(QStringLiteral("201208")));
    QVERIFY(!t.contains(QStringLiteral("201207")));
    QVERIFY(t.contains(QStringLiteral("1560.00"))); // the net pay of the two months: 1000 - 140 - 80 each
    QVERIFY(t.contains(QStringLiteral("39.00")));   // 780 : 20
}

// QTEST_MAIN, unlike the other files, creates an application object.
QTEST_MAIN(TstAdvanceTaxStore)
#include "tst_advance_tax_store.moc"
