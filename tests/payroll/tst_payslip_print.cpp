// The printed payslips from the stored payroll of the demo company's June 2009 (written by the
// command line): one person's payslip with a red balance, the batch of the company in the
// payroll view's order with its totals, the civil-contract statement, and the PDF files of the
// command line.
#include "app/standard_reports.h"
#include "data/demo_db.h"
#include "export/report_run.h"
#include "payroll/payslip.h"
#include "tests/support/test_db.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include "core/dates.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::report;

namespace {

// The June 2009 month in the GGGGMM form, the same value as the '200906' literals in the SQL and
// the command-line arguments.
const QString kMonth = QStringLiteral("200906");

// The result of one command-line run. code stays -1 unless the process ended normally.
struct CliRun {
    int code = -1;
    QString out, err;
};

// Runs the executable named by the KOLV_CLI environment variable, allowing up to 120 s. Standard
// output and standard error are decoded as UTF-8.
CliRun runCli(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("KOLV_CLI"), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The PDF's text with every run of blanks made one blank.
QString pdfText(const QString& pdf) {
    QProcess p;
    // pdftotext with -layout keeps the page layout, and "-" sends the text to standard output
    // rather than to a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    // Only spaces are collapsed here, so a name joined with single spaces can still be found
    // across the layout's wide gaps.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
}

// The texts of every page, blanks as in pdfText.
QStringList texts(const PageModel& m) {
    QStringList out;
    for (int i = 0; i < m.pages.size(); ++i)
        for (const QString& t : m.pageTexts(i))
            out << t.simplified();
    return out;
}

} // namespace

// initTestCase stores one month's payroll through the command line. The slots then build reports
// through buildReport against that month, and the last slot prints PDFs through the command line.
class TstPayslipPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void personPayslip();
    void companyBatch_data();
    void companyBatch();
    void civilContractStatement();
    void commandLinePdf_data();
    void commandLinePdf();

private:
    void open();
    void close();
    QVariantMap row(int shifyr);

    // Holds the database copy and the PDFs written by commandLinePdf. Both are removed when the
    // test object is destroyed.
    QTemporaryDir dir_;
    QString path_;
    QSqlDatabase db_;
    int red_ = 0;               // a person whose deductions exceed the gross: a negative net
    int civil_ = 0;             // a person under a civil contract
    int none_ = 0;              // a person without a payroll row in the month
    QList<QVariantMap> stored_; // the month's VEDOMOST rows of company 1
};

// Reopens the same file under the "fish" connection name with the QIBASE driver and the SYSDBA
// user. It is used after the command line has written the payroll.
void TstPayslipPrint::open() {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fish"));
    db_.setDatabaseName(path_);
    db_.setUserName(QStringLiteral("SYSDBA"));
    QVERIFY2(db_.open(), qPrintable(db_.lastError().text()));
}

// db_ is emptied before removeDatabase because Qt warns when a connection is removed while a
// handle to it still exists. The isValid guard makes a second call, as from cleanupTestCase after
// commandLinePdf, do nothing.
void TstPayslipPrint::close() {
    if (!db_.isValid())
        return;
    db_.close();
    db_ = {};
    QSqlDatabase::removeDatabase(QStringLiteral("fish"));
}

QVariantMap TstPayslipPrint::row(int shifyr) {
    for (const QVariantMap& r : std::as_const(stored_))
        if (r.value(QStringLiteral("SHIFYR")).toInt() == shifyr)
            return r;
    return {};
}

