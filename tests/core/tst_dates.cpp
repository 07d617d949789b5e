/*
 * Checks the date helpers against fixed cases: dd.mm.yyyy text is parsed and formatted,
 * six-character year-month keys give their neighbours, lengths and bounds, a working-month record
 * is built from a date, and month numbers are named. Each *_data slot fills a table, and QTest
 * feeds its rows one by one to the slot of the same name, which reads the columns with QFETCH. The
 * key tests also check the helpers against each other, so monthStart, monthKey and monthEnd must
 * agree on every valid key.
 */
#include "core/dates.h"

#include <QTest>

using namespace kolv;

// Each private slot is run by QTest as a test; a slot ending in _data supplies the rows for the
// slot without that suffix.
class TstDates : public QObject {
    Q_OBJECT
private slots:
    void parseDate_data();
    void parseDate();
    void formatDate();
    void monthKeys_data();
    void monthKeys();
    void invalidMonthKeys_data();
    void invalidMonthKeys();
    void monthKeysCompareInTimeOrder();
    void workingMonth_data();
    void workingMonth();
    void monthNames();
};

// Only two digits, a dot, two digits, a dot and four ASCII digits parse. The rows check the
// Gregorian leap rule, so 2000 is leap and 1900 is not, and any blank, sign or other separator
// fails. Empty text is accepted as the null date, but a single space is not.
void TstDates::parseDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("date");
    QTest::newRow("plain") << "05.03.2008" << true << QDate(2008, 3, 5);
    QTest::newRow("leap day") << "29.02.2008" << true << QDate(2008, 2, 29);
    QTest::newRow("leap day 2000") << "29.02.2000" << true << QDate(2000, 2, 29);
    QTest::newRow("empty is a null date") << "" << true << QDate();
    QTest::newRow("31 February") << "31.02.2009" << false << QDate();
    QTest::newRow("29.02 of a common year") << "29.02.2009" << false << QDate();
    QTest::newRow("29.02.1900") << "29.02.1900" << false << QDate();
    QTest::newRow("day 0") << "00.01.2009" << false << QDate();
    QTest::newRow("month 13") << "01.13.2009" << false << QDate();
    QTest::newRow("one-digit parts") << "1.1.2009" << false << QDate();
    QTest::newRow("two-digit year") << "01.01.09" << false << QDate();
    QTest::newRow("slashes") << "01/01/2009" << false << QDate();
    QTest::newRow("ISO") << "2009-01-01" << false << QDate();
    QTest::newRow("sign in day") << "+1.01.2009" << false << QDate();
    QTest::newRow("blank around") << " 01.01.2009" << false << QDate();
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("٠١.01.2009") << false << QDate();
    QTest::newRow("blank") << " " << false << QDate();
}

void TstDates::parseDate() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QDate, date);
    // The flag starts at the opposite of the expected value, which proves parseDate writes it on
    // success and on failure, not in only one of the two cases.
    bool parsedOk = !ok;
    QCOMPARE(kolv::parseDate(text, &parsedOk), date);
    QCOMPARE(parsedOk, ok);
}

void TstDates::formatDate() {
    QCOMPARE(kolv::formatDate(QDate(2008, 3, 5)), QStringLiteral("05.03.2008"));
    // A null date formats as an empty string, which matches parseDate reading empty text as a null
    // date.
    QCOMPARE(kolv::formatDate(QDate()), QString());
    const QDate d(1999, 12, 31);
    // Here parseDate is called without the flag, so the pointer argument is optional.
    QCOMPARE(kolv::parseDate(kolv::formatDate(d)), d);
}

// Keys are yyyymm. The rows cover the year change in both directions, and February of a leap year,
// a common year, 2000 (leap) and 1900 (not leap).
void TstDates::monthKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("days");
    QTest::newRow("January") << "200901"
                             << "200812"
                             << "200902" << 31;
    QTest::newRow("December") << "200912"
                              << "200911"
                              << "201001" << 31;
    QTest::newRow("February leap") << "200802"
                                   << "200801"
                                   << "200803" << 29;
    QTest::newRow("February common") << "200902"
                                     << "200901"
                                     << "200903" << 28;
    QTest::newRow("February 2000") << "200002"
                                   << "200001"
                                   << "200003" << 29;
    QTest::newRow("February 1900") << "190002"
                                   << "190001"
                                   << "190003" << 28;
    QTest::newRow("March") << "200903"
                           << "200902"
                           << "200904" << 31;
    QTest::newRow("April") << "200904"
                           << "200903"
                           << "200905" << 30;
}

