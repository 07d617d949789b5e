// Opening the database the way start-up does, against real embedded Firebird files: which file
// dbparams.ini points at, and that no bad configuration or bad file changes anything on disk.
#include "app/connection.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace kolv::app;

namespace {

// Connection name shared by every test. cleanup removes it after each row, so a row that fails
// midway leaves no open connection for the next one.
const QString kConn = QStringLiteral("tst_connection");
// This company name is inserted only into the other folder's copy in initTestCase. Counting rows
// with it shows which database file a connection actually opened.
const QString kOtherFirm = QStringLiteral("Фирма в другата папка");

// QVERIFY2 inside a void helper only returns from the helper. A failed open is recorded, but the
// calling test keeps running with no file written.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

// Every file under DIR with its bytes: what "nothing changed on disk" is checked against.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    // Folders are recorded as a "<dir>" marker, so adding or removing even an empty folder counts
    // as a change. Hidden takes in dot-files as well.
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        // A file that cannot be read maps to a marker instead of failing, so it still takes part
        // in the before/after comparison.
        files.insert(p, it.fileInfo().isDir() ? QByteArray("<dir>")
                                              : (f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>"));
    }
    return files;
}

// database(name, false) fetches the registered connection without trying to open it again. Closing
// comes before removeDatabase, and names never registered are skipped.
void closeConnection(const QString& name) {
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

} // namespace

class TstConnection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void databaseLineChoosesTheFile_data();
    void databaseLineChoosesTheFile();
    void badConfigurationIsNotFatal_data();
    void badConfigurationIsNotFatal();
    void unusableDatabaseIsFatal_data();
    void unusableDatabaseIsFatal();
    void initDbNeverOverwrites_data();
    void initDbNeverOverwrites();

private:
    // The temporary folder lives for the whole run. work_ is the working dir the tests point at;
    // other_ holds x.fdb, the only copy with kOtherFirm.
    QTemporaryDir tmp_;
    QString work_, other_;
};

void TstConnection::initTestCase() {
    QVERIFY(tmp_.isValid());
    QVERIFY(QFileInfo::exists(kolv::test::templatePath()));
    work_ = tmp_.filePath(QStringLiteral("work"));
    other_ = tmp_.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(work_) && QDir().mkpath(other_));
    // The same template in both folders; only the other folder's copy gets a company.
    QVERIFY(!kolv::test::copyTemplate(work_).isEmpty());
    QVERIFY(!kolv::test::copyTemplate(other_, QStringLiteral("x.fdb")).isEmpty());
    {
        // x.fdb is opened by its path with openDatabaseArgument, so the insert does not depend on
        // dbparams.ini.
        const OpenResult r = openDatabaseArgument(QDir(other_).filePath(QStringLiteral("x.fdb")), kConn);
        QVERIFY2(r.ok, qPrintable(r.message));
        // The braces end q before closeConnection, so the query no longer holds the connection
        // when it is removed.
        QSqlQuery q(QSqlDatabase::database(kConn));
        QVERIFY(q.prepare(QStringLiteral("insert into FIRMI (IMEFIRMA) values (:N)")));
        q.bindValue(QStringLiteral(":N"), kOtherFirm);
        QVERIFY(q.exec());
    }
    closeConnection(kConn);
}

// Runs after every row. It deletes work_'s dbparams.ini so that no row finds a file left by the
// previous one.
void TstConnection::cleanup() {
    closeConnection(kConn);
    QFile::remove(QDir(work_).filePath(QStringLiteral("dbparams.ini")));
}

void TstConnection::databaseLineChoosesTheFile_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<int>("otherFirms");

    const QString otherDb = QDir(other_).filePath(QStringLiteral("x.fdb"));
    // CRLF line ends and an extra DriverName line: a Windows-style file must still yield the
    // Database line.
    QTest::newRow("absolute path to another folder")
        << QByteArray("[IBConnection]\r\nDriverName=Interbase\r\nDatabase=") + otherDb.toUtf8() + "\r\n"
        << otherDb << 1;
    // A relative Database line resolves against work_, so ../other/x.fdb reaches other_'s copy.
    QTest::newRow("relative path") << QByteArray("[IBConnection]\nDatabase=../other/x.fdb\n") << otherDb << 1;
    // With no Database line, the working dir's KOLVBASE.FDB is used. That copy has no kOtherFirm,
    // so the count is 0.
    QTest::newRow("empty section: working dir's file")
        << QByteArray("[IBConnection]\n") << QDir(work_).filePath(QStringLiteral("KOLVBASE.FDB")) << 0;
}

