// The stored form of a computed month (no database): the VEDOMOST parameters of the edge cases,
// the detail rows of each kind of line, the sick-pay base row; and the trial salaries of the
// gross-from-net search.
#include "payroll/gross_from_net.h"
#include "payroll/vedomost_map.h"

#include <QtTest>

#include <functional>

using namespace kolv::payroll;

using Mutate = std::function<void(PassInput&, PassResult&)>;
// Registering the std::function type lets a QTest data column carry a per-row edit of the plain
// month; an empty Mutate means the row checks the plain month as it is.
Q_DECLARE_METATYPE(Mutate)
Q_DECLARE_METATYPE(std::vector<double>)

class TstVedomostMap : public QObject {
    Q_OBJECT
private slots:
    void parameters_data();
    void parameters();
    void detailRows();
    void sickBaseRow();
    void grossFromNetTrials_data();
    void grossFromNetTrials();
};

namespace {

// Builds a line with empty text; the sub-kind and year stay unset unless given, and an unset year
// is expected back as a null value in the detail rows.
AccrualLine accrual(int num, std::optional<double> amount, std::optional<double> qty,
                    std::optional<int> sub = {}, std::optional<int> god = {}) {
    return AccrualLine{num, sub, QString(), amount, qty, 4, god};
}
DeductionLine deduction(int num, std::optional<double> l, std::optional<double> r,
                        std::optional<int> sub = {}) {
    return DeductionLine{num, sub, QString(), l, r, 4};
}

// A plain month: basic pay 800 for 176 hours, pension and health shares, tax, net 725.
void plainMonth(PassInput& in, PassResult& r) {
    in.person.shifyr = 7;
    in.person.egn = QStringLiteral("6501011234");
    in.person.katPens = 3;
    in.person.numKatPers = 1;
    in.person.zaplata = 800;
    in.person.katPersPrag = 420;
    in.person.normaVrChasa = 176;
    in.month = PassMonth{QStringLiteral("200903"), 22, 176};
    // The fractional 21.6 worked days are expected back as 22, both in OTRAB_DNI and in the
    // sick-pay base row.
    in.f76.otrDni = 21.6;
    r.accruals = {accrual(1, 800.0, 176.0)};
    // Deduction 1 feeds F_PENSL/F_PENSR, deduction 4 feeds F_ZOVL, and deduction 14 feeds
    // DANYK_FL, as the plain-month row checks.
    r.deductions = {deduction(1, 20.0, 30.0), deduction(4, 5.0, 7.0), deduction(14, 50.0, {})};
    r.sums.sumFrz = 800.0;
    r.sums.sumOsigDohod = 800.0;
    r.sums.sumDanOsn = 725.0;
    // sumaPoluch is the value SUMA_ZAPOL carries, as the net 0 and net -12.50 rows show.
    r.sums.sumaPoluch = 725.0;
}

} // namespace

