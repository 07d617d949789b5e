// The advance lines of a person and the annual income-tax reconciliation, as tables of cases.
#include "payroll/advance.h"
#include "payroll/annual_tax.h"
#include "payroll/certificates.h"

#include <QtTest>

using namespace kolv::payroll;

// QTest::addColumn needs registered metatypes, so these declarations let AnnualFigures and
// DatePeriod be columns of the data tables.
Q_DECLARE_METATYPE(kolv::payroll::AnnualFigures)
Q_DECLARE_METATYPE(kolv::payroll::DatePeriod)

class TstAdvanceTax : public QObject {
    Q_OBJECT
private slots:
    void advanceLines_data();
    void advanceLines();
    void reconcile_data();
    void reconcile();
    void fourOtherEmployers();
    void insuredPeriods_data();
    void insuredPeriods();
    void udostBolnMonths();
};

namespace {

// The rows trace these rates on an advance of 300. Born 1965, category 3: 12.56 % gives 37.68.
// Born 1955: 10 % gives 30.00. Category 2: 14.56 % gives 43.68. Health 4.8 % gives 14.40,
// guaranteed receivables 0.1 % give 0.30, and the teacher rate 4.3 % gives 12.90.
RatesRow rates() {
    RatesRow r;
    r.values = {{"FPENSR_III59", 12.56}, {"FPENSR_III60", 10.0},      {"FPENSR_II59", 14.56},
                {"FZOVR_III59", 4.8},    {"FZOVR_II59", 4.8},         {"FZOVR_III60", 4.8},
                {"FGVRSR_III59", 0.1},   {"FPENSUCHITELR_III59", 4.3}};
    return r;
}

} // namespace

// "lines" is the number of lines expected, "pr60" the expected pr60Sl59 of the EGN, and "amounts"
// the sums of the employer columns in the order named below.
void TstAdvanceTax::advanceLines_data() {
    QTest::addColumn<QString>("egn");
    QTest::addColumn<int>("katPens");
    QTest::addColumn<int>("numKatPers");
    QTest::addColumn<int>("avans");
    QTest::addColumn<int>("kod");
    QTest::addColumn<int>("gvrs");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pr60");
    // F_PENSR, F_ZOVR, F_TZPBR, F_GVRSR, F_PENS_UCHITELR
    QTest::addColumn<QList<double>>("amounts");
    // F_TZPBR is 1.50 because the work-accident rate 0.5 is passed to advanceLines: 300 × 0.5 % =
    // 1.50.
    QTest::newRow("born 1965, category 3: 300 x 12.56 %")
        << "6501011234" << 3 << 1 << 300 << 1 << 0 << 8 << 1 << QList<double>{37.68, 14.40, 1.50, 0, 0};
    QTest::newRow("born 1955, category 3: the rates of 60")
        << "5501011234" << 3 << 1 << 300 << 1 << 0 << 8 << 0 << QList<double>{30.00, 14.40, 1.50, 0, 0};
    QTest::newRow("EGN 19, category 2: the rates of 59")
        << "1941011234" << 2 << 1 << 300 << 1 << 0 << 8 << 1 << QList<double>{43.68, 14.40, 1.50, 0, 0};
    // Category 1 still yields 8 lines, but every employer amount is zero, even with gvrsDane set.
    QTest::newRow("category 1: lines without amounts")
        << "6501011234" << 1 << 1 << 300 << 1 << 1 << 8 << 1 << QList<double>{0, 0, 0, 0, 0};
    QTest::newRow("guaranteed receivables")
        << "6501011234" << 3 << 1 << 300 << 1 << 1 << 8 << 1 << QList<double>{37.68, 14.40, 1.50, 0.30, 0};
    // kodOsiguren 8 adds a ninth line carrying the teacher fund amount 12.90.
    QTest::newRow("teacher: line 18")
        << "6501011234" << 3 << 1 << 300 << 8 << 0 << 9 << 1 << QList<double>{37.68, 14.40, 1.50, 0, 12.90};
    // With no personnel category or no advance, no lines are made, and the amounts are still all
    // zero.
    QTest::newRow("no personnel category")
        << "6501011234" << 3 << 0 << 300 << 1 << 0 << 0 << 1 << QList<double>{0, 0, 0, 0, 0};
    QTest::newRow("no advance") << "6501011234" << 3 << 1 << 0 << 1 << 0 << 0 << 1
                                << QList<double>{0, 0, 0, 0, 0};
}

