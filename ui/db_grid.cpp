/*
 * Binds a Qt SQL table model to a table view under a bar of tool buttons that move between rows,
 * insert, delete, edit, post and cancel. DbTableModel lets a filter carry bound parameters: it
 * first runs the ordinary select with a condition that matches no rows, then swaps in a prepared
 * query. Edits stay cached in the model under manual submit until post() checks every dirty cell
 * and apply() submits them. locate() then finds the same record again by primary key or by field
 * values. Lookup delegates show and edit code columns as "code name" pairs, and updateButtons()
 * recomputes which buttons are enabled after every move or model change.
 */
#include "ui/db_grid.h"

#include "ui/grid_format.h"

#include "core/encoding.h"
#include "core/messages.h"
#include "store/column_checks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------
// DbTableModel

DbTableModel::DbTableModel(QObject* parent, const QSqlDatabase& db) : QSqlTableModel(parent, db) {}

// Only stores the condition and the values; nothing is read until the next select(), which binds
// each key of VALUES as the placeholder ":key".
void DbTableModel::setBoundFilter(const QString& where, const QVariantMap& values) {
    where_ = where;
    values_ = values;
}

// Asks the driver for the plain SELECT of the model's table and fields, then appends the condition
// in parentheses and the model's ORDER BY. For example "GGGGMM = :GGGGMM" gives "SELECT ... WHERE
// (GGGGMM = :GGGGMM) ORDER BY ...". An empty driver statement is returned as is.
QString DbTableModel::boundStatement(const QString& where) const {
    const QString stmt =
        database().driver()->sqlStatement(QSqlDriver::SelectStatement, tableName(), record(), false);
    if (stmt.isEmpty())
        return stmt;
    const QString order = orderByClause();
    return stmt + QStringLiteral(" WHERE (") + where + u')' + (order.isEmpty() ? QString() : u' ' + order);
}

// While emptySelect_ is set, the base class's select() runs the always-false condition "1 = 0",
// which yields the table's columns but no rows.
QString DbTableModel::selectStatement() const {
    return emptySelect_ ? boundStatement(QStringLiteral("1 = 0")) : QSqlTableModel::selectStatement();
}

