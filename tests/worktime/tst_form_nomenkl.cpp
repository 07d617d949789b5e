// The calendar page of the nomenclature window: months and marked days bound to the database,
// the refusal of a second row for a day, the push of a marked day into the schedules and
// Form 76, the proposed norm; and the command that lists a year's calendar.
#include "app/connection.h"
#include "app/form_add_upd_firma.h"
#include "app/form_nomenkl.h"
#include "app/standard_reports.h"
#include "core/column_titles.h"
#include "core/encoding.h"
#include "core/messages.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/db_grid.h"
#include "ui/dm_kolv_ls.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Kind = kolv::ScriptedMessages::Kind;

// Tests of the nomenclature window. The fixture data are shared by all slots; init resets only
// days 1–3 of the sheets and schedules. Each test that adds or renames other rows removes or
// restores them before it ends.
class TstFormNomenkl : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void calendarPage();
    void holidayPostedAtOnceAndDuplicateRefused();
    // Supplies pushHoliday's rows: the marked day, the queued answer, whether the question is
    // expected, and the code expected afterwards.
    void pushHoliday_data();
    void pushHoliday();
    void proposedNormIsPendingUntilPosted();
    void textCp1251CannotHoldIsRefused();
    void cliCalendarYear();
    void companyListPrinted();
    void everyGridHasTitles();
    void companyTablesNumberedAndFiltered();
    void reservedRowsInTheGrids();
    void duplicatePostcodeDropped();
    void sortByColumnTitle();
    void companyButtons();
    void nameCharactersDropped();

private:
    QVariant value(const QString& sql);
    // Finds a grid navigator of the form by object name; null when the name is missing.
    DbGridNavigator* nav(const char* name) const {
        return form_->findChild<DbGridNavigator*>(QLatin1String(name));
    }
    // Linear search of the navigator's model, returning the first row whose field equals v, or -1
    // when none does.
    int rowOf(DbGridNavigator* n, const QString& field, const QVariant& v) const;
    // Fails the test when the navigator's button is missing or disabled. The QVERIFY returns only
    // from this helper, so the caller then goes on without the click.
    void click(DbGridNavigator* n, const char* button) const;

    // Holds the database copy and dbparams.ini, removed together at the end.
    QTemporaryDir dir_;
    QSqlDatabase fixture_;
    std::unique_ptr<TDMKolvLs> dm_;
    std::unique_ptr<kolv::ScriptedMessages> messages_;
    // Built in each init on dm_ and messages_, and dropped in cleanup before them.
    std::unique_ptr<TFormNomenkl> form_;
};

namespace {

// Months, marked days of May 2024, two persons (regular shift and shift 1) with their Form 76
// sheets and two schedules of the month, and a June sheet that must never change.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA) values ('Календар ООД')",
    "insert into FIRMI (IMEFIRMA) values ('Втора ООД')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 4, 'Леярна')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (2, 2, 'Монтаж')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (2, 3, 'Боядисване')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_SMIANA, IME, FAM) values (1, 1, 0, 'Иван', 'Редовен')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_SMIANA, IME, FAM) values (1, 2, 1, 'Петър', 'Сменен')",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME, DNI_MES, NORMVR, NORMVR_CHASA, LOCK_UP) "
    "values ('202402', '202401', 'Февруари 2024', 29, 21, 168, 0)",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME, DNI_MES, NORMVR, NORMVR_CHASA, LOCK_UP) "
    "values ('202405', '202404', 'Май 2024', 31, 18, 144, 1)",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME) values ('202406', '202405', 'Юни 2024')",
    "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202405', 1, 24)",
    "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202405', 2, 21)",
    "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202405', 9, 22)",
    "insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR) values (1, '202405', 1)",
    "insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR) values (1, '202405', 2)",
    "insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR) values (1, '202406', 1)",
    "insert into GRAFIKSMENI (GGGGMM, NUM_RABVR, NUM_SMIANA) values ('202405', 1, 0)",
    "insert into GRAFIKSMENI (GGGGMM, NUM_RABVR, NUM_SMIANA) values ('202405', 1, 1)",
};

} // namespace

QVariant TstFormNomenkl::value(const QString& sql) {
    return kolv::test::value(fixture_, sql);
}

// Compares whole QVariants, so v must match the field's stored value; "202405" as text matches
// GGGGMM.
int TstFormNomenkl::rowOf(DbGridNavigator* n, const QString& field, const QVariant& v) const {
    for (int r = 0; r < n->model()->rowCount(); ++r)
        if (n->model()->record(r).value(field) == v)
            return r;
    return -1;
}

