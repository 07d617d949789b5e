#pragma once
// Form 76 of a department for a month: the sheets of a department and one unit or all, with the
// calendar's colours, rows whose working days differ from the norm in red; correction of a day,
// the landscape print.
#include "export/report_layout.h"

#include <QDialog>

#include <functional>

class QComboBox;
namespace kolv::ui {
class DateEdit;
}
class QPushButton;
class QRadioButton;
class QTableView;
class TDMKolvLs;
class TFormKorekcF76;

namespace kolv {
class Messages;
}
namespace kolv::worktime {
class F76DayColumnsProxy;
class F76RowsModel;
} // namespace kolv::worktime

class TFormF76KorPrint : public QDialog {
    Q_OBJECT
public:
    TFormF76KorPrint(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // The company and the month to start from; the departments and units of the company.
    void prepare(int firm, const QDate& date);

    // Loads the sheet of the chosen department and units.
    void loadSheet();

    kolv::worktime::F76RowsModel* model() const { return model_; }
    TFormKorekcF76* formKorekc() const { return korekc_; }
    QString month() const { return month_; }

    using DialogRunner = std::function<int(QDialog*)>;
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    using Previewer = std::function<void(const kolv::report::PageModel&)>;
    void setPreviewer(Previewer previewer) { preview_ = std::move(previewer); }

    // Correction of the day of COLUMN (a column of the grid) in ROW.
    void correctCell(int row, int column);

signals:
    // A day was corrected: the main window's summary follows.
    void form76Changed();

private:
    void BitBtnPechatClick();
    void fillUnits();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    int firm_ = 0;
    QString month_;
    kolv::worktime::F76RowsModel* model_ = nullptr;
    kolv::worktime::F76DayColumnsProxy* proxy_ = nullptr;
    TFormKorekcF76* korekc_ = nullptr;
    DialogRunner runDialog_;
    Previewer preview_;
    kolv::ui::DateEdit* DateF76 = nullptr;
    QComboBox* DBLkpCmbCeh = nullptr;
    QComboBox* DBLkpCmbZveno = nullptr;
    QRadioButton* RdBtnPoZveno = nullptr;
    QRadioButton* RdBtnVsichki = nullptr;
    QTableView* DBGridF76CehZv = nullptr;
    QPushButton* BitBtnPechatF76 = nullptr;
    QPushButton* BitBtnRedakcia = nullptr;
    QPushButton* BitBtnExcel = nullptr;
    QPushButton* BitBtnIzhod = nullptr;
};
