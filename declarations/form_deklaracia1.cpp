/*
 * Builds the non-modal window for the Declaration 1 and Declaration 6 records and drives their
 * loading, writing and printing. prepare takes the company, month and working date and refills the
 * month and department choosers. load fills the upper Empl2000Model grid either from the advance
 * payroll or from the payroll query, and it reads the advance totals first in both cases.
 * buildDecl6 condenses the grid's records, those totals and the kept view rows into the single
 * Nra62007 record of the lower grid. Any edit in the upper grid empties that record, so
 * Declaration 6 must be built again after corrections before it is written or printed.
 */
#include "declarations/form_deklaracia1.h"

#include "core/messages.h"
#include "declarations/decl6_store.h"
#include "declarations/empl2000_model.h"
#include "declarations/nra62007_model.h"
#include "declarations/report_sources.h"
#include "personnel/code_lists.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "ui/export_action.h"
#include "ui/print_action.h"
#include "ui/window_fit.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kolv::declarations {

namespace {

// The helpers give each widget its object name, so the widget can be found by that name.
QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QRadioButton* radio(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox* combo(const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(150);
    return c;
}

} // namespace

TFormDeklaracia1::TFormDeklaracia1(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormDeklaracia1"));
    setWindowTitle(QStringLiteral("ДАННИ ЗА ПЕРСОНАЛНИЯ РЕГИСТЪР НА  ОСИГУРЕНИТЕ "));
    setModal(false);
    kolv::ui::resizeToScreen(this, QSize(1300, 700));
    // Only the folder of the chosen file is kept, because the writers take a folder and use their
    // own file names (kEmpl2000FileName, kNra62007FileName). A name the clerk types is therefore
    // not used. Cancel gives an empty string, which both writers treat as giving up.
    chooseFolder_ = [this](const QString& proposed, const QString& folder) {
        const QString file =
            QFileDialog::getSaveFileName(this, QStringLiteral("Запис"), QDir(folder).filePath(proposed));
        return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    };

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    // The selection with its choosers.
    auto* decl1 = new QGroupBox(QStringLiteral("Декларация обрзец 1 "), this);
    auto* d1 = new QGridLayout(decl1);
    RdGrpDekl1Firma_Izbor = new QGroupBox(decl1);
    RdGrpDekl1Firma_Izbor->setObjectName(QStringLiteral("RdGrpDekl1Firma_Izbor"));
    auto* sel = new QVBoxLayout(RdGrpDekl1Firma_Izbor);
    RdBtnFirma = radio("RdBtnFirma", QStringLiteral("Общо за фирмата"), RdGrpDekl1Firma_Izbor);
    RdBtnIzbor = radio("RdBtnIzbor", QStringLiteral("По избор"), RdGrpDekl1Firma_Izbor);
    RdBtnSamoosig = radio("RdBtnSamoosig", QStringLiteral("За самоосигуряващ се"), RdGrpDekl1Firma_Izbor);
    // "Общо за фирмата" starts checked, so selection() is Company and the choosers start disabled
    // once the constructor calls selectionChanged.
    RdBtnFirma->setChecked(true);
    sel->addWidget(RdBtnFirma);
    sel->addWidget(RdBtnIzbor);
    sel->addWidget(RdBtnSamoosig);
    d1->addWidget(RdGrpDekl1Firma_Izbor, 0, 0, 3, 1);
    DBLkpCmbMesOt = combo("DBLkpCmbMesOt", decl1);
    DBLkpCmbMesDo = combo("DBLkpCmbMesDo", decl1);
    DBLkpCmbCehN = combo("DBLkpCmbCehN", decl1);
    DBLkpCmbCehK = combo("DBLkpCmbCehK", decl1);
    d1->addWidget(new QLabel(QStringLiteral("От месец"), decl1), 0, 1);
    d1->addWidget(DBLkpCmbMesOt, 0, 2);
    d1->addWidget(new QLabel(QStringLiteral("До месец"), decl1), 0, 3);
    d1->addWidget(DBLkpCmbMesDo, 0, 4);
    d1->addWidget(new QLabel(QStringLiteral("От цех"), decl1), 1, 1);
    d1->addWidget(DBLkpCmbCehN, 1, 2);
    d1->addWidget(new QLabel(QStringLiteral("До цех"), decl1), 1, 3);
    d1->addWidget(DBLkpCmbCehK, 1, 4);
    BitBtnImportD1 = button("BitBtnImportD1", QStringLiteral("Зареждане-данни"), decl1);
    d1->addWidget(BitBtnImportD1, 2, 1, 1, 2);
    LbZarejdane = new QLabel(QStringLiteral("Зареждане на ведомост"), decl1);
    LbZarejdane->setObjectName(QStringLiteral("LbZarejdane"));
    d1->addWidget(LbZarejdane, 2, 3, 1, 2);
    top->addWidget(decl1);

    // Declaration 6: the source, whether the payroll is paid, the payment date and its buttons.
    auto* decl6 = new QGroupBox(QStringLiteral("Декларация образец 6 "), this);
    auto* d6 = new QGridLayout(decl6);
    RdGrpVedomost_Avans = new QGroupBox(QStringLiteral("Данни за декларация 6 "), decl6);
    RdGrpVedomost_Avans->setObjectName(QStringLiteral("RdGrpVedomost_Avans"));
    auto* src = new QHBoxLayout(RdGrpVedomost_Avans);
    RdBtnVedomost = radio("RdBtnVedomost", QStringLiteral("Ведомост"), RdGrpVedomost_Avans);
    RdBtnAvans = radio("RdBtnAvans", QStringLiteral("Аванс"), RdGrpVedomost_Avans);
    // The payroll source, not the advance, is the default. RdBtnAvans is the only button whose
    // toggle is watched.
    RdBtnVedomost->setChecked(true);
    src->addWidget(RdBtnVedomost);
    src->addWidget(RdBtnAvans);
    d6->addWidget(RdGrpVedomost_Avans, 0, 0, 1, 2);
    RdGrpVedIzplNeizpl = new QGroupBox(QStringLiteral("От ведомост "), decl6);
    RdGrpVedIzplNeizpl->setObjectName(QStringLiteral("RdGrpVedIzplNeizpl"));
    auto* paid = new QHBoxLayout(RdGrpVedIzplNeizpl);
    RdBtnIzplatena = radio("RdBtnIzplatena", QStringLiteral("Изплатена"), RdGrpVedIzplNeizpl);
    RdBtnNeizplatena = radio("RdBtnNeizplatena", QStringLiteral("Неизплатена"), RdGrpVedIzplNeizpl);
    // The paid state starts as "Изплатена"; buildDecl6 reads it as in.paid.
    RdBtnIzplatena->setChecked(true);
    paid->addWidget(RdBtnIzplatena);
    paid->addWidget(RdBtnNeizplatena);
    d6->addWidget(RdGrpVedIzplNeizpl, 0, 2, 1, 2);
    d6->addWidget(new QLabel(QStringLiteral("Дата на изплащане"), decl6), 1, 0, 1, 2);
    DateIzplastane = new kolv::ui::DateEdit(decl6);
    DateIzplastane->setObjectName(QStringLiteral("DateIzplastane"));
    DateIzplastane->setMessages(messages_);
    d6->addWidget(DateIzplastane, 1, 2, 1, 2);
    BitBtnImportD6 = button("BitBtnImportD6", QStringLiteral("Зареждане Д 6"), decl6);
    BitBtnImportD6->setToolTip(QStringLiteral("Зареждане на данни за декларация 6"));
    BitBtnZapisTxtD6 = button("BitBtnZapisTxtD6", QStringLiteral("Запис данни Д 6"), decl6);
    BitBtnZapisTxtD6->setToolTip(QStringLiteral("Запис на данни на дискета от декларация 6"));
    BitBtnDeklObr6Prn = button("BitBtnDeklObr6Prn", QStringLiteral("Декл.обр.6"), decl6);
    BitBtnDeklObr6Prn->setToolTip(QStringLiteral("Печат на декларация образец 6"));
    BitBtnPrmProt6 = button("BitBtnPrmProt6", QStringLiteral("Придр.п-мо обр.6"), decl6);
    BitBtnPrmProt6->setToolTip(QStringLiteral("Приемо-предавателен протокол декларация образец 6"));
    d6->addWidget(BitBtnImportD6, 2, 0, 1, 2);
    d6->addWidget(BitBtnZapisTxtD6, 2, 2, 1, 2);
    d6->addWidget(BitBtnDeklObr6Prn, 3, 0, 1, 2);
    d6->addWidget(BitBtnPrmProt6, 3, 2, 1, 2);
    top->addWidget(decl6);

    auto* buttons = new QVBoxLayout;
    BitBtnZapistxtD1 = button("BitBtnZapistxtD1", QStringLiteral("Запис данни Д 1"), this);
    BitBtnZapistxtD1->setToolTip(QStringLiteral("Запис на данни на дискета от декларация 1"));
    BitBtnPrmProt1 = button("BitBtnPrmProt1", QStringLiteral("Придр.п-мо обр.Д1"), this);
    BitBtnPrmProt1->setToolTip(QStringLiteral("Приемо-предавателен протокол декларация образец 1"));
    BitBtnRekapExcel = button("BitBtnRekapExcel", QStringLiteral("Експорт към Excel"), this);
    BitBtnDekl7 = button("BitBtnDekl7", QStringLiteral("Деклар. по чл. 7"), this);
    BitBtnDekl7->setToolTip(QStringLiteral("Печат на деклар. по чл.7 ал.8 от КЗОО"));
    BitBtnIzhod = button("BitBtnIzhod", QStringLiteral("Изход"), this);
    buttons->addWidget(BitBtnZapistxtD1);
    buttons->addWidget(BitBtnPrmProt1);
    buttons->addWidget(BitBtnRekapExcel);
    buttons->addWidget(BitBtnDekl7);
    buttons->addWidget(BitBtnIzhod);
    top->addLayout(buttons);
    top->addStretch(1);

    // The records with their navigator.
    model_ = new Empl2000Model(this);
    model_->setRefusal([this](const QString& why) { messages_->warn(why); });
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    // Column widths come from the header font. A text column gets the width of up to 30 'W'
    // characters times three quarters plus 16 pixels; for length 8, that is the advance of
    // "WWWWWWWW" times 3/4 plus 16. Numeric columns get 70 pixels. The title's width plus 16 wins
    // when it is larger.
    const QFontMetrics fm(DBGrid1->horizontalHeader()->font());
    for (int k = 0; k < model_->columnCount(); ++k) {
        const Empl2000Column& c = empl2000Columns().at(k);
        const int cells =
            c.type == ColType::Text
                ? fm.horizontalAdvance(QString(std::min(c.length, 30), QLatin1Char('W'))) * 3 / 4 + 16
                : 70;
        DBGrid1->setColumnWidth(k, std::max(fm.horizontalAdvance(c.title) + 16, cells));
    }

    DBNvgEMPL = new QWidget(this);
    DBNvgEMPL->setObjectName(QStringLiteral("DBNvgEMPL"));
    auto* nav = new QHBoxLayout(DBNvgEMPL);
    nav->setContentsMargins(0, 0, 0, 0);
    // navButtons and hints must keep the same order and count, since h walks hints in step with
    // the buttons.
    const std::pair<const char*, const char*> navButtons[] = {
        {"nbFirst", "|<"}, {"nbPrior", "<"}, {"nbNext", ">"},      {"nbLast", ">|"},      {"nbInsert", "+"},
        {"nbDelete", "-"}, {"nbEdit", "^"},  {"nbPost", "\u2714"}, {"nbCancel", "\u2716"}};
    const char16_t* const hints[] = {u"Първи запис",    u"Предишен запис", u"Следващ запис",
                                     u"Последен запис", u"Добавяне",       u"Изтриване",
                                     u"Редакция",       u"Запис",          u"Отказ"};
    int h = 0;
    for (const auto& [name, text] : navButtons) {
        auto* b = new QToolButton(DBNvgEMPL);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf16(hints[h++]));
        b->setMinimumWidth(28);
        nav->addWidget(b);
        // The button's object name is captured as a QString, so navigate dispatches by that name.
        connect(b, &QToolButton::clicked, this, [this, n = QString::fromLatin1(name)] { navigate(n); });
    }
    nav->addStretch(1);
    auto* info = new QHBoxLayout;
    info->addWidget(DBNvgEMPL);
    info->addWidget(new QLabel(QStringLiteral("Флаг промяна_96 -") +
                                   QStringLiteral(" 0-редовни данни, 1-коригиращи данни, 8-заличаващи данни"),
                               this));
    info->addStretch(1);
    info->addWidget(new QLabel(QStringLiteral("Брой реда:"), this));
    LbBrojReda = new QLabel(QStringLiteral("0"), this);
    LbBrojReda->setObjectName(QStringLiteral("LbBrojReda"));
    LbBrojReda->setMinimumWidth(50);
    info->addWidget(LbBrojReda);
    root->addLayout(info);
    root->addWidget(DBGrid1, 1);

