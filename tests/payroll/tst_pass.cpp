// The monthly payroll pass as a pure function: tables of cases with hand-computed cents.
#include "core/money.h"
#include "payroll/pass.h"

#include <QtTest>

using namespace kolv::payroll;

namespace {

// "-" for an empty value, "0.00" text for money; a value that is not rounded to cents shows
// itself in full so that a missing rounding fails the comparison.
QString money(const std::optional<double>& v) {
    if (!v)
        return QStringLiteral("-");
    if (kolv::roundMoney(*v) != *v)
        return QStringLiteral("unrounded ") + QString::number(*v, 'g', 17);
    return kolv::formatMoney(*v);
}
// Prints ten significant digits, so 3 hours 20 minutes, which is 10/3, prints as "3.333333333".
QString num(const std::optional<double>& v) {
    return v ? QString::number(*v, 'g', 10) : QStringLiteral("-");
}
QString num(const std::optional<int>& v) {
    return v ? QString::number(*v) : QStringLiteral("-");
}

// Returns the nth line with the given code, in the result's order, counting from 0 among matching
// lines only: nth is decremented only on a match. It returns nullptr when fewer lines carry the
// code.
const AccrualLine* acc(const PassResult& r, int numNach, int nth = 0) {
    for (const AccrualLine& l : r.accruals)
        if (l.numNach == numNach && nth-- == 0)
            return &l;
    return nullptr;
}
// The same search over the deductions, by numUdr.
const DeductionLine* ded(const PassResult& r, int numUdr, int nth = 0) {
    for (const DeductionLine& l : r.deductions)
        if (l.numUdr == numUdr && nth-- == 0)
            return &l;
    return nullptr;
}
// "no line" tells a missing line apart from a line whose person share is empty, which money prints
// as "-".
QString lice(const PassResult& r, int numUdr, int nth = 0) {
    const DeductionLine* d = ded(r, numUdr, nth);
    return d ? money(d->udrStLice) : QStringLiteral("no line");
}
// Gives the employer share, with "no line" as in lice.
QString rabotod(const PassResult& r, int numUdr, int nth = 0) {
    const DeductionLine* d = ded(r, numUdr, nth);
    return d ? money(d->udrStRabotod) : QStringLiteral("no line");
}
QString amount(const PassResult& r, int numNach, int nth = 0) {
    const AccrualLine* a = acc(r, numNach, nth);
    return a ? money(a->nachSt) : QStringLiteral("no line");
}
// Keeps the codes in result order with repeats, so one comparison checks both which lines exist
// and their order.
QList<int> accrualCodes(const PassResult& r) {
    QList<int> out;
    for (const AccrualLine& l : r.accruals)
        out << l.numNach;
    return out;
}
QList<int> deductionCodes(const PassResult& r) {
    QList<int> out;
    for (const DeductionLine& l : r.deductions)
        out << l.numUdr;
    return out;
}

// Fills the four keys of one family; PENS, for example, gives FPENSL_III59, FPENSR_III59,
// FPENSL_III60 and FPENSR_III60. The 60 columns default to 0. netPay shows that the 59 columns are
// charged for the fixture's person: 10 % and 12 % of 1000.00 give 100.00 and 120.00.
void rate(RatesRow& row, const QString& family, double l59, double r59, double l60 = 0, double r60 = 0) {
    row.values.insert(QStringLiteral("F%1L_III59").arg(family), l59);
    row.values.insert(QStringLiteral("F%1R_III59").arg(family), r59);
    row.values.insert(QStringLiteral("F%1L_III60").arg(family), l60);
    row.values.insert(QStringLiteral("F%1R_III60").arg(family), r60);
}

// A worker on a monthly salary of 1000.00 with a full month worked: NORMVR 20 days, 160 hours,
// 8 hours a day, minimum threshold 600, maximum 2000, flat tax of 10 %.
PassInput fixture() {
    // Each test copies this input and changes only the fields it examines, so the hand-computed
    // amounts of all other cases rest on these values.
    PassInput in;
    PassPerson& p = in.person;
    p.shifyr = 7;
    p.egn = QStringLiteral("8001011234");
    p.katPens = 3;
    p.numKatPers = 1;
    p.kodOsiguren = 1;
    p.numIz4RabVr = 1;
    p.zaplata = 1000.0;
    p.gvrsDane = 1;
    p.rabVrChasa = 8;
    p.normaVrChasa = 160;
    p.katPersPrag = 600;
    in.salary = 1000.0;
    in.month = PassMonth{QStringLiteral("201101"), 20, 160};
    in.f76.otrDni = 20;
    in.f76.otpPl = 0;
    in.f76.otrChCh = 160;
    in.f76.rabDni = 20;
    in.nostenTrudLv = 0.25;
    in.fTzpb = 0.5;

    rate(in.rates, QStringLiteral("PENS"), 10, 12, 5, 6);
    rate(in.rates, QStringLiteral("OZM"), 1.4, 2.1);
    rate(in.rates, QStringLiteral("BEZR"), 0.4, 0.6);
    rate(in.rates, QStringLiteral("ZOV"), 2.4, 3.6);
    rate(in.rates, QStringLiteral("DZPOUPF"), 2.2, 2.8);
    rate(in.rates, QStringLiteral("GVRS"), 0, 0.1);
    rate(in.rates, QStringLiteral("PENSSOC"), 10, 12);
    rate(in.rates, QStringLiteral("DZPOUPFSOC"), 2.2, 2.8);
    rate(in.rates, QStringLiteral("ZOVSOC"), 2.4, 3.6);
    rate(in.rates, QStringLiteral("ZOVDOO"), 0, 4.8);
    rate(in.rates, QStringLiteral("ZOVNEPLOTP"), 6, 0);
    rate(in.rates, QStringLiteral("ZOVNEPLOTPRAB"), 0, 6);
    rate(in.rates, QStringLiteral("PENSUCHITEL"), 0, 4.3);
    in.rates.values.insert(QStringLiteral("FPENSL_II59"), 11.0); // category II differs

    // The case comments use 240 as the minimum wage, 420 as MIN_PRAG_SAM and 2000 as MAX_PRAG, and
    // those figures come from here.
    in.normiNoi = NormiNoi{240, 420, 2000, 240, 10, 20, 10, 70};
    // This is the 660.00 disability relief that the tax cases subtract.
    in.neoblMin = 660;
    // The band's upper bound of 1e9 covers any pay in these tables.
    in.danykMes = {TaxBand{0, 1e9, 0, 10}};

    // The names Н1 to Н21 and У1 to У19 let the tests see how the pass builds line names, such as
    // "Н6 - почивен" and "Н14-вид".
    for (int i = 1; i <= 21; ++i)
        in.nachIme.insert(i, LineName{QStringLiteral("Н%1").arg(i), 1});
    for (int i = 1; i <= 19; ++i)
        in.udrIme.insert(i, LineName{QStringLiteral("У%1").arg(i), 4});
    // Kinds 1 to 3 add 50, 75 and 100 % to the hourly pay; kinds 4 and 5 pay 5.5 and 7 an hour, as
    // the overtime test computes.
    in.izvTrudVid.insert(1, OvertimeKind{QStringLiteral("делник"), 50, 0});
    in.izvTrudVid.insert(2, OvertimeKind{QStringLiteral("почивен"), 75, 0});
    in.izvTrudVid.insert(3, OvertimeKind{QStringLiteral("празник"), 100, 0});
    in.izvTrudVid.insert(4, OvertimeKind{QStringLiteral("ставка"), 0, 5.5});
    in.izvTrudVid.insert(5, OvertimeKind{QStringLiteral("ставка 2"), 0, 7});
    return in;
}

// Six base months of the former sick-leave register before BAZA_BOLN 201103, each with 20
// working and 20 worked days.
std::vector<SickBaseRow> baseMonths(int count, double brutno, double netno) {
    // count takes months from the start of this list, so it can be at most six.
    const char* months[] = {"201009", "201010", "201011", "201012", "201101", "201102"};
    std::vector<SickBaseRow> rows;
    // The rows for 201008 and 201103 lie outside the base period. Their 99999.00 would swamp any
    // average that took them in.
    rows.push_back(SickBaseRow{QStringLiteral("201008"), 20, 20, 99999.0, 99999.0}); // outside
    // With count 5 the rows stop at 201101, so 201102 is missing.
    for (int i = 0; i < count; ++i)
        rows.push_back(SickBaseRow{QString::fromLatin1(months[i]), 20, 20, brutno, netno});
    rows.push_back(SickBaseRow{QStringLiteral("201103"), 20, 20, 99999.0, 99999.0}); // outside
    return rows;
}

} // namespace

