/*
 * Builds the agreement page: four buttons, a grid of labelled editors in three column pairs for
 * the scratch row's columns, a notice line and a read-only table of archive rows. Each editor is
 * registered in fields_ by add, and that list drives the other methods. setContext fills the combo
 * boxes from the company's code lists, showAgreement writes a scratch row into the editors, and
 * editedAgreement reads them back into a row keyed by the same column names. setContext clears and
 * refills every combo, so calling it after showAgreement drops the shown choices.
 */
#include "personnel/agreement_page.h"

#include "core/dates.h"
#include "core/messages.h"
#include "core/money.h"
#include "ui/date_edit.h"
#include "ui/grid_format.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The button gets NAME as its object name, so it can be told apart by name as well as by member.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Each PERS_ARHIV column shown in the archive table, with its header title, in display order. The
// constructor builds the headers and showArchive builds each row's cells from this one array,
// which keeps titles and cells aligned.
const std::pair<const char*, const char16_t*> kArchiveColumns[] = {
    {"DOP_SP_NUM", u"Доп.сп. №"},    {"DOP_SP_DATE", u"Доп.сп. дата"}, {"ACT_DATE_OLD", u"В сила от"},
    {"V_SILA_DATE", u"Заменено от"}, {"ZAPLATA", u"Заплата"},          {"KOD_KT", u"КТ"},
    {"NUM_DLYGNOST", u"Длъжност"},   {"SROK_RABOTA", u"Срок"},         {"SR_RAB_DATE", u"Срок до"},
    {"ACT_DATE", u"Записано на"},
};

// Null or invalid values show as empty text and dates go through formatDate. Only the ZAPLATA
// column is formatted as money; any other value shows its toString text.
QString cellText(const QVariant& v, const QString& column) {
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return kolv::formatDate(v.toDate());
    if (column == u"ZAPLATA")
        return kolv::formatMoney(v.toDouble());
    return v.toString();
}

} // namespace

