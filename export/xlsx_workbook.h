#pragma once
// The spreadsheet export of a list: its columns with their headings and its rows in, an .xlsx
// workbook out. The program writes the file itself (libxlsxwriter) instead of driving an office
// package through its automation interface, so an export needs no office package at all; one is
// needed only to open the file afterwards.
//
// The sheet: row 1 the headings, bold and frozen; then one row per list row in the list's
// order. Cells follow the column's type, not its text: numbers are numbers (amounts shown "0.00"),
// dates are dates shown "dd.mm.yyyy", texts stay texts even when they look like numbers (a
// personal number, a BULSTAT, an IBAN, a postcode or a month key keeps its leading zeros). An
// empty value is written as one blank. Columns are as wide as their contents.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QSqlQuery;

namespace kolv::xlsx {

enum class CellKind {
    Auto,   // by each value's own type: whole numbers general, decimals as amounts, dates, texts
    Text,   // always text, whatever it looks like
    Number, // a number in general form ("7.5", "12")
    Money,  // a number shown with two decimals ("1200.50")
    Date,   // a date shown "dd.mm.yyyy"
};

struct Column {
    QString name;  // the database's name of the column
    QString label; // the heading; empty: the program's title of the column, or else its name
    CellKind kind = CellKind::Auto;
};

struct Table {
    QList<Column> columns;
    QList<QVariantList> rows; // one value per column, in the columns' order

    bool isEmpty() const { return rows.isEmpty(); }
};

// The heading row 1 shows for COLUMN.
QString heading(const Column& column);

// The kind of a column of a query from its field type: texts, whole numbers, amounts
// (NUMERIC with two decimals), other decimals, dates.
CellKind kindOfField(int metaTypeId, int precision);

// Every row of the executed query Q. COLUMNS chooses and orders the columns by name and may give
// their headings and kinds (a kind left Auto is taken from the field); empty: every field in
// the query's order.
Table tableFromQuery(QSqlQuery& q, const QList<Column>& columns = {});

// The rows held by column name (a missing name is an empty value).
Table tableFromMaps(const QList<Column>& columns, const QList<QVariantMap>& rows);

// Writes TABLE as the workbook PATH (sheet SHEETNAME, or the default name), whole or not at
// all: the workbook is built aside and renamed into place, so a failure leaves no half file and
// an earlier file of that name as it was. False with *ERROR telling why.
bool writeWorkbook(const QString& path, const Table& table, QString* error = nullptr,
                   const QString& sheetName = {});

} // namespace kolv::xlsx
