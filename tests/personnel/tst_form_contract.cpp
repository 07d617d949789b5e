// The contract on the main window, offscreen: the new-contract dialog, editing with the save
// question (on another person, before printing, on closing), the computed fields and screen
// states, the certificate year, the compensations of the termination page, and the delete guard.
#include "app/connection.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "app/standard_reports.h"
#include "core/messages.h"
#include "personnel/contract_pages.h"
#include "personnel/contract_store.h"
#include "personnel/form_add_dog.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/db_grid.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/leave.h"
#include "worktime/leave_sick_page.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Connection used only by initTestCase to fill the copied template; it is removed once the rows
// are in.
const QString kFill = QStringLiteral("tst_form_contract_fill");
// Company name inserted by initTestCase and picked by name in the context chooser set in init.
const QString kFirm = QStringLiteral("Делта Кадри ООД");
// The save question with its leading spaces; the tests compare it exactly.
const QString kQuestion = QStringLiteral("    Корекция на запис в трудов договор ?");

using kolv::test::execPositional;

// Walks every item of the tree, nested ones included, and returns the first whose UserRole in
// column 0 equals the person code, or null. deleteGuard uses the null result to see that a person
// has left the tree.
QTreeWidgetItem* findNode(QTreeWidget* tree, int shifyr) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == shifyr)
            return *it;
    return nullptr;
}

// Key presses carrying TEXT (QTest::keyClicks takes Latin-1 only).
void keyText(QWidget* w, const QString& text) {
    // Each character goes as its own key event carrying its text, which the line edit inserts as
    // if typed.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into a field as the clerk does, then leaves it.
void type(QLineEdit* e, const QString& text) {
    // Select all then Backspace empties the field first, so passing an empty text clears it.
    // editingFinished is emitted by hand because no focus change ever leaves the field.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    keyText(e, text);
    emit e->editingFinished();
}

} // namespace

// init and cleanup make a new window for each slot, but the database in tmp_ lasts the whole run
// and QTest runs the slots in declaration order. Person 9 from newContract is deleted in
// deleteGuard, and the edits of editQuestionPrintAndSave stay, so the slots cannot be reordered.
class TstFormContract : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newContract();
    void editQuestionPrintAndSave();
    void certificateYear();
    void terminationCompensations();
    void deleteGuard();

private:
    // Returns the first column of the first row through the window's connection. It gives a null
    // QVariant when the query fails or finds no row, so an isNull check cannot tell a null column
    // from a failed query.
    QVariant dbValue(const QString& sql);
    QTemporaryDir tmp_;
    // Records each message text and answers questions from a queue, falling back to the default
    // answer set in init.
    kolv::ScriptedMessages messages_;
    TDMKolvLs* dm_ = nullptr;
    TFormKolvetra* w_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    // Page texts handed to the previewer, collected instead of shown.
    QStringList printed_;
};

void TstFormContract::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(tmp_.isValid());
    // The ini holds only its section header; init later sets the window's working directory to
    // this directory.
    QFile ini(tmp_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\n");
    ini.close();
    QVERIFY(!kolv::test::copyTemplate(tmp_.path()).isEmpty());
    {
        const kolv::app::OpenResult r =
            kolv::app::openDatabaseArgument(tmp_.filePath(QStringLiteral("KOLVBASE.FDB")), kFill);
        QVERIFY2(r.ok, qPrintable(r.message));
        QSqlQuery q(QSqlDatabase::database(kFill));
        // Adds one company with KLAS_PROCENT 0.6 and a boss name, then persons 7 and 8, both with
        // contract 3 dated 15.01.2020 and salary 900.
        QVERIFY(execPositional(
            q,
            QStringLiteral(
                "insert into FIRMI (IMEFIRMA, KLAS_PROCENT, BOSS_IME, BOSS_FAM) values (?, 0.6, ?, ?)"),
            {kFirm, QStringLiteral("Стоян"), QStringLiteral("Петков")}));
        QVERIFY(execPositional(q, QStringLiteral("select NUMFIRMA from FIRMI where IMEFIRMA = ?"), {kFirm}));
        QVERIFY(q.next());
        const int firm = q.value(0).toInt();
        // The select is finished before q is reused for the inserts.
        q.finish();
        const QDateTime start(QDate(2020, 1, 15), QTime(0, 0));
        // The names are UTF-8 char literals, converted with fromUtf8 before binding.
        for (const auto& [shifyr, ime, fam] :
             {std::tuple{7, "Мария", "Колева"}, std::tuple{8, "Иван", "Иванов"}})
            QVERIFY(execPositional(
                q,
                QStringLiteral("insert into PERSONAL (SHIFYR, NUMFIRMA, NUM_CEH, NUM_ZVENO, IME, PREZ, FAM, "
                               "DOG_NUM, DOG_DATE, DOG_DATESKL, LK_DATE, ZAPLATA, KOD_OSIGUREN, KOD_KT) "
                               "values (?, ?, 0, 0, ?, 'Петров', ?, 3, ?, ?, ?, 900, 1, 1)"),
                {shifyr, firm, QString::fromUtf8(ime), QString::fromUtf8(fam), start, start, start}));
        // Mария has a Form 76 row: she cannot be deleted.
        QVERIFY(
            execPositional(q, QStringLiteral("insert into FORMA76 (SHIFYR, GGGGMM) values (7, '202001')")));
    }
    // Called after the scope has ended, so q and every handle on the connection are already gone.
    QSqlDatabase::removeDatabase(kFill);
}

