/*
 * Builds the program's main window: the menus, a tree of persons on the left, the person's tabbed
 * pages on the right and a status bar with five panels and a progress bar. The state shared by all
 * parts is ctx_ (company, working month, mode, lock of the month, selected person). Choosing a
 * list asks for company and month in TFormGodMesF76, fills the tree and runs the month steps.
 * Selecting a tree item runs the person steps in order. Subsystems are added in the constructor;
 * they are told when the person is cleared, when a page is shown and when menu rules are applied,
 * and they can exchange events through publish and subscribe. The window loads the database
 * connection once, after it is first shown.
 */
#include "app/form_kolvetra.h"

#include "app/form_backup.h"
#include "app/form_god_mes_f76.h"
#include "app/form_nomenkl.h"
#include "core/dates.h"
#include "core/messages.h"
#include "declarations/declarations_module.h"
#include "documents/documents_module.h"
#include "documents/piecework_module.h"
#include "payments/payments_module.h"
#include "payroll/payroll_module.h"
#include "payroll/rates_store.h"
#include "personnel/agreements_module.h"
#include "personnel/contract_pages.h"
#include "personnel/contract_store.h"
#include "personnel/form_add_dog.h"
#include "personnel/person_store.h"
#include "personnel/persons_export.h"
#include "ui/dm_kolv_ls.h"
#include "ui/export_action.h"
#include "ui/form_report_preview.h"
#include "ui/print_action.h"
#include "ui/window_fit.h"
#include "worktime/f76_lists.h"
#include "worktime/ref_lists_module.h"
#include "worktime/worktime_module.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>

using kolv::personnel::ListOrder;
using kolv::personnel::PersonGroup;
using kolv::personnel::PersonListKind;

namespace {

// Menu items carry object names so that action() and subsystems can find them later by name.
QAction* addItem(QMenu* menu, const char* objectName, const QString& text, bool enabled = true) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(objectName));
    a->setEnabled(enabled);
    return a;
}

QMenu* addMenu(QMenu* parent, const char* objectName, const QString& text, bool enabled = true) {
    QMenu* m = parent->addMenu(text);
    m->setObjectName(QString::fromLatin1(objectName));
    // The submenu's own action is named with "Act" appended, so it can be found apart from the
    // QMenu itself.
    m->menuAction()->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Act"));
    m->setEnabled(enabled);
    return m;
}

} // namespace

TFormKolvetra::TFormKolvetra(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QMainWindow(parent), dm_(dm), messages_(messages), workingDir_(QDir::currentPath()) {
    setObjectName(QStringLiteral("FormKolvetra"));
    setWindowTitle(QStringLiteral("Kolvetra - Система за управление на човешки ресурси !"));
    // The window is sized to the screen, with 1100 by 720 as the wanted size.
    kolv::ui::resizeToScreen(this, QSize(1100, 720));
    // Menus and central widgets come first: the code below looks up their actions and uses
    // contractPages_.
    buildMenus();
    buildCentral();
    // Windows are created once and live until the program ends.
    godMes_ = new TFormGodMesF76(dm_, this);
    nomenkl_ = new TFormNomenkl(dm_, messages_, this);
    // A changed calendar may lock or unlock the working month.
    connect(nomenkl_, &TFormNomenkl::calendarChanged, this, [this](const QString& ggggmm) {
        // Only a change to the month in use, with a company loaded, reloads the working month.
        if (ggggmm == ctx_.month.ggggmm && ctx_.hasCompany())
            loadWorkingMonth();
    });
    // The rates of the working date: with every working month, and after a period is stored.
    addMonthStep({QStringLiteral("Осигуровки"), [this] {
                      loadRatesRow();
                      nomenkl_->setWorkingDate(ctx_.month.date);
                  }});
    connect(nomenkl_, &TFormNomenkl::ratesChanged, this, &TFormKolvetra::loadRatesRow);
    // The company-and-month dialog runs modally; the member can be replaced so that no dialog is
    // shown.
    chooseContext_ = [](TFormGodMesF76* w) { w->exec(); };
    formAddDog_ = new TFormAddDog(messages_, this);
    // Gives the result code of the modal run, which addContract compares with Accepted.
    runDialog_ = [](QDialog* d) { return d->exec(); };
    // The contract pages read the company's code lists and the working month.
    addMonthStep({QStringLiteral("Трудов договор"), [this] {
                      kolv::personnel::ComputeContext cc;
                      cc.reportingMonth = ctx_.reportingMonthMode();
                      cc.ggggmm = ctx_.month.ggggmm;
                      // The certificate year is taken from the working date, not from today.
                      cc.godSlBel = ctx_.month.date.year(); // the certificate year
                      contractPages_->setContext(dm_->db(), ctx_.numFirma, cc);
                  }});
    preview_ = [this](const kolv::report::PageModel& m) { kolv::report::previewReport(m, this); };
    // The person's loading steps, in order; later parts of the program append theirs.
    addPersonStep({QStringLiteral("Трудов договор"), [this] { loadContractRow(); }});
    // A sheet written from the nomenclature window.
    connect(nomenkl_, &TFormNomenkl::form76Changed, this,
            [this] { publish(kolv::ui::Event::Form76Written); });
    // The payroll-mode lists: the persons of the month's Form 76 sheets.
    const std::pair<const char*, ListOrder> payrollLists[] = {{"ActTrzIme", ListOrder::ByName},
                                                              {"ActTrzMesto", ListOrder::ByPlace}};
    // These two items are created disabled in buildMenus and enabled here, once their handler is
    // connected.
    for (const auto& [name, order] : payrollLists) {
        QAction* a = action(QString::fromLatin1(name));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, o = order] { loadPayrollList(o); });
    }
    // The subsystems, in the order their steps run.
    worktime_ = addSubsystem(std::make_unique<kolv::worktime::WorktimeModule>());
    payroll_ = addSubsystem(std::make_unique<kolv::payroll::PayrollModule>());
    addSubsystem(std::make_unique<kolv::payments::PaymentsModule>());
    addSubsystem(std::make_unique<kolv::documents::DocumentsModule>());
    addSubsystem(std::make_unique<kolv::documents::PieceworkModule>());
    addSubsystem(std::make_unique<kolv::declarations::DeclarationsModule>());
    addSubsystem(std::make_unique<kolv::personnel::AgreementsModule>());
    addSubsystem(std::make_unique<kolv::worktime::RefListsModule>());
    // Run last, after the subsystems have filled the pages, so every page is wrapped with its
    // content.
    scrollPersonPages();
}