// Runs calcVedomost on the fixture and compares the results as formatted text, so an empty value,
// a missing line and an unrounded amount each fail visibly.
class TstPass : public QObject {
    Q_OBJECT
private slots:
    void stops_data();
    void stops();
    void basicPay_data();
    void basicPay();
    void classNightHolidays();
    void overtime();
    void maternity_data();
    void maternity();
    void leave_data();
    void leave();
    void compensation_data();
    void compensation();
    void sickPay_data();
    void sickPay();
    void sickPay2007_data();
    void sickPay2007();
    void codedInputs();
    void insurableIncome_data();
    void insurableIncome();
    void socialFund_data();
    void socialFund();
    void benefitHealth_data();
    void benefitHealth();
    void unpaidLeaveHealth();
    void tax_data();
    void tax();
    void halfCentTaxBase_data();
    void halfCentTaxBase();
    void netPay_data();
    void netPay();
    void teacher();
    void kind12_data();
    void kind12();
    void normWarning();
};

// A zero in either month norm gives NoMonthNorms, even for kind 12, which otherwise needs no
// pension category. A zero category without kind 12 stops with NoCategory.
void TstPass::stops_data() {
    QTest::addColumn<int>("normVr");
    QTest::addColumn<int>("normVrChasa");
    QTest::addColumn<int>("katPens");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    const int norms = int(PassStatus::NoMonthNorms);
    QTest::newRow("no norm days") << 0 << 160 << 3 << 1 << norms;
    QTest::newRow("no norm hours") << 20 << 0 << 3 << 1 << norms;
    QTest::newRow("norms checked before the owner variant") << 0 << 160 << 3 << 12 << norms;
    QTest::newRow("no pension category: silent") << 20 << 160 << 0 << 1 << int(PassStatus::NoCategory);
    QTest::newRow("owner needs no category") << 20 << 160 << 0 << 12 << int(PassStatus::Computed);
}

void TstPass::stops() {
    QFETCH(int, normVr);
    QFETCH(int, normVrChasa);
    QFETCH(int, katPens);
    QFETCH(int, kind);
    QFETCH(int, status);
    PassInput in = fixture();
    in.month.normVr = normVr;
    in.month.normVrChasa = normVrChasa;
    in.person.katPens = katPens;
    in.person.kodOsiguren = kind;
    const PassResult r = calcVedomost(in);
    QCOMPARE(int(r.status), status);
    // A stopped pass returns no lines at all. Only NoMonthNorms shows a message, as a Box;
    // NoCategory is silent.
    if (status == int(PassStatus::Computed)) {
        QVERIFY(!r.accruals.empty());
        return;
    }
    QVERIFY(r.accruals.empty());
    QVERIFY(r.deductions.empty());
    if (status == int(PassStatus::NoCategory)) {
        QVERIFY(r.messages.empty());
        return;
    }
    QCOMPARE(r.messages.size(), std::size_t(1));
    QCOMPARE(r.messages[0].kind, PassMessage::Kind::Box);
    QCOMPARE(r.messages[0].text,
             QString::fromUtf8("Попълнете в настройки - таблица \"Година месец, норма време\" "
                               "полетата \"норма вр. дни\" и \"норма вр.часа\" "));
}

void TstPass::basicPay_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("u");
    QTest::addColumn<int>("otpPl");
    QTest::addColumn<int>("normaVrChasa");
    QTest::addColumn<QVariant>("grajd");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("sumFrz"); // line 1 and the night-work increase of line 4

    const QVariant none;
    QTest::newRow("full month, no night work") << 1 << 160 << 0.0 << 0 << 160 << none << "1000.00"
                                               << "160"
                                               << "1000.00";
    QTest::newRow("part month") << 1 << 120 << 0.0 << 0 << 160 << none << "750.00"
                                << "120"
                                << "750.00";
    QTest::newRow("night work above the norm, no leave: S")
        << 1 << 156 << 8.0 << 0 << 160 << none << "1000.00"
        << "160"
        << "1050.00";
    QTest::newRow("night work, leave fills the norm: worked hours")
        << 1 << 120 << 3.0 << 5 << 160 << none << "750.00"
        << "120"
        << "768.75";
    QTest::newRow("leave, night work pushes over: N - a x OTPPL")
        << 1 << 100 << 25.0 << 5 << 150 << none << "733.33"
        << "110"
        << "900.00";
    // 152 + 8 = 160 meets the month's norm, and both are paid at the person's rate of 1000 / 150:
    // 160 hours give 1066.67. sumFrz adds the 53.33 increase, for 1120.00.
    QTest::newRow("night work exactly at the norm: H + U at the person's rate")
        << 1 << 152 << 8.0 << 0 << 150 << none << "1066.67"
        << "160"
        << "1120.00";
    // 100 + 10 = 110 hours at 6.25 is 687.50, and sumFrz adds 62.50, for 750.00.
    QTest::newRow("night work within the norm: H + U") << 1 << 100 << 10.0 << 0 << 160 << none << "687.50"
                                                       << "110"
                                                       << "750.00";
    QTest::newRow("leave and hours above the norm with night work: 0, no hours")
        << 1 << 140 << 2.0 << 5 << 160 << none << "0.00"
        << "-"
        << "12.50";
    QTest::newRow("civil contract: the month's sum")
        << 14 << 160 << 0.0 << 0 << 160 << QVariant(500.0) << "500.00"
        << "-"
        << "500.00";
    QTest::newRow("civil contract without a sum") << 14 << 160 << 0.0 << 0 << 160 << none << "0.00"
                                                  << "-"
                                                  << "-";
    QTest::newRow("no norm hours: no hourly rate") << 1 << 160 << 0.0 << 0 << 0 << none << "0.00"
                                                   << "160"
                                                   << "-";
}

void TstPass::basicPay() {
    QFETCH(int, kind);
    QFETCH(int, h);
    QFETCH(double, u);
    QFETCH(int, otpPl);
    QFETCH(int, normaVrChasa);
    QFETCH(QVariant, grajd);
    QFETCH(QString, amount);
    QFETCH(QString, qty);
    QFETCH(QString, sumFrz);
    PassInput in = fixture();
    in.person.kodOsiguren = kind;
    in.person.normaVrChasa = normaVrChasa;
    in.f76.otrChCh = h;
    in.f76.nostTrudUvel = u;
    in.f76.otpPl = otpPl;
    if (grajd.isValid())
        in.grajdDogSuma = grajd.toDouble();
    const PassResult r = calcVedomost(in);
    const AccrualLine* l = acc(r, 1);
    QVERIFY(l);
    QCOMPARE(money(l->nachSt), amount);
    QCOMPARE(num(l->nachKolich), qty);
    QCOMPARE(l->numMka, 2);
    QCOMPARE(money(r.sums.sumFrz), sumFrz);
}

