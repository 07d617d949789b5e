/*
 * Builds the editing window for the personnel and payroll reference tables and keeps the models
 * behind its grids. buildUi creates every page with an empty grid navigator: codePage records each
 * code grid in codeGrids_, and plainPage hands its navigator back to a member. openTables then
 * drops any old models and creates new ones in this order: companies, code grids, then the months
 * and their marked days. The months grid drives the marked-days grid, because godMesRowChanged
 * rebinds the days' filter to the current month key. firm_ chooses the company whose rows the
 * per-company tables and thresholds show, and the companiesChanged, calendarChanged, form76Changed
 * and ratesChanged signals report stored changes outward.
 */
#include "app/form_nomenkl.h"

#include "app/code_table_model.h"
#include "app/form_add_upd_firma.h"
#include "codes/code_store.h"

#include "ui/form_report_preview.h"
#include "ui/print_action.h"

#include "core/dates.h"
#include "core/messages.h"
#include "payroll/frame_osig_proc.h"
#include "ui/db_grid.h"
#include "ui/dm_kolv_ls.h"
#include "ui/grid_format.h"
#include "worktime/calendar.h"
#include "worktime/calendar_store.h"
#include "worktime/form_grafik_page.h"

#include <QBrush>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kolv::app::nomenkl {

// The months: the lock shown as its yes/no text, a locked month drawn in blue.
class GodMesModel : public DbTableModel {
public:
    // yesNo maps each number stored in LOCK_UP to its text. The model keeps its own map, and
    // YesNoDelegate reads it through yesNo(), so the grid text and the editor's choices come from
    // one source.
    GodMesModel(QObject* parent, const QSqlDatabase& db, QMap<int, QString> yesNo)
        : DbTableModel(parent, db), yesNo_(std::move(yesNo)) {}

    const QMap<int, QString>& yesNo() const { return yesNo_; }

    // The foreground colour is decided per row, not per cell: every column of a row whose LOCK_UP
    // holds 1 is drawn blue. Only the displayed text of the lock column is replaced; EditRole
    // still gives the number, which the delegate and the database use.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int lock = fieldIndex(QStringLiteral("LOCK_UP"));
        if (role == Qt::ForegroundRole) {
            // Only a stored value equal to 1 marks the row as locked; any other value, including
            // null, keeps the default colour.
            if (DbTableModel::data(this->index(index.row(), lock), Qt::EditRole) == QVariant(1))
                return QBrush(Qt::blue);
            return {};
        }
        if (role == Qt::DisplayRole && index.column() == lock) {
            const QVariant v = DbTableModel::data(index, Qt::EditRole);
            // A value missing from the map falls through to the base model. With a map of {0, 1},
            // a stored 2 shows as "2", and a null shows as the base model gives it.
            if (!v.isNull() && yesNo_.contains(v.toInt()))
                return yesNo_.value(v.toInt());
        }
        return DbTableModel::data(index, role);
    }

private:
    QMap<int, QString> yesNo_;
};

// The lock is chosen as yes or no.
class YesNoDelegate : public QStyledItemDelegate {
public:
    // The delegate does not own the model it reads. In openTables it is parented to SmpGodMes
    // itself, so it goes away together with the model whose map it uses.
    YesNoDelegate(const GodMesModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The combo lists the map in QMap's ascending key order, and each item carries its number
        // as data, so the number is what gets written.
        auto* box = new QComboBox(parent);
        for (auto it = model_->yesNo().cbegin(); it != model_->yesNo().cend(); ++it)
            box->addItem(it.value(), it.key());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // When the stored number is not a key of the map, findData returns -1 and the combo opens
        // with no choice made.
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* box = static_cast<QComboBox*>(editor);
        // With no choice made, the cell keeps its old value instead of getting an invalid one.
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentData(), Qt::EditRole);
    }

private:
    const GodMesModel* model_;
};

// The marked days of a month, with the full name of each day's kind in an extra last column.
// The month column is the link to the month row and cannot be typed in.
class NacPraznikModel : public DbTableModel {
public:
    // kindNames maps a PRAZNIK_TIP number to the kind's full name; openTables loads it through
    // loadDayKindNames.
    NacPraznikModel(QObject* parent, const QSqlDatabase& db, QHash<int, QString> kindNames)
        : DbTableModel(parent, db), kindNames_(std::move(kindNames)) {}

    // The extra column sits one past the last database field. With four fields it is column 4.
    int kindTextColumn() const { return record().count(); }

    int columnCount(const QModelIndex& parent = {}) const override {
        // Child indexes have no columns. Top-level rows get the database fields plus the name
        // column.
        return parent.isValid() ? 0 : record().count() + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The name column answers only DisplayRole, so it has no edit value for a delegate or for
        // setData. Its text is looked up from the PRAZNIK_TIP of the same row.
        if (index.isValid() && index.column() == kindTextColumn()) {
            if (role != Qt::DisplayRole)
                return {};
            const QVariant kind = DbTableModel::data(
                this->index(index.row(), fieldIndex(QStringLiteral("PRAZNIK_TIP"))), Qt::EditRole);
            // A kind number missing from the hash gives an empty string through QHash::value, just
            // as a null kind does.
            return kind.isNull() ? QString() : kindNames_.value(kind.toInt());
        }
        return DbTableModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Both the name column and the month key are selectable but not editable. The month key of
        // a new row is filled by the primeInsert handler in openTables.
        if (index.isValid() &&
            (index.column() == kindTextColumn() || index.column() == fieldIndex(QStringLiteral("GGGGMM"))))
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return DbTableModel::flags(index);
    }

private:
    QHash<int, QString> kindNames_;
};

} // namespace kolv::app::nomenkl

