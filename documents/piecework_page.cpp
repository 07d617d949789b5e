/*
 * The person's piece-work page: a grid of one month's entries with the month's total, and a table
 * of that year's monthly earnings with the year's total. PieceworkModel reads rows through the
 * table model but stores inserts, updates and deletes through saveEntry and deleteEntry. It
 * records a refusal separately from a database error, so the page can warn about the first and
 * reload on the second. setContext must run before the grid has a model. It rebuilds the model
 * only for a new connection, then filters by person and month and refreshes both totals.
 */
#include "documents/piecework_page.h"

#include "core/dates.h"
#include "core/messages.h"
#include "core/money.h"
#include "documents/piecework_store.h"
#include "ui/db_grid.h"
#include "ui/grid_format.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kolv::documents {

// The entries of a person's month. Rows are read by the grid's table model; a new, changed or
// deleted row goes to the database through the piece-work store, which sets the operation's
// current rate and refuses what may not be stored (the refusal is kept for the page to show).
class PieceworkModel : public DbTableModel {
public:
    PieceworkModel(QObject* parent, const QSqlDatabase& db) : DbTableModel(parent, db) {}

    // Set by store to the refusal text, or cleared when the store was not refused, and cleared by
    // a delete. refused() reads it to tell a clerk's mistake from a database error.
    QString refusal;

    // Amounts with two decimals, to the right; a rate with more decimals keeps them, so that the
    // clerk sees the rate the value was computed with.
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the rate and the value columns are right-aligned; every other column keeps the base
        // model's alignment.
        if (role == Qt::TextAlignmentRole && isMoney(index.column()))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        const QVariant v = DbTableModel::data(index, role);
        if (role == Qt::DisplayRole && !v.isNull() && isMoney(index.column())) {
            const QString two = formatMoney(v.toDouble());
            // When the two-decimal text reads back as the same number, it is shown; otherwise the
            // rate is shown to 15 significant digits. A rate of 12.5 shows as the formatted
            // two-decimal text, while a rate with a third decimal keeps it.
            return two.toDouble() == v.toDouble() ? two : QString::number(v.toDouble(), 'g', 15);
        }
        return v;
    }

    // The month and the value are the program's: the month is the working one, the value the
    // database's.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const QString name = record().fieldName(index.column());
        // The month is set by primeInsert, and the value is computed by the database, so neither
        // column can be edited in the grid.
        if (name == u"GGGGMM" || name == u"STOINOST_MANIPULACII")
            return DbTableModel::flags(index) & ~Qt::ItemIsEditable;
        return DbTableModel::flags(index);
    }

protected:
    // The insert goes through store, so the stored row gets the operation's current rate and the
    // person's company, not what the grid holds.
    bool insertRowIntoTable(const QSqlRecord& values) override { return store(values); }
    // The row's whole record is sent, not just the changed values, because store rebuilds a
    // complete entry from it.
    bool updateRowInTable(int row, const QSqlRecord&) override { return store(record(row)); }
    bool deleteRowFromTable(int row) override {
        refusal.clear();
        QString error;
        if (deleteEntry(database(), record(row).value(QStringLiteral("AUTONUM")).toInt(), &error))
            return true;
        // The error is put on the model so that the navigator and refused() can see the message.
        setLastError(QSqlError(error, {}, QSqlError::StatementError));
        return false;
    }

