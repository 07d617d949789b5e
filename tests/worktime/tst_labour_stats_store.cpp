// Headcount and labour statistics from the database: the person's day weights, the month recap
// within its category and sex bounds, the norm check, a quarter read from sheets and the stored
// payroll, and the annual rows kept apart by company and year.
#include "app/connection.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "worktime/labour_stats_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::worktime;

namespace {

// Company 1: 1 a full-time man (category 2); 2 a woman on 4 hours (category 2) hired on
// 1 October 2010; 3 a woman terminated on 31 October 2010; 4 a woman (category 3) and 5 a man
// (category 2) on maternity leave; 6 a civil contract. Company 2: person 7.
const char* const kFixture[] = {
    "insert into FIRMI (NUMFIRMA, IMEFIRMA) values (1, 'Първа')",
    "insert into FIRMI (NUMFIRMA, IMEFIRMA) values (2, 'Втора')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, KOD_OSIGUREN, "
    "DOG_DATESKL) values (1, 1, 'Антон', 'Антонов', 0, 2, 0, 1, '2009-01-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, KOD_OSIGUREN, "
    "DOG_DATESKL) values (1, 2, 'Борислава', 'Бонева', 1, 2, 3, 1, '2010-10-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, KOD_OSIGUREN, "
    "DOG_DATESKL, UVO_DATE) values (1, 3, 'Вера', 'Велева', 1, 3, 0, 1, '2005-01-01', '2010-10-31')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, KOD_OSIGUREN, "
    "DOG_DATESKL) values (1, 4, 'Галя', 'Гочева', 1, 3, 0, 1, '2005-01-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, KOD_OSIGUREN, "
    "DOG_DATESKL) values (1, 5, 'Димо', 'Димов', 0, 2, 0, 1, '2005-01-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, KOD_OSIGUREN, "
    "DOG_DATESKL) values (1, 6, 'Евгени', 'Енев', 0, 0, 0, 14, '2010-10-15')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, KOD_OSIGUREN, "
    "DOG_DATESKL) values (2, 7, 'Жана', 'Жекова', 1, 2, 0, 1, '2005-01-01')",
    "insert into GODMES (NUMGODMES, GGGGMM, NORMVR) values (1, '201004', 22)",
    "insert into GODMES (NUMGODMES, GGGGMM, NORMVR) values (2, '201010', 21)",
};

// Builds a FORMA76 insert with one D<day> column per map entry; QMap iterates in key order, so the
// day columns come out sorted. For example, sheet(1, "201004", 2, {{1, 1}, {31, 1}}) gives "insert
// into FORMA76 (NUMFIRMA,GGGGMM,SHIFYR,D1,D31) values (1,'201004',2,1,1)". Only the month is
// quoted. An empty map leaves just the three key columns.
QString sheet(int firm, const QString& month, int shifyr, const QMap<int, int>& codes) {
    QStringList cols = {QStringLiteral("NUMFIRMA"), QStringLiteral("GGGGMM"), QStringLiteral("SHIFYR")};
    QStringList vals = {QString::number(firm), u'\'' + month + u'\'', QString::number(shifyr)};
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        cols << QStringLiteral("D%1").arg(it.key());
        vals << QString::number(it.value());
    }
    return QStringLiteral("insert into FORMA76 (%1) values (%2)").arg(cols.join(u','), vals.join(u','));
}

// Maps every day from `from` to `to` inclusive onto one code. days(15, 31, 1) holds 17 entries,
// and from > to gives an empty map.
QMap<int, int> days(int from, int to, int code) {
    QMap<int, int> m;
    for (int d = from; d <= to; ++d)
        m.insert(d, code);
    return m;
}

