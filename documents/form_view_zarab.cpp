/*
 * Shows a firm's earnings for a chosen span of months and departments as a read-only grid, with
 * the firm total below it and an export to a spreadsheet. openFor fills the four choosers from the
 * month list and the firm's department list, and leaves each chooser without a selection. A pick
 * in any chooser calls load, which does nothing until all four have one. load asks
 * loadFirmEarnings for the rows into table_, and showRows rebuilds the grid and the total from
 * table_. The export writes the same table_, so it matches what the grid shows.
 */
#include "documents/form_view_zarab.h"

#include "core/messages.h"
#include "core/money.h"
#include "documents/piecework_store.h"
#include "payments/bank_store.h"
#include "personnel/code_lists.h"
#include "ui/export_action.h"
#include "ui/grid_format.h"
#include "ui/window_fit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kolv::documents {

namespace {
// Sets the object name and hands back the same widget, so a widget can be made and named in one
// expression.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

TFormViewZarab::TFormViewZarab(kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("FormViewZarab"));
    setWindowTitle(QStringLiteral("Заработки по манипулации !"));
    auto* root = new QVBoxLayout(this);
    auto* choosers = new QGridLayout;
    // Each chooser calls load on activated. Qt emits that signal only for a user's choice, so
    // filling or resetting the lists in openFor starts no load.
    auto combo = [this](const char* name) {
        auto* c = named(new QComboBox(this), name);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(18);
        connect(c, &QComboBox::activated, this, &TFormViewZarab::load);
        return c;
    };
    DBLkpCmbMesOt = combo("DBLkpCmbMesOt");
    DBLkpCmbMesDo = combo("DBLkpCmbMesDo");
    DBLkpCmbCehOt = combo("DBLkpCmbCehOt");
    DBLkpCmbCehDo = combo("DBLkpCmbCehDo");
    choosers->addWidget(new QLabel(QStringLiteral("От месец"), this), 0, 0);
    choosers->addWidget(DBLkpCmbMesOt, 0, 1);
    choosers->addWidget(new QLabel(QStringLiteral("До месец"), this), 0, 2);
    choosers->addWidget(DBLkpCmbMesDo, 0, 3);
    choosers->addWidget(new QLabel(QStringLiteral("От цех"), this), 1, 0);
    choosers->addWidget(DBLkpCmbCehOt, 1, 1);
    choosers->addWidget(new QLabel(QStringLiteral("До цех"), this), 1, 2);
    choosers->addWidget(DBLkpCmbCehDo, 1, 3);
    choosers->setColumnStretch(4, 1);
    root->addLayout(choosers);

    model_ = new QStandardItemModel(this);
    DBGridViewZarab = named(new QTableView(this), "DBGridViewZarab");
    DBGridViewZarab->setModel(model_);
    DBGridViewZarab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridViewZarab->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridViewZarab->verticalHeader()->hide();
    DBGridViewZarab->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(DBGridViewZarab, 1);

    auto* bottom = new QHBoxLayout;
    BitBtnExcel = named(new QPushButton(QStringLiteral(" Изход към  Excel"), this), "BitBtnExcel");
    BitBtnIzhod = named(new QPushButton(QStringLiteral("Изход"), this), "BitBtnIzhod");
    connect(BitBtnExcel, &QPushButton::clicked, this, &TFormViewZarab::exportRows);
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(BitBtnExcel);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Общо за фирмата :"), this));
    LbSumZarabFirma = named(new QLabel(this), "LbSumZarabFirma");
    LbSumZarabFirma->setMinimumWidth(110);
    LbSumZarabFirma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(LbSumZarabFirma);
    bottom->addSpacing(20);
    bottom->addWidget(BitBtnIzhod);
    root->addLayout(bottom);

    kolv::ui::resizeToScreen(this, QSize(980, 620));
    kolv::ui::keepOnScreen(this);
}