private:
    bool isMoney(int column) const {
        const QString name = record().fieldName(column);
        return name == u"RAZCENKA" || name == u"STOINOST_MANIPULACII";
    }

    // Converts the grid row into a PieceEntry. An empty count or rate stays unset, so entryRefusal
    // reports a missing count instead of treating it as 0.
    bool store(const QSqlRecord& r) {
        PieceEntry e;
        e.autonum = r.value(QStringLiteral("AUTONUM")).toInt();
        e.numFirma = r.value(QStringLiteral("NUM_FIRMA")).toInt();
        e.ggggmm = r.value(QStringLiteral("GGGGMM")).toString();
        e.den = r.value(QStringLiteral("GGGGMM_DEN")).toInt();
        e.shifyr = r.value(QStringLiteral("SHIFYR")).toInt();
        e.numManipulacia = r.value(QStringLiteral("NUM_MANIPULACIA")).toInt();
        const QVariant broi = r.value(QStringLiteral("BROI_MANIPULACII"));
        if (!broi.isNull())
            e.broi = broi.toInt();
        const QVariant rate = r.value(QStringLiteral("RAZCENKA"));
        if (!rate.isNull())
            e.razcenka = rate.toDouble();
        const PieceSaveResult result = saveEntry(database(), e);
        // A database failure leaves refusal empty while the model still gets the error; refused()
        // depends on this difference.
        refusal = result.refused ? result.message : QString();
        if (!result.ok)
            setLastError(QSqlError(result.message, {}, QSqlError::StatementError));
        return result.ok;
    }
};

} // namespace kolv::documents

using kolv::documents::PieceworkModel;

TPieceworkPage::TPieceworkPage(kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), today([] { return QDate::currentDate(); }), messages_(messages) {
    setObjectName(QStringLiteral("TabSheetZarabotki"));
    auto* layout = new QVBoxLayout(this);

    DBNavVedManip = new DbGridNavigator(this);
    DBNavVedManip->setObjectName(QStringLiteral("DBNavVedManip"));
    DBNavVedManip->setMessages(messages_);
    DBNavVedManip->setVisibleButtons(DbGridNavigator::Prior | DbGridNavigator::Next |
                                     DbGridNavigator::Insert | DbGridNavigator::Delete |
                                     DbGridNavigator::Edit | DbGridNavigator::Post | DbGridNavigator::Cancel);
    DBGridVedManip = DBNavVedManip->view();
    DBGridVedManip->setObjectName(QStringLiteral("DBGridVedManip"));
    layout->addWidget(DBNavVedManip, 3);
    // After a successful apply, both totals are recomputed. A failed apply goes to refused(),
    // which handles warning and reload.
    connect(DBNavVedManip, &DbGridNavigator::applied, this, &TPieceworkPage::entriesChanged);
    connect(DBNavVedManip, &DbGridNavigator::refused, this, &TPieceworkPage::refused);

    auto* monthRow = new QHBoxLayout;
    BtnRefresh = new QToolButton(this);
    BtnRefresh->setObjectName(QStringLiteral("nbRefresh"));
    BtnRefresh->setText(QStringLiteral("Обнови"));
    BtnRefresh->setToolTip(QStringLiteral("Прочитане отново"));
    connect(BtnRefresh, &QToolButton::clicked, this, [this] {
        // Before the first setContext there is no model, so only the two totals are refreshed.
        if (model_)
            DBNavVedManip->reload();
        showMonthTotal();
        loadYear();
    });
    monthRow->addWidget(BtnRefresh);
    monthRow->addStretch(1);
    monthRow->addWidget(new QLabel(QStringLiteral("Общо за месеца -"), this));
    LbSumStoinost = new QLabel(this);
    LbSumStoinost->setObjectName(QStringLiteral("LbSumStoinost"));
    LbSumStoinost->setMinimumWidth(90);
    LbSumStoinost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    monthRow->addWidget(LbSumStoinost);
    layout->addLayout(monthRow);

    auto* box = new QGroupBox(QStringLiteral("Информация по месеци "), this);
    box->setObjectName(QStringLiteral("GroupBoxZarabMeseci"));
    auto* bl = new QVBoxLayout(box);
    year_ = new QStandardItemModel(this);
    DBGridViewVedZarab = new QTableView(box);
    DBGridViewVedZarab->setObjectName(QStringLiteral("DBGridViewVedZarab"));
    DBGridViewVedZarab->setModel(year_);
    // The year table only displays; loadYear fills it from a query.
    DBGridViewVedZarab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridViewVedZarab->verticalHeader()->hide();
    bl->addWidget(DBGridViewVedZarab);
    auto* yearRow = new QHBoxLayout;
    yearRow->addStretch(1);
    yearRow->addWidget(new QLabel(QStringLiteral("Общо за годината -"), box));
    LbSumZarabGod = new QLabel(box);
    LbSumZarabGod->setObjectName(QStringLiteral("LbSumZarabGod"));
    LbSumZarabGod->setMinimumWidth(90);
    LbSumZarabGod->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    yearRow->addWidget(LbSumZarabGod);
    bl->addLayout(yearRow);
    layout->addWidget(box, 2);
    // The page starts empty and disabled until setContext gives it a person.
    clear();
}

