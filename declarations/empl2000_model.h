#pragma once
// The Declaration 1 records in a grid: every column editable, numbers shown with their patterns
// ("0.00", "0.000", "# ##0.00"), a value the record cannot hold refused with its reason.
#include "declarations/decl1.h"

#include <QAbstractTableModel>

#include <functional>

namespace kolv::declarations {

class Empl2000Model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<Empl2000Row> rows);
    const QList<Empl2000Row>& rows() const { return rows_; }
    void clear() { setRows({}); }

    // Where a refused value is told.
    void setRefusal(std::function<void(const QString&)> refuse) { refuse_ = std::move(refuse); }

    // A new empty record after ROW (at the end for -1); the row's index.
    int insertAfter(int row);
    bool removeRecord(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a value with its column's pattern.
    static QString displayText(int column, const QVariant& value);

signals:
    // A record was inserted, changed or deleted.
    void edited();

private:
    QList<Empl2000Row> rows_;
    std::function<void(const QString&)> refuse_;
};

} // namespace kolv::declarations
