/*
 * Turns a Table of columns and rows into an .xlsx file with libxlsxwriter. tableFromQuery and
 * tableFromMaps fill the Table; tableFromQuery takes an Auto column's kind from its query field.
 * writeWorkbook checks the sheet limits and has buildWorkbook write the workbook into a temporary
 * folder, then passes the file's bytes to writeFileAtomically. While building, cellOf settles each
 * value's kind and converted value, shownLength measures it for the column width, and the kind
 * picks the write call and number format.
 */
#include "export/xlsx_workbook.h"

#include "core/atomic_file.h"
#include "core/column_titles.h"
#include "core/dates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace kolv::xlsx {

namespace {

// Widths in characters: a column never narrower than a short word nor wider than half a screen.
constexpr double kMinWidth = 4;
constexpr double kMaxWidth = 60;
// Excel's own limit of a text cell.
constexpr int kMaxTextLength = 32767;

bool isWholeNumberType(int t) {
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isDecimalType(int t) {
    return t == QMetaType::Double || t == QMetaType::Float;
}

bool isDateType(int t) {
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

// A decimal that is a whole number of stotinki: shown as an amount; any finer value keeps its
// digits in general form rather than hiding them behind two decimals.
bool isWholeStotinki(double v) {
    // The tolerance grows with the size. 12.5 gives 1250 cents, off by 0, so it is an amount.
    // 0.125 gives 12.5 cents, off by 0.5 from 13, so it stays a general number.
    const double cents = v * 100.0;
    return std::fabs(cents - std::round(cents)) < 1e-6 * std::max(1.0, std::fabs(cents));
}

// Only the day of a QDateTime is kept. Any other type is read as text through parseDate, and text
// that does not parse gives an invalid QDate, which cellOf turns back into a text cell.
QDate dateOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    bool ok = false;
    const QDate d = kolv::parseDate(v.toString().trimmed(), &ok);
    return ok ? d : QDate();
}

// Dates come out in the program's date form, doubles with up to 15 significant digits (0.1 gives
// "0.1"), and byte arrays are decoded as UTF-8.
QString textOf(const QVariant& v) {
    if (isDateType(v.typeId()))
        return kolv::formatDate(dateOf(v));
    if (isDecimalType(v.typeId()))
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// One cell as it is written: its kind decided, its value converted.
struct Cell {
    // Blank is the default, so an untouched Cell writes as an empty cell. text belongs to Text,
    // number to Number and Money, and date to Date.
    enum Kind { Blank, Text, Number, Money, Date } kind = Blank;
    QString text;
    double number = 0;
    QDate date;
};

Cell textCell(const QString& s) {
    Cell c;
    if (s.isEmpty())
        return c;
    c.kind = Cell::Text;
    c.text = s.left(kMaxTextLength);
    return c;
}

// NaN and infinities become Blank. A Money kind always gets two decimals, Auto gets them only for
// whole stotinki, and every other kind stays general.
Cell numberCell(double v, CellKind kind) {
    Cell c;
    if (!std::isfinite(v))
        return c;
    c.number = v;
    c.kind = kind == CellKind::Money || (kind == CellKind::Auto && isWholeStotinki(v)) ? Cell::Money
                                                                                       : Cell::Number;
    return c;
}

// Invalid or null values are Blank under every kind. Number and Money also take numeric text
// ("1200.50" gives 1200.5) and fall back to text when it does not parse; Date falls back to text
// without a valid date. Auto, after the switch, goes by the value's own type.
Cell cellOf(const QVariant& v, CellKind kind) {
    if (!v.isValid() || v.isNull())
        return {};
    const int t = v.typeId();
    switch (kind) {
    case CellKind::Text:
        return textCell(textOf(v));
    case CellKind::Number:
    case CellKind::Money: {
        if (isWholeNumberType(t) || isDecimalType(t))
            return numberCell(v.toDouble(), kind);
        // A number handed over as text ("1200.50"): a number if it reads as one.
        bool ok = false;
        const double d = textOf(v).trimmed().toDouble(&ok);
        return ok ? numberCell(d, kind) : textCell(textOf(v));
    }
    case CellKind::Date: {
        const QDate d = dateOf(v);
        if (!d.isValid())
            return textCell(textOf(v));
        Cell c;
        c.kind = Cell::Date;
        c.date = d;
        return c;
    }
    case CellKind::Auto:
        break;
    }
    if (isWholeNumberType(t))
        return numberCell(v.toDouble(), CellKind::Number);
    if (isDecimalType(t))
        return numberCell(v.toDouble(), CellKind::Auto);
    if (isDateType(t))
        return cellOf(v, CellKind::Date);
    return textCell(textOf(v));
}

// The characters a cell shows, for the column's width.
int shownLength(const Cell& c) {
    // A blank counts 1 and a text its longest line. A Money value counts its two-decimal form:
    // 1200.5 is "1200.50", 7. A date counts the 10 characters of dd.mm.yyyy.
    switch (c.kind) {
    case Cell::Blank:
        return 1;
    case Cell::Text: {
        int longest = 0;
        for (const QStringView line : QStringView(c.text).split(u'\n'))
            longest = std::max(longest, int(line.size()));
        return longest;
    }
    case Cell::Number:
        return int(QString::number(c.number, 'g', 15).size());
    case Cell::Money:
        return int(QString::number(c.number, 'f', 2).size());
    case Cell::Date:
        return 10;
    }
    return 1;
}

QString workbookError(lxw_error e) {
    return QString::fromUtf8(lxw_strerror(e));
}

// A worksheet name Excel accepts: at most 31 characters, none of []:*?/\ and no leading or
// trailing apostrophe.
QString sheetNameOf(const QString& name) {
    // "A/B: list" becomes "A B  list". The second trim drops a blank the cut to 31 may leave at
    // the end. A name that ends up empty makes buildWorkbook use the default sheet name.
    QString s;
    for (const QChar ch : name)
        s.append(QStringLiteral("[]:*?/\\").contains(ch) ? QChar(u' ') : ch);
    s = s.trimmed();
    while (s.startsWith(u'\''))
        s.remove(0, 1);
    while (s.endsWith(u'\''))
        s.chop(1);
    return s.left(31).trimmed();
}

// Builds the workbook into FILE (a fresh path); false with *error.
bool buildWorkbook(const QByteArray& file, const QByteArray& tmpDir, const Table& table,
                   const QString& sheetName, QString* error) {
    // libxlsxwriter puts its own temporary files in tmpDir, the folder writeWorkbook later
    // removes; tmpDir's bytes outlive every use of options here.
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb) {
        *error = QStringLiteral("Работната книга не може да бъде създадена.");
        return false;
    }
    const QByteArray name = sheetNameOf(sheetName).toUtf8();
    // A name the library rejects gives a null worksheet, which falls back to the default name.
    lxw_worksheet* ws = name.isEmpty() ? nullptr : workbook_add_worksheet(wb, name.constData());
    if (!ws)
        ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "0.00");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd.mm.yyyy");

    // check keeps only the first error, so the message reports what failed first.
    lxw_error failed = LXW_NO_ERROR;
    auto check = [&failed](lxw_error e) {
        if (e != LXW_NO_ERROR && failed == LXW_NO_ERROR)
            failed = e;
    };
    const int columns = int(table.columns.size());
    QList<int> widths(columns, 0);
    // Headings start the widths: "Сума" gives 4 + 1 = 5 before any row is measured.
    for (int c = 0; c < columns; ++c) {
        const QString h = heading(table.columns.at(c));
        // Bold letters are a little wider.
        widths[c] = int(h.size()) + 1;
        check(worksheet_write_string(ws, 0, lxw_col_t(c), h.toUtf8().constData(), bold));
    }
    // After a failed write the remaining rows are skipped, but the workbook is still closed below.
    for (int r = 0; r < table.rows.size() && failed == LXW_NO_ERROR; ++r) {
        const QVariantList& row = table.rows.at(r);
        const auto rowIndex = lxw_row_t(r + 1);
        for (int c = 0; c < columns; ++c) {
            const Cell cell = cellOf(c < row.size() ? row.at(c) : QVariant(), table.columns.at(c).kind);
            const auto col = lxw_col_t(c);
            widths[c] = std::max(widths[c], shownLength(cell));
            switch (cell.kind) {
            case Cell::Blank:
                check(worksheet_write_string(ws, rowIndex, col, " ", nullptr));
                break;
            case Cell::Text:
                check(worksheet_write_string(ws, rowIndex, col, cell.text.toUtf8().constData(), nullptr));
                break;
            case Cell::Number:
                check(worksheet_write_number(ws, rowIndex, col, cell.number, nullptr));
                break;
            case Cell::Money:
                check(worksheet_write_number(ws, rowIndex, col, cell.number, money));
                break;
            case Cell::Date: {
                if (cell.date.year() < 1900) {
                    // Before the spreadsheet's first day: kept as its text.
                    check(worksheet_write_string(ws, rowIndex, col,
                                                 kolv::formatDate(cell.date).toUtf8().constData(), nullptr));
                    break;
                }
                lxw_datetime dt = {cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                check(worksheet_write_datetime(ws, rowIndex, col, &dt, date));
                break;
            }
            }
        }
    }
    // Heading 5 and a Money cell "1200.50" of 7 give 7, plus 1 is 8, inside 4..60; a 200-character
    // text is held to 60.
    for (int c = 0; c < columns; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                             std::clamp(widths[c] + 1.0, kMinWidth, kMaxWidth), nullptr);
    worksheet_freeze_panes(ws, 1, 0);
    const lxw_error closed = workbook_close(wb);
    check(closed);
    if (failed != LXW_NO_ERROR) {
        *error = workbookError(failed);
        return false;
    }
    return true;
}

} // namespace

QString heading(const Column& column) {
    if (!column.label.isEmpty())
        return column.label;
    const QString title = kolv::columnTitle(column.name);
    return title.isEmpty() ? column.name : title;
}

// Precision 2 marks an amount column. Other decimals become Auto, so each value chooses between
// amount and general form. Strings and any unlisted type become Text.
CellKind kindOfField(int metaTypeId, int precision) {
    if (isWholeNumberType(metaTypeId))
        return CellKind::Number;
    if (isDecimalType(metaTypeId))
        return precision == 2 ? CellKind::Money : CellKind::Auto;
    if (isDateType(metaTypeId))
        return CellKind::Date;
    return CellKind::Text;
}

// Each column is paired with its field index in fields, then every remaining row of q is read in
// that order. With no columns given, every field is taken with its upper-cased name and Auto. A
// name missing from the record gives index -1; its kind stays as given and its values are invalid,
// so its cells are blank.
Table tableFromQuery(QSqlQuery& q, const QList<Column>& columns) {
    Table t;
    const QSqlRecord rec = q.record();
    QList<int> fields;
    const QList<Column> wanted = [&] {
        if (!columns.isEmpty())
            return columns;
        QList<Column> all;
        for (int i = 0; i < rec.count(); ++i)
            all.append({rec.fieldName(i).toUpper(), QString(), CellKind::Auto});
        return all;
    }();
    for (Column c : wanted) {
        const int f = rec.indexOf(c.name);
        if (c.kind == CellKind::Auto && f >= 0)
            c.kind = kindOfField(rec.field(f).metaType().id(), rec.field(f).precision());
        fields.append(f);
        t.columns.append(c);
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (const int f : fields)
            row.append(f >= 0 ? q.value(f) : QVariant());
        t.rows.append(row);
    }
    return t;
}

// Kinds are used as given, with no field lookup. A missing name yields an invalid QVariant, which
// becomes a blank cell.
Table tableFromMaps(const QList<Column>& columns, const QList<QVariantMap>& rows) {
    Table t;
    t.columns = columns;
    t.rows.reserve(rows.size());
    for (const QVariantMap& m : rows) {
        QVariantList row;
        row.reserve(columns.size());
        for (const Column& c : columns)
            row.append(m.value(c.name));
        t.rows.append(row);
    }
    return t;
}

// error may be null; messages then go to a local string. Rows must stay below 1048576 because row
// 1 holds the headings.
bool writeWorkbook(const QString& path, const Table& table, QString* error, const QString& sheetName) {
    QString ignored;
    QString& err = error ? *error : ignored;
    err.clear();
    if (table.columns.size() > 16384) {
        err = QStringLiteral("Списъкът има повече колони, отколкото побира един лист.");
        return false;
    }
    if (table.rows.size() >= 1048576) {
        err = QStringLiteral("Списъкът има повече редове, отколкото побира един лист.");
        return false;
    }
    // The workbook is built in a folder of its own and then moved into place whole.
    QTemporaryDir work;
    if (!work.isValid()) {
        err = QStringLiteral("Няма място за временен файл: %1").arg(work.errorString());
        return false;
    }
    // The built file is read back whole for writeFileAtomically. The QTemporaryDir removes its
    // folder when work goes out of scope.
    const QString built = work.filePath(QStringLiteral("list.xlsx"));
    if (!buildWorkbook(QFile::encodeName(built), QFile::encodeName(work.path()), table, sheetName, &err)) {
        err = QStringLiteral("Файлът не може да бъде записан: %1 (%2)").arg(path, err);
        return false;
    }
    QFile f(built);
    if (!f.open(QIODevice::ReadOnly)) {
        err = QStringLiteral("Файлът не може да бъде записан: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    return kolv::writeFileAtomically(path, f.readAll(), &err);
}

} // namespace kolv::xlsx
