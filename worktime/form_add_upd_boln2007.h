#pragma once
// The document editor "Добавяне /редактиране/ на болничен !" of the institute's documents
// (BOLN2007): certificates and the requests and declarations for maternity and child care.
#include "worktime/form_add_upd_otp_g.h"
#include "worktime/sick_leave_store.h"

class TFormAddUpdBoln2007 : public TAbsenceEditor {
    Q_OBJECT
public:
    TFormAddUpdBoln2007(kolv::Messages* messages, QWidget* parent = nullptr);

    // Opens on ROW (a new document when its autonum is 0: the running number proposed, the
    // insurance flags 99) of PERSON for company FIRM.
    void prepare(QSqlDatabase db, int firm, const QSqlRecord& person, const kolv::worktime::DocumentRow& row);

protected:
    void BitBtnZapisClick() override;

private:
    void computeDays();

    QSqlDatabase db_;
    int firm_ = 0;
    kolv::worktime::DocumentRow row_;
    QLineEdit* DBEditGgggmm = nullptr;
    QLineEdit* DBEditBolnNum = nullptr;
    QLineEdit* DBEditBolnSeria = nullptr;
    QLineEdit* DBEditBolnGggg = nullptr;
    QLineEdit* DBEditDokDataOt = nullptr;
    QLineEdit* DBEditDokDataDo = nullptr;
    QLineEdit* DBEditDokDni = nullptr;
    QComboBox* DBLkpCmbDokVid = nullptr;
    QComboBox* DBLkpCmbPrilogenie = nullptr;
    QLineEdit* DBEditPrilogBroi = nullptr;
    QLineEdit* DBEditPrilogKodove = nullptr;
    QComboBox* DBLkpCmbPyrvVtor = nullptr;
    QLineEdit* DBEditMkb = nullptr;
    QComboBox* DBLkpCmbDeklBank = nullptr;
    QLineEdit* DBEditDataIzd = nullptr;
    QLineEdit* DBEditDataPoluchen = nullptr;
    QLineEdit* DBEditPored = nullptr;
    QComboBox* DBLkpCmbStag6 = nullptr;
    QLineEdit* DBEditStag6Data = nullptr;
    QComboBox* DBLkpCmbStag12 = nullptr;
    QLineEdit* DBEditStag12Data = nullptr;
    QLineEdit* DBEditTrudoustrData = nullptr;
    QLineEdit* DBEditTrudoustrZapN = nullptr;
    QLineEdit* DBEditTrudoustrZapData = nullptr;
    QComboBox* DBLkpCmbMarker = nullptr;
    QLineEdit* DBEditTrudoustrLv = nullptr;
};