TAgreementPage::TAgreementPage(kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), messages_(messages) {
    setObjectName(QStringLiteral("PnlDopSp"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    BitBtnZarDopSp = button(this, "BitBtnZarDopSp", QStringLiteral("Зареждане на данни"));
    BitBtnDopSp = button(this, "BitBtnDopSp", QStringLiteral("Доп. спораз."));
    BitBtnArhiv = button(this, "BitBtnArhiv", QStringLiteral("Архив"));
    BitBtnVyzstArhiv = button(this, "BitBtnVyzstArhiv", QStringLiteral("Възстановяване на архив"));
    for (QPushButton* b : {BitBtnZarDopSp, BitBtnDopSp, BitBtnArhiv, BitBtnVyzstArhiv})
        buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* terms = new QWidget(this);
    auto* grid = new QGridLayout(terms);
    grid->setContentsMargins(0, 0, 0, 0);
    using K = Kind;
    using L = kolv::CodeList;
    // Each entry gives the label, the scratch column, the editor kind and the code list.
    // setContext loads a list only for combo boxes, so YesNo on non-lookup rows is never read,
    // while on DSNTRUD it is the combo's real list.
    const struct {
        const char16_t* title;
        const char* column;
        Kind kind;
        kolv::CodeList list;
    } rows[] = {
        {u"Доп. спораз. №", "DSNUM", K::Int, L::YesNo},
        {u"Дата", "DSDATE", K::Date, L::YesNo},
        {u"Влиза в сила от", "DSVSILA_DATA", K::Date, L::YesNo},
        {u"Основание / молба", "DSOSN_MOLBA", K::Text, L::YesNo},
        {u"КТ", "DSKT", K::Lookup, L::LegalBasesByCode},
        {u"Във връзка с", "DSKTDOP", K::Text, L::YesNo},
        {u"Срок на работа", "DSSR", K::Lookup, L::ContractTerms},
        {u"Срок - текст", "DSSRTEXT", K::Text, L::YesNo},
        {u"Срок до", "DSSRDATE", K::Date, L::YesNo},
        {u"Заплата", "DSZAPLATA", K::Money, L::YesNo},
        {u"Отдел", "DSCEH", K::Lookup, L::Departments},
        {u"Звено", "DSCEHZVENO", K::Lookup, L::Units},
        {u"Месторабота", "DSMESTORABOTA", K::Lookup, L::Workplaces},
        {u"Длъжност", "DSDLYG", K::Lookup, L::Positions},
        {u"Квалиф. група", "DSKATPERS", K::Lookup, L::PersonnelCategories},
        {u"Работно време", "DSRABVR", K::Lookup, L::WorkingTimes},
        {u"Щатна бройка", "DSSTAT", K::Lookup, L::StaffPositions},
        {u"Щатна група", "DSSTATGR", K::Lookup, L::StaffGroups},
        {u"Сметка", "DSSCHET", K::Int, L::YesNo},
        {u"Група сметки", "DSSCHETGR", K::Int, L::YesNo},
        {u"Образование", "DSKOD_OBR", K::Lookup, L::Educations},
        {u"Специалност", "DSSPECIALNOST", K::Text, L::YesNo},
        {u"Категория труд", "DSKATPENS", K::Int, L::YesNo},
        {u"Усл. на труд", "DSUSLTRUD_T", K::Int, L::YesNo},
        {u"Нощен труд", "DSNTRUD", K::Lookup, L::YesNo},
        {u"Доп. отпуск дни", "DSDOP_OTPUSK_DNI", K::Int, L::YesNo},
        {u"Доп. функции - текст", "DSDOP_FUNK_TXT", K::Text, L::YesNo},
        {u"Доп. функции - лв.", "DSDOP_FUNK_LV", K::Int, L::YesNo},
    };
    // Entries are split over three label/editor column pairs, rounding up: with 28 entries, (28 +
    // 2) / 3 = 10 per column, so the columns hold 10, 10 and 8.
    const int perColumn = (int(std::size(rows)) + 2) / 3;
    int i = 0;
    for (const auto& r : rows) {
        // Entry i goes to pair i / perColumn, with its label at the even grid column and its
        // editor at the next one. For example, entry 13 lands in pair 1, grid columns 2 and 3, row
        // 3.
        const int col = (i / perColumn) * 2;
        const int row = i % perColumn;
        grid->addWidget(new QLabel(QString::fromUtf16(r.title), terms), row, col);
        grid->addWidget(add(terms, QString::fromLatin1(r.column), r.kind, r.list), row, col + 1);
        ++i;
    }
    EditPredizvestie = new QLineEdit(terms);
    EditPredizvestie->setObjectName(QStringLiteral("EditPredizvestie"));
    // The notice line takes the row below the tallest column and spans grid columns 1 to 5, across
    // all three pairs.
    grid->addWidget(new QLabel(QStringLiteral("Предизвестие"), terms), perColumn, 0);
    grid->addWidget(EditPredizvestie, perColumn, 1, 1, 5);
    // Only the editor columns stretch, so the labels keep their natural width.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    layout->addWidget(terms);

    auto* box = new QGroupBox(QStringLiteral("Архив на договора"), this);
    auto* boxLayout = new QVBoxLayout(box);
    DBGridArhiv = new QTableView(box);
    DBGridArhiv->setObjectName(QStringLiteral("DBGridArhiv"));
    DBGridArhiv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridArhiv->setSelectionBehavior(QAbstractItemView::SelectRows);
    archive_ = new QStandardItemModel(this);
    QStringList titles;
    for (const auto& [c, t] : kArchiveColumns)
        titles << QString::fromUtf16(t);
    archive_->setHorizontalHeaderLabels(titles);
    DBGridArhiv->setModel(archive_);
    DBGridArhiv->setMinimumHeight(110);
    boxLayout->addWidget(DBGridArhiv);
    layout->addWidget(box, 1);
    // clear runs last because it touches every editor, the archive model and the notice line,
    // which must all exist by now.
    clear();
}

// Lookup columns get a combo box named DBLkpCmb plus the column, and Date columns get a DateEdit.
// Int, Money and Text columns get a line edit named DBEdit plus the column, and only Int editors
// get the 16-bit range validator. The field is appended to fields_ in creation order, which is the
// order showAgreement and editedAgreement walk.
QWidget* TAgreementPage::add(QWidget* parent, const QString& column, Kind kind, kolv::CodeList list) {
    QWidget* w = nullptr;
    switch (kind) {
    case Kind::Lookup: {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("DBLkpCmb") + column);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(14);
        w = c;
        break;
    }
    case Kind::Date: {
        auto* d = new kolv::ui::DateEdit(parent);
        d->setObjectName(QStringLiteral("DBEdit") + column);
        d->setMessages(messages_);
        w = d;
        break;
    }
    default: {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("DBEdit") + column);
        if (kind == Kind::Int)
            e->setValidator(new QIntValidator(-32768, 32767, e));
        w = e;
    }
    }
    fields_.append({column, kind, w, list});
    return w;
}

