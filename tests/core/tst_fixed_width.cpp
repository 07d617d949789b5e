// Fixed-width fields of the bank files: cut, padded left/right or with zeros; the upper case that
// keeps every character in the code page.
#include "core/fixed_width.h"

#include <QTest>

using namespace kolv;

class TstFixedWidth : public QObject {
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
    void upper_data();
    void upper();
};

void TstFixedWidth::fit_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("expected");
    // Shorter values are padded to the width: with spaces on the right for Left, spaces on the
    // left for Right, and leading zeros for ZeroFill.
    QTest::newRow("left") << "ab" << 5 << int(Align::Left) << "ab   ";
    QTest::newRow("right") << "950.00" << 15 << int(Align::Right) << "         950.00";
    QTest::newRow("zeros") << "123450" << 14 << int(Align::ZeroFill) << "00000000123450";
    QTest::newRow("exact") << "abc" << 3 << int(Align::Right) << "abc";
    // Longer values keep their first width characters whatever the alignment, so 123456 at width 3
    // gives 123 even with ZeroFill, and width 0 gives empty text.
    QTest::newRow("cut") << QStringLiteral("Иван Петров") << 4 << int(Align::Left) << QStringLiteral("Иван");
    QTest::newRow("cut ignores align") << "123456" << 3 << int(Align::ZeroFill) << "123";
    QTest::newRow("empty to zeros") << "" << 4 << int(Align::ZeroFill) << "0000";
    QTest::newRow("no width") << "abc" << 0 << int(Align::Left) << "";
}

void TstFixedWidth::fit() {
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(int, align);
    QFETCH(QString, expected);
    QCOMPARE(fitWidth(value, width, Align(align)), expected);
}

void TstFixedWidth::upper_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("latin") << "ab;Cd 1"
                           << "AB;CD 1";
    // Cyrillic letters, including ё, ї, ґ and ў, must become capitals, while µ, ß and № must pass
    // through unchanged.
    QTest::newRow("cyrillic") << QStringLiteral("Иван щастие ёїґў") << QStringLiteral("ИВАН ЩАСТИЕ ЁЇҐЎ");
    QTest::newRow("kept") << QStringLiteral("µ ß №") << QStringLiteral("µ ß №");
}

void TstFixedWidth::upper() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(upperForFile(text), expected);
}

// No application object is created, since only string functions run.
QTEST_APPLESS_MAIN(TstFixedWidth)
#include "tst_fixed_width.moc"
