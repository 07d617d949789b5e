#pragma once
// A code table in a grid of the nomenclature window: a company's table shows the company's rows
// and gives new rows the company; a new row gets its code at once (largest of the whole table
// + 1) or from the database; the code column is then read-only. Reserved rows and codes still in
// use are refused before anything is written, with the clerk's message as the model's error.
#include "codes/code_rules.h"
#include "ui/db_grid.h"
#include "ui/grid_format.h"

class QLineEdit;

class CodeTableModel : public DbTableModel {
    Q_OBJECT
public:
    CodeTableModel(QObject* parent, const QSqlDatabase& db, const kolv::codes::CodeTable& table);

    const kolv::codes::CodeTable& codeTable() const { return table_; }
    // The company whose rows a company's table shows (re-read by the next select()).
    void setFirm(int firm);
    int firm() const { return firm_; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool updateRowInTable(int row, const QSqlRecord& values) override;
    bool deleteRowFromTable(int row) override;

private:
    void primeRow(QSqlRecord& record);
    bool refuse(int row, kolv::codes::RowChange change);

    kolv::codes::CodeTable table_;
    int firm_ = 0;
};

namespace kolv::app {

// Drops a typed double quote or comma with a beep (and refuses them pasted) in EDIT.
void installNameCharFilter(QLineEdit* edit);

// The grid's delegate whose editors drop a double quote or comma as they are typed.
class NameCharDelegate : public kolv::ui::GridDelegate {
    Q_OBJECT
public:
    using GridDelegate::GridDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace kolv::app