    // The Declaration 6 record: one row under the records.
    decl6Model_ = new Nra62007Model(this);
    decl6Model_->setRefusal([this](const QString& why) { messages_->warn(why); });
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(decl6Model_);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(22);
    // The same sizing as the upper grid, but text columns are capped at 24 characters.
    for (int k = 0; k < decl6Model_->columnCount(); ++k) {
        const Nra62007Column& c = nra62007Columns().at(k);
        const int cells =
            c.type == ColType::Text
                ? fm.horizontalAdvance(QString(std::min(c.length, 24), QLatin1Char('W'))) * 3 / 4 + 16
                : 70;
        DBGrid2->setColumnWidth(k, std::max(fm.horizontalAdvance(c.title) + 16, cells));
    }
    // The height fits the header, one 22-pixel row, the scroll bar and 4 pixels, so exactly the
    // one Declaration 6 record shows. The bar is always on so that this height holds even when the
    // columns fit.
    DBGrid2->setFixedHeight(DBGrid2->horizontalHeader()->sizeHint().height() + 22 +
                            DBGrid2->horizontalScrollBar()->sizeHint().height() + 4);
    DBGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    root->addWidget(new QLabel(QStringLiteral("Декларация образец 6"), this));
    root->addWidget(DBGrid2);

    // Only the button turned on runs selectionChanged. The one turned off also emits
    // toggled(false), and reacting to both would empty the tables twice.
    connect(RdBtnFirma, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            selectionChanged();
    });
    connect(RdBtnIzbor, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            selectionChanged();
    });
    connect(RdBtnSamoosig, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            selectionChanged();
    });
    // The source group has two buttons, so every switch toggles RdBtnAvans one way or the other
    // and sourceChanged runs exactly once.
    connect(RdBtnAvans, &QRadioButton::toggled, this, [this] { sourceChanged(); });
    connect(BitBtnImportD1, &QPushButton::clicked, this, [this] { load(); });
    connect(BitBtnZapistxtD1, &QPushButton::clicked, this, [this] { writeFile(); });
    connect(BitBtnPrmProt1, &QPushButton::clicked, this, [this] { printProtocol(); });
    connect(BitBtnImportD6, &QPushButton::clicked, this, [this] { buildDecl6(); });
    connect(BitBtnZapisTxtD6, &QPushButton::clicked, this, [this] { writeDecl6File(); });
    connect(BitBtnDeklObr6Prn, &QPushButton::clicked, this, [this] { printDecl6(); });
    connect(BitBtnPrmProt6, &QPushButton::clicked, this, [this] { printDecl6Protocol(); });
    connect(BitBtnDekl7, &QPushButton::clicked, this, [this] { printDekl7(); });
    // The records as the grid shows them, corrections included.
    connect(BitBtnRekapExcel, &QPushButton::clicked, this, [this] {
        kolv::ui::exportGrid(this, messages_, QStringLiteral("Декларация 1"), DBGrid1,
                             QStringLiteral("Няма данни за екпорт в Excel !"));
    });
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::close);
    // A corrected record makes the Declaration 6 table stale: it is loaded again from the records.
    connect(model_, &Empl2000Model::edited, this, [this] {
        showCount();
        emptyDecl6();
    });
    // setRows and clear emit only modelReset, not edited, so the count refreshes there without
    // emptying Declaration 6 again.
    connect(model_, &QAbstractItemModel::modelReset, this, &TFormDeklaracia1::showCount);
    // Sets the choosers' enabled state for the default selection and empties all tables.
    selectionChanged();
}

