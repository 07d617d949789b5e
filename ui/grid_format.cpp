/*
 * Formats the cells and headers of table views. gridText() turns a model value into display text,
 * and GridDelegate uses it for drawing while choosing editors for dates and decimals. A static
 * table maps database column names to Bulgarian headings. formatGrid() ties these together for one
 * view: it installs the delegate, retitles the headers and sizes the columns, and it connects to
 * the model's reset so that titles and widths are redone after each re-read. A property on the
 * model records the view already connected, so calling formatGrid() again for the same view and
 * model adds no second connection.
 */
#include "ui/grid_format.h"

#include "core/dates.h"
#include "ui/date_edit.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace kolv::ui {

namespace {

// Only floating-point values count here, so integer cells keep the standard editor.
bool isDecimal(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float;
}

// Integer and floating-point types; text that merely holds digits does not count, so such a cell
// stays left-aligned.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Titles of the database columns the grids show.
const QHash<QString, QString>& titles() {
    // Built once on the first call as a function-local static. Keys are upper case, so lookups go
    // through toUpper(). QHash::insert replaces existing entries, so a repeated name would keep
    // the last title.
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        const std::initializer_list<std::pair<const char*, const char16_t*>> rows = {
            // Companies
            {"NUMFIRMA", u"Фирма №"},
            {"NUM_FIRMA", u"Фирма №"},
            {"IMEFIRMA", u"Име на фирмата"},
            {"BOSS_IME", u"Предст. име"},
            {"BOSS_PREZ", u"Предст. презиме"},
            {"BOSS_FAM", u"Предст. фамилия"},
            {"BOSS_EGN", u"Предст. ЕГН"},
            {"BOSS_LK", u"Предст. л.к. №"},
            {"BOSS_LK_DATA", u"Л.к. издадена на"},
            {"BOSS_LK_RPU", u"Л.к. издадена от"},
            {"BOSS_DLYGNOST", u"Предст. качество"},
            {"BOSS_GRAD", u"Предст. град"},
            {"BOSS_ADRES", u"Предст. адрес"},
            {"BOSS_OBLAST", u"Предст. област"},
            {"BOSS_COUNTRY", u"Предст. гражданство"},
            {"GL_SCHET", u"Гл. счетоводител"},
            {"NK_TRZ", u"Н-к ТРЗ"},
            {"USLTR_LVT", u"Усл. труд лв."},
            {"NOSTEN_TRUD_LV", u"Нощен труд лв."},
            {"KLAS_PROCENT", u"Клас %"},
            {"DAN_NUM", u"Данъчен №"},
            {"BULSTAT", u"БУЛСТАТ"},
            {"IME_FIRMA", u"Работодател"},
            {"GGGG", u"Година"},
            {"OBLAG_DOHOD", u"Облагаем доход"},
            {"SUM_PENS_OZM_BEZR_L", u"ДОО, безраб."},
            {"SUM_ZOV_L", u"Здравни"},
            {"SUM_DZPO_UPF_L", u"УПФ"},
            {"DAN_OSNOVA", u"Данъчна основа"},
            {"DANYK_FL", u"Данък"},
            {"TDD", u"ТД на НАП"},
            {"TDD_SMETKA", u"Сметка ТД"},
            {"DEINOST_NKID_FIRMA", u"Икон. дейност"},
            {"KOD_NKID_FIRMA", u"Код НКИД"},
            {"NUMOBLAST", u"Област"},
            {"POSTKOD", u"Пощ. код"},
            {"ADRES", u"Адрес"},
            {"TEL", u"Телефон"},
            {"EMAIL", u"Ел. поща"},
            {"NOI_TP", u"ТП на НОИ"},
            {"POREDEN_NUM_ID", u"Пореден № ИД"},
            {"PRENOSNOI_IME", u"Преносител име"},
            {"PRENOSNOI_PREZ", u"Преносител презиме"},
            {"PRENOSNOI_FAM", u"Преносител фамилия"},
            {"PRENOSNOI_KOD_GRAGDANSTVO", u"Преносител гражданство"},
            {"PRENOSNOI_EGN", u"Преносител ЕГН"},
            {"PRENOSNOI_LK", u"Преносител л.к. №"},
            {"PRENOSNOI_LK_DATE", u"Преносител л.к. дата"},
            {"PRENOSNOI_LK_RPU", u"Преносител л.к. от"},
            {"PRENOSNOI_GRAD", u"Преносител град"},
            {"PRENOSNOI_ADRES", u"Преносител адрес"},
            {"PRENOSNOI_OBLAST", u"Преносител област"},
            {"PRENOSNOI_COUNTRY", u"Преносител държава"},
            {"F_TZPB", u"Фонд ТЗПБ %"},
            {"MIN_PRAG_1", u"Мин. праг 1"},
            {"MIN_PRAG_2", u"Мин. праг 2"},
            {"MIN_PRAG_3", u"Мин. праг 3"},
            {"MIN_PRAG_4", u"Мин. праг 4"},
            {"MIN_PRAG_5", u"Мин. праг 5"},
            {"MIN_PRAG_6", u"Мин. праг 6"},
            {"MIN_PRAG_7", u"Мин. праг 7"},
            {"MIN_PRAG_8", u"Мин. праг 8"},
            {"MIN_PRAG_9", u"Мин. праг 9"},
            {"NUMBANKA_ZAPL", u"Банка заплати"},
            {"SMETKA_ZAPL", u"Сметка заплати"},
            {"KORESP_POSTKOD", u"Кореспонд. пощ. код"},
            {"KORESP_ADRES", u"Кореспонд. адрес"},
            {"KORESP_NUMOBLAST", u"Кореспонд. област"},
            {"NUM_TD_NAP", u"ТД на НАП"},
            {"PK_BANKA", u"Град банка"},
            {"PK_KLON_BANKA", u"Град клон"},
            // Form 76 summary of a month
            {"OTRDNI", u"Отраб. дни"},
            {"OTPPL", u"Пл. отп."},
            {"OTPNPL", u"Непл. отп."},
            {"SAMOOTL", u"Самоотл."},
            {"MAICH", u"Майч."},
            {"MAICH_PL", u"Майч. пл."},
            {"MAICH_NPL", u"Майч. непл."},
            {"BOLN", u"Болн."},
            {"BOLN_PL", u"Болн. пл."},
            {"BOLN_NPL", u"Болн. непл."},
            {"BOLNNEPR", u"Болн. непр."},
            {"OTRCHCH", u"Отраб. часове"},
            {"OTR_CHASANOST", u"Нощни часове"},
            {"TRUDNACPRAZN", u"Труд празник"},
            {"RABDNI", u"Раб. дни"},
            {"POCH_PRAZN", u"Почивни, празн."},
            {"KALENDDNI", u"Календ. дни"},
            {"BROIDNI", u"Дни в месеца"},
            {"NOST_TRUD_UVEL", u"Нощен труд увел."},
            {"NORMAVRCHASA", u"Норма часове"},
            {"NORMAVREMEDNI", u"Норма дни"},
            // Schedules and sheets
            {"GGGGMM", u"Год.мес"},
            {"GODMESIME", u"Месец"},
            {"SHIFYR", u"Шифър"},
            {"IMEPREZFAM", u"Име, презиме, фамилия"},
            {"IMECEH", u"Отдел"},
            {"IMEZVENO", u"Звено"},
            {"NUM_CEH", u"Отдел"},
            {"NUM_ZVENO", u"Звено"},
            {"NUM_RABVR", u"Раб. време"},
            {"RABVR", u"Раб. време"},
            {"IME_RABVR", u"Работно време"},
            {"NUM_SMIANA", u"Смяна"},
            {"IME_SMIANA", u"Смяна"},
            {"SMIANA", u"Смяна"},
            {"NUMRED", u"№"},
            {"UVO_DATE", u"Напуснал"},
            {"NUM_F76", u"Тип"},
            {"TEXT_F76", u"Означение"},
            {"IME_F76", u"Пълно име"},
            // Calendar
            {"NORMVR", u"Норма дни"},
            {"NORMVR_CHASA", u"Норма часове"},
            {"LOCK_UP", u"Заключен"},
            {"DATA", u"Дата"},
            {"DEN", u"Ден"},
        };
        for (const auto& [name, title] : rows)
            h.insert(QString::fromLatin1(name), QString::fromUtf16(title));
        return h;
    }();
    return t;
}

} // namespace