bool DbTableModel::select() {
    if (where_.isEmpty())
        return QSqlTableModel::select();
    // The ordinary select cannot bind values: let it read no rows (which also drops the cached
    // changes), then put the rows of the bound statement in its place.
    emptySelect_ = true;
    // The base select resets the model and drops cached edits, leaving the columns set up for the
    // rows that follow.
    const bool cleared = QSqlTableModel::select();
    // Reset at once, so that a later plain select or refresh through selectStatement() reads rows
    // again.
    emptySelect_ = false;
    if (!cleared)
        return false;
    QSqlQuery q(database());
    if (!q.prepare(boundStatement(where_))) {
        setLastError(q.lastError());
        return false;
    }
    // Each key gets a leading colon, so the map key "GGGGMM" fills the placeholder ":GGGGMM" in
    // the condition.
    for (auto it = values_.cbegin(); it != values_.cend(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (!q.exec()) {
        setLastError(q.lastError());
        return false;
    }
    // Replaces the empty result with the bound query's rows; q is moved in and is not used after
    // this.
    QSqlQueryModel::setQuery(std::move(q));
    // setQuery reports its own failure through lastError(), so the result is read from there.
    return !lastError().isValid();
}

// ---------------------------------------------------------------------------------------------
// Code tables

bool kolv::app::readCodeNames(QSqlDatabase db, const QString& table, const QString& codeColumn,
                              const QString& nameColumn, DbCodeNames* out, QString* error) {
    // The names go into the statement, so only plain identifiers pass (no quote, blank or dot).
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_]{0,30}$"));
    // All three names are checked before any statement is built: an upper-case letter, then at
    // most 30 upper-case letters, digits or underscores.
    for (const QString* name : {&table, &codeColumn, &nameColumn}) {
        if (!identifier.match(*name).hasMatch()) {
            if (error)
                *error = QStringLiteral("Invalid code table name: %1").arg(*name);
            return false;
        }
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // %1 is the table and %2, %3 the code and name columns, so the rows come ordered by code. For
    // example table KT with columns CODE, NAME gives "select CODE, NAME from KT order by CODE".
    if (!q.exec(QStringLiteral("select %2, %3 from %1 order by %2").arg(table, codeColumn, nameColumn))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // OUT is cleared only after the query succeeded, so a failed read leaves the caller's previous
    // list untouched.
    out->clear();
    while (q.next())
        out->append({q.value(0).toInt(), q.value(1).toString()});
    return true;
}

// Shows a code as "code name" and edits it with a list of the code table's rows.
class DbLookupDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The list keeps the editor's order and the hash serves displayText. A code listed twice keeps
    // both entries in the list but only the last name in the hash.
    void setItems(const DbCodeNames& items) {
        items_ = items;
        names_.clear();
        for (const auto& [code, name] : items)
            names_.insert(code, name);
    }

    // A missing name shows just the code: (7, "") gives "7", (7, "North") gives "7 North".
    static QString itemText(int code, const QString& name) {
        return name.isEmpty() ? QString::number(code) : QString::number(code) + u' ' + name;
    }

    // The widest of the texts, for the column's width.
    int widestText(const QFontMetrics& fm) const {
        int widest = 0;
        for (const auto& [code, name] : items_)
            widest = qMax(widest, fm.horizontalAdvance(itemText(code, name)));
        return widest;
    }

    // A null value shows empty. A value that is not a number, or a code absent from the items,
    // falls back to the default text, so an unknown code still shows bare.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        if (value.isNull())
            return {};
        bool ok = false;
        const int code = value.toInt(&ok);
        if (!ok || !names_.contains(code))
            return QStyledItemDelegate::displayText(value, locale);
        return itemText(code, names_.value(code));
    }

    // Every item is listed in table order with its code as item data, which setEditorData and
    // setModelData match against.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        for (const auto& [code, name] : items_)
            combo->addItem(itemText(code, name), code);
        // A choice is stored at once; the row still waits for its post.
        auto* self = const_cast<DbLookupDelegate*>(this);
        // activated fires only on a user's choice, not on setCurrentIndex from setEditorData, so
        // opening the editor alone writes nothing. The const_cast is needed because commitData is
        // emitted from a const method.
        connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        const QVariant value = index.data(Qt::EditRole);
        // A null cell leaves the combo with no current item; a code missing from the list also
        // gives -1 from findData.
        combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(value.toInt()));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // Nothing is written when no item is chosen or the code is unchanged, so opening and
        // closing the editor does not make the row dirty.
        if (combo->currentIndex() >= 0 && combo->currentData() != index.data(Qt::EditRole))
            model->setData(index, combo->currentData(), Qt::EditRole);
    }

private:
    DbCodeNames items_;
    QHash<int, QString> names_;
};

// ---------------------------------------------------------------------------------------------
// DbGridNavigator

namespace {

// The grid: lets the navigator commit or drop the cell being typed in.
class GridView : public QTableView {
public:
    using QTableView::QTableView;

