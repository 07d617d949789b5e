// Headcount and labour statistics as rules: the rounding of whole numbers, the month step of the
// quarterly report (hires, terminations, part time, maternity, money in whole leva), the
// calculated columns and their guards, the tax on social expenses, the recap totals and the
// annual report.
#include "worktime/labour_stats.h"

#include <QtTest>

using namespace kolv::worktime;

class TstLabourStats : public QObject {
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void socialExpenseTaxBands_data();
    void socialExpenseTaxBands();
    void maternityDay_data();
    void maternityDay();
    void monthStep();
    void wholeLevaBeforeDifferences();
    void guardsGiveZero();
    void recapTotalsOfDays();
    void yearReport();
};

void TstLabourStats::rounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("2.5 down") << 2.5 << qint64(2);
    QTest::newRow("3.5 up") << 3.5 << qint64(4);
    QTest::newRow("0.5 down") << 0.5 << qint64(0);
    QTest::newRow("-2.5 to even") << -2.5 << qint64(-2);
    QTest::newRow("2.51 up") << 2.51 << qint64(3);
    QTest::newRow("2.49 down") << 2.49 << qint64(2);
    QTest::newRow("half through division") << 126.0 / 12 / 21 << qint64(0);
    QTest::newRow("7.5 days") << 225.0 / 30 << qint64(8);
}

void TstLabourStats::rounding() {
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(roundHalfEven(value), rounded);
}

void TstLabourStats::socialExpenseTaxBands_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QVariant>("tax");
    // 0 < x <= 600 at 10 %; 600 < x <= 1000 adds 60 and 20 % above 600.
    QTest::newRow("first band") << qint64(250) << QVariant(qint64(25));
    QTest::newRow("band's upper bound") << qint64(600) << QVariant(qint64(60));
    QTest::newRow("second band") << qint64(700) << QVariant(qint64(80));
    QTest::newRow("half to even") << qint64(5) << QVariant(qint64(0));
    QTest::newRow("no band: zero") << qint64(0) << QVariant();
    QTest::newRow("no band: above the scale") << qint64(5000) << QVariant();
}

void TstLabourStats::socialExpenseTaxBands() {
    QFETCH(qint64, amount);
    QFETCH(QVariant, tax);
    const QList<TaxBand> bands = {{0, 600, 0, 10}, {600, 1000, 60, 20}};
    const QVariant got = socialExpenseTax(amount, bands);
    QCOMPARE(got.isValid(), tax.isValid());
    if (tax.isValid())
        QCOMPARE(got.toLongLong(), tax.toLongLong());
}

void TstLabourStats::maternityDay_data() {
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QDate>("counted");
    QTest::newRow("Friday") << QDate(2010, 4, 30) << QDate(2010, 4, 30);
    QTest::newRow("Saturday") << QDate(2010, 7, 31) << QDate(2010, 7, 30);
    QTest::newRow("Sunday") << QDate(2010, 10, 31) << QDate(2010, 10, 29);
}

void TstLabourStats::maternityDay() {
    QFETCH(QDate, last);
    QFETCH(QDate, counted);
    QCOMPARE(maternityCountDay(last), counted);
}

namespace {

StatPerson person(int kind, int sex, const QDate& hired, const QDate& left = {}, int regime = 0,
                  int category = 1) {
    StatPerson p;
    p.kind = kind;
    p.sex = sex;
    p.hired = hired;
    p.left = left;
    p.regime = regime;
    p.category = category;
    return p;
}

} // namespace

