/*
 * Holds a loaded view as column names, value rows and per-column numeric flags, and totals it.
 * isSummedColumn excludes code columns and non-numbers. ViewTotals sums the kept rows in whole
 * stotinki, leaving a column empty when all its values are null. visibleColumns hides summed
 * columns whose total is not above 0. whereInt builds the row filters that ViewTotals takes as
 * keep.
 */
#include "documents/view_table.h"

#include "core/money.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include <memory>
#include <utility>

namespace kolv::documents {

namespace {

// Numbers of the views that are codes, keys or parts of a date, never summed.
const QSet<QString>& codeColumns() {
    // Every name here is upper case, matching readAll. ZAPLATA is listed, so although it is
    // numeric it is never totalled and never hidden for a zero total.
    static const QSet<QString> s = {
        QStringLiteral("AUTONUM"),       QStringLiteral("SHIFYR"),          QStringLiteral("KAT_PENS"),
        QStringLiteral("MIN_OSIG_PRAG"), QStringLiteral("PR60_SL59"),       QStringLiteral("F_EGN_LNCH_5"),
        QStringLiteral("POSTKOD_8"),     QStringLiteral("VID_OSIGUREN_12"), QStringLiteral("NKATPERS"),
        QStringLiteral("RODEN_DD_74"),   QStringLiteral("RODEN_MM_75"),     QStringLiteral("RODEN_GGGG_76"),
        QStringLiteral("NUMPOL_77"),     QStringLiteral("PENSIONER_DANE"),  QStringLiteral("INVALID_DA_NE"),
        QStringLiteral("KOD_OSIGUREN"),  QStringLiteral("NORMAVR_DNI"),     QStringLiteral("RAB_VREME_CHASA"),
        QStringLiteral("ZAPLATA")};
    return s;
}

} // namespace

// Only Qt's integer and floating types count; strings, dates and every other type are treated as
// not numeric.
bool isNumericType(int typeId) {
    switch (typeId) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

namespace {

bool isNumber(const QVariant& v) {
    return isNumericType(v.typeId());
}

// Whole stotinki of a stored value. Money is stored rounded, so a hundredfold value that lies on
// a whole number is taken as it is; anything else goes through the one money rounding.
qint64 stotinkiOf(const QVariant& v) {
    // An integer value counts as whole units, so 7 becomes 700.
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
        return v.toLongLong() * 100;
    const double d = v.toDouble();
    // For example, 12.34 times 100 lies within 1e-6 of 1234, so 1234 is returned as is. The 1e15
    // bound keeps the conversion within qint64.
    const double hundred = d * 100.0;
    const double whole = std::nearbyint(hundred);
    if (std::fabs(hundred - whole) < 1e-6 && std::fabs(whole) < 1e15)
        return qint64(whole);
    return toStotinki(d);
}

} // namespace

// A negative or out-of-range row, or an unknown column, gives an invalid QVariant. A row shorter
// than the column list also gives one, through QList::value.
QVariant ViewTable::value(int row, const QString& name) const {
    const int c = column(name);
    return c < 0 || row < 0 || row >= rows.size() ? QVariant() : rows.at(row).value(c);
}

// The maximum is taken over the strings; GGGGMM is fixed width, so that is the latest month.
// Returns an empty string when no row has this shifyr.
QString lastMonthOf(const ViewTable& t, int shifyr) {
    QString last;
    for (int r = 0; r < t.rows.size(); ++r)
        if (t.value(r, QStringLiteral("SHIFYR")).toInt() == shifyr)
            last = std::max(last, t.value(r, QStringLiteral("GGGGMM")).toString());
    return last;
}

// The stored numeric flags decide when present. Without them, the first non-null value's type
// decides, and a column that is null throughout is not summed.
bool isSummedColumn(const ViewTable& t, int column) {
    if (column < 0 || column >= t.columns.size() || codeColumns().contains(t.columns.at(column)))
        return false;
    if (column < t.numeric.size())
        return t.numeric.at(column);
    for (const QVariantList& r : t.rows) {
        const QVariant& v = r.at(column);
        if (!v.isNull())
            return isNumber(v);
    }
    return false;
}

// An empty only list takes every column. m_order keeps the table's order. A null keep counts every
// row, and m_rows counts the rows that were kept.
ViewTotals::ViewTotals(const ViewTable& t,
                       const std::function<bool(const QVariantList&, const ViewTable&)>& keep,
                       const QStringList& only) {
    QList<int> summed;
    for (int c = 0; c < t.columns.size(); ++c)
        if ((only.isEmpty() || only.contains(t.columns.at(c))) && isSummedColumn(t, c)) {
            summed.append(c);
            m_order.append(t.columns.at(c));
        }
    QList<std::optional<qint64>> sums(summed.size());
    for (const QVariantList& r : t.rows) {
        if (keep && !keep(r, t))
            continue;
        ++m_rows;
        for (int i = 0; i < summed.size(); ++i) {
            const QVariant& v = r.at(summed.at(i));
            if (v.isNull())
                continue;
            // value_or(0) starts the sum at the first non-null value, so a column that is null
            // throughout stays nullopt.
            sums[i] = sums[i].value_or(0) + stotinkiOf(v);
        }
    }
    for (int i = 0; i < summed.size(); ++i)
        m_sums.insert(m_order.at(i), sums.at(i));
}

// A column that was not summed gives nullopt, QHash's default value.
std::optional<qint64> ViewTotals::stotinki(const QString& column) const {
    return m_sums.value(column);
}

// Null and unknown columns both read as 0.0.
double ViewTotals::value(const QString& column) const {
    return double(stotinki(column).value_or(0)) / 100.0;
}

QStringList visibleColumns(const ViewTable& t, const ViewTotals& totals) {
    QStringList out;
    for (int c = 0; c < t.columns.size(); ++c) {
        const QString& name = t.columns.at(c);
        if (!totals.columns().contains(name) || totals.above0(name))
            out.append(name);
    }
    return out;
}

// The shared_ptr makes every copy of the filter share one cache. When the filter is called with
// another table, the column's place is looked up again. A missing column or a null value fails the
// test.
RowFilter whereInt(const QString& column, std::function<bool(int)> test) {
    // The column's place, looked up once per table.
    auto place = std::make_shared<std::pair<const ViewTable*, int>>(nullptr, -1);
    return [column, test, place](const QVariantList& r, const ViewTable& t) {
        if (place->first != &t)
            *place = {&t, t.column(column)};
        const int c = place->second;
        return c >= 0 && !r.at(c).isNull() && test(r.at(c).toInt());
    };
}

} // namespace kolv::documents
