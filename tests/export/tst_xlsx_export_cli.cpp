// kolvetra-cli export: each list written with the window's headings and the rows of its command
// on a small company; an empty list is said, exits 1 and leaves no file; wrong usage exits 2.
#include "tests/payments/bank_fixture.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "tests/support/xlsx_read.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the program named by the KOLV_CLI environment variable as a child process against one
// prepared copy of the test database, then reads back what each export wrote. It checks exit
// codes, stdout and stderr, and the workbook contents.
class TstXlsxExportCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lists_data();
    void lists();
    void nothingWritten_data();
    void nothingWritten();

private:
    // code is the child's exit code when it ended normally, or -1 when QProcess reports a crash.
    // out and err are the child's stdout and stderr, decoded as UTF-8.
    struct Run {
        int code;
        QString out, err;
    };
    // Every call puts "--db" and db_ ahead of the given arguments, so db_ must already be set by
    // initTestCase. Each command therefore runs on the prepared copy, never on another database.
    Run cli(const QStringList& args);

    // Lives as long as the test object. It holds the database copy and every workbook that lists()
    // writes, one file per data tag.
    QTemporaryDir dir_;
    // Path of the database copy. It is taken from the connection before that connection is closed,
    // and it is the value passed after "--db".
    QString db_;
};

