// The windows of schedules and Form 76: the page "Графици", the main window's summary with the
// correction of a day, the Form 76 editor, the department sheet with its print, and the
// payroll-mode list of the main window.
#include "app/connection.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "core/messages.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/f76_grid_colours.h"
#include "worktime/f76_rows_model.h"
#include "worktime/form76_store.h"
#include "worktime/form_add_f76.h"
#include "worktime/form_f76_kor_print.h"
#include "worktime/form_f76_summary.h"
#include "worktime/form_grafik_page.h"
#include "worktime/form_korekc_f76.h"
#include "worktime/schedule_store.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using Kind = kolv::ScriptedMessages::Kind;

// Qt Test runs these private slots in declaration order: initTestCase once, then init and cleanup
// around each test slot. All tests share one database copy, so a test that changes a table that
// init does not reset must restore it before it ends.
class TstForm76Windows : public QObject {
    Q_OBJECT
private slots:
    // Runs once: builds the shared database copy and seeds it with kFixture.
    void initTestCase();
    // Runs before each test: clears sheets, schedules and leaves, generates the schedules again,
    // and opens a fresh data module.
    void init();
    // Drops only the data module; messages_ lives on until the next init replaces it.
    void cleanup();
    void schedulePageGenerates();
    void summaryAndDayCorrection();
    void editorCreatesResetsAndChanges();
    void departmentSheetAndPrint();
    void mainWindowPayrollList();

private:
    // Runs the query on the fixture connection and returns the value that kolv::test::value reads
    // from it.
    QVariant value(const QString& sql);
    // Executes a statement on the fixture connection under KOLV_VERIFY_EXEC, so a failing
    // statement fails the test.
    void exec(const QString& sql);
    // Returns null when no child button has that object name, and the caller's click then crashes;
    // every name used below must exist in the form.
    QPushButton* button(QObject* w, const char* name) {
        return w->findChild<QPushButton*>(QLatin1String(name));
    }

    // Holds the database copy and dbparams.ini. QTemporaryDir removes both when the test object is
    // destroyed.
    QTemporaryDir dir_;
    // A connection separate from dm_'s. The tests use it to seed rows and to read back what the
    // windows wrote.
    QSqlDatabase fixture_;
    // Recreated in every init. unique_ptr lets cleanup close it, and lets mainWindowPayrollList
    // drop it before the main window opens its own.
    std::unique_ptr<TDMKolvLs> dm_;
    // Records each message text by Kind and supplies answers queued with queueAnswer. The tests
    // clear it between steps, so each comparison sees only the newest texts.
    std::unique_ptr<kolv::ScriptedMessages> messages_;
};

namespace {

// Company 1 with one department and unit; 1 works all along, 2 was hired on 10 May 2024 and
// leaves on 20 June; the calendar has May 2024 with 1 May an official holiday.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA) values ('Графици ООД')",
    "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 1, 'Цех А')",
    "insert into ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) values (1, 1, 'Звено 1')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, PREZ, FAM, "
    "DOG_DATESKL) "
    "values (1, 1, 1, 1, 0, 0, 'Анна', 'Иванова', 'Пеева', '2020-01-01')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, NUM_RABVR, NUM_SMIANA, IME, PREZ, FAM, "
    "DOG_DATESKL, "
    "UVO_DATE) values (1, 2, 1, 1, 0, 0, 'Боян', 'Петров', 'Ганев', '2024-05-10', '2024-06-20')",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME, DNI_MES, NORMVR, NORMVR_CHASA) "
    "values ('202405', '202404', 'Май 2024', 31, 21, 168)",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME) values ('202406', '202405', 'Юни 2024')",
    "insert into GODMES (GGGGMM, GGGGMM_1, GODMESIME) values ('202407', '202406', 'Юли 2024')",
    "insert into NAC_PRAZNIK (GGGGMM, PRAZNIK_DEN, PRAZNIK_TIP) values ('202405', 1, 24)",
};

} // namespace

