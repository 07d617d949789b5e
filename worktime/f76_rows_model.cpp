/*
 * Holds a query's rows in memory as a filtered table. load copies the upper-cased column names and
 * every row, refilter rebuilds visible_, the source rows that pass the filter, and each
 * view-facing call goes through visible_ to reach rows_. Columns are found by name without regard
 * to case; day columns D1..D31 can show a mark text instead of their stored code, and rows chosen
 * by the red predicate are drawn in red.
 */
#include "worktime/f76_rows_model.h"

#include "ui/grid_format.h"

#include <QBrush>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::worktime {

F76RowsModel::F76RowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void F76RowsModel::load(QSqlQuery& q) {
    // The reset spans the whole reload, so views drop every index into the old rows.
    beginResetModel();
    columns_.clear();
    rows_.clear();
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        columns_ << rec.fieldName(i).toUpper();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns_.size());
        for (int i = 0; i < columns_.size(); ++i)
            row << q.value(i);
        rows_ << row;
    }
    refilter();
    endResetModel();
}

void F76RowsModel::clear() {
    // Only the rows go; the columns stay, so the header keeps its titles.
    beginResetModel();
    rows_.clear();
    refilter();
    endResetModel();
}

void F76RowsModel::setRowFilter(Filter filter) {
    beginResetModel();
    filter_ = std::move(filter);
    refilter();
    endResetModel();
}

void F76RowsModel::setEqualFilter(const QString& column, const QVariant& value) {
    const QString name = column.toUpper();
    const QString text = value.toString();
    // Values are compared as text, so a filter of 5 matches a stored 5 or "5"; the name and text
    // are captured by value and outlive the call.
    setRowFilter(
        [name, text](const F76RowsModel& m, int r) { return m.sourceValue(r, name).toString() == text; });
}

QVariant F76RowsModel::sourceValue(int sourceRow, const QString& column) const {
    const int c = columns_.indexOf(column.toUpper());
    // An unknown column or a row out of range gives an invalid QVariant.
    if (c < 0 || sourceRow < 0 || sourceRow >= rows_.size())
        return {};
    return rows_.at(sourceRow).at(c);
}

QVariant F76RowsModel::value(int row, const QString& column) const {
    if (row < 0 || row >= visible_.size())
        return {};
    return sourceValue(visible_.at(row), column);
}

void F76RowsModel::setValue(int row, const QString& column, const QVariant& value) {
    if (row < 0 || row >= visible_.size())
        return;
    int c = columns_.indexOf(column.toUpper());
    // An unknown column is added to every row as null; the count of columns changes, so this takes
    // a reset instead of dataChanged.
    if (c < 0) {
        beginResetModel();
        columns_ << column.toUpper();
        for (QVariantList& r : rows_)
            r << QVariant();
        c = int(columns_.size()) - 1;
        rows_[visible_.at(row)][c] = value;
        endResetModel();
        return;
    }
    // No refilter follows, so an edited row that no longer passes the filter stays visible until
    // the next load or filter change.
    rows_[visible_.at(row)][c] = value;
    emit dataChanged(index(row, c), index(row, c));
}

void F76RowsModel::refilter() {
    visible_.clear();
    for (int r = 0; r < rows_.size(); ++r)
        if (!filter_ || filter_(*this, r))
            visible_ << r;
}

int F76RowsModel::dayOfColumn(int column) const {
    if (column < 0 || column >= columns_.size())
        return 0;
    const QString& name = columns_.at(column);
    // Names of two or three characters starting with D: "D07" gives 7, while "DAY" fails the
    // number test and "D0" or "D32" fail the range, all giving 0.
    if (name.size() < 2 || name.size() > 3 || name.at(0) != u'D')
        return 0;
    bool ok = false;
    const int day = name.mid(1).toInt(&ok);
    return ok && day >= 1 && day <= 31 ? day : 0;
}

int F76RowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(visible_.size());
}

int F76RowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant F76RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= visible_.size())
        return {};
    const int source = visible_.at(index.row());
    const QVariant v = rows_.at(source).at(index.column());
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::DisplayRole) {
        // Marks apply only once some are set; a null code shows blank, and a code with no mark
        // also shows an empty text.
        if (dayOfColumn(index.column()) && !marks_.isEmpty()) {
            if (v.isNull())
                return QString();
            return marks_.value(v.toInt());
        }
        return v;
    }
    // The predicate gets the source row, not the visible one.
    if (role == Qt::ForegroundRole && red_ && red_(*this, source))
        return QBrush(Qt::red);
    return {};
}

QVariant F76RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString& name = columns_.at(section);
    // A title set for the column wins, then the shared grid title, then the bare column name.
    if (const auto t = titles_.constFind(name); t != titles_.constEnd())
        return *t;
    const QString title = kolv::ui::columnTitle(name);
    return title.isEmpty() ? name : title;
}

} // namespace kolv::worktime
