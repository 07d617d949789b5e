#pragma once
// Small helpers shared by the stores: reporting a failed statement, binding and reading dates.
#include "store/column_checks.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace kolv::store {

// The query's error into *error; always false, for "return fail(q, error);". Another
// workstation's concurrent write and a row naming what does not exist give the clerk's message
// instead of the engine's text.
inline bool fail(const QSqlQuery& q, QString* error) {
    if (error) {
        QString message = conflictMessage(q.lastError());
        if (message.isEmpty())
            message = referenceMessage(q.lastError());
        *error = message.isEmpty() ? q.lastError().text() : message;
    }
    return false;
}

// TEXT into *error; always false.
inline bool failText(const QString& text, QString* error) {
    if (error)
        *error = text;
    return false;
}

// Dates are stored at midnight; a missing date is null.
inline QVariant ts(const QDate& d) {
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

inline QDate dateOf(const QVariant& v) {
    return v.isNull() ? QDate() : v.toDateTime().date();
}

} // namespace kolv::store