QVariant TstForm76Windows::value(const QString& sql) {
    return kolv::test::value(fixture_, sql);
}

void TstForm76Windows::exec(const QString& sql) {
    KOLV_VERIFY_EXEC(fixture_, sql);
}

void TstForm76Windows::initTestCase() {
    QVERIFY(dir_.isValid());
    // copyTemplate returns an empty path on failure, and the test then stops before anything
    // opens.
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("fixture")).ok);
    // Fetches by name the connection that openDatabaseArgument registered as "fixture".
    fixture_ = QSqlDatabase::database(QStringLiteral("fixture"));
    // Converts each statement from UTF-8 because the names in it are Cyrillic literals.
    for (const char* sql : kFixture)
        exec(QString::fromUtf8(sql));
    // dbparams.ini goes into the directory that init passes to openConnection. Its [IBConnection]
    // Database key points at the same copy, so the data module and fixture_ work on one database.
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

void TstForm76Windows::init() {
    // Only these three tables are emptied per test; VEDOMOST and GODMES changes must be undone by
    // the test that makes them.
    exec(QStringLiteral("delete from FORMA76"));
    exec(QStringLiteral("delete from GRAFIKSMENI"));
    exec(QStringLiteral("delete from OTP_G"));
    QString error;
    // Fills GRAFIKSMENI for May and June 2024 before each test. On failure the error text becomes
    // the QVERIFY2 message.
    QVERIFY2(kolv::worktime::generateScheduleInto(fixture_, 0, 0, 0, QDate(2024, 5, 1), QDate(2024, 6, 30),
                                                  nullptr, &error),
             qPrintable(error));
    // A new data module per test, so no state cached by an earlier window is carried over.
    dm_ = std::make_unique<TDMKolvLs>();
    QVERIFY(dm_->openConnection(dir_.path()).ok);
    messages_ = std::make_unique<kolv::ScriptedMessages>(true);
}

void TstForm76Windows::cleanup() {
    dm_.reset();
}

