// The code tables and companies without the window: numbering over the whole table, the
// reserved rows, codes still in use, the guard on deleting a company, the duplicate postcode,
// the characters a name may not hold; and the command line that keeps them.
#include "codes/code_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using kolv::codes::CodeTable;
using kolv::codes::findCodeTable;

// Each test function gets a fresh copy of the database from init and gives it up in cleanup, so
// rows one test adds never reach another.
class TstCodeTables : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numberingOverTheWholeTable();
    void reservedRows_data();
    void reservedRows();
    void codeInUseIsNotDeleted_data();
    void codeInUseIsNotDeleted();
    void companyDelete_data();
    void companyDelete();
    void duplicatePostcode();
    void refusedNameCharacters();
    void cliCodeTable();
    void cliFirm();

private:
    // Looks up a code table by its name; the tests call it only with tables they expect to find.
    const CodeTable& table(const char* name) {
        const CodeTable* t = findCodeTable(QLatin1String(name));
        Q_ASSERT(t);
        return *t;
    }
    // The single value a query returns on db_.
    QVariant value(const QString& sql) { return kolv::test::value(db_, sql); }
    // exit stays -1 when the tool has not finished within the time cli waits for it.
    struct Run {
        int exit = -1;
        QString out, err;
    };
    Run cli(const QStringList& args);

    // Held through a pointer so init can make a new folder for each test and cleanup can remove
    // it.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    QSqlDatabase db_;
};

void TstCodeTables::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    db_ = kolv::test::openCopy(dir_->path(), QStringLiteral("codes"));
    QVERIFY(db_.isOpen());
    // Kept so cli can point the tool at the same file with --db.
    path_ = db_.databaseName();
    // Two companies, made as the program makes them: each gets its department 0 and group 0.
    for (const char* name : {"Първа ООД", "Втора ЕООД"}) {
        int firm = 0;
        QString error;
        QVERIFY2(kolv::codes::addCompany(db_, {{QStringLiteral("IMEFIRMA"), QString::fromUtf8(name)}}, &firm,
                                         &error),
                 qPrintable(error));
    }
    QCOMPARE(value("select count(*) from CEHOVE where NUM_CEH = 0").toInt(), 2);
    QCOMPARE(value("select count(*) from ZVENA where NUM_ZVENO = 0").toInt(), 2);
}

// The handle is closed and dropped before removeDatabase, because removing a connection that is
// still referenced gives a warning; the folder is deleted last.
void TstCodeTables::cleanup() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("codes"));
    dir_.reset();
}

// Waits at most 30 seconds; a tool that does not start, for example when KOLV_CLI is unset, or
// that runs longer leaves exit at -1 and empty output.
TstCodeTables::Run TstCodeTables::cli(const QStringList& args) {
    // The tool is another process: the embedded database must be closed meanwhile.
    db_.close();
    QProcess p;
    p.start(qEnvironmentVariable("KOLV_CLI"), QStringList{QStringLiteral("--db"), path_} + args);
    Run r;
    if (p.waitForFinished(30000))
        r = {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
             QString::fromUtf8(p.readAllStandardError())};
    // Reopened in every case, so value() and KOLV_VERIFY_EXEC keep working after the call.
    db_.open();
    return r;
}

void TstCodeTables::numberingOverTheWholeTable() {
    QString error;
    QVariant code;
    // Department codes go on over both companies and never take the reserved 0.
    QVERIFY2(kolv::codes::addRow(db_, table("CEHOVE"), 1, {{"IME_CEH", "Цех А"}}, &code, &error),
             qPrintable(error));
    // The rows go to companies 1, 2 and 1, yet the codes come out 1, 2 and 3, one sequence over
    // the table.
    QCOMPARE(code.toInt(), 1);
    QVERIFY(kolv::codes::addRow(db_, table("CEHOVE"), 2, {{"IME_CEH", "Цех Б"}}, &code, &error));
    QCOMPARE(code.toInt(), 2);
    QVERIFY(kolv::codes::addRow(db_, table("CEHOVE"), 1, {{"IME_CEH", "Цех В"}}, &code, &error));
    QCOMPARE(code.toInt(), 3);
    QCOMPARE(value("select NUM_FIRMA from CEHOVE where NUM_CEH = 2").toInt(), 2);

    // A table without rows starts at 1.
    KOLV_VERIFY_EXEC(db_, "delete from CEHOVE");
    int next = -1;
    QVERIFY(kolv::codes::nextCode(db_, table("CEHOVE"), &next, &error));
    QCOMPARE(next, 1);
    QVERIFY(kolv::codes::addRow(db_, table("STATNO"), 2, {{"IME_STATNO", "Щат"}}, &code, &error));
    QCOMPARE(code.toInt(), 1);

    // Groups are numbered by the database the same way; a numbered code is not typed.
    QVERIFY(kolv::codes::addRow(db_, table("ZVENA"), 2, {{"IME_ZVENO", "Бригада"}}, &code, &error));
    QCOMPARE(code.toInt(), 1);
    // The refused row leaves nothing behind: with the table emptied above, the count stays 0.
    QVERIFY(!kolv::codes::addRow(db_, table("CEHOVE"), 1, {{"NUM_CEH", 0}, {"IME_CEH", "Х"}}, &code, &error));
    QCOMPARE(value("select count(*) from CEHOVE").toInt(), 0);
}