// Looks the button up among the navigator's children by object name, such as "nbPost" or
// "nbDelete".
void TstFormNomenkl::click(DbGridNavigator* n, const char* button) const {
    auto* b = n->findChild<QAbstractButton*>(QLatin1String(button));
    QVERIFY(b && b->isEnabled());
    b->click();
}

void TstFormNomenkl::initTestCase() {
    // Report sources are installed before any window exists, since the print tests use them.
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("fixture")).ok);
    fixture_ = QSqlDatabase::database(QStringLiteral("fixture"));
    QSqlQuery q(fixture_);
    // Each failing statement is reported with the database's error and the statement itself.
    for (const char* sql : kFixture)
        QVERIFY2(q.exec(QString::fromUtf8(sql)),
                 qPrintable(q.lastError().text() + u' ' + QString::fromUtf8(sql)));
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Points the data module's connection at the same database copy.
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

void TstFormNomenkl::init() {
    // Every test starts from the fixture's sheets and schedules: days 1..3 worked.
    QSqlQuery q(fixture_);
    // Only D1..D3 are reset, which are the days pushHoliday reads and writes.
    QVERIFY(q.exec(QStringLiteral("update FORMA76 set D1 = 3, D2 = 3, D3 = 3")));
    QVERIFY(q.exec(QStringLiteral("update GRAFIKSMENI set D1 = 3, D2 = 3, D3 = 3")));
    dm_ = std::make_unique<TDMKolvLs>();
    QVERIFY(dm_->openConnection(dir_.path()).ok);
    // A fresh message recorder per test, so no texts or queued answers carry over.
    messages_ = std::make_unique<kolv::ScriptedMessages>(false);
    form_ = std::make_unique<TFormNomenkl>(dm_.get(), messages_.get());
    // openTables succeeds and makes May the current month, which every test then starts from.
    QVERIFY(form_->openTables(QStringLiteral("202405")));
    QCOMPARE(form_->currentMonth(), QStringLiteral("202405"));
}

// form_ goes first because it was given raw pointers to dm_ and messages_.
void TstFormNomenkl::cleanup() {
    form_.reset();
    dm_.reset();
}

