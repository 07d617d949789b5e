#pragma once
// Rows of a query as JSON with the database's own column names; an empty value is null.
// Money (NUMERIC with two decimals) is written with exactly its two decimals, other floating
// values with 15 significant digits, so that no binary fraction reaches the output
// (1268858.64, never 1268858.6400000001). Print such values through jsonText().
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSqlQuery>

namespace kolv::cli {

// A column of `scale` decimals (NUMERIC(p, 2): 2); -1 when unknown.
QJsonValue toJson(const QVariant& v, int scale = -1);
QJsonArray rowsToJson(QSqlQuery& q);

// Money as a JSON number with exactly two decimals (formatMoney); null if not finite.
QJsonValue moneyJson(double v);

// The document as indented JSON text, with the numbers of toJson() and moneyJson() written
// from their decimal text.
QByteArray jsonText(const QJsonDocument& doc);

} // namespace kolv::cli