using kolv::app::nomenkl::GodMesModel;
using kolv::app::nomenkl::NacPraznikModel;
using kolv::app::nomenkl::YesNoDelegate;

namespace {

// Warning that nacPraznikRefused shows when a stored day breaks the unique key.
const char16_t kDuplicateDay[] = u"Вече същесвува запис за деня в този месец !";
// Question asked before BitBtnUpdateF76Click pushes a day into the schedules and Form 76.
const char16_t kAskPush[] = u"Корекция на Форма 76 назначени - редовна смяна ?!";

// Hides every column, then shows only the listed fields, with their titles, in the order of the
// list. For example, GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP end up at visual places 0, 1 and 2 whatever
// their order in the table. Each name must be a field of the model's table.
void setTitles(QSqlTableModel* model, QTableView* view,
               const QList<std::pair<const char*, const char16_t*>>& titles) {
    for (int c = 0; c < model->record().count(); ++c)
        view->setColumnHidden(c, true);
    int visual = 0;
    for (const auto& [field, title] : titles) {
        const int c = model->fieldIndex(QString::fromLatin1(field));
        model->setHeaderData(c, Qt::Horizontal, QString::fromUtf16(title));
        view->setColumnHidden(c, false);
        // Each move starts from the column's current visual place, because earlier moves have
        // already shifted the sections. visual counts the places already filled.
        view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(c), visual++);
    }
}

// A second row for the same day of a month breaks the table's unique key.
bool isDuplicateKey(const QSqlError& error) {
    // Either test is enough: the native error code, or a database message that mentions UNIQUE.
    return error.nativeErrorCode() == u"-803" ||
           error.databaseText().contains(u"UNIQUE", Qt::CaseInsensitive);
}

} // namespace

// The previewer and the dialog runner get their defaults before any page can use them. Tables are
// opened only when the data module's connection is open; otherwise the grids stay without models
// until openTables is called.
TFormNomenkl::TFormNomenkl(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormNomenkl"));
    setWindowTitle(QStringLiteral("Номенклатури за Личен състав и ТРЗ - формиране !"));
    resize(1000, 620);
    preview_ = [this](const kolv::report::PageModel& m) { kolv::report::previewReport(m, this); };
    runDialog_ = [](QDialog* d) { return d->exec(); };
    // One company dialog is created and reused for both adding and changing.
    formAddUpdFirma_ = new TFormAddUpdFirma(messages_, this);
    buildUi();
    if (dm_->isOpen())
        openTables();
}

TFormNomenkl::~TFormNomenkl() = default;

