#pragma once
// The new-contract dialog: the proposed person code and contract number, the date and the three
// names; "Запис" (or Enter in any input) asks and inserts the new person.
#include <QDate>
#include <QDialog>
#include <QSqlDatabase>

namespace kolv::ui {
class DateEdit;
}
class QLabel;
class QLineEdit;

namespace kolv {
class Messages;
}

class TFormAddDog : public QDialog {
    Q_OBJECT
public:
    TFormAddDog(kolv::Messages* messages, QWidget* parent = nullptr);

    // Proposals for company FIRM: the person code over all companies, the contract number of
    // the company in TODAY's calendar year; the date is set to today, the names emptied.
    bool prepare(QSqlDatabase db, int firm, const QDate& today = QDate::currentDate());

    // The person inserted by the last accepted dialog.
    int newShifyr() const { return newShifyr_; }
    QString newNodeText() const { return nodeText_; }

private:
    void BitBtnZapisClick();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int firm_ = 0;
    int shifyr_ = 0;
    int dogNum_ = 0;
    QDate today_; // the contract numbers count within today's year
    int newShifyr_ = 0;
    QString nodeText_;
    QLabel* LbNewShifyr = nullptr;
    QLabel* LbNewNumDog = nullptr;
    kolv::ui::DateEdit* DateNewDog = nullptr;
    QLineEdit* EditIme = nullptr;
    QLineEdit* EditPrez = nullptr;
    QLineEdit* EditFam = nullptr;
};
