#pragma once
// The calendar's rules: colouring of a Form 76 day grid, quarter names, the proposal of a
// month's norm. Plain computations over a month key and the month's holiday rows.
#include <QList>
#include <QString>

#include <array>

namespace kolv::worktime {

// Day kinds of NAC_PRAZNIK (Form 76 day codes) the calendar acts on.
inline constexpr int kKindWorkingDay = 3; // a working day, e.g. a Saturday worked instead of a bridge day
inline constexpr int kKindRestDay = 21;   // a rest day, e.g. a bridge day off
inline constexpr int kKindHoliday = 24;   // an official holiday

// Only these three kinds colour a grid and are pushed into schedules and Form 76.
bool isCalendarKind(int kind);

// One NAC_PRAZNIK row: day of the month and its kind.
struct HolidayRow {
    int day = 0;
    int kind = 0;
    bool operator==(const HolidayRow&) const = default;
};

enum class DayColour {
    Window,  // an ordinary working day
    Weekend, // Saturday, Sunday or a rest day: the light 3-D colour
    Holiday, // an official holiday: money-green
};

// A day column of a Form 76 grid: the day number as caption (empty past the month's end).
struct DayColumn {
    QString caption;
    DayColour colour = DayColour::Window;
    bool operator==(const DayColumn&) const = default;
};

inline constexpr int kDayColumns = 31;
using MonthColumns = std::array<DayColumn, kDayColumns>;

// The 31 day columns for month GGGGMM: days 1..end captioned, Saturdays and Sundays in the
// weekend colour, then each holiday row in the order given (table order) sets its day's colour:
// kind 3 window, 21 weekend, 24 holiday; a later row wins. Rows of other kinds, and days outside
// the month, change nothing. An invalid key gives 31 empty window-coloured columns.
MonthColumns colourMonth(const QString& ggggmm, const QList<HolidayRow>& holidays);

// "първо", "второ", "трето", "четвърто" for months 01-03, 04-06, 07-09, 10-12 of any year;
// empty for a key that is not a month.
QString quarterName(const QString& ggggmm);

// Proposed norm of a month: the working days (Monday to Friday, less the weekdays marked as
// rest day or holiday, plus the weekend days marked as working day; a later row for the same
// day wins) and 8 hours for each.
struct MonthNorm {
    int days = 0;
    int hours = 0;
    bool operator==(const MonthNorm&) const = default;
};
inline constexpr int kHoursPerNormDay = 8;
MonthNorm proposeMonthNorm(const QString& ggggmm, const QList<HolidayRow>& holidays);

} // namespace kolv::worktime