// A refusal is compared exactly, leading and trailing spaces included; department 0 refuses both
// change and delete, while group 0 and shift 0 may be renamed but not deleted.
void TstCodeTables::reservedRows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("refusal"); // empty: the change is stored
    const QString dept =
        QStringLiteral("Цех - Нововъведени е служебен цех в който се записват новоназначените! ");
    QTest::newRow("department 0 renamed") << "CEHOVE" << false << dept;
    QTest::newRow("department 0 deleted") << "CEHOVE" << true << dept;
    QTest::newRow("group 0 renamed") << "ZVENA" << false << QString();
    QTest::newRow("group 0 deleted")
        << "ZVENA" << true
        << QStringLiteral(" Група нововъведени е служебно звено в който се записват новоназначените! ");
    QTest::newRow("shift 0 renamed") << "TIP_SMIANA" << false << QString();
    QTest::newRow("shift 0 deleted") << "TIP_SMIANA" << true
                                     << QStringLiteral(" Редовна смяна не може да бъде изтрита! ");
}

void TstCodeTables::reservedRows() {
    QFETCH(QString, table);
    QFETCH(bool, remove);
    QFETCH(QString, refusal);
    const CodeTable* t = findCodeTable(table);
    QVERIFY(t);
    // Per-company tables are tried as company 2; tables shared by all companies are given 0.
    const int firm = t->perCompany() ? 2 : 0;
    const QString count = QStringLiteral("select count(*) from %1 where %2 = 0").arg(t->table, t->codeColumn);
    // For a per-company table, two reserved 0 rows exist, one for each company, so the name query
    // is limited to company 2's row.
    const QString name = QStringLiteral("select %1 from %2 where %3 = 0 %4")
                             .arg(t->nameColumn, t->table, t->codeColumn,
                                  t->perCompany() ? QStringLiteral("and NUM_FIRMA = 2") : QString());
    const int before = value(count).toInt();
    const QString oldName = value(name).toString();
    QString error;
    const bool ok = remove ? kolv::codes::deleteRow(db_, *t, firm, 0, &error)
                           : kolv::codes::updateRow(db_, *t, firm, 0, {{t->nameColumn, "Нови"}}, &error);
    QCOMPARE(error, refusal);
    QCOMPARE(ok, refusal.isEmpty());
    // The number of code 0 rows never changes, since every delete in the data is refused.
    QCOMPARE(value(count).toInt(), before);
    // The name changes only when the change is accepted.
    QCOMPARE(value(name).toString(), refusal.isEmpty() ? QStringLiteral("Нови") : oldName);
}

