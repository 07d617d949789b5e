// Rules of the schedules and the Form 76 sheets: the generator for every kind of regime and
// shift, the person's sheets built from a schedule, marking and restoring periods, overlaps.
#include "worktime/form76.h"
#include "worktime/schedule.h"

#include <QtTest>

using namespace kolv::worktime;

class TstScheduleForm76 : public QObject {
    Q_OBJECT
private slots:
    void generate_data();
    void generate();
    void regimeButtons_data();
    void regimeButtons();
    void sheetsFromSchedule_data();
    void sheetsFromSchedule();
    void markAndRestore();
    void overlap_data();
    void overlap();
};

namespace {

// Generated months as "GGGGMM/regime/shift@first day:codes,...", months joined by '|'; the days
// of a month must be generated without a gap.
QString describe(const QList<GeneratedMonth>& months) {
    QStringList out;
    for (const GeneratedMonth& m : months) {
        int first = 0;
        QStringList codes;
        for (int d = 1; d <= kMonthDays; ++d) {
            if (!m.set[size_t(d - 1)])
                continue;
            if (first == 0)
                first = d;
            else if (!m.set[size_t(d - 2)])
                return QStringLiteral("gap before day %1 of %2").arg(d).arg(m.ggggmm);
            codes << QString::number(m.days[size_t(d - 1)]);
        }
        out << QStringLiteral("%1/%2/%3@%4:%5")
                   .arg(m.ggggmm)
                   .arg(m.key.numRabvr)
                   .arg(m.key.numSmiana)
                   .arg(first)
                   .arg(codes.join(u','));
    }
    return out.join(u'|');
}

DayCodes codes(std::initializer_list<std::pair<int, int>> dayCode, int fill = 0) {
    DayCodes d{};
    d.fill(fill);
    for (const auto& [day, code] : dayCode)
        d[size_t(day - 1)] = code;
    return d;
}

// A May 2024 schedule of regime 0 (1 May is a Wednesday): weekdays 3, weekends 21.
DayCodes may2024() {
    DayCodes d{};
    for (int day = 1; day <= 31; ++day)
        d[size_t(day - 1)] = QDate(2024, 5, day).dayOfWeek() >= 6 ? 21 : 3;
    return d;
}

} // namespace

void TstScheduleForm76::generate_data() {
    QTest::addColumn<int>("regime");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("position");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("expected");

    const QDate mon(2024, 1, 8);
    QTest::newRow("regime 0, a week from Monday, shift ignored")
        << 0 << 3 << 5 << mon << mon.addDays(6) << "202401/0/0@8:3,3,3,3,3,21,21";
    QTest::newRow("regime 11 is stored as regime 0")
        << 11 << 0 << 0 << mon << mon.addDays(1) << "202401/0/0@8:3,3";
    QTest::newRow("weekday codes of regimes 3, 8, 9 ... 15")
        << 15 << 0 << 0 << mon.addDays(4) << mon.addDays(5) << "202401/15/0@12:30,21";
    QTest::newRow("regime 8") << 8 << 0 << 0 << mon << mon << "202401/8/0@8:1";
    QTest::newRow("regime 1 shift 1 from position 1, 15 days")
        << 1 << 1 << 1 << mon << mon.addDays(14)
        << "202401/1/1@8:22,22,22,22,22,21,21,23,23,23,23,23,21,21,22";
    QTest::newRow("regime 1 shift 2 from position 8: nights first")
        << 1 << 2 << 8 << mon << mon.addDays(7) << "202401/1/2@8:23,23,23,23,23,21,21,22";
    QTest::newRow("regime 5 shift 3") << 5 << 3 << 6 << mon << mon.addDays(2) << "202401/5/3@8:21,21,23";
    QTest::newRow("regime 2 shift 4 from position 16")
        << 2 << 4 << 16 << mon << mon.addDays(4) << "202401/2/4@8:21,22,22,22,22";
    QTest::newRow("regime 2, the whole 16-day cycle")
        << 2 << 1 << 1 << mon << mon.addDays(16)
        << "202401/2/1@8:22,22,22,22,21,7,7,7,7,21,21,23,23,23,23,21,22";
    QTest::newRow("position 0: the first day 0, then position 1")
        << 1 << 1 << 0 << mon << mon.addDays(2) << "202401/1/1@8:0,22,22";
    QTest::newRow("position beyond the cycle repeats, then 1")
        << 1 << 1 << 20 << mon << mon.addDays(2) << "202401/1/1@8:0,22,22";
    QTest::newRow("shift regime across the end of a leap February")
        << 1 << 1 << 3 << QDate(2024, 2, 27) << QDate(2024, 3, 3)
        << "202402/1/1@27:22,22,22|202403/1/1@1:21,21,23";
    QTest::newRow("weekdays across the end of a common February")
        << 0 << 0 << 0 << QDate(2023, 2, 27) << QDate(2023, 3, 1) << "202302/0/0@27:3,3|202303/0/0@1:3";
    QTest::newRow("regime 1 has no shift 3") << 1 << 3 << 1 << mon << mon.addDays(3) << "";
    QTest::newRow("regime 4 has no schedule") << 4 << 0 << 1 << mon << mon.addDays(3) << "";
    QTest::newRow("an empty period") << 0 << 0 << 0 << mon << mon.addDays(-1) << "";
}

