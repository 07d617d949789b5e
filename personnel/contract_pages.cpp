/*
 * Builds the contract editor for one person: three scrolled tabs for personal data, employment
 * data and termination. Every editable column is registered once in fields_ as a column, kind,
 * widget and code list. That list drives loading a row (setValue), reading it back (valueOf and
 * editedRow), checks when a field is left (checkField) and filling the combo boxes (fillLookups).
 * setContext supplies the database, company and compute context, and narrows the edits to their
 * PERSONAL columns. loadRow keeps the stored row and uses loading_ so that filling the widgets is
 * not taken as an edit. recompute derives the read-only labels, and offerSave writes only edited
 * rows.
 */
#include "personnel/contract_pages.h"

#include "core/dates.h"
#include "core/encoding.h"
#include "core/messages.h"
#include "core/money.h"
#include "personnel/validation.h"
#include "store/column_checks.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using kolv::personnel::ComputeEnv;

namespace {

// The object name lets other code find the button with findChild.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TContractPages::TContractPages(kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), messages_(messages) {
    setObjectName(QStringLiteral("ContractPages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // buttons_ is kept so that addContractButton can insert buttons before the trailing stretch.
    auto* buttons = buttons_ = new QHBoxLayout;
    QPushButton* add = button(this, "BitBtnDogAdd", QStringLiteral("Нов договор"));
    QPushButton* save = button(this, "BitBtnZapDog", QStringLiteral("Запис данни"));
    QPushButton* del = button(this, "BitBtnDogDel", QStringLiteral("Изтр.договор"));
    QPushButton* print = button(this, "BitBtnPrTrDog", QStringLiteral("Тр. договор"));
    for (QPushButton* b : {add, save, del, print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TContractPages::newContractClicked);
    // offerSave's result is not needed here; failures are already reported through messages_.
    connect(save, &QPushButton::clicked, this, [this] { offerSave(); });
    connect(del, &QPushButton::clicked, this, &TContractPages::deleteClicked);
    connect(print, &QPushButton::clicked, this, &TContractPages::printContractClicked);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PagCtrDogovor"));
    layout->addWidget(tabs_, 1);
    auto scrolled = [this](QWidget* panel, const QString& title) {
        auto* area = new QScrollArea(tabs_);
        area->setWidgetResizable(true);
        area->setWidget(panel);
        tabs_->addTab(area, title);
    };
    scrolled(buildLichni(), QStringLiteral("Лични данни "));
    scrolled(buildPersonalni(), QStringLiteral("Персонални данни "));
    scrolled(buildUvo(), QStringLiteral("Прекратяване"));
    // clear loads an empty row, which empties every field and disables the three panels until a
    // real row arrives.
    clear();
}

// The order of the add calls is the order of fields_, which is the order used by editedRow,
// fillLookups and recompute. Line edits mark an edit on textEdited and check and recompute on
// editingFinished. Combo boxes do both on activated.
QWidget* TContractPages::add(QWidget* parent, const QString& column, Kind kind, kolv::CodeList list) {
    QWidget* w = nullptr;
    switch (kind) {
    case Kind::Memo: {
        auto* m = new QPlainTextEdit(parent);
        m->setObjectName(QStringLiteral("DBMemo") + column);
        m->setMaximumHeight(60);
        connect(m, &QPlainTextEdit::textChanged, this, &TContractPages::changed);
        w = m;
        break;
    }
    case Kind::Lookup: {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("DBLkpCmb") + column);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(20);
        // activated is raised only by the user's choice, so setCurrentIndex in setValue does not
        // mark the row as edited.
        connect(c, &QComboBox::activated, this, [this] {
            changed();
            recompute();
        });
        w = c;
        break;
    }
    default: {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("DBEdit") + column);
        if (kind == Kind::Int)
            e->setValidator(new QIntValidator(-32768, 32767, e));
        if (kind == Kind::Date)
            e->setPlaceholderText(QStringLiteral("дд.ММ.гггг"));
        connect(e, &QLineEdit::textEdited, this, &TContractPages::changed);
        // column is captured by value, so each field's lambda checks its own column.
        connect(e, &QLineEdit::editingFinished, this, [this, column] {
            checkField(column);
            recompute();
        });
        w = e;
    }
    }
    fields_.append({column, kind, w, list});
    return w;
}

// Labels are stored in labels_ under their object name. recompute fills them by those names, so
// the names used here and there must match.
QLabel* TContractPages::shown(QWidget* parent, const QString& objectName) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labels_.insert(objectName, l);
    return l;
}