// The handle is released before removeDatabase, since Qt warns when a connection is removed while
// a QSqlDatabase still refers to it.
void TstFormNomenkl::cleanupTestCase() {
    fixture_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Checks the month grid's titles in visual order, the lock text and colour, the hidden delete
// button, and how the marked days follow the current month.
void TstFormNomenkl::calendarPage() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Номенклатури за Личен състав и ТРЗ - формиране !"));
    QVERIFY(form_->findChild<QLabel*>(QStringLiteral("LbDate")));
    DbGridNavigator* months = nav("DBNavGodMes");
    DbGridNavigator* days = nav("DBNavNacPraznik");
    QVERIFY(months && days);

    // Month columns in their order; the lock as its yes/no text; a locked month in blue.
    QTableView* grid = form_->findChild<QTableView*>(QStringLiteral("DBGridGodMes"));
    QVERIFY(grid);
    QStringList titles;
    // Walks the header in visual order through logicalIndex and skips hidden columns, so the list
    // is what the user sees.
    for (int v = 0; v < grid->horizontalHeader()->count(); ++v) {
        const int c = grid->horizontalHeader()->logicalIndex(v);
        if (!grid->isColumnHidden(c))
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    }
    QCOMPARE(titles, (QStringList{"Ггггмм-1", "Ггггмм", "Година, месец", "Дни", "Норм.д", "Норм.ч", "Закл.",
                                  "Г.дан."}));
    // rowOf gives the model rows of May (locked in the fixture) and February (unlocked).
    const int may = rowOf(months, "GGGGMM", "202405");
    const int feb = rowOf(months, "GGGGMM", "202402");
    const int lock = months->model()->fieldIndex("LOCK_UP");
    QCOMPARE(grid->model()->index(may, lock).data().toString(), QStringLiteral("Да"));
    QCOMPARE(grid->model()->index(feb, lock).data().toString(), QStringLiteral("Не"));
    // Column 2 is a logical column, read straight from the model. Only the locked month gets a
    // foreground colour.
    QCOMPARE(grid->model()->index(may, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    QVERIFY(!grid->model()->index(feb, 2).data(Qt::ForegroundRole).isValid());

    // Months cannot be deleted here; marked days can.
    QVERIFY(months->findChild<QAbstractButton*>("nbDelete")->isHidden());
    QVERIFY(!days->findChild<QAbstractButton*>("nbDelete")->isHidden());

    // The marked days of the current month, each with the full name of its kind.
    QCOMPARE(days->model()->rowCount(), 3);
    // The kind's full name is taken from the model's last column.
    const int last = days->model()->columnCount() - 1;
    QCOMPARE(days->model()->index(rowOf(days, "PRAZNIK_DEN", 1), last).data().toString(),
             QStringLiteral("Официален празник"));
    QCOMPARE(days->model()->index(rowOf(days, "PRAZNIK_DEN", 2), last).data().toString(),
             QStringLiteral("Почивен ден"));
    // June has no marked days, and selecting it refreshes the day list.
    months->setCurrentRow(rowOf(months, "GGGGMM", "202406"));
    QCOMPARE(days->model()->rowCount(), 0);
    months->setCurrentRow(feb);
    QCOMPARE(form_->currentMonth(), QStringLiteral("202402"));
    QCOMPARE(days->model()->rowCount(), 0);
}

// Adds a duplicate of day 1, which is refused and re-read, then a new day 24, which is stored at
// once and deleted at once, counting calendarChanged at each step.
void TstFormNomenkl::holidayPostedAtOnceAndDuplicateRefused() {
    DbGridNavigator* days = nav("DBNavNacPraznik");
    QSqlTableModel* m = days->model();
    QSignalSpy changed(form_.get(), &TFormNomenkl::calendarChanged);
    // Counts May's marked days straight in the database, independent of the model's cache.
    const QString count = QStringLiteral("select count(*) from NAC_PRAZNIK where GGGGMM = '202405'");

    // A second row for day 1: refused with the message, the list re-read from the database.
    click(days, "nbInsert");
    // The inserted row is already filled with the current month.
    int row = days->currentRow();
    QCOMPARE(m->record(row).value("GGGGMM").toString(), QStringLiteral("202405"));
    m->setData(m->index(row, m->fieldIndex("PRAZNIK_DEN")), 1);
    m->setData(m->index(row, m->fieldIndex("PRAZNIK_TIP")), 21);
    click(days, "nbPost");
    QCOMPARE(messages_->texts(), QStringList{"Вече същесвува запис за деня в този месец !"});
    // After the refusal the edit is dropped: the model is clean, and model and table both keep
    // three rows.
    QVERIFY(!m->isDirty());
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(value(count).toInt(), 3);
    QCOMPARE(value("select PRAZNIK_TIP from NAC_PRAZNIK where GGGGMM = '202405' and PRAZNIK_DEN = 1").toInt(),
             24);
    // Even the refused post emits calendarChanged once, with the month as its argument.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("202405"));

    // A new day is stored at once and stays current; deleting it is applied at once too.
    messages_->clear();
    click(days, "nbInsert");
    row = days->currentRow();
    m->setData(m->index(row, m->fieldIndex("PRAZNIK_DEN")), 24);
    m->setData(m->index(row, m->fieldIndex("PRAZNIK_TIP")), 24);
    click(days, "nbPost");
    QVERIFY(messages_->texts().isEmpty());
    QCOMPARE(value(count).toInt(), 4);
    QCOMPARE(days->currentRecord().value("PRAZNIK_DEN").toInt(), 24);
    QCOMPARE(changed.count(), 2);
    // The deletion reaches the table with no question answered; the count drops back to 3.
    click(days, "nbDelete");
    QCOMPARE(value(count).toInt(), 3);
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(changed.count(), 3);
}

void TstFormNomenkl::pushHoliday_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("expected"); // the day's code afterwards in the pushed sheets

    QTest::newRow("holiday, no") << 1 << false << true << 3;
    QTest::newRow("holiday, yes") << 1 << true << true << 24;
    QTest::newRow("rest day, yes") << 2 << true << true << 21;
    // Day 9 is kind 22, for which no question is asked, the answer is never used and day 1 keeps
    // 3.
    QTest::newRow("kind 22 does nothing") << 9 << true << false << 3;
}

// Selects a marked day and presses "BitBtnUpdateF76". Then it checks the question, the signal, the
// code in person 1's May sheet and in both May schedules, and that the other sheets kept their
// codes.
void TstFormNomenkl::pushHoliday() {
    QFETCH(int, day);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(int, expected);
    // Day 9 is not in the sheets' first three days; its row is checked on D1 instead.
    const int checkedDay = day == 9 ? 1 : day;
    DbGridNavigator* days = nav("DBNavNacPraznik");
    // The current day row decides which day is pushed and with which kind.
    days->setCurrentRow(rowOf(days, "PRAZNIK_DEN", day));
    QSignalSpy pushed(form_.get(), &TFormNomenkl::form76Changed);
    // The answer is queued even where no question comes, and is then never read.
    messages_->queueAnswer(answer);

    form_->findChild<QPushButton*>(QStringLiteral("BitBtnUpdateF76"))->click();

    QCOMPARE(messages_->texts(Kind::Ask),
             asked ? QStringList{"Корекция на Форма 76 назначени - редовна смяна ?!"} : QStringList{});
    // form76Changed comes only when the question was asked and answered yes.
    QCOMPARE(pushed.count(), asked && answer ? 1 : 0);
    const QString col = QStringLiteral("D%1").arg(checkedDay);
    // Person 1 is on shift 0, the regular shift the question names.
    QCOMPARE(value(QStringLiteral("select %1 from FORMA76 where GGGGMM = '202405' and SHIFYR = 1").arg(col))
                 .toInt(),
             expected);
    // Both of May's schedules, shifts 0 and 1, hold the expected code. In the "no" and kind 22
    // rows that is the 3 set by init.
    QCOMPARE(value(QStringLiteral("select count(*) from GRAFIKSMENI where GGGGMM = '202405' and %1 = %2")
                       .arg(col)
                       .arg(expected))
                 .toInt(),
             2);
    // The person on another shift, the other days and the next month keep their codes.
    QCOMPARE(value(QStringLiteral("select %1 from FORMA76 where GGGGMM = '202405' and SHIFYR = 2").arg(col))
                 .toInt(),
             3);
    QCOMPARE(value("select D3 from FORMA76 where GGGGMM = '202405' and SHIFYR = 1").toInt(), 3);
    // The June sheet keeps init's 3; only May is pushed.
    QCOMPARE(value(QStringLiteral("select %1 from FORMA76 where GGGGMM = '202406'").arg(col)).toInt(), 3);
}

// Asks for the proposed norm, checks that it only fills the current month's row in the model, and
// then posts it after the hours are changed by hand.
void TstFormNomenkl::proposedNormIsPendingUntilPosted() {
    // May 2024: 23 weekdays; the 1st (holiday) and 2nd (rest day) are off, kind 22 counts not.
    DbGridNavigator* months = nav("DBNavGodMes");
    QSqlTableModel* m = months->model();
    const int row = months->currentRow();
    form_->findChild<QPushButton*>(QStringLiteral("BitBtnNormaVr"))->click();
    // 23 weekdays less Wednesday 1 May and Thursday 2 May gives 21, and 21 × 8 = 168. Thursday 9
    // May is kind 22 and stays counted.
    QCOMPARE(m->record(row).value("NORMVR").toInt(), 21);
    QCOMPARE(m->record(row).value("NORMVR_CHASA").toInt(), 168);
    QVERIFY(m->isDirty());
    // The proposal is still pending; the database keeps the fixture's 18.
    QCOMPARE(value("select NORMVR from GODMES where GGGGMM = '202405'").toInt(), 18);

    // The clerk corrects the hours and posts.
    m->setData(m->index(row, m->fieldIndex("NORMVR_CHASA")), 160);
    click(months, "nbPost");
    QCOMPARE(value("select NORMVR || '/' || NORMVR_CHASA from GODMES where GGGGMM = '202405'").toString(),
             QStringLiteral("21/160"));
    // After the post the current row is still May.
    QCOMPARE(form_->currentMonth(), QStringLiteral("202405"));
}

// A snowman has no Windows-1251 code, so posting it is refused with the warning for that
// character. The edit stays pending until cancelled.
void TstFormNomenkl::textCp1251CannotHoldIsRefused() {
    DbGridNavigator* months = nav("DBNavGodMes");
    QSqlTableModel* m = months->model();
    const int row = months->currentRow();
    const QString text = QStringLiteral("Май ☃ 2024");
    m->setData(m->index(row, m->fieldIndex("GODMESIME")), text);
    click(months, "nbPost");
    // The expected text is built by the same refusedCharacterMessage, so only the character is
    // checked here.
    QCOMPARE(messages_->texts(Kind::Warn), QStringList{kolv::refusedCharacterMessage(QStringLiteral("☃"))});
    QVERIFY(m->isDirty());
    QCOMPARE(value("select GODMESIME from GODMES where GGGGMM = '202405'").toString(),
             QStringLiteral("Май 2024"));
    click(months, "nbCancel");
    QVERIFY(!m->isDirty());
    // Cancel brings the model back to the stored name.
    QCOMPARE(m->record(row).value("GODMESIME").toString(), QStringLiteral("Май 2024"));
}

// Adds a company, reopens the tables so the grid holds it, and checks that the company list
// printed through the captured previewer contains it.
void TstFormNomenkl::companyListPrinted() {
    QSqlQuery q(fixture_);
    QVERIFY(
        q.exec(QStringLiteral("insert into FIRMI (IMEFIRMA, BULSTAT) values ('Печатна ООД', '121212121')")));
    QVERIFY(form_->openTables(QStringLiteral("202405")));
    // Moves to the new company, the last row of the grid.
    form_->findChild<DbGridNavigator*>(QStringLiteral("DBNavFirmi"))->last();
    QStringList printed;
    form_->setPreviewer([&](const kolv::report::PageModel& m) { printed = m.pageTexts(0); });
    form_->findChild<QPushButton*>(QStringLiteral("BitBtnFirmi"))->click();
    QVERIFY2(printed.join(u'\n').contains(QStringLiteral("Печатна ООД")), qPrintable(printed.join(u'\n')));
    QVERIFY(messages_->texts().isEmpty());
}

// Runs the command-line tool named by KOLV_CLI on its own database copy for 2026, and checks the
// JSON months and days it lists and exit code 2 for a two-digit year.
void TstFormNomenkl::cliCalendarYear() {
    // A database of its own: the tool is another process.
    QTemporaryDir dir;
    const QString path = kolv::test::copyTemplate(dir.path(), QStringLiteral("cli.fdb"));
    QVERIFY(!path.isEmpty());
    {
        QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("cli")).ok);
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("cli")));
        // December 2025 tests that another year is left out. Day 2 is inserted before day 1 to
        // test the output order.
        for (const char* sql :
             {"insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('202601', 'Януари 2026', 20)",
              "insert into GODMES (GGGGMM, GODMESIME) values ('202512', 'Декември 2025')",
              "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202601', 2, 21)",
              "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202601', 1, 24)"})
            QVERIFY2(q.exec(QString::fromUtf8(sql)), qPrintable(q.lastError().text()));
    }
    // Closed and removed before the tool starts, so this process no longer holds the connection.
    QSqlDatabase::database(QStringLiteral("cli"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));

    QProcess cli;
    cli.start(qEnvironmentVariable("KOLV_CLI"), {"--db", path, "calendar", "--year", "2026"});
    // waitForFinished fails after 30 seconds, or at once when the tool never started.
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonArray months = QJsonDocument::fromJson(cli.readAllStandardOutput()).array();
    // Only January belongs to 2026.
    QCOMPARE(months.size(), 1);
    const QJsonObject jan = months.at(0).toObject();
    QCOMPARE(jan.value("GGGGMM").toString(), QStringLiteral("202601"));
    QCOMPARE(jan.value("QUARTER").toString(), QStringLiteral("първо"));
    QCOMPARE(jan.value("NORMVR").toInt(), 20);
    // NORMVR_CHASA was never inserted, so the JSON holds null.
    QVERIFY(jan.value("NORMVR_CHASA").isNull());
    const QJsonArray days = jan.value("NAC_PRAZNIK").toArray();
    QCOMPARE(days.size(), 2);
    // Days come out in the order they were inserted, not sorted by day.
    QCOMPARE(days.at(0).toObject().value("PRAZNIK_DEN").toInt(), 2); // table order
    QCOMPARE(days.at(1).toObject().value("TEXTFULL_F76").toString(), QStringLiteral("Официален празник"));

    // The year 26 ends with exit code 2.
    cli.start(qEnvironmentVariable("KOLV_CLI"), {"--db", path, "calendar", "--year", "26"});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 2);
}