void TPieceworkPage::setContext(QSqlDatabase db, int firm, const QString& ggggmm, int shifyr) {
    // The model is built on the first call and rebuilt only when the database connection changes;
    // otherwise it is kept and just filtered again.
    if (!model_ || db_.connectionName() != db.connectionName()) {
        // The navigator is detached before the old model is deleted so that it never holds a
        // deleted model.
        DBNavVedManip->setModel(nullptr);
        delete model_;
        db_ = db;
        model_ = new PieceworkModel(this, db);
        model_->setObjectName(QStringLiteral("SmpVedManip"));
        model_->setTable(QStringLiteral("VEDOMOST_MANIPULACII"));
        model_->setSort(model_->fieldIndex(QStringLiteral("GGGGMM_DEN")), Qt::AscendingOrder);
        // A new row is prefilled from the members at the moment of insertion, so it always gets
        // the latest context: company, person, month and the proposed day.
        connect(model_, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& r) {
            const auto put = [&r](const char* field, const QVariant& v) {
                r.setValue(QLatin1String(field), v);
                // Marking each field as generated makes sure the prefilled values are part of the
                // record handed to store.
                r.setGenerated(QLatin1String(field), true);
            };
            put("NUM_FIRMA", firm_);
            put("SHIFYR", shifyr_);
            put("GGGGMM", ggggmm_);
            put("GGGGMM_DEN", kolv::documents::proposedDay(ggggmm_, today()));
        });
        DBNavVedManip->setModel(model_);
        QTableView* v = DBGridVedManip;
        for (const char* hidden : {"AUTONUM", "NUM_FIRMA", "SHIFYR"})
            v->setColumnHidden(model_->fieldIndex(QLatin1String(hidden)), true);
        model_->setHeaderData(model_->fieldIndex(QStringLiteral("GGGGMM")), Qt::Horizontal,
                              QStringLiteral("Ггггмм"));
        kolv::ui::applyColumnTitles(model_);
        v->horizontalHeader()->setStretchLastSection(true);
    }
    // Unsaved edits are posted before the context changes. They carry their own person and month,
    // so they are stored under those and not under the new ones.
    if (DBNavVedManip->hasPendingChanges())
        DBNavVedManip->post();
    firm_ = firm;
    ggggmm_ = ggggmm;
    shifyr_ = shifyr;
    // The operations are read each time: the code-table window may have changed them.
    QList<QPair<int, QString>> ops;
    QString error;
    // readOperations empties the list first, so on failure the lookup is set to an empty list
    // after the error is shown.
    if (!kolv::documents::readOperations(db, firm, &ops, &error))
        messages_->error(error);
    DBNavVedManip->setLookup(QStringLiteral("NUM_MANIPULACIA"), ops);
    // Binding the person and month as values keeps them out of the statement text.
    model_->setBoundFilter(QStringLiteral("SHIFYR = :SHIFYR and GGGGMM = :GGGGMM"),
                           {{QStringLiteral("SHIFYR"), shifyr}, {QStringLiteral("GGGGMM"), ggggmm}});
    if (!DBNavVedManip->reload())
        messages_->error(model_->lastError().text());
    kolv::ui::fitColumns(DBGridVedManip);
    // With no person (shifyr 0), the grid and refresh stay disabled while the empty result is
    // shown.
    DBNavVedManip->setEnabled(shifyr > 0);
    BtnRefresh->setEnabled(shifyr > 0);
    showMonthTotal();
    loadYear();
}

