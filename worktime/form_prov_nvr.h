#pragma once
// "Неравнение с норма време !": the persons whose Form 76 of the working month misses the month's
// norm of working days, with the norm and their number; read again on demand (the payroll of a
// person computed while it is open).
#include <QDialog>
#include <QVariantMap>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMKolvLs;

namespace kolv {
class Messages;
}

class TFormProvNVr : public QDialog {
    Q_OBJECT
public:
    TFormProvNVr(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // The company and month; the list read.
    void prepare(int firm, const QString& month);
    void reload();

    const QList<QVariantMap>& rows() const { return rows_; }

    QLabel* LbNorma;
    QLabel* LbBrRed;
    QTableView* DBGridProvNVr;
    QPushButton* BitBtnIzhod;

private:
    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    int firm_ = 0;
    QString month_;
    QStandardItemModel* model_;
    QList<QVariantMap> rows_;
};