// The repeated %7 puts the gross into both SUM_FRZ and OSN_TRUD, formatted with two decimals. The
// arguments are placed by number, not by order: category fills NUM_KAT_PERS, kind fills
// VID_OSIGUREN_12 and regime fills NUM_RABVR. NUM_CEH and PR60_SL59 are always 0 and UDR_RABOTOD
// is always 10.
QString payroll(int firm, const QString& month, int shifyr, int kind, int regime, int category, double gross,
                int worked, int hours) {
    return QStringLiteral(
               "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, NUM_CEH, NUM_KAT_PERS, PR60_SL59, "
               "VID_OSIGUREN_12, NUM_RABVR, SUM_FRZ, OSN_TRUD, OTRAB_DNI, OTRAB_CHASA, UDR_RABOTOD) "
               "values (%1, '%2', %3, 0, %4, 0, %5, %6, %7, %7, %8, %9, 10)")
        .arg(firm)
        .arg(month)
        .arg(shifyr)
        .arg(category)
        .arg(kind)
        .arg(regime)
        .arg(gross, 0, 'f', 2)
        .arg(worked)
        .arg(hours);
}

} // namespace

// All slots share the single database copy filled in initTestCase. QtTest runs private slots in
// declaration order, and commandLine closes db_, so it has to stay the last slot.
class TstLabourStatsStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dayWeights();
    void recapBounds_data();
    void recapBounds();
    void recapColumns();
    void normCheck();
    void quarter();
    void yearKeptByCompany();
    void commandLine();

private:
    // Owns the temporary directory holding the copied database; both are removed when the test
    // object is destroyed.
    QTemporaryDir dir_;
    // The copy's file path, passed again to the command-line process as --db.
    QString path_;
    // The connection registered under the name "labour_stats".
    QSqlDatabase db_;
};

// If any check here fails, QtTest runs none of the test slots, so every later expectation assumes
// all fixture rows went in.
void TstLabourStatsStore::initTestCase() {
    QVERIFY(dir_.isValid());
    // An empty result means the copy failed, which the next check catches.
    path_ = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path_.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path_, QStringLiteral("labour_stats")).ok);
    // Looks the connection up by the name given to openDatabaseArgument, so the two names must
    // match.
    db_ = QSqlDatabase::database(QStringLiteral("labour_stats"));
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
    // April: 1 works days 1-23 but 2 (0: not on the list), rests on 24, has 31 (no such day);
    // 2 works day 1 and 31; 4 is on maternity on day 1; the civil contract and company 2 work day 1.
    QMap<int, int> first = days(1, 23, 1);
    // Overwrites day 2 from the range with 0; inserting over an existing key replaces it, so
    // person 1 keeps 22 working-code days out of 1-23.
    first.insert(2, 0);
    first.insert(24, 21);
    first.insert(31, 1);
    KOLV_VERIFY_EXEC(db_, sheet(1, "201004", 1, first));
    // The braced list builds the map directly: day 1 and day 31, both code 1.
    KOLV_VERIFY_EXEC(db_, sheet(1, "201004", 2, {{1, 1}, {31, 1}}));
    KOLV_VERIFY_EXEC(db_, sheet(1, "201004", 4, {{1, 17}}));
    KOLV_VERIFY_EXEC(db_, sheet(1, "201004", 6, {{1, 1}}));
    KOLV_VERIFY_EXEC(db_, sheet(2, "201004", 7, {{1, 1}}));
    // October 2010 ends on a Sunday: maternity counts on Friday 29.
    KOLV_VERIFY_EXEC(db_, sheet(1, "201010", 1, days(1, 31, 1)));
    KOLV_VERIFY_EXEC(db_, sheet(1, "201010", 2, days(1, 31, 1)));
    KOLV_VERIFY_EXEC(db_, sheet(1, "201010", 3, days(1, 31, 1)));
    KOLV_VERIFY_EXEC(db_, sheet(1, "201010", 4, {{29, 17}}));
    // Person 5's only maternity day is the 31st, the Sunday on which the month ends.
    KOLV_VERIFY_EXEC(db_, sheet(1, "201010", 5, {{31, 17}}));
    // The civil contract's sheet starts on its hire date of 15 October.
    KOLV_VERIFY_EXEC(db_, sheet(1, "201010", 6, days(15, 31, 1)));
    KOLV_VERIFY_EXEC(db_, sheet(2, "201010", 7, {{29, 17}}));
    // Person 1: kind 1, regime 0, category 2, gross 1000.50, 21 days, 168 hours. Together with
    // person 2's 500.25, company 1's employee payroll is 1500.75, which the quarter reads as 1501.
    KOLV_VERIFY_EXEC(db_, payroll(1, "201010", 1, 1, 0, 2, 1000.50, 21, 168));
    KOLV_VERIFY_EXEC(db_, payroll(1, "201010", 2, 1, 3, 2, 500.25, 21, 84));
    // Kind 14 matches the civil contract's KOD_OSIGUREN; its 300 appears later as GR_DOG5100_4,
    // with no days or hours.
    KOLV_VERIFY_EXEC(db_, payroll(1, "201010", 6, 14, 0, 0, 300, 0, 0));
    // The same month for company 2, so that the company filter can be seen at work.
    KOLV_VERIFY_EXEC(db_, payroll(2, "201010", 7, 1, 0, 2, 900, 21, 168));
    // The payroll's detail rows of person 1: paid leave, a compensation, additional pay.
    KOLV_VERIFY_EXEC(db_, QStringLiteral("insert into VEDN_OTP (GGGGMM, SHIFYR, NUM_NACH, NVID_OTP, DNI_OTP, "
                                         "SUMA_OTP) values ('201010', 1, 9, 1, 2, 100.25)"));
    // A second leave row of 3 days with no sum, next to the paid one.
    KOLV_VERIFY_EXEC(db_, QStringLiteral("insert into VEDN_OTP (GGGGMM, SHIFYR, NUM_NACH, NVID_OTP, DNI_OTP, "
                                         "SUMA_OTP) values ('201010', 1, 10, 16, 3, 0)"));
    KOLV_VERIFY_EXEC(db_, QStringLiteral("insert into VEDN_OBEZST (GGGGMM, SHIFYR, VID_OBEZST, SUMA_ZAPL) "
                                         "values ('201010', 1, 4, 50.5)"));
    // The additional 20.25 is what OSN_TRUD4010 adds on top of the payroll base in the quarter
    // check.
    KOLV_VERIFY_EXEC(db_, QStringLiteral("insert into VEDN_DOBAVKI (NUMFIRMA, GGGGMM, SHIFYR, SUMA_DOBAVKA) "
                                         "values (1, '201010', 1, 20.25)"));
}

