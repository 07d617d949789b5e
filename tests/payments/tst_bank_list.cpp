// The bank list of a month from the database (BANKATXT on a small company), and the command
// line: the clerk's corrections reach the file and the prints, refusals (unknown BIC, empty list,
// a person not on the list, a bad amount) write nothing and leave an earlier file as it was.
#include "app/standard_reports.h"
#include "export/report_run.h"
#include "payments/bank_store.h"
#include "payments/report_sources.h"
#include "tests/payments/bank_fixture.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv;
using namespace kolv::payments;

namespace {

const QString kConn = QStringLiteral("bank");

struct CliRun {
    int code = -1;
    QString out, err;
};

QString sp(int n) {
    return QString(n, u' ');
}

QStringList texts(const report::PageModel& m) {
    QStringList out;
    for (int i = 0; i < m.pages.size(); ++i)
        for (const QString& t : m.pageTexts(i))
            out << t.simplified();
    return out;
}

} // namespace

class TstBankList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bankatxtRows_data();
    void bankatxtRows();
    void correctionsReachPrints();
    void cliList();
    void cliFile();
    void cliRefusals_data();
    void cliRefusals();

private:
    bool open();
    void close();
    CliRun cli(const QStringList& args);

    QTemporaryDir dir_;
    QString path_;
    QSqlDatabase db_;
};

// Returns at once when the connection is still open; after cli() has closed it, this registers the
// same connection name again and reopens the same database file.
bool TstBankList::open() {
    if (db_.isOpen())
        return true;
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), kConn);
    db_.setDatabaseName(path_);
    db_.setUserName(QStringLiteral("SYSDBA"));
    return db_.open();
}

// The command line opens the file itself: an embedded database has one process at a time.
void TstBankList::close() {
    // Returns early once db_ has been reset below, so close() can run more than once: after each
    // cli() call and again in cleanupTestCase.
    if (!db_.isValid())
        return;
    db_.close();
    // The handle is dropped before removeDatabase, because Qt keeps a connection that a live
    // QSqlDatabase still refers to and warns about it.
    db_ = {};
    QSqlDatabase::removeDatabase(kConn);
}

CliRun TstBankList::cli(const QStringList& args) {
    // The connection is closed before the command starts, so the command line can open the same
    // file itself.
    close();
    QProcess p;
    // The executable comes from the KOLV_CLI environment variable, and "--db" with the test's copy
    // of the database comes before every command's own arguments.
    p.start(qEnvironmentVariable("KOLV_CLI"), QStringList{QStringLiteral("--db"), path_} + args);
    p.waitForFinished(120000);
    // A crash gives -1, so checks that expect exit code 0 or 1 cannot pass by accident.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void TstBankList::initTestCase() {
    // The report sources are installed once, before any report in this test is built.
    app::installReportSources();
    QVERIFY(dir_.isValid());
    db_ = test::openCopy(dir_.path(), kConn);
    QVERIFY(db_.isOpen());
    // The path is read from the opened copy, so open() and every cli() call use that copy.
    path_ = db_.databaseName();
    QVERIFY(test::fillBankFixture(db_));
}

void TstBankList::cleanupTestCase() {
    close();
}

// The expected rows are sorted by name, so Александра (shifyr 2) comes before Иван (shifyr 1); the
// advance row uses other amounts (Иван 300), and bank 3 holds only person 4.
void TstBankList::bankatxtRows_data() {
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QStringList>("expected"); // SHIFYR|IMEPREZFAM|BICKOD|SMETKA_ZAPL|EGN|SUMA_ZAPOL
    QTest::newRow("salary, by name")
        << false << "200903" << 2
        << QStringList{
               "2|Александра Константинова Христодулопулос|UBBSBGSF|BG34UBBS80021087654321|8002020020|1234.5",
               "1|Иван Петров Иванов|UBBSBGSF|BG12UBBS80021012345678|7501010010|950"};
    QTest::newRow("advance, no middle name")
        << true << "200903" << 2
        << QStringList{"3|Борис Ангелов|UBBSBGSF|BG56UBBS80021011112222|6903030030|200",
                       "1|Иван Петров Иванов|UBBSBGSF|BG12UBBS80021012345678|7501010010|300"};
    QTest::newRow("another bank")
        << false << "200903" << 3
        << QStringList{"4|Васил Георгиев Денев|STSABGSF|BG78STSA93000011112222|7104040040|500"};
    // A month without payroll must still load without error; the list is just empty.
    QTest::newRow("month without payroll") << false << "200905" << 2 << QStringList{};
}

