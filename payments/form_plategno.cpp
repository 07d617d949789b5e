/*
 * Shows the budget payment order as a two-column grid of labelled edits built from kFields, each
 * edit named after its column so that text() and date() can find it again by that name. setOrder
 * pushes a PaymentOrder into those edits and readOrder reads them back, refusing an amount that
 * parseMoneyText rejects. printOrder commits every date edit, reads the order and hands it to the
 * report "RvPrVnBelTemp" as the row of RvDtSVnBelTemp. The owner sets db and preview before
 * printing; with no preview set, the show callback does nothing.
 */
#include "payments/form_plategno.h"

#include "core/messages.h"
#include "core/money.h"
#include "payments/amount_words.h"
#include "payments/report_sources.h"
#include "ui/date_edit.h"
#include "ui/print_action.h"
#include "ui/window_fit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolv::payments {

namespace {

// The fields of the order in the window's order: column, caption, length (0: a date).
struct Field {
    const char* column;
    const char16_t* caption;
    int length;
};

// The entries' order is the window's order, and a length of 0 makes a DateEdit instead of a
// QLineEdit. text() and date() look edits up by these column strings, so every name used in
// setOrder and readOrder must appear here with the matching kind of edit.
const Field kFields[] = {
    {"IMEBANKA_FIRMA", u"До банка", 27},
    {"KLONBANKA_FIRMA", u"Клон", 25},
    {"GRADBANKA_FIRMA", u"Адрес", 25},
    {"IME_TD_NAP", u"Платете на - име на получателя", 50},
    {"IBAN_NAP", u"IBAN на получателя", 22},
    {"BIC_NAP", u"BIC на банката получател", 8},
    {"IMEBANKA_NAP", u"При банка-име на банката на получателя", 27},
    {"VIDPLASTANE", u"Вид плащане", 6},
    {"VIDVALUTA", u"Вид валута", 3},
    {"SUMA", u"Сума", 15},
    {"SUMA_TXT", u"Сума с думи", 100},
    {"OSNOVANIE_PLASTANE", u"Основание за плащане", 60},
    {"POIASNENIA", u"Още пояснения", 35},
    {"DOK_VID", u"Вид на док.", 2},
    {"DOK_NUM", u"№ на документа по който се плаща", 16},
    {"DOK_DATE", u"Дата на документа", 0},
    {"PERIOD_DATE_OT", u"Период за който се плаща от", 0},
    {"PERIOD_DATE_DO", u"Период за който се плаща до", 0},
    {"IME_FIRMA", u"Наредител", 100},
    {"BULSTAT", u"Булстат", 13},
    {"EGN", u"ЕГН на задълженото лице", 10},
    {"LN4", u"ЛНЧ на задълженото лице", 10},
    {"IBAN_FIRMA", u"IBAN на наредителя", 22},
    {"BIC_FIRMA", u"BIC на банката на наредителя", 8},
    {"PLAT_SYSTEMA", u"Платежна система", 15},
    {"TAKSI", u"Такси", 3},
    {"DATE_IZPYLNENIE", u"Дата на изпълнение", 0},
    {"VIDPLASTANE2", u"Вид плащане 2", 6},
};

} // namespace

