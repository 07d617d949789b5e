/*
 * Keeps the Declaration 1 records as a flat table model. setRows replaces the whole list in one
 * reset, while insertAfter and removeRecord change a single row and emit edited. setData parses
 * and checks a typed value before it stores it. The display role formats each value with its
 * column's pattern from empl2000Format, but the edit role hands back the plain value as text, so
 * an editor never starts from the grouping blanks. A refused value goes to the callback set by
 * setRefusal; when no callback is set, the refusal is dropped without a message.
 */
#include "declarations/empl2000_model.h"

#include "core/money.h"

#include <cmath>

namespace kolv::declarations {

namespace {

// "# ##0.00": thousands set apart by a blank.
QString grouped(double v) {
    QString s = formatMoney(v);
    // The sign is taken off first, so the loop below never puts a blank between the minus and the
    // first digit.
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    // If formatMoney gives "1234567.89", dot is 7 and blanks go in at 4 and then 1, giving "1 234
    // 567.89". With no dot, indexOf gives -1 and the loop does not run.
    int dot = int(s.indexOf(QLatin1Char('.')));
    for (int k = dot - 3; k > 0; k -= 3)
        s.insert(k, QLatin1Char(' '));
    return negative ? QStringLiteral("-") + s : s;
}

} // namespace

void Empl2000Model::setRows(QList<Empl2000Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int Empl2000Model::insertAfter(int row) {
    // A negative or out-of-range row appends. With 3 rows, insertAfter(-1) and insertAfter(7) both
    // give 3, and insertAfter(1) gives 2.
    const int at = row < 0 || row >= rows_.size() ? int(rows_.size()) : row + 1;
    beginInsertRows({}, at, at);
    rows_.insert(at, emptyEmpl2000Row());
    endInsertRows();
    emit edited();
    return at;
}

bool Empl2000Model::removeRecord(int row) {
    if (row < 0 || row >= rows_.size())
        return false;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
    emit edited();
    return true;
}

int Empl2000Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int Empl2000Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(empl2000Columns().size());
}

QString Empl2000Model::displayText(int column, const QVariant& v) {
    // A null or invalid value shows as an empty cell whatever the column's pattern.
    if (v.isNull() || !v.isValid())
        return QString();
    const QString pattern = empl2000Format(column);
    if (pattern.isEmpty())
        return v.toString();
    const double d = v.toDouble();
    if (pattern == u"0.000")
        return formatAmount3(d);
    if (pattern == u"# ##0.00")
        return grouped(d);
    return formatMoney(d);
}

QVariant Empl2000Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const QVariant v = rows_.at(index.row()).value(index.column());
    if (role == Qt::DisplayRole)
        return displayText(index.column(), v);
    if (role == Qt::EditRole)
        return v.isNull() ? QString() : v.toString();
    if (role == Qt::TextAlignmentRole)
        return empl2000Columns().at(index.column()).type == ColType::Text
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool Empl2000Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_.size())
        return false;
    const int k = index.column();
    const Empl2000Column& c = empl2000Columns().at(k);
    const QString text = value.toString();
    QVariant v;
    if (c.type == ColType::Text) {
        // Blank text in a numeric column leaves v null, which clears the cell after the check.
        v = text;
    } else if (!text.trimmed().isEmpty()) {
        bool ok = false;
        // Commas become dots and blanks are removed, so "1 234,50" typed back as shown parses as
        // 1234.5.
        const double d =
            QString(text).replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' ')).toDouble(&ok);
        if (!ok) {
            if (refuse_)
                refuse_(QStringLiteral("Полето \"") + c.title + QStringLiteral("\" е число."));
            return false;
        }
        // A SmallInt column stores an int only for a whole number below 1e9 in size; 12.5 stays a
        // double and goes to checkEmpl2000Value as it is.
        v = c.type == ColType::SmallInt && d == std::floor(d) && std::fabs(d) < 1e9 ? QVariant(int(d))
                                                                                    : QVariant(d);
    }
    QString why;
    if (!checkEmpl2000Value(k, v, &why)) {
        if (refuse_)
            refuse_(why);
        return false;
    }
    rows_[index.row()][k] = v;
    emit dataChanged(index, index);
    emit edited();
    return true;
}

Qt::ItemFlags Empl2000Model::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant Empl2000Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return empl2000Columns().value(section).title;
}

} // namespace kolv::declarations
