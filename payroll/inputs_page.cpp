/*
 * Page of four editable grids of a person's monthly inputs, each bound to one table and filtered
 * to the person (SHIFYR) and month (GGGGMM). TInputsPage passes each new context to every grid. A
 * grid builds its table model on first use and again when the connection changes, posts pending
 * edits before switching, then reloads. New rows get the person and month filled in, and empty
 * overtime fields get their defaults. A refused write shows a message and reloads; an applied
 * change emits changed after a locked-month check.
 */
#include "payroll/inputs_page.h"

#include "core/dates.h"
#include "core/messages.h"
#include "payroll/pass_loader.h"
#include "personnel/person_store.h"
#include "ui/db_grid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A value given to a new or changed row is written only when its field is marked generated.
void put(QSqlRecord& record, const QString& field, const QVariant& value) {
    record.setValue(field, value);
    record.setGenerated(field, true);
}

// Empty hours or minutes of overtime are stored as 0.
void zeroEmpty(const QString& table, QSqlRecord& record) {
    // Only the overtime fields the table has go to applyInputDefaults, and of its results only
    // fields still null in the record are written, so a value the clerk typed is kept.
    QVariantMap values;
    for (const QString& f : {QStringLiteral("CHASATRUD"), QStringLiteral("MINTRUD")})
        if (record.contains(f))
            values.insert(f, record.value(f));
    kolv::payroll::applyInputDefaults(table, &values);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (record.value(it.key()).isNull())
            put(record, it.key(), it.value());
}

// Column captions of the input tables.
void setInputTitles(DbTableModel* model) {
    // A field the table lacks makes fieldIndex return -1 and its entry is skipped, so this one
    // list serves all four tables.
    static const std::pair<const char*, const char16_t*> titles[] = {
        {"NUMKT", u"Чл. КТ"},
        {"NZAPOVED", u"Заповед №"},
        {"DATAZAPOVED", u"Дата заповед"},
        {"DATAPOLOGEN", u"Дата положен"},
        {"CHASATRUD", u"Часове"},
        {"MINTRUD", u"Минути"},
        {"NVID_IZV_TRUD", u"Вид изв.труд"},
        {"NOSTTR_CHASA", u"Нощен труд, часове"},
        {"OFPR_CHASA", u"Офиц.празник, часове"},
        {"SUMA", u"Сума гражд.дог."},
        {"NUM_FONDSOCRAZH", u"Вид ФСР"},
        {"FONDSOCRAZH_LV", u"Лв"},
        {"NUM_DOP_VYZN", u"Вид доп.възнагр."},
        {"DOP_VYZN_LV", u"Лв"},
        {"NUM_KOREKC", u"Вид корекция"},
        {"KOREKC_LV", u"Лв"},
        {"NUM_DOP_UDR", u"Вид удръжка"},
        {"DOP_UDR_LV", u"Лв"},
    };
    for (const auto& [field, title] : titles) {
        const int c = model->fieldIndex(QLatin1String(field));
        if (c >= 0)
            model->setHeaderData(c, Qt::Horizontal, QString::fromUtf16(title));
    }
}

// The code columns of the input tables and the code tables that name their codes.
struct CodeLookup {
    const char* table;
    const char* column;
    const char* codeTable;
    const char* codeColumn;
    const char* nameColumn;
};

// Only entries whose table matches are used, so a grid over a table with no entry here, such as
// NOSTTRUD_CHASA, gets no lookups.
const CodeLookup kCodeLookups[] = {
    {"IZV_TRUD", "NUMKT", "KT", "KOD_KT", "KT_TEXT"},
    {"IZV_TRUD", "NVID_IZV_TRUD", "TIP_IZV_TRUD", "NVID_IZV_TRUD", "IME_IZV_TRUD"},
    {"FONDSOCRAZH", "NUM_FONDSOCRAZH", "VEDN_FONDSOCRAZH", "NUM_FONDSOCRAZH", "IME_FONDSOCRAZH"},
    {"DOP_VYZN", "NUM_DOP_VYZN", "VEDN_DOP_VYZN", "NUM_DOP_VYZN", "IME_DOP_VYZN"},
    {"KOREKCII", "NUM_KOREKC", "VEDN_KOREKC_IME", "NUM_KOREKC", "IME_KOREKC"},
    {"DOP_UDR", "NUM_DOP_UDR", "VEDU_DOPUDR_IME", "NUM_DOP_UDR", "IME_DOP_UDR"},
};

} // namespace

TInputGrid::TInputGrid(const QString& table, const QString& name, const QString& caption,
                       kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), table_(table), messages_(messages) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(caption, this);
    auto* bl = new QVBoxLayout(box);
    nav_ = new DbGridNavigator(box);
    nav_->setObjectName(QStringLiteral("DBNav") + name);
    nav_->view()->setObjectName(QStringLiteral("DBGrid") + name);
    nav_->setMessages(messages_);
    bl->addWidget(nav_);
    layout->addWidget(box);
    connect(nav_, &DbGridNavigator::applied, this, &TInputGrid::applied);
    connect(nav_, &DbGridNavigator::refused, this, &TInputGrid::refused);
}

// A change of a locked month whose payroll is stored stays, with the warning that the stored
// payroll no longer matches it.
void TInputGrid::applied() {
    if (model_ && messages_) {
        // The month's first day serves as both ends of the range checked; an empty answer means no
        // warning.
        const QDate first = kolv::monthStart(ggggmm_);
        const QString warning =
            kolv::personnel::lockedPayrollWarning(model_->database(), shifyr_, first, first);
        if (!warning.isEmpty())
            messages_->warn(warning);
    }
    emit changed();
}