TFormKolvetra::~TFormKolvetra() {
    // The subsystems go before the widgets: no signal of a closing widget may reach them.
    TreeView1->disconnect(this);
    PagCtrKolvetraLS->disconnect(this);
}

void TFormKolvetra::registerSubsystem(std::unique_ptr<kolv::ui::Subsystem> subsystem) {
    // install runs before the subsystem is stored, so it can subscribe and wire actions while the
    // window is being built.
    subsystem->install(*this);
    subsystems_.push_back(std::move(subsystem));
}

void TFormKolvetra::publish(kolv::ui::Event event) {
    const auto it = handlers_.find(event);
    if (it == handlers_.end())
        return;
    // A handler that subscribes to the same event is added to the stored list only; it runs from
    // the next publish on.
    const QList<std::function<void()>> handlers = it->second; // a handler may subscribe
    for (const auto& h : handlers)
        h();
}

void TFormKolvetra::subscribe(kolv::ui::Event event, std::function<void()> handler) {
    handlers_[event].append(std::move(handler));
}

QWidget* TFormKolvetra::personPage(kolv::ui::PersonPage page) {
    // Pages are indexed by the PersonPage value; one past the eight pages gives nullptr. The inner
    // page is returned, not its scroll area.
    return personPages_.value(int(page));
}

kolv::ui::PersonPage TFormKolvetra::currentPersonPage() const {
    return kolv::ui::PersonPage(PagCtrKolvetraLS->currentIndex());
}

QAction* TFormKolvetra::action(const QString& objectName) {
    return findChild<QAction*>(objectName);
}

QMenu* TFormKolvetra::menu(const QString& objectName) {
    return findChild<QMenu*>(objectName);
}

QList<int> TFormKolvetra::treePersons() const {
    QList<int> persons;
    // Walks the whole tree depth first; grouping nodes carry 0 and are skipped, so only persons
    // are returned, in tree order.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (const int s = (*it)->data(0, Qt::UserRole).toInt(); s > 0)
            persons << s;
    return persons;
}

void TFormKolvetra::setTreeVisible(bool visible) {
    TreeView1->setVisible(visible);
}

// Valid only after the constructor has added the worktime subsystem; the payroll getters below
// depend on the payroll subsystem the same way.
TF76Summary* TFormKolvetra::f76Summary() const {
    return worktime_->f76Summary();
}
TFormF76KorPrint* TFormKolvetra::formF76KorPrint() const {
    return worktime_->formF76KorPrint();
}
TLeaveSickPage* TFormKolvetra::leaveSickPage() const {
    return worktime_->leaveSickPage();
}
void TFormKolvetra::computePayroll() {
    payroll_->computePayroll();
}
void TFormKolvetra::ensurePayroll() {
    payroll_->ensurePayroll();
}
bool TFormKolvetra::hasLastPass() {
    return payroll_->hasLastPass();
}
int TFormKolvetra::lastPassShifyr() {
    return payroll_->lastPassShifyr();
}
const kolv::payroll::PassResult& TFormKolvetra::lastPass() {
    return payroll_->lastPass();
}
const kolv::payroll::PassInput& TFormKolvetra::lastPassInput() {
    return payroll_->lastPassInput();
}
TInputsPage* TFormKolvetra::inputsPage() const {
    return payroll_->inputsPage();
}
TPayrollPage* TFormKolvetra::payrollPage() const {
    return payroll_->payrollPage();
}