void TstPass::classNightHolidays() {
    PassInput in = fixture();
    in.person.prVrDane = 1;
    in.person.klas = 7.2;
    in.f76.otrChasaNost = 8;
    in.nostTrChasa = 2;
    in.f76.nostTrudUvel = 1.143;
    in.f76.trudNacPrazn = 8;
    in.ofPrChasa = 4;
    PassResult r = calcVedomost(in);
    QCOMPARE(accrualCodes(r), (QList<int>{1, 2, 3, 4, 5, 20}));
    QCOMPARE(amount(r, 1), QString("1000.00"));
    QCOMPARE(amount(r, 2), QString("72.00")); // 1000 / 160 x 160 x 7.2 %
    QCOMPARE(num(acc(r, 2)->nachKolich), QString("7.2"));
    QCOMPARE(acc(r, 2)->numMka, 3);
    QCOMPARE(amount(r, 3), QString("2.50")); // 0.25 x (8 + 2) hours
    QCOMPARE(num(acc(r, 3)->nachKolich), QString("10"));
    QCOMPARE(amount(r, 4), QString("7.14")); // 1000 / 160 x 1.143
    QCOMPARE(num(acc(r, 4)->nachKolich), QString("1"));
    QCOMPARE(amount(r, 5), QString("75.00")); // 1000 / 160 x (8 + 4)
    QCOMPARE(money(r.sums.sumFrz), QString("1156.64"));

    in.person.kodOsiguren = 10; // management contract: no class bonus
    r = calcVedomost(in);
    QCOMPARE(accrualCodes(r), (QList<int>{1, 3, 4, 5, 20}));
}

void TstPass::overtime() {
    PassInput in = fixture();
    // The entries read as kind, hours and minutes, as the quantities show. The two kind-1 entries,
    // 2:00 and 0:45, merge into 2.75 hours. Kind 6 has no izvTrudVid row and makes no line.
    in.izvTrud = {{2, 1, 30}, {1, 2, 0}, {1, 0, 45}, {4, 3, 20}, {6, 5, 0}};
    const PassResult r = calcVedomost(in);
    // The three code-6 lines come ordered by kind (1, 2, 4), not in input order.
    QCOMPARE(accrualCodes(r), (QList<int>{1, 3, 4, 5, 6, 6, 6, 20}));
    struct Expect {
        int kind;
        const char* qty;
        const char* amount;
    };
    // Kinds 1-3: S / (N x 60) x minutes x (100 + percent) / 100; kinds 4, 5: hours x rate.
    const Expect expect[] = {{1, "2.75", "25.78"}, {2, "1.5", "16.41"}, {4, "3.333333333", "18.33"}};
    for (int i = 0; i < 3; ++i) {
        const AccrualLine* l = acc(r, 6, i);
        QCOMPARE(l->numNachPodTip, std::optional<int>(expect[i].kind));
        QCOMPARE(num(l->nachKolich), QString(expect[i].qty));
        QCOMPARE(money(l->nachSt), QString(expect[i].amount));
        QCOMPARE(l->numMka, 2);
    }
    QCOMPARE(acc(r, 6, 1)->nachIme, QString("Н6 - почивен"));
    // 1000.00 + 25.78 + 16.41 + 18.33 = 1060.52.
    QCOMPARE(money(r.sums.sumFrz), QString("1060.52"));
}

void TstPass::maternity_data() {
    QTest::addColumn<int>("maichPl");
    QTest::addColumn<int>("maichNpl");
    QTest::addColumn<int>("dokVid");
    QTest::addColumn<QString>("line7");
    QTest::addColumn<QString>("line20");
    QTest::addColumn<QString>("line20Days");
    QTest::addColumn<QString>("line8Days");
    QTest::addColumn<QString>("sumDoo");
    QTest::addColumn<QString>("sumNoi");
    QTest::addColumn<QString>("noiDni");
    // 240.00 / 20 norm days x 10 days = 120.00
    QTest::newRow("paid at the employer: line 7") << 10 << 0 << 0 << "120.00"
                                                  << "no line"
                                                  << "-"
                                                  << "-"
                                                  << "120.00"
                                                  << "-"
                                                  << "-";
    QTest::newRow("institute's document: line 20 informs") << 10 << 0 << 13 << "no line"
                                                           << "-"
                                                           << "10"
                                                           << "-"
                                                           << "-"
                                                           << "120.00"
                                                           << "10";
    QTest::newRow("no paid days: line 20 with 0") << 0 << 0 << 0 << "no line"
                                                  << "0.00"
                                                  << "0"
                                                  << "-"
                                                  << "-"
                                                  << "-"
                                                  << "-";
    QTest::newRow("unpaid maternity: line 8") << 0 << 5 << 0 << "no line"
                                              << "0.00"
                                              << "0"
                                              << "5"
                                              << "-"
                                              << "-"
                                              << "-";
}

void TstPass::maternity() {
    QFETCH(int, maichPl);
    QFETCH(int, maichNpl);
    QFETCH(int, dokVid);
    QFETCH(QString, line7);
    QFETCH(QString, line20);
    QFETCH(QString, line20Days);
    QFETCH(QString, line8Days);
    QFETCH(QString, sumDoo);
    QFETCH(QString, sumNoi);
    QFETCH(QString, noiDni);
    PassInput in = fixture();
    in.f76.maichPl = maichPl;
    in.f76.maichNpl = maichNpl;
    in.maichDokVid = dokVid;
    const PassResult r = calcVedomost(in);
    QCOMPARE(amount(r, 7), line7);
    QCOMPARE(amount(r, 20), line20);
    if (const AccrualLine* l = acc(r, 20))
        QCOMPARE(num(l->nachKolich), line20Days);
    QCOMPARE(acc(r, 8) ? num(acc(r, 8)->nachKolich) : QString("-"), line8Days);
    QCOMPARE(money(r.sums.sumDoo), sumDoo);
    // sumBolnMaich equals sumDoo in every row.
    QCOMPARE(money(r.sums.sumBolnMaich), sumDoo);
    QCOMPARE(money(r.sums.sumABolnNoi2007), sumNoi);
    QCOMPARE(num(r.sums.sumABolnNoi2007Dni), noiDni);
}

void TstPass::leave_data() {
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("klas");
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("nvidOtp");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("qty");
    // D(n) = the greater of S + class bonus and MIN_ZAPL / 8 x a, per norm day, times n.
    QTest::newRow("paid leave with the class bonus")
        << 1000.0 << 10.0 << 8.0 << 1 << QVariant(1) << 9 << "275.00"
        << "5";
    QTest::newRow("management contract: no class bonus")
        << 1000.0 << 10.0 << 8.0 << 10 << QVariant(4) << 9 << "250.00"
        << "5";
    // 240 / 8 x 4 hours = 120 beats the 100.00 salary, so 120 / 20 x 5 = 30.00.
    QTest::newRow("part-time small salary: scaled minimum wage")
        << 100.0 << 0.0 << 4.0 << 1 << QVariant(13) << 9 << "30.00"
        << "5";
    QTest::newRow("unpaid leave") << 1000.0 << 0.0 << 8.0 << 1 << QVariant(2) << 10 << "0.00"
                                  << "5";
    // Kind 10 takes its quantity from the 6 unpaid maternity days, not from the row's 5.
    QTest::newRow("leave kind 10: the unpaid maternity days")
        << 1000.0 << 0.0 << 8.0 << 1 << QVariant(10) << 10 << "0.00"
        << "6";
    QTest::newRow("kind 8: no line") << 1000.0 << 0.0 << 8.0 << 1 << QVariant(8) << 0 << ""
                                     << "";
    QTest::newRow("leave not found: no line") << 1000.0 << 0.0 << 8.0 << 1 << QVariant() << 0 << ""
                                              << "";
}

