#pragma once
// "Осигуровки - %": adds a period of a fund's contribution rates or changes one. Opened from
// the rates page of the nomenclature window, which refreshes itself after a save.
#include "payroll/rates_store.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDMKolvLs;

namespace kolv {
class Messages;
}

class TFormOsigProcAddUpd : public QDialog {
    Q_OBJECT
public:
    enum Mode { Change = 0, Add = 1 };

    TFormOsigProcAddUpd(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Sets up the window for MODE on fund NFOND named IME_FOND. In change mode the boxes show
    // PERIOD; in add mode they start empty with "До дата" 31.12.2030. Nothing of an earlier
    // opening is kept.
    void prepare(Mode mode, int nfond, const QString& imeFond, const kolv::payroll::RatePeriod& period = {});

    Mode mode() const { return mode_; }
    // Key of the period stored by the last successful save; 0 before one.
    int storedAutonum() const { return storedAutonum_; }

    // "Запис" (and Enter in any box): both dates are required; stores the period through the
    // server and closes. False when nothing was stored (the window stays open).
    bool save();

private:
    void buildUi();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    Mode mode_ = Add;
    int nfond_ = 0;
    int autonum_ = 0;
    int storedAutonum_ = 0;

    QLabel* LbCaption = nullptr;
    QLineEdit* DBEditDataOt = nullptr;
    QLineEdit* DBEditDataDo = nullptr;
    QList<QLineEdit*> rateEdits_; // in the order of kolv::payroll::rateColumns()
    QPushButton* BitBtnZapis = nullptr;
    QPushButton* BitBtnIzhod = nullptr;
};
