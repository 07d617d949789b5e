// Declaration 1 from the database: the procedures of the breaks, the declaration columns of the
// payroll view, the records of a selection and the command-line tool.
#include "app/connection.h"
#include "declarations/decl1_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::declarations;
using kolv::test::value;

namespace {

// Company 1 with April 2024: person 1 a citizen on the 4-hour regime with unauthorised absence on
// days 3 and 9 and unpaid leave (kind 3) from 28 March to 12 April; person 2 a foreigner, kind 12.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA, BULSTAT, POREDEN_NUM_ID, KOD_NKID_FIRMA, F_TZPB, BOSS_IME, BOSS_FAM, "
    "PRENOSNOI_IME, PRENOSNOI_FAM) values ('Декларации ООД', '121212121', 3, '4711', 0.5, 'Иван', 'Петров', "
    "'Мария', 'Колева')",
    "update or insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('202404', 'Април 2024', 22) matching "
    "(GGGGMM)",
    "update or insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('202405', 'Май 2024', 21) matching "
    "(GGGGMM)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, IME, PREZ, FAM, EGN, KOD_GRAGDANSTVO, KOD_OSIGUREN, "
    "DOG_DATESKL) values (1, 1, 3, 'Яна', 'Петрова', 'Илиева', '8001011234', 1, 1, '2020-01-02')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, IME, PREZ, FAM, EGN, KOD_GRAGDANSTVO, KOD_OSIGUREN, "
    "RODEN_DD, RODEN_MM, RODEN_GGGG, NUMPOL, DOG_DATESKL) values (1, 2, null, 'Ан', 'Бо', 'Ли', "
    "'1000000001', 5, "
    "12, 3, 7, 1985, 1, '2024-04-15')",
    "insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1, D2, D3, D4, D9, D10) values (1, '202404', 1, 3, 3, "
    "15, 3, "
    "15, 3)",
    "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values (1, '2024-03-28', "
    "'2024-04-12', "
    "10, 3)",
    "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values (1, '2024-04-20', "
    "'2024-04-22', "
    "3, 2)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "PR60_SL59, VID_OSIGUREN_12, NUM_RABVR, NORMAVR_DNI, OTRAB_DNI, OTRAB_CHASA, SAMOOTL_DNI, OSIG_DOHOD, "
    "DAN_OSNOVA, SUM_FRZ, SRDNBRUT_BOLN_D1, F_PENSL, F_PENSR) values (1, '202404', 1, '8001011234', 'Яна', "
    "'Петрова', "
    "'Илиева', 0, 4, 3, 1, 1, 3, 22, 12, 48, 2, 800, 700, 800, 31.25, 10.1, 20.2)",
    "insert into VEDN_OTP (GGGGMM, SHIFYR, NUM_NACH, NVID_OTP, DNI_OTP) values ('202404', 1, 10, 3, 8)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "PR60_SL59, VID_OSIGUREN_12, NUM_RABVR, NORMAVR_DNI, OTRAB_DNI, OSIG_DOHOD, F_PENSL) values (1, "
    "'202404', 2, "
    "'1000000001', 'Ан', 'Бо', 'Ли', 0, 2, 3, 1, 12, null, 22, 12, 900, 50)",
};

// Reads a column of a record by name and returns it as an int, also handing out the raw value when
// out is given. A value that is not a number reads as 0.
int column(const Empl2000Row& r, const char* name, QVariant* out = nullptr) {
    const QVariant v = r.at(empl2000Column(QLatin1String(name)));
    if (out)
        *out = v;
    return v.toInt();
}

} // namespace

class TstDecl1Store : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void breakProcedures();
    void viewColumns();
    void records();
    void commandLine();

private:
    QTemporaryDir dir_;
    QString path_;
    QSqlDatabase db_;
};