// June 2010 as the third month of the second quarter: the head counts at the start and the end,
// the average list count by sex with maternity over the norm, and the jobs at the quarter's end.
void TstLabourStats::monthStep() {
    StatMonthInput in;
    in.year = 2010;
    in.month = 6;
    in.norm = 22;
    in.persons = {
        person(1, 0, QDate(2009, 1, 5), {}, 0, 2),                 // all along
        person(1, 1, QDate(2010, 6, 1), {}, 3, 4),                 // hired on the first day, part time
        person(1, 1, QDate(2008, 3, 1), QDate(2010, 6, 30), 0, 2), // terminated on the last day
        person(1, 0, QDate(2008, 3, 1), QDate(2010, 5, 31)),       // gone before the month
        person(14, 0, QDate(2010, 6, 10)),                         // civil contract
        person(12, 1, QDate(2001, 1, 1)),                          // working owner
        person(10, 0, QDate(2001, 1, 1), QDate(2010, 6, 30)),      // manager, leaves on the last day
    };
    // 30 days: the man full time 30 days; the women 30 x 0.5 and 29 + 1 maternity day; the civil
    // contract not counted.
    in.f76 = {{1, 0, 30, 0}, {1, 1, 15, 0}, {1, 1, 30, 22}, {14, 0, 20, 0}};
    in.maternitySheets = 1;
    StatRow row;
    statMonthStep(in, 3, &row);
    QCOMPARE(row.value("BR_N1000_3").toInt(), 2);
    QCOMPARE(row.value("NAZN_1100_3").toInt(), 1);
    QCOMPARE(row.value("NAP_1200_3").toInt(), 1);
    QCOMPARE(row.value("BR_K1300_3").toInt(), 2);
    QCOMPARE(row.value("NEP_RABVR1310_3").toInt(), 1);
    QCOMPARE(row.value("MAICH1320_3").toInt(), 1);
    // Women 45 / 30 = 1.5 -> 2, men 30 / 30 = 1; maternity 22 / 22 = 1.
    QCOMPARE(row.value("SRSP_BR2000_3").toInt(), 3);
    QCOMPARE(row.value("SRSP_BEZ_MAICH2100_3").toInt(), 2);
    QCOMPARE(row.value("SRSP_BEZ_MAICH_J2101_3").toInt(), 1);
    QCOMPARE(row.value("SRSP_BEZ_MAICH_M2102_3").toInt(), 1);
    QCOMPARE(row.value("SOBSTV5000_3").toInt(), 1);
    QCOMPARE(row.value("GR_DOG5100_3").toInt(), 1);
    QCOMPARE(row.value("DOG_UPR5200_3").toInt(), 0);
    QCOMPARE(row.value("RAB_MESTA_K1001_0").toInt(), 2);
    QCOMPARE(row.value("RAB_MESTA_K1001_2").toInt(), 1);
    QCOMPARE(row.value("RAB_MESTA_K1001_4").toInt(), 1);
    QVERIFY(!row.contains("FSR_DANYK4400_3"));

    StatRow first;
    statMonthStep(in, 1, &first);
    QVERIFY(first.contains("BR_N1000_1"));
    QVERIFY(!first.contains("RAB_MESTA_K1001_0"));
    // No norm: 21 days; 22 maternity days over 21 round to 1 as well.
    in.norm = 0;
    in.f76 = {{1, 1, 30, 32}};
    statMonthStep(in, 1, &first);
    QCOMPARE(first.value("SRSP_BEZ_MAICH_J2101_1").toInt(), 1 - 2);
}

// Money of several rows is summed exactly and taken as whole leva before 4040 and 4012 are formed.
void TstLabourStats::wholeLevaBeforeDifferences() {
    StatMonthInput in;
    in.year = 2010;
    in.month = 4;
    in.minimumWage = 240;
    StatPayRow a;
    a.kind = 1;
    a.sex = 1;
    a.salary = 24000;
    a.gross = 100050; // 1000.50
    a.basic = 70025;
    a.paidLeave = 10025;
    a.workedDays = 20;
    a.workedHours = 160;
    StatPayRow b = a;
    b.sex = 0;
    b.fullTime = false;
    b.salary = 30000;
    b.gross = 50150; // 501.50
    b.basic = 40000;
    b.paidLeave = 0;
    b.socialFund = 25000;
    StatPayRow civil;
    civil.kind = 14;
    civil.gross = 30049;
    civil.employerContributions = 5050;
    civil.personContributions = 4049;
    in.pay = {a, b, civil};
    in.bands = {{0, 600, 0, 10}};
    StatRow r;
    statMonthStep(in, 2, &r);
    QCOMPARE(r.value("RABZAPL4000_2").toLongLong(), 1502);   // 1502.00
    QCOMPARE(r.value("RABZAPL_J4001_2").toLongLong(), 1000); // 1000.50 -> 1000
    QCOMPARE(r.value("RABZAPL_M4012_2").toLongLong(), 502);  // 1502 - 1000
    QCOMPARE(r.value("OSN_TRUD4010_2").toLongLong(), 1100);  // 1100.25
    QCOMPARE(r.value("OTPUSK4030_2").toLongLong(), 100);     // 100.25
    QCOMPARE(r.value("DOP_KT4040_2").toLongLong(), 1502 - 1100 - 100);
    QCOMPARE(r.value("OTRCHDNI3000_2").toLongLong(), 40);
    QCOMPARE(r.value("OTRCHDNI_NEPRABVR3010_2").toLongLong(), 20);
    QCOMPARE(r.value("MINRZ1330_2").toLongLong(), 1); // only the full-time row at 240
    QCOMPARE(r.value("FSR4300_2").toLongLong(), 250);
    QCOMPARE(r.value("FSR_DANYK4400_2").toLongLong(), 25);
    QCOMPARE(r.value("GR_DOG5100_5").toLongLong(), 300);         // 300.49
    QCOMPARE(r.value("OSIG_GRDOG5500_5").toLongLong(), 50 + 40); // 50.50 -> 50, 40.49 -> 40
}

