// The page "Въвеждане на заработки" and the earnings view "Заработки по манипулации !": a new
// entry proposes a day of the working month, is stored with the operation's rate whatever was
// typed, and a day outside the month is refused with the row kept for mending; the totals of the
// month and of the year follow the stored rows. The view reads nothing until all four choosers
// have a value, totals the company and writes what it shows into a workbook.
#include "core/messages.h"
#include "documents/form_view_zarab.h"
#include "documents/piecework_page.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "tests/support/xlsx_read.h"
#include "ui/db_grid.h"
#include "ui/export_action.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using Kind = kolv::ScriptedMessages::Kind;

// QTest runs the private slots in declaration order after initTestCase. So pageEntries starts from
// an empty VEDOMOST_MANIPULACII, and earningsView first deletes what pageEntries stored. Both
// slots share one database copy and one ScriptedMessages, and pageEntries can count a single
// warning only because nothing writes to it earlier.
class TstPieceworkWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageEntries();
    void earningsView();

private:
    // Counts rows in the table itself rather than in the page's model, so a refused post whose row
    // stays in the grid still shows as not stored.
    int entries() const {
        return kolv::test::value(db_, QStringLiteral("select count(*) from VEDOMOST_MANIPULACII")).toInt();
    }

    QTemporaryDir dir_;
    QSqlDatabase db_;
    kolv::ScriptedMessages messages_;
};

namespace {

// One company with one workshop, the months January and February 2009, two persons of that
// workshop and one operation rated 0.35; the numbers the tests pass (company 1, person 1 or 2,
// operation 1) point at these rows.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA) values ('Първа')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 1, 'Шивашки')",
    "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME) values (1, '200901', 'Януари 2009')",
    "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME) values (2, '200902', 'Февруари 2009')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUM_CEH) values (1, 1, 'Ана', 'Петрова', 1)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUM_CEH) values (1, 2, 'Боян', 'Илиев', 1)",
    "insert into TIP_MANIPULACII (NUM_MANIPULACIA, NUM_FIRMA, IME_MANIPULACIA, RAZCENKA) values (1, 1, "
    "'Шев', 0.35)",
};

} // namespace

void TstPieceworkWindow::initTestCase() {
    QVERIFY(dir_.isValid());
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("piecework_window"));
    QVERIFY(db_.isOpen());
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
}

// db_ is reset before removeDatabase so no handle to the "piecework_window" connection is left
// when it is removed.
void TstPieceworkWindow::cleanupTestCase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("piecework_window"));
}

void TstPieceworkWindow::pageEntries() {
    TPieceworkPage page(&messages_);
    // Today is pinned to 31 March 2009, a day past the end of the working month 200902. The
    // proposed day is therefore the month's last, 28, whatever the clock says.
    page.today = [] { return QDate(2009, 3, 31); };
    // The arguments are company 1, month 200902 and person 1; with no rows yet, both totals read
    // as empty text, not as 0.00.
    page.setContext(db_, 1, QStringLiteral("200902"), 1);
    QCOMPARE(page.LbSumStoinost->text(), QString());
    QCOMPARE(page.LbSumZarabGod->text(), QString());

    QSqlTableModel* m = page.DBNavVedManip->model();
    const auto cell = [m](int row, const char* field) {
        return m->index(row, m->fieldIndex(QLatin1String(field)));
    };
    QVERIFY(page.DBNavVedManip->insert());
    QCOMPARE(m->data(cell(0, "GGGGMM")).toString(), QStringLiteral("200902"));
    QCOMPARE(m->data(cell(0, "GGGGMM_DEN")).toInt(), 28); // today is the 31st
    QVERIFY(m->setData(cell(0, "NUM_MANIPULACIA"), 1));
    QVERIFY(m->setData(cell(0, "BROI_MANIPULACII"), 120));
    // A rate of 0.5 is typed, yet the operation's 0.35 is stored, so the value is 120 × 0.35 =
    // 42.00.
    QVERIFY(m->setData(cell(0, "RAZCENKA"), 0.5));
    QVERIFY(page.DBNavVedManip->post());
    QCOMPARE(kolv::test::value(db_, QStringLiteral("select RAZCENKA from VEDOMOST_MANIPULACII")).toDouble(),
             0.35);
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->data(cell(0, "STOINOST_MANIPULACII")).toString(), QStringLiteral("42.00"));
    QCOMPARE(page.LbSumStoinost->text(), QStringLiteral("42.00"));
    // The year grid holds this one row, so the year total equals the month total.
    QCOMPARE(page.DBGridViewVedZarab->model()->rowCount(), 1);
    QCOMPARE(page.LbSumZarabGod->text(), QStringLiteral("42.00"));

    // The 30th of February: refused, nothing stored, the row kept as typed.
    QVERIFY(page.DBNavVedManip->insert());
    // The new row is found through the navigator rather than assumed to be row 1.
    const int row = page.DBNavVedManip->currentRow();
    QVERIFY(m->setData(cell(row, "GGGGMM_DEN"), 30));
    QVERIFY(m->setData(cell(row, "NUM_MANIPULACIA"), 1));
    QVERIFY(m->setData(cell(row, "BROI_MANIPULACII"), 2));
    // Day 30 exceeds February's 28. The post fails with one warning naming the range and the
    // month, nothing reaches the table, and the row stays pending so it can be mended.
    QVERIFY(!page.DBNavVedManip->post());
    QCOMPARE(messages_.entries().size(), 1);
    QCOMPARE(messages_.entries().constLast(),
             (kolv::ScriptedMessages::Entry{
                 Kind::Warn, QStringLiteral(" Денят трябва да е от 1 до 28 за месец 02.2009 ?!")}));
    QCOMPARE(entries(), 1);
    QVERIFY(page.DBNavVedManip->hasPendingChanges());
    QVERIFY(m->setData(cell(row, "GGGGMM_DEN"), 27));
    // With day 27 the same row posts, and the month total becomes 42.00 + 2 × 0.35 = 42.70.
    QVERIFY(page.DBNavVedManip->post());
    QCOMPARE(entries(), 2);
    QCOMPARE(page.LbSumStoinost->text(), QStringLiteral("42.70"));

    // Another person's month: nothing of the first one's.
    page.setContext(db_, 1, QStringLiteral("200902"), 2);
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(page.LbSumStoinost->text(), QString());
    QCOMPARE(page.LbSumZarabGod->text(), QString());
}