QWidget* TContractPages::buildLichni() {
    PnlLichniDanni = new QWidget;
    PnlLichniDanni->setObjectName(QStringLiteral("PnlLichniDanni"));
    auto* f = new QFormLayout(PnlLichniDanni);
    // Puts each widget of the list side by side in one form row under the label.
    auto row = [&](const QString& label, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        f->addRow(label, h);
    };
    row(QStringLiteral("Име"), {add(PnlLichniDanni, QStringLiteral("IME"), Kind::Text)});
    row(QStringLiteral("Презиме"), {add(PnlLichniDanni, QStringLiteral("PREZ"), Kind::Text)});
    row(QStringLiteral("Фамилия"), {add(PnlLichniDanni, QStringLiteral("FAM"), Kind::Text)});
    row(QStringLiteral("ЕГН"), {add(PnlLichniDanni, QStringLiteral("EGN"), Kind::Text)});
    row(QStringLiteral("Гражданство"),
        {add(PnlLichniDanni, QStringLiteral("KOD_GRAGDANSTVO"), Kind::Lookup, kolv::CodeList::Citizenships)});
    row(QStringLiteral("Пол"),
        {add(PnlLichniDanni, QStringLiteral("NUMPOL"), Kind::Lookup, kolv::CodeList::Sexes)});
    row(QStringLiteral("Л. к. №"), {add(PnlLichniDanni, QStringLiteral("LK"), Kind::Text)});
    row(QStringLiteral("Издадена"), {add(PnlLichniDanni, QStringLiteral("LK_DATE"), Kind::Date)});
    row(QStringLiteral("МВР"),
        {add(PnlLichniDanni, QStringLiteral("NUMRPU"), Kind::Lookup, kolv::CodeList::Places)});
    row(QStringLiteral("Област"),
        {add(PnlLichniDanni, QStringLiteral("NUMOBLAST"), Kind::Lookup, kolv::CodeList::Regions)});
    row(QStringLiteral("Град"),
        {add(PnlLichniDanni, QStringLiteral("POSTKOD"), Kind::Lookup, kolv::CodeList::Places),
         new QLabel(QStringLiteral("ПК"), PnlLichniDanni), shown(PnlLichniDanni, "LbPostkod")});
    row(QStringLiteral("Улица №"), {add(PnlLichniDanni, QStringLiteral("ADRES"), Kind::Text)});
    row(QStringLiteral("Тел."), {add(PnlLichniDanni, QStringLiteral("TELEFON"), Kind::Text)});
    row(QStringLiteral("Дипл.№/дата"), {add(PnlLichniDanni, QStringLiteral("DIPLOM_NUM"), Kind::Int),
                                        add(PnlLichniDanni, QStringLiteral("DIPLOM_DATE"), Kind::Date)});
    row(QStringLiteral("Специалност"), {add(PnlLichniDanni, QStringLiteral("SPECIALNOST"), Kind::Text)});
    row(QStringLiteral("Образование"),
        {add(PnlLichniDanni, QStringLiteral("KOD_OBRAZOV"), Kind::Lookup, kolv::CodeList::Educations)});
    row(QStringLiteral("Доп. спец."), {add(PnlLichniDanni, QStringLiteral("SPECIALNOST_DOP"), Kind::Text)});
    row(QStringLiteral("Роден на"), {new QLabel(QStringLiteral("ден"), PnlLichniDanni),
                                     add(PnlLichniDanni, QStringLiteral("RODEN_DD"), Kind::Int),
                                     new QLabel(QStringLiteral("месец"), PnlLichniDanni),
                                     add(PnlLichniDanni, QStringLiteral("RODEN_MM"), Kind::Int),
                                     new QLabel(QStringLiteral("год."), PnlLichniDanni),
                                     add(PnlLichniDanni, QStringLiteral("RODEN_GGGG"), Kind::Int)});
    // The disability date is not part of fields_ or of the contract row. It is read with
    // loadInvalidDate and written with saveInvalidDate as soon as the field is left.
    DBEditInvalidDate = new QLineEdit(PnlLichniDanni);
    DBEditInvalidDate->setObjectName(QStringLiteral("DBEditInvalidDate"));
    DBEditInvalidDate->setPlaceholderText(QStringLiteral("дд.ММ.гггг"));
    connect(DBEditInvalidDate, &QLineEdit::editingFinished, this, &TContractPages::invalidDateLeft);
    row(QStringLiteral("Инвалидност 50 и над 50 %"),
        {add(PnlLichniDanni, QStringLiteral("INVALID_DA_NE"), Kind::Lookup, kolv::CodeList::YesNo)});
    row(QStringLiteral("Инвалидност до дата"), {DBEditInvalidDate});
    row(QStringLiteral("Общ стаж за тр.дог.- "),
        {new QLabel(QStringLiteral("гг   мм   дд"), PnlLichniDanni),
         add(PnlLichniDanni, QStringLiteral("STAG_DOGY"), Kind::Int),
         add(PnlLichniDanni, QStringLiteral("STAG_DOGM"), Kind::Int),
         add(PnlLichniDanni, QStringLiteral("STAG_DOGD"), Kind::Int)});
    // The photo is shown from photo_ rather than from a field. editedRow puts it in SNIMKA.
    DBImageSnimka = new QLabel(PnlLichniDanni);
    DBImageSnimka->setObjectName(QStringLiteral("DBImageSnimka"));
    DBImageSnimka->setFixedSize(120, 150);
    DBImageSnimka->setFrameShape(QFrame::Box);
    DBImageSnimka->setAlignment(Qt::AlignCenter);
    QPushButton* photo = button(PnlLichniDanni, "BitBtnSnimka", QStringLiteral("Снимка ..."));
    connect(photo, &QPushButton::clicked, this, &TContractPages::loadPhoto);
    row(QStringLiteral("Снимка"), {DBImageSnimka, photo});
    return PnlLichniDanni;
}