    // Acts only while the view is editing. With commit, the editor's text is written into the
    // model before the editor closes; without it, the typed text is lost.
    void closeOpenEditor(bool commit) {
        if (state() != EditingState)
            return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            if (commit)
                commitData(editor);
            // NoHint keeps the current cell in place instead of moving on to the next one.
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// One navigator button: its flag, object name, face and tooltip.
struct ButtonInfo {
    DbGridNavigator::Button id;
    const char* name;
    const char16_t* text;
    const char16_t* tip;
};

// Listed in bar order; the constructor makes one button per entry, so this order is the order on
// screen.
const ButtonInfo kButtons[] = {
    {DbGridNavigator::First, "nbFirst", u"|◄", u"Първи запис"},
    {DbGridNavigator::Prior, "nbPrior", u"◄", u"Предишен запис"},
    {DbGridNavigator::Next, "nbNext", u"►", u"Следващ запис"},
    {DbGridNavigator::Last, "nbLast", u"►|", u"Последен запис"},
    {DbGridNavigator::Insert, "nbInsert", u"+", u"Нов запис"},
    {DbGridNavigator::Delete, "nbDelete", u"−", u"Изтриване на записа"},
    {DbGridNavigator::Edit, "nbEdit", u"▲", u"Редакция на записа"},
    {DbGridNavigator::Post, "nbPost", u"✔", u"Запис на промените"},
    {DbGridNavigator::Cancel, "nbCancel", u"✘", u"Отказ от промените"},
};

} // namespace

DbGridNavigator::DbGridNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    for (const ButtonInfo& info : kButtons) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(info.name));
        b->setText(QString::fromUtf16(info.text));
        b->setToolTip(QString::fromUtf16(info.tip));
        // The flag is kept as a property, so button() and setVisibleButtons() find a button by its
        // flag without a separate map.
        b->setProperty("navButton", uint(info.id));
        bar->addWidget(b);
        buttons_.append(b);
    }
    bar->addStretch();
    layout->addLayout(bar);
    view_ = new GridView(this);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height follows the font height plus 6 pixels of padding.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->setItemDelegate(new kolv::ui::GridDelegate(view_));
    layout->addWidget(view_);

    connect(button(First), &QAbstractButton::clicked, this, &DbGridNavigator::first);
    connect(button(Prior), &QAbstractButton::clicked, this, &DbGridNavigator::prior);
    connect(button(Next), &QAbstractButton::clicked, this, &DbGridNavigator::next);
    connect(button(Last), &QAbstractButton::clicked, this, &DbGridNavigator::last);
    connect(button(Insert), &QAbstractButton::clicked, this, &DbGridNavigator::insert);
    connect(button(Delete), &QAbstractButton::clicked, this, &DbGridNavigator::remove);
    connect(button(Edit), &QAbstractButton::clicked, this, &DbGridNavigator::edit);
    connect(button(Post), &QAbstractButton::clicked, this, &DbGridNavigator::post);
    connect(button(Cancel), &QAbstractButton::clicked, this, &DbGridNavigator::cancel);
    // With no model yet, every button starts disabled.
    updateButtons();
}

// Linear search over the buttons. It returns null for a value that is not a single button flag,
// such as AllButtons.
QAbstractButton* DbGridNavigator::button(Button which) const {
    for (QAbstractButton* b : buttons_)
        if (b->property("navButton").toUInt() == uint(which))
            return b;
    return nullptr;
}

// Each button is shown only when its own flag is set in BUTTONS. Hidden buttons keep their
// connections and their enabled state.
void DbGridNavigator::setVisibleButtons(Buttons buttons) {
    for (QAbstractButton* b : buttons_)
        b->setVisible(buttons.testFlag(Button(b->property("navButton").toUInt())));
}

void DbGridNavigator::setModel(QSqlTableModel* model) {
    // Old connections are cut first, so signals from a previous model no longer refresh this
    // widget.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    // setModel gives the view a new selection model without deleting the old one, so the old one
    // is deleted here after the switch.
    QItemSelectionModel* oldSelection = view_->selectionModel();
    view_->setModel(model);
    delete oldSelection;
    if (model) {
        // Edits must stay cached until post(), so the model is switched to manual submit whatever
        // strategy it had.
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        // Connected to the selection model made by setModel above; connecting earlier would watch
        // the deleted one.
        connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    updateButtons();
                    emit currentRowChanged(current.isValid() ? current.row() : -1);
                });
        connect(model, &QAbstractItemModel::modelReset, this, &DbGridNavigator::updateButtons);
        connect(model, &QAbstractItemModel::rowsInserted, this, &DbGridNavigator::updateButtons);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &DbGridNavigator::updateButtons);
        // A model that already holds rows starts on its first row.
        if (model->rowCount() > 0)
            setCurrentRow(0);
        kolv::ui::formatGrid(view_);
    }
    // Also runs with a null model, where applyLookups returns at once.
    applyLookups();
    updateButtons();
}

