/*
 * Checks RecordFileWriter, which turns lists of typed fields into the bytes of a record file and
 * writes them to disk. Records are added with addRecord. bytes() then joins each record's fields
 * with the separator, ends every record with CR LF, encodes the result in the chosen code page and
 * may append a 0x1A end mark. If any field cannot be written, bytes() returns nothing and names
 * the record and field in the error. writeFile relies on this to leave an existing file untouched
 * on refusal and to replace it whole on success.
 */
#include "core/file_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kolv;

namespace {

// value() assumes the encoding succeeds, so this helper is given only text that cp1251 can hold.
QByteArray cp1251(const QString& s) {
    return toCp1251(s).value();
}

// A line of every field kind, shaped like a declaration record.
QList<Field> sampleRecord(const QString& name) {
    return {Field::integer(1),
            Field::integer(2009),
            Field::text(QStringLiteral("121212120")),
            Field::text(name),
            Field::integer(std::nullopt),
            Field::amount2(2.675),
            Field::amount2(std::nullopt),
            Field::amount3(0.0125),
            Field::amount3(std::nullopt),
            Field::text(QString()),
            Field::raw(QStringLiteral("A1")),
            Field::integer(-5),
            Field::amount2(-0.001)};
}

} // namespace

class TstFileWriter : public QObject {
    Q_OBJECT
private slots:
    void declarationLayout();
    void withoutEndMark();
    void separatorsAndCodepage_data();
    void separatorsAndCodepage();
    void refusals_data();
    void refusals();
    void fromDatabaseValues();
    void writeFileCreatesAnew();
    void writeFileRefusalLeavesExistingFile();
    void writeFileBadFolder();
};

