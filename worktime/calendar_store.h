#pragma once
// The calendar's tables: months (GODMES) and their marked days (NAC_PRAZNIK), the names of the
// Form 76 day kinds, and the push of a marked day into the schedules and Form 76 sheets.
#include "worktime/calendar.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace kolv::worktime {

// A NAC_PRAZNIK row with the full name of its kind (TEXTFULL_F76; empty for an unknown kind).
struct CalendarHoliday {
    int day = 0;
    int kind = 0;
    QString kindText;
};

// A GODMES row; the columns the clerk may leave empty are optional.
struct CalendarMonth {
    QString ggggmm;
    QString ggggmm1;
    QString godmesime;
    std::optional<int> dniMes, normvr, normvrChasa, lockUp, godDanDane;
    QList<CalendarHoliday> holidays; // in table order
};

// The months GGGGMM of YEAR in month order, each with its marked days in table order.
bool loadCalendarYear(QSqlDatabase db, int year, QList<CalendarMonth>* months, QString* error);

// The marked days of month GGGGMM in table order, as the colouring takes them.
bool loadMonthHolidays(QSqlDatabase db, const QString& ggggmm, QList<HolidayRow>* rows, QString* error);

// NUM_F76 -> TEXTFULL_F76 of every Form 76 day kind.
bool loadDayKindNames(QSqlDatabase db, QHash<int, QString>* names, QString* error);

// UPDATEF76_NACPRAZN in a transaction of its own: day DAY of the month's schedules and of the
// month's Form 76 sheets of the persons on the regular shift becomes KIND. Rolled back on error.
bool pushHolidayToForm76(QSqlDatabase db, const QString& ggggmm, int day, int kind, QString* error);

// The months of the calendar (GODMES) in order, with their names.
struct MonthName {
    QString ggggmm;
    QString name; // GODMESIME
};
bool loadMonthNames(QSqlDatabase db, QList<MonthName>* out, QString* error);

} // namespace kolv::worktime