// Steps through the schedule page: the generate button enabled by regime, the digits-only
// position, the refusal without a shift, the refusal past the calendar, a declined question, the
// generation itself, and the month and regime filters of the list.
void TstForm76Windows::schedulePageGenerates() {
    TGrafikPage page(dm_.get(), messages_.get());
    // openTables is called before any lookup combo is read or set.
    page.openTables();
    auto* regime = page.findChild<QComboBox*>(QStringLiteral("DBLkpCmbRabVrNov"));
    auto* shift = page.findChild<QComboBox*>(QStringLiteral("DBLkpCmbSmianaNov"));
    auto* generate = button(&page, "BitBtnNovGrafik");
    auto* posB = page.findChild<QLineEdit*>(QStringLiteral("EdPozB"));
    // Nothing is chosen yet, so generation is off.
    QVERIFY(!generate->isEnabled());
    // Regime 4 has no schedule; regime 0 takes no positions; regime 1 takes them.
    regime->setCurrentIndex(regime->findData(4));
    QVERIFY(!generate->isEnabled());
    regime->setCurrentIndex(regime->findData(0));
    QVERIFY(generate->isEnabled());
    QVERIFY(!posB->isEnabled());
    regime->setCurrentIndex(regime->findData(1));
    QVERIFY(posB->isEnabled());
    QString typed = QStringLiteral("1a");
    int cursor = 0;
    QCOMPARE(posB->validator()->validate(typed, cursor), QValidator::Invalid); // digits only

    // Regime 1 is chosen but no shift, so the click only warns and asks nothing.
    generate->click();
    QCOMPARE(messages_->texts(Kind::Warn), QStringList{"Изберете работно време и сменност !"});
    // Cleared so that the next comparisons see only texts from the next click.
    messages_->clear();
    shift->setCurrentIndex(shift->findData(2));
    posB->setText(QStringLiteral("8"));
    // A period reaching past the calendar's last month is refused before the question.
    page.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateOt"))->setDate(QDate(2024, 7, 30));
    page.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateDo"))->setDate(QDate(2024, 8, 2));
    generate->click();
    QCOMPARE(messages_->texts(Kind::Ask), QStringList());
    QCOMPARE(messages_->texts(Kind::Error).size(), 1);
    QVERIFY2(messages_->texts(Kind::Error).constFirst().contains(QStringLiteral("извън календара")),
             qPrintable(messages_->texts().join(u'\n')));
    // Nothing was written for regime 1 after the refusal.
    QCOMPARE(value("select count(*) from GRAFIKSMENI where NUM_RABVR = 1").toInt(), 0);
    messages_->clear();
    // 1–3 July falls inside 202407, the calendar's last month.
    page.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateOt"))->setDate(QDate(2024, 7, 1));
    page.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateDo"))->setDate(QDate(2024, 7, 3));
    // The queued No answers the confirmation, so the next click must write nothing.
    messages_->queueAnswer(false);
    generate->click();
    // The question names the regime and the shift and gives the period as dd.MM.yyyy.
    QCOMPARE(
        messages_->texts(Kind::Ask),
        QStringList{"          Създаване на график на \nДвусменен режим 8 ч. - Две смени, 14-дневен цикъл\n"
                    "Втора смяна   за период: 01.07.2024 - 03.07.2024"});
    QCOMPARE(value("select count(*) from GRAFIKSMENI where NUM_RABVR = 1").toInt(), 0);
    // No answer is queued for this click, yet the row below exists, so the question was answered
    // yes here.
    generate->click();
    // D1 and D3 are inside the 1–3 July period and hold 23. D4 lies past the period's end and is
    // null, which coalesce turns into 0.
    QCOMPARE(
        value("select D1 || ',' || D3 || ',' || coalesce(D4, 0) from GRAFIKSMENI where GGGGMM = '202407' and "
              "NUM_RABVR = 1 and NUM_SMIANA = 2")
            .toString(),
        QStringLiteral("23,23,0"));

    // The list: the months chosen, regime "По избор".
    auto* from = page.findChild<QComboBox*>(QStringLiteral("CmbGodMesOt"));
    auto* to = page.findChild<QComboBox*>(QStringLiteral("CmbGodMesDo"));
    // May to June holds only the two rows generated in init; the July rows of regime 1 lie outside
    // the range.
    from->setCurrentIndex(from->findData(QStringLiteral("202405")));
    to->setCurrentIndex(to->findData(QStringLiteral("202406")));
    QCOMPARE(page.model()->rowCount(), 2);
    QCOMPARE(page.model()->value(0, QStringLiteral("IMERABVR")).toString(),
             QStringLiteral("Пълно работно време 8 ч."));
    auto* filterRegime = page.findChild<QComboBox*>(QStringLiteral("DBLkpCmbRabVr"));
    // The regime filter stays off until the "По избор" radio button is checked.
    QVERIFY(!filterRegime->isEnabled());
    page.findChild<QRadioButton*>(QStringLiteral("RdBtnRabVrIzbor"))->setChecked(true);
    QVERIFY(filterRegime->isEnabled());
    // Regime 1 has no rows in May or June, so the filtered list is empty.
    filterRegime->setCurrentIndex(filterRegime->findData(1));
    QCOMPARE(page.model()->rowCount(), 0);
}

