// Rules of leave and sick leave: the code each kind writes, the refusals in their order, the
// entitlement booking, the employer's first day, the institute's days by month, the counters and
// the sick-pay base window and averages.
#include "worktime/leave.h"
#include "worktime/sick_leave.h"

#include <QtTest>

using namespace kolv::worktime;

// The rules are free functions over plain values, so the test needs no application object or
// database.
class TstLeaveSickRules : public QObject {
    Q_OBJECT
private slots:
    void codesByKind_data();
    void codesByKind();
    void refusalsInOrder();
    void booking_data();
    void booking();
    void employerFirstDay_data();
    void employerFirstDay();
    void monthPartsAndWorkingDays();
    void counters();
    void baseWindow();
    void baseAveragesAndTotals();
    void orderChoice();
};

void TstLeaveSickRules::codesByKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("leave");
    QTest::addColumn<int>("document");
    QTest::addColumn<int>("older");
    // Columns give the leave code, the code in the document register and the code in the older
    // register. Kinds 0 and 17 give 0 everywhere, and kinds 12-16 have no code in the older
    // register.
    QTest::newRow("0") << 0 << 0 << 0 << 0;
    QTest::newRow("1") << 1 << 12 << 14 << 14;
    QTest::newRow("2") << 2 << 13 << 14 << 14;
    QTest::newRow("3") << 3 << 13 << 14 << 14;
    QTest::newRow("7") << 7 << 13 << 14 << 14;
    QTest::newRow("8") << 8 << 12 << 17 << 17;
    QTest::newRow("9") << 9 << 17 << 0 << 0;
    QTest::newRow("10") << 10 << 18 << 16 << 16;
    QTest::newRow("11") << 11 << 12 << 0 << 0;
    QTest::newRow("12") << 12 << 13 << 14 << 0;
    QTest::newRow("13") << 13 << 12 << 17 << 0;
    QTest::newRow("14") << 14 << 13 << 0 << 0;
    QTest::newRow("15") << 15 << 13 << 14 << 0;
    QTest::newRow("16") << 16 << 13 << 14 << 0;
    QTest::newRow("17") << 17 << 0 << 0 << 0;
}

void TstLeaveSickRules::codesByKind() {
    QFETCH(int, kind);
    QFETCH(int, leave);
    QFETCH(int, document);
    QFETCH(int, older);
    QCOMPARE(leaveF76Code(kind), leave);
    QCOMPARE(sickF76Code(SickRegister::Document, kind), document);
    QCOMPARE(sickF76Code(SickRegister::Older, kind), older);
    // Only certificates 1-7 keep their running number.
    QCOMPARE(storedPored(kind, 9), kind >= 1 && kind <= 7 ? 9 : 0);
}

void TstLeaveSickRules::refusalsInOrder() {
    const QDate a(2024, 5, 10), b(2024, 5, 14);
    // A one-day period, start equal to end, is accepted.
    QCOMPARE(checkLeave(false, a, b), LeaveRefusal::None);
    QCOMPARE(checkLeave(false, a, a), LeaveRefusal::None);
    QCOMPARE(checkLeave(false, b, a), LeaveRefusal::BadPeriod);
    // A null end date counts as a bad period.
    QCOMPARE(checkLeave(false, a, QDate()), LeaveRefusal::BadPeriod);
    // The overlap flag is checked before the dates: reversed dates with an overlap still report
    // the overlap.
    QCOMPARE(checkLeave(true, b, a), LeaveRefusal::SickLeaveOverlap);
    QCOMPARE(leaveRefusalMessage(LeaveRefusal::SickLeaveOverlap),
             QStringLiteral(" Лицето има болничен през зададения период ?!"));

    // Documents also check the overlap first; their bad-period text differs from the older
    // register's.
    QCOMPARE(checkDocument(true, b, a), SickRefusal::LeaveOverlap);
    QCOMPARE(sickRefusalMessage(SickRegister::Document, checkDocument(false, b, a)),
             QStringLiteral(" Грешно зададен период ?!"));
    // The older register: overlap, then the base month (kinds 8, 9, 13, 14 need none), then dates.
    QCOMPARE(checkOlder(true, 1, QString(), b, a), SickRefusal::LeaveOverlap);
    QCOMPARE(checkOlder(false, 1, QStringLiteral(" "), b, a), SickRefusal::NoBaseMonth);
    QCOMPARE(checkOlder(false, 9, QString(), b, a), SickRefusal::BadPeriod);
    QCOMPARE(checkOlder(false, 13, QString(), a, b), SickRefusal::None);
    QCOMPARE(checkOlder(false, 1, QStringLiteral("202404"), a, b), SickRefusal::None);
    QCOMPARE(sickRefusalMessage(SickRegister::Older, SickRefusal::BadPeriod),
             QStringLiteral(" Грешно зададени дати ?!"));
    QCOMPARE(sickRefusalMessage(SickRegister::Older, SickRefusal::LeaveOverlap),
             QStringLiteral(" Лицето има отпуск през зададения период ?!"));
    // Both ends count: 10 to 14 May is 5 days.
    QCOMPARE(periodDays(a, b), 5);
}

