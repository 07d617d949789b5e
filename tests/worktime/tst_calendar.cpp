// The calendar's rules: colouring of a Form 76 day grid, quarter names, the proposed norm; and
// the proxy that puts the colouring on a grid.
#include "worktime/calendar.h"
#include "worktime/f76_grid_colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStandardItemModel>
#include <QtTest>

using namespace kolv::worktime;

Q_DECLARE_METATYPE(QList<kolv::worktime::HolidayRow>)

class TstCalendar : public QObject {
    Q_OBJECT
private slots:
    void colouring_data();
    void colouring();
    void quarter_data();
    void quarter();
    void norm_data();
    void norm();
    void proxyColoursDayColumnsOnly();
};

namespace {

// Colours of the 31 columns as one letter each: '.' window, 'w' weekend, 'H' holiday, '_' no
// caption (past the month's end, always window coloured).
QString pattern(const MonthColumns& cols) {
    QString s;
    for (int i = 0; i < kDayColumns; ++i) {
        const DayColumn& c = cols[size_t(i)];
        if (c.caption.isEmpty()) {
            s += c.colour == DayColour::Window ? u'_' : u'?';
            continue;
        }
        if (c.caption != QString::number(i + 1))
            return QStringLiteral("bad caption %1 at %2").arg(c.caption).arg(i + 1);
        s += c.colour == DayColour::Window ? u'.' : c.colour == DayColour::Weekend ? u'w' : u'H';
    }
    return s;
}

} // namespace

void TstCalendar::colouring_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QList<HolidayRow>>("holidays");
    QTest::addColumn<QString>("expected");

    //                                                              1234567890123456789012345678901
    // February 2024 begins on a Thursday and has 29 days.
    QTest::newRow("leap February") << "202402" << QList<HolidayRow>{} << "..ww.....ww.....ww.....ww....__";
    // February 2023 begins on a Wednesday and has 28 days.
    QTest::newRow("common February") << "202302" << QList<HolidayRow>{} << "...ww.....ww.....ww.....ww..___";
    // May 2024 begins on a Wednesday: the 1st and 6th official holidays, Thursday 2nd and
    // Wednesday 15th rest days.
    QTest::newRow("kind-21 Wednesday and holidays")
        << "202405" << QList<HolidayRow>{{1, 24}, {2, 21}, {6, 24}, {15, 21}}
        << "Hw.wwH....ww..w..ww.....ww.....";
    // A Saturday worked (kind 3) is coloured as a weekday; a holiday on a Sunday stays green.
    QTest::newRow("kind-3 Saturday, holiday on Sunday")
        << "202406" << QList<HolidayRow>{{1, 3}, {2, 24}} << ".H.....ww.....ww.....ww.....ww_";
    QTest::newRow("later row wins") << "202405" << QList<HolidayRow>{{15, 24}, {15, 3}, {16, 3}, {16, 21}}
                                    << "...ww.....ww...w.ww.....ww.....";
    QTest::newRow("other kinds and days outside the month ignored")
        << "202402" << QList<HolidayRow>{{5, 22}, {6, 12}, {30, 24}, {0, 24}, {-1, 21}}
        << "..ww.....ww.....ww.....ww....__";
    QTest::newRow("invalid month") << "202413" << QList<HolidayRow>{{1, 24}} << QString(31, u'_');
}

void TstCalendar::colouring() {
    QFETCH(QString, month);
    QFETCH(QList<HolidayRow>, holidays);
    QFETCH(QString, expected);
    QCOMPARE(pattern(colourMonth(month, holidays)), expected);
}

void TstCalendar::quarter_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("expected");
    QTest::newRow("200801") << "200801"
                            << "първо";
    QTest::newRow("200803") << "200803"
                            << "първо";
    QTest::newRow("201504") << "201504"
                            << "второ";
    QTest::newRow("202509") << "202509"
                            << "трето";
    QTest::newRow("202512") << "202512"
                            << "четвърто";
    // Every year has its quarters, before 2008 and after 2025 as well.
    QTest::newRow("202601") << "202601"
                            << "първо";
    QTest::newRow("203010") << "203010"
                            << "четвърто";
    QTest::newRow("199906") << "199906"
                            << "второ";
    QTest::newRow("month 13") << "202613"
                              << "";
    QTest::newRow("month 00") << "202600"
                              << "";
    QTest::newRow("not a key") << "2026-1"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstCalendar::quarter() {
    QFETCH(QString, month);
    QFETCH(QString, expected);
    QCOMPARE(quarterName(month), expected);
}

