#pragma once
// Shift schedules: which Form 76 day codes a working-time regime and a shift give each day.
// Plain computations over dates; the store writes their result into GRAFIKSMENI.
#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace kolv::worktime {

inline constexpr int kMonthDays = 31;

// The 31 day codes of a month row (D1..D31); 0 = nothing recorded.
using DayCodes = std::array<int, kMonthDays>;

// Form 76 day codes the schedules and sheets write or test.
inline constexpr int kCodeRestDay = 21;
inline constexpr int kCodeDayShift = 22;
inline constexpr int kCodeNightShift = 23;
inline constexpr int kCodeHoliday = 24;
inline constexpr int kFirstAbsenceCode = 12;
inline constexpr int kLastAbsenceCode = 20;

enum class SchedulePattern {
    None,     // nothing is generated (regimes 4, 6, 7, above 15)
    Weekdays, // one code Monday to Friday, 21 on Saturday and Sunday
    Cycle14,  // the 14-day rotating cycle
    Cycle16,  // the 16-day rotating cycle
};

struct RegimeSchedule {
    SchedulePattern pattern = SchedulePattern::None;
    int weekdayCode = 0;  // Weekdays only
    int storedRegime = 0; // NUM_RABVR of the stored rows (regime 11 shares the rows of regime 0)
    int shifts = 0;       // cycle regimes: shifts 1..shifts are generated
};

RegimeSchedule regimeSchedule(int numRabvr);

// The page "Графици": positions are typed for the cycle regimes (disabled for 0, 3, 4, 6-11),
// and the generate button is enabled for 0-3, 5 and 8-15.
bool schedulePositionsEnabled(int numRabvr);
bool scheduleCanBeGenerated(int numRabvr);

// Length of a cycle (14 or 16; 0 for no cycle) and its code at POSITION 1..length (0 outside).
int cycleLength(SchedulePattern pattern);
int cycleCode(SchedulePattern pattern, int position);

// Row under which the schedule of a regime and shift is stored: weekday regimes under shift 0,
// regime 11 under regime 0. {-1, -1} when the regime has no schedule.
struct ScheduleKey {
    int numRabvr = -1;
    int numSmiana = -1;
    bool operator==(const ScheduleKey&) const = default;
};
ScheduleKey scheduleKey(int numRabvr, int numSmiana);

// The start position a shift takes when none is typed: the shifts are spread evenly over the
// cycle (14-day, two shifts: 1 and 8; 16-day, four shifts: 1, 5, 9, 13).
int defaultStartPosition(int numRabvr, int numSmiana);

// One generated month: the stored row's key and the codes of the generated days; the other days
// of the row keep what they hold.
struct GeneratedMonth {
    QString ggggmm;
    ScheduleKey key;
    std::array<bool, kMonthDays> set{};
    DayCodes days{};
};

// Generates the schedule of REGIME and SHIFT from FROM to TO inclusive. Weekday regimes ignore
// the shift and the position. Cycle regimes start at START_POSITION on FROM: a position within
// the cycle gives that position's code, 0 or one beyond the cycle repeats the previous day's code
// (0 on the first day); after each day the position moves on, from the cycle's last position (or
// beyond) back to 1. Nothing is generated for a regime without a schedule, a shift the regime
// has not, or an empty period. Months in order.
QList<GeneratedMonth> generateSchedule(int numRabvr, int numSmiana, int startPosition, const QDate& from,
                                       const QDate& to);

} // namespace kolv::worktime
