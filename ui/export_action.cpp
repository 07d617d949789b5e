/*
 * Turns a table view's visible columns and rows into a spreadsheet table and writes it as an .xlsx
 * workbook at a path the user picks. The file dialog and the program that opens the result can
 * both be replaced through static hooks; when a hook is empty, the Qt save dialog and the
 * desktop's default handler are used. The folder of the last successful export is kept for the
 * run. It seeds the next proposed name, which is built from the list name and the date and
 * numbered past existing files.
 */
#include "ui/export_action.h"

#include "core/dates.h"
#include "core/messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QUrl>

namespace kolv::ui {

namespace {

// Empty until setSpreadsheetFileChooser stores a function; askPath tests it as a bool.
SpreadsheetFileChooser& chooser() {
    static SpreadsheetFileChooser c;
    return c;
}

SpreadsheetOpener& opener() {
    static SpreadsheetOpener o;
    return o;
}

// The folder of the last export in this run; the working folder at first.
QString& lastFolder() {
    static QString folder;
    return folder;
}

QString askPath(QWidget* parent, const QString& proposed) {
    // A set chooser replaces the dialog; in both cases an empty path means the user cancelled.
    if (chooser())
        return chooser()(parent, proposed);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Експорт в Excel"), proposed,
                                        QStringLiteral("Работна книга Excel (*.xlsx)"));
}

bool openFile(const QString& path) {
    if (opener())
        return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// A file name cannot hold a path separator or the characters some systems refuse.
QString fileNamePart(const QString& listName) {
    QString s;
    for (const QChar ch : listName)
        s.append(QStringLiteral("/\\:*?\"<>|").contains(ch) ? QChar(u'_') : ch);
    return s.trimmed();
}

} // namespace

void setSpreadsheetFileChooser(SpreadsheetFileChooser c) {
    chooser() = std::move(c);
}

void setSpreadsheetOpener(SpreadsheetOpener o) {
    opener() = std::move(o);
}

QString proposedSpreadsheetPath(const QString& folder, const QString& listName, const QDate& date) {
    const QDir dir(folder);
    const QString base = fileNamePart(listName) + u' ' + kolv::formatDate(date);
    QString path = dir.filePath(base + QStringLiteral(".xlsx"));
    // The first free name wins: when "Name date.xlsx" exists, " (2)", " (3)" and so on are tried
    // in turn.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1).xlsx").arg(n));
    return path;
}

bool exportToSpreadsheet(QWidget* parent, kolv::Messages* messages, const QString& listName,
                         const kolv::xlsx::Table& table, const QString& emptyMessage) {
    // An empty table writes nothing; the message is shown only when one was given.
    if (table.isEmpty()) {
        if (!emptyMessage.isEmpty())
            messages->inform(emptyMessage);
        return false;
    }
    if (lastFolder().isEmpty())
        lastFolder() = QDir::currentPath();
    QString path = askPath(parent, proposedSpreadsheetPath(lastFolder(), listName, QDate::currentDate()));
    if (path.isEmpty())
        return false;
    // A path without the xlsx suffix, in any letter case, gets ".xlsx" appended, so "list.csv"
    // becomes "list.csv.xlsx".
    if (QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    QString error;
    if (!kolv::xlsx::writeWorkbook(path, table, &error, listName)) {
        messages->error(error);
        return false;
    }
    // Remembered only after a successful write.
    lastFolder() = QFileInfo(path).absolutePath();
    // A failure to open the file only warns; the export still counts as done.
    if (messages->ask(QStringLiteral("Отваряне на файла ?")) && !openFile(path))
        messages->warn(QStringLiteral("Не е намерен инсталиран офис пакет!"));
    return true;
}

kolv::xlsx::Table tableFromView(const QTableView* view) {
    kolv::xlsx::Table t;
    const QAbstractItemModel* m = view ? view->model() : nullptr;
    if (!m)
        return t;
    const QHeaderView* h = view->horizontalHeader();
    QList<int> columns;
    // Columns follow the header's on-screen order and skip hidden ones. The header's edit-role
    // text, when present, names the column, and its display text is the label.
    for (int visual = 0; visual < h->count(); ++visual) {
        const int c = h->logicalIndex(visual);
        if (c < 0 || view->isColumnHidden(c))
            continue;
        columns.append(c);
        const QString label = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString name = m->headerData(c, Qt::Horizontal, Qt::EditRole).toString();
        t.columns.append({name.isEmpty() ? label : name, label, kolv::xlsx::CellKind::Auto});
    }
    // Only the rows the model has already loaded are read; nothing here fetches more.
    for (int r = 0; r < m->rowCount(); ++r) {
        if (view->isRowHidden(r))
            continue;
        QVariantList row;
        row.reserve(columns.size());
        for (const int c : columns) {
            const QModelIndex i = m->index(r, c);
            const QVariant value = i.data(Qt::EditRole);
            // A column that shows a name for its code (a day's mark for its number) exports
            // what the clerk sees.
            const QVariant shown = i.data(Qt::DisplayRole);
            // A cell counts as a lookup when its shown string differs from a non-null stored value
            // that is not a string. Code 3 shown as "3 North" exports the text, while plain
            // numbers and texts export their stored values.
            const bool lookup = shown.typeId() == QMetaType::QString && value.isValid() && !value.isNull() &&
                                value.typeId() != QMetaType::QString && shown.toString() != value.toString();
            row.append(lookup ? shown : value);
        }
        t.rows.append(row);
    }
    return t;
}

bool exportGrid(QWidget* parent, kolv::Messages* messages, const QString& listName, const QTableView* view,
                const QString& emptyMessage) {
    return exportToSpreadsheet(parent, messages, listName, tableFromView(view), emptyMessage);
}

} // namespace kolv::ui
