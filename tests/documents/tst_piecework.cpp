// Piece work: the day a new entry proposes and the entries refused before they are stored; the
// rate an entry is stored with (the operation's at that moment, whatever was typed, kept until
// the entry is stored again) and the value the database gives it; the refusals of the store and
// of kolvetra-cli, which leave nothing written; the earnings of a person by month and of a
// company by month, department and person, summed to the stotinka.
#include "app/connection.h"
#include "core/money.h"
#include "documents/piecework.h"
#include "documents/piecework_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::documents;

// Shares one database copy across every slot. init empties VEDOMOST_MANIPULACII and restores
// operation 1's rate before each test, so each test saves its own entries and sees only them.
class TstPiecework : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void proposedDay_data();
    void proposedDay();
    void entryRefused_data();
    void entryRefused();
    void storedRate_data();
    void storedRate();
    void storeRefusals_data();
    void storeRefusals();
    void cliRefusalChangesNothing_data();
    void cliRefusalChangesNothing();
    void cliTotals_data();
    void cliTotals();
    void personYear();
    void companyEarnings_data();
    void companyEarnings();

private:
    // Builds an entry for company 1, February 2009, person 1 with the given operation and count
    // (day 10 by default). Tests then change single fields of it.
    PieceEntry entry(int op, int count, int day = 10) const;
    int entries() const;
    // What a command-line run left: its exit code (-1 if it did not exit normally) and its decoded
    // stdout and stderr.
    struct Run {
        int code;
        QString out, err;
    };
    Run cli(const QStringList& args);

    QTemporaryDir dir_;
    QSqlDatabase db_;
};

namespace {

// Company 1 with two departments, company 2; persons 1 and 2 of company 1 (Цех Б and Цех А),
// 3 of company 2. Operations: 1 (0.35), 2 (0.335), 3 without a rate in company 1, 1 (9.99) in
// company 2.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA) values ('Първа')",
    "insert into FIRMI (IMEFIRMA) values ('Втора')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 1, 'Цех Б')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 2, 'Цех А')",
    "insert into DLYGN_FIRMA (NUM_FIRMA, NUM_DLYGNOST, IME_DLYGNOST) values (1, 1, 'Шивачка')",
    "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME) values (1, '200901', 'Януари 2009')",
    "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME) values (2, '200902', 'Февруари 2009')",
    "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME) values (3, '200903', 'Март 2009')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, NUM_CEH, NUM_DLYGNOST) values (1, 1, 'Ана', "
    "'Иванова', 'Петрова', 1, 1)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUM_CEH) values (1, 2, 'Боян', 'Илиев', 2)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUM_CEH) values (2, 3, 'Вера', 'Колева', 0)",
    "insert into TIP_MANIPULACII (NUM_MANIPULACIA, NUM_FIRMA, IME_MANIPULACIA, RAZCENKA) values (1, 1, "
    "'Шев', 0.35)",
    "insert into TIP_MANIPULACII (NUM_MANIPULACIA, NUM_FIRMA, IME_MANIPULACIA, RAZCENKA) values (2, 1, "
    "'Кроене', 0.335)",
    "insert into TIP_MANIPULACII (NUM_MANIPULACIA, NUM_FIRMA, IME_MANIPULACIA) values (3, 1, 'Без')",
    "insert into TIP_MANIPULACII (NUM_MANIPULACIA, NUM_FIRMA, IME_MANIPULACIA, RAZCENKA) values (1, 2, "
    "'Друг шев', 9.99)",
};

} // namespace

// Opens the copy under the connection name "piecework" and inserts kFixture once for all slots.
void TstPiecework::initTestCase() {
    QVERIFY(dir_.isValid());
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("piecework"));
    QVERIFY(db_.isOpen());
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
}

// db_ is emptied before removeDatabase so that no QSqlDatabase copy in this object still refers to
// the connection being removed.
void TstPiecework::cleanupTestCase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("piecework"));
}