void TstConnection::databaseLineChoosesTheFile() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, expectedFile);
    QFETCH(int, otherFirms);
    writeFile(QDir(work_).filePath(QStringLiteral("dbparams.ini")), ini);

    const OpenResult r = openFromWorkingDir(work_, kConn);
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(!r.settings.isServer());
    // cleanPath drops the "work/../" segment, so the relative row compares equal to other_/x.fdb.
    QCOMPARE(QDir::cleanPath(r.settings.database), expectedFile);
    QSqlQuery q(QSqlDatabase::database(kConn));
    QVERIFY(q.prepare(QStringLiteral("select count(*) from FIRMI where IMEFIRMA = :N")));
    q.bindValue(QStringLiteral(":N"), kOtherFirm);
    QVERIFY(q.exec() && q.next());
    // The count proves which file the connection really opened, not just which path the settings
    // name.
    QCOMPARE(q.value(0).toInt(), otherFirms);
}

void TstConnection::badConfigurationIsNotFatal_data() {
    QTest::addColumn<QString>("kind"); // "missing", "dir" or "content"
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("messageStart");

    QTest::newRow("missing file") << "missing" << QByteArray() << QStringLiteral("Липсва файлът ");
    // A folder named dbparams.ini exists but cannot be read as a file.
    QTest::newRow("unreadable (a folder)")
        << "dir" << QByteArray() << QStringLiteral("Файлът %1 не може да бъде прочетен");
    QTest::newRow("junk line") << "content" << QByteArray("[IBConnection]\nDatabase\n")
                               << QStringLiteral("Грешен ред 2 във файла %1");
    QTest::newRow("no IBConnection section") << "content" << QByteArray("[Connection]\nDatabase=x.fdb\n")
                                             << QStringLiteral("Във файла %1 липсва раздел [IBConnection].");
}

void TstConnection::badConfigurationIsNotFatal() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, ini);
    QFETCH(QString, messageStart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString iniPath = dir.filePath(QStringLiteral("dbparams.ini"));
    if (kind == QLatin1String("dir"))
        QVERIFY(QDir().mkdir(iniPath));
    else if (kind == QLatin1String("content"))
        writeFile(iniPath, ini);
    // A usable database sits in the folder, yet a bad configuration must stop before it is opened
    // or changed.
    QVERIFY(!kolv::test::copyTemplate(dir.path()).isEmpty());
    const auto before = snapshot(dir.path());

    const OpenResult r = openFromWorkingDir(dir.path(), kConn);
    QVERIFY(!r.ok);
    QVERIFY(!r.fatal);
    // Only rows whose message contains %1 get the ini path filled in. The missing-file row
    // compares its fixed start, and the contains check below covers its path.
    QVERIFY2(r.message.startsWith(messageStart.contains(QLatin1String("%1")) ? messageStart.arg(iniPath)
                                                                             : messageStart),
             qPrintable(r.message));
    QVERIFY2(r.message.contains(iniPath), qPrintable(r.message));
    // The connection may be registered, but it must not be open.
    QVERIFY(!QSqlDatabase::contains(kConn) || !QSqlDatabase::database(kConn, false).isOpen());
    QCOMPARE(snapshot(dir.path()), before);
}

