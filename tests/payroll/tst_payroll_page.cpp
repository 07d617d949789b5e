// The main window's payroll of a person on the demo database of June 2009: selecting the person
// computes the page "Ведомост лице ", an input posted through its grid recomputes it, a second
// row of a month is refused with its message and the grid re-read, entering the page recomputes,
// the month-norm message leaves the last pass on screen, a grouping node clears the page.
#include "app/connection.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "core/dates.h"
#include "core/messages.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "payroll/inputs_page.h"
#include "payroll/pass.h"
#include "payroll/payroll_page.h"
#include "tests/support/sql.h"
#include "ui/db_grid.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The slots run in order on one database file made in initTestCase. The window finds that file
// through dbparams.ini; lockedMonthInputWarns opens it directly and then removes what it added.
class TstPayrollPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void amountText_data();
    void amountText();
    void personPayrollOnScreen();
    void lockedMonthInputWarns();

private:
    QTemporaryDir dir_;
    // Chosen once in initTestCase and used by both slots.
    int person_ = 0;
};

// The database is filled through a temporary connection, which is closed and removed before the
// window opens the file on its own.
void TstPayrollPage::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("KOLVBASE.FDB"));
    QString err;
    QVERIFY2(kolv::data::createDatabase(path, &err), qPrintable(err));
    {
        QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("fill")).ok);
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("fill"));
        QVERIFY2(kolv::data::fillDemoDatabase(db, {}, &err), qPrintable(err));
        const QString m = QStringLiteral("200906");
        kolv::worktime::MonthCreation created;
        QVERIFY2(kolv::worktime::generateScheduleInto(db, 0, 0, 0, kolv::monthStart(m), kolv::monthEnd(m),
                                                      nullptr, &err),
                 qPrintable(err));
        QVERIFY2(kolv::worktime::createMonthSheets(db, 1, m, 0, &created, &err), qPrintable(err));
        // A salaried person of full time without inputs in the month.
        QSqlQuery q(db);
        // No NOSTTRUD_CHASA row in any month, and no correction or extra deduction in June. The
        // slot posts exactly these and expects to find only its own rows.
        QVERIFY(q.exec(QStringLiteral(
            "select first 1 p.SHIFYR from PERSONAL p join RABVREME r on r.NUM_RABVR = p.NUM_RABVR "
            "where p.NUMFIRMA = 1 and p.KOD_OSIGUREN = 1 and p.NUMIZ4RABVR = 1 and r.RABVR_CHAS = 8 "
            "and p.NUM_RABVR not in (6, 7, 11) and p.UVO_DATE is null "
            "and exists (select 1 from FORMA76 f where f.SHIFYR = p.SHIFYR and f.GGGGMM = '200906') "
            "and not exists (select 1 from NOSTTRUD_CHASA t where t.SHIFYR = p.SHIFYR) "
            "and not exists (select 1 from KOREKCII t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
            "and not exists (select 1 from DOP_UDR t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
            "order by p.SHIFYR")));
        QVERIFY(q.next());
        person_ = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    // The window is pointed at this directory below and takes the database path from this file,
    // written with CRLF line ends.
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

// An empty value gives an empty string. Amounts have two decimals and groups of three digits split
// by a space, with the sign before the first group.
void TstPayrollPage::amountText_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QVariant() << QString();
    QTest::newRow("zero") << QVariant(0.0) << QStringLiteral("0.00");
    QTest::newRow("thousands") << QVariant(1234567.5) << QStringLiteral("1 234 567.50");
    QTest::newRow("negative") << QVariant(-1050.0) << QStringLiteral("-1 050.00");
    // An amount of three digits has no separator, so the minus sign is never followed by a space.
    QTest::newRow("three digits") << QVariant(-999.99) << QStringLiteral("-999.99");
}

void TstPayrollPage::amountText() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // An invalid QVariant stands for an empty optional.
    const std::optional<double> v = value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
    QCOMPARE(TPayrollPage::amountText(v), text);
}