// Loads the summary for company 1 and May, switches between a person without a sheet and one with
// it, checks the grid's marks and colours, and corrects day 3 through the correction dialog, first
// in an open month and then in a locked one.
void TstForm76Windows::summaryAndDayCorrection() {
    QString error;
    // CreateOutcome::Created confirms a new sheet was written. Person 2 has no sheet, as
    // setPerson(2) then shows.
    QCOMPARE(kolv::worktime::createPersonSheets(fixture_, 1, 1, nullptr, &error),
             kolv::worktime::CreateOutcome::Created);
    TF76Summary summary(dm_.get(), messages_.get());
    summary.loadMonth(1, QStringLiteral("202405"));
    summary.setPerson(2);
    QVERIFY(!summary.hasSheet());
    // With no sheet, the correction only reports the missing Form 76 and opens no dialog.
    summary.correctDay(3);
    QCOMPARE(messages_->texts(), QStringList{" Липсва форма 76 ?!"});
    messages_->clear();
    summary.setPerson(1);
    QVERIFY(summary.hasSheet());
    QCOMPARE(summary.value(QStringLiteral("OTRDNI")).toDouble(), 23.0);
    // The day columns show the marks and are coloured: 1 May is a holiday.
    QTableView* grid = summary.findChild<QTableView*>(QStringLiteral("DBGridF76"));
    // column() looks up the model column of field D1. The view's model is then asked for that same
    // column, for the cell, the header and the background.
    const int d1 = summary.model()->column(QStringLiteral("D1"));
    QCOMPARE(grid->model()->index(0, d1).data().toString(), QStringLiteral("8"));
    QCOMPARE(grid->model()->headerData(d1, Qt::Horizontal).toString(), QStringLiteral("1"));
    QCOMPARE(grid->model()->index(0, d1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xC0DCC0));

    // Correct the 3rd to an unauthorised absence: chosen in the list of hand codes, saved.
    QSignalSpy changed(&summary, &TF76Summary::form76Changed);
    // The runner replaces running the dialog modally. It rejects unless the dialog opened on day 3
    // with code 3 and accepts code 15. Otherwise it presses "BitBtnZapis" and returns the result
    // that the press set.
    summary.setDialogRunner([](QDialog* d) {
        auto* k = qobject_cast<TFormKorekcF76*>(d);
        if (!k || k->day() != 3 || k->chosenCode() != 3 || !k->choose(15))
            return int(QDialog::Rejected);
        k->findChild<QPushButton*>(QStringLiteral("BitBtnZapis"))->click();
        return k->result();
    });
    summary.correctDay(3);
    // The saved code reached FORMA76, and SAMOOTL below is read again from the summary after the
    // save.
    QCOMPARE(value("select D3 from FORMA76 where SHIFYR = 1 and GGGGMM = '202405'").toInt(), 15);
    QCOMPARE(summary.value(QStringLiteral("SAMOOTL")).toInt(), 1);
    // One saved correction emits form76Changed exactly once.
    QCOMPARE(changed.count(), 1);
    // Codes that only leave and sick leave write are not offered.
    TFormKorekcF76* k = summary.formKorekc();
    QVERIFY(!k->choose(12));
    QVERIFY(k->choose(21));

    // In a locked month with the person's payroll stored, a corrected day is kept with the warning.
    exec(QStringLiteral("update GODMES set LOCK_UP = 1 where GGGGMM = '202405'"));
    exec(QStringLiteral("insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR) values (1, '202405', 1)"));
    messages_->clear();
    summary.setDialogRunner([](QDialog* d) {
        auto* k = qobject_cast<TFormKorekcF76*>(d);
        if (!k || !k->choose(3))
            return int(QDialog::Rejected);
        k->findChild<QPushButton*>(QStringLiteral("BitBtnZapis"))->click();
        return k->result();
    });
    summary.correctDay(3);
    // The correction back to 3 is still stored; the lock only adds one warning naming the month.
    QCOMPARE(value("select D3 from FORMA76 where SHIFYR = 1 and GGGGMM = '202405'").toInt(), 3);
    QCOMPARE(messages_->texts(Kind::Warn).size(), 1);
    QVERIFY2(messages_->texts(Kind::Warn).constFirst().contains(QStringLiteral("месец 202405 е заключен")),
             qPrintable(messages_->texts().join(u'\n')));
    // Restored here because init does not reset VEDOMOST or GODMES, and later tests use May
    // unlocked.
    exec(QStringLiteral("delete from VEDOMOST"));
    exec(QStringLiteral("update GODMES set LOCK_UP = 0 where GGGGMM = '202405'"));
}