void TstCalendar::norm_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QList<HolidayRow>>("holidays");
    QTest::addColumn<int>("days");

    QTest::newRow("leap February") << "202402" << QList<HolidayRow>{} << 21;
    QTest::newRow("weekday holidays and rest days")
        << "202405" << QList<HolidayRow>{{1, 24}, {2, 21}, {3, 24}, {6, 24}, {24, 24}} << 18;
    QTest::newRow("holiday on a weekend changes nothing") << "202406" << QList<HolidayRow>{{2, 24}} << 20;
    QTest::newRow("Saturday worked adds a day") << "202406" << QList<HolidayRow>{{1, 3}} << 21;
    QTest::newRow("kind 3 on a weekday adds nothing") << "202406" << QList<HolidayRow>{{3, 3}} << 20;
    QTest::newRow("other kinds ignored") << "202406" << QList<HolidayRow>{{3, 22}, {4, 12}} << 20;
    QTest::newRow("later row for the day wins")
        << "202406" << QList<HolidayRow>{{3, 24}, {3, 3}, {8, 3}, {8, 21}} << 20;
    QTest::newRow("invalid month") << "2024" << QList<HolidayRow>{} << 0;
}

void TstCalendar::norm() {
    QFETCH(QString, month);
    QFETCH(QList<HolidayRow>, holidays);
    QFETCH(int, days);
    QCOMPARE(proposeMonthNorm(month, holidays), (MonthNorm{days, days * 8}));
}

void TstCalendar::proxyColoursDayColumnsOnly() {
    // Like a Form 76 row: three leading columns, then D1..D31, then a total.
    QStandardItemModel source(2, 3 + 31 + 1);
    source.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("SHIFYR")));
    source.setHorizontalHeaderItem(34, new QStandardItem(QStringLiteral("TOTAL")));
    F76DayColumnsProxy proxy;
    proxy.setSourceModel(&source);
    proxy.setFirstDayColumn(3);
    QSignalSpy headerSpy(&proxy, &QAbstractItemModel::headerDataChanged);
    proxy.setMonth(QStringLiteral("202402"), {{14, 21}, {10, 3}, {1, 24}});
    QCOMPARE(headerSpy.count(), 1);

    const QPalette pal = QGuiApplication::palette();
    auto background = [&](int dayColumn) {
        return proxy.index(1, dayColumn).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    QCOMPARE(background(3 + 0), QColor(0xC0, 0xDC, 0xC0));       // 1st: official holiday
    QCOMPARE(background(3 + 1), pal.color(QPalette::Base));      // Friday 2nd
    QCOMPARE(background(3 + 2), pal.color(QPalette::Midlight));  // Saturday 3rd
    QCOMPARE(background(3 + 9), pal.color(QPalette::Base));      // Saturday 10th worked
    QCOMPARE(background(3 + 13), pal.color(QPalette::Midlight)); // Wednesday 14th rest day
    QCOMPARE(proxy.headerData(3 + 28, Qt::Horizontal).toString(), QStringLiteral("29"));
    QCOMPARE(proxy.headerData(3 + 29, Qt::Horizontal).toString(), QString());
    QCOMPARE(proxy.headerData(3 + 13, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
             pal.color(QPalette::Midlight));
    // Columns outside the days are the source's own.
    QCOMPARE(proxy.headerData(0, Qt::Horizontal).toString(), QStringLiteral("SHIFYR"));
    QCOMPARE(proxy.headerData(34, Qt::Horizontal).toString(), QStringLiteral("TOTAL"));
    QVERIFY(!proxy.index(0, 34).data(Qt::BackgroundRole).isValid());
    QVERIFY(!proxy.index(0, 0).data(Qt::BackgroundRole).isValid());
}

QTEST_MAIN(TstCalendar)
#include "tst_calendar.moc"