// Every test starts without entries and with the operations' first rates.
void TstPiecework::init() {
    // storedRate and personYear change operation 1's rate, so it is set back to 0.35 here along
    // with removing every entry.
    KOLV_VERIFY_EXEC(db_, QStringLiteral("delete from VEDOMOST_MANIPULACII"));
    KOLV_VERIFY_EXEC(db_, QStringLiteral("update TIP_MANIPULACII set RAZCENKA = 0.35 where NUM_FIRMA = 1 and "
                                         "NUM_MANIPULACIA = 1"));
}

PieceEntry TstPiecework::entry(int op, int count, int day) const {
    PieceEntry e;
    e.numFirma = 1;
    e.ggggmm = QStringLiteral("200902");
    e.den = day;
    e.shifyr = 1;
    e.numManipulacia = op;
    e.broi = count;
    return e;
}

// kolvetra-cli piecework ARGS on the test's database (closed meanwhile: one process at a time).
TstPiecework::Run TstPiecework::cli(const QStringList& args) {
    // The file name is taken before closing, because the child process opens the same file.
    const QString path = db_.databaseName();
    db_.close();
    QProcess p;
    // KOLV_CLI names the executable. Its arguments put --db and the path before the piecework
    // command; the wait lasts at most 60 seconds.
    p.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path, "piecework"} + args);
    p.waitForFinished(60000);
    // Reopens the connection after the process has finished, so later checks read what the command
    // line left.
    db_.open();
    // A crash or kill reports -1, which fails both the exit-code-1 check and the exit-code-0
    // check.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Counts every row in the table, whatever company or month; init leaves it at 0.
int TstPiecework::entries() const {
    return kolv::test::value(db_, QStringLiteral("select count(*) from VEDOMOST_MANIPULACII")).toInt();
}

void TstPiecework::proposedDay_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("day");
    // Today's day is proposed as is when the entry's month has it.
    QTest::newRow("today's day") << "200902" << QDate(2009, 3, 15) << 15;
    // Today's 31 is capped at the entry month's last day; only the day of today is used, never its
    // month or year.
    QTest::newRow("31st in February") << "200902" << QDate(2009, 3, 31) << 28;
    // 2008 is a leap year, so February's last day is 29.
    QTest::newRow("31st in a leap February") << "200802" << QDate(2008, 1, 31) << 29;
    QTest::newRow("31st in April") << "200904" << QDate(2009, 5, 31) << 30;
    QTest::newRow("31st in a month of 31") << "200901" << QDate(2009, 3, 31) << 31;
}

void TstPiecework::proposedDay() {
    QFETCH(QString, month);
    QFETCH(QDate, today);
    QFETCH(int, day);
    QCOMPARE(kolv::documents::proposedDay(month, today), day);
}

void TstPiecework::entryRefused_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    // The refusal for February 2009, which has 28 days; day 0 gets the same range message.
    const QString feb = QStringLiteral(" Денят трябва да е от 1 до 28 за месец 02.2009 ?!");
    QTest::newRow("last day of February") << "200902" << 28 << 1 << 5 << "";
    QTest::newRow("29 February 2008") << "200802" << 29 << 1 << 5 << "";
    QTest::newRow("29 February 2009") << "200902" << 29 << 1 << 5 << feb;
    QTest::newRow("31 February") << "200902" << 31 << 1 << 5 << feb;
    QTest::newRow("day 0") << "200902" << 0 << 1 << 5 << feb;
    QTest::newRow("31 April") << "200904" << 31 << 1 << 5
                              << " Денят трябва да е от 1 до 30 за месец 04.2009 ?!";
    // A month string without month digits is refused before the day is checked.
    QTest::newRow("no month") << "2009" << 1 << 1 << 5 << " Невалиден месец (ГГГГММ) ?!";
    QTest::newRow("no operation") << "200902" << 1 << 0 << 5 << " Не е избрана манипулация ?!";
    QTest::newRow("no pieces") << "200902" << 1 << 1 << 0
                               << " Броят трябва да е цяло число, по-голямо от 0 ?!";
}