// Drives the Form 76 editor for person 2 (hired 10 May, leaving 20 June). It creates the sheets
// from the schedule, refuses a second creation, resets the days from the termination date on, and
// in Change mode rewrites part of May with regime 0's codes once no leave overlaps.
void TstForm76Windows::editorCreatesResetsAndChanges() {
    TFormAddF76 editor(dm_.get(), messages_.get());
    QSignalSpy changed(&editor, &TFormAddF76::form76Changed);
    // Company 1, person 2; in Create mode the change group below is disabled.
    editor.prepare(TFormAddF76::Mode::Create, 1, 2);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Създаване и корекция на форма 76 !"));
    // The May and June schedule rows generated in init.
    QCOMPARE(editor.scheduleModel()->rowCount(), 2);
    QVERIFY(button(&editor, "BitBtnNulirF76")->isEnabled()); // the person has a termination date
    QVERIFY(!editor.findChild<QWidget*>(QStringLiteral("GrBxPromGrafik"))->isEnabled());
    // The day grids are coloured by May 2024: Saturday the 4th in the weekend colour.
    const QAbstractItemModel* grid = editor.findChild<QTableView*>(QStringLiteral("DBGridGrafik"))->model();
    const int d4 = editor.scheduleModel()->column(QStringLiteral("D4"));
    QCOMPARE(grid->index(0, d4).data(Qt::BackgroundRole).value<QBrush>().color(),
             kolv::worktime::dayBackground(kolv::worktime::DayColour::Weekend));
    QCOMPARE(grid->headerData(d4, Qt::Horizontal).toString(), QStringLiteral("4"));
    // The confirmation gets no queued answer; the two sheets created show it was taken as yes.
    button(&editor, "BitBtnZapisF76")->click();
    QCOMPARE(messages_->texts(Kind::Ask), QStringList{"  Създаване на форма 76 за лицето по график ?!"});
    QCOMPARE(editor.sheetsModel()->rowCount(), 2);
    // Person 2 was hired on 10 May, so the 9th holds 0 and the 10th, the first day of work, the
    // schedule's 3.
    QCOMPARE(value("select D9 || ',' || D10 from FORMA76 where SHIFYR = 2 and GGGGMM = '202405'").toString(),
             QStringLiteral("0,3"));
    messages_->clear();
    // The sheets now exist, so saving again is refused without a question.
    button(&editor, "BitBtnZapisF76")->click();
    QCOMPARE(messages_->texts(), QStringList{" Съществува зареден график за лицето ?!"});

    // Terminated on 20 June: from the 20th on null.
    messages_->clear();
    button(&editor, "BitBtnNulirF76")->click();
    QCOMPARE(messages_->texts(Kind::Ask), QStringList{"  Нулиране на форма 76 за лицето ?!"});
    QVERIFY(value("select D20 from FORMA76 where SHIFYR = 2 and GGGGMM = '202406'").isNull());
    QCOMPARE(value("select D19 from FORMA76 where SHIFYR = 2 and GGGGMM = '202406'").toInt(), 3);
    // Creation and reset each emitted form76Changed once.
    QCOMPARE(changed.count(), 2);

    // Change mode: a leave in the period refuses; without one, regime 0's codes go over the 3rd.
    exec(QStringLiteral(
        "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, NVID_OTP) values (2, '2024-05-14', "
        "'2024-05-15', 1)"));
    // Code 23 on the 13th and the 20th makes it visible which days the change overwrites.
    exec(QStringLiteral("update FORMA76 set D13 = 23, D20 = 23 where SHIFYR = 2 and GGGGMM = '202405'"));
    editor.prepare(TFormAddF76::Mode::Change, 1, 2);
    // In Change mode the create button is off.
    QVERIFY(!button(&editor, "BitBtnZapisF76")->isEnabled());
    messages_->clear();
    // Without a regime and a shift the change stops at this message.
    button(&editor, "BitBtnPromF76")->click();
    QCOMPARE(messages_->texts(), QStringList{" Въведете режим на работа и смяна!"});
    auto* regime = editor.findChild<QComboBox*>(QStringLiteral("DBLkpCmbRabVr"));
    auto* shift = editor.findChild<QComboBox*>(QStringLiteral("DBLkpCmbSmiana"));
    regime->setCurrentIndex(regime->findData(0));
    shift->setCurrentIndex(shift->findData(0));
    editor.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateDo"))->setDate(QDate(2024, 5, 31));
    editor.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateOt"))->setDate(QDate(2024, 5, 13));
    // The 13–31 May period leaves only the May sheet in the list.
    QCOMPARE(editor.sheetsModel()->rowCount(), 1); // narrowed to May
    messages_->clear();
    // The question is asked first; the leave on 14–15 May inside 13–31 May then refuses the
    // change.
    button(&editor, "BitBtnPromF76")->click();
    QCOMPARE(messages_->texts(), (QStringList{"  Промяна на график ?!", " Има отпуск или болничен ?!"}));
    editor.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateOt"))->setDate(QDate(2024, 5, 16));
    // From the 16th the leave is outside. The 13th keeps 23 as it lies before the period, while
    // Monday the 20th gets regime 0's 3.
    button(&editor, "BitBtnPromF76")->click();
    QCOMPARE(value("select D13 || ',' || D20 from FORMA76 where SHIFYR = 2 and GGGGMM = '202405'").toString(),
             QStringLiteral("23,3"));
}