void TstAdvanceTax::advanceLines() {
    QFETCH(QString, egn);
    QFETCH(int, katPens);
    QFETCH(int, numKatPers);
    QFETCH(int, avans);
    QFETCH(int, kod);
    QFETCH(int, gvrs);
    QFETCH(int, lines);
    QFETCH(int, pr60);
    QFETCH(QList<double>, amounts);
    AdvancePerson p;
    p.egn = egn;
    p.katPens = katPens;
    p.numKatPers = numKatPers;
    p.avans = avans;
    p.kodOsiguren = kod;
    p.gvrsDane = gvrs;
    // The last argument maps code 1 to a name, which the first line takes as udrIme.
    const QList<AdvanceLine> l = kolv::payroll::advanceLines(p, rates(), 0.5, {{1, QStringLiteral("ДОО")}});
    QCOMPARE(l.size(), lines);
    if (lines > 0) {
        QCOMPARE(l.first().udrIme, QStringLiteral("ДОО"));
        for (const AdvanceLine& x : l) {
            // Every line has stLice false and numMka 4.
            QVERIFY(!x.stLice);
            QCOMPARE(x.numMka, 4);
        }
    }
    QCOMPARE(pr60Sl59(egn), pr60);
    // advanceAmounts returns one entry for each column of advanceAmountColumns even when there are
    // no lines; the employee columns and the tax stay 0.
    const QMap<QString, double> a = advanceAmounts(l);
    QCOMPARE(a.size(), advanceAmountColumns().size());
    const QStringList cols = {"F_PENSR", "F_ZOVR", "F_TZPBR", "F_GVRSR", "F_PENS_UCHITELR"};
    for (int i = 0; i < cols.size(); ++i)
        QCOMPARE(a.value(cols.at(i)), amounts.at(i));
    for (const char* c : {"F_PENSL", "F_ZOVL", "DANYK_FL"})
        QCOMPARE(a.value(QString::fromLatin1(c)), 0.0);
}

// The figures are in stotinki: oblagDohod first, danykFl last, and three deductions between. The
// base is the income less the three deductions, e.g. 1200000 − 100000 − 50000 − 0 = 1050000; the
// tax is 10 %, 105000; the correction is tax less withheld, 105000 − 100000 = 5000.
void TstAdvanceTax::reconcile_data() {
    QTest::addColumn<AnnualFigures>("payroll");
    QTest::addColumn<AnnualFigures>("other");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<int>("deca");
    // DAN_OSNOVA, DAN_OSNOVA_OBLEK, GOD_DANYK, GOD_DANYK_KOREKCIA, OBLEK_INVALID, OBLEK_DECA
    QTest::addColumn<QList<qint64>>("want");
    const AnnualFigures none;
    QTest::newRow("50.00 to withhold") << AnnualFigures{1200000, 100000, 50000, 0, 100000} << none << false
                                       << 0 << QList<qint64>{1050000, 1050000, 105000, 5000, 0, 0};
    QTest::newRow("50.00 to refund") << AnnualFigures{1200000, 100000, 50000, 0, 110000} << none << false << 0
                                     << QList<qint64>{1050000, 1050000, 105000, -5000, 0, 0};
    // 10 % of 1025005 is 102500.5, rounded up to 102501; with nothing withheld, the whole tax is
    // the correction.
    QTest::newRow("half a stotinka of tax") << AnnualFigures{1025005, 0, 0, 0, 0} << none << false << 0
                                            << QList<qint64>{1025005, 1025005, 102501, 102501, 0, 0};
    // The disability relief is 288000, that is 240.00 × 12 from the norms. 1050000 − 288000 =
    // 762000 gives a tax of 76200 and a correction of 76200 − 100000 = −23800.
    QTest::newRow("disability relief lowers the tax")
        << AnnualFigures{1200000, 100000, 50000, 0, 100000} << none << true << 0
        << QList<qint64>{1050000, 762000, 76200, -23800, 288000, 0};
    // When the reliefs exceed the income the base goes negative, 200000 − 288000 − 20000 =
    // −108000, while the tax stays 0 and the whole 5000 withheld is refunded.
    QTest::newRow("reliefs above the base: no tax")
        << AnnualFigures{200000, 0, 0, 0, 5000} << none << true << 1
        << QList<qint64>{200000, -108000, 0, -5000, 288000, 20000};
    // With more than three children the relief stays the third norm, 600.00. Two children take the
    // second, 400.00, and one child the first, 200.00.
    QTest::newRow("four children: the third amount")
        << AnnualFigures{1200000, 0, 0, 0, 120000} << none << false << 4
        << QList<qint64>{1200000, 1140000, 114000, -6000, 0, 60000};
    QTest::newRow("two children") << AnnualFigures{1200000, 0, 0, 0, 120000} << none << false << 2
                                  << QList<qint64>{1200000, 1160000, 116000, -4000, 0, 40000};
    // The bases add: 510000 + 350000 = 860000, giving a tax of 86000. Withheld 50000 + 35000 =
    // 85000 leaves a correction of 1000.
    QTest::newRow("other employer adds")
        << AnnualFigures{600000, 60000, 20000, 10000, 50000} << AnnualFigures{400000, 40000, 10000, 0, 35000}
        << false << 0 << QList<qint64>{860000, 860000, 86000, 1000, 0, 0};
    QTest::newRow("no payroll rows: the same rule") << none << AnnualFigures{300000, 0, 0, 0, 30000} << false
                                                    << 0 << QList<qint64>{300000, 300000, 30000, 0, 0, 0};
    QTest::newRow("nothing at all") << none << none << false << 0 << QList<qint64>{0, 0, 0, 0, 0, 0};
}

