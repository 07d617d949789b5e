// Declaration 6 and the art. 7 declaration from the database through the command-line tool: the
// month's advance taken off the payroll, the civil contracts in their own block, the file, the
// prints, the corrections of the record and the refusals.
#include "declarations/decl1.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Company 1 with February 2024: person 1 an employee with an advance of the month, person 2 a
// civil contract.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA, BULSTAT, EMAIL, TEL, BOSS_IME, BOSS_PREZ, BOSS_FAM, BOSS_LK, BOSS_LK_RPU, "
    "BOSS_EGN) values ('Декларации ООД', '121212121', 'info@dekl.bg', '02 9876', 'Иван', 'Петров', 'Колев', "
    "'123456789', 1000, '7001011234')",
    "update or insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('202402', 'Февруари 2024', 21) "
    "matching "
    "(GGGGMM)",
    "update or insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('202403', 'Март 2024', 21) matching "
    "(GGGGMM)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, KOD_OSIGUREN) values (1, 1, 'Яна', "
    "'Петрова', "
    "'Илиева', '8001011234', 1)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, KOD_OSIGUREN) values (1, 2, 'Ан', 'Бо', "
    "'Ли', '9001011234', 14)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "PR60_SL59, VID_OSIGUREN_12, NORMAVR_DNI, OTRAB_DNI, OSIG_DOHOD, DAN_OSNOVA, DANYK_FL, F_PENSL, F_PENSR, "
    "F_ZOVL, F_TZPBR, F_DZPO_PPFR) values (1, '202402', 1, '8001011234', 'Яна', 'Петрова', 'Илиева', 0, 4, "
    "3, 1, "
    "1, 21, 21, 1000, 800, 30, 1000.25, 500.25, 50, 1000, 0)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "PR60_SL59, VID_OSIGUREN_12, NORMAVR_DNI, OTRAB_DNI, OSIG_DOHOD, F_PENSL, F_ZOVR) values (1, '202402', "
    "2, "
    "'9001011234', 'Ан', 'Бо', 'Ли', 0, 4, 3, 1, 14, 21, 21, 200, 20, 8)",
    "insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, PR60_SL59, AVANS, "
    "KOD_OSIGUREN, DANYK_FL, F_PENSL, F_ZOVL) values (1, '202402', 1, '8001011234', 'Яна', 'Петрова', "
    "'Илиева', 0, 1, 300, 1, 12, 40, 20.5)",
};

} // namespace

// Runs the command-line tool on a copy of the template database holding kFixture; every check
// reads the tool's JSON, files or exit codes.
class TstDecl6Store : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLine();

private:
    // Starts the tool, waits for it and returns stdout only when the exit code is the expected
    // one.
    QByteArray run(const QStringList& args, int expectedExit, QByteArray* err = nullptr);

    // dir_ keeps the database copy for the whole test; path_ is passed to every run as --db.
    QTemporaryDir dir_;
    QString path_;
};

void TstDecl6Store::initTestCase() {
    QVERIFY(dir_.isValid());
    path_ = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path_.isEmpty());
    // The fixture connection writes the rows once; the tool opens the database on its own
    // afterwards.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fixture"));
    db.setDatabaseName(path_);
    db.setUserName(QStringLiteral("SYSDBA"));
    QVERIFY(db.open());
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db, QString::fromUtf8(sql));
    db.close();
}

QByteArray TstDecl6Store::run(const QStringList& args, int expectedExit, QByteArray* err) {
    QProcess cli;
    cli.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path_} + args);
    // Waits up to 60 seconds; stderr is read in any case so a caller can compare a refusal text.
    cli.waitForFinished(60000);
    const QByteArray e = cli.readAllStandardError();
    if (err)
        *err = e;
    if (cli.exitCode() != expectedExit)
        qWarning("exit %d: %s", cli.exitCode(), e.constData());
    // On an unexpected exit the warning shows stderr and "failed" comes back, which parses to no
    // JSON object, so the comparisons that follow fail.
    return cli.exitCode() == expectedExit ? cli.readAllStandardOutput() : QByteArray("failed");
}

