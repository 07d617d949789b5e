// Writing, deleting and printing the stored payroll from the main window on the demo database
// of June 2009: the person's write button (twice: one row and one set of detail rows), the
// payslip on screen and printed, the company write of the menu with its question and a person without pension
// category skipped, the deletes with their questions, and a locked month that refuses.
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "app/standard_reports.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/money.h"
#include "data/demo_db.h"
#include "export/report_run.h"
#include "payroll/annual_tax.h"
#include "payroll/payroll_page.h"
#include "payroll/vedomost_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

using Kind = kolv::ScriptedMessages::Kind;

namespace {

const QString kMonth = QStringLiteral("200906");

} // namespace

class TstPayrollWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void personWriteTwiceAndDelete();
    void payslipOnScreen();
    void payslipPrint();
    void companyWriteAndDelete();
    void advanceAndAnnualTax();
    void lockedMonthRefuses();
    void grossFromNet();
    void taxCertificateOffersContractSave();

private:
    int count(const QString& table, int shifyr = 0);
    void exec(const QString& sql);
    QPushButton* button(const char* name) { return w_->findChild<QPushButton*>(QLatin1String(name)); }
    QAction* action(const char* name) { return w_->findChild<QAction*>(QLatin1String(name)); }

    QTemporaryDir dir_;
    int person_ = 0; // a salaried person with another deduction of the month
    int civil_ = 0;  // a person under a civil contract
    kolv::ScriptedMessages messages_;
    std::unique_ptr<TDMKolvLs> dm_;
    std::unique_ptr<TFormKolvetra> w_;
    QList<kolv::report::PageModel> previews_;
};

int TstPayrollWindow::count(const QString& table, int shifyr) {
    const QString sql = QStringLiteral("select count(*) from %1 where GGGGMM = '200906'").arg(table) +
                        (shifyr > 0 ? QStringLiteral(" and SHIFYR = %1").arg(shifyr) : QString());
    const QVariant n = kolv::test::value(dm_->db(), sql);
    return n.isNull() ? -1 : n.toInt();
}

void TstPayrollWindow::exec(const QString& sql) {
    KOLV_VERIFY_EXEC(dm_->db(), sql);
}

void TstPayrollWindow::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    {
        QSqlDatabase db = kolv::test::openCopy(dir_.path(), QStringLiteral("fill"));
        QVERIFY(db.isOpen());
        QString err;
        QVERIFY2(kolv::data::fillDemoDatabase(db, {}, &err), qPrintable(err));
        kolv::worktime::MonthCreation created;
        QVERIFY2(kolv::worktime::generateScheduleInto(db, 0, 0, 0, kolv::monthStart(kMonth),
                                                      kolv::monthEnd(kMonth), nullptr, &err),
                 qPrintable(err));
        QVERIFY2(kolv::worktime::createMonthSheets(db, 1, kMonth, 0, &created, &err), qPrintable(err));
        QSqlQuery q(db);
        QVERIFY(
            q.exec(QStringLiteral(
                "select first 1 p.SHIFYR from PERSONAL p where p.NUMFIRMA = 1 and p.KOD_OSIGUREN = 1 "
                "and p.NUMIZ4RABVR = 1 and p.KAT_PENS > 0 and p.UVO_DATE is null "
                "and exists (select 1 from FORMA76 f where f.SHIFYR = p.SHIFYR and f.GGGGMM = '200906') "
                "and not exists (select 1 from DOP_UDR t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
                "order by p.SHIFYR")) &&
            q.next());
        person_ = q.value(0).toInt();
        QVERIFY(q.exec(QStringLiteral("insert into DOP_UDR (SHIFYR, GGGGMM, NUM_DOP_UDR, DOP_UDR_LV) values "
                                      "(%1, '200906', 1, 30)")
                           .arg(person_)));
        QVERIFY(q.exec(QStringLiteral("select first 1 SHIFYR from PERSONAL where NUMFIRMA = 1 and "
                                      "KOD_OSIGUREN = 14 order by SHIFYR")) &&
                q.next());
        civil_ = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\nDatabase=" + dir_.filePath(QStringLiteral("KOLVBASE.FDB")).toUtf8() +
              "\r\n");
}