QWidget* TContractPages::buildPersonalni() {
    QWidget* p = PnlPersonalniDanni = new QWidget;
    p->setObjectName(QStringLiteral("PnlPersonalniDanni"));
    auto* f = new QFormLayout(p);
    auto row = [&](const QString& label, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        f->addRow(label, h);
    };
    // lk adds a combo box for a code list and ed adds a line edit of the given kind, both on this
    // panel.
    auto lk = [&](const char* column, kolv::CodeList list) {
        return add(p, QString::fromLatin1(column), Kind::Lookup, list);
    };
    auto ed = [&](const char* column, Kind kind) { return add(p, QString::fromLatin1(column), kind); };
    row(QStringLiteral("№/дата молба"), {ed("MOLBA_NUM", Kind::Int), ed("MOLBA_DATE", Kind::Date)});
    row(QStringLiteral("№/дата договор"), {ed("DOG_NUM", Kind::Int), ed("DOG_DATE", Kind::Date)});
    row(QStringLiteral("Постъпил на: "), {ed("DOG_DATESKL", Kind::Date)});
    row(QStringLiteral("В сила от дата"), {ed("V_SILA_DATE", Kind::Date)});
    row(QStringLiteral("КT"), {lk("KOD_KT", kolv::CodeList::LegalBasesByCode)});
    row(QStringLiteral("Доп.осн.по КТ"), {add(p, QStringLiteral("KTDOP"), Kind::Memo)});
    row(QStringLiteral("Срок на работа"), {lk("NUM_SROKRAB", kolv::CodeList::ContractTerms)});
    row(QStringLiteral("Срок раб./дата/"), {ed("SR_RAB_DATE", Kind::Date)});
    row(QStringLiteral("Срок /текст/"), {ed("SROK_RABOTA", Kind::Text)});
    row(QStringLiteral("Квалификационна група"),
        {lk("NUM_KAT_PERS", kolv::CodeList::PersonnelCategories), new QLabel(QStringLiteral("Праг лв."), p),
         shown(p, "LbKatPersPrag")});
    row(QStringLiteral("Длъжност"), {lk("NUM_DLYGNOST", kolv::CodeList::Positions),
                                     new QLabel(QStringLiteral("Код НКП"), p), shown(p, "LbNKPD")});
    row(QStringLiteral("Доп.отп."), {ed("DOP_OTPUSK_DNI", Kind::Int), shown(p, "LbDopOtpTxt")});
    row(QStringLiteral("Работно време"),
        {lk("NUM_RABVR", kolv::CodeList::WorkingTimes), new QLabel(QStringLiteral("Норма ч."), p),
         shown(p, "LbNormaVrChasa")});
    row(QStringLiteral("Смяна"), {lk("NUM_SMIANA", kolv::CodeList::ShiftKinds)});
    row(QStringLiteral("Нощ.тр."), {lk("NOSTEN_TRUD", kolv::CodeList::YesNo), shown(p, "LbNostTrTxt")});
    row(QStringLiteral("Кат.труд"), {ed("KAT_PENS", Kind::Int)});
    row(QStringLiteral("Цех"), {lk("NUM_CEH", kolv::CodeList::Departments)});
    row(QStringLiteral("Звено"), {lk("NUM_ZVENO", kolv::CodeList::Units)});
    row(QStringLiteral("Адрес месторабота"), {lk("NUM_MESTORABOTA", kolv::CodeList::Workplaces)});
    row(QStringLiteral("Щатно разприсание"), {lk("NUM_STATNO", kolv::CodeList::StaffPositions)});
    row(QStringLiteral("Групи по щатна таблица"), {lk("NUM_STATNO_GR", kolv::CodeList::StaffGroups)});
    row(QStringLiteral("Банка - болнични"),
        {lk("NUMBANKA", kolv::CodeList::Banks), new QLabel(QStringLiteral("BIC"), p), shown(p, "LbBIC")});
    row(QStringLiteral("Карт. сметка - болнични"), {ed("SMETKA", Kind::Text)});
    row(QStringLiteral("Банка - заплата"), {lk("NUMBANKA_ZAPL", kolv::CodeList::Banks),
                                            new QLabel(QStringLiteral("BIC"), p), shown(p, "LbBICZapl")});
    row(QStringLiteral("Карт. сметка - заплата"), {ed("SMETKA_ZAPL", Kind::Text)});
    row(QStringLiteral("Заплата"), {ed("ZAPLATA", Kind::Money), new QLabel(QStringLiteral("Нетна запл."), p),
                                    ed("ZAPLATA_NETNA", Kind::Money)});
    row(QStringLiteral("Изч.раб.вр."), {lk("NUMIZ4RABVR", kolv::CodeList::TimeRecording),
                                        new QLabel(QStringLiteral("Аванс"), p), ed("AVANS", Kind::Int)});
    row(QStringLiteral("Вид осигурен/код/"), {lk("KOD_OSIGUREN", kolv::CodeList::InsuredKinds)});
    row(QStringLiteral("Осиг. доход I-ви раб."), {ed("OSIGDOH_DR_RAB", Kind::Money)});
    row(QStringLiteral("Тр. стаж при постъпване /проф.опит/ за доп.тр.възнагр."),
        {new QLabel(QStringLiteral("гг   мм   дд"), p), ed("STAG_Y", Kind::Int), ed("STAG_M", Kind::Int),
         ed("STAG_D", Kind::Int)});
    row(QStringLiteral("Военен/гг мм дд/"),
        {ed("STAG_KY", Kind::Int), ed("STAG_KM", Kind::Int), ed("STAG_KD", Kind::Int)});
    row(QStringLiteral("Доп.възн.за проф. опит"), {lk("PR_VR_DANE", kolv::CodeList::YesNo)});
    row(QStringLiteral("Бр.деца"), {ed("DECA_BROI", Kind::Int)});
    row(QStringLiteral("ГВРС -да/не"), {lk("GVRS_DANE", kolv::CodeList::YesNo)});
    row(QStringLiteral("ОЗМ - да/не"), {lk("OZM_DANE", kolv::CodeList::YesNo)});
    row(QStringLiteral("Пенсионер"), {lk("PENSIONER_DANE", kolv::CodeList::YesNo)});
    row(QStringLiteral("Дост.обл.мин."), {lk("DOSTIGNAT_OBLAGMIN_DANE", kolv::CodeList::YesNo)});
    row(QStringLiteral("Стаж общ, % доп.възн. - "), {shown(p, "LbStagObst"), shown(p, "LbKlas")});
    row(QStringLiteral("Стаж фирма - "), {shown(p, "LbStagFirma")});
    row(QStringLiteral("Стаж без казарма :"), {shown(p, "LbStagOtp")});
    // EditPredizvestie is read-only and is looked up by name in recompute, which writes the
    // computed notice period into it.
    auto* notice = new QLineEdit(p);
    notice->setObjectName(QStringLiteral("EditPredizvestie"));
    notice->setReadOnly(true);
    row(QStringLiteral("Предизвестие"), {notice});
    row(QStringLiteral("Напуснал -"), {shown(p, "LbUvoDate")});
    // The year of the tax certificates; the computed field GodSlBel shows it.
    EditGodSlBel = new QLineEdit(p);
    EditGodSlBel->setObjectName(QStringLiteral("EditGodSlBel"));
    EditGodSlBel->setMaxLength(4);
    EditGodSlBel->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), EditGodSlBel));
    // textChanged also fires on setText, which is why setContext blocks signals when it sets the
    // year.
    connect(EditGodSlBel, &QLineEdit::textChanged, this, &TContractPages::godSlBelChanged);
    // The tax certificates' buttons are laid here by the payroll.
    auto* slBel = new QWidget(p);
    slBel->setObjectName(QStringLiteral("PnlSlBel"));
    (new QHBoxLayout(slBel))->setContentsMargins(0, 0, 0, 0);
    row(QStringLiteral("Сл.бележка за година"), {EditGodSlBel, slBel});
    QPushButton* save = button(p, "BitBtn5", QStringLiteral("Запис данни"));
    connect(save, &QPushButton::clicked, this, [this] { offerSave(); });
    f->addRow(QString(), save);
    return p;
}

