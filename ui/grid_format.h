#pragma once
// How every grid of the program shows its cells and its columns: dates as "dd.MM.yyyy" (a
// date-time at midnight is a date), date-times as "dd.MM.yyyy hh:mm", decimals with "." and no
// group separator; the Bulgarian title of a database column by its name, one table for the whole
// program; widths that show the title and the contents.
#include <QString>
#include <QStyledItemDelegate>
#include <QVariant>

class QAbstractItemModel;
class QTableView;

namespace kolv::ui {

// The text a grid shows for VALUE.
QString gridText(const QVariant& value);

// The Bulgarian title of database column NAME (any case; kolv::columnTitle of core/column_titles.h,
// which the spreadsheet export uses too); an empty string when none is known.
QString columnTitle(const QString& name);

// The program's cell delegate: gridText() for display, numbers to the right, a date edited with
// the program's date editor and a decimal with ".".
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Puts the program's delegate on VIEW (unless the window gave it one of its own), gives the columns of its
// model whose header is still the bare database name the title of columnTitle(), and sizes the columns to
// show title and cells; again whenever the model is reset. Call after setModel().
void formatGrid(QTableView* view);
// The titles alone (the header of a column whose title is its database name).
void applyColumnTitles(QAbstractItemModel* model);
// Widens each visible column to show its title and its cells (to at most MAXWIDTH pixels); a
// column already wider keeps its width.
void fitColumns(QTableView* view, int maxWidth = 260);

} // namespace kolv::ui