namespace {

QTabWidget* tabs(const char* name) {
    auto* t = new QTabWidget;
    t->setObjectName(QLatin1String(name));
    return t;
}

// Object names come from the table name. For example, "CEHOVE" gives DBNavCEHOVE and DBGridCEHOVE.
DbGridNavigator* navigator(QWidget* parent, const QString& table) {
    auto* nav = new DbGridNavigator(parent);
    nav->setObjectName(QStringLiteral("DBNav") + table);
    nav->view()->setObjectName(QStringLiteral("DBGrid") + table);
    return nav;
}

// The reference tables show their rows only; the others have the whole navigator.
void setEditable(DbGridNavigator* nav, bool editable) {
    // A read-only table keeps only the four moving buttons. Its editing by typing in the grid is
    // switched off as well, so hiding the buttons is not the only guard.
    nav->setVisibleButtons(editable
                               ? DbGridNavigator::AllButtons
                               : DbGridNavigator::Buttons(DbGridNavigator::First | DbGridNavigator::Prior |
                                                          DbGridNavigator::Next | DbGridNavigator::Last));
    if (!editable)
        nav->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace

// A page with the grid of code table TABLE.
QWidget* TFormNomenkl::codePage(const QString& table, bool sortable) {
    // The table must be known to findCodeTable. The navigator gets no model here; the grid's entry
    // in codeGrids_ starts with a null model, which openCodeGrids fills.
    const kolv::codes::CodeTable* t = kolv::codes::findCodeTable(table);
    Q_ASSERT(t);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSh") + table);
    auto* layout = new QVBoxLayout(page);
    DbGridNavigator* nav = navigator(page, table);
    nav->setMessages(messages_);
    setEditable(nav, t->editable);
    // Only the company job titles get NameCharDelegate on their whole grid.
    if (table == u"DLYGN_FIRMA")
        nav->view()->setItemDelegate(new kolv::app::NameCharDelegate(nav->view()));
    layout->addWidget(nav);
    connect(nav, &DbGridNavigator::refused, this, [this, nav, t](const QSqlError& error) {
        // The pending change is dropped: the table is read again from the database.
        messages_->warn(kolv::codes::refusalText(*t, error));
        // Reloading discards the refused row or edit, so the grid again matches what the database
        // holds.
        nav->reload();
    });
    // Entries are kept in the order the pages are built, and openCodeGrids opens them in that
    // order. sortable decides whether a title click resorts the grid.
    codeGrids_.append({table, sortable, nav, nullptr});
    return page;
}

// A page with the grid of a table without codes (the tax scales).
QWidget* TFormNomenkl::plainPage(const char* table, DbGridNavigator** nav) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSh") + QLatin1String(table));
    auto* layout = new QVBoxLayout(page);
    *nav = navigator(page, QLatin1String(table));
    (*nav)->setMessages(messages_);
    layout->addWidget(*nav);
    return page;
}

// Builds the company page: the FIRMI grid, its four buttons, and the institute norms box below it.
// Its stored edits go through companiesApplied, which refreshes every view of the companies.
QWidget* TFormNomenkl::companyPage() {
    auto* firms = new QWidget;
    firms->setObjectName(QStringLiteral("TabShFirmi"));
    auto* layout = new QVBoxLayout(firms);
    DBNavFirmi = navigator(firms, QStringLiteral("Firmi"));
    DBNavFirmi->setMessages(messages_);
    // Companies are added and deleted with the buttons below, which guard them.
    DBNavFirmi->setVisibleButtons(
        DbGridNavigator::AllButtons &
        ~DbGridNavigator::Buttons(DbGridNavigator::Insert | DbGridNavigator::Delete));
    DBNavFirmi->view()->setItemDelegate(new kolv::app::NameCharDelegate(DBNavFirmi->view()));
    layout->addWidget(DBNavFirmi, 3);
    connect(DBNavFirmi, &DbGridNavigator::applied, this, &TFormNomenkl::companiesApplied);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const std::pair<const char*, const char16_t*> names[] = {{"BitBtnNovaFirma", u"Нова фирма"},
                                                             {"BitBtnKorFirma", u"Промяна"},
                                                             {"BitBtnDelFirma", u"Изтриване"},
                                                             {"BitBtnFirmi", u"Фирми"}};
    QList<QPushButton*> made;
    for (const auto& [name, text] : names) {
        auto* b = new QPushButton(QString::fromUtf16(text), firms);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        made << b;
    }
    buttons->addStretch();
    // made holds the buttons in the order of names, so index 0 is "Нова фирма", 1 "Промяна", 2
    // "Изтриване" and 3 "Фирми".
    connect(made.at(0), &QPushButton::clicked, this, &TFormNomenkl::BitBtnNovaFirmaClick);
    connect(made.at(1), &QPushButton::clicked, this, &TFormNomenkl::BitBtnKorFirmaClick);
    connect(made.at(2), &QPushButton::clicked, this, &TFormNomenkl::BitBtnDelFirmaClick);
    connect(made.at(3), &QPushButton::clicked, this, &TFormNomenkl::BitBtnFirmiClick);

    // The institute's norms; their "Запис" stores them and the company row.
    auto* boxNoi = new QGroupBox(QStringLiteral("Нормативи НОИ"), firms);
    auto* noiLayout = new QHBoxLayout(boxNoi);
    DBNavNormiNoi = navigator(boxNoi, QStringLiteral("NormiNoi"));
    DBNavNormiNoi->setMessages(messages_);
    DBNavNormiNoi->setVisibleButtons(DbGridNavigator::Edit | DbGridNavigator::Post | DbGridNavigator::Cancel);
    noiLayout->addWidget(DBNavNormiNoi, 1);
    auto* zapNoi = new QPushButton(QStringLiteral("Запис"), boxNoi);
    zapNoi->setObjectName(QStringLiteral("BitBtnZapNormiNoi"));
    noiLayout->addWidget(zapNoi, 0, Qt::AlignBottom);
    connect(zapNoi, &QPushButton::clicked, this, [this] {
        // The company row is posted only when the norms were stored, so a refused norms edit
        // leaves the company edit pending as well.
        if (DBNavNormiNoi->post())
            DBNavFirmi->post();
    });
    layout->addWidget(boxNoi, 1);
    return firms;
}

// Builds all pages without data; openTables supplies the models. The calendar page is created
// early so the tab order stays, but its two boxes are added near the end, after the other payroll
// tabs.
void TFormNomenkl::buildUi() {
    auto* root = new QVBoxLayout(this);
    // Shows today until setWorkingDate sets the working date.
    LbDate = new QLabel(kolv::formatDate(QDate::currentDate()), this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    root->addWidget(LbDate);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PagCtrNomenkl"));
    root->addWidget(pages);

    // The personnel side.
    QTabWidget* ls = tabs("PagCtrLS");
    pages->addTab(ls, QStringLiteral("Личен състав"));
    QTabWidget* structures = tabs("PagCtrStrukturi");
    ls->addTab(structures, QStringLiteral("Фирмени структури,длъжности, НКПД"));
    structures->addTab(codePage(QStringLiteral("CEHOVE"), true), QStringLiteral("Цехове "));
    structures->addTab(codePage(QStringLiteral("ZVENA"), true), QStringLiteral("Звена "));
    structures->addTab(companyPage(), QStringLiteral("Фирмени данни "));
    structures->addTab(codePage(QStringLiteral("DLYGN_FIRMA"), true), QStringLiteral("Длъжности "));
    structures->addTab(codePage(QStringLiteral("DLYGN_NKPD"), true), QStringLiteral("Длъжности по НКП"));
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabShMinPrag"));
        auto* layout = new QVBoxLayout(page);
        // The thresholds are columns of FIRMI rows, so they can be edited but not added or
        // deleted, and storing them refreshes the companies like any company edit.
        DBNavMinPrag = navigator(page, QStringLiteral("MinPrag"));
        DBNavMinPrag->setMessages(messages_);
        DBNavMinPrag->setVisibleButtons(DbGridNavigator::Edit | DbGridNavigator::Post |
                                        DbGridNavigator::Cancel);
        layout->addWidget(DBNavMinPrag);
        connect(DBNavMinPrag, &DbGridNavigator::applied, this, &TFormNomenkl::companiesApplied);
        structures->addTab(page, QStringLiteral("Мин. осиг. доход по квалиф. групи професии"));
    }
    structures->addTab(codePage(QStringLiteral("MESTORABOTA_FIRMA"), true),
                       QStringLiteral("Адреси за месторабота на фирмата"));

    QTabWidget* places = tabs("PagCtrOblasti");
    ls->addTab(places, QStringLiteral("Области, градове, Категория персонал, Образование"));
    places->addTab(codePage(QStringLiteral("OBLAST"), true), QStringLiteral("Области"));
    places->addTab(codePage(QStringLiteral("GRADOVE"), true), QStringLiteral("Градове/села "));
    places->addTab(codePage(QStringLiteral("OBRAZOVANIE"), false), QStringLiteral("Образование "));
    places->addTab(codePage(QStringLiteral("KATEGORIA_PERS"), false), QStringLiteral("Категория персонал "));
    places->addTab(codePage(QStringLiteral("COUNTRY"), false), QStringLiteral("Държави "));

    QTabWidget* kinds = tabs("PagCtrVidove");
    ls->addTab(kinds, QStringLiteral("Видове болн.,отп.,обезщ.,раб.вр.,образ.,КТ,ср.за раб."));
    const std::pair<const char*, const char16_t*> kindPages[] = {
        {"OTP_VID", u"Типове отпуск "},
        {"TIP_BOLN", u"Видове болнични "},
        {"RABVREME", u"Работно време "},
        {"TIP_SROKRAB", u"Срок за работа "},
        {"KT", u"КТ "},
        {"OBEZST_VID", u"Обезщетения "},
        {"TIP_SMIANA", u"Смени "},
        {"TIP_IZV_TRUD", u"Видове извънреден труд "}};
    // Every kind table is read-only or editable as its CodeTable entry says, through codePage.
    for (const auto& [table, title] : kindPages)
        kinds->addTab(codePage(QLatin1String(table), false), QString::fromUtf16(title));

    // The payroll side.
    QTabWidget* trz = tabs("PagCtrTRZ");
    pages->addTab(trz, QStringLiteral("ТРЗ"));
    QTabWidget* general = tabs("PagCtrObshti");
    trz->addTab(general, QStringLiteral("Общи"));
    auto* calendar = new QWidget;
    calendar->setObjectName(QStringLiteral("TabShTRZObshti"));
    general->addTab(calendar, QStringLiteral("Година, месец, норма време "));
    // row lays out the months box beside the marked-days box, in a 3:2 ratio.
    auto* row = new QHBoxLayout(calendar);
    FrameOsigProc = new TFrameOsigProc(dm_, messages_);
    general->addTab(FrameOsigProc, QStringLiteral("Осигуровки "));
    // The rates frame's change is passed on as this window's own ratesChanged signal.
    connect(FrameOsigProc, &TFrameOsigProc::ratesChanged, this, &TFormNomenkl::ratesChanged);
    general->addTab(plainPage("DANYK_GOD", &DBNavDanykGod), QStringLiteral("Годишни данъци "));
    general->addTab(plainPage("DANYK_MES", &DBNavDanykMes), QStringLiteral("Месечни данъци "));
    {
        QWidget* page = plainPage("NORMI_DOD", &DBNavNormiDod);
        DBNavNormiDod->setVisibleButtons(DbGridNavigator::Edit | DbGridNavigator::Post |
                                         DbGridNavigator::Cancel);
        auto* zap = new QPushButton(QStringLiteral("Запис"), page);
        zap->setObjectName(QStringLiteral("BitBtnZapNormiDod"));
        // The cast relies on plainPage having given the page a QVBoxLayout.
        static_cast<QVBoxLayout*>(page->layout())->addWidget(zap, 0, Qt::AlignLeft);
        connect(zap, &QPushButton::clicked, DBNavNormiDod, &DbGridNavigator::post);
        general->addTab(page, QStringLiteral("Данъчни облекчения"));
    }

    QTabWidget* payKinds = tabs("PagCtrNachUdr");
    trz->addTab(payKinds, QStringLiteral("Начисления, удръжки, манипулации-разценки"));
    const std::pair<const char*, const char16_t*> payPages[] = {
        {"VEDN_NACH_IME", u"Видове начисления "},
        {"VEDN_KOREKC_IME", u"Видове корекции "},
        {"VEDN_FONDSOCRAZH", u"Доп. начисления от фонд социален "},
        {"VEDN_DOP_VYZN", u"Допълнителни възнаграждения "},
        {"VEDU_IME", u"Видове удръжки "},
        {"VEDU_DOPUDR_IME", u"Допълнителни удръжки "},
        {"TIP_MANIPULACII", u"Манипулации/разценки "}};
    for (const auto& [table, title] : payPages)
        payKinds->addTab(codePage(QLatin1String(table), false), QString::fromUtf16(title));

    // The shift schedules: a generated schedule may change what Form 76 is laid from.
    TabShGrafici = new TGrafikPage(dm_, messages_);
    trz->addTab(TabShGrafici, QStringLiteral("Графици"));

    QTabWidget* banks = tabs("PagCtrBanki");
    trz->addTab(banks, QStringLiteral("Банки, сметки НАП"));
    banks->addTab(codePage(QStringLiteral("BANKA"), false), QStringLiteral("Банки "));
    banks->addTab(codePage(QStringLiteral("BANKI_TD_NAP"), false), QStringLiteral("ТД на НАП, сметки"));

    auto* boxMonths = new QGroupBox(QStringLiteral("Година, месец, норма време "), calendar);
    auto* monthsLayout = new QVBoxLayout(boxMonths);
    DBNavGodMes = new DbGridNavigator(boxMonths);
    DBNavGodMes->setObjectName(QStringLiteral("DBNavGodMes"));
    DBNavGodMes->view()->setObjectName(QStringLiteral("DBGridGodMes"));
    // Months can be added and edited here, but not deleted.
    DBNavGodMes->setVisibleButtons(DbGridNavigator::AllButtons &
                                   ~DbGridNavigator::Buttons(DbGridNavigator::Delete));
    DBNavGodMes->setMessages(messages_);
    monthsLayout->addWidget(DBNavGodMes);
    BitBtnNormaVr = new QPushButton(QStringLiteral("Норма по календара"), boxMonths);
    BitBtnNormaVr->setObjectName(QStringLiteral("BitBtnNormaVr"));
    BitBtnNormaVr->setToolTip(
        QStringLiteral("Предлага норма дни и часове на месеца от делничните дни и празниците му"));
    monthsLayout->addWidget(BitBtnNormaVr, 0, Qt::AlignLeft);
    row->addWidget(boxMonths, 3);

    auto* boxDays = new QGroupBox(QStringLiteral("Празници / дни за отработване "), calendar);
    auto* daysLayout = new QVBoxLayout(boxDays);
    DBNavNacPraznik = new DbGridNavigator(boxDays);
    DBNavNacPraznik->setObjectName(QStringLiteral("DBNavNacPraznik"));
    DBNavNacPraznik->view()->setObjectName(QStringLiteral("DBGridNacPraznik"));
    DBNavNacPraznik->setMessages(messages_);
    daysLayout->addWidget(DBNavNacPraznik);
    BitBtnUpdateF76 = new QPushButton(QStringLiteral("Промяна график и Ф76"), boxDays);
    BitBtnUpdateF76->setObjectName(QStringLiteral("BitBtnUpdateF76"));
    daysLayout->addWidget(BitBtnUpdateF76, 0, Qt::AlignLeft);
    row->addWidget(boxDays, 2);

    // A new current month refilters the marked days.
    connect(DBNavGodMes, &DbGridNavigator::currentRowChanged, this, &TFormNomenkl::godMesRowChanged);
    connect(DBNavGodMes, &DbGridNavigator::refused, this, [this](const QSqlError& error) {
        messages_->error(error.text());
        // The reload discards the refused month edit.
        DBNavGodMes->reload();
    });
    // A stored change of the days tells listeners that this month's calendar changed.
    connect(DBNavNacPraznik, &DbGridNavigator::applied, this,
            [this] { emit calendarChanged(currentMonth()); });
    connect(DBNavNacPraznik, &DbGridNavigator::refused, this, &TFormNomenkl::nacPraznikRefused);
    connect(BitBtnUpdateF76, &QPushButton::clicked, this, &TFormNomenkl::BitBtnUpdateF76Click);
    connect(BitBtnNormaVr, &QPushButton::clicked, this, &TFormNomenkl::BitBtnNormaVrClick);
}

// Prints the company report through the preview. A company is passed only when the companies are
// loaded and a row is current; otherwise params keeps its default.
void TFormNomenkl::BitBtnFirmiClick() {
    kolv::report::PrintParams params;
    if (SmpFirmi && DBNavFirmi->currentRow() >= 0)
        params.firm = DBNavFirmi->currentRecord().value(QStringLiteral("NUMFIRMA")).toInt();
    kolv::report::printThroughPreview(QStringLiteral("RvPrFirmi"), dm_->db(), params, preview_, messages_);
}

// Companies: the window's own rows of FIRMI (all companies, and the current one's thresholds).
void TFormNomenkl::openCompanies() {
    // One static description of FIRMI serves both company models: all companies, and the
    // thresholds of one company.
    static const kolv::codes::CodeTable firmi{QStringLiteral("FIRMI"),
                                              QStringLiteral("NUMFIRMA"),
                                              QStringLiteral("IMEFIRMA"),
                                              {},
                                              kolv::codes::Numbering::ByDatabase,
                                              true};
    // The views are detached before their models are deleted, so no navigator holds a deleted
    // model.
    DBNavFirmi->setModel(nullptr);
    DBNavMinPrag->setModel(nullptr);
    delete SmpFirmi;
    delete SmpMinPrag;
    SmpFirmi = new CodeTableModel(this, dm_->db(), firmi);
    SmpMinPrag = new CodeTableModel(this, dm_->db(), firmi);
    SmpMinPrag->setObjectName(QStringLiteral("SmpMinPrag"));
    // A failed read is reported, but the grids are still bound to the model, with whatever it
    // holds.
    if (!TDMKolvLs::selectAll(SmpFirmi))
        messages_->error(SmpFirmi->lastError().text());
    // With no company given, the first row's company is used. For example, firm_ 0 with a first
    // row of NUMFIRMA 3 makes firm_ 3; with no rows, firm_ stays 0.
    if (firm_ <= 0 && SmpFirmi->rowCount() > 0)
        firm_ = SmpFirmi->record(0).value(QStringLiteral("NUMFIRMA")).toInt();
    SmpMinPrag->setBoundFilter(QStringLiteral("NUMFIRMA = :FIRM"), {{QStringLiteral("FIRM"), firm_}});
    SmpMinPrag->select();
    DBNavFirmi->setModel(SmpFirmi);
    DBNavMinPrag->setModel(SmpMinPrag);
    QTableView* thresholds = DBNavMinPrag->view();
    for (int c = 0; c < SmpMinPrag->columnCount(); ++c) {
        // Only the number, the name and the MIN_PRAG_ columns stay visible in the thresholds grid.
        const QString field = SmpMinPrag->record().fieldName(c);
        thresholds->setColumnHidden(c, !(field == u"NUMFIRMA" || field == u"IMEFIRMA" ||
                                         field.startsWith(QStringLiteral("MIN_PRAG_"))));
    }
    thresholds->setItemDelegateForColumn(SmpMinPrag->fieldIndex(QStringLiteral("IMEFIRMA")),
                                         new kolv::app::NameCharDelegate(thresholds));
    // Makes firm_'s row current in the company grid.
    selectCompany(firm_);
}

void TFormNomenkl::selectCompany(int firm) {
    // The loop does not stop at a match, so with duplicate numbers the last one wins. With no
    // match, the current row stays as it was.
    for (int r = 0; r < SmpFirmi->rowCount(); ++r)
        if (SmpFirmi->record(r).value(QStringLiteral("NUMFIRMA")).toInt() == firm)
            DBNavFirmi->setCurrentRow(r);
}

// A company row was stored here: every view of the companies reads it again.
void TFormNomenkl::companiesApplied() {
    // The current company is read before the reload, because reloading may move the current row.
    const int current = DBNavFirmi->currentRecord().value(QStringLiteral("NUMFIRMA")).toInt();
    // A grid with an edit still pending is not reloaded, so that edit is not lost.
    if (!DBNavFirmi->hasPendingChanges())
        DBNavFirmi->reload();
    if (!DBNavMinPrag->hasPendingChanges())
        DBNavMinPrag->reload();
    selectCompany(current);
    // The data module's company set is read again as well, and companiesChanged tells other
    // windows.
    TDMKolvLs::selectAll(dm_->SmpFirma);
    emit companiesChanged();
}

void TFormNomenkl::BitBtnNovaFirmaClick() {
    // Nothing happens when the dialog cannot be prepared or is not accepted.
    if (!formAddUpdFirma_->openAdding(dm_->db()))
        return;
    if (runDialog_(formAddUpdFirma_) != QDialog::Accepted)
        return;
    DBNavFirmi->reload();
    // The new company becomes current before companiesApplied reads the current row.
    selectCompany(formAddUpdFirma_->firm());
    companiesApplied();
}

void TFormNomenkl::BitBtnKorFirmaClick() {
    if (DBNavFirmi->currentRow() < 0) {
        messages_->warn(kolv::codes::chooseAddingMessage());
        return;
    }
    // A pending grid edit is stored first, so the dialog starts from the stored row.
    DBNavFirmi->post();
    if (!formAddUpdFirma_->openChanging(dm_->db(), DBNavFirmi->currentRecord()))
        return;
    if (runDialog_(formAddUpdFirma_) != QDialog::Accepted)
        return;
    DBNavFirmi->reload();
    companiesApplied();
}

void TFormNomenkl::BitBtnDelFirmaClick() {
    if (DBNavFirmi->currentRow() < 0)
        return;
    const int firm = DBNavFirmi->currentRecord().value(QStringLiteral("NUMFIRMA")).toInt();
    bool has = false;
    QString error;
    // A failed check is reported and stops the deletion; has is trusted only when the check
    // succeeded.
    if (!kolv::codes::companyHasPersonsOrPayroll(dm_->db(), firm, &has, &error)) {
        messages_->error(error);
        return;
    }
    if (has) {
        messages_->warn(kolv::codes::companyInUseMessage());
        // Any pending edit of the company is dropped before the warning returns.
        DBNavFirmi->cancel();
        return;
    }
    if (!messages_->ask(kolv::codes::askDeleteCompanyText()))
        return;
    // The grid edit is dropped before the row is deleted in the database.
    DBNavFirmi->cancel();
    if (!kolv::codes::deleteCompany(dm_->db(), firm, &error)) {
        messages_->error(error);
        return;
    }
    // Deleting the working company clears firm_, so the next openCompanies picks the first
    // company.
    if (firm == firm_)
        firm_ = 0;
    DBNavFirmi->reload();
    companiesApplied();
}

void TFormNomenkl::done(int result) {
    // A company row being edited is stored on leaving.
    if (DBNavFirmi && DBNavFirmi->hasPendingChanges())
        DBNavFirmi->post();
    if (DBNavMinPrag && DBNavMinPrag->hasPendingChanges())
        DBNavMinPrag->post();
    QDialog::done(result);
}

// Every code table in its grid; a company's tables with the current company's rows.
void TFormNomenkl::openCodeGrids() {
    // Each grid gets a new model for firm_. A failed read is reported, and the grid is bound
    // anyway.
    for (CodeGrid& g : codeGrids_) {
        g.nav->setModel(nullptr);
        delete g.model;
        const kolv::codes::CodeTable* t = kolv::codes::findCodeTable(g.table);
        g.model = new CodeTableModel(this, dm_->db(), *t);
        g.model->setFirm(firm_);
        if (!g.model->select())
            messages_->error(g.model->lastError().text());
        g.nav->setModel(g.model);
        QTableView* view = g.nav->view();
        // A per-company table hides its company column, since every row shown has firm_ there.
        if (t->perCompany())
            view->setColumnHidden(g.model->fieldIndex(t->firmColumn), true);
        // Clicking a column title reads the table again in that column's order.
        if (g.sortable) {
            view->horizontalHeader()->setSortIndicator(g.model->fieldIndex(t->codeColumn),
                                                       Qt::AscendingOrder);
            view->setSortingEnabled(true);
        }
    }
    // plain and names must stay in the same order: index i pairs a navigator with its member and
    // its table.
    const std::pair<DbGridNavigator*, DbTableModel**> plain[] = {{DBNavNormiNoi, &SmpNormiNoi},
                                                                 {DBNavNormiDod, &SmpNormiDod},
                                                                 {DBNavDanykGod, &SmpDanykGod},
                                                                 {DBNavDanykMes, &SmpDanykMes}};
    const char* const names[] = {"NORMI_NOI", "NORMI_DOD", "DANYK_GOD", "DANYK_MES"};
    for (int i = 0; i < 4; ++i) {
        auto [nav, model] = plain[i];
        nav->setModel(nullptr);
        delete *model;
        *model = new DbTableModel(this, dm_->db());
        (*model)->setObjectName(QStringLiteral("Smp") + QLatin1String(names[i]));
        (*model)->setTable(QLatin1String(names[i]));
        // Only the tax scales, DANYK_GOD and DANYK_MES at indexes 2 and 3, are sorted by OT_LV.
        if (i >= 2)
            (*model)->setSort((*model)->fieldIndex(QStringLiteral("OT_LV")), Qt::AscendingOrder);
        if (!(*model)->select())
            messages_->error((*model)->lastError().text());
        nav->setModel(*model);
    }
}

bool TFormNomenkl::openTables(const QString& ggggmm, int firm) {
    // firm_ is set before openCompanies and openCodeGrids, which both read it.
    firm_ = firm;
    openCompanies();
    openCodeGrids();
    DBNavGodMes->setModel(nullptr);
    DBNavNacPraznik->setModel(nullptr);
    delete SmpGodMes;
    delete SmpNacPraznik;
    SmpGodMes = nullptr;
    SmpNacPraznik = nullptr;

    // Without the data module's yes/no set, the map stays empty: the lock then shows as a number
    // and the delegate offers no choices.
    QMap<int, QString> yesNo;
    if (const QSqlTableModel* daNe = dm_->SmpDaNe) {
        for (int r = 0; r < daNe->rowCount(); ++r) {
            const QSqlRecord rec = daNe->record(r);
            yesNo.insert(rec.value(QStringLiteral("DA_NE_NUM")).toInt(),
                         rec.value(QStringLiteral("DA_NE_TEXT")).toString());
        }
    }
    QHash<int, QString> kindNames;
    QString error;
    if (!kolv::worktime::loadDayKindNames(dm_->db(), &kindNames, &error)) {
        // On this failure nothing is created: the month models stay null, both grids have no
        // model, and godMesRowChanged returns early.
        messages_->error(error);
        return false;
    }

    SmpGodMes = new GodMesModel(this, dm_->db(), yesNo);
    SmpGodMes->setObjectName(QStringLiteral("SmpGodMes"));
    SmpGodMes->setTable(QStringLiteral("GODMES"));
    SmpGodMes->setSort(SmpGodMes->fieldIndex(QStringLiteral("GGGGMM")), Qt::AscendingOrder);
    SmpNacPraznik = new NacPraznikModel(this, dm_->db(), kindNames);
    SmpNacPraznik->setObjectName(QStringLiteral("SmpNacPraznik"));
    SmpNacPraznik->setTable(QStringLiteral("NAC_PRAZNIK"));
    SmpNacPraznik->setSort(SmpNacPraznik->fieldIndex(QStringLiteral("PRAZNIK_DEN")), Qt::AscendingOrder);
    // The days start bound to an empty month key. godMesRowChanged rebinds the filter once a month
    // is current.
    SmpNacPraznik->setBoundFilter(QStringLiteral("GGGGMM = :GGGGMM"),
                                  {{QStringLiteral("GGGGMM"), QString()}});
    connect(SmpNacPraznik, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& record) {
        // A value given here is written only when its field is marked as generated.
        record.setValue(QStringLiteral("GGGGMM"), currentMonth());
        // The month of a new day is the current month. The month column cannot be typed in, so
        // this is the only place its value comes from.
        record.setGenerated(QStringLiteral("GGGGMM"), true);
    });

