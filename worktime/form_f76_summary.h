#pragma once
// The Form 76 summary of the main window: the month's FORMA76REKAPIT of the company, shown for
// the selected person with the 31 day marks coloured by the calendar; opens the correction of a
// day and the Form 76 editor.
#include <QSqlRecord>
#include <QWidget>

#include <functional>

class QDialog;
class QPushButton;
class QTableView;
class TDMKolvLs;
class TFormAddF76;
class TFormKorekcF76;

namespace kolv {
class Messages;
}
namespace kolv::worktime {
class F76DayColumnsProxy;
class F76RowsModel;
} // namespace kolv::worktime

class TF76Summary : public QWidget {
    Q_OBJECT
public:
    TF76Summary(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Re-reads the month's summary of company FIRM and colours the day columns for the month.
    void loadMonth(int firm, const QString& ggggmm);
    // Shows the person's row (0: no person, "shifyr=0").
    void setPerson(int shifyr, const QSqlRecord& person = {});
    // Re-reads the summary of the month loaded, keeping the person.
    void refresh();

    // The person has a sheet in the working month.
    bool hasSheet() const;
    // A column of the person's summary row (null without one).
    QVariant value(const QString& column) const;

    kolv::worktime::F76RowsModel* model() const { return model_; }
    TFormKorekcF76* formKorekc() const { return korekc_; }
    TFormAddF76* formAdd() const { return add_; }

    // Runs a modal window of the summary (correction, editor); exec() unless a test puts its own.
    using DialogRunner = std::function<int(QDialog*)>;
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    // Asked before the editor opens (a pending edit of the contract row may be saved there);
    // false stops.
    void setBeforeEditor(std::function<bool()> check) { beforeEditor_ = std::move(check); }

    // Correction of day DAY (1..31) of the person's row.
    void correctDay(int day);

signals:
    // A day, a sheet or the month's sheets changed: the person's payroll on screen follows.
    void form76Changed();

private:
    void openEditor(bool change);

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    int firm_ = 0;
    QString month_;
    int shifyr_ = 0;
    QSqlRecord person_;
    kolv::worktime::F76RowsModel* model_ = nullptr;
    kolv::worktime::F76DayColumnsProxy* proxy_ = nullptr;
    TFormKorekcF76* korekc_ = nullptr;
    TFormAddF76* add_ = nullptr;
    DialogRunner runDialog_;
    std::function<bool()> beforeEditor_;
    QTableView* DBGridF76 = nullptr;
    QPushButton* BitBtnF76 = nullptr;
    QPushButton* BitBtnPromGrafik = nullptr;
    QPushButton* BitBtnRedF76 = nullptr;
};