void TstFileWriter::declarationLayout() {
    // The options are the separator, the code page, and whether to append the end mark.
    RecordFileWriter w({QStringLiteral(","), Codepage::Cp1251, true});
    w.addRecord(sampleRecord(QStringLiteral("Иван Петров")));
    w.addRecord(sampleRecord(QStringLiteral("Щастие ЪЁё №")));
    QString error;
    const QByteArray bytes = w.bytes(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The last two fields show that -5 keeps its sign while -0.001 rounds to 0.00 with no minus.
    const QByteArray tail = ",-5,0.00\r\n";
    // Text is quoted and encoded. Missing integers and amounts are written as 0, 0.00 and 0.000.
    // amount2 2.675 rounds to 2.68 and amount3 0.0125 to 0.013. An empty text gives two quotes,
    // and raw A1 stays unquoted. The end mark appears once, after the last CR LF.
    const QByteArray expected = "1,2009,\"121212120\",\"" + cp1251(QStringLiteral("Иван Петров")) +
                                "\",0,2.68,0.00,0.013,0.000,\"\",A1" + tail + "1,2009,\"121212120\",\"" +
                                QByteArray::fromHex("d9e0f1f2e8e520daa8b820b9") +
                                "\",0,2.68,0.00,0.013,0.000,\"\",A1" + tail + "\x1A";
    QCOMPARE(bytes, expected);
}

void TstFileWriter::withoutEndMark() {
    RecordFileWriter w; // defaults: ',' cp1251, no 0x1A
    w.addRecord({Field::raw(QStringLiteral("x"))});
    // An empty record still writes its CR LF, and a writer with no records writes no bytes at all.
    w.addRecord({});
    QCOMPARE(w.bytes(), QByteArray("x\r\n\r\n"));
    QCOMPARE(RecordFileWriter().bytes(), QByteArray());
}

void TstFileWriter::separatorsAndCodepage_data() {
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray name1251 = QByteArray::fromHex("c8c2c0cd"); // ИВАН
    // The separator goes only between fields, so the trailing empty raw field leaves the line
    // ending in a separator. Raw text is encoded but not quoted.
    QTest::newRow("semicolon cp1251") << ";" << int(Codepage::Cp1251) << "DP;" + name1251 + ";950.00;\r\n";
    QTest::newRow("semicolon cp866") << ";" << int(Codepage::Cp866)
                                     << "DP;" + QByteArray::fromHex("8882808d") + ";950.00;\r\n";
    // An empty separator joins the fields with nothing between them.
    QTest::newRow("fixed width") << "" << int(Codepage::Cp1251) << "DP" + name1251 + "950.00\r\n";
}

void TstFileWriter::separatorsAndCodepage() {
    QFETCH(QString, separator);
    QFETCH(int, codepage);
    QFETCH(QByteArray, expected);
    RecordFileWriter w({separator, Codepage(codepage), false});
    w.addRecord({Field::raw(QStringLiteral("DP")), Field::raw(QStringLiteral("ИВАН")), Field::amount2(950),
                 Field::raw(QString())});
    QString error;
    QCOMPARE(w.bytes(&error), expected);
    QCOMPARE(error, QString());
}

// Each row puts one unwritable text in record 2, field 3. A double quote cannot sit inside a
// quoted field, a line break would split the record, and the other two characters have no byte in
// the code page.
void TstFileWriter::refusals_data() {
    QTest::addColumn<QString>("badText");
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QString>("error");
    const QString prefix = QStringLiteral("Файлът не е записан. Ред 2, поле 3: ");
    QTest::newRow("double quote") << QStringLiteral("ЕТ \"Зора\"") << int(Codepage::Cp1251)
                                  << prefix +
                                         QStringLiteral("Текстът съдържа кавички, които не могат да бъдат "
                                                        "записани във файла: ЕТ \"Зора\"");
    QTest::newRow("line break") << QStringLiteral("ул. 1\r\nет. 2") << int(Codepage::Cp1251)
                                << prefix + QStringLiteral(
                                                "Текстът съдържа нов ред, който не може да бъде записан "
                                                "във файла: ул. 1\r\nет. 2");
    QTest::newRow("not in cp1251") << QStringLiteral("Łukasz") << int(Codepage::Cp1251)
                                   << prefix + QStringLiteral("Текстът съдържа знак, който не може да бъде "
                                                              "записан: Ł");
    QTest::newRow("euro not in cp866") << QStringLiteral("5 €") << int(Codepage::Cp866)
                                       << prefix + QStringLiteral("Текстът съдържа знак, който не може да "
                                                                  "бъде записан: €");
}

void TstFileWriter::refusals() {
    QFETCH(QString, badText);
    QFETCH(int, codepage);
    QFETCH(QString, error);
    RecordFileWriter w({QStringLiteral(","), Codepage(codepage), true});
    w.addRecord({Field::integer(1), Field::text(QStringLiteral("Иван")), Field::text(QStringLiteral("ok"))});
    w.addRecord({Field::integer(2), Field::text(QStringLiteral("Петър")), Field::text(badText)});
    QString actual;
    // One bad field discards the whole output, including the good first record, and the error
    // gives the 1-based record and field before the reason.
    QCOMPARE(w.bytes(&actual), QByteArray());
    QCOMPARE(actual, error);
}

void TstFileWriter::fromDatabaseValues() {
    RecordFileWriter w;
    // A QVariant with no value and a null double QVariant both become a missing value, written as
    // 0 and 0.00. Present values pass through and are formatted as usual.
    w.addRecord({Field::integer(optInteger(QVariant())), Field::integer(optInteger(QVariant(qint64(42)))),
                 Field::amount2(optDouble(QVariant(QMetaType::fromType<double>()))),
                 Field::amount3(optDouble(QVariant(1.5)))});
    QCOMPARE(w.bytes(), QByteArray("0,42,0.00,1.500\r\n"));
}

void TstFileWriter::writeFileCreatesAnew() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("EMPL2000.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is longer than the new content, which proves writeFile truncates the file
        // instead of overwriting only its start.
        old.write(QByteArray(500, 'x'));
    }
    RecordFileWriter w({QStringLiteral(","), Codepage::Cp1251, true});
    w.addRecord({Field::text(QStringLiteral("Ана")), Field::amount2(1)});
    QString error;
    QVERIFY2(w.writeFile(path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), "\"" + cp1251(QStringLiteral("Ана")) + "\",1.00\r\n\x1A");
}

void TstFileWriter::writeFileRefusalLeavesExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("POPO2007.txt"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    RecordFileWriter w;
    w.addRecord({Field::text(QStringLiteral("✓"))});
    QString error;
    // The refusal happens while the bytes are built, before the file is opened, so the old content
    // must remain.
    QVERIFY(!w.writeFile(path, &error));
    QVERIFY(error.contains(QStringLiteral("Ред 1, поле 1")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
}

void TstFileWriter::writeFileBadFolder() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/UTD2003.txt"));
    RecordFileWriter w;
    w.addRecord({Field::integer(1)});
    QString error;
    // Missing folders are not created. The error names the path, and no file appears.
    QVERIFY(!w.writeFile(path, &error));
    QVERIFY(error.contains(path));
    QVERIFY(!QFile::exists(path));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication before the slots run, unlike the appless variant
// used by the plain-function tests.
QTEST_GUILESS_MAIN(TstFileWriter)
#include "tst_file_writer.moc"
