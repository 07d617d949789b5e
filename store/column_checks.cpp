/*
 * Reads column types from the Firebird catalogue and checks values against them before binding,
 * and maps engine errors about conflicts and foreign keys to clerk messages. columnType caches
 * each table's columns per connection and database behind a mutex. checkIntRange and
 * checkColumnValue look types up through it, and checkColumnValues runs checkColumnValue over a
 * whole row, stopping at the first refusal. typeOf turns the catalogue's field type, scale,
 * precision and length into a ColumnType.
 */
#include "store/column_checks.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>

#include <cmath>
#include <limits>

namespace kolv::store {

namespace {

using Columns = QHash<QString, ColumnType>;

// A negative scale on types 7, 8 or 16 makes the column Numeric, with the scale stored positive. A
// missing precision falls back to 4, 9 or 18 by type. Example: type 8, scale -2, precision 0 gives
// Numeric with precision 9 and scale 2.
ColumnType typeOf(int fieldType, int scale, int precision, int length) {
    ColumnType t;
    if (scale < 0 && (fieldType == 7 || fieldType == 8 || fieldType == 16)) {
        t.kind = ColumnType::Numeric;
        t.scale = -scale;
        t.precision = precision > 0 ? precision : (fieldType == 7 ? 4 : fieldType == 8 ? 9 : 18);
        return t;
    }
    switch (fieldType) {
    case 7:
        // Braced initialisation fills kind, min and max in the order ColumnType declares them. The
        // three ranges are those of 16-, 32- and 64-bit integers.
        return {ColumnType::Integer, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case 8:
        return {ColumnType::Integer, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case 16:
        return {ColumnType::Integer, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    case 10:
    case 27:
        t.kind = ColumnType::Float;
        return t;
    case 14:
    case 37:
        t.kind = ColumnType::Text;
        t.length = length;
        return t;
    default:
        t.kind = ColumnType::Other;
        return t;
    }
}

// Names are trimmed because the catalogue pads them. A failed query returns an empty map.
Columns loadColumns(QSqlDatabase db, const QString& table) {
    Columns cols;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$FIELD_PRECISION, "
        "F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = "
        "RF.RDB$FIELD_SOURCE where RF.RDB$RELATION_NAME = :TABLE_NAME"));
    q.bindValue(QStringLiteral(":TABLE_NAME"), table);
    if (!q.exec())
        return cols;
    while (q.next())
        cols.insert(q.value(0).toString(),
                    typeOf(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()));
    return cols;
}

QString labelOf(const QString& column, const QString& label) {
    return label.isEmpty() ? column : label;
}

} // namespace

// The lock is not held while the catalogue is read. Two threads that miss at once both load, and
// the later insert replaces the earlier. An empty result is not cached, so the next call reads the
// catalogue again. A column absent from the table yields the default ColumnType, of kind Unknown.
ColumnType columnType(QSqlDatabase db, const QString& table, const QString& column) {
    static QMutex mutex;
    static QHash<QString, Columns> cache;
    // Connection and database names are part of the key, so the same table name in two databases
    // keeps separate entries.
    const QString key = db.connectionName() + u'|' + db.databaseName() + u'|' + table;
    {
        QMutexLocker lock(&mutex);
        const auto it = cache.constFind(key);
        if (it != cache.cend())
            return it->value(column);
    }
    const Columns cols = loadColumns(db, table);
    QMutexLocker lock(&mutex);
    if (!cols.isEmpty())
        cache.insert(key, cols);
    return cols.value(column);
}

bool checkIntRange(QSqlDatabase db, const QString& table, const QString& column, qint64 value,
                   const QString& label, QString* error) {
    const ColumnType t = columnType(db, table, column);
    // Only Integer columns have a range; every other kind, Unknown included, passes. Example:
    // 65537 for a column of type 7 is refused, and the message gives the range -32768 to 32767.
    if (t.kind != ColumnType::Integer || (value >= t.min && value <= t.max))
        return true;
    if (error)
        *error = QStringLiteral("„%1“ трябва да е цяло число от %2 до %3.")
                     .arg(labelOf(column, label))
                     .arg(t.min)
                     .arg(t.max);
    return false;
}

bool checkColumnValue(QSqlDatabase db, const QString& table, const QString& column, const QVariant& value,
                      const QString& label, QString* error) {
    // Null and invalid variants pass without a catalogue lookup.
    if (value.isNull() || !value.isValid())
        return true;
    const ColumnType t = columnType(db, table, column);
    const QString name = labelOf(column, label);
    auto refuse = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    switch (t.kind) {
    case ColumnType::Integer: {
        // A double must be finite, whole and at most 9.2e18 in size before the cast to qint64,
        // which keeps the cast within range. For example, 3.5 is refused, while 70000.0 goes on to
        // the range check.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.2e18)
                return refuse(QStringLiteral("„%1“ трябва да е цяло число.").arg(name));
            return checkIntRange(db, table, column, qint64(d), label, error);
        }
        // All other variants, strings included, go through toLongLong, and text that does not
        // convert is refused.
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        if (!ok)
            return refuse(QStringLiteral("„%1“ трябва да е цяло число.").arg(name));
        return checkIntRange(db, table, column, v, label, error);
    }
    case ColumnType::Numeric:
    case ColumnType::Float: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return refuse(QStringLiteral("„%1“ трябва да е число.").arg(name));
        // A NUMERIC keeps its digits; a DOUBLE keeps 15 significant ones, money to the stotinka
        // below 10^13.
        const double limit = t.kind == ColumnType::Numeric ? std::pow(10.0, t.precision - t.scale) : 1e13;
        // For Numeric the bound is 10^(precision - scale): precision 9 and scale 2 give 10^7, so
        // 9999999.99 passes and 10000000 is refused. Float uses the fixed 1e13.
        if (std::fabs(d) >= limit)
            return refuse(QStringLiteral("„%1“ е извън допустимото: по абсолютна стойност под %2.")
                              .arg(name, QString::number(limit, 'f', 0)));
        return true;
    }
    case ColumnType::Text: {
        // Byte arrays pass without a length or encoding check.
        if (value.typeId() == QMetaType::QByteArray)
            return true;
        const QString s = value.toString();
        // The length counts UTF-16 code units, so a character outside the Basic Multilingual Plane
        // counts as two.
        if (s.size() > t.length)
            return refuse(QStringLiteral("„%1“ е твърде дълго: най-много %2 знака (въведени %3).")
                              .arg(name)
                              .arg(t.length)
                              .arg(s.size()));
        // The encoded bytes are thrown away. The encode runs only so that hasError reports a
        // character windows-1251 cannot hold.
        QStringEncoder enc("windows-1251");
        const QByteArray bytes = enc.encode(s);
        Q_UNUSED(bytes);
        if (enc.hasError())
            return refuse(
                QStringLiteral("„%1“ съдържа знак, който не може да се запише (извън кирилица и латиница).")
                    .arg(name));
        return true;
    }
    default:
        return true;
    }
}