const QList<Empl2000Row>& TFormDeklaracia1::rows() const {
    return model_->rows();
}

Decl1Selection TFormDeklaracia1::selection() const {
    // Chosen is tested before SelfInsured; with neither checked, the selection is Company.
    return RdBtnIzbor->isChecked()      ? Decl1Selection::Chosen
           : RdBtnSamoosig->isChecked() ? Decl1Selection::SelfInsured
                                        : Decl1Selection::Company;
}

bool TFormDeklaracia1::advanceSource() const {
    return RdBtnAvans->isChecked();
}

// Runs on every opening and empties all tables. The payment date becomes today, and both choosers
// are refilled from the database.
void TFormDeklaracia1::prepare(int firm, const QString& month, const QDate& workingDate, const QDate& today) {
    firm_ = firm;
    month_ = month;
    workingDate_ = workingDate;
    emptyTables();
    DateIzplastane->setDate(today);
    QString error;
    QList<Decl1Month> months;
    DBLkpCmbMesOt->clear();
    DBLkpCmbMesDo->clear();
    if (!loadDecl1Months(dm_->db(), &months, &error))
        messages_->error(error);
    for (const Decl1Month& m : std::as_const(months)) {
        DBLkpCmbMesOt->addItem(m.name.isEmpty() ? m.ggggmm : m.name, m.ggggmm);
        DBLkpCmbMesDo->addItem(m.name.isEmpty() ? m.ggggmm : m.name, m.ggggmm);
    }
    // Both month choosers default to the working month. If it is not in the list, findData gives
    // -1, the chooser shows nothing and load later stops with kNoDecl1Rows.
    DBLkpCmbMesOt->setCurrentIndex(DBLkpCmbMesOt->findData(month));
    DBLkpCmbMesDo->setCurrentIndex(DBLkpCmbMesDo->findData(month));
    QList<kolv::CodeName> cehove;
    DBLkpCmbCehN->clear();
    DBLkpCmbCehK->clear();
    if (!kolv::loadCodeList(dm_->db(), kolv::CodeList::Departments, &cehove, &error, firm))
        messages_->error(error);
    for (const kolv::CodeName& c : std::as_const(cehove)) {
        DBLkpCmbCehN->addItem(c.name, c.code);
        DBLkpCmbCehK->addItem(c.name, c.code);
    }
    // The department range defaults to the first through the last entry, so "По избор" left
    // unchanged covers every listed department.
    DBLkpCmbCehN->setCurrentIndex(0);
    DBLkpCmbCehK->setCurrentIndex(DBLkpCmbCehK->count() - 1);
}