// Checks every QSqlTableModel grid of the window. A visible column needs a non-empty title, and a
// title that equals the raw field name passes only when columnTitle has an entry for that field.
void TstFormNomenkl::everyGridHasTitles() {
    // Every visible column of every grid of the window has a Bulgarian title.
    const QList<QTableView*> views = form_->findChildren<QTableView*>();
    // More than 30 grids confirms that the search found the window's grids and not just a few.
    QVERIFY(views.size() > 30);
    for (QTableView* v : views) {
        auto* m = qobject_cast<QSqlTableModel*>(v->model());
        // Grids on other model types are skipped.
        if (!m)
            continue;
        for (int c = 0; c < m->record().count(); ++c) {
            if (v->isColumnHidden(c))
                continue;
            const QString title = m->headerData(c, Qt::Horizontal).toString();
            const QString field = m->record().fieldName(c);
            QVERIFY2(!title.isEmpty() && (title != field || !kolv::columnTitle(field).isEmpty()),
                     qPrintable(m->tableName() + u'.' + m->record().fieldName(c)));
        }
    }
}

// Reopens the tables for company 2 and checks how new departments, groups and operations get their
// codes and their company, and that a reference table offers no edits.
void TstFormNomenkl::companyTablesNumberedAndFiltered() {
    QVERIFY(form_->openTables(QStringLiteral("202405"), 2));
    DbGridNavigator* depts = nav("DBNavCEHOVE");
    QSqlTableModel* m = depts->model();
    // Company 2's departments only: its reserved 0 and its two.
    QCOMPARE(m->rowCount(), 3);
    click(depts, "nbInsert");
    const int row = depts->currentRow();
    const int code = m->fieldIndex("NUM_CEH");
    // The largest code of the whole table (company 1's 4) + 1, not typed.
    QCOMPARE(m->record(row).value("NUM_CEH").toInt(), 5);
    QVERIFY(!(m->flags(m->index(row, code)) & Qt::ItemIsEditable));
    m->setData(m->index(row, m->fieldIndex("IME_CEH")), QStringLiteral("Опаковане"));
    click(depts, "nbPost");
    QVERIFY(messages_->texts().isEmpty());
    QCOMPARE(value("select NUM_FIRMA from CEHOVE where NUM_CEH = 5 and IME_CEH = 'Опаковане'").toInt(), 2);

    // A group gets its code from the database; the operations are typed per company.
    DbGridNavigator* groups = nav("DBNavZVENA");
    click(groups, "nbInsert");
    QSqlTableModel* g = groups->model();
    g->setData(g->index(groups->currentRow(), g->fieldIndex("IME_ZVENO")), QStringLiteral("Бригада"));
    click(groups, "nbPost");
    QCOMPARE(value("select NUM_FIRMA from ZVENA where IME_ZVENO = 'Бригада'").toInt(), 2);
    // The group's code is only checked to be positive, as the database assigns it.
    QVERIFY(value("select NUM_ZVENO from ZVENA where IME_ZVENO = 'Бригада'").toInt() > 0);
    DbGridNavigator* ops = nav("DBNavTIP_MANIPULACII");
    click(ops, "nbInsert");
    QSqlTableModel* o = ops->model();
    // Unlike the department code, the operation code is editable and typed by hand.
    QVERIFY(o->flags(o->index(ops->currentRow(), o->fieldIndex("NUM_MANIPULACIA"))) & Qt::ItemIsEditable);
    o->setData(o->index(ops->currentRow(), o->fieldIndex("NUM_MANIPULACIA")), 1);
    o->setData(o->index(ops->currentRow(), o->fieldIndex("IME_MANIPULACIA")), QStringLiteral("Рязане"));
    click(ops, "nbPost");
    QCOMPARE(value("select NUM_FIRMA from TIP_MANIPULACII where NUM_MANIPULACIA = 1").toInt(), 2);
    // Removed here because init does not reset these tables and later tests list company 1's
    // departments.
    KOLV_VERIFY_EXEC(fixture_, "delete from CEHOVE where NUM_CEH = 5");
    KOLV_VERIFY_EXEC(fixture_, "delete from ZVENA where IME_ZVENO = 'Бригада'");
    KOLV_VERIFY_EXEC(fixture_, "delete from TIP_MANIPULACII");

    // A reference table shows its rows without a way to change them.
    DbGridNavigator* kinds = nav("DBNavVEDU_IME");
    QVERIFY(kinds->model()->rowCount() > 0);
    QVERIFY(kinds->button(DbGridNavigator::Insert)->isHidden());
    // Column 1 of the first row is checked as a sample of the read-only cells.
    QVERIFY(!(kinds->model()->flags(kinds->model()->index(0, 1)) & Qt::ItemIsEditable));
}

