#include "app/form_kolvetra.h"

#include "app/dm_kolv_ls.h"
#include "core/messages.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <functional>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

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
        {"MenuNovoNazn", "ActNovoNaznIme", "ActNovoNaznMesto", QStringLiteral("Данни за новоназначени по ..."),
         PersonGroup::NewlyHired},
        {"MenuOsvobodeni", "ActOsvobodeniIme", "ActOsvobodeniMesto", QStringLiteral("Данни за освободени по ..."),
         PersonGroup::Released},
        {"MenuPredstOsv", "ActPredstOsvIme", "ActPredstOsvMesto",
         QStringLiteral("Данни за предстоящо освободени по ..."), PersonGroup::Leaving},
    };
    for (const ListMenu& l : lists) {
        QMenu* m = addMenu(ls, l.name, l.text);
        const PersonGroup g = l.group;
        connect(addItem(m, l.byName, QStringLiteral("Име")), &QAction::triggered, this,
                [this, g] { loadPersonList({g, ListOrder::ByName}); });
        connect(addItem(m, l.byPlace, QStringLiteral("Месторабота")), &QAction::triggered, this,
                [this, g] { loadPersonList({g, ListOrder::ByPlace}); });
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
    addItem(ved, "N18", QStringLiteral("Запис на ведомост"));
    addItem(ved, "ActIztrVed", QStringLiteral("Изтриване на ведомост"));
    addItem(ved, "ActIztrVedAvans", QStringLiteral("Изтриване на ведомост за аванс"));
    addItem(ved, "ActZapVedAvans", QStringLiteral("Запис на ведомост за аванс"));
    addItem(ved, "ActGodDanyk", QStringLiteral("Изчисление на годишен данък"));
    addItem(ved, "ActNulGodDanyk", QStringLiteral("Нулиране на изчислен годишен данък"));
    addItem(trz, "ActSpravkiVed", QStringLiteral("Справки по ведомост, фишове, рекапитулация, параграфи . . ."), false);
    addItem(trz, "ActSpravkaZarab", QStringLiteral("Справка заработки"), false);
    addItem(trz, "ActDeklaracia", QStringLiteral("Декларация обр.1,6  ДАННИ ЗА ОСИГУРЕНОТО ЛИЦЕ"), false);

    QMenu* nastr = bar->addMenu(QStringLiteral("Настройки"));
    nastr->setObjectName(QStringLiteral("MenuNastroiki"));
    addItem(nastr, "ActNomenkl", QStringLiteral("Номенклатури"), false);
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
    auto* firmRow = new QHBoxLayout;
    firmRow->addWidget(new QLabel(QStringLiteral("Фирма:"), left));
    CmbFirma = new QComboBox(left);
    CmbFirma->setObjectName(QStringLiteral("CmbFirma"));
    firmRow->addWidget(CmbFirma, 1);
    lv->addLayout(firmRow);
    TreeView1 = new QTreeWidget(left);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->addWidget(TreeView1, 1);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });

    PagCtrKolvetraLS = new QTabWidget(split);
    PagCtrKolvetraLS->setObjectName(QStringLiteral("PagCtrKolvetraLS"));
    const QStringList pages = {QStringLiteral("Договори,заповеди"), QStringLiteral("Отпуски,болнични"),
                               QStringLiteral("Команд."), QStringLiteral("Изв.труд,нощ.тр.,офиц.пр.,Гражд.дог."),
                               QStringLiteral("Ведомост лице "), QStringLiteral("Суми, заработка")};
    for (const QString& p : pages) {
        auto* w = new QWidget(PagCtrKolvetraLS);
        w->setEnabled(false);
        PagCtrKolvetraLS->addTab(w, p);
    }
    split->setStretchFactor(1, 1);
    split->setSizes({320, 780});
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

void TFormKolvetra::setStatusPanel(int panel, const QString& text) { statusPanels_.at(panel)->setText(text); }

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

bool TFormKolvetra::startUp() {
    const kolv::app::OpenResult r = dm_->openConnection(workingDir_);
    if (!r.ok) {
        // A missing or wrong dbparams.ini leaves the window open without data; a failed
        // connection ends the program.
        messages_->error(r.message);
        return !r.fatal;
    }
    LbVersia->setText(dm_->versionText());
    fillFirmPicker();
    return true;
}

void TFormKolvetra::fillFirmPicker() {
    CmbFirma->clear();
    QSqlTableModel* m = dm_->SmpFirma;
    if (!m)
        return;
    const int colNum = m->record().indexOf(QStringLiteral("NUMFIRMA"));
    const int colName = m->record().indexOf(QStringLiteral("IMEFIRMA"));
    for (int row = 0; row < m->rowCount(); ++row)
        CmbFirma->addItem(m->index(row, colName).data().toString(), m->index(row, colNum).data());
}

int TFormKolvetra::currentFirm() const { return CmbFirma->currentData().toInt(); }

void TFormKolvetra::loadPersonList(PersonListKind kind) {
    TreeView1->clear();
    currentShifyr_ = 0;
    if (!dm_->isOpen() || CmbFirma->currentIndex() < 0)
        return;
    QList<kolv::personnel::PersonListRow> rows;
    QString err;
    if (!kolv::personnel::loadPersonList(dm_->db(), currentFirm(), kind, QDate::currentDate(), &rows, &err)) {
        messages_->error(err);
        return;
    }
    const QList<kolv::personnel::TreeNode> nodes = kolv::personnel::buildPersonTree(kind, rows);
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
}

void TFormKolvetra::TreeView1Change() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    currentShifyr_ = item ? item->data(0, Qt::UserRole).toInt() : 0;
}
