/*
 * Edits a compensation paid when an employment contract ends. prepare builds the fields once and
 * fills them from a CompensationRow. applyKindRule then enables either the days-and-year fields or
 * the salary count, depending on the kind. BitBtnZapisClick checks the month key and saves with
 * saveCompensation.
 */
#include "worktime/form_add_upd_obezst_otp_zapl.h"

#include "core/dates.h"
#include "core/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace kolv::worktime;

TFormAddUpdObezstOtpZapl::TFormAddUpdObezstOtpZapl(kolv::Messages* messages, QWidget* parent)
    : TAbsenceEditor(messages, QStringLiteral("Обезщетения при прекратяване на трудов договор !"), parent) {
    setObjectName(QStringLiteral("FormAddUpdObezstOtpZapl"));
}

void TFormAddUpdObezstOtpZapl::prepare(QSqlDatabase db, const QSqlRecord& person,
                                       const CompensationRow& row) {
    if (!DBEditGgggmm) {
        DBEditGgggmm = addEdit("DBEditGgggmm", QStringLiteral("Год. и мес. за изпл./ггггмм/"), true);
        DBLkpCmbKt = addCombo("DBLkpCmbKt", QStringLiteral("Кодекс"), db, CodeList::LegalBases, true);
        DBLkpCmbVidObezst = addCombo("DBLkpCmbVidObezst", QStringLiteral("Вид обезщетение"), db,
                                     CodeList::CompensationKinds, false);
        DBLkpCmbOblag =
            addCombo("DBLkpCmbOblag", QStringLiteral("Облаг./необл./"), db, CodeList::Taxable, true);
        DBEditZaplBr = addEdit("DBEditZaplBr", QStringLiteral("Брой заплати"), true);
        DBEditOtpDni = addEdit("DBEditOtpDni", QStringLiteral("Неизп. отпуск, дни обезщетение"), true);
        DBEditOtpGod = addEdit("DBEditOtpGod", QStringLiteral("От година"), true);
        // Changing the kind reruns the rule, so the matching fields become editable at once.
        connect(DBLkpCmbVidObezst, &QComboBox::currentIndexChanged, this, [this] { applyKindRule(); });
        // Enter in any field saves.
        for (QLineEdit* e : {DBEditGgggmm, DBEditZaplBr, DBEditOtpDni, DBEditOtpGod})
            connect(e, &QLineEdit::returnPressed, this, [this] { BitBtnZapisClick(); });
    }
    db_ = db;
    row_ = row;
    showPerson(row.autonum > 0 ? QStringLiteral("Корекция на обезщетение !")
                               : QStringLiteral("Ново обезщетение !"),
               person);
    DBEditGgggmm->setText(row.ggggmm);
    setComboCode(DBLkpCmbKt, row.kodKt);
    // A new compensation starts on kind code 1.
    setComboCode(DBLkpCmbVidObezst, row.autonum > 0 ? QVariant(row.vidObezst) : QVariant(1));
    setComboCode(DBLkpCmbOblag, row.vidOblagDane);
    DBEditZaplBr->setText(row.zaplBr.toString());
    DBEditOtpDni->setText(row.otpDni.toString());
    DBEditOtpGod->setText(row.otpGod.toString());
    // The kind combo may already be on the chosen index, and then no index signal fires, so the
    // rule is applied here directly.
    applyKindRule();
}

void TFormAddUpdObezstOtpZapl::applyKindRule() {
    // Disabled fields keep their text, and the save still reads it.
    const bool days = compensationInDays(comboCode(DBLkpCmbVidObezst));
    DBEditOtpDni->setEnabled(days);
    DBEditOtpGod->setEnabled(days);
    DBEditZaplBr->setEnabled(!days);
}

void TFormAddUpdObezstOtpZapl::BitBtnZapisClick() {
    const QString month = DBEditGgggmm->text().trimmed();
    // An empty month passes; only non-empty text that isValidMonthKey rejects stops the save, and
    // the editor stays open.
    if (!month.isEmpty() && !kolv::isValidMonthKey(month)) {
        messages_->inform(QStringLiteral(" Некоректно зададени стойности  ?!"));
        return;
    }
    CompensationRow r = row_;
    r.ggggmm = month;
    // The code and taxable combos keep the raw item data, so their empty entry stores null, while
    // the kind goes through comboCode and becomes an int.
    r.kodKt = DBLkpCmbKt->currentData();
    r.vidObezst = comboCode(DBLkpCmbVidObezst);
    r.vidOblagDane = DBLkpCmbOblag->currentData();
    r.zaplBr = numberOf(DBEditZaplBr);
    r.otpDni = numberOf(DBEditOtpDni);
    r.otpGod = numberOf(DBEditOtpGod);
    finish(saveCompensation(db_, r));
}