void TstPiecework::entryRefused() {
    QFETCH(QString, month);
    QFETCH(int, day);
    QFETCH(int, op);
    QFETCH(int, count);
    QFETCH(QString, refusal);
    PieceEntry e = entry(op, count, day);
    e.ggggmm = month;
    QCOMPARE(entryRefusal(e), refusal);
}

// The rate typed is replaced by the operation's; a later change of the operation's rate leaves
// the entry alone until it is stored again. The value is count x rate rounded by the database.
void TstPiecework::storedRate_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVariant>("typedRate");
    QTest::addColumn<bool>("rateChangedAfter"); // operation 1's rate becomes 0.40
    QTest::addColumn<bool>("storedAgain");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("value");
    // The typed 0.5 is ignored: 120 × 0.35 = 42.0.
    QTest::newRow("typed rate replaced") << 1 << 120 << QVariant(0.5) << false << false << 0.35 << 42.0;
    QTest::newRow("no rate typed") << 1 << 120 << QVariant() << false << false << 0.35 << 42.0;
    // Raising the operation's rate to 0.40 after the save leaves the stored 0.35 and 42.0.
    QTest::newRow("operation changed later") << 1 << 120 << QVariant() << true << false << 0.35 << 42.0;
    // Loading and saving the entry again takes the new rate: 120 × 0.40 = 48.0.
    QTest::newRow("stored again after the change") << 1 << 120 << QVariant() << true << true << 0.40 << 48.0;
    // 3 × 0.335 = 1.005, which the database rounds to 1.01.
    QTest::newRow("half a stotinka rounds up") << 2 << 3 << QVariant() << false << false << 0.335 << 1.01;
}

void TstPiecework::storedRate() {
    QFETCH(int, op);
    QFETCH(int, count);
    QFETCH(QVariant, typedRate);
    QFETCH(bool, rateChangedAfter);
    QFETCH(bool, storedAgain);
    QFETCH(double, rate);
    QFETCH(double, value);
    PieceEntry e = entry(op, count);
    // An invalid QVariant leaves razcenka as entry() made it; any typed value is replaced on save
    // anyway.
    if (typedRate.isValid())
        e.razcenka = typedRate.toDouble();
    const PieceSaveResult saved = saveEntry(db_, e);
    QVERIFY2(saved.ok, qPrintable(saved.message));
    if (rateChangedAfter)
        KOLV_VERIFY_EXEC(db_,
                         QStringLiteral("update TIP_MANIPULACII set RAZCENKA = 0.40 where NUM_FIRMA = 1 and "
                                        "NUM_MANIPULACIA = 1"));
    if (storedAgain) {
        PieceEntry again;
        QString error;
        // The reloaded entry keeps its autonum, so the second save replaces the row; the single
        // row read below proves nothing was added.
        QVERIFY2(loadEntry(db_, saved.autonum, &again, &error), qPrintable(error));
        QVERIFY2(saveEntry(db_, again).ok, "stored again");
    }
    QSqlQuery q(db_);
    QString error;
    // Lists company 1's entries of February 2009; exactly one row, the saved one, is expected.
    QVERIFY2(execEntries(q, 1, QStringLiteral("200902"), &error), qPrintable(error));
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("AUTONUM")).toInt(), saved.autonum);
    QCOMPARE(q.value(QStringLiteral("NUM_FIRMA")).toInt(), 1);
    QCOMPARE(q.value(QStringLiteral("RAZCENKA")).toDouble(), rate);
    QCOMPARE(q.value(QStringLiteral("STOINOST_MANIPULACII")).toDouble(), value);
    QVERIFY(!q.next());
}

