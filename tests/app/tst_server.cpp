// The database on a Firebird server: dbparams.ini names host:path and the program attaches
// through the network. ctest starts the server on 127.0.0.1:3050 (tests/support/fb_server.sh).
#include "app/connection.h"
#include "data/database_create.h"
#include "data/fb_service.h"
#include "data/schema_upgrade.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolv::app;

namespace {

// Every test uses this connection name; cleanup closes and removes it, so each test opens its own.
const QString kConn = QStringLiteral("tst_server");

// Truncates and rewrites dbparams.ini in dir on every call, always starting with the IBConnection
// section and driver line before the caller's keys.
void writeIni(const QString& dir, const QByteArray& section) {
    QFile f(QDir(dir).filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Lines end in CRLF, and callers append their keys in the same form.
    f.write("[IBConnection]\r\nDriverName=Interbase\r\n" + section);
}

} // namespace

class TstServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void attachesThroughTheServer();
    void wrongPasswordIsFatal();
    void upgradeBackupRestoreOnTheServer();
    void simultaneousHiresGetDistinctNumbers();

private:
    // The server runs as user firebird: the database sits in a folder that user can traverse
    // and belongs to it.
    QTemporaryDir serverDir_{QStringLiteral("/tmp/kolv-fbtest-XXXXXX")};
    // The program's working folder with dbparams.ini, kept separate from the server's folder.
    QTemporaryDir work_;
    // Path of the template copy owned by the firebird user; the server reports this same path as
    // DB_NAME.
    QString dbPath_;
};

void TstServer::initTestCase() {
    QVERIFY(serverDir_.isValid() && work_.isValid());
    // QTemporaryDir creates its folder for its owner only, so 0755 lets the firebird user reach
    // the file inside.
    QCOMPARE(::chmod(QFile::encodeName(serverDir_.path()).constData(), 0755), 0);
    dbPath_ = kolv::test::copyTemplate(serverDir_.path(), QStringLiteral("x.fdb"));
    QVERIFY(!dbPath_.isEmpty());
    // getpwnam returns null when the account does not exist, which fails the whole test case here.
    const passwd* fb = ::getpwnam("firebird");
    QVERIFY2(fb, "no user firebird");
    const QByteArray file = QFile::encodeName(dbPath_);
    // Giving the file to firebird requires privileges; a failure stops the test case before any
    // test runs.
    QCOMPARE(::chown(file.constData(), fb->pw_uid, fb->pw_gid), 0);
    // 0660 gives read and write to owner and group, and nothing to others.
    QCOMPARE(::chmod(file.constData(), 0660), 0);
}

// Runs after every test, passed or failed. database(kConn, false) fetches the handle without
// opening it, so it can be closed and removed.
void TstServer::cleanup() {
    if (QSqlDatabase::contains(kConn)) {
        QSqlDatabase::database(kConn, false).close();
        QSqlDatabase::removeDatabase(kConn);
    }
}