void TstPass::leave() {
    QFETCH(double, salary);
    QFETCH(double, klas);
    QFETCH(double, hours);
    QFETCH(int, kind);
    QFETCH(QVariant, nvidOtp);
    QFETCH(int, line);
    QFETCH(QString, amount);
    QFETCH(QString, qty);
    PassInput in = fixture();
    in.salary = salary;
    in.person.klas = klas;
    in.person.rabVrChasa = hours;
    in.person.kodOsiguren = kind;
    // The 6 maternity days differ from the 5 leave days, so the kind-10 row shows which of the two
    // counts it took.
    in.f76.maichNpl = 6;
    // A row of 5 days for 2010; the leave kind is set only when the case gives one.
    LeavePayRow row{5, 2010, std::nullopt};
    if (nvidOtp.isValid())
        row.nvidOtp = nvidOtp.toInt();
    in.otpP = {row};
    const PassResult r = calcVedomost(in);
    const AccrualLine* l9 = acc(r, 9);
    const AccrualLine* l10 = acc(r, 10);
    if (line == 0) {
        QVERIFY(!l9 && !l10);
        return;
    }
    const AccrualLine* l = line == 9 ? l9 : l10;
    QVERIFY(l && !(l9 && l10));
    QCOMPARE(money(l->nachSt), amount);
    QCOMPARE(num(l->nachKolich), qty);
    QCOMPARE(l->numNachPodTip, std::optional<int>(nvidOtp.toInt()));
    QCOMPARE(l->numMka, 1);
    if (line == 9) {
        QCOMPARE(l->nachIme, QString("Н9 / 2010 г./"));
        QCOMPARE(l->godOtp, std::optional<int>(2010));
        // Paid leave counts in sumFrz: 1000.00 + 275.00 = 1275.00 in the first row.
        const double frz = kolv::roundMoney(*acc(r, 1)->nachSt + *l->nachSt);
        QCOMPARE(money(r.sums.sumFrz), kolv::formatMoney(frz));
    }
}

void TstPass::compensation_data() {
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("oblag");
    QTest::addColumn<int>("count"); // days or salaries
    QTest::addColumn<bool>("prevMonth");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("obl");
    QTest::addColumn<QString>("nobl");
    QTest::addColumn<QString>("pens19"); // person's pension on insurable compensations
    QTest::newRow("leave days, insurable, taxable")
        << 2 << 1 << 5 << false << "250.00" << 1 << "Обезщ./ 2010 г./"
        << "250.00"
        << "-"
        << "25.00";
    QTest::newRow("leave days, not taxable") << 1 << 2 << 5 << false << "250.00" << 1 << "Обезщ./ 2010 г./"
                                             << "-"
                                             << "250.00"
                                             << "0.00";
    // Two salaries at the 240 minimum wage give 480.00.
    QTest::newRow("two salaries without a worked month: minimum wage")
        << 3 << 2 << 2 << false << "480.00" << 5 << "Обезщ./ 2 бр./"
        << "-"
        << "480.00"
        << "0.00";
    // (900 + 50 + 10) / 16 worked days x 20 norm days = 1200.00 a month
    QTest::newRow("salaries from the last worked month")
        << 4 << 1 << 2 << true << "2400.00" << 5 << "Обезщ./ 2 бр./"
        << "2400.00"
        << "-"
        << "0.00";
    QTest::newRow("kind 9: no line") << 9 << 1 << 2 << false << "no line" << 0 << ""
                                     << "-"
                                     << "-"
                                     << "0.00";
}

void TstPass::compensation() {
    QFETCH(int, vid);
    QFETCH(int, oblag);
    QFETCH(int, count);
    QFETCH(bool, prevMonth);
    QFETCH(QString, amount);
    QFETCH(int, unit);
    QFETCH(QString, name);
    QFETCH(QString, obl);
    QFETCH(QString, nobl);
    QFETCH(QString, pens19);
    PassInput in = fixture();
    // Days are given only for kinds below 3, and salaries otherwise. The year 2010 is always
    // given, yet godOtp is expected to be 0 for the salary kinds.
    in.obezst = {CompensationRow{vid, QStringLiteral("Обезщ."), oblag, vid < 3 ? count : 0, 2010,
                                 vid < 3 ? 0 : count}};
    if (prevMonth)
        in.prevMonth = PrevMonthPay{16, 20, 900.0, 50.0, 10.0};
    const PassResult r = calcVedomost(in);
    // The QString named amount hides the helper, so the helper is reached as ::amount.
    QCOMPARE(::amount(r, 13), amount);
    QCOMPARE(money(r.sums.sumObezstObl), obl);
    QCOMPARE(money(r.sums.sumObezstNobl), nobl);
    QCOMPARE(lice(r, 19), pens19);
    QCOMPARE(money(r.sums.sumFrz), QString("1000.00")); // never remuneration of work
    if (const AccrualLine* l = acc(r, 13)) {
        QCOMPARE(l->nachIme, name);
        QCOMPARE(l->numMka, unit);
        QCOMPARE(l->numNachPodTip, std::optional<int>(vid));
        QCOMPARE(l->godOtp, std::optional<int>(vid < 3 ? 2010 : 0));
    }
}

void TstPass::sickPay_data() {
    QTest::addColumn<bool>("employer"); // BOLN_FIRMA, else BOLN_P
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("procent");
    QTest::addColumn<int>("months");
    QTest::addColumn<double>("brutno"); // per base month of 20 working days
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("amount"); // for 5 days
    // Gross daily = 6 x brutno / 120 x percent; net daily = 6 x 700 / 120 = 35.00.
    QTest::newRow("gross 40 over net 35: net") << false << 1 << 100 << 6 << 800.0 << 12 << "175.00";
    QTest::newRow("gross 30 under net 35: gross") << false << 1 << 75 << 6 << 800.0 << 12 << "150.00";
    QTest::newRow("kind 3 from insurance: no net cap") << false << 3 << 100 << 6 << 800.0 << 12 << "200.00";
    QTest::newRow("kind 3 by the employer: net cap") << true << 3 << 100 << 6 << 800.0 << 11 << "175.00";
    // 6 x 200 / 120 = 10.00 is under 240 / 20 = 12.00. Kind 7 pays 12 x 5 = 60.00, while kind 1
    // keeps 10 x 5 = 50.00.
    QTest::newRow("kind 7 under the minimum: MIN_ZAPL / NORMVR")
        << false << 7 << 100 << 6 << 200.0 << 12 << "60.00";
    QTest::newRow("kind 1 under the minimum stays") << false << 1 << 100 << 6 << 200.0 << 12 << "50.00";
    QTest::newRow("five base months: message, no line") << false << 1 << 100 << 5 << 800.0 << 0 << "";
    QTest::newRow("employer part, five base months") << true << 1 << 100 << 5 << 800.0 << 0 << "";
    // 240.00 x 0.5 / 20 x (5 - 1 unauthorised - 2 unpaid) = 12.00
    QTest::newRow("raising a child: no base needed") << false << 9 << 100 << 0 << 0.0 << 21 << "12.00";
}

