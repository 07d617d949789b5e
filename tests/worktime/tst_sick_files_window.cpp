// The window of the institute's sick-leave files: four dates today, the list re-read whenever a
// period date changes (a file never holds an earlier period), the payroll month fields of digits
// only, the counters, the empty list refused, a cancelled folder choice writing nothing.
#include "app/standard_reports.h"
#include "core/messages.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/form_boln_opis.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// Drives the sick-leave window through its widgets against a copied database. initTestCase fills
// in the data and writes the ini file that the data module reads.
class TstSickFilesWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void periodChangeReloadsAndFilesFollow();

private:
    QTemporaryDir dir_;
};

void TstSickFilesWindow::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    {
        // A separate named connection for the fixture inserts. It is closed inside the block so
        // that no QSqlDatabase handle is alive when removeDatabase runs; Qt warns about a
        // connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        for (const char* sql : {
                 "insert into FIRMI (IMEFIRMA, BULSTAT) values ('Болнични ООД', '121212121')",
                 "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, EGN) values (1, 1, 'Яна', 'Илиева', "
                 "'8001011234')",
                 "insert into BOLN2007 (NUMFIRMA, SHIFYR, DOK_DATA_OT, DOK_DATA_DO, DOK_VID, "
                 "PRILOG_DOK_BROI) "
                 "values (1, 1, '2008-03-05', '2008-03-14', 1, 2)",
                 "insert into BOLN2007 (NUMFIRMA, SHIFYR, DOK_DATA_OT, DOK_DATA_DO, DOK_VID) "
                 "values (1, 1, '2008-03-20', '2008-03-31', 12)",
                 "insert into BOLN2007 (NUMFIRMA, SHIFYR, DOK_DATA_OT, DOK_DATA_DO, DOK_VID) "
                 "values (1, 1, '2008-04-02', '2008-04-03', 1)",
             })
            KOLV_VERIFY_EXEC(db, QString::fromUtf8(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The ini file in the directory that openConnection is given points at the copied database.
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

void TstSickFilesWindow::periodChangeReloadsAndFilesFollow() {
    // Records the texts of the window's messages, so the test can compare them instead of showing
    // dialogs.
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormBolnOpisPridrPismo w(&dm, &messages);
    QString chosen;
    int asked = 0;
    // Counts the folder requests and returns chosen. While chosen is empty the window takes the
    // choice as cancelled.
    w.setFolderChooser([&](const QString&, const QString&) {
        ++asked;
        return chosen;
    });
    const QDate today(2008, 5, 10);
    // Today is 10 May 2008. The fixture has no May document, so the list starts empty and the
    // month field shows "05".
    w.prepare(1, today);
    for (QDateEdit* e : {w.DateOt, w.DateDo, w.DateIzpl, w.DatePodavane})
        QCOMPARE(e->date(), today);
    QVERIFY(w.rows().isEmpty());
    QCOMPARE(w.EditVedMM->text(), QStringLiteral("05"));

    // Nothing listed: refused before the folder is asked for.
    QVERIFY(!w.writeDescription());
    // Both writes give the same message, and the folder is never asked for.
    QVERIFY(!w.writeLetter());
    QCOMPARE(messages.texts(), QStringList(2, QStringLiteral("  Липсват данни за запис ?!")));
    QCOMPARE(asked, 0);

    // Changing the dates alone re-reads the list.
    w.DateOt->setDate(QDate(2008, 3, 1));
    w.DateDo->setDate(QDate(2008, 3, 31));
    // Only the two March documents come in; the April one stays out.
    QCOMPARE(w.rows().size(), 2);
    QCOMPARE(w.DBGridBoln->model()->rowCount(), 2);
    QCOMPARE(w.EditVedMM->text(), QStringLiteral("03"));
    QCOMPARE(w.EditVedGGGG->text(), QStringLiteral("2008"));
    QStringList counters;
    for (QLabel* l : w.counters)
        counters << l->text();
    // The label texts in order, after the two March documents of kinds 1 and 12.
    QCOMPARE(counters, (QStringList{"1", "2", "1", "", "0", "", "0", "", "0", "", "0", ""}));

    // A cancelled folder choice writes nothing.
    messages.clear();
    QVERIFY(!w.writeDescription());
    // The folder was asked for once. The empty answer writes no file and gives no message.
    QCOMPARE(asked, 1);
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(QDir(dir_.path()).entryList({QStringLiteral("POPO*")}).isEmpty());

    QTemporaryDir out;
    chosen = out.path();
    QVERIFY(w.writeDescription());
    QFile popo(QDir(out.path()).filePath(QStringLiteral("POPO2007.txt")));
    QVERIFY(popo.open(QIODevice::ReadOnly));
    // One CRLF-ended line per listed document.
    QCOMPARE(popo.readAll().count("\r\n"), 2);

    // Digits only in the payroll fields; the unpaid payroll gives 2.
    w.EditVedMM->clear();
    // The letter is dropped and the digit is kept.
    QTest::keyClicks(w.EditVedMM, QStringLiteral("a4"));
    QCOMPARE(w.EditVedMM->text(), QStringLiteral("4"));
    w.RdBtnNeizplatena->setChecked(true);
    QVERIFY(w.writeLetter());
    QFile popp(QDir(out.path()).filePath(QStringLiteral("POPP2007.txt")));
    QVERIFY(popp.open(QIODevice::ReadOnly));
    // The month is written as typed ("4", not padded), unpaid shows as 2, and both dates are the
    // preset 10 May 2008.
    QVERIFY(popp.readAll().contains(",2,4,2008,10,05,2008,10,05,2008,1,2,1,,0,"));

    // The cover letter prints the counts of the list and the month as filled in.
    QStringList printed;
    // Collects the text of every page instead of showing a preview.
    w.preview = [&printed](const kolv::report::PageModel& m) {
        for (const kolv::report::Page& p : m.pages)
            for (const kolv::report::PageText& t : p.texts)
                printed << t.text;
    };
    QVERIFY(w.printLetter());
    QVERIFY(printed.contains(QStringLiteral("1. Брой болнични листове    -    1")));
    QVERIFY(printed.contains(QStringLiteral(
        "2. Общ брой приложения към болнични листове(вкл.допълнително представени)   -    2")));
    QVERIFY(printed.contains(
        QStringLiteral("Възнагражденията за м.  4. 2008 г. са изплатени / начислени на 10.05.2008 г.")));
}

QTEST_MAIN(TstSickFilesWindow)
#include "tst_sick_files_window.moc"
