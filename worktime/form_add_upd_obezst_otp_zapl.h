#pragma once
// The compensation editor "Обезщетения при прекратяване на трудов договор !": kinds below 3 are
// days of leave of a year, 3 and above a number of monthly salaries; Enter in any field saves.
#include "worktime/form_add_upd_otp_g.h"

class TFormAddUpdObezstOtpZapl : public TAbsenceEditor {
    Q_OBJECT
public:
    TFormAddUpdObezstOtpZapl(kolv::Messages* messages, QWidget* parent = nullptr);

    // Opens on ROW (a new compensation when its autonum is 0).
    void prepare(QSqlDatabase db, const QSqlRecord& person, const kolv::worktime::CompensationRow& row);

protected:
    void BitBtnZapisClick() override;

private:
    void applyKindRule();

    QSqlDatabase db_;
    kolv::worktime::CompensationRow row_;
    QLineEdit* DBEditGgggmm = nullptr;
    QComboBox* DBLkpCmbKt = nullptr;
    QComboBox* DBLkpCmbVidObezst = nullptr;
    QComboBox* DBLkpCmbOblag = nullptr;
    QLineEdit* DBEditZaplBr = nullptr;
    QLineEdit* DBEditOtpDni = nullptr;
    QLineEdit* DBEditOtpGod = nullptr;
};
