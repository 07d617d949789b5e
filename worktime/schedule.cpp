/*
 * Maps each working-time regime number to a day-code pattern, then turns a regime, a shift and a
 * start position into month rows of day codes. regimeSchedule is the one table the other functions
 * consult. scheduleKey, defaultStartPosition and generateSchedule all take the pattern, the stored
 * regime and the shift count from it, while cycleLength and cycleCode describe the rotating
 * patterns. generateSchedule walks the period one day at a time, so the start position decides
 * where in the cycle the first day falls. The result is plain data, with no database access.
 */
#include "worktime/schedule.h"

#include "core/dates.h"

namespace kolv::worktime {

// Weekday regimes carry their own weekday code. Regimes 0 and 11 are both stored under 0, and
// every other weekday regime is stored under its own number. Cycle regimes have 2, 3 or 4 shifts.
// Any number not listed gets the default, pattern None, and scheduleKey turns that into {-1, -1}.
RegimeSchedule regimeSchedule(int numRabvr) {
    switch (numRabvr) {
    case 0:
    case 11:
        return {SchedulePattern::Weekdays, 3, 0, 0};
    case 3:
        return {SchedulePattern::Weekdays, 2, 3, 0};
    case 8:
        return {SchedulePattern::Weekdays, 1, 8, 0};
    case 9:
        return {SchedulePattern::Weekdays, 25, 9, 0};
    case 10:
        return {SchedulePattern::Weekdays, 26, 10, 0};
    case 12:
        return {SchedulePattern::Weekdays, 27, 12, 0};
    case 13:
        return {SchedulePattern::Weekdays, 28, 13, 0};
    case 14:
        return {SchedulePattern::Weekdays, 29, 14, 0};
    case 15:
        return {SchedulePattern::Weekdays, 30, 15, 0};
    case 1:
        return {SchedulePattern::Cycle14, 0, 1, 2};
    case 5:
        return {SchedulePattern::Cycle14, 0, 5, 3};
    case 2:
        return {SchedulePattern::Cycle16, 0, 2, 4};
    default:
        return {};
    }
}

// True for every number not excluded here. That includes the cycle regimes 1, 2 and 5, all numbers
// from 12 up, and negative numbers.
bool schedulePositionsEnabled(int numRabvr) {
    return !(numRabvr == 0 || numRabvr == 3 || numRabvr == 4 || (numRabvr >= 6 && numRabvr <= 11));
}

bool scheduleCanBeGenerated(int numRabvr) {
    return regimeSchedule(numRabvr).pattern != SchedulePattern::None;
}

int cycleLength(SchedulePattern pattern) {
    switch (pattern) {
    case SchedulePattern::Cycle14:
        return 14;
    case SchedulePattern::Cycle16:
        return 16;
    default:
        return 0;
    }
}

// Positions outside 1..length give 0, and a pattern with no cycle has length 0, so it always gives
// 0. For example, Cycle14 position 9 falls in 8-12 and gives kCodeNightShift, while Cycle16
// position 7 falls in 6-9 and gives 7.
int cycleCode(SchedulePattern pattern, int position) {
    if (position < 1 || position > cycleLength(pattern))
        return 0;
    if (pattern == SchedulePattern::Cycle14) {
        // 1-5 day shift, 6-7 rest, 8-12 night shift, 13-14 rest
        if (position <= 5)
            return kCodeDayShift;
        if (position <= 7)
            return kCodeRestDay;
        if (position <= 12)
            return kCodeNightShift;
        return kCodeRestDay;
    }
    // 1-4 day shift, 5 rest, 6-9 second shift, 10-11 rest, 12-15 night shift, 16 rest
    if (position <= 4)
        return kCodeDayShift;
    if (position == 5)
        return kCodeRestDay;
    if (position <= 9)
        return 7;
    if (position <= 11)
        return kCodeRestDay;
    if (position <= 15)
        return kCodeNightShift;
    return kCodeRestDay;
}

// Weekday regimes ignore the shift and store under shift 0. Cycle regimes accept only shifts
// 1..shifts. For example, regime 5 has 3 shifts, so shift 4 gives {-1, -1}.
ScheduleKey scheduleKey(int numRabvr, int numSmiana) {
    const RegimeSchedule r = regimeSchedule(numRabvr);
    switch (r.pattern) {
    case SchedulePattern::None:
        return {};
    case SchedulePattern::Weekdays:
        return {r.storedRegime, 0};
    default:
        if (numSmiana < 1 || numSmiana > r.shifts)
            return {};
        return {r.storedRegime, numSmiana};
    }
}

// Integer division spreads the shifts evenly. Regime 2 (16 days, 4 shifts), shift 3: 1 + 2 * 4 =
// 9. Regime 5 (14 days, 3 shifts), shift 3: 1 + 2 * (14 / 3) = 1 + 2 * 4 = 9.
int defaultStartPosition(int numRabvr, int numSmiana) {
    const RegimeSchedule r = regimeSchedule(numRabvr);
    const int length = cycleLength(r.pattern);
    if (length == 0 || numSmiana < 1 || numSmiana > r.shifts)
        return 0;
    return 1 + (numSmiana - 1) * (length / r.shifts);
}

QList<GeneratedMonth> generateSchedule(int numRabvr, int numSmiana, int startPosition, const QDate& from,
                                       const QDate& to) {
    QList<GeneratedMonth> months;
    const RegimeSchedule r = regimeSchedule(numRabvr);
    const ScheduleKey key = scheduleKey(numRabvr, numSmiana);
    // A negative key covers both a regime without a schedule and a shift the regime does not have.
    if (key.numRabvr < 0 || !from.isValid() || !to.isValid() || from > to)
        return months;
    const int length = cycleLength(r.pattern);
    int position = startPosition;
    int previous = 0;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        int code = 0;
        if (r.pattern == SchedulePattern::Weekdays) {
            code = d.dayOfWeek() >= Qt::Saturday ? kCodeRestDay : r.weekdayCode;
        } else {
            // A start of 0 gives 0 on the first day and then moves to 1. A start of 13 in Cycle14
            // gives rest, rest, then the day shift at position 1 on the third day.
            code = position >= 1 && position <= length ? cycleCode(r.pattern, position) : previous;
            position = position >= length ? 1 : position + 1;
        }
        previous = code;
        const QString month = monthKey(d);
        // Days advance in order, so a new entry starts exactly when the month changes and each
        // month appears once.
        if (months.isEmpty() || months.last().ggggmm != month)
            months.append(GeneratedMonth{month, key, {}, {}});
        GeneratedMonth& m = months.last();
        // Days before FROM in the first month and after TO in the last month stay unset, which
        // tells the store to leave them alone.
        m.set[size_t(d.day() - 1)] = true;
        m.days[size_t(d.day() - 1)] = code;
    }
    return months;
}

} // namespace kolv::worktime
