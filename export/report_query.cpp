/*
 * Turns an SQL statement into a DataSet. runReportQuery prepares it forward-only, binds every
 * named parameter and executes it, then hands the positioned query to dataSetFromQuery, which
 * reads each row into a map keyed by upper-cased column names.
 */
#include "export/report_query.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::report {

DataSet dataSetFromQuery(QSqlQuery& q) {
    DataSet set;
    const QSqlRecord rec = q.record();
    QStringList names;
    // Column names are taken once from the record, so each row reads its values by index in the
    // same order.
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i).toUpper();
    while (q.next()) {
        Row row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), q.value(i));
        set.rows.append(std::move(row));
    }
    return set;
}

bool runReportQuery(QSqlQuery& q, const QString& sql, const QVariantMap& params, DataSet* out,
                    QString* error) {
    // Rows are read once from first to last, so the query needs no backward scrolling.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *out = dataSetFromQuery(q);
    return true;
}

} // namespace kolv::report