// Checks the reserved rows: department 0 cannot be renamed, a department a person uses cannot be
// deleted, and shift 0 can be renamed but not deleted. Each change to the shared data is then
// undone.
void TstFormNomenkl::reservedRowsInTheGrids() {
    // The exact warning text, trailing space included, that renaming department 0 must give.
    const QString dept =
        QStringLiteral("Цех - Нововъведени е служебен цех в който се записват новоназначените! ");
    DbGridNavigator* depts = nav("DBNavCEHOVE");
    QSqlTableModel* m = depts->model();
    depts->setCurrentRow(rowOf(depts, "NUM_CEH", 0));
    m->setData(m->index(depts->currentRow(), m->fieldIndex("IME_CEH")), QStringLiteral("Друго"));
    click(depts, "nbPost");
    QCOMPARE(messages_->texts(Kind::Warn), QStringList{dept});
    // The rename is dropped, and the grid shows the stored name again.
    QVERIFY(!m->isDirty());
    QCOMPARE(m->record(rowOf(depts, "NUM_CEH", 0)).value("IME_CEH").toString(),
             QStringLiteral("Нововъведени"));

    // A department still used by a person is not deleted either; an unused one is.
    messages_->clear();
    // Person 1 is put in department 4 so that the deletion hits a used code.
    KOLV_VERIFY_EXEC(fixture_, "update PERSONAL set NUM_CEH = 4 where SHIFYR = 1");
    depts->setCurrentRow(rowOf(depts, "NUM_CEH", 4));
    click(depts, "nbDelete");
    QCOMPARE(messages_->texts(Kind::Warn),
             QStringList{" Кодът се използва: назначен персонал (1). Изтриването е невъзможно !"});
    QCOMPARE(value("select count(*) from CEHOVE where NUM_CEH = 4").toInt(), 1);
    // Undone because the fixture left person 1 without a department.
    KOLV_VERIFY_EXEC(fixture_, "update PERSONAL set NUM_CEH = null where SHIFYR = 1");

    // Shift 0 is renamed but not deleted.
    messages_->clear();
    DbGridNavigator* shifts = nav("DBNavTIP_SMIANA");
    QSqlTableModel* s = shifts->model();
    shifts->setCurrentRow(rowOf(shifts, "NUM_SMIANA", 0));
    s->setData(s->index(shifts->currentRow(), s->fieldIndex("IME_SMIANA")), QStringLiteral("Дневна"));
    // Renaming shift 0 passes with no message.
    click(shifts, "nbPost");
    QVERIFY(messages_->texts().isEmpty());
    shifts->setCurrentRow(rowOf(shifts, "NUM_SMIANA", 0));
    click(shifts, "nbDelete");
    QCOMPARE(messages_->texts(Kind::Warn), QStringList{" Редовна смяна не може да бъде изтрита! "});
    QCOMPARE(value("select IME_SMIANA from TIP_SMIANA where NUM_SMIANA = 0").toString(),
             QStringLiteral("Дневна"));
    // Restores the shift name that is in the template.
    KOLV_VERIFY_EXEC(fixture_, "update TIP_SMIANA set IME_SMIANA = 'Редовна смяна' where NUM_SMIANA = 0");
}

