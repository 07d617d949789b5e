// The company's payroll run killed half-way (a separate kolvetra-cli process, killed by its PID
// while a group of persons is open): every person is stored whole or not at all, and running it
// again completes the month exactly as an uninterrupted run.
#include "app/connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TstPayrollReliability : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void killedRunKeepsWholePersons();

private:
    QByteArray cli(const QStringList& args, const QString& db);
    QHash<int, QJsonObject> stored(const QString& db);

    QTemporaryDir dir_;
    QString exe_;
};

namespace {

const QString kMonth = QStringLiteral("200903");

// The row without its keys (AUTONUM differs between two runs).
QJsonValue withoutKeys(const QJsonValue& v) {
    if (v.isArray()) {
        QJsonArray a;
        for (const QJsonValue& x : v.toArray())
            a.append(withoutKeys(x));
        return a;
    }
    if (!v.isObject())
        return v;
    QJsonObject o = v.toObject();
    o.remove(QStringLiteral("AUTONUM"));
    for (auto it = o.begin(); it != o.end(); ++it)
        it.value() = withoutKeys(it.value());
    return o;
}

} // namespace

QByteArray TstPayrollReliability::cli(const QStringList& args, const QString& db) {
    QProcess p;
    p.start(exe_, QStringList{QStringLiteral("--db"), db} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning() << args << p.readAllStandardError();
        return {};
    }
    return p.readAllStandardOutput();
}

// The stored payroll of the month by person, from payroll show.
QHash<int, QJsonObject> TstPayrollReliability::stored(const QString& db) {
    QHash<int, QJsonObject> out;
    const QJsonArray rows = QJsonDocument::fromJson(cli({QStringLiteral("payroll"), QStringLiteral("show"),
                                                         QStringLiteral("--firm"), QStringLiteral("1"),
                                                         QStringLiteral("--month"), kMonth},
                                                        db))
                                .array();
    for (const QJsonValue& r : rows)
        out.insert(r.toObject().value(QStringLiteral("SHIFYR")).toInt(), withoutKeys(r).toObject());
    return out;
}

void TstPayrollReliability::initTestCase() {
    exe_ = qEnvironmentVariable("KOLV_CLI");
    QVERIFY(QFileInfo::exists(exe_));
    QVERIFY(dir_.isValid());
    const QString demo = dir_.filePath(QStringLiteral("demo.fdb"));
    QProcess p;
    p.start(exe_, {QStringLiteral("demo-db"), demo});
    QVERIFY(p.waitForFinished(120000) && p.exitCode() == 0);
    QVERIFY(!cli({QStringLiteral("schedule"), QStringLiteral("generate"), QStringLiteral("--from"), kMonth,
                  QStringLiteral("--to"), kMonth},
                 demo)
                 .isEmpty());
    QVERIFY(!cli({QStringLiteral("f76"), QStringLiteral("create"), QStringLiteral("--firm"),
                  QStringLiteral("1"), QStringLiteral("--month"), kMonth},
                 demo)
                 .isEmpty());
    for (const char* name : {"ref.fdb", "run.fdb"})
        QVERIFY(QFile::copy(demo, dir_.filePath(QLatin1String(name))));
}

void TstPayrollReliability::killedRunKeepsWholePersons() {
    const QStringList write = {QStringLiteral("payroll"), QStringLiteral("write"),   QStringLiteral("--firm"),
                               QStringLiteral("1"),       QStringLiteral("--month"), kMonth,
                               QStringLiteral("--group"), QStringLiteral("5")};
    const QString ref = dir_.filePath(QStringLiteral("ref.fdb"));
    const QString run = dir_.filePath(QStringLiteral("run.fdb"));
    const QJsonObject summary = QJsonDocument::fromJson(cli(write, ref)).object();
    QVERIFY(!summary.isEmpty());
    // Every person has a sheet of the month: none is listed as stored without one.
    QVERIFY(summary.value(QStringLiteral("without_form76")).isArray());
    QVERIFY(summary.value(QStringLiteral("without_form76")).toArray().isEmpty());
    QCOMPARE(summary.value(QStringLiteral("skipped_why")).toArray().size(),
             summary.value(QStringLiteral("skipped")).toArray().size());
    QVERIFY(summary.value(QStringLiteral("norm_differs")).isArray());
    const QHash<int, QJsonObject> expected = stored(ref);
    QVERIFY(expected.size() > 20);

    // Killed while the third group is open: two groups are committed, some persons of the third
    // are written but not committed.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOLV_PAYROLL_PAUSE_MS"), QStringLiteral("40"));
    p.setProcessEnvironment(env);
    p.start(exe_, QStringList{QStringLiteral("--db"), run} + write);
    QVERIFY(p.waitForStarted());
    QByteArray err;
    QElapsedTimer t;
    t.start();
    while (!err.contains("committed 10") && t.elapsed() < 60000) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    QVERIFY2(err.contains("committed 10"), err.constData());
    QTest::qWait(100);
    QVERIFY(::kill(pid_t(p.processId()), SIGKILL) == 0);
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::CrashExit);

    const QHash<int, QJsonObject> partial = stored(run);
    QVERIFY2(partial.size() >= 10 && partial.size() < expected.size(),
             qPrintable(QString::number(partial.size())));
    QCOMPARE(partial.size() % 5, 0); // whole groups only
    for (auto it = partial.cbegin(); it != partial.cend(); ++it)
        QCOMPARE(it.value(), expected.value(it.key())); // each stored person whole
    {
        // Nothing at all of the persons not stored: no detail row and no base row.
        QVERIFY(kolv::app::openDatabaseArgument(run, QStringLiteral("check")).ok);
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("check"));
        QSqlQuery q(db);
        for (const char* table : {"VEDN_IZV_TR", "VEDN_OTP", "VEDN_BOLN", "VEDN_OBEZST", "VEDN_DOBAVKI",
                                  "VEDN_DOBAVKI_FSR", "VEDN_KOREKCII", "VEDU_DOPUDR", "BOLN_BAZA"}) {
            QVERIFY(q.exec(QStringLiteral("select distinct SHIFYR from ") + QLatin1String(table) +
                           QStringLiteral(" where GGGGMM = '200903'")));
            while (q.next())
                QVERIFY2(partial.contains(q.value(0).toInt()), table);
        }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));

    // Run again: the month complete, one set of rows per person, as the uninterrupted run.
    QVERIFY(!cli(write, run).isEmpty());
    QCOMPARE(stored(run), expected);
}

QTEST_GUILESS_MAIN(TstPayrollReliability)
#include "tst_payroll_reliability.moc"
