/*
 * Holds TAbsenceEditor, a modal dialog base, and the leave editor built on it. The constructor
 * lays out a caption, the person line, a scrolling form and the Запис and Изход buttons. A
 * subclass adds its fields in prepare through addEdit, addDate and addCombo, then calls
 * showPerson, which resets saved_. On Запис its BitBtnZapisClick builds a row, and finish records
 * the stored autonum and closes the dialog only on success.
 */
#include "worktime/form_add_upd_otp_g.h"

#include "core/dates.h"
#include "core/encoding.h"
#include "core/messages.h"
#include "ui/date_edit.h"
#include "ui/window_fit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace kolv::worktime;

TAbsenceEditor::TAbsenceEditor(kolv::Messages* messages, const QString& title, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setWindowTitle(title);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    LbCaption = new QLabel(this);
    LbCaption->setObjectName(QStringLiteral("LbCaption"));
    LbLice = new QLabel(this);
    LbLice->setObjectName(QStringLiteral("LbLice"));
    LbLice->setWordWrap(true);
    v->addWidget(LbCaption);
    v->addWidget(LbLice);
    // The fields scroll when the screen is too low for them; the buttons stay in view.
    auto* fields = new QWidget;
    form_ = new QFormLayout(fields);
    form_->setContentsMargins(0, 0, 0, 0);
    // Stretch factor 1 gives the scroll area all the extra height, so the buttons keep their size
    // at the bottom.
    v->addWidget(kolv::ui::verticalScroll(fields, this), 1);
    kolv::ui::keepOnScreen(this);
    auto* buttons = new QHBoxLayout;
    BitBtnZapis = new QPushButton(QStringLiteral("Запис"), this);
    BitBtnZapis->setObjectName(QStringLiteral("BitBtnZapis"));
    // As the default button, Запис is pressed when Enter is hit in a field.
    BitBtnZapis->setDefault(true);
    BitBtnIzhod = new QPushButton(QStringLiteral("Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtnZapis);
    buttons->addWidget(BitBtnIzhod);
    v->addLayout(buttons);
    // The lambda calls the pure virtual method, so each subclass's own save runs.
    connect(BitBtnZapis, &QPushButton::clicked, this, [this] { BitBtnZapisClick(); });
    // Изход rejects, and saved_ keeps the value that showPerson set.
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::reject);
}

// The caller learns of a parse failure only through OK; the date returned is whatever parseDate
// gives in either case.
QDate TAbsenceEditor::dateOf(const QLineEdit* edit, bool* ok) {
    bool valid = false;
    const QDate d = kolv::parseDate(edit->text().trimmed(), &valid);
    if (ok)
        *ok = valid;
    return d;
}

void TAbsenceEditor::setDate(QLineEdit* edit, const QDate& d) {
    // Fields made by addDate are DateEdit widgets and take the date through its own setter; any
    // other line edit gets the formatted text.
    if (auto* de = qobject_cast<kolv::ui::DateEdit*>(edit)) {
        de->setDate(d);
        return;
    }
    edit->setText(kolv::formatDate(d));
}

// " 7 " gives 7, while "" or "7a" gives a null QVariant, so a blank field is stored as null rather
// than 0.
QVariant TAbsenceEditor::numberOf(const QLineEdit* edit) {
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// An entry with null data, or no selection at all, gives 0.
int TAbsenceEditor::comboCode(const QComboBox* box) {
    return box->currentData().toInt();
}

void TAbsenceEditor::setComboCode(QComboBox* box, const QVariant& code) {
    const int i = code.isNull() ? -1 : box->findData(code.toInt());
    // A null code, or a code missing from the list, selects the empty first entry when the combo
    // has one; otherwise nothing is selected. For example, code 5 in a list without an empty entry
    // gives index -1.
    box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 && box->itemData(0).isNull() ? 0 : -1));
}

void TAbsenceEditor::showPerson(const QString& caption, const QSqlRecord& person) {
    LbCaption->setText(caption);
    auto v = [&person](const char* c) { return person.value(QString::fromLatin1(c)).toString(); };
    LbLice->setText(v("IME") + u' ' + v("PREZ") + u' ' + v("FAM") + QStringLiteral("   код: ") + v("SHIFYR") +
                    QStringLiteral("   ЕГН: ") + v("EGN"));
    // Resetting here makes savedAutonum report only a save made since this opening.
    saved_ = 0;
}

QLineEdit* TAbsenceEditor::addEdit(const char* name, const QString& label, bool digitsOnly) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    // Digit-only fields accept whole numbers from 0 to 32767.
    if (digitsOnly)
        e->setValidator(new QIntValidator(0, 32767, e));
    form_->addRow(label, e);
    return e;
}

QLineEdit* TAbsenceEditor::addDate(const char* name, const QString& label) {
    auto* e = new kolv::ui::DateEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMessages(messages_);
    e->setPlaceholderText(QStringLiteral("дд.ММ.гггг"));
    form_->addRow(label, e);
    return e;
}

