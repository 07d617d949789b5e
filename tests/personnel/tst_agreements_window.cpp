// Agreements and notifications on the main window, offscreen: an agreement prepared, printed,
// recorded with its notification and undone; the notification buttons' refusals; the
// notifications window with its counts, the file into a chosen folder (nothing on cancel) and
// the cover letter.
#include "app/connection.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "app/standard_reports.h"
#include "core/messages.h"
#include "personnel/agreement.h"
#include "personnel/agreement_page.h"
#include "personnel/agreements_module.h"
#include "personnel/form_uvedomlenie_noi.h"
#include "personnel/notification.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/date_edit.h"
#include "ui/db_grid.h"
#include "ui/dm_kolv_ls.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Connection used only while initTestCase fills the database.
const QString kFill = QStringLiteral("tst_agreements_window_fill");
// The context chooser picks this company by its text in the firms combo box.
const QString kFirm = QStringLiteral("Епсилон ООД");

// Walks every item of the tree and returns the first one whose column-0 user data equals the
// shifyr, or null if none does.
QTreeWidgetItem* findNode(QTreeWidget* tree, int shifyr) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == shifyr)
            return *it;
    return nullptr;
}

} // namespace

class TstAgreementsWindow : public QObject {
    Q_OBJECT
private slots:
    // Writes a dbparams.ini with an empty [IBConnection] section and copies the template database
    // into the working folder. It then adds one company and person 7 with salary 900, KOD_KT 1 and
    // contract dates in 2020.
    void initTestCase() {
        kolv::app::installReportSources();
        QVERIFY(tmp_.isValid());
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
            QVERIFY(kolv::test::execPositional(
                q,
                QStringLiteral(
                    "insert into FIRMI (IMEFIRMA, BULSTAT, KLAS_PROCENT) values (?, '121212121', 0.6)"),
                {kFirm}));
            QVERIFY(kolv::test::execPositional(
                q,
                QStringLiteral(
                    "insert into PERSONAL (SHIFYR, NUMFIRMA, NUM_CEH, NUM_ZVENO, IME, PREZ, FAM, EGN, "
                    "DOG_NUM, DOG_DATE, DOG_DATESKL, V_SILA_DATE, ZAPLATA, NUMIZ4RABVR, KOD_KT) "
                    "values (7, (select NUMFIRMA from FIRMI where IMEFIRMA = ?), 0, 0, 'Мария', "
                    "'Петрова', 'Колева', '8001011234', 3, ?, ?, ?, 900, 1, 1)"),
                {kFirm, QDate(2020, 1, 15), QDate(2020, 1, 15), QDate(2020, 1, 16)}));
        }
        // Removed after the scope closes, so the query and database handles inside it are gone
        // first.
        QSqlDatabase::removeDatabase(kFill);
    }

    // Runs before each test: a new data module and main window, the company chosen by name
    // whenever the context form asks, and each printed page's text collected into printed_. Person
    // 7 is then selected on the employees tree to reach the agreement page.
    void init() {
        messages_.clear();
        // Every question is answered yes unless a test queues other answers.
        messages_.setDefaultAnswer(true);
        dm_ = new TDMKolvLs;
        w_ = new TFormKolvetra(dm_, &messages_);
        w_->setWorkingDir(tmp_.path());
        QVERIFY(w_->startUp());
        w_->setContextChooser([](TFormGodMesF76* f) {
            auto* firms = f->findChild<QComboBox*>(QStringLiteral("DBLkpCmbFirma"));
            firms->setCurrentIndex(firms->findText(kFirm));
        });
        printed_.clear();
        w_->setPreviewer([this](const kolv::report::PageModel& m) {
            for (int i = 0; i < m.pages.size(); ++i)
                printed_ += m.pageTexts(i);
        });
        w_->findChild<QAction*>(QStringLiteral("ActRabotestiIme"))->trigger();
        auto* tree = w_->findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        tree->setCurrentItem(findNode(tree, 7));
        QCOMPARE(w_->currentShifyr(), 7);
        page_ = w_->findChild<TAgreementPage*>();
        QVERIFY(page_);
        // Start-up messages are dropped so each test sees only its own.
        messages_.clear();
    }

    // The window is deleted before the data module it was given.
    void cleanup() {
        delete w_;
        delete dm_;
        w_ = nullptr;
        dm_ = nullptr;
    }

    // Checks the refusal with nothing prepared, then prepares, prints and records an agreement
    // with its notification. It then undoes the agreement with the restore button.
    void agreementRecordedAndUndone() {
        page_->BitBtnArhiv->click(); // nothing prepared: no in-force date
        QCOMPARE(messages_.texts(), QStringList{kolv::personnel::kNoInForceDate});
        messages_.clear();

        // Preparing proposes number 1 and shows the contract's salary 900 with two decimals.
        page_->BitBtnZarDopSp->click();
        auto* num = page_->findChild<QLineEdit*>(QStringLiteral("DBEditDSNUM"));
        auto* salary = page_->findChild<QLineEdit*>(QStringLiteral("DBEditDSZAPLATA"));
        QCOMPARE(num->text(), QStringLiteral("1"));
        QCOMPARE(salary->text(), QStringLiteral("900.00"));
        QVERIFY(!page_->EditPredizvestie->text().isEmpty());
        salary->setText(QStringLiteral("1000.50"));
        page_->findChild<kolv::ui::DateEdit*>(QStringLiteral("DBEditDSVSILA_DATA"))
            ->setDate(QDate(2024, 5, 6));

        // The printed amount is 1000.5, without the trailing zero the edit shows.
        page_->BitBtnDopSp->click(); // saved and printed
        const QString text = printed_.join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("ДОПЪЛНИТЕЛНО СПОРАЗУМЕНИЕ   № 1")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("1000.5 лв.")));

        // Two yes answers: record the agreement, then add its notification.
        messages_.queueAnswers({true, true});
        page_->BitBtnArhiv->click();
        QCOMPARE(messages_.texts(), (QStringList{kolv::personnel::kAskRecordAgreement,
                                                 kolv::personnel::kAskNotifyAfterAgreement}));
        // After recording there is one archive row, the main form shows 1000.50, and there is one
        // agreement notification with NUM_DOG 1.
        QCOMPARE(page_->DBGridArhiv->model()->rowCount(), 1);
        QCOMPARE(w_->findChild<QLineEdit*>(QStringLiteral("DBEditZAPLATA"))->text(),
                 QStringLiteral("1000.50"));
        QCOMPARE(
            dbValue("select count(*) from UVEDOMLENIE_NOI where TIP_DOKUMENT = 2 and NUM_DOG = '1'").toInt(),
            1);

        // The restore asks, and No changes nothing.
        messages_.clear();
        // The first restore is answered no and the archive row stays; the next click falls back to
        // the default yes and puts 900 back.
        messages_.queueAnswer(false);
        page_->BitBtnVyzstArhiv->click();
        QCOMPARE(dbValue("select count(*) from PERS_ARHIV").toInt(), 1);
        page_->BitBtnVyzstArhiv->click();
        QCOMPARE(page_->DBGridArhiv->model()->rowCount(), 0);
        QCOMPARE(dbValue("select ZAPLATA from PERSONAL where SHIFYR = 7").toDouble(), 900.0);
        messages_.clear();
        // With the archive empty, the button reports kNothingToRestore.
        page_->BitBtnVyzstArhiv->click();
        QCOMPARE(messages_.texts(), QStringList{kolv::personnel::kNothingToRestore});
    }

    // Checks the two notification buttons on person 7, then drives the notifications window: its
    // counts, a refused comma, a cancelled and a chosen folder, and the cover letter.
    void notificationButtonsAndWindow() {
        exec("delete from UVEDOMLENIE_NOI");
        auto* module = w_->findChild<QPushButton*>(QStringLiteral("BitBtnUvedUvo"));
        QVERIFY(module);
        // Person 7 has no termination date, so the termination button refuses.
        module->click(); // no termination date
        QCOMPARE(messages_.texts(), QStringList{kolv::personnel::kNoContractForNotice});
        messages_.clear();
        w_->findChild<QPushButton*>(QStringLiteral("BitBtnUvedDog"))->click();
        QCOMPARE(messages_.texts(), QStringList{kolv::personnel::kAskNotification});
        QCOMPARE(dbValue("select count(*) from UVEDOMLENIE_NOI where TIP_DOKUMENT = 1").toInt(), 1);

        QTemporaryDir out;
        int runs = 0;
        QStringList counts;
        int rows = -1;
        bool commaTaken = true, writtenOnCancel = true;
        QString proposed;
        // Receives each dialog in place of running it modally; runs counts the calls and only the
        // notifications window is driven.
        w_->setDialogRunner([&](QDialog* d) -> int {
            ++runs;
            auto* f = qobject_cast<TFormUvedomlenieNOI*>(d);
            if (!f)
                return 0;
            counts << f->LbBroiZapisi->text() << f->LbKorekc0->text() << f->LbKorekc1->text();
            rows = f->DBGridUvedNOI->model()->rowCount();
            // A comma typed into a text bound for the file is refused at once.
            auto* m = static_cast<QSqlTableModel*>(f->DBGridUvedNOI->model());
            // setData returns false for the comma text, and one warning is shown.
            commaTaken = m->setData(m->index(0, m->fieldIndex(QStringLiteral("DLYGNOST"))),
                                    QStringLiteral("Продавач, касиер"));
            // Cancelling the folder writes nothing; a folder gets the file.
            f->setFolderChooser([](const QString&, const QString&) { return QString(); });
            // An empty folder from the chooser means cancel, and writeFile returns false.
            writtenOnCancel = f->writeFile();
            f->setFolderChooser([&](const QString& file, const QString&) {
                proposed = file;
                return out.path();
            });
            // The chooser is offered kUtdFileName; the cover letter goes to the previewer.
            f->BitBtnZapis->click();
            f->BitBtnPrPismo->click();
            return 0;
        });
        w_->findChild<QAction*>(QStringLiteral("ActUvedomlenie"))->trigger();
        QCOMPARE(runs, 1);
        // One row in all, one with correction code 0, none with code 1.
        QCOMPARE(counts, (QStringList{"1", "1", "0"}));
        QCOMPARE(rows, 1);
        QVERIFY(!commaTaken);
        QCOMPARE(messages_.texts(kolv::ScriptedMessages::Kind::Warn).size(), 1);
        QVERIFY(!writtenOnCancel);
        QCOMPARE(proposed, kolv::personnel::kUtdFileName);
        QVERIFY(QFile::exists(QDir(out.path()).filePath(kolv::personnel::kUtdFileName)));
        const QString text = printed_.join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("ПРИДРУЖИТЕЛНО ПИСМО")), qPrintable(text));
        // The cover letter prints the company code set in initTestCase.
        QVERIFY(text.contains(QStringLiteral("ЕИК по БУЛСТАТ  -  121212121")));
    }

private:
    // Returns the first column of the first row through the window's data module, or a null
    // QVariant when the query fails or returns no row.
    QVariant dbValue(const char* sql) {
        QSqlQuery q(dm_->db());
        if (!q.exec(QString::fromUtf8(sql)) || !q.next())
            return QVariant();
        return q.value(0);
    }
    // QVERIFY here returns from this helper only, so the calling test goes on after a failed
    // statement.
    void exec(const char* sql) {
        QSqlQuery q(dm_->db());
        QVERIFY(q.exec(QString::fromUtf8(sql)));
    }

    // Working folder holding the ini and the database for the whole class.
    QTemporaryDir tmp_;
    // Collects the message texts shown and answers questions from a queue or the default answer.
    kolv::ScriptedMessages messages_;
    TDMKolvLs* dm_ = nullptr;
    TFormKolvetra* w_ = nullptr;
    TAgreementPage* page_ = nullptr;
    QStringList printed_;
};

QTEST_MAIN(TstAgreementsWindow)
#include "tst_agreements_window.moc"