// uses is the list of places that still refer to code 5, each with its count, in the order the
// refusal message gives them.
void TstCodeTables::codeInUseIsNotDeleted_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<QString>("uses"); // empty: nothing uses the code, it is deleted
    const QString person =
        QStringLiteral("insert into PERSONAL (SHIFYR, NUMFIRMA, NUM_CEH, NUM_ZVENO, NUM_DLYGNOST, "
                       "NUM_SMIANA) values (1, 1, 5, 5, 5, 5)");
    QTest::newRow("department of a person")
        << "CEHOVE" << QStringList{person} << QStringLiteral("назначен персонал (1)");
    QTest::newRow("group in a payroll") << "ZVENA"
                                        << QStringList{"insert into VEDOMOST (AUTONUM, NUMFIRMA, GGGGMM, "
                                                       "SHIFYR, NUM_ZVENO) values (1, 1, '202401', 9, 5)"}
                                        << QStringLiteral("ведомости (1)");
    QTest::newRow("position of a person and the archive")
        << "DLYGN_FIRMA"
        << QStringList{person, "insert into PERS_ARHIV (NUMFIRMA, SHIFYR, NUM_DLYGNOST) values (1, 1, 5)"}
        << QStringLiteral("назначен персонал (1), архив на договорите (1)");
    QTest::newRow("shift in a schedule")
        << "TIP_SMIANA"
        << QStringList{"insert into GRAFIKSMENI (GGGGMM, NUM_RABVR, NUM_SMIANA) values ('202401', 1, 5)"}
        << QStringLiteral("графици (1)");
    QTest::newRow("operation in piece work")
        << "TIP_MANIPULACII"
        << QStringList{"insert into VEDOMOST_MANIPULACII (NUM_FIRMA, GGGGMM, SHIFYR, NUM_MANIPULACIA) "
                       "values (1, '202401', 1, 5)"}
        << QStringLiteral("заработки (1)");
    // Company 2's person has department 5, but company 1's department 5 is deleted all the same:
    // use is counted only within the company.
    QTest::newRow("a person of another company")
        << "CEHOVE"
        << QStringList{"insert into PERSONAL (SHIFYR, NUMFIRMA, NUM_CEH) "
                       "values (1, 2, 5)"}
        << QString();
}

void TstCodeTables::codeInUseIsNotDeleted() {
    QFETCH(QString, table);
    QFETCH(QStringList, fixture);
    QFETCH(QString, uses);
    const CodeTable* t = findCodeTable(table);
    QVERIFY(t);
    // Row 5 of company 1 in the table.
    QString sql = t->perCompany() ? QStringLiteral("insert into %1 (NUM_FIRMA, %2, %3) values (1, 5, 'Пети')")
                                  : QStringLiteral("insert into %1 (%2, %3) values (5, 'Пети')");
    KOLV_VERIFY_EXEC(db_, sql.arg(t->table, t->codeColumn, t->nameColumn));
    for (const QString& s : fixture)
        KOLV_VERIFY_EXEC(db_, s);
    QString error;
    // Deleted as company 1 for per-company tables, 0 for shared ones, the same way reservedRows
    // passes company numbers.
    const bool ok = kolv::codes::deleteRow(db_, *t, t->perCompany() ? 1 : 0, 5, &error);
    QCOMPARE(ok, uses.isEmpty());
    const QString count = QStringLiteral("select count(*) from %1 where %2 = 5").arg(t->table, t->codeColumn);
    // The row has gone when nothing used it and is still there when the delete was refused.
    QCOMPARE(value(count).toInt(), uses.isEmpty() ? 0 : 1);
    if (!uses.isEmpty())
        QCOMPARE(error, QStringLiteral(" Кодът се използва: %1. Изтриването е невъзможно !").arg(uses));
}

// Either persons or a payroll on their own stop the company's delete; with neither it is deleted.
void TstCodeTables::companyDelete_data() {
    QTest::addColumn<QStringList>("fixture");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("with persons") << QStringList{"insert into PERSONAL (SHIFYR, NUMFIRMA) values (7, 2)"}
                                  << false;
    QTest::newRow("payroll only")
        << QStringList{"insert into VEDOMOST (AUTONUM, NUMFIRMA, GGGGMM, SHIFYR) values (1, 2, '202401', 7)"}
        << false;
    QTest::newRow("neither") << QStringList{} << true;
}

void TstCodeTables::companyDelete() {
    QFETCH(QStringList, fixture);
    QFETCH(bool, deleted);
    for (const QString& s : fixture)
        KOLV_VERIFY_EXEC(db_, s);
    // Added in every row: with the department 0 and group 0 made in init, company 2 then owns
    // three code rows, all of which must go with it or all stay.
    KOLV_VERIFY_EXEC(
        db_, "insert into DLYGN_FIRMA (NUM_FIRMA, NUM_DLYGNOST, IME_DLYGNOST) values (2, 1, 'Шлосер')");
    QString error;
    QCOMPARE(kolv::codes::deleteCompany(db_, 2, &error), deleted);
    // The refusal text is compared exactly, spaces and the line break included.
    QCOMPARE(error, deleted ? QString()
                            : QStringLiteral(" Има назначен персонал или направена ведомост !!!  !\n"
                                             "        Изтриването на фирмата невъзможно !!! "));
    QCOMPARE(value("select count(*) from FIRMI where NUMFIRMA = 2").toInt(), deleted ? 0 : 1);
    // The company's own code rows go with it; nothing is left pointing at it.
    QCOMPARE(
        value("select (select count(*) from CEHOVE where NUM_FIRMA = 2) + (select count(*) from ZVENA where "
              "NUM_FIRMA = 2) + (select count(*) from DLYGN_FIRMA where NUM_FIRMA = 2) from RDB$DATABASE")
            .toInt(),
        deleted ? 0 : 3);
    // Company 1's department 0 is untouched in every case.
    QCOMPARE(value("select count(*) from CEHOVE where NUM_FIRMA = 1").toInt(), 1);
}