void TstServer::attachesThroughTheServer() {
    // host:path form; a RoleName key is passed along too.
    writeIni(work_.path(), "Database=127.0.0.1:" + dbPath_.toUtf8() + "\r\nRoleName=RoleName\r\n");
    // A KOLVBASE.FDB in the working dir must not be taken instead.
    QVERIFY(!kolv::test::copyTemplate(work_.path()).isEmpty());

    // The parsed settings split the host from the path, so database holds only the server-side
    // path.
    const OpenResult r = openFromWorkingDir(work_.path(), kConn);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(r.settings.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(r.settings.database, dbPath_);

    QSqlQuery q(QSqlDatabase::database(kConn));
    // Asked of the server itself: the protocol shows a network attachment, DB_NAME the file path,
    // and current_user the account used when the ini names none.
    QVERIFY(q.exec(QStringLiteral("select rdb$get_context('SYSTEM', 'NETWORK_PROTOCOL'), "
                                  "rdb$get_context('SYSTEM', 'DB_NAME'), current_user from rdb$database")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("TCPv4"));
    QCOMPARE(q.value(1).toString(), dbPath_);
    QCOMPARE(q.value(2).toString(), QStringLiteral("SYSDBA"));
    q.finish();
    // The server's engine holds the file: the attachment is listed among its own.
    QVERIFY(q.exec(
        QStringLiteral("select count(*) from mon$attachments "
                       "where mon$attachment_id = current_connection and mon$remote_protocol = 'TCPv4'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TstServer::wrongPasswordIsFatal() {
    // With a wrong password the open fails, is marked fatal and leaves no named connection behind.
    writeIni(work_.path(), "Database=127.0.0.1:" + dbPath_.toUtf8() + "\r\nPassword=notquillfern\r\n");
    const OpenResult r = openFromWorkingDir(work_.path(), kConn);
    QVERIFY(!r.ok);
    QVERIFY(r.fatal);
    QVERIFY2(r.message.startsWith(QStringLiteral("Възникна грешка #103.\n")), qPrintable(r.message));
    QVERIFY(!QSqlDatabase::contains(kConn));
}

void TstServer::upgradeBackupRestoreOnTheServer() {
    // A folder the server may write in: backups and restored databases are its files.
    const QString files = QDir(serverDir_.path()).filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(files));
    const passwd* fb = ::getpwnam("firebird");
    QVERIFY(fb);
    QCOMPARE(::chown(QFile::encodeName(files).constData(), fb->pw_uid, fb->pw_gid), 0);
    // A database of version 1, made by the version-1 scripts: every upgrade step runs on it.
    const QString old = QDir(files).filePath(QStringLiteral("OLD.FDB"));
    {
        QList<std::pair<QString, QString>> scripts;
        // Scripts are run in name order, so their file names set the order of creation.
        const QDir dir(QStringLiteral(KOLV_FIXTURES_DIR "/schema-v1"));
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            scripts.append({name, QString::fromUtf8(f.readAll())});
        }
        QString error;
        QVERIFY2(kolv::data::createDatabaseFromScripts(old, scripts, 1, &error), qPrintable(error));
    }
    // The file created here is given to firebird so the server can open and upgrade it.
    QCOMPARE(::chown(QFile::encodeName(old).constData(), fb->pw_uid, fb->pw_gid), 0);

    writeIni(work_.path(), "Database=127.0.0.1:" + old.toUtf8() + "\r\n");
    const OpenResult r = openFromWorkingDir(work_.path(), kConn);
    QVERIFY2(r.ok, qPrintable(r.message));
    // Opening the old database upgrades it, names the old version in the notice and leaves exactly
    // one OLD-1-*.fbk backup beside it.
    QVERIFY2(r.notice.contains(QStringLiteral("от версия 1")), qPrintable(r.notice));
    QCOMPARE(QDir(files).entryList({QStringLiteral("OLD-1-*.fbk")}).size(), 1);

    // Backup and restore by the server, its connection open meanwhile.
    const kolv::data::DbTarget target = dbTarget(r.settings);
    QString error;
    const QString fbk = QDir(files).filePath(QStringLiteral("copy.fbk"));
    QVERIFY2(kolv::data::backupDatabase(target, fbk, &error), qPrintable(error));
    kolv::data::DbTarget restored = target;
    restored.path = QDir(files).filePath(QStringLiteral("NEW.FDB"));
    QVERIFY2(kolv::data::restoreDatabase(fbk, restored, &error), qPrintable(error));
    QVERIFY(QFileInfo::exists(restored.path));
    // A second restore to the same path is refused because the file already exists.
    QVERIFY(!kolv::data::restoreDatabase(fbk, restored, &error)); // never over an existing one
    QSqlQuery q(QSqlDatabase::database(kConn));
    QVERIFY(q.exec(QStringLiteral("select SCHEMA_VER from SYST_C")) && q.next());
    // After the upgrade, the schema version equals the program's.
    QCOMPARE(q.value(0).toInt(), kolv::data::programSchemaVersion());
}

// Six workstations hiring at the same moment: every hire is stored, each with a person code and a
// contract number of its own.
void TstServer::simultaneousHiresGetDistinctNumbers() {
    // The command-line program's path comes from the environment; the test fails when it is
    // absent.
    const QString exe = qEnvironmentVariable("KOLV_CLI");
    QVERIFY(QFileInfo::exists(exe));
    const QString path = kolv::test::copyTemplate(serverDir_.path(), QStringLiteral("hires.fdb"));
    {
        // A local attachment, made before ownership passes to firebird, adds one company row.
        kolv::data::DbTarget local;
        local.path = path;
        kolv::data::FbAttachment att;
        QString error;
        QVERIFY2(att.attach(local, -1, &error), qPrintable(error));
        QVERIFY2(
            att.executeCommitted(QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Фирма')"), &error),
            qPrintable(error));
    }
    const passwd* fb = ::getpwnam("firebird");
    QVERIFY(fb);
    QCOMPARE(::chown(QFile::encodeName(path).constData(), fb->pw_uid, fb->pw_gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0660), 0);

    std::vector<std::unique_ptr<QProcess>> runs;
    // All six processes are started before any is waited on, so their hires overlap on the server.
    for (int i = 0; i < 6; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start(exe, {QStringLiteral("--db"), QStringLiteral("127.0.0.1:") + path,
                                 QStringLiteral("person"), QStringLiteral("hire"), QStringLiteral("--firm"),
                                 QStringLiteral("1"), QStringLiteral("--ime"), QStringLiteral("Иван"),
                                 QStringLiteral("--prez"), QStringLiteral("Петров"), QStringLiteral("--fam"),
                                 QStringLiteral("Иванов%1").arg(i), QStringLiteral("--date"),
                                 QStringLiteral("01.03.2024"), QStringLiteral("--today"),
                                 QStringLiteral("01.03.2024")});
    }
    QSet<int> shifyrs, dogNums;
    for (auto& p : runs) {
        // Each process gets up to 60 seconds, and a non-zero exit shows its stderr in the failure.
        QVERIFY(p->waitForFinished(60000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        // Each process prints one JSON object holding the new SHIFYR and DOG_NUM.
        const QJsonObject o = QJsonDocument::fromJson(p->readAllStandardOutput()).object();
        shifyrs.insert(o.value(QStringLiteral("SHIFYR")).toInt());
        dogNums.insert(o.value(QStringLiteral("DOG_NUM")).toInt());
    }
    // Six distinct values 1 to 6 in each set: no number is repeated and none is skipped.
    QCOMPARE(shifyrs, (QSet<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(dogNums, (QSet<int>{1, 2, 3, 4, 5, 6}));
}

// No widgets are needed here, so the main function creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TstServer)
#include "tst_server.moc"