void DbGridNavigator::setLookup(const QString& column, const DbCodeNames& items) {
    // operator[] inserts a null entry for a new field name, so each field gets one delegate,
    // parented to the navigator, which later calls reuse.
    DbLookupDelegate*& delegate = lookups_[column];
    if (!delegate)
        delegate = new DbLookupDelegate(this);
    delegate->setItems(items);
    applyLookups();
    // Repaints so that cells already on screen pick up the new names.
    view_->viewport()->update();
}

// Puts the lookup delegates on the columns of the current model's fields.
void DbGridNavigator::applyLookups() {
    if (!model_)
        return;
    // Every column holding one of these delegates first goes back to the view's default delegate,
    // so a field that moved or vanished with a new model keeps no stale delegate.
    for (int c = 0; c < model_->columnCount(); ++c)
        for (DbLookupDelegate* ours : std::as_const(lookups_))
            if (view_->itemDelegateForColumn(c) == ours)
                view_->setItemDelegateForColumn(c, nullptr);
    for (auto it = lookups_.cbegin(); it != lookups_.cend(); ++it) {
        const int c = model_->fieldIndex(it.key());
        if (c < 0)
            continue;
        view_->setItemDelegateForColumn(c, it.value());
        // Width is the widest "code name" text plus 24, capped at 320: a widest text of 180 asks
        // for 204, one of 400 for 320. A column already wider is left alone.
        const int wanted = qMin(it.value()->widestText(view_->fontMetrics()) + 24, 320);
        if (view_->columnWidth(c) < wanted)
            view_->setColumnWidth(c, wanted);
    }
}