TstXlsxExportCli::Run TstXlsxExportCli::cli(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("KOLV_CLI"), QStringList{QStringLiteral("--db"), db_} + args);
    // Waits at most 120000 ms, that is two minutes, for the child to end. The result of the wait
    // is not checked here.
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void TstXlsxExportCli::initTestCase() {
    QVERIFY(dir_.isValid());
    {
        QSqlDatabase db = kolv::test::openCopy(dir_.path(), QStringLiteral("xlsx_cli"));
        QVERIFY(db.isOpen());
        db_ = db.databaseName();
        // Firm 1 with persons 1 to 4 and 6, firm 2 with person 5, and the payrolls and advances
        // that the bank-list cases read.
        QVERIFY(kolv::test::fillBankFixture(db));
        // Sick-pay base months of person 1: the base of a sick leave of April 2009 is
        // October 2008 .. March 2009.
        KOLV_VERIFY_EXEC(db,
                         QStringLiteral("INSERT INTO BOLN_BAZA (SHIFYR, GGGGMM, RAB_DNI, OTR_DNI, BTV_FRZ) "
                                        "VALUES (1, '200809', 22, 22, 900)"));
        // A sick-pay base is built from the months October 2008 to March 2009. 200809 falls before
        // that range and 200812 falls inside it, so the "sick-pay base" row expects exactly one
        // row: "200812", 21, 20, then 950.5 in the last column.
        KOLV_VERIFY_EXEC(db,
                         QStringLiteral("INSERT INTO BOLN_BAZA (SHIFYR, GGGGMM, RAB_DNI, OTR_DNI, BTV_FRZ) "
                                        "VALUES (1, '200812', 21, 20, 950.5)"));
        // March 2009 sheets of persons 1 and 2 in department 1, unit 1: day 1 worked, day 2 paid leave.
        KOLV_VERIFY_EXEC(
            db, QStringLiteral("INSERT INTO CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) VALUES (1, 1, 'Цех')"));
        // Department 1 is named 'Цех'. The piecework row expects that name under "Месторабота".
        KOLV_VERIFY_EXEC(
            db, QStringLiteral("INSERT INTO ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) VALUES (1, 1, 'Първо')"));
        // Only persons 1 and 2 are moved into department 1 and unit 1. That gives the "department
        // Form 76" case its two rows, with 'Първо' shown as the unit.
        KOLV_VERIFY_EXEC(
            db, QStringLiteral("UPDATE PERSONAL SET NUM_CEH = 1, NUM_ZVENO = 1 WHERE SHIFYR IN (1, 2)"));
        KOLV_VERIFY_EXEC(db, QStringLiteral("INSERT INTO FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1, D2) "
                                            "VALUES (1, '200903', 1, 3, 12)"));
        KOLV_VERIFY_EXEC(db, QStringLiteral("INSERT INTO FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1, D2) "
                                            "VALUES (1, '200903', 2, 3, 12)"));
        // Piece work of person 2 in March 2009: 10 pieces at 0.35.
        KOLV_VERIFY_EXEC(db, QStringLiteral("INSERT INTO TIP_MANIPULACII (NUM_MANIPULACIA, NUM_FIRMA, "
                                            "IME_MANIPULACIA, RAZCENKA) VALUES (1, 1, 'Шев', 0.35)"));
        // 10 pieces at 0.35 give 10 × 0.35 = 3.5. This is the "Заработено" value that the
        // piecework row expects for person 2 in 200903.
        KOLV_VERIFY_EXEC(db,
                         QStringLiteral("INSERT INTO VEDOMOST_MANIPULACII (NUM_FIRMA, GGGGMM, GGGGMM_DEN, "
                                        "SHIFYR, NUM_MANIPULACIA, BROI_MANIPULACII, RAZCENKA) VALUES (1, "
                                        "'200903', 2, 2, 1, 10, 0.35)"));
        // The connection is closed before any child process opens the same file.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("xlsx_cli"));
}

// heads and firstRow are prefixes: only their length is compared against row 1 and row 2. A rows
// value of -1 means the row count is not fixed, and only "more than the heading row" is checked.
void TstXlsxExportCli::lists_data() {
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("heads"); // the first headings
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("firstRow"); // the first values of row 2

    // "--amount 1=100.5" passes a corrected amount for person 1. The list keeps two rows, and the
    // first data row is person 2.
    QTest::newRow("bank list") << QStringList{"bank-list", "--firm",   "1",      "--month",
                                              "200903",    "--amount", "1=100.5"}
                               << QStringList{"Шифър", "ЕГН", "Име, презиме, фамилия", "BIC", "IBAN", "Сума"}
                               << 2
                               << QStringList{"2", "8002020020", "Александра Константинова Христодулопулос"};
    // Five rows, because firm 1 has persons 1, 2, 3, 4 and 6. Person 5 belongs to firm 2.
    QTest::newRow("persons") << QStringList{"persons-firm", "--firm", "1"}
                             << QStringList{"Шифър", "Фирма", "Име", "Презиме", "Фамилия", "ЕГН"} << 5
                             << QStringList{"2", "Кантора Пример ООД", "Александра"};
    // For month 200904 only the 200812 base row qualifies. The three sick-day columns are empty,
    // so they read back as single blanks.
    QTest::newRow("sick-pay base") << QStringList{"sick-base", "--person", "1", "--month", "200904"}
                                   << QStringList{"Ггггмм",   "Раб.дни",  "Отр.дни", "Болн.раб.",
                                                  "Болн.НОИ", "Непл.дни", "БТВ/лв./"}
                                   << 1 << QStringList{"200812", "21", "20", " ", " ", " ", "950.5"};
    // Two rows: the March sheets of persons 1 and 2, both in department 1. The first data row
    // shows person 2's name, the unit name and the first day columns.
    QTest::newRow("department Form 76")
        << QStringList{"f76-dept", "--firm", "1", "--month", "200903", "--ceh", "1"}
        << QStringList{"Ш-р", "Име, презиме, фамилия", "Звено", "1", "2", "3"} << 2
        << QStringList{"2", "Александра Константинова Христодулопулос", "Първо", "8", "О", " "};
    // The range 200901 to 200912 contains the single piecework month 200903, so there is one row.
    QTest::newRow("piecework earnings")
        << QStringList{"piecework", "earnings", "--firm", "1", "--from", "200901", "--to", "200912"}
        << QStringList{"Ггггмм",      "Месец, година", "Име презиме фамилия",
                       "Месторабота", "Длъжност",      "Заработено"}
        << 1
        << QStringList{"200903", "Март 2009", "Александра Константинова Христодулопулос", "Цех", " ", "3.5"};
    // The recap lengths depend on the program's recap rules, so only the heading prefix and the
    // first cells of row 2 are checked.
    QTest::newRow("accrual recap") << QStringList{"recap", "accruals", "--firm", "1", "--month", "200903"}
                                   << QStringList{"Наименование", "Лв.", "Колич.", "Мка"} << -1
                                   << QStringList{"Начисления"};
    QTest::newRow("contributions recap")
        << QStringList{"recap", "contributions", "--firm", "1", "--month", "200903"}
        << QStringList{"Параграф", "Осигуровка - име ", "Сума-лице", "Сума работод.",
                       "Общо",     "Осиг. аванс",       "Разлика"}
        << -1 << QStringList{" ", "Суми осигурителни вноски"};
}

// Each data row writes its own file, named after the data tag, so no case overwrites another
// case's workbook.
void TstXlsxExportCli::lists() {
    QFETCH(QStringList, command);
    QFETCH(QStringList, heads);
    QFETCH(int, rows);
    QFETCH(QStringList, firstRow);
    const QString file = dir_.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()));
    const Run r = cli(QStringList{"export", "--xlsx", file} + command);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // On success stdout must contain the quoted word "FILE".
    QVERIFY(r.out.contains(QStringLiteral("\"FILE\"")));
    const kolv::test::XlsxSheet s = kolv::test::readXlsx(file);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    // The heading row must start with the window's headings. Extra columns after them are allowed.
    QCOMPARE(s.row(1).mid(0, heads.size()), heads);
    QVERIFY(s.cell(1, 0).bold);
    // A frozen top-left cell of A2 means the heading row stays fixed while the rows scroll.
    QCOMPARE(s.frozenTopLeft, QStringLiteral("A2"));
    // One is added because the row count includes the heading row.
    if (rows >= 0)
        QCOMPARE(s.rowCount, rows + 1);
    else
        QVERIFY(s.rowCount > 1);
    QCOMPARE(s.row(2).mid(0, firstRow.size()), firstRow);
}

