#pragma once
// The rows of the code tables and the companies: new codes numbered in SQL, the reserved rows
// and the rows still in use guarded, a company deleted only when it has neither persons nor
// payrolls. Tables come from codeTables() only; a column named by the caller is checked against
// the catalogue before it reaches a statement; values are always bound.
#include "codes/code_rules.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace kolv::codes {

// The code of a new row of T: the largest code of the whole table (every company) + 1; an empty
// table gives 1.
bool nextCode(QSqlDatabase db, const CodeTable& t, int* code, QString* error);

// What still uses the row CODE of T (FIRM: the row's company for a company's table) as the
// clerk's message; empty when nothing does.
bool inUseRefusal(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& code, QString* refusal,
                  QString* error);

// A refusal of the database on a row of T as the clerk's message: a code that exists already
// ("Вече същесвува такъв ПК" for a postcode), else the store's usual text.
QString refusalText(const CodeTable& t, const QSqlError& error);

// COLUMN=TEXT words as values of TABLE's columns: each column must exist in TABLE; an empty text
// is null, numbers and dates ("dd.MM.yyyy") are read by the column's type, and every value is
// checked against its column.
bool typedValues(QSqlDatabase db, const QString& table, const QStringList& assignments, QVariantMap* out,
                 QString* error);

// The rows of T (FIRM's only for a company's table), ordered by code; Q is left ready for next().
bool execListRows(QSqlQuery& q, const CodeTable& t, int firm, QString* error);

// A new row of T with VALUES (FIRM given for a company's table): the code numbered, given by the
// database or typed (then it must be among VALUES). *CODE is the new row's code.
bool addRow(QSqlDatabase db, const CodeTable& t, int firm, QVariantMap values, QVariant* code,
            QString* error);

// Changes VALUES of the row CODE of T. FIRM (0: not given) must be given for a company's table
// whose code repeats over companies (typed codes, the reserved 0).
bool updateRow(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& code, const QVariantMap& values,
               QString* error);

// Deletes the row CODE of T unless it is reserved or still in use.
bool deleteRow(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& code, QString* error);

// The checks of updateRow/deleteRow without a statement that writes: the reserved row of T and,
// for a deletion, what uses it. *REFUSAL is empty when the change may go on.
bool changeRefusal(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& code, RowChange change,
                   QString* refusal, QString* error);

// Companies. A company has persons or payrolls when either of them holds a positive sum of
// person codes for it.
bool companyHasPersonsOrPayroll(QSqlDatabase db, int firm, bool* has, QString* error);
// A new company (its number from the database, with its reserved department 0 and group 0).
bool addCompany(QSqlDatabase db, const QVariantMap& values, int* numfirma, QString* error);
bool updateCompany(QSqlDatabase db, int firm, const QVariantMap& values, QString* error);
// Deletes the company with its own code tables' rows, in one transaction; refused with
// companyInUseMessage() when it has persons or payrolls.
bool deleteCompany(QSqlDatabase db, int firm, QString* error);

} // namespace kolv::codes