void TstConnection::unusableDatabaseIsFatal_data() {
    QTest::addColumn<QString>("database");     // Database= line; %1 is the working dir
    QTest::addColumn<QByteArray>("fileBytes"); // written to %1/bad.fdb when not empty
    QTest::addColumn<QString>("detail");

    QTest::newRow("text file") << "%1/bad.fdb" << QByteArray("not a database\n")
                               << QStringLiteral("Файлът не е база данни Firebird: ");
    // This row has no detail. The message must instead carry the driver's own error after the
    // database's name.
    QTest::newRow("garbage with a header-like first byte")
        << "%1/bad.fdb" << QByteArray(1, '\x01') + QByteArray(8191, '\x5a') << QString();
    QTest::newRow("missing file") << "%1/none.fdb" << QByteArray() << QStringLiteral("Липсва базата данни: ");
    // Port 3999 on the loopback address, where no server is expected to answer. The line does not
    // start with '/', so it counts as a server.
    QTest::newRow("server that does not answer") << "127.0.0.1/3999:/x.fdb" << QByteArray() << QString();
}

void TstConnection::unusableDatabaseIsFatal() {
    QFETCH(QString, database);
    QFETCH(QByteArray, fileBytes);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the file rows carry %1. The server line is used as written.
    if (database.contains(QLatin1String("%1")))
        database = database.arg(dir.path());
    // The missing-file row writes nothing, so none.fdb never exists.
    if (!fileBytes.isEmpty())
        writeFile(dir.filePath(QStringLiteral("bad.fdb")), fileBytes);
    writeFile(dir.filePath(QStringLiteral("dbparams.ini")),
              "[IBConnection]\nDatabase=" + database.toUtf8() + "\n");
    const auto before = snapshot(dir.path());

    const OpenResult r = openFromWorkingDir(dir.path(), kConn);
    QVERIFY(!r.ok);
    QVERIFY(r.fatal);
    // Every fatal message starts with the same numbered header, whatever the cause.
    QVERIFY2(
        r.message.startsWith(QStringLiteral("Възникна грешка #103.\n Свържете се с центъра за поддръжка на "
                                            "клиенти: \n")),
        qPrintable(r.message));
    if (!detail.isEmpty()) {
        // The detail is followed directly by the resolved path, e.g. "Липсва базата данни: " +
        // dir/none.fdb.
        QVERIFY2(r.message.contains(detail + r.settings.database), qPrintable(r.message));
    } else {
        // The driver's own error follows the database it was asked to open.
        const QString named = r.settings.display() + QStringLiteral(": ");
        const qsizetype at = r.message.indexOf(named);
        QVERIFY2(at >= 0 && !r.message.mid(at + named.size()).trimmed().isEmpty(), qPrintable(r.message));
    }
    // Only lines rooted at '/' are embedded files. The server row is the only one reported as a
    // server.
    QCOMPARE(r.settings.isServer(), !database.startsWith(u'/'));
    // A bad configuration may leave the name registered, but a fatal failure must leave no
    // registered connection at all.
    QVERIFY(!QSqlDatabase::contains(kConn));
    // A failed open must not rewrite the text file or the garbage file.
    QCOMPARE(snapshot(dir.path()), before);
}

void TstConnection::initDbNeverOverwrites_data() {
    QTest::addColumn<bool>("realDatabase");
    QTest::newRow("database") << true;
    QTest::newRow("other file") << false;
}

void TstConnection::initDbNeverOverwrites() {
    QFETCH(bool, realDatabase);
    // The command-line build named by KOLV_CLI runs as its own process, so that variable must
    // point at an executable.
    const QString cli = qEnvironmentVariable("KOLV_CLI");
    QVERIFY2(QFileInfo(cli).isExecutable(), qPrintable(cli));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("KOLVBASE.FDB"));
    // One row has a valid database already at path; the other has a plain text file under the same
    // name.
    if (realDatabase)
        QVERIFY(!kolv::test::copyTemplate(dir.path()).isEmpty());
    else
        writeFile(path, "payroll notes, not a database\n");
    const auto before = snapshot(dir.path());

    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(cli, {QStringLiteral("init-db"), path});
    // waitForFinished allows 60000 ms, one minute. A hang fails the row.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // init-db refuses by exiting with 1 and writing to stderr. The folder must then match its
    // snapshot byte for byte.
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(!p.readAllStandardError().trimmed().isEmpty());
    QCOMPARE(snapshot(dir.path()), before);
}

QTEST_GUILESS_MAIN(TstConnection)
#include "tst_connection.moc"