int DbGridNavigator::currentRow() const {
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void DbGridNavigator::setCurrentRow(int row) {
    if (!model_)
        return;
    // Rows are fetched until ROW is loaded or the driver has no more, so a row beyond those read
    // so far can still become current.
    while (row >= model_->rowCount() && model_->canFetchMore())
        model_->fetchMore();
    // An out-of-range row, such as -1 or the row count, clears the current index.
    if (row < 0 || row >= model_->rowCount()) {
        const bool had = view_->currentIndex().isValid();
        view_->setCurrentIndex(QModelIndex());
        if (!had) // no change of the current index, but the rows under it did change
            emit currentRowChanged(-1);
        updateButtons();
        return;
    }
    // The current cell's column is kept. When there is none, or it is hidden, the leftmost column
    // on screen is used, and column 0 when the header finds none.
    int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
    if (column < 0 || view_->isColumnHidden(column))
        column = view_->horizontalHeader()->logicalIndexAt(0);
    if (column < 0)
        column = 0;
    view_->setCurrentIndex(model_->index(row, column));
    updateButtons();
}

QSqlRecord DbGridNavigator::currentRecord() const {
    const int row = currentRow();
    // Gives an empty record when there is no model or no current row.
    return model_ && row >= 0 ? model_->record(row) : QSqlRecord();
}

bool DbGridNavigator::hasPendingChanges() const {
    return model_ && model_->isDirty();
}

void DbGridNavigator::first() {
    setCurrentRow(0);
}

void DbGridNavigator::prior() {
    if (currentRow() > 0)
        setCurrentRow(currentRow() - 1);
}

void DbGridNavigator::next() {
    // While more rows can be fetched, one row past the loaded count still counts. So next() works
    // on the last loaded row, and setCurrentRow fetches the following one.
    if (model_ && currentRow() + 1 < model_->rowCount() + (model_->canFetchMore() ? 1 : 0))
        setCurrentRow(currentRow() + 1);
}

void DbGridNavigator::last() {
    if (!model_)
        return;
    // Every remaining row is read first so the true last row is reached. With no rows, -1 is
    // passed and the current row is cleared.
    while (model_->canFetchMore())
        model_->fetchMore();
    setCurrentRow(model_->rowCount() - 1);
}

bool DbGridNavigator::insert() {
    if (!model_)
        return false;
    // Pending changes are posted first; a refused post stops the insert.
    if (!post())
        return false;
    while (model_->canFetchMore())
        model_->fetchMore();
    // With no current row the new row goes at the end; otherwise just below the current one, so
    // current row 4 gives row 5.
    const int row = currentRow() < 0 ? model_->rowCount() : currentRow() + 1;
    if (!model_->insertRow(row))
        return false;
    setCurrentRow(row);
    view_->setFocus();
    return true;
}

bool DbGridNavigator::remove() {
    const int row = currentRow();
    if (!model_ || row < 0)
        return false;
    // The open editor is closed without saving, so its text does not reach the model just before
    // the row goes.
    static_cast<GridView*>(view_)->closeOpenEditor(false);
    if (model_->isDirty()) {
        // A row not yet posted is only dropped; other pending edits are dropped first.
        const bool unposted = model_->headerData(row, Qt::Vertical).toString() == u"*";
        cancel();
        if (unposted)
            return true;
    }
    // removeRow only marks the row in the cache; apply() submits the deletion and re-reads the
    // table.
    if (!model_->removeRow(row))
        return false;
    return apply();
}

void DbGridNavigator::edit() {
    if (!model_ || model_->rowCount() == 0)
        return;
    // With no current row, the search below runs on row 0.
    const int row = qMax(0, currentRow());
    QModelIndex idx = view_->currentIndex();
    // When the current cell is invalid, hidden or read-only, the columns are scanned in on-screen
    // order for the first visible editable one. For example, a hidden column 0 and a read-only
    // column 1 give column 2.
    if (!idx.isValid() || view_->isColumnHidden(idx.column()) || !(model_->flags(idx) & Qt::ItemIsEditable)) {
        idx = {};
        const QHeaderView* h = view_->horizontalHeader();
        for (int v = 0; v < h->count() && !idx.isValid(); ++v) {
            const int c = h->logicalIndex(v);
            if (!view_->isColumnHidden(c) && (model_->flags(model_->index(row, c)) & Qt::ItemIsEditable))
                idx = model_->index(row, c);
        }
    }
    // A row with no visible editable column opens no editor.
    if (!idx.isValid())
        return;
    view_->setCurrentIndex(idx);
    view_->setFocus();
    view_->edit(idx);
}

bool DbGridNavigator::post() {
    if (!model_)
        return false;
    // The open editor is committed first, so text still being typed counts as a pending change.
    static_cast<GridView*>(view_)->closeOpenEditor(true);
    if (!model_->isDirty())
        return true;
    // checkTexts stops at the first refused cell, makes it current and warns; nothing is
    // submitted.
    if (!checkTexts())
        return false;
    return apply();
}

void DbGridNavigator::cancel() {
    if (!model_)
        return;
    static_cast<GridView*>(view_)->closeOpenEditor(false);
    const int row = currentRow();
    model_->revertAll();
    // revertAll also drops inserted rows, so the old row number is clamped. Row 5 becomes row 4
    // when the cache shrinks to 5 rows, and -1 clears the current row when no rows are left.
    setCurrentRow(qMin(row, model_->rowCount() - 1));
}

bool DbGridNavigator::reload() {
    if (!model_)
        return false;
    static_cast<GridView*>(view_)->closeOpenEditor(false);
    // Row number and record are taken before the re-read so that locate() can come back to the
    // same record.
    const int row = currentRow();
    const QSqlRecord rec = currentRecord();
    model_->revertAll();
    const bool ok = model_->select();
    locate(rec, row);
    // locate() runs even when the select failed; the select's result is what is returned.
    return ok;
}

bool DbGridNavigator::apply() {
    // Row and record are taken before submitAll, which re-reads the table on success, so locate()
    // can find the record again.
    const int row = currentRow();
    const QSqlRecord rec = currentRecord();
    // On failure the changes stay cached in the model, so the clerk can correct them and post
    // again.
    if (!model_->submitAll()) {
        const QSqlError error = model_->lastError();
        updateButtons();
        // A connected refused() handler takes over the report. Only without one does the message
        // go to messages_, and with neither the error goes unreported.
        if (isSignalConnected(QMetaMethod::fromSignal(&DbGridNavigator::refused)))
            emit refused(error);
        else if (messages_)
            messages_->error(error.text());
        return false;
    }
    locate(rec, row);
    emit applied();
    return true;
}

bool DbGridNavigator::checkTexts() {
    for (int r = 0; r < model_->rowCount(); ++r) {
        for (int c = 0; c < model_->columnCount(); ++c) {
            const QModelIndex idx = model_->index(r, c);
            // Only dirty cells of the loaded rows are checked; values already stored are not
            // checked again.
            if (!model_->isDirty(idx))
                continue;
            const QVariant v = model_->data(idx, Qt::EditRole);
            QString message;
            // Text cp1251 holds; every value within its column (range, length, a finite number).
            if ((v.typeId() == QMetaType::QString && !kolv::checkInputText(v.toString(), &message)) ||
                !kolv::store::checkColumnValue(model_->database(), model_->tableName(),
                                               model_->record().fieldName(c), v,
                                               model_->headerData(c, Qt::Horizontal).toString(), &message)) {
                // The first refused cell becomes current, so the clerk sees which value was
                // refused.
                view_->setCurrentIndex(idx);
                if (messages_)
                    messages_->warn(message);
                return false;
            }
        }
    }
    return true;
}

// Makes current the row that holds RECORD after a re-read: the same primary key when it has
// one, otherwise the same values in every field it has a value for; else row FALLBACKROW.
void DbGridNavigator::locate(const QSqlRecord& record, int fallbackRow) {
    int found = -1;
    if (!record.isEmpty()) {
        QStringList names;
        const QSqlIndex pk = model_->primaryKey();
        for (int i = 0; i < pk.count(); ++i)
            names << pk.fieldName(i);
        // The key is used only when every key field has a value in RECORD. With a null key part,
        // the match falls back to all non-null fields.
        for (const QString& n : std::as_const(names))
            if (record.value(n).isNull())
                names.clear();
        if (names.isEmpty())
            for (int i = 0; i < record.count(); ++i)
                if (!record.isNull(i))
                    names << record.fieldName(i);
        // Rows are fetched on demand during the scan, so a record past the rows read so far can
        // still be found.
        for (int r = 0; found < 0 && !names.isEmpty(); ++r) {
            while (r >= model_->rowCount() && model_->canFetchMore())
                model_->fetchMore();
            if (r >= model_->rowCount())
                break;
            const QSqlRecord candidate = model_->record(r);
            bool same = true;
            for (const QString& n : std::as_const(names))
                same = same && candidate.value(n) == record.value(n);
            if (same)
                found = r;
        }
    }
    // With no match, an empty record or no names, FALLBACKROW is clamped to the last row. An empty
    // model gives -1, which clears the current row.
    if (found < 0)
        found = qMin(fallbackRow, model_->rowCount() - 1);
    setCurrentRow(found);
}

void DbGridNavigator::updateButtons() {
    const int row = currentRow();
    const int count = model_ ? model_->rowCount() : 0;
    const bool more = model_ && model_->canFetchMore();
    button(First)->setEnabled(row > 0);
    button(Prior)->setEnabled(row > 0);
    // On row 0 of 5, First and Prior are off while Next and Last are on. On row 4 of 5 with
    // nothing left to fetch, Next and Last are off.
    button(Next)->setEnabled(row >= 0 && (row < count - 1 || more));
    button(Last)->setEnabled(count > 0 && (row < count - 1 || more));
    button(Insert)->setEnabled(model_ != nullptr);
    button(Delete)->setEnabled(row >= 0);
    button(Edit)->setEnabled(row >= 0);
    // Post and cancel stay usable while a cell is being typed in, before the model knows of it.
    button(Post)->setEnabled(model_ != nullptr);
    button(Cancel)->setEnabled(model_ != nullptr);
}