// Each page of the person scrolls inside the window, so the window fits a laptop's screen
// whatever a page holds.
void TFormKolvetra::scrollPersonPages() {
    // Blocked so that removing and inserting tabs does not call personPageChanged with passing
    // indexes.
    const QSignalBlocker block(PagCtrKolvetraLS);
    const int current = PagCtrKolvetraLS->currentIndex();
    for (int i = 0; i < PagCtrKolvetraLS->count(); ++i) {
        QWidget* page = PagCtrKolvetraLS->widget(i);
        const QString text = PagCtrKolvetraLS->tabText(i);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        // A resizable scroll area stretches the page to the visible area and scrolls only when the
        // page needs more room.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // The page is taken out and put back at the same index inside a scroll area, so tab order
        // and texts stay the same. For example, TabSheet1 ends up inside TabSheet1Scroll.
        PagCtrKolvetraLS->removeTab(i);
        scroll->setWidget(page);
        PagCtrKolvetraLS->insertTab(i, scroll, text);
    }
    PagCtrKolvetraLS->setCurrentIndex(current);
}

void TFormKolvetra::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* ls = bar->addMenu(QStringLiteral("Личен състав"));
    ls->setObjectName(QStringLiteral("MenuLichenSystav"));
    struct ListMenu {
        const char* name;
        const char* byName;
        const char* byPlace;
        QString text;
        PersonGroup group;
    };
    // Four person groups, each offered in two orders, make eight items, each loading its list.
    const ListMenu lists[] = {
        {"MenuRabotesti", "ActRabotestiIme", "ActRabotestiMesto", QStringLiteral("Данни за работещи по ..."),
         PersonGroup::Working},
        {"MenuNovoNazn", "ActNovoNaznIme", "ActNovoNaznMesto",
         QStringLiteral("Данни за новоназначени по ..."), PersonGroup::NewlyHired},
        {"MenuOsvobodeni", "ActOsvobodeniIme", "ActOsvobodeniMesto",
         QStringLiteral("Данни за освободени по ..."), PersonGroup::Released},
        {"MenuPredstOsv", "ActPredstOsvIme", "ActPredstOsvMesto",
         QStringLiteral("Данни за предстоящо освободени по ..."), PersonGroup::Leaving},
    };
    for (const ListMenu& l : lists) {
        QMenu* m = addMenu(ls, l.name, l.text);
        // The group is copied so that each lambda keeps its own value.
        const PersonGroup g = l.group;
        connect(addItem(m, l.byName, QStringLiteral("Име")), &QAction::triggered, this, [this, g] {
            loadPersonList({g, ListOrder::ByName});
        });
        connect(addItem(m, l.byPlace, QStringLiteral("Месторабота")), &QAction::triggered, this, [this, g] {
            loadPersonList({g, ListOrder::ByPlace});
        });
    }
    ls->addSeparator();
    addItem(ls, "ActUvedomlenie", QStringLiteral("Уведомление по чл.62, ал.4 от КТ"), false);
    ls->addSeparator();
    connect(addItem(ls, "ActIzhod", QStringLiteral("Изход от програмата")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* spr = bar->addMenu(QStringLiteral("Справки ЛС"));
    spr->setObjectName(QStringLiteral("MenuSpravkiLS"));
    QMenu* zap = addMenu(spr, "MenuZapovedi", QStringLiteral("Заповеди ..."));
    addItem(zap, "ActDogNazn", QStringLiteral("Договори - назначени"), false);
    addItem(zap, "ActDogSrok", QStringLiteral("Договори - срочни"), false);
    addItem(zap, "ActDogNap", QStringLiteral("Освободени"), false);
    addItem(zap, "ActDogPrenazn", QStringLiteral("Преназначени"), false);
    QMenu* otp = addMenu(spr, "MenuOtpuski", QStringLiteral("Отпуски ..."));
    addItem(otp, "ActOtpPolzvan", QStringLiteral("Ползван отпуск"), false);
    addItem(otp, "ActOtpNeizp", QStringLiteral("Неизползван отпуск"), false);
    QMenu* boln = addMenu(spr, "MenuBolnichni", QStringLiteral("Болнични ..."));
    addItem(boln, "ActBolnOpis", QStringLiteral("Болнични - опис, придр.писмо"), false);

    QMenu* trz = bar->addMenu(QStringLiteral("ТРЗ"));
    trz->setObjectName(QStringLiteral("MenuTRZ"));
    QMenu* zar = addMenu(trz, "MenuZarejdane", QStringLiteral("Зареждане на данни по ..."));
    addItem(zar, "ActTrzIme", QStringLiteral("Име"), false);
    addItem(zar, "ActTrzMesto", QStringLiteral("Месторабота"), false);
    QMenu* f76 = addMenu(trz, "MenuF76Stat", QStringLiteral("Форма 76 ..., Данни за статистиката"));
    addItem(f76, "ActProvNormVr", QStringLiteral("Проверка за равнение на норма време"), false);
    addItem(f76, "ActSrSpisStat", QStringLiteral("Средносписъчен, статистика"), false);
    addItem(f76, "ActKorPechF76", QStringLiteral("Корекция, печат на форма 76"), false);
    // The submenu starts disabled; its items are enabled, and the subsystem decides when the
    // submenu is usable.
    QMenu* ved = addMenu(trz, "MenuFormVed", QStringLiteral("Формиране на ведомости"), false);
    // Writing and deleting the payroll: wired by the payroll subsystem.
    addItem(ved, "N18", QStringLiteral("Запис на ведомост"));
    addItem(ved, "ActIztrVed", QStringLiteral("Изтриване на ведомост"));
    addItem(ved, "ActIztrVedAvans", QStringLiteral("Изтриване на ведомост за аванс"));
    addItem(ved, "ActZapVedAvans", QStringLiteral("Запис на ведомост за аванс"));
    addItem(ved, "N26IzchGodDanyk", QStringLiteral("Изчисление на годишен данък"));
    addItem(ved, "N35", QStringLiteral("Нулиране на изчислен годишен данък"));
    // The payroll view: wired by the documents subsystem.
    addItem(trz, "ActSpravkiVed",
            QStringLiteral("Справки по ведомост, фишове, рекапитулация, параграфи . . ."), false);
    // The piece-work earnings view: wired by the piece-work subsystem.
    addItem(trz, "ActSpravkaZarab", QStringLiteral("Справка заработки"), false);
    // Declarations 1 and 6: wired by the declarations subsystem.
    addItem(trz, "ActDeklaracia", QStringLiteral("Декларация обр.1,6  ДАННИ ЗА ОСИГУРЕНОТО ЛИЦЕ"), false);

    QMenu* nastr = bar->addMenu(QStringLiteral("Настройки"));
    nastr->setObjectName(QStringLiteral("MenuNastroiki"));
    connect(addItem(nastr, "ActNomenkl", QStringLiteral("Номенклатури")), &QAction::triggered, this, [this] {
        if (!dm_->isOpen())
            return;
        // The nomenclature window opens on the working month and company; without a database the
        // command does nothing.
        nomenkl_->openTables(ctx_.month.ggggmm, ctx_.numFirma);
        nomenkl_->exec();
        // Back in the working company and month: the companies and the calendar as stored now
        // decide the payroll commands.
        TDMKolvLs::selectAll(dm_->SmpFirma);
        TDMKolvLs::selectAll(dm_->SmpGodMesOt);
        // The lock is read again because the calendar may have been changed in the window.
        ctx_.monthLocked = dm_->monthLocked(ctx_.month.ggggmm);
        applyMenuRules();
    });
    // Parented to this window, so it lives as long as the window, and it reads the connection each
    // time a command runs.
    auto* arhiv = new TFormArhiv(this, messages_, workingDir_);
    arhiv->database = [this] { return dm_->db(); };
    arhiv->addTo(nastr);
}

void TFormKolvetra::buildCentral() {
    auto* split = new QSplitter(this);
    auto* left = new QWidget(split);
    auto* lv = new QVBoxLayout(left);
    auto* caption = new QLabel(QStringLiteral("<b>Kolvetra</b>"), left);
    LbVersia = new QLabel(left);
    LbVersia->setObjectName(QStringLiteral("LbVersia"));
    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(LbVersia, 1);
    lv->addLayout(top);
    auto* buttons = new QHBoxLayout;
    auto* personal = new QPushButton(QStringLiteral("Персонал"), left);
    personal->setObjectName(QStringLiteral("BitBtnPersonal"));
    connect(personal, &QPushButton::clicked, this, &TFormKolvetra::printPersonnel);
    auto* excel = new QPushButton(QStringLiteral("Експорт към Excel"), left);
    excel->setObjectName(QStringLiteral("BitBtnExcel"));
    connect(excel, &QPushButton::clicked, this, &TFormKolvetra::exportPersonnel);
    buttons->addWidget(personal);
    buttons->addWidget(excel);
    lv->addLayout(buttons);
    TreeView1 = new QTreeWidget(left);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->addWidget(TreeView1, 1);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { selectPerson(item ? item->data(0, Qt::UserRole).toInt() : 0); });

    PagCtrKolvetraLS = new QTabWidget(split);
    PagCtrKolvetraLS->setObjectName(QStringLiteral("PagCtrKolvetraLS"));
    const QStringList pages = {
        QStringLiteral("Договори,заповеди"), QStringLiteral("Отпуски,болнични"),
        QStringLiteral("Команд."),           QStringLiteral("Изв.труд,нощ.тр.,офиц.пр.,Гражд.дог."),
        QStringLiteral("Ведомост лице "),    QStringLiteral("Суми, заработка"),
        QStringLiteral("Годишен данък"),     QStringLiteral("УП - 2")};
    // Eight tabs named TabSheet1 to TabSheet8, kept in personPages_ in tab order, which is the
    // order of PersonPage.
    for (int i = 0; i < pages.size(); ++i) {
        auto* w = new QWidget(PagCtrKolvetraLS);
        w->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        PagCtrKolvetraLS->addTab(w, pages.at(i));
        personPages_.append(w);
    }
    // The contract page: the person's pages "Лични данни " and "Персонални данни " and the
    // termination page, with the contract's buttons.
    contractPages_ = new TContractPages(messages_, PagCtrKolvetraLS->widget(0));
    auto* cl = new QVBoxLayout(PagCtrKolvetraLS->widget(0));
    cl->addWidget(contractPages_);
    // The personal panels are looked up inside the contract pages by name, so clearPerson and the
    // loaders can enable them.
    PnlLichniDanni = contractPages_->findChild<QWidget*>(QStringLiteral("PnlLichniDanni"));
    PnlPersonalniDanni = contractPages_->findChild<QWidget*>(QStringLiteral("PnlPersonalniDanni"));
    connect(contractPages_, &TContractPages::newContractClicked, this, &TFormKolvetra::addContract);
    connect(contractPages_, &TContractPages::deleteClicked, this, &TFormKolvetra::deletePerson);
    connect(contractPages_, &TContractPages::printContractClicked, this,
            [this] { printContractDocument(QStringLiteral("RvPrTrDog")); });
    connect(contractPages_, &TContractPages::printOrderClicked, this,
            [this] { printContractDocument(QStringLiteral("RvPrUvo")); });
    connect(contractPages_, &TContractPages::saved, this, [this](int shifyr) {
        QString err;
        // Only a save of the selected person refreshes person_; saving another person leaves it
        // alone.
        if (shifyr == ctx_.shifyr)
            person_ = kolv::personnel::loadPersonRow(dm_->db(), shifyr, &err);
    });
    connect(PagCtrKolvetraLS, &QTabWidget::currentChanged, this, &TFormKolvetra::personPageChanged);
    // Disabled until a person is loaded.
    PnlLichniDanni->setEnabled(false);
    PnlPersonalniDanni->setEnabled(false);

    split->setStretchFactor(1, 1);
    split->setSizes({340, 760});
    setCentralWidget(split);

    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar1"));
    // Panels 0 to 4; panel 4 is wider and takes the spare width. setStatusPanel expects one of
    // these indexes.
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(sb);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setMinimumWidth(i == 4 ? 320 : 110);
        sb->addWidget(l, i == 4 ? 1 : 0);
        statusPanels_.append(l);
    }
    // The progress of a long run (the company's payroll).
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximumWidth(240);
    ProgressBar1->hide();
    sb->addPermanentWidget(ProgressBar1);
}