void TstLabourStats::guardsGiveZero() {
    StatRow row;
    row.insert("OTRCHDNI3000_1", 0);
    row.insert("SRSP_BEZ_MAICH2100_1", 5);
    row.insert("OTRCHCH3100_1", 0);
    row.insert("RABZAPL4000_1", 1000);
    row.insert("FSR4300_1", 0);
    row.insert("GR_DOG5100_1", 0);
    row.insert("GR_DOG5100_4", 0);
    row.insert("OTRCHDNI3000_2", 105);
    row.insert("SRSP_BEZ_MAICH2100_2", 5);
    row.insert("OTRCHCH3100_2", 840);
    row.insert("RABZAPL4000_2", 3000);
    row.insert("OTPUSK4030_2", 480);
    row.insert("OSIG4200_2", 600);
    row.insert("GR_DOG5100_2", 2);
    row.insert("GR_DOG5100_5", 701);
    row.insert("OSIG_GRDOG5500_5", 140);
    const StatRow c = quarterCalculated(row);
    // Month 1: nothing worked, no civil contracts.
    QCOMPARE(c.value("SrOtrDni300P_1").toDouble(), 0.0);
    QCOMPARE(c.value("SrOtrChCh310P_1").toDouble(), 0.0);
    QCOMPARE(c.value("SrOtrChChPylnoRabVr311P_1").toDouble(), 0.0);
    QCOMPARE(c.value("SrChasZapl_403P_1").toDouble(), 0.0);
    QCOMPARE(c.value("OtnDanFSR_440P_1").toDouble(), 0.0);
    QCOMPARE(c.value("SrMesGrDog5100_7").toDouble(), 0.0);
    QCOMPARE(c.value("OtnSocZdr5500_7").toDouble(), 0.0);
    QCOMPARE(c.value("SrMesZaplObsto400P_1").toDouble(), 200.0);
    // Month 2: 105 / 5 = 21; 840 / 105 = 8; (3000 - 480) / 840 = 3; 600 / 3000 = 20 %;
    // 701 / 2 = 350.5 -> 350; 140 / 701 x 100.
    QCOMPARE(c.value("SrOtrDni300P_2").toDouble(), 21.0);
    QCOMPARE(c.value("SrOtrChCh310P_2").toDouble(), 8.0);
    QCOMPARE(c.value("SrOtrChChPylnoRabVr311P_2").toDouble(), 8.0);
    QCOMPARE(c.value("SrChasZapl_403P_2").toDouble(), 3.0);
    QCOMPARE(c.value("OtnSocZdr_420P_2").toDouble(), 20.0);
    QCOMPARE(c.value("SrMesGrDog5100_8").toDouble(), 350.0);
    QCOMPARE(c.value("OtnSocZdr5500_8").toDouble(), 140.0 / 701 * 100);
    QCOMPARE(c.value("SrMesDogUpr5200_9").toDouble(), 0.0);
}

void TstLabourStats::recapTotalsOfDays() {
    QVariantMap a{{"SSHIFYR", 2}, {"SD1", 2}, {"SRD1", 0.05}, {"SOTRDNI", 20.5}};
    QVariantMap b{{"SSHIFYR", 1}, {"SD1", 1},    {"SRD1", 0.025},
                  {"SD2", 1},     {"SRD2", 0.0}, {"SOTRDNI", QVariant()}};
    const QVariantMap t = recapTotals({a, b});
    QCOMPARE(t.value("Broi").toInt(), 3);
    QCOMPARE(t.value("SumD1").toInt(), 3);
    QCOMPARE(t.value("SumD2").toInt(), 1);
    QVERIFY(qFuzzyCompare(t.value("SumSRD1").toDouble(), 0.075));
    QVERIFY(qFuzzyCompare(t.value("SumSRD1_31").toDouble(), 0.075));
    QCOMPARE(t.value("SumOtrDni").toDouble(), 20.5);
    // No day above 0: the total of the averages stays empty.
    const QVariantMap none = recapTotals({QVariantMap{{"SSHIFYR", 1}, {"SD1", 0}}});
    QVERIFY(none.value("SumSRD1_31").isNull());
    QCOMPARE(recapTotals({}).value("Broi").toInt(), 0);
}

