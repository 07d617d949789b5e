#pragma once
// The export button of a window: the list goes into a new .xlsx workbook the clerk names, and
// the clerk may open it at once. One call per button:
//
//     kolv::ui::exportToSpreadsheet(this, messages_, QStringLiteral("Банка"), table,
//                                   QStringLiteral("Няма данни за екпорт в Excel !"));
//     kolv::ui::exportGrid(this, messages_, QStringLiteral("Форма 76"), DBGridF76CehZv);
#include "export/xlsx_workbook.h"

#include <functional>

class QTableView;
class QWidget;

namespace kolv {
class Messages;
}

namespace kolv::ui {

// An empty TABLE shows EMPTYMESSAGE (nothing when it is empty) and writes no file. Otherwise a
// save dialog proposes "LISTNAME dd.MM.yyyy.xlsx" (today's date; a free name when that one is
// taken) in the folder of the last export; the workbook is written, then "Отваряне на файла ?"
// opens it with the desktop's program for .xlsx, or says "Не е намерен инсталиран офис пакет!"
// (the file stays). A failed write is told and leaves no file. True when the file was written.
bool exportToSpreadsheet(QWidget* parent, kolv::Messages* messages, const QString& listName,
                         const kolv::xlsx::Table& table, const QString& emptyMessage = {});

// The columns VIEW shows (hidden ones left out), in the order shown, under their headings, with
// the model's values (EditRole: the value, not its display text), except where a column shows a
// name in place of a code: there the name shown.
kolv::xlsx::Table tableFromView(const QTableView* view);

// exportToSpreadsheet() of what VIEW shows.
bool exportGrid(QWidget* parent, kolv::Messages* messages, const QString& listName, const QTableView* view,
                const QString& emptyMessage = {});

// The save dialog: the chosen path, or an empty string when cancelled. Tests and scripted runs
// replace it; an empty function restores the standard dialog.
using SpreadsheetFileChooser = std::function<QString(QWidget* parent, const QString& proposedPath)>;
void setSpreadsheetFileChooser(SpreadsheetFileChooser chooser);

// Opens a written workbook with the desktop's program; false when there is none. Replaceable
// like the chooser.
using SpreadsheetOpener = std::function<bool(const QString& path)>;
void setSpreadsheetOpener(SpreadsheetOpener opener);

// The name proposed for LISTNAME on DATE in FOLDER: "LISTNAME dd.MM.yyyy.xlsx", or with " (2)",
// " (3)" ... before the extension when a file of that name exists.
QString proposedSpreadsheetPath(const QString& folder, const QString& listName, const QDate& date);

} // namespace kolv::ui
