// Bad input through kolvetra-cli, one table per family: integers beyond their column, money that
// is no amount, references to nothing, texts too long or not cp1251, empty names, runaway
// periods. Each is refused with its message and exit code 1, and the database stays as it was.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs these slots in declaration order. refused therefore sees the setup state, and
// lockedMonthChangesWarn restores what realDeleteCount deleted.
class TstBadInputs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refused_data();
    void refused();
    void realDeleteCount();
    void lockedMonthChangesWarn();

private:
    struct Run {
        // Stays -1 when the process does not finish in time, which fails every exit-code
        // comparison.
        int code = -1;
        QByteArray out, err;
    };
    Run cli(const QStringList& args) const;
    QString fingerprint() const;
    bool execSql(const QString& sql) const;

    // Holds the demo database for the whole run; every test works on the same file.
    QTemporaryDir dir_;
    QString exe_, db_;
    // SHIFYR of the person hired on 02.11.2009, who does not work in the test month.
    int lateHire_ = 0;
};

namespace {

// The test month, in the year-month form the GODMES.GGGGMM column is compared with.
const QString kMonth = QStringLiteral("200903");

// The tables a refused command could touch, each as its rows' text.
const char* const kTables[] = {"PERSONAL",
                               "FIRMI",
                               "OTP_G",
                               "BOLN2007",
                               "BOLN_G",
                               "BOLN_BAZA",
                               "DOP_VYZN",
                               "IZV_TRUD",
                               "VEDOMOST",
                               "FOND_PROCENTI",
                               "GRAFIKSMENI",
                               "FORMA76",
                               "VEDOMOST_DRUG_RABOTOD"};

} // namespace

