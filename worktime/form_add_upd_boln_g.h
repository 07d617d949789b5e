#pragma once
// The older sick-leave editor "Добавяне /редактиране/ на болничен !" (BOLN_G).
#include "worktime/form_add_upd_otp_g.h"
#include "worktime/sick_leave_store.h"

class TFormAddUpdBolnG : public TAbsenceEditor {
    Q_OBJECT
public:
    TFormAddUpdBolnG(kolv::Messages* messages, QWidget* parent = nullptr);

    // Opens on ROW (a new certificate when its autonum is 0) of PERSON for company FIRM; the
    // employer's days are counted in COUNTER_YEAR.
    void prepare(QSqlDatabase db, int firm, const QSqlRecord& person, const kolv::worktime::OlderRow& row,
                 int counterYear);

protected:
    void BitBtnZapisClick() override;

private:
    void computeDays();

    QSqlDatabase db_;
    int firm_ = 0;
    int counterYear_ = 0;
    kolv::worktime::OlderRow row_;
    QLineEdit* DBEditNDataBoln = nullptr;
    QLineEdit* DBEditKDataBoln = nullptr;
    QLineEdit* DBEditDniBoln = nullptr;
    QComboBox* DBLkpCmbVidBoln = nullptr;
    QLineEdit* DBEditBazaBoln = nullptr;
    QLineEdit* DBEditMkb = nullptr;
    QComboBox* DBLkpCmbPyrvVtor = nullptr;
};
