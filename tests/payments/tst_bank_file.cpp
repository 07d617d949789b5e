// The bank salary files: each layout byte for byte for a small list (a name longer than 35, an
// amount with stotinki, Cyrillic in lower case), the file names, the refusals that write nothing,
// the total in stotinki and the check of an amount corrected by the clerk.
#include "payments/bank_file.h"

#include <QtTest>

#include <limits>

using namespace kolv;
using namespace kolv::payments;

namespace {

// What a refusal case changes in the fixture.
enum Change { None, Empty, Cp866Name, ZeroAmount, WideAmount, SemicolonName, Cp866Reason, SlashFile };

// 40 characters long, longer than both the 35-character name field of layouts A, C and D and the
// 26-character field of layout B.
const QString kLongName = QStringLiteral("Александра Константинова Христодулопулос"); // 40

// Two rows that use the given BIC for each person and for the payer, so the BIC alone selects the
// layout. The total is 950.00 + 1234.50 = 2184.50, which is 218450 stotinki. The date 2008-03-05
// appears as "20080305", "080305" or "05/03/08" depending on the layout.
BankFileInput fixture(const QString& bic) {
    BankFileInput in;
    in.rows = {
        {1, "7501010010", QStringLiteral("Иван Петров Иванов"), bic, "BG12UBBS80021012345678", 950.0},
        {2, "8002020020", kLongName, bic, "BG34UBBS80021087654321", 1234.5},
    };
    in.bank = {bic, "12345678", QStringLiteral("Пощенска банка"), QString()};
    in.payer = {QStringLiteral("Кантора Пример ООД"), "121212120", "BG80BNBG96611020345678", bic, "87654321"};
    in.date = QDate(2008, 3, 5);
    in.reason = QStringLiteral("Заплата за месец Март");
    return in;
}

QString sp(int n) {
    return QString(n, u' ');
}

// Encodes each expected line in the given codepage and ends every line, the last one included,
// with CR LF. .value() assumes every character here is encodable.
QByteArray lines(const QStringList& text, Codepage codepage) {
    QByteArray out;
    for (const QString& line : text)
        out += encode(line, codepage).value() + "\r\n";
    return out;
}

} // namespace

// Compares each built file byte for byte with lines assembled from the fixture. It also checks
// file names, refusals and the amount helpers.
class TstBankFile : public QObject {
    Q_OBJECT
private slots:
    void layoutA();
    void layoutB_data();
    void layoutB();
    void layoutC();
    void layoutD();
    void fileNames_data();
    void fileNames();
    void refusals_data();
    void refusals();
    void totalInStotinki();
    void correctedAmount_data();
    void correctedAmount();
};

// Layout A pads the upper-cased name to 35 characters: 18 + 17 spaces. Amounts are left-aligned in
// 15 characters: "950.00" + 9 spaces. The header holds the total in 21 characters and the count
// "2" in 5.
void TstBankFile::layoutA() {
    const BankFile f = buildBankFile(fixture("UBBSBGSF"));
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.layout, BankLayout::A);
    QCOMPARE(f.fileName, QStringLiteral("MPLSSAL.TXT"));
    QCOMPARE(f.broiReda, 2);
    QCOMPARE(f.obstaSumaStotinki, 218450);
    // The reason is upper-cased and padded to 70: 21 characters + 49 spaces.
    const QString reason = QStringLiteral("ЗАПЛАТА ЗА МЕСЕЦ МАРТ") + sp(49);
    const QByteArray expected =
        lines({"20080305BG80BNBG96611020345678" + QStringLiteral("2184.50") + sp(14) + "2" + sp(4),
               "UBBSBGSFBG12UBBS800210123456787501010010" + QStringLiteral("ИВАН ПЕТРОВ ИВАНОВ") + sp(17) +
                   "950.00" + sp(9) + reason,
               "UBBSBGSFBG34UBBS800210876543218002020020" +
                   QStringLiteral("АЛЕКСАНДРА КОНСТАНТИНОВА ХРИСТОДУЛО") + "1234.50" + sp(8) + reason},
              Codepage::Cp1251);
    QCOMPARE(f.bytes, expected);
}

