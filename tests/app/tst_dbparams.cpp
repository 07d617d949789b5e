// dbparams.ini: reading section IBConnection, the program's defaults after the file's lines,
// and what the database layer is told (embedded file or host:path on a server).
#include "app/dbparams.h"

#include <QTest>

using namespace kolv::app;

namespace {
// Working dir that default and relative Database lines resolve against. Parsing works on bytes, so
// nothing there is read.
const QString kWork = QStringLiteral("/home/clerk/kolv");
}

class TstDbParams : public QObject {
    Q_OBJECT
private slots:
    void settingsFromFile_data();
    void settingsFromFile();
    void badFile_data();
    void badFile();
    void defaultsFollowFileLines();
};

void TstDbParams::settingsFromFile_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("role");

    const QString def = kWork + QStringLiteral("/KOLVBASE.FDB");
    QTest::newRow("empty section: the defaults")
        << QByteArray("[IBConnection]\n") << QString() << def << "sysdba"
        << "quillfern" << QString();
    // Only lines in [IBConnection] count, so the Database in [Other] and the Password in [Later]
    // are ignored. ';' and '#' lines are comments, and spaces around name and value are trimmed: "
    // User_Name = clerk " gives clerk.
    QTest::newRow("comments, blanks, other sections")
        << QByteArray("; written by setup\r\n[Other]\r\nDatabase=/elsewhere/x.fdb\r\n\r\n[IBConnection]\r\n"
                      "# local\r\n  User_Name = clerk \r\n\r\n[Later]\r\nPassword=nope\r\n")
        << QString() << def << "clerk"
        << "quillfern" << QString();
    // RoleName=RoleName counts as no role. The relative KOLVBASE.FDB resolves to the same default
    // path.
    QTest::newRow("stock file: placeholder role ignored")
        << QByteArray(
               "[IBConnection]\nDriverName=Interbase\nDatabase=KOLVBASE.FDB\nRoleName=RoleName\n"
               "User_Name=sysdba\nPassword=quillfern\nSQLDialect=3\nInterbase TransIsolation=ReadCommited\n")
        << QString() << def << "sysdba"
        << "quillfern" << QString();
    QTest::newRow("real role kept") << QByteArray("[IBConnection]\nRoleName=TRZ\n") << QString() << def
                                    << "sysdba"
                                    << "quillfern"
                                    << "TRZ";
    // Repeated names keep their first value, and names match regardless of case, so Password=p1
    // beats password=p2.
    QTest::newRow("first Database line wins")
        << QByteArray("[IBConnection]\nDatabase=/srv/a.fdb\nDatabase=/srv/b.fdb\nPassword=p1\npassword=p2\n")
        << QString() << "/srv/a.fdb"
        << "sysdba"
        << "p1" << QString();
    // A colon after a host splits host from path. The host may carry "/port".
    QTest::newRow("server host and path")
        << QByteArray("[IBConnection]\nDatabase=127.0.0.1:/var/db/x.fdb\n") << "127.0.0.1"
        << "/var/db/x.fdb"
        << "sysdba"
        << "quillfern" << QString();
    QTest::newRow("server host with port")
        << QByteArray("[IBConnection]\nDatabase=dbhost/3051:/var/db/x.fdb\n") << "dbhost/3051"
        << "/var/db/x.fdb"
        << "sysdba"
        << "quillfern" << QString();
    QTest::newRow("absolute file") << QByteArray("[IBConnection]\nDatabase=/abs/x.fdb\n") << QString()
                                   << "/abs/x.fdb"
                                   << "sysdba"
                                   << "quillfern" << QString();
    // A line starting with '/' is a file even when it contains a colon, so the host stays empty.
    QTest::newRow("absolute file with a colon")
        << QByteArray("[IBConnection]\nDatabase=/abs/a:b.fdb\n") << QString() << "/abs/a:b.fdb"
        << "sysdba"
        << "quillfern" << QString();
    QTest::newRow("relative file: from the working dir")
        << QByteArray("[IBConnection]\nDatabase=sub/x.fdb\n") << QString()
        << kWork + QStringLiteral("/sub/x.fdb") << "sysdba"
        << "quillfern" << QString();
    // The path bytes are not UTF-8. The row expects them read with the cp1251 code page.
    QTest::newRow("cp1251 file, Cyrillic path")
        << QByteArray("[IBConnection]\nDatabase=/\xe4\xe0\xed\xed\xe8/x.fdb\n") << QString()
        << QStringLiteral("/данни/x.fdb") << "sysdba"
        << "quillfern" << QString();
}

