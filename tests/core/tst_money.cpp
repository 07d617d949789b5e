/*
 * Checks the money arithmetic: rounding of doubles to cents or to another number of decimals with
 * halves away from zero, formatting with a dot and no thousands separator, conversion to integer
 * stotinki, and bases built from integer micro units. Rounding must treat a double as its 15
 * significant digits, so values whose binary form falls just below a written half still round up.
 * Each result must equal the double nearest the decimal answer, and zero results must be positive
 * zero so that "-0.00" can never be printed.
 */
#include "core/money.h"

#include <QTest>

#include <cmath>

using namespace kolv;

class TstMoney : public QObject {
    Q_OBJECT
private slots:
    void roundMoney_data();
    void roundMoney();
    void roundToDecimals_data();
    void roundToDecimals();
    void format_data();
    void format();
    void stotinki_data();
    void stotinki();
    void halfCentBase_data();
    void halfCentBase();
};

void TstMoney::roundMoney_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // Binary doubles just below the written half still round up: the value is read as its 15 digits.
    QTest::newRow("1.005") << 1.005 << 1.01;
    QTest::newRow("2.675") << 2.675 << 2.68;
    QTest::newRow("-2.675") << -2.675 << -2.68;
    QTest::newRow("-0.125") << -0.125 << -0.13;
    QTest::newRow("0.005") << 0.005 << 0.01;
    QTest::newRow("0.285") << 0.285 << 0.29;
    QTest::newRow("1.015") << 1.015 << 1.02;
    // At 15 significant digits, 1.0049999999999995 reads as 1.00500000000000 and rounds up, while
    // 1.00499999999999 keeps its last 9s and rounds down.
    QTest::newRow("1.0049999999999995 is 1.005 at 15 digits") << 1.0049999999999995 << 1.01;
    QTest::newRow("1.00499999999999 below half") << 1.00499999999999 << 1.0;
    QTest::newRow("0.1+0.2") << (0.1 + 0.2) << 0.3;
    QTest::newRow("1000000.005") << 1000000.005 << 1000000.01;
    QTest::newRow("1234567.125") << 1234567.125 << 1234567.13;
    // A carry runs through every digit, so 999999.995 becomes 1000000.00, and the same happens on
    // the negative side.
    QTest::newRow("999999.995 carries") << 999999.995 << 1000000.0;
    QTest::newRow("-999999.995 carries") << -999999.995 << -1000000.0;
    QTest::newRow("12345678901.235") << 12345678901.235 << 12345678901.24;
    QTest::newRow("0.0") << 0.0 << 0.0;
    QTest::newRow("-0.0") << -0.0 << 0.0;
    // -0.001 rounds to zero, and the check below requires that zero to be +0.0.
    QTest::newRow("-0.001") << -0.001 << 0.0;
    QTest::newRow("0.0049") << 0.0049 << 0.0;
    QTest::newRow("tiny") << 5e-300 << 0.0;
    QTest::newRow("already 2 decimals") << 1234.56 << 1234.56;
    // 1e16 must come back unchanged.
    QTest::newRow("1e16 unchanged") << 1e16 << 1e16;
}

void TstMoney::roundMoney() {
    QFETCH(double, value);
    QFETCH(double, expected);
    const double r = kolv::roundMoney(value);
    // Exactly the double nearest the decimal result, as if the text "0.00" had been read back.
    QVERIFY2(r == expected, qPrintable(QString::number(r, 'g', 17)));
    // Zero results are +0.0 so that "-0.00" can never be written.
    if (expected == 0.0)
        QVERIFY(!std::signbit(r));
}

void TstMoney::roundToDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    // Halves go away from zero at any number of decimals: -2.5 becomes -3 and -0.0005 becomes
    // -0.001, but -0.0004 becomes 0.
    QTest::newRow("0 decimals half up") << 2.5 << 0 << 3.0;
    QTest::newRow("0 decimals negative half") << -2.5 << 0 << -3.0;
    QTest::newRow("3 decimals") << 0.0125 << 3 << 0.013;
    QTest::newRow("3 decimals -0.0005") << -0.0005 << 3 << -0.001;
    QTest::newRow("3 decimals -0.0004") << -0.0004 << 3 << 0.0;
}

void TstMoney::roundToDecimals() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    const double r = roundTo(value, decimals);
    QVERIFY2(r == expected, qPrintable(QString::number(r, 'g', 17)));
}