void TstBankFile::layoutB_data() {
    QTest::addColumn<int>("codepage");
    QTest::newRow("DOS - CP866") << int(Codepage::Cp866);
    QTest::newRow("Windows TXT") << int(Codepage::Cp1251);
}

void TstBankFile::layoutB() {
    QFETCH(int, codepage);
    BankFileInput in = fixture("DEMIBGSF");
    in.layoutBCodepage = Codepage(codepage);
    const BankFile f = buildBankFile(in);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.fileName, QStringLiteral("FILEBANKA.TXT"));
    // Case kept, name cut to 26, amounts right-aligned in 15, dates dd/MM/yy.
    const QString payer = "876543211020345678" + sp(16) + "121212120 " +
                          QStringLiteral("Кантора Пример ООД") + sp(8) + "05/03/08" +
                          QStringLiteral("Заплата за месец Март") + sp(31) + "000001";
    // The name is padded to 26 characters: "Иван Петров Иванов" is 18 + 8 spaces. Amounts are
    // right-aligned in 15: 9 spaces + "950.00".
    const QStringList text = {
        "123456781012345678" + sp(16) + "7501010010" + QStringLiteral("Иван Петров Иванов") + sp(8) +
            "05/03/08" + sp(9) + "950.00BGN" + payer,
        "123456781087654321" + sp(16) + "8002020020" + QStringLiteral("Александра Константинова Х") +
            "05/03/08" + sp(8) + "1234.50BGN" + payer,
        sp(16) + QStringLiteral("Обща сума:") + sp(7) + sp(9) + "2184.50" + sp(183),
    };
    for (const QString& line : text)
        QCOMPARE(line.size(), 232);
    QCOMPARE(f.bytes, lines(text, Codepage(codepage)));
    // The capital А of the name at column 45 is byte 128 in cp866, 0xC0 in cp1251.
    QCOMPARE(quint8(f.bytes.at(232 + 2 + 44)), codepage == int(Codepage::Cp866) ? 128 : 0xC0);
}

void TstBankFile::layoutC() {
    BankFileInput in = fixture("STSABGSF");
    // The bank's file name is trimmed of its outer blanks before use.
    in.bank.imeTxtFile = QStringLiteral("  zapl_dsk.dp ");
    const BankFile f = buildBankFile(in);
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.fileName, QStringLiteral("zapl_dsk.dp"));
    const QString reason = QStringLiteral("ЗАПЛАТА ЗА МЕСЕЦ МАРТ") + sp(49);
    const QByteArray expected =
        lines({"DP080305BG80BNBG96611020345678" + sp(6) + QStringLiteral("КАНТОРА ПРИМЕР ООД") + sp(17) +
                   sp(3) + "000000000000218450000002" + sp(7),
               "PORDBG12UBBS80021012345678" + QStringLiteral("ИВАН ПЕТРОВ ИВАНОВ") + sp(17) +
                   "00000000095000" + reason,
               "PORDBG34UBBS80021087654321" + QStringLiteral("АЛЕКСАНДРА КОНСТАНТИНОВА ХРИСТОДУЛО") +
                   "00000000123450" + reason},
              Codepage::Cp1251);
    QCOMPARE(f.bytes, expected);
}

