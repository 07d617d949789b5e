// The payroll view window: what each choice loads (a rule), the company's month in the grid with
// only the columns that have a total, "Аванс" showing the advances with their counters and only
// the advance buttons, and the printed sheet of the rows shown.
#include "app/standard_reports.h"
#include "core/messages.h"
#include "documents/form_view_ved.h"
#include "documents/view_columns.h"
#include "payments/form_plategno.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::documents;

// Registers ViewChoices as a Qt meta-type so that QTest::addColumn<ViewChoices> and QFETCH can
// carry it through the data rows that loads_data builds for loads.
Q_DECLARE_METATYPE(ViewChoices)

class TstFormViewVed : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the other slots. It opens db_ and fills it with kFixture; the later slots
    // all share that state, and labourOfficeStatement adds its own months and rows to it.
    void initTestCase();
    void loads_data();
    void loads();
    void companyMonthInGrid();
    void advanceChoice();
    void printsTheRowsShown();
    void paymentOrderOfALine();
    void labourOfficeStatement();

private:
    // Returns the main grid's horizontal header texts in column order, so a test can check which
    // columns the view shows.
    QStringList gridTitles(const TFormViewVed& f) const;

    // Holds the copied database for the lifetime of the test object; db_ is the connection that
    // initTestCase opens on it, and every window's openFor receives it.
    QTemporaryDir dir_;
    QSqlDatabase db_;
};

namespace {

// The month of every fixture payroll and advance row, written year then month as it is in
// GODMES.GGGGMM.
const QString kMonth = QStringLiteral("202403");

// Two employees of department 1 without overtime, one advance.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA) values ('Първа')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 1, 'Цех 1')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUM_CEH) values (1, 1, 'Ана', 'Петрова', 1)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUM_CEH) values (1, 2, 'Боян', 'Илиев', 1)",
    "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME, NORMVR, NORMVR_CHASA, LOCK_UP) values (1, '202403', "
    "'Март 2024', 21, 168, 0)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "VID_OSIGUREN_12, "
    "PR60_SL59, OTRAB_DNI, OSN_TRUD, SUM_NACH, OSIG_DOHOD, DANYK_FL, UDR_LICE, SUMA_ZAPOL) values (1, "
    "'202403', 1, "
    "'Ана', 'Петрова', 1, 1, 3, 1, 1, 20, 1000.10, 1000.10, 1000.10, 80, 218.1, 782)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "VID_OSIGUREN_12, "
    "PR60_SL59, OTRAB_DNI, OSN_TRUD, SUM_NACH, OSIG_DOHOD, DANYK_FL, UDR_LICE, SUMA_ZAPOL) values (1, "
    "'202403', 2, "
    "'Боян', 'Илиев', 1, 1, 3, 1, 0, 21, 800.20, 800.20, 800.20, 64, 174.5, 625.7)",
    "insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, PR60_SL59, AVANS, "
    "KOD_OSIGUREN) "
    "values (1, '202403', 1, 'Ана', 'Петрова', 1, 1, 300, 1)",
};

// Departments 0–5 and categories 1–9 cover the fixture's department 1 and category 1. loads_data
// derives each of its other rows from this by changing one or two fields.
ViewChoices company() {
    ViewChoices c;
    c.numFirma = 1;
    c.month = kMonth;
    c.cehFrom = 0;
    c.cehTo = 5;
    c.katFrom = 1;
    c.katTo = 9;
    return c;
}

} // namespace

void TstFormViewVed::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    // The copy is reached under the connection name "viewved"; if it did not open, every later
    // slot would fail, so the check stops here.
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("viewved"));
    QVERIFY(db_.isOpen());
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
}