void TstFormContract::init() {
    messages_.clear();
    // Any question with no queued answer gets Yes.
    messages_.setDefaultAnswer(true);
    dm_ = new TDMKolvLs;
    w_ = new TFormKolvetra(dm_, &messages_);
    // Set before startUp, pointing the window at tmp_, where initTestCase left the ini and the
    // database copy.
    w_->setWorkingDir(tmp_.path());
    QVERIFY(w_->startUp());
    // The chooser picks the test company by its name in the company and month form it is given.
    w_->setContextChooser([](TFormGodMesF76* f) {
        auto* firms = f->findChild<QComboBox*>(QStringLiteral("DBLkpCmbFirma"));
        firms->setCurrentIndex(firms->findText(kFirm));
    });
    printed_.clear();
    w_->setPreviewer([this](const kolv::report::PageModel& m) {
        for (int i = 0; i < m.pages.size(); ++i)
            printed_ += m.pageTexts(i);
    });
    tree_ = w_->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
}

void TstFormContract::cleanup() {
    // The window is deleted before the data module it was given.
    delete w_;
    delete dm_;
    w_ = nullptr;
    dm_ = nullptr;
}

QVariant TstFormContract::dbValue(const QString& sql) {
    QSqlQuery q(dm_->db());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// The first click, with no company loaded yet, must only show that message. After the action is
// triggered, the same button opens the dialog.
void TstFormContract::newContract() {
    auto* add = w_->findChild<QPushButton*>(QStringLiteral("BitBtnDogAdd"));
    add->click();
    QCOMPARE(messages_.texts(), QStringList{QStringLiteral(" Заредете данни за фирма ?!")});
    messages_.clear();
    w_->findChild<QAction*>(QStringLiteral("ActNovoNaznIme"))->trigger();

    int runs = 0;
    QStringList shown; // caption and the two proposals
    int rowsAfterNo = -1;
    // Runs in place of the dialog's own run. It fills the names, answers No to the first save and
    // Yes to the second, and returns the dialog's result.
    w_->setDialogRunner([&](QDialog* d) -> int {
        ++runs;
        d->show();
        shown << d->windowTitle() << d->findChild<QLabel*>(QStringLiteral("LbNewShifyr"))->text()
              << d->findChild<QLabel*>(QStringLiteral("LbNewNumDog"))->text();
        keyText(d->findChild<QLineEdit*>(QStringLiteral("EditIme")), QStringLiteral("Петър"));
        keyText(d->findChild<QLineEdit*>(QStringLiteral("EditPrez")), QStringLiteral("Иванов"));
        keyText(d->findChild<QLineEdit*>(QStringLiteral("EditFam")), QStringLiteral("Колев"));
        // No keeps the dialog open and writes nothing; then Enter in a name saves.
        messages_.queueAnswers({false, true});
        d->findChild<QPushButton*>(QStringLiteral("BitBtnZapis"))->click();
        // If No had accepted the dialog, the count stays -1 and the compare with 2 fails.
        // Otherwise the two persons from initTestCase must still be the only rows.
        rowsAfterNo = d->result() == QDialog::Accepted
                          ? -1
                          : dbValue(QStringLiteral("select count(*) from PERSONAL")).toInt();
        QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("EditFam")), Qt::Key_Return);
        return d->result();
    });
    add->click();
    QCOMPARE(runs, 1);
    // Code 9 follows the highest code, 8. Number 1 is expected because the company's only
    // contracts are dated 2020, and a year with no contracts starts at 1.
    QCOMPARE(shown,
             (QStringList{QStringLiteral("Нов трудов договор !"), QStringLiteral("9"), QStringLiteral("1")}));
    QCOMPARE(rowsAfterNo, 2);
    // Both save attempts ask the same question, answered once No and once Yes.
    QCOMPARE(messages_.texts(), (QStringList{QStringLiteral("  Запис на нов договор ?!"),
                                             QStringLiteral("  Запис на нов договор ?!")}));
    QCOMPARE(w_->currentShifyr(), 9);
    QCOMPARE(tree_->currentItem()->text(0), QStringLiteral("Петър Иванов Колев"));
    QCOMPARE(w_->findChild<QLineEdit*>(QStringLiteral("DBEditFAM"))->text(), QStringLiteral("Колев"));
    // The new person gets the EGN placeholder, today as signing date and KAT_PENS 3, the same
    // defaults the store test checks.
    QCOMPARE(w_->findChild<QLineEdit*>(QStringLiteral("DBEditEGN"))->text(), QStringLiteral("6000000000"));
    QCOMPARE(w_->findChild<QLineEdit*>(QStringLiteral("DBEditDOG_DATESKL"))->text(),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(dbValue(QStringLiteral("select KAT_PENS from PERSONAL where SHIFYR = 9")).toInt(), 3);
}

