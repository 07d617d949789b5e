// The rates page of the nomenclature window and the window "Осигуровки - %": adding and changing
// a period, the refusal of a period without dates, Enter in a box saving, and the main window
// re-reading the rates row with the working month.
#include "app/form_kolvetra.h"
#include "app/form_nomenkl.h"
#include "core/messages.h"
#include "payroll/form_osig_proc_add_upd.h"
#include "payroll/frame_osig_proc.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/dm_kolv_ls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each private slot runs as one Qt test, with init before and cleanup after it; initTestCase runs
// once before all of them. The temporary directory outlives every slot, while the data module and
// the message recorder are rebuilt for each one, so every slot starts from the same two pension
// periods and a fresh recorder of shown texts.
class TstFormOsigProc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addPeriodWithEnter();
    void missingDateRefused_data();
    void missingDateRefused();
    void changePeriodFromPage();
    void pageRefusals();
    void mainWindowReadsRatesOfWorkingDate();

private:
    // Reads one value through kolv::test::value on the connection of dm_, so it can only be used
    // between init and cleanup.
    QVariant value(const QString& sql);
    // Finds a box by object name; Qt's findChild returns nullptr when no child has that name.
    QLineEdit* box(QWidget* w, const char* name) const {
        return w->findChild<QLineEdit*>(QLatin1String(name));
    }

    // Holds the database copy and dbparams.ini for the whole run, so every slot's init can open
    // the same file.
    QTemporaryDir dir_;
    // Opened anew in init from dir_ and dropped in cleanup.
    std::unique_ptr<TDMKolvLs> dm_;
    // Rebuilt in init so that texts shown in one slot never reach the next slot's checks.
    std::unique_ptr<kolv::ScriptedMessages> messages_;
};

// Copies the template database into the temporary directory and writes the ini beside it. init
// passes this directory to openConnection, so the ini must exist before the first slot runs.
void TstFormOsigProc::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The Database key under [IBConnection] names the copied file. The lines end in CRLF and the
    // path is written as UTF-8.
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

// Every slot starts from the same two periods of fund 1: 01.01.2009 to 14.06.2009 with R_III60 10,
// and 15.06.2009 to 31.12.2030 with R_III60 11 and L_II59 5.8. The slots rely on these values: the
// row counts of 2, the boundary between the 14th and the 15th of June, and the rates 10, 11 and
// 5.8.
void TstFormOsigProc::init() {
    dm_ = std::make_unique<TDMKolvLs>();
    QVERIFY(dm_->openConnection(dir_.path()).ok);
    messages_ = std::make_unique<kolv::ScriptedMessages>();
    // Pensions: a new period from 15.06.2009.
    QSqlQuery q(dm_->db());
    // All slots share one database file, so rows that an earlier slot inserted would otherwise
    // remain. Deleting everything also leaves every fund other than 1 without periods.
    QVERIFY(q.exec(QStringLiteral("delete from FOND_PROCENTI")));
    QVERIFY(q.exec(QStringLiteral("insert into FOND_PROCENTI (NFOND, DATAOT, DATADO, R_III60) "
                                  "values (1, '2009-01-01', '2009-06-14', 10)")));
    QVERIFY(q.exec(QStringLiteral("insert into FOND_PROCENTI (NFOND, DATAOT, DATADO, R_III60, L_II59) "
                                  "values (1, '2009-06-15', '2030-12-31', 11, 5.8)")));
}

// Drops the recorder and the data module so that the next init opens a fresh connection.
void TstFormOsigProc::cleanup() {
    messages_.reset();
    dm_.reset();
}

QVariant TstFormOsigProc::value(const QString& sql) {
    return kolv::test::value(dm_->db(), sql);
}