// A part-time regime weighs its hours over 8; days after the month's end and 0 count nothing;
// maternity days are weighed as well.
void TstLabourStatsStore::dayWeights() {
    // Reads the per-person view directly, without the store functions in between.
    QSqlQuery q(db_);
    QVERIFY(kolv::test::exec(q, QStringLiteral("select SHIFYR, TEGLO, SRD1, SRD2, SRD24, SRD31, SMD1 "
                                               "from VIEWF76_REKAPIT(1, '201004')")));
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
    // Company 1 has April sheets for persons 1, 2, 4 and 6. Rows are taken by position, which
    // relies on the view returning persons 1, 2 and 4 first.
    QCOMPARE(rows.size(), 4);
    const QVariantList man = rows.at(0), part = rows.at(1), mother = rows.at(2);
    QCOMPARE(man.at(0).toInt(), 1);
    // A full-time regime weighs 1.0.
    QCOMPARE(man.at(1).toDouble(), 1.0);
    QCOMPARE(man.at(3).toDouble(), 0.0); // day 2 holds 0
    QCOMPARE(man.at(4).toDouble(), 1.0); // a rest day is on the list
    QCOMPARE(man.at(5).toDouble(), 0.0); // April has no day 31
    // Person 2 works 4 hours a day, which gives 4 / 8 = 0.5 both as the weight and as the value of
    // day 1.
    QCOMPARE(part.at(1).toDouble(), 0.5);
    QCOMPARE(part.at(2).toDouble(), 0.5);
    // Person 4's maternity day 1 counts both in SRD1 and in SMD1, while the man's SMD1 stays 0.
    QCOMPARE(mother.at(2).toDouble(), 1.0);
    QCOMPARE(mother.at(6).toDouble(), 1.0);
    QCOMPARE(man.at(6).toDouble(), 0.0);
}