void TstPass::sickPay() {
    QFETCH(bool, employer);
    QFETCH(int, vid);
    QFETCH(int, procent);
    QFETCH(int, months);
    QFETCH(double, brutno);
    QFETCH(int, line);
    QFETCH(QString, amount);
    PassInput in = fixture();
    // Only the kind-9 row subtracts these days; the other rows pay all 5.
    in.f76.samootl = 1;
    in.f76.otpNpl = 2;
    in.bolnBaza = baseMonths(months, brutno, 700.0);
    // 5 days at the case's percent and kind, with base month 201103.
    const SickPartRow part{5, procent, vid, QStringLiteral("201103")};
    (employer ? in.bolnFirma : in.bolnP) = {part};
    const PassResult r = calcVedomost(in);

    // Even with five base rows, which stop at 201101, the period reads 201009 to 201102. So the
    // period follows from the base month 201103, not from the rows found.
    QCOMPARE(r.bazaOt, QString(vid == 9 ? "" : "201009"));
    QCOMPARE(r.bazaDo, QString(vid == 9 ? "" : "201102"));
    if (line == 0) {
        QVERIFY(!acc(r, 11) && !acc(r, 12));
        QCOMPARE(r.messages.size(), std::size_t(1));
        QCOMPARE(r.messages[0].text, QString::fromUtf8(" Липсва база за изчисление на болничен  !"));
        QVERIFY(!r.srDnBrut);
        return;
    }
    QVERIFY(r.messages.empty());
    const AccrualLine* l = acc(r, line);
    QVERIFY(l);
    QCOMPARE(money(l->nachSt), amount);
    QCOMPARE(num(l->nachKolich), QString("5"));
    QCOMPARE(l->numNachPodTip, std::optional<int>(vid));
    const QString noSum = QStringLiteral("-");
    QCOMPARE(money(r.sums.sumDoo), line == 11 ? noSum : amount);
    QCOMPARE(money(r.sums.sumDrRabotod), line == 11 ? amount : noSum);
    QCOMPARE(money(r.sums.sumBolnMaich), line == 21 ? noSum : amount);
    QCOMPARE(num(r.sums.sumBolnMaichDni), line == 12 ? QString("5") : noSum);
    if (line != 21)
        QCOMPARE(money(r.srDnBrut), kolv::formatMoney(brutno / 20));
}

void TstPass::sickPay2007_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QVariant>("otrDni");
    QTest::addColumn<double>("klas");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("amount");
    // (A1 + A2 + A3) / OTRDNI = 1000 / 20 = 50.00 a day, 70 % for 3 days.
    QTest::newRow("before July 2010") << "201006" << QVariant(20) << 0.0 << "Н18"
                                      << "105.00";
    QTest::newRow("from July 2010: the percentage in the name")
        << "201007" << QVariant(20) << 0.0 << "Н18-70%"
        << "105.00";
    // (S + S x 10 %) / NORMVR = 55.00 a day
    QTest::newRow("no worked days: salary with class bonus") << "201101" << QVariant() << 10.0 << "Н18-70%"
                                                             << "115.50";
}

void TstPass::sickPay2007() {
    QFETCH(QString, month);
    QFETCH(QVariant, otrDni);
    QFETCH(double, klas);
    QFETCH(QString, name);
    QFETCH(QString, amount);
    PassInput in = fixture();
    in.month.ggggmm = month;
    in.f76.otrDni = otrDni.isValid() ? std::optional<double>(otrDni.toDouble()) : std::nullopt;
    in.person.klas = klas;
    const QDate doc(2010, 6, 10);
    in.boln2007Firma = {DocDaysRow{doc, 3, 1}};
    // The second institute row, dated 25.06.2010, has an empty third field; the checks below
    // expect no line from it.
    in.boln2007Noi = {DocDaysRow{doc, 10, 1}, DocDaysRow{QDate(2010, 6, 25), 4, std::nullopt}};
    const PassResult r = calcVedomost(in);
    const AccrualLine* l18 = acc(r, 18);
    QVERIFY(l18);
    QCOMPARE(l18->nachIme, name);
    QCOMPARE(money(l18->nachSt), amount);
    QCOMPARE(l18->numNachPodTip, std::optional<int>(1));
    QCOMPARE(money(r.sums.sumDrRabotod), amount);
    QCOMPARE(num(r.sums.sumABolnFirma2007Dni), QString("3"));
    // Institute days less the employer's days of the same document; a row without its
    // document makes no line.
    const AccrualLine* l19 = acc(r, 19);
    QVERIFY(l19 && !acc(r, 19, 1));
    QCOMPARE(money(l19->nachSt), QString("0.00"));
    QCOMPARE(num(l19->nachKolich), QString("7"));
    QCOMPARE(num(r.sums.sumABolnNoi2007Dni), QString("7"));
}

void TstPass::codedInputs() {
    PassInput in = fixture();
    in.fondSocRazh = {{1, QStringLiteral("вид"), 100.0}};
    in.dopVyzn = {{2, QStringLiteral("бонус"), 150.5}};
    // Each correction sum goes by its code: code 1 into sumFrz, code 4 into sumDrRabotod, code 5
    // into sumDoo, and code 7 only into the total.
    in.korekcii = {{1, QStringLiteral("к1"), 20.0},
                   {4, QStringLiteral("к4"), -50.0},
                   {5, QStringLiteral("к5"), 30.0},
                   {7, QStringLiteral("к7"), 10.0}};
    in.f76.samootl = 2;
    const PassResult r = calcVedomost(in);
    QCOMPARE(accrualCodes(r), (QList<int>{1, 3, 4, 5, 20, 14, 15, 16, 16, 16, 16, 17}));
    const AccrualLine* l14 = acc(r, 14);
    QCOMPARE(l14->nachIme, QString("Н14-вид"));
    QCOMPARE(l14->numNachPodTip, std::optional<int>(1));
    QCOMPARE(l14->numMka, 4);
    QVERIFY(!l14->nachKolich);
    QCOMPARE(acc(r, 15)->nachIme, QString("Н15-бонус"));
    QCOMPARE(acc(r, 16, 1)->nachIme, QString("Н16-к4"));
    QCOMPARE(money(r.sums.sumFsr), QString("100.00"));
    QCOMPARE(money(r.sums.sumFrz), QString("1170.50"));      // 1000 + 150.50 + correction 1
    QCOMPARE(money(r.sums.sumDrRabotod), QString("-50.00")); // correction 4
    QCOMPARE(money(r.sums.sumDoo), QString("30.00"));        // correction 5
    QCOMPARE(money(r.sums.sumBolnMaich), QString("-20.00")); // corrections 4 and 5
    // 1000 + 100 + 150.50 + 20 - 50 + 30 + 10 = 1260.50.
    QCOMPARE(money(r.sumNach()), QString("1260.50"));        // code 7 counts only here
    QCOMPARE(num(acc(r, 17)->nachKolich), QString("2"));
}

