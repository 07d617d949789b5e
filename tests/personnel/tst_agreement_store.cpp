// Additional agreements and notifications in a real database: agreement numbers per company and
// year, two agreements undone by two restores, a recording that fails part way leaves nothing,
// the notification of each type (a termination from the oldest archived state), the counts,
// corrections refused at input, the file written whole or not at all, and the command line.
#include "app/connection.h"
#include "personnel/agreement.h"
#include "personnel/agreement_store.h"
#include "personnel/contract_store.h"
#include "personnel/notification_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kolv::personnel;
using kolv::test::exec;
using kolv::test::value;

namespace {

// Connection name of the copied database, removed again in cleanupTestCase.
const QString kConn = QStringLiteral("tst_agreement_store");

// Runs the program named by the KOLV_CLI environment variable and waits up to 60 seconds. It
// stores the exit code in rc, and stderr in err when that is given. It returns stdout, which the
// tests parse as JSON.
QByteArray runCli(const QStringList& args, int* rc, QByteArray* err = nullptr) {
    QProcess p;
    p.start(qEnvironmentVariable("KOLV_CLI"), args);
    p.waitForFinished(60000);
    *rc = p.exitCode();
    // Refusal messages arrive on stderr, which commandLine searches for the message text.
    const QByteArray e = p.readAllStandardError();
    if (err)
        *err = e;
    return p.readAllStandardOutput();
}

// A company with a 13-digit code, its activity and a position; month 202405 of 168 norm hours.
int addFirm(QSqlDatabase db, const QString& name) {
    // The company code has 13 characters, which the rules test accepts while refusing 14, and the
    // activity has no comma, so notifications for this company pass the checks.
    exec(db,
         QStringLiteral("insert into FIRMI (IMEFIRMA, BULSTAT, DEINOST_NKID_FIRMA, KOD_NKID_FIRMA) "
                        "values (:N, '1234567890123', 'Търговия на дребно', '4711')"),
         {{":N", name}});
    // The new number is read back by name, so each call on one database needs a name of its own.
    const int firm =
        value(db, QStringLiteral("select NUMFIRMA from FIRMI where IMEFIRMA = :N"), {{":N", name}}).toInt();
    // Position 1 gives the text and code a notification copies, and hire sets NUM_DLYGNOST 1 to
    // point at it.
    exec(db,
         QStringLiteral("insert into DLYGN_FIRMA (NUM_FIRMA, NUM_DLYGNOST, IME_DLYGNOST, KOD_NKPD) "
                        "values (:F, 1, 'Продавач', '52231001')"),
         {{":F", firm}});
    return firm;
}

// Hires through the store, then sets salary 1000, KOD_KT 3, term end 2024-12-31, position 1 and
// the EGN directly. Every person therefore starts from the same terms. A failed hire only logs a
// warning.
int hire(QSqlDatabase db, int firm, const QDate& date) {
    NewContract c;
    c.firm = firm;
    c.date = date;
    c.ime = QStringLiteral("Яна");
    c.prez = QStringLiteral("Петрова");
    c.fam = QStringLiteral("Илиева");
    QString error;
    // hireContract fills c.shifyr, which the update below and the return value use.
    if (!hireContract(db, &c, date, &error))
        qWarning("%s", qPrintable(error));
    exec(db,
         QStringLiteral("update PERSONAL set ZAPLATA = 1000, KOD_KT = 3, SR_RAB_DATE = '2024-12-31', "
                        "NUM_DLYGNOST = 1, EGN = '8001011234' where SHIFYR = :S"),
         {{":S", c.shifyr}});
    return c.shifyr;
}

// Reads the contract row afresh on each call; any error text is discarded.
QVariantMap contract(QSqlDatabase db, int shifyr) {
    QString error;
    return loadContract(db, shifyr, &error);
}

// Prepares the person's agreement on TODAY with salary SALARY in force from IN_FORCE and records it.
bool agree(QSqlDatabase db, int shifyr, const QDate& today, double salary, const QDate& inForce, int* dsnum) {
    QVariantMap s;
    QString error;
    if (!prepareAgreement(db, shifyr, today, &s, &error))
        return false;
    *dsnum = s.value("DSNUM").toInt();
    s["DSZAPLATA"] = salary;
    s["DSVSILA_DATA"] = inForce;
    int key = 0;
    // recordAgreement takes no agreement map, so it works from the saved scratch row. Saving must
    // come first, and the && stops before recording if saving fails.
    const bool ok = saveAgreement(db, shifyr, s, &error) && recordAgreement(db, shifyr, today, &key, &error);
    if (!ok)
        qWarning("%s", qPrintable(error));
    // A zero key counts as a failure even if both calls returned true.
    return ok && key > 0;
}

} // namespace