QWidget* TContractPages::buildUvo() {
    QWidget* p = PnlUvo = new QWidget;
    p->setObjectName(QStringLiteral("PnlUvo"));
    auto* f = new QFormLayout(p);
    f->addRow(QStringLiteral("Заповед №"), add(p, QStringLiteral("UVO_ZAP_NUM"), Kind::Int));
    f->addRow(QStringLiteral("Дата на заповедта"), add(p, QStringLiteral("UVO_ZAP_DATE"), Kind::Date));
    f->addRow(QStringLiteral("Считано от"), add(p, QStringLiteral("UVO_DATE"), Kind::Date));
    f->addRow(QStringLiteral("Основание по КТ"),
              add(p, QStringLiteral("UVO_KOD_KT"), Kind::Lookup, kolv::CodeList::LegalBasesByCode));
    f->addRow(QStringLiteral("Вид заповед"),
              add(p, QStringLiteral("NUM_UVO"), Kind::Lookup, kolv::CodeList::TerminationKinds));
    f->addRow(QStringLiteral("Молба №"), add(p, QStringLiteral("UVO_MOLBA_NUM"), Kind::Int));
    f->addRow(QStringLiteral("Дата на молбата"), add(p, QStringLiteral("UVO_MOLBA_DATE"), Kind::Date));
    f->addRow(QStringLiteral("Във връзка с"), add(p, QStringLiteral("UVO_VYV_VRYZKA"), Kind::Memo));
    f->addRow(QStringLiteral("Причини"), add(p, QStringLiteral("UVO_PRICHINI"), Kind::Memo));
    // The compensations at termination, printed with the order below.
    PnlObezst = new QWidget(p);
    PnlObezst->setObjectName(QStringLiteral("PnlObezst"));
    (new QVBoxLayout(PnlObezst))->setContentsMargins(0, 0, 0, 0);
    f->addRow(PnlObezst);
    QPushButton* order = button(p, "BitBtnPrUvo", QStringLiteral("Заповед"));
    connect(order, &QPushButton::clicked, this, &TContractPages::printOrderClicked);
    f->addRow(QString(), order);
    return p;
}