// A fresh window on the payroll list of June 2009, by name.
void TstPayrollWindow::init() {
    messages_.clear();
    previews_.clear();
    dm_ = std::make_unique<TDMKolvLs>();
    w_ = std::make_unique<TFormKolvetra>(dm_.get(), &messages_);
    w_->setWorkingDir(dir_.path());
    QVERIFY(w_->startUp());
    w_->setPreviewer([this](const kolv::report::PageModel& m) { previews_ << m; });
    w_->setContextChooser([](TFormGodMesF76* f) {
        f->setChosenFirm(1);
        f->setChosenDate(QDate(2009, 6, 15));
    });
    action("ActTrzIme")->trigger();
    QCOMPARE(w_->context().month.ggggmm, kMonth);
    messages_.clear();
}

void TstPayrollWindow::cleanup() {
    w_.reset();
    dm_.reset();
}

// "Запис ведомост" stores the last pass on screen: the row, the detail rows and the sick-pay
// base row; a second write replaces them. "Изтриване ведомост" asks first and removes all three.
void TstPayrollWindow::personWriteTwiceAndDelete() {
    QPushButton* zap = button("BitBtnZapVedShifyr");
    QPushButton* del = button("BitBtnIztrVedShifyr");
    QVERIFY(zap && del && zap->isEnabled() && del->isEnabled());

    w_->selectPerson(0);
    zap->click();
    QCOMPARE(messages_.texts(), QStringList{" Не е избрано лице ?!"});
    messages_.clear();

    w_->selectPerson(person_);
    QVERIFY(w_->hasLastPass());
    const double net = *w_->lastPass().sums.sumaPoluch;
    for (int i = 0; i < 2; ++i) {
        zap->click();
        QVERIFY2(messages_.entries().isEmpty(), qPrintable(messages_.texts().join(u'\n')));
        QCOMPARE(count(QStringLiteral("VEDOMOST"), person_), 1);
        QCOMPARE(count(QStringLiteral("VEDU_DOPUDR"), person_), 1);
        QCOMPARE(count(QStringLiteral("BOLN_BAZA"), person_), 1);
    }
    QSqlQuery q(dm_->db());
    QVERIFY(q.exec(QStringLiteral("select SUMA_ZAPOL, NUMFIRMA from VEDOMOST where GGGGMM = '200906' and "
                                  "SHIFYR = %1")
                       .arg(person_)) &&
            q.next());
    QCOMPARE(q.value(0).toDouble(), net);
    QCOMPARE(q.value(1).toInt(), 1);
    q.finish();

    const QString ask = QStringLiteral("  Внимание! Ще бъде изтрита ведомостта на лицето за 200906 ?");
    messages_.queueAnswer(false);
    del->click();
    QCOMPARE(messages_.texts(Kind::Ask), QStringList{ask});
    QCOMPARE(count(QStringLiteral("VEDOMOST"), person_), 1);
    messages_.queueAnswer(true);
    del->click();
    QCOMPARE(count(QStringLiteral("VEDOMOST"), person_), 0);
    QCOMPARE(count(QStringLiteral("VEDU_DOPUDR"), person_), 0);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA"), person_), 0);
}

// The payroll page shows the person's stored payslip: empty before the write, the net beside
// "За получаване" once the write has reselected the person, nothing for a grouping node.
void TstPayrollWindow::payslipOnScreen() {
    auto* tabs = w_->findChild<QTabWidget*>(QStringLiteral("PagCtrKolvetraLS"));
    auto* body = w_->findChild<QTableWidget*>(QStringLiteral("DBGrVedNachUdr"));
    auto* rab = w_->findChild<QTableWidget*>(QStringLiteral("DBCtrlGridVedOsigRab"));
    QVERIFY(tabs && body && rab);
    tabs->setCurrentIndex(4);
    w_->selectPerson(person_);
    QCOMPARE(body->rowCount(), 0);
    button("BitBtnZapVedShifyr")->click();
    QVERIFY2(messages_.entries().isEmpty(), qPrintable(messages_.texts().join(u'\n')));
    QString net;
    for (int r = 0; r < body->rowCount(); ++r)
        if (body->item(r, 3)->text() == QStringLiteral("За получаване"))
            net = body->item(r, 4)->text();
    QCOMPARE(net, kolv::payroll::fishAmount(*w_->lastPass().sums.sumaPoluch));
    QVERIFY(rab->rowCount() > 0);

    w_->selectPerson(0);
    QCOMPARE(body->rowCount(), 0);
    QCOMPARE(rab->rowCount(), 0);
    QString err;
    QVERIFY2(kolv::payroll::deletePersonPayroll(dm_->db(), kMonth, person_, &err), qPrintable(err));
}