// A null or invalid value yields an empty cell. The number conversion below uses the C locale, so
// there is always a "." and no grouping. With 15 significant digits, large magnitudes switch to
// exponent form, e.g. 1e20 gives "1e+20".
QString gridText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return kolv::formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight is shown as a bare date, matching how the editor below
        // treats it as a date.
        if (dt.time() == QTime(0, 0))
            return kolv::formatDate(dt.date());
        return kolv::formatDate(dt.date()) + u' ' + dt.time().toString(QStringLiteral("hh:mm"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads the value back, with "." ("7.2", "1234.56").
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString columnTitle(const QString& name) {
    const QString upper = name.toUpper();
    // The day columns of the schedules and sheets (D1 ... D31) under the day's number.
    if (upper.size() >= 2 && upper.size() <= 3 && upper.at(0) == u'D') {
        bool ok = false;
        const int day = upper.mid(1).toInt(&ok);
        if (ok && day >= 1 && day <= 31 && !upper.at(1).isSpace() && upper.at(1) != u'0')
            return QString::number(day);
    }
    // value() returns an empty string for names missing from the table, which callers treat as "no
    // title".
    return titles().value(upper);
}

// The locale is ignored, so every grid shows the same format whatever the system settings.
QString GridDelegate::displayText(const QVariant& value, const QLocale&) const {
    return gridText(value);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant v = index.data(Qt::DisplayRole);
    // The type is read from DisplayRole, and right alignment is applied only when the model gives
    // no alignment of its own.
    if (isNumber(v) && !index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QVariant v = index.data(Qt::EditRole);
    const int t = v.typeId();
    // Only a date-time at midnight counts as a date; one with a time of day gets the standard
    // editor.
    if (t == QMetaType::QDate || (t == QMetaType::QDateTime && v.toDateTime().time() == QTime(0, 0))) {
        auto* e = new DateEdit(parent);
        e->setFrame(false);
        return e;
    }
    // A plain line edit replaces the default spin box, so setModelData() below can accept "," as
    // well as ".".
    if (isDecimal(v)) {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        return e;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant v = index.data(Qt::EditRole);
    if (auto* d = qobject_cast<DateEdit*>(editor)) {
        // For a date-time cell, only its date part goes into the date editor.
        d->setDate(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
        return;
    }
    if (isDecimal(v) && qobject_cast<QLineEdit*>(editor)) {
        // The text comes from gridText(), so the editor starts from the same "." form the grid
        // displays.
        static_cast<QLineEdit*>(editor)->setText(gridText(v));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* d = qobject_cast<DateEdit*>(editor)) {
        // When commit() returns false, nothing is written and the cell keeps its old value.
        if (!d->commit())
            return;
        const QVariant old = index.data(Qt::EditRole);
        // The cell keeps its type: a date-time cell gets the chosen date back at midnight.
        if (old.typeId() == QMetaType::QDateTime)
            model->setData(index, QDateTime(d->date(), QTime(0, 0)), Qt::EditRole);
        else
            model->setData(index, d->date(), Qt::EditRole);
        return;
    }
    const QVariant old = index.data(Qt::EditRole);
    if (isDecimal(old) && qobject_cast<QLineEdit*>(editor)) {
        QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
        // Either decimal mark is accepted: "12,5" becomes "12.5", which is stored as 12.5.
        text.replace(u',', u'.');
        if (text.isEmpty()) {
            // Emptied text stores a null value of the cell's own type, so the cell becomes empty
            // rather than 0.
            model->setData(index, QVariant(old.metaType()), Qt::EditRole);
            return;
        }
        bool ok = false;
        const double d = text.toDouble(&ok);
        // Unparseable text, e.g. "1a", writes nothing, and the old value stays.
        if (ok)
            model->setData(index, d, Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void applyColumnTitles(QAbstractItemModel* model) {
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        const QString title = columnTitle(header);
        // Only headers still in upper case are retitled, so a title a window set in mixed case
        // stays. Titles are not keys of the table, so running this again changes nothing.
        if (!title.isEmpty() && header == header.toUpper())
            model->setHeaderData(c, Qt::Horizontal, title);
    }
}

void fitColumns(QTableView* view, int maxWidth) {
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics fm = view->fontMetrics();
    const QFontMetrics hm = header->fontMetrics();
    // At most the first 200 rows are measured, which bounds the cost on long lists.
    const int rows = std::min(model->rowCount(), 200);
    for (int c = 0; c < model->columnCount(); ++c) {
        // Hidden columns and columns the header stretches are skipped, since their width is not
        // set per column.
        if (view->isColumnHidden(c) || header->sectionResizeMode(c) == QHeaderView::Stretch)
            continue;
        // The title may wrap on a blank into two lines; its longest word sets the least width.
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        // Padding of 16 pixels is added for the title and 12 for cells. For example, a title 80 px
        // wide and a cell 300 px wide give 312, which is capped at 260: a section 100 px wide
        // grows to 260, and one of 280 px keeps its width.
        int w = hm.horizontalAdvance(title) + 16;
        for (int r = 0; r < rows; ++r)
            w = std::max(w, fm.horizontalAdvance(gridText(model->index(r, c).data())) + 12);
        // Grown only: a width the window chose wider stays.
        if (header->sectionSize(c) < std::min(w, maxWidth))
            header->resizeSection(c, std::min(w, maxWidth));
    }
}

void formatGrid(QTableView* view) {
    // The view's default delegate is replaced; a window's own delegate stays.
    if (view->itemDelegate() && view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view->setItemDelegate(new GridDelegate(view));
    QAbstractItemModel* model = view->model();
    if (!model)
        return;
    applyColumnTitles(model);
    fitColumns(view);
    // Once per model: titles and widths again after every re-read.
    const char* key = "kolvGridFormatted";
    // The property holds the view last connected. A second view on the same model replaces it and
    // gets its own connection, while the first view's connection remains.
    if (model->property(key).value<QObject*>() == view)
        return;
    model->setProperty(key, QVariant::fromValue<QObject*>(view));
    // The QPointer becomes null if the view is deleted. The check against the view's current model
    // stops a view that switched models from refitting from the old one.
    QPointer<QTableView> guard(view);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [guard, model] {
        if (guard && guard->model() == model) {
            applyColumnTitles(model);
            fitColumns(guard);
        }
    });
}

} // namespace kolv::ui