void TContractPages::addContractButton(QWidget* button) {
    // count() - 1 is the position of the stretch added last, so inserted buttons stay in the
    // left-aligned group after the built-in ones.
    buttons_->insertWidget(buttons_->count() - 1, button);
}

void TContractPages::addTerminationButton(QWidget* button) {
    // PnlUvo's layout is the QFormLayout made in buildUvo, so the cast holds. The button ends up
    // after the order button.
    static_cast<QFormLayout*>(PnlUvo->layout())->addRow(QString(), button);
}

void TContractPages::addPage(QWidget* page, const QString& title) {
    auto* area = new QScrollArea(tabs_);
    area->setWidgetResizable(true);
    area->setWidget(page);
    tabs_->addTab(area, title);
}

void TContractPages::setContext(QSqlDatabase db, int firm, const kolv::personnel::ComputeContext& ctx) {
    db_ = db;
    firm_ = firm;
    ctx_ = ctx;
    // The fields take what their columns hold: whole numbers in the column's range, texts up to
    // its length.
    for (const Field& f : std::as_const(fields_)) {
        auto* e = qobject_cast<QLineEdit*>(f.widget);
        // Combo boxes and memos fail the cast and are skipped. Without an open database the
        // columns are not asked, and the validators stay as they are.
        if (!e || !db.isOpen())
            continue;
        const kolv::store::ColumnType t = kolv::store::columnType(db, QStringLiteral("PERSONAL"), f.column);
        // The column's range is clamped to int. For example, a 64-bit column gives
        // INT_MIN..INT_MAX, while a 16-bit one keeps -32768..32767. Date and Money fields get no
        // validator here.
        if (f.kind == Kind::Int && t.kind == kolv::store::ColumnType::Integer)
            e->setValidator(new QIntValidator(int(std::max<qint64>(t.min, std::numeric_limits<int>::min())),
                                              int(std::min<qint64>(t.max, std::numeric_limits<int>::max())),
                                              e));
        else if (f.kind == Kind::Text && t.kind == kolv::store::ColumnType::Text)
            e->setMaxLength(t.length);
    }
    {
        // The blocker keeps godSlBelChanged and recompute from running while the context is still
        // being set and before the lookups are filled.
        const QSignalBlocker block(EditGodSlBel);
        EditGodSlBel->setText(ctx.godSlBel ? QString::number(*ctx.godSlBel) : QString());
    }
    // The lookups are filled after firm_ is set, because the company's lists bind it as :NUMFIRMA.
    fillLookups();
}