// "  Фиш" previews the stored payslip of the person (the civil contract's statement for a civil
// contract); without a stored row there is nothing to print. The company's payslips ask first and
// print every stored person, in either case.
void TstPayrollWindow::payslipPrint() {
    QPushButton* fish = button("BitBtnFish");
    QVERIFY(fish && fish->isEnabled());
    w_->selectPerson(0);
    fish->click();
    QCOMPARE(messages_.texts(), QStringList{" Не е избрано лице ?!"});
    messages_.clear();

    w_->selectPerson(person_);
    fish->click();
    QCOMPARE(messages_.texts(), QStringList{QString::fromUtf8(kolv::report::kNoDataMessage)});
    messages_.clear();
    button("BitBtnZapVedShifyr")->click();
    fish->click();
    QCOMPARE(previews_.size(), 1);
    const QStringList t = previews_.first().pageTexts(0);
    QCOMPARE(t.value(1), QStringLiteral("Фиш за Юни 2009"));
    QVERIFY(t.contains(QStringLiteral("Сума за получаване: ") +
                       kolv::payroll::fishAmount(*w_->lastPass().sums.sumaPoluch) + QStringLiteral(" лв.")));

    w_->selectPerson(civil_);
    button("BitBtnZapVedShifyr")->click();
    fish->click();
    QCOMPARE(previews_.size(), 2);
    QVERIFY(previews_.last().pageTexts(0).contains(QStringLiteral("СМЕТКА ЗА ИЗПЛАТЕНИ СУМИ")));

    const QStringList ask{QStringLiteral("  Печат на ведомост за м. Юни 2009 ?!")};
    messages_.queueAnswer(false);
    button("BitBtnFishoveFirma")->click();
    QCOMPARE(messages_.texts(), ask);
    QCOMPARE(previews_.size(), 3);
    messages_.clear();
    messages_.queueAnswer(true);
    button("BitBtnFishoveFirma")->click();
    QCOMPARE(messages_.texts(), ask);
    QCOMPARE(previews_.size(), 4);
    QCOMPARE(previews_.last().pageTexts(0).count(QStringLiteral("Фиш за м. Юни 2009")), 2);
    int n = 0;
    QString err;
    QVERIFY2(kolv::payroll::deleteCompanyPayroll(dm_->db(), 1, kMonth, &n, &err), qPrintable(err));
}

// The menu's company write asks first, runs over the tree's persons with the progress bar and
// the tree hidden, and skips a person without pension category; the company delete asks and
// removes the month's rows.
void TstPayrollWindow::companyWriteAndDelete() {
    auto* tree = w_->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    auto* bar = w_->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
    QVERIFY(tree && bar);
    QList<int> persons;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (const int s = (*it)->data(0, Qt::UserRole).toInt(); s > 0)
            persons << s;
    QVERIFY(persons.size() > 10 && persons.contains(person_));
    QSqlQuery q(dm_->db());
    QVERIFY(q.exec(QStringLiteral("select KAT_PENS from PERSONAL where SHIFYR = %1").arg(person_)) &&
            q.next());
    const int katPens = q.value(0).toInt();
    q.finish();
    exec(QStringLiteral("update PERSONAL set KAT_PENS = 0 where SHIFYR = %1").arg(person_));

    messages_.queueAnswer(false);
    action("N18")->trigger();
    QCOMPARE(messages_.texts(Kind::Ask), QStringList{"  Запис на ведомост за м. Юни 2009 ?!"});
    QCOMPARE(count(QStringLiteral("VEDOMOST")), 0);

    int maxSeen = 0;
    bool shownWhileRunning = true;
    connect(bar, &QProgressBar::valueChanged, this, [&](int v) {
        if (v > 0)
            shownWhileRunning = shownWhileRunning && !bar->isHidden() && tree->isHidden();
        maxSeen = std::max(maxSeen, v);
    });
    messages_.queueAnswer(true);
    action("N18")->trigger();
    exec(QStringLiteral("update PERSONAL set KAT_PENS = %1 where SHIFYR = %2").arg(katPens).arg(person_));
    QCOMPARE(maxSeen, int(persons.size()));
    QVERIFY(shownWhileRunning);
    QVERIFY(bar->isHidden() && !tree->isHidden());
    // Then what the run did: the persons stored and the one skipped, with the reason.
    const QString summary = messages_.texts(Kind::Inform).value(messages_.texts(Kind::Inform).size() - 1);
    QVERIFY2(summary.contains(QStringLiteral("Записани лица: %1").arg(persons.size() - 1)),
             qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("Пропуснати лица: 1\n    %1 ").arg(person_)),
             qPrintable(summary));
    QVERIFY(summary.contains(QStringLiteral("липсва кат.пенсиониране или категория персонал")));
    QCOMPARE(count(QStringLiteral("VEDOMOST")), int(persons.size()) - 1);
    QCOMPARE(count(QStringLiteral("VEDOMOST"), person_), 0);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA")), int(persons.size()) - 1);

    messages_.clear();
    messages_.queueAnswers({false, true});
    action("ActIztrVed")->trigger();
    QCOMPARE(count(QStringLiteral("VEDOMOST")), int(persons.size()) - 1);
    action("ActIztrVed")->trigger();
    QCOMPARE(count(QStringLiteral("BOLN_BAZA")), 0);
    QCOMPARE(messages_.texts(Kind::Ask),
             QStringList(2, QStringLiteral("  Внимание! Ще бъде изтрита ведомостта за 200906 ?")));
    QCOMPARE(count(QStringLiteral("VEDOMOST")), 0);
}