// The template already has postcode 1000 for "София"; a second city on that code is refused and
// the first keeps its name.
void TstCodeTables::duplicatePostcode() {
    QString error;
    QVariant code;
    QVERIFY(!kolv::codes::addRow(db_, table("GRADOVE"), 0, {{"POSTKOD", 1000}, {"GRAD", "Друга София"}},
                                 &code, &error));
    QCOMPARE(error, QStringLiteral("Вече същесвува такъв ПК"));
    QCOMPARE(value("select GRAD from GRADOVE where POSTKOD = 1000").toString(), QStringLiteral("София"));
    QVERIFY2(
        kolv::codes::addRow(db_, table("GRADOVE"), 0, {{"POSTKOD", 1001}, {"GRAD", "Нов"}}, &code, &error),
        qPrintable(error));
    // Unlike the numbered tables, this table's code is the postcode that was given, so code comes
    // back as 1001.
    QCOMPARE(code.toInt(), 1001);
}

void TstCodeTables::refusedNameCharacters() {
    // Quote marks and commas are dropped and the rest kept: "\"Мост\", АД" becomes "Мост АД".
    QCOMPARE(kolv::codes::withoutRefusedNameChars(QStringLiteral("\"Мост\", АД")), QStringLiteral("Мост АД"));
    QString error;
    QVariant code;
    // A position's name and any text of the company row; other tables' names may hold them.
    QVERIFY(!kolv::codes::addRow(db_, table("DLYGN_FIRMA"), 1, {{"IME_DLYGNOST", "Шофьор, кат. C"}}, &code,
                                 &error));
    QVERIFY(!kolv::codes::updateCompany(db_, 1, {{"ADRES", "ул. \"Роза\" 5"}}, &error));
    int firm = 0;
    QVERIFY(!kolv::codes::addCompany(db_, {{"IMEFIRMA", "Мост, АД"}}, &firm, &error));
    // The refused company was not added: the two from init are still all there is.
    QCOMPARE(value("select count(*) from FIRMI").toInt(), 2);
    // A department name may hold a comma, so this row is accepted.
    QVERIFY(kolv::codes::addRow(db_, table("CEHOVE"), 1, {{"IME_CEH", "Склад, гаров"}}, &code, &error));
}

