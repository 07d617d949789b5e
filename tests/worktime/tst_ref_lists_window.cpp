// The reference lists window: the menu entries refuse an empty tree and open the list's panel;
// a list never loaded shows today and no rows, a choice loads it, "Всички" and "По избор" switch
// the list of choice, the rows and dates stay from one opening to the next; the year fields take
// digits only and an empty one leaves the list; " > Excel" writes the rows as loaded.
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "app/standard_reports.h"
#include "core/messages.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "tests/support/xlsx_read.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "ui/export_action.h"
#include "worktime/form_spr_ls.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using kolv::worktime::RefList;

// Window tests that share one fixture database. QtTest runs initTestCase before the other slots,
// so every test opens the copy prepared in dir_, and each test builds its own data module and
// window.
class TstRefListsWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuEntries();
    void leaveTaken();
    void yearFields();
    void excel();

private:
    // Holds the copied database and dbparams.ini for the whole run. The directory is removed with
    // the test object, after the last slot.
    QTemporaryDir dir_;
};

void TstRefListsWindow::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    {
        // The named connection is opened in its own block so that db is destroyed before
        // removeDatabase below; Qt warns when a connection is removed while a handle to it still
        // lives.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        QVERIFY(db.open());
        // The numbers the tests check come from these rows. Person 1 has leave of 5 days (kind 1)
        // and 2 days (kind 3), and person 2 has 3 days (kind 3), so March 2024 gives 3 rows and 10
        // days, and kind 3 alone gives 2 rows and 5 days. Leftover leave is 4 days for 2022 and 6
        // for 2023, 10 in all. Only person 1 has an EGN, and person 2 alone is in department 2.
        for (const char* sql : {
                 "insert into FIRMI (NUMFIRMA, IMEFIRMA) values (1, 'Първа')",
                 "insert into FIRMI (NUMFIRMA, IMEFIRMA) values (2, 'Втора')",
                 "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 1, 'Цех')",
                 "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 2, 'Склад')",
                 "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, EGN, NUM_CEH, NUM_ZVENO, DOG_DATESKL) "
                 "values "
                 "(1, 1, 'Антон', 'Антонов', '0141010101', 1, 0, '2020-01-15')",
                 "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUM_CEH, NUM_ZVENO, DOG_DATESKL) values "
                 "(1, 2, 'Вера', 'Василева', 2, 0, '2020-01-15')",
                 "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
                 "(1, '2024-03-04', '2024-03-08', 5, 1)",
                 "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
                 "(1, '2024-03-18', '2024-03-19', 2, 3)",
                 "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
                 "(2, '2024-03-11', '2024-03-13', 3, 3)",
                 "insert into OTP_STARI (SHIFYR, GOD, DNI) values (1, 2022, 4)",
                 "insert into OTP_STARI (SHIFYR, GOD, DNI) values (2, 2023, 6)",
             })
            KOLV_VERIFY_EXEC(db, QString::fromUtf8(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    // Writes the ini in the directory later handed to setWorkingDir and openConnection; only the
    // section header is written.
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\n");
}

// Each of the six actions is first triggered with nothing chosen and must show the missing-data
// message without opening the window. After a company is chosen through ActRabotestiIme, each one
// must open the reference window on its own page.
void TstRefListsWindow::menuEntries() {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    TFormKolvetra w(&dm, &messages);
    w.setWorkingDir(dir_.path());
    QVERIFY(w.startUp());
    QStringList opened;
    // Replaces the modal run of the window. It records the title with the current page index, or
    // an empty string for any other dialog, and returns at once so the test never blocks.
    w.setDialogRunner([&](QDialog* d) {
        auto* f = qobject_cast<TFormSprLS*>(d);
        opened << (f ? f->windowTitle() + u' ' + QString::number(f->PnlSpr->currentIndex()) : QString());
        return 0;
    });
    // The order matters: the expected titles below follow it, and so do page indices 0 to 5.
    const char* const actions[] = {"ActDogNazn",    "ActDogSrok",    "ActDogNap",
                                   "ActDogPrenazn", "ActOtpPolzvan", "ActOtpNeizp"};
    for (const char* a : actions)
        w.findChild<QAction*>(QString::fromLatin1(a))->trigger();
    QCOMPARE(messages.texts(), QStringList(6, QStringLiteral(" Липсват данни за извеждане ?!")));
    QVERIFY(opened.isEmpty());

    messages.clear();
    // Answers the company choice with "Първа", found by its shown text, so the context holds the
    // company that owns both persons.
    w.setContextChooser([](TFormGodMesF76* f) {
        auto* firms = f->findChild<QComboBox*>(QStringLiteral("DBLkpCmbFirma"));
        firms->setCurrentIndex(firms->findText(QStringLiteral("Първа")));
    });
    w.findChild<QAction*>(QStringLiteral("ActRabotestiIme"))->trigger();
    for (const char* a : actions)
        w.findChild<QAction*>(QString::fromLatin1(a))->trigger();
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    QCOMPARE(opened, (QStringList{
                         QStringLiteral("Справка за назначени по зададен период ! 0"),
                         QStringLiteral("Срочни договори по зададен период ! 1"),
                         QStringLiteral("Справка за напуснали по зададен период ! 2"),
                         QStringLiteral("Справка за преназначени по зададен период ! 3"),
                         QStringLiteral("Справка за ползвани отпуски по зададен период ! 4"),
                         QStringLiteral("Справка за неизползван отпуск от предишни години ! 5"),
                     }));
}

// Leave-used list of company 1, traced with the fixture's three March 2024 leave records through
// the dates, the kind filter, a switch to another list and a switch of company.
void TstRefListsWindow::leaveTaken() {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormSprLS w(&dm, &messages);
    w.prepare(RefList::LeaveUsed, 1);
    const TFormSprLS::Page& p = w.page(RefList::LeaveUsed);
    // First opening: today in both dates and no rows until a date or a choice is made.
    QCOMPARE(p.dateFrom->date(), QDate::currentDate());
    QCOMPARE(p.dateTo->date(), QDate::currentDate());
    QCOMPARE(p.model->rowCount(), 0);
    QVERIFY(!p.codes->isEnabled());

    // With only the end date set, the range runs from today back to 31 March 2024, so no row
    // matches.
    p.dateTo->setDate(QDate(2024, 3, 31));
    QCOMPARE(p.model->rowCount(), 0); // from today to March 2024: nothing
    // Now 1 to 31 March holds all three records: 5 + 2 + 3 = 10 days.
    p.dateFrom->setDate(QDate(2024, 3, 1));
    QCOMPARE(p.model->rowCount(), 3);
    QCOMPARE(p.rowsCount->text(), QStringLiteral("3"));
    QCOMPARE(p.days->text(), QStringLiteral("10"));
    // By place of work, name, first day.
    QCOMPARE(p.model->index(0, 4).data().toDate(), QDate(2024, 3, 4));
    // Person 2 works in department 2 and so comes last; person 1's earlier record, 4 March, comes
    // first.
    QCOMPARE(p.model->index(2, 1).data().toString(), QStringLiteral("Вера Василева"));

    // Choosing "По избор" only enables the kind list; the rows change only when a kind is
    // activated.
    p.chosen->click();
    QVERIFY(p.codes->isEnabled());
    QCOMPARE(p.model->rowCount(), 3); // no kind chosen yet: the list stays
    const int kind3 = p.codes->findData(3);
    p.codes->setCurrentIndex(kind3);
    // setCurrentIndex does not emit activated, so the user's choice is completed by emitting it by
    // hand. Kind 3 keeps 2 + 3 = 5 days.
    emit p.codes->activated(kind3);
    QCOMPARE(p.model->rowCount(), 2);
    QCOMPARE(p.days->text(), QStringLiteral("5"));
    QCOMPARE(w.rows(RefList::LeaveUsed).rows.size(), 2);

    // Another list opened for the first time shows today; the leave list keeps its dates and rows.
    w.prepare(RefList::Hired, 1);
    QCOMPARE(w.PnlSpr->currentIndex(), int(RefList::Hired));
    QCOMPARE(w.page(RefList::Hired).dateFrom->date(), QDate::currentDate());
    // Reopening the leave list must not reset it: the dates, rows and chosen kind stay as they
    // were left.
    w.prepare(RefList::LeaveUsed, 1);
    QCOMPARE(p.dateFrom->date(), QDate(2024, 3, 1));
    QCOMPARE(p.model->rowCount(), 2);
    QCOMPARE(p.codes->currentData().toInt(), 3);
    p.all->click();
    QVERIFY(!p.codes->isEnabled());
    QCOMPARE(p.model->rowCount(), 3);
    // Rows of one company are not shown for another.
    w.prepare(RefList::LeaveUsed, 2);
    QCOMPARE(p.model->rowCount(), 0);
    QVERIFY(messages.texts().isEmpty());
}

// Leftover-leave list, driven by its year fields and the department range.
void TstRefListsWindow::yearFields() {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormSprLS w(&dm, &messages);
    w.prepare(RefList::LeaveLeft, 1);
    const TFormSprLS::Page& p = w.page(RefList::LeaveLeft);
    // Typed keys other than digits are dropped, so "2a0-2 1" becomes "2021".
    QTest::keyClicks(p.yearFrom, QStringLiteral("2a0-2 1"));
    QCOMPARE(p.yearFrom->text(), QStringLiteral("2021"));
    // Loading runs on editingFinished, emitted by hand because the typed keys alone do not finish
    // editing.
    emit p.yearFrom->editingFinished();
    QCOMPARE(p.model->rowCount(), 0); // "До" empty: nothing loaded
    QTest::keyClicks(p.yearTo, QStringLiteral("2023"));
    emit p.yearTo->editingFinished();
    // 2021 to 2023 takes both leftover rows: 4 + 6 = 10 days.
    QCOMPARE(p.model->rowCount(), 2);
    QCOMPARE(p.days->text(), QStringLiteral("10"));
    p.yearTo->clear();
    emit p.yearTo->editingFinished();
    QCOMPARE(p.model->rowCount(), 2); // an empty year leaves the list as it was

    // Departments by choice: both lists enabled, the list loaded with the two chosen.
    p.yearTo->setText(QStringLiteral("2023"));
    p.chosen->click();
    QVERIFY(p.cehFrom->isEnabled() && p.cehTo->isEnabled());
    // Both ends of the department range are set to department 2, each with its activated signal,
    // which leaves only person 2.
    for (QComboBox* c : {p.cehFrom, p.cehTo}) {
        const int i = c->findData(2);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    QCOMPARE(p.model->rowCount(), 1);
    QCOMPARE(p.model->index(0, 0).data().toInt(), 2);
    QCOMPARE(p.rowsCount->text(), QStringLiteral("1"));
    p.all->click();
    QVERIFY(!p.cehFrom->isEnabled() && !p.cehTo->isEnabled());
    QCOMPARE(p.model->rowCount(), 2);
}

// The spreadsheet export refuses an empty list and writes nothing; once the list is loaded it
// writes the header and one line per row.
void TstRefListsWindow::excel() {
    QTemporaryDir out;
    kolv::ScriptedMessages messages(false); // "Отваряне на файла ?": no
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormSprLS w(&dm, &messages);
    QString proposed;
    const QString file = out.filePath(QStringLiteral("list.xlsx"));
    // The chooser records the proposed path and returns a fixed file. It is cleared after the
    // export because the lambda holds references to locals of this test.
    kolv::ui::setSpreadsheetFileChooser([&](QWidget*, const QString& path) {
        proposed = path;
        return file;
    });
    w.prepare(RefList::Hired, 1);
    const TFormSprLS::Page& p = w.page(RefList::Hired);
    p.excel->click();
    QVERIFY(messages.shown(QStringLiteral(" Липсват данни за извеждане ?!")));
    QVERIFY(!QFile::exists(file));
    p.dateFrom->setDate(QDate(2020, 1, 1));
    p.dateTo->setDate(QDate(2020, 1, 31));
    QCOMPARE(p.model->rowCount(), 2);
    p.excel->click();
    kolv::ui::setSpreadsheetFileChooser({});
    QVERIFY(QFileInfo(proposed).fileName().startsWith(QStringLiteral("Договори - назначени ")));
    const kolv::test::XlsxSheet s = kolv::test::readXlsx(file);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(s.row(1).mid(0, 5), (QStringList{"Ш-р", "Име презиме фамилия", "ЕГН", "Цех", "Звено"}));
    // A header line plus the two persons hired in January 2020.
    QCOMPARE(s.rowCount, 3);
    // The EGN arrives as text with its leading zero.
    QCOMPARE(s.cell(2, 2).value, QStringLiteral("0141010101"));
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TstRefListsWindow)
#include "tst_ref_lists_window.moc"