// What a choice loads: (payroll loaded, advance loaded, payroll born bounds, advance born bounds).
void TstFormViewVed::loads_data() {
    QTest::addColumn<ViewChoices>("choices");
    QTest::addColumn<bool>("any");
    QTest::addColumn<bool>("payroll");
    QTest::addColumn<QString>("bounds"); // payroll persons, months, born; advance born

    ViewChoices c = company();
    // The bounds for the whole company: persons 1 to 32000, the one month, and both birth groups
    // 0–1 for the payroll and the advance alike.
    QTest::newRow("company") << c << true << true << "1-32000 202403-202403 0-1; 0-1";
    c.born = BornGroup::Before60;
    // Choosing the birth group narrows the born bounds of both selections to 0–0.
    QTest::newRow("company born before 60") << c << true << true << "1-32000 202403-202403 0-0; 0-0";
    // Choosing advances drops the payroll (payroll false) while any stays true. The born bounds
    // return to 0–1 even though c.born is still Before60.
    c.advance = true;
    QTest::newRow("company advances alone, both birth groups")
        << c << true << false << "1-32000 202403-202403 0-1; 0-1";
    ViewChoices noDept = company();
    // With the department bound at -1 nothing loads, and the bounds string is not compared.
    noDept.cehTo = -1;
    QTest::newRow("company, department not chosen") << noDept << false << false << "";
    ViewChoices noKat = company();
    // The same as an unset department: a category bound of -1 loads nothing.
    noKat.katFrom = -1;
    QTest::newRow("company, category not chosen") << noKat << false << false << "";
    ViewChoices person = company();
    person.scope = ViewScope::ByName;
    person.monthFrom = QStringLiteral("202401");
    person.monthTo = kMonth;
    person.born = BornGroup::After59; // the birth group does not narrow a person's view
    // In the by-name scope, nothing loads until shifyr is set.
    QTest::newRow("person not chosen in the tree") << person << false << false << "";
    // The person's own code becomes both person bounds, and the period 202401–202403 replaces
    // kMonth.
    person.shifyr = 7;
    QTest::newRow("person over the period") << person << true << true << "7-7 202401-202403 0-1; 0-1";
    // A start month later than the end month loads nothing.
    person.monthFrom = QStringLiteral("202405");
    QTest::newRow("person, period backwards") << person << false << false << "";
}

void TstFormViewVed::loads() {
    QFETCH(ViewChoices, choices);
    QFETCH(bool, any);
    QFETCH(bool, payroll);
    QFETCH(QString, bounds);
    // viewLoads works from the choices alone; no window or database is involved.
    const ViewLoads l = viewLoads(choices);
    QCOMPARE(l.any, any);
    QCOMPARE(l.payroll, payroll);
    // When nothing loads, the selections are not compared, which is why those rows carry an empty
    // bounds string.
    if (!any)
        return;
    const ViewSelection& p = l.payrollSelection;
    const ViewSelection& a = l.advanceSelection;
    // Packs all eight bounds into one string so that a failing row shows them together.
    // arg(monthFrom, monthTo) fills %3 and %4 in one call.
    QCOMPARE(QStringLiteral("%1-%2 %3-%4 %5-%6; %7-%8")
                 .arg(p.shifyrFrom)
                 .arg(p.shifyrTo)
                 .arg(p.monthFrom, p.monthTo)
                 .arg(p.bornFrom)
                 .arg(p.bornTo)
                 .arg(a.bornFrom)
                 .arg(a.bornTo),
             bounds);
    // The advance shares the payroll's person and month start; only its born bounds are in the
    // expected string.
    QCOMPARE(a.shifyrFrom, p.shifyrFrom);
    QCOMPARE(a.monthFrom, p.monthFrom);
}

QStringList TstFormViewVed::gridTitles(const TFormViewVed& f) const {
    QStringList titles;
    const QAbstractItemModel* m = f.DBGridViewVed->model();
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    return titles;
}

void TstFormViewVed::companyMonthInGrid() {
    kolv::ScriptedMessages messages;
    TFormViewVed f(&messages);
    QVERIFY(f.openFor(db_, 1, kMonth));
    f.loadView();
    // Both VEDOMOST rows of kMonth appear in the grid; the advance row is not among them.
    QCOMPARE(f.payrollView().rows.size(), 2);
    QCOMPARE(f.DBGridViewVed->model()->rowCount(), 2);
    const QStringList titles = gridTitles(f);
    // No column may have an empty title; on failure the message shows every title joined with '|'.
    QVERIFY2(!titles.contains(QString()), qPrintable(titles.join(u'|')));
    // No overtime in the month: no overtime column; the amounts paid are there.
    for (const char* c : {"IZVTR_RABDEN", "IZVTR_POCHDEN", "IZVTR_PRAZN", "IZVTR_NOST", "OTPPL_ST"})
        QVERIFY2(!titles.contains(viewColumnTitle(QString::fromLatin1(c))), c);
    // indexOf returns -1 when the title is absent, which the next check rejects. The same index is
    // then used in DBGridSumi, so the totals grid must keep the main grid's column order.
    const int zapol = int(titles.indexOf(viewColumnTitle(QStringLiteral("SUMA_ZAPOL"))));
    QVERIFY(zapol >= 0);
    // The totals row under the grid: 782 + 625.70 summed exactly.
    QCOMPARE(f.DBGridSumi->model()->index(0, zapol).data().toString(), QStringLiteral("1407.70"));
    // The label counts the rows shown: the two payroll rows.
    QCOMPARE(f.LbBroiRedove->text(), QStringLiteral("Брой редове - 2"));
    QVERIFY(messages.entries().isEmpty());
}

