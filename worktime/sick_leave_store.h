#pragma once
// Sick leave in the database: the institute's documents (BOLN2007 with BOLN2007_FIRMA and
// BOLN2007_NOI), the older certificates (BOLN_G with BOLN_P and BOLN_FIRMA) and the sick-pay base
// months (BOLN_BAZA). Every save and delete of a document or certificate is one transaction:
// the old period restored, the row and its day rows written, the new period marked; a refusal
// or an error leaves the records and Form 76 as they were.
#include "worktime/leave_store.h"
#include "worktime/sick_leave.h"

#include <QVariantMap>

namespace kolv::worktime {

// A row of BOLN2007.
struct DocumentRow {
    int autonum = 0; // 0: a new document
    int shifyr = 0;
    QString ggggmm; // payroll month of the document
    QDate from;     // DOK_DATA_OT
    QDate to;       // DOK_DATA_DO
    int days = 0;   // DOK_DNI
    int kind = 0;   // DOK_VID
    int pvKod = 1;  // P_V_BOLN_KOD
    int pored = 0;  // BOLN_PORED as entered (0 is stored for kinds other than 1-7)
    // Further columns by their names (documentColumns()); a column left out keeps its stored
    // value, or its default on a new row. Dates as QDate.
    QVariantMap other;
};
// The further columns of a document that DocumentRow::other may hold.
const QStringList& documentColumns();

bool loadDocument(QSqlDatabase db, int autonum, DocumentRow* out, QString* error);
// The largest running number of company FIRM's documents plus one.
bool proposedDocumentPored(QSqlDatabase db, int firm, int* pored, QString* error);

// Saves ROW for company FIRM (stored as its NUMFIRMA): refused when a leave overlaps or the
// period is wrong; an edit restores the stored period and moves the day rows with a changed
// first day; the new period is marked with the kind's code; a new primary document of a kind
// with the employer's first day gets its BOLN2007_FIRMA row (not for a working owner).
StoreResult saveDocument(QSqlDatabase db, int firm, const DocumentRow& row);
// Deletes the document: its period restored, its BOLN2007_NOI and BOLN2007_FIRMA rows deleted.
StoreResult deleteDocument(QSqlDatabase db, int firm, int autonum);

// A row of BOLN_G.
struct OlderRow {
    int autonum = 0;
    int shifyr = 0;
    QDate from;   // N_DATA_BOLN
    QDate to;     // K_DATA_BOLN
    int days = 0; // DNI_BOLN_OB
    int kind = 0; // VID_BOLN
    int pvKod = 1;
    QString baza; // BAZA_BOLN
    QVariant mkb;
};
bool loadOlder(QSqlDatabase db, int autonum, OlderRow* out, QString* error);

// Saves ROW: refused when a leave overlaps, the base month is missing for a kind that needs one,
// or the dates are wrong; restores and marks as a document does; a new primary certificate of a
// person who is not a working owner gets the employer's first day (BOLN_FIRMA, the kind's
// percentage) while the employer's days of COUNTER_YEAR are fewer than 15.
StoreResult saveOlder(QSqlDatabase db, int firm, const OlderRow& row, int counterYear);
// Deletes the certificate: its period restored, its BOLN_P and BOLN_FIRMA rows deleted.
StoreResult deleteOlder(QSqlDatabase db, int firm, int autonum);

// A sick-pay base month (BOLN_BAZA); empty amounts and days are stored as 0. The gross and net
// are the database's own.
struct BaseRow {
    int autonum = 0;
    int shifyr = 0;
    QString ggggmm;
    QVariant rabDni, otrDni, bolnDni, neplOtpDni, bolnDniRabotod;
    QVariant btvFrz, bolnLv, neplOtpLv, dod, osigVnos;
};
// Refused unless the month lies in WINDOW.
StoreResult saveBaseMonth(QSqlDatabase db, const BaseWindow& window, const BaseRow& row);
bool deleteBaseMonth(QSqlDatabase db, int autonum, QString* error);
// The person's base months within WINDOW (all months when empty), by month.
bool loadBaseMonths(QSqlDatabase db, int shifyr, const std::optional<BaseWindow>& window,
                    QList<BaseMonth>* out, QString* error);

// Lists with every column, by first day (base months by month): documents with the kind's name,
// older certificates with the kind's name, base months within WINDOW when given.
bool execDocumentList(QSqlQuery& q, int shifyr, QString* error);
bool execOlderList(QSqlQuery& q, int shifyr, QString* error);
bool execBaseList(QSqlQuery& q, int shifyr, const std::optional<BaseWindow>& window, QString* error);

// The paid percentage PROC_BOLN of sick-leave kind KIND (null when the kind has none).
bool sickKindPercent(QSqlDatabase db, int kind, QVariant* percent, QString* error);

// The person's counters of YEAR.
bool loadSickCounters(QSqlDatabase db, int shifyr, int year, SickCounters* out, QString* error);

} // namespace kolv::worktime
