// The first two documents on a real database: the personnel list and the list of companies,
// laid out from their connections, and printed to PDF by the command line.
#include "app/standard_reports.h"
#include "export/report_run.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::report;

class TstReportPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void personnelList();
    void companyList();
    void emptySourceGivesNoData();
    void cliPdfHasCyrillicTexts_data();
    void cliPdfHasCyrillicTexts();
    void cliRefuses_data();
    void cliRefuses();

private:
    // Closes and removes the "print" connection so that the command-line process can open the
    // database file; it returns early when no valid connection is left.
    void closeDb();
    QTemporaryDir dir_;
    QString dbPath_;
    QSqlDatabase db_;
    // NUMFIRMA of the company that has three persons, and of the company that has none.
    int firm_ = 0, emptyFirm_ = 0;
};

namespace {

using kolv::test::exec;

struct CliRun {
    // Stays -1 when the process crashed or did not finish in time, so it is never mistaken for an
    // exit code.
    int code = -1;
    QString out, err;
};

// Starts the program named by the KOLV_CLI environment variable, waits at most 60 s and decodes
// both output streams as UTF-8.
CliRun runCli(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("KOLV_CLI"), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString pdfText(const QString& pdf) {
    QProcess p;
    // The "-" argument makes pdftotext write to standard output; -layout keeps each line's words
    // in their printed order.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Registers the report sources, then works on a copy of the database inside dir_ under the
// connection name "print", which closeDb later removes.
void TstReportPrint::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("print"));
    QVERIFY(db_.isOpen());
    dbPath_ = db_.databaseName();
    QSqlQuery q(db_);
    // Region 3 (Варна) and the towns 9000 Варна, 9300 Добрич come with the reference rows.
    QVERIFY(exec(
        q,
        QStringLiteral("insert into FIRMI (IMEFIRMA, NUMOBLAST, POSTKOD, ADRES, BULSTAT, BOSS_IME, BOSS_FAM, "
                       "BOSS_GRAD, BOSS_LK_RPU, BOSS_LK_DATA, F_TZPB) values ('Морско Око ООД', 3, 9000, "
                       "'ул. Шипка 5', '103456789', 'Стоян', 'Колев', 9300, 9000, :D, 0.4)"),
        {{QStringLiteral(":D"), QDate(2005, 3, 14).startOfDay()}}));
    // The company just inserted is taken to be the one with the largest NUMFIRMA.
    QVERIFY(exec(q, QStringLiteral("select max(NUMFIRMA) from FIRMI")) && q.next());
    firm_ = q.value(0).toInt();
    QVERIFY(exec(q, QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Празна ЕООД')")));
    QVERIFY(exec(q, QStringLiteral("select max(NUMFIRMA) from FIRMI")) && q.next());
    emptyFirm_ = q.value(0).toInt();
    // Inserted out of name order; the list prints them in VIEWPERS_FIRMA's order.
    const char* persons[][5] = {{"1", "Яна", "Петрова", "1200.5", "2009-05-11"},
                                {"2", "Борис", "Илиев", "900", nullptr},
                                {"3", "Ангел", "Стоев", "1000", nullptr}};
    // Each person row holds the number, first name, family name, salary and an ISO date, or null;
    // a null date is bound as a null QDateTime.
    for (const auto& p : persons) {
        QVERIFY(exec(
            q,
            QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, POSTKOD, ZAPLATA, "
                           "LK_DATE) values (:F, :S, :I, 'Тестов', :FAM, '7501010010', 9000, :Z, :D)"),
            {{QStringLiteral(":F"), firm_},
             {QStringLiteral(":S"), QString::fromUtf8(p[0]).toInt()},
             {QStringLiteral(":I"), QString::fromUtf8(p[1])},
             {QStringLiteral(":FAM"), QString::fromUtf8(p[2])},
             {QStringLiteral(":Z"), QString::fromUtf8(p[3]).toDouble()},
             {QStringLiteral(":D"),
              p[4] ? QVariant(QDate::fromString(QString::fromLatin1(p[4]), Qt::ISODate).startOfDay())
                   : QVariant(QMetaType(QMetaType::QDateTime))}}));
    }
}

void TstReportPrint::closeDb() {
    if (!db_.isValid())
        return;
    // db_ is reset before removeDatabase so that no handle to the connection remains when Qt
    // removes it.
    db_.close();
    db_ = {};
    QSqlDatabase::removeDatabase(QStringLiteral("print"));
}

void TstReportPrint::personnelList() {
    PageModel m;
    QString error;
    // Builds the personnel list for the company holding three persons.
    QCOMPARE(buildReport(QStringLiteral("RvPrPersFirma"), db_, {firm_, {}, 0}, &m, &error), BuildResult::Ok);
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    QCOMPARE(m.pages.size(), 1);
    const QStringList t = m.pageTexts(0);
    QCOMPARE(t.first(), QStringLiteral("Морско Око ООД"));
    // Numbered 1, 2, 3 in name order, the number on the block's fifth line.
    const QStringList names = {"Ангел  Тестов  Стоев;   ЕГН:- 7501010010  гражданство: ",
                               "Борис  Тестов  Илиев;   ЕГН:- 7501010010  гражданство: ",
                               "Яна  Тестов  Петрова;   ЕГН:- 7501010010  гражданство: "};
    for (int i = 0; i < 3; ++i) {
        // The index must be above zero because the company name comes first on the page.
        const qsizetype at = t.indexOf(names.at(i));
        QVERIFY2(at > 0, qPrintable(names.at(i)));
        // Each person's block prints its running number four texts after the name line and the job
        // line right after it; for example, "Ангел" comes first in name order and gets "1".
        QCOMPARE(t.at(at + 4), QString::number(i + 1));
        QCOMPARE(t.at(at + 5), QStringLiteral("Длъжност - "
                                              " -  код НКПД -  "));
    }
    QVERIFY(t.contains(QStringLiteral("ЛК №: , издадена на:  11.05.2009, от РПУ гр.  ,  тел. - ")));
    QVERIFY(t.contains(QStringLiteral("Адрес: - обл. , пощ.код - 9000 , гр. - Варна  , ")));
    QVERIFY(t.contains(QStringLiteral("Заплата 1200.5 ; Вид осигурен -  ")));
    QVERIFY(t.contains(QStringLiteral("Пенсионер -  ; Освободен на - ")));
    // The page's final text is "1".
    QCOMPARE(t.last(), QStringLiteral("1"));
}

void TstReportPrint::companyList() {
    PageModel m;
    QString error;
    QCOMPARE(buildReport(QStringLiteral("RvPrFirmi"), db_, {firm_, {}, 0}, &m, &error), BuildResult::Ok);
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    const QStringList t = m.pageTexts(0);
    const qsizetype at = t.indexOf(QStringLiteral("Морско Око ООД"));
    QVERIFY(at >= 0);
    // Eight consecutive texts, starting at the company name, make up that company's block.
    QCOMPARE(
        t.mid(at, 8),
        QStringList({"Морско Око ООД", "Адрес: - обл. Варна, пощ.код - 9000 , гр. - Варна  , ул. Шипка 5",
                     "Номер по ЕИК -  103456789", "Дейност на фирмата - ",
                     "Пореден № Икон. дейност - ;   Номер икономическа дейност -  ;  Фонд ТЗПБ - 0.4",
                     "Управител : Стоян    Колев;   ЕГН:-   гражданство: ",
                     "ЛК №: , издадена на:  14.03.2005, от РПУ гр.  Варна",
                     "Адрес управител: - обл. , пощ.код - 9300 , гр. - Добрич  , "}));
    // A company with no other fields filled is still listed.
    QVERIFY(t.contains(QStringLiteral("Празна ЕООД")));
}

void TstReportPrint::emptySourceGivesNoData() {
    PageModel m;
    QString error;
    // A company without persons yields NoData instead of an empty page, with the message below,
    // including its leading blank.
    QCOMPARE(buildReport(QStringLiteral("RvPrPersFirma"), db_, {emptyFirm_, {}, 0}, &m, &error),
             BuildResult::NoData);
    QCOMPARE(error, QStringLiteral(" Липсват данни за извеждане ?!"));
    // The command-line tests below open the same file, so the connection is closed here.
    closeDb(); // the command line opens the file next
}

void TstReportPrint::cliPdfHasCyrillicTexts_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("personnel") << "RvPrPersFirma"
                               << QStringList{"Морско Око ООД", "Ангел",          "Петрова",   "гражданство:",
                                              "Длъжност",       "Картова сметка", "11.05.2009"};
    QTest::newRow("companies") << "RvPrFirmi" << QStringList{"Морско Око ООД", "Празна ЕООД", "Номер по ЕИК",
                                                             "103456789",      "Добрич",      "Управител"};
}

void TstReportPrint::cliPdfHasCyrillicTexts() {
    QFETCH(QString, project);
    QFETCH(QStringList, texts);
    // Each data row calls this, but only the first call closes anything; the later calls return at
    // once.
    closeDb();
    const QString pdf = dir_.filePath(project + QStringLiteral(".pdf"));
    const CliRun r = runCli({QStringLiteral("--db"), dbPath_, QStringLiteral("print"), project,
                             QStringLiteral("--firm"), QString::number(firm_), QStringLiteral("--pdf"), pdf});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // Standard output reports the page count, which must be one for both templates.
    QVERIFY(r.out.contains(QStringLiteral("\"pages\": 1")));
    const QString text = pdfText(pdf);
    for (const QString& s : texts)
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + text));
}