void TstFormContract::editQuestionPrintAndSave() {
    w_->findChild<QAction*>(QStringLiteral("ActRabotestiIme"))->trigger();
    tree_->setCurrentItem(findNode(tree_, 8));
    QCOMPARE(w_->currentShifyr(), 8);
    // Computed on reading: service since 15.01.2020 and the bonus of its full years.
    QVERIFY(w_->findChild<QLabel*>(QStringLiteral("LbStagObst"))->text().contains(QStringLiteral(" г  ")));
    // Person 8 was inserted with KOD_KT 1; for that row the notice field is expected to read one
    // month.
    QCOMPARE(w_->findChild<QLineEdit*>(QStringLiteral("EditPredizvestie"))->text(),
             QStringLiteral("1 месец"));

    type(w_->findChild<QLineEdit*>(QStringLiteral("DBEditZAPLATA")), QStringLiteral("1234.567"));
    type(w_->findChild<QLineEdit*>(QStringLiteral("DBEditLK_DATE")), QString());
    type(w_->findChild<QLineEdit*>(QStringLiteral("DBEditSTAG_Y")), QStringLiteral("40"));
    // Forty years typed into STAG_Y moves the service label into the forties at once, before any
    // save.
    QVERIFY(w_->findChild<QLabel*>(QStringLiteral("LbStagObst"))->text().startsWith(QStringLiteral("4")));
    // The kind of insured decides which controls are open.
    auto* kind = w_->findChild<QComboBox*>(QStringLiteral("DBLkpCmbKOD_OSIGUREN"));
    auto* ozm = w_->findChild<QComboBox*>(QStringLiteral("DBLkpCmbOZM_DANE"));
    QVERIFY(!ozm->isEnabled());
    kind->setCurrentIndex(kind->findData(12));
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so it is
    // emitted by hand to reach the window's handler.
    emit kind->activated(kind->currentIndex());
    QVERIFY(ozm->isEnabled());
    // None of these edits asks a question; the question first appears below, at printing.
    QVERIFY(messages_.texts().isEmpty());

    // Printing: No prints the unsaved row and leaves the database as it was.
    messages_.queueAnswer(false);
    w_->findChild<QPushButton*>(QStringLiteral("BitBtnPrTrDog"))->click();
    QCOMPARE(messages_.texts(), QStringList{kQuestion});
    // The unsaved salary is printed as typed, 1234.567, while the column still holds 900.
    QVERIFY(printed_.contains(QStringLiteral("1234.567 лв."))); // the unsaved salary, beside its line
    QVERIFY(printed_.contains(QStringLiteral("Иван  Петров  Иванов")));
    QCOMPARE(dbValue(QStringLiteral("select ZAPLATA from PERSONAL where SHIFYR = 8")).toDouble(), 900.0);

    // Selecting another person asks again; Yes saves: salary rounded, the cleared date null.
    messages_.clear();
    // Moving to person 7 asks once. The default Yes saves person 8 with the salary rounded to
    // 1234.57, LK_DATE null and KOD_OSIGUREN 12.
    tree_->setCurrentItem(findNode(tree_, 7));
    QCOMPARE(messages_.texts(), QStringList{kQuestion});
    QCOMPARE(w_->currentShifyr(), 7);
    QCOMPARE(dbValue(QStringLiteral("select ZAPLATA from PERSONAL where SHIFYR = 8")).toDouble(), 1234.57);
    QVERIFY(dbValue(QStringLiteral("select LK_DATE from PERSONAL where SHIFYR = 8")).isNull());
    QCOMPARE(dbValue(QStringLiteral("select KOD_OSIGUREN from PERSONAL where SHIFYR = 8")).toInt(), 12);

    // A refused name is said at once and not saved; closing the window asks about the edit.
    messages_.clear();
    // The name with a comma gives one error at once. On closing, the question gets Yes, yet FAM
    // keeps Колева, so the refused value never reaches the row.
    type(w_->findChild<QLineEdit*>(QStringLiteral("DBEditFAM")), QStringLiteral("Колева, Петрова"));
    QCOMPARE(messages_.texts(kolv::ScriptedMessages::Kind::Error).size(), 1);
    messages_.queueAnswer(true);
    w_->close();
    QVERIFY(messages_.shown(kQuestion));
    QCOMPARE(dbValue(QStringLiteral("select FAM from PERSONAL where SHIFYR = 7")).toString(),
             QStringLiteral("Колева"));
}