// Code 1 means the command ran but had nothing to list. Code 2 means wrong usage, either of export
// itself or of the wrapped command. message only needs to appear somewhere in stderr.
void TstXlsxExportCli::nothingWritten_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // May 2009 has no payroll in the fixture, so the bank list is empty.
    QTest::newRow("empty bank list") << QStringList{"bank-list", "--firm", "1", "--month", "200905"} << 1
                                     << QStringLiteral("Няма данни за екпорт в Excel !");
    // This test adds no sick-leave rows, so the March list is empty.
    QTest::newRow("empty sick-leave list") << QStringList{"popo", "list", "--firm", "1", "--month", "200903"}
                                           << 1 << QStringLiteral(" Липсват данни за извеждане ?!");
    // Base months were inserted only for person 1.
    QTest::newRow("no sick-pay base")
        << QStringList{"sick-base", "--person", "2"} << 1 << QStringLiteral(" Липсват данни за извеждане ?!");
    // The sheets inserted here are all for 200903, so 200904 has none.
    QTest::newRow("department without sheets")
        << QStringList{"f76-dept", "--firm", "1", "--month", "200904", "--ceh", "1"} << 1
        << QStringLiteral(" Липсват данни за извеждане ?!");
    QTest::newRow("no piece work") << QStringList{"piecework", "earnings", "--firm", "1",
                                                  "--from",    "200904",   "--to",   "200905"}
                                   << 1 << QStringLiteral(" Липсват данни за извеждане ?!");
    // bank-file writes a bank file rather than a list, so export refuses it with usage code 2.
    QTest::newRow("not a list") << QStringList{"bank-file", "--firm", "1"} << 2
                                << QStringLiteral("Командата не дава списък за експорт: bank-file");
    // The wrapped command's own usage error is passed through, still with code 2.
    QTest::newRow("command's own usage")
        << QStringList{"view", "payroll", "--firm", "1"} << 2 << QStringLiteral("Липсва --firm или --month");
}

// Each row writes into a fresh temporary directory. The emptiness check below therefore sees only
// this call's output.
void TstXlsxExportCli::nothingWritten() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("list.xlsx"));
    const Run r = cli(QStringList{"export", "--xlsx", file} + args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    // Hidden entries are counted too, so a leftover partial or temporary file would also fail the
    // row.
    QVERIFY(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // Runs once per data row. export without "--xlsx" is itself a usage error.
    QCOMPARE(cli({"export", "view", "payroll"}).code, 2); // no --xlsx
}

QTEST_GUILESS_MAIN(TstXlsxExportCli)
#include "tst_xlsx_export_cli.moc"