// advanceTotals_ is not reset here; only loadAdvance replaces it.
void TFormDeklaracia1::emptyTables() {
    model_->clear();
    viewRows_.clear();
    advanceRows_.clear();
    emptyDecl6();
}

void TFormDeklaracia1::emptyDecl6() {
    decl6Model_->clear();
}

const QList<Nra62007Row>& TFormDeklaracia1::decl6Records() const {
    return decl6Model_->records();
}

void TFormDeklaracia1::selectionChanged() {
    // The choosers work only for "По избор" and the self-insured, and never with the advance
    // source. Every change empties the tables, so the records of one selection never mix with
    // another's.
    const bool chooser = selection() != Decl1Selection::Company;
    for (QComboBox* c : {DBLkpCmbMesOt, DBLkpCmbMesDo, DBLkpCmbCehN, DBLkpCmbCehK})
        c->setEnabled(chooser && !advanceSource());
    emptyTables();
}

void TFormDeklaracia1::sourceChanged() {
    const bool advance = advanceSource();
    // With the advance source, the Declaration 1 selection and its file, protocol and Article 7
    // buttons are disabled. Loading and the Declaration 6 actions stay available.
    LbZarejdane->setText(advance ? QStringLiteral("Зареждане на аванс")
                                 : QStringLiteral("Зареждане на ведомост"));
    RdGrpDekl1Firma_Izbor->setEnabled(!advance);
    BitBtnZapistxtD1->setEnabled(!advance);
    BitBtnPrmProt1->setEnabled(!advance);
    BitBtnDekl7->setEnabled(!advance);
    selectionChanged();
}

