#include "app/form_nomenkl.h"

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
    GodMesModel(QObject* parent, const QSqlDatabase& db, QMap<int, QString> yesNo)
        : DbTableModel(parent, db), yesNo_(std::move(yesNo)) {}

    const QMap<int, QString>& yesNo() const { return yesNo_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        const int lock = fieldIndex(QStringLiteral("LOCK_UP"));
        if (role == Qt::ForegroundRole) {
            if (DbTableModel::data(this->index(index.row(), lock), Qt::EditRole) == QVariant(1))
                return QBrush(Qt::blue);
            return {};
        }
        if (role == Qt::DisplayRole && index.column() == lock) {
            const QVariant v = DbTableModel::data(index, Qt::EditRole);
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
    YesNoDelegate(const GodMesModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        for (auto it = model_->yesNo().cbegin(); it != model_->yesNo().cend(); ++it)
            box->addItem(it.value(), it.key());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const auto* box = static_cast<QComboBox*>(editor);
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
    NacPraznikModel(QObject* parent, const QSqlDatabase& db, QHash<int, QString> kindNames)
        : DbTableModel(parent, db), kindNames_(std::move(kindNames)) {}

    int kindTextColumn() const { return record().count(); }

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : record().count() + 1;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && index.column() == kindTextColumn()) {
            if (role != Qt::DisplayRole)
                return {};
            const QVariant kind = DbTableModel::data(
                this->index(index.row(), fieldIndex(QStringLiteral("PRAZNIK_TIP"))), Qt::EditRole);
            return kind.isNull() ? QString() : kindNames_.value(kind.toInt());
        }
        return DbTableModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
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

const char16_t kDuplicateDay[] = u"Вече същесвува запис за деня в този месец !";
const char16_t kAskPush[] = u"Корекция на Форма 76 назначени - редовна смяна ?!";

void setTitles(QSqlTableModel* model, QTableView* view,
               const QList<std::pair<const char*, const char16_t*>>& titles) {
    for (int c = 0; c < model->record().count(); ++c)
        view->setColumnHidden(c, true);
    int visual = 0;
    for (const auto& [field, title] : titles) {
        const int c = model->fieldIndex(QString::fromLatin1(field));
        model->setHeaderData(c, Qt::Horizontal, QString::fromUtf16(title));
        view->setColumnHidden(c, false);
        view->horizontalHeader()->moveSection(view->horizontalHeader()->visualIndex(c), visual++);
    }
}

// A second row for the same day of a month breaks the table's unique key.
bool isDuplicateKey(const QSqlError& error) {
    return error.nativeErrorCode() == u"-803" ||
           error.databaseText().contains(u"UNIQUE", Qt::CaseInsensitive);
}

} // namespace

TFormNomenkl::TFormNomenkl(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormNomenkl"));
    setWindowTitle(QStringLiteral("Номенклатури за Личен състав и ТРЗ - формиране !"));
    resize(980, 600);
    preview_ = [this](const kolv::report::PageModel& m) { kolv::report::previewReport(m, this); };
    buildUi();
    if (dm_->isOpen())
        openTables();
}

TFormNomenkl::~TFormNomenkl() = default;

void TFormNomenkl::buildUi() {
    auto* root = new QVBoxLayout(this);
    LbDate = new QLabel(kolv::formatDate(QDate::currentDate()), this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    root->addWidget(LbDate);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PagCtrNomenkl"));
    root->addWidget(pages);
    // The personnel side: so far the company list and its printout.
    auto* ls = new QTabWidget;
    ls->setObjectName(QStringLiteral("PagCtrLS"));
    pages->addTab(ls, QStringLiteral("Личен състав"));
    auto* structures = new QTabWidget;
    ls->addTab(structures, QStringLiteral("Фирмени структури,длъжности, НКПД"));
    auto* firms = new QWidget;
    firms->setObjectName(QStringLiteral("TabShFirmi"));
    structures->addTab(firms, QStringLiteral("Фирмени данни "));
    auto* firmsLayout = new QVBoxLayout(firms);
    DBGridFirmi = new QTableView(firms);
    DBGridFirmi->setObjectName(QStringLiteral("DBGridFirmi"));
    DBGridFirmi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFirmi->setSelectionBehavior(QAbstractItemView::SelectRows);
    firmsLayout->addWidget(DBGridFirmi);
    auto* printFirms = new QPushButton(QStringLiteral("Фирми"), firms);
    printFirms->setObjectName(QStringLiteral("BitBtnFirmi"));
    firmsLayout->addWidget(printFirms, 0, Qt::AlignLeft);
    connect(printFirms, &QPushButton::clicked, this, &TFormNomenkl::BitBtnFirmiClick);

    auto* trz = new QTabWidget;
    trz->setObjectName(QStringLiteral("PagCtrTRZ"));
    pages->addTab(trz, QStringLiteral("ТРЗ"));
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("TabShTRZObshti"));
    trz->addTab(general, QStringLiteral("Общи"));
    auto* row = new QHBoxLayout(general);
    FrameOsigProc = new TFrameOsigProc(dm_, messages_);
    trz->addTab(FrameOsigProc, QStringLiteral("Осигуровки "));
    connect(FrameOsigProc, &TFrameOsigProc::ratesChanged, this, &TFormNomenkl::ratesChanged);
    // The shift schedules: a generated schedule may change what Form 76 is laid from.
    TabShGrafici = new TGrafikPage(dm_, messages_);
    trz->addTab(TabShGrafici, QStringLiteral("Графици"));

    auto* boxMonths = new QGroupBox(QStringLiteral("Година, месец, норма време "), general);
    auto* monthsLayout = new QVBoxLayout(boxMonths);
    DBNavGodMes = new DbGridNavigator(boxMonths);
    DBNavGodMes->setObjectName(QStringLiteral("DBNavGodMes"));
    DBNavGodMes->view()->setObjectName(QStringLiteral("DBGridGodMes"));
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

    auto* boxDays = new QGroupBox(QStringLiteral("Празници / дни за отработване "), general);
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

    connect(DBNavGodMes, &DbGridNavigator::currentRowChanged, this, &TFormNomenkl::godMesRowChanged);
    connect(DBNavGodMes, &DbGridNavigator::refused, this, [this](const QSqlError& error) {
        messages_->error(error.text());
        DBNavGodMes->reload();
    });
    connect(DBNavNacPraznik, &DbGridNavigator::applied, this,
            [this] { emit calendarChanged(currentMonth()); });
    connect(DBNavNacPraznik, &DbGridNavigator::refused, this, &TFormNomenkl::nacPraznikRefused);
    connect(BitBtnUpdateF76, &QPushButton::clicked, this, &TFormNomenkl::BitBtnUpdateF76Click);
    connect(BitBtnNormaVr, &QPushButton::clicked, this, &TFormNomenkl::BitBtnNormaVrClick);
}

void TFormNomenkl::BitBtnFirmiClick() {
    kolv::report::PrintParams params;
    const QModelIndex current = DBGridFirmi->currentIndex();
    if (current.isValid() && dm_->SmpFirma)
        params.firm = dm_->SmpFirma->record(current.row()).value(QStringLiteral("NUMFIRMA")).toInt();
    kolv::report::printThroughPreview(QStringLiteral("RvPrFirmi"), dm_->db(), params, preview_, messages_);
}

bool TFormNomenkl::openTables(const QString& ggggmm) {
    DBGridFirmi->setModel(dm_->SmpFirma);
    kolv::ui::formatGrid(DBGridFirmi);
    DBNavGodMes->setModel(nullptr);
    DBNavNacPraznik->setModel(nullptr);
    delete SmpGodMes;
    delete SmpNacPraznik;
    SmpGodMes = nullptr;
    SmpNacPraznik = nullptr;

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
    SmpNacPraznik->setBoundFilter(QStringLiteral("GGGGMM = :GGGGMM"),
                                  {{QStringLiteral("GGGGMM"), QString()}});
    connect(SmpNacPraznik, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& record) {
        // A value given here is written only when its field is marked as generated.
        record.setValue(QStringLiteral("GGGGMM"), currentMonth());
        record.setGenerated(QStringLiteral("GGGGMM"), true);
    });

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
    months->setItemDelegateForColumn(SmpGodMes->fieldIndex(QStringLiteral("LOCK_UP")),
                                     new YesNoDelegate(SmpGodMes, SmpGodMes));

    // The current month: the one asked for, else today's, else the last one.
    const QString wanted = ggggmm.isEmpty() ? kolv::monthKey(QDate::currentDate()) : ggggmm;
    int current = SmpGodMes->rowCount() - 1;
    for (int r = 0; r < SmpGodMes->rowCount(); ++r)
        if (SmpGodMes->record(r).value(QStringLiteral("GGGGMM")).toString() == wanted)
            current = r;
    DBNavGodMes->setCurrentRow(current);
    godMesRowChanged();
    TabShGrafici->openTables();
    return ok;
}

