#pragma once
// The page "Графици" of the nomenclature window: the stored schedules with their filters, and
// the generation of a new schedule for a period, regime and shift.
#include <QWidget>

class QComboBox;
namespace kolv::ui {
class DateEdit;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDMKolvLs;

namespace kolv {
class Messages;
}
namespace kolv::worktime {
class F76RowsModel;
}

class TGrafikPage : public QWidget {
    Q_OBJECT
public:
    TGrafikPage(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Re-reads the months, regimes and shifts of the lookups and the list.
    void openTables();
    // The list of stored schedules for the filters (only when both months are chosen).
    void loadList();

    kolv::worktime::F76RowsModel* model() const { return model_; }

signals:
    // Schedules were generated: open Form 76 editors reload theirs.
    void schedulesChanged();

private:
    void regimeChosen();
    void BitBtnNovGrafikClick();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    kolv::worktime::F76RowsModel* model_ = nullptr;
    QComboBox* CmbGodMesOt = nullptr;
    QComboBox* CmbGodMesDo = nullptr;
    QRadioButton* RdBtnRabVrVsichki = nullptr;
    QRadioButton* RdBtnRabVrIzbor = nullptr;
    QComboBox* DBLkpCmbRabVr = nullptr;
    QLabel* LbSmennost = nullptr;
    QRadioButton* RdBtnSmianaVsichki = nullptr;
    QRadioButton* RdBtnSmianaIzbor = nullptr;
    QComboBox* DBLkpCmbSmiana = nullptr;
    QTableView* DBGridGrafici = nullptr;
    kolv::ui::DateEdit* DateOt = nullptr;
    kolv::ui::DateEdit* DateDo = nullptr;
    QComboBox* DBLkpCmbRabVrNov = nullptr;
    QLabel* LbSmennostNov = nullptr;
    QComboBox* DBLkpCmbSmianaNov = nullptr;
    QLineEdit* EdPozA = nullptr;
    QLineEdit* EdPozB = nullptr;
    QLineEdit* EdPozV = nullptr;
    QLineEdit* EdPozG = nullptr;
    QPushButton* BitBtnNovGrafik = nullptr;
};