void TstLeaveSickRules::booking_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("left"); // -1: no row of the year
    QTest::addColumn<BookingOutcome>("outcome");
    QTest::newRow("not filled") << 0 << 4 << BookingOutcome::Skipped;
    QTest::newRow("more than left") << 5 << 4 << BookingOutcome::Refused;
    QTest::newRow("all that is left") << 4 << 4 << BookingOutcome::Booked;
    QTest::newRow("no row of the year") << 1 << -1 << BookingOutcome::Refused;
}

void TstLeaveSickRules::booking() {
    QFETCH(int, days);
    QFETCH(int, left);
    QFETCH(BookingOutcome, outcome);
    // Fields are days, year and month. nullopt stands for no entitlement row of the year.
    const BookingRequest r{days, 2024, QStringLiteral("202405")};
    // Zero days are skipped even with days left. Booking exactly what is left succeeds, one day
    // more is refused, and without a year row every request is refused.
    QCOMPARE(bookingOutcome(r, left < 0 ? std::nullopt : std::optional<int>(left)), outcome);
}

void TstLeaveSickRules::employerFirstDay_data() {
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("insured");
    QTest::addColumn<int>("employerDays");
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("older");
    // Columns are added, kind, primary, insured and employer days, then the expected answers for
    // documents and for the older register.
    QTest::newRow("general sickness") << true << 1 << 1 << 1 << 0 << true << true;
    QTest::newRow("pregnancy") << true << 7 << 1 << 1 << 0 << true << true;
    QTest::newRow("quarantine") << true << 10 << 1 << 1 << 0 << true << true;
    QTest::newRow("lighter work") << true << 11 << 1 << 1 << 0 << true << true;
    // The document rule depends on the kind (kinds 8 and 15 give no first day), while the older
    // rule ignores the kind.
    QTest::newRow("child care: older only") << true << 8 << 1 << 1 << 0 << false << true;
    QTest::newRow("birth leave") << true << 15 << 1 << 1 << 0 << false << true;
    // Either rule requires a newly added, primary record and rejects insured 12; insured 4 is
    // accepted.
    QTest::newRow("continuation") << true << 1 << 2 << 1 << 0 << false << false;
    QTest::newRow("edited") << false << 1 << 1 << 1 << 0 << false << false;
    QTest::newRow("working owner") << true << 1 << 1 << 12 << 0 << false << false;
    QTest::newRow("other kind of insured") << true << 1 << 1 << 4 << 0 << true << true;
    QTest::newRow("14 employer days") << true << 1 << 1 << 1 << 14 << true << true;
    // The older register allows the first day up to 14 employer days and refuses it at 15.
    QTest::newRow("15 employer days") << true << 1 << 1 << 1 << 15 << true << false;
}

void TstLeaveSickRules::employerFirstDay() {
    QFETCH(bool, added);
    QFETCH(int, kind);
    QFETCH(int, primary);
    QFETCH(int, insured);
    QFETCH(int, employerDays);
    QFETCH(bool, document);
    QFETCH(bool, older);
    QCOMPARE(documentGetsEmployerFirstDay(added, kind, primary, insured), document);
    QCOMPARE(olderGetsEmployerFirstDay(added, employerDays, primary, insured), older);
}