void TPieceworkPage::clear() {
    shifyr_ = 0;
    if (model_) {
        // Pending edits are discarded here, unlike in setContext, because they belong to a person
        // who is being left.
        DBNavVedManip->cancel();
        // The model is reselected with SHIFYR bound to 0, the same value setContext receives when
        // there is no person.
        model_->setBoundFilter(QStringLiteral("SHIFYR = :SHIFYR"), {{QStringLiteral("SHIFYR"), 0}});
        model_->select();
    }
    DBNavVedManip->setEnabled(false);
    BtnRefresh->setEnabled(false);
    year_->clear();
    LbSumStoinost->clear();
    LbSumZarabGod->clear();
}

// A refusal of the store is the clerk's to mend: the row stays as typed. A database error is
// shown and the entries read again.
void TPieceworkPage::refused(const QSqlError& error) {
    // The typed row is left untouched so the clerk can correct it after the warning.
    if (!model_->refusal.isEmpty()) {
        messages_->warn(model_->refusal);
        return;
    }
    messages_->error(error.text());
    // After a database error, the rows are read again so the grid shows what is actually stored.
    DBNavVedManip->reload();
    showMonthTotal();
}

void TPieceworkPage::entriesChanged() {
    showMonthTotal();
    loadYear();
}

// The month's total of the entries shown; empty when there are none.
void TPieceworkPage::showMonthTotal() {
    // The list stays empty when there is no model or no rows, so the label is cleared instead of
    // showing a zero.
    QVariantList values;
    if (model_) {
        const int c = model_->fieldIndex(QStringLiteral("STOINOST_MANIPULACII"));
        for (int r = 0; r < model_->rowCount(); ++r)
            values.append(model_->data(model_->index(r, c), Qt::EditRole));
    }
    LbSumStoinost->setText(values.isEmpty() ? QString()
                                            : kolv::formatStotinki(kolv::documents::sumStotinki(values)));
}

void TPieceworkPage::loadYear() {
    year_->clear();
    LbSumZarabGod->clear();
    // With no person or an invalid working month, the table and the year's total stay empty.
    if (shifyr_ <= 0 || !kolv::isValidMonthKey(ggggmm_))
        return;
    kolv::xlsx::Table t;
    QString error;
    // The year is the first four characters of the working month; "202409" gives 2024.
    if (!kolv::documents::loadYearEarnings(db_, shifyr_, ggggmm_.left(4).toInt(), &t, &error)) {
        messages_->error(error);
        return;
    }
    QStringList heads;
    for (const kolv::xlsx::Column& c : t.columns)
        heads << kolv::xlsx::heading(c);
    year_->setHorizontalHeaderLabels(heads);
    for (const QVariantList& row : t.rows) {
        QList<QStandardItem*> items;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant v = row.at(c);
            // Empty cells stay blank, money columns are formatted to two decimals, and other
            // columns show their text.
            auto* item = new QStandardItem(v.isNull() ? QString()
                                           : t.columns.at(c).kind == kolv::xlsx::CellKind::Money
                                               ? kolv::formatMoney(v.toDouble())
                                               : v.toString());
            if (t.columns.at(c).kind == kolv::xlsx::CellKind::Money)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        year_->appendRow(items);
    }
    kolv::ui::fitColumns(DBGridViewVedZarab);
    // The year's total is shown only when the year has rows, summed in stotinki from the monthly
    // earnings column.
    if (!t.rows.isEmpty())
        LbSumZarabGod->setText(kolv::formatStotinki(kolv::documents::sumStotinki(
            kolv::documents::columnValues(t, QStringLiteral("ZARABOTKA_MESEC")))));
}
