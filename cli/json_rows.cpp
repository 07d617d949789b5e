#include "cli/json_rows.h"

#include "core/dates.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSqlRecord>

namespace kolv::cli {

QJsonValue toJson(const QVariant& v) {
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
    case QMetaType::Float:
        return QJsonValue(v.toDouble());
    case QMetaType::Bool:
        return QJsonValue(v.toBool());
    case QMetaType::QDate:
        return kolv::formatDate(v.toDate());
    case QMetaType::QDateTime:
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
            o.insert(rec.fieldName(i), toJson(rec.value(i)));
        rows.append(o);
    }
    return rows;
}

} // namespace kolv::cli