// Every slot works on a copy of the template database opened under the connection name decl1 and
// filled once with kFixture, so later slots share these rows.
void TstDecl1Store::initTestCase() {
    QVERIFY(dir_.isValid());
    path_ = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path_.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path_, QStringLiteral("decl1")).ok);
    db_ = QSqlDatabase::database(QStringLiteral("decl1"));
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
}

// For 1 and April, SAMOOTL_F76 returns one row of four days: the sheet's absence days first, here
// 3 and 9, then zeros.
void TstDecl1Store::breakProcedures() {
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral("select * from SAMOOTL_F76(1, '202404')")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    QCOMPARE(q.value(1).toInt(), 9);
    QCOMPARE(q.value(2).toInt(), 0);
    QCOMPARE(q.value(3).toInt(), 0);
    // A month without a sheet still gives its one row of zeros.
    QVERIFY(q.exec(QStringLiteral("select * from SAMOOTL_F76(1, '202405')")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);

    // Only the leave that is not insured time, cut to the month.
    q.prepare(QStringLiteral("select N_DATA_OTP, K_DATA_OTP from NEPLOTP_BEZ_STAJ(1, :N, :K)"));
    // The April bounds clip the kind 3 leave from 28 March to 1–12 April, and the kind 2 leave of
    // 20–22 April is not returned, so exactly one row comes back.
    q.bindValue(QStringLiteral(":N"), QDate(2024, 4, 1));
    q.bindValue(QStringLiteral(":K"), QDate(2024, 4, 30));
    QVERIFY(q.exec());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDate(), QDate(2024, 4, 1));
    QCOMPARE(q.value(1).toDate(), QDate(2024, 4, 12));
    QVERIFY(!q.next());
}

// The view sorts person 2 first. The hours come from the person's regime, the sick base from
// SRDNBRUT_BOLN_D1, the unpaid days from VEDN_OTP and the category from NUM_KAT_PERS.
void TstDecl1Store::viewColumns() {
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral(
        "select SHIFYR, F_EGN_LNCH_5, RAB_VREME_CHASA, SUM_OBEZST_BOLN_86, OTPNPL_DNIL_3, NKATPERS "
        "from VIEWVEDOMOST(1, 1, 32000, '202404', '202404', 0, 10000, 0, 1000, 0, 1, 0, 1, 99, 1, 99)")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2); // by first name: "Ан" before "Яна"
    QCOMPARE(q.value(1).toInt(), 2); // a foreigner
    QCOMPARE(q.value(2).toInt(), 8); // no regime: 8 hours
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(q.value(2).toInt(), 4); // the regime's hours
    QCOMPARE(q.value(3).toDouble(), 31.25);
    QCOMPARE(q.value(4).toInt(), 8);
    QCOMPARE(q.value(5).toInt(), 4);
}

