/*
 * A dialog for adding or changing one company row. openAdding or openChanging must run first: both
 * call fillLists, which loads banks, places and revenue offices into the combo boxes and keeps the
 * database, and then they clear or fill the fields. "Запис" gathers the fields into a map keyed by
 * column name and passes it to addCompany or updateCompany. The dialog accepts only on success,
 * and firm() then holds the company's number. "Изход" rejects and writes nothing.
 */
#include "app/form_add_upd_firma.h"

#include "app/code_table_model.h"
#include "codes/code_store.h"
#include "core/messages.h"
#include "personnel/code_lists.h"
#include "ui/db_grid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The company row's columns behind the fields.
const QString kName = QStringLiteral("IMEFIRMA");
const QString kBank = QStringLiteral("NUMBANKA_ZAPL");
const QString kAccount = QStringLiteral("SMETKA_ZAPL");
const QString kTdNap = QStringLiteral("NUM_TD_NAP");
const QString kBankTown = QStringLiteral("PK_BANKA");
const QString kBranchTown = QStringLiteral("PK_KLON_BANKA");

// Index 0 is an empty item with null data, so each combo can stand for no value. The other items
// show "code name" and carry the code as data.
void setItems(QComboBox* box, const QList<QPair<int, QString>>& items) {
    box->clear();
    box->addItem(QString(), QVariant());
    for (const auto& [code, name] : items)
        box->addItem(QStringLiteral("%1 %2").arg(code).arg(name), code);
}

void choose(QComboBox* box, const QVariant& code) {
    // A null code selects the empty item, and so does a code missing from the list, because qMax
    // turns findData's -1 into 0.
    box->setCurrentIndex(code.isNull() ? 0 : qMax(0, box->findData(code.toInt())));
}

} // namespace