void TFormKolvetra::setStatusPanel(int panel, const QString& text) {
    statusPanels_.at(panel)->setText(text);
}

void TFormKolvetra::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The start-up runs on the first show only.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // After the window is on screen, so a message box has a parent to sit on.
    QTimer::singleShot(0, this, [this] {
        const bool goOn = startUp();
        // Emitted in every case, before a fatal start-up closes the window.
        emit startUpDone();
        if (!goOn)
            close();
    });
}

void TFormKolvetra::closeEvent(QCloseEvent* event) {
    // A pending edit of the contract is offered for saving before the program ends.
    contractPages_->offerSave();
    QMainWindow::closeEvent(event);
}

bool TFormKolvetra::startUp() {
    // A failure that is not fatal keeps the window open with no database, which the commands check
    // through dm_->isOpen().
    const kolv::app::OpenResult r = dm_->openConnection(workingDir_);
    if (!r.ok) {
        // A missing or wrong dbparams.ini leaves the window open without data; a failed
        // connection ends the program.
        messages_->error(r.message);
        return !r.fatal;
    }
    LbVersia->setText(dm_->versionText());
    if (!r.notice.isEmpty())
        messages_->inform(r.notice); // the database was upgraded, and where its backup is
    return true;
}

void TFormKolvetra::clearPerson() {
    ctx_.shifyr = 0;
    person_ = QSqlRecord();
    // Subsystems are told after the contract pages are cleared, and the panels are disabled last.
    contractPages_->clear();
    for (const auto& sub : subsystems_)
        sub->personCleared();
    PnlLichniDanni->setEnabled(false);
    PnlPersonalniDanni->setEnabled(false);
}

