/*
 * Edits a sick-leave document of a person on a TAbsenceEditor form. The first prepare() call
 * creates every field and wires computeDays. Every call stores the database, company and row, then
 * fills the fields from the row's own members and from its map of other columns. computeDays
 * recalculates the day count when either period date is left. BitBtnZapisClick checks the texts
 * and the month key, copies the row, overwrites it from the fields, rebuilds the other-columns map
 * and passes saveDocument's result to finish().
 */
#include "worktime/form_add_upd_boln2007.h"

#include "core/dates.h"
#include "core/messages.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>

using namespace kolv::worktime;

namespace {

// A yes/no box: empty, "1 - Да", "0 - Не", optionally "99 - не е посочено".
QComboBox* yesNo(QComboBox* box, bool notStated) {
    // Item data 1, 0 and, when notStated, 99 is what BitBtnZapisClick stores through
    // currentData(). The box is returned so the call can wrap addCombo inline.
    box->addItem(QStringLiteral("1 - Да"), 1);
    box->addItem(QStringLiteral("0 - Не"), 0);
    if (notStated)
        box->addItem(QStringLiteral("99 - не е посочено"), 99);
    return box;
}

} // namespace

TFormAddUpdBoln2007::TFormAddUpdBoln2007(kolv::Messages* messages, QWidget* parent)
    : TAbsenceEditor(messages, QStringLiteral("Добавяне /редактиране/ на болничен !"), parent) {
    setObjectName(QStringLiteral("FormAddUpdBoln2007"));
}