void TstPayrollPage::personPayrollOnScreen() {
    // Collects every message the window gives, so the slot reads them instead of a dialog waiting
    // for the clerk.
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    TFormKolvetra w(&dm, &messages);
    w.setWorkingDir(dir_.path());
    QVERIFY(w.startUp());
    // The chooser answers the firm-and-month dialog with firm 1 and a date in June 2009. The next
    // check shows this became month 200906.
    w.setContextChooser([](TFormGodMesF76* f) {
        f->setChosenFirm(1);
        f->setChosenDate(QDate(2009, 6, 15));
    });
    // Triggering the action opens the context dialog through the chooser above.
    w.findChild<QAction*>(QStringLiteral("ActTrzIme"))->trigger();
    QCOMPARE(w.context().month.ggggmm, QStringLiteral("200906"));
    auto* nach = w.findChild<QTableWidget*>(QStringLiteral("DBGridVednTemp"));
    auto* udr = w.findChild<QTableWidget*>(QStringLiteral("DBGridVeduTemp"));
    auto* warning = w.findChild<QLabel*>(QStringLiteral("LbNormWarning"));
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("PagCtrKolvetraLS"));
    QVERIFY(nach && udr && warning && tabs);
    auto label = [&](const char* name) { return w.findChild<QLabel*>(QLatin1String(name))->text(); };

    // Selecting the person computes the month's payroll on screen.
    w.selectPerson(person_);
    QVERIFY(w.hasLastPass());
    QCOMPARE(w.lastPassShifyr(), person_);
    const kolv::payroll::PassResult& r = w.lastPass();
    // There is one grid row per accrual line, in the order of the pass.
    QCOMPARE(nach->rowCount(), int(r.accruals.size()));
    QCOMPARE(nach->item(0, 0)->text(), QStringLiteral("1"));
    // Column 1 is the subtype, which is empty for the basic salary because it has none.
    QCOMPARE(nach->item(0, 1)->text(), QString());
    QCOMPARE(nach->item(0, 2)->text(), QStringLiteral("Основна заплата"));
    // The amount is compared through amountText, the function the page itself formats with.
    QCOMPARE(nach->item(0, 3)->text(), TPayrollPage::amountText(w.lastPassInput().salary));
    QCOMPARE(nach->item(0, 4)->text(), QStringLiteral("176.00"));
    QCOMPARE(nach->item(0, 5)->text(), QStringLiteral("часове"));
    QCOMPARE(udr->rowCount(), int(r.deductions.size()));
    QCOMPARE(udr->item(0, 2)->text(), r.deductions.front().udrIme);
    QCOMPARE(label("LbSumFrz"), TPayrollPage::amountText(r.sums.sumFrz));
    QCOMPARE(label("LbSumNach"), TPayrollPage::amountText(r.sumNach()));
    QCOMPARE(label("LbSumaPoluch"), TPayrollPage::amountText(r.sums.sumaPoluch));
    // An empty sum shows as an empty label, not 0.00.
    QCOMPARE(label("LbSumDoo"), QString());
    QVERIFY(warning->isHidden());
    QVERIFY(messages.entries().isEmpty());
    // The payroll buttons stay on the page, enabled in payroll mode of an open month.
    auto* zap = w.findChild<QPushButton*>(QStringLiteral("BitBtnZapVedShifyr"));
    // Tab 4 is the payroll page, and the record button belongs to it.
    QVERIFY(zap && zap->isEnabled() && tabs->widget(4)->isAncestorOf(zap));

    // Night hours posted through their grid: the payroll follows at once.
    // A grid is used on its page, as the clerk sees it.
    auto showPageOf = [&](QWidget* grid) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(grid))
                tabs->setCurrentIndex(i);
    };
    auto* night = w.findChild<DbGridNavigator*>(QStringLiteral("DBNavNostTrud"));
    QVERIFY(night);
    showPageOf(night);
    QSqlTableModel* m = night->model();
    const int hours = m->fieldIndex(QStringLiteral("NOSTTR_CHASA"));
    // insert() opens a new row; the grid fills in the month and the person, as the checks after
    // the post show.
    QVERIFY(night->insert());
    QVERIFY(m->setData(m->index(night->currentRow(), hours), 10));
    QVERIFY(night->post());
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->record(0).value(QStringLiteral("GGGGMM")).toString(), QStringLiteral("200906"));
    QCOMPARE(m->record(0).value(QStringLiteral("SHIFYR")).toInt(), person_);
    // Row 2, code 3, now carries the 10 posted hours: the post alone recomputed the pass.
    QCOMPARE(nach->item(2, 0)->text(), QStringLiteral("3"));
    QCOMPARE(nach->item(2, 4)->text(), QStringLiteral("10.00"));

    // A second row of the month: refused with the message, the grid shows the stored row again.
    QVERIFY(night->insert());
    QVERIFY(m->setData(m->index(night->currentRow(), hours), 2));
    // The refused post returns false and the message is shown once. The model is read again, so
    // the unsaved row of 2 hours is gone.
    QVERIFY(!night->post());
    QCOMPARE(messages.texts(), QStringList{"Вече същесвува запис за този месец. Моля сумирайте часовете !"});
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->record(0).value(QStringLiteral("NOSTTR_CHASA")).toInt(), 10);
    // Cleared so that later checks of messages see only new ones.
    messages.clear();

    // A correction of code 4 on the payroll page.
    auto* kor = w.findChild<DbGridNavigator*>(QStringLiteral("DBNavKorekcii"));
    showPageOf(kor);
    QVERIFY(kor);
    QSqlTableModel* km = kor->model();
    QVERIFY(kor->insert());
    QVERIFY(km->setData(km->index(kor->currentRow(), km->fieldIndex(QStringLiteral("NUM_KOREKC"))), 4));
    QVERIFY(km->setData(km->index(kor->currentRow(), km->fieldIndex(QStringLiteral("KOREKC_LV"))), -50.0));
    QVERIFY(kor->post());
    QCOMPARE(label("LbSumDrRabotod"), QStringLiteral("-50.00"));
    // The label follows the correction, and accrual 16 is the last row.
    QCOMPARE(nach->item(nach->rowCount() - 1, 0)->text(), QStringLiteral("16"));

    // Entering the page computes anew: a deduction stored meanwhile appears.
    QSqlQuery q(dm.db());
    QVERIFY(q.exec(QStringLiteral("insert into DOP_UDR (SHIFYR, GGGGMM, NUM_DOP_UDR, DOP_UDR_LV) "
                                  "values (%1, '200906', 1, 30)")
                       .arg(person_)));
    const int deductions = udr->rowCount();
    // Leaving tab 4 and coming back computes the pass again.
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(4);
    QCOMPARE(udr->rowCount(), deductions + 1);

    // Month norms missing: the message, and the last pass stays on screen.
    QVERIFY(q.exec(QStringLiteral("update GODMES set NORMVR = 0 where GGGGMM = '200906'")));
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(4);
    QCOMPARE(messages.texts(), QStringList{QString::fromUtf8(kolv::payroll::kMsgMonthNorms)});
    QCOMPARE(udr->rowCount(), deductions + 1);
    QVERIFY(w.hasLastPass());
    // Puts the norm back so the month is usable again.
    QVERIFY(q.exec(QStringLiteral("update GODMES set NORMVR = 22 where GGGGMM = '200906'")));

    // A grouping node: no person, no payroll, empty grids.
    w.selectPerson(0);
    QVERIFY(!w.hasLastPass());
    QCOMPARE(nach->rowCount(), 0);
    showPageOf(night);
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(label("LbSumaPoluch"), QString());
}

