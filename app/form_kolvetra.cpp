#include "app/form_kolvetra.h"

#include "app/dm_kolv_ls.h"
#include "app/form_backup.h"
#include "app/form_god_mes_f76.h"
#include "app/form_nomenkl.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/money.h"
#include "export/form_report_preview.h"
#include "export/report_run.h"
#include "payroll/gross_from_net.h"
#include "payroll/inputs_page.h"
#include "payroll/pass.h"
#include "payroll/payroll_page.h"
#include "payroll/rates_store.h"
#include "payroll/vedomost_store.h"
#include "personnel/contract_pages.h"
#include "personnel/contract_store.h"
#include "personnel/form_add_dog.h"
#include "personnel/person_store.h"
#include "worktime/f76_lists.h"
#include "worktime/form_f76_kor_print.h"
#include "worktime/form_f76_summary.h"
#include "worktime/leave_sick_page.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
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

QAction* addItem(QMenu* menu, const char* objectName, const QString& text, bool enabled = true) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(objectName));
    a->setEnabled(enabled);
    return a;
}

QMenu* addMenu(QMenu* parent, const char* objectName, const QString& text, bool enabled = true) {
    QMenu* m = parent->addMenu(text);
    m->setObjectName(QString::fromLatin1(objectName));
    m->menuAction()->setObjectName(QString::fromLatin1(objectName) + QStringLiteral("Act"));
    m->setEnabled(enabled);
    return m;
}

} // namespace