// The table name is accepted in either case: "cehove" here, "CEHOVE" below.
void TstCodeTables::cliCodeTable() {
    // Added for company 2 (numbered over the table), listed for it, refused when reserved.
    Run r = cli({"code-table", "add", "cehove", "--firm", "2", "IME_CEH=Монтаж"});
    QCOMPARE(r.exit, 0);
    // Code 1 is the first after the reserved department 0 rows from init.
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value("NUM_CEH").toInt(), 1);
    r = cli({"code-table", "list", "CEHOVE", "--firm", "2"});
    QCOMPARE(r.exit, 0);
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
    // Company 2 now has its reserved row 0 and the new row 1, listed in that order.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).toObject().value("IME_CEH").toString(), QStringLiteral("Монтаж"));
    // set is given no --firm here and still succeeds, whereas list on CEHOVE without it is refused
    // below with exit code 2.
    r = cli({"code-table", "set", "CEHOVE", "1", "IME_CEH=Сглобяване"});
    QCOMPARE(r.exit, 0);
    QCOMPARE(value("select IME_CEH from CEHOVE where NUM_CEH = 1").toString(), QStringLiteral("Сглобяване"));

    // startsWith with an empty err always holds, so for the unknown company 9 only the exit code
    // is checked.
    struct Refusal {
        QStringList args;
        int exit;
        QString err; // the start of stderr
    };
    const QList<Refusal> refusals = {
        {{"code-table", "delete", "CEHOVE", "0", "--firm", "1"}, 1, "Цех - Нововъведени е служебен цех"},
        {{"code-table", "delete", "TIP_SMIANA", "0"}, 1, " Редовна смяна не може да бъде изтрита! "},
        {{"code-table", "add", "GRADOVE", "POSTKOD=1000", "GRAD=X"}, 1, "Вече същесвува такъв ПК"},
        // Only the program's code tables, only their own columns.
        {{"code-table", "list", "PERSONAL"}, 1, "Непозната таблица: PERSONAL"},
        {{"code-table", "add", "OBLAST", "IMEOBLAST=X", "EGN=1"}, 1, "Няма колона EGN в OBLAST"},
        {{"code-table", "add", "OBLAST", "IMEOBLAST=X", "NUMOBLAST--=1"}, 1, "Очаква се КОЛОНА=СТОЙНОСТ"},
        {{"code-table", "add", "VEDU_IME", "NUM_UDR=99"}, 1, "Таблицата VEDU_IME е само за справка"},
        {{"code-table", "list", "CEHOVE"}, 2, "Таблицата CEHOVE е на фирма"},
        {{"code-table", "add", "CEHOVE", "--firm", "9", "IME_CEH=X"}, 1, ""},
    };
    // Every refusal must leave the departments as they were, and the existing postcode 1000 must
    // stay the only one.
    const QVariant before = value("select count(*) from CEHOVE");
    for (const Refusal& f : refusals) {
        r = cli(f.args);
        QVERIFY2(r.exit == f.exit && r.err.startsWith(f.err),
                 qPrintable(f.args.join(u' ') + QStringLiteral(": ") + r.err));
    }
    QCOMPARE(value("select count(*) from CEHOVE"), before);
    QCOMPARE(value("select count(*) from GRADOVE where POSTKOD = 1000").toInt(), 1);
}

// The tool prints the new company as JSON; after the two from init its number is 3, and it gets
// its own department 0 just as addCompany gives it.
void TstCodeTables::cliFirm() {
    Run r = cli({"firm", "add", "IMEFIRMA=Трета АД", "BULSTAT=123456789"});
    QCOMPARE(r.exit, 0);
    const int firm = QJsonDocument::fromJson(r.out.toUtf8()).object().value("NUMFIRMA").toInt();
    QCOMPARE(firm, 3);
    QCOMPARE(value("select count(*) from CEHOVE where NUM_FIRMA = 3 and NUM_CEH = 0").toInt(), 1);
    r = cli({"firm", "set", "--firm", "3", "IMEFIRMA=Трета, АД"});
    // A comma in the company name is refused with exit code 1, as addCompany refuses it in
    // refusedNameCharacters.
    QCOMPARE(r.exit, 1);
    r = cli({"firm", "set", "--firm", "3", "TEL=02 123"});
    QCOMPARE(r.exit, 0);
    QCOMPARE(value("select TEL from FIRMI where NUMFIRMA = 3").toString(), QStringLiteral("02 123"));

    // Without --yes the question is answered No; with persons it is not even asked.
    r = cli({"firm", "delete", "--firm", "3"});
    // The refused question is written to stderr, and company 3 is still there.
    QCOMPARE(r.exit, 1);
    QCOMPARE(r.err.trimmed(), QStringLiteral("Изтриване на фирма ?! Не"));
    QCOMPARE(value("select count(*) from FIRMI where NUMFIRMA = 3").toInt(), 1);
    KOLV_VERIFY_EXEC(db_, "insert into PERSONAL (SHIFYR, NUMFIRMA) values (1, 1)");
    // Company 1 now has a person, so even with --yes the delete is refused with the persons
    // message.
    r = cli({"firm", "delete", "--firm", "1", "--yes"});
    QCOMPARE(r.exit, 1);
    QVERIFY(r.err.startsWith(QStringLiteral(" Има назначен персонал или направена ведомост")));
    // Options may come in any order; company 3 goes and the two from init remain.
    r = cli({"firm", "delete", "--yes", "--firm", "3"});
    QCOMPARE(r.exit, 0);
    QCOMPARE(value("select count(*) from FIRMI").toInt(), 2);
}

// Runs under QCoreApplication: neither the store nor the tool needs widgets.
QTEST_GUILESS_MAIN(TstCodeTables)
#include "tst_code_tables.moc"