void TstBankFile::layoutD() {
    const BankFile f = buildBankFile(fixture("BPBIBGSF"));
    QVERIFY2(f.ok(), qPrintable(f.error));
    QCOMPARE(f.fileName, QStringLiteral("ZAPL.TXT"));
    // Every person line ends with the same semicolon-separated tail: the reason, the fixed fields
    // and the date "20080305".
    const QString tail = QStringLiteral("  ЗАПЛАТА ЗА МЕСЕЦ МАРТ;311;БИСЕРА;002;20080305;");
    const QByteArray expected = lines(
        {QStringLiteral("OMP;DP;20080305;BPBIBGSF;BG80BNBG96611020345678;КАНТОРА ПРИМЕР ООД;BGN;2184.50;2;;"),
         QStringLiteral("DP;ИВАН ПЕТРОВ ИВАНОВ;BPBIBGSF;BG12UBBS80021012345678;ПОЩЕНСКА БАНКА;950.00;"
                        "ЕГН 7501010010") +
             tail,
         QStringLiteral("DP;АЛЕКСАНДРА КОНСТАНТИНОВА ХРИСТОДУЛО;BPBIBGSF;BG34UBBS80021087654321;"
                        "ПОЩЕНСКА БАНКА;1234.50;ЕГН 8002020020") +
             tail},
        Codepage::Cp1251);
    QCOMPARE(f.bytes, expected);
}

void TstBankFile::fileNames_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("imeTxtFile");
    QTest::addColumn<QString>("expected");
    QTest::newRow("A default") << int(BankLayout::A) << QString() << "MPLSSAL.TXT";
    QTest::newRow("B default") << int(BankLayout::B) << QString() << "FILEBANKA.TXT";
    QTest::newRow("C default") << int(BankLayout::C) << QString() << "mpl_zapl.dp";
    // A name of blanks only counts as no name, so the layout's default is used.
    QTest::newRow("D default on blanks") << int(BankLayout::D) << "   "
                                         << "ZAPL.TXT";
    QTest::newRow("bank's name") << int(BankLayout::A) << "SAL0308.TXT"
                                 << "SAL0308.TXT";
    // Names longer than 20 characters are cut to their first 20: "zaplati_za_banka_mar".
    QTest::newRow("cut to 20") << int(BankLayout::B) << "zaplati_za_banka_mart.txt"
                               << "zaplati_za_banka_mar";
}

void TstBankFile::fileNames() {
    QFETCH(int, layout);
    QFETCH(QString, imeTxtFile);
    QFETCH(QString, expected);
    QCOMPARE(bankFileName(BankLayout(layout), imeTxtFile), expected);
}

void TstBankFile::refusals_data() {
    QTest::addColumn<QString>("bic");
    QTest::addColumn<int>("change");
    // Every listed piece must appear in the refusal message. Cyrillic and symbol cases name both
    // the offending text and the character.
    QTest::addColumn<QStringList>("messageHas");
    QTest::newRow("unknown BIC") << "RZBBBGSF" << int(None)
                                 << QStringList{" Няма формат на файл за банка с BIC RZBBBGSF ?!"};
    QTest::newRow("empty list A") << "UBBSBGSF" << int(Empty) << QStringList{"Липсват данни за запис !"};
    QTest::newRow("empty list B") << "DEMIBGSF" << int(Empty) << QStringList{"Липсват данни за запис !"};
    QTest::newRow("cp866 lacks Ђ") << "DEMIBGSF" << int(Cp866Name) << QStringList{"Ђорђе Иванов", "Ђ"};
    QTest::newRow("cp866 reason") << "DEMIBGSF" << int(Cp866Reason) << QStringList{"Основание", "€"};
    QTest::newRow("amount 0") << "STSABGSF" << int(ZeroAmount) << QStringList{"Иван Петров Иванов", "над 0"};
    QTest::newRow("amount wider than its field")
        << "UBBSBGSF" << int(WideAmount) << QStringList{"Иван Петров Иванов", "1000000000000.00"};
    QTest::newRow("separator in D") << "BPBIBGSF" << int(SemicolonName)
                                    << QStringList{"Иван;Петров", "\";\""};
    QTest::newRow("folder in file name") << "UBBSBGSF" << int(SlashFile) << QStringList{"../x.txt"};
}