TFormKolvetra::TFormKolvetra(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QMainWindow(parent), dm_(dm), messages_(messages), workingDir_(QDir::currentPath()) {
    setObjectName(QStringLiteral("FormKolvetra"));
    setWindowTitle(QStringLiteral("Kolvetra - Система за управление на човешки ресурси !"));
    resize(1100, 720);
    buildMenus();
    buildCentral();
    // Windows are created once and live until the program ends.
    godMes_ = new TFormGodMesF76(dm_, this);
    nomenkl_ = new TFormNomenkl(dm_, messages_, this);
    // A changed calendar may lock or unlock the working month.
    connect(nomenkl_, &TFormNomenkl::calendarChanged, this, [this](const QString& ggggmm) {
        if (ggggmm == ctx_.month.ggggmm && ctx_.hasCompany())
            loadWorkingMonth();
    });
    // The rates of the working date: with every working month, and after a period is stored.
    addMonthStep({QStringLiteral("Осигуровки"), [this] {
                      loadRatesRow();
                      nomenkl_->setWorkingDate(ctx_.month.date);
                  }});
    connect(nomenkl_, &TFormNomenkl::ratesChanged, this, &TFormKolvetra::loadRatesRow);
    chooseContext_ = [](TFormGodMesF76* w) { w->exec(); };
    formAddDog_ = new TFormAddDog(messages_, this);
    runDialog_ = [](QDialog* d) { return d->exec(); };
    // The contract pages read the company's code lists and the working month.
    addMonthStep({QStringLiteral("Трудов договор"), [this] {
                      kolv::personnel::ComputeContext cc;
                      cc.reportingMonth = ctx_.reportingMonthMode();
                      cc.ggggmm = ctx_.month.ggggmm;
                      cc.godSlBel = ctx_.month.date.year(); // the certificate year
                      contractPages_->setContext(dm_->db(), ctx_.numFirma, cc);
                  }});
    preview_ = [this](const kolv::report::PageModel& m) { kolv::report::previewReport(m, this); };
    // The person's loading steps, in order; later parts of the program append theirs.
    addPersonStep({QStringLiteral("Трудов договор"), [this] { loadContractRow(); }});
    setupForm76();
    setupLeaveSick();
    setupPayroll();
    setupPayrollStore();
    scrollPersonPages();
}

// Each page of the person scrolls inside the window, so the window fits a laptop's screen
// whatever a page holds.
void TFormKolvetra::scrollPersonPages() {
    const QSignalBlocker block(PagCtrKolvetraLS);
    const int current = PagCtrKolvetraLS->currentIndex();
    for (int i = 0; i < PagCtrKolvetraLS->count(); ++i) {
        QWidget* page = PagCtrKolvetraLS->widget(i);
        const QString text = PagCtrKolvetraLS->tabText(i);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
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
    QMenu* ved = addMenu(trz, "MenuFormVed", QStringLiteral("Формиране на ведомости"), false);
    // Writing and deleting the payroll (setupPayrollStore).
    addItem(ved, "N18", QStringLiteral("Запис на ведомост"));
    addItem(ved, "ActIztrVed", QStringLiteral("Изтриване на ведомост"));
    addItem(ved, "ActIztrVedAvans", QStringLiteral("Изтриване на ведомост за аванс"));
    const QList<QAction*> pending = {
        addItem(ved, "ActZapVedAvans", QStringLiteral("Запис на ведомост за аванс")),
        addItem(ved, "ActGodDanyk", QStringLiteral("Изчисление на годишен данък")),
        addItem(ved, "ActNulGodDanyk", QStringLiteral("Нулиране на изчислен годишен данък")),
        addItem(trz, "ActSpravkiVed",
                QStringLiteral("Справки по ведомост, фишове, рекапитулация, параграфи . . ."), false),
        addItem(trz, "ActSpravkaZarab", QStringLiteral("Справка заработки"), false),
        addItem(trz, "ActDeklaracia", QStringLiteral("Декларация обр.1,6  ДАННИ ЗА ОСИГУРЕНОТО ЛИЦЕ"), false),
    };
    for (QAction* a : pending)
        connect(a, &QAction::triggered, this, &TFormKolvetra::notBuiltYet);

    QMenu* nastr = bar->addMenu(QStringLiteral("Настройки"));
    nastr->setObjectName(QStringLiteral("MenuNastroiki"));
    connect(addItem(nastr, "ActNomenkl", QStringLiteral("Номенклатури")), &QAction::triggered, this, [this] {
        if (!dm_->isOpen())
            return;
        nomenkl_->openTables(ctx_.month.ggggmm);
        nomenkl_->exec();
    });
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
    connect(personal, &QPushButton::clicked, this, &TFormKolvetra::BitBtnPersonalClick);
    // Wired when the spreadsheet export exists.
    auto* excel = new QPushButton(QStringLiteral("Експорт към Excel"), left);
    excel->setObjectName(QStringLiteral("BitBtnExcel"));
    excel->setEnabled(false);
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
        QStringLiteral("Ведомост лице "),    QStringLiteral("Суми, заработка")};
    for (int i = 0; i < pages.size(); ++i) {
        auto* w = new QWidget(PagCtrKolvetraLS);
        w->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        PagCtrKolvetraLS->addTab(w, pages.at(i));
    }
    // The contract page: the person's pages "Лични данни " and "Персонални данни " and the
    // termination page, with the contract's buttons.
    contractPages_ = new TContractPages(messages_, PagCtrKolvetraLS->widget(0));
    auto* cl = new QVBoxLayout(PagCtrKolvetraLS->widget(0));
    cl->addWidget(contractPages_);
    PnlLichniDanni = contractPages_->findChild<QWidget*>(QStringLiteral("PnlLichniDanni"));
    PnlPersonalniDanni = contractPages_->findChild<QWidget*>(QStringLiteral("PnlPersonalniDanni"));
    connect(contractPages_, &TContractPages::newContractClicked, this, &TFormKolvetra::BitBtnDogAddClick);
    connect(contractPages_, &TContractPages::deleteClicked, this, &TFormKolvetra::BitBtnDogDelClick);
    connect(contractPages_, &TContractPages::printContractClicked, this,
            [this] { printContractDocument(QStringLiteral("RvPrTrDog")); });
    connect(contractPages_, &TContractPages::printOrderClicked, this,
            [this] { printContractDocument(QStringLiteral("RvPrUvo")); });
    connect(contractPages_, &TContractPages::saved, this, [this](int shifyr) {
        QString err;
        if (shifyr == ctx_.shifyr)
            person_ = kolv::personnel::loadPersonRow(dm_->db(), shifyr, &err);
    });
    // The payroll page's buttons; enabled by the working month's rules.
    auto* payPage = PagCtrKolvetraLS->widget(4);
    auto* pl = new QHBoxLayout;
    (new QVBoxLayout(payPage))->addLayout(pl); // the page itself follows below the buttons
    BitBtnZapVedShifyr = new QPushButton(QStringLiteral("Запис ведомост"), payPage);
    BitBtnZapVedShifyr->setObjectName(QStringLiteral("BitBtnZapVedShifyr"));
    BitBtnIztrVedShifyr = new QPushButton(QStringLiteral("Изтриване ведомост"), payPage);
    BitBtnIztrVedShifyr->setObjectName(QStringLiteral("BitBtnIztrVedShifyr"));
    BitBtnFishBoln = new QPushButton(QStringLiteral("Фиш болничен"), payPage);
    BitBtnFishBoln->setObjectName(QStringLiteral("BitBtnFishBoln"));
    BitBtnFish = new QPushButton(QStringLiteral("  Фиш"), payPage);
    BitBtnFish->setObjectName(QStringLiteral("BitBtnFish"));
    // The payslips of every stored person of the company's month.
    BitBtnFishoveFirma = new QPushButton(QStringLiteral("Фишове на фирмата"), payPage);
    BitBtnFishoveFirma->setObjectName(QStringLiteral("BitBtnFishoveFirma"));
    for (QPushButton* b :
         {BitBtnZapVedShifyr, BitBtnIztrVedShifyr, BitBtnFishBoln, BitBtnFish, BitBtnFishoveFirma}) {
        b->setEnabled(false);
        pl->addWidget(b);
    }
    connect(BitBtnFishBoln, &QPushButton::clicked, this, &TFormKolvetra::notBuiltYet);
    pl->addStretch(1);
    // Gross from net: "Да" shows the net salary, the button and the net to be paid.
    RdGrpIz4NetnaOsnZapl = new QGroupBox(payPage);
    RdGrpIz4NetnaOsnZapl->setObjectName(QStringLiteral("RdGrpIz4NetnaOsnZapl"));
    auto* rl = new QHBoxLayout(RdGrpIz4NetnaOsnZapl);
    auto* ne = new QRadioButton(QStringLiteral("Не"), RdGrpIz4NetnaOsnZapl);
    ne->setObjectName(QStringLiteral("RdBtnIz4NetnaNe"));
    ne->setChecked(true);
    auto* da = new QRadioButton(QStringLiteral("Да"), RdGrpIz4NetnaOsnZapl);
    da->setObjectName(QStringLiteral("RdBtnIz4NetnaDa"));
    rl->addWidget(ne);
    rl->addWidget(da);
    LbZaplataNetna = new QLabel(QStringLiteral("Нетна запл."), payPage);
    EdZaplataNetna = new QLineEdit(payPage);
    EdZaplataNetna->setObjectName(QStringLiteral("EdZaplataNetna"));
    EdZaplataNetna->setMaximumWidth(90);
    BitBtnIz4NetnaOsnZapl = new QPushButton(QStringLiteral("Изчисли"), payPage);
    BitBtnIz4NetnaOsnZapl->setObjectName(QStringLiteral("BitBtnIz4NetnaOsnZapl"));
    LbSumaPoluchNetna = new QLabel(payPage);
    LbSumaPoluchNetna->setObjectName(QStringLiteral("LbSumaPoluchNetna"));
    pl->addWidget(RdGrpIz4NetnaOsnZapl);
    for (QWidget* wdg : std::initializer_list<QWidget*>{LbZaplataNetna, EdZaplataNetna, BitBtnIz4NetnaOsnZapl,
                                                        LbSumaPoluchNetna}) {
        pl->addWidget(wdg);
        wdg->hide();
    }
    connect(da, &QRadioButton::toggled, this, [this](bool on) {
        for (QWidget* wdg : std::initializer_list<QWidget*>{LbZaplataNetna, EdZaplataNetna,
                                                            BitBtnIz4NetnaOsnZapl, LbSumaPoluchNetna})
            wdg->setVisible(on);
    });
    connect(BitBtnIz4NetnaOsnZapl, &QPushButton::clicked, this, &TFormKolvetra::BitBtnIz4NetnaOsnZaplClick);
    connect(PagCtrKolvetraLS, &QTabWidget::currentChanged, this, &TFormKolvetra::PagCtrKolvetraLSChange);
    PnlLichniDanni->setEnabled(false);
    PnlPersonalniDanni->setEnabled(false);

    split->setStretchFactor(1, 1);
    split->setSizes({340, 760});
    setCentralWidget(split);

    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(sb);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setMinimumWidth(i == 4 ? 320 : 110);
        sb->addWidget(l, i == 4 ? 1 : 0);
        statusPanels_.append(l);
    }
}