void TFormKolvetra::loadPersonList(PersonListKind kind) {
    if (!dm_->isOpen())
        return;
    // The company-and-month window: the person and the tree are cleared first.
    contractPages_->offerSave();
    clearPerson();
    TreeView1->clear();
    treeLoaded_ = false;
    setStatusPanel(0, QString()); // no count of a list no longer shown
    ctx_.mode = kolv::app::ContextMode::Personnel;
    // The current company is passed in so it stays preselected.
    godMes_->prepare(ctx_.mode, ctx_.numFirma);
    chooseContext_(godMes_);
    // The choice is read back however the dialog was closed.
    ctx_.numFirma = godMes_->chosenFirm();
    ctx_.imeFirma = godMes_->chosenFirmName();
    // Set from the chosen date, but loadWorkingMonth replaces it with today's month in personnel
    // mode.
    ctx_.month = kolv::WorkingMonth::fromDate(godMes_->chosenDate());
    setWindowTitle(kolv::app::mainWindowCaption(ctx_));
    // With no company chosen the tree stays empty and the month is not loaded.
    if (!ctx_.hasCompany())
        return;

    QList<kolv::personnel::PersonListRow> rows;
    QString err;
    if (!kolv::personnel::loadPersonList(dm_->db(), ctx_.numFirma, kind, QDate::currentDate(), &rows, &err)) {
        messages_->error(err);
        return;
    }
    // Persons are taken as on today's date.
    const QList<kolv::personnel::TreeNode> nodes = kolv::personnel::buildPersonTree(kind, rows);
    // Filled without selecting: the first selection is the clerk's.
    const QSignalBlocker block(TreeView1);
    // Held as a std::function so the lambda can call itself for the child nodes.
    std::function<void(QTreeWidgetItem*, const kolv::personnel::TreeNode&)> add =
        [&](QTreeWidgetItem* parent, const kolv::personnel::TreeNode& n) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
            item->setText(0, n.text);
            item->setData(0, Qt::UserRole, n.shifyr);
            for (const auto& c : n.children)
                add(item, c);
        };
    for (const auto& n : nodes)
        add(nullptr, n);
    TreeView1->expandAll();
    treeLoaded_ = true;
    // The count is of the rows read, not of the tree's grouping nodes.
    setStatusPanel(0, QStringLiteral(" Общо - ") + QString::number(rows.size()));
    setStatusPanel(1, QString());
    setStatusPanel(4, kolv::personnel::listStatusText(kind));
    // The month steps run after the tree is filled, with no person selected.
    loadWorkingMonth();
}