void TstAdvanceTax::reconcile() {
    QFETCH(AnnualFigures, payroll);
    QFETCH(AnnualFigures, other);
    QFETCH(bool, invalid);
    QFETCH(int, deca);
    QFETCH(QList<qint64>, want);
    AnnualInput in;
    in.payroll = payroll;
    // The other employer is added only when it has income or tax, so the rows holding none
    // reconcile without any others.
    if (other.oblagDohod != 0 || other.danykFl != 0)
        in.others = {OtherEmployer{QStringLiteral("Друга"), QStringLiteral("123456789"), other}};
    in.invalid = invalid;
    in.deca = deca;
    // The first norm, 240.00, is the monthly disability relief, and the next three are the child
    // reliefs for one, two and three or more children.
    in.norms = ReliefNorms{240.0, 200.0, 400.0, 600.0};
    const AnnualResult r = reconcileAnnualTax(in);
    const QList<qint64> got = {r.danOsnova,        r.danOsnovaOblek, r.godDanyk,
                               r.godDanykKorekcia, r.oblekInvalid,   r.oblekDeca};
    QCOMPARE(got, want);
    // sumOsig is the sum of the three employee insurance totals.
    QCOMPARE(r.sumOsig, r.total.sumPensOzmBezrL + r.total.sumZovL + r.total.sumDzpoUpfL);
    // korekUdr and korekVyzst split the signed correction into a part to withhold and a part to
    // refund, whose difference gives it back.
    QCOMPARE(korekUdr(r.godDanykKorekcia) - korekVyzst(r.godDanykKorekcia), r.godDanykKorekcia);
}

// The certificate names three other employers; the sums take every one.
void TstAdvanceTax::fourOtherEmployers() {
    // Incomes of 1000.00 to 4000.00 sum to 1000000 stotinki, whose 10 % is 100000. The four taxes
    // of 10.00 to 40.00 sum to 10000.
    AnnualInput in;
    for (int i = 1; i <= 4; ++i)
        in.others << OtherEmployer{
            QStringLiteral("Фирма %1").arg(i), QString::number(i), {i * 100000, 0, 0, 0, i * 1000}};
    const AnnualResult r = reconcileAnnualTax(in);
    QCOMPARE(r.drrab, (QStringList{"Фирма 1", "Фирма 2", "Фирма 3"}));
    QCOMPARE(r.drrabOblDoh, (QList<qint64>{100000, 200000, 300000}));
    QCOMPARE(r.other.oblagDohod, 1000000);
    QCOMPARE(r.total.danykFl, 10000);
    QCOMPARE(r.godDanyk, 100000);
}