void TstPiecework::storeRefusals_data() {
    QTest::addColumn<int>("firm");
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("31 February") << 1 << 1 << 1 << 31 << 5
                                 << " Денят трябва да е от 1 до 28 за месец 02.2009 ?!";
    // Operation 2 exists only in company 1, so company 2 has no such operation.
    QTest::newRow("operation of another company")
        << 2 << 3 << 2 << 1 << 5 << " Няма манипулация № 2 във фирмата ?!";
    // Operation 3 was inserted without RAZCENKA.
    QTest::newRow("operation without a rate") << 1 << 1 << 3 << 1 << 5 << " Манипулация № 3 няма разценка ?!";
    // Person 3 belongs to company 2.
    QTest::newRow("person of another company") << 1 << 3 << 1 << 1 << 5 << " Лице 3 не е от фирма 1 ?!";
    QTest::newRow("no such person") << 1 << 99 << 1 << 1 << 5 << " Няма лице с шифър 99 ?!";
    // The count does not fit its column. The refusal text is not fixed, so only the word "Брой" in
    // it is checked.
    QTest::newRow("count beyond its column") << 1 << 1 << 1 << 1 << 40000 << QString();
}

void TstPiecework::storeRefusals() {
    QFETCH(int, firm);
    QFETCH(int, person);
    QFETCH(int, op);
    QFETCH(int, day);
    QFETCH(int, count);
    QFETCH(QString, message);
    PieceEntry e = entry(op, count, day);
    e.numFirma = firm;
    e.shifyr = person;
    const PieceSaveResult r = saveEntry(db_, e);
    QVERIFY(!r.ok);
    QVERIFY(r.refused);
    if (!message.isEmpty())
        QCOMPARE(r.message, message);
    else
        QVERIFY(r.message.contains(QStringLiteral("Брой")));
    // A refused save writes nothing.
    QCOMPARE(entries(), 0);
    // An entry that is not there is neither changed nor deleted.
    e = entry(1, 5);
    e.autonum = 12345;
    QVERIFY(saveEntry(db_, e).refused);
    QString error;
    QVERIFY(!deleteEntry(db_, 12345, &error));
    QCOMPARE(error, QStringLiteral(" Няма запис за заработка № 12345 ?!"));
    QCOMPARE(entries(), 0);
}

void TstPiecework::cliRefusalChangesNothing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // add with day 31 fails the same day check as saveEntry.
    QTest::newRow("31 February") << QStringList{"add", "--person", "1", "--month", "200902", "--day",
                                                "31",  "--op",     "1", "--count", "5"}
                                 << " Денят трябва да е от 1 до 28 за месец 02.2009 ?!";
    QTest::newRow("unknown operation")
        << QStringList{"add", "--person", "1", "--month", "200902", "--day", "2", "--op", "9", "--count", "5"}
        << " Няма манипулация № 9 във фирмата ?!";
    // set changes the stored entry's day to 30; the AUTONUM placeholder is replaced with the real
    // autonum before the run.
    QTest::newRow("changed to 30 February") << QStringList{"set", "--autonum", "AUTONUM", "--day", "30"}
                                            << " Денят трябва да е от 1 до 28 за месец 02.2009 ?!";
}

// A refusal of the command line: its message on stderr, exit code 1, the stored entry as it was.
void TstPiecework::cliRefusalChangesNothing() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // An entry on day 3 is stored first, so a refusal that altered it would show in GGGGMM_DEN.
    const PieceSaveResult kept = saveEntry(db_, entry(1, 7, 3));
    QVERIFY(kept.ok);
    args.replaceInStrings(QStringLiteral("AUTONUM"), QString::number(kept.autonum));
    const Run r = cli(args);
    QCOMPARE(r.code, 1);
    // Both sides are trimmed: the messages start with a space, and stderr may end with a newline.
    QCOMPARE(r.err.trimmed(), message.trimmed());
    QCOMPARE(entries(), 1);
    QCOMPARE(kolv::test::value(db_, QStringLiteral("select GGGGMM_DEN from VEDOMOST_MANIPULACII")).toInt(),
             3);
}