void TstFormViewVed::advanceChoice() {
    kolv::ScriptedMessages messages;
    TFormViewVed f(&messages);
    QVERIFY(f.openFor(db_, 1, kMonth));
    // Button id 1 selects the advances; the click alone reloads the grid, without a call to
    // loadView.
    f.RdGrpZapl_Avans->button(1)->click();
    QCOMPARE(f.DBGridViewVed->model()->rowCount(), 1);
    QVERIFY(gridTitles(f).contains(QStringLiteral("Аванс")));
    QCOMPARE(f.LbBroiRedove->text(), QStringLiteral("Брой редове - 1"));
    // The 300 of the only VEDOMOST_AVANS row, shown with two decimals.
    QCOMPARE(f.LbSumaAvans->text(), QStringLiteral("Сума аванс: 300.00"));
    // Every button named by advanceButtons must be enabled, and every one named by payrollButtons
    // disabled.
    for (const QString& b : advanceButtons())
        QVERIFY2(f.findChild<QPushButton*>(b)->isEnabled(), qPrintable(b));
    for (const QString& b : payrollButtons())
        QVERIFY2(!f.findChild<QPushButton*>(b)->isEnabled(), qPrintable(b));
    // Back to the payroll: the reverse.
    f.RdGrpZapl_Avans->button(0)->click();
    // Button id 0 restores the payroll; one button from each list checks that the enabling is
    // reversed.
    QVERIFY(f.BitBtnIzplVed->isEnabled());
    QVERIFY(!f.BitBtnAvansPrint->isEnabled());
}

void TstFormViewVed::printsTheRowsShown() {
    kolv::ScriptedMessages messages;
    TFormViewVed f(&messages);
    int pages = 0;
    // The preview callback only records the page count, so nothing is shown on screen.
    f.preview = [&pages](const kolv::report::PageModel& m) { pages = int(m.pages.size()); };
    QVERIFY(f.openFor(db_, 1, kMonth));
    // Nothing loaded yet (by person, nobody chosen): nothing to print.
    f.RbPoIme->click();
    f.BitBtnIzplVed->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Няма данни за печат !")});
    QCOMPARE(pages, 0);
    messages.clear();
    // Choosing the company loads its rows, so the same print now makes one page and gives no
    // message.
    f.RbFirma->click();
    f.BitBtnIzplVed->click();
    QVERIFY2(messages.entries().isEmpty(), qPrintable(messages.texts().join(u'|')));
    QCOMPARE(pages, 1);
    // pages is reset before each print so that each check sees only its own preview.
    pages = 0;
    f.BitBtnSlugBel->click(); // the income certificate of the rows shown
    QCOMPARE(pages, 1);
    pages = 0;
    // The recapitulation fills DBGridRekapit, which is what BitBtnRekapitPrint prints.
    f.BitBtnRekapVed->click();
    QVERIFY(f.DBGridRekapit->model()->rowCount() > 0);
    f.BitBtnRekapitPrint->click();
    QCOMPARE(pages, 1);
}

// A line with a payment code opens the order filled for the company; corrected and printed, it
// comes out twice on one sheet.
void TstFormViewVed::paymentOrderOfALine() {
    kolv::ScriptedMessages messages;
    TFormViewVed f(&messages);
    int pages = 0;
    f.preview = [&pages](const kolv::report::PageModel& m) { pages = int(m.pages.size()); };
    QString suma, zadLice;
    // Replaces running the modal dialog. The lambda records the order as the window filled it,
    // changes the sum to 12.50, presses its print button and returns 0.
    f.runDialog = [&](QDialog* d) {
        auto* order = qobject_cast<kolv::payments::TFormPlategno*>(d);
        suma = order->EditSuma->text();
        zadLice = order->EditZadLice->text();
        order->EditSuma->setText(QStringLiteral("12.50"));
        order->BitBtnPlategno->click();
        return 0;
    };
    QVERIFY(f.openFor(db_, 1, kMonth));
    f.loadView();
    // No line of the recapitulation is current yet, so the payment order button stays disabled.
    QVERIFY(!f.BitBtnPlategno->isEnabled());
    // Fills DBGridRekapit with the contributions. The first row with text in column 0 is taken as
    // a line with a payment code.
    f.BitBtnOsigVnoski->click();
    const QAbstractItemModel* m = f.DBGridRekapit->model();
    int line = -1;
    for (int r = 0; r < m->rowCount() && line < 0; ++r)
        if (!m->index(r, 0).data().toString().isEmpty())
            line = r;
    QVERIFY(line >= 0);
    f.DBGridRekapit->setCurrentIndex(m->index(line, 0));
    QVERIFY(f.BitBtnPlategno->isEnabled());
    f.BitBtnPlategno->click();
    QCOMPARE(suma, m->index(line, 6).data().toString()); // the rest due of the line
    // The payer is the company's name from FIRMI.
    QCOMPARE(zadLice, QStringLiteral("Първа"));
    QVERIFY2(messages.entries().isEmpty(), qPrintable(messages.texts().join(u'|')));
    QCOMPARE(pages, 1);
}