void TstDates::monthKeys() {
    QFETCH(QString, key);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(int, days);
    QVERIFY(isValidMonthKey(key));
    QCOMPARE(previousMonthKey(key), previous);
    QCOMPARE(nextMonthKey(key), next);
    QCOMPARE(daysInMonth(key), days);
    const QDate start = monthStart(key);
    QCOMPARE(start.day(), 1);
    QCOMPARE(monthKey(start), key);
    // For 200802 the start is 2008-02-01 and days is 29, so the end is 2008-02-01 plus 28 days,
    // which is 2008-02-29.
    QCOMPARE(monthEnd(key), start.addDays(days - 1));
}

// A key needs six digits, a month from 01 to 12 and a year above 0000. Five or seven characters, a
// dash or a leading blank all fail.
void TstDates::invalidMonthKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("empty") << "";
    QTest::newRow("month 00") << "200900";
    QTest::newRow("month 13") << "200913";
    QTest::newRow("five characters") << "20091";
    QTest::newRow("seven characters") << "2009011";
    QTest::newRow("dash") << "2009-1";
    QTest::newRow("blank") << " 20091";
    QTest::newRow("year 0000") << "000001";
}

void TstDates::invalidMonthKeys() {
    QFETCH(QString, key);
    QVERIFY(!isValidMonthKey(key));
    // Every invalid key gives an invalid start date, an empty previous key and zero days, never a
    // guessed value.
    QVERIFY(!monthStart(key).isValid());
    QCOMPARE(previousMonthKey(key), QString());
    QCOMPARE(daysInMonth(key), 0);
}

void TstDates::monthKeysCompareInTimeOrder() {
    QCOMPARE(monthKey(QDate(2009, 1, 31)), QStringLiteral("200901"));
    QCOMPARE(monthKey(QDate()), QString());
    // Keys are compared as strings. They sort in time order because the year comes first and every
    // part has fixed width, so "200912" < "201001".
    QVERIFY(monthKey(QDate(2009, 12, 1)) < monthKey(QDate(2010, 1, 1)));
    // Two-digit months keep September before October.
    QVERIFY(monthKey(QDate(2009, 9, 30)) < monthKey(QDate(2009, 10, 1)));
}

// The rows show that ggggmm is the date's own month key, ggggmm1 is the previous month's key and
// denMesLast is the day count of that previous month. For 2008-03-01 these are 200803, 200802 and
// 29.
void TstDates::workingMonth_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("ggggmm");
    QTest::addColumn<QString>("ggggmm1");
    QTest::addColumn<int>("denMesLast");
    QTest::newRow("January: previous month in the year before") << QDate(2009, 1, 10) << "200901"
                                                                << "200812" << 31;
    QTest::newRow("March of a leap year") << QDate(2008, 3, 1) << "200803"
                                          << "200802" << 29;
    QTest::newRow("March of a common year") << QDate(2009, 3, 31) << "200903"
                                            << "200902" << 28;
    QTest::newRow("May") << QDate(2009, 5, 15) << "200905"
                         << "200904" << 30;
}

void TstDates::workingMonth() {
    QFETCH(QDate, date);
    QFETCH(QString, ggggmm);
    QFETCH(QString, ggggmm1);
    QFETCH(int, denMesLast);
    const WorkingMonth wm = WorkingMonth::fromDate(date);
    QCOMPARE(wm.date, date);
    QCOMPARE(wm.ggggmm, ggggmm);
    QCOMPARE(wm.ggggmm1, ggggmm1);
    QCOMPARE(wm.denMesLast, denMesLast);
}

void TstDates::monthNames() {
    QCOMPARE(monthNameBg(1), QStringLiteral("Януари"));
    QCOMPARE(monthNameBg(2), QStringLiteral("Февруари"));
    QCOMPARE(monthNameBg(9), QStringLiteral("Септември"));
    QCOMPARE(monthNameBg(12), QStringLiteral("Декември"));
    // Numbers outside 1 to 12 give an empty string instead of failing.
    QCOMPARE(monthNameBg(0), QString());
    QCOMPARE(monthNameBg(13), QString());
}

// QTEST_APPLESS_MAIN runs every private slot without creating an application object, which these
// plain functions do not need.
QTEST_APPLESS_MAIN(TstDates)
#include "tst_dates.moc"
