/*
 * Converts SQL values to JSON so that decimals keep their exact text. A value that must not pass
 * through a binary double is stored as a string starting with the U+0001 mark. jsonText then
 * replaces each such quoted string in the serialized output with its bare digits. Integers,
 * booleans, dates and text map directly; null or invalid values become JSON null.
 */
#include "cli/json_rows.h"

#include "core/dates.h"
#include "core/money.h"

#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

#include <cmath>

namespace kolv::cli {

namespace {

// A number held as a marked string until jsonText() writes it bare: QJsonValue has no way to
// keep a number's decimal text. U+0001 never occurs in the program's data.
const QChar kMark = QChar(0x0001);

QJsonValue numberToken(const QString& text) {
    return QJsonValue(QString(kMark) + text);
}

} // namespace

QJsonValue moneyJson(double v) {
    if (!std::isfinite(v))
        return QJsonValue::Null;
    return numberToken(formatMoney(v));
}

// A scale of 2 sends the value through the money path. An integral double below 1e15 is stored as
// a plain double, exact in that range. Any other double keeps 15 significant digits, e.g.
// 0.30000000000000004 becomes 0.3.
QJsonValue toJson(const QVariant& v, int scale) {
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return QJsonValue::Null;
        if (scale == 2)
            return moneyJson(d);
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QJsonValue(d);
        return numberToken(QString::number(d, 'g', 15));
    }
    case QMetaType::Bool:
        return QJsonValue(v.toBool());
    case QMetaType::QDate:
        return kolv::formatDate(v.toDate());
    case QMetaType::QDateTime:
        // Only the date part of a timestamp is written; the time of day is dropped.
        return kolv::formatDate(v.toDateTime().date());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QJsonArray rowsToJson(QSqlQuery& q) {
    QJsonArray rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QJsonObject o;
        for (int i = 0; i < rec.count(); ++i)
            o.insert(rec.fieldName(i), toJson(rec.value(i), rec.field(i).precision()));
        rows.append(o);
    }
    return rows;
}

QByteArray jsonText(const QJsonDocument& doc) {
    QByteArray out = doc.toJson(QJsonDocument::Indented);
    // Fast path: with no escaped mark in the text, the output is returned without running the
    // regex.
    if (!out.contains("\\u0001"))
        return out;
    static const QRegularExpression marked(QStringLiteral(R"re("\\u0001([-+.0-9eE]+)")re"));
    return QString::fromUtf8(out).replace(marked, QStringLiteral("\\1")).toUtf8();
}

} // namespace kolv::cli
