#pragma once
// The main window: the working context (company, month, person), the personnel tree and the
// person's pages.
#include "app/work_context.h"
#include "export/report_layout.h"
#include "payroll/rates.h"
#include "personnel/person_lists.h"
#include "ui/subsystem.h"

#include <QMainWindow>
#include <QSqlRecord>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTreeWidget;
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
namespace kolv::payroll {
class PayrollModule;
struct PassInput;
struct PassResult;
} // namespace kolv::payroll
namespace kolv::worktime {
class WorktimeModule;
}

// The subsystems plug in through kolv::ui::Subsystem: each registers its pages, menu actions,
// enable rules and steps once (registerSubsystem), and reaches the window through
// kolv::ui::MainWindowHost.
class TFormKolvetra : public QMainWindow, public kolv::ui::MainWindowHost {
    Q_OBJECT
public:
    TFormKolvetra(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);
    ~TFormKolvetra() override;

    // Plugs SUBSYSTEM into the window: it installs its pages, actions and steps at once.
    template <class T> T* addSubsystem(std::unique_ptr<T> subsystem) {
        T* raw = subsystem.get();
        registerSubsystem(std::move(subsystem));
        return raw;
    }
    void registerSubsystem(std::unique_ptr<kolv::ui::Subsystem> subsystem);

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
    void selectPerson(int shifyr) override;

    // A step of loading a selected person. The subsystems append theirs; they run in the order
    // added, each reading the context and the current person's row.
    using PersonStep = kolv::ui::Step;
    void addPersonStep(PersonStep step) override { personSteps_.append(std::move(step)); }
    // How long each step of the last selection took, in nanoseconds (for the benchmark).
    const QList<QPair<QString, qint64>>& lastStepTimes() const { return stepTimes_; }
    // A step of loading the working month, run after the month keys and the calendar are set.
    void addMonthStep(PersonStep step) override { monthSteps_.append(std::move(step)); }

    const kolv::app::WorkContext& context() const { return ctx_; }
    kolv::app::WorkContext& context() { return ctx_; }
    int currentShifyr() const { return ctx_.shifyr; }
    const QSqlRecord& currentPerson() const override { return person_; }
    TFormGodMesF76* formGodMes() const { return godMes_; }
    TFormNomenkl* formNomenkl() const { return nomenkl_; }
    // The subsystems the window registers.
    kolv::worktime::WorktimeModule* worktime() const { return worktime_; }
    kolv::payroll::PayrollModule* payroll() const { return payroll_; }
    // The person's Form 76 summary of the working month, and the department Form 76 window.
    TF76Summary* f76Summary() const;
    TFormF76KorPrint* formF76KorPrint() const;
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
    TLeaveSickPage* leaveSickPage() const;
    TContractPages* contractPages() const { return contractPages_; }

    // The person's payroll of the working month (page "Ведомост лице "), kept by the payroll
    // subsystem: see kolv::payroll::PayrollModule.
    void computePayroll();
    void ensurePayroll();
    bool hasLastPass();
    int lastPassShifyr();
    const kolv::payroll::PassResult& lastPass();
    const kolv::payroll::PassInput& lastPassInput();
    TInputsPage* inputsPage() const;
    TPayrollPage* payrollPage() const;

    // kolv::ui::MainWindowHost
    QMainWindow* mainWindow() override { return this; }
    TDMKolvLs* dataModule() override { return dm_; }
    kolv::Messages* messages() override { return messages_; }
    const kolv::app::WorkContext& workContext() const override { return ctx_; }
    QWidget* personPage(kolv::ui::PersonPage page) override;
    kolv::ui::PersonPage currentPersonPage() const override;
    QAction* action(const QString& objectName) override;
    QMenu* menu(const QString& objectName) override;
    void preview(const kolv::report::PageModel& pages) override { preview_(pages); }
    int runDialog(QDialog* dialog) override { return runDialog_(dialog); }
    bool offerContractSave() override;
    QProgressBar* progressBar() override { return ProgressBar1; }
    bool treeLoaded() const override { return treeLoaded_; }
    QList<int> treePersons() const override;
    void setTreeVisible(bool visible) override;
    void publish(kolv::ui::Event event) override;
    void subscribe(kolv::ui::Event event, std::function<void()> handler) override;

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
    // The contract pages' buttons: a new person with a contract, selected in the tree; the
    // person deleted when no row refers to it.
    void addContract();
    void deletePerson();
    void printContractDocument(const QString& project);
    void loadRatesRow();
    void applyMenuRules();
    void personPageChanged(int index);
    // "Персонал": the company's persons printed.
    void printPersonnel();
    // "Експорт към Excel": the company's persons into a workbook.
    void exportPersonnel();
    void scrollPersonPages();

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    TFormGodMesF76* godMes_ = nullptr;
    TFormNomenkl* nomenkl_ = nullptr;
    ContextChooser chooseContext_;
    QString workingDir_;
    bool shownOnce_ = false;
    bool treeLoaded_ = false;
    kolv::app::WorkContext ctx_;
    QSqlRecord person_;
    QList<PersonStep> personSteps_;
    QList<QPair<QString, qint64>> stepTimes_;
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
    QProgressBar* ProgressBar1 = nullptr;
    QList<QLabel*> statusPanels_;
    // The person's pages as built, before each is put into its scroll area.
    QList<QWidget*> personPages_;
    std::vector<std::unique_ptr<kolv::ui::Subsystem>> subsystems_;
    std::map<kolv::ui::Event, QList<std::function<void()>>> handlers_;
    kolv::worktime::WorktimeModule* worktime_ = nullptr;
    kolv::payroll::PayrollModule* payroll_ = nullptr;
};