void TContractPages::godSlBelChanged() {
    bool ok = false;
    const int year = EditGodSlBel->text().toInt(&ok);
    // Empty text gives nullopt; for example, "2024" gives 2024. If the value matches the context,
    // there is no recompute.
    const std::optional<int> typed = ok ? std::optional<int>(year) : std::nullopt;
    if (typed == ctx_.godSlBel)
        return;
    ctx_.godSlBel = typed;
    recompute();
}

void TContractPages::fillLookups() {
    for (const Field& f : std::as_const(fields_)) {
        if (f.kind != Kind::Lookup)
            continue;
        auto* c = static_cast<QComboBox*>(f.widget);
        c->clear();
        // Each combo box starts with an empty item holding null data. A null column therefore
        // shows index 0, and choosing that item stores null.
        c->addItem(QString(), QVariant());
        if (!db_.isOpen())
            continue;
        QList<kolv::CodeName> codes;
        QString error;
        // A list that fails to load reports its error and keeps only the empty item. The other
        // lists are still filled.
        if (!kolv::loadCodeList(db_, f.list, &codes, &error, firm_)) {
            messages_->error(error);
            continue;
        }
        for (const kolv::CodeName& code : std::as_const(codes))
            c->addItem(code.name, code.code);
    }
}

void TContractPages::setValue(const Field& f, const QVariant& v) {
    switch (f.kind) {
    case Kind::Memo:
        static_cast<QPlainTextEdit*>(f.widget)->setPlainText(v.toString());
        break;
    case Kind::Lookup: {
        auto* c = static_cast<QComboBox*>(f.widget);
        int i = v.isNull() ? 0 : c->findData(v.toInt());
        if (i < 0) { // a code the list does not hold: keep it
            // For example, a stored code 7 that is missing from the list becomes an item with text
            // "7" and data 7. Reading the field back then returns 7 unchanged.
            c->addItem(v.toString(), v.toInt());
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
        break;
    }
    case Kind::Date:
        static_cast<QLineEdit*>(f.widget)->setText(kolv::formatDate(v.toDate()));
        break;
    case Kind::Money:
        // A null amount shows as an empty field rather than as zero.
        static_cast<QLineEdit*>(f.widget)->setText(v.isNull() ? QString() : kolv::formatMoney(v.toDouble()));
        break;
    default:
        static_cast<QLineEdit*>(f.widget)->setText(v.toString());
    }
}

QVariant TContractPages::valueOf(const Field& f, bool* ok) const {
    *ok = true;
    if (f.kind == Kind::Memo) {
        const QString s = static_cast<QPlainTextEdit*>(f.widget)->toPlainText();
        // An empty memo reads back as null, not as an empty string.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    if (f.kind == Kind::Lookup)
        return static_cast<QComboBox*>(f.widget)->currentData();
    const QString s = static_cast<QLineEdit*>(f.widget)->text().trimmed();
    // Whitespace-only text counts as empty, so every line-edit kind then yields null.
    if (s.isEmpty())
        return QVariant();
    switch (f.kind) {
    case Kind::Date: {
        const QDate d = kolv::parseDate(s, ok);
        *ok = *ok && d.isValid();
        return d;
    }
    case Kind::Int:
        // Non-numeric text, or a number outside int, sets ok to false.
        return s.toInt(ok);
    case Kind::Money: {
        double v = 0;
        // Finite and within the column; more decimals are rounded to the stotinka on save.
        *ok = kolv::parseMoneyText(s, f.column, &v, nullptr, 15);
        return v;
    }
    default:
        // For Text fields the trim only decides emptiness. The untrimmed text is what is returned.
        return static_cast<QLineEdit*>(f.widget)->text();
    }
}

void TContractPages::clear() {
    loadRow({});
}

void TContractPages::loadRow(const QVariantMap& row) {
    // While loading_ is set, changed, recompute and checkField do nothing, so the signals raised
    // by filling the widgets do not count as edits.
    loading_ = true;
    row_ = row;
    for (const Field& f : std::as_const(fields_))
        setValue(f, row.value(f.column));
    photo_ = row.value(QStringLiteral("SNIMKA")).toByteArray();
    showPhoto();
    QString err;
    // The date is read only for a loaded row with an open database. The read's error text is not
    // shown.
    invalidDate_ =
        row.isEmpty() || !db_.isOpen() ? QDate() : kolv::personnel::loadInvalidDate(db_, shifyr(), &err);
    DBEditInvalidDate->setText(kolv::formatDate(invalidDate_));
    // editing_ is cleared after the widgets are filled, so a freshly loaded row is not offered for
    // saving.
    editing_ = false;
    loading_ = false;
    PnlLichniDanni->setEnabled(!row.isEmpty());
    PnlPersonalniDanni->setEnabled(!row.isEmpty());
    PnlUvo->setEnabled(!row.isEmpty());
    // recompute runs after loading_ is cleared, because it returns at once while loading.
    recompute();
}

// The person's key comes from the stored row and is 0 when no row is loaded.
int TContractPages::shifyr() const {
    return row_.value(QStringLiteral("SHIFYR")).toInt();
}

bool TContractPages::editedRow(QVariantMap* row, QString* error) const {
    *row = row_;
    for (const Field& f : fields_) {
        bool ok = true;
        const QVariant v = valueOf(f, &ok);
        if (!ok) {
            // Only line-edit kinds can fail in valueOf, so the widget shown in the message is
            // always a QLineEdit.
            if (error)
                *error = QStringLiteral("Невалидна стойност (дата дд.ММ.гггг или число): ") +
                         static_cast<QLineEdit*>(f.widget)->text();
            return false;
        }
        row->insert(f.column, v);
    }
    // No loaded or chosen photo means SNIMKA is null.
    row->insert(QStringLiteral("SNIMKA"), photo_.isEmpty() ? QVariant() : QVariant(photo_));
    return true;
}

void TContractPages::changed() {
    if (!loading_)
        editing_ = true;
}

void TContractPages::recompute() {
    if (loading_)
        return;
    QVariantMap row;
    // Every output is cleared first, so any early return below leaves empty labels rather than
    // values from an earlier row.
    computed_.clear();
    for (QLabel* l : std::as_const(labels_))
        l->clear();
    auto* notice = findChild<QLineEdit*>(QStringLiteral("EditPredizvestie"));
    notice->clear();
    // Without a loaded row, an open database and a row that parses, nothing is computed.
    if (row_.isEmpty() || !db_.isOpen() || !editedRow(&row))
        return;
    ComputeEnv env;
    QVariantMap lookups;
    QString err;
    if (!kolv::personnel::loadComputeEnv(db_, row, ctx_, &env, &err) ||
        !kolv::personnel::loadLookups(db_, row, &lookups, &err)) {
        messages_->error(err);
        return;
    }
    // computed_ keeps the derived fields for callers of computed(). The agreements module reads
    // the notice period from it.
    const kolv::personnel::ComputedFields c = kolv::personnel::computePersonFields(row, env);
    computed_ = kolv::personnel::computedFieldMap(c);
    labels_.value(QStringLiteral("LbStagObst"))->setText(c.stagObst);
    labels_.value(QStringLiteral("LbKlas"))
        ->setText(c.stagObst.isEmpty() ? QString() : kolv::formatMoney(c.klas));
    labels_.value(QStringLiteral("LbStagFirma"))->setText(c.stagFirma);
    labels_.value(QStringLiteral("LbStagOtp"))->setText(c.stagOtp);
    labels_.value(QStringLiteral("LbUvoDate"))
        ->setText(kolv::formatDate(row.value(QStringLiteral("UVO_DATE")).toDate()));
    labels_.value(QStringLiteral("LbKatPersPrag"))
        ->setText(c.katPersPrag ? QString::number(*c.katPersPrag) : QString());
    labels_.value(QStringLiteral("LbNormaVrChasa"))
        ->setText(c.normaVrChasa ? QString::number(*c.normaVrChasa) : QString());
    labels_.value(QStringLiteral("LbNostTrTxt"))->setText(c.nostTrTxt);
    labels_.value(QStringLiteral("LbDopOtpTxt"))->setText(c.dopOtpTxt);
    labels_.value(QStringLiteral("LbNKPD"))->setText(lookups.value(QStringLiteral("NKPD")).toString());
    labels_.value(QStringLiteral("LbBIC"))->setText(lookups.value(QStringLiteral("BIC")).toString());
    labels_.value(QStringLiteral("LbBICZapl"))->setText(lookups.value(QStringLiteral("BICZapl")).toString());
    labels_.value(QStringLiteral("LbPostkod"))->setText(row.value(QStringLiteral("POSTKOD")).toString());
    notice->setText(c.predizvestie);
    // Which controls the kind of insured person and the row allow.
    const kolv::personnel::ScreenState s = kolv::personnel::screenState(row);
    DBEditInvalidDate->setEnabled(s.invalidDate);
    for (const Field& f : std::as_const(fields_)) {
        // The four columns below are enabled or disabled by the screen state. All other fields
        // keep their state.
        if (f.column == u"OZM_DANE" || f.column == u"PENSIONER_DANE")
            f.widget->setEnabled(s.ozmPensioner);
        else if (f.column == u"DOSTIGNAT_OBLAGMIN_DANE")
            f.widget->setEnabled(s.dostOblMin);
        else if (f.column == u"OSIGDOH_DR_RAB")
            f.widget->setEnabled(s.osigDohDrRab);
    }
}

void TContractPages::checkField(const QString& column) {
    // Checks are skipped while loading and when no row is loaded.
    if (loading_ || row_.isEmpty())
        return;
    for (const Field& f : std::as_const(fields_)) {
        if (f.column != column)
            continue;
        bool ok = true;
        // The value is turned into text for the text checks. A parsed date becomes QVariant's ISO
        // form, and a number becomes its digits.
        const QString text = valueOf(f, &ok).toString();
        QString message;
        if (!ok) {
            messages_->error(QStringLiteral("Невалидна стойност (дата дд.ММ.гггг или число): ") +
                             static_cast<QLineEdit*>(f.widget)->text());
            return;
        }
        // checkInputText runs for every column and stops at the first refusal.
        if (!kolv::checkInputText(text, &message)) {
            messages_->error(message);
            return;
        }
        // Names are refused with quotes or commas; numbers for the authorities only warned.
        if (column == u"IME" || column == u"PREZ" || column == u"FAM")
            message = kolv::personnel::nameRefusal(text);
        if (!message.isEmpty()) {
            messages_->error(message);
            return;
        }
        // EGN and account numbers only produce warnings; the typed value stays in the field.
        if (column == u"EGN")
            message = kolv::personnel::egnWarning(text);
        else if (column == u"SMETKA" || column == u"SMETKA_ZAPL")
            message = kolv::personnel::ibanWarning(text);
        if (!message.isEmpty())
            messages_->warn(message);
    }
}

// Steps in order: parse the fields, refuse on any refusal from checkContractRow, show the warnings
// without stopping, write with saveContract, then reload the stored row. Reloading shows the
// stored values and clears editing_ before saved is emitted.
bool TContractPages::save() {
    QVariantMap row;
    QString error;
    if (!editedRow(&row, &error)) {
        messages_->error(error);
        return false;
    }
    const kolv::personnel::RowCheck check = kolv::personnel::checkContractRow(row);
    if (!check.refusals.isEmpty()) {
        messages_->error(check.refusals.join(u'\n'));
        return false;
    }
    for (const QString& w : check.warnings)
        messages_->warn(w);
    if (!kolv::personnel::saveContract(db_, row, &error)) {
        messages_->error(error);
        return false;
    }
    const QVariantMap stored = kolv::personnel::loadContract(db_, shifyr(), &error);
    loadRow(stored);
    // shifyr() is read from the reloaded row.
    emit saved(shifyr());
    return true;
}

bool TContractPages::offerSave() {
    // Returns true when there is nothing to save or the user declines. Only a failed save returns
    // false.
    if (!editing_)
        return true;
    if (!messages_->ask(QStringLiteral("    Корекция на запис в трудов договор ?")))
        return true;
    return save();
}

void TContractPages::loadPhoto() {
    if (row_.isEmpty())
        return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Снимка"), QString(),
                                                      QStringLiteral("Снимки (*.jpg *.jpeg *.png *.bmp)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    QImage image;
    // The file must decode as an image before it is accepted. The raw file bytes, not a re-encoded
    // image, become photo_.
    if (!f.open(QIODevice::ReadOnly) || !image.loadFromData(f.readAll())) {
        messages_->error(QStringLiteral("Файлът не е снимка: ") + file);
        return;
    }
    // The first readAll left the file at its end, so the read position is rewound before reading
    // again.
    f.seek(0);
    photo_ = f.readAll();
    // A new photo counts as an edit, so offerSave will ask. It is written only together with the
    // row.
    editing_ = true;
    showPhoto();
}

void TContractPages::showPhoto() {
    QPixmap pix;
    // The photo is scaled to the label with its aspect ratio kept. Bytes that do not decode leave
    // the label empty.
    if (!photo_.isEmpty() && pix.loadFromData(photo_))
        DBImageSnimka->setPixmap(
            pix.scaled(DBImageSnimka->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        DBImageSnimka->clear();
}

void TContractPages::invalidDateLeft() {
    if (row_.isEmpty())
        return;
    bool ok = false;
    const QDate d = kolv::parseDate(DBEditInvalidDate->text().trimmed(), &ok);
    // Text that does not parse is reported, and the last saved date is kept.
    if (!ok) {
        messages_->error(QStringLiteral("Невалидна дата (дд.ММ.гггг): ") + DBEditInvalidDate->text());
        return;
    }
    // An unchanged date causes no write.
    if (d == invalidDate_)
        return;
    // The disability row is applied as soon as the field is left.
    QString err;
    // The write does not go through offerSave. invalidDate_ changes only on success, so after a
    // failure the next exit from the field tries again.
    if (!kolv::personnel::saveInvalidDate(db_, shifyr(), d, &err)) {
        messages_->error(err);
        return;
    }
    invalidDate_ = d;
}