void TInputGrid::setContext(QSqlDatabase db, int shifyr, const QString& ggggmm) {
    // The model is rebuilt only for a new connection name; a change of person or month reuses it
    // and only swaps the filter.
    if (!model_ || model_->database().connectionName() != db.connectionName()) {
        // The navigator is given no model before the old model is deleted.
        nav_->setModel(nullptr);
        delete model_;
        model_ = new DbTableModel(this, db);
        model_->setObjectName(QStringLiteral("Smp") + table_);
        model_->setTable(table_);
        model_->setSort(model_->fieldIndex(QStringLiteral("AUTONUM")), Qt::AscendingOrder);
        setInputTitles(model_);
        // primeInsert fills the person and month from the members at the moment the row is
        // created, so they must already hold the current context.
        connect(model_, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& record) {
            put(record, QStringLiteral("SHIFYR"), shifyr_);
            put(record, QStringLiteral("GGGGMM"), ggggmm_);
            zeroEmpty(table_, record);
        });
        // The defaults are applied again right before each insert and update, covering fields the
        // clerk emptied after the row was primed.
        connect(model_, &QSqlTableModel::beforeInsert, this,
                [this](QSqlRecord& record) { zeroEmpty(table_, record); });
        connect(model_, &QSqlTableModel::beforeUpdate, this,
                [this](int, QSqlRecord& record) { zeroEmpty(table_, record); });
        nav_->setModel(model_);
        QTableView* v = nav_->view();
        for (const char* hidden : {"AUTONUM", "SHIFYR", "GGGGMM"})
            v->setColumnHidden(model_->fieldIndex(QLatin1String(hidden)), true);
        v->horizontalHeader()->setStretchLastSection(true);
        readLookups(db);
    }
    // Pending edits are posted while shifyr_ and ggggmm_ still hold the old context, before the
    // filter moves to the new one.
    if (nav_->hasPendingChanges())
        nav_->post();
    shifyr_ = shifyr;
    ggggmm_ = ggggmm;
    model_->setBoundFilter(QStringLiteral("SHIFYR = :SHIFYR and GGGGMM = :GGGGMM"),
                           {{QStringLiteral("SHIFYR"), shifyr}, {QStringLiteral("GGGGMM"), ggggmm}});
    if (!nav_->reload() && messages_)
        messages_->error(model_->lastError().text());
    // With shifyr 0 or less the grid is disabled.
    nav_->setEnabled(shifyr > 0);
}

// The code tables are read once per connection: the clerk sees their names beside the codes.
void TInputGrid::readLookups(QSqlDatabase db) {
    // A closed connection leaves the codes without names until the model is rebuilt for another
    // connection, since lookups are read only then.
    if (!db.isOpen())
        return;
    for (const CodeLookup& l : kCodeLookups) {
        if (table_ != QLatin1String(l.table))
            continue;
        DbCodeNames items;
        QString error;
        if (!kolv::app::readCodeNames(db, QLatin1String(l.codeTable), QLatin1String(l.codeColumn),
                                      QLatin1String(l.nameColumn), &items, &error) &&
            messages_)
            messages_->error(error);
        // setLookup runs even after a failed read, with whatever items holds.
        nav_->setLookup(QLatin1String(l.column), items);
    }
}

void TInputGrid::refused(const QSqlError& error) {
    // A duplicate-key error on a table with a refusal text gives that warning; every other failure
    // shows the database's own message.
    const QString refusal = kolv::payroll::onePerMonthRefusal(table_);
    if (!refusal.isEmpty() && kolv::payroll::isDuplicateKey(error))
        messages_->warn(refusal);
    else
        messages_->error(error.text());
    // The reload drops the refused edit, so the grid shows what the database holds.
    nav_->reload();
}

TInputsPage::TInputsPage(kolv::Messages* messages, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("InputsPage"));
    auto* layout = new QVBoxLayout(this);
    grids_ = {
        new TInputGrid(QStringLiteral("IZV_TRUD"), QStringLiteral("IzvTrud"),
                       QStringLiteral("Извънреден труд"), messages, this),
        new TInputGrid(QStringLiteral("NOSTTRUD_CHASA"), QStringLiteral("NostTrud"),
                       QStringLiteral("Нощен труд, часове"), messages, this),
        new TInputGrid(QStringLiteral("OFICPRAZNIK_CHASA"), QStringLiteral("OficPraznik"),
                       QStringLiteral("Труд в официални празници, часове"), messages, this),
        new TInputGrid(QStringLiteral("GRAJD_DOG_SUMA"), QStringLiteral("GrajdDog"),
                       QStringLiteral("Граждански договор, сума"), messages, this),
    };
    for (int i = 0; i < grids_.size(); ++i) {
        // The overtime grid gets three times the height share of each of the others.
        layout->addWidget(grids_.at(i), i == 0 ? 3 : 1);
        connect(grids_.at(i), &TInputGrid::changed, this, &TInputsPage::changed);
    }
}

void TInputsPage::setContext(QSqlDatabase db, int shifyr, const QString& ggggmm) {
    for (TInputGrid* g : std::as_const(grids_))
        g->setContext(db, shifyr, ggggmm);
}