QString TFormNomenkl::currentMonth() const {
    return DBNavGodMes->currentRecord().value(QStringLiteral("GGGGMM")).toString();
}

void TFormNomenkl::setWorkingDate(const QDate& date) {
    LbDate->setText(kolv::formatDate(date));
    FrameOsigProc->setDate(date);
}

// The marked days follow the current month.
void TFormNomenkl::godMesRowChanged() {
    if (!SmpNacPraznik)
        return;
    if (DBNavNacPraznik->hasPendingChanges())
        DBNavNacPraznik->post();
    SmpNacPraznik->setBoundFilter(QStringLiteral("GGGGMM = :GGGGMM"),
                                  {{QStringLiteral("GGGGMM"), currentMonth()}});
    DBNavNacPraznik->reload();
    DBNavNacPraznik->setCurrentRow(0);
}

void TFormNomenkl::nacPraznikRefused(const QSqlError& error) {
    if (isDuplicateKey(error))
        messages_->warn(QString::fromUtf16(kDuplicateDay));
    else
        messages_->error(error.text());
    DBNavNacPraznik->reload();
    emit calendarChanged(currentMonth());
}

// Pushes the current marked day into the month's schedules and the Form 76 sheets of the persons
// on the regular shift; only working days, rest days and official holidays are pushed.
void TFormNomenkl::BitBtnUpdateF76Click() {
    const QSqlRecord rec = DBNavNacPraznik->currentRecord();
    if (rec.isEmpty() || rec.isNull(QStringLiteral("PRAZNIK_TIP")) ||
        rec.isNull(QStringLiteral("PRAZNIK_DEN")))
        return;
    const int kind = rec.value(QStringLiteral("PRAZNIK_TIP")).toInt();
    if (!kolv::worktime::isCalendarKind(kind))
        return;
    if (!messages_->ask(QString::fromUtf16(kAskPush)))
        return;
    const QString month = rec.value(QStringLiteral("GGGGMM")).toString();
    QString error;
    if (!kolv::worktime::pushHolidayToForm76(
            dm_->db(), month, rec.value(QStringLiteral("PRAZNIK_DEN")).toInt(), kind, &error)) {
        messages_->error(error);
        return;
    }
    // The schedules now hold the day: their list shows it.
    TabShGrafici->loadList();
    emit form76Changed(month);
}

// Puts the proposed norm of the current month into its row; the clerk posts or corrects it.
void TFormNomenkl::BitBtnNormaVrClick() {
    const int row = DBNavGodMes->currentRow();
    const QString month = currentMonth();
    if (row < 0 || !kolv::isValidMonthKey(month))
        return;
    QList<kolv::worktime::HolidayRow> holidays;
    QString error;
    if (!kolv::worktime::loadMonthHolidays(dm_->db(), month, &holidays, &error)) {
        messages_->error(error);
        return;
    }
    const kolv::worktime::MonthNorm norm = kolv::worktime::proposeMonthNorm(month, holidays);
    SmpGodMes->setData(SmpGodMes->index(row, SmpGodMes->fieldIndex(QStringLiteral("NORMVR"))), norm.days);
    SmpGodMes->setData(SmpGodMes->index(row, SmpGodMes->fieldIndex(QStringLiteral("NORMVR_CHASA"))),
                       norm.hours);
}