void TFormAddUpdBoln2007::prepare(QSqlDatabase db, int firm, const QSqlRecord& person,
                                  const DocumentRow& row) {
    // DBEditGgggmm is null only on the first call. Later openings reuse the widgets and do not
    // connect computeDays a second time.
    if (!DBEditGgggmm) {
        DBEditGgggmm = addEdit("DBEditGgggmm", QStringLiteral("Год.мес."), true);
        DBEditBolnNum = addEdit("DBEditBolnNum", QStringLiteral("Болничен- №, серия, година"));
        DBEditBolnNum->setMaxLength(7);
        DBEditBolnSeria = addEdit("DBEditBolnSeria", QStringLiteral("серия"));
        DBEditBolnSeria->setMaxLength(1);
        DBEditBolnGggg = addEdit("DBEditBolnGggg", QStringLiteral("година"), true);
        DBEditBolnGggg->setMaxLength(4);
        DBEditDokDataOt = addDate("DBEditDokDataOt", QStringLiteral("В болн.от"));
        DBEditDokDataDo = addDate("DBEditDokDataDo", QStringLiteral("В болн. до"));
        DBEditDokDni = addEdit("DBEditDokDni", QStringLiteral("Дни"), true);
        // Only the document kind and the primary/continuation box get the database; the other
        // combos get a default QSqlDatabase and their items are added here.
        DBLkpCmbDokVid = addCombo("DBLkpCmbDokVid", QStringLiteral("Вид на основния документ"), db,
                                  CodeList::SickKinds, false);
        DBLkpCmbPrilogenie = yesNo(addCombo("DBLkpCmbPrilogenie", QStringLiteral("Само приложение"),
                                            QSqlDatabase(), CodeList::SickKinds, true),
                                   false);
        DBEditPrilogBroi =
            addEdit("DBEditPrilogBroi", QStringLiteral("Брой и кодове на приложени документи"), true);
        DBEditPrilogKodove = addEdit("DBEditPrilogKodove", QStringLiteral("кодове"));
        DBEditPrilogKodove->setMaxLength(50);
        DBLkpCmbPyrvVtor = addCombo("DBLkpCmbPyrvVtor", QStringLiteral("Първичен/продължение"), db,
                                    CodeList::PrimaryOrNot, false);
        DBEditMkb = addEdit("DBEditMkb", QStringLiteral("МКБ"), true);
        DBLkpCmbDeklBank = yesNo(addCombo("DBLkpCmbDeklBank", QStringLiteral("Декларира банкова сметка"),
                                          QSqlDatabase(), CodeList::SickKinds, true),
                                 false);
        DBEditDataIzd = addDate("DBEditDataIzd", QStringLiteral("Издаден на"));
        DBEditDataPoluchen = addDate("DBEditDataPoluchen", QStringLiteral("Представен на"));
        DBEditPored = addEdit("DBEditPored", QStringLiteral("№ по ред"), true);
        DBLkpCmbStag6 = yesNo(addCombo("DBLkpCmbStag6", QStringLiteral("6 м. стаж"), QSqlDatabase(),
                                       CodeList::SickKinds, false),
                              true);
        DBEditStag6Data = addDate("DBEditStag6Data", QStringLiteral("Дата придобиване"));
        DBLkpCmbStag12 = yesNo(addCombo("DBLkpCmbStag12", QStringLiteral("12 м. стаж"), QSqlDatabase(),
                                        CodeList::SickKinds, false),
                               true);
        DBEditStag12Data = addDate("DBEditStag12Data", QStringLiteral("Дата придобиване"));
        DBEditTrudoustrData = addDate("DBEditTrudoustrData", QStringLiteral("Дата трудоустрояване"));
        DBEditTrudoustrZapN = addEdit("DBEditTrudoustrZapN", QStringLiteral("Заповед №"));
        DBEditTrudoustrZapN->setMaxLength(15);
        DBEditTrudoustrZapData = addDate("DBEditTrudoustrZapData", QStringLiteral("Заповед дата"));
        DBLkpCmbMarker = addCombo("DBLkpCmbMarker", QStringLiteral("Маркер възнагр."), QSqlDatabase(),
                                  CodeList::SickKinds, true);
        DBLkpCmbMarker->addItem(QStringLiteral("0 - средно на ден"), 0);
        DBLkpCmbMarker->addItem(QStringLiteral("1 - на час"), 1);
        DBEditTrudoustrLv = addEdit("DBEditTrudoustrLv", QStringLiteral("Възнагр. лв"));
        // Accepts 0 to 1e9 with at most two decimals in standard notation, so "1250.50" passes and
        // "1.2e3" does not.
        auto* money = new QDoubleValidator(0, 1e9, 2, DBEditTrudoustrLv);
        money->setNotation(QDoubleValidator::StandardNotation);
        DBEditTrudoustrLv->setValidator(money);
        // The days follow the period whenever either end is left.
        for (QLineEdit* e : {DBEditDokDataOt, DBEditDokDataDo})
            connect(e, &QLineEdit::editingFinished, this, &TFormAddUpdBoln2007::computeDays);
    }
    // row_ is kept so the save starts from it and carries the members the form does not show, such
    // as autonum.
    db_ = db;
    firm_ = firm;
    row_ = row;
    // An autonum above 0 marks an existing record and selects the correction heading; otherwise
    // the heading for a new record is shown.
    showPerson(row.autonum > 0
                   ? QStringLiteral("Корекция на: болничен, дкларация за бременност и раждане, "
                                    "декларация за промяна на обстоятелствата")
                   : QStringLiteral("Нов болничен, дкларация за бременност и раждане, декларация за "
                                    "промяна на обстоятелствата"),
               person);
    // o holds the columns without a member of their own. A missing key gives a null value, shown
    // as empty text or an invalid date.
    const QVariantMap& o = row.other;
    auto text = [&o](const char* c) { return o.value(QString::fromLatin1(c)).toString(); };
    auto date = [&o](const char* c) { return o.value(QString::fromLatin1(c)).toDate(); };
    DBEditGgggmm->setText(row.ggggmm);
    DBEditBolnNum->setText(text("BOLN_NUM"));
    DBEditBolnSeria->setText(text("BOLN_SERIA"));
    DBEditBolnGggg->setText(text("BOLN_GGGG"));
    setDate(DBEditDokDataOt, row.from);
    setDate(DBEditDokDataDo, row.to);
    // A day count of 0 or less is shown as an empty field.
    DBEditDokDni->setText(row.days > 0 ? QString::number(row.days) : QString());
    // A new record starts with document kind 1; an existing one shows its stored kind.
    setComboCode(DBLkpCmbDokVid, row.autonum > 0 ? QVariant(row.kind) : QVariant(1));
    setComboCode(DBLkpCmbPrilogenie, o.value(QStringLiteral("DOK_PRILOGENIE_DANE")));
    DBEditPrilogBroi->setText(text("PRILOG_DOK_BROI"));
    DBEditPrilogKodove->setText(text("PRILOG_DOK_KODOVE"));
    setComboCode(DBLkpCmbPyrvVtor, row.pvKod);
    DBEditMkb->setText(text("MKB"));
    setComboCode(DBLkpCmbDeklBank, o.value(QStringLiteral("DEKL_BANK_SM_DANE")));
    setDate(DBEditDataIzd, date("BOLN_DATA_IZD"));
    setDate(DBEditDataPoluchen, date("BOLN_DATA_POLUCHEN"));
    DBEditPored->setText(QString::number(row.pored));
    // A missing stage answer defaults to 99, the "not stated" item that yesNo adds to both stage
    // boxes.
    setComboCode(DBLkpCmbStag6, o.value(QStringLiteral("OSIG_STAG_BOLN_DANE"), 99));
    setDate(DBEditStag6Data, date("OSIG_STAG_BOLN_DATA"));
    setComboCode(DBLkpCmbStag12, o.value(QStringLiteral("OSIG_STAG_MAICH_DANE"), 99));
    setDate(DBEditStag12Data, date("OSIG_STAG_MAICH_DATA"));
    setDate(DBEditTrudoustrData, date("TRUDOUSTR_DATA"));
    DBEditTrudoustrZapN->setText(text("TRUDOUSTR_ZAP_N"));
    setDate(DBEditTrudoustrZapData, date("TRUDOUSTR_ZAP_DATA"));
    setComboCode(DBLkpCmbMarker, o.value(QStringLiteral("MARKER_VYZNAGR")));
    DBEditTrudoustrLv->setText(text("TRUDOUSTR_LV"));
}

