#pragma once
// The main window: the working context (company, month, person), the personnel tree and the
// person's pages.
#include "app/work_context.h"
#include "export/report_layout.h"
#include "payroll/pass_loader.h"
#include "payroll/rates.h"
#include "personnel/person_lists.h"

#include <QMainWindow>
#include <QSqlRecord>

#include <functional>

class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TCompensationPanel;
class TContractPages;
class TDMKolvLs;
class TFormAddDog;
class TFormGodMesF76;
class TFormNomenkl;
class TF76Summary;
class TLeaveSickPage;
class TFormF76KorPrint;
class TInputsPage;
class TPayrollPage;

namespace kolv {
class Messages;
}

class TFormKolvetra : public QMainWindow {
    Q_OBJECT
public:
    TFormKolvetra(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Folder whose dbparams.ini and KOLVBASE.FDB the program uses; the current directory
    // unless a test sets another.
    void setWorkingDir(const QString& dir) { workingDir_ = dir; }

    // The start-up of the first showing: connection, shared datasets, version text.
    // Returns false when the program has to end (the connection failed).
    bool startUp();

    // Shows the company-and-month window in the given mode. By default it is shown modally;
    // tests put their own chooser here.
    using ContextChooser = std::function<void(TFormGodMesF76*)>;
    void setContextChooser(ContextChooser chooser) { chooseContext_ = std::move(chooser); }

    // A list from the menu "Личен състав": company chosen in personnel mode, tree filled,
    // working month loaded.
    void loadPersonList(kolv::personnel::PersonListKind kind);
    // A list of the menu "ТРЗ" → "Зареждане на данни по ...": company and month chosen in payroll
    // mode (reporting-month mode 1), the persons of the month's Form 76 lists, working month loaded.
    void loadPayrollList(kolv::personnel::ListOrder order);

    // The last step of every list load: month keys, calendar, menus.
    void loadWorkingMonth();

    // Selects the person (0: a grouping node) and runs the person's loading steps in order.
    void selectPerson(int shifyr);

    // A step of loading a selected person. Later parts of the program append theirs; they run
    // in the order added, each reading the context and the current person's row.
    struct PersonStep {
        QString name;
        std::function<void()> run;
    };
    void addPersonStep(PersonStep step) { personSteps_.append(std::move(step)); }
    // How long each step of the last selection took, in nanoseconds (for the benchmark).
    const QList<QPair<QString, qint64>>& lastStepTimes() const { return stepTimes_; }
    // A step of loading the working month, run after the month keys and the calendar are set.
    void addMonthStep(PersonStep step) { monthSteps_.append(std::move(step)); }

    const kolv::app::WorkContext& context() const { return ctx_; }
    kolv::app::WorkContext& context() { return ctx_; }
    int currentShifyr() const { return ctx_.shifyr; }
    const QSqlRecord& currentPerson() const { return person_; }
    TFormGodMesF76* formGodMes() const { return godMes_; }
    TFormNomenkl* formNomenkl() const { return nomenkl_; }
    // The person's Form 76 summary of the working month, and the department Form 76 window.
    TF76Summary* f76Summary() const { return f76_; }
    TFormF76KorPrint* formF76KorPrint() const { return f76KorPrint_; }
    // The contribution rates valid on the working date (re-read with every working month and
    // whenever a period of rates is stored): the row the payroll reads.
    const kolv::payroll::RatesRow& ratesRow() const { return ratesRow_; }

    // Shows a printed document: the preview window by default; tests put their own here.
    using Previewer = std::function<void(const kolv::report::PageModel&)>;
    void setPreviewer(Previewer previewer) { preview_ = std::move(previewer); }

    // Runs a modal dialog (the new-contract dialog): exec() by default; tests put their own here.
    using DialogRunner = std::function<int(QDialog*)>;
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    TFormAddDog* formAddDog() const { return formAddDog_; }
    // The person's leave and sick leave (page "Отпуски,болнични").
    TLeaveSickPage* leaveSickPage() const { return leaveSick_; }
    TContractPages* contractPages() const { return contractPages_; }

    // The person's payroll of the working month on screen (page "Ведомост лице "): computed when
    // a person is selected, when the page is entered, after an input of the month or the Form 76
    // sheet changed. A pass that stops (month norms, categories) leaves the last one in place.
    void computePayroll();
    // The last pass shown, its input and its person; hasLastPass() is false until a pass ran for
    // the selected person of the working month.
    // The pass of a selected person runs when its page is shown or its figures are first asked
    // for, so selecting persons on the other pages stays quick.
    bool hasLastPass() {
        ensurePayroll();
        return lastPassShifyr_ > 0;
    }
    int lastPassShifyr() {
        ensurePayroll();
        return lastPassShifyr_;
    }
    const kolv::payroll::PassResult& lastPass() {
        ensurePayroll();
        return lastPass_;
    }
    const kolv::payroll::PassInput& lastPassInput() {
        ensurePayroll();
        return lastPassInput_;
    }
    void ensurePayroll();
    TInputsPage* inputsPage() const { return inputsPage_; }
    TPayrollPage* payrollPage() const { return payrollPage_; }

signals:
    // The first showing's start-up is over (the data is on screen, or the message shown).
    void startUpDone();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildCentral();
    void setStatusPanel(int panel, const QString& text);
    void clearPerson();
    void loadContractRow();
    void BitBtnDogAddClick();
    void BitBtnDogDelClick();
    void printContractDocument(const QString& project);
    void loadRatesRow();
    void applyMenuRules();
    void PagCtrKolvetraLSChange(int page);
    void BitBtnPersonalClick();
    void notBuiltYet();
    void setupForm76();
    void setupLeaveSick();
    void loadLeaveSick();
    void syncInputPages(int page);
    void scrollPersonPages();
    void setupPayroll();
    void clearPayroll();
    // Writing and deleting the stored payroll: the payroll page's buttons and the menu
    // "Формиране на ведомости".
    void setupPayrollStore();
    void BitBtnZapVedShifyrClick();
    void N18Click();
    // The working month's name as GODMES holds it ("Юни 2009").
    QString godMesIme() const;
    void BitBtnIztrVedShifyrClick();
    void ActIztrVedClick();
    void ActIztrVedAvansClick();
    // The payslips: the person's ("  Фиш") and the company's month.
    void BitBtnFishClick();
    void printReport(const QString& project, int shifyr);
    void BitBtnIz4NetnaOsnZaplClick();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    TFormGodMesF76* godMes_ = nullptr;
    TFormNomenkl* nomenkl_ = nullptr;
    TF76Summary* f76_ = nullptr;
    TFormF76KorPrint* f76KorPrint_ = nullptr;
    ContextChooser chooseContext_;
    QString workingDir_;
    bool shownOnce_ = false;
    bool treeLoaded_ = false;
    kolv::app::WorkContext ctx_;
    QSqlRecord person_;
    QList<PersonStep> personSteps_;
    QList<QPair<QString, qint64>> stepTimes_;
    // A person's page data not yet read because the page was hidden at the selection.
    bool payrollStale_ = false;
    bool leaveSickStale_ = false;
    bool inputsStale_ = false;
    bool payrollInputsStale_ = false;
    QList<PersonStep> monthSteps_;
    kolv::payroll::RatesRow ratesRow_;
    Previewer preview_;

    QLabel* LbVersia = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTabWidget* PagCtrKolvetraLS = nullptr;
    QWidget* PnlLichniDanni = nullptr;
    QWidget* PnlPersonalniDanni = nullptr;
    TContractPages* contractPages_ = nullptr;
    TFormAddDog* formAddDog_ = nullptr;
    DialogRunner runDialog_;
    QPushButton* BitBtnZapVedShifyr = nullptr;
    QPushButton* BitBtnIztrVedShifyr = nullptr;
    QPushButton* BitBtnFishBoln = nullptr;
    QPushButton* BitBtnFish = nullptr;
    QPushButton* BitBtnFishoveFirma = nullptr;
    QGroupBox* RdGrpIz4NetnaOsnZapl = nullptr;
    QLabel* LbZaplataNetna = nullptr;
    QLineEdit* EdZaplataNetna = nullptr;
    QPushButton* BitBtnIz4NetnaOsnZapl = nullptr;
    QLabel* LbSumaPoluchNetna = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QList<QLabel*> statusPanels_;
    TLeaveSickPage* leaveSick_ = nullptr;
    TCompensationPanel* compensations_ = nullptr;
    TInputsPage* inputsPage_ = nullptr;
    TPayrollPage* payrollPage_ = nullptr;
    kolv::payroll::PassResult lastPass_;
    kolv::payroll::PassInput lastPassInput_;
    int lastPassShifyr_ = 0;
};