void TstFormContract::certificateYear() {
    const int thisYear = QDate::currentDate().year();
    w_->findChild<QAction*>(QStringLiteral("ActRabotestiIme"))->trigger();
    auto* year = w_->findChild<QLineEdit*>(QStringLiteral("EditGodSlBel"));
    // The year field starts at the current year.
    QCOMPARE(year->text(), QString::number(thisYear)); // the working month's year
    tree_->setCurrentItem(findNode(tree_, 8));
    // Reads GodSlBel from the contract pages' computed values, fresh on each call.
    auto godSlBel = [this] { return w_->contractPages()->computed().value(QStringLiteral("GodSlBel")); };
    QCOMPARE(godSlBel().toInt(), thisYear);

    // Digits only; the computed field follows the typed year, which is no edit of the contract.
    type(year, QStringLiteral("20x19"));
    QCOMPARE(year->text(), QStringLiteral("2019"));
    QCOMPARE(godSlBel().toInt(), 2019);
    // Changing persons asks nothing and keeps 2019.
    tree_->setCurrentItem(findNode(tree_, 7));
    QVERIFY(messages_.texts().isEmpty());
    QCOMPARE(godSlBel().toInt(), 2019);
    type(year, QString());
    // An empty year field gives a null GodSlBel.
    QVERIFY(godSlBel().isNull());
}