// Adds a period for fund 4, which init left without periods. It checks the dark-green add caption,
// the prefilled end date, and that Enter in a rate box saves and accepts with no message shown.
void TstFormOsigProc::addPeriodWithEnter() {
    TFormOsigProcAddUpd w(dm_.get(), messages_.get());
    QCOMPARE(w.windowTitle(), QStringLiteral("Осигуровки - %"));
    w.prepare(TFormOsigProcAddUpd::Add, 4, QStringLiteral("Здравно осигуряване"));
    w.show();
    auto* caption = w.findChild<QLabel*>(QStringLiteral("LbCaption"));
    QCOMPARE(caption->text(), QStringLiteral("Добавяне на нови  %  към - Здравно осигуряване"));
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
    QCOMPARE(box(&w, "DBEditDataDo")->text(), QStringLiteral("31.12.2030"));

    // Only one rate, with a decimal comma; a zero is no rate. Enter in the rate's box saves.
    box(&w, "DBEditDataOt")->setText(QStringLiteral("01.07.2009"));
    // A zero must be stored as NULL rather than 0, as the coalesce check below proves.
    box(&w, "DBEditR_III60")->setText(QStringLiteral("0"));
    QLineEdit* rate = box(&w, "DBEditL_III60");
    // The decimal comma has to read as 3.2.
    rate->setText(QStringLiteral("3,2"));
    QTest::keyClick(rate, Qt::Key_Return);
    // On failure, the recorded texts are printed, which shows what stopped the save.
    QVERIFY2(messages_->texts().isEmpty(), qPrintable(messages_->texts().join(u'\n')));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.isVisible());
    // This is the key of the inserted row; a positive value means the save reached the table.
    const int autonum = w.storedAutonum();
    QVERIFY(autonum > 0);
    QCOMPARE(value(QStringLiteral("select count(*) from FOND_PROCENTI where NFOND = 4")).toInt(), 1);
    QCOMPARE(
        value(QStringLiteral("select L_III60 from FOND_PROCENTI where AUTONUM = %1").arg(autonum)).toDouble(),
        3.2);
    // The coalesce yields -1 only when R_III60 and the six other rate columns are all NULL, so
    // neither the typed zero nor an untouched box was stored as a number.
    QCOMPARE(
        value(QStringLiteral("select coalesce(R_III60, R_II60, L_II60, R_III59, R_II59, L_III59, L_II59, -1) "
                             "from FOND_PROCENTI where AUTONUM = %1")
                  .arg(autonum))
            .toDouble(),
        -1.0);

    // Opening again keeps nothing of the last time.
    w.prepare(TFormOsigProcAddUpd::Add, 4, QStringLiteral("Здравно осигуряване"));
    // Preparing add mode again empties the boxes and resets storedAutonum to 0, so nothing of the
    // saved period remains.
    QVERIFY(box(&w, "DBEditDataOt")->text().isEmpty());
    QVERIFY(box(&w, "DBEditL_III60")->text().isEmpty());
    QCOMPARE(w.storedAutonum(), 0);
}

// There are three ways a period can be incomplete: an empty from date saved with the Запис button,
// an empty to date saved with Enter, and 31.02.2010, which is no date, saved with Enter. All three
// expect the same single message.
void TstFormOsigProc::missingDateRefused_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("no from date, Запис") << ""
                                         << "31.12.2030" << false;
    QTest::newRow("no to date, Enter") << "01.01.2010"
                                       << "" << true;
    QTest::newRow("not a date, Enter") << "31.02.2010"
                                       << "31.12.2030" << true;
}

void TstFormOsigProc::missingDateRefused() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, byEnter);
    TFormOsigProcAddUpd w(dm_.get(), messages_.get());
    w.prepare(TFormOsigProcAddUpd::Add, 1, QStringLiteral("Пенсии"));
    w.show();
    box(&w, "DBEditDataOt")->setText(from);
    box(&w, "DBEditDataDo")->setText(to);
    // A rate is filled in so that only the dates can cause the refusal.
    box(&w, "DBEditR_III59")->setText(QStringLiteral("7.2"));
    if (byEnter)
        QTest::keyClick(box(&w, "DBEditR_III59"), Qt::Key_Return);
    else
        w.findChild<QPushButton*>(QStringLiteral("BitBtnZapis"))->click();
    // Shown once, nothing stored, the window stays open.
    QCOMPARE(messages_->texts(), QStringList{"Задължитело задаване на период от дата - до дата !"});
    QVERIFY(w.isVisible());
    // The table still holds only the 2 rows from init.
    QCOMPARE(value(QStringLiteral("select count(*) from FOND_PROCENTI")).toInt(), 2);
    // "Изход" closes without storing.
    w.findChild<QPushButton*>(QStringLiteral("BitBtnIzhod"))->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(value(QStringLiteral("select count(*) from FOND_PROCENTI")).toInt(), 2);
}

