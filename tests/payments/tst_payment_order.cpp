// The budget payment order from a recap line: the payee's account by the payment code, the
// company's order (amount due, the company as the obliged person) and the owner's (the person's
// part, the person's EGN and names, no BULSTAT), the amount in words and the fixed fields.
#include "payments/payment_order.h"

#include <QtTest>

using namespace kolv::payments;

// Runs fillPaymentOrder once for each data row, checking the fields that depend on the row against
// the table and the fixed fields against constants.
class TstPaymentOrder : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
};

namespace {

// Gives the state and pension office accounts different numbers, and the person's part (120.5) a
// different amount from the rest (1500.5), so each row shows which account and which amount were
// taken. paragraf and owner are left for each row to set.
PaymentOrderSource source() {
    PaymentOrderSource s;
    s.companyName = QStringLiteral("Първа ООД");
    s.bulstat = QStringLiteral("203174588");
    s.companyIban = QStringLiteral("BG80BNBG96611020345678");
    s.companyBankName = QStringLiteral("Първа банка");
    s.companyBankBic = QStringLiteral("FINVBGSF");
    s.branchTown = QStringLiteral("Пловдив");
    s.bankTown = QStringLiteral("София");
    s.officeName = QStringLiteral("ТД на НАП Пловдив");
    s.officeIbanState = QStringLiteral("BG11BNBG96613000158601");
    s.officeIbanPension = QStringLiteral("BG22BNBG96613000158602");
    s.officeBankName = QStringLiteral("БНБ");
    s.officeBankBic = QStringLiteral("BNBGBGSD");
    s.lineName = QStringLiteral("Задължения към ЦБ,НОИ и НЗОК");
    s.lice = 120.5;
    s.rest = 1500.5;
    s.egn = QStringLiteral("6101011234");
    s.ime = QStringLiteral("Вера");
    s.prez = QStringLiteral("Иванова");
    s.fam = QStringLiteral("Колева");
    return s;
}

} // namespace

void TstPaymentOrder::order_data() {
    QTest::addColumn<QString>("paragraf");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<double>("suma");
    QTest::addColumn<QString>("sumaTxt");
    QTest::addColumn<QString>("bulstat");
    QTest::addColumn<QString>("egn");
    QTest::addColumn<QString>("zadLice");

    // The company rows take the rest (1500.5), carry the BULSTAT and no EGN, and name the company
    // as the obliged person. Code 111111 picks officeIbanState and 581111 picks officeIbanPension.
    QTest::newRow("company, state budget")
        << "111111" << false << "BG11BNBG96613000158601" << 1500.5 << " хиляда и  петстотин лева и 50 ст."
        << "203174588"
        << ""
        << "Първа ООД";
    QTest::newRow("company, pension funds")
        << "581111" << false << "BG22BNBG96613000158602" << 1500.5 << " хиляда и  петстотин лева и 50 ст."
        << "203174588"
        << ""
        << "Първа ООД";
    // For the owner the amount is lice, 120.5, the BULSTAT is empty, and the obliged person is the
    // first name, middle name and family name joined by single spaces.
    QTest::newRow("owner") << "111111" << true << "BG11BNBG96613000158601" << 120.5
                           << " сто и двадесет лева и 50 ст."
                           << ""
                           << "6101011234"
                           << "Вера Иванова Колева";
    // A code matching neither account leaves ibanNap empty, while the other fields are still
    // filled.
    QTest::newRow("other code keeps no account")
        << "222222" << false << "" << 1500.5 << " хиляда и  петстотин лева и 50 ст."
        << "203174588"
        << ""
        << "Първа ООД";
}

void TstPaymentOrder::order() {
    QFETCH(QString, paragraf);
    QFETCH(bool, owner);
    PaymentOrderSource s = source();
    s.paragraf = paragraf;
    s.owner = owner;
    const PaymentOrder o = fillPaymentOrder(s);
    QTEST(o.ibanNap, "iban");
    // A missing amount reads as -1, which no row expects, so every row also requires the amount to
    // be set.
    QTEST(o.suma.value_or(-1), "suma");
    QTEST(o.sumaTxt, "sumaTxt");
    QTEST(o.bulstat, "bulstat");
    QTEST(o.egn, "egn");
    QTEST(o.zadLice, "zadLice");
    // The payment kind repeats the code, and the grounds repeat lineName.
    QCOMPARE(o.vidPlastane, paragraf);
    QCOMPARE(o.osnovaniePlastane, QStringLiteral("Задължения към ЦБ,НОИ и НЗОК"));
    QCOMPARE(o.imeFirma, QStringLiteral("Първа ООД"));
    // Currency, document kind 9, payment system and fees are the same for every row, whatever the
    // source holds.
    QCOMPARE(o.vidValuta, QStringLiteral("BGN"));
    QCOMPARE(o.dokVid, std::optional<int>(9));
    QCOMPARE(o.platSystema, QStringLiteral("БИСЕРА"));
    QCOMPARE(o.taksi, QStringLiteral("002"));
    QCOMPARE(o.ibanFirma, QStringLiteral("BG80BNBG96611020345678"));
    QCOMPARE(o.bicFirma, QStringLiteral("FINVBGSF"));
    QCOMPARE(o.bicNap, QStringLiteral("BNBGBGSD"));
    QCOMPARE(o.klonBankaFirma, QStringLiteral("Пловдив"));
    QCOMPARE(o.gradBankaFirma, QStringLiteral("София"));
    // The execution date is left invalid and the second payment kind empty, so both are left for
    // the caller to fill.
    QVERIFY(!o.dateIzpylnenie.isValid());
    QVERIFY(o.vidPlastane2.isEmpty());
}

QTEST_APPLESS_MAIN(TstPaymentOrder)
#include "tst_payment_order.moc"