void TstReportPrint::cliRefuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Exit code 1 marks a run that had no data; code 2 marks a refused argument or an unknown
    // template.
    QTest::newRow("no persons") << QStringList{"RvPrPersFirma", "--firm", "EMPTY", "--pdf", "x.pdf"} << 1
                                << " Липсват данни за извеждане ?!";
    QTest::newRow("unknown template")
        << QStringList{"RvPrNiama", "--pdf", "x.pdf"} << 2 << "Няма шаблон RvPrNiama";
    QTest::newRow("no pdf") << QStringList{"RvPrFirmi"} << 2 << "--pdf";
    QTest::newRow("bad month") << QStringList{"RvPrFirmi", "--month", "200913", "--pdf", "x.pdf"} << 2
                               << "--month";
}

void TstReportPrint::cliRefuses() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    closeDb();
    // The placeholders are replaced at run time because the empty company's number and the
    // temporary directory exist only at that point.
    args.replaceInStrings(QStringLiteral("EMPTY"), QString::number(emptyFirm_));
    args.replaceInStrings(QStringLiteral("x.pdf"), dir_.filePath(QStringLiteral("x.pdf")));
    const CliRun r = runCli(QStringList{QStringLiteral("--db"), dbPath_, QStringLiteral("print")} + args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // No refusal may leave a PDF file behind.
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("x.pdf"))));
}

QTEST_MAIN(TstReportPrint)
#include "tst_report_print.moc"