void TstBankFile::refusals() {
    QFETCH(QString, bic);
    QFETCH(int, change);
    QFETCH(QStringList, messageHas);
    BankFileInput in = fixture(bic);
    // None leaves the fixture as it is, so the unknown BIC alone must cause the refusal.
    switch (change) {
    case Empty:
        in.rows.clear();
        break;
    case Cp866Name:
        in.rows[1].imePrezFam = QStringLiteral("Ђорђе Иванов");
        break;
    case ZeroAmount:
        // 0.004 rounds to 0 stotinki, and the message must say the amount has to be above 0.
        in.rows[0].sumaZapol = 0.004;
        break;
    case WideAmount:
        // 1e12 is written as "1000000000000.00", 16 characters, one more than layout A's
        // 15-character amount field.
        in.rows[0].sumaZapol = 1e12;
        break;
    case SemicolonName:
        in.rows[0].imePrezFam = QStringLiteral("Иван;Петров");
        break;
    case Cp866Reason:
        in.reason = QStringLiteral("Заплата в €");
        break;
    case SlashFile:
        in.bank.imeTxtFile = QStringLiteral("../x.txt");
        break;
    }
    const BankFile f = buildBankFile(in);
    QVERIFY(!f.ok());
    // A refused file carries no bytes at all, not a partial file.
    QVERIFY(f.bytes.isEmpty());
    for (const QString& part : messageHas)
        QVERIFY2(f.error.contains(part), qPrintable(f.error));

    // The same person writes in cp1251, which holds Ђ.
    if (change == Cp866Name) {
        in.layoutBCodepage = Codepage::Cp1251;
        QVERIFY(buildBankFile(in).ok());
    }
}

void TstBankFile::totalInStotinki() {
    QList<BankRow> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({i, {}, {}, {}, {}, 0.1});
    rows.append({10, {}, {}, {}, {}, 0.2});
    QCOMPARE(obstaSumaStotinki(rows), 120);
    QCOMPARE(obstaSuma(rows), 1.2);
    // Only the last 10 characters of the IBAN are kept.
    QCOMPARE(smetkaZapl10("BG80BNBG96611020345678"), QStringLiteral("1020345678"));
    QCOMPARE(imePrezFam26(kLongName), QStringLiteral("Александра Константинова Х"));
    // true selects the advance wording, followed by the month name.
    QCOMPARE(defaultPaymentReason(true, QStringLiteral("Март")), QStringLiteral("Аванс за месец Март"));
}

void TstBankFile::correctedAmount_data() {
    QTest::addColumn<QString>("text");
    // A value of -1.0 marks a refusal. The refusal cases include zero, negatives, a third decimal,
    // NaN, infinity, an exponent, empty text and a thousands separator.
    QTest::addColumn<double>("expected"); // -1: refused
    QTest::newRow("whole") << "950" << 950.0;
    QTest::newRow("two decimals") << "1234.56" << 1234.56;
    // Outer blanks are trimmed, and a comma is taken as the decimal point.
    QTest::newRow("one decimal, comma") << " 12,5 " << 12.5;
    QTest::newRow("one stotinka") << "0.01" << 0.01;
    QTest::newRow("zero") << "0.00" << -1.0;
    QTest::newRow("negative") << "-5" << -1.0;
    QTest::newRow("three decimals") << "1.005" << -1.0;
    QTest::newRow("nan") << "nan" << -1.0;
    QTest::newRow("inf") << "inf" << -1.0;
    QTest::newRow("exponent") << "1e3" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("thousands separator") << "1 000" << -1.0;
}

void TstBankFile::correctedAmount() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QString error;
    const std::optional<double> v = parseCorrectedAmount(text, &error);
    // A refusal must return no value and must set an error message.
    if (expected < 0) {
        QVERIFY(!v);
        QVERIFY(!error.isEmpty());
        return;
    }
    QVERIFY2(v, qPrintable(error));
    QCOMPARE(*v, expected);
    QVERIFY(isValidCorrectedAmount(*v));
    // Adding 0.001 gives a third decimal, which the check rejects. So do NaN and the negated
    // amount.
    QVERIFY(!isValidCorrectedAmount(*v + 0.001));
    QVERIFY(!isValidCorrectedAmount(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(!isValidCorrectedAmount(-*v));
}

QTEST_APPLESS_MAIN(TstBankFile)
#include "tst_bank_file.moc"
