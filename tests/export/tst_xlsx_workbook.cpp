// The spreadsheet export read back from the workbook it writes: cells typed by the column and
// the value (texts that look like numbers stay texts, amounts shown "0.00", dates shown
// "dd.mm.yyyy", an empty value one blank), the heading row bold and frozen, columns fitted, a
// query's chosen columns in the chosen order with the kinds of their fields, and a failed write
// that leaves nothing behind.
#include "export/xlsx_workbook.h"
#include "tests/support/test_db.h"
#include "tests/support/xlsx_read.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace kolv::xlsx;
using kolv::test::readXlsx;
using kolv::test::XlsxSheet;

// Writes a Table with writeWorkbook and reads the file back with readXlsx. It checks the cell
// kind, the shown value, the number format, the headings, the column widths and the failure path.
class TstXlsxWorkbook : public QObject {
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void headingsAndWidths();
    void queryColumns();
    void failedWriteLeavesNoFile();

private:
    // Shared by every test in this class. cells() overwrites the same "cell.xlsx" for each data
    // row.
    QTemporaryDir dir_;
};

namespace {

// The spreadsheet's serial day number of a date.
QString serial(const QDate& d) {
    // Counts days from 30 December 1899. For example, 2024-02-29 gives 45351, the number a
    // spreadsheet stores for that date.
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

// text is whether the cell is stored as a string. shown is the stored value. format is the number
// format, and the empty general string means none.
void TstXlsxWorkbook::cells_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("format");

    // The kinds travel through the data table as int and are cast back with CellKind(kind) in
    // cells().
    const int automatic = int(CellKind::Auto), text = int(CellKind::Text), number = int(CellKind::Number),
              money = int(CellKind::Money), date = int(CellKind::Date);
    const QString general, amount = QStringLiteral("0.00"), day = QStringLiteral("dd.mm.yyyy");
    // Under Auto, a numeric-looking string stays text. Otherwise a leading zero, as in
    // "0141015566", would be lost.
    QTest::newRow("personal number with a leading zero")
        << automatic << QVariant(QStringLiteral("0141015566")) << true << "0141015566" << general;
    QTest::newRow("postcode as text")
        << text << QVariant(QStringLiteral("0700")) << true << "0700" << general;
    QTest::newRow("month key") << automatic << QVariant(QStringLiteral("200801")) << true << "200801"
                               << general;
    QTest::newRow("IBAN") << automatic << QVariant(QStringLiteral("BG80BNBG96611020345678")) << true
                          << "BG80BNBG96611020345678" << general;
    QTest::newRow("a number kept as text") << text << QVariant(7.5) << true << "7.5" << general;
    QTest::newRow("Cyrillic") << automatic << QVariant(QStringLiteral("Щастие Ёлкова-Жекова")) << true
                              << "Щастие Ёлкова-Жекова" << general;
    QTest::newRow("whole number") << automatic << QVariant(12) << false << "12" << general;
    // The expected formats show the rule: a fraction with at most two decimals, like 1200.5, gets
    // "0.00". A whole number like 12 stays general, and 0.125 also stays general, so its third
    // digit is not hidden.
    QTest::newRow("amount") << automatic << QVariant(1200.5) << false << "1200.5" << amount;
    QTest::newRow("finer decimal keeps its digits")
        << automatic << QVariant(0.125) << false << "0.125" << general;
    QTest::newRow("money column, whole value") << money << QVariant(1200) << false << "1200" << amount;
    QTest::newRow("number column") << number << QVariant(21.5) << false << "21.5" << general;
    // A Money column turns numeric text into a number, so this cell is not stored as a string.
    QTest::newRow("number handed over as text")
        << money << QVariant(QStringLiteral("1268858.64")) << false << "1268858.64" << amount;
    // A Number column falls back to text when the value does not parse as a number.
    QTest::newRow("no number in a number column")
        << number << QVariant(QStringLiteral("н/п")) << true << "н/п" << general;
    QTest::newRow("date") << automatic << QVariant(QDate(2024, 2, 29)) << false << serial(QDate(2024, 2, 29))
                          << day;
    // A timestamp at midnight is written as the date serial alone, in "dd.mm.yyyy" format.
    QTest::newRow("timestamp at midnight")
        << automatic << QVariant(QDateTime(QDate(2008, 1, 31), QTime(0, 0))) << false
        << serial(QDate(2008, 1, 31)) << day;
    QTest::newRow("date column from text")
        << date << QVariant(QStringLiteral("01.03.2008")) << false << serial(QDate(2008, 3, 1)) << day;
    // A Text column writes the date as "dd.mm.yyyy" text instead of a serial.
    QTest::newRow("date as text") << text << QVariant(QDate(2008, 3, 1)) << true << "01.03.2008" << general;
    // Null, a typed null double, an empty string and NaN all become a single blank text cell with
    // no format.
    QTest::newRow("null") << automatic << QVariant() << true << " " << general;
    QTest::newRow("null money") << money << QVariant(QMetaType(QMetaType::Double)) << true << " " << general;
    QTest::newRow("empty text") << text << QVariant(QString()) << true << " " << general;
    QTest::newRow("not a number") << automatic << QVariant(std::nan("")) << true << " " << general;
}

// A fixed Text column is placed before the tested value, so the value lands at column index 1 of
// row 2. Row 1 is the heading row. Row numbers are 1-based and column indexes 0-based in cell().
void TstXlsxWorkbook::cells() {
    QFETCH(int, kind);
    QFETCH(QVariant, value);
    QFETCH(bool, text);
    QFETCH(QString, shown);
    QFETCH(QString, format);

    Table t;
    t.columns = {{QStringLiteral("A"), QStringLiteral("Преди"), CellKind::Text},
                 {QStringLiteral("X"), QStringLiteral("Стойност"), CellKind(kind)}};
    t.rows = {{QStringLiteral("ред"), value}};
    const QString path = dir_.filePath(QStringLiteral("cell.xlsx"));
    QString error;
    QVERIFY2(writeWorkbook(path, t, &error), qPrintable(error));
    const XlsxSheet s = readXlsx(path);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    const auto c = s.cell(2, 1);
    QVERIFY(c.present);
    QCOMPARE(c.text, text);
    QCOMPARE(c.value, shown);
    QCOMPARE(c.format, format);
    // Only the heading row is bold, so a data cell must not be.
    QVERIFY(!c.bold);
}

void TstXlsxWorkbook::headingsAndWidths() {
    Table t;
    // An empty label makes the writer pick a title: "БУЛСТАТ" for BULSTAT, and the raw name for
    // NO_TITLE_KNOWN.
    t.columns = {{QStringLiteral("SHIFYR"), QStringLiteral("Шифър"), CellKind::Auto},
                 {QStringLiteral("BULSTAT"), QString(), CellKind::Text},
                 {QStringLiteral("IMEPREZFAM"), QStringLiteral("Име, презиме, фамилия"), CellKind::Text},
                 {QStringLiteral("NO_TITLE_KNOWN"), QString(), CellKind::Money}};
    const QString longName = QStringLiteral("Александра Константинова Христова-Великова");
    // 100.0 in a Money column reads back as "100". The stored value has no trailing zeros, and the
    // "0.00" format does the display.
    t.rows = {{1, QStringLiteral("000713391"), longName, 100.0},
              {2, QStringLiteral("121212120"), QStringLiteral("Иван"), QVariant()},
              {3}}; // a short row: the missing values are empty
    const QString path = dir_.filePath(QStringLiteral("list.xlsx"));
    QString error;
    // The fourth argument is a sheet name. Only the write's success and the cell contents are
    // checked here.
    QVERIFY2(writeWorkbook(path, t, &error, QStringLiteral("Банка: списък")), qPrintable(error));
    const XlsxSheet s = readXlsx(path);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));

    // The given label, the program's title of a known column, the name of an unknown one.
    QCOMPARE(s.row(1),
             (QStringList{QStringLiteral("Шифър"), QStringLiteral("БУЛСТАТ"),
                          QStringLiteral("Име, презиме, фамилия"), QStringLiteral("NO_TITLE_KNOWN")}));
    for (int c = 0; c < 4; ++c)
        QVERIFY(s.cell(1, c).bold && s.cell(1, c).text);
    QCOMPARE(s.frozenTopLeft, QStringLiteral("A2"));
    // Three data rows plus the heading row give 4.
    QCOMPARE(s.rowCount, 4);
    QCOMPARE(s.row(2), (QStringList{"1", "000713391", longName, "100"}));
    QCOMPARE(s.row(3), (QStringList{"2", "121212120", "Иван", " "}));
    QCOMPARE(s.row(4), (QStringList{"3", " ", " ", " "}));

    // Each column as wide as its longest content, the heading included.
    QCOMPARE(s.widths.size(), 4);
    // longName is 42 characters. Column 1's longest content is the 9-digit BULSTAT, so its width
    // must be at least 9 and less than 20. Column 0 holds "Шифър", 5 characters, and must be
    // narrower than column 1.
    QVERIFY(s.widths.at(2) >= longName.size());
    QVERIFY(s.widths.at(1) >= 9 && s.widths.at(1) < 20);
    QVERIFY(s.widths.at(0) >= QStringLiteral("Шифър").size() && s.widths.at(0) < s.widths.at(1));
}

