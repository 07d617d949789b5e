#pragma once
// Checks of a value against its column's type before it is bound: Firebird's driver truncates a
// bound integer beyond a SMALLINT silently (65537 becomes 1) and reports a too long text in
// English. The type of each column is read from the catalogue once per database and table.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace kolv::store {

struct ColumnType {
    enum Kind { Unknown, Integer, Numeric, Float, Text, Other };
    Kind kind = Unknown;
    qint64 min = 0; // Integer: the range of the column's type
    qint64 max = 0;
    int length = 0;    // Text: characters
    int precision = 0; // Numeric: digits and decimals
    int scale = 0;
};

// The type of TABLE.COLUMN (names as the schema has them); Unknown when there is no such column.
ColumnType columnType(QSqlDatabase db, const QString& table, const QString& column);

// VALUE for TABLE.COLUMN: an integer within the column's range, a finite number within a
// NUMERIC's digits, a text within the column's length that cp1251 can hold. Null always passes.
// LABEL names the field in the message (the column's name when empty).
bool checkColumnValue(QSqlDatabase db, const QString& table, const QString& column, const QVariant& value,
                      const QString& label, QString* error);

// An integer for TABLE.COLUMN (an option of the command line, a code typed in a window).
bool checkIntRange(QSqlDatabase db, const QString& table, const QString& column, qint64 value,
                   const QString& label, QString* error);

// Every value of ROW (COLUMN -> value) against TABLE; the first refusal in *error.
bool checkColumnValues(QSqlDatabase db, const QString& table, const QVariantMap& row, QString* error);

// A concurrency failure of another workstation's work (a duplicate key, an update conflict, a
// deadlock or a lock timeout) as the clerk's message; empty for any other error.
QString conflictMessage(const QSqlError& error);

// A violated foreign key (a row naming a company or fund that does not exist, or the delete of
// one that rows still name) as the clerk's message; empty for any other error.
QString referenceMessage(const QSqlError& error);

// "Друг потребител записва същите данни. Опитайте отново."
QString conflictText();

} // namespace kolv::store
