/*
 * Edits an older sick-leave certificate: prepare builds the fields once and fills them from an
 * OlderRow, leaving either date field recomputes the day count, and BitBtnZapisClick copies the
 * fields into the row and saves it with saveOlder for the firm and counter year given to prepare.
 */
#include "worktime/form_add_upd_boln_g.h"

#include "core/dates.h"
#include "core/messages.h"

#include <QComboBox>
#include <QLineEdit>

using namespace kolv::worktime;

TFormAddUpdBolnG::TFormAddUpdBolnG(kolv::Messages* messages, QWidget* parent)
    : TAbsenceEditor(messages, QStringLiteral("Добавяне /редактиране/ на болничен !"), parent) {
    setObjectName(QStringLiteral("FormAddUpdBolnG"));
}

void TFormAddUpdBolnG::prepare(QSqlDatabase db, int firm, const QSqlRecord& person, const OlderRow& row,
                               int counterYear) {
    if (!DBEditNDataBoln) {
        DBEditNDataBoln = addDate("DBEditNDataBoln", QStringLiteral("От дата"));
        DBEditKDataBoln = addDate("DBEditKDataBoln", QStringLiteral("До дата"));
        DBEditDniBoln = addEdit("DBEditDniBoln", QStringLiteral("Дни"), true);
        DBLkpCmbVidBoln =
            addCombo("DBLkpCmbVidBoln", QStringLiteral("Вид болничен"), db, CodeList::SickKinds, false);
        DBEditBazaBoln = addEdit("DBEditBazaBoln", QStringLiteral("База"), true);
        DBEditBazaBoln->setMaxLength(6);
        DBEditMkb = addEdit("DBEditMkb", QStringLiteral("МКБ"), true);
        DBLkpCmbPyrvVtor = addCombo("DBLkpCmbPyrvVtor", QStringLiteral("Първичен/продължение"), db,
                                    CodeList::PrimaryOrNot, false);
        // When both dates parse, leaving either of them overwrites any day count that was typed by
        // hand.
        for (QLineEdit* e : {DBEditNDataBoln, DBEditKDataBoln})
            connect(e, &QLineEdit::editingFinished, this, &TFormAddUpdBolnG::computeDays);
    }
    db_ = db;
    firm_ = firm;
    counterYear_ = counterYear;
    row_ = row;
    showPerson(row.autonum > 0 ? QStringLiteral("Корекция болничен на лицето :")
                               : QStringLiteral("Нов болничен на лицето :"),
               person);
    setDate(DBEditNDataBoln, row.from);
    setDate(DBEditKDataBoln, row.to);
    // A count of zero or less shows as an empty field.
    DBEditDniBoln->setText(row.days > 0 ? QString::number(row.days) : QString());
    // A new certificate preselects kind code 1; the kind list has no empty entry, so a missing
    // code leaves no selection.
    setComboCode(DBLkpCmbVidBoln, row.autonum > 0 ? QVariant(row.kind) : QVariant(1));
    DBEditBazaBoln->setText(row.baza);
    DBEditMkb->setText(row.mkb.toString());
    setComboCode(DBLkpCmbPyrvVtor, row.pvKod);
}

// Nothing changes while either date is empty or fails to parse; otherwise the count is whatever
// periodDays gives for the two dates.
void TFormAddUpdBolnG::computeDays() {
    const QDate from = dateOf(DBEditNDataBoln), to = dateOf(DBEditKDataBoln);
    if (from.isValid() && to.isValid())
        DBEditDniBoln->setText(QString::number(periodDays(from, to)));
}

void TFormAddUpdBolnG::BitBtnZapisClick() {
    OlderRow r = row_;
    r.from = dateOf(DBEditNDataBoln);
    r.to = dateOf(DBEditKDataBoln);
    // toInt gives 0 for an empty or non-numeric field.
    r.days = DBEditDniBoln->text().toInt();
    r.kind = comboCode(DBLkpCmbVidBoln);
    r.baza = DBEditBazaBoln->text().trimmed();
    // Unlike the day count, an empty diagnosis code is stored as null through numberOf.
    r.mkb = numberOf(DBEditMkb);
    r.pvKod = comboCode(DBLkpCmbPyrvVtor);
    finish(saveOlder(db_, firm_, r, counterYear_));
}