void TstPiecework::cliTotals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("total");
    // Person 1's February entries: 120 × 0.35 = 42.00 plus 3 × 0.335 = 1.01, giving 43.01.
    QTest::newRow("month's entries") << QStringList{"list", "--person", "1", "--month", "200902"}
                                     << "\"STOINOST_MANIPULACII\": 43.01";
    QTest::newRow("person's year") << QStringList{"year", "--person", "1", "--year", "2009"}
                                   << "\"ZARABOTKA_MESEC\": 43.01";
    // Adds person 2's 1.01 in department 2: 43.01 + 1.01 = 44.02.
    QTest::newRow("company's months")
        << QStringList{"earnings", "--firm", "1", "--from", "200901", "--to", "200912"}
        << "\"ZARABOTKA_MESEC\": 44.02";
    // Department 2 holds only person 2, so the total is 1.01.
    QTest::newRow("one department") << QStringList{"earnings", "--firm",   "1",      "--from",
                                                   "200901",   "--to",     "200912", "--ceh-from",
                                                   "2",        "--ceh-to", "2"}
                                    << "\"ZARABOTKA_MESEC\": 1.01";
}

// The listings print their rows and the total of their amounts, summed to the stotinka.
void TstPiecework::cliTotals() {
    QFETCH(QStringList, args);
    QFETCH(QString, total);
    QVERIFY(saveEntry(db_, entry(1, 120)).ok);
    QVERIFY(saveEntry(db_, entry(2, 3, 11)).ok);
    PieceEntry b = entry(2, 3);
    b.shifyr = 2;
    QVERIFY(saveEntry(db_, b).ok);
    const Run r = cli(args);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // Only the text from the "totals" key onward is searched, so a row field with the same name
    // cannot satisfy the check.
    const QString totals = r.out.mid(r.out.indexOf(QStringLiteral("\"totals\"")));
    QVERIFY2(totals.contains(total), qPrintable(r.out));
}

// A person's months of the year with entries, each the sum of its entries' values; 0.10 + 0.20
// is 0.30 exactly.
void TstPiecework::personYear() {
    // At 0.1 per piece: February's counts 1 and 2 give 0.1 + 0.2 = 0.30, and March's counts 10 and
    // 20 give 1 + 2 = 3.00.
    KOLV_VERIFY_EXEC(db_, QStringLiteral("update TIP_MANIPULACII set RAZCENKA = 0.1 where NUM_FIRMA = 1 and "
                                         "NUM_MANIPULACIA = 1"));
    for (int count : {1, 2}) {
        QVERIFY(saveEntry(db_, entry(1, count)).ok);
        PieceEntry march = entry(1, count * 10);
        march.ggggmm = QStringLiteral("200903");
        QVERIFY(saveEntry(db_, march).ok);
    }
    // December 2008 lies outside the year, and person 2's entry belongs to another person; neither
    // may appear.
    PieceEntry lastYear = entry(1, 50);
    lastYear.ggggmm = QStringLiteral("200812");
    QVERIFY(saveEntry(db_, lastYear).ok);
    PieceEntry other = entry(1, 70);
    other.shifyr = 2;
    QVERIFY(saveEntry(db_, other).ok);

    kolv::xlsx::Table t;
    QString error;
    QVERIFY2(loadYearEarnings(db_, 1, 2009, &t, &error), qPrintable(error));
    QCOMPARE(t.rows.size(), 2);
    QCOMPARE(t.rows.at(0), (QVariantList{"200902", "Февруари 2009", 0.3}));
    QCOMPARE(t.rows.at(1), (QVariantList{"200903", "Март 2009", 3.0}));
    // 30 + 300 = 330 stotinki, summed as whole stotinki rather than as doubles.
    QCOMPARE(sumStotinki(columnValues(t, QStringLiteral("ZARABOTKA_MESEC"))), 330);
}