void TFormKolvetra::setStatusPanel(int panel, const QString& text) {
    statusPanels_.at(panel)->setText(text);
}

void TFormKolvetra::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // After the window is on screen, so a message box has a parent to sit on.
    QTimer::singleShot(0, this, [this] {
        const bool goOn = startUp();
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
    contractPages_->clear();
    if (compensations_)
        compensations_->setPerson(0, {});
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
    ctx_.mode = kolv::app::ContextMode::Personnel;
    godMes_->prepare(ctx_.mode, ctx_.numFirma);
    chooseContext_(godMes_);
    ctx_.numFirma = godMes_->chosenFirm();
    ctx_.imeFirma = godMes_->chosenFirmName();
    ctx_.month = kolv::WorkingMonth::fromDate(godMes_->chosenDate());
    setWindowTitle(kolv::app::mainWindowCaption(ctx_));
    if (!ctx_.hasCompany())
        return;

    QList<kolv::personnel::PersonListRow> rows;
    QString err;
    if (!kolv::personnel::loadPersonList(dm_->db(), ctx_.numFirma, kind, QDate::currentDate(), &rows, &err)) {
        messages_->error(err);
        return;
    }
    const QList<kolv::personnel::TreeNode> nodes = kolv::personnel::buildPersonTree(kind, rows);
    // Filled without selecting: the first selection is the clerk's.
    const QSignalBlocker block(TreeView1);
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
    setStatusPanel(0, QStringLiteral(" Общо - ") + QString::number(rows.size()));
    setStatusPanel(1, QString());
    setStatusPanel(4, kolv::personnel::listStatusText(kind));
    loadWorkingMonth();
}

void TFormKolvetra::loadWorkingMonth() {
    // In personnel mode the month is today's; in payroll mode the chosen date stays.
    const QDate d = ctx_.reportingMonthMode() ? ctx_.month.date : QDate::currentDate();
    ctx_.month = kolv::WorkingMonth::fromDate(d);
    TDMKolvLs::selectAll(dm_->SmpGodMesOt);
    ctx_.monthLocked = dm_->monthLocked(ctx_.month.ggggmm);
    for (const PersonStep& step : std::as_const(monthSteps_))
        step.run();
    applyMenuRules();
}

void TFormKolvetra::applyMenuRules() {
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    action("ActSpravkiVed")->setEnabled(true);
    action("ActSpravkaZarab")->setEnabled(true);
    const bool payroll = !ctx_.monthLocked && ctx_.reportingMonthMode();
    BitBtnZapVedShifyr->setEnabled(payroll);
    BitBtnIztrVedShifyr->setEnabled(payroll);
    findChild<QMenu*>(QStringLiteral("MenuFormVed"))->setEnabled(payroll);
    action("ActGodDanyk")->setEnabled(payroll);
    action("ActDeklaracia")->setEnabled(payroll);
    BitBtnFishBoln->setEnabled(ctx_.reportingMonthMode());
    BitBtnFish->setEnabled(ctx_.reportingMonthMode());
    BitBtnFishoveFirma->setEnabled(ctx_.reportingMonthMode());
}

void TFormKolvetra::selectPerson(int shifyr) {
    // Leaving a contract in edit: offered for saving first.
    contractPages_->offerSave();
    ctx_.shifyr = shifyr;
    stepTimes_.clear();
    QElapsedTimer t;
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
    const QSqlRecord rec =
        ctx_.shifyr > 0 ? kolv::personnel::loadPersonRow(dm_->db(), ctx_.shifyr, &err) : QSqlRecord();
    if (!err.isEmpty())
        messages_->error(err);
    const int shifyr = ctx_.shifyr;
    clearPerson();
    if (rec.isEmpty())
        return; // a grouping node: no person, the panels stay disabled
    ctx_.shifyr = shifyr;
    person_ = rec;
    contractPages_->loadRow(kolv::personnel::loadContract(dm_->db(), shifyr, &err));
    if (!err.isEmpty())
        messages_->error(err);
}

void TFormKolvetra::BitBtnDogAddClick() {
    // A company must be loaded: the window still bears its start-up caption otherwise.
    if (!dm_->isOpen() ||
        windowTitle() == QStringLiteral("Kolvetra - Система за управление на човешки ресурси !")) {
        messages_->inform(QStringLiteral(" Заредете данни за фирма ?!"));
        return;
    }
    contractPages_->offerSave();
    if (!formAddDog_->prepare(dm_->db(), ctx_.numFirma) || runDialog_(formAddDog_) != QDialog::Accepted)
        return;
    auto* item = new QTreeWidgetItem(TreeView1);
    item->setText(0, formAddDog_->newNodeText());
    item->setData(0, Qt::UserRole, formAddDog_->newShifyr());
    TreeView1->setCurrentItem(item); // selects the new person
}

void TFormKolvetra::BitBtnDogDelClick() {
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
    if (!contractPages_->editedRow(&row, &err)) {
        messages_->error(err);
        return;
    }
    const kolv::personnel::ComputeContext cc = contractPages_->computeContext();
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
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

void TFormKolvetra::PagCtrKolvetraLSChange(int page) {
    // Entering the payroll page computes the person's payroll of the month anew.
    syncInputPages(page);
    if (page == 4 && ctx_.shifyr > 0 && !person_.isEmpty()) {
        payrollStale_ = false;
        computePayroll();
    }
    if (page == 1 && leaveSickStale_)
        loadLeaveSick();
    QSqlTableModel* kt = dm_->SmpKt;
    if (!kt || person_.isEmpty())
        return;
    // The legal bases offered follow the page: leave and sick leave, or overtime.
    if (page == 1)
        kt->setFilter(QStringLiteral("KT_ZA_ = 1"));
    else if (page == 3)
        kt->setFilter(QStringLiteral("CHLEN = 144"));
    else if (page != 4)
        kt->setFilter(QString());
    TDMKolvLs::selectAll(kt);
}

void TFormKolvetra::BitBtnPersonalClick() {
    if (!treeLoaded_) {
        messages_->inform(QStringLiteral("Не заредена фирма !"));
        return;
    }
    kolv::report::PrintParams params;
    params.firm = ctx_.numFirma;
    kolv::report::printThroughPreview(QStringLiteral("RvPrPersFirma"), dm_->db(), params, preview_,
                                      messages_);
}

void TFormKolvetra::notBuiltYet() {
    messages_->inform(QStringLiteral("Тази част на програмата предстои."));
}

// Form 76: the summary under the person's pages (re-read with the working month, shown for the
// selected person), the payroll-mode lists and the department window of the menu "ТРЗ".
// Leave and sick leave: the page "Отпуски,болнични" with its records and day totals, loaded with
// the person after the Form 76 summary (its buttons need the person's sheet of the month); a save
// or delete there re-reads the summary.
void TFormKolvetra::setupLeaveSick() {
    leaveSick_ = new TLeaveSickPage(messages_, PagCtrKolvetraLS->widget(1));
    auto* layout = new QVBoxLayout(PagCtrKolvetraLS->widget(1));
    layout->addWidget(leaveSick_);
    leaveSick_->setDialogRunner([this](QDialog* d) { return runDialog_(d); });
    leaveSick_->setPreviewer([this](const kolv::report::PageModel& m) { preview_(m); });
    addMonthStep({QStringLiteral("Отпуски, болнични"),
                  [this] { leaveSick_->setContext(dm_->db(), ctx_.numFirma, ctx_.month.ggggmm); }});
    // Read when its page is shown: the records of a hidden page would only slow the selection.
    addPersonStep({QStringLiteral("Отпуски, болнични"), [this] {
                       leaveSickStale_ = true;
                       if (PagCtrKolvetraLS->currentIndex() == 1)
                           loadLeaveSick();
                   }});
    connect(leaveSick_, &TLeaveSickPage::form76Changed, f76_, &TF76Summary::refresh);
    connect(f76_, &TF76Summary::form76Changed, leaveSick_,
            [this] { leaveSick_->setHasSheet(ctx_.shifyr > 0 && f76_->hasSheet()); });
    // The compensations at termination sit on the contract's termination page and are read
    // with the person: the termination order prints them.
    compensations_ = new TCompensationPanel(messages_, contractPages_->compensationSlot());
    contractPages_->compensationSlot()->layout()->addWidget(compensations_);
    compensations_->setDialogRunner([this](QDialog* d) { return runDialog_(d); });
    addMonthStep({QStringLiteral("Обезщетения"),
                  [this] { compensations_->setContext(dm_->db(), ctx_.month.ggggmm); }});
    addPersonStep(
        {QStringLiteral("Обезщетения"), [this] { compensations_->setPerson(ctx_.shifyr, person_); }});
}

void TFormKolvetra::setupForm76() {
    f76_ = new TF76Summary(dm_, messages_, this);
    auto* dock = new QDockWidget(QStringLiteral("Форма 76"), this);
    dock->setObjectName(QStringLiteral("DockF76"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(f76_);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    f76KorPrint_ = new TFormF76KorPrint(dm_, messages_, this);
    addMonthStep({QStringLiteral("Форма 76"), [this] {
                      f76_->loadMonth(ctx_.numFirma, ctx_.month.ggggmm);
                      f76_->setPerson(ctx_.shifyr, person_);
                  }});
    addPersonStep({QStringLiteral("Форма 76"), [this] { f76_->setPerson(ctx_.shifyr, person_); }});
    connect(nomenkl_, &TFormNomenkl::form76Changed, f76_, &TF76Summary::refresh);
    connect(f76KorPrint_, &TFormF76KorPrint::form76Changed, f76_, &TF76Summary::refresh);
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    const std::pair<const char*, ListOrder> lists[] = {{"ActTrzIme", ListOrder::ByName},
                                                       {"ActTrzMesto", ListOrder::ByPlace}};
    for (const auto& [name, order] : lists) {
        QAction* a = action(name);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, o = order] { loadPayrollList(o); });
    }
    QAction* korPech = action("ActKorPechF76");
    korPech->setEnabled(true);
    connect(korPech, &QAction::triggered, this, [this] {
        if (!treeLoaded_) {
            messages_->inform(QStringLiteral("Не заредена фирма !"));
            return;
        }
        f76KorPrint_->prepare(ctx_.numFirma, ctx_.month.date);
        runDialog_(f76KorPrint_);
    });
}

void TFormKolvetra::loadPayrollList(ListOrder order) {
    if (!dm_->isOpen())
        return;
    clearPerson();
    TreeView1->clear();
    treeLoaded_ = false;
    ctx_.mode = kolv::app::ContextMode::Payroll;
    godMes_->prepare(ctx_.mode, ctx_.numFirma);
    chooseContext_(godMes_);
    ctx_.numFirma = godMes_->chosenFirm();
    ctx_.imeFirma = godMes_->chosenFirmName();
    // The reporting month starts on the first day of the chosen month.
    const QDate chosen = godMes_->chosenDate();
    ctx_.month = kolv::WorkingMonth::fromDate(QDate(chosen.year(), chosen.month(), 1));
    setWindowTitle(kolv::app::mainWindowCaption(ctx_));
    if (!ctx_.hasCompany())
        return;
    const bool byPlace = order == ListOrder::ByPlace;
    QList<kolv::worktime::F76ListRow> rows;
    QString err;
    if (!kolv::worktime::loadF76List(dm_->db(), ctx_.numFirma, ctx_.month.ggggmm, byPlace, &rows, &err)) {
        messages_->error(err);
        return;
    }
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
    setStatusPanel(4, kolv::worktime::f76ListStatusText(byPlace) +
                          (byPlace ? ctx_.imeFirma + QStringLiteral("  ") + ctx_.month.ggggmm : QString()));
    loadWorkingMonth();
}

// The monthly inputs (page 3 and the payroll page) and the person's payroll of the month.
void TFormKolvetra::setupPayroll() {
    auto* inputsHost = PagCtrKolvetraLS->widget(3);
    inputsPage_ = new TInputsPage(messages_, inputsHost);
    (new QVBoxLayout(inputsHost))->addWidget(inputsPage_);
    payrollPage_ = new TPayrollPage(messages_, PagCtrKolvetraLS->widget(4));
    static_cast<QBoxLayout*>(PagCtrKolvetraLS->widget(4)->layout())->addWidget(payrollPage_, 1);
    connect(inputsPage_, &TInputsPage::changed, this, &TFormKolvetra::computePayroll);
    connect(payrollPage_, &TPayrollPage::changed, this, &TFormKolvetra::computePayroll);
    connect(f76_, &TF76Summary::form76Changed, this, &TFormKolvetra::computePayroll);
    connect(f76KorPrint_, &TFormF76KorPrint::form76Changed, this, &TFormKolvetra::computePayroll);
    addMonthStep({QStringLiteral("Ведомост"), [this] { clearPayroll(); }});
    // Another person: the input grids follow and no other person's figures stay on screen.
    addPersonStep({QStringLiteral("Ведомост"), [this] {
                       clearPayroll();
                       payrollStale_ = true;
                       if (PagCtrKolvetraLS->currentIndex() == 4)
                           ensurePayroll();
                   }});
}

void TFormKolvetra::ensurePayroll() {
    if (!payrollStale_)
        return;
    payrollStale_ = false;
    computePayroll();
}

void TFormKolvetra::loadLeaveSick() {
    leaveSickStale_ = false;
    leaveSick_->setPerson(ctx_.shifyr, person_, ctx_.shifyr > 0 && f76_->hasSheet());
}

void TFormKolvetra::clearPayroll() {
    lastPassShifyr_ = 0;
    lastPass_ = {};
    lastPassInput_ = {};
    payrollPage_->clearResult();
    payrollPage_->clearFish();
    LbSumaPoluchNetna->clear();
    const QVariant netna = person_.isEmpty() ? QVariant() : person_.value(QStringLiteral("ZAPLATA_NETNA"));
    EdZaplataNetna->setText(netna.isNull() ? QString() : kolv::formatMoney(netna.toDouble()));
    if (!dm_->isOpen())
        return;
    // The input grids follow the person when their page is shown.
    inputsStale_ = payrollInputsStale_ = true;
    syncInputPages(PagCtrKolvetraLS->currentIndex());
}

void TFormKolvetra::syncInputPages(int page) {
    if (!dm_->isOpen())
        return;
    const int shifyr = person_.isEmpty() ? 0 : ctx_.shifyr;
    if (page == 3 && inputsStale_) {
        inputsStale_ = false;
        inputsPage_->setContext(dm_->db(), shifyr, ctx_.month.ggggmm);
    }
    if (page == 4 && payrollInputsStale_) {
        payrollInputsStale_ = false;
        payrollPage_->setContext(dm_->db(), shifyr, ctx_.month.ggggmm);
    }
}

void TFormKolvetra::computePayroll() {
    const int shifyr = person_.isEmpty() ? 0 : ctx_.shifyr;
    if (shifyr <= 0 || !ctx_.hasCompany() || !dm_->isOpen())
        return;
    // The page that shows the result reads its names with the person's context.
    syncInputPages(4);
    // The payslip of the month as stored, refreshed with every pass (a write reselects the person).
    QString err;
    if (!payrollPage_->showFish(dm_->db(), shifyr, ctx_.month.ggggmm, &err))
        messages_->error(err);
    err.clear();
    kolv::payroll::PassInput in;
    kolv::payroll::PassLoadOptions options;
    options.reportingMonth = ctx_.reportingMonthMode();
    if (!kolv::payroll::loadPassInput(dm_->db(), ctx_.numFirma, ctx_.month, shifyr, ctx_.month.date, &in,
                                      &err, options)) {
        if (!err.isEmpty())
            messages_->error(err);
        return;
    }
    // A pay kind other than monthly or hourly is not computed, nor a month the calendar does not
    // hold yet (the personnel lists work in today's month): no month-norm message on every
    // selection then.
    const std::optional<double> salary = kolv::payroll::passSalary(in);
    if (!salary || in.month.ggggmm.isEmpty())
        return;
    in.salary = *salary;
    kolv::payroll::PassResult r = kolv::payroll::calcVedomost(in);
    for (const kolv::payroll::PassMessage& m : r.messages)
        if (m.kind == kolv::payroll::PassMessage::Kind::Box)
            messages_->inform(m.text);
    // A pass that stops leaves the last one on screen.
    if (r.status != kolv::payroll::PassStatus::Computed)
        return;
    lastPass_ = std::move(r);
    lastPassInput_ = std::move(in);
    lastPassShifyr_ = shifyr;
    payrollPage_->showResult(lastPass_);
    LbSumaPoluchNetna->setText(TPayrollPage::amountText(lastPass_.sums.sumaPoluch));
}

// Writing and deleting the stored payroll. The buttons and the menu follow the month's rules
// (applyMenuRules); the company write runs over the persons of the tree with ProgressBar1, the
// tree hidden meanwhile.
void TFormKolvetra::setupPayrollStore() {
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximumWidth(240);
    ProgressBar1->hide();
    statusBar()->addPermanentWidget(ProgressBar1);
    connect(BitBtnZapVedShifyr, &QPushButton::clicked, this, &TFormKolvetra::BitBtnZapVedShifyrClick);
    connect(BitBtnIztrVedShifyr, &QPushButton::clicked, this, &TFormKolvetra::BitBtnIztrVedShifyrClick);
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    connect(action("N18"), &QAction::triggered, this, &TFormKolvetra::N18Click);
    connect(action("ActIztrVed"), &QAction::triggered, this, &TFormKolvetra::ActIztrVedClick);
    connect(action("ActIztrVedAvans"), &QAction::triggered, this, &TFormKolvetra::ActIztrVedAvansClick);
    connect(BitBtnFish, &QPushButton::clicked, this, &TFormKolvetra::BitBtnFishClick);
    // The question is the program's; the batch is built from the stored payroll each time, so
    // it prints in either case.
    connect(BitBtnFishoveFirma, &QPushButton::clicked, this, [this] {
        if (!dm_->isOpen() || !ctx_.hasCompany())
            return;
        messages_->ask(QStringLiteral("  Печат на ведомост за м. ") + godMesIme() + QStringLiteral(" ?!"));
        printReport(QStringLiteral("RvPrFishoveFirma"), 0);
    });
}

// The figures stored are those of the last pass on screen.
void TFormKolvetra::BitBtnZapVedShifyrClick() {
    if (ctx_.shifyr <= 0 || person_.isEmpty()) {
        messages_->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    ensurePayroll();
    const kolv::payroll::PassPerson& p = lastPassInput_.person;
    if (lastPassShifyr_ != ctx_.shifyr || p.katPens <= 0 || p.numKatPers <= 0 ||
        p.katPersPrag.value_or(0) <= 0) {
        messages_->inform(
            QStringLiteral(" Липсва кат.пенсиониране, категория персонал или осиг.праг или Форма 76?!"));
        return;
    }
    QHash<int, kolv::payroll::VedomostPerson> people;
    QString err;
    if (!kolv::payroll::loadVedomostPersons(dm_->db(), ctx_.numFirma, {ctx_.shifyr}, &people, &err) ||
        !kolv::payroll::saveVedomost(
            dm_->db(), kolv::payroll::mapPayroll(people.value(ctx_.shifyr), lastPassInput_, lastPass_),
            &err)) {
        messages_->error(err);
        return;
    }
    selectPerson(ctx_.shifyr);
}

QString TFormKolvetra::godMesIme() const {
    // The calendar the working month's load has just re-read.
    if (const int row = dm_->godMesRow(ctx_.month.ggggmm); row >= 0) {
        const QString name = dm_->SmpGodMesOt->record(row).value(QStringLiteral("GODMESIME")).toString();
        if (!name.isEmpty())
            return name;
    }
    return kolv::monthNameBg(ctx_.month.date.month()) + u' ' + QString::number(ctx_.month.date.year());
}

void TFormKolvetra::N18Click() {
    if (!dm_->isOpen() || !ctx_.hasCompany())
        return;
    if (!messages_->ask(kolv::payroll::askWriteCompanyText(godMesIme())))
        return;
    QList<int> persons;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (const int s = (*it)->data(0, Qt::UserRole).toInt(); s > 0)
            persons << s;
    const int remembered = ctx_.shifyr;
    ProgressBar1->setRange(0, int(persons.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    TreeView1->hide();
    kolv::payroll::PassLoadOptions loadOptions;
    loadOptions.reportingMonth = ctx_.reportingMonthMode();
    const kolv::payroll::PassInputLoader load = [&](const QList<int>& s,
                                                    QHash<int, kolv::payroll::PassInput>* out, QString* e) {
        return kolv::payroll::loadCompanyPassInputs(dm_->db(), ctx_.numFirma, ctx_.month, ctx_.month.date, s,
                                                    out, e, loadOptions);
    };
    kolv::payroll::CompanyRunOptions options;
    options.progress = [this](int done, int) {
        ProgressBar1->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const kolv::payroll::CompanyRunResult r = kolv::payroll::writeCompanyPayroll(
        dm_->db(), ctx_.numFirma, ctx_.month.ggggmm, persons, load, options);
    for (const QString& m : r.messages)
        messages_->inform(m);
    if (!r.ok)
        messages_->error(r.error);
    TreeView1->show();
    selectPerson(remembered);
    ProgressBar1->hide();
}

void TFormKolvetra::BitBtnIztrVedShifyrClick() {
    if (ctx_.shifyr <= 0 || person_.isEmpty()) {
        messages_->inform(QStringLiteral("Не е избрано лице !"));
        return;
    }
    if (!messages_->ask(kolv::payroll::askDeletePersonText(ctx_.month.ggggmm)))
        return;
    QString err;
    if (!kolv::payroll::deletePersonPayroll(dm_->db(), ctx_.month.ggggmm, ctx_.shifyr, &err))
        messages_->error(err);
    selectPerson(ctx_.shifyr);
}

void TFormKolvetra::ActIztrVedClick() {
    if (!dm_->isOpen() || !messages_->ask(kolv::payroll::askDeleteCompanyText(ctx_.month.ggggmm)))
        return;
    QString err;
    int n = 0;
    if (!kolv::payroll::deleteCompanyPayroll(dm_->db(), ctx_.numFirma, ctx_.month.ggggmm, &n, &err))
        messages_->error(err);
    if (ctx_.shifyr > 0)
        selectPerson(ctx_.shifyr);
}

void TFormKolvetra::ActIztrVedAvansClick() {
    if (!dm_->isOpen() || !messages_->ask(kolv::payroll::askDeleteAdvanceText(ctx_.month.ggggmm)))
        return;
    QString err;
    int n = 0;
    if (!kolv::payroll::deleteAdvancePayroll(dm_->db(), ctx_.numFirma, ctx_.month.ggggmm, &n, &err))
        messages_->error(err);
}

// Builds the document from the stored data of the working company and month (and of the person
// SHIFYR, 0 for all) and shows it.
void TFormKolvetra::printReport(const QString& project, int shifyr) {
    kolv::report::PrintParams params;
    params.firm = ctx_.numFirma;
    params.month = ctx_.month.ggggmm;
    params.person = shifyr;
    kolv::report::printThroughPreview(project, dm_->db(), params, preview_, messages_);
}

// The person's payslip of the month from the stored payroll; a civil contract gets the statement
// of the sums paid instead.
void TFormKolvetra::BitBtnFishClick() {
    if (ctx_.shifyr <= 0 || person_.isEmpty()) {
        messages_->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    const bool civil = person_.value(QStringLiteral("KOD_OSIGUREN")).toInt() == 14;
    printReport(civil ? QStringLiteral("RvPrGrajdDogSuma") : QStringLiteral("RvPrFish"), ctx_.shifyr);
}

// Gross from net: the salary whose pass gives the net salary asked for (trials of the pass on
// the person's month), put into the contract's salary with the net salary; reloading the person
// offers to save the contract, and the pass is run with the salary found.
void TFormKolvetra::BitBtnIz4NetnaOsnZaplClick() {
    if (ctx_.shifyr <= 0 || person_.isEmpty()) {
        messages_->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    bool ok = false;
    const double net = EdZaplataNetna->text().trimmed().toDouble(&ok);
    if (!ok || net <= 0) {
        messages_->inform(QStringLiteral(" Невалидна нетна заплата ?!"));
        return;
    }
    ensurePayroll();
    if (lastPassShifyr_ != ctx_.shifyr) {
        messages_->inform(
            QStringLiteral(" Липсва кат.пенсиониране, категория персонал или осиг.праг или Форма 76?!"));
        return;
    }
    const kolv::payroll::PassInput base = lastPassInput_;
    const kolv::payroll::GrossFromNet g =
        kolv::payroll::grossFromNet(net, base.person.prVrDane == 1, base.person.klas, [&base](double salary) {
            kolv::payroll::PassInput in = base;
            in.salary = salary;
            return kolv::payroll::calcVedomost(in).sums.sumaPoluch.value_or(0.0);
        });
    // Into the contract on screen, as if typed: the contract is then in edit.
    for (const auto& [name, value] :
         {std::pair{"DBEditZAPLATA", g.salary}, std::pair{"DBEditZAPLATA_NETNA", net}}) {
        if (auto* e = contractPages_->findChild<QLineEdit*>(QLatin1String(name))) {
            e->selectAll();
            e->insert(kolv::formatMoney(value));
        }
    }
    const int shifyr = ctx_.shifyr;
    selectPerson(shifyr);
    ensurePayroll();
    if (lastPassShifyr_ != shifyr)
        return;
    kolv::payroll::PassInput in = lastPassInput_;
    in.salary = g.salary;
    kolv::payroll::PassResult r = kolv::payroll::calcVedomost(in);
    if (r.status != kolv::payroll::PassStatus::Computed)
        return;
    lastPass_ = std::move(r);
    lastPassInput_ = std::move(in);
    payrollPage_->showResult(lastPass_);
    LbSumaPoluchNetna->setText(TPayrollPage::amountText(lastPass_.sums.sumaPoluch));
}
