#pragma once
// Reads back the first sheet of an .xlsx workbook for the tests: every cell with its kind, its
// value (shared strings resolved), its number format and whether it is bold; the frozen pane and
// the column widths. The parts are taken out of the archive with unzip.
#include <QHash>
#include <QList>
#include <QString>

namespace kolv::test {

struct XlsxCell {
    bool present = false;
    bool text = false; // a string cell (shared or inline)
    QString value;     // the text, or the number as written
    QString format;    // the number format code; empty for general
    bool bold = false;
};

struct XlsxSheet {
    QString error;                  // why the workbook could not be read; empty when read
    QHash<QString, XlsxCell> cells; // "A1" -> cell
    QString frozenTopLeft;          // topLeftCell of a frozen pane
    QList<double> widths;           // by column from 0; 0 when not set
    int rowCount = 0;               // the last row with a cell
    int columnCount = 0;            // the last column with a cell

    // Row R (from 1), column C (from 0).
    XlsxCell cell(int r, int c) const;
    // The texts/values of row R, one per column up to columnCount.
    QStringList row(int r) const;
};

XlsxSheet readXlsx(const QString& path);

// Column C (from 0) as its letters: 0 -> "A", 27 -> "AB".
QString columnLetters(int c);

} // namespace kolv::test