void TstPiecework::companyEarnings_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("cehFrom");
    QTest::addColumn<int>("cehTo");
    QTest::addColumn<QStringList>("rows"); // month|name|department|earned
    QTest::addColumn<qint64>("total");
    const QString feb1 = QStringLiteral("200902|Ана Иванова Петрова|Цех Б|42.00");
    const QString feb2 = QStringLiteral("200902|Боян Илиев|Цех А|1.01");
    const QString mar1 = QStringLiteral("200903|Ана Иванова Петрова|Цех Б|3.50");
    // Departments 0 to 32767 take every department. Rows are ordered by month, then department
    // name, so Цех А's row precedes Цех Б's. The total is 42.00 + 1.01 + 3.50 = 46.51, that is
    // 4651.
    QTest::newRow("all") << "200901"
                         << "200912" << 0 << 32767 << QStringList{feb2, feb1, mar1} << qint64(4651);
    QTest::newRow("one month") << "200903"
                               << "200903" << 0 << 32767 << QStringList{mar1} << qint64(350);
    QTest::newRow("department 2 alone") << "200901"
                                        << "200912" << 2 << 2 << QStringList{feb2} << qint64(101);
    // Ana's two February entries: 100 × 0.35 + 20 × 0.35 = 35.00 + 7.00 = 42.00.
    QTest::newRow("department 1 up") << "200902"
                                     << "200902" << 1 << 1 << QStringList{feb1} << qint64(4200);
    // No entries from April on, so there are no rows and the total is 0.
    QTest::newRow("nothing") << "200904"
                             << "200912" << 0 << 32767 << QStringList{} << qint64(0);
}

// The company's months by department name and person, each person's month summed; another
// company's entries left out.
void TstPiecework::companyEarnings() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, cehFrom);
    QFETCH(int, cehTo);
    QFETCH(QStringList, rows);
    QFETCH(qint64, total);
    QVERIFY(saveEntry(db_, entry(1, 100)).ok);
    QVERIFY(saveEntry(db_, entry(1, 20, 11)).ok);
    PieceEntry b = entry(2, 3);
    b.shifyr = 2;
    QVERIFY(saveEntry(db_, b).ok);
    PieceEntry march = entry(1, 10);
    march.ggggmm = QStringLiteral("200903");
    QVERIFY(saveEntry(db_, march).ok);
    PieceEntry c = entry(1, 10);
    c.numFirma = 2;
    c.shifyr = 3;
    // Company 2's entry (10 × 9.99) must not appear in any of company 1's rows or totals.
    QVERIFY(saveEntry(db_, c).ok);

    // The fields are filled in order: company, first month, last month, lowest department, highest
    // department.
    EarningsSelection s{1, from, to, cehFrom, cehTo};
    kolv::xlsx::Table t;
    QString error;
    QVERIFY2(loadFirmEarnings(db_, s, &t, &error), qPrintable(error));
    QStringList got;
    // Column 0 is the month, 2 the person's full name, 3 the department's name and 5 the earnings,
    // formatted with two decimals.
    for (const QVariantList& r : t.rows)
        got << QStringList{r.at(0).toString(), r.at(2).toString(), r.at(3).toString(),
                           kolv::formatMoney(r.at(5).toDouble())}
                   .join(u'|');
    QCOMPARE(got, rows);
    QCOMPARE(sumStotinki(columnValues(t, QStringLiteral("ZARABOTKA_MESEC"))), total);
    // Only Ana has a position, so column 4 is checked on her row alone.
    if (!t.rows.isEmpty() && t.rows.at(0).at(2) == QStringLiteral("Ана Иванова Петрова"))
        QCOMPARE(t.rows.at(0).at(4).toString(), QStringLiteral("Шивачка"));
}

// No widgets are used, so QTEST_GUILESS_MAIN runs the test without a GUI application.
QTEST_GUILESS_MAIN(TstPiecework)
#include "tst_piecework.moc"