void TstFormContract::terminationCompensations() {
    w_->findChild<QAction*>(QStringLiteral("ActRabotestiIme"))->trigger();
    // The group sits on the termination page, no longer on the leave page.
    auto* uvo = w_->findChild<QWidget*>(QStringLiteral("PnlUvo"));
    // The compensations grid must be found under the termination page and nowhere on the leave
    // page.
    auto* grid = uvo->findChild<DbGridNavigator*>(QStringLiteral("DBGridObezst"));
    QVERIFY(grid);
    QVERIFY(!w_->leaveSickPage()->findChild<QWidget*>(QStringLiteral("DBGridObezst")));
    auto click = [uvo](const char* name) {
        uvo->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    };
    // Without a person the page and its buttons are closed.
    QVERIFY(!uvo->findChild<QPushButton*>(QStringLiteral("BitBtnObezstAdd"))->isEnabled());
    tree_->setCurrentItem(findNode(tree_, 8));
    // With person 8 chosen but no rows yet, edit and delete each only answer with a message.
    click("BitBtnObezstRed");
    click("BitBtnObezstDel");
    QCOMPARE(messages_.texts(), (QStringList{QStringLiteral(" Изберете добавяне !"),
                                             QStringLiteral(" Липсват записи за изтриване !")}));
    messages_.clear();

    // Each run of the editor sets the kind and the number of salaries and saves.
    QStringList captions;
    int kind = 0;
    QString salaries;
    w_->setDialogRunner([&](QDialog* d) {
        // The result is set to Rejected first, so the runner returns Accepted only if the save
        // button accepts the dialog.
        d->setResult(QDialog::Rejected);
        captions << d->findChild<QLabel*>(QStringLiteral("LbCaption"))->text();
        auto* kinds = d->findChild<QComboBox*>(QStringLiteral("DBLkpCmbVidObezst"));
        kinds->setCurrentIndex(kinds->findData(kind));
        d->findChild<QLineEdit*>(QStringLiteral("DBEditZaplBr"))->setText(salaries);
        d->findChild<QPushButton*>(QStringLiteral("BitBtnZapis"))->click();
        return d->result();
    });
    // Three columns are joined into one string so that a single compare covers them. dbValue takes
    // the first row, which is enough while person 8 has only one row.
    const QString rowSql = QStringLiteral("select VID_OBEZST || '/' || OBEZ_ZAPL_BR || '/' || GGGGMM from "
                                          "OBEZST_OTP_ZAPL where SHIFYR = 8");
    kind = 4;
    salaries = QStringLiteral("2");
    click("BitBtnObezstAdd");
    QCOMPARE(dbValue(rowSql).toString(),
             QStringLiteral("4/2/") + QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    QCOMPARE(grid->model()->rowCount(), 1);
    // The kind is shown by its name.
    const int column = grid->model()->fieldIndex(QStringLiteral("VID_OBEZST"));
    auto* names = qobject_cast<QStyledItemDelegate*>(grid->view()->itemDelegateForColumn(column));
    // The kind column's delegate turns the stored 4 into a text containing its name.
    QVERIFY(names && names->displayText(4, QLocale()).contains(QStringLiteral("Безработица")));

    // The termination order prints it.
    w_->findChild<QPushButton*>(QStringLiteral("BitBtnPrUvo"))->click();
    QVERIFY(printed_.join(u'\n').contains(QStringLiteral("Безработица чл.222 ал.1")));

    salaries = QStringLiteral("3");
    click("BitBtnObezstRed");
    QVERIFY(dbValue(rowSql).toString().startsWith(QStringLiteral("4/3/")));
    QCOMPARE(captions, (QStringList{QStringLiteral("Ново обезщетение !"),
                                    QStringLiteral("Корекция на обезщетение !")}));

    // No keeps the row and Yes removes it. Both clicks ask the same question, and afterwards the
    // whole table is empty.
    messages_.queueAnswers({false, true});
    click("BitBtnObezstDel");
    QCOMPARE(grid->model()->rowCount(), 1);
    click("BitBtnObezstDel");
    QCOMPARE(messages_.texts(), QStringList(2, kolv::worktime::compensationDeleteQuestion()));
    QCOMPARE(dbValue(QStringLiteral("select count(*) from OBEZST_OTP_ZAPL")).toInt(), 0);
    QCOMPARE(grid->model()->rowCount(), 0);
}

void TstFormContract::deleteGuard() {
    w_->findChild<QAction*>(QStringLiteral("ActRabotestiIme"))->trigger();
    auto* del = w_->findChild<QPushButton*>(QStringLiteral("BitBtnDogDel"));
    // With no person chosen the delete only shows a message. Person 7 and its FORMA76 row are then
    // refused and stay in the tree. Person 9, made in newContract, is kept on No and deleted on
    // the second click.
    del->click();
    QCOMPARE(messages_.texts(), QStringList{QStringLiteral(" Не е избрано лице ?!")});
    messages_.clear();
    tree_->setCurrentItem(findNode(tree_, 7));
    del->click();
    QCOMPARE(messages_.texts(), QStringList{kolv::personnel::deleteRefusedMessage()});
    QVERIFY(findNode(tree_, 7));
    messages_.clear();
    tree_->setCurrentItem(findNode(tree_, 9));
    // Only one answer is queued, so the second click falls back to the default Yes set in init.
    messages_.queueAnswer(false);
    del->click();
    QCOMPARE(messages_.texts(), QStringList{QStringLiteral("  Изтриване на лице ?!")});
    QVERIFY(findNode(tree_, 9));
    del->click();
    QVERIFY(!findNode(tree_, 9));
    // After the delete no person is current, which shows as code 0.
    QCOMPARE(w_->currentShifyr(), 0);
    QCOMPARE(dbValue(QStringLiteral("select count(*) from PERSONAL where SHIFYR = 9")).toInt(), 0);
}

QTEST_MAIN(TstFormContract)
#include "tst_form_contract.moc"