// Reads kinds from a live query: the single row of RDB$DATABASE, cast into typed columns.
// Requested columns are taken by name, in the order asked, not the query's order.
void TstXlsxWorkbook::queryColumns() {
    QSqlDatabase db = kolv::test::openCopy(dir_.path(), QStringLiteral("xlsx_query"));
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral(
        "select cast('0123456789' as varchar(10)) as EGN, cast(12 as numeric(15,2)) as SUMA, "
        "cast(12.5 as double precision) as CHASA, cast(7 as smallint) as DNI, "
        "cast('2024-02-29' as date) as DATA_OT, cast(null as varchar(5)) as PRAZNO from RDB$DATABASE")));
    // Chosen and reordered; a label given; a kind forced.
    const Table t = tableFromQuery(q, {{QStringLiteral("DATA_OT"), QString(), CellKind::Auto},
                                       {QStringLiteral("SUMA"), QStringLiteral("Сума"), CellKind::Auto},
                                       {QStringLiteral("EGN"), QString(), CellKind::Auto},
                                       {QStringLiteral("CHASA"), QString(), CellKind::Auto},
                                       {QStringLiteral("DNI"), QString(), CellKind::Text},
                                       {QStringLiteral("PRAZNO"), QString(), CellKind::Auto}});
    // Auto is resolved from the field types: DATE becomes Date, NUMERIC(15,2) becomes Money, and
    // VARCHAR becomes Text.
    QCOMPARE(t.columns.size(), 6);
    QCOMPARE(t.columns.at(0).kind, CellKind::Date);
    QCOMPARE(t.columns.at(1).kind, CellKind::Money);
    QCOMPARE(t.columns.at(2).kind, CellKind::Text);
    QCOMPARE(t.rows.size(), 1);
    const QString path = dir_.filePath(QStringLiteral("query.xlsx"));
    QString error;
    QVERIFY2(writeWorkbook(path, t, &error), qPrintable(error));
    const XlsxSheet s = readXlsx(path);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(s.cell(1, 1).value, QStringLiteral("Сума"));
    // EGN keeps its leading zero as text. DNI is forced to Text, so it reads back as "7". The null
    // PRAZNO becomes a blank.
    QCOMPARE(s.row(2), (QStringList{serial(QDate(2024, 2, 29)), "12", "0123456789", "12.5", "7", " "}));
    QCOMPARE(s.cell(2, 0).format, QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(s.cell(2, 1).format, QStringLiteral("0.00")); // NUMERIC(15,2): an amount even when whole
    QVERIFY(s.cell(2, 2).text);
    QVERIFY(s.cell(2, 4).text);
    // The handle is dropped before removeDatabase, so the connection is no longer in use when it
    // is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("xlsx_query"));
}

// Two failing targets: a folder with the file's name, and a path inside a folder that does not
// exist. Each must report an error and leave nothing new on disk.
void TstXlsxWorkbook::failedWriteLeavesNoFile() {
    Table t;
    t.columns = {{QStringLiteral("A"), QStringLiteral("А"), CellKind::Auto}};
    t.rows = {{1}};
    QTemporaryDir target;
    // A folder stands where the file should go: nothing may be written beside it.
    QVERIFY(QDir(target.path()).mkdir(QStringLiteral("taken.xlsx")));
    QString error;
    QVERIFY(!writeWorkbook(target.filePath(QStringLiteral("taken.xlsx")), t, &error));
    QVERIFY(!error.isEmpty());
    // Only the folder remains, so no temporary or partial file is left beside it.
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("taken.xlsx")});
    // The missing parent folder is not created, and no file appears.
    QVERIFY(!writeWorkbook(target.filePath(QStringLiteral("missing/list.xlsx")), t, &error));
    QVERIFY(!QFile::exists(target.filePath(QStringLiteral("missing/list.xlsx"))));
}

QTEST_GUILESS_MAIN(TstXlsxWorkbook)
#include "tst_xlsx_workbook.moc"
