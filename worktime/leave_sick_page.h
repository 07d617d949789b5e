#pragma once
// The person's page "Отпуски,болнични" of the main window: leave ("Отпуски": the archive, the
// booked days, the entitlement, the orders), the institute's documents
// ("Болнични след 01.01.2007": documents, their employer and institute days, the sick-pay base
// months) and the older sick-leave register ("Болнични"). Every save and delete goes through the
// stores, one transaction each; the page then re-reads its grids and says that Form 76 changed.
// The compensations at termination are a panel of their own (TCompensationPanel), shown on the
// contract's termination page.
#include "export/report_layout.h"
#include "worktime/sick_leave.h"

#include <QGroupBox>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QWidget>

#include <functional>

class DbGridNavigator;
class DbTableModel;
class QButtonGroup;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFormAddUpdBoln2007;
class TFormAddUpdBolnBaza;
class TFormAddUpdBolnG;
class TFormAddUpdObezstOtpZapl;
class TFormAddUpdOtpG;

namespace kolv {
class Messages;
}

class TLeaveSickPage : public QWidget {
    Q_OBJECT
public:
    explicit TLeaveSickPage(kolv::Messages* messages, QWidget* parent = nullptr);

    // The database and the working context (company and month).
    void setContext(QSqlDatabase db, int firm, const QString& ggggmm);
    // The selected person (0: none) and whether the person has a Form 76 sheet in the working
    // month (the add, edit and delete buttons need one). Re-reads every grid, each on its last
    // row, and the day totals.
    void setPerson(int shifyr, const QSqlRecord& person, bool hasSheet);
    // The person's Form 76 sheet of the month was created or deleted.
    void setHasSheet(bool hasSheet);
    // Recomputes the person's day counters.
    void loadDayTotals();
    // The base window the payroll's sick pay last used (200501..202012 before any).
    void setBaseWindow(const kolv::worktime::BaseWindow& window);
    // The year the counters count; today's unless a test fixes another.
    void setCounterYear(int year) { counterYear_ = year; }

    // Runs an editor: exec() by default; tests put their own here.
    using DialogRunner = std::function<int(QDialog*)>;
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    // Shows a printed order: nothing by default; the main window puts its preview here.
    using Previewer = std::function<void(const kolv::report::PageModel&)>;
    void setPreviewer(Previewer previewer) { preview_ = std::move(previewer); }

    TFormAddUpdOtpG* formOtpG() const { return formOtpG_; }
    TFormAddUpdBoln2007* formBoln2007() const { return formBoln2007_; }
    TFormAddUpdBolnG* formBolnG() const { return formBolnG_; }
    TFormAddUpdBolnBaza* formBolnBaza() const { return formBolnBaza_; }
    const kolv::worktime::SickCounters& counters() const { return counters_; }

signals:
    // A save or delete changed the person's Form 76.
    void form76Changed();

private:
    QWidget* buildLeavePage();
    QWidget* buildDocumentPage();
    QWidget* buildOlderPage();
    void reloadAll();
    void reload(DbGridNavigator* grid, int autonum = -1);
    void filterDetails();
    void updateButtons();
    void showDocumentDetails();
    bool needPerson();
    int currentAutonum(DbGridNavigator* grid) const;
    QSqlRecord currentRecord(DbGridNavigator* grid) const;
    bool runEditor(QDialog* editor);
    void afterSave(DbGridNavigator* grid, bool added, int autonum, bool counters);

    void BitBtnOtpAddClick();
    void BitBtnOtpRedClick();
    void BitBtnOtpDelClick();
    void BitBtnZapAktClick();
    void BitBtnZapOtpClick();
    void RdGrpVidZapClick();
    void BitBtnBoln2007Click(int action);
    void BitBtnZapMaichClick();
    // "Декл.приложение 18": the declaration annex of the current sick-leave certificate.
    void printAnnex15();
    // "Фиш болничен": the sick-pay statement of the current document over the base months shown.
    void printSickSlip();
    void BitBtnBolnGClick(int action);
    void BitBtnBazaClick(bool add);
    void printOrder(const QString& project, const QString& connection, const QVariantMap& row,
                    const QString& detailConnection = {}, const QList<QVariantMap>& detailRows = {});
    void loadBaseTotals();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int firm_ = 0;
    QString month_;
    int shifyr_ = 0;
    QSqlRecord person_;
    bool hasSheet_ = false;
    int counterYear_ = 0;
    kolv::worktime::BaseWindow baseWindow_;
    kolv::worktime::SickCounters counters_;
    DialogRunner runDialog_;
    Previewer preview_;

