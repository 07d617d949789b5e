#pragma once
// Form 76 sheets: a person's month rows of day codes built from the schedule, absences marked
// over a period, days restored from the schedule, another schedule laid over a period, clearing
// after termination. Plain computations; the store reads and writes FORMA76.
#include "worktime/schedule.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kolv::worktime {

// Codes 12..20 are absences: restoring from the schedule replaces exactly these.
bool isAbsenceCode(int code);

// A stored period from N to K overlaps the period FROM..TO when FROM or TO lies within N..K, or
// the new period encloses the stored one. Both periods are closed.
bool periodsOverlap(const QDate& n, const QDate& k, const QDate& from, const QDate& to);

// A month row: of a schedule (GRAFIKSMENI) or of a person's sheet (FORMA76, with its key).
struct MonthRow {
    QString ggggmm;
    DayCodes days{};
    int autonum = 0;
    bool operator==(const MonthRow&) const = default;
};

// Rows by month key.
using MonthRows = QMap<QString, MonthRow>;

// Day codes of a schedule row for a person employed from HIRED (null: from before the month) up
// to TERMINATED (null: still employed): the days before the hiring day, from the termination day
// on and past the month's end are 0. Empty when the person has no day to record in the month.
std::optional<DayCodes> personMonthDays(const QString& ggggmm, const DayCodes& schedule, const QDate& hired,
                                        const QDate& terminated);

// Whether a person employed from HIRED to TERMINATED (either may be null) has a day to record in
// month GGGGMM: hired by the month's end and not terminated on or before its first day.
bool worksInMonth(const QString& ggggmm, const QDate& hired, const QDate& terminated);

// The sheets created from a schedule (months ascending) for a person: from the month of HIRED
// when that is not before the first schedule month (days before the hiring day 0), otherwise
// from the first schedule month, to the last schedule month; months wholly after termination
// are left out and the days from the termination day on are 0.
QList<MonthRow> sheetsFromSchedule(const QList<MonthRow>& schedule, const QDate& hired,
                                   const QDate& terminated);

// Marks FROM..TO with CODE in the sheets: every day of a month that has a sheet, unless the day
// holds a rest day (21). Returns the months whose rows changed. Dates of months without a sheet
// change nothing.
QStringList markPeriod(MonthRows& sheets, const QDate& from, const QDate& to, int code);

// Restores FROM..TO from the schedule: a day holding an absence code (12..20) takes the
// schedule's code of that day; every other code stays. Dates without a sheet or a schedule month
// change nothing. Returns the months whose rows changed.
QStringList restorePeriod(MonthRows& sheets, const MonthRows& schedule, const QDate& from, const QDate& to);

// Lays the schedule over FROM..TO: each day of a month with both a sheet and a schedule row takes
// the schedule's code. Returns the months whose rows changed.
QStringList overlaySchedule(MonthRows& sheets, const MonthRows& schedule, const QDate& from, const QDate& to);

// After termination on TERMINATED: the months after its month go; in its month the days from
// the termination day on become empty.
struct TerminationReset {
    QString month;    // the termination month
    int firstDay = 0; // first emptied day
};
TerminationReset terminationReset(const QDate& terminated);

// The rows of a department sheet as the print reads them: NUMRED 1..n in the list's order and,
// on every row, the totals TOT_OTRDNI, TOT_OTPPL, TOT_OTPNPL, TOT_BOLN, TOT_MAICH, TOT_SAMOOTL.
// The department window and the company's Form 76 print both number and total with it.
void addDepartmentTotals(QList<QVariantMap>* rows);

} // namespace kolv::worktime