// The order matters. The demo data, the June schedule and the month sheets come before the extra
// deduction. The connection is closed before the payroll write, and reopened to read what the
// write stored.
void TstPayslipPrint::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("fish"));
    QVERIFY(db_.isOpen());
    path_ = db_.databaseName();
    QString err;
    QVERIFY2(kolv::data::fillDemoDatabase(db_, {}, &err), qPrintable(err));
    kolv::worktime::MonthCreation created;
    QVERIFY2(kolv::worktime::generateScheduleInto(db_, 0, 0, 0, kolv::monthStart(kMonth),
                                                  kolv::monthEnd(kMonth), nullptr, &err),
             qPrintable(err));
    QVERIFY2(kolv::worktime::createMonthSheets(db_, 1, kMonth, 0, &created, &err), qPrintable(err));
    {
        QSqlQuery q(db_);
        // Takes the lowest SHIFYR among firm 1's persons with insurance code 1, no UVO_DATE and a
        // pension category.
        QVERIFY(q.exec(QStringLiteral(
                    "select first 1 SHIFYR from PERSONAL where NUMFIRMA = 1 and KOD_OSIGUREN = 1 "
                    "and UVO_DATE is null and KAT_PENS > 0 order by SHIFYR")) &&
                q.next());
        red_ = q.value(0).toInt();
        QVERIFY(
            q.exec(QStringLiteral("insert into DOP_UDR (SHIFYR, GGGGMM, NUM_DOP_UDR, DOP_UDR_LV) values (%1, "
                                  "'200906', 1, 5000)")
                       .arg(red_)));
        QVERIFY(q.exec(QStringLiteral(
                    "select first 1 SHIFYR from PERSONAL where NUMFIRMA = 1 and KOD_OSIGUREN = 14")) &&
                q.next());
        civil_ = q.value(0).toInt();
    }
    close();

    // The equivalent shell call is: $KOLV_CLI --db <path> payroll write --firm 1 --month 200906.
    const CliRun r =
        runCli({QStringLiteral("--db"), path_, QStringLiteral("payroll"), QStringLiteral("write"),
                QStringLiteral("--firm"), QStringLiteral("1"), QStringLiteral("--month"), kMonth});
    QVERIFY2(r.code == 0, qPrintable(r.err));

    open();
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral("select * from VEDOMOST where NUMFIRMA = 1 and GGGGMM = '200906'")));
    while (q.next()) {
        QVariantMap m;
        // Every column of the row is kept under its field name, so the later checks can read IME,
        // SUM_NACH, SUMA_ZAPOL and the rest.
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
        stored_ << m;
    }
    QVERIFY(stored_.size() > 10);
    QVERIFY(row(red_).value(QStringLiteral("SUMA_ZAPOL")).toDouble() < 0);
    QVERIFY(!row(civil_).isEmpty());
    // Looks for a person in any firm with no June 2009 row. Such a person must give NoData below.
    QVERIFY(q.exec(QStringLiteral(
                "select first 1 SHIFYR from PERSONAL P where not exists (select 1 from VEDOMOST "
                "V where V.SHIFYR = P.SHIFYR and V.GGGGMM = '200906')")) &&
            q.next());
    none_ = q.value(0).toInt();
}

void TstPayslipPrint::cleanupTestCase() {
    close();
}