    // When the months fail, the days are not read, and the months' error is the one reported. The
    // grids are still bound, and false is returned.
    const bool ok = SmpGodMes->select() && SmpNacPraznik->select();
    if (!ok) {
        messages_->error(SmpGodMes->lastError().isValid() ? SmpGodMes->lastError().text()
                                                          : SmpNacPraznik->lastError().text());
    }

    // Binding the detail first: binding the months makes a row current, which fills it.
    DBNavNacPraznik->setModel(SmpNacPraznik);
    QTableView* days = DBNavNacPraznik->view();
    setTitles(SmpNacPraznik, days,
              {{"GGGGMM", u"Ггггмм"}, {"PRAZNIK_DEN", u"Ден"}, {"PRAZNIK_TIP", u"Тип ден"}});
    days->horizontalHeader()->setStretchLastSection(true);

    DBNavGodMes->setModel(SmpGodMes);
    QTableView* months = DBNavGodMes->view();
    setTitles(SmpGodMes, months,
              {{"GGGGMM_1", u"Ггггмм-1"},
               {"GGGGMM", u"Ггггмм"},
               {"GODMESIME", u"Година, месец"},
               {"DNI_MES", u"Дни"},
               {"NORMVR", u"Норм.д"},
               {"NORMVR_CHASA", u"Норм.ч"},
               {"LOCK_UP", u"Закл."},
               {"GOD_DAN_DANE", u"Г.дан."}});
    // The delegate's parent is SmpGodMes, so the next openTables deletes it along with the model.
    months->setItemDelegateForColumn(SmpGodMes->fieldIndex(QStringLiteral("LOCK_UP")),
                                     new YesNoDelegate(SmpGodMes, SmpGodMes));

