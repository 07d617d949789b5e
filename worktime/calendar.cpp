/*
 * Colours a month's day grid from its key and holiday rows, and names its quarter. colourMonth and
 * proposeMonthNorm both go through dayColours, so the proposed norm counts exactly the days the
 * grid shows in the window colour.
 */
#include "worktime/calendar.h"

#include "core/dates.h"

namespace kolv::worktime {

namespace {

bool isWeekend(const QDate& d) {
    // Qt numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend.
    return d.dayOfWeek() >= Qt::Saturday;
}

// The colour of each day 1..days of the month: weekdays and weekends, then the holiday rows
// in their order. Index 0 is day 1.
MonthColumns dayColours(const QDate& start, const QList<HolidayRow>& holidays) {
    MonthColumns cols{};
    const int days = start.daysInMonth();
    for (int day = 1; day <= days; ++day) {
        cols[day - 1].caption = QString::number(day);
        cols[day - 1].colour = isWeekend(start.addDays(day - 1)) ? DayColour::Weekend : DayColour::Window;
    }
    for (const HolidayRow& h : holidays) {
        // A row for day 31 of a 30-day month, or for day 0, is skipped.
        if (h.day < 1 || h.day > days)
            continue;
        switch (h.kind) {
        case kKindWorkingDay:
            cols[h.day - 1].colour = DayColour::Window;
            break;
        case kKindRestDay:
            cols[h.day - 1].colour = DayColour::Weekend;
            break;
        case kKindHoliday:
            cols[h.day - 1].colour = DayColour::Holiday;
            break;
        default:
            break;
        }
    }
    return cols;
}

} // namespace

bool isCalendarKind(int kind) {
    return kind == kKindWorkingDay || kind == kKindRestDay || kind == kKindHoliday;
}

MonthColumns colourMonth(const QString& ggggmm, const QList<HolidayRow>& holidays) {
    const QDate start = monthStart(ggggmm);
    if (!start.isValid())
        return MonthColumns{};
    return dayColours(start, holidays);
}

QString quarterName(const QString& ggggmm) {
    if (!isValidMonthKey(ggggmm))
        return {};
    static const char16_t* const names[] = {u"първо", u"второ", u"трето", u"четвърто"};
    const int month = ggggmm.mid(4, 2).toInt();
    // Month 05 gives (5 - 1) / 3 = 1, "второ"; month 12 gives 3, "четвърто".
    return QString::fromUtf16(names[(month - 1) / 3]);
}

MonthNorm proposeMonthNorm(const QString& ggggmm, const QList<HolidayRow>& holidays) {
    const QDate start = monthStart(ggggmm);
    if (!start.isValid())
        return {};
    // A day is worked exactly when its column keeps the window colour.
    MonthNorm norm;
    for (const DayColumn& c : dayColours(start, holidays))
        if (!c.caption.isEmpty() && c.colour == DayColour::Window)
            ++norm.days;
    // A month of 22 weekdays with one kind-24 row on a Tuesday gives 21 days and 168 hours.
    norm.hours = norm.days * kHoursPerNormDay;
    return norm;
}

} // namespace kolv::worktime
