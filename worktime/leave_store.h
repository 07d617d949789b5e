#pragma once
// Leave in the database: the leave archive (OTP_G) with its Form 76 marks, the booked days
// (OTP_P) against the entitlement (OTP_STARI, OTP_UCH), and the compensations at termination
// (OBEZST_OTP_ZAPL). Every save and every delete of a leave is one transaction: the old period
// restored, the row and its day rows written, the new period marked; a refusal or an error
// leaves the records and Form 76 as they were.
#include "personnel/code_lists.h"
#include "worktime/leave.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace kolv::worktime {

// A row of OTP_G.
struct LeaveRow {
    int autonum = 0; // 0: a new leave
    int shifyr = 0;
    QDate from; // N_DATA_OTP
    QDate to;   // K_DATA_OTP
    int days = 0;
    int kind = 0;      // NVID_OTP
    QVariant kt;       // KT_OTP
    QString zapNum;    // ZAP_NUM
    QDate zapDate;     // ZAP_DATE
    QVariant molbaNum; // MOLBA_NUM
    QDate molbaDate;   // MOLBA_DATE
};

// The result of a save or delete: stored, refused with the clerk's message (nothing written), or
// a database error (rolled back).
enum class StoreOutcome { Done, Refused, Error };
struct StoreResult {
    StoreOutcome outcome = StoreOutcome::Done;
    QString message;      // the refusal text, or the database error
    int autonum = 0;      // the row saved
    QString warning = {}; // saved, but the clerk should know (a locked month's stored payroll)
    bool ok() const { return outcome == StoreOutcome::Done; }
};

// Whether a sick leave of the person, older certificate (BOLN_G) or institute's document
// (BOLN2007), overlaps FROM..TO; and whether a leave (OTP_G) does.
bool sickLeaveOverlaps(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to, bool* overlaps,
                       QString* error);
bool leaveOverlaps(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to, bool* overlaps,
                   QString* error);

bool loadLeave(QSqlDatabase db, int autonum, LeaveRow* out, QString* error);

// Saves ROW (a new leave when its autonum is 0) for company FIRM's Form 76: refused when a sick
// leave overlaps or the period is wrong; an edit restores the stored period from the schedule
// and moves the booked rows with a changed first day; the new period is marked with the kind's
// code (kinds without a code mark nothing).
StoreResult saveLeave(QSqlDatabase db, int firm, const LeaveRow& row);

// Deletes the leave AUTONUM: its period restored, its booked rows (OTP_P) and the row deleted.
StoreResult deleteLeave(QSqlDatabase db, int firm, int autonum);

// "Запис и актуализация" for the leave of person SHIFYR starting on LEAVE_FROM: the annual half
// from OTP_STARI, the study half from OTP_UCH, each its own transaction (a refusal of one does not
// stop the other): the year's DNI decreased and an OTP_P row appended.
struct BookingResult {
    BookingOutcome annual = BookingOutcome::Skipped;
    BookingOutcome study = BookingOutcome::Skipped;
};
bool bookEntitlement(QSqlDatabase db, int shifyr, const QDate& leaveFrom, const BookingRequest& annual,
                     const BookingRequest& study, BookingResult* result, QString* error);

// The person's leaves for lists: every column of OTP_G with the kind's name IMEOTPUSK, by first day.
bool execLeaveList(QSqlQuery& q, int shifyr, QString* error);

// The leaves' days for the counters.
bool loadLeaveDays(QSqlDatabase db, int shifyr, QList<LeaveDays>* out, QString* error);

// A compensation at termination (OBEZST_OTP_ZAPL).
struct CompensationRow {
    int autonum = 0;
    int shifyr = 0;
    QString ggggmm;
    QVariant kodKt;
    int vidObezst = 0;
    QVariant vidOblagDane;
    QVariant zaplBr; // OBEZ_ZAPL_BR: kinds 3 and above
    QVariant otpDni; // OBEZ_OTP_DNI: kinds below 3
    QVariant otpGod; // OBEZ_OTP_GOD: kinds below 3
};
// Saves the row; the fields the kind does not use are stored empty.
StoreResult saveCompensation(QSqlDatabase db, const CompensationRow& row);
bool deleteCompensation(QSqlDatabase db, int autonum, QString* error);

// The code lists the leave and sick-leave editors offer: the program's one code-list store.
using kolv::CodeList;
using kolv::CodeName;
using kolv::loadCodeList;

} // namespace kolv::worktime