// 2010: movement, sums of the view's money in whole leva, average list counts over 8 hours and
// 12 months less maternity, part time, civil contracts, second jobs and working owners.
void TstLabourStats::yearReport() {
    StatYearInput in;
    in.year = 2010;
    in.persons = {
        person(1, 0, QDate(2009, 1, 1)),                      // at the start
        person(1, 1, QDate(2010, 1, 1)),                      // hired on the first day of the year
        person(1, 1, QDate(2005, 1, 1), QDate(2010, 12, 31)), // at the start, left on the last day
        person(1, 0, QDate(2005, 1, 1), QDate(2009, 12, 31)), // left on the day before the year
        person(14, 0, QDate(2010, 3, 1)),                     // civil contract: no movement
    };
    // 12 months of a full-time man (category 2), 12 of a 4-hour woman (category 2) of whom 3 on
    // maternity for 63 paid days, 12 of a full-time woman (category 5), 6 of a civil contract, 12
    // of a working owner.
    for (int m = 0; m < 12; ++m) {
        in.list.append({1, 0, 2, 8, 0, 0});
        in.list.append({1, 1, 2, 4, m < 3 ? 21 : 0, 0});
        in.list.append({1, 1, 5, 8, 0, 0});
        if (m < 6)
            in.list.append({14, 0, 0, 8, 0, 0});
        in.list.append({12, 1, 0, 8, 0, 0});
        StatYearViewRow man{1, 0, 2, 1, 8, 21, 168, 100050, 100050, 80000, 20050, 5000, 0, 0, 0, 0, 0, 25025};
        StatYearViewRow part{1, 1, 2, 18, 4, 21, 84, 50000, 50000, 40000, 10000, 0, 0, 0, 1000, 0, 0, 10000};
        in.view.append(man);
        in.view.append(part);
        if (m < 6)
            in.view.append({14, 0, 0, 1, 8, 0, 0, 30000, 30000, 0, 0, 0, 0, 0, 0, 0, 0, 6000});
    }
    const StatRow r = yearRow(in);
    QCOMPARE(r.value("G1810").toInt(), 2);
    QCOMPARE(r.value("G1820").toInt(), 1);
    QCOMPARE(r.value("G1840").toInt(), 1);
    QCOMPARE(r.value("G1880").toInt(), 2);
    QCOMPARE(r.value("G1910").toInt(), 12 * 42);
    QCOMPARE(r.value("G1911").toInt(), 12 * 21);
    QCOMPARE(r.value("G1931").toInt(), 12 * 84);
    // 12 x 1000.50 + 12 x 500 = 18006.00 (the civil contract left out).
    QCOMPARE(r.value("G3100").toLongLong(), 18006);
    QCOMPARE(r.value("G1000_3").toLongLong(), 18006);
    QCOMPARE(r.value("G3170").toLongLong(), 12 * 250 + 12 * 100 + 3); // 3003.00 + 1200 = 4203
    // Hours: (96 + 48 + 96) / 8 / 12 = 2.5 -> 2; women (48 + 96) / 96 = 1.5 -> 2.
    QCOMPARE(r.value("G1000_1").toInt(), 2);
    QCOMPARE(r.value("G1000_2").toInt(), 2);
    // Maternity 63 / 12 / 21 = 0.25.
    QCOMPARE(r.value("G1001_1").toInt(), 2);
    QCOMPARE(r.value("G1010_1").toInt(), 0);
    QCOMPARE(r.value("G1020_1").toInt(), 2); // (96 + 48) / 96 = 1.5 -> 2, less 0.25: 1.75 -> 2
    QCOMPARE(r.value("G1050_2").toInt(), 1);
    QCOMPARE(r.value("G1020_3").toLongLong(), 18006);
    QCOMPARE(r.value("G1002_3").toLongLong(), 6000);
    // Part time: 9 person-months of 4 hours without maternity.
    QCOMPARE(r.value("G1200_1").toInt(), 1); // 9 / 12 = 0.75
    QCOMPARE(r.value("G1300_1").toInt(), 0); // 36 / 96 = 0.375
    QCOMPARE(r.value("G1300_3").toLongLong(), 6000);
    QCOMPARE(r.value("G1500_1").toInt(), 0); // 6 / 12 = 0.5 -> 0
    QCOMPARE(r.value("G1500_3").toLongLong(), 1800);
    QCOMPARE(r.value("G3300").toLongLong(), 360);
    QCOMPARE(r.value("G1530_3").toLongLong(), 6000);
    QCOMPARE(r.value("G1530_2").toInt(), 0); // 48 / 96 = 0.5 -> 0
    QCOMPARE(r.value("G1600_1").toInt(), 1);
    QCOMPARE(r.value("G1600_2").toInt(), 1);
}

QTEST_APPLESS_MAIN(TstLabourStats)
#include "tst_labour_stats.moc"