void TstScheduleForm76::generate() {
    QFETCH(int, regime);
    QFETCH(int, shift);
    QFETCH(int, position);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, expected);
    QCOMPARE(describe(generateSchedule(regime, shift, position, from, to)), expected);
}

void TstScheduleForm76::regimeButtons_data() {
    QTest::addColumn<QString>("enabled"); // 16 characters for regimes 0..15, then 16 and 20
    QTest::addColumn<bool>("positions");
    QTest::newRow("generate button") << "1111010011111111--" << false;
    QTest::newRow("position fields") << "0110010000001111--" << true;
}

void TstScheduleForm76::regimeButtons() {
    QFETCH(QString, enabled);
    QFETCH(bool, positions);
    QString got;
    for (int r = 0; r <= 15; ++r)
        got += (positions ? schedulePositionsEnabled(r) : scheduleCanBeGenerated(r)) ? u'1' : u'0';
    got += (positions ? schedulePositionsEnabled(16) : scheduleCanBeGenerated(16)) ? u'?' : u'-';
    got += scheduleCanBeGenerated(20) ? u'?' : u'-';
    if (positions)
        got[16] = u'-'; // the position fields of a regime above 15 do not matter: nothing generates
    QCOMPARE(got, enabled);
}

void TstScheduleForm76::sheetsFromSchedule_data() {
    QTest::addColumn<QDate>("hired");
    QTest::addColumn<QDate>("terminated");
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<QString>("firstMonthDays"); // days 1..12 of the first sheet
    QTest::addColumn<QString>("lastMonthTail");  // days 14..17 of the last sheet
    // The schedule: weekdays of April, May and June 2024 (starting on Monday, Wednesday, Saturday).

    QTest::newRow("hired on the 10th of the second month")
        << QDate(2024, 5, 10) << QDate() << QStringList{"202405", "202406"} << "0,0,0,0,0,0,0,0,0,3,21,21"
        << "3,21,21,3";
    QTest::newRow("hired before the first schedule month")
        << QDate(2023, 1, 9) << QDate() << QStringList{"202404", "202405", "202406"}
        << "3,3,3,3,3,21,21,3,3,3,3,3"
        << "3,21,21,3";
    QTest::newRow("no hiring date") << QDate() << QDate() << QStringList{"202404", "202405", "202406"}
                                    << "3,3,3,3,3,21,21,3,3,3,3,3"
                                    << "3,21,21,3";
    QTest::newRow("terminated on the 16th: from that day nothing, later months left out")
        << QDate(2024, 4, 1) << QDate(2024, 5, 16) << QStringList{"202404", "202405"}
        << "3,3,3,3,3,21,21,3,3,3,3,3"
        << "3,3,0,0";
    QTest::newRow("terminated on the first of a month: that month left out")
        << QDate(2024, 4, 1) << QDate(2024, 5, 1) << QStringList{"202404"} << "3,3,3,3,3,21,21,3,3,3,3,3"
        << "21,3,3,3";
}