// The page shows the working date in LbKymData, one row per fund with its rates at that date, and
// the periods of the current fund.
void TstFormOsigProc::changePeriodFromPage() {
    TFormNomenkl nomenkl(dm_.get(), messages_.get());
    QSignalSpy ratesChanged(&nomenkl, &TFormNomenkl::ratesChanged);
    nomenkl.setWorkingDate(QDate(2009, 6, 15));
    TFrameOsigProc* page = nomenkl.frameOsigProc();
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("LbKymData"))->text(),
             QStringLiteral("Към: 15.06.2009"));
    QCOMPARE(page->funds().size(), 14);
    // The rate is 11 and not 10, because 15.06.2009 is the first day of the second period.
    QCOMPARE(page->funds().at(0).rates[0], std::optional<double>(11.0));
    // The first fund is current, its periods shown and positioned on the last one.
    QCOMPARE(page->currentFund(), 1);
    QCOMPARE(page->history().size(), 2);
    // Row 1 of the two periods is the last one, starting 15.06.2009.
    QCOMPARE(page->currentPeriodRow(), 1);

    int runs = 0;
    // The page calls this runner with the prepared window instead of showing it, and takes the
    // returned code as the window's result; runs counts the calls.
    page->setWindowRunner([&](TFormOsigProcAddUpd* w) {
        ++runs;
        auto* caption = w->findChild<QLabel*>(QStringLiteral("LbCaption"));
        // On failure, QCOMPARE ends with a bare return, which cannot compile inside a runner that
        // returns int. The inner void lambda takes that return, so the runner still goes on to
        // save after a failed check.
        [&] {
            QCOMPARE(w->mode(), TFormOsigProcAddUpd::Change);
            QCOMPARE(caption->text(), QStringLiteral("Промяна на  %  към - Пенсии"));
            QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(Qt::darkRed));
            QCOMPARE(box(w, "DBEditDataOt")->text(), QStringLiteral("15.06.2009"));
            // The stored 11 shows without decimals, 5.8 shows as is, and a NULL rate shows as an
            // empty box.
            QCOMPARE(box(w, "DBEditR_III60")->text(), QStringLiteral("11"));
            QCOMPARE(box(w, "DBEditL_II59")->text(), QStringLiteral("5.8"));
            QVERIFY(box(w, "DBEditR_II60")->text().isEmpty());
        }();
        box(w, "DBEditR_III60")->setText(QStringLiteral("12.5"));
        w->findChild<QPushButton*>(QStringLiteral("BitBtnZapis"))->click();
        return w->result();
    });
    page->findChild<QPushButton*>(QStringLiteral("BitBtnPromProc"))->click();
    QCOMPARE(runs, 1);
    QVERIFY2(messages_->texts().isEmpty(), qPrintable(messages_->texts().join(u'\n')));
    // The same period changed, the list of the date and the periods re-read, the main window told.
    QCOMPARE(value(QStringLiteral("select count(*) from FOND_PROCENTI")).toInt(), 2);
    QCOMPARE(page->funds().at(0).rates[0], std::optional<double>(12.5));
    QCOMPARE(page->history().last().rates[0], std::optional<double>(12.5));
    // The untouched L_II59 keeps its 5.8 after the change of R_III60.
    QCOMPARE(page->history().last().rates[7], std::optional<double>(5.8));
    QCOMPARE(page->currentFund(), 1);
    // One save emits ratesChanged exactly once.
    QCOMPARE(ratesChanged.size(), 1);

    // "Нови %" opens the window in add mode for the current fund; "Изход" stores nothing.
    page->setCurrentFundRow(3);
    QCOMPARE(page->currentFund(), 4);
    QVERIFY(page->history().isEmpty());
    page->setWindowRunner([&](TFormOsigProcAddUpd* w) {
        ++runs;
        [&] { QCOMPARE(w->mode(), TFormOsigProcAddUpd::Add); }();
        w->findChild<QPushButton*>(QStringLiteral("BitBtnIzhod"))->click();
        return w->result();
    });
    // With a fund chosen, "Нови %" opens the window even though the history is empty. The rejected
    // window neither emits ratesChanged nor adds a row.
    page->findChild<QPushButton*>(QStringLiteral("BitBtnNoviProc"))->click();
    QCOMPARE(runs, 2);
    QCOMPARE(ratesChanged.size(), 1);
    QCOMPARE(value(QStringLiteral("select count(*) from FOND_PROCENTI")).toInt(), 2);
}