// buildEmpl2000 assembles the records of the firm and month from the view and returns false with
// an error when there are none.
void TstDecl1Store::records() {
    QList<Empl2000Row> rows;
    QString error;
    Decl1Query query;
    query.firm = 1;
    query.month = QStringLiteral("202404");
    query.workingDate = QDate(2024, 4, 1);
    QVERIFY2(buildEmpl2000(db_, query, &rows, &error), qPrintable(error));
    QCOMPARE(rows.size(), 2);
    const Empl2000Row& lee = rows.at(0);
    const Empl2000Row& yana = rows.at(1);
    QCOMPARE(lee.at(empl2000Column(QStringLiteral("GODMES_OT"))).toString(), QStringLiteral("Април 2024"));
    QCOMPARE(yana.at(empl2000Column(QStringLiteral("BULSTAT_3"))).toString(), QStringLiteral("121212121"));
    // NUM_ID_71 takes the firm's POREDEN_NUM_ID of 3.
    QCOMPARE(column(yana, "NUM_ID_71"), 3);
    // Absences on days 3 and 9, then the unpaid leave up to the 12th.
    QCOMPARE(column(yana, "DEN_PREK_OSIG1_15"), 2);
    QCOMPARE(column(yana, "DEN_VYZN_OSIG2_16"), 4);
    QCOMPARE(column(yana, "DEN_PREK_OSIG2_17"), 8);
    QCOMPARE(column(yana, "DEN_VYZN_OSIG3_18"), 10);
    QCOMPARE(column(yana, "DEN_PREK_OSIG3_19"), 0);
    QCOMPARE(column(yana, "DEN_VYZN_OSIG4_20"), 13);
    // The final 4 follows the 4-hour regime; the 12 worked days of 22 set the leading digits.
    QCOMPARE(yana.at(empl2000Column(QStringLiteral("DNI_OSIG_STAG_24"))).toString(), QStringLiteral("11284"));
    // Kind 1 declares the sum of its F_PENSL of 10.1 and F_PENSR of 20.2 as 30.3.
    QCOMPARE(yana.at(empl2000Column(QStringLiteral("DEKL6DOO"))).toDouble(), 30.3);
    // The self-insured starting on the 15th: her own sums are left out of the company's records.
    QCOMPARE(column(lee, "KOD_PROD_OSIG_13"), 1);
    QCOMPARE(column(lee, "DEN_VYZN_OSIG1_14"), 15);
    QCOMPARE(column(lee, "RODEN_GGGG_76"), 1985);
    QCOMPARE(lee.at(empl2000Column(QStringLiteral("DEKL6DOO"))).toDouble(), 0.0);

    // In the self-insured selection for April only person 2 remains, and her F_PENSL of 50 is now
    // declared.
    query.selection = Decl1Selection::SelfInsured;
    query.monthFrom = query.monthTo = QStringLiteral("202404");
    QVERIFY2(buildEmpl2000(db_, query, &rows, &error), qPrintable(error));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(empl2000Column(QStringLiteral("DEKL6DOO"))).toDouble(), 50.0);

    // May has view rows for no one, so the chosen selection ends with the kNoDecl1Rows error.
    query.selection = Decl1Selection::Chosen;
    query.monthFrom = query.monthTo = QStringLiteral("202405");
    QVERIFY(!buildEmpl2000(db_, query, &rows, &error));
    QCOMPARE(error, kNoDecl1Rows);
}