bool TFormViewZarab::openFor(const QSqlDatabase& db, int numFirma) {
    db_ = db;
    numFirma_ = numFirma;
    // Drops the rows of an earlier opening so the grid starts empty.
    table_ = {};
    QString error;
    QList<kolv::payments::MonthChoice> months;
    bool ok = kolv::payments::loadMonths(db, &months, &error);
    for (QComboBox* c : {DBLkpCmbMesOt, DBLkpCmbMesDo}) {
        c->clear();
        for (const auto& m : months)
            c->addItem(m.godMesIme, m.ggggmm);
        // No selection here, so load waits until the user picks a month in both choosers.
        c->setCurrentIndex(-1);
    }
    QList<kolv::CodeName> departments;
    // The department list loads even when the months failed, because the call comes before && ok;
    // openFor still returns false if either load failed.
    ok = kolv::loadCodeList(db, kolv::CodeList::Departments, &departments, &error, numFirma) && ok;
    for (QComboBox* c : {DBLkpCmbCehOt, DBLkpCmbCehDo}) {
        c->clear();
        for (const kolv::CodeName& d : departments)
            c->addItem(QString::number(d.code) + u' ' + d.name, d.code);
        c->setCurrentIndex(-1);
    }
    // Shows the grid with headings only and a blank total until a load fills table_.
    showRows();
    if (!ok)
        messages_->error(error);
    return ok;
}

void TFormViewZarab::load() {
    // A chooser without a selection stops the load, so no query runs on a partly chosen range.
    for (QComboBox* c : {DBLkpCmbMesOt, DBLkpCmbMesDo, DBLkpCmbCehOt, DBLkpCmbCehDo})
        if (c->currentIndex() < 0)
            return;
    EarningsSelection s;
    s.firm = numFirma_;
    s.from = DBLkpCmbMesOt->currentData().toString();
    s.to = DBLkpCmbMesDo->currentData().toString();
    s.cehFrom = DBLkpCmbCehOt->currentData().toInt();
    s.cehTo = DBLkpCmbCehDo->currentData().toInt();
    QString error;
    if (!loadFirmEarnings(db_, s, &table_, &error)) {
        // On failure the table is emptied, so the grid and the total don't keep rows from the
        // previous choice.
        table_ = {};
        messages_->error(error);
    }
    showRows();
}

void TFormViewZarab::showRows() {
    // clear() also drops the headings, so they are set again on every call.
    model_->clear();
    QStringList heads;
    for (const kolv::xlsx::Column& c : firmEarningsColumns())
        heads << kolv::xlsx::heading(c);
    model_->setHorizontalHeaderLabels(heads);
    for (const QVariantList& row : std::as_const(table_.rows)) {
        QList<QStandardItem*> items;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant v = row.at(c);
            // The kind comes from the columns the load returned, matched by cell position. Money
            // cells get formatMoney and right alignment, and null cells show blank.
            const bool money = table_.columns.at(c).kind == kolv::xlsx::CellKind::Money;
            auto* item = new QStandardItem(v.isNull() ? QString()
                                           : money    ? formatMoney(v.toDouble())
                                                      : v.toString());
            if (money)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        model_->appendRow(items);
    }
    kolv::ui::fitColumns(DBGridViewZarab);
    // Blank when there are no rows; otherwise the ZARABOTKA_MESEC column is summed through
    // sumStotinki and shown with formatStotinki.
    LbSumZarabFirma->setText(
        table_.isEmpty()
            ? QString()
            : formatStotinki(sumStotinki(columnValues(table_, QStringLiteral("ZARABOTKA_MESEC")))));
}

void TFormViewZarab::exportRows() {
    // The last text is passed as the message for when there is nothing to export.
    kolv::ui::exportToSpreadsheet(this, messages_, QStringLiteral("Заработки"), table_,
                                  QStringLiteral(" Липсват данни за извеждане ?!"));
}

} // namespace kolv::documents