// Runs only when both dates are valid; otherwise the day count already in the field stays.
void TFormAddUpdBoln2007::computeDays() {
    const QDate from = dateOf(DBEditDokDataOt), to = dateOf(DBEditDokDataDo);
    if (from.isValid() && to.isValid())
        DBEditDokDni->setText(QString::number(periodDays(from, to)));
}

void TFormAddUpdBoln2007::BitBtnZapisClick() {
    // An empty month passes; a non-empty one must be a valid month key, otherwise the save stops
    // with a message.
    if (!checkTexts({DBEditBolnNum, DBEditBolnSeria, DBEditPrilogKodove, DBEditTrudoustrZapN}))
        return;
    const QString month = DBEditGgggmm->text().trimmed();
    if (!month.isEmpty() && !kolv::isValidMonthKey(month)) {
        messages_->inform(entitlementRefusedMessage());
        return;
    }
    // Starting from a copy of row_ keeps the members the form does not edit.
    DocumentRow r = row_;
    r.ggggmm = month;
    r.from = dateOf(DBEditDokDataOt);
    r.to = dateOf(DBEditDokDataDo);
    // Empty or non-numeric text gives 0 days, and likewise 0 for the ordinal.
    r.days = DBEditDokDni->text().toInt();
    r.kind = comboCode(DBLkpCmbDokVid);
    r.pvKod = comboCode(DBLkpCmbPyrvVtor);
    r.pored = DBEditPored->text().toInt();
    // Blank text after trimming becomes a null QVariant, and an invalid date likewise, so an empty
    // field is stored as no value rather than as an empty string.
    auto text = [](const QLineEdit* e) {
        return e->text().trimmed().isEmpty() ? QVariant() : QVariant(e->text().trimmed());
    };
    auto date = [](const QLineEdit* e) {
        const QDate d = dateOf(e);
        return d.isValid() ? QVariant(d) : QVariant();
    };
    // The map is replaced whole, so a key of the loaded row that is not listed here does not reach
    // the save. A combo with no current item gives an invalid QVariant for its column.
    r.other = {
        {QStringLiteral("BOLN_NUM"), text(DBEditBolnNum)},
        {QStringLiteral("BOLN_SERIA"), text(DBEditBolnSeria)},
        {QStringLiteral("BOLN_GGGG"), text(DBEditBolnGggg)},
        {QStringLiteral("DOK_PRILOGENIE_DANE"), DBLkpCmbPrilogenie->currentData()},
        {QStringLiteral("PRILOG_DOK_BROI"), numberOf(DBEditPrilogBroi)},
        {QStringLiteral("PRILOG_DOK_KODOVE"), text(DBEditPrilogKodove)},
        {QStringLiteral("MKB"), numberOf(DBEditMkb)},
        {QStringLiteral("DEKL_BANK_SM_DANE"), DBLkpCmbDeklBank->currentData()},
        {QStringLiteral("BOLN_DATA_IZD"), date(DBEditDataIzd)},
        {QStringLiteral("BOLN_DATA_POLUCHEN"), date(DBEditDataPoluchen)},
        {QStringLiteral("OSIG_STAG_BOLN_DANE"), DBLkpCmbStag6->currentData()},
        {QStringLiteral("OSIG_STAG_BOLN_DATA"), date(DBEditStag6Data)},
        {QStringLiteral("OSIG_STAG_MAICH_DANE"), DBLkpCmbStag12->currentData()},
        {QStringLiteral("OSIG_STAG_MAICH_DATA"), date(DBEditStag12Data)},
        {QStringLiteral("TRUDOUSTR_DATA"), date(DBEditTrudoustrData)},
        {QStringLiteral("TRUDOUSTR_ZAP_N"), text(DBEditTrudoustrZapN)},
        {QStringLiteral("TRUDOUSTR_ZAP_DATA"), date(DBEditTrudoustrZapData)},
        {QStringLiteral("MARKER_VYZNAGR"), DBLkpCmbMarker->currentData()},
        {QStringLiteral("TRUDOUSTR_LV"), DBEditTrudoustrLv->text().trimmed().isEmpty()
                                             ? QVariant()
                                             : QVariant(DBEditTrudoustrLv->text().toDouble())},
    };
    // finish() receives whatever saveDocument returns for the built row.
    finish(saveDocument(db_, firm_, r));
}