void TstVedomostMap::parameters_data() {
    QTest::addColumn<Mutate>("mutate");
    QTest::addColumn<QVariantMap>("expected");
    // The person's deductions add up by side: UDR_LICE 75 = 20 + 5 + 50 (the left amounts),
    // UDR_RABOTOD 37 = 30 + 7 (the right amounts).
    QTest::newRow("plain month") << Mutate() << QVariantMap{{"OSN_TRUD", 800.0},     {"OTRAB_CHASA", 176},
                                                            {"OTRAB_DNI", 22},       {"NORMAVR_DNI", 22},
                                                            {"MIN_OSIG_PRAG", 420},  {"PR60_SL59", 1},
                                                            {"F_PENSL", 20.0},       {"F_PENSR", 30.0},
                                                            {"F_ZOVL", 5.0},         {"DANYK_FL", 50.0},
                                                            {"UDR_LICE", 75.0},      {"UDR_RABOTOD", 37.0},
                                                            {"SUM_NACH", 800.0},     {"SUMA_ZAPOL", 725.0},
                                                            {"SRDNBRUT_BOLN_D1", 0}, {"F_OZML", 0}};
    QTest::newRow("born before 1960")
        << Mutate([](PassInput& in, PassResult&) { in.person.egn = QStringLiteral("5912311234"); })
        << QVariantMap{{"PR60_SL59", 0}};
    // The average daily gross is stored only when a sick line exists; without one it stays 0,
    // whatever srDnBrut holds.
    QTest::newRow("no sick lines: no average daily gross")
        << Mutate([](PassInput&, PassResult& r) { r.srDnBrut = 33.33; })
        << QVariantMap{{"SRDNBRUT_BOLN_D1", 0}};
    QTest::newRow("a sick line 12: the average daily gross") << Mutate([](PassInput&, PassResult& r) {
        r.srDnBrut = 33.33;
        r.accruals.push_back(accrual(12, 100.0, 3.0, 1));
    }) << QVariantMap{{"SRDNBRUT_BOLN_D1", 33.33}};
    QTest::newRow("only line 20: days without amount")
        << Mutate([](PassInput&, PassResult& r) { r.accruals.push_back(accrual(20, {}, 10.0)); })
        << QVariantMap{{"MAICH_PL_ST", 0.0}, {"MAICH_PL_DNI", 10}};
    QTest::newRow("line 7") << Mutate([](PassInput&, PassResult& r) {
        r.accruals.push_back(accrual(7, 150.0, 5.0));
    }) << QVariantMap{{"MAICH_PL_ST", 150.0}, {"MAICH_PL_DNI", 5}};
    QTest::newRow("net 0") << Mutate([](PassInput&, PassResult& r) { r.sums.sumaPoluch = 0.0; })
                           << QVariantMap{{"SUMA_ZAPOL", 0}};
    QTest::newRow("net -12.50") << Mutate([](PassInput&, PassResult& r) { r.sums.sumaPoluch = -12.5; })
                                << QVariantMap{{"SUMA_ZAPOL", -12.5}};
    // The kind 2 pair takes 1.11/2.22 and the kind 15 pair takes 3.33/4.44. With maichNpl set, the
    // right side 5.55 of the line without a kind is added to the employer's right column: 4.44 +
    // 5.55 = 9.99.
    QTest::newRow("unpaid leave kinds 2 and 15 in their two pairs, unpaid maternity to the employer's")
        << Mutate([](PassInput& in, PassResult& r) {
               in.f76.maichNpl = 1;
               r.deductions.push_back(deduction(13, 1.11, 2.22, 2));
               r.deductions.push_back(deduction(13, 3.33, 4.44, 15));
               r.deductions.push_back(deduction(13, 0.5, 5.55));
           })
        << QVariantMap{{"F_ZOV_NEPLOTPL", 1.11},
                       {"F_ZOV_NEPLOTPR", 2.22},
                       {"F_ZOV_NEPLOTP_RABL", 3.33},
                       {"F_ZOV_NEPLOTP_RABR", 9.99}};
    // Kind 16 lands in the same pair as kind 15. Without maichNpl, the 5.55 line is left out, so
    // RABR stays 4.44.
    QTest::newRow("no unpaid maternity days: its line is not stored")
        << Mutate([](PassInput&, PassResult& r) {
               r.deductions.push_back(deduction(13, 3.33, 4.44, 16));
               r.deductions.push_back(deduction(13, 0.0, 5.55));
           })
        << QVariantMap{{"F_ZOV_NEPLOTPL", 0.0}, {"F_ZOV_NEPLOTP_RABL", 3.33}, {"F_ZOV_NEPLOTP_RABR", 4.44}};
}