void TstLabourStatsStore::recapBounds_data() {
    QTest::addColumn<int>("catFrom");
    QTest::addColumn<int>("catTo");
    QTest::addColumn<int>("sexFrom");
    QTest::addColumn<int>("sexTo");
    // Expected format is space-separated "category:count" pairs. The empty string means no rows,
    // since joining an empty list gives "".
    QTest::addColumn<QString>("expected"); // category:persons ...
    // In April, category 2 holds persons 1 and 2 and category 3 holds person 4. Person 6 (category
    // 0) is a civil contract and person 3 has no April sheet.
    QTest::newRow("all") << 0 << 99 << 0 << 1 << "2:2 3:1";
    QTest::newRow("women") << 0 << 99 << 1 << 1 << "2:1 3:1";
    QTest::newRow("men") << 0 << 99 << 0 << 0 << "2:1";
    QTest::newRow("category 3") << 3 << 3 << 0 << 1 << "3:1";
    QTest::newRow("empty category") << 5 << 5 << 0 << 1 << "";
}

// Employees only (the civil contract and company 2 left out), within the bounds, by category.
void TstLabourStatsStore::recapBounds() {
    QFETCH(int, catFrom);
    QFETCH(int, catTo);
    QFETCH(int, sexFrom);
    QFETCH(int, sexTo);
    QFETCH(QString, expected);
    QList<QVariantMap> rows;
    QString error;
    // The brace list fills the filter fields by position: firm, month, category from/to, sex
    // from/to. NUMPOL is 0 for the men and 1 for the women in the fixture.
    QVERIFY2(loadRecapRows(db_, {1, "201004", catFrom, catTo, sexFrom, sexTo}, &rows, &error),
             qPrintable(error));
    QStringList got;
    for (const QVariantMap& r : rows)
        got << QStringLiteral("%1:%2").arg(r.value("NUM_KAT_PERS").toInt()).arg(r.value("SSHIFYR").toInt());
    QCOMPARE(got.join(u' '), expected);
}

void TstLabourStatsStore::recapColumns() {
    QList<QVariantMap> rows;
    QString error;
    QVERIFY2(loadRecapRows(db_, {1, "201004", 0, 99, 0, 1}, &rows, &error), qPrintable(error));
    QCOMPARE(rows.size(), 2);
    const QVariantMap cat2 = rows.at(0);
    QCOMPARE(cat2.value("IMEKATPERS").toString(), QStringLiteral("2. Специалисти"));
    // Day 1: persons 1 and 2 both have a code. Day 2: person 1 has 0 and person 2 has nothing. Day
    // 24: the rest day counts. Day 31: April has no such day.
    QCOMPARE(cat2.value("SD1").toInt(), 2);
    QCOMPARE(cat2.value("SD2").toInt(), 0);
    QCOMPARE(cat2.value("SD24").toInt(), 1);
    QCOMPARE(cat2.value("SD31").toInt(), 0);
    // SRD1 is (1.0 + 0.5) / 30, the day's weights over April's 30 days.
    QVERIFY(qFuzzyCompare(cat2.value("SRD1").toDouble(), 1.5 / 30));
    QVERIFY(qFuzzyCompare(cat2.value("SRD24").toDouble(), 1.0 / 30));
    // SOTRDNI 23 is person 1's 22 days plus person 2's day 1; neither person's day 31 counts.
    QCOMPARE(cat2.value("SOTRDNI").toDouble(), 23.0);
    // The second row is category 3, where person 4's maternity day shows in both maternity
    // counters.
    QCOMPARE(rows.at(1).value("SMAICH").toInt(), 1);
    QCOMPARE(rows.at(1).value("SMAICH_PL").toInt(), 1);
    const QVariantMap t = recapTotals(rows);
    // Broi is 2 + 1 persons and SumD1 is 2 + 1. SumSRD1_31 is day 1's weights (1 + 0.5 + 1 = 2.5)
    // plus person 1's days 3-24 at 1.0 (22 days), all over 30.
    QCOMPARE(t.value("Broi").toInt(), 3);
    QCOMPARE(t.value("SumD1").toInt(), 3);
    QVERIFY(qFuzzyCompare(t.value("SumSRD1_31").toDouble(), (2.5 + 22 * 1.0) / 30));

    QString bad;
    // A month not in GGGGMM form makes loading fail and fills the error text; rows is reused from
    // the call above.
    QVERIFY(!loadRecapRows(db_, {1, "2010-4", 0, 99, 0, 1}, &rows, &bad));
    QVERIFY(!bad.isEmpty());
}