// The heading from the payroll row, the body and totals, and the red balance with its amount.
void TstPayslipPrint::personPayslip() {
    PageModel m;
    QString err;
    // The parameters are firm, month and person.
    QCOMPARE(buildReport(QStringLiteral("RvPrFish"), db_, {1, kMonth, red_}, &m, &err), BuildResult::Ok);
    // An empty missingFields list means every field the report layout asks for was found.
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    const QVariantMap v = row(red_);
    // The net is formatted with the same fishAmount the payslip uses, so the strings compare
    // exactly.
    const QString net = kolv::payroll::fishAmount(v.value(QStringLiteral("SUMA_ZAPOL")).toDouble());
    const QStringList t = texts(m);
    QCOMPARE(t.at(1), QStringLiteral("Фиш за Юни 2009"));
    QCOMPARE(t.at(2), QStringList({v.value(QStringLiteral("IME")).toString(),
                                   v.value(QStringLiteral("PREZ")).toString(),
                                   v.value(QStringLiteral("FAM")).toString()})
                          .join(u' '));
    QVERIFY(t.contains(QStringLiteral("Катег.пенс - ") + v.value(QStringLiteral("KAT_PENS")).toString()));
    QVERIFY(t.contains(QStringLiteral("5 000.00")));
    // "Червен остатък" beside "Общо начисления", with the negative net.
    const qsizetype red = t.indexOf(QStringLiteral("Червен остатък"));
    QVERIFY(red > 0);
    QCOMPARE(t.at(red + 1), net);
    // The layout expected is: "Общо начисления", its amount, "Червен остатък", then the negative
    // net.
    QVERIFY(t.at(red - 2) == QStringLiteral("Общо начисления"));
    QVERIFY(t.contains(QStringLiteral("Сума за получаване: ") + net + QStringLiteral(" лв.")));
    QVERIFY(t.contains(QStringLiteral("Осигуровки за сметка на работодателя")));

    // No payroll row in the month: nothing to print.
    QCOMPARE(buildReport(QStringLiteral("RvPrFish"), db_, {1, kMonth, none_}, &m, &err), BuildResult::NoData);
    // On NoData, buildReport also sets err to kNoDataMessage.
    QCOMPARE(err, QString::fromUtf8(kNoDataMessage));
}

void TstPayslipPrint::companyBatch_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("signs");
    // The signs column is true only for the company form. That form alone prints a signature line
    // per block and the month's totals.
    QTest::newRow("persons") << "RvPrFishoveLice" << false;
    QTest::newRow("company") << "RvPrFishoveFirma" << true;
}

// One block per stored person, in the payroll view's order (first name first), each with its own
// heading; the company's form signs every block and ends with the month's totals and the manager.
void TstPayslipPrint::companyBatch() {
    QFETCH(QString, project);
    QFETCH(bool, signs);
    PageModel m;
    QString err;
    // Person 0 asks for every person of the firm in the month.
    QCOMPARE(buildReport(project, db_, {1, kMonth, 0}, &m, &err), BuildResult::Ok);
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    const QStringList t = texts(m);
    QStringList headings;
    // The text two cells after the "Фиш за м. Юни 2009" heading is the person's full name. The i +
    // 2 < size bound keeps that index inside the list.
    for (qsizetype i = 0; i + 2 < t.size(); ++i)
        if (t.at(i + 1) == QStringLiteral("Фиш за м. Юни 2009"))
            headings << t.at(i + 2);
    QCOMPARE(headings.size(), stored_.size());
    QStringList expected;
    for (const QVariantMap& v : std::as_const(stored_))
        expected << QStringList({v.value(QStringLiteral("IME")).toString(),
                                 v.value(QStringLiteral("PREZ")).toString(),
                                 v.value(QStringLiteral("FAM")).toString()})
                        .join(u' ');
    expected.sort();
    QStringList sorted = headings;
    sorted.sort(); // the view's order: first name, father's name, family name
    // Comparing the sorted lists checks that the same set of names is present. Comparing headings
    // with sorted then checks that the report printed them already in that order.
    QCOMPARE(sorted, expected);
    QCOMPARE(headings, sorted);
    QVERIFY(t.contains(QStringLiteral("Червен остатък")));
    QCOMPARE(int(t.count(QStringLiteral("Подпис: . . . . . . . . . . . . . . . . . . . ."))),
             signs ? int(stored_.size()) : 0);
    // The expected totals are summed from the stored rows. They are formatted by fishAmount the
    // same way the report is.
    double nach = 0, zapol = 0;
    for (const QVariantMap& v : std::as_const(stored_)) {
        nach += v.value(QStringLiteral("SUM_NACH")).toDouble();
        zapol += v.value(QStringLiteral("SUMA_ZAPOL")).toDouble();
    }
    QCOMPARE(t.contains(QStringLiteral("Общо начисления: ") + kolv::payroll::fishAmount(nach) +
                        QStringLiteral(" лв.")),
             signs);
    QCOMPARE(t.contains(QStringLiteral("Сума за получаване: ") + kolv::payroll::fishAmount(zapol) +
                        QStringLiteral(" лв.")),
             signs);
    // The last text of the batch is the page counter of its final page, for example "Стр.3" for
    // three pages.
    QCOMPARE(t.last(), QStringLiteral("Стр.%1").arg(m.pages.size()));
}

