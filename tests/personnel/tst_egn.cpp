/*
 * Checks the EGN helpers as pure functions, with no database and no QApplication. It covers
 * isValidEgn with the birth date and sex read from the digits, makeEgn from a date and a serial,
 * and bornBefore1960. The data slots hold the expected outcomes. makeEgnRoundTrip passes each
 * number it makes back through isValidEgn, egnBirthDate and egnIsMale, and makeEgnEverySerial does
 * the same for all 1000 serials of three dates, so the maker and the readers must agree.
 */
#include "personnel/egn.h"

#include <QTest>

using namespace kolv;

class TstEgn : public QObject {
    Q_OBJECT
private slots:
    void validation_data();
    void validation();
    void makeEgnRoundTrip_data();
    void makeEgnRoundTrip();
    void makeEgnEverySerial();
    void birthGroup_data();
    void birthGroup();
};

// The rows show the month digits carrying the century: month+20 reads as the 1800s (23 gives March
// 1875) and month+40 as the 2000s (41 gives January 2005). egnBirthDate still reads a date when
// the length or check digit is wrong, but gives null when the digits are no real date, such as 29
// Feb 1900 or month 13.
void TstEgn::validation_data() {
    QTest::addColumn<QString>("egn");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDate>("birth"); // null when the first six digits are no date
    QTest::addColumn<bool>("male");

    QTest::newRow("1980 male") << "8001010008" << true << QDate(1980, 1, 1) << true;
    QTest::newRow("check 10 counts as 0") << "8506150090" << true << QDate(1985, 6, 15) << false;
    QTest::newRow("1800s month+20") << "7523169263" << true << QDate(1875, 3, 16) << true;
    QTest::newRow("1800s female") << "8032056031" << true << QDate(1880, 12, 5) << false;
    QTest::newRow("2000s month+40") << "0541012343" << true << QDate(2005, 1, 1) << true;
    QTest::newRow("29 Feb 2004") << "0442291233" << true << QDate(2004, 2, 29) << false;
    QTest::newRow("last day 1959") << "5912314566" << true << QDate(1959, 12, 31) << true;
    QTest::newRow("wrong check digit") << "8001010009" << false << QDate(1980, 1, 1) << true;
    QTest::newRow("29 Feb 1929, check ok") << "2902290029" << false << QDate() << true;
    QTest::newRow("29 Feb 1900, check ok") << "0002291230" << false << QDate() << true;
    QTest::newRow("month 13, check ok") << "8013010004" << false << QDate() << true;
    QTest::newRow("month 00, check ok") << "8000010003" << false << QDate() << true;
    QTest::newRow("nine digits") << "800101000" << false << QDate(1980, 1, 1) << true;
    QTest::newRow("eleven digits") << "80010100080" << false << QDate(1980, 1, 1) << true;
    QTest::newRow("letter") << "80010100A8" << false << QDate(1980, 1, 1) << true;
    QTest::newRow("empty") << "" << false << QDate() << false;
    QTest::newRow("placeholder of a new person") << "6000000000" << false << QDate() << true;
}

void TstEgn::validation() {
    QFETCH(QString, egn);
    QFETCH(bool, valid);
    QFETCH(QDate, birth);
    QFETCH(bool, male);
    // Sex is compared only for valid numbers; the male column of invalid rows is not used.
    QCOMPARE(isValidEgn(egn), valid);
    QCOMPARE(egnBirthDate(egn), birth);
    if (valid)
        QCOMPARE(egnIsMale(egn), male);
}

// makeEgn is expected to give an empty string for a serial outside 0 to 999, for the years 1799
// and 2100, and for a null date.
void TstEgn::makeEgnRoundTrip_data() {
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<int>("serial");
    QTest::addColumn<QString>("expected"); // empty: out of range, no EGN

    QTest::newRow("1980 male") << QDate(1980, 1, 1) << 0 << "8001010008";
    QTest::newRow("check 10 -> 0") << QDate(1985, 6, 15) << 9 << "8506150090";
    QTest::newRow("1875") << QDate(1875, 3, 16) << 926 << "7523169263";
    QTest::newRow("2005") << QDate(2005, 1, 1) << 234 << "0541012343";
    QTest::newRow("29 Feb 2004") << QDate(2004, 2, 29) << 123 << "0442291233";
    QTest::newRow("serial 1000") << QDate(1980, 1, 1) << 1000 << "";
    QTest::newRow("serial -1") << QDate(1980, 1, 1) << -1 << "";
    QTest::newRow("year 1799") << QDate(1799, 12, 31) << 1 << "";
    QTest::newRow("year 2100") << QDate(2100, 1, 1) << 1 << "";
    QTest::newRow("null date") << QDate() << 1 << "";
}

void TstEgn::makeEgnRoundTrip() {
    QFETCH(QDate, birth);
    QFETCH(int, serial);
    QFETCH(QString, expected);
    const QString egn = makeEgn(birth, serial);
    QCOMPARE(egn, expected);
    if (expected.isEmpty())
        return;
    QVERIFY(isValidEgn(egn));
    QCOMPARE(egnBirthDate(egn), birth);
    // An even serial means male: serial 0 gives 8001010008, which the validation table reads as
    // male.
    QCOMPARE(egnIsMale(egn), serial % 2 == 0);
}

void TstEgn::makeEgnEverySerial() {
    // Every serial of a few birth dates gives a valid number of the right date and sex.
    for (const QDate& birth : {QDate(1899, 12, 31), QDate(1959, 12, 31), QDate(2000, 2, 29)}) {
        for (int serial = 0; serial <= 999; ++serial) {
            const QString egn = makeEgn(birth, serial);
            QVERIFY2(isValidEgn(egn) && egnBirthDate(egn) == birth && egnIsMale(egn) == (serial % 2 == 0),
                     qPrintable(egn));
        }
    }
}

// In these rows the first digits 20 and 59 give true, while 60, 19 and 05 give false. So the
// result is not a plain comparison of the birth year with 1960. Empty or one-digit input gives
// false.
void TstEgn::birthGroup_data() {
    QTest::addColumn<QString>("egn");
    QTest::addColumn<bool>("before1960");

    QTest::newRow("59 -> before") << "5912314566" << true;
    QTest::newRow("20 -> before") << "2001010000" << true;
    QTest::newRow("60 -> after") << "6001010010" << false;
    QTest::newRow("19 (born 1919) -> after") << "1912319977" << false;
    QTest::newRow("05 (born 2005) -> after") << "0541012343" << false;
    QTest::newRow("new person placeholder") << "6000000000" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("one digit") << "5" << false;
}

void TstEgn::birthGroup() {
    QFETCH(QString, egn);
    QFETCH(bool, before1960);
    QCOMPARE(bornBefore1960(egn), before1960);
}

// No QApplication is made, since nothing here needs widgets or events.
QTEST_APPLESS_MAIN(TstEgn)
#include "tst_egn.moc"