void TFormKolvetra::loadWorkingMonth() {
    // In personnel mode the month is today's; in payroll mode the chosen date stays.
    const QDate d = ctx_.reportingMonthMode() ? ctx_.month.date : QDate::currentDate();
    ctx_.month = kolv::WorkingMonth::fromDate(d);
    TDMKolvLs::selectAll(dm_->SmpGodMesOt);
    ctx_.monthLocked = dm_->monthLocked(ctx_.month.ggggmm);
    // The steps run in the order they were added: rates, contract pages, then those of the
    // subsystems.
    for (const PersonStep& step : std::as_const(monthSteps_))
        step.run();
    applyMenuRules();
}

void TFormKolvetra::applyMenuRules() {
    // These two views are always enabled; each subsystem then applies its own rules.
    action(QStringLiteral("ActSpravkiVed"))->setEnabled(true);
    action(QStringLiteral("ActSpravkaZarab"))->setEnabled(true);
    for (const auto& sub : subsystems_)
        sub->applyMenuRules();
}

bool TFormKolvetra::offerContractSave() {
    return contractPages_->offerSave();
}

void TFormKolvetra::selectPerson(int shifyr) {
    // Leaving a contract in edit: offered for saving first.
    contractPages_->offerSave();
    ctx_.shifyr = shifyr;
    // Each selection starts a new list of step times, one entry per step in nanoseconds.
    stepTimes_.clear();
    QElapsedTimer t;
    // The contract step runs first and begins by clearing the previous person.
    for (const PersonStep& step : std::as_const(personSteps_)) {
        t.start();
        step.run();
        stepTimes_.append({step.name, t.nsecsElapsed()});
    }
}