    TFormAddUpdOtpG* formOtpG_ = nullptr;
    TFormAddUpdBoln2007* formBoln2007_ = nullptr;
    TFormAddUpdBolnG* formBolnG_ = nullptr;
    TFormAddUpdBolnBaza* formBolnBaza_ = nullptr;

    QTabWidget* PagCtrOtpBoln = nullptr;
    DbGridNavigator* DBGridOtpG = nullptr;
    DbGridNavigator* DBGridOtpP = nullptr;
    DbGridNavigator* DBGridOtpSt = nullptr;
    DbGridNavigator* DBGridOtpUch = nullptr;
    DbGridNavigator* DBGridBoln2007 = nullptr;
    DbGridNavigator* DBGridBoln2007Noi = nullptr;
    DbGridNavigator* DBGridBoln2007Firma = nullptr;
    DbGridNavigator* DBGridBolnBaza = nullptr;
    DbGridNavigator* DBGridBolnG = nullptr;
    DbGridNavigator* DBGridBolnP = nullptr;
    DbGridNavigator* DBGridBolnFirma = nullptr;
    QList<QPushButton*> sheetButtons_;
    QPushButton* BitBtnZapMaich = nullptr;
    QPushButton* BitBtnPril18 = nullptr;
    QButtonGroup* RdGrpVidZap = nullptr;
    QLineEdit* EditDniPrek = nullptr;
    QLineEdit* EditOsnKT = nullptr;
    QLineEdit* EditOsnMolBoln = nullptr;
    QLabel* LbZapHint = nullptr;
    QLineEdit* EditOtpDni = nullptr;
    QLineEdit* EditOtpGod = nullptr;
    QLineEdit* EditOtpGgggmm = nullptr;
    QLineEdit* EditUchDni = nullptr;
    QLineEdit* EditUchGod = nullptr;
    QLineEdit* EditUchGgggmm = nullptr;
    // "Само селектирания" of the detail grids (OTP_P, BOLN2007_NOI, BOLN2007_FIRMA, BOLN_P, BOLN_FIRMA).
    QList<QRadioButton*> onlySelected_;
    // The details of the current document and the code tables they name.
    QLabel* LbOsnDok = nullptr;
    QLabel* LbSamoPril = nullptr;
    QLabel* LbBroiPril = nullptr;
    QLabel* LbKodPril = nullptr;
    QLabel* LbMkb = nullptr;
    QLabel* LbPyrvVtor = nullptr;
    QList<QPair<int, QString>> sickKindNames_;
    QList<QPair<int, QString>> primaryNames_;
    QLabel* LbNeplOtp = nullptr;
    QLabel* LbObshtoBoln = nullptr;
    QLabel* LbBolnGod = nullptr;
    QLabel* LbBremRagd = nullptr;
    QLabel* LbDete = nullptr;
    QLabel* LbBolen = nullptr;
    QLabel* LbDniFirma = nullptr;
    QLabel* LbBzN = nullptr;
    QLabel* LbBzK = nullptr;
    QLabel* LbBazaSum = nullptr;
};

// The group "Обезщетения " of the contract's termination page: the person's compensations at
// termination (OBEZST_OTP_ZAPL) with "Добавяне", "Редакция" and "Изтриване" through the editor
// TFormAddUpdObezstOtpZapl. The rows are read-only; each action stores at once and re-reads.
class TCompensationPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TCompensationPanel(kolv::Messages* messages, QWidget* parent = nullptr);

    // The database and the working month (the month a new compensation is paid in).
    void setContext(QSqlDatabase db, const QString& ggggmm);
    // The selected person (0: none); re-reads the grid on its last row.
    void setPerson(int shifyr, const QSqlRecord& person);

    using DialogRunner = TLeaveSickPage::DialogRunner;
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    TFormAddUpdObezstOtpZapl* formObezst() const { return formObezst_; }

private:
    void reload(int autonum = -1);
    void BitBtnObezstClick(int action);

    kolv::Messages* messages_;
    QSqlDatabase db_;
    QString month_;
    int shifyr_ = 0;
    QSqlRecord person_;
    DialogRunner runDialog_;
    TFormAddUpdObezstOtpZapl* formObezst_ = nullptr;
    DbGridNavigator* DBGridObezst = nullptr;
};