// Every run gets --db and the test database ahead of its own arguments.
TstBadInputs::Run TstBadInputs::cli(const QStringList& args) const {
    QProcess p;
    p.start(exe_, QStringList{QStringLiteral("--db"), db_} + args);
    Run r;
    // After two minutes without finishing, the run comes back with code -1 and no output.
    if (!p.waitForFinished(120000))
        return r;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Every row of the tables above, read through a connection that is closed again (an embedded
// database admits one process at a time).
QString TstBadInputs::fingerprint() const {
    QString text;
    {
        // The connection lives in the inner block, so no handle to it remains when removeDatabase
        // releases the name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fp"));
        db.setDatabaseName(db_);
        db.setUserName(QStringLiteral("SYSDBA"));
        // On failure a marker text stands in place of the rows.
        if (!db.open())
            return QStringLiteral("cannot open");
        for (const char* table : kTables) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select * from %1").arg(QLatin1String(table))))
                return QStringLiteral("cannot read ") + QLatin1String(table);
            QStringList rows;
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                rows << values.join(u'|');
            }
            // Sorting makes the fingerprint independent of the order in which the engine returns
            // rows.
            rows.sort();
            // Each block starts with its table's name, so a row moving from one table to another
            // changes the text.
            text += QLatin1String(table) + u'\n' + rows.join(u'\n') + u'\n';
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fp"));
    return text;
}

void TstBadInputs::initTestCase() {
    // The program's path comes from KOLV_CLI, and the case fails at once without it.
    exe_ = qEnvironmentVariable("KOLV_CLI");
    QVERIFY(QFileInfo::exists(exe_));
    QVERIFY(dir_.isValid());
    db_ = dir_.filePath(QStringLiteral("demo.fdb"));
    QProcess p;
    p.start(exe_, {QStringLiteral("demo-db"), db_});
    // Building the demo database may take up to three minutes.
    QVERIFY(p.waitForFinished(180000) && p.exitCode() == 0);
    // The new database file must not be readable by group or others.
    QCOMPARE(QFileInfo(db_).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    // Gives the month a schedule, Form 76 rows and a stored payroll, then hires a person after the
    // month.
    const QList<QStringList> setup = {
        {"schedule", "generate", "--from", kMonth, "--to", kMonth},
        {"f76", "create", "--firm", "1", "--month", kMonth},
        {"payroll", "write", "--firm", "1", "--month", kMonth},
        {"person", "hire", "--firm", "1", "--ime", "Нов", "--prez", "Късен", "--fam", "Служител", "--date",
         "02.11.2009", "--today", "02.11.2009"},
    };
    for (const QStringList& args : setup) {
        const Run r = cli(args);
        QVERIFY2(r.code == 0, qPrintable(args.join(u' ') + u'\n' + QString::fromUtf8(r.err)));
        if (args.first() == u"person")
            lateHire_ = QJsonDocument::fromJson(r.out).object().value(QStringLiteral("SHIFYR")).toInt();
    }
    // Above 1, so the late hire is never person 1, the one with the stored payroll.
    QVERIFY(lateHire_ > 1);
}

void TstBadInputs::refused_data() {
    // Each row holds the arguments and a fragment that stderr must contain, mostly the field's
    // name or a word of the reason.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // A hire into firm 1 on 01.03.2009 in which only the first and family names vary.
    auto hire = [](const QString& ime, const QString& fam) {
        return QStringList{"person", "hire",   "--firm", "1", "--ime",  ime,
                           "--prez", "Петров", "--fam",  fam, "--date", "01.03.2009"};
    };
    // A leave of person 1 between two dates, with any extra options appended.
    auto leave = [](const QString& from, const QString& to, const QString& kind, const QStringList& more) {
        return QStringList{"leave", "add", "--person", "1", "--from", from, "--to", to, "--kind", kind} +
               more;
    };

    // Integers beyond their column: refused, never wrapped.
    QTest::newRow("payroll delete of firm 65537")
        << QStringList{"payroll", "delete", "--firm", "65537", "--month", kMonth} << "Фирма";
    QTest::newRow("person 65537") << QStringList{"person", "show", "--person", "65537"} << "Шифър на лице";
    // 70000 does not fit the children column's range and must be refused, not stored wrapped.
    QTest::newRow("70000 children") << QStringList{"person", "set", "--person", "1", "DECA_BROI=70000"}
                                    << "DECA_BROI";
    QTest::newRow("99999 leave days") << leave("02.03.2009", "03.03.2009", "1", {"--days", "99999"}) << "Дни";
    QTest::newRow("input of 70000 hours")
        << QStringList{"input", "add", "DOP_VYZN", "--person", "1", "--month", kMonth, "NUM_DOP_VYZN=70000"}
        << "NUM_DOP_VYZN";

    // Money that is no amount.
    QTest::newRow("salary nan") << QStringList{"person", "set", "--person", "1", "ZAPLATA=nan"} << "ZAPLATA";
    // Non-finite amounts and amounts beyond the column's digits are expected to be refused with
    // the column's name.
    QTest::newRow("salary inf") << QStringList{"person", "set", "--person", "1", "ZAPLATA=inf"} << "ZAPLATA";
    QTest::newRow("salary 1e300") << QStringList{"person", "set", "--person", "1", "ZAPLATA=1e300"}
                                  << "ZAPLATA";
    // A negative salary has its own rule, so the message gives the reason instead of the column.
    QTest::newRow("negative salary") << QStringList{"person", "set", "--person", "1", "ZAPLATA=-100"}
                                     << "отрицателна";
    QTest::newRow("input amount nan")
        << QStringList{"input", "add", "DOP_VYZN", "--person", "1", "--month", kMonth, "DOP_VYZN_LV=nan"}
        << "DOP_VYZN_LV";
    // The calculation option is held to the same rules as a stored amount, and three decimals are
    // refused too.
    QTest::newRow("calc salary nan") << QStringList{"payroll", "calc",     "--firm", "1",        "--month",
                                                    kMonth,    "--person", "1",      "--salary", "nan"}
                                     << "--salary";
    QTest::newRow("calc salary of three decimals")
        << QStringList{"payroll", "calc",     "--firm", "1",        "--month",
                       kMonth,    "--person", "1",      "--salary", "1000.005"}
        << "десетичната";

    // References to nothing.
    QTest::newRow("hire into firm 99")
        << QStringList{"person", "hire", "--firm", "99", "--ime",  "А",
                       "--prez", "Б",    "--fam",  "В",  "--date", "01.03.2009"}
        << "Няма фирма";
    QTest::newRow("move to firm 99") << QStringList{"person", "set", "--person", "1", "NUMFIRMA=99"}
                                     << "Няма фирма";
    QTest::newRow("input of person 9999")
        << QStringList{"input", "add", "DOP_VYZN", "--person", "9999", "--month", kMonth, "DOP_VYZN_LV=10"}
        << "Няма лице";
    QTest::newRow("leave kind 999") << leave("02.03.2009", "03.03.2009", "999", {}) << "Вид отпуск";
    QTest::newRow("negative leave days")
        << leave("02.03.2009", "03.03.2009", "1", {"--days", "-3"}) << "отрицателно";
    // A period running from 1900 to 2099 is expected to fall outside the demo database's calendar.
    QTest::newRow("leave 1900 to 2099") << leave("01.01.1900", "31.12.2099", "1", {}) << "извън календара";
    QTest::newRow("rates of fund 99")
        << QStringList{"rates",      "set",  "--fund",     "99",        "--from",
                       "01.01.2009", "--to", "31.12.2009", "R_III60=10"}
        << "Няма фонд";
    QTest::newRow("rates ending before they start")
        << QStringList{"rates",      "set",  "--fund",     "1",         "--from",
                       "01.01.2010", "--to", "31.12.2009", "R_III60=10"}
        << "преди";
    // Person 5 is expected to belong to a firm other than 2.
    QTest::newRow("payroll delete, person of another firm")
        << QStringList{"payroll", "delete", "--firm", "2", "--month", kMonth, "--person", "5"}
        << "не е от фирма";
    QTest::newRow("payroll show of firm 99")
        << QStringList{"payroll", "show", "--firm", "99", "--month", kMonth} << "Няма фирма";
    // 190001 is a well-formed month that the calendar lacks.
    QTest::newRow("payroll show of a month not in the calendar")
        << QStringList{"payroll", "show", "--firm", "1", "--month", "190001"} << "липсва в календара";
    QTest::newRow("persons of firm 99") << QStringList{"persons", "--firm", "99"} << "Няма фирма";
    QTest::newRow("schedules of regime 99")
        << QStringList{"schedule", "show", "--from", kMonth, "--to", kMonth, "--regime", "99"} << "режим";

    // Texts.
    QTest::newRow("name too long") << hire(QString(80, u'Я'), QStringLiteral("Иванов")) << "твърде дълго";
    // A name made only of spaces counts as empty.
    QTest::newRow("empty name") << hire(QStringLiteral("   "), QStringLiteral("Иванов")) << "празно";
    QTest::newRow("name with a tab") << hire(QStringLiteral("Иван\tИван"), QStringLiteral("Иванов"))
                                     << "табулация";
    // The emoji cannot be held in windows-1251, so the order number is refused.
    QTest::newRow("order number with an emoji")
        << leave("02.03.2009", "03.03.2009", "1", {"--zap-num", QStringLiteral("1\U0001F600")}) << "Заповед";

    // Certificates and the other employers' income: the year and the amounts.
    QTest::newRow("certificate year of three digits")
        << QStringList{"certificate", "tax", "--person", "1", "--year", "201"} << "четири цифри";
    QTest::newRow("other employer without a year")
        << QStringList{"other-income", "add", "--person",        "1",
                       "--year",       "0",   "IME_FIRMA=Друга", "OBLAG_DOHOD=100"}
        << "четири цифри";
    QTest::newRow("other employer with a negative tax")
        << QStringList{"other-income", "add",  "--person",        "1",
                       "--year",       "2009", "IME_FIRMA=Друга", "DANYK_FL=-5"}
        << "отрицателна";

    // Runaway periods.
    QTest::newRow("schedule over a century")
        << QStringList{"schedule", "generate", "--from", "190001", "--to", "209912"} << "десет години";
    QTest::newRow("schedule after the calendar's last month")
        << QStringList{"schedule", "generate", "--from", "201001", "--to", "201003"} << "извън календара";
}

// A refusal must exit with code 1 and explain itself in the clerk's words. Every watched table
// must read the same as before.
void TstBadInputs::refused() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString before = fingerprint();
    const Run r = cli(args);
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.contains(message), qPrintable(err));
    QCOMPARE(r.code, 1);
    // Firebird's name or a truncation notice on stderr would mean the value reached the engine.
    QVERIFY2(!err.contains(QStringLiteral("Firebird")) && !err.contains(QStringLiteral("truncation")),
             qPrintable(err));
    QCOMPARE(fingerprint(), before);
}

// A payroll the person does not have is no payroll deleted; a person outside the month is no
// payroll to write.
void TstBadInputs::realDeleteCount() {
    const QString person = QString::number(lateHire_);
    // The late hire starts after March 2009, so writing their payroll for that month is refused.
    Run r = cli({"payroll", "write", "--firm", "1", "--month", kMonth, "--person", person});
    QCOMPARE(r.code, 1);
    QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("не работи")), r.err.constData());
    r = cli({"payroll", "delete", "--firm", "1", "--month", kMonth, "--person", person});
    QCOMPARE(r.code, 0);
    // The late hire has no payroll to delete, so the count is 0 and the run still succeeds.
    QCOMPARE(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("persons")).toInt(), 0);
    // Person 1's payroll from the setup is really deleted and counted as one.
    r = cli({"payroll", "delete", "--firm", "1", "--month", kMonth, "--person", "1"});
    QCOMPARE(r.code, 0);
    QCOMPARE(QJsonDocument::fromJson(r.out).object().value(QStringLiteral("persons")).toInt(), 1);
}