void TFormKolvetra::loadRatesRow() {
    QString err;
    if (!kolv::payroll::loadRatesRow(dm_->db(), ctx_.month.date, &ratesRow_, &err))
        messages_->error(err);
}

void TFormKolvetra::loadContractRow() {
    QString err;
    // A grouping node has number 0, so no row is read.
    const QSqlRecord rec =
        ctx_.shifyr > 0 ? kolv::personnel::loadPersonRow(dm_->db(), ctx_.shifyr, &err) : QSqlRecord();
    if (!err.isEmpty())
        messages_->error(err);
    // Kept because clearPerson resets ctx_.shifyr to 0, and put back only when a row was found.
    const int shifyr = ctx_.shifyr;
    clearPerson();
    if (rec.isEmpty())
        return; // a grouping node: no person, the panels stay disabled
    ctx_.shifyr = shifyr;
    person_ = rec;
    // The same error string is reused; a load failure of the person row has already been shown.
    contractPages_->loadRow(kolv::personnel::loadContract(dm_->db(), shifyr, &err));
    if (!err.isEmpty())
        messages_->error(err);
}

void TFormKolvetra::addContract() {
    // A company must be loaded: the window still bears its start-up caption otherwise.
    if (!dm_->isOpen() ||
        windowTitle() == QStringLiteral("Kolvetra - Система за управление на човешки ресурси !")) {
        messages_->inform(QStringLiteral(" Заредете данни за фирма ?!"));
        return;
    }
    contractPages_->offerSave();
    // Nothing is added when preparing the dialog fails or the dialog is not accepted.
    if (!formAddDog_->prepare(dm_->db(), ctx_.numFirma) || runDialog_(formAddDog_) != QDialog::Accepted)
        return;
    // The new person is put at the top level of the tree, whatever grouping the list has.
    auto* item = new QTreeWidgetItem(TreeView1);
    item->setText(0, formAddDog_->newNodeText());
    item->setData(0, Qt::UserRole, formAddDog_->newShifyr());
    // Signals are not blocked here, so the person steps load the new person.
    TreeView1->setCurrentItem(item); // selects the new person
}