// Creates every May sheet of company 1, shows department 1 on the department sheet, checks the red
// marking against the norm, prints through a captured previewer, and then tries a month without
// sheets.
void TstForm76Windows::departmentSheetAndPrint() {
    kolv::worktime::MonthCreation created;
    QString error;
    QVERIFY(kolv::worktime::createMonthSheets(fixture_, 1, QStringLiteral("202405"), 0, &created, &error));
    TFormF76KorPrint w(dm_.get(), messages_.get());
    QList<kolv::report::PageModel> printed;
    // The previewer collects each page model instead of showing it, so the test can read the
    // printed text.
    w.setPreviewer([&](const kolv::report::PageModel& m) { printed << m; });
    // Company 1 and 15 May; the window works on the month of that date.
    w.prepare(1, QDate(2024, 5, 15));
    QCOMPARE(w.month(), QStringLiteral("202405"));
    auto* ceh = w.findChild<QComboBox*>(QStringLiteral("DBLkpCmbCeh"));
    ceh->setCurrentIndex(ceh->findData(1));
    kolv::worktime::F76RowsModel* m = w.model();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->value(0, QStringLiteral("NUMRED")).toInt(), 1);
    QCOMPARE(m->value(0, QStringLiteral("IMEPREZFAM")).toString(), QStringLiteral("Анна Иванова Пеева"));
    // May 2024 has 23 weekdays, the 1st an official holiday the schedule left as worked: 22
    // working days against the norm's 21, both rows red; with the norm 22 only the person hired
    // on the 10th stays red.
    const int name = m->column(QStringLiteral("IMEPREZFAM"));
    QCOMPARE(m->index(0, name).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    exec(QStringLiteral("update GODMES set NORMVR = 22 where GGGGMM = '202405'"));
    // loadSheet reads the sheet again after the norm change. The model pointer m keeps working, so
    // the same model is refilled.
    w.loadSheet();
    // Анна's 22 days now meet the norm, and an unmarked name has no foreground role at all.
    QVERIFY(!m->index(0, name).data(Qt::ForegroundRole).isValid());
    // Боян, hired on Friday 10 May, has 1 + 15 weekdays = 16 days, still short of 22.
    QCOMPARE(m->index(1, name).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    button(&w, "BitBtnPechatF76")->click();
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().orientation, kolv::report::Orientation::Landscape);
    const QString page = printed.first().pageTexts(0).join(u'\n');
    QVERIFY2(page.contains(QStringLiteral("Анна Иванова Пеева")), qPrintable(page));
    // The total 39 is Анна's 23 worked days plus Боян's 16.
    QVERIFY(page.contains(QStringLiteral("Общо:      Отработени дни:- 39  Платен отпуск: -  0")));
    // No field named by the layout was left without data.
    QVERIFY(printed.first().missingFields.isEmpty());

    // Another month without sheets: nothing to print.
    w.findChild<kolv::ui::DateEdit*>(QStringLiteral("DateF76"))->setDate(QDate(2024, 8, 1));
    // August has no sheets, and the same model is now empty.
    QCOMPARE(m->rowCount(), 0);
    button(&w, "BitBtnPechatF76")->click();
    QCOMPARE(messages_->texts(), QStringList{" Липсват данни за печат ?!"});
    // The refused print reached no previewer; only the earlier page is there.
    QCOMPARE(printed.size(), 1);
}