void TstPass::insurableIncome_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("e");
    QTest::addColumn<bool>("attendance");
    QTest::addColumn<int>("otrDni");
    QTest::addColumn<QVariant>("prag");
    QTest::addColumn<int>("pensioner");
    QTest::addColumn<double>("other");
    QTest::addColumn<QString>("expected");
    const QVariant p600(600);
    // P = 600 / 160 x 8 hours a worked day; MAX_PRAG 2000, NORMVR 20.
    QTest::newRow("general: pay above the threshold")
        << 1 << 1000.0 << 0.0 << true << 20 << p600 << 0 << 0.0 << "1000.00";
    QTest::newRow("general: pay under the threshold")
        << 1 << 400.0 << 0.0 << true << 20 << p600 << 0 << 0.0 << "600.00";
    // The maximum, 2000 / 20 x 15 paid days = 1500.00, caps the 3000.00.
    QTest::newRow("general: above the maximum, by paid days")
        << 1 << 3000.0 << 0.0 << true << 15 << p600 << 0 << 0.0 << "1500.00";
    // Without Form 76, 3000.00 of pay alone yields 0.00, while 300.00 with a code-4 correction of
    // 50.00 yields 350.00.
    QTest::newRow("general: no attendance, only remuneration")
        << 1 << 3000.0 << 0.0 << false << 0 << p600 << 0 << 0.0 << "0.00";
    QTest::newRow("general: no attendance, both sums")
        << 1 << 300.0 << 50.0 << false << 0 << p600 << 0 << 0.0 << "350.00";
    QTest::newRow("general: no threshold")
        << 1 << 1000.0 << 0.0 << true << 20 << QVariant() << 0 << 0.0 << "0.00";
    QTest::newRow("general: nothing paid") << 1 << 0.0 << 0.0 << true << 20 << p600 << 0 << 0.0 << "0.00";
    QTest::newRow("kind 4: no attendance, whole sum")
        << 4 << 3000.0 << 0.0 << false << 0 << p600 << 0 << 0.0 << "3000.00";
    // 2000 less the other employer's 1500 leaves 500.00; when the other employer pays 2500,
    // nothing is left.
    QTest::newRow("kind 4: up to the maximum with the other employer")
        << 4 << 1000.0 << 0.0 << true << 20 << p600 << 0 << 1500.0 << "500.00";
    QTest::newRow("kind 4: other employer above the maximum")
        << 4 << 1000.0 << 0.0 << true << 20 << p600 << 0 << 2500.0 << "0.00";
    // 1000 less 10 % is 900.00, and 500 is raised to the 600.00 threshold. 650 is over the
    // threshold before the deduction, so the result is 650 x 0.9 = 585.00 even though that is
    // below 600.
    QTest::newRow("kind 10: less recognised expenses")
        << 10 << 1000.0 << 0.0 << true << 20 << p600 << 0 << 0.0 << "900.00";
    QTest::newRow("kind 10: under the threshold")
        << 10 << 500.0 << 0.0 << true << 20 << p600 << 0 << 0.0 << "600.00";
    QTest::newRow("kind 10: threshold compared with the whole sum")
        << 10 << 650.0 << 0.0 << true << 20 << p600 << 0 << 0.0 << "585.00";
    QTest::newRow("kind 10: no attendance")
        << 10 << 1000.0 << 0.0 << false << 0 << p600 << 0 << 0.0 << "900.00";
    // A pensioner paid 250.00 gets 0.00 with Form 76 and 200.00 (80 % of 250) without it. Kind 14
    // over the maximum gets 2000.00 even with 15 days.
    QTest::newRow("kind 14: pensioner under the minimum wage")
        << 14 << 250.0 << 0.0 << true << 20 << p600 << 1 << 0.0 << "0.00";
    QTest::newRow("kind 14: pensioner without Form 76")
        << 14 << 250.0 << 0.0 << false << 0 << p600 << 1 << 0.0 << "200.00";
    QTest::newRow("kind 14: above the maximum, not by days")
        << 14 << 3000.0 << 0.0 << true << 15 << p600 << 0 << 0.0 << "2000.00";
}

void TstPass::insurableIncome() {
    QFETCH(int, kind);
    QFETCH(double, f);
    QFETCH(double, e);
    QFETCH(bool, attendance);
    QFETCH(int, otrDni);
    QFETCH(QVariant, prag);
    QFETCH(int, pensioner);
    QFETCH(double, other);
    QFETCH(QString, expected);
    PassInput in = fixture();
    in.salary = 0; // the sums come from additional pay and a code-4 correction only
    in.person.kodOsiguren = kind;
    in.person.pensionerDane = pensioner;
    in.person.osigDohDrRab = other;
    in.person.katPersPrag = prag.isValid() ? std::optional<int>(prag.toInt()) : std::nullopt;
    if (attendance) {
        in.f76.otrDni = otrDni;
        // 8 hours per worked day, so that P scales with otrDni.
        in.f76.otrChCh = otrDni * 8;
    } else {
        // An empty Form 76 stands for no attendance.
        in.f76 = PassForma76{};
    }
    if (f > 0)
        in.dopVyzn = {{1, QStringLiteral("д"), f}};
    if (e > 0)
        in.korekcii = {{4, QStringLiteral("к"), e}};
    const PassResult r = calcVedomost(in);
    QCOMPARE(money(r.sums.sumOsigDohod), expected);
    if (kind == 14 && pensioner == 1) {
        // A pensioner on a civil contract: the health line only, then the tax.
        QCOMPARE(deductionCodes(r), (QList<int>{4, 14}));
        QCOMPARE(lice(r, 4), kolv::formatMoney(kolv::roundMoney(*r.sums.sumOsigDohod * 0.024)));
    }
}

void TstPass::socialFund_data() {
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("fsr");
    QTest::addColumn<QString>("pensL"); // line 9, 10 %
    QTest::addColumn<QString>("zovR");  // line 11, 3.6 %
    QTest::newRow("under the maximum: the whole pay") << 1000.0 << 300.0 << "30.00"
                                                      << "10.80";
    // 2000 - 1900 leaves 100.00 to charge, giving 10.00 and 3.60.
    QTest::newRow("near the maximum: the rest to it") << 1900.0 << 300.0 << "10.00"
                                                      << "3.60";
    QTest::newRow("remuneration at the maximum: no lines") << 2000.0 << 300.0 << "no line"
                                                           << "no line";
    QTest::newRow("no social-fund pay: lines with 0") << 1000.0 << 0.0 << "0.00"
                                                      << "0.00";
}

void TstPass::socialFund() {
    QFETCH(double, salary);
    QFETCH(double, fsr);
    QFETCH(QString, pensL);
    QFETCH(QString, zovR);
    PassInput in = fixture();
    in.salary = salary;
    if (fsr > 0)
        in.fondSocRazh = {{1, QStringLiteral("ф"), fsr}};
    const PassResult r = calcVedomost(in);
    QCOMPARE(lice(r, 9), pensL);
    QCOMPARE(rabotod(r, 11), zovR);
    QCOMPARE(ded(r, 10) != nullptr, pensL != "no line");
}

void TstPass::benefitHealth_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("maichPl");
    QTest::addColumn<int>("noiDays");
    QTest::addColumn<int>("maichNpl");
    QTest::addColumn<QString>("r12");
    // 4.8 % of MIN_PRAG_SAM 420 / 20 per benefit day: 10 days 10.08, 7 days 7.056.
    QTest::newRow("benefit and institute days") << "201101" << 10 << 7 << 0 << "17.14";
    // Before 2007 the paid days go by the 120.00 benefit amount: 4.8 % of it is 5.76, plus 7.056,
    // giving 12.82.
    QTest::newRow("before 2007: on the benefit amount") << "200612" << 10 << 7 << 0 << "12.82";
    QTest::newRow("institute days only") << "201101" << 0 << 7 << 0 << "7.06";
    QTest::newRow("unpaid maternity only: line with 0") << "201101" << 0 << 0 << 4 << "0.00";
    QTest::newRow("no benefit: no line") << "201101" << 0 << 0 << 0 << "no line";
}

void TstPass::benefitHealth() {
    QFETCH(QString, month);
    QFETCH(int, maichPl);
    QFETCH(int, noiDays);
    QFETCH(int, maichNpl);
    QFETCH(QString, r12);
    PassInput in = fixture();
    in.month.ggggmm = month;
    in.f76.maichPl = maichPl;
    in.f76.maichNpl = maichNpl;
    if (noiDays > 0)
        in.boln2007Noi = {DocDaysRow{QDate(2010, 12, 1), noiDays, 1}};
    const PassResult r = calcVedomost(in);
    QCOMPARE(rabotod(r, 12), r12);
    if (const DeductionLine* d = ded(r, 12))
        QVERIFY(!d->udrStLice);
}

