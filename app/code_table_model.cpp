/*
 * Backs a grid of one code table with an SQL table model. The constructor binds the model to the
 * table and sorts it by the code column. Each inserted row is primed with the firm and, under
 * largest-plus-one numbering, the next code. setFirm records the firm and, for per-company tables,
 * binds a filter so that select() reads only that firm's rows. Before an update or delete reaches
 * the table, refuse asks changeRefusal and turns any refusal into the model's last error. A key
 * filter and a validator keep double quotes and commas out of name editors, and the delegate
 * installs them on its line edits.
 */
#include "app/code_table_model.h"

#include "codes/code_store.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlRecord>

CodeTableModel::CodeTableModel(QObject* parent, const QSqlDatabase& db, const kolv::codes::CodeTable& table)
    : DbTableModel(parent, db), table_(table) {
    setObjectName(QStringLiteral("Smp") + table.table);
    setTable(table.table);
    setSort(fieldIndex(table.codeColumn), Qt::AscendingOrder);
    // primeInsert is emitted as a row is inserted, so primeRow fills the new record before the
    // view shows it.
    connect(this, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& record) { primeRow(record); });
}

void CodeTableModel::setFirm(int firm) {
    firm_ = firm;
    if (table_.perCompany())
        setBoundFilter(table_.firmColumn + QStringLiteral(" = :FIRM"), {{QStringLiteral("FIRM"), firm}});
}

// A value given here is written only when its field is marked as generated.
void CodeTableModel::primeRow(QSqlRecord& record) {
    if (table_.perCompany()) {
        record.setValue(table_.firmColumn, firm_);
        record.setGenerated(table_.firmColumn, true);
    }
    if (table_.numbering == kolv::codes::Numbering::LargestPlusOne) {
        int code = 0;
        QString error;
        // When nextCode returns false, the code field is left as the insert made it and is not
        // marked generated.
        if (kolv::codes::nextCode(database(), table_, &code, &error)) {
            record.setValue(table_.codeColumn, code);
            record.setGenerated(table_.codeColumn, true);
        }
    }
}

Qt::ItemFlags CodeTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags f = DbTableModel::flags(index);
    if (!index.isValid())
        return f;
    // The firm column is never editable, the code column is locked when codeReadOnly() holds, and
    // a table that is not editable locks every column.
    const QString field = record().fieldName(index.column());
    if (!table_.editable || field == table_.firmColumn ||
        (table_.codeReadOnly() && field == table_.codeColumn))
        return f & ~Qt::ItemIsEditable;
    return f;
}

bool CodeTableModel::refuse(int row, kolv::codes::RowChange change) {
    const QSqlRecord key = primaryValues(row);
    const QVariant code = key.value(table_.codeColumn);
    // Tables that are not per company are checked with firm 0.
    const int firm = table_.perCompany() ? key.value(table_.firmColumn).toInt() : 0;
    QString refusal, error;
    // When the check itself fails, its error text takes the refusal's place, so the write is
    // blocked unless that text is empty.
    if (!kolv::codes::changeRefusal(database(), table_, firm, code, change, &refusal, &error))
        refusal = error;
    if (refusal.isEmpty())
        return false;
    // The refusal goes into lastError() so the caller that saw the write fail can show the
    // message.
    setLastError(QSqlError(refusal, QString(), QSqlError::UnknownError));
    return true;
}

bool CodeTableModel::updateRowInTable(int row, const QSqlRecord& values) {
    // The && short-circuits, so a refused row never reaches the base class and nothing is written.
    return !refuse(row, kolv::codes::RowChange::Change) && DbTableModel::updateRowInTable(row, values);
}

bool CodeTableModel::deleteRowFromTable(int row) {
    return !refuse(row, kolv::codes::RowChange::Delete) && DbTableModel::deleteRowFromTable(row);
}

namespace kolv::app {

namespace {

class NameCharFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys with no text, such as arrows and function keys, pass through. A key is eaten,
            // with a beep, only when stripping refused characters would change its text.
            if (!text.isEmpty() && kolv::codes::withoutRefusedNameChars(text) != text) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installNameCharFilter(QLineEdit* edit) {
    // The filter is parented to the edit, so it is deleted with the edit.
    edit->installEventFilter(new NameCharFilter(edit));
    // The validator covers pasted text, which the key filter never sees. The pattern accepts any
    // string without a double quote or comma, and being static it is compiled once.
    static const QRegularExpression allowed(QStringLiteral("[^\",]*"));
    edit->setValidator(new QRegularExpressionValidator(allowed, edit));
}

QWidget* NameCharDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = GridDelegate::createEditor(parent, option, index);
    // Editors that are not line edits are returned unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        installNameCharFilter(line);
    return editor;
}

} // namespace kolv::app