namespace {

// An unparsable text yields an invalid QDate.
QDate d(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Periods from 15.03.2010 to 20.05.2012 split at year ends and around the leave of kinds 3/16.
void TstAdvanceTax::insuredPeriods_data() {
    QTest::addColumn<QList<DatePeriod>>("leaves");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no leave") << QList<DatePeriod>{}
                              << QStringList{"От 15.03.2010 до 31.12.2010", "От 01.01.2011 до 31.12.2011",
                                             "От 01.01.2012 до 20.05.2012"};
    QTest::newRow("unpaid leave in June 2011")
        << QList<DatePeriod>{{d("01.06.2011"), d("30.06.2011")}}
        << QStringList{"От 15.03.2010 до 31.12.2010", "От 01.01.2011 до 31.05.2011",
                       "     01.06.2011 - 30.06.2011", "От 01.07.2011 до 31.12.2011",
                       "От 01.01.2012 до 20.05.2012"};
    QTest::newRow("leave at the start")
        << QList<DatePeriod>{{d("15.03.2010"), d("31.03.2010")}}
        << QStringList{"     15.03.2010 - 31.03.2010", "От 01.04.2010 до 31.12.2010",
                       "От 01.01.2011 до 31.12.2011", "От 01.01.2012 до 20.05.2012"};
    QTest::newRow("leave right after a leave")
        << QList<DatePeriod>{{d("01.06.2011"), d("30.06.2011")}, {d("01.07.2011"), d("10.07.2011")}}
        << QStringList{"От 15.03.2010 до 31.12.2010",  "От 01.01.2011 до 31.05.2011",
                       "     01.06.2011 - 30.06.2011", "     01.07.2011 - 10.07.2011",
                       "От 11.07.2011 до 31.12.2011",  "От 01.01.2012 до 20.05.2012"};
    QTest::newRow("leave over the year end")
        << QList<DatePeriod>{{d("20.12.2010"), d("10.01.2011")}}
        << QStringList{"От 15.03.2010 до 19.12.2010", "     20.12.2010 - 10.01.2011",
                       "От 11.01.2011 до 31.12.2011", "От 01.01.2012 до 20.05.2012"};
    // The periods stop the day before the leave, but the leave line keeps its own end, 30.06.2012,
    // past the end date.
    QTest::newRow("leave past the termination")
        << QList<DatePeriod>{{d("10.05.2012"), d("30.06.2012")}}
        << QStringList{"От 15.03.2010 до 31.12.2010", "От 01.01.2011 до 31.12.2011",
                       "От 01.01.2012 до 09.05.2012", "     10.05.2012 - 30.06.2012"};
}

void TstAdvanceTax::insuredPeriods() {
    QFETCH(QList<DatePeriod>, leaves);
    QFETCH(QStringList, lines);
    // Periods run from the first date to the second. A leave line is indented and holds only its
    // own dates, and the insured period resumes the day after the leave.
    const InsuredPeriods r = kolv::payroll::insuredPeriods(d("15.03.2010"), d("20.05.2012"), leaves);
    QCOMPARE(r.lines, lines);
    // Every stored period starts before it ends, holds no leave day and follows the one before.
    for (int i = 0; i < r.periods.size(); ++i) {
        const DatePeriod& p = r.periods.at(i);
        QVERIFY(p.from <= p.to);
        QVERIFY(i == 0 || r.periods.at(i - 1).to < p.from);
        for (const DatePeriod& l : leaves)
            QVERIFY(p.to < l.from || p.from > l.to);
    }
    // An invalid end date gives no periods.
    QVERIFY(kolv::payroll::insuredPeriods(d("15.03.2010"), QDate(), leaves).periods.isEmpty());
}

void TstAdvanceTax::udostBolnMonths() {
    // For month 201303 the certificate months run from 201208 to 201302, the seven months before
    // it.
    QCOMPARE(kolv::payroll::udostBolnMonths(QStringLiteral("201303")),
             (std::pair<QString, QString>{QStringLiteral("201208"), QStringLiteral("201302")}));
    // The average is rounded to two decimals, and zero days give 0 rather than a division by zero.
    QCOMPARE(dailyAverage(100.0, 3), 33.33);
    QCOMPARE(dailyAverage(100.0, 0), 0.0);
}

QTEST_APPLESS_MAIN(TstAdvanceTax)
#include "tst_advance_tax.moc"