// Starts the main window, picks company 1 and May through the context chooser, and lists persons
// first by name and then by place, checking which person's sheet the embedded summary shows.
void TstForm76Windows::mainWindowPayrollList() {
    QString error;
    kolv::worktime::MonthCreation created;
    QVERIFY(kolv::worktime::createMonthSheets(fixture_, 1, QStringLiteral("202405"), 0, &created, &error));
    // The window opens the connection itself at its start.
    dm_.reset();
    TDMKolvLs dm;
    TFormKolvetra w(&dm, messages_.get());
    // The working directory is the one holding dbparams.ini, from which startUp opens the
    // connection.
    w.setWorkingDir(dir_.path());
    QVERIFY(w.startUp());
    // The chooser stands in for the month dialog. A failed QVERIFY inside it returns only from the
    // lambda, but the test is still marked failed.
    w.setContextChooser([](TFormGodMesF76* f) {
        QVERIFY(f->findChild<kolv::ui::DateEdit*>(QStringLiteral("DateF76Rekapit"))->isEnabled());
        f->setChosenFirm(1);
        f->setChosenDate(QDate(2024, 5, 17));
    });
    w.findChild<QAction*>(QStringLiteral("ActTrzIme"))->trigger();
    QVERIFY(w.context().reportingMonthMode());
    QCOMPARE(w.context().month.ggggmm, QStringLiteral("202405"));
    // The chosen 17 May becomes the month's first day.
    QCOMPARE(w.context().month.date, QDate(2024, 5, 1));
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("ТРЗ - по име"));
    // Both persons of company 1 are listed under the root.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusPanel4"))->text(),
             QStringLiteral("Форма 76 за работещи по име"));
    // With only the root's children listed and none chosen, the summary has no sheet.
    QVERIFY(!w.f76Summary()->hasSheet());
    // Анна sorts before Боян, so Боян is child 1.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1)); // Боян
    QCOMPARE(w.currentShifyr(), 2);
    QVERIFY(w.f76Summary()->hasSheet());
    // 16 = Friday 10 May plus the 15 weekdays of the three following weeks.
    QCOMPARE(w.f76Summary()->value(QStringLiteral("OTRDNI")).toDouble(), 16.0);

    w.findChild<QAction*>(QStringLiteral("ActTrzMesto"))->trigger();
    // By place, the tree nests department, then unit, then persons.
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Цех А"));
    // Under this view the person's termination date is appended to the name.
    QCOMPARE(tree->topLevelItem(0)->child(0)->child(1)->text(0),
             QStringLiteral("Боян Петров Ганев 20.06.2024"));
    // Switching the view leaves no person chosen, so the summary has no sheet again.
    QVERIFY(!w.f76Summary()->hasSheet());
}

// The test class is declared in this .cpp, so its moc output is included at the end.
QTEST_MAIN(TstForm76Windows)
#include "tst_form76_windows.moc"
