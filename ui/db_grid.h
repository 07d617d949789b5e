#pragma once
// A grid bound to one database table with its navigator bar: first, prior, next, last, insert,
// delete, edit, post, cancel. Changes are kept in the model until posted; a post or a delete is
// applied to the database at once and the table re-read. The windows decide what a refusal of
// the database means to the clerk (signal refused) and usually re-read the table then.
// A code column may show "code name" from its code table and be edited with a list of its rows.
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlTableModel>
#include <QVariantMap>
#include <QWidget>

class DbLookupDelegate;
class QAbstractButton;
class QSqlError;
class QTableView;

namespace kolv {
class Messages;
}

// The rows of a code table: code and name, in the order shown.
using DbCodeNames = QList<QPair<int, QString>>;

namespace kolv::app {

// Reads the (code, name) rows of code table TABLE ordered by code. TABLE, CODECOLUMN and
// NAMECOLUMN are fixed names of this program's tables: anything but an upper-case identifier
// is refused without reaching the database. False with *ERROR on a refusal or a database error.
bool readCodeNames(QSqlDatabase db, const QString& table, const QString& codeColumn,
                   const QString& nameColumn, DbCodeNames* out, QString* error);

} // namespace kolv::app

// A table model whose filter may name parameters with their values bound on every select, so
// that no value is ever pasted into the statement (a detail grid's link to its master row).
class DbTableModel : public QSqlTableModel {
    Q_OBJECT
public:
    explicit DbTableModel(QObject* parent = nullptr, const QSqlDatabase& db = QSqlDatabase());

    // Condition with named parameters (":GGGGMM") and their values (key "GGGGMM"), used
    // instead of filter() by the next select(). An empty condition selects the whole table.
    void setBoundFilter(const QString& where, const QVariantMap& values);
    QString boundFilter() const { return where_; }

    bool select() override;

protected:
    QString selectStatement() const override;

private:
    QString boundStatement(const QString& where) const;

    QString where_;
    QVariantMap values_;
    bool emptySelect_ = false;
};

class DbGridNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button : unsigned {
        First = 0x001,
        Prior = 0x002,
        Next = 0x004,
        Last = 0x008,
        Insert = 0x010,
        Delete = 0x020,
        Edit = 0x040,
        Post = 0x080,
        Cancel = 0x100,
        AllButtons = 0x1ff,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit DbGridNavigator(QWidget* parent = nullptr);

    // Binds the grid to MODEL (switched to manual submit). The model is not owned.
    void setModel(QSqlTableModel* model);
    QSqlTableModel* model() const { return model_; }
    QTableView* view() const { return view_; }

    // The buttons shown; all by default. Their objectNames are nbFirst ... nbCancel.
    void setVisibleButtons(Buttons buttons);
    QAbstractButton* button(Button which) const;

    // Where refusals of typed text (a character cp1251 cannot hold) are shown; and refusals of
    // the database when nothing is connected to refused().
    void setMessages(kolv::Messages* messages) { messages_ = messages; }

    int currentRow() const;
    void setCurrentRow(int row);
    QSqlRecord currentRecord() const;
    bool hasPendingChanges() const;

    // Shows field COLUMN as "code name" with the names of ITEMS (a code not among them as the
    // bare code) and edits it with a list of ITEMS; the model keeps the code. Kept across
    // setModel(); called again, it replaces the items.
    void setLookup(const QString& column, const DbCodeNames& items);

public slots:
    void first();
    void prior();
    void next();
    void last();
    // Adds a row after the current one (the model's primeInsert fills its defaults); pending
    // changes are posted first.
    bool insert();
    // Deletes the current row and applies the deletion at once.
    bool remove();
    // Opens the editor on the current cell (the first editable column when it is read-only).
    void edit();
    // Applies pending changes to the database and re-reads the table, staying on the row.
    bool post();
    // Drops pending changes.
    void cancel();
    // Drops pending changes and re-reads the table from the database.
    bool reload();

signals:
    void currentRowChanged(int row);
    // A post or delete reached the database and the table was re-read.
    void applied();
    // The database refused a post or delete; the change is still pending in the model.
    void refused(const QSqlError& error);

private:
    bool apply();
    void applyLookups();
    bool checkTexts();
    void locate(const QSqlRecord& record, int fallbackRow);
    void updateButtons();

    QSqlTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    kolv::Messages* messages_ = nullptr;
    QList<QAbstractButton*> buttons_;
    QHash<QString, DbLookupDelegate*> lookups_; // field name -> its delegate
    int lastRow_ = -1;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DbGridNavigator::Buttons)
