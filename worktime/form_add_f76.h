#pragma once
// The Form 76 editor of a person ("Създаване и корекция на форма 76 !"): the schedule to lay over
// the sheets, the person's sheets, creation from the schedule, deleting a month, clearing after
// termination (creation mode), and laying another regime and shift over a period (change mode).
#include <QDate>
#include <QDialog>
#include <QSqlRecord>

class QComboBox;
namespace kolv::ui {
class DateEdit;
}
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
class TDMKolvLs;

namespace kolv {
class Messages;
}
namespace kolv::worktime {
class F76DayColumnsProxy;
class F76RowsModel;
} // namespace kolv::worktime

class TFormAddF76 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Create, Change };

    TFormAddF76(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Loads the person's data, the schedule of the person's regime and shift and every sheet of
    // the person in company FIRM, and enables the controls of the mode.
    void prepare(Mode mode, int firm, int shifyr);
    Mode mode() const { return mode_; }

    kolv::worktime::F76RowsModel* scheduleModel() const { return schedule_; }
    kolv::worktime::F76RowsModel* sheetsModel() const { return sheets_; }
    // The month both day grids are coloured by: that of the current sheet, else of the first
    // schedule row (the colouring works for one month per grid, not per row).
    QString colouredMonth() const { return colouredMonth_; }

signals:
    // Sheets were written: the main window's summary is refreshed.
    void form76Changed();

private:
    void buildUi();
    void loadPerson();
    void loadSchedule(int numRabvr, int numSmiana);
    void loadSheets();
    void narrow();
    void warnLocked(const QDate& from, const QDate& to);
    void colourDays();
    void changeInputsChanged();
    void BitBtnZapisF76Click();
    void BitBtnIztrF76Click();
    void BitBtnNulirF76Click();
    void BitBtnPromF76Click();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    Mode mode_ = Mode::Create;
    int firm_ = 0;
    int shifyr_ = 0;
    QSqlRecord person_;
    kolv::worktime::F76RowsModel* schedule_ = nullptr;
    kolv::worktime::F76RowsModel* sheets_ = nullptr;
    kolv::worktime::F76DayColumnsProxy* scheduleDays_ = nullptr;
    kolv::worktime::F76DayColumnsProxy* sheetsDays_ = nullptr;
    QString colouredMonth_;

    QLabel* LbIme = nullptr;
    QLabel* LbDlygnost = nullptr;
    QLabel* LbZveno = nullptr;
    QLabel* LbCeh = nullptr;
    QLabel* LbSmiana = nullptr;
    QLabel* LbRabVr = nullptr;
    QLabel* LbRabVreme = nullptr;
    QLabel* LbDogDateskl = nullptr;
    QLabel* LbNapusnal = nullptr;
    QLabel* LbUvoDate = nullptr;
    QTableView* DBGridGrafik = nullptr;
    QTableView* DBGridF76Lice = nullptr;
    QPushButton* BitBtnZapisF76 = nullptr;
    QPushButton* BitBtnIztrF76 = nullptr;
    QPushButton* BitBtnNulirF76 = nullptr;
    QGroupBox* GrBxPromGrafik = nullptr;
    QComboBox* DBLkpCmbRabVr = nullptr;
    QComboBox* DBLkpCmbSmiana = nullptr;
    kolv::ui::DateEdit* DateOt = nullptr;
    kolv::ui::DateEdit* DateDo = nullptr;
    QPushButton* BitBtnPromF76 = nullptr;
};