void TFormDeklaracia1::showCount() {
    LbBrojReda->setText(QString::number(model_->rowCount()));
}

Decl1Query TFormDeklaracia1::query() const {
    Decl1Query q;
    q.firm = firm_;
    q.month = month_;
    q.workingDate = workingDate_;
    q.selection = selection();
    // For Company, the month and department fields stay at their defaults, so only the company,
    // month and working date decide the query.
    if (q.selection != Decl1Selection::Company) {
        q.monthFrom = DBLkpCmbMesOt->currentData().toString();
        q.monthTo = DBLkpCmbMesDo->currentData().toString();
        q.cehFrom = DBLkpCmbCehN->currentData().toInt();
        q.cehTo = DBLkpCmbCehK->currentData().toInt();
    }
    return q;
}

// The advance load: the records of the working month's advance payroll; its totals are kept as
// what Declaration 6 of the payroll subtracts.
bool TFormDeklaracia1::loadAdvance(QList<Empl2000Row>* rows) {
    QString error;
    // The totals are zeroed before the read, so a failed read leaves zero totals rather than those
    // of an earlier load.
    advanceTotals_ = Decl6Totals();
    advanceRows_.clear();
    if (!buildAdvanceEmpl2000(dm_->db(), firm_, month_, rows, &error, &advanceRows_)) {
        messages_->error(error);
        return false;
    }
    advanceTotals_ = kolv::declarations::advanceTotals(*rows);
    return true;
}