void TFormKolvetra::deletePerson() {
    if (ctx_.shifyr <= 0) {
        messages_->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    QString err;
    // Any row that refers to the person keeps it: sick leave, leave, Form 76, payroll, history,
    // notifications, overtime ...
    const QStringList refs = kolv::personnel::personReferences(dm_->db(), ctx_.shifyr, &err);
    if (!err.isEmpty()) {
        messages_->error(err);
        return;
    }
    if (!refs.isEmpty()) {
        messages_->inform(kolv::personnel::deleteRefusedMessage());
        return;
    }
    if (!messages_->ask(QStringLiteral("  Изтриване на лице ?!")))
        return;
    if (!kolv::personnel::deletePerson(dm_->db(), ctx_.shifyr, &err)) {
        messages_->error(err);
        return;
    }
    {
        // Blocked so that removing the item does not select a neighbouring person.
        const QSignalBlocker block(TreeView1);
        delete TreeView1->currentItem();
        TreeView1->setCurrentItem(nullptr);
    }
    clearPerson();
}

void TFormKolvetra::printContractDocument(const QString& project) {
    if (ctx_.shifyr <= 0 || person_.isEmpty()) {
        messages_->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    // Yes saves the pending edit; No prints the row as it stands on screen, unsaved.
    contractPages_->offerSave();
    QVariantMap row;
    QString err;
    // The row is taken from the screen, so an unsaved edit is printed as shown.
    if (!contractPages_->editedRow(&row, &err)) {
        messages_->error(err);
        return;
    }
    const kolv::personnel::ComputeContext cc = contractPages_->computeContext();
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    // The contract's data source is replaced by one built from the captured copies of the edited
    // row and its context, so the print does not read the stored row.
    registry.add(QStringLiteral("RvDtSCntTrDog"),
                 [row, cc](const QSqlDatabase& db, const kolv::report::PrintParams&,
                           kolv::report::DataSet* out, QString* error) {
                     QVariantMap printRow;
                     if (!kolv::personnel::contractPrintRow(db, row, cc, &printRow, error))
                         return false;
                     out->rows = {printRow};
                     return true;
                 });
    kolv::report::PrintParams params;
    params.firm = ctx_.numFirma;
    params.month = ctx_.month.ggggmm;
    params.person = ctx_.shifyr;
    kolv::report::printThroughPreview(project, dm_->db(), params, preview_, messages_, registry);
}

void TFormKolvetra::personPageChanged(int index) {
    using kolv::ui::PersonPage;
    const auto page = PersonPage(index);
    // Subsystems are told of every change, with or without a person.
    for (const auto& sub : subsystems_)
        sub->personPageShown(page);
    QSqlTableModel* kt = dm_->SmpKt;
    // Without a person, or without the legal-basis table, the filter stays as it was.
    if (!kt || person_.isEmpty())
        return;
    // The legal bases offered follow the page: leave and sick leave, or overtime.
    if (page == PersonPage::LeaveSick)
        kt->setFilter(QStringLiteral("KT_ZA_ = 1"));
    else if (page == PersonPage::Inputs)
        kt->setFilter(QStringLiteral("CHLEN = 144"));
    else if (page != PersonPage::Payroll)
        kt->setFilter(QString());
    // The table is read again even when the filter did not change.
    TDMKolvLs::selectAll(kt);
}

void TFormKolvetra::printPersonnel() {
    // Both outputs need a list loaded, because they use the company of ctx_.
    if (!treeLoaded_) {
        messages_->inform(QStringLiteral("Не заредена фирма !"));
        return;
    }
    kolv::report::PrintParams params;
    // Only the company is passed; the report covers all its persons.
    params.firm = ctx_.numFirma;
    kolv::report::printThroughPreview(QStringLiteral("RvPrPersFirma"), dm_->db(), params, preview_,
                                      messages_);
}

void TFormKolvetra::exportPersonnel() {
    if (!treeLoaded_) {
        messages_->inform(QStringLiteral("Не заредена фирма !"));
        return;
    }
    kolv::xlsx::Table persons;
    QString error;
    if (!kolv::personnel::loadPersonsFirmSheet(dm_->db(), ctx_.numFirma, &persons, &error)) {
        messages_->error(error);
        return;
    }
    // The table is offered for export under the name of the sheet.
    kolv::ui::exportToSpreadsheet(this, messages_, QStringLiteral("Персонал"), persons);
}

// The payroll-mode lists: company and month chosen, the persons of the month's Form 76 sheets.
void TFormKolvetra::loadPayrollList(ListOrder order) {
    if (!dm_->isOpen())
        return;
    clearPerson();
    TreeView1->clear();
    treeLoaded_ = false;
    setStatusPanel(0, QString()); // no count of a list no longer shown
    ctx_.mode = kolv::app::ContextMode::Payroll;
    godMes_->prepare(ctx_.mode, ctx_.numFirma);
    chooseContext_(godMes_);
    ctx_.numFirma = godMes_->chosenFirm();
    ctx_.imeFirma = godMes_->chosenFirmName();
    // The reporting month starts on the first day of the chosen month.
    const QDate chosen = godMes_->chosenDate();
    // The month is set to day 1 of the chosen month, and loadWorkingMonth keeps this date in
    // payroll mode.
    ctx_.month = kolv::WorkingMonth::fromDate(QDate(chosen.year(), chosen.month(), 1));
    setWindowTitle(kolv::app::mainWindowCaption(ctx_));
    if (!ctx_.hasCompany())
        return;
    const bool byPlace = order == ListOrder::ByPlace;
    QList<kolv::worktime::F76ListRow> rows;
    QString err;
    // The persons come from the month's Form 76 sheets, not from the contracts.
    if (!kolv::worktime::loadF76List(dm_->db(), ctx_.numFirma, ctx_.month.ggggmm, byPlace, &rows, &err)) {
        messages_->error(err);
        return;
    }
    // Filled with signals blocked, as in loadPersonList, so no person is selected.
    const QSignalBlocker block(TreeView1);
    std::function<void(QTreeWidgetItem*, const kolv::personnel::TreeNode&)> add =
        [&](QTreeWidgetItem* parent, const kolv::personnel::TreeNode& n) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
            item->setText(0, n.text);
            item->setData(0, Qt::UserRole, n.shifyr);
            for (const auto& c : n.children)
                add(item, c);
        };
    for (const auto& n : kolv::worktime::buildF76Tree(byPlace, rows))
        add(nullptr, n);
    TreeView1->expandAll();
    treeLoaded_ = true;
    setStatusPanel(0, QStringLiteral(" Общо - ") + QString::number(rows.size()));
    setStatusPanel(1, QString());
    // Ordered by workplace, the status also shows the company's name and the month.
    setStatusPanel(4, kolv::worktime::f76ListStatusText(byPlace) +
                          (byPlace ? ctx_.imeFirma + QStringLiteral("  ") + ctx_.month.ggggmm : QString()));
    loadWorkingMonth();
}
