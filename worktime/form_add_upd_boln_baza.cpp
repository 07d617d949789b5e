/*
 * Edits one month of the sick-leave base: prepare builds the fields on its first call and fills
 * them from a BaseRow, and BitBtnZapisClick reads them back into a copy of that row and passes it,
 * with the base window, to saveBaseMonth. Blank or non-numeric day counts become null, blank
 * amounts become null, and any other amount is rounded with roundMoney.
 */
#include "worktime/form_add_upd_boln_baza.h"

#include "core/money.h"

#include <QDoubleValidator>
#include <QLineEdit>

using namespace kolv::worktime;

TFormAddUpdBolnBaza::TFormAddUpdBolnBaza(kolv::Messages* messages, QWidget* parent)
    : TAbsenceEditor(messages, QStringLiteral("Добавяне /редактиране/ база за изчисляване на болничен !"),
                     parent) {
    setObjectName(QStringLiteral("FormAddUpdBolnBaza"));
}

void TFormAddUpdBolnBaza::prepare(QSqlDatabase db, const QSqlRecord& person, const BaseRow& row,
                                  const BaseWindow& window) {
    // The fields are built once, on the first prepare; later calls reuse them, so the null check
    // on the first field covers all of them.
    if (!DBEditGgggmm) {
        DBEditGgggmm = addEdit("DBEditGgggmm", QStringLiteral("Ггггмм"), true);
        DBEditGgggmm->setMaxLength(6);
        DBEditRabDni = addEdit("DBEditRabDni", QStringLiteral("Раб.дни"), true);
        DBEditOtrDni = addEdit("DBEditOtrDni", QStringLiteral("Отр.дни"), true);
        DBEditBolnDni = addEdit("DBEditBolnDni", QStringLiteral("Болн.дни"), true);
        DBEditNeplOtpDni = addEdit("DBEditNeplOtpDni", QStringLiteral("Непл.отп.дни"), true);
        DBEditBtvFrz = addEdit("DBEditBtvFrz", QStringLiteral("БТВ/лв./"));
        DBEditBolnLv = addEdit("DBEditBolnLv", QStringLiteral("Болн./лв./"));
        DBEditNeplOtpLv = addEdit("DBEditNeplOtpLv", QStringLiteral("Непл.отп./лв./"));
        DBEditDod = addEdit("DBEditDod", QStringLiteral("ДОД/лв./"));
        DBEditOsigVnos = addEdit("DBEditOsigVnos", QStringLiteral("Осиг.вн./лв./"));
        for (QLineEdit* e : {DBEditBtvFrz, DBEditBolnLv, DBEditNeplOtpLv, DBEditDod, DBEditOsigVnos}) {
            // Each amount field takes a signed value of up to a billion with two decimals;
            // StandardNotation refuses exponent forms such as 1e3.
            auto* v = new QDoubleValidator(-1e9, 1e9, 2, e);
            v->setNotation(QDoubleValidator::StandardNotation);
            e->setValidator(v);
        }
    }
    db_ = db;
    row_ = row;
    window_ = window;
    showPerson(row.autonum > 0 ? QStringLiteral("Корекция на база за изчисляване на болничен :")
                               : QStringLiteral("Нова база за изчисляване на болничен :"),
               person);
    DBEditGgggmm->setText(row.ggggmm);
    // Each pair ties an edit to its value so that one loop fills all of them; a null value leaves
    // the field empty instead of showing "0".
    const std::pair<QLineEdit*, QVariant> fields[] = {
        {DBEditRabDni, row.rabDni},         {DBEditOtrDni, row.otrDni}, {DBEditBolnDni, row.bolnDni},
        {DBEditNeplOtpDni, row.neplOtpDni}, {DBEditBtvFrz, row.btvFrz}, {DBEditBolnLv, row.bolnLv},
        {DBEditNeplOtpLv, row.neplOtpLv},   {DBEditDod, row.dod},       {DBEditOsigVnos, row.osigVnos}};
    for (const auto& [edit, value] : fields)
        edit->setText(value.isNull() ? QString() : value.toString());
}

void TFormAddUpdBolnBaza::BitBtnZapisClick() {
    // A blank amount gives a null QVariant, so clearing a field stores null rather than zero.
    auto money = [](const QLineEdit* e) {
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(kolv::roundMoney(e->text().toDouble()));
    };
    // Working on a copy of row_ keeps the autonum and every field this editor does not show, so a
    // correction updates the same row.
    BaseRow r = row_;
    r.ggggmm = DBEditGgggmm->text().trimmed();
    r.rabDni = numberOf(DBEditRabDni);
    r.otrDni = numberOf(DBEditOtrDni);
    r.bolnDni = numberOf(DBEditBolnDni);
    r.neplOtpDni = numberOf(DBEditNeplOtpDni);
    r.btvFrz = money(DBEditBtvFrz);
    r.bolnLv = money(DBEditBolnLv);
    r.neplOtpLv = money(DBEditNeplOtpLv);
    r.dod = money(DBEditDod);
    r.osigVnos = money(DBEditOsigVnos);
    // The dialog closes only when the store reports Done; a refusal or an error leaves the entered
    // values in place.
    finish(saveBaseMonth(db_, window_, r));
}
