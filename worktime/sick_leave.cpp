/*
 * Holds the plain rules of the two sick-leave registers. They cover which Form 76 day code each
 * kind writes, which saves are refused and in what order, and when the employer pays the first
 * day. They also split a period into months and count working days, total a person's days for a
 * year, and give the sick-pay base window, sums and averages. The functions share no state, and
 * sickRefusalMessage maps each refusal to the exact message text.
 */
#include "worktime/sick_leave.h"

#include "core/dates.h"
#include "core/money.h"

#include <algorithm>

namespace kolv::worktime {

int sickF76Code(SickRegister reg, int kind) {
    // Kinds 1-7 write the sick-leave code in both registers. Kinds 12, 13, 15 and 16 write a code
    // only in the document register and 0 in the older one, as does any kind not listed.
    if (kind >= 1 && kind <= 7)
        return kCodeSickLeave;
    switch (kind) {
    case 8:
        return kCodeMaternity;
    case 10:
        return kCodeQuarantine;
    case 12:
    case 15:
    case 16:
        return reg == SickRegister::Document ? kCodeSickLeave : 0;
    case 13:
        return reg == SickRegister::Document ? kCodeMaternity : 0;
    default:
        return 0;
    }
}

bool isSickCertificate(int kind) {
    return kind >= 1 && kind <= 7;
}

// Only certificates keep their running number; for example, dokVid 10 with pored 5 stores 0.
int storedPored(int dokVid, int pored) {
    return isSickCertificate(dokVid) ? pored : 0;
}

// With no documents yet the proposal is 1; a largest number of 41 proposes 42.
int proposedPored(std::optional<int> largest) {
    return largest.value_or(0) + 1;
}

bool needsBaseMonth(int vidBoln) {
    return vidBoln != 8 && vidBoln != 9 && vidBoln != 13 && vidBoln != 14;
}

bool documentGetsEmployerFirstDay(bool added, int dokVid, int pvBolnKod, int kodOsiguren) {
    // Kinds 10 and 11 qualify along with the certificates; an edit (added false) never grants the
    // first day.
    const bool kind = isSickCertificate(dokVid) || dokVid == 10 || dokVid == 11;
    return added && kind && pvBolnKod == 1 && kodOsiguren != kInsuredWorkingOwner;
}

// Unlike the document rule, no kind is checked here. The limit is strict: 14 employer days so far
// still grant the first day, 15 do not.
bool olderGetsEmployerFirstDay(bool added, int employerDaysOfYear, int pvBolnKod, int kodOsiguren) {
    return added && employerDaysOfYear < kEmployerDaysLimit && pvBolnKod == 1 &&
           kodOsiguren != kInsuredWorkingOwner;
}

int periodDays(const QDate& from, const QDate& to) {
    if (!from.isValid() || !to.isValid())
        return 0;
    // Both ends are counted, so a period from a day to the same day gives 1.
    return int(from.daysTo(to)) + 1;
}

QString sickLeaveOverlapMessage() {
    return QStringLiteral(" Лицето има отпуск през зададения период ?!");
}

QString documentBadPeriodMessage() {
    return QStringLiteral(" Грешно зададен период ?!");
}

QString olderBadPeriodMessage() {
    return QStringLiteral(" Грешно зададени дати ?!");
}

QString noBaseMonthMessage() {
    return QStringLiteral(" Не е зададен месец за база ?!");
}

QString documentDeleteQuestion() {
    return QStringLiteral("  Изтриване на документ ?!");
}

QString sickDeleteQuestion() {
    return QStringLiteral("  Изтриване на болничен ?!");
}

QString baseMonthRefusedMessage() {
    return QStringLiteral(" Грешени година и месец за база за изчисление на болничен  !");
}

namespace {

// Shared by the checks and by monthParts: a missing date, or a last day before the first, makes
// the period bad.
bool badPeriod(const QDate& from, const QDate& to) {
    return !from.isValid() || !to.isValid() || to < from;
}

} // namespace

SickRefusal checkDocument(bool leaveOverlaps, const QDate& from, const QDate& to) {
    // The order matters: an overlapping leave is reported even when the dates are also wrong.
    if (leaveOverlaps)
        return SickRefusal::LeaveOverlap;
    if (badPeriod(from, to))
        return SickRefusal::BadPeriod;
    return SickRefusal::None;
}

SickRefusal checkOlder(bool leaveOverlaps, int vidBoln, const QString& bazaBoln, const QDate& from,
                       const QDate& to) {
    if (leaveOverlaps)
        return SickRefusal::LeaveOverlap;
    // A blank or whitespace-only base month refuses the save only for kinds that need one; kinds
    // 8, 9, 13 and 14 pass with it empty.
    if (bazaBoln.trimmed().isEmpty() && needsBaseMonth(vidBoln))
        return SickRefusal::NoBaseMonth;
    if (badPeriod(from, to))
        return SickRefusal::BadPeriod;
    return SickRefusal::None;
}

QString sickRefusalMessage(SickRegister reg, SickRefusal r) {
    switch (r) {
    case SickRefusal::LeaveOverlap:
        return sickLeaveOverlapMessage();
    case SickRefusal::NoBaseMonth:
        return noBaseMonthMessage();
    case SickRefusal::BadPeriod:
        return reg == SickRegister::Document ? documentBadPeriodMessage() : olderBadPeriodMessage();
    case SickRefusal::None:
        break;
    }
    // None has no message and yields an empty string.
    return {};
}

QList<MonthPart> monthParts(const QDate& from, const QDate& to) {
    QList<MonthPart> parts;
    if (badPeriod(from, to))
        return parts;
    QDate d = from;
    // Each pass covers d up to the end of its month or up to TO, whichever comes first, then moves
    // to the 1st of the next month. For example, 2024-01-30..2024-02-02 gives a January part of
    // days 30-31 and a February part of days 1-2.
    while (d <= to) {
        const QDate monthLast(d.year(), d.month(), d.daysInMonth());
        const QDate end = std::min(monthLast, to);
        parts.append({monthKey(d), d.day(), end.day(), 0});
        d = monthLast.addDays(1);
    }
    return parts;
}

int workingDays(const DayCodes& days, int denOt, int denDo) {
    int n = 0;
    // Bounds are clamped to 1..kMonthDays, so out-of-range days read nothing outside the row;
    // 0..40 counts the whole row.
    for (int d = std::max(denOt, 1); d <= std::min(denDo, kMonthDays); ++d) {
        const int c = days[size_t(d - 1)];
        if (c != 0 && c != kCodeRestDay && c != kCodeHoliday)
            ++n;
    }
    return n;
}

SickCounters sickCounters(const QList<OlderSickDays>& sick, const QList<EmployerDays>& employer,
                          const QList<LeaveDays>& leaves, int year) {
    SickCounters c;
    // The total and the maternity count take every record whatever its year. The yearly counters
    // need a valid first day in YEAR, so a record without a first day adds only to the total and,
    // for kind 7, to maternity.
    for (const OlderSickDays& s : sick) {
        const bool ofYear = s.from.isValid() && s.from.year() == year;
        c.total += s.days;
        if (s.kind == 7)
            c.maternity += s.days;
        if (!ofYear)
            continue;
        c.ofYear += s.days;
        if (s.kind == 4)
            c.childCare += s.days;
        if (s.kind == 5)
            c.familyCare += s.days;
    }
    for (const EmployerDays& e : employer)
        if (e.from.isValid() && e.from.year() == year)
            c.employerDays += e.days;
    c.unpaidLeave = unpaidLeaveDaysOfYear(leaves, year);
    return c;
}

BaseWindow defaultBaseWindow() {
    return {QStringLiteral("200501"), QStringLiteral("202012")};
}

std::optional<BaseWindow> baseWindowFor(const QString& bazaBoln) {
    if (!isValidMonthKey(bazaBoln))
        return std::nullopt;
    BaseWindow w;
    // Six months ending the month before the base month: "202403" gives last "202402" and first
    // "202309".
    w.last = previousMonthKey(bazaBoln);
    w.first = w.last;
    for (int i = 0; i < 5; ++i)
        w.first = previousMonthKey(w.first);
    return w;
}

bool inBaseWindow(const BaseWindow& window, const QString& ggggmm) {
    // The keys are compared as strings, which orders six-digit year-month keys by date.
    return isValidMonthKey(ggggmm) && ggggmm >= window.first && ggggmm <= window.last;
}

double baseGross(const BaseMonth& m) {
    return roundMoney(m.btvFrz + m.bolnLv + m.neplOtpLv);
}

double baseNet(const BaseMonth& m) {
    return roundMoney(m.btvFrz - m.dod - m.osigVnos);
}

namespace {

std::optional<double> ratio(double amount, double divisor) {
    if (divisor > 0)
        return roundMoney(amount / divisor);
    return std::nullopt;
}

} // namespace

BaseAverages monthAverages(const BaseMonth& m) {
    BaseAverages a;
    a.srDnBrut = ratio(m.brutnoLv, m.rabDni);
    a.srDnNetn = ratio(m.netnoLv, m.otrDni);
    // The benefit's average is shown when there is a benefit (and days to divide by).
    if (m.bolnLv > 0)
        a.srDnObezstBoln = ratio(m.bolnLv, m.bolnDni);
    return a;
}

BaseTotals baseTotals(const QList<BaseMonth>& months, std::optional<int> procentBoln) {
    BaseTotals t;
    BaseMonth& s = t.sums;
    for (const BaseMonth& m : months) {
        s.rabDni += m.rabDni;
        s.otrDni += m.otrDni;
        s.bolnDni += m.bolnDni;
        s.neplOtpDni += m.neplOtpDni;
        s.bolnDniRabotod += m.bolnDniRabotod;
        s.btvFrz += m.btvFrz;
        s.bolnLv += m.bolnLv;
        s.neplOtpLv += m.neplOtpLv;
        s.dod += m.dod;
        s.osigVnos += m.osigVnos;
        s.brutnoLv += m.brutnoLv;
        s.netnoLv += m.netnoLv;
    }
    // Money sums are rounded once after all months are added, not month by month.
    for (double* v : {&s.btvFrz, &s.bolnLv, &s.neplOtpLv, &s.dod, &s.osigVnos, &s.brutnoLv, &s.netnoLv})
        *v = roundMoney(*v);
    t.srDnBrut = ratio(s.brutnoLv, s.rabDni);
    // The percentage is applied to the unrounded average: 1000.00 over 20 days at 80 percent gives
    // 50 * 80 / 100 = 40.00. It stays empty when there is no percentage or no working days.
    if (s.rabDni > 0 && procentBoln)
        t.srDnBrutProc = roundMoney(s.brutnoLv / s.rabDni * *procentBoln / 100.0);
    t.srDnNetn = ratio(s.netnoLv, s.otrDni);
    // Unlike a month's benefit average, this one is given whenever there are sick days, even when
    // the benefit sum is 0.
    t.sDnObezstBoln = ratio(s.bolnLv, s.bolnDni);
    return t;
}

} // namespace kolv::worktime
