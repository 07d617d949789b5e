#pragma once
// The person's page "Годишен данък": the result of the working month (hand edit with "Запис"),
// the working row of the year, and the income from other employers; and the page "УП - 2" with
// the insured periods of a leaver.
#include <QSqlDatabase>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace kolv {
class Messages;
}

class TAnnualTaxPage : public QWidget {
    Q_OBJECT
public:
    TAnnualTaxPage(kolv::Messages* messages, QWidget* parent = nullptr);

    // The person's result of the month GGGGMM and the other employers of its year.
    void load(QSqlDatabase db, int firm, int shifyr, const QString& ggggmm, bool monthOpen);
    void clear();

signals:
    // The result was changed by hand and stored: the person's payroll is computed again.
    void resultSaved();

private:
    void saveResult();
    void addOtherEmployer();
    void deleteOtherEmployer();
    void showOthers();
    void showWorkingRow();
    void updateComputed();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int firm_ = 0;
    int shifyr_ = 0;
    QString ggggmm_;
    bool editing_ = false;
    bool loading_ = false;

    QLineEdit* DBEditGodDanyk = nullptr;
    QLineEdit* DBEditGodDanykKorekcia = nullptr;
    QLineEdit* DBEditOblekInvalid = nullptr;
    QLineEdit* DBEditOblekDeca = nullptr;
    QLabel* LbGodDanykTXT = nullptr;
    QLabel* LbDanykKorekUdr = nullptr;
    QLabel* LbDanykKorekVyzst = nullptr;
    QPushButton* BitBtnGodDan = nullptr;
    QTableView* DBGridTemp = nullptr;
    QStandardItemModel* tempModel_ = nullptr;
    QLabel* LbDanykFlTXT = nullptr;
    QTableView* DBGridDrugRabotod = nullptr;
    QStandardItemModel* othersModel_ = nullptr;
    QLineEdit* EdDrImeFirma = nullptr;
    QLineEdit* EdDrBulstat = nullptr;
    QLineEdit* EdDrOblag = nullptr;
    QLineEdit* EdDrPens = nullptr;
    QLineEdit* EdDrZov = nullptr;
    QLineEdit* EdDrDzpo = nullptr;
    QLineEdit* EdDrDanyk = nullptr;
    QPushButton* BitBtnDrAdd = nullptr;
    QPushButton* BitBtnDrDel = nullptr;
};

class TUp2Page : public QWidget {
    Q_OBJECT
public:
    TUp2Page(kolv::Messages* messages, QWidget* parent = nullptr);
    // The person whose periods "Зареждане" loads; the button only with a termination date.
    void setPerson(QSqlDatabase db, int shifyr, bool terminated);

private:
    void loadPeriods();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int shifyr_ = 0;
    QPushButton* BitBtnUP2 = nullptr;
    QPlainTextEdit* MemoTest = nullptr;
};