void TstMoney::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("amount3");
    QTest::newRow("zero") << 0.0 << "0.00"
                          << "0.000";
    // formatMoney rounds to two decimals and formatAmount3 to three. So -0.001 prints as 0.00 in
    // cents but keeps its sign at three places, and -0.0004 prints without a minus in both.
    QTest::newRow("-0.001 no minus") << -0.001 << "0.00"
                                     << "-0.001";
    QTest::newRow("-0.0004 no minus") << -0.0004 << "0.00"
                                      << "0.000";
    QTest::newRow("half") << 2.675 << "2.68"
                          << "2.675";
    QTest::newRow("negative") << -5.125 << "-5.13"
                              << "-5.125";
    QTest::newRow("no thousands separator") << 1234567.5 << "1234567.50"
                                            << "1234567.500";
    QTest::newRow("rate") << 0.0125 << "0.01"
                          << "0.013";
    QTest::newRow("big") << 1e6 << "1000000.00"
                         << "1000000.000";
}

void TstMoney::format() {
    QFETCH(double, value);
    QFETCH(QString, money);
    QFETCH(QString, amount3);
    QCOMPARE(formatMoney(value), money);
    QCOMPARE(formatAmount3(value), amount3);
}

void TstMoney::stotinki_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("stotinki");
    QTest::addColumn<QString>("text");
    // toStotinki rounds to whole hundredths, so 1.005 gives 101 and 0.1+0.2 gives 30. Formatting
    // those integers must give the same text as formatMoney of the original double.
    QTest::newRow("1234.5") << 1234.5 << qint64(123450) << "1234.50";
    QTest::newRow("0.1+0.2") << (0.1 + 0.2) << qint64(30) << "0.30";
    QTest::newRow("1.005 rounds up") << 1.005 << qint64(101) << "1.01";
    QTest::newRow("0.01") << 0.01 << qint64(1) << "0.01";
    QTest::newRow("-0.05") << -0.05 << qint64(-5) << "-0.05";
    QTest::newRow("-12.34") << -12.34 << qint64(-1234) << "-12.34";
    QTest::newRow("0") << 0.0 << qint64(0) << "0.00";
    QTest::newRow("large") << 9876543210.99 << qint64(987654321099) << "9876543210.99";
}

void TstMoney::stotinki() {
    QFETCH(double, value);
    QFETCH(qint64, stotinki);
    QFETCH(QString, text);
    QCOMPARE(toStotinki(value), stotinki);
    QCOMPARE(formatStotinki(stotinki), text);
    QCOMPARE(formatStotinki(stotinki), formatMoney(value));
}

// Bases made of products and differences: in doubles 983.55 - 98.355 - 135.43 - 660 reads
// 89.76499999999987 and would round down.
void TstMoney::halfCentBase_data() {
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("less");
    QTest::addColumn<QString>("base");
    QTest::newRow("disabled manager") << 983.55 << 10.0 << 795.43 << "89.77";
    QTest::newRow("no relief") << 983.55 << 10.0 << 135.43 << "749.77";
    QTest::newRow("negative half") << 983.55 << 10.0 << 885.2 << "-0.01";
    QTest::newRow("quarter") << 100.01 << 25.0 << 0.0 << "75.01";
    QTest::newRow("nothing left") << 100.0 << 10.0 << 90.0 << "0.00";
}

void TstMoney::halfCentBase() {
    QFETCH(double, gross);
    QFETCH(double, percent);
    QFETCH(double, less);
    QFETCH(QString, base);
    // The base is a difference of integers, so the subtraction adds no binary error. In the first
    // row, 983.55 less 98.355 less 795.43 is exactly 89.765, which rounds to 89.77. In the third
    // row, 885.195 less 885.2 is -0.005, which goes away from zero to -0.01.
    const qint64 micro = toMicroLeva(gross) - toMicroLeva(percent / 100 * gross) - toMicroLeva(less);
    QCOMPARE(formatMoney(moneyOfMicro(micro)), base);
    // moneyOfMicro must already return a cent value, so rounding it again changes nothing.
    QCOMPARE(moneyOfMicro(micro), kolv::roundMoney(moneyOfMicro(micro)));
}

QTEST_APPLESS_MAIN(TstMoney)
#include "tst_money.moc"