void TstVedomostMap::parameters() {
    QFETCH(Mutate, mutate);
    QFETCH(QVariantMap, expected);
    PassInput in;
    PassResult r;
    plainMonth(in, r);
    // Calling an empty std::function would throw, so the plain-month row skips the edit.
    if (mutate)
        mutate(in, r);
    VedomostPerson person;
    person.numFirma = 2;
    person.ime = QStringLiteral("Иван");
    const PersonPayroll p = mapPayroll(person, in, r);
    // The row holds exactly one entry per VEDOMOST column, so any key checked below must have been
    // filled by the mapper.
    QCOMPARE(p.row.size(), vedomostColumns().size());
    QCOMPARE(p.row.value("IME").toString(), QStringLiteral("Иван"));
    QCOMPARE(p.row.value("NUMFIRMA").toInt(), 2);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant got = p.row.value(it.key());
        // A missing key comes back as a null QVariant; checking for null first keeps a dropped
        // column from passing as 0.
        QVERIFY2(!got.isNull(), qPrintable(it.key()));
        // Adding 1 to both sides lets qFuzzyCompare work for expected zeros, which it cannot
        // compare directly.
        QVERIFY2(qFuzzyCompare(got.toDouble() + 1, it.value().toDouble() + 1),
                 qPrintable(it.key() + u'=' + got.toString()));
    }
}

void TstVedomostMap::detailRows() {
    PassInput in;
    PassResult r;
    plainMonth(in, r);
    r.accruals = {accrual(1, 800.0, 176.0),        accrual(6, 12.5, 2.5, 1),   accrual(9, 80.0, 2.0, 1, 2008),
                  accrual(10, 0.0, 4.0, 2),        accrual(11, 30.0, 2.0, 1),  accrual(21, 60.0, 5.0, 9),
                  accrual(13, 90.0, 3.0, 1, 2007), accrual(13, 500.0, 1.0, 4), accrual(14, 40.0, {}, 3),
                  accrual(15, 25.0, {}, 2),        accrual(16, -10.0, {}, 5),  accrual(19, 0.0, 4.0, 2)};
    r.deductions.push_back(deduction(15, 15.0, {}, 3));
    const PersonPayroll p = mapPayroll(VedomostPerson{}, in, r);
    const QList<QPair<DetailTable, QVariantList>> expected = {
        {DetailTable::IzvTr, {6, 1, 3, 12.5}},
        {DetailTable::Otp, {9, 1, 2, 80.0, 2008}},
        {DetailTable::Otp, {10, 2, 4, 0.0, QVariant()}},
        {DetailTable::Boln, {11, 1, 2, 2, 30.0}},
        {DetailTable::Boln, {21, 9, 1, 5, 60.0}},
        {DetailTable::ObezstDays, {13, 1, 3, 2007, 90.0}},
        {DetailTable::ObezstSalaries, {13, 4, 1, 500.0}},
        {DetailTable::DobavkiFsr, {14, 3, 40.0}},
        {DetailTable::Dobavki, {15, 2, 25.0}},
        {DetailTable::Korekcii, {16, 5, -10.0}},
        {DetailTable::Boln, {19, 2, 1, 4, 0.0}},
        {DetailTable::DopUdr, {15, 3, 15.0}},
    };
    // Accrual rows come first, in input order, and the deduction's DopUdr row comes last; both the
    // count and the order must match.
    QCOMPARE(p.details.size(), std::size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(int(p.details[i].table), int(expected[i].first));
        // Each detail row carries one value per column of its table, even where only the leading
        // values are checked.
        QCOMPARE(p.details[i].values.size(), detailColumns(expected[i].first).size());
        for (int k = 0; k < expected[i].second.size(); ++k) {
            const QVariant want = expected[i].second.at(k);
            const QVariant got = p.details[i].values.at(k);
            QVERIFY2(want.isNull() ? got.isNull() : got.toDouble() == want.toDouble(),
                     qPrintable(QStringLiteral("row %1 value %2: %3").arg(i).arg(k).arg(got.toString())));
        }
    }
}

