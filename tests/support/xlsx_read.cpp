/*
 * Reads the first worksheet of an .xlsx workbook. Each part is extracted by running unzip, then
 * parsed in three passes: shared strings into a list, styles into number formats, bold fonts and
 * cell formats, then the cells themselves. Each cell is resolved against those tables and stored
 * under its reference, such as "B3".
 */
#include "tests/support/xlsx_read.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>

namespace kolv::test {

namespace {

QByteArray part(const QString& path, const QString& name, QString* error) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    // A part that cannot be extracted, or takes over 30 seconds, gives empty bytes and overwrites
    // *error with unzip's message.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("unzip %1 %2: %3")
                     .arg(path, name, QString::fromLocal8Bit(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

// The built-in number formats the writer may refer to by number.
QString builtinFormat(int id) {
    switch (id) {
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 14:
        return QStringLiteral("mm-dd-yy");
    default:
        return QString();
    }
}

// Reads the leading letters as base 26 with A = 1. For "AB12", A gives 1 and B gives 1*26+2 = 28,
// so the result is 27. The letters must be uppercase.
int columnIndex(QStringView ref) {
    int c = 0;
    for (const QChar ch : ref) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.unicode() - u'A' + 1);
    }
    return c - 1;
}

// Skips the letters and converts the rest. "AB12" gives 12, and a reference without digits gives
// 0.
int rowIndex(QStringView ref) {
    int i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    return ref.mid(i).toInt();
}

} // namespace

// Works in bijective base 26. For c = 27: 28 gives 'B' and 1, then 1 gives 'A' and 0, so the
// result is "AB".
QString columnLetters(int c) {
    QString s;
    for (++c; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

// A reference with no cell gives a default XlsxCell whose present flag is false.
XlsxCell XlsxSheet::cell(int r, int c) const {
    return cells.value(columnLetters(c) + QString::number(r));
}

QStringList XlsxSheet::row(int r) const {
    QStringList out;
    for (int c = 0; c < columnCount; ++c)
        out << cell(r, c).value;
    return out;
}

XlsxSheet readXlsx(const QString& path) {
    XlsxSheet sheet;
    const QByteArray sheetXml = part(path, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet.error);
    // Reading stops if either part failed; when both fail, only the styles message remains.
    const QByteArray stylesXml = part(path, QStringLiteral("xl/styles.xml"), &sheet.error);
    if (!sheet.error.isEmpty())
        return sheet;
    QString ignored;
    // Shared strings are optional, so a failure here leaves the list empty.
    const QByteArray stringsXml = part(path, QStringLiteral("xl/sharedStrings.xml"), &ignored);

    QStringList strings;
    {
        QXmlStreamReader x(stringsXml);
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            // A shared string may hold several t runs, which are joined. The inSi flag keeps t
            // elements outside si from counting.
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                inSi = false;
                strings << current;
            }
        }
    }

    QHash<int, QString> numFmts;
    QList<bool> boldFonts;
    QList<QPair<int, int>> xfs; // numFmtId, fontId
    {
        QXmlStreamReader x(stylesXml);
        // Fonts are counted only inside fonts, so each position matches a fontId. Formats are
        // taken only inside cellXfs, because cellStyleXfs holds xf elements too.
        bool inFonts = false, inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto a = x.attributes();
                if (x.name() == u"numFmt")
                    numFmts.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                   a.value(QLatin1String("formatCode")).toString());
                else if (x.name() == u"fonts")
                    inFonts = true;
                else if (x.name() == u"font" && inFonts)
                    boldFonts << false;
                else if (x.name() == u"b" && inFonts && !boldFonts.isEmpty())
                    boldFonts.last() = true;
                else if (x.name() == u"cellXfs")
                    inXfs = true;
                else if (x.name() == u"xf" && inXfs)
                    xfs.append(qMakePair(a.value(QLatin1String("numFmtId")).toInt(),
                                         a.value(QLatin1String("fontId")).toInt()));
            } else if (x.isEndElement()) {
                if (x.name() == u"fonts")
                    inFonts = false;
                else if (x.name() == u"cellXfs")
                    inXfs = false;
            }
        }
    }

    // ref, type and style outlive each c element, so its v or inline t child is attached to the
    // cell last opened.
    QXmlStreamReader x(sheetXml);
    QString ref, type;
    int style = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == u"pane" && a.value(QLatin1String("state")) == u"frozen") {
            sheet.frozenTopLeft = a.value(QLatin1String("topLeftCell")).toString();
        } else if (x.name() == u"col") {
            const int min = a.value(QLatin1String("min")).toInt(),
                      max = a.value(QLatin1String("max")).toInt();
            // Column ranges are numbered from 1. The list is padded with zeros, so min=2, max=3 on
            // an empty list gives [0, w, w].
            for (int c = min; c <= max; ++c) {
                while (sheet.widths.size() < c)
                    sheet.widths << 0;
                sheet.widths[c - 1] = a.value(QLatin1String("width")).toDouble();
            }
        } else if (x.name() == u"c") {
            ref = a.value(QLatin1String("r")).toString();
            type = a.value(QLatin1String("t")).toString();
            style = a.value(QLatin1String("s")).toInt();
            XlsxCell cell;
            cell.present = true;
            cell.text = type == u"s" || type == u"inlineStr" || type == u"str";
            // An out-of-range style, including style 0 when no cellXfs were read, leaves the
            // format empty and bold false.
            if (style >= 0 && style < xfs.size()) {
                const int fmt = xfs.at(style).first;
                cell.format = numFmts.contains(fmt) ? numFmts.value(fmt) : builtinFormat(fmt);
                const int font = xfs.at(style).second;
                cell.bold = font >= 0 && font < boldFonts.size() && boldFonts.at(font);
            }
            sheet.cells.insert(ref, cell);
            sheet.rowCount = std::max(sheet.rowCount, rowIndex(ref));
            // rowCount is the highest row number seen, and columnCount is the highest column index
            // plus one.
            sheet.columnCount = std::max(sheet.columnCount, columnIndex(ref) + 1);
        } else if (x.name() == u"v" || (x.name() == u"t" && type == u"inlineStr")) {
            const QString v = x.readElementText();
            XlsxCell& cell = sheet.cells[ref];
            // For shared strings the value is an index into the list; an index past its end gives
            // an empty string.
            cell.value = type == u"s" ? strings.value(v.toInt()) : v;
        }
    }
    // Cells read before a parse error stay in the sheet.
    if (x.hasError())
        sheet.error = x.errorString();
    return sheet;
}

} // namespace kolv::test
