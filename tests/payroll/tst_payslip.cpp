// The payslip built from a stored month: deductions beside accruals, the totals with the net
// ("За получаване", "Червен остатък" for a negative net, the 0 net of a positive gross), the line
// texts of leave and of the employer's first sick days, the unpaid-maternity label.
#include "payroll/payslip.h"

#include <QtTest>

using namespace kolv::payroll;

// Each check builds a Fish from a hand-made month with buildFish and reads its rows. sums holds
// the totals rows, body holds accruals on the left beside deductions on the right, and rab holds
// the employer's rows.
class TstPayslip : public QObject {
    Q_OBJECT
private slots:
    void netLine_data();
    void netLine();
    void deductionsBesideAccruals();
    void lineTexts_data();
    void lineTexts();
    void unpaidMaternityLabel();
};

namespace {

// Builds the stored month of person 5 for March 2009: a gross of 800, a pension share of 20 taken
// from the person, and a net of 780. Labels Н1..Н21 and У1..У19 let a check tell by its text which
// accrual or deduction code produced a line.
FishInput month(const QVariantMap& extra) {
    FishInput in;
    in.ggggmm = QStringLiteral("200903");
    in.shifyr = 5;
    in.vedomost = {{"GGGGMM", "200903"}, {"OSN_TRUD", 800.0}, {"OTRAB_DNI", 22},  {"SUM_FRZ", 800.0},
                   {"SUM_NACH", 800.0},  {"F_PENSL", 20.0},   {"UDR_LICE", 20.0}, {"SUMA_ZAPOL", 780.0}};
    // Keys in extra replace the defaults. For example, {"SUMA_ZAPOL", -12.5} replaces the 780 net
    // and {"GGGGMM", "201006"} replaces the month.
    in.vedomost.insert(extra);
    for (int i = 1; i <= 21; ++i)
        in.nachIme.insert(i, QStringLiteral("Н%1").arg(i));
    for (int i = 1; i <= 19; ++i)
        in.udrIme.insert(i, QStringLiteral("У%1").arg(i));
    return in;
}

} // namespace

// A positive or negative net sits to the right of "Общо начисления" in the third totals row. A 0
// net with the gross of 800 adds a fourth row with "За получаване" on the left and an empty right
// half.
void TstPayslip::netLine_data() {
    QTest::addColumn<double>("net");
    QTest::addColumn<QString>("left"); // the last totals row
    QTest::addColumn<QString>("right");
    QTest::addColumn<double>("amount");
    QTest::newRow("positive") << 780.0 << "Общо начисления"
                              << "За получаване" << 780.0;
    QTest::newRow("negative") << -12.5 << "Общо начисления"
                              << "Червен остатък" << -12.5;
    QTest::newRow("zero with a positive gross") << 0.0 << "За получаване"
                                                << "" << 0.0;
}

void TstPayslip::netLine() {
    QFETCH(double, net);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(double, amount);
    const Fish f = buildFish(month({{"SUMA_ZAPOL", net}}));
    // "Ф Р З", "Общо удръжки", "Общо начисления" (and a row of its own for the 0 net)
    QCOMPARE(f.sums.size(), std::size_t(net == 0 ? 4 : 3));
    QCOMPARE(f.sums[0].nachIme, QStringLiteral("Ф Р З"));
    QCOMPARE(f.sums[1].udrIme, QStringLiteral("Общо удръжки"));
    const FishRow& last = f.sums.back();
    QCOMPARE(last.nachIme, left);
    QCOMPARE(last.udrIme, right);
    // An empty expected right label means the amount is read from the left column, and otherwise
    // from the right one. Either optional must be set here.
    QCOMPARE(right.isEmpty() ? *last.nachSt : *last.udrSt, amount);
}