// The persons whose working days of the sheet miss the month's norm of 22, by name.
void TstLabourStatsStore::normCheck() {
    QList<QVariantMap> rows;
    QString error;
    // April's norm is 22. Person 1 has exactly 22 days and is left out. Persons 2, 4 and 6 are
    // listed ordered by family name (Бонева, Гочева, Енев), and company 2's person 7 is not
    // listed.
    QVERIFY2(loadNormCheckRows(db_, 1, "201004", &rows, &error), qPrintable(error));
    QStringList got;
    for (const QVariantMap& r : rows)
        got << r.value("SHIFYR").toString();
    QCOMPARE(got.join(u','), QStringLiteral("2,4,6"));
    // Row 0 is person 2: hired 2010-10-01, never terminated, with one working day (day 31 does not
    // count).
    QCOMPARE(rows.at(0).value("DATE_POST").toDate(), QDate(2010, 10, 1));
    QVERIFY(rows.at(0).value("DATE_NAP").isNull());
    QCOMPARE(rows.at(0).value("RABDNI").toDouble(), 1.0);
    // A month without a norm lists nobody.
    QVERIFY(loadNormCheckRows(db_, 1, "201005", &rows, &error));
    QVERIFY(rows.isEmpty());
}

// The fourth quarter of 2010: a hire on the first day, a termination on the last, a part-time
// person, maternity in a month ending on a Sunday, money of the stored payroll.
void TstLabourStatsStore::quarter() {
    QList<StatMonthInput> months;
    QString error;
    // Quarter 4 yields one input per month, October to December, even though only October has
    // sheets and payroll.
    QVERIFY2(loadQuarterInputs(db_, 1, 2010, 4, &months, &error), qPrintable(error));
    QCOMPARE(months.size(), 3);
    const StatRow r = quarterRow(2010, 4, months);
    QCOMPARE(r.value("TRIMESECHIE").toString(), QStringLiteral("четвърто"));
    // Headcount moves from 4 at the start, plus 1 hired and minus 1 terminated, to 4 at the end.
    QCOMPARE(r.value("BR_N1000_1").toInt(), 4);
    QCOMPARE(r.value("NAZN_1100_1").toInt(), 1);
    QCOMPARE(r.value("NAP_1200_1").toInt(), 1);
    QCOMPARE(r.value("BR_K1300_1").toInt(), 4);
    // One part-time person (person 2) and one maternity case are counted.
    QCOMPARE(r.value("NEP_RABVR1310_1").toInt(), 1);
    QCOMPARE(r.value("MAICH1320_1").toInt(), 1);
    // Men (31 + 1) / 31 -> 1; women (15.5 + 31 + 1) / 31 -> 2; maternity 1 / 21 -> 0.
    QCOMPARE(r.value("SRSP_BR2000_1").toInt(), 3);
    QCOMPARE(r.value("SRSP_BEZ_MAICH2100_1").toInt(), 3);
    // 1500.75, the sum of 1000.50 and 500.25, in whole units; the civil contract and company 2 are
    // not included. The women's and men's parts are given separately.
    QCOMPARE(r.value("RABZAPL4000_1").toLongLong(), 1501);
    QCOMPARE(r.value("RABZAPL_J4001_1").toLongLong(), 500);
    QCOMPARE(r.value("RABZAPL_M4012_1").toLongLong(), 1001);
    // The part-time person's 21 worked days.
    QCOMPARE(r.value("OTRCHDNI_NEPRABVR3010_1").toLongLong(), 21);
    QCOMPARE(r.value("OSIG4200_1").toLongLong(), 20);
    // From the paid leave row of 100.25 and its 2 days.
    QCOMPARE(r.value("OTPUSK4030_1").toLongLong(), 100);
    QCOMPARE(r.value("NEOTRCHDNI_OTP3210_1").toLongLong(), 2);
    QCOMPARE(r.value("NEOTRCHDNI3200_1").toLongLong(), 5);
    // The 50.5 compensation row, in whole units.
    QCOMPARE(r.value("OBEZST_KT4100_1").toLongLong(), 50);
    QCOMPARE(r.value("OSN_TRUD4010_1").toLongLong(), 1501 + 20); // 1500.75 and 20.25
    // Evaluates to -120; a negative value is what the check expects.
    QCOMPARE(r.value("DOP_KT4040_1").toLongLong(), 1501 - 1501 - 20 - 100);
    // One civil contract, with its 300.
    QCOMPARE(r.value("GR_DOG5100_1").toInt(), 1);
    QCOMPARE(r.value("GR_DOG5100_4").toLongLong(), 300);
    QCOMPARE(r.value("BR_N1000_2").toInt(), 4);
    QCOMPARE(r.value("RABZAPL4000_2").toLongLong(), 0);
    // The end-of-quarter total of 4 splits as 3 in category 2 (persons 1, 2 and 5) and 1 in
    // category 3 (person 4).
    QCOMPARE(r.value("RAB_MESTA_K1001_0").toInt(), 4);
    QCOMPARE(r.value("RAB_MESTA_K1001_2").toInt(), 3);
    QCOMPARE(r.value("RAB_MESTA_K1001_3").toInt(), 1);
    // The calculated values are derived from the row r alone, with no second read of the database.
    const StatRow c = quarterCalculated(r);
    QCOMPARE(c.value("SrMesGrDog5100_7").toDouble(), 300.0);
    QCOMPARE(c.value("SrMesGrDog5100_8").toDouble(), 0.0);
}