bool TFormDeklaracia1::load() {
    // The advance totals of the working month are recorded first (Declaration 6 subtracts them);
    // with "Аванс" its records are all the load gives.
    model_->clear();
    viewRows_.clear();
    emptyDecl6();
    QList<Empl2000Row> advance;
    if (!loadAdvance(&advance))
        return false;
    if (advanceSource()) {
        model_->setRows(std::move(advance));
        // An advance payroll with no records gives false without a message and leaves the grid
        // empty.
        return !model_->rows().isEmpty();
    }
    // For the payroll source, only the advance totals are kept for Declaration 6; the advance view
    // rows are dropped.
    advanceRows_.clear();
    const Decl1Query q = query();
    // A blank month chooser stops the load with the "no rows" message instead of querying an open
    // range.
    if (q.selection != Decl1Selection::Company && (q.monthFrom.isEmpty() || q.monthTo.isEmpty())) {
        messages_->inform(kNoDecl1Rows);
        return false;
    }
    QList<Empl2000Row> rows;
    QString error;
    if (!buildEmpl2000(dm_->db(), q, &rows, &error, &viewRows_)) {
        // kNoDecl1Rows is told as information; any other failure is shown as an error.
        if (error == kNoDecl1Rows)
            messages_->inform(error);
        else
            messages_->error(error);
        return false;
    }
    model_->setRows(std::move(rows));
    return true;
}

