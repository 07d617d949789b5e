// The atomic file write: a new file, a replaced file, and the errors that leave the folder as it
// was (no partial file, no temporary file, an earlier file untouched).
#include "core/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace kolv;

namespace {

// An empty array when the file cannot be opened, so a missing file compares the same as an empty
// one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden entries are listed too, so a leftover temporary file starting with a dot would show; the
// names are sorted so comparisons do not depend on directory order.
QStringList entries(const QString& dir) {
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class TstAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void writesAndReplaces();
    void missingFolder();
    void targetIsFolder();
    void readOnlyFolderKeepsEarlierFile();
};

void TstAtomicFile::writesAndReplaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath("MPLSSAL.TXT");
    QString error;
    QVERIFY2(writeFileAtomically(path, "first\r\n", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("first\r\n"));
    QVERIFY2(writeFileAtomically(path, "second", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("second"));
    // An empty payload still creates the file.
    QVERIFY(writeFileAtomically(dir.filePath("empty.txt"), QByteArray()));
    QCOMPARE(entries(dir.path()), (QStringList{"MPLSSAL.TXT", "empty.txt"}));
}

void TstAtomicFile::missingFolder() {
    QTemporaryDir dir;
    QString error;
    QVERIFY(!writeFileAtomically(dir.filePath("missing/file.txt"), "x", &error));
    QVERIFY(error.contains("missing/file.txt"));
    // Nothing is created, not even the missing folder.
    QVERIFY(entries(dir.path()).isEmpty());
}

void TstAtomicFile::targetIsFolder() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("ZAPL.TXT"));
    QString error;
    QVERIFY(!writeFileAtomically(dir.filePath("ZAPL.TXT"), "x", &error));
    QVERIFY(!error.isEmpty());
    // The folder in the file's place is left as it was.
    QCOMPARE(entries(dir.path()), QStringList{"ZAPL.TXT"});
    QVERIFY(QFileInfo(dir.filePath("ZAPL.TXT")).isDir());
}

void TstAtomicFile::readOnlyFolderKeepsEarlierFile() {
    // Root ignores folder permissions, so the refused write cannot happen and the test is skipped.
    if (::geteuid() == 0)
        QSKIP("root writes into a read-only folder");
    QTemporaryDir dir;
    const QString path = dir.filePath("FILEBANKA.TXT");
    QVERIFY(writeFileAtomically(path, "earlier"));
    // Without write permission no new entry, temporary or final, can be made in the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    const bool written = writeFileAtomically(path, "later", &error);
    // Write permission is restored before any check, so a failing check cannot leave a folder that
    // QTemporaryDir is unable to remove.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path), QByteArray("earlier"));
    QCOMPARE(entries(dir.path()), QStringList{"FILEBANKA.TXT"});
}

QTEST_APPLESS_MAIN(TstAtomicFile)
#include "tst_atomic_file.moc"