// Each company's report reads its own person-month rows, whatever another one refilled since.
void TstLabourStatsStore::yearKeptByCompany() {
    StatYearInput first, second;
    QString error;
    QVERIFY2(loadYearInput(db_, 1, 2010, &first, &error), qPrintable(error));
    // Company 1's load gives three view rows and three list rows.
    QCOMPARE(first.view.size(), 3);
    QCOMPARE(first.list.size(), 3);
    QVERIFY2(loadYearInput(db_, 2, 2010, &second, &error), qPrintable(error));
    QCOMPARE(second.list.size(), 1);
    // Loading writes person-month rows into STATISTIKA_GOD_SRSPIS under company and year.
    QCOMPARE(kolv::test::value(db_, QStringLiteral("select count(*) from STATISTIKA_GOD_SRSPIS "
                                                   "where NUMFIRMA = 1 and GODINA = 2010"))
                 .toInt(),
             3);
    // Refilled, not added to.
    QVERIFY(loadYearInput(db_, 1, 2010, &first, &error));
    // 3 rows for company 1 plus 1 for company 2. Reloading company 1 replaced its 3 rows, so the
    // total stays 4.
    QCOMPARE(kolv::test::value(db_, QStringLiteral("select count(*) from STATISTIKA_GOD_SRSPIS")).toInt(), 4);
    // Built from the reloaded input of company 1 only.
    const StatRow r = yearRow(first);
    QCOMPARE(r.value("G3100").toLongLong(), 1501);
    QCOMPARE(r.value("G1500_3").toLongLong(), 300);
    QCOMPARE(r.value("G1810").toInt(), 4);
    QCOMPARE(r.value("G1820").toInt(), 1);
    QCOMPARE(r.value("G1840").toInt(), 1);
    QCOMPARE(r.value("G1880").toInt(), 4);
    QCOMPARE(r.value("G1911").toInt(), 21);
}

