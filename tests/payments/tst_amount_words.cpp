// The amount in words: the group words (feminine thousands, the fixed "една хиляди" phrases), the
// " и " between groups, the program's blanks, the stotinki and the amounts that give no text.
#include "payments/amount_words.h"

#include <QtTest>

#include <limits>

using namespace kolv::payments;

class TstAmountWords : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
};

void TstAmountWords::words_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");

    // Nothing to say.
    QTest::newRow("0") << 0.0 << QString();
    QTest::newRow("negative") << -5.0 << QString();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QString();
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << QString();
    QTest::newRow("1 000 000 000") << 1e9 << QString();
    QTest::newRow("ten digits with stotinki") << 1234567890.5 << QString();

    // Below 1 000 leva: a leading blank; two blanks after a hundreds word before 21..99.
    QTest::newRow("1") << 1.0 << " един лев";
    QTest::newRow("2") << 2.0 << " два лева";
    QTest::newRow("10.00") << 10.0 << " десет лева";
    QTest::newRow("11") << 11.0 << " единадесет лева";
    QTest::newRow("21") << 21.0 << " двадесет и един лев";
    QTest::newRow("35") << 35.0 << " тридесет и пет лева";
    QTest::newRow("100") << 100.0 << " сто лева";
    QTest::newRow("105") << 105.0 << " сто и пет лева";
    QTest::newRow("111") << 111.0 << " сто и единадесет лева";
    QTest::newRow("120") << 120.0 << " сто и двадесет лева";
    QTest::newRow("121") << 121.0 << " сто  двадесет и един лев";
    QTest::newRow("300") << 300.0 << " триста лева";
    QTest::newRow("301") << 301.0 << " триста и един лев";
    QTest::newRow("999.99") << 999.99 << " деветстотин  деветдесет и девет лева и 99 ст.";

    // Thousands: feminine forms and fixed phrases; " и " plus a blank before a units group in R.
    QTest::newRow("1 000") << 1000.0 << " хиляда лева";
    QTest::newRow("1 001") << 1001.0 << " хиляда и  един лев";
    QTest::newRow("1 021") << 1021.0 << " хиляда двадесет и един лев";
    QTest::newRow("1 100") << 1100.0 << " хиляда и  сто лева";
    QTest::newRow("1 500.50") << 1500.50 << " хиляда и  петстотин лева и 50 ст.";
    QTest::newRow("2 000") << 2000.0 << " две хиляди лева";
    QTest::newRow("12 345") << 12345.0 << " дванадесет хиляди триста  четиридесет и пет лева";
    QTest::newRow("21 000") << 21000.0 << " двадесет и една хиляди лева";
    QTest::newRow("22 000") << 22000.0 << " двадесет и две хиляди лева";
    QTest::newRow("81 000") << 81000.0 << " осемдесет и една хиляди лева";
    QTest::newRow("101 000") << 101000.0 << " сто и една хиляди лева";
    QTest::newRow("102 000") << 102000.0 << " сто и две хиляди лева";
    QTest::newRow("121 000") << 121000.0 << " сто  двадесет и една хиляди лева";
    QTest::newRow("220 000") << 220000.0 << " двеста и двадесет хиляди лева";

    // Millions: no leading blank; " и " after the millions when the thousands are in R.
    QTest::newRow("1 000 000") << 1e6 << "един милион лева";
    QTest::newRow("2 000 000") << 2e6 << "два милиона лева";
    QTest::newRow("2 000 005") << 2000005.0 << "два милиона и  пет лева";
    QTest::newRow("1 005 000") << 1005000.0 << "един милион и  пет хиляди лева";
    QTest::newRow("1 025 000") << 1025000.0 << "един милион двадесет и пет хиляди лева";
    QTest::newRow("1 200 300") << 1200300.0 << "един милион и  двеста хиляди и  триста лева";
    QTest::newRow("21 000 021") << 21000021.0 << "двадесет и един милион двадесет и един лев";
    QTest::newRow("101 000 000") << 101e6 << "сто и един милион лева";
    QTest::newRow("999 999 999.99")
        << 999999999.99
        << "деветстотин  деветдесет и девет милиона деветстотин  деветдесет и девет хиляди деветстотин  "
           "деветдесет и девет лева и 99 ст.";

    // Stotinki from the amount + 0.0009, rounded; never "100 ст.".
    QTest::newRow("0.50") << 0.50 << " и 50 ст.";
    QTest::newRow("0.1+0.2") << (0.1 + 0.2) << " и 30 ст.";
    QTest::newRow("0.29 stored low") << 0.28999999999 << " и 29 ст.";
    QTest::newRow("12.345") << 12.345 << " дванадесет лева и 35 ст.";
    QTest::newRow("1 050.05") << 1050.05 << " хиляда и  петдесет лева и 5 ст.";
    QTest::newRow("1.996 carries into the leva") << 1.996 << " два лева";
    QTest::newRow("999.999 carries into the thousands") << 999.999 << " хиляда лева";
}

void TstAmountWords::words() {
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(amountInWords(amount), expected);
}

QTEST_APPLESS_MAIN(TstAmountWords)
#include "tst_amount_words.moc"