    // The current month: the one asked for, else today's, else the last one.
    const QString wanted = ggggmm.isEmpty() ? kolv::monthKey(QDate::currentDate()) : ggggmm;
    int current = SmpGodMes->rowCount() - 1;
    for (int r = 0; r < SmpGodMes->rowCount(); ++r)
        if (SmpGodMes->record(r).value(QStringLiteral("GGGGMM")).toString() == wanted)
            current = r;
    DBNavGodMes->setCurrentRow(current);
    // Also called directly, so the days are filtered even if the row change emits no signal.
    godMesRowChanged();
    // The schedule page opens its own tables after the months and days are in place.
    TabShGrafici->openTables();
    return ok;
}

QString TFormNomenkl::currentMonth() const {
    // This key is the days' filter value and the month of each new day.
    return DBNavGodMes->currentRecord().value(QStringLiteral("GGGGMM")).toString();
}

void TFormNomenkl::setWorkingDate(const QDate& date) {
    LbDate->setText(kolv::formatDate(date));
    // The rates frame takes the same working date as the label.
    FrameOsigProc->setDate(date);
}

// The marked days follow the current month.
void TFormNomenkl::godMesRowChanged() {
    // Returns while openTables has not yet created the day model, or failed before creating it.
    if (!SmpNacPraznik)
        return;
    // A pending day is stored under the old month before the filter changes; otherwise the reload
    // would drop it.
    if (DBNavNacPraznik->hasPendingChanges())
        DBNavNacPraznik->post();
    SmpNacPraznik->setBoundFilter(QStringLiteral("GGGGMM = :GGGGMM"),
                                  {{QStringLiteral("GGGGMM"), currentMonth()}});
    DBNavNacPraznik->reload();
    DBNavNacPraznik->setCurrentRow(0);
}