// The statement of a civil contract's month from the payroll row, with the certificate.
void TstPayslipPrint::civilContractStatement() {
    PageModel m;
    QString err;
    QCOMPARE(buildReport(QStringLiteral("RvPrGrajdDogSuma"), db_, {1, kMonth, civil_}, &m, &err),
             BuildResult::Ok);
    QVERIFY2(m.missingFields.isEmpty(), qPrintable(m.missingFields.join(u',')));
    const QVariantMap v = row(civil_);
    const QStringList t = texts(m);
    // A label that is missing gives indexOf -1, so after() returns the first text of the report
    // rather than an empty string.
    auto after = [&t](const QString& label) { return t.value(t.indexOf(label) + 1); };
    auto money = [&v](const char* c) {
        return kolv::payroll::fishAmount(v.value(QLatin1String(c)).toDouble());
    };
    QVERIFY(t.contains(QStringLiteral("СМЕТКА ЗА ИЗПЛАТЕНИ СУМИ")));
    QCOMPARE(after(QStringLiteral("1. Сума по тази сметка")), money("OBLAG_DOHOD"));
    QCOMPARE(after(QStringLiteral("7. Дължим авансов данък")), money("DANYK_FL"));
    QCOMPARE(after(QStringLiteral("8. Сума за получаване")), money("SUMA_ZAPOL"));
    QVERIFY(t.contains(QStringLiteral("С Л У Ж Е Б Н А Б Е Л Е Ж К А")));
}

void TstPayslipPrint::commandLinePdf_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("everyone");
    // "RED" is a placeholder, replaced by the red person's SHIFYR before the run.
    QTest::newRow("company") << QStringList{"RvPrFishoveFirma", "--firm", "1", "--month", "200906"} << true;
    QTest::newRow("person") << QStringList{"RvPrFish", "--firm", "1", "--month", "200906", "--person", "RED"}
                            << false;
}

// The PDF holds the Cyrillic texts: every stored person's name in the batch, the red balance.
void TstPayslipPrint::commandLinePdf() {
    QFETCH(QStringList, args);
    QFETCH(bool, everyone);
    // The command line works on the same file, so the connection is dropped here and not reopened.
    // For the second data row the call does nothing.
    close();
    // The PDF is named after the report, for example RvPrFishoveFirma.pdf in the temporary
    // directory.
    const QString pdf = dir_.filePath(args.first() + QStringLiteral(".pdf"));
    args.replaceInStrings(QStringLiteral("RED"), QString::number(red_));
    const CliRun r = runCli(QStringList{QStringLiteral("--db"), path_, QStringLiteral("print")} + args +
                            QStringList{QStringLiteral("--pdf"), pdf});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QString text = pdfText(pdf);
    // Both runs include the red person, so the red balance label must appear in either PDF.
    QVERIFY(text.contains(QStringLiteral("Червен остатък")));
    for (const QVariantMap& v : std::as_const(stored_)) {
        if (!everyone && v.value(QStringLiteral("SHIFYR")).toInt() != red_)
            continue;
        // The name is joined the same way as the printed heading. The person run checks only the
        // red person's name.
        const QString name = v.value(QStringLiteral("IME")).toString() + u' ' +
                             v.value(QStringLiteral("PREZ")).toString() + u' ' +
                             v.value(QStringLiteral("FAM")).toString();
        QVERIFY2(text.contains(name), qPrintable(name));
    }
}

// QTEST_MAIN creates an application object, unlike the QTEST_APPLESS_MAIN of the unit test above.
QTEST_MAIN(TstPayslipPrint)
#include "tst_payslip_print.moc"