// The same figures through kolvetra-cli; a year that is not four digits is refused.
void TstLabourStatsStore::commandLine() {
    // Closes the shared connection before a separate process opens the same file. Any slot
    // declared after this one would find db_ closed.
    db_.close();
    QTemporaryDir out;
    // Starts the program named by KOLV_CLI with --db and the given arguments and waits up to 60
    // seconds. On the expected exit code it parses standard output as a JSON object. Otherwise it
    // prints standard error and returns {"failed": true}, so the comparisons that follow fail
    // instead of reading an empty object.
    auto run = [&](const QStringList& args, int expectedExit) {
        QProcess cli;
        cli.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path_} + args);
        cli.waitForFinished(60000);
        if (cli.exitCode() != expectedExit)
            qWarning("%s", cli.readAllStandardError().constData());
        return cli.exitCode() == expectedExit ? QJsonDocument::fromJson(cli.readAllStandardOutput()).object()
                                              : QJsonObject{{"failed", true}};
    };
    // Women in April: category 2 (person 2) and category 3 (person 4), 2 persons. BroiPredhMes 4
    // is persons 1, 3, 4 and 5, men included, so the sex filter does not apply to that count.
    const QJsonObject women = run({"headcount", "--firm", "1", "--month", "201004", "--sex", "women"}, 0);
    QCOMPARE(women.value("VIEWF76_REKAPIT_SRSPIS").toArray().size(), 2);
    QCOMPARE(women.value("totals").toObject().value("Broi").toInt(), 2);
    QCOMPARE(women.value("BroiPredhMes").toInt(), 4);
    const QJsonObject check = run({"normcheck", "--firm", "1", "--month", "201004"}, 0);
    // BrRed equals the three rows of the norm check. DATE_POST is written as dd.MM.yyyy text in
    // the JSON.
    QCOMPARE(check.value("BrRed").toInt(), 3);
    QCOMPARE(check.value("VIEW_PROV_NRVF76").toArray().at(0).toObject().value("DATE_POST").toString(),
             QStringLiteral("01.10.2010"));
    const QJsonObject quarter =
        run({"stats", "quarter", "--firm", "1", "--year", "2010", "--quarter", "4"}, 0);
    QCOMPARE(quarter.value("BR_N1000_1").toInt(), 4);
    QCOMPARE(quarter.value("TRIMESECHIE").toString(), QStringLiteral("четвърто"));
    // A field with no value comes out as JSON null.
    QVERIFY(quarter.value("DOP_VYZN4020_1").isNull());
    QCOMPARE(quarter.value("SrMesGrDog5100_7").toDouble(), 300.0);
    const QJsonObject year = run({"stats", "year", "--firm", "1", "--year", "2010"}, 0);
    QCOMPARE(year.value("G1810").toInt(), 4);
    // Checks that the key is present, since value() also gives null for a missing key.
    QVERIFY(year.contains("G1400_1") && year.value("G1400_1").isNull());
    // The two-digit year must exit with code 2; the returned object is not used.
    run({"stats", "quarter", "--firm", "1", "--year", "10", "--quarter", "1"}, 2);
    // Writes the PDF into a temporary directory of its own; the print command reports a page
    // count.
    const QString pdf = out.filePath("q.pdf");
    const QJsonObject printed =
        run({"print", "RvPrStatistika", "--firm", "1", "--year", "2010", "--quarter", "4", "--pdf", pdf}, 0);
    QVERIFY(printed.value("pages").toInt() >= 1);
    QVERIFY(QFile::exists(pdf));
    QVERIFY(
        run({"print", "RvPrStatistikaGod", "--firm", "1", "--year", "2010", "--pdf", out.filePath("y.pdf")},
            0)
            .value("pages")
            .toInt() >= 1);
}

QTEST_GUILESS_MAIN(TstLabourStatsStore)
#include "tst_labour_stats_store.moc"
