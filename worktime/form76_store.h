#pragma once
// The Form 76 sheets (FORMA76): creation from the schedules for a person and for a company,
// single days, laying another schedule over a period, clearing after termination, and the
// marking and restoring of absence periods that leave and sick leave call.
#include "worktime/form76.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>

namespace kolv::worktime {

// What the sheets need of a person's contract (PERSONAL).
struct PersonWorkTime {
    int shifyr = 0;
    int numFirma = 0;
    int numRabvr = 0;
    int numSmiana = 0;
    QDate hired;      // DOG_DATESKL
    QDate terminated; // UVO_DATE
};
// False with an empty *error when the person does not exist.
bool loadPersonWorkTime(QSqlDatabase db, int shifyr, PersonWorkTime* out, QString* error);

// The person's sheets in the company, ordered by month (all months when the range is empty).
bool loadSheets(QSqlDatabase db, int firm, int shifyr, QList<MonthRow>* rows, QString* error,
                const QString& fromMonth = {}, const QString& toMonth = {});

// Rewrites all 31 days of a sheet by its AUTONUM.
bool writeSheetDays(QSqlDatabase db, int autonum, const DayCodes& days, QString* error);
// Sets day DAY (1..31) of a sheet to CODE and rewrites the row whole.
bool setSheetDay(QSqlDatabase db, int autonum, int day, int code, QString* error);
// The warning of a changed sheet (by its AUTONUM) whose month is locked with the person's payroll
// stored (personnel::lockedPayrollWarning); empty otherwise.
QString lockedSheetWarning(QSqlDatabase db, int autonum);

// Creating a person's sheets from the schedule of the person's own regime and shift.
enum class CreateOutcome {
    Created,
    HasSheets,  // the person already has a sheet: nothing is created
    NoSchedule, // the schedule has no month (or no month the person works in)
    Error,
};
// All sheets from the schedule (see sheetsFromSchedule) in one transaction. *CREATED (optional)
// receives the number of sheets inserted.
CreateOutcome createPersonSheets(QSqlDatabase db, int firm, int shifyr, int* created, QString* error);

// Creating the sheets of a month for the persons of a company (or one person of it).
struct MonthCreation {
    int created = 0;
    int existing = 0;          // already had a sheet of the month: left as it is
    int notWorking = 0;        // not employed on any day of the month
    int noSchedule = 0;        // the regime and shift have no schedule of the month
    QList<int> createdPersons; // SHIFYR of each sheet created
};
// Every person of company FIRM (or only ONLY_SHIFYR when > 0) employed in the month gets the
// month's sheet from the schedule of the person's regime and shift; days before the hiring day and
// from the termination day on stay 0. One transaction.
bool createMonthSheets(QSqlDatabase db, int firm, const QString& ggggmm, int onlyShifyr,
                       MonthCreation* result, QString* error);

// Deletes the person's sheet of the month in the company.
bool deleteSheet(QSqlDatabase db, int firm, int shifyr, const QString& ggggmm, QString* error);

// Clears the person's sheets after termination on TERMINATED: the months after its month are
// deleted and the days of its month from the termination day on are emptied (null). One
// transaction.
bool clearAfterTermination(QSqlDatabase db, int firm, int shifyr, const QDate& terminated, QString* error);

// Whether a leave (OTP_G) or sick-leave (BOLN_G) record of the person overlaps FROM..TO.
bool hasAbsenceOverlapping(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to, bool* overlaps,
                           QString* error);

// Lays the schedule of regime NUM_RABVR and shift NUM_SMIANA over the person's sheets from FROM
// to TO. Refused (HasAbsence) when a leave or sick leave of the person overlaps the period.
enum class OverlayOutcome { Done, HasAbsence, Error };
OverlayOutcome layScheduleOver(QSqlDatabase db, int firm, int shifyr, int numRabvr, int numSmiana,
                               const QDate& from, const QDate& to, QString* error);

// Prepares and runs FORMA76REKAPIT on Q for company FIRM and the month of GGGGMM (its previous
// month and that month's days are derived) for the persons SHIFYR_FROM..SHIFYR_TO, ready for
// next(); every column of the summary.
bool execMonthSummary(QSqlQuery& q, int firm, const QString& ggggmm, int shifyrFrom, int shifyrTo,
                      QString* error);

// Prepares and runs FORMA76_CEH_ZV on Q: the sheet of department NUMCEH, units ZVENO_FROM..ZVENO_TO.
bool execDepartmentSheet(QSqlQuery& q, int firm, const QString& ggggmm, int numCeh, int zvenoFrom,
                         int zvenoTo, QString* error);

// ---- The interface of leave and sick leave ------------------------------------------------
// Both run NO transaction of their own: call them inside the transaction that writes the
// absence record (db.transaction() ... db.commit()), so that the record and the marks stand or
// fall together; outside a transaction each statement is committed on its own. Only the
// person's sheets in company FIRM of the months FROM..TO are read and rewritten (all 31 days by
// AUTONUM); dates whose month has no sheet change nothing. Return false with *error on a
// database error (the caller then rolls back).

// Marks FROM..TO with the absence CODE (12..20): every day of a sheet except rest days (21).
bool markPeriod(QSqlDatabase db, int firm, int shifyr, const QDate& from, const QDate& to, int code,
                QString* error);

// Restores FROM..TO from the schedule of the person's own regime and shift: days holding an
// absence code (12..20) take the schedule's code; hand corrections, holidays and rest days stay.
// Call it with the old period before an absence record is changed and when it is deleted.
bool restorePeriod(QSqlDatabase db, int firm, int shifyr, const QDate& from, const QDate& to, QString* error);

// The person's row the Form 76 editor shows: SHIFYR, names, NUM_RABVR, NUM_SMIANA, DOG_DATESKL,
// UVO_DATE, the regime (RABVR_IME, RABVR_CHAS, SMENNOST), the shift (IME_SMIANA), IME_CEH,
// IME_ZVENO, IME_DLYGNOST. An unknown person gives an empty record.
bool loadF76Person(QSqlDatabase db, int shifyr, QSqlRecord* out, QString* error);

// The person's sheets of every month (FORMA76, every column) in month order.
bool execPersonSheets(QSqlQuery& q, int firm, int shifyr, QString* error);

// The Form 76 marks the clerk may set by hand (TIP_F76.F76NIVOUSER = 1), by mark.
struct F76Mark {
    int code = 0; // NUM_F76
    QString mark; // TEXT_F76
    QString text; // TEXTFULL_F76
};
bool loadUserMarks(QSqlDatabase db, QList<F76Mark>* out, QString* error);

// The texts of the Form 76 day codes (TIP_F76: NUM_F76 -> TEXT_F76), shown as the tool tips of
// the day cells.
bool loadDayMarks(const QSqlDatabase& db, QHash<int, QString>* out, QString* error);

} // namespace kolv::worktime