// Both refusals must show their message without calling the runner, so runs stays 0.
void TstFormOsigProc::pageRefusals() {
    int runs = 0;
    // The comma operator counts the call and then returns Rejected.
    auto runner = [&](TFormOsigProcAddUpd*) { return ++runs, int(QDialog::Rejected); };

    // A fund without periods: nothing to change.
    TFrameOsigProc page(dm_.get(), messages_.get());
    page.setWindowRunner(runner);
    page.setDate(QDate(2009, 6, 15));
    // Row 1 is a fund without periods, as the empty history confirms.
    page.setCurrentFundRow(1);
    QVERIFY(page.history().isEmpty());
    page.findChild<QPushButton*>(QStringLiteral("BitBtnPromProc"))->click();
    QCOMPARE(messages_->texts(), QStringList{"Липсват данни за корекция !"});

    // Nothing read yet: no history open, nothing to add to.
    messages_->clear();
    // This page never got a date or a fund, so "Нови %" is refused here, while the page with a
    // fund chosen opened the window with no periods at all.
    TFrameOsigProc empty(dm_.get(), messages_.get());
    empty.setWindowRunner(runner);
    empty.findChild<QPushButton*>(QStringLiteral("BitBtnNoviProc"))->click();
    QCOMPARE(messages_->texts(), QStringList{"Липсват данни !"});
    QCOMPARE(runs, 0);
}

// The main window reads the rates row for the working month's day. The 14th falls in the first
// period (rate 10) and the 15th in the second (rate 11), and the nomenclature page takes the same
// date.
void TstFormOsigProc::mainWindowReadsRatesOfWorkingDate() {
    TFormKolvetra w(dm_.get(), messages_.get());
    w.context().mode = kolv::app::ContextMode::Payroll;
    w.context().numFirma = 1;
    // A boundary inside the month: the day chosen decides the rates.
    for (const auto& [day, rate] : {std::pair{14, 10.0}, std::pair{15, 11.0}}) {
        // The two passes differ only in the day, so fromDate must keep the day for the checks to
        // differ.
        w.context().month = kolv::WorkingMonth::fromDate(QDate(2009, 6, day));
        w.loadWorkingMonth();
        QCOMPARE(w.ratesRow().values.value(QStringLiteral("FPENSR_III60")), rate);
        QCOMPARE(w.formNomenkl()->frameOsigProc()->date(), QDate(2009, 6, day));
    }
    // After the loop the date is 15.06.2009, so the row holds the second period's L_II59 under
    // FPENSL_II59.
    QCOMPARE(w.ratesRow().values.value(QStringLiteral("FPENSL_II59")), 5.8);

    // A period stored in the nomenclature window is in the row at once.
    TFrameOsigProc* page = w.formNomenkl()->frameOsigProc();
    // Saves by calling save() directly rather than through the button, then reports the window's
    // result.
    page->setWindowRunner([&](TFormOsigProcAddUpd* f) {
        box(f, "DBEditR_III60")->setText(QStringLiteral("13"));
        f->save();
        return f->result();
    });
    // Calls the click handler directly; it changes the current period of fund 1, the one holding
    // 15.06.2009.
    page->BitBtnPromProcClick();
    // There is no loadWorkingMonth in between, yet the row already holds the new 13.
    QCOMPARE(w.ratesRow().values.value(QStringLiteral("FPENSR_III60")), 13.0);
    QVERIFY2(messages_->texts().isEmpty(), qPrintable(messages_->texts().join(u'\n')));
}

QTEST_MAIN(TstFormOsigProc)
#include "tst_form_osig_proc.moc"
