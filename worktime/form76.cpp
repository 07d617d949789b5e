/*
 * Computes Form 76 day codes in memory, with no database access: which months and days a person's
 * employment covers, the sheets built from a schedule, and edits of a sheet over a date period.
 * The three period edits share forEachDay. It walks each date, finds the sheet of the date's month
 * and, when given, the schedule row, lets a small lambda decide and apply the change, and collects
 * each changed month once. Callers load rows keyed by month, call an edit, then write back only
 * the months it returns.
 */
#include "worktime/form76.h"

#include "core/dates.h"

namespace kolv::worktime {

// Both bounds are inclusive, so kFirstAbsenceCode and kLastAbsenceCode are themselves absences.
bool isAbsenceCode(int code) {
    return code >= kFirstAbsenceCode && code <= kLastAbsenceCode;
}

bool periodsOverlap(const QDate& n, const QDate& k, const QDate& from, const QDate& to) {
    const auto within = [&](const QDate& d) { return d >= n && d <= k; };
    // The third test catches a stored period lying strictly inside the new one, where neither new
    // endpoint falls in N..K. Stored 5..10 against new 1..20 fails both endpoint tests, then 5 > 1
    // and 10 < 20 gives true.
    return within(from) || within(to) || (n > from && k < to);
}

bool worksInMonth(const QString& ggggmm, const QDate& hired, const QDate& terminated) {
    const QDate start = monthStart(ggggmm);
    // An unreadable month key counts as no work in it.
    if (!start.isValid())
        return false;
    // Termination is exclusive: a person terminated on the month's first day has no day in it,
    // since terminated > start fails.
    return (!hired.isValid() || hired <= monthEnd(ggggmm)) && (!terminated.isValid() || terminated > start);
}

std::optional<DayCodes> personMonthDays(const QString& ggggmm, const DayCodes& schedule, const QDate& hired,
                                        const QDate& terminated) {
    if (!worksInMonth(ggggmm, hired, terminated))
        return std::nullopt;
    const QDate start = monthStart(ggggmm);
    // Value-initialised, so days the loop skips and indices past the month's length stay 0; in a
    // 30-day month index 30 stays 0.
    DayCodes days{};
    const int n = start.daysInMonth();
    for (int i = 0; i < n; ++i) {
        const QDate d = start.addDays(i);
        // Hired on the 10th skips indices 0..8; terminated on the 20th skips index 19 on, as the
        // termination day itself is not worked.
        if ((hired.isValid() && d < hired) || (terminated.isValid() && d >= terminated))
            continue;
        days[size_t(i)] = schedule[size_t(i)];
    }
    return days;
}

QList<MonthRow> sheetsFromSchedule(const QList<MonthRow>& schedule, const QDate& hired,
                                   const QDate& terminated) {
    QList<MonthRow> out;
    if (schedule.isEmpty())
        return out;
    // hireMonth is used only when HIRED is valid, because each use below tests that first.
    const QString hireMonth = monthKey(hired);
    for (const MonthRow& s : schedule) {
        // From the hiring month when it lies within the schedule, else from its first month.
        if (hired.isValid() && hireMonth >= schedule.first().ggggmm && s.ggggmm < hireMonth)
            continue;
        // Only the hiring month gets HIRED; later months pass a null date and start on day 1. When
        // hiring falls before the first schedule month, no month matches and every month starts
        // full.
        const QDate from = hired.isValid() && s.ggggmm == hireMonth ? hired : QDate();
        const auto days = personMonthDays(s.ggggmm, s.days, from, terminated);
        // A month wholly after termination gives no row.
        if (!days)
            continue;
        // Autonum 0: the row is new and has no stored key yet.
        out.append(MonthRow{s.ggggmm, *days, 0});
    }
    return out;
}

namespace {

// Calls FN(row, dayIndex, scheduleRow-or-null) for every date FROM..TO whose month has a sheet.
template <typename Fn>
QStringList forEachDay(MonthRows& sheets, const MonthRows* schedule, const QDate& from, const QDate& to,
                       Fn fn) {
    QStringList changed;
    // A null date walks nothing; FROM after TO also walks nothing, as the loop ends at once.
    if (!from.isValid() || !to.isValid())
        return changed;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const QString month = monthKey(d);
        auto it = sheets.find(month);
        if (it == sheets.end())
            continue;
        const MonthRow* s = nullptr;
        // With a schedule, a date whose month has no schedule row is skipped even when a sheet
        // exists; without one, the lambda gets planned 0.
        if (schedule) {
            auto sit = schedule->constFind(month);
            if (sit == schedule->constEnd())
                continue;
            s = &sit.value();
        }
        const size_t i = size_t(d.day() - 1);
        // Dates ascend, so months enter CHANGED in ascending order, each once however many of its
        // days change.
        if (fn(it.value().days[i], s ? s->days[i] : 0) && !changed.contains(month))
            changed.append(month);
    }
    return changed;
}

} // namespace

QStringList markPeriod(MonthRows& sheets, const QDate& from, const QDate& to, int code) {
    return forEachDay(sheets, nullptr, from, to, [code](int& day, int) {
        // A rest day is kept, and a day already holding CODE does not count as a change, so
        // marking the same period twice returns no months the second time.
        if (day == kCodeRestDay || day == code)
            return false;
        day = code;
        return true;
    });
}

QStringList restorePeriod(MonthRows& sheets, const MonthRows& schedule, const QDate& from, const QDate& to) {
    return forEachDay(sheets, &schedule, from, to, [](int& day, int planned) {
        // Only absence codes go back to the plan; a day already equal to the plan stays and is not
        // reported.
        if (!isAbsenceCode(day) || day == planned)
            return false;
        day = planned;
        return true;
    });
}

QStringList overlaySchedule(MonthRows& sheets, const MonthRows& schedule, const QDate& from,
                            const QDate& to) {
    return forEachDay(sheets, &schedule, from, to, [](int& day, int planned) {
        if (day == planned)
            return false;
        day = planned;
        return true;
    });
}

TerminationReset terminationReset(const QDate& terminated) {
    // No termination gives an empty month, which callers take as nothing to clear.
    if (!terminated.isValid())
        return {};
    return {monthKey(terminated), terminated.day()};
}

void addDepartmentTotals(QList<QVariantMap>* rows) {
    static const char* const columns[] = {"OTRDNI", "OTPPL", "OTPNPL", "BOLN", "MAICH", "SAMOOTL"};
    QVariantMap totals;
    for (const char* c : columns) {
        double sum = 0;
        for (const QVariantMap& r : std::as_const(*rows))
            sum += r.value(QString::fromLatin1(c)).toDouble();
        totals.insert(QStringLiteral("TOT_") + QString::fromLatin1(c), sum);
    }
    // Every row gets the same totals, summed over the whole list; an empty list gets nothing.
    for (int i = 0; i < rows->size(); ++i) {
        (*rows)[i].insert(QStringLiteral("NUMRED"), i + 1);
        (*rows)[i].insert(totals);
    }
}

} // namespace kolv::worktime