void TstPass::unpaidLeaveHealth() {
    PassInput in = fixture();
    in.f76.maichNpl = 5;
    // The otpP rows read as days, year and leave kind.
    in.otpP = {{4, 2010, 2}, {3, 2010, 15}, {2, 2010, 10}};
    const PassResult r = calcVedomost(in);
    QCOMPARE(deductionCodes(r), (QList<int>{1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 13, 14}));
    // MIN_PRAG_SAM x 0.5 / 20 per day: kind 2 (4 days) on the person at 6 %, kind 15 (3 days)
    // on the employer at 6 %, unpaid maternity (5 days) likewise; leave kind 10 makes none.
    QCOMPARE(ded(r, 13, 0)->numUdrPodTip, std::optional<int>(2));
    // 420 x 0.5 / 20 = 10.50 a day at 6 %: 4 days make 2.52, 3 days 1.89 and 5 days 3.15.
    QCOMPARE(lice(r, 13, 0), QString("2.52"));
    QCOMPARE(rabotod(r, 13, 0), QString("0.00"));
    QCOMPARE(ded(r, 13, 1)->numUdrPodTip, std::optional<int>(15));
    QCOMPARE(rabotod(r, 13, 1), QString("1.89"));
    QVERIFY(!ded(r, 13, 2)->numUdrPodTip);
    QCOMPARE(rabotod(r, 13, 2), QString("3.15"));
    // The person's share of line 13 lowers the tax base: 1000 - 164.00 - 2.52.
    QCOMPARE(money(r.sums.sumDanOsn), QString("833.48"));
    // 10 % of 833.48 is 83.348, rounded to 83.35.
    QCOMPARE(lice(r, 14), QString("83.35"));
}

void TstPass::tax_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("f");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<int>("reached");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("tax");
    // Bands (0, 200] 0 %, (200, 1000] 20 %, (1000, ...) 160 + 24 %; no contributions.
    QTest::newRow("upper bound inclusive") << 1 << 200.0 << 0 << 0 << "200.00"
                                           << "0.00";
    QTest::newRow("middle band") << 1 << 500.0 << 0 << 0 << "500.00"
                                 << "60.00";
    QTest::newRow("top band") << 1 << 1500.0 << 0 << 0 << "1500.00"
                              << "280.00";
    // The 660 relief takes 600 down to 0, which is in no band, so the tax line has no amount. 1000
    // - 660 = 340 gives (340 - 200) x 20 % = 28.00.
    QTest::newRow("disabled under the relief: base 0 in no band") << 1 << 600.0 << 1 << 0 << "0.00"
                                                                  << "-";
    QTest::newRow("disabled relief") << 1 << 1000.0 << 1 << 0 << "340.00"
                                     << "28.00";
    // Kind 10's base is 900.00 after 10 % expenses, taxed flat at 10 % and not by the bands, which
    // would give 140.00.
    QTest::newRow("management contract: flat rate") << 10 << 1000.0 << 0 << 0 << "900.00"
                                                    << "90.00";
    // Kind 14's base is 800.00; it bears tax only when the taxable minimum is reached.
    QTest::newRow("civil contract, taxable minimum reached") << 14 << 1000.0 << 0 << 1 << "800.00"
                                                             << "80.00";
    QTest::newRow("civil contract, minimum not reached") << 14 << 1000.0 << 0 << 0 << "800.00"
                                                         << "0.00";
    QTest::newRow("unknown kind: no tax, no base") << 0 << 1000.0 << 0 << 0 << "-"
                                                   << "-";
}

void TstPass::tax() {
    QFETCH(int, kind);
    QFETCH(double, f);
    QFETCH(int, invalid);
    QFETCH(int, reached);
    QFETCH(QString, base);
    QFETCH(QString, tax);
    PassInput in = fixture();
    // With the rates cleared, every contribution is 0, so the base is the income less only
    // expenses or relief.
    in.rates.values.clear(); // every rate reads 0
    in.salary = 0;
    in.person.kodOsiguren = kind;
    in.person.invalidDaNe = invalid;
    in.person.dostignatOblagMinDane = reached;
    in.dopVyzn = {{1, QStringLiteral("д"), f}};
    in.danykMes = {TaxBand{0, 200, 0, 0}, TaxBand{200, 1000, 0, 20}, TaxBand{1000, 1e9, 160, 24}};
    const PassResult r = calcVedomost(in);
    QCOMPARE(money(r.sums.sumDanOsn), base);
    QCOMPARE(lice(r, 14), tax);
    QVERIFY(!ded(r, 14)->udrStRabotod);
}

// Bases of half a stotinka: insurable income less 10 % (kind 10) or 25 % (kind 14), less
// contributions of 15.299 % on it, less the disability relief of 660.00. In doubles the relief's
// subtraction leaves 89.76499999999987 for 89.765.
void TstPass::halfCentTaxBase_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("pay");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<QString>("contributions");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("tax");
    const QList<double> manager = {827.14, 28.00, 78.87, 18.46, 6.46, 24.62}; // 983.55
    // 983.55 x 0.9 = 885.195, and 15.299 % of it is 135.43. 885.195 - 135.43 = 749.765 rounds up
    // to 749.77, or to 89.77 after the 660 relief.
    QTest::newRow("kind 10, disabled: 89.765") << 10 << manager << 1 << "135.43"
                                               << "89.77"
                                               << "8.98";
    QTest::newRow("kind 10, no relief: 749.765") << 10 << manager << 0 << "135.43"
                                                 << "749.77"
                                                 << "74.98";
    // 900.15 x 0.9 = 810.135, with contributions of 123.94, leaves a base of 686.195, or 26.195
    // after the relief.
    QTest::newRow("kind 10, disabled: 26.195") << 10 << QList<double>{900.15} << 1 << "123.94"
                                               << "26.20"
                                               << "2.62";
    // 1038.98 x 0.75 = 779.235, with contributions of 119.22, leaves 660.015, or 0.015 after the
    // relief; its 10 % tax of 0.002 rounds to 0.00.
    QTest::newRow("kind 14, disabled: 0.015") << 14 << QList<double>{1000.00, 38.98} << 1 << "119.22"
                                              << "0.02"
                                              << "0.00";
    QTest::newRow("kind 14, no relief: 660.015") << 14 << QList<double>{1000.00, 38.98} << 0 << "119.22"
                                                 << "660.02"
                                                 << "66.00";
}

void TstPass::halfCentTaxBase() {
    QFETCH(int, kind);
    QFETCH(QList<double>, pay);
    QFETCH(int, invalid);
    QFETCH(QString, contributions);
    QFETCH(QString, base);
    QFETCH(QString, tax);
    PassInput in = fixture();
    in.rates.values.clear();
    // The same 15.299 % in the person's 59 and 60 columns, and no employer rate.
    rate(in.rates, QStringLiteral("PENS"), 15.299, 0, 15.299, 0);
    // Raises kind 14's recognised expenses to 25 %.
    in.normiNoi.procNormRazhGrdog = 25;
    in.salary = 0;
    in.person.kodOsiguren = kind;
    in.person.invalidDaNe = invalid;
    // The taxable minimum counts as reached, so kind 14 is taxed.
    in.person.dostignatOblagMinDane = 1;
    in.dopVyzn.clear();
    for (double amount : pay)
        in.dopVyzn.push_back({1, QStringLiteral("д"), amount});
    const PassResult r = calcVedomost(in);
    QCOMPARE(lice(r, 1), contributions);
    QCOMPARE(money(r.sums.sumDanOsn), base);
    QCOMPARE(lice(r, 14), tax);
}

void TstPass::netPay_data() {
    QTest::addColumn<QVariant>("avans");
    QTest::addColumn<QVariant>("korekcia");
    QTest::addColumn<double>("other");
    QTest::addColumn<QString>("net");
    // 1000.00 - contributions 164.00 (10 + 1.4 + 0.4 + 2.4 + 2.2 %) - tax 10 % of 836.00
    QTest::newRow("no advance") << QVariant() << QVariant() << 0.0 << "752.40";
    QTest::newRow("advance 200") << QVariant(200) << QVariant() << 0.0 << "552.40";
    // A -35.00 annual correction adds 35.00 to the net: 552.40 + 35 = 587.40.
    QTest::newRow("negative annual correction raises the net")
        << QVariant(200) << QVariant(-35.0) << 0.0 << "587.40";
    QTest::newRow("other deduction") << QVariant(200) << QVariant(-35.0) << 50.0 << "537.40";
    // 1000 - 164 - 83.60 - 900 = -147.60, which stays negative.
    QTest::newRow("net below zero stands") << QVariant(900) << QVariant() << 0.0 << "-147.60";
    QTest::newRow("advance 0: no line") << QVariant(0) << QVariant(0.0) << 0.0 << "752.40";
}

