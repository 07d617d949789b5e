#pragma once
// Rows read from a schedule or Form 76 procedure, held for a grid: the columns by name, an
// optional filter over the rows (the person, the months shown), titles, and the marks of the
// day codes shown in the day columns D1..D31 (the code itself stays the edit value).
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>

class QSqlDatabase;
class QSqlQuery;

namespace kolv::worktime {

class F76RowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit F76RowsModel(QObject* parent = nullptr);

    // Takes every row of an executed query.
    void load(QSqlQuery& q);
    void clear();

    // Rows for which FILTER answers true are shown; null shows all.
    using Filter = std::function<bool(const F76RowsModel& model, int sourceRow)>;
    void setRowFilter(Filter filter);
    // Shows only the rows whose COLUMN equals VALUE.
    void setEqualFilter(const QString& column, const QVariant& value);

    QVariant sourceValue(int sourceRow, const QString& column) const;
    QVariant value(int row, const QString& column) const;
    int column(const QString& name) const { return int(columns_.indexOf(name.toUpper())); }
    QString columnName(int column) const { return columns_.value(column); }
    int allRowCount() const { return int(rows_.size()); }

    // Day columns D1..D31 display the mark of their code (the code when it has none).
    void setDayMarks(const QHash<int, QString>& marks) { marks_ = marks; }
    void setTitles(const QHash<QString, QString>& titles) { titles_ = titles; }
    // A row drawn in red when this answers true.
    void setRedRows(Filter red) { red_ = std::move(red); }
    // Extra text columns computed by the window (the running number).
    void setValue(int row, const QString& column, const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void refilter();
    int dayOfColumn(int column) const;

    QStringList columns_;
    QList<QVariantList> rows_;
    QList<int> visible_;
    Filter filter_;
    Filter red_;
    QHash<int, QString> marks_;
    QHash<QString, QString> titles_;
};

} // namespace kolv::worktime
