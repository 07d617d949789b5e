/*
 * Checks conversion between text and the cp1251 and cp866 code pages: the exact bytes for Cyrillic
 * letters, the round trip through decode, and the refusal of characters the chosen code page
 * lacks, with the first such character reported. checkInputText and fitsCp1251 are input-side
 * checks that must report the offending character in the same way.
 */
#include "core/encoding.h"

#include <QTest>

using namespace kolv;

class TstEncoding : public QObject {
    Q_OBJECT
private slots:
    void bytesOfCyrillic();
    void refusal_data();
    void refusal();
    void inputCheck();
};

void TstEncoding::bytesOfCyrillic() {
    const QString text = QStringLiteral("Щастие ЪЁё №");
    QCOMPARE(toCp1251(text).value(), QByteArray::fromHex("d9e0f1f2e8e520daa8b820b9"));
    QCOMPARE(toCp866(text).value(), QByteArray::fromHex("99a0e1e2a8a5209af0f120fc"));
    QCOMPARE(toCp866(QStringLiteral("А")).value(), QByteArray("\x80"));
    QCOMPARE(toCp1251(QStringLiteral("€")).value(), QByteArray("\x88"));
    QCOMPARE(decode(QByteArray::fromHex("d9e0f1f2e8e520daa8b820b9"), Codepage::Cp1251), text);
    // Empty text encodes to an empty byte array, not to a refusal.
    QCOMPARE(toCp1251(QString()).value(), QByteArray());
}

void TstEncoding::refusal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QString>("firstBad");
    QTest::newRow("Polish l") << QStringLiteral("Иван łukasz ✓") << int(Codepage::Cp1251)
                              << QStringLiteral("ł");
    QTest::newRow("check mark") << QStringLiteral("готово ✓") << int(Codepage::Cp1251) << QStringLiteral("✓");
    // A character outside the 16-bit range is reported whole, as both of its UTF-16 units, never
    // as half of the pair.
    QTest::newRow("surrogate pair") << QStringLiteral("а😀б") << int(Codepage::Cp1251) << QStringLiteral("😀");
    QTest::newRow("euro not in cp866")
        << QStringLiteral("10 €") << int(Codepage::Cp866) << QStringLiteral("€");
    // Refusal is decided character by character, so „ must be reported here instead of being
    // written as whatever byte the codec would substitute.
    QTest::newRow("substitute byte of cp866")
        << QStringLiteral("„x“") << int(Codepage::Cp866) << QStringLiteral("„");
}

void TstEncoding::refusal() {
    QFETCH(QString, text);
    QFETCH(int, codepage);
    QFETCH(QString, firstBad);
    QString bad;
    QVERIFY(!encode(text, Codepage(codepage), &bad).has_value());
    QCOMPARE(bad, firstBad);
    // fits must give the same verdict as encode on the same text.
    QVERIFY(!fits(text, Codepage(codepage)));
}

void TstEncoding::inputCheck() {
    QString message;
    // Typographic quotes, the en dash and the euro sign are accepted, and on success the message
    // is left empty.
    QVERIFY(checkInputText(QStringLiteral("Иван Петров, ул. „Шипка“ 5 – €"), &message));
    QVERIFY(message.isEmpty());
    QVERIFY(!checkInputText(QStringLiteral("Łódź"), &message));
    QCOMPARE(message, QStringLiteral("Текстът съдържа знак, който не може да бъде записан: Ł"));
    QString bad;
    QVERIFY(fitsCp1251(QStringLiteral("Ab €"), &bad));
    QVERIFY(!fitsCp1251(QStringLiteral("✓"), &bad));
    QCOMPARE(bad, QStringLiteral("✓"));
}

QTEST_APPLESS_MAIN(TstEncoding)
#include "tst_encoding.moc"
