// The clerk's side of backup and restore, and of the folder a menu start uses: the backup of
// the open database with its size, a restore refused over the open database and then made into
// a new file that dbparams.ini is switched to; the per-user folder made on first start.
#include "app/connection.h"
#include "app/dbparams_edit.h"
#include "app/form_backup.h"
#include "app/work_folder.h"
#include "core/messages.h"
#include "tests/support/test_db.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Qt Test runs the private slots in declaration order, and each _data slot feeds the test of the
// same name.
class TstBackupWindow : public QObject {
    Q_OBJECT
private slots:
    void backupAndRestoreFromTheMenu();
    void databaseLineSwitched_data();
    void databaseLineSwitched();
    void perUserFolderMadeOnFirstStart();
};

void TstBackupWindow::backupAndRestoreFromTheMenu() {
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // A minimal ini with CRLF endings and a second key, so the final comparison shows that only
    // the Database value changed.
    ini.write("[IBConnection]\r\nDatabase=KOLVBASE.FDB\r\nUser_Name=sysdba\r\n");
    ini.close();
    // The template copy is the open database, whose path the first restore must refuse.
    const QString dbPath = kolv::test::copyTemplate(dir.path());
    const QString conn = QStringLiteral("arhiv");
    QVERIFY(kolv::app::openFromWorkingDir(dir.path(), conn).ok);
    {
        // The form lives in this block so that it and its use of the connection are gone before
        // removeDatabase.
        QWidget parent;
        kolv::ScriptedMessages messages;
        TFormArhiv form(&parent, &messages, dir.path());
        form.database = [&] { return QSqlDatabase::database(conn); };
        QStringList answers;
        // File choices come from a queue taken in order. Once the queue is empty the chooser
        // returns an empty string.
        form.chooseFile = [&](const QString&, const QString&, const QString&, bool) {
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        QMenu menu;
        form.addTo(&menu);

        // The answer has no extension, and the backup must appear as copy.fbk.
        const QString fbk = dir.filePath(QStringLiteral("copy")); // the extension is added
        answers = {fbk};
        menu.findChild<QAction*>(QStringLiteral("ActArhivirane"))->trigger();
        QVERIFY(QFileInfo::exists(fbk + QStringLiteral(".fbk")));
        // Exactly one information message is expected, and its text gives the backup's size.
        QCOMPARE(messages.texts(kolv::ScriptedMessages::Kind::Inform).size(), 1);
        QVERIFY(messages.texts().first().contains(QStringLiteral("Размер: ")));
        messages.clear();

        QAction* restore = menu.findChild<QAction*>(QStringLiteral("ActVyzstanovjavane"));
        // A restore onto the open database's own path must end in a warning that mentions the open
        // file.
        answers = {fbk + QStringLiteral(".fbk"), dbPath};
        restore->trigger();
        QVERIFY(messages.texts(kolv::ScriptedMessages::Kind::Warn)
                    .first()
                    .contains(QStringLiteral("отворената")));
        messages.clear();

        const QString fresh = dir.filePath(QStringLiteral("NEW.FDB"));
        answers = {fbk + QStringLiteral(".fbk"), fresh};
        // One yes is queued for the single question this restore asks.
        messages.queueAnswer(true);
        restore->trigger();
        QVERIFY2(QFileInfo::exists(fresh), qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(messages.texts(kolv::ScriptedMessages::Kind::Ask).size(), 1);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The ini keeps its CRLF endings and User_Name line, and Database now holds the full path
        // of the restored file.
        QCOMPARE(ini.readAll(), "[IBConnection]\r\nDatabase=" + fresh.toUtf8() + "\r\nUser_Name=sysdba\r\n");
        ini.close();
    }
    QSqlDatabase::removeDatabase(conn);
    // The program's next start opens the restored database.
    QCOMPARE(kolv::app::resolveSettings(dir.path(), {}).settings.database,
             dir.filePath(QStringLiteral("NEW.FDB")));
}

// Each row gives the ini bytes before and after the Database line is switched to /d/new.fdb.
void TstBackupWindow::databaseLineSwitched_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Only the first Database key inside [IBConnection] changes, and it is found despite lower
    // case and spaces. The key under [Other] and the second one in the section stay.
    QTest::newRow("line replaced, others kept")
        << QByteArray("[Other]\r\nDatabase=x\r\n[IBConnection]\r\nUser_Name=a\r\ndatabase = old.fdb\r\n"
                      "Database=second\r\n")
        << QByteArray("[Other]\r\nDatabase=x\r\n[IBConnection]\r\nUser_Name=a\r\nDatabase=/d/new.fdb\r\n"
                      "Database=second\r\n");
    // A missing key goes right after the section header, with the file's LF endings.
    QTest::newRow("section without the line")
        << QByteArray("[IBConnection]\nUser_Name=a\n")
        << QByteArray("[IBConnection]\nDatabase=/d/new.fdb\nUser_Name=a\n");
    // With no section, one is appended with CRLF endings, and an empty input gets the same section
    // alone.
    QTest::newRow("no section") << QByteArray("[Other]\r\nA=1\r\n")
                                << QByteArray("[Other]\r\nA=1\r\n[IBConnection]\r\nDatabase=/d/new.fdb\r\n");
    QTest::newRow("no file") << QByteArray() << QByteArray("[IBConnection]\r\nDatabase=/d/new.fdb\r\n");
    // The windows-1251 comment line must come back byte for byte.
    const QByteArray cyr = QStringEncoder("windows-1251").encode(QStringLiteral("; Бележка\r\n"));
    QTest::newRow("cp1251 stays cp1251") << cyr + "[IBConnection]\r\nDatabase=a\r\n"
                                         << cyr + "[IBConnection]\r\nDatabase=/d/new.fdb\r\n";
}

void TstBackupWindow::databaseLineSwitched() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QCOMPARE(kolv::app::withDatabaseLine(before, QStringLiteral("/d/new.fdb")), after);
}

void TstBackupWindow::perUserFolderMadeOnFirstStart() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("share/kolvetra"));
    const kolv::app::WorkFolder first = kolv::app::prepareOwnFolder(folder);
    QVERIFY2(first.ok, qPrintable(first.message));
    QVERIFY(first.message.contains(QStringLiteral("демонстрационна")));
    // Neither group nor others may read the new folder.
    QCOMPARE(QFile(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    const kolv::app::OpenResult r = kolv::app::openFromWorkingDir(folder, QStringLiteral("own"));
    QVERIFY2(r.ok, qPrintable(r.message));
    {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("own")));
        QVERIFY(q.exec(QStringLiteral("select count(*) from PERSONAL")) && q.next());
        QVERIFY(q.value(0).toInt() > 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("own"));
    // A second start finds everything in place and changes nothing.
    const QDateTime made = QFileInfo(QDir(folder).filePath(QStringLiteral("KOLVBASE.FDB"))).birthTime();
    const kolv::app::WorkFolder second = kolv::app::prepareOwnFolder(folder);
    QVERIFY(second.ok);
    QVERIFY(second.message.isEmpty());
    QCOMPARE(QFileInfo(QDir(folder).filePath(QStringLiteral("KOLVBASE.FDB"))).birthTime(), made);
}

QTEST_MAIN(TstBackupWindow)
#include "tst_backup_window.moc"