void TstPass::netPay() {
    QFETCH(QVariant, avans);
    QFETCH(QVariant, korekcia);
    QFETCH(double, other);
    QFETCH(QString, net);
    PassInput in = fixture();
    if (avans.isValid())
        in.avans = avans.toDouble();
    if (korekcia.isValid())
        in.godDanykKorekcia = korekcia.toDouble();
    if (other > 0)
        in.dopUdr = {{3, QStringLiteral("Синдикат"), other}};
    const PassResult r = calcVedomost(in);
    QCOMPARE(money(r.sums.sumOsigDohod), QString("1000.00"));
    QCOMPARE(money(r.sums.sumDanOsn), QString("836.00"));
    QCOMPARE(lice(r, 14), QString("83.60"));
    QCOMPARE(money(r.sums.sumaPoluch), net);
    QCOMPARE(lice(r, 1), QString("100.00"));
    QCOMPARE(rabotod(r, 1), QString("120.00"));
    QCOMPARE(lice(r, 7), QString("0.00"));
    QCOMPARE(rabotod(r, 7), QString("5.00"));
    QCOMPARE(rabotod(r, 8), QString("1.00"));
    QCOMPARE(money(r.sumUdrRabotod()), QString("217.00"));
    QList<int> codes{1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    if (other > 0)
        codes << 15;
    if (avans.toDouble() > 0)
        codes << 16;
    if (korekcia.toDouble() != 0)
        codes << 17;
    QCOMPARE(deductionCodes(r), codes);
    if (other > 0) {
        QCOMPARE(ded(r, 15)->udrIme, QString("Синдикат"));
        QCOMPARE(ded(r, 15)->numUdrPodTip, std::optional<int>(3));
    }
}

void TstPass::teacher() {
    PassInput in = fixture();
    in.person.kodOsiguren = 8;
    // 1 % for the person and 4.3 % for the employer give 10.00 and 43.00 on 1000.00.
    rate(in.rates, QStringLiteral("PENSUCHITEL"), 1, 4.3);
    const PassResult r = calcVedomost(in);
    QCOMPARE(deductionCodes(r).last(), 18);
    QCOMPARE(lice(r, 18), QString("10.00"));
    QCOMPARE(rabotod(r, 18), QString("43.00"));
    // After the tax: neither the tax base nor the tax changes; the net falls by the share.
    QCOMPARE(money(r.sums.sumDanOsn), QString("836.00"));
    QCOMPARE(lice(r, 14), QString("83.60"));
    // 752.40 - 10.00 = 742.40.
    QCOMPARE(money(r.sums.sumaPoluch), QString("742.40"));
}

void TstPass::kind12_data() {
    QTest::addColumn<int>("pensioner");
    QTest::addColumn<int>("ozm");
    QTest::addColumn<QString>("egn");
    QTest::addColumn<int>("noiDays");
    QTest::addColumn<int>("maichNpl");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("lice"); // person's shares of the lines in order
    QTest::addColumn<QString>("r12");
    const QString y80 = QStringLiteral("8001011234");
    // Income 1000.00 / 20 x 15 = 750.00 at III-category person + employer rates: health 6 %,
    // pension 22 %, sickness 3.5 %, universal fund 5 %.
    QTest::newRow("all funds on the person") << 0 << 1 << y80 << 0 << 0 << QList<int>{4, 1, 2, 5}
                                             << QStringList{"45.00", "165.00", "26.25", "37.50"} << "no line";
    QTest::newRow("without sickness insurance") << 0 << 0 << y80 << 0 << 0 << QList<int>{4, 1, 5}
                                                << QStringList{"45.00", "165.00", "37.50"} << "no line";
    // The pension falls to 82.50, which is 11 % from the 60 columns (5 + 6).
    QTest::newRow("born before 1960: universal fund without amounts")
        << 0 << 1 << "5501011234" << 0 << 0 << QList<int>{4, 1, 2, 5}
        << QStringList{"0.00", "82.50", "0.00", "-"} << "no line";
    QTest::newRow("pensioner: health only")
        << 1 << 1 << y80 << 0 << 0 << QList<int>{4} << QStringList{"45.00"} << "no line";
    // 4.8 % x 420 / 20 x 5 days
    QTest::newRow("institute-paid days: health for benefit days")
        << 0 << 1 << y80 << 5 << 0 << QList<int>{4, 1, 2, 5, 12}
        << QStringList{"45.00", "165.00", "26.25", "37.50", "-"} << "5.04";
    // 4.8 % x 420 x 0.5 / 20 x 4 days
    QTest::newRow("unpaid maternity without institute days")
        << 0 << 1 << y80 << 0 << 4 << QList<int>{4, 1, 2, 5, 12}
        << QStringList{"45.00", "165.00", "26.25", "37.50", "-"} << "2.02";
}

void TstPass::kind12() {
    QFETCH(int, pensioner);
    QFETCH(int, ozm);
    QFETCH(QString, egn);
    QFETCH(int, noiDays);
    QFETCH(int, maichNpl);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, lice);
    QFETCH(QString, r12);
    PassInput in = fixture();
    in.person.kodOsiguren = 12;
    in.person.katPens = 2; // the owner always pays at the category III rates
    in.person.pensionerDane = pensioner;
    in.person.ozmDane = ozm;
    in.person.egn = egn;
    in.salary = 5000; // not used: the owner's line 1 is on ZAPLATA
    in.f76.otrDni = 15;
    in.f76.otrChCh = 120;
    in.f76.maichNpl = maichNpl;
    // An extra deduction and an advance are given so that their absence from the codes shows that
    // kind 12 skips them.
    in.dopUdr = {{1, QStringLiteral("д"), 10.0}};
    in.avans = 100;
    if (noiDays > 0)
        in.boln2007Noi = {DocDaysRow{QDate(2010, 12, 1), noiDays, 1}};
    const PassResult r = calcVedomost(in);
    // kind12Variant flags the owner path taken here.
    QVERIFY(r.kind12Variant);
    QCOMPARE(amount(r, 1), QString("750.00")); // ZAPLATA 1000 / 160 x 120, in no sum
    QVERIFY(!r.sums.sumFrz);
    QCOMPARE(money(r.sums.sumOsigDohod), QString("750.00"));
    QCOMPARE(deductionCodes(r), codes);
    QStringList got;
    for (const DeductionLine& d : r.deductions) {
        got << money(d.udrStLice);
        if (d.numUdr != 12)
            QVERIFY(!d.udrStRabotod);
    }
    QCOMPARE(got, lice);
    QCOMPARE(rabotod(r, 12), r12);
    // No tax, no other deductions, no net.
    QVERIFY(!r.sums.sumDanOsn);
    QVERIFY(!r.sums.sumaPoluch);
}

void TstPass::normWarning() {
    PassInput in = fixture();
    in.f76.rabDni = 19.85;
    PassResult r = calcVedomost(in);
    QVERIFY(r.normWarning);
    QCOMPARE(r.messages.size(), std::size_t(1));
    QCOMPARE(r.messages[0].kind, PassMessage::Kind::Label);
    QCOMPARE(r.messages[0].text, QString::fromUtf8("Несъответствие между норма време и отработено време"));
    in.f76.rabDni = 19.95;
    r = calcVedomost(in);
    QVERIFY(!r.normWarning);
    QVERIFY(r.messages.empty());
}

// No QApplication is created, since calcVedomost needs no widgets.
QTEST_APPLESS_MAIN(TstPass)
#include "tst_pass.moc"
