#pragma once
// "Заработки по манипулации !": the company's piece-work earnings by month, department and
// person over chosen months and departments, with the company's total, and the list written to
// a spreadsheet. The window opens empty; the list is read once all four choosers have a value.
#include "export/xlsx_workbook.h"

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace kolv {
class Messages;
}

namespace kolv::documents {

class TFormViewZarab : public QDialog {
    Q_OBJECT
public:
    explicit TFormViewZarab(kolv::Messages* messages, QWidget* parent = nullptr);

    // The company's window: the choosers' lists (months of the calendar, the company's
    // departments), none chosen, no rows.
    bool openFor(const QSqlDatabase& db, int numFirma);

    // Reads the list when all four choosers have a value (a chooser's closing calls it).
    void load();
    // " Изход към  Excel": the rows shown into a workbook.
    void exportRows();

    const kolv::xlsx::Table& rows() const { return table_; }

    QComboBox *DBLkpCmbMesOt, *DBLkpCmbMesDo, *DBLkpCmbCehOt, *DBLkpCmbCehDo;
    QTableView* DBGridViewZarab;
    QLabel* LbSumZarabFirma;
    QPushButton *BitBtnExcel, *BitBtnIzhod;

private:
    void showRows();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int numFirma_ = 0;
    kolv::xlsx::Table table_;
    QStandardItemModel* model_;
};

} // namespace kolv::documents