void TstLeaveSickRules::monthPartsAndWorkingDays() {
    // 28 January to 2 March 2024 (a leap year): three parts.
    const QList<MonthPart> parts = monthParts(QDate(2024, 1, 28), QDate(2024, 3, 2));
    const QList<MonthPart> expected = {{QStringLiteral("202401"), 28, 31, 0},
                                       {QStringLiteral("202402"), 1, 29, 0},
                                       {QStringLiteral("202403"), 1, 2, 0}};
    QCOMPARE(parts, expected);
    // A reversed range gives no parts.
    QVERIFY(monthParts(QDate(2024, 3, 2), QDate(2024, 3, 1)).isEmpty());
    // The braces zero the array, then fill sets every day to 3. Index i holds day i + 1: the rest
    // days are days 6 and 7, the holiday is day 3 and 0 is on day 31.
    DayCodes days{};
    days.fill(3);
    days[5] = days[6] = kCodeRestDay;
    days[2] = kCodeHoliday;
    days[30] = 0;
    // 31 days minus the two rest days, the holiday and the zero day is 27, so code 3 counts as
    // working.
    QCOMPARE(workingDays(days, 1, 31), 27);
    // Days 6 and 7 are exactly the rest days.
    QCOMPARE(workingDays(days, 6, 7), 0);
}

void TstLeaveSickRules::counters() {
    const QList<OlderSickDays> sick = {{QDate(2023, 12, 28), 10, 7},
                                       {QDate(2024, 2, 1), 3, 4},
                                       {QDate(2024, 3, 1), 2, 5},
                                       {QDate(2024, 4, 1), 5, 1},
                                       {QDate(2024, 6, 1), 4, 7}};
    const QList<EmployerDays> employer = {{QDate(2023, 12, 28), 1}, {QDate(2024, 4, 1), 2}};
    const QList<LeaveDays> leaves = {{QDate(2024, 1, 10), 5, 2},  {QDate(2024, 2, 10), 3, 15},
                                     {QDate(2024, 3, 10), 4, 1},  {QDate(2024, 4, 10), 7, 3},
                                     {QDate(2023, 5, 10), 6, 14}, {QDate(2024, 7, 1), 2, 7}};
    // total 24 adds the days of all five sick entries (10 + 3 + 2 + 5 + 4), including the 2023
    // one. ofYear 14 keeps only the 2024 entries. employerDays 2 comes from the 2024 employer
    // entry alone.
    SickCounters expected;
    expected.total = 24;
    expected.maternity = 14;
    expected.childCare = 3;
    expected.familyCare = 2;
    expected.ofYear = 14;
    expected.employerDays = 2;
    expected.unpaidLeave = 10;
    QCOMPARE(sickCounters(sick, employer, leaves, 2024), expected);
}

void TstLeaveSickRules::baseWindow() {
    // The window is the six months ending before the given month: March 2011 gives September 2010
    // to February 2011.
    QCOMPARE(baseWindowFor(QStringLiteral("201103")),
             std::optional<BaseWindow>(BaseWindow{QStringLiteral("201009"), QStringLiteral("201102")}));
    QCOMPARE(baseWindowFor(QStringLiteral("201107")),
             std::optional<BaseWindow>(BaseWindow{QStringLiteral("201101"), QStringLiteral("201106")}));
    // A month not six characters long gives no window.
    QVERIFY(!baseWindowFor(QStringLiteral("2011")));
    const BaseWindow w = defaultBaseWindow();
    // The default window runs from January 2005 to December 2020 inclusive; a five-character month
    // is never inside it.
    QVERIFY(!inBaseWindow(w, QStringLiteral("200412")));
    QVERIFY(inBaseWindow(w, QStringLiteral("200501")));
    QVERIFY(inBaseWindow(w, QStringLiteral("202012")));
    QVERIFY(!inBaseWindow(w, QStringLiteral("202101")));
    QVERIFY(!inBaseWindow(w, QStringLiteral("20051")));
}