void TstVedomostMap::sickBaseRow() {
    PassInput in;
    PassResult r;
    plainMonth(in, r);
    in.normiNoi.minZapl = 240.4; // taken as the whole number 240
    // rabDni is expected to follow normVr (20), while otrDni follows the 21.6 Form 76 days (22).
    in.month.normVr = 20;
    r.accruals = {accrual(1, 800.0, 176.0),   accrual(7, 70.0, 2.0),     accrual(8, 0.0, 1.0),
                  accrual(12, 100.0, 5.0, 1), accrual(18, 30.0, 3.0, 1), accrual(10, 0.0, 4.0, 2),
                  accrual(10, 0.0, 1.0, 4)};
    r.sums.sumDrRabotod = 30.0;
    r.sums.sumBolnMaich = 170.0;
    PersonPayroll p = mapPayroll(VedomostPerson{}, in, r);
    BolnBazaRow b = p.bolnBaza;
    QCOMPARE(b.rabDni, 20);
    QCOMPARE(b.otrDni, 22);
    QCOMPARE(b.bolnDni, 2 + 1 + 5);
    QCOMPARE(b.bolnDniRabotod, 3);
    QCOMPARE(b.neplOtpDni, 4); // kind 4 is paid leave
    QCOMPARE(b.neplOtpLv, 48.0);
    // 830 is sumFrz 800 plus sumDrRabotod 30. dod matches the 50 of deduction 14.
    QCOMPARE(b.btvFrz, 830.0);
    QCOMPARE(b.bolnLv, 170.0);
    QCOMPARE(b.dod, 50.0);

    // The working owner: the insurable income; the institute's sum replaces the sick pay.
    in.person.kodOsiguren = 12;
    r.sums.sumOsigDohod = 650.0;
    r.sums.sumABolnNoi2007 = 90.0;
    // With kodOsiguren 12, btvFrz takes sumOsigDohod and bolnLv takes sumABolnNoi2007 in place of
    // sumBolnMaich.
    b = mapPayroll(VedomostPerson{}, in, r).bolnBaza;
    QCOMPARE(b.btvFrz, 650.0);
    QCOMPARE(b.bolnLv, 90.0);
}

void TstVedomostMap::grossFromNetTrials_data() {
    QTest::addColumn<bool>("classBonus");
    QTest::addColumn<double>("offset"); // the net of a salary x is 0.7839 x + offset
    QTest::addColumn<int>("trials");
    QTest::addColumn<double>("first");
    // x is the gross whose net is exactly 782 when the offset is 0.
    const double x = 782.0 / 0.7839;
    QTest::newRow("net reached at once") << false << 0.0 << 1 << x;
    // With the class bonus at 10 %, the first trial is the gross divided by 1.1.
    QTest::newRow("class bonus 10 %") << true << 0.0 << 1 << x / 1.1;
    QTest::newRow("two steps down") << false << 0.02 << 3 << x;
    // An offset of 5 keeps the net above 782, so the search stops after the first trial plus ten
    // steps: 11 trials.
    QTest::newRow("at most ten steps") << false << 5.0 << 11 << x;
}

void TstVedomostMap::grossFromNetTrials() {
    QFETCH(bool, classBonus);
    QFETCH(double, offset);
    QFETCH(int, trials);
    QFETCH(double, first);
    // The lambda gives the net of a trial gross. 10.0 is the class-bonus percent used only when
    // classBonus is set.
    const GrossFromNet g =
        grossFromNet(782.0, classBonus, 10.0, [&](double x) { return 0.7839 * x + offset; });
    QCOMPARE(int(g.trials.size()), trials);
    // The first trial must equal the computed value exactly, with no rounding to cents.
    QCOMPARE(g.trials.front(), first); // not rounded
    for (int i = 1; i < trials; ++i)
        QVERIFY(qFuzzyCompare(g.trials[i], first - 0.01 * i));
    // The result salary is the last trial made.
    QCOMPARE(g.salary, g.trials.back());
}

// No application object is created, since these tests use neither widgets nor a database.
QTEST_APPLESS_MAIN(TstVedomostMap)
#include "tst_vedomost_map.moc"