// A second town with postcode 1000, which the template already holds for "София", is refused and
// the new row dropped.
void TstFormNomenkl::duplicatePostcodeDropped() {
    DbGridNavigator* towns = nav("DBNavGRADOVE");
    QSqlTableModel* m = towns->model();
    const int before = m->rowCount();
    click(towns, "nbInsert");
    m->setData(m->index(towns->currentRow(), m->fieldIndex("POSTKOD")), 1000);
    m->setData(m->index(towns->currentRow(), m->fieldIndex("GRAD")), QStringLiteral("Втора София"));
    click(towns, "nbPost");
    QCOMPARE(messages_->texts(Kind::Warn), QStringList{"Вече същесвува такъв ПК"});
    QVERIFY(!m->isDirty());
    // The grid has as many rows as before the insert, with no pending new row.
    QCOMPARE(m->rowCount(), before);
    QCOMPARE(value("select GRAD from GRADOVE where POSTKOD = 1000").toString(), QStringLiteral("София"));
}

// Company 1's departments are its own 4 and the reserved 0. Sorting by the name column orders
// "Леярна" before "Нововъведени", and descending puts the reserved one first.
void TstFormNomenkl::sortByColumnTitle() {
    DbGridNavigator* depts = nav("DBNavCEHOVE");
    QTableView* v = depts->view();
    const int name = depts->model()->fieldIndex("IME_CEH");
    QVERIFY(v->isSortingEnabled());
    v->sortByColumn(name, Qt::AscendingOrder);
    QStringList names;
    for (int r = 0; r < depts->model()->rowCount(); ++r)
        names << depts->model()->record(r).value("IME_CEH").toString();
    QCOMPARE(names, (QStringList{"Леярна", "Нововъведени"}));
    v->sortByColumn(name, Qt::DescendingOrder);
    QCOMPARE(depts->model()->record(0).value("IME_CEH").toString(), QStringLiteral("Нововъведени"));
}