QComboBox* TAbsenceEditor::addCombo(const char* name, const QString& label, QSqlDatabase db, CodeList list,
                                    bool allowEmpty) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    if (allowEmpty)
        box->addItem(QString(), QVariant());
    QList<CodeName> codes;
    QString error;
    // If the database is closed or the list fails to load, the combo holds only the optional empty
    // entry, and the error text is not shown.
    if (db.isOpen() && loadCodeList(db, list, &codes, &error))
        for (const CodeName& c : std::as_const(codes))
            box->addItem(QString::number(c.code) + QStringLiteral(" - ") + c.name, c.code);
    form_->addRow(label, box);
    return box;
}

bool TAbsenceEditor::finish(const StoreResult& r) {
    switch (r.outcome) {
    case StoreOutcome::Done:
        // Only Done records the autonum and closes the dialog; a store warning is shown first.
        saved_ = r.autonum;
        if (!r.warning.isEmpty())
            messages_->warn(r.warning);
        accept();
        return true;
    case StoreOutcome::Refused:
        messages_->inform(r.message);
        break;
    case StoreOutcome::Error:
        messages_->error(r.message);
        break;
    }
    // A refusal or an error leaves the dialog open for correction.
    return false;
}

bool TAbsenceEditor::checkTexts(std::initializer_list<const QLineEdit*> edits) {
    // Checking stops at the first refused field and shows only that field's message.
    for (const QLineEdit* e : edits) {
        QString message;
        if (!kolv::checkInputText(e->text(), &message)) {
            messages_->warn(message);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

TFormAddUpdOtpG::TFormAddUpdOtpG(kolv::Messages* messages, QWidget* parent)
    : TAbsenceEditor(messages, QStringLiteral("Добавяне /редактиране/ на отпуск !"), parent) {
    setObjectName(QStringLiteral("FormAddUpdOtpG"));
}

void TFormAddUpdOtpG::prepare(QSqlDatabase db, int firm, const QSqlRecord& person, const LeaveRow& row) {
    // The fields are built once, with the code lists of the database.
    if (!DBEditNDataOtp) {
        DBEditNDataOtp = addDate("DBEditNDataOtp", QStringLiteral("От дата"));
        DBEditKDataOtp = addDate("DBEditKDataOtp", QStringLiteral("До дата"));
        DBEditDniOtp = addEdit("DBEditDniOtp", QStringLiteral("Дни"), true);
        DBLkpCmbVidOtp =
            addCombo("DBLkpCmbVidOtp", QStringLiteral("Вид отпуск"), db, CodeList::LeaveKinds, true);
        DBLkpCmbKt = addCombo("DBLkpCmbKt", QStringLiteral("Кодекс"), db, CodeList::LegalBases, true);
        DBEditZapNum = addEdit("DBEditZapNum", QStringLiteral("Зап. №"));
        DBEditZapNum->setMaxLength(6);
        DBEditZapDate = addDate("DBEditZapDate", QStringLiteral("Дата"));
        DBEditMolbaNum = addEdit("DBEditMolbaNum", QStringLiteral("Молба №"), true);
        DBEditMolbaDate = addDate("DBEditMolbaDate", QStringLiteral("Дата"));
    }
    db_ = db;
    firm_ = firm;
    row_ = row;
    showPerson(row.autonum > 0 ? QStringLiteral("Корекция отпуска на лицето :")
                               : QStringLiteral("Нова отпуска на лицето :"),
               person);
    setDate(DBEditNDataOtp, row.from);
    setDate(DBEditKDataOtp, row.to);
    // A new leave shows an empty day count, while a correction shows the stored count even when it
    // is 0.
    DBEditDniOtp->setText(row.autonum > 0 ? QString::number(row.days) : QString());
    // A new leave gets a null kind, which selects the combo's empty entry.
    setComboCode(DBLkpCmbVidOtp, row.autonum > 0 ? QVariant(row.kind) : QVariant());
    setComboCode(DBLkpCmbKt, row.kt);
    DBEditZapNum->setText(row.zapNum);
    setDate(DBEditZapDate, row.zapDate);
    DBEditMolbaNum->setText(row.molbaNum.isNull() ? QString() : row.molbaNum.toString());
    setDate(DBEditMolbaDate, row.molbaDate);
}

void TFormAddUpdOtpG::BitBtnZapisClick() {
    // Only the order number is checked against the code page, before any field is read.
    if (!checkTexts({DBEditZapNum}))
        return;
    LeaveRow r = row_;
    r.from = dateOf(DBEditNDataOtp);
    r.to = dateOf(DBEditKDataOtp);
    // An empty day count or kind reaches the store as 0, not null.
    r.days = DBEditDniOtp->text().toInt();
    r.kind = comboCode(DBLkpCmbVidOtp);
    r.kt = DBLkpCmbKt->currentData();
    r.zapNum = DBEditZapNum->text().trimmed();
    r.zapDate = dateOf(DBEditZapDate);
    r.molbaNum = numberOf(DBEditMolbaNum);
    r.molbaDate = dateOf(DBEditMolbaDate);
    finish(saveLeave(db_, firm_, r));
}