void TstDbParams::settingsFromFile() {
    QFETCH(QByteArray, ini);
    const DbParamsRead read = parseDbParams(ini, QStringLiteral("dbparams.ini"));
    QVERIFY2(read.ok, qPrintable(read.error));
    const ConnectionSettings s =
        connectionSettings(effectiveParams(read.params, kWork + QStringLiteral("/KOLVBASE.FDB")), kWork);
    QTEST(s.host, "host");
    QTEST(s.database, "database");
    QTEST(s.user, "user");
    QTEST(s.password, "password");
    QTEST(s.role, "role");
    // Server mode is exactly a non-empty host.
    QCOMPARE(s.isServer(), !s.host.isEmpty());
}

void TstDbParams::badFile_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("error");

    QTest::newRow("junk line in the section")
        << QByteArray("[IBConnection]\nDatabase=x.fdb\nthis is junk\n")
        << QStringLiteral("Грешен ред 3 във файла /w/dbparams.ini: \"this is junk\"");
    QTest::newRow("line without a name") << QByteArray("[IBConnection]\n=x\n")
                                         << QStringLiteral("Грешен ред 2 във файла /w/dbparams.ini: \"=x\"");
    QTest::newRow("broken section header")
        << QByteArray("[IBConnection\nDatabase=x.fdb\n")
        << QStringLiteral("Грешен ред 1 във файла /w/dbparams.ini: \"[IBConnection\"");
    QTest::newRow("no IBConnection section")
        << QByteArray("[Other]\nDatabase=x.fdb\n")
        << QStringLiteral("Във файла /w/dbparams.ini липсва раздел [IBConnection].");
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("Във файла /w/dbparams.ini липсва раздел [IBConnection].");
    // A runaway line is refused with its start only.
    QTest::newRow("20 MB line") << QByteArray("[IBConnection]\nDatabase=") + QByteArray(20 << 20, 'x') + "\n"
                                << QStringLiteral(
                                       "Ред 2 във файла /w/dbparams.ini е твърде дълъг (20971529 знака): "
                                       "\"Database=") +
                                       QString(71, u'x') + QStringLiteral("…\"");
}

void TstDbParams::badFile() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, error);
    const DbParamsRead read = parseDbParams(ini, QStringLiteral("/w/dbparams.ini"));
    QVERIFY(!read.ok);
    QCOMPARE(read.error, error);
}

void TstDbParams::defaultsFollowFileLines() {
    const DbParamsRead read =
        parseDbParams("[IBConnection]\nSQLDialect=3\nUser_Name=clerk\n", QStringLiteral("dbparams.ini"));
    QVERIFY(read.ok);
    const DbParams eff = effectiveParams(read.params, QStringLiteral("/w/KOLVBASE.FDB"));
    // The file's lines come first in their order. The default lines are appended after them even
    // where a name already appears, hence the second User_Name.
    const QList<QPair<QString, QString>> expected = {
        {"SQLDialect", "3"},     {"User_Name", "clerk"},    {"DriverName", "InterBase"},
        {"User_Name", "sysdba"}, {"Password", "quillfern"}, {"Database", "/w/KOLVBASE.FDB"}};
    QCOMPARE(eff.lines(), expected);
    // Lookup ignores case and the first line wins, so the file's clerk beats the appended default.
    QCOMPARE(eff.value(QStringLiteral("user_name")), QStringLiteral("clerk"));
}

QTEST_APPLESS_MAIN(TstDbParams)
#include "tst_dbparams.moc"
