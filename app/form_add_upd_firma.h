#pragma once
// The company window: the name, the salary bank with its account, the revenue agency's office
// and the towns of the bank and its branch of a new company or of the current one.
#include <QDialog>
#include <QSqlDatabase>
#include <QSqlRecord>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kolv {
class Messages;
}

class TFormAddUpdFirma : public QDialog {
    Q_OBJECT
public:
    TFormAddUpdFirma(kolv::Messages* messages, QWidget* parent = nullptr);

    // Empty fields for a new company ("Създаване на нова фирма !").
    bool openAdding(QSqlDatabase db);
    // The fields of company row ROW ("Корекция име на фирма !").
    bool openChanging(QSqlDatabase db, const QSqlRecord& row);
    bool adding() const { return adding_; }
    // The company stored by the last "Запис".
    int firm() const { return firm_; }

private:
    bool fillLists(QSqlDatabase db);
    void BitBtnZapisClick();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    bool adding_ = false;
    int firm_ = 0;
    QLineEdit* DBEdImeFirma = nullptr;
    QComboBox* DBLkpCmbBanka = nullptr;
    QLineEdit* DBEdSmetka = nullptr;
    QComboBox* DBLkpCmbTdNap = nullptr;
    QComboBox* DBLkpCmbPkBanka = nullptr;
    QComboBox* DBLkpCmbPkKlon = nullptr;
    QPushButton* BitBtnZapis = nullptr;
    QPushButton* BitBtnIzhod = nullptr;
};