void TstBankList::bankatxtRows() {
    QFETCH(bool, advance);
    QFETCH(QString, month);
    QFETCH(int, bank);
    QFETCH(QStringList, expected);
    QVERIFY(open());
    QList<BankRow> rows;
    QString error;
    QVERIFY2(loadBankList(db_, {advance, 1, month, bank}, &rows, &error), qPrintable(error));
    QStringList got;
    // Shifyr and amount get their own arg() calls because they are numbers; arg(double) uses the
    // 'g' format, so 950.0 prints "950" and 1234.5 prints "1234.5", as the expected strings are
    // written.
    for (const BankRow& r : rows)
        got << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(r.shifyr)
                   .arg(r.imePrezFam, r.bicKod, r.smetkaZapl, r.egn)
                   .arg(r.sumaZapol);
    QCOMPARE(got, expected);
}

// The list and the order print the rows as corrected, not as the payroll holds them.
void TstBankList::correctionsReachPrints() {
    QVERIFY(open());
    QList<BankRow> rows;
    QString error;
    // The March salary list for bank 2 holds Александра first and Иван second, so removeFirst
    // leaves Иван alone and his 950 becomes 100.5.
    QVERIFY(loadBankList(db_, {false, 1, QStringLiteral("200903"), 2}, &rows, &error));
    QCOMPARE(rows.size(), 2);
    rows.removeFirst();
    rows[0].sumaZapol = 100.5;
    report::DataRegistry registry = report::DataRegistry::standard();
    // The registry gets the corrected rows and the reason "Бонус", so both reports print these
    // rows rather than reading the payroll again.
    setBankListSource(registry, rows, QStringLiteral("Бонус"));
    report::PrintParams params{1, QStringLiteral("200903"), 0};

    report::PageModel list;
    QCOMPARE(report::buildReport(QStringLiteral("RvPrSpisykBanka"), db_, params, &list, &error, registry),
             report::BuildResult::Ok);
    QVERIFY2(list.missingFields.isEmpty(), qPrintable(list.missingFields.join(u',')));
    const QStringList t = texts(list);
    QVERIFY(t.contains(QStringLiteral("Иван Петров Иванов")));
    QVERIFY(t.contains(QStringLiteral("100.5 лв.")));
    // The texts are joined so that one search covers every text on every page; neither the removed
    // person nor the old amount may show anywhere.
    QVERIFY(!t.join(u'\n').contains(QStringLiteral("Христодулопулос")));
    QVERIFY(!t.join(u'\n').contains(QStringLiteral("950")));
    // The total line counts only the one row that is left: 1 record, 100.5.
    QVERIFY(t.contains(QStringLiteral("ОБЩО 1 БРОЯ ЗАПИСИ ЗА ОБЩА СУМА 100.5 лв.")));
    QVERIFY(t.contains(QStringLiteral("Бонус")));
    QVERIFY(t.contains(QStringLiteral("/ Петър Стоянов Колев /")));

    report::PageModel order;
    QCOMPARE(report::buildReport(QStringLiteral("RvPrNaregdane"), db_, params, &order, &error, registry),
             report::BuildResult::Ok);
    QVERIFY2(order.missingFields.isEmpty(), qPrintable(order.missingFields.join(u',')));
    const QStringList o = texts(order);
    QCOMPARE(order.pages.size(), 1);
    // The order names the bank that belongs to BIC UBBSBGSF in its heading.
    QVERIFY(o.contains(QStringLiteral("До Обединена българска банка АД")));
    QVERIFY(o.contains(QStringLiteral("100.5 лв.")));
    QVERIFY(o.contains(QStringLiteral("UBBSBGSF")));

    // An empty list prints nothing.
    setBankListSource(registry, {}, QString());
    QCOMPARE(report::buildReport(QStringLiteral("RvPrSpisykBanka"), db_, params, &list, &error, registry),
             report::BuildResult::NoData);
}

