/*
 * Presents the Declaration 6 rows as a flat Qt table, one entry of nra62007Columns() per column.
 * data() formats a cell differently for display and for editing. setData() parses and checks the
 * edited text; a refused value leaves the row unchanged and its reason goes to the callback given
 * to setRefusal. setRecords swaps the whole list inside a model reset, so attached views reread
 * every cell.
 */
#include "declarations/nra62007_model.h"

#include "core/money.h"

#include <cmath>

namespace kolv::declarations {

// The reset brackets the move so that no view reads rows_ while it is being replaced.
void Nra62007Model::setRecords(QList<Nra62007Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int Nra62007Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int Nra62007Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(nra62007Columns().size());
}

QVariant Nra62007Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Nra62007Column& c = nra62007Columns().at(index.column());
    const QVariant v = rows_.at(index.row()).value(index.column());
    const bool amount = c.form == Nra62007Form::Amount;
    if (role == Qt::DisplayRole)
        return v.isNull() ? QString() : amount ? groupedAmount(v) : v.toString();
    if (role == Qt::EditRole)
        return v.isNull() ? QString() : amount ? formatMoney(v.toDouble()) : v.toString();
    if (role == Qt::TextAlignmentRole)
        return c.type == ColType::Text ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool Nra62007Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_.size())
        return false;
    const int k = index.column();
    const Nra62007Column& c = nra62007Columns().at(k);
    const QString text = value.toString();
    QVariant v;
    // Reports the reason when a callback is set and returns false, so that each failure path ends
    // in a single return.
    auto refuse = [this](const QString& why) {
        if (refuse_)
            refuse_(why);
        return false;
    };
    // Text columns keep the typed text as it is, blank included. For the other column types a
    // blank text leaves v null, which empties the cell if checkNra62007Value accepts a null value.
    if (c.type == ColType::Text) {
        v = text;
    } else if (!text.trimmed().isEmpty()) {
        // Accepts a decimal comma and digit-group spaces, so "1 234,50" becomes "1234.50" and the
        // grouped display text can be typed back.
        const QString t = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' '));
        if (c.type == ColType::Double) {
            double d = 0;
            QString why;
            if (!parseMoneyText(t, c.title, &d, &why))
                return refuse(why);
            v = d;
        } else {
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (!ok)
                return refuse(QStringLiteral("Полето \"") + c.title + QStringLiteral("\" е число."));
            // A whole value below 1e9 in magnitude is stored as an int and anything else as a
            // double: "12.0" gives int 12 and "12.5" gives 12.5. The bound keeps the int
            // conversion in range.
            v = d == std::floor(d) && std::fabs(d) < 1e9 ? QVariant(int(d)) : QVariant(d);
        }
    }
    // The record's own check runs for every column type, text and null values included, before
    // anything is stored.
    QString why;
    if (!checkNra62007Value(k, v, &why))
        return refuse(why);
    rows_[index.row()][k] = v;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags Nra62007Model::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
}

QVariant Nra62007Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // value() gives a default column for a section beyond the list, so such a section gets an
    // empty title.
    return nra62007Columns().value(section).title;
}

} // namespace kolv::declarations