void TstLeaveSickRules::baseAveragesAndTotals() {
    BaseMonth a;
    a.rabDni = 21;
    a.otrDni = 18;
    a.bolnDni = 3;
    a.btvFrz = 1000.10;
    a.bolnLv = 120.45;
    a.neplOtpLv = 0.005;
    a.dod = 80.5;
    a.osigVnos = 137.38;
    // Gross is 1000.10 + 120.45 + 0.005 = 1120.555, rounded to 1120.56, so dod does not enter it.
    a.brutnoLv = baseGross(a);
    a.netnoLv = baseNet(a);
    QCOMPARE(a.brutnoLv, 1120.56);
    QCOMPARE(a.netnoLv, 782.22);
    const BaseAverages avg = monthAverages(a);
    // 1120.56 / 21 = 53.36, 782.22 / 18 = 43.46 and 120.45 / 3 = 40.15.
    QCOMPARE(avg.srDnBrut, std::optional<double>(53.36));
    QCOMPARE(avg.srDnNetn, std::optional<double>(43.46));
    QCOMPARE(avg.srDnObezstBoln, std::optional<double>(40.15));
    BaseMonth empty;
    empty.bolnDni = 2;
    const BaseAverages none = monthAverages(empty);
    // A month with 2 sick days but no working days and no amounts gives none of the three
    // averages.
    QVERIFY(!none.srDnBrut && !none.srDnNetn && !none.srDnObezstBoln);

    BaseMonth b = a;
    b.rabDni = 22;
    b.otrDni = 22;
    b.bolnDni = 0;
    b.bolnLv = 0;
    // b's gross is 1000.10 + 0.005, rounded to 1000.11; the sum with a is 2120.67.
    b.brutnoLv = baseGross(b);
    const BaseTotals t = baseTotals({a, b}, 80);
    QCOMPARE(t.sums.rabDni, 43);
    QCOMPARE(t.sums.brutnoLv, 2120.67);
    // 2120.67 / 43 = 49.318..., shown as 49.32. The 80% is taken of the unrounded value, 39.454...
    // -> 39.45, not 80% of 49.32 (39.46).
    QCOMPARE(t.srDnBrut, std::optional<double>(49.32));
    QCOMPARE(t.srDnBrutProc, std::optional<double>(39.45));
    // Sick pay averages over a's 3 days only, since b has none.
    QCOMPARE(t.sDnObezstBoln, std::optional<double>(40.15));
    // Without a percentage there is no percent average, and with no months there is no average at
    // all.
    QVERIFY(!baseTotals({a, b}, std::nullopt).srDnBrutProc);
    QVERIFY(!baseTotals({}, 80).srDnBrut);
}

void TstLeaveSickRules::orderChoice() {
    QCOMPARE(leaveOrderProject(LeaveOrder::Grant), QStringLiteral("RvPrOtp"));
    QCOMPARE(leaveOrderProject(LeaveOrder::Interrupt), QStringLiteral("RvPrOtpPrek"));
    QCOMPARE(leaveOrderProject(LeaveOrder::Cancel), QStringLiteral("RvPrOtpAnul"));
    // Granting leave carries no hint.
    QVERIFY(leaveOrderHint(LeaveOrder::Grant).isEmpty());
    const QStringList byKind = {maternityOrderProject(1),  maternityOrderProject(8),
                                maternityOrderProject(12), maternityOrderProject(13),
                                maternityOrderProject(15), maternityOrderProject(16)};
    // Kind 1 has no maternity order, shown by the empty string; kinds 8 and 13 share one project.
    QCOMPARE(byKind, (QStringList{QString(), QStringLiteral("RvPrOtpMaich"), QStringLiteral("RvPrOtpBoln"),
                                  QStringLiteral("RvPrOtpMaich"), QStringLiteral("RvPrOtpB15"),
                                  QStringLiteral("RvPrOtpB315_410")}));
}

QTEST_APPLESS_MAIN(TstLeaveSickRules)
#include "tst_leave_sick_rules.moc"
