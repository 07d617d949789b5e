#pragma once
// The window in which the clerk picks the company and the working month.
#include "app/work_context.h"

#include <QDialog>

class QComboBox;
namespace kolv::ui {
class DateEdit;
}
class QLabel;
class TDMKolvLs;

class TFormGodMesF76 : public QDialog {
    Q_OBJECT
public:
    explicit TFormGodMesF76(TDMKolvLs* dm, QWidget* parent = nullptr);

    // Prepares the window for a mode: the companies are re-read, the date is today and, in
    // personnel mode, cannot be changed. keepFirm preselects that company.
    void prepare(kolv::app::ContextMode mode, int keepFirm);

    int chosenFirm() const;
    QString chosenFirmName() const;
    QDate chosenDate() const;
    kolv::app::ContextMode mode() const { return mode_; }

    void setChosenDate(const QDate& d);
    void setChosenFirm(int numFirma);

private:
    void showLabels();

    TDMKolvLs* dm_;
    kolv::app::ContextMode mode_ = kolv::app::ContextMode::Personnel;
    QComboBox* DBLkpCmbFirma = nullptr;
    kolv::ui::DateEdit* DateF76Rekapit = nullptr;
    QLabel* LbGodina = nullptr;
    QLabel* LbMesec = nullptr;
};