// A month locked behind the window's back: the write is refused with its message and nothing is
// stored; loading the month again disables the buttons and the menu.
// The advance of the menu asks first and stores the month's advances; the annual tax asks for the
// year, stores the results (none for the civil contract), then offers the payroll write; the
// person's page takes a hand edit only when edited; the reset asks twice and removes the results.
void TstPayrollWindow::advanceAndAnnualTax() {
    messages_.queueAnswer(false);
    action("ActZapVedAvans")->trigger();
    QCOMPARE(messages_.texts(Kind::Ask), QStringList{"  Запис на ведомост за аванс м. Юни 2009 ?!"});
    QCOMPARE(count(QStringLiteral("VEDOMOST_AVANS")), 0);
    messages_.queueAnswer(true);
    action("ActZapVedAvans")->trigger();
    QVERIFY(count(QStringLiteral("VEDOMOST_AVANS")) > 0);
    QVERIFY(!w_->findChild<QProgressBar*>()->isVisible());
    messages_.clear();

    exec(QStringLiteral("update GODMES set GOD_DAN_DANE = 1 where GGGGMM = '200906'"));
    messages_.queueAnswers({true, false});
    action("N26IzchGodDanyk")->trigger();
    QCOMPARE(messages_.texts(Kind::Ask), (QStringList{"  Изчисление на годишен данък за 2009 ?!",
                                                      "  Запис на ведомост за м. Юни 2009 ?!"}));
    QVERIFY(count(QStringLiteral("VEDOMOST_GOD_DANYK"), person_) == 1);
    QCOMPARE(count(QStringLiteral("VEDOMOST_GOD_DANYK"), civil_), 0);
    messages_.clear();

    auto* tabs = w_->findChild<QTabWidget*>(QStringLiteral("PagCtrKolvetraLS"));
    tabs->setCurrentIndex(6);
    w_->selectPerson(person_);
    auto* korekcia = w_->findChild<QLineEdit*>(QStringLiteral("DBEditGodDanykKorekcia"));
    QVERIFY(korekcia && korekcia->isEnabled());
    button("BitBtnGodDan")->click(); // nothing edited: nothing happens
    QVERIFY(messages_.entries().isEmpty());
    korekcia->selectAll();
    QTest::keyClicks(korekcia, QStringLiteral("-12.5"));
    button("BitBtnGodDan")->click();
    QCOMPARE(messages_.texts(), QStringList{kolv::payroll::handEditDoneText()});
    QCOMPARE(kolv::test::value(dm_->db(), QStringLiteral("select GOD_DANYK_KOREKCIA from VEDOMOST_GOD_DANYK "
                                                         "where SHIFYR = %1")
                                              .arg(person_))
                 .toDouble(),
             -12.5);
    QCOMPARE(w_->findChild<QLabel*>(QStringLiteral("LbDanykKorekVyzst"))->text(), QStringLiteral("12.50"));
    messages_.clear();

    messages_.queueAnswers({true, false});
    action("N35")->trigger();
    QCOMPARE(messages_.texts(Kind::Ask),
             (QStringList{"  Внимание! Ще бъде нулиран изчисления годишен данък за 2009 ?!",
                          "  Внимание! Ще бъде изтрита ведомостта за 200906 ?"}));
    QCOMPARE(count(QStringLiteral("VEDOMOST_GOD_DANYK")), 0);
    exec(QStringLiteral("update GODMES set GOD_DAN_DANE = 0 where GGGGMM = '200906'"));
    exec(QStringLiteral("delete from VEDOMOST_AVANS"));
}