// Opens its own connection for one statement and closes it again, so the program can open the file
// next.
bool TstBadInputs::execSql(const QString& sql) const {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("sql"));
        db.setDatabaseName(db_);
        db.setUserName(QStringLiteral("SYSDBA"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            // The statement is finished before the close so that nothing keeps the database in
            // use.
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sql"));
    return ok;
}

// Absences, Form 76 and inputs of a locked month stay editable; when the person's payroll of that
// month is stored, the change is kept and the clerk is warned that the payroll no longer matches.
void TstBadInputs::lockedMonthChangesWarn() {
    // Person 1's payroll, deleted by realDeleteCount, is stored again so the locked month holds a
    // payroll.
    QVERIFY(cli({"payroll", "write", "--firm", "1", "--month", kMonth, "--person", "1"}).code == 0);
    // The month is locked directly in the database rather than through the program.
    QVERIFY(execSql(QStringLiteral("update GODMES set LOCK_UP = 1 where GGGGMM = '%1'").arg(kMonth)));
    // Person 1's Form 76 row is removed so that the f76 create below has a row to make.
    QVERIFY(execSql(QStringLiteral("delete from FORMA76 where SHIFYR = 1 and GGGGMM = '%1'").arg(kMonth)));
    const QList<QStringList> changes = {
        {"input", "add", "DOP_VYZN", "--person", "1", "--month", kMonth, "DOP_VYZN_LV=10"},
        {"f76", "create", "--firm", "1", "--month", kMonth, "--person", "1"},
        {"leave", "add", "--person", "1", "--from", "16.03.2009", "--to", "17.03.2009", "--kind", "1"},
    };
    for (const QStringList& args : changes) {
        const Run r = cli(args);
        // Each change succeeds, and stderr carries the warning that the month is locked.
        QVERIFY2(r.code == 0, r.err.constData());
        QVERIFY2(QString::fromUtf8(r.err).contains(QStringLiteral("месец %1 е заключен").arg(kMonth)),
                 qPrintable(args.join(u' ') + u'\n' + QString::fromUtf8(r.err)));
    }
    // A person without a stored payroll of the month changes without a word.
    const Run other = cli({"input", "add", "DOP_VYZN", "--person", QString::number(lateHire_), "--month",
                           kMonth, "DOP_VYZN_LV=10"});
    // The late hire has no stored payroll in the month, so stderr must stay empty.
    QCOMPARE(other.code, 0);
    QVERIFY2(other.err.isEmpty(), other.err.constData());
    // The month is unlocked again so the database is left as the setup made it.
    QVERIFY(execSql(QStringLiteral("update GODMES set LOCK_UP = 0 where GGGGMM = '%1'").arg(kMonth)));
}

QTEST_GUILESS_MAIN(TstBadInputs)
#include "tst_bad_inputs.moc"