void TstPayslip::deductionsBesideAccruals() {
    // Three accruals, five deductions: rows 4 and 5 have only the right half.
    FishInput in = month({{"PR_VR_ST", 50.0},
                          {"PR_VR_PROC", 6.5},
                          {"F_ZOVL", 5.0},
                          {"F_OZML", 3.0},
                          {"DANYK_FL", 70.0},
                          {"F_BEZRL", 1.0}});
    // Leave code 9 is labelled with its days and its year: "Н9 - 5 дни от 2007 г.". The 6.5 of
    // PR_VR_PROC shows as "Н2 - 6.5 %".
    in.otp = {QVariantMap{{"NUM_NACH", 9}, {"DNI_OTP", 5}, {"SUMA_OTP", 150.0}, {"GOD_OTP", 2007}}};
    in.godDanykKorekcia = -12.5;
    const Fish f = buildFish(in);
    // The longer deduction column sets the row count. So rows from index 3 on have no accrual name
    // and no accrual amount.
    QCOMPARE(f.body.size(), std::size_t(6));
    QCOMPARE(f.body[1].nachIme, QStringLiteral("Н2 - 6.5 %"));
    QCOMPARE(f.body[2].nachIme, QStringLiteral("Н9 - 5 дни от 2007 г."));
    // The deductions in the order the payslip lists them. The yearly tax correction set above
    // comes last as У17.
    const QStringList right = {"У1", "У2", "У3", "У4", "У14", "У17"};
    for (int i = 0; i < right.size(); ++i)
        QCOMPARE(f.body[std::size_t(i)].udrIme, right[i]);
    QVERIFY(f.body[3].nachIme.isEmpty() && !f.body[3].nachSt);
    QCOMPARE(*f.body[5].udrSt, -12.5); // the annual tax correction as it stands
}

// Code 18 reads "Н18 -3 дни " before 201007. From 201007 on it carries the employer's percent from
// procBolnFirma2007. Any other code joins IME_BOLN and IME_PLATEC before the days.
void TstPayslip::lineTexts_data() {
    QTest::addColumn<QString>("ggggmm");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("code 18 before 201007")
        << "201006" << QVariantMap{{"NUM_NACH", 18}, {"DNI_BOLN", 3}, {"SUMA_BOLN", 30.0}} << "Н18 -3 дни ";
    QTest::newRow("code 18 from 201007")
        << "201007" << QVariantMap{{"NUM_NACH", 18}, {"DNI_BOLN", 3}, {"SUMA_BOLN", 30.0}}
        << "Н18-70%-3 дни ";
    QTest::newRow("another code: kind and payer")
        << "200903"
        << QVariantMap{{"NUM_NACH", 12}, {"DNI_BOLN", 4}, {"IME_BOLN", "Общо"}, {"IME_PLATEC", "НОИ"}}
        << "Общо - НОИ - 4 дни ";
}

void TstPayslip::lineTexts() {
    QFETCH(QString, ggggmm);
    QFETCH(QVariantMap, row);
    QFETCH(QString, text);
    // Zeroing the base pay makes the sick-leave line the first body row that the check reads.
    FishInput in = month({{"GGGGMM", ggggmm}, {"OSN_TRUD", 0.0}});
    // This 70 is the one that appears in "Н18-70%-3 дни " for months from 201007 on.
    in.procBolnFirma2007 = 70;
    in.boln = {row};
    const Fish f = buildFish(in);
    QCOMPARE(f.body.front().nachIme, text);
}

void TstPayslip::unpaidMaternityLabel() {
    // The two unpaid-maternity shares give two employer rows, the first labelled У13 and the
    // second with a fixed label. MAICH_NPL_DNI gives the accrual "Н8 - 4 дни" in the second body
    // row.
    FishInput in = month({{"F_ZOV_NEPLOTPR", 2.0}, {"F_ZOV_NEPLOTP_RABR", 3.0}, {"MAICH_NPL_DNI", 4}});
    const Fish f = buildFish(in);
    QCOMPARE(f.rab.size(), std::size_t(2));
    QCOMPARE(f.rab[0].udrIme, QStringLiteral("У13"));
    QCOMPARE(f.rab[1].udrIme, QStringLiteral("ЗОВ-непл.майч."));
    QCOMPARE(f.body[1].nachIme, QStringLiteral("Н8 - 4 дни"));
}

QTEST_APPLESS_MAIN(TstPayslip)
#include "tst_payslip.moc"