// A duplicate day gets a plain warning; any other refusal shows the database text.
void TFormNomenkl::nacPraznikRefused(const QSqlError& error) {
    if (isDuplicateKey(error))
        messages_->warn(QString::fromUtf16(kDuplicateDay));
    else
        messages_->error(error.text());
    // The reload drops the refused row, and calendarChanged still lets listeners read the days
    // again.
    DBNavNacPraznik->reload();
    emit calendarChanged(currentMonth());
}

// Pushes the current marked day into the month's schedules and the Form 76 sheets of the persons
// on the regular shift; only working days, rest days and official holidays are pushed.
void TFormNomenkl::BitBtnUpdateF76Click() {
    const QSqlRecord rec = DBNavNacPraznik->currentRecord();
    // A row without a day or a kind has nothing to push.
    if (rec.isEmpty() || rec.isNull(QStringLiteral("PRAZNIK_TIP")) ||
        rec.isNull(QStringLiteral("PRAZNIK_DEN")))
        return;
    const int kind = rec.value(QStringLiteral("PRAZNIK_TIP")).toInt();
    // Kinds outside isCalendarKind are left alone, without any message.
    if (!kolv::worktime::isCalendarKind(kind))
        return;
    if (!messages_->ask(QString::fromUtf16(kAskPush)))
        return;
    const QString month = rec.value(QStringLiteral("GGGGMM")).toString();
    QString error;
    // The month is taken from the day's own row, not from the months grid.
    if (!kolv::worktime::pushHolidayToForm76(
            dm_->db(), month, rec.value(QStringLiteral("PRAZNIK_DEN")).toInt(), kind, &error)) {
        messages_->error(error);
        return;
    }
    // The schedules now hold the day: their list shows it.
    TabShGrafici->loadList();
    // Listeners receive the month of the pushed day.
    emit form76Changed(month);
}

// Puts the proposed norm of the current month into its row; the clerk posts or corrects it.
void TFormNomenkl::BitBtnNormaVrClick() {
    const int row = DBNavGodMes->currentRow();
    const QString month = currentMonth();
    // Nothing happens without a current row or with a month key that isValidMonthKey rejects.
    if (row < 0 || !kolv::isValidMonthKey(month))
        return;
    QList<kolv::worktime::HolidayRow> holidays;
    QString error;
    if (!kolv::worktime::loadMonthHolidays(dm_->db(), month, &holidays, &error)) {
        messages_->error(error);
        return;
    }
    const kolv::worktime::MonthNorm norm = kolv::worktime::proposeMonthNorm(month, holidays);
    // The proposal only changes the model's cells. For example, norm.days and norm.hours go into
    // NORMVR and NORMVR_CHASA of that one row.
    SmpGodMes->setData(SmpGodMes->index(row, SmpGodMes->fieldIndex(QStringLiteral("NORMVR"))), norm.days);
    SmpGodMes->setData(SmpGodMes->index(row, SmpGodMes->fieldIndex(QStringLiteral("NORMVR_CHASA"))),
                       norm.hours);
}
