#pragma once
// The stored schedules (GRAFIKSMENI): generating a period into them and reading them back.
#include "worktime/form76.h"
#include "worktime/schedule.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace kolv::worktime {

// "D1, D2, ..., D31" and the named parameters ":D1, ..., :D31" / "D1 = :D1, ..." of a day row.
QString dayColumnList(const QString& prefix = {});

// The working-time regimes and the shifts, in code order, for the schedule pickers.
struct RegimeRow {
    int numRabvr = 0;
    QString name;
    QString hours; // RABVR_CHAS as stored
    QString smennost;
};
struct ShiftRow {
    int numSmiana = 0;
    QString name;
};
bool loadRegimes(QSqlDatabase db, QList<RegimeRow>* rows, QString* error);
bool loadShifts(QSqlDatabase db, QList<ShiftRow>* rows, QString* error);

// Runs Q, a prepared select of AUTONUM, GGGGMM and the day columns, into ROWS.
bool readMonthRows(QSqlQuery& q, QList<MonthRow>* rows, QString* error);
QString dayParameterList();
QString daySetList();

// Writes generated months into GRAFIKSMENI: the row of each month, regime and shift is inserted
// when missing, then the generated days are set; the other days keep their codes. One
// transaction: a database error leaves the schedules as they were.
bool storeGeneratedSchedule(QSqlDatabase db, const QList<GeneratedMonth>& months, QString* error);

// The refusal of a schedule period FROM..TO: it must lie within the calendar's months (GODMES)
// and span ten years at most (a database whose calendar is still empty has only that bound).
// Empty when the period may be generated.
QString schedulePeriodRefusal(QSqlDatabase db, const QDate& from, const QDate& to);

// Generates the schedule of a regime and shift from FROM to TO (see generateSchedule) and stores
// it; a period schedulePeriodRefusal refuses is not generated. *MONTHS (optional) receives the
// number of month rows written; 0 when the regime or shift has no schedule.
bool generateScheduleInto(QSqlDatabase db, int numRabvr, int numSmiana, int startPosition, const QDate& from,
                          const QDate& to, int* months, QString* error);

// Every month of the schedule of a regime and shift as VIEWGRAFIKSMENI reads it (regime 11 from
// the rows of regime 0, weekday regimes from shift 0), ordered by month; only the months from
// FROM_MONTH to TO_MONTH when given.
bool loadSchedule(QSqlDatabase db, int numRabvr, int numSmiana, QList<MonthRow>* rows, QString* error,
                  const QString& fromMonth = {}, const QString& toMonth = {});

// The schedule rows of one regime and shift (VIEWGRAFIKSMENI, every column).
bool execRegimeSchedule(QSqlQuery& q, int numRabvr, int numSmiana, QString* error);

// The stored schedules of the months FROM..TO (GGGGMM) whose regime and shift lie in the ranges
// (VIEWGRAFIK, every column): what the schedules page lists and the command line prints.
struct StoredSchedulesFilter {
    QString from, to;
    int regimeFrom = 0, regimeTo = 100;
    int shiftFrom = 0, shiftTo = 100;
};
bool execStoredSchedules(QSqlQuery& q, const StoredSchedulesFilter& f, QString* error);

} // namespace kolv::worktime
