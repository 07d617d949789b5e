/*
 * Builds the person's annual-tax page and the УП-2 page. TAnnualTaxPage::load reads the stored
 * result of the month into four edits and lists the year's other-employer rows. It also recomputes
 * the working row through reconcileAnnualTax. Hand edits mark the page as edited and refresh the
 * words and the withhold/refund split. "Запис" stores the edits, reloads the page and emits
 * resultSaved. Adding or deleting an other-employer row refreshes both grids, since that income
 * changes the reconciliation. TUp2Page shows a leaver's insured periods as plain text.
 */
#include "payroll/annual_tax_page.h"

#include "core/messages.h"
#include "core/money.h"
#include "payments/amount_words.h"
#include "payroll/annual_tax_store.h"
#include "payroll/certificate_store.h"
#include "ui/grid_format.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace kolv::payroll;

namespace {

// A right-aligned, narrow edit named after its field, used for every amount input on the page.
QLineEdit* moneyEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(110);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* shown(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// "0.00" of a stored amount; empty for none.
QString amountText(const QVariant& v) {
    return v.isNull() ? QString() : kolv::formatMoney(v.toDouble());
}

// A read-only grid with single whole-row selection. deleteOtherEmployer relies on this because it
// reads the current row.
QTableView* table(QWidget* parent, const char* name, QStandardItemModel* model) {
    auto* t = new QTableView(parent);
    t->setObjectName(QLatin1String(name));
    t->setModel(model);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->setItemDelegate(new kolv::ui::GridDelegate(t));
    return t;
}

// These names serve three purposes: the query columns read in showOthers, the grid header keys,
// and the columns matched when deleting a row. Their order is the grid's column order.
const QStringList& otherColumns() {
    static const QStringList columns = {"IME_FIRMA", "BULSTAT",        "OBLAG_DOHOD", "SUM_PENS_OZM_BEZR_L",
                                        "SUM_ZOV_L", "SUM_DZPO_UPF_L", "DANYK_FL"};
    return columns;
}

// Resets the column count to the list size before setting each title, so a model can be given new
// headers after a clear.
void setHeaders(QStandardItemModel* m, const QStringList& columns) {
    m->setColumnCount(int(columns.size()));
    for (int i = 0; i < columns.size(); ++i)
        m->setHeaderData(i, Qt::Horizontal, kolv::ui::columnTitle(columns.at(i)));
}

} // namespace

TAnnualTaxPage::TAnnualTaxPage(kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), messages_(messages) {
    setObjectName(QStringLiteral("TAnnualTaxPage"));
    auto* v = new QVBoxLayout(this);

    // The person's result of the working month.
    auto* res = new QGroupBox(QStringLiteral("Изчислен годишен данък за месеца"), this);
    res->setObjectName(QStringLiteral("GrBxGodDanyk"));
    auto* rl = new QHBoxLayout(res);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    DBEditGodDanyk = moneyEdit(res, "DBEditGodDanyk");
    DBEditGodDanykKorekcia = moneyEdit(res, "DBEditGodDanykKorekcia");
    DBEditOblekInvalid = moneyEdit(res, "DBEditOblekInvalid");
    DBEditOblekDeca = moneyEdit(res, "DBEditOblekDeca");
    f1->addRow(QStringLiteral("Годишен данък"), DBEditGodDanyk);
    f1->addRow(QStringLiteral("Корекция"), DBEditGodDanykKorekcia);
    f2->addRow(QStringLiteral("Облекчение инвалид"), DBEditOblekInvalid);
    f2->addRow(QStringLiteral("Облекчение деца"), DBEditOblekDeca);
    LbDanykKorekUdr = shown(res, "LbDanykKorekUdr");
    LbDanykKorekVyzst = shown(res, "LbDanykKorekVyzst");
    f1->addRow(QStringLiteral("За удържане"), LbDanykKorekUdr);
    f2->addRow(QStringLiteral("За възстановяване"), LbDanykKorekVyzst);
    rl->addLayout(f1);
    rl->addLayout(f2);
    auto* rb = new QVBoxLayout;
    BitBtnGodDan = new QPushButton(QStringLiteral("Запис"), res);
    BitBtnGodDan->setObjectName(QStringLiteral("BitBtnGodDan"));
    rb->addWidget(BitBtnGodDan);
    rb->addStretch(1);
    rl->addLayout(rb);
    rl->addStretch(1);
    v->addWidget(res);
    LbGodDanykTXT = shown(this, "LbGodDanykTXT");
    LbGodDanykTXT->setWordWrap(true);
    v->addWidget(LbGodDanykTXT);
    // textEdited fires only on user typing, not on setText, so filling the edits in load does not
    // mark the page as edited.
    for (QLineEdit* e : {DBEditGodDanyk, DBEditGodDanykKorekcia, DBEditOblekInvalid, DBEditOblekDeca})
        connect(e, &QLineEdit::textEdited, this, [this] {
            editing_ = true;
            updateComputed();
        });
    connect(BitBtnGodDan, &QPushButton::clicked, this, &TAnnualTaxPage::saveResult);

    // The working row of the year as the reconciliation sees it now.
    auto* temp = new QGroupBox(QStringLiteral("Данни за годината (ведомости и други работодатели)"), this);
    auto* tl = new QVBoxLayout(temp);
    tempModel_ = new QStandardItemModel(this);
    DBGridTemp = table(temp, "DBGridTemp", tempModel_);
    DBGridTemp->setMaximumHeight(62);
    tl->addWidget(DBGridTemp);
    LbDanykFlTXT = shown(temp, "LbDanykFlTXT");
    tl->addWidget(LbDanykFlTXT);
    v->addWidget(temp);

    // The other employers of the year.
    auto* dr = new QGroupBox(QStringLiteral("Доходи от други работодатели през годината"), this);
    auto* dl = new QVBoxLayout(dr);
    othersModel_ = new QStandardItemModel(this);
    setHeaders(othersModel_, otherColumns());
    DBGridDrugRabotod = table(dr, "DBGridDrugRabotod", othersModel_);
    dl->addWidget(DBGridDrugRabotod, 1);
    auto* add = new QHBoxLayout;
    EdDrImeFirma = new QLineEdit(dr);
    EdDrImeFirma->setObjectName(QStringLiteral("EdDrImeFirma"));
    EdDrImeFirma->setPlaceholderText(QStringLiteral("Работодател"));
    EdDrImeFirma->setMaxLength(45);
    EdDrBulstat = new QLineEdit(dr);
    EdDrBulstat->setObjectName(QStringLiteral("EdDrBulstat"));
    EdDrBulstat->setPlaceholderText(QStringLiteral("БУЛСТАТ"));
    EdDrBulstat->setMaxLength(14);
    EdDrBulstat->setMaximumWidth(110);
    add->addWidget(EdDrImeFirma, 2);
    add->addWidget(EdDrBulstat);
    // AMOUNTS and NAMES are parallel arrays walked with the shared index I, so an entry added to
    // one needs its pair in the other.
    const std::pair<QLineEdit**, const char*> amounts[] = {{&EdDrOblag, "Облаг. доход"},
                                                           {&EdDrPens, "ДОО, безраб."},
                                                           {&EdDrZov, "Здравни"},
                                                           {&EdDrDzpo, "УПФ"},
                                                           {&EdDrDanyk, "Данък"}};
    const char* names[] = {"EdDrOblag", "EdDrPens", "EdDrZov", "EdDrDzpo", "EdDrDanyk"};
    int i = 0;
    for (const auto& [edit, hint] : amounts) {
        *edit = moneyEdit(dr, names[i++]);
        (*edit)->setPlaceholderText(QString::fromUtf8(hint));
        (*edit)->setMaximumWidth(95);
        add->addWidget(*edit);
    }
    BitBtnDrAdd = new QPushButton(QStringLiteral("Добави"), dr);
    BitBtnDrAdd->setObjectName(QStringLiteral("BitBtnDrAdd"));
    BitBtnDrDel = new QPushButton(QStringLiteral("Изтрий"), dr);
    BitBtnDrDel->setObjectName(QStringLiteral("BitBtnDrDel"));
    add->addWidget(BitBtnDrAdd);
    add->addWidget(BitBtnDrDel);
    dl->addLayout(add);
    v->addWidget(dr, 1);
    connect(BitBtnDrAdd, &QPushButton::clicked, this, &TAnnualTaxPage::addOtherEmployer);
    connect(BitBtnDrDel, &QPushButton::clicked, this, &TAnnualTaxPage::deleteOtherEmployer);
    // Starts the page blank with every action disabled until load is given a person.
    clear();
}

// Resets the person to 0, which makes saveResult, addOtherEmployer and deleteOtherEmployer return
// early until the next load.
void TAnnualTaxPage::clear() {
    shifyr_ = 0;
    editing_ = false;
    loading_ = true;
    for (QLineEdit* e : {DBEditGodDanyk, DBEditGodDanykKorekcia, DBEditOblekInvalid, DBEditOblekDeca}) {
        e->clear();
        e->setEnabled(false);
    }
    loading_ = false;
    LbGodDanykTXT->clear();
    LbDanykKorekUdr->clear();
    LbDanykKorekVyzst->clear();
    LbDanykFlTXT->clear();
    tempModel_->setRowCount(0);
    othersModel_->setRowCount(0);
    BitBtnGodDan->setEnabled(false);
    BitBtnDrAdd->setEnabled(false);
    BitBtnDrDel->setEnabled(false);
}

// Clears first so nothing of the previous person survives. SHIFYR <= 0 leaves the page blank and
// disabled. The result edits and "Запис" are enabled only when the month has a stored row and
// MONTHOPEN is true. The other-employer buttons are enabled for any person.
void TAnnualTaxPage::load(QSqlDatabase db, int firm, int shifyr, const QString& ggggmm, bool monthOpen) {
    clear();
    db_ = db;
    firm_ = firm;
    shifyr_ = shifyr;
    ggggmm_ = ggggmm;
    if (shifyr <= 0)
        return;
    QSqlQuery q(db);
    QString error;
    if (!execAnnualRows(q, firm, ggggmm, shifyr, &error)) {
        messages_->error(error);
        return;
    }
    const bool has = q.next();
    loading_ = true;
    const std::pair<QLineEdit*, const char*> fields[] = {{DBEditGodDanyk, "GOD_DANYK"},
                                                         {DBEditGodDanykKorekcia, "GOD_DANYK_KOREKCIA"},
                                                         {DBEditOblekInvalid, "OBLEK_INVALID"},
                                                         {DBEditOblekDeca, "OBLEK_DECA"}};
    for (const auto& [e, column] : fields) {
        // Without a stored row the edits stay empty, so updateComputed below clears the words and
        // the split.
        e->setText(has ? amountText(q.value(QLatin1String(column))) : QString());
        e->setEnabled(has && monthOpen);
    }
    loading_ = false;
    BitBtnGodDan->setEnabled(has && monthOpen);
    BitBtnDrAdd->setEnabled(true);
    BitBtnDrDel->setEnabled(true);
    updateComputed();
    showOthers();
    showWorkingRow();
}

// The amount in words and the correction split, from the fields as they stand.
void TAnnualTaxPage::updateComputed() {
    const double god = DBEditGodDanyk->text().toDouble();
    LbGodDanykTXT->setText(DBEditGodDanyk->text().isEmpty() ? QString() : kolv::payments::amountInWords(god));
    if (DBEditGodDanykKorekcia->text().isEmpty()) {
        LbDanykKorekUdr->clear();
        LbDanykKorekVyzst->clear();
        return;
    }
    // Converted to stotinki before the split: "-12.50" → -1250 → withhold 0.00, refund 12.50.
    const qint64 k = kolv::toStotinki(DBEditGodDanykKorekcia->text().toDouble());
    LbDanykKorekUdr->setText(kolv::formatStotinki(korekUdr(k)));
    LbDanykKorekVyzst->setText(kolv::formatStotinki(korekVyzst(k)));
}

void TAnnualTaxPage::saveResult() {
    if (shifyr_ <= 0) {
        messages_->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    // Returns silently when nothing was typed since the last load, so an unchanged result is never
    // rewritten.
    if (!editing_)
        return;
    // The trimmed texts are passed unconverted; setAnnualTax decides how to store them.
    const QVariantMap values{{QStringLiteral("GOD_DANYK"), DBEditGodDanyk->text().trimmed()},
                             {QStringLiteral("GOD_DANYK_KOREKCIA"), DBEditGodDanykKorekcia->text().trimmed()},
                             {QStringLiteral("OBLEK_INVALID"), DBEditOblekInvalid->text().trimmed()},
                             {QStringLiteral("OBLEK_DECA"), DBEditOblekDeca->text().trimmed()}};
    QString error;
    if (!setAnnualTax(db_, shifyr_, ggggmm_, values, &error)) {
        messages_->error(error);
        return;
    }
    editing_ = false;
    // The reload passes MONTHOPEN as true, since the edits could only be changed while enabled for
    // an open month. It also clears the edited flag.
    load(db_, firm_, shifyr_, ggggmm_, true);
    emit resultSaved();
    messages_->inform(handEditDoneText());
}

void TAnnualTaxPage::showOthers() {
    othersModel_->setRowCount(0);
    QSqlQuery q(db_);
    QString error;
    // The year is the first four characters of GGGGMM, e.g. "202403" → 2024.
    if (!execOtherIncome(q, shifyr_, ggggmm_.left(4).toInt(), &error)) {
        messages_->error(error);
        return;
    }
    while (q.next()) {
        QList<QStandardItem*> row;
        for (const QString& c : otherColumns()) {
            const QVariant v = q.value(c);
            // Double columns are shown as money. The raw value goes to Qt::UserRole, so a delete
            // matches the stored value and not its formatted text.
            auto* item = new QStandardItem(v.typeId() == QMetaType::Double ? amountText(v) : v.toString());
            item->setData(v, Qt::UserRole);
            if (v.typeId() == QMetaType::Double)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << item;
        }
        othersModel_->appendRow(row);
    }
    kolv::ui::formatGrid(DBGridDrugRabotod);
}

void TAnnualTaxPage::showWorkingRow() {
    // QStandardItemModel::clear also drops the headers, so they are set again below on every
    // refresh.
    tempModel_->clear();
    QHash<int, AnnualPersonInput> inputs;
    QString error;
    const int year = ggggmm_.left(4).toInt();
    // Reads only this person's inputs for the year. A person absent from INPUTS is reconciled from
    // a default-constructed entry taken by QHash::value.
    if (!loadAnnualInputs(db_, firm_, year, {shifyr_}, &inputs, &error)) {
        messages_->error(error);
        return;
    }
    const AnnualResult r = reconcileAnnualTax(inputs.value(shifyr_).input);
    const QVariantMap w = workingRowColumns(shifyr_, year, r);
    const QStringList columns = {"OBLAG_DOHOD",     "SUM_PENS_OZM_BEZR_L", "SUM_ZOV_L",
                                 "SUM_DZPO_UPF_L",  "DAN_OSNOVA",          "DANYK_FL",
                                 "DAN_OSNOVA_OBLEK"};
    setHeaders(tempModel_, columns);
    // The last column gets a page-specific title in place of the one from columnTitle.
    tempModel_->setHeaderData(int(columns.size()) - 1, Qt::Horizontal, QStringLiteral("Основа след облекч."));
    QList<QStandardItem*> row;
    for (const QString& c : columns) {
        auto* item = new QStandardItem(amountText(w.value(c)));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row << item;
    }
    tempModel_->appendRow(row);
    kolv::ui::formatGrid(DBGridTemp);
    // danykFl is held in stotinki, so it is divided by 100 before being written in words.
    LbDanykFlTXT->setText(QStringLiteral("Удържан данък: ") +
                          kolv::payments::amountInWords(double(r.total.danykFl) / 100.0));
}

void TAnnualTaxPage::addOtherEmployer() {
    if (shifyr_ <= 0)
        return;
    QVariantMap values{{QStringLiteral("IME_FIRMA"), EdDrImeFirma->text().trimmed()},
                       {QStringLiteral("BULSTAT"), EdDrBulstat->text().trimmed()}};
    const std::pair<QLineEdit*, const char*> amounts[] = {{EdDrOblag, "OBLAG_DOHOD"},
                                                          {EdDrPens, "SUM_PENS_OZM_BEZR_L"},
                                                          {EdDrZov, "SUM_ZOV_L"},
                                                          {EdDrDzpo, "SUM_DZPO_UPF_L"},
                                                          {EdDrDanyk, "DANYK_FL"}};
    // An empty amount field is sent as "0", so only the two text fields can go through empty.
    for (const auto& [e, column] : amounts)
        values.insert(QLatin1String(column),
                      e->text().trimmed().isEmpty() ? QStringLiteral("0") : e->text().trimmed());
    QString error;
    if (!addOtherIncome(db_, shifyr_, ggggmm_.left(4).toInt(), values, &error)) {
        messages_->error(error);
        return;
    }
    // The inputs are cleared only after a successful add, so a rejected entry stays in place for
    // correction.
    for (QLineEdit* e : {EdDrImeFirma, EdDrBulstat, EdDrOblag, EdDrPens, EdDrZov, EdDrDzpo, EdDrDanyk})
        e->clear();
    showOthers();
    showWorkingRow();
}

void TAnnualTaxPage::deleteOtherEmployer() {
    const QModelIndex cur = DBGridDrugRabotod->currentIndex();
    if (shifyr_ <= 0 || !cur.isValid())
        return;
    if (!messages_->ask(QStringLiteral("  Изтриване на реда на другия работодател ?")))
        return;
    // The match is built from each cell's raw value. Null cells are left out, so those columns do
    // not restrict the delete.
    QVariantMap match;
    for (int c = 0; c < otherColumns().size(); ++c) {
        const QVariant v = othersModel_->item(cur.row(), c)->data(Qt::UserRole);
        if (!v.isNull())
            match.insert(otherColumns().at(c), v);
    }
    int n = 0;
    QString error;
    // Both grids are refreshed even after a failed delete, so they show what is stored.
    if (!deleteOtherIncome(db_, shifyr_, ggggmm_.left(4).toInt(), match, &n, &error))
        messages_->error(error);
    showOthers();
    showWorkingRow();
}

TUp2Page::TUp2Page(kolv::Messages* messages, QWidget* parent) : QWidget(parent), messages_(messages) {
    setObjectName(QStringLiteral("TUp2Page"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Осигурителни периоди за УП - 2"), this));
    BitBtnUP2 = new QPushButton(QStringLiteral("Зареждане"), this);
    BitBtnUP2->setObjectName(QStringLiteral("BitBtnUP2"));
    BitBtnUP2->setEnabled(false);
    h->addWidget(BitBtnUP2);
    h->addStretch(1);
    v->addLayout(h);
    MemoTest = new QPlainTextEdit(this);
    MemoTest->setObjectName(QStringLiteral("MemoTest"));
    MemoTest->setReadOnly(true);
    v->addWidget(MemoTest, 1);
    connect(BitBtnUP2, &QPushButton::clicked, this, &TUp2Page::loadPeriods);
}

// Stores the person for loadPeriods and clears the previous text. The button is enabled only for a
// chosen person with a termination.
void TUp2Page::setPerson(QSqlDatabase db, int shifyr, bool terminated) {
    db_ = db;
    shifyr_ = shifyr;
    BitBtnUP2->setEnabled(shifyr > 0 && terminated);
    MemoTest->clear();
}

void TUp2Page::loadPeriods() {
    if (shifyr_ <= 0)
        return;
    InsuredPeriods p;
    bool noTermination = false;
    QString error;
    MemoTest->clear();
    if (!loadInsuredPeriods(db_, shifyr_, &p, &noTermination, &error)) {
        messages_->error(error);
        return;
    }
    // One period line per text line, in the order loadInsuredPeriods returns them.
    MemoTest->setPlainText(p.lines.join(u'\n'));
}
