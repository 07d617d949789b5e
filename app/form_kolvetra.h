#pragma once
// The main window: the working context (company, month, person), the personnel tree and the
// person's pages.
#include "app/work_context.h"
#include "export/report_layout.h"
#include "personnel/person_lists.h"

#include <QMainWindow>
#include <QSqlRecord>

#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TDMKolvLs;
class TFormGodMesF76;
class TFormNomenkl;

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
    // A step of loading the working month, run after the month keys and the calendar are set.
    void addMonthStep(PersonStep step) { monthSteps_.append(std::move(step)); }

    const kolv::app::WorkContext& context() const { return ctx_; }
    kolv::app::WorkContext& context() { return ctx_; }
    int currentShifyr() const { return ctx_.shifyr; }
    const QSqlRecord& currentPerson() const { return person_; }
    TFormGodMesF76* formGodMes() const { return godMes_; }
    TFormNomenkl* formNomenkl() const { return nomenkl_; }

    // Shows a printed document: the preview window by default; tests put their own here.
    using Previewer = std::function<void(const kolv::report::PageModel&)>;
    void setPreviewer(Previewer previewer) { preview_ = std::move(previewer); }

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
    void applyMenuRules();
    void PagCtrKolvetraLSChange(int page);
    void BitBtnPersonalClick();
    void notBuiltYet();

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
    QList<PersonStep> monthSteps_;
    Previewer preview_;

    QLabel* LbVersia = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QTabWidget* PagCtrKolvetraLS = nullptr;
    QWidget* PnlLichniDanni = nullptr;
    QWidget* PnlPersonalniDanni = nullptr;
    QMap<QString, QLabel*> personFields_;
    QPushButton* BitBtnZapVedShifyr = nullptr;
    QPushButton* BitBtnIztrVedShifyr = nullptr;
    QPushButton* BitBtnFishBoln = nullptr;
    QList<QLabel*> statusPanels_;
};