TFormAddUpdFirma::TFormAddUpdFirma(kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("FormAddUpdFirma"));
    setWindowTitle(QStringLiteral("Данни за фирма !"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    root->addLayout(form);
    // setMaxLength caps what can be typed. The width is 46 average characters wide, whatever the
    // cap.
    auto line = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        e->setMinimumWidth(fontMetrics().averageCharWidth() * 46);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumContentsLength(30);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };
    DBEdImeFirma = line("DBEdImeFirma", 45);
    // Only the name field gets the quote-and-comma filter; the account field does not.
    kolv::app::installNameCharFilter(DBEdImeFirma);
    DBLkpCmbBanka = combo("DBLkpCmbBanka");
    DBEdSmetka = line("DBEdSmetka", 30);
    DBLkpCmbTdNap = combo("DBLkpCmbTdNap");
    DBLkpCmbPkBanka = combo("DBLkpCmbPkBanka");
    DBLkpCmbPkKlon = combo("DBLkpCmbPkKlon");
    form->addRow(QStringLiteral("Има на фирма :"), DBEdImeFirma);
    form->addRow(QStringLiteral("Банка за разплащателни сметки"), DBLkpCmbBanka);
    form->addRow(QStringLiteral("Банкова с-ка/IBAN"), DBEdSmetka);
    form->addRow(QStringLiteral("ТД на НАП"), DBLkpCmbTdNap);
    form->addRow(QStringLiteral("Банка -адрес/град/"), DBLkpCmbPkBanka);
    form->addRow(QStringLiteral("Банка - клон:"), DBLkpCmbPkKlon);

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    BitBtnZapis = new QPushButton(QStringLiteral("Запис"), this);
    BitBtnZapis->setObjectName(QStringLiteral("BitBtnZapis"));
    BitBtnIzhod = new QPushButton(QStringLiteral("Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    buttons->addStretch();
    buttons->addWidget(BitBtnZapis);
    buttons->addWidget(BitBtnIzhod);
    connect(BitBtnZapis, &QPushButton::clicked, this, &TFormAddUpdFirma::BitBtnZapisClick);
    // Leaving stores nothing: the pending edit is dropped with the fields.
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormAddUpdFirma::fillLists(QSqlDatabase db) {
    db_ = db;
    QString error;
    QList<kolv::CodeName> banks, places;
    DbCodeNames offices;
    // Loading stops at the first list that fails. The error is shown, false is returned, and the
    // combos are left as they were.
    if (!kolv::loadCodeList(db, kolv::CodeList::Banks, &banks, &error) ||
        !kolv::loadCodeList(db, kolv::CodeList::Places, &places, &error) ||
        !kolv::app::readCodeNames(db, QStringLiteral("BANKI_TD_NAP"), QStringLiteral("NUM_TD_NAP"),
                                  QStringLiteral("IME_TD_NAP"), &offices, &error)) {
        messages_->error(error);
        return false;
    }
    auto pairs = [](const QList<kolv::CodeName>& list) {
        QList<QPair<int, QString>> out;
        for (const kolv::CodeName& c : list)
            out.append({c.code, c.name});
        return out;
    };
    setItems(DBLkpCmbBanka, pairs(banks));
    // The revenue offices already arrive as code/name pairs, while banks and places are converted
    // by pairs.
    setItems(DBLkpCmbTdNap, offices);
    setItems(DBLkpCmbPkBanka, pairs(places));
    // The bank's town and the branch's town choose from the same list of places.
    setItems(DBLkpCmbPkKlon, pairs(places));
    return true;
}

bool TFormAddUpdFirma::openAdding(QSqlDatabase db) {
    adding_ = true;
    // firm_ stays 0 until addCompany writes the new company's number into it.
    firm_ = 0;
    setWindowTitle(QStringLiteral("Създаване на нова фирма !"));
    if (!fillLists(db))
        return false;
    DBEdImeFirma->clear();
    DBEdSmetka->clear();
    for (QComboBox* box : {DBLkpCmbBanka, DBLkpCmbTdNap, DBLkpCmbPkBanka, DBLkpCmbPkKlon})
        box->setCurrentIndex(0);
    return true;
}

bool TFormAddUpdFirma::openChanging(QSqlDatabase db, const QSqlRecord& row) {
    adding_ = false;
    // The company is identified by NUMFIRMA, which updateCompany later receives.
    firm_ = row.value(QStringLiteral("NUMFIRMA")).toInt();
    setWindowTitle(QStringLiteral("Корекция име на фирма !"));
    if (!fillLists(db))
        return false;
    DBEdImeFirma->setText(row.value(kName).toString());
    DBEdSmetka->setText(row.value(kAccount).toString());
    choose(DBLkpCmbBanka, row.value(kBank));
    choose(DBLkpCmbTdNap, row.value(kTdNap));
    choose(DBLkpCmbPkBanka, row.value(kBankTown));
    choose(DBLkpCmbPkKlon, row.value(kBranchTown));
    return true;
}

void TFormAddUpdFirma::BitBtnZapisClick() {
    // Empty text is stored as a null QVariant, matching the null data of each combo's empty item.
    auto text = [](QLineEdit* e) { return e->text().isEmpty() ? QVariant() : QVariant(e->text()); };
    const QVariantMap values = {{kName, text(DBEdImeFirma)},
                                {kAccount, text(DBEdSmetka)},
                                {kBank, DBLkpCmbBanka->currentData()},
                                {kTdNap, DBLkpCmbTdNap->currentData()},
                                {kBankTown, DBLkpCmbPkBanka->currentData()},
                                {kBranchTown, DBLkpCmbPkKlon->currentData()}};
    QString error;
    const bool ok = adding_ ? kolv::codes::addCompany(db_, values, &firm_, &error)
                            : kolv::codes::updateCompany(db_, firm_, values, &error);
    // A failed write only warns; the dialog stays open with the entered values, so the clerk can
    // correct them.
    if (!ok) {
        messages_->warn(error);
        return;
    }
    accept();
}
