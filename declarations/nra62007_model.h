#pragma once
// The Declaration 6 record in a grid of one row: every column editable, amounts shown "# ##0.00"
// and edited "0.00", a value the record cannot hold refused with its reason.
#include "declarations/decl6.h"

#include <QAbstractTableModel>

#include <functional>

namespace kolv::declarations {

class Nra62007Model : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // No record, or the one record.
    void setRecords(QList<Nra62007Row> rows);
    const QList<Nra62007Row>& records() const { return rows_; }
    void clear() { setRecords({}); }

    void setRefusal(std::function<void(const QString&)> refuse) { refuse_ = std::move(refuse); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Nra62007Row> rows_;
    std::function<void(const QString&)> refuse_;
};

} // namespace kolv::declarations