void TstBankList::cliList() {
    // "--amount 1=100.5" changes person 1 and "--drop 2" removes person 2; the result comes back
    // as JSON on standard output.
    const CliRun r =
        cli({"bank-list", "--firm", "1", "--month", "200903", "--amount", "1=100.5", "--drop", "2"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonArray rows = o.value(QStringLiteral("BANKATXT")).toArray();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.at(0).toObject();
    QCOMPARE(row.value(QStringLiteral("SHIFYR")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("SUMA_ZAPOL")).toDouble(), 100.5);
    QCOMPARE(row.value(QStringLiteral("BICKOD")).toString(), QStringLiteral("UBBSBGSF"));
    // ObstaSuma and BroiReda are worked out from the corrected rows: one row of 100.5.
    QCOMPARE(o.value(QStringLiteral("ObstaSuma")).toDouble(), 100.5);
    QCOMPARE(o.value(QStringLiteral("BroiReda")).toInt(), 1);
    // With no reason given, one is made from the payment kind and month 200903, which gives "Март
    // 2009".
    QCOMPARE(o.value(QStringLiteral("Osnovanie")).toString(), QStringLiteral("Заплата за месец Март 2009"));

    // The advance list of another month name; the PDF of the list from the corrected rows.
    const QString pdf = dir_.filePath(QStringLiteral("list.pdf"));
    // The advance list holds person 3 (200) and person 1 (300); setting person 3 to 250 gives 250
    // + 300 = 550.
    const CliRun a = cli(
        {"bank-list", "--firm", "1", "--month", "200903", "--advance", "--amount", "3=250", "--pdf", pdf});
    QVERIFY2(a.code == 0, qPrintable(a.err));
    const QJsonObject ao = QJsonDocument::fromJson(a.out.toUtf8()).object();
    QCOMPARE(ao.value(QStringLiteral("ObstaSuma")).toDouble(), 550.0);
    QCOMPARE(ao.value(QStringLiteral("Osnovanie")).toString(), QStringLiteral("Аванс за месец Март 2009"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The text of the PDF is checked only where pdftotext is installed; otherwise only its size is
    // checked.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(QStringLiteral("250 лв.")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("ОБЩА СУМА 550 лв.")));
    }
}

// The file of the corrected list, byte for byte, with the month's default reason.
void TstBankList::cliFile() {
    const QString out = dir_.filePath(QStringLiteral("file"));
    QVERIFY(QDir().mkpath(out));
    // The date 05.03.2008 becomes "20080305" at the start of the header line.
    const CliRun r = cli({"bank-file", "--firm", "1", "--month", "200903", "--date", "05.03.2008", "--out",
                          out, "--amount", "1=100.5", "--drop", "2"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(o.value(QStringLiteral("FILE")).toString(), QStringLiteral("MPLSSAL.TXT"));
    QCOMPARE(o.value(QStringLiteral("LAYOUT")).toString(), QStringLiteral("A"));
    QCOMPARE(o.value(QStringLiteral("BroiReda")).toInt(), 1);
    QCOMPARE(o.value(QStringLiteral("ObstaSuma")).toDouble(), 100.5);
    QFile f(QDir(out).filePath(QStringLiteral("MPLSSAL.TXT")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The reason is padded to 70 characters: 26 characters of text plus 44 spaces; the file writes
    // it in upper case.
    const QString reason = QStringLiteral("ЗАПЛАТА ЗА МЕСЕЦ МАРТ 2009") + sp(44);
    // The header line holds the date, the paying IBAN, the total "100.50" with 15 spaces and the
    // count "1" with 4 spaces; the person's line holds BIC, IBAN and EGN run together, then the
    // name padded 18 + 17 = 35, then the amount, then the reason; every line ends in CRLF.
    const QString expected = "20080305BG80BNBG96611020345678" + QStringLiteral("100.50") + sp(15) + "1" +
                             sp(4) + "\r\n" + "UBBSBGSFBG12UBBS800210123456787501010010" +
                             QStringLiteral("ИВАН ПЕТРОВ ИВАНОВ") + sp(17) + "100.50" + sp(9) + reason +
                             "\r\n";
    // The file is compared byte for byte after encoding the expected text to CP1251.
    QCOMPARE(f.readAll(), encode(expected, Codepage::Cp1251).value());
    // Only the one file may be left in the folder, with no other file beside it.
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{QStringLiteral("MPLSSAL.TXT")});
}

void TstBankList::cliRefusals_data() {
    // Each row with SQL changes the firm's paying bank; the test sets it back to 2 afterwards.
    QTest::addColumn<QString>("sql"); // run on the database before the command
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty list") << QString() << QStringList{"--month", "200905"}
                                << QStringLiteral("Липсват данни за запис !");
    QTest::newRow("all rows dropped")
        << QString() << QStringList{"--month", "200903", "--drop", "1", "--drop", "2"}
        << QStringLiteral("Липсват данни за запис !");
    // The list is still picked with "--bank 2", yet the refusal names the BIC of the firm's paying
    // bank 7, so the file format follows NUMBANKA_ZAPL.
    QTest::newRow("unknown BIC") << QStringLiteral("UPDATE FIRMI SET NUMBANKA_ZAPL = 7 WHERE NUMFIRMA = 1")
                                 << QStringList{"--month", "200903", "--bank", "2"}
                                 << QStringLiteral(" Няма формат на файл за банка с BIC RZBBBGSF ?!");
    // Person 4 is paid through bank 3, so there is no such person on this list to change.
    QTest::newRow("person not on the list")
        << QString() << QStringList{"--month", "200903", "--amount", "4=10"}
        << QStringLiteral("Лице 4 няма в списъка !");
    // 1.005 has three decimals; only the fragment "над 0" of the message is checked.
    QTest::newRow("amount of three decimals")
        << QString() << QStringList{"--month", "200903", "--amount", "1=1.005"} << QStringLiteral("над 0");
}

void TstBankList::cliRefusals() {
    QFETCH(QString, sql);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    if (!sql.isEmpty()) {
        QVERIFY(open());
        KOLV_VERIFY_EXEC(db_, sql);
    }
    QTemporaryDir out;
    // An earlier file of the name stays as it was.
    QFile old(out.filePath(QStringLiteral("MPLSSAL.TXT")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("EARLIER");
    old.close();
    const CliRun r =
        cli(QStringList{"bank-file", "--firm", "1", "--date", "05.03.2008", "--out", out.path()} + args);
    // Every refusal ends with exit code 1, a message on standard error and nothing on standard
    // output.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    // Hidden files are listed too, so no leftover from a write that was begun and refused can go
    // unseen.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("MPLSSAL.TXT")});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("EARLIER"));
    // The fixture's paying bank is set back, so later rows and tests see bank 2.
    if (!sql.isEmpty()) {
        QVERIFY(open());
        KOLV_VERIFY_EXEC(db_, QStringLiteral("UPDATE FIRMI SET NUMBANKA_ZAPL = 2 WHERE NUMFIRMA = 1"));
    }
}

QTEST_MAIN(TstBankList)
#include "tst_bank_list.moc"
