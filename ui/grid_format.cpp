#include "ui/grid_format.h"

#include "core/column_titles.h"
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

bool isDecimal(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float;
}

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

} // namespace

QString gridText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return kolv::formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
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
    return kolv::columnTitle(name);
}

QString GridDelegate::displayText(const QVariant& value, const QLocale&) const {
    return gridText(value);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant v = index.data(Qt::DisplayRole);
    if (isNumber(v) && !index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QVariant v = index.data(Qt::EditRole);
    const int t = v.typeId();
    if (t == QMetaType::QDate || (t == QMetaType::QDateTime && v.toDateTime().time() == QTime(0, 0))) {
        auto* e = new DateEdit(parent);
        e->setFrame(false);
        return e;
    }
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
        d->setDate(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
        return;
    }
    if (isDecimal(v) && qobject_cast<QLineEdit*>(editor)) {
        static_cast<QLineEdit*>(editor)->setText(gridText(v));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* d = qobject_cast<DateEdit*>(editor)) {
        if (!d->commit())
            return;
        const QVariant old = index.data(Qt::EditRole);
        if (old.typeId() == QMetaType::QDateTime)
            model->setData(index, QDateTime(d->date(), QTime(0, 0)), Qt::EditRole);
        else
            model->setData(index, d->date(), Qt::EditRole);
        return;
    }
    const QVariant old = index.data(Qt::EditRole);
    if (isDecimal(old) && qobject_cast<QLineEdit*>(editor)) {
        QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
        text.replace(u',', u'.');
        if (text.isEmpty()) {
            model->setData(index, QVariant(old.metaType()), Qt::EditRole);
            return;
        }
        bool ok = false;
        const double d = text.toDouble(&ok);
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
    const int rows = std::min(model->rowCount(), 200);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c) || header->sectionResizeMode(c) == QHeaderView::Stretch)
            continue;
        // The title may wrap on a blank into two lines; its longest word sets the least width.
        const QString title = model->headerData(c, Qt::Horizontal).toString();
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
    if (model->property(key).value<QObject*>() == view)
        return;
    model->setProperty(key, QVariant::fromValue<QObject*>(view));
    QPointer<QTableView> guard(view);
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [guard, model] {
        if (guard && guard->model() == model) {
            applyColumnTitles(model);
            fitColumns(guard);
        }
    });
}

} // namespace kolv::ui