// Works from the grid as it now stands, so corrections made in the grid count. The company head is
// read again from FIRMI on every build.
bool TFormDeklaracia1::buildDecl6() {
    const QList<Empl2000Row>& rows = model_->rows();
    if (rows.isEmpty()) {
        messages_->inform(kNoDecl1DataToPrint);
        return false;
    }
    QVariantMap firm;
    QString error;
    if (!loadDecl1Firm(dm_->db(), firm_, &firm, &error)) {
        messages_->error(error);
        return false;
    }
    const QModelIndex cur = DBGrid1->currentIndex();
    // The current row, or the first row when none is current, gives the person's fields through
    // takeCurrentRecord.
    const int current = cur.isValid() && cur.row() < rows.size() ? cur.row() : 0;
    Decl6Input in;
    in.source = advanceSource() ? Decl6Source::Advance : Decl6Source::Payroll;
    in.paid = RdBtnIzplatena->isChecked();
    in.selection = selection();
    in.totals = decl6Totals(rows);
    in.advance = advanceTotals_;
    // With the advance source, viewRows_ is empty, so the correction is taken over an empty list.
    in.correction = correctionTotal(viewRows_);
    takeCurrentRecord(rows.at(current), &in);
    // The self-insured person's names: the view row of the record's person, else the last one.
    auto names = [&in](const auto& list) {
        // Names are matched by EGN. Without a match, the last view row's names are used; with an
        // empty list, the names stay as takeCurrentRecord set them.
        for (const auto& v : list)
            if (v.egn == in.egn) {
                in.ime = v.ime, in.prez = v.prez, in.fam = v.fam;
                return;
            }
        if (!list.isEmpty())
            in.ime = list.last().ime, in.prez = list.last().prez, in.fam = list.last().fam;
    };
    if (advanceSource())
        names(advanceRows_);
    else
        names(viewRows_);
    in.company = decl6Company(firm);
    in.payDate = DateIzplastane->date();
    // The lower grid always holds exactly one record after a build.
    decl6Model_->setRecords({buildNra62007(in)});
    return true;
}

bool TFormDeklaracia1::writeDecl6File() {
    const QList<Nra62007Row>& records = decl6Model_->records();
    if (records.isEmpty()) {
        messages_->warn(kNoDecl1DataToWrite);
        return false;
    }
    QString error;
    // Only the first record is checked, because buildDecl6 puts exactly one record in the lower
    // grid.
    if (!checkNra62007Row(records.first(), &error)) {
        messages_->warn(error);
        return false;
    }
    // A negative amount is written with its sign, but the clerk is told first.
    const QStringList negative = negativeNra62007Amounts(records.first());
    if (!negative.isEmpty())
        messages_->warn(QStringLiteral("Отрицателна сума в декларация 6: ") +
                        negative.join(QStringLiteral(", ")));
    // folder_ is shared with writeFile, so both files default to the last folder chosen. The first
    // time, the current directory is used.
    const QString folder =
        chooseFolder_(kNra62007FileName, folder_.isEmpty() ? QDir::currentPath() : folder_);
    // An empty folder means the clerk cancelled the dialog; nothing is written and no message is
    // shown.
    if (folder.isEmpty())
        return false;
    folder_ = folder;
    if (!writeNra62007File(folder, records, &error)) {
        messages_->error(error);
        return false;
    }
    return true;
}

void TFormDeklaracia1::print(const QString& project, const QVariantMap& dekl7) {
    // A new registry is built for each print, with both grids' current records as data sources.
    // The Article 7 row is added only when it is given.
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    setEmpl2000Source(registry, model_->rows());
    setNra62007Source(registry, decl6Model_->records());
    if (!dekl7.isEmpty())
        setDekl7Source(registry, dekl7);
    kolv::report::PrintParams params;
    params.firm = firm_;
    params.month = month_;
    kolv::report::printThroughPreview(
        project, dm_->db(), params,
        [this](const kolv::report::PageModel& pages) {
            // The pages go to the preview callback and are dropped when none is set.
            if (preview)
                preview(pages);
        },
        messages_, registry);
}

void TFormDeklaracia1::printDecl6() {
    // Both Declaration 6 printouts need a built record; loading Declaration 1 alone is not enough.
    if (decl6Model_->records().isEmpty()) {
        messages_->inform(kNoDecl1DataToPrint);
        return;
    }
    print(QStringLiteral("RvPrDekl6"));
}

void TFormDeklaracia1::printDecl6Protocol() {
    if (decl6Model_->records().isEmpty()) {
        messages_->inform(kNoDecl1DataToPrint);
        return;
    }
    print(QStringLiteral("RvPrDekl6Prot"));
}

