// The recap and statistics window: which controls each kind of report opens, the month recap
// within the chosen sex and category, the list count on the previous month's last day, a year
// that is not a year refused; the norm check window with its count.
#include "app/standard_reports.h"
#include "core/messages.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/form_f76_rekap_srspis.h"
#include "worktime/form_prov_nvr.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// Each slot builds its own data module and window over the database file named in dbparams.ini.
class TstLabourStatsWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void kindOpensControls();
    void monthRecapFollowsChoices();
    void yearNotAYear();
    void normCheck();

private:
    // Holds the database copy and the dbparams.ini that points to it.
    QTemporaryDir dir_;
};

void TstLabourStatsWindows::initTestCase() {
    // Installs the report sources before any window is built, since report() previews a page
    // model.
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    {
        // The connection object lives in an inner block and is destroyed before removeDatabase, as
        // QSqlDatabase requires no live handle when a connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        QVERIFY(db.open());
        // A man of category 2, a woman of category 3 terminated on the last day of March, a woman
        // of category 2 hired in April; all with April sheets.
        for (const char* sql : {
                 "insert into FIRMI (NUMFIRMA, IMEFIRMA) values (1, 'Първа')",
                 "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME, NORMVR) values (1, '201003', 'Март', 22)",
                 "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME, NORMVR) values (2, '201004', 'Април', 1)",
                 "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, "
                 "KOD_OSIGUREN, DOG_DATESKL) values (1, 1, 'Антон', 'Антонов', 0, 2, 0, 1, '2009-01-01')",
                 "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, "
                 "KOD_OSIGUREN, DOG_DATESKL, UVO_DATE) values (1, 2, 'Вера', 'Велева', 1, 3, 0, 1, "
                 "'2005-01-01', '2010-03-31')",
                 "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, NUM_KAT_PERS, NUM_RABVR, "
                 "KOD_OSIGUREN, DOG_DATESKL) values (1, 3, 'Галя', 'Гочева', 1, 2, 3, 1, '2010-04-01')",
                 "insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1, D2) values (1, '201004', 1, 1, 1)",
                 "insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1) values (1, '201004', 2, 1)",
                 "insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1) values (1, '201004', 3, 1)",
             })
            KOLV_VERIFY_EXEC(db, QString::fromUtf8(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    // openConnection(dir_.path()) reads this file; it is the only link between the fixture and the
    // data module. The QFile closes and flushes when it goes out of scope at the end of
    // initTestCase.
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

void TstLabourStatsWindows::kindOpensControls() {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormF76RekapSrSpis w(&dm, &messages);
    // The window opens on the quarter kind with year 2010, four quarters and the progress bar
    // hidden.
    QVERIFY(w.RdBtnTrimes->isChecked());
    QCOMPARE(w.EditGodina->text(), QStringLiteral("2010"));
    QCOMPARE(w.CmbTrimes->count(), 4);
    QVERIFY(w.ProgressBar1->isHidden());
    // Quarter controls and month controls are checked as mutually exclusive: one group is enabled
    // exactly when the other is disabled.
    auto quarterOpen = [&](bool open) {
        QCOMPARE(w.EditGodina->isEnabled(), open);
        QCOMPARE(w.CmbTrimes->isEnabled(), open);
        QCOMPARE(w.BitBtnOtchet->isEnabled(), open);
        QCOMPARE(w.CmbMesec->isEnabled(), !open);
        QCOMPARE(w.RdGrpPol->isEnabled(), !open);
        QCOMPARE(w.RdGrpKatPers->isEnabled(), !open);
        QCOMPARE(w.GrpRekap->isEnabled(), !open);
    };
    quarterOpen(true);
    QVERIFY(!w.CmbKatPers->isEnabled());
    w.RdBtnMesec->click();
    quarterOpen(false);
    QVERIFY(!w.CmbKatPers->isEnabled());
    // Only the chosen-category radio enables the category combo.
    w.RdBtnKatIzbor->click();
    QVERIFY(w.CmbKatPers->isEnabled());
    // "Година" leaves the controls as the last choice left them.
    w.RdBtnGodina->click();
    quarterOpen(false);
    w.RdBtnTrimes->click();
    w.RdBtnGodina->click();
    quarterOpen(true);
    QVERIFY(w.BitBtnExcel->isEnabled());
}

void TstLabourStatsWindows::monthRecapFollowsChoices() {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormF76RekapSrSpis w(&dm, &messages);
    // Two categories: 2 (persons 1 and 3) and 3 (person 2, who has an April sheet although
    // terminated in March), 3 persons in all.
    w.prepare(1, QStringLiteral("201004"));
    QCOMPARE(w.CmbMesec->currentData().toString(), QStringLiteral("201004"));
    QCOMPARE(w.recapRows().size(), 2);
    QCOMPARE(w.recapTotals().value("Broi").toInt(), 3);
    // The woman terminated on 31 March is not on the list on that day.
    QVERIFY(w.LbBroiPredhMes->text().endsWith(QStringLiteral(": 1")));
    w.RdBtnMesec->click();
    w.RdBtnPolJeni->click(); // women, every category
    // Women of any category are person 3 (category 2) and person 2 (category 3).
    QCOMPARE(w.recapRows().size(), 2);
    QCOMPARE(w.recapTotals().value("Broi").toInt(), 2);
    w.RdBtnKatIzbor->click();
    w.CmbKatPers->setCurrentIndex(w.CmbKatPers->findData(3));
    // The radio clicks refresh the recap themselves, but after the combo index is changed the test
    // calls reloadRecap explicitly.
    w.reloadRecap();
    QCOMPARE(w.recapRows().size(), 1);
    QCOMPARE(w.recapRows().first().value("NUM_KAT_PERS").toInt(), 3);
    w.RdBtnPolMaje->click(); // men of category 3: none
    QVERIFY(w.recapRows().isEmpty());
    // An empty result shows no message.
    QVERIFY(messages.texts().isEmpty());
}

void TstLabourStatsWindows::yearNotAYear() {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormF76RekapSrSpis w(&dm, &messages);
    w.prepare(1, QStringLiteral("201004"));
    int previewed = 0;
    // Counts previews instead of opening one, so only the successful report is seen.
    w.setPreviewer([&](const kolv::report::PageModel&) { ++previewed; });
    // Letters, an empty text and three digits are each refused with exactly one warning, and the
    // progress bar never shows.
    for (const char* text : {"20x0", "", "210"}) {
        messages.clear();
        w.EditGodina->setText(QString::fromLatin1(text));
        QVERIFY(!w.report());
        QCOMPARE(messages.texts(kolv::ScriptedMessages::Kind::Warn).size(), 1);
        QVERIFY(w.ProgressBar1->isHidden());
    }
    QCOMPARE(previewed, 0);
    w.EditGodina->setText(QStringLiteral("2010"));
    // A four-digit year builds the report and previews it once; lastRow keeps the row built.
    QVERIFY(w.report());
    QCOMPARE(previewed, 1);
    QCOMPARE(w.lastRow().value("BR_N1000_2").toInt(), 2);
    QVERIFY(w.ProgressBar1->isHidden());
}

void TstLabourStatsWindows::normCheck() {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormProvNVr w(&dm, &messages);
    // A norm of 1 day: the man with 2 working days is listed.
    w.prepare(1, QStringLiteral("201004"));
    QCOMPARE(w.rows().size(), 1);
    QCOMPARE(w.rows().first().value("SHIFYR").toInt(), 1);
    QCOMPARE(w.LbBrRed->text(), QStringLiteral("Брой неравнени - 1"));
    QVERIFY(w.LbNorma->text().contains(QStringLiteral("Април")));
}

QTEST_MAIN(TstLabourStatsWindows)
#include "tst_labour_stats_windows.moc"
