#pragma once
// "Данни от форма 76 - средносписъчен, статистика !": the Form 76 recap of a month by personnel
// category with the daily list and average-list counts and the list count on the previous
// month's last day; the quarterly and annual labour statistics computed and printed.
#include "worktime/labour_stats.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class TDMKolvLs;

namespace kolv {
class Messages;
}
namespace kolv::report {
struct PageModel;
}

class TFormF76RekapSrSpis : public QDialog {
    Q_OBJECT
public:
    TFormF76RekapSrSpis(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // The company and the working month: the lists are read and the month's recap loaded.
    void prepare(int firm, const QString& month);
    // Reloads the month recap with the choices on screen.
    void reloadRecap();
    // "Отчет": the report of the selected kind, computed and printed; false when refused.
    bool report();

    void setPreviewer(std::function<void(const kolv::report::PageModel&)> show) {
        preview_ = std::move(show);
    }

    const QList<QVariantMap>& recapRows() const { return rows_; }
    const QVariantMap& recapTotals() const { return totals_; }
    const kolv::worktime::StatRow& lastRow() const { return lastRow_; }

    QRadioButton* RdBtnTrimes;
    QRadioButton* RdBtnMesec;
    QRadioButton* RdBtnGodina;
    QLineEdit* EditGodina;
    QComboBox* CmbTrimes;
    QPushButton* BitBtnOtchet;
    QComboBox* CmbMesec;
    QGroupBox* RdGrpPol;
    QRadioButton* RdBtnPolObshto;
    QRadioButton* RdBtnPolMaje;
    QRadioButton* RdBtnPolJeni;
    QGroupBox* RdGrpKatPers;
    QRadioButton* RdBtnKatVsichki;
    QRadioButton* RdBtnKatIzbor;
    QComboBox* CmbKatPers;
    QGroupBox* GrpRekap;
    QTableView* DBGridRekap;
    QLabel* LbObshto;
    QTableView* DBGridSpisyk;
    QLabel* LbBroiPredhMes;
    QTableView* DBGridSrSpis;
    QLabel* LbSumSRD1_31;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtnExcel;
    QPushButton* BitBtnIzhod;

private:
    void applyKind();
    void showRecap();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    std::function<void(const kolv::report::PageModel&)> preview_;
    int firm_ = 0;
    QStandardItemModel* recapModel_;
    QStandardItemModel* listModel_;
    QStandardItemModel* averageModel_;
    QList<QVariantMap> rows_;
    QVariantMap totals_;
    kolv::worktime::StatRow lastRow_;
};