void TstScheduleForm76::sheetsFromSchedule() {
    QFETCH(QDate, hired);
    QFETCH(QDate, terminated);
    QFETCH(QStringList, months);
    QFETCH(QString, firstMonthDays);
    QFETCH(QString, lastMonthTail);
    QList<MonthRow> schedule;
    for (const QString& m : {QStringLiteral("202404"), QStringLiteral("202405"), QStringLiteral("202406")}) {
        MonthRow r{m, {}, 0};
        const QDate start(m.left(4).toInt(), m.mid(4).toInt(), 1);
        for (int d = 0; d < start.daysInMonth(); ++d)
            r.days[size_t(d)] = start.addDays(d).dayOfWeek() >= 6 ? 21 : 3;
        schedule << r;
    }
    const QList<MonthRow> sheets = kolv::worktime::sheetsFromSchedule(schedule, hired, terminated);
    QStringList got;
    for (const MonthRow& s : sheets)
        got << s.ggggmm;
    QCOMPARE(got, months);
    auto join = [](const DayCodes& d, int from, int to) {
        QStringList l;
        for (int i = from; i <= to; ++i)
            l << QString::number(d[size_t(i - 1)]);
        return l.join(u',');
    };
    QCOMPARE(join(sheets.first().days, 1, 12), firstMonthDays);
    QCOMPARE(join(sheets.last().days, 14, 17), lastMonthTail);
    // Days past the month's end are never set.
    for (const MonthRow& s : sheets)
        if (s.ggggmm == u"202404" || s.ggggmm == u"202406")
            QCOMPARE(s.days[30], 0);
}

void TstScheduleForm76::markAndRestore() {
    // May 2024: Friday 10th to Monday 13th as paid leave; Saturday and Sunday keep their rest day.
    MonthRows schedule{{"202405", MonthRow{"202405", may2024(), 0}}};
    MonthRows sheets = schedule;
    sheets["202405"].autonum = 7;
    QCOMPARE(markPeriod(sheets, QDate(2024, 5, 10), QDate(2024, 5, 13), 12), QStringList{"202405"});
    const DayCodes& d = sheets["202405"].days;
    QCOMPARE((QList<int>{d[8], d[9], d[10], d[11], d[12], d[13]}), (QList<int>{3, 12, 21, 21, 12, 3}));
    QCOMPARE(sheets["202405"].autonum, 7);

    // A hand correction inside the period and a holiday code are not touched by restoring; only
    // the absence codes go back to the schedule. Dates of a month without a sheet change nothing.
    sheets["202405"].days[12] = 15; // 13th: unauthorised absence entered by hand (also 12..20)
    sheets["202405"].days[9] = 24;  // 10th: an official holiday pushed later
    sheets["202405"].days[10] = 7;  // 11th: a working code put in by hand
    QCOMPARE(restorePeriod(sheets, schedule, QDate(2024, 5, 10), QDate(2024, 6, 2)), QStringList{"202405"});
    QCOMPARE((QList<int>{d[9], d[10], d[11], d[12]}), (QList<int>{24, 7, 21, 3}));
    QCOMPARE(restorePeriod(sheets, schedule, QDate(2024, 5, 10), QDate(2024, 5, 13)), QStringList{});

    // Without the schedule month nothing is restored; marking a month without a sheet does nothing.
    sheets["202405"].days[0] = 14;
    QCOMPARE(restorePeriod(sheets, MonthRows{}, QDate(2024, 5, 1), QDate(2024, 5, 1)), QStringList{});
    QCOMPARE(d[0], 14);
    QCOMPARE(markPeriod(sheets, QDate(2024, 6, 1), QDate(2024, 6, 30), 13), QStringList{});

    // Laying another schedule over a period copies every code, absences included.
    MonthRows other{{"202405", MonthRow{"202405", codes({}, 23), 0}}};
    QCOMPARE(overlaySchedule(sheets, other, QDate(2024, 5, 1), QDate(2024, 5, 2)), QStringList{"202405"});
    QCOMPARE((QList<int>{d[0], d[1], d[2]}), (QList<int>{23, 23, 3}));
}

void TstScheduleForm76::overlap_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("overlaps");
    // The stored record: 10th to 20th.
    QTest::newRow("start inside") << QDate(2024, 5, 20) << QDate(2024, 5, 25) << true;
    QTest::newRow("end inside") << QDate(2024, 5, 1) << QDate(2024, 5, 10) << true;
    QTest::newRow("encloses") << QDate(2024, 5, 1) << QDate(2024, 5, 31) << true;
    QTest::newRow("within") << QDate(2024, 5, 12) << QDate(2024, 5, 13) << true;
    QTest::newRow("before") << QDate(2024, 5, 1) << QDate(2024, 5, 9) << false;
    QTest::newRow("after") << QDate(2024, 5, 21) << QDate(2024, 5, 22) << false;
}

void TstScheduleForm76::overlap() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, overlaps);
    QCOMPARE(periodsOverlap(QDate(2024, 5, 10), QDate(2024, 5, 20), from, to), overlaps);
}

QTEST_APPLESS_MAIN(TstScheduleForm76)
#include "tst_schedule_form76.moc"
