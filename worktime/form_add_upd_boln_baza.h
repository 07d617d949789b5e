#pragma once
// The base-month editor "Добавяне /редактиране/ база за изчисляване на болничен !" (BOLN_BAZA):
// days and amounts of a month of the base window; the gross and net are the database's.
#include "worktime/form_add_upd_otp_g.h"
#include "worktime/sick_leave_store.h"

class TFormAddUpdBolnBaza : public TAbsenceEditor {
    Q_OBJECT
public:
    TFormAddUpdBolnBaza(kolv::Messages* messages, QWidget* parent = nullptr);

    // Opens on ROW (a new month when its autonum is 0) of PERSON; the month must lie in WINDOW.
    void prepare(QSqlDatabase db, const QSqlRecord& person, const kolv::worktime::BaseRow& row,
                 const kolv::worktime::BaseWindow& window);

protected:
    void BitBtnZapisClick() override;

private:
    QSqlDatabase db_;
    kolv::worktime::BaseRow row_;
    kolv::worktime::BaseWindow window_;
    QLineEdit* DBEditGgggmm = nullptr;
    QLineEdit* DBEditRabDni = nullptr;
    QLineEdit* DBEditOtrDni = nullptr;
    QLineEdit* DBEditBolnDni = nullptr;
    QLineEdit* DBEditNeplOtpDni = nullptr;
    QLineEdit* DBEditBtvFrz = nullptr;
    QLineEdit* DBEditBolnLv = nullptr;
    QLineEdit* DBEditNeplOtpLv = nullptr;
    QLineEdit* DBEditDod = nullptr;
    QLineEdit* DBEditOsigVnos = nullptr;
};
