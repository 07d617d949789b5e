#pragma once
// How a subsystem plugs into the main window. A subsystem implements Subsystem once: in
// install() it puts its widgets on the person's pages, connects its menu actions and registers
// its month and person steps; applyMenuRules() enables its actions for the working month. It
// reaches the main window only through MainWindowHost: the working context, the person on
// screen, messages, the previewer, the dialog runner, the progress bar and the tree.
#include "app/work_context.h"
#include "export/report_layout.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QMainWindow;
class QMenu;
class QProgressBar;
class QWidget;
class TDMKolvLs;

namespace kolv {
class Messages;
}

namespace kolv::ui {

// The person's pages of the main window, in tab order.
enum class PersonPage {
    Contract = 0,  // "Договори,заповеди"
    LeaveSick = 1, // "Отпуски,болнични"
    Trips = 2,     // "Команд."
    Inputs = 3,    // "Изв.труд,нощ.тр.,офиц.пр.,Гражд.дог."
    Payroll = 4,   // "Ведомост лице "
    Sums = 5,      // "Суми, заработка"
    AnnualTax = 6, // "Годишен данък"
    Up2 = 7,       // "УП - 2"
};

// A step of loading the working month or a selected person: run in the order registered.
struct Step {
    QString name;
    std::function<void()> run;
};

// Happenings one subsystem tells the others of, through the main window.
enum class Event {
    // A Form 76 sheet was written outside the summary (nomenclature, correction, leave):
    // the summary re-reads the person's month.
    Form76Written,
    // The person's Form 76 summary changed: what is computed from it follows.
    Form76Changed,
    // A person's payroll of the month was computed: lists that compare attendance follow.
    PayrollComputed,
};

// What the main window offers a subsystem.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    virtual QMainWindow* mainWindow() = 0;
    virtual TDMKolvLs* dataModule() = 0;
    virtual kolv::Messages* messages() = 0;
    virtual const kolv::app::WorkContext& workContext() const = 0;
    // The selected person's row; empty for a grouping node or no selection.
    virtual const QSqlRecord& currentPerson() const = 0;

    // The widget of a person's page, to lay the subsystem's controls on, and the page shown.
    virtual QWidget* personPage(PersonPage page) = 0;
    virtual PersonPage currentPersonPage() const = 0;
    // A menu action or menu of the main window's menu bar, by objectName.
    virtual QAction* action(const QString& objectName) = 0;
    virtual QMenu* menu(const QString& objectName) = 0;

    virtual void addPersonStep(Step step) = 0;
    virtual void addMonthStep(Step step) = 0;

    // Shows a printed document (the preview window; tests put their own).
    virtual void preview(const kolv::report::PageModel& pages) = 0;
    // Runs a modal dialog (exec(); tests put their own).
    virtual int runDialog(QDialog* dialog) = 0;
    // The status bar's progress bar, hidden until a long run shows it.
    virtual QProgressBar* progressBar() = 0;

    // The person tree: whether a company's list is loaded, the persons it lists (in order),
    // hiding it during a long run, selecting a person again (runs every person step).
    virtual bool treeLoaded() const = 0;
    virtual QList<int> treePersons() const = 0;
    virtual void setTreeVisible(bool visible) = 0;
    virtual void selectPerson(int shifyr) = 0;
    // A pending edit of the person's contract row: asks whether to store it and stores it on yes.
    // False only when the answer was yes and the store failed.
    virtual bool offerContractSave() = 0;

    // Tells every subsystem (and the main window) of EVENT; subscribe() registers a handler.
    virtual void publish(Event event) = 0;
    virtual void subscribe(Event event, std::function<void()> handler) = 0;
};

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Called once, when the main window registers the subsystem.
    virtual void install(MainWindowHost& host) = 0;
    // The enable rules of the subsystem's actions, after every working month's load.
    virtual void applyMenuRules() {}
    // A person's page was brought to front.
    virtual void personPageShown(PersonPage) {}
    // The person was cleared (another list, a deleted person): nothing of the last one stays.
    virtual void personCleared() {}
};

} // namespace kolv::ui