void TAgreementPage::setContext(QSqlDatabase db, int firm) {
    // When a list fails to load, the error is reported and the combo is still rebuilt from
    // whatever items came back.
    for (const Field& f : std::as_const(fields_)) {
        auto* c = qobject_cast<QComboBox*>(f.widget);
        if (!c)
            continue;
        QList<kolv::CodeName> items;
        QString error;
        if (!kolv::loadCodeList(db, f.list, &items, &error, firm))
            messages_->error(error);
        c->clear();
        // The blank first entry carries null data and stands for no value: showAgreement selects
        // it for a null column, and editedAgreement reads null back from it.
        c->addItem(QString(), QVariant());
        for (const kolv::CodeName& n : std::as_const(items))
            c->addItem(n.name, n.code);
    }
}

void TAgreementPage::showAgreement(const QVariantMap& scratch) {
    for (const Field& f : std::as_const(fields_)) {
        const QVariant v = scratch.value(f.column);
        switch (f.kind) {
        case Kind::Lookup: {
            auto* c = static_cast<QComboBox*>(f.widget);
            // A null value selects the blank entry. A code missing from the loaded list, say 57,
            // is appended as an item showing "57" with data 57, so the value survives a round trip
            // through editedAgreement.
            int index = v.isNull() ? 0 : c->findData(v.toInt());
            if (index < 0) {
                c->addItem(v.toString(), v.toInt());
                index = c->count() - 1;
            }
            c->setCurrentIndex(index);
            break;
        }
        case Kind::Date:
            // A null date clears the editor with an invalid QDate.
            static_cast<kolv::ui::DateEdit*>(f.widget)->setDate(v.isNull() ? QDate() : v.toDate());
            break;
        case Kind::Money:
            static_cast<QLineEdit*>(f.widget)->setText(v.isNull() ? QString()
                                                                  : kolv::formatMoney(v.toDouble()));
            break;
        default:
            // Int and Text columns show their toString text, and a null value shows as empty.
            static_cast<QLineEdit*>(f.widget)->setText(v.toString());
        }
    }
}

// The scratch row is cleared first and then filled field by field, with empty editors giving null.
// The first typed date with a parse reason, or a salary that is not a number, stops the walk and
// returns false. *scratch then holds only the fields before it, and error must be non-null.
bool TAgreementPage::editedAgreement(QVariantMap* scratch, QString* error) const {
    scratch->clear();
    for (const Field& f : fields_) {
        QVariant v;
        switch (f.kind) {
        case Kind::Lookup:
            v = static_cast<QComboBox*>(f.widget)->currentData();
            break;
        case Kind::Date: {
            auto* d = static_cast<kolv::ui::DateEdit*>(f.widget);
            QString why;
            const QDate date = kolv::ui::DateEdit::parseTyped(d->text(), &why);
            if (!why.isEmpty()) {
                *error = why;
                return false;
            }
            // An invalid date with no parse reason means nothing usable was typed, and it is
            // stored as null.
            v = date.isValid() ? QVariant(date) : QVariant();
            break;
        }
        case Kind::Money: {
            const QString text = static_cast<QLineEdit*>(f.widget)->text().trimmed();
            if (!text.isEmpty()) {
                bool ok = false;
                const double d = text.toDouble(&ok);
                if (!ok) {
                    *error = QStringLiteral("„Заплата“ трябва да е число.");
                    return false;
                }
                v = d;
            }
            break;
        }
        case Kind::Int: {
            const QString text = static_cast<QLineEdit*>(f.widget)->text().trimmed();
            if (!text.isEmpty())
                v = text.toInt();
            break;
        }
        case Kind::Text: {
            // Unlike Int and Money, text is not trimmed, so a value of only spaces is kept as
            // typed.
            const QString text = static_cast<QLineEdit*>(f.widget)->text();
            if (!text.isEmpty())
                v = text;
            break;
        }
        }
        scratch->insert(f.column, v);
    }
    return true;
}

// Every earlier row is removed first. Rows are shown in the order given, and the last one is
// selected; with loadArchive's ascending AUTONUM order, that is the most recent archive entry.
void TAgreementPage::showArchive(const QList<QVariantMap>& rows) {
    archive_->removeRows(0, archive_->rowCount());
    for (const QVariantMap& r : rows) {
        QList<QStandardItem*> items;
        for (const auto& [c, t] : kArchiveColumns) {
            const QString column = QString::fromLatin1(c);
            items << new QStandardItem(cellText(r.value(column), column));
        }
        archive_->appendRow(items);
    }
    DBGridArhiv->resizeColumnsToContents();
    if (!rows.isEmpty())
        DBGridArhiv->selectRow(int(rows.size()) - 1);
}

void TAgreementPage::showNotice(const QString& text) {
    EditPredizvestie->setText(text);
}

// An empty map makes every field null, which blanks the editors and puts each combo on its first
// entry.
void TAgreementPage::clear() {
    showAgreement({});
    showArchive({});
    EditPredizvestie->clear();
}