void TstPayrollWindow::lockedMonthRefuses() {
    w_->selectPerson(person_);
    exec(QStringLiteral("update GODMES set LOCK_UP = 1 where GGGGMM = '200906'"));
    button("BitBtnZapVedShifyr")->click();
    QCOMPARE(messages_.texts(), QStringList{kolv::payroll::lockedMonthText(kMonth)});
    QCOMPARE(count(QStringLiteral("VEDOMOST"), person_), 0);
    w_->loadWorkingMonth();
    QVERIFY(!button("BitBtnZapVedShifyr")->isEnabled());
    QVERIFY(!button("BitBtnIztrVedShifyr")->isEnabled());
    QVERIFY(!w_->findChild<QMenu*>(QStringLiteral("MenuFormVed"))->isEnabled());
    exec(QStringLiteral("update GODMES set LOCK_UP = 0 where GGGGMM = '200906'"));
}

// "Да" shows the net salary, the button and the net to be paid. "Изчисли" searches the salary
// down from the first trial (at most ten steps of 0.01), puts it and the net into the contract
// and reloads the person: the contract's question decides whether they are stored; the pass on
// screen runs with the salary found either way.
void TstPayrollWindow::grossFromNet() {
    auto* netna = w_->findChild<QLineEdit*>(QStringLiteral("EdZaplataNetna"));
    auto* shown = w_->findChild<QLabel*>(QStringLiteral("LbSumaPoluchNetna"));
    QPushButton* calc = button("BitBtnIz4NetnaOsnZapl");
    QVERIFY(netna && shown && calc && calc->isHidden() && netna->isHidden());
    w_->findChild<QRadioButton*>(QStringLiteral("RdBtnIz4NetnaDa"))->setChecked(true);
    QVERIFY(!calc->isHidden() && !netna->isHidden() && !shown->isHidden());

    w_->selectPerson(person_);
    const kolv::payroll::PassPerson p = w_->lastPassInput().person;
    double first = 782.0 / 0.7839;
    if (p.prVrDane == 1)
        first /= p.klas / 100 + 1;
    auto stored = [this](const char* column) {
        QSqlQuery q(dm_->db());
        q.exec(QStringLiteral("select %1 from PERSONAL where SHIFYR = %2")
                   .arg(QLatin1String(column))
                   .arg(person_));
        return q.next() ? q.value(0).toDouble() : -1.0;
    };
    const double before = stored("ZAPLATA");

    for (const bool save : {false, true}) {
        messages_.clear();
        netna->setText(QStringLiteral("782.00"));
        messages_.queueAnswer(save);
        calc->click();
        QCOMPARE(messages_.texts(), QStringList{"    Корекция на запис в трудов договор ?"});
        const double x = w_->lastPassInput().salary;
        QVERIFY2(x <= first + 1e-9 && x >= first - 0.1 - 1e-9, qPrintable(QString::number(x, 'g', 17)));
        QCOMPARE(shown->text(), TPayrollPage::amountText(w_->lastPass().sums.sumaPoluch));
        QCOMPARE(stored("ZAPLATA"), save ? kolv::roundMoney(x) : before);
        QCOMPARE(stored("ZAPLATA_NETNA") == 782.0, save);
    }
}

// The tax certificates read the contract row: a pending edit is offered for storing first, No
// prints all the same and leaves the stored row as it was, Yes stores it.
void TstPayrollWindow::taxCertificateOffersContractSave() {
    w_->selectPerson(person_);
    auto* fam = w_->findChild<QLineEdit*>(QStringLiteral("DBEditFAM"));
    auto* year = w_->findChild<QLineEdit*>(QStringLiteral("EditGodSlBel"));
    QVERIFY(fam && year);
    year->setText(QStringLiteral("2009"));
    const QString before =
        kolv::test::value(dm_->db(),
                          QStringLiteral("select FAM from PERSONAL where SHIFYR = %1").arg(person_))
            .toString();
    for (const bool save : {false, true}) {
        messages_.clear();
        fam->setText(QStringLiteral("Стоянова"));
        emit fam->textEdited(fam->text()); // as the clerk's typing marks the row edited
        messages_.queueAnswer(save);
        button("BitBtnSlBelDanykDohod")->click();
        QCOMPARE(messages_.texts(Kind::Ask), QStringList{"    Корекция на запис в трудов договор ?"});
        QCOMPARE(kolv::test::value(dm_->db(),
                                   QStringLiteral("select FAM from PERSONAL where SHIFYR = %1").arg(person_))
                     .toString(),
                 save ? QStringLiteral("Стоянова") : before);
    }
}

QTEST_MAIN(TstPayrollWindow)
#include "tst_payroll_window.moc"