TFormPlategno::TFormPlategno(kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("FormPlategno"));
    setWindowTitle(QStringLiteral("Платежно нареждане !"));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    // Rows per column, rounded up so the left column takes the odd entry: 28 entries give (28 + 1)
    // / 2 = 14, so entries 0 to 13 fill the left pair of columns and entries 14 to 27 fill the
    // right pair.
    const int half = int(std::size(kFields) + 1) / 2;
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        const Field& f = kFields[i];
        // Each entry takes two grid columns, label then edit: entry 15 (DOK_DATE) lands on row 1,
        // with its label in column 2 and its edit in column 3.
        const int row = i % half, col = (i / half) * 2;
        grid->addWidget(new QLabel(QString::fromUtf16(f.caption), this), row, col);
        QWidget* edit = nullptr;
        if (f.length == 0) {
            edit = new kolv::ui::DateEdit(this);
        } else {
            auto* line = new QLineEdit(this);
            line->setMaxLength(f.length);
            edit = line;
        }
        // The column name becomes the object name, which is the key that text() and date() search
        // for.
        edit->setObjectName(QString::fromLatin1(f.column));
        grid->addWidget(edit, row, col + 1);
    }
    // Only the two edit columns (1 and 3) grow with the window; the label columns keep their
    // natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    root->addLayout(grid);
    EditSuma = text("SUMA");
    EditSumaTxt = text("SUMA_TXT");
    // Two digits at most, matching the field's length of 2; readOrder turns this text into dokVid
    // with toInt.
    text("DOK_VID")->setValidator(new QIntValidator(0, 99, this));
    // The amount in words follows the amount as it is typed.
    connect(EditSuma, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Only textEdited, which fires on typing and not on setText, drives this, so the words
        // that setOrder loads stay until the clerk changes the amount. An amount the parser
        // refuses leaves the words as they were.
        double v = 0;
        QString why;
        if (parseMoneyText(t, QStringLiteral("Сума"), &v, &why))
            EditSumaTxt->setText(amountInWords(v));
    });

    auto* zad = new QHBoxLayout();
    zad->addWidget(new QLabel(QStringLiteral("Задължено лице"), this));
    EditZadLice = new QLineEdit(this);
    EditZadLice->setObjectName(QStringLiteral("EditZadLice"));
    EditZadLice->setMaxLength(100);
    zad->addWidget(EditZadLice, 1);
    root->addLayout(zad);

    auto* buttons = new QHBoxLayout();
    BitBtnPlategno = new QPushButton(QStringLiteral("Платежно"), this);
    BitBtnPlategno->setObjectName(QStringLiteral("BitBtnPlategno"));
    BitBtnIzhod = new QPushButton(QStringLiteral("    Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtnPlategno);
    buttons->addWidget(BitBtnIzhod);
    root->addLayout(buttons);
    connect(BitBtnPlategno, &QPushButton::clicked, this, &TFormPlategno::printOrder);
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::accept);
    kolv::ui::resizeToScreen(this, QSize(1000, 560));
    kolv::ui::keepOnScreen(this);
}

// findChild searches all descendants and returns null when no child has that name.
QLineEdit* TFormPlategno::text(const char* column) const {
    return findChild<QLineEdit*>(QString::fromLatin1(column));
}

kolv::ui::DateEdit* TFormPlategno::date(const char* column) const {
    return findChild<kolv::ui::DateEdit*>(QString::fromLatin1(column));
}

void TFormPlategno::setOrder(const PaymentOrder& o) {
    // Lists every text column of kFields; the four date columns and EditZadLice are set separately
    // below.
    const std::pair<const char*, QString> texts[] = {
        {"IMEBANKA_FIRMA", o.imeBankaFirma},
        {"KLONBANKA_FIRMA", o.klonBankaFirma},
        {"GRADBANKA_FIRMA", o.gradBankaFirma},
        {"IME_TD_NAP", o.imeTdNap},
        {"IBAN_NAP", o.ibanNap},
        {"BIC_NAP", o.bicNap},
        {"IMEBANKA_NAP", o.imeBankaNap},
        {"VIDPLASTANE", o.vidPlastane},
        {"VIDVALUTA", o.vidValuta},
        {"SUMA", o.suma ? formatStotinki(toStotinki(*o.suma)) : QString()},
        {"SUMA_TXT", o.sumaTxt},
        {"OSNOVANIE_PLASTANE", o.osnovaniePlastane},
        {"POIASNENIA", o.poiasnenia},
        {"DOK_VID", o.dokVid ? QString::number(*o.dokVid) : QString()},
        {"DOK_NUM", o.dokNum},
        {"IME_FIRMA", o.imeFirma},
        {"BULSTAT", o.bulstat},
        {"EGN", o.egn},
        {"LN4", o.ln4},
        {"IBAN_FIRMA", o.ibanFirma},
        {"BIC_FIRMA", o.bicFirma},
        {"PLAT_SYSTEMA", o.platSystema},
        {"TAKSI", o.taksi},
        {"VIDPLASTANE2", o.vidPlastane2}};
    for (const auto& [column, value] : texts)
        text(column)->setText(value);
    date("DOK_DATE")->setDate(o.dokDate);
    date("PERIOD_DATE_OT")->setDate(o.periodOt);
    date("PERIOD_DATE_DO")->setDate(o.periodDo);
    date("DATE_IZPYLNENIE")->setDate(o.dateIzpylnenie);
    EditZadLice->setText(o.zadLice);
}