// "Бюро по труда": the current row's person reloaded for the nine months up to the last month
// shown, the days of maternity leave counted at the minimum wage of a working day.
void TstFormViewVed::labourOfficeStatement() {
    // Adds June and July 2023 and Ana's rows in them, and leaves NORMI_NOI with one minimum wage
    // of 1000. The rows stay in db_ after this slot.
    for (const char* sql : {
             "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME, NORMVR, NORMVR_CHASA, LOCK_UP) values (2, "
             "'202306', 'Юни 2023', 22, 176, 0)",
             "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME, NORMVR, NORMVR_CHASA, LOCK_UP) values (3, "
             "'202307', 'Юли 2023', 21, 168, 0)",
             "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, NUM_KAT_PERS, "
             "VID_OSIGUREN_12, "
             "PR60_SL59, OSIG_DOHOD) values (1, '202306', 1, 'Ана', 'Петрова', 1, 1, 1, 1, 111)",
             "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, NUM_KAT_PERS, "
             "VID_OSIGUREN_12, "
             "PR60_SL59, OSIG_DOHOD, MAICH_PL_DNI, NORMAVR_DNI) values (1, '202307', 1, 'Ана', 'Петрова', 1, "
             "1, "
             "1, 1, 500, 2, 20)",
             "delete from NORMI_NOI",
             "insert into NORMI_NOI (MIN_ZAPL) values (1000)",
         })
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
    kolv::ScriptedMessages messages;
    TFormViewVed f(&messages);
    kolv::report::PageModel shown;
    // Keeps a copy of the whole page model so that its texts can be read after the click.
    f.preview = [&shown](const kolv::report::PageModel& m) { shown = m; };
    QVERIFY(f.openFor(db_, 1, kMonth));
    f.RbFirma->click();
    QVERIFY(f.BitBtnSprDeklr->isEnabled());
    // BitBtnSprDeklr works on the current row's person, so row 0 is made current first.
    f.DBGridViewVed->setCurrentIndex(f.DBGridViewVed->model()->index(0, 0)); // Ана
    f.BitBtnSprDeklr->click();
    QVERIFY2(messages.entries().isEmpty(), qPrintable(messages.texts().join(u'|')));
    QCOMPARE(shown.pages.size(), 1);
    QVERIFY(shown.missingFields.isEmpty());
    // Joining the page's texts with '|' lets the expected fragment list the fields in print order.
    const QString text = shown.pageTexts(0).join(u'|');
    QVERIFY2(text.contains(QStringLiteral("С П Р А В К А   Д Е К Л А Р А Ц И Я")), qPrintable(text));
    // Month, days worked, days insured, pay, income for the statement; June is before the nine
    // months, July's two days of maternity leave add 1000 / 20 x 2.
    QVERIFY2(
        text.contains(QStringLiteral("|1|Юли 2023|2|600.00|2|Март 2024|20|20|1000.10|1000.10|Общо:|20|22|"
                                     "1000.10|1600.10|")),
        qPrintable(text));
    // The nine months up to March 2024 run from July 2023, so June drops out. July's 500 plus 1000
    // / 20 × 2 gives 600.00, and the total is 1000.10 + 600.00 = 1600.10.
    QVERIFY2(!text.contains(QStringLiteral("Юни 2023")), qPrintable(text));
}

// The windows are widgets, so the test needs the full application object that QTEST_MAIN creates.
QTEST_MAIN(TstFormViewVed)
#include "tst_form_view_ved.moc"
