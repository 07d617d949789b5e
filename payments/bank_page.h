#pragma once
// The bank page of the main window: the persons paid through a bank with their salary or
// advance of a month ("Извеждане"), corrected in the grid (the corrections change only this
// list, never the payroll), written as the salary transfer file of the company's bank ("Запис
// TXT") and printed as the bank list ("Списък") and the order for mass payment ("Нареждане").
#include "export/report_layout.h"
#include "payments/bank_store.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kolv {
class Messages;
}

namespace kolv::payments {

// The list in memory as the grid shows it; only the amount is edited.
class BankListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Shifyr, Egn, ImePrezFam, BicKod, SmetkaZapl, SumaZapol, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const QList<BankRow>& rows);
    const QList<BankRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An amount above 0 with at most two decimals; anything else is refused (signal refused).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    void refused(const QString& message);

private:
    QList<BankRow> rows_;
};

class TBankPage : public QWidget {
    Q_OBJECT
public:
    explicit TBankPage(kolv::Messages* messages, QWidget* parent = nullptr);

    // Entering the page: the bank and month lists are read, the bank is set to the company's
    // salary bank, the month to MONTH and the reason to its default.
    void enter(const QSqlDatabase& db, int numFirma, const QString& ggggmm);

    // The folder the file goes into, from a dialog proposing FILENAME; empty when cancelled.
    std::function<QString(const QString& fileName)> chooseFolder;
    // Shows a printed document.
    std::function<void(const kolv::report::PageModel&)> preview;

    const QList<BankRow>& rows() const { return model_->rows(); }
    bool loaded() const { return loaded_; }

private:
    void load();
    void resetReason();
    void deleteRow();
    void writeFile();
    void print(const QString& project);
    void exportExcel();
    void updateTotals();
    QString reason() const;

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int numFirma_ = 0;
    bool loaded_ = false;
    BankListQuery loadedQuery_;
    BankListModel* model_;

    QComboBox* CmbBoxBanka;
    QComboBox* CmbBoxGodMes;
    QRadioButton* RdBtnZaplata;
    QRadioButton* RdBtnAvans;
    QDateEdit* DateBankaTXT;
    QLineEdit* EditOsnZaPlastane;
    QComboBox* CmbBoxKodValuta;
    QLineEdit* EditRegNum;
    QComboBox* CmbBoxFormatFile;
    QPushButton* BitBtnIzvejdane;
    QTableView* DBGridBankaTXT;
    QPushButton* BitBtnIztrRed;
    QLabel* LbObstaSuma;
    QLabel* LbBroiReda;
    QPushButton* BitBtnZapisTXT;
    QPushButton* BitBtnSpisyk;
    QPushButton* BitBtnNaregdane;
    QPushButton* BitBtnExcel;
};

} // namespace kolv::payments
