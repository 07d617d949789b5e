#pragma once
// The piece-work entries of the persons (VEDOMOST_MANIPULACII), the operations of a company
// (TIP_MANIPULACII) as a list to choose from, and the earnings: a person's by month
// (VIEWVEDOMOST_ZARABOTKA_SHIFYR) and a company's by month, department and person
// (VIEWVEDOMOST_ZARABOTKA_FIRMA), the latter also as the list the earnings view shows and the
// spreadsheet export writes.
#include "documents/piecework.h"
#include "export/xlsx_workbook.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace kolv::documents {

struct PieceSaveResult {
    bool ok = false;
    bool refused = false; // the entry was refused (message for the clerk), not failed
    QString message;
    int autonum = 0; // the stored entry
};

// Stores ENTRY: a new one (autonum 0) is inserted, an existing one updated, in both cases with
// the rate its operation has now and the company it names (the person's own when it names
// none). Refused with nothing written: a refusal of entryRefusal(), a person that does not
// exist or belongs to another company, an operation the company does not have or one without a
// rate, a count beyond its column, an existing entry that is not there.
PieceSaveResult saveEntry(QSqlDatabase db, const PieceEntry& entry);

// The stored entry AUTONUM; false with *error when there is none.
bool loadEntry(QSqlDatabase db, int autonum, PieceEntry* entry, QString* error);

// Deletes the entry AUTONUM; false with *error when there is none or the database refuses.
bool deleteEntry(QSqlDatabase db, int autonum, QString* error);

// The person's entries of month GGGGMM by day, each with its operation's name IME_MANIPULACIA.
bool execEntries(QSqlQuery& q, int shifyr, const QString& ggggmm, QString* error);

// The operations of company FIRMA (code, name) by code.
bool readOperations(QSqlDatabase db, int firm, QList<QPair<int, QString>>* out, QString* error);

// The person's earnings by month over YEAR: GGGGMM, GODMESIME, ZARABOTKA_MESEC.
bool execYearEarnings(QSqlQuery& q, int shifyr, int year, QString* error);
// The same as the list the page's grid shows.
const QList<kolv::xlsx::Column>& yearEarningsColumns();
bool loadYearEarnings(QSqlDatabase db, int shifyr, int year, kolv::xlsx::Table* table, QString* error);

// The company's earnings over months FROM..TO for the departments CEHFROM..CEHTO (bounds
// included), ordered by month, department name and person name.
struct EarningsSelection {
    int firm = 0;
    QString from; // GGGGMM
    QString to;
    int cehFrom = 0;
    int cehTo = 0;
};
bool execFirmEarnings(QSqlQuery& q, const EarningsSelection& selection, QString* error);
// The earnings view's columns with their titles, and its rows as that list.
const QList<kolv::xlsx::Column>& firmEarningsColumns();
bool loadFirmEarnings(QSqlDatabase db, const EarningsSelection& selection, kolv::xlsx::Table* table,
                      QString* error);

// The column of TABLE named NAME, every row's value (for its total).
QVariantList columnValues(const kolv::xlsx::Table& table, const QString& name);

} // namespace kolv::documents
