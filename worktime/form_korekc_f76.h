#pragma once
// The correction window of one Form 76 day: the codes a clerk may put in by hand, positioned on
// the day's code; saving writes the chosen code into the day and the row back whole.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TDMKolvLs;

namespace kolv {
class Messages;
}

class TFormKorekcF76 : public QDialog {
    Q_OBJECT
public:
    TFormKorekcF76(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // The sheet row AUTONUM, its day DAY (1..31) holding CODE, and the person shown above.
    void prepare(int autonum, int day, int code, const QString& names, const QString& shift,
                 const QString& regime);

    int day() const { return day_; }
    // The code of the chosen row of the list (0 when none).
    int chosenCode() const;
    bool choose(int code);

private:
    void BitBtnZapisClick();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    int autonum_ = 0;
    int day_ = 0;
    QLabel* LbIme = nullptr;
    QLabel* LbSmiana = nullptr;
    QLabel* LbRabVr = nullptr;
    QLabel* LbDen = nullptr;
    QTableWidget* DBGridTipF76 = nullptr;
    QPushButton* BitBtnZapis = nullptr;
    QPushButton* BitBtnIzhod = nullptr;
};
