#pragma once
// The rows of a data connection read by a statement: what the subsystems' connections share.
// Kept beside the engine but apart from it, so that the engine itself needs no SQL.
#include "export/report_data.h"

#include <QString>
#include <QVariantMap>

class QSqlQuery;

namespace kolv::report {

// Every row of an executed query, keys in upper case.
DataSet dataSetFromQuery(QSqlQuery& q);

// Prepares SQL on Q, binds PARAMS (":NAME" -> value), runs it and reads every row into OUT;
// false with the database's text in *ERROR.
bool runReportQuery(QSqlQuery& q, const QString& sql, const QVariantMap& params, DataSet* out,
                    QString* error);

} // namespace kolv::report
