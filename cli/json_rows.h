#pragma once
// Rows of a query as JSON with the database's own column names; an empty value is null.
#include <QJsonArray>
#include <QJsonValue>
#include <QSqlQuery>

namespace kolv::cli {

QJsonValue toJson(const QVariant& v);
QJsonArray rowsToJson(QSqlQuery& q);

} // namespace kolv::cli
