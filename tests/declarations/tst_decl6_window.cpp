// Declaration 6 in the Declaration 1 window: the payroll's record less the month's advance, a
// correction in its grid kept until the records change, the file into a chosen folder (nothing on
// a cancelled choice), the prints, the advance as the source.
#include "app/standard_reports.h"
#include "core/messages.h"
#include "declarations/form_deklaracia1.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::declarations;

class TstDecl6Window : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buildCorrectWriteAndPrint();

private:
    QTemporaryDir dir_;
};

void TstDecl6Window::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        QVERIFY(db.open());
        for (
            const char* sql : {
                "insert into FIRMI (IMEFIRMA, BULSTAT, EMAIL, TEL) values ('Декларации ООД', '121212121', "
                "'info@dekl.bg', '02 9876')",
                "update or insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('201202', 'Февруари 2012', "
                "21) matching (GGGGMM)",
                "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN) values (1, 1, 'Яна', "
                "'Петрова', "
                "'Илиева', '8001011234')",
                "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_KAT_PERS, "
                "KAT_PENS, PR60_SL59, VID_OSIGUREN_12, NORMAVR_DNI, OTRAB_DNI, OSIG_DOHOD, DAN_OSNOVA, "
                "DANYK_FL, "
                "F_PENSL, F_ZOVL) values (1, '201202', 1, '8001011234', 'Яна', 'Петрова', 'Илиева', 0, 4, 3, "
                "1, 1, "
                "21, 21, 800, 700, 30, 100, 50)",
                "insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, "
                "PR60_SL59, "
                "AVANS, KOD_OSIGUREN, DANYK_FL, F_PENSL, F_ZOVL) values (1, '201202', 1, '8001011234', "
                "'Яна', "
                "'Петрова', 'Илиева', 0, 1, 300, 1, 12, 40, 20.5)",
            })
            KOLV_VERIFY_EXEC(db, QString::fromUtf8(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

void TstDecl6Window::buildCorrectWriteAndPrint() {
    kolv::app::installReportSources();
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormDeklaracia1 w(&dm, &messages);
    QString chosen;
    w.setFolderChooser([&](const QString& proposed, const QString&) {
        [&] { QCOMPARE(proposed, QStringLiteral("NRA62007.txt")); }();
        return chosen;
    });
    int previews = 0;
    w.preview = [&](const kolv::report::PageModel&) { ++previews; };
    w.prepare(1, QStringLiteral("201202"), QDate(2012, 2, 1), QDate(2012, 3, 5));

    // Nothing loaded: nothing built, written or printed.
    QVERIFY(!w.buildDecl6());
    QVERIFY(!w.writeDecl6File());
    w.printDecl6();
    w.printDekl7();
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral(" Липсват данни за извеждане ?!"),
                                            QStringLiteral("  Липсват данни за запис ?!"),
                                            QStringLiteral(" Липсват данни за извеждане ?!"),
                                            QStringLiteral(" Липсват данни за извеждане ?!")}));
    messages.clear();

    // The payroll of 2012, not paid: kind 2, the advance taken off, no tax.
    QVERIFY(w.load());
    QCOMPARE(w.advanceTotals().stotinki.value(QStringLiteral("DEKL6DOO")), 4000);
    w.RdBtnNeizplatena->setChecked(true);
    QTest::mouseClick(w.BitBtnImportD6, Qt::LeftButton);
    QCOMPARE(w.decl6Records().size(), 1);
    auto at = [&](const char* name) {
        return w.decl6Records().first().at(nra62007Column(QLatin1String(name)));
    };
    QCOMPARE(at("FLAG_VID_PLASTANE_11").toInt(), 2);
    QCOMPARE(at("DATE_IZPL_9").toString(), QStringLiteral("05/03/2012"));
    QCOMPARE(at("DEKL6_DOO_12").toDouble(), 60.0);
    QCOMPARE(at("DEKL6_ZOV_16").toDouble(), 29.5);
    QCOMPARE(at("DEKL6_DANYKFL_18").toDouble(), 0.0);

    // A correction of the record stands; the grid shows amounts "# ##0.00" and refuses a quote.
    QAbstractItemModel* g = w.DBGrid2->model();
    const int doo = nra62007Column(QStringLiteral("DEKL6_DOO_12"));
    QVERIFY(g->setData(g->index(0, doo), QStringLiteral("1234.5")));
    QCOMPARE(g->data(g->index(0, doo)).toString(), QStringLiteral("1 234.50"));
    QVERIFY(!g->setData(g->index(0, nra62007Column(QStringLiteral("EMAIL_4"))), QStringLiteral("a\"b")));
    QCOMPARE(messages.texts(kolv::ScriptedMessages::Kind::Warn).size(), 1);
    messages.clear();

    // A cancelled folder choice writes nothing; then the file holds the correction.
    QTemporaryDir out;
    QVERIFY(!w.writeDecl6File());
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
    chosen = out.path();
    QVERIFY(w.writeDecl6File());
    QFile file(out.filePath(QStringLiteral("NRA62007.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(",2,2012,05/03/2012,0,2,1234.5,,,,29.5,,,,"));

    // The prints of the record and the art. 7 declaration go to the preview.
    w.printDecl6();
    w.printDecl6Protocol();
    w.printDekl7();
    QCOMPARE(previews, 3);
    QVERIFY(messages.texts().isEmpty());

    // A changed record of Declaration 1 discards the built record.
    QAbstractItemModel* m = w.DBGrid1->model();
    QVERIFY(m->setData(m->index(0, empl2000Column(QStringLiteral("FLAG_PROMIANA_96"))), QStringLiteral("1")));
    QVERIFY(w.decl6Records().isEmpty());

    // The advance as the source: its records, kind 1 with the advance tax; no art. 7 declaration.
    QVERIFY(w.buildDecl6());
    w.RdBtnAvans->setChecked(true);
    QVERIFY(w.decl6Records().isEmpty());
    QVERIFY(!w.BitBtnDekl7->isEnabled());
    QVERIFY(w.load());
    QCOMPARE(w.rows().size(), 1);
    QVERIFY(w.buildDecl6());
    QCOMPARE(at("FLAG_VID_PLASTANE_11").toInt(), 1);
    QCOMPARE(at("DEKL6_DOO_12").toDouble(), 40.0);
    QCOMPARE(at("DEKL6_DANYKFL_AVANS_19").toDouble(), 12.0);
}

QTEST_MAIN(TstDecl6Window)
#include "tst_decl6_window.moc"