// Runs the tool named by KOLV_CLI as a separate process on the same database file; the test's own
// connection is closed first and not used again.
void TstDecl1Store::commandLine() {
    db_.close();
    QTemporaryDir out;
    // Each run waits up to 60 seconds. When the exit code differs, stderr is logged and "failed"
    // is returned, which parses as no JSON and makes the later comparisons fail.
    auto run = [&](const QStringList& args, int expectedExit, QByteArray* err = nullptr) {
        QProcess cli;
        cli.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path_} + args);
        cli.waitForFinished(60000);
        const QByteArray e = cli.readAllStandardError();
        if (err)
            *err = e;
        if (cli.exitCode() != expectedExit)
            qWarning("%s", e.constData());
        return cli.exitCode() == expectedExit ? cli.readAllStandardOutput() : QByteArray("failed");
    };
    const QByteArray built = run({"decl1", "build", "--firm", "1", "--month", "202404"}, 0);
    const QJsonArray records = QJsonDocument::fromJson(built).object().value("EMPL2000").toArray();
    QCOMPARE(records.size(), 2);
    const QJsonObject yana = records.at(1).toObject();
    QCOMPARE(yana.value("FAM_6").toString(), QStringLiteral("ИЛИЕВА"));
    QCOMPARE(yana.value("DEN_PREK_OSIG2_17").toInt(), 8);
    QVERIFY(yana.value("DEKL6DOO_14").isNull());
    // Amounts in the tool's JSON text keep two decimals, which a parsed number would not show.
    QVERIFY(built.contains("\"SUM_OSIG_DOHOD_36\": 800.00"));

    // The file from the records, and from the clerk's corrected copy.
    const QJsonObject written =
        QJsonDocument::fromJson(
            run({"decl1", "write", "--firm", "1", "--month", "202404", "--out", out.path()}, 0))
            .object();
    QCOMPARE(written.value("ROWS").toInt(), 2);
    QFile file(out.filePath("EMPL2000.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    QVERIFY(bytes.endsWith("\"900000017\"\r\n\x1A"));
    QCOMPARE(bytes.count("\r\n"), 2);

    // The corrected copy sets FLAG_PROMIANA_96 and drops ADRES_11. Given with --rows it replaces
    // the built records, so only one row is written, with field 96 as 1 just before field 97.
    QJsonObject corrected = yana;
    corrected.insert("FLAG_PROMIANA_96", 1);
    corrected.remove("ADRES_11");
    const QString rowsFile = out.filePath("rows.json");
    auto save = [&](const QJsonObject& record) {
        QFile f(rowsFile);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(QJsonObject{{"EMPL2000", QJsonArray{record}}}).toJson());
    };
    save(corrected);
    QCOMPARE(QJsonDocument::fromJson(run({"decl1", "write", "--firm", "1", "--month", "202404", "--out",
                                          out.path(), "--rows", rowsFile},
                                         0))
                 .object()
                 .value("ROWS")
                 .toInt(),
             1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(",0,0.00,1,\"900000017\"\r\n"));
    file.close();

    // Refusals: nothing is written and the reason goes to stderr.
    QVERIFY(QFile::remove(out.filePath("EMPL2000.txt")));
    // The file from the previous run has just been removed, so the check after the refusals can
    // show that nothing was written.
    QByteArray err;
    corrected.insert("ADRES_11", QStringLiteral("ул. \"Роза\""));
    save(corrected);
    run({"decl1", "write", "--firm", "1", "--month", "202404", "--out", out.path(), "--rows", rowsFile}, 1,
        &err);
    QVERIFY2(err.contains("кавички"), err.constData());
    // An address of 51 letters is refused as well.
    corrected.insert("ADRES_11", QString(51, u'а'));
    save(corrected);
    run({"decl1", "write", "--firm", "1", "--month", "202404", "--out", out.path(), "--rows", rowsFile}, 1,
        &err);
    QVERIFY(!QFile::exists(out.filePath("EMPL2000.txt")));
    // A range of May gives no records, and stderr carries exactly kNoDecl1Rows.
    run({"decl1", "build", "--firm", "1", "--month", "202404", "--from", "202405", "--to", "202405"}, 1,
        &err);
    QCOMPARE(QString::fromUtf8(err).trimmed(), kNoDecl1Rows);
    {
        QFile f(rowsFile);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"EMPL2000\": []}");
    }
    // An empty records array is refused with kNoDecl1DataToWrite.
    run({"decl1", "write", "--firm", "1", "--month", "202404", "--out", out.path(), "--rows", rowsFile}, 1,
        &err);
    QCOMPARE(QString::fromUtf8(err).trimmed(), kNoDecl1DataToWrite.trimmed());
    run({"decl1", "protocol", "--firm", "1", "--month", "202404", "--rows", rowsFile, "--pdf",
         out.filePath("p.pdf")},
        1, &err);
    QVERIFY(QString::fromUtf8(err).trimmed().endsWith(kNoDecl1DataToPrint.trimmed())); // after Qt's own notes
    // A build without --month exits with 2, unlike the refusals above, which exit with 1.
    run({"decl1", "build", "--firm", "1"}, 2);

    // The protocol of the records.
    run({"decl1", "protocol", "--firm", "1", "--month", "202404", "--pdf", out.filePath("p.pdf")}, 0);
    // With the built records, the protocol prints to a PDF of more than 1000 bytes.
    QVERIFY(QFileInfo(out.filePath("p.pdf")).size() > 1000);
}

QTEST_GUILESS_MAIN(TstDecl1Store)
#include "tst_decl1_store.moc"
