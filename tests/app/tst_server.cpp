// The database on a Firebird server: dbparams.ini names host:path and the program attaches
// through the network. ctest starts the server on 127.0.0.1:3050 (tests/support/fb_server.sh).
#include "app/connection.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolv::app;

namespace {

const QString kConn = QStringLiteral("tst_server");

void writeIni(const QString& dir, const QByteArray& section) {
    QFile f(QDir(dir).filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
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

private:
    // The server runs as user firebird: the database sits in a folder that user can traverse
    // and belongs to it.
    QTemporaryDir serverDir_{QStringLiteral("/tmp/kolv-fbtest-XXXXXX")};
    QTemporaryDir work_;
    QString dbPath_;
};

void TstServer::initTestCase() {
    QVERIFY(serverDir_.isValid() && work_.isValid());
    QCOMPARE(::chmod(QFile::encodeName(serverDir_.path()).constData(), 0755), 0);
    dbPath_ = kolv::test::copyTemplate(serverDir_.path(), QStringLiteral("x.fdb"));
    QVERIFY(!dbPath_.isEmpty());
    const passwd* fb = ::getpwnam("firebird");
    QVERIFY2(fb, "no user firebird");
    const QByteArray file = QFile::encodeName(dbPath_);
    QCOMPARE(::chown(file.constData(), fb->pw_uid, fb->pw_gid), 0);
    QCOMPARE(::chmod(file.constData(), 0660), 0);
}

void TstServer::cleanup() {
    if (QSqlDatabase::contains(kConn)) {
        QSqlDatabase::database(kConn, false).close();
        QSqlDatabase::removeDatabase(kConn);
    }
}

void TstServer::attachesThroughTheServer() {
    writeIni(work_.path(), "Database=127.0.0.1:" + dbPath_.toUtf8() + "\r\nRoleName=RoleName\r\n");
    // A KOLVBASE.FDB in the working dir must not be taken instead.
    QVERIFY(!kolv::test::copyTemplate(work_.path()).isEmpty());

    const OpenResult r = openFromWorkingDir(work_.path(), kConn);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(r.settings.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(r.settings.database, dbPath_);

    QSqlQuery q(QSqlDatabase::database(kConn));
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
    writeIni(work_.path(), "Database=127.0.0.1:" + dbPath_.toUtf8() + "\r\nPassword=notquillfern\r\n");
    const OpenResult r = openFromWorkingDir(work_.path(), kConn);
    QVERIFY(!r.ok);
    QVERIFY(r.fatal);
    QVERIFY2(r.message.startsWith(QStringLiteral("Възникна грешка #103.\n")), qPrintable(r.message));
    QVERIFY(!QSqlDatabase::contains(kConn));
}

QTEST_GUILESS_MAIN(TstServer)
#include "tst_server.moc"
