// Checks of identification numbers and accounts (warned) and of names and code page (refused).
#include "personnel/validation.h"

#include <QTest>

using namespace kolv::personnel;

class TstValidation : public QObject {
    Q_OBJECT
private slots:
    void bulstat_data();
    void bulstat();
    void iban_data();
    void iban();
    void contractRow_data();
    void contractRow();
};

// A 9-digit code needs a matching check digit. A 13-digit code also needs its first nine digits to
// pass on their own. Other lengths and letters fail.
void TstValidation::bulstat_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("9 digits") << "831025632" << true;
    QTest::newRow("9 digits, second weights") << "100000086" << true;
    QTest::newRow("9 digits, wrong check") << "831025633" << false;
    QTest::newRow("13 digits") << "8310256320019" << true;
    QTest::newRow("13 digits, wrong last") << "8310256320018" << false;
    QTest::newRow("13 digits, bad first nine") << "8310256330019" << false;
    QTest::newRow("10 digits") << "8310256321" << false;
    QTest::newRow("letter") << "83102563A" << false;
}

void TstValidation::bulstat() {
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(isValidBulstat(code), valid);
    // bulstatWarning returns empty text exactly when the code is valid.
    QCOMPARE(bulstatWarning(code).isEmpty(), valid);
}

// Lower-case letters pass. A blank inside, a value that is too short, or any changed or swapped
// digit fails.
void TstValidation::iban_data() {
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "BG80BNBG96611020345678" << true;
    QTest::newRow("lower case") << "bg80bnbg96611020345678" << true;
    QTest::newRow("check digits off") << "BG81BNBG96611020345678" << false;
    QTest::newRow("swapped digits") << "BG80BNBG96611020345687" << false;
    QTest::newRow("too short") << "BG80BNBG966" << false;
    QTest::newRow("blank inside") << "BG80 BNBG96611020345678" << false;
}

void TstValidation::iban() {
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(isValidIban(iban), valid);
}

void TstValidation::contractRow_data() {
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("warnings");
    // Passes with no refusals and no warnings. Each row below changes a single column.
    const QVariantMap good = {{QStringLiteral("IME"), QStringLiteral("Иван")},
                              {QStringLiteral("FAM"), QStringLiteral("Петров")},
                              {QStringLiteral("EGN"), QStringLiteral("8001010008")},
                              {QStringLiteral("RODEN_DD"), 1},
                              {QStringLiteral("RODEN_MM"), 1},
                              {QStringLiteral("RODEN_GGGG"), 1980},
                              {QStringLiteral("SMETKA_ZAPL"), QStringLiteral("BG80BNBG96611020345678")}};
    auto with = [&](const char* col, const QVariant& v) {
        QVariantMap m = good;
        m.insert(QString::fromLatin1(col), v);
        return m;
    };
    QTest::newRow("all fine") << good << 0 << 0;
    // This EGN value is accepted without any warning.
    QTest::newRow("placeholder EGN") << with("EGN", QStringLiteral("6000000000")) << 0 << 0;
    QTest::newRow("EGN check digit") << with("EGN", QStringLiteral("8001010009")) << 0 << 1;
    QTest::newRow("EGN no such date") << with("EGN", QStringLiteral("8013010004")) << 0 << 1;
    // A birth day of 2 no longer agrees with the EGN, which gives one warning.
    QTest::newRow("birth date differs") << with("RODEN_DD", 2) << 0 << 1;
    // SMETKA is checked as an IBAN on its own. SMETKA_ZAPL stays valid, so exactly one warning
    // appears.
    QTest::newRow("IBAN") << with("SMETKA", QStringLiteral("BG81BNBG96611020345678")) << 0 << 1;
    // Commas and double quotes in name parts are refused, not just warned about.
    QTest::newRow("comma in name") << with("FAM", QStringLiteral("Петров, Иван")) << 1 << 0;
    QTest::newRow("quote in name") << with("PREZ", QStringLiteral("\"Ив\"")) << 1 << 0;
    // A character outside code page 1251 is refused. A comma in the address, unlike in a name, is
    // allowed.
    QTest::newRow("not cp1251") << with("ADRES", QStringLiteral("ул. Ş")) << 1 << 0;
    QTest::newRow("comma in address is fine") << with("ADRES", QStringLiteral("ул. Рила, 5")) << 0 << 0;
}

void TstValidation::contractRow() {
    QFETCH(QVariantMap, row);
    QFETCH(int, refusals);
    QFETCH(int, warnings);
    // Refusals and warnings are collected in separate lists and counted apart.
    const RowCheck r = checkContractRow(row);
    QCOMPARE(r.refusals.size(), refusals);
    QCOMPARE(r.warnings.size(), warnings);
}

QTEST_APPLESS_MAIN(TstValidation)
#include "tst_validation.moc"