bool TFormPlategno::readOrder(PaymentOrder* out, QString* why) const {
    // The order is built in a local and copied to *out only at the end, so a refused amount leaves
    // *out unchanged.
    PaymentOrder o;
    o.imeBankaFirma = text("IMEBANKA_FIRMA")->text();
    o.klonBankaFirma = text("KLONBANKA_FIRMA")->text();
    o.gradBankaFirma = text("GRADBANKA_FIRMA")->text();
    o.imeTdNap = text("IME_TD_NAP")->text();
    o.ibanNap = text("IBAN_NAP")->text();
    o.bicNap = text("BIC_NAP")->text();
    o.imeBankaNap = text("IMEBANKA_NAP")->text();
    o.vidPlastane = text("VIDPLASTANE")->text();
    o.vidValuta = text("VIDVALUTA")->text();
    // Blank or whitespace-only text leaves suma empty rather than zero; any other text must parse
    // or the whole read fails with the parser's message.
    const QString suma = EditSuma->text().trimmed();
    if (!suma.isEmpty()) {
        double v = 0;
        if (!parseMoneyText(suma, QStringLiteral("Сума"), &v, why))
            return false;
        o.suma = v;
    }
    o.sumaTxt = EditSumaTxt->text();
    o.osnovaniePlastane = text("OSNOVANIE_PLASTANE")->text();
    o.poiasnenia = text("POIASNENIA")->text();
    // An empty field leaves dokVid unset, while any other text goes through toInt within the
    // validator's range of 0 to 99.
    if (!text("DOK_VID")->text().isEmpty())
        o.dokVid = text("DOK_VID")->text().toInt();
    o.dokNum = text("DOK_NUM")->text();
    o.dokDate = date("DOK_DATE")->date();
    o.periodOt = date("PERIOD_DATE_OT")->date();
    o.periodDo = date("PERIOD_DATE_DO")->date();
    o.imeFirma = text("IME_FIRMA")->text();
    o.bulstat = text("BULSTAT")->text();
    o.egn = text("EGN")->text();
    o.ln4 = text("LN4")->text();
    o.ibanFirma = text("IBAN_FIRMA")->text();
    o.bicFirma = text("BIC_FIRMA")->text();
    o.platSystema = text("PLAT_SYSTEMA")->text();
    o.taksi = text("TAKSI")->text();
    o.dateIzpylnenie = date("DATE_IZPYLNENIE")->date();
    o.vidPlastane2 = text("VIDPLASTANE2")->text();
    o.zadLice = EditZadLice->text();
    *out = o;
    return true;
}

// The obliged person is taken from its edit, the row as corrected is printed.
void TFormPlategno::printOrder() {
    // Each date edit commits its typed text first; the first one that returns false stops the
    // print before the order is read, and no message is shown here.
    for (kolv::ui::DateEdit* d : findChildren<kolv::ui::DateEdit*>())
        if (!d->commit())
            return;
    PaymentOrder o;
    QString why;
    if (!readOrder(&o, &why))
        return messages_->error(why);
    // A fresh standard registry is built on every print, and the order as read now is placed in it
    // as the RvDtSVnBelTemp row that the report uses.
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    setPaymentOrderSource(registry, o);
    auto show = [this](const kolv::report::PageModel& pages) {
        if (preview)
            preview(pages);
    };
    // Empty print parameters: the report's data come from the registry filled above and from the
    // form's db.
    kolv::report::printThroughPreview(QStringLiteral("RvPrVnBelTemp"), db, {}, show, messages_, registry);
}

} // namespace kolv::payments
