// The Declaration 1 window: the choosers follow the selection, every change of the selection or
// the source empties the records, the grid refuses what the record cannot hold, a cancelled
// folder choice writes nothing (an earlier file stays), the protocol goes to the preview.
#include "app/standard_reports.h"
#include "core/messages.h"
#include "declarations/form_deklaracia1.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::declarations;

class TstDecl1Window : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadCorrectWriteAndPrint();

private:
    QTemporaryDir dir_;
};

void TstDecl1Window::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        QVERIFY(db.open());
        for (const char* sql : {
                 "insert into FIRMI (IMEFIRMA, BULSTAT, BOSS_IME, BOSS_FAM) values ('Декларации ООД', "
                 "'121212121', 'Иван', 'Петров')",
                 "update or insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('202404', 'Април 2024', "
                 "22) "
                 "matching (GGGGMM)",
                 "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN) values (1, 1, 'Яна', "
                 "'Петрова', "
                 "'Илиева', '8001011234')",
                 "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, "
                 "NUM_KAT_PERS, "
                 "KAT_PENS, PR60_SL59, VID_OSIGUREN_12, NORMAVR_DNI, OTRAB_DNI, OSIG_DOHOD) values (1, "
                 "'202404', 1, "
                 "'8001011234', 'Яна', 'Петрова', 'Илиева', 0, 4, 3, 1, 1, 22, 22, 800)",
             })
            KOLV_VERIFY_EXEC(db, QString::fromUtf8(sql));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\nDatabase=" + path.toUtf8() + "\r\n");
}

void TstDecl1Window::loadCorrectWriteAndPrint() {
    kolv::app::installReportSources();
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    QVERIFY(dm.openConnection(dir_.path()).ok);
    TFormDeklaracia1 w(&dm, &messages);
    QString chosen;
    int asked = 0;
    w.setFolderChooser([&](const QString& proposed, const QString&) {
        ++asked;
        [&] { QCOMPARE(proposed, QStringLiteral("EMPL2000.txt")); }();
        return chosen;
    });
    int previews = 0;
    w.preview = [&](const kolv::report::PageModel&) { ++previews; };
    w.prepare(1, QStringLiteral("202404"), QDate(2024, 4, 1), QDate(2024, 5, 10));
    QCOMPARE(w.DateIzplastane->date(), QDate(2024, 5, 10));
    // Nothing loaded: the export says so and writes nothing.
    w.BitBtnRekapExcel->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Няма данни за екпорт в Excel !")});
    messages.clear();

    // The choosers only for a selection of one's own.
    QVERIFY(!w.DBLkpCmbMesOt->isEnabled());
    w.RdBtnIzbor->setChecked(true);
    QVERIFY(w.DBLkpCmbMesOt->isEnabled() && w.DBLkpCmbCehK->isEnabled());
    QCOMPARE(w.DBLkpCmbMesOt->currentData().toString(), QStringLiteral("202404"));
    w.RdBtnFirma->setChecked(true);

    // Nothing loaded: refused before the folder is asked for; so the protocol.
    QVERIFY(!w.writeFile());
    w.printProtocol();
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("  Липсват данни за запис ?!"),
                                            QStringLiteral(" Липсват данни за извеждане ?!")}));
    QCOMPARE(asked, 0);
    messages.clear();

    QTest::mouseClick(w.BitBtnImportD1, Qt::LeftButton);
    QCOMPARE(w.rows().size(), 1);
    QCOMPARE(w.LbBrojReda->text(), QStringLiteral("1"));
    QVERIFY(messages.texts().isEmpty());

    // The grid shows the patterns and refuses a quote or a text too long; a correction stands and
    // empties the Declaration 6 table.
    QAbstractItemModel* m = w.DBGrid1->model();
    const int rate = empl2000Column(QStringLiteral("PROC_FDOO_RAB_37"));
    const int income = empl2000Column(QStringLiteral("SUM_OSIG_DOHOD_36"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$"))
                .match(m->data(m->index(0, rate)).toString())
                .hasMatch());
    QCOMPARE(m->data(m->index(0, income)).toString(), QStringLiteral("800.00"));
    QCOMPARE(m->headerData(income, Qt::Horizontal).toString(), QStringLiteral("Осиг.доход_36"));
    const int address = empl2000Column(QStringLiteral("ADRES_11"));
    QVERIFY(!m->setData(m->index(0, address), QStringLiteral("ул. \"Роза\"")));
    QVERIFY(!m->setData(m->index(0, empl2000Column(QStringLiteral("INICIALI_7"))), QStringLiteral("АБВ")));
    QCOMPARE(messages.texts(kolv::ScriptedMessages::Kind::Warn).size(), 2);
    QVERIFY(w.buildDecl6());
    QCOMPARE(w.decl6Records().size(), 1);
    QVERIFY(m->setData(m->index(0, empl2000Column(QStringLiteral("FLAG_PROMIANA_96"))), QStringLiteral("1")));
    QVERIFY(w.decl6Records().isEmpty());

    // A cancelled folder choice writes nothing: the file already there stays as it was.
    QTemporaryDir out;
    QFile earlier(out.filePath(QStringLiteral("EMPL2000.txt")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    chosen.clear();
    QVERIFY(!w.writeFile());
    QCOMPARE(asked, 1);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    earlier.close();
    chosen = out.path();
    QVERIFY(w.writeFile());
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray bytes = earlier.readAll();
    QVERIFY(bytes.endsWith(",1,\"900000017\"\r\n\x1A"));

    w.printProtocol();
    QCOMPARE(previews, 1);

    // "Аванс" disables the selection and the file and protocol buttons and empties the records.
    w.RdBtnAvans->setChecked(true);
    QVERIFY(w.rows().isEmpty());
    QCOMPARE(w.LbBrojReda->text(), QStringLiteral("0"));
    QCOMPARE(w.LbZarejdane->text(), QStringLiteral("Зареждане на аванс"));
    QVERIFY(!w.BitBtnZapistxtD1->isEnabled() && !w.BitBtnPrmProt1->isEnabled());
    QVERIFY(!w.RdGrpDekl1Firma_Izbor->isEnabled() && !w.DBLkpCmbMesOt->isEnabled());
    w.RdBtnVedomost->setChecked(true);
    QVERIFY(w.BitBtnZapistxtD1->isEnabled());
    QCOMPARE(w.LbZarejdane->text(), QStringLiteral("Зареждане на ведомост"));

    // Changing the selection empties the records.
    QVERIFY(w.load());
    QCOMPARE(w.rows().size(), 1);
    w.RdBtnSamoosig->setChecked(true);
    QVERIFY(w.rows().isEmpty());
}

QTEST_MAIN(TstDecl1Window)
#include "tst_decl1_window.moc"