// Drives the company buttons through a dialog runner: create, rename, a rejected rename, deletion
// declined and then confirmed, and a company with persons refused without a question.
void TstFormNomenkl::companyButtons() {
    auto* dialog = form_->formAddUpdFirma();
    QString caption;
    QString typed;
    // The runner records each dialog's caption. With typed empty it rejects, like "Изход";
    // otherwise it types the name, presses "BitBtnZapis" and returns the result that the press
    // set.
    form_->setDialogRunner([&](QDialog* d) {
        caption = d->windowTitle();
        if (typed.isEmpty())
            return int(QDialog::Rejected);
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("DBEdImeFirma"));
        name->setText(typed);
        d->findChild<QPushButton*>(QStringLiteral("BitBtnZapis"))->click();
        return d->result();
    });
    auto button = [&](const char* n) { return form_->findChild<QPushButton*>(QLatin1String(n)); };
    DbGridNavigator* firms = nav("DBNavFirmi");
    const QString count = QStringLiteral("select count(*) from FIRMI");
    const int before = value(count).toInt();

    typed = QStringLiteral("Нова Фирма АД");
    button("BitBtnNovaFirma")->click();
    QCOMPARE(caption, QStringLiteral("Създаване на нова фирма !"));
    QCOMPARE(value(count).toInt(), before + 1);
    const int added = dialog->firm();
    // firm() gives the new company's number, and the grid moved to it.
    QCOMPARE(firms->currentRecord().value("NUMFIRMA").toInt(), added);
    // Creating a company also creates its reserved department 0.
    QCOMPARE(
        value(QStringLiteral("select count(*) from CEHOVE where NUM_CEH = 0 and NUM_FIRMA = %1").arg(added))
            .toInt(),
        1);

    typed = QStringLiteral("Нова Фирма ЕАД");
    button("BitBtnKorFirma")->click();
    QCOMPARE(caption, QStringLiteral("Корекция име на фирма !"));
    QCOMPARE(value(QStringLiteral("select IMEFIRMA from FIRMI where NUMFIRMA = %1").arg(added)).toString(),
             typed);
    typed.clear(); // "Изход": nothing stored
    button("BitBtnKorFirma")->click();
    QCOMPARE(value(QStringLiteral("select IMEFIRMA from FIRMI where NUMFIRMA = %1").arg(added)).toString(),
             QStringLiteral("Нова Фирма ЕАД"));

    // Deleting: asked, No keeps it, Yes deletes it; a company with persons is refused unasked.
    messages_->queueAnswer(false);
    // The new company is still current, so it is the one that deletion is asked about.
    button("BitBtnDelFirma")->click();
    QCOMPARE(messages_->texts(Kind::Ask), QStringList{"  Изтриване на фирма ?!"});
    QCOMPARE(value(count).toInt(), before + 1);
    messages_->queueAnswer(true);
    button("BitBtnDelFirma")->click();
    QCOMPARE(value(count).toInt(), before);
    messages_->clear();
    // Company 1 has persons in the fixture.
    firms->setCurrentRow(rowOf(firms, "NUMFIRMA", 1));
    button("BitBtnDelFirma")->click();
    QCOMPARE(messages_->texts(Kind::Warn),
             QStringList{" Има назначен персонал или направена ведомост !!!  !\n"
                         "        Изтриването на фирмата невъзможно !!! "});
    // The refusal comes before any question.
    QVERIFY(messages_->texts(Kind::Ask).isEmpty());
    QCOMPARE(value(count).toInt(), before);
}