class TstAgreementStore : public QObject {
    Q_OBJECT
private slots:
    // Opens a private copy of the database and adds one company. It also adds month 202405 with
    // 168 norm hours, which hourly notifications later multiply by.
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        db_ = kolv::test::openCopy(tmp_.path(), kConn);
        QVERIFY(db_.isOpen());
        firm_ = addFirm(db_, QStringLiteral("Алфа ООД"));
        QVERIFY(firm_ > 0);
        KOLV_VERIFY_EXEC(
            db_,
            QStringLiteral("insert into GODMES (GGGGMM, NORMVR, NORMVR_CHASA) values ('202405', 21, 168)"));
    }
    // The handle is reset before removeDatabase so that no QSqlDatabase copy still refers to the
    // connection.
    void cleanupTestCase() {
        db_.close();
        db_ = {};
        QSqlDatabase::removeDatabase(kConn);
    }

    // Runs one person through a refused recording, two recorded agreements and two restores,
    // checking the archive and the contract after each step.
    void twoAgreementsTwoRestores() {
        const int p = hire(db_, firm_, QDate(2024, 1, 15));
        QVERIFY(p > 0);
        QString error;
        // Without an in-force date nothing is recorded.
        QVariantMap s;
        QVERIFY(prepareAgreement(db_, p, QDate(2024, 5, 2), &s, &error));
        QCOMPARE(s.value("DSNUM").toInt(), 1); // the company's first of the year
        QCOMPARE(s.value("DSZAPLATA").toDouble(), 1000.0);
        // A null key pointer is accepted; the refusal leaves no archive row for the person.
        QVERIFY(!recordAgreement(db_, p, QDate(2024, 5, 2), nullptr, &error));
        QCOMPARE(error, kNoInForceDate);
        QCOMPARE(value(db_, "select count(*) from PERS_ARHIV where SHIFYR = :S", {{":S", p}}).toInt(), 0);

        // Snapshot from before any agreement, used to show that the second restore brings back the
        // original in-force date.
        const QVariantMap before = contract(db_, p);
        int n1 = 0, n2 = 0;
        // Both agreements are in 2024, so their numbers run 1 and 2 within the company and year.
        QVERIFY(agree(db_, p, QDate(2024, 5, 2), 1100.005, QDate(2024, 5, 6), &n1));
        QVERIFY(agree(db_, p, QDate(2024, 8, 1), 1200, QDate(2024, 8, 5), &n2));
        QCOMPARE(n1, 1);
        QCOMPARE(n2, 2);

        // Archive rows come oldest first. Row 0 holds the original 1000 with the first agreement's
        // in-force date 2024-05-06 and the original term end. Row 1 holds 1100.01 (1100.005
        // rounded) with ACT_DATE_OLD 2024-05-06.
        QList<QVariantMap> archive;
        QVERIFY(loadArchive(db_, p, &archive, &error));
        QCOMPARE(archive.size(), 2);
        QCOMPARE(archive.at(0).value("ZAPLATA").toDouble(), 1000.0);
        QCOMPARE(archive.at(0).value("V_SILA_DATE").toDate(), QDate(2024, 5, 6));
        QCOMPARE(archive.at(0).value("ACT_DATE_OLD").toDate(), before.value("V_SILA_DATE").toDate());
        QCOMPARE(archive.at(0).value("SR_RAB_DATE").toDate(), QDate(2024, 12, 31));
        QCOMPARE(archive.at(1).value("ZAPLATA").toDouble(), 1100.01);
        QCOMPARE(archive.at(1).value("ACT_DATE_OLD").toDate(), QDate(2024, 5, 6));

        QVariantMap now = contract(db_, p);
        QCOMPARE(now.value("ZAPLATA").toDouble(), 1200.0);
        QCOMPARE(now.value("V_SILA_DATE").toDate(), QDate(2024, 8, 5));
        QVERIFY(now.value("SR_RAB_DATE").isNull()); // the agreement had no term end
        QCOMPARE(now.value("DOP_SP_NUM").toInt(), 2);
        QCOMPARE(now.value("DOP_SP_DATE").toDate(), QDate(2024, 8, 1));

        // Each restore takes the newest archive row: the first brings back 1100.01. The second
        // brings back 1000 with the original in-force date and term end, leaving the archive
        // empty.
        QVERIFY2(restoreAgreement(db_, p, &error), qPrintable(error));
        QCOMPARE(contract(db_, p).value("ZAPLATA").toDouble(), 1100.01);
        QVERIFY2(restoreAgreement(db_, p, &error), qPrintable(error));
        now = contract(db_, p);
        QCOMPARE(now.value("ZAPLATA").toDouble(), 1000.0);
        QCOMPARE(now.value("V_SILA_DATE"), before.value("V_SILA_DATE"));
        QCOMPARE(now.value("SR_RAB_DATE").toDate(), QDate(2024, 12, 31));
        QCOMPARE(now.value("DOP_SP_NUM").toInt(), 2); // number and date of the undone agreement stay
        QCOMPARE(now.value("DOP_SP_DATE").toDate(), QDate(2024, 8, 1));
        QVERIFY(loadArchive(db_, p, &archive, &error));
        QVERIFY(archive.isEmpty());
        // A third restore finds the archive empty and fails with kNothingToRestore.
        QVERIFY(!restoreAgreement(db_, p, &error));
        QCOMPARE(error, kNothingToRestore);
    }

    // Checks that a recording lands whole or not at all and that the scratch row outlives a failed
    // recording. It also checks that deleting the person takes the scratch row along.
    void failedRecordingWritesNothing() {
        const int p = hire(db_, firm_, QDate(2024, 2, 1));
        QVariantMap s;
        QString error;
        QVERIFY(prepareAgreement(db_, p, QDate(2024, 5, 2), &s, &error));
        s["DSVSILA_DATA"] = QDate(2024, 5, 6);
        s["DSZAPLATA"] = 1500;
        QVERIFY(saveAgreement(db_, p, s, &error));
        // The contract update fails after the archive row is in.
        KOLV_VERIFY_EXEC(db_, QStringLiteral("create exception E_TST_NO_UPDATE 'no update'"));
        KOLV_VERIFY_EXEC(db_, QStringLiteral("create trigger TST_NO_UPDATE for PERSONAL before update as "
                                             "begin exception E_TST_NO_UPDATE; end"));
        QVERIFY(!recordAgreement(db_, p, QDate(2024, 5, 2), nullptr, &error));
        // The trigger is dropped before the exception it raises, and both at once, so later tests
        // can update PERSONAL again.
        KOLV_VERIFY_EXEC(db_, QStringLiteral("drop trigger TST_NO_UPDATE"));
        KOLV_VERIFY_EXEC(db_, QStringLiteral("drop exception E_TST_NO_UPDATE"));
        // No archive row and the old salary 1000 show that the archive insert was undone together
        // with the failed update.
        QCOMPARE(value(db_, "select count(*) from PERS_ARHIV where SHIFYR = :S", {{":S", p}}).toInt(), 0);
        QCOMPARE(contract(db_, p).value("ZAPLATA").toDouble(), 1000.0);
        // Each person keeps a scratch row of their own.
        QVariantMap other;
        // The scratch row still holds the 1500 saved before the failed recording.
        QVERIFY(loadAgreement(db_, p, &other, &error));
        QCOMPARE(other.value("DSZAPLATA").toDouble(), 1500.0);
        // Deleting the person takes the agreement in preparation along.
        QVERIFY(personReferences(db_, p, &error).isEmpty());
        QVERIFY2(deletePerson(db_, p, &error), qPrintable(error));
        QCOMPARE(value(db_, "select count(*) from DOPSP_TEMP where SHIFYR = :S", {{":S", p}}).toInt(), 0);
    }

    // Adds one notification of each type for one person, corrects them, counts them and writes the
    // file. It also checks that a bad row leaves an earlier file untouched.
    void notificationsAndFile() {
        const int p = hire(db_, firm_, QDate(2024, 3, 1));
        QString error;
        // Empties the notification table so the row order and the counts below belong to this test
        // alone.
        exec(db_, "delete from UVEDOMLENIE_NOI");
        // A termination without a termination date is refused.
        QVERIFY(!addNotification(db_, p, NoticeTermination, "202405", nullptr, &error));
        QCOMPARE(error, kNoContractForNotice);
        QCOMPARE(value(db_, "select count(*) from UVEDOMLENIE_NOI").toInt(), 0);

        int id1 = 0;
        // Hourly pay of 5 yields a stored salary of 5 × 168 = 840 for month 202405.
        exec(db_, "update PERSONAL set NUMIZ4RABVR = 2, ZAPLATA = 5 where SHIFYR = :S", {{":S", p}});
        QVERIFY2(addNotification(db_, p, NoticeNewContract, "202405", &id1, &error), qPrintable(error));
        QList<QVariantMap> rows;
        QVERIFY(loadNotifications(db_, firm_, &rows, &error));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value("BULSTAT").toString(), QStringLiteral("1234567890123"));
        QCOMPARE(rows.at(0).value("ZAPLATA").toDouble(), 840.0);
        QCOMPARE(rows.at(0).value("DLYGNOST").toString(), QStringLiteral("ПРОДАВАЧ"));
        QCOMPARE(rows.at(0).value("KOD_NKPD").toString(), QStringLiteral("52231001"));
        // KOD_KT 3, set by hire, gives basis 02.
        QCOMPARE(rows.at(0).value("OSNOVANIEDOG").toString(), QStringLiteral("02"));

        // An agreement changes the basis; the termination notice takes the first contract's.
        exec(db_, "update PERSONAL set NUMIZ4RABVR = 1, ZAPLATA = 900 where SHIFYR = :S", {{":S", p}});
        QVariantMap s;
        QVERIFY(prepareAgreement(db_, p, QDate(2024, 6, 3), &s, &error));
        // The agreement changes KOD_KT to 1 and is recorded, which archives the contract with
        // KOD_KT 3 and term end 2024-12-31.
        s["DSKT"] = 1;
        s["DSVSILA_DATA"] = QDate(2024, 6, 10);
        QVERIFY(saveAgreement(db_, p, s, &error) &&
                recordAgreement(db_, p, QDate(2024, 6, 3), nullptr, &error));
        int id2 = 0, id3 = 0;
        // The agreement notice takes basis 01 and the month 06 of the agreement's date. The
        // termination, added after UVO_DATE is set, takes basis 02 and term-end year 2024 from the
        // oldest archived state.
        QVERIFY2(addNotification(db_, p, NoticeAgreement, "202405", &id2, &error), qPrintable(error));
        exec(db_, "update PERSONAL set UVO_DATE = '2024-09-30' where SHIFYR = :S", {{":S", p}});
        QVERIFY2(addNotification(db_, p, NoticeTermination, "202405", &id3, &error), qPrintable(error));
        // Keys grow in insertion order, and loadNotifications returns the rows in that order, so
        // rows 0, 1 and 2 are the new contract, the agreement and the termination.
        QVERIFY(id1 < id2 && id2 < id3);
        QVERIFY(loadNotifications(db_, firm_, &rows, &error));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).value("NUM_DOG").toString(), s.value("DSNUM").toString());
        QCOMPARE(rows.at(1).value("DATESKL_MM").toString(), QStringLiteral("06"));
        QCOMPARE(rows.at(1).value("OSNOVANIEDOG").toString(), QStringLiteral("01"));
        QCOMPARE(rows.at(2).value("OSNOVANIEDOG").toString(), QStringLiteral("02"));
        QCOMPARE(rows.at(2).value("SROKRAB_YY").toString(), QStringLiteral("2024"));
        QCOMPARE(rows.at(2).value("DATE_UVO_DD").toString(), QStringLiteral("30"));

        // Corrections: a comma bound for the file is refused and nothing changes.
        QVERIFY(!updateNotification(db_, id1, {{"DLYGNOST", "Продавач, касиер"}}, &error));
        QVERIFY(updateNotification(db_, id1, {{"KOD_KOREKCIA", 1}}, &error));
        QVERIFY(updateNotification(db_, id2, {{"KOD_KOREKCIA", 2}}, &error));
        QVariantMap counts;
        // BROIZAPISI counts all rows of the company, and each KODKOREKC_n counts rows with that
        // correction code: one each here.
        QVERIFY(loadNotificationCounts(db_, firm_, &counts, &error));
        QCOMPARE(counts.value("BROIZAPISI").toInt(), 3);
        QCOMPARE(counts.value("KODKOREKC_0").toInt(), 1);
        QCOMPARE(counts.value("KODKOREKC_1").toInt(), 1);
        QCOMPARE(counts.value("KODKOREKC_2").toInt(), 1);

        QTemporaryDir out;
        QString path;
        // The written file equals utdFileBytes of the same rows, so the store adds nothing beyond
        // the rule function.
        QVERIFY2(writeNotificationFile(db_, firm_, out.path(), &path, &error), qPrintable(error));
        QCOMPARE(QFileInfo(path).fileName(), kUtdFileName);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(loadNotifications(db_, firm_, &rows, &error));
        QCOMPARE(f.readAll(), utdFileBytes(rows, &error));
        f.close();
        // A text the file cannot hold stops the writing: the earlier file stays as it was.
        exec(db_, "update UVEDOMLENIE_NOI set DEINOST_NKID_FIRMA = 'Търговия, услуги' where AUTONUM = :A",
             {{":A", id3}});
        // Keeps the bytes of the file written above to compare after the refused write.
        const QByteArray earlier = [&] {
            QFile g(path);
            g.open(QIODevice::ReadOnly);
            return g.readAll();
        }();
        QVERIFY(!writeNotificationFile(db_, firm_, out.path(), &path, &error));
        QVERIFY2(error.contains(QStringLiteral("Ред 3")), qPrintable(error));
        QFile g(path);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), earlier);
        // The folder still holds just the one file after the refused write.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);

        // No rows: no file.
        QTemporaryDir empty;
        // Company 32000 has no notifications, so the writer refuses and creates no file.
        QVERIFY(!writeNotificationFile(db_, 32000, empty.path(), &path, &error));
        QCOMPARE(error, kNoNotificationsToWrite);
        QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
    }

    // Drives the command-line program on its own copy of the template. The app connection that
    // fills the database is closed and removed before the first run.
    void commandLine() {
        QTemporaryDir dir;
        const QString path = kolv::test::copyTemplate(dir.path());
        int p = 0;
        {
            const kolv::app::OpenResult r =
                kolv::app::openDatabaseArgument(path, QStringLiteral("tst_agr_fill"));
            QVERIFY(r.ok);
            QSqlDatabase fill = QSqlDatabase::database(QStringLiteral("tst_agr_fill"));
            const int firm = addFirm(fill, QStringLiteral("Гама АД"));
            // The fresh template holds no company, so the first one gets number 1, which the later
            // --firm 1 arguments rely on.
            QCOMPARE(firm, 1);
            p = hire(fill, firm, QDate(2024, 1, 10));
            fill.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tst_agr_fill"));
        const QString person = QString::number(p);
        int rc = 0;
        // Dates on the command line and in the JSON use dd.MM.yyyy, and output objects are keyed
        // by table name.
        QJsonObject o = QJsonDocument::fromJson(runCli({"--db", path, "agreement", "prepare", "--person",
                                                        person, "--today", "02.05.2024"},
                                                       &rc))
                            .object();
        QCOMPARE(rc, 0);
        QCOMPARE(o.value("DOPSP_TEMP").toObject().value("DSNUM").toInt(), 1);
        QCOMPARE(o.value("DOPSP_TEMP").toObject().value("DSDATE").toString(), QStringLiteral("02.05.2024"));
        // set writes COLUMN=value pairs into the scratch row; only the exit code is checked.
        runCli({"--db", path, "agreement", "set", "--person", person, "DSZAPLATA=1250.50",
                "DSVSILA_DATA=06.05.2024"},
               &rc);
        QCOMPARE(rc, 0);
        // With --notify and --month, recording also adds an agreement notification, whose AUTONUM
        // appears under UVEDOMLENIE_NOI.
        o = QJsonDocument::fromJson(runCli({"--db", path, "agreement", "record", "--person", person,
                                            "--today", "02.05.2024", "--month", "202405", "--notify"},
                                           &rc))
                .object();
        QCOMPARE(rc, 0);
        QVERIFY(o.value("UVEDOMLENIE_NOI").toObject().value("AUTONUM").toInt() > 0);
        o = QJsonDocument::fromJson(runCli({"--db", path, "agreement", "archive", "--person", person}, &rc))
                .object();
        QCOMPARE(o.value("PERS_ARHIV").toArray().size(), 1);
        // The archive keeps the salary 1000 set by hire.
        QCOMPARE(o.value("PERS_ARHIV").toArray().at(0).toObject().value("ZAPLATA").toDouble(), 1000.0);

        o = QJsonDocument::fromJson(runCli({"--db", path, "utd", "list", "--firm", "1"}, &rc)).object();
        QCOMPARE(rc, 0);
        // The one notification has type 2 and the new salary 1250.5, and its counts come along
        // under UVED_NOI_KOREKC.
        QCOMPARE(o.value("UVEDOMLENIE_NOI").toArray().at(0).toObject().value("TIP_DOKUMENT").toInt(), 2);
        QCOMPARE(o.value("UVEDOMLENIE_NOI").toArray().at(0).toObject().value("ZAPLATA").toDouble(), 1250.5);
        QCOMPARE(o.value("UVED_NOI_KOREKC").toObject().value("BROIZAPISI").toInt(), 1);

        // Refusals: exit 1 with the message, nothing written.
        QByteArray err;
        // Type 3 without a termination date exits 1 with the refusal on stderr; the constant is
        // trimmed before the search.
        runCli({"--db", path, "utd", "add", "--person", person, "--type", "3"}, &rc, &err);
        QCOMPARE(rc, 1);
        QVERIFY(QString::fromUtf8(err).contains(kNoContractForNotice.trimmed()));
        // The first restore succeeds, and the second finds the archive empty and exits 1.
        runCli({"--db", path, "agreement", "restore", "--person", person}, &rc);
        QCOMPARE(rc, 0);
        runCli({"--db", path, "agreement", "restore", "--person", person}, &rc, &err);
        QCOMPARE(rc, 1);
        // Type 4 exits with 2, a code other than the refusal's 1.
        runCli({"--db", path, "utd", "add", "--person", person, "--type", "4"}, &rc);
        QCOMPARE(rc, 2);

        QTemporaryDir out;
        o = QJsonDocument::fromJson(
                runCli({"--db", path, "utd", "write", "--firm", "1", "--out", out.path()}, &rc))
                .object();
        QCOMPARE(rc, 0);
        // Only the file's presence is checked here; its bytes are compared in
        // notificationsAndFile.
        QVERIFY(QFile::exists(QDir(out.path()).filePath("UTD2003.txt")));
    }

private:
    // Holds the database copy for the whole class; declared before db_, so it is destroyed after
    // it.
    QTemporaryDir tmp_;
    QSqlDatabase db_;
    // The company added in initTestCase, shared by every test here.
    int firm_ = 0;
};

QTEST_GUILESS_MAIN(TstAgreementStore)
#include "tst_agreement_store.moc"