void TstDecl6Store::commandLine() {
    QTemporaryDir out;
    // Firm 1, February 2024, paid 5 March 2024; each command adds these.
    const QStringList month = {"--firm", "1", "--month", "202402", "--pay-date", "05.03.2024"};

    // The payroll, paid: the advance's contributions and tax come off; the civil contract in block 2.
    const QJsonObject record = QJsonDocument::fromJson(run(QStringList{"decl6", "build"} + month, 0))
                                   .object()
                                   .value("NRA62007")
                                   .toObject();
    QCOMPARE(record.value("EIK_1").toString(), QStringLiteral("121212121"));
    QCOMPARE(record.value("IME_OSIG_2").toString(), QStringLiteral("ДЕКЛАРАЦИИ ООД"));
    QCOMPARE(record.value("FLAG_VID_PLASTANE_11").toInt(), 5);
    // 1500.50 is person 1's PENSL 1000.25 + PENSR 500.25, 1000 its TZPBR, 40 the advance's PENSL;
    // ZOV 50 - 20.5 and tax 30 - 12 follow the same rule.
    QCOMPARE(record.value("DEKL6_DOO_12").toDouble(), 2460.5); // 1500.50 + 1000 - 40
    QCOMPARE(record.value("DEKL6_ZOV_16").toDouble(), 29.5);
    QCOMPARE(record.value("DEKL6_DANYKFL_18").toDouble(), 18.0);
    // Person 2 has KOD_OSIGUREN 14, so its PENSL 20 forms block 2 with kind 4; there is no third
    // block, so MM_33 is null.
    QCOMPARE(record.value("FLAG_VID_PLASTANE_24").toInt(), 4);
    QCOMPARE(record.value("DEKL6_DOO_25").toDouble(), 20.0);
    QVERIFY(record.value("MM_33").isNull());

    // The advance alone: kind 5 with the advance tax in 19.
    const QJsonObject advance =
        QJsonDocument::fromJson(run(QStringList{"decl6", "build", "--advance"} + month, 0))
            .object()
            .value("NRA62007")
            .toObject();
    // With --advance DOO is the advance's PENSL 40, and its tax 12 lands in field 19 while 18
    // stays zero.
    QCOMPARE(advance.value("DEKL6_DOO_12").toDouble(), 40.0);
    QVERIFY(advance.value("DEKL6_DANYKFL_18").toDouble() == 0.0);
    QCOMPARE(advance.value("DEKL6_DANYKFL_AVANS_19").toDouble(), 12.0);

    // The file, with a correction of the grid.
    const QJsonObject written =
        QJsonDocument::fromJson(run(QStringList{"decl6", "write", "--unpaid", "--set", "FLAG_PROMIANA_10=1",
                                                "--out", out.path()} +
                                        month,
                                    0))
            .object();
    // --set FLAG_PROMIANA_10=1 changes only block 1's correction flag, --unpaid empties both tax
    // fields, block 2's ZOV 8 is person 2's F_ZOVR, and blocks 3 and 4 are 26 empty fields.
    QFile file(out.filePath("NRA62007.txt"));
    QCOMPARE(written.value("FILE").toString(), file.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("\"121212121\",\"\xc4\xc5\xca\xcb\xc0\xd0\xc0\xd6\xc8\xc8 \xce\xce\xc4\",0,"
                        "\"INFO@DEKL.BG\",\"02 9876\",\"02 9876\","
                        "2,2024,05/03/2024,1,5,2460.5,,,,29.5,,,,"
                        "2,2024,05/03/2024,0,4,20,,,,8,,,,"
                        ",,,,,,,,,,,,,,,,,,,,,,,,,,\"900000017\"\r\n\x1A"));
    file.close();

    // Refusals: a correction the record cannot hold is wrong usage; no payroll, no file.
    QByteArray err;
    // Exit 2 for an unknown column, a non-number in an amount, and 70000 in MM_7.
    run(QStringList{"decl6", "build", "--set", "NO_SUCH=1"} + month, 2);
    run(QStringList{"decl6", "build", "--set", "DEKL6_DOO_12=abc"} + month, 2);
    run(QStringList{"decl6", "build", "--set", "MM_7=70000"} + month, 2);
    // Removing the file makes the check after the March run prove that nothing was written.
    QVERIFY(QFile::remove(file.fileName()));
    // March has no VEDOMOST rows: exit 1 with kNoDecl1Rows on stderr.
    run({"decl6", "write", "--firm", "1", "--month", "202403", "--out", out.path()}, 1, &err);
    QCOMPARE(QString::fromUtf8(err).trimmed(), kolv::declarations::kNoDecl1Rows);
    QVERIFY(!QFile::exists(file.fileName()));

    // The art. 7 declaration: the six funds of the payroll and their words.
    const QJsonObject dekl7 =
        QJsonDocument::fromJson(run({"decl7", "build", "--firm", "1", "--month", "202402"}, 0))
            .object()
            .value("DEKL7_TEMP")
            .toObject();
    // decl7 uses all three boss names, returns BOSS_LK_RPU_IME as a name though the fixture stores
    // a number, and sums the payroll without the advance: DOO 1000.25 + 500.25 + 20 = 1520.5, TZPB
    // 1000, ZOV 50 + 8 = 58, and the zero PPF gets no words.
    QCOMPARE(dekl7.value("UPRAVITEL").toString(), QStringLiteral("Иван Петров Колев"));
    QCOMPARE(dekl7.value("BOSS_LK_RPU_IME").toString(), QStringLiteral("София"));
    QCOMPARE(dekl7.value("GODMES_OT").toString(), QStringLiteral("Февруари 2024"));
    QCOMPARE(dekl7.value("DEKL7_DOO").toDouble(), 1520.5);
    QVERIFY(dekl7.value("D7_DooTXT").toString().endsWith(QStringLiteral(" и 50 ст.")));
    QCOMPARE(dekl7.value("DEKL7_TZPB").toDouble(), 1000.0);
    QCOMPARE(dekl7.value("DEKL7_ZOV").toDouble(), 58.0);
    QCOMPARE(dekl7.value("D7_PpfTXT").toString(), QString());

    // The prints.
    for (const QStringList& print : {QStringList{"decl6", "print"}, QStringList{"decl6", "protocol"}}) {
        // Each PDF is named after the subcommand; a size above 1000 bytes is taken as proof that
        // pages were rendered.
        const QString pdf = out.filePath(print.at(1) + ".pdf");
        run(print + month + QStringList{"--pdf", pdf}, 0);
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }
    run({"decl7", "print", "--firm", "1", "--month", "202402", "--pdf", out.filePath("d7.pdf")}, 0);
    QVERIFY(QFileInfo(out.filePath("d7.pdf")).size() > 1000);
}

// A core application only: the tool runs as a separate process and no widget is made.
QTEST_GUILESS_MAIN(TstDecl6Store)
#include "tst_decl6_store.moc"