// An input posted in a locked month is kept; with the person's payroll of the month stored, the
// clerk is warned that it no longer matches. Without a stored payroll nothing is said.
void TstPayrollPage::lockedMonthInputWarns() {
    // A second connection to the file from initTestCase, with no window involved.
    const QString path = dir_.filePath(QStringLiteral("KOLVBASE.FDB"));
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("inputs")).ok);
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("inputs"));
        QSqlQuery q(db);
        // Locks June. Every step below runs on the locked month, and the end of the slot unlocks
        // it.
        QVERIFY(q.exec(QStringLiteral("update GODMES set LOCK_UP = 1 where GGGGMM = '200906'")));
        kolv::ScriptedMessages messages;
        // A DOP_VYZN grid on its own, with its messages collected.
        TInputGrid grid(QStringLiteral("DOP_VYZN"), QStringLiteral("DopVyzn"), QStringLiteral("Доп."),
                        &messages);
        grid.setContext(db, person_, QStringLiteral("200906"));
        DbGridNavigator* nav = grid.navigator();
        // Inserts one row with the given amount. The slot fails with the collected messages if the
        // post is refused; the lock alone does not refuse it.
        const auto post = [&](double amount) {
            QVERIFY(nav->insert());
            QSqlTableModel* m = nav->model();
            QVERIFY(m->setData(m->index(nav->currentRow(), m->fieldIndex(QStringLiteral("DOP_VYZN_LV"))),
                               amount));
            QVERIFY2(nav->post(), qPrintable(messages.texts().join(u'\n')));
        };
        post(10);
        // There is no VEDOMOST row for the person yet, so nothing is said.
        QCOMPARE(messages.texts(), QStringList());
        // A stored payroll row of the month for the person makes the next post warn.
        QVERIFY(
            q.exec(QStringLiteral("insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR) values (1, '200906', %1)")
                       .arg(person_)));
        post(20);
        QCOMPARE(messages.texts(kolv::ScriptedMessages::Kind::Warn).size(), 1);
        QVERIFY2(messages.texts().constFirst().contains(QStringLiteral("месец 200906 е заключен")),
                 qPrintable(messages.texts().join(u'\n')));
        // Both rows were kept despite the lock.
        QCOMPARE(kolv::test::value(db, QStringLiteral("select count(*) from DOP_VYZN where SHIFYR = %1 and "
                                                      "GGGGMM = '200906'")
                                           .arg(person_))
                     .toInt(),
                 2);
        // Removes what this slot added and unlocks the month.
        QVERIFY(q.exec(QStringLiteral("delete from VEDOMOST where SHIFYR = %1").arg(person_)));
        QVERIFY(q.exec(QStringLiteral("delete from DOP_VYZN where SHIFYR = %1").arg(person_)));
        QVERIFY(q.exec(QStringLiteral("update GODMES set LOCK_UP = 0 where GGGGMM = '200906'")));
        // Closed inside the block so that removeDatabase finds no open handle.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inputs"));
}

QTEST_MAIN(TstPayrollPage)
#include "tst_payroll_page.moc"