void TFormDeklaracia1::printDekl7() {
    const QList<Empl2000Row>& rows = model_->rows();
    if (rows.isEmpty()) {
        messages_->inform(kNoDecl1DataToPrint);
        return;
    }
    QVariantMap firm;
    QString error;
    if (!loadDecl1Firm(dm_->db(), firm_, &firm, &error)) {
        messages_->error(error);
        return;
    }
    // The period as the load named it; none for the self-insured. The amounts are the totals of
    // the load's own view rows, whatever another window has read since.
    const bool self = selection() == Decl1Selection::SelfInsured;
    // The period comes from the first record's GODMES_OT and GODMES_DO fields, which hold the
    // values of the last load unless they were edited in the grid.
    const QString ot =
        self ? QString() : rows.first().value(empl2000Column(QStringLiteral("GODMES_OT"))).toString();
    const QString to =
        self ? QString() : rows.first().value(empl2000Column(QStringLiteral("GODMES_DO"))).toString();
    print(QStringLiteral("RvPrDekl7"), dekl7Row(firm, ot, to, dekl7Amounts(viewRows_)));
}

bool TFormDeklaracia1::writeFile() {
    if (model_->rows().isEmpty()) {
        messages_->warn(kNoDecl1DataToWrite);
        return false;
    }
    QString error;
    // Every record is checked before the folder dialog opens, so an invalid record stops the write
    // before the clerk picks a folder.
    if (!checkEmpl2000Rows(model_->rows(), &error)) {
        messages_->warn(error);
        return false;
    }
    const QString folder =
        chooseFolder_(kEmpl2000FileName, folder_.isEmpty() ? QDir::currentPath() : folder_);
    if (folder.isEmpty())
        return false;
    folder_ = folder;
    if (!writeEmpl2000File(folder, model_->rows(), &error)) {
        messages_->error(error);
        return false;
    }
    return true;
}

void TFormDeklaracia1::printProtocol() {
    if (model_->rows().isEmpty()) {
        messages_->inform(kNoDecl1DataToPrint);
        return;
    }
    print(QStringLiteral("RvPrDekl1Prot"));
}

void TFormDeklaracia1::navigate(const QString& what) {
    const QModelIndex cur = DBGrid1->currentIndex();
    // With no current cell, row is -1. nbNext then goes to row 0, nbPrior asks for -2, which go
    // ignores, and nbInsert appends at the end.
    const int row = cur.isValid() ? cur.row() : -1;
    const int col = cur.isValid() ? cur.column() : 0;
    const int last = model_->rowCount() - 1;
    auto go = [&](int r) {
        // go ignores rows outside the grid, so moves past either end and moves on an empty grid do
        // nothing.
        if (r >= 0 && r <= model_->rowCount() - 1)
            DBGrid1->setCurrentIndex(model_->index(r, col));
    };
    if (what == u"nbFirst")
        go(0);
    else if (what == u"nbPrior")
        go(row - 1);
    else if (what == u"nbNext")
        go(row + 1);
    else if (what == u"nbLast")
        go(last);
    else if (what == u"nbInsert")
        go(model_->insertAfter(row));
    else if (what == u"nbDelete") {
        // The record is removed only with a current row and the clerk's consent.
        if (row >= 0 && messages_->ask(QStringLiteral("Изтриване на записа ?"))) {
            model_->removeRecord(row);
            // The cursor stays at the same index, or moves to the new last row. Deleting index 4
            // of 5 rows goes to min(4, 3) = 3. On an emptied grid, go(-1) does nothing.
            go(std::min(row, model_->rowCount() - 1));
        }
    } else if (what == u"nbEdit") {
        if (cur.isValid())
            DBGrid1->edit(cur);
    } else if (what == u"nbPost" || what == u"nbCancel") {
        // The open editor gives its value to the record (post) or is closed without it (cancel).
        QWidget* editor = QApplication::focusWidget();
        // The focused widget counts as the open editor only when it sits on the grid's viewport,
        // where the view parents its editors. commitData and closeEditor are protected in
        // QAbstractItemView, so they are reached through invokeMethod.
        if (editor && editor->parentWidget() == DBGrid1->viewport()) {
            if (what == u"nbPost")
                QMetaObject::invokeMethod(DBGrid1, "commitData", Q_ARG(QWidget*, editor));
            QMetaObject::invokeMethod(DBGrid1, "closeEditor", Q_ARG(QWidget*, editor),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint,
                                            what == u"nbPost" ? QAbstractItemDelegate::NoHint
                                                              : QAbstractItemDelegate::RevertModelCache));
        }
    }
}

} // namespace kolv::declarations