// Keys are upper-cased and lose a leading colon before lookup. The map iterates in key order, so
// the refusal reported is the first failing key in that order. The empty label makes the message
// name the column.
bool checkColumnValues(QSqlDatabase db, const QString& table, const QVariantMap& row, QString* error) {
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        QString column = it.key().toUpper();
        if (column.startsWith(u':'))
            column.remove(0, 1);
        if (!checkColumnValue(db, table, column, it.value(), QString(), error))
            return false;
    }
    return true;
}

QString conflictMessage(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText();
    // Each of these native codes or phrases counts as a concurrency failure, except that code -901
    // counts only when the text also mentions a conflict.
    if (code == u"-803" || code == u"-913" ||
        (code == u"-901" && text.contains(u"conflict", Qt::CaseInsensitive)) ||
        text.contains(u"violation of PRIMARY or UNIQUE KEY", Qt::CaseInsensitive) ||
        text.contains(u"update conflicts", Qt::CaseInsensitive) ||
        text.contains(u"deadlock", Qt::CaseInsensitive) ||
        text.contains(u"lock time-out", Qt::CaseInsensitive))
        return conflictText();
    return {};
}

QString referenceMessage(const QSqlError& error) {
    const QString text = error.databaseText();
    // Only the native code or the phrase FOREIGN KEY lets an error through. Anything else yields
    // empty, so fail() falls back to the engine's text.
    if (error.nativeErrorCode() != u"-530" && !text.contains(u"FOREIGN KEY", Qt::CaseInsensitive))
        return {};
    // The engine names the key; each key says what its rows refer to.
    static const QList<std::pair<QString, QString>> targets = {
        {QStringLiteral("FK_PERSONAL_FIRMI"), QStringLiteral("фирма, която не съществува")},
        {QStringLiteral("FK_FOND_PROCENTI_FONDOVE"), QStringLiteral("фонд, който не съществува")},
    };
    // A delete blocked by rows that refer to it gets its own message, before any key name is
    // looked at.
    if (text.contains(u"references are present", Qt::CaseInsensitive))
        return QStringLiteral("Редът не може да бъде изтрит: други данни сочат към него.");
    QString what = QStringLiteral("ред, който не съществува");
    // Every entry is tried and a later match replaces an earlier one. With no match, the generic
    // row phrase stays.
    for (const auto& [key, phrase] : targets)
        if (text.contains(key, Qt::CaseInsensitive))
            what = phrase;
    return QStringLiteral("Записът сочи към %1 (изтрит от друг потребител?). Проверете данните и "
                          "опитайте отново.")
        .arg(what);
}

// Returned by conflictMessage for every conflict it recognises.
QString conflictText() {
    return QStringLiteral("Друг потребител записва същите данни. Опитайте отново.");
}

} // namespace kolv::store