// The comma and the double quote are dropped as they are typed, both in the grid's cell editor for
// a company name and in the company dialog's name field.
void TstFormNomenkl::nameCharactersDropped() {
    // Typed into the company grid's name and a position's name: the quote and comma never arrive.
    DbGridNavigator* firms = nav("DBNavFirmi");
    QTableView* grid = firms->view();
    const QModelIndex name =
        firms->model()->index(rowOf(firms, "NUMFIRMA", 1), firms->model()->fieldIndex("IMEFIRMA"));
    grid->setCurrentIndex(name);
    // edit opens the delegate's line editor, which is then found among the view's children.
    grid->edit(name);
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("Kalendar, \"Yug\""));
    // "Kalendar, \"Yug\"" loses the comma and both quotes, and keeps the space, giving "Kalendar
    // Yug".
    QCOMPARE(editor->text(), QStringLiteral("Kalendar Yug"));
    click(firms, "nbPost");
    QCOMPARE(value("select IMEFIRMA from FIRMI where NUMFIRMA = 1").toString(),
             QStringLiteral("Kalendar Yug"));
    // Restores the fixture's name for later tests.
    KOLV_VERIFY_EXEC(fixture_, "update FIRMI set IMEFIRMA = 'Календар ООД' where NUMFIRMA = 1");

    auto* dialogName = form_->formAddUpdFirma()->findChild<QLineEdit*>(QStringLiteral("DBEdImeFirma"));
    QTest::keyClicks(dialogName, QStringLiteral("A,B\"C"));
    QCOMPARE(dialogName->text(), QStringLiteral("ABC"));
}

// The test class is declared in this .cpp, so its moc output is included at the end.
QTEST_MAIN(TstFormNomenkl)
#include "tst_form_nomenkl.moc"