void TstPieceworkWindow::earningsView() {
    // Only the two rows below count: person 2 in January, 10 × 0.35 = 3.50, and person 1 in
    // February, 3 × 0.335 = 1.005.
    KOLV_VERIFY_EXEC(db_, QStringLiteral("delete from VEDOMOST_MANIPULACII"));
    KOLV_VERIFY_EXEC(
        db_, QStringLiteral("insert into VEDOMOST_MANIPULACII (NUM_FIRMA, GGGGMM, GGGGMM_DEN, SHIFYR, "
                            "NUM_MANIPULACIA, BROI_MANIPULACII, RAZCENKA) values (1, '200901', 5, 2, 1, "
                            "10, 0.35)"));
    KOLV_VERIFY_EXEC(
        db_, QStringLiteral("insert into VEDOMOST_MANIPULACII (NUM_FIRMA, GGGGMM, GGGGMM_DEN, SHIFYR, "
                            "NUM_MANIPULACIA, BROI_MANIPULACII, RAZCENKA) values (1, '200902', 5, 1, 1, "
                            "3, 0.335)"));
    kolv::documents::TFormViewZarab form(&messages_);
    QVERIFY(form.openFor(db_, 1));
    // openFor leaves all four choosers unset and reads nothing.
    QCOMPARE(form.DBGridViewZarab->model()->rowCount(), 0);
    const QList<QComboBox*> choosers = {form.DBLkpCmbMesOt, form.DBLkpCmbMesDo, form.DBLkpCmbCehOt,
                                        form.DBLkpCmbCehDo};
    for (QComboBox* c : choosers)
        QCOMPARE(c->currentIndex(), -1);
    form.DBLkpCmbMesOt->setCurrentIndex(form.DBLkpCmbMesOt->findData(QStringLiteral("200901")));
    form.DBLkpCmbMesDo->setCurrentIndex(form.DBLkpCmbMesDo->findData(QStringLiteral("200902")));
    // The workshop range runs from the first entry to the last; the fixture has one workshop, so
    // both ends pick it.
    form.DBLkpCmbCehOt->setCurrentIndex(0);
    form.load(); // three of four: nothing read
    QCOMPARE(form.DBGridViewZarab->model()->rowCount(), 0);
    form.DBLkpCmbCehDo->setCurrentIndex(form.DBLkpCmbCehDo->count() - 1);
    form.load();
    QAbstractItemModel* m = form.DBGridViewZarab->model();
    QCOMPARE(m->rowCount(), 2);
    QStringList heads;
    for (int c = 0; c < m->columnCount(); ++c)
        heads << m->headerData(c, Qt::Horizontal).toString();
    const QStringList expected = {"Ггггмм",      "Месец, година", "Име презиме фамилия",
                                  "Месторабота", "Длъжност",      "Заработено"};
    QCOMPARE(heads, expected);
    // Row 0 is Боян's January row; row 1 is Ана's February row, whose 1.005 is shown with two
    // decimals as 1.01.
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("Боян Илиев"));
    QCOMPARE(m->index(1, 5).data().toString(), QStringLiteral("1.01"));
    // The company total is 3.50 + 1.005 = 4.505, shown as 4.51.
    QCOMPARE(form.LbSumZarabFirma->text(), QStringLiteral("4.51"));

    QTemporaryDir out;
    // The chooser and opener are replaced so the export writes straight to the temporary path with
    // no dialog; the queued false is the answer to the next question put through messages_.
    const QString path = out.filePath(QStringLiteral("заработки.xlsx"));
    kolv::ui::setSpreadsheetFileChooser([&](QWidget*, const QString&) { return path; });
    kolv::ui::setSpreadsheetOpener([](const QString&) { return true; });
    messages_.queueAnswer(false);
    form.BitBtnExcel->click();
    // Resetting both hooks to empty leaves nothing holding the lambdas, whose captured path dies
    // with this function.
    kolv::ui::setSpreadsheetFileChooser({});
    kolv::ui::setSpreadsheetOpener({});
    const kolv::test::XlsxSheet s = kolv::test::readXlsx(path);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(s.row(1), expected);
    // The sheet holds the header row plus the two data rows; its rows count from 1 and its columns
    // from 0.
    QCOMPARE(s.rowCount, 3);
    QVERIFY(s.cell(2, 0).text); // the month key stays text
    // Row 3, column 5 is Ана's earnings, written as 1.01 with a two-decimal cell format.
    QCOMPARE(s.cell(3, 5).value, QStringLiteral("1.01"));
    QCOMPARE(s.cell(3, 5).format, QStringLiteral("0.00"));
}

QTEST_MAIN(TstPieceworkWindow)
#include "tst_piecework_window.moc"
