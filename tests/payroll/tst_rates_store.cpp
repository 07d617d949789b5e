// The contribution rates on the server: the period valid on a date (a boundary inside a month),
// the one-row form with a column for every family, share, category and birth group, storing a
// period with rates left empty, and the rates command.
#include "app/connection.h"
#include "payroll/rates_store.h"
#include "tests/support/test_db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using kolv::payroll::RatePeriod;
using kolv::payroll::StoreMode;

class TstRatesStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void periodValidOnDate_data();
    void periodValidOnDate();
    void everyFundInItsOwnColumns();
    void storeAddsAndChanges();
    void cli();

private:
    QTemporaryDir dir_;
    QSqlDatabase db_;
};

namespace {

// Pensions (fund 1): a new period starts on 15.06.2009. Every fund has a period in 2020 whose
// rate of column i (0..7) is NFOND + (i + 1) / 100.
void fill(QSqlDatabase db) {
    QSqlQuery q(db);
    auto run = [&](const QString& sql) {
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + u' ' + sql));
    };
    run(QStringLiteral("insert into FOND_PROCENTI (NFOND, DATAOT, DATADO, R_III60, L_III59) "
                       "values (1, '2009-01-01', '2009-06-14', 10, 5.8)"));
    run(QStringLiteral("insert into FOND_PROCENTI (NFOND, DATAOT, DATADO, R_III60, L_III59) "
                       "values (1, '2009-06-15', '2009-12-31', 11, 5.5)"));
    run(QStringLiteral("insert into FOND_PROCENTI (NFOND, DATAOT, DATADO, R_III60, R_II60, L_III60, L_II60, "
                       "R_III59, R_II59, L_III59, L_II59) select NFOND, '2020-01-01', '2020-12-31', "
                       "NFOND + 0.01, NFOND + 0.02, NFOND + 0.03, NFOND + 0.04, NFOND + 0.05, NFOND + 0.06, "
                       "NFOND + 0.07, NFOND + 0.08 from FONDOVE"));
}

} // namespace

void TstRatesStore::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("rates")).ok);
    db_ = QSqlDatabase::database(QStringLiteral("rates"));
    fill(db_);
}

void TstRatesStore::cleanupTestCase() {
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("rates"));
}

void TstRatesStore::periodValidOnDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QVariant>("employerIII60"); // invalid: no period valid
    QTest::addColumn<QVariant>("personIII59");
    QTest::newRow("before the first period") << QDate(2008, 12, 31) << QVariant() << QVariant();
    QTest::newRow("first day") << QDate(2009, 1, 1) << QVariant(10.0) << QVariant(5.8);
    QTest::newRow("last day of the old period") << QDate(2009, 6, 14) << QVariant(10.0) << QVariant(5.8);
    QTest::newRow("first day of the new period, same month")
        << QDate(2009, 6, 15) << QVariant(11.0) << QVariant(5.5);
    QTest::newRow("last day") << QDate(2009, 12, 31) << QVariant(11.0) << QVariant(5.5);
    QTest::newRow("gap after the last period") << QDate(2010, 1, 1) << QVariant() << QVariant();
}

void TstRatesStore::periodValidOnDate() {
    QFETCH(QDate, date);
    QFETCH(QVariant, employerIII60);
    QFETCH(QVariant, personIII59);

    kolv::payroll::RatesRow row;
    QString error;
    QVERIFY2(kolv::payroll::loadRatesRow(db_, date, &row, &error), qPrintable(error));
    QCOMPARE(row.values.contains("FPENSR_III60"), employerIII60.isValid());
    QCOMPARE(row.values.value("FPENSR_III60"), employerIII60.toDouble());
    QCOMPARE(row.values.value("FPENSL_III59"), personIII59.toDouble());
    QVERIFY(!row.values.contains("FPENSR_II60")); // empty in both periods

    // The list of funds shows the same period; every fund is listed, the others without rates.
    QList<kolv::payroll::FundRates> funds;
    QVERIFY2(kolv::payroll::loadFundRates(db_, date, &funds, &error), qPrintable(error));
    QCOMPARE(funds.size(), 14);
    QCOMPARE(funds.at(0).nfond, 1);
    QCOMPARE(funds.at(0).imeFond, QStringLiteral("Пенсии"));
    QCOMPARE(funds.at(0).rates[0].has_value(), employerIII60.isValid());
    QCOMPARE(funds.at(0).rates[0].value_or(0), employerIII60.toDouble());
    QVERIFY(!funds.at(1).rates[0].has_value());
}

// The row's column names are generated per family: each fund's rates land in its own columns.
void TstRatesStore::everyFundInItsOwnColumns() {
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral("select NFOND, FOND_KOD from FONDOVE order by NFOND")));
    QHash<QString, int> fundOf;
    while (q.next())
        fundOf.insert(q.value(1).toString(), q.value(0).toInt());
    QCOMPARE(QSet<QString>(fundOf.keyBegin(), fundOf.keyEnd()),
             QSet<QString>(kolv::payroll::rateFamilies().cbegin(), kolv::payroll::rateFamilies().cend()));

    kolv::payroll::RatesRow row;
    QString error;
    QVERIFY2(kolv::payroll::loadRatesRow(db_, QDate(2020, 7, 1), &row, &error), qPrintable(error));
    QCOMPARE(row.values.size(), 14 * 8);
    const QStringList columns = kolv::payroll::rateColumns();
    for (const QString& family : kolv::payroll::rateFamilies())
        for (int i = 0; i < columns.size(); ++i) {
            const QString name = u'F' + family + columns.at(i);
            QVERIFY2(qAbs(row.values.value(name, -1) - (fundOf.value(family) + (i + 1) / 100.0)) < 1e-9,
                     qPrintable(name));
        }
    // The rule finds the columns by the same names.
    QCOMPARE(kolv::payroll::pickRate(row, "ZOVNEPLOTPRAB", kolv::payroll::Share::Person, "6501011234", 2),
             std::optional<double>(13.08));
}

void TstRatesStore::storeAddsAndChanges() {
    // A new period with both dates and only L_III60: the other seven are stored empty (0 too).
    RatePeriod p;
    p.nfond = 2;
    p.dataOt = QDate(2024, 1, 1);
    p.dataDo = QDate(2030, 12, 31);
    p.rates[2] = 1.4;
    p.rates[0] = 0.0;
    int autonum = 0;
    QString error;
    QVERIFY2(kolv::payroll::storeRatePeriod(db_, StoreMode::Add, p, &autonum, &error), qPrintable(error));
    QVERIFY(autonum > 0);
    QSqlQuery q(db_);
    QVERIFY(q.prepare(QStringLiteral(
        "select NFOND, DATAOT, DATADO, L_III60, (case when R_III60 is null then 1 else 0 end) + "
        "(case when R_II60 is null then 1 else 0 end) + (case when L_II60 is null then 1 else 0 end) + "
        "(case when R_III59 is null then 1 else 0 end) + (case when R_II59 is null then 1 else 0 end) + "
        "(case when L_III59 is null then 1 else 0 end) + (case when L_II59 is null then 1 else 0 end) "
        "from FOND_PROCENTI where AUTONUM = :A")));
    q.bindValue(":A", autonum);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toDateTime().date(), QDate(2024, 1, 1));
    QCOMPARE(q.value(2).toDateTime().date(), QDate(2030, 12, 31));
    QCOMPARE(q.value(3).toDouble(), 1.4);
    QCOMPARE(q.value(4).toInt(), 7);
    q.finish();

    // Changing it by its key: the same row, no new one; the history shows it last.
    p.autonum = autonum;
    p.dataDo = QDate(2024, 12, 31);
    p.rates[7] = 2.5;
    int changed = 0;
    QVERIFY2(kolv::payroll::storeRatePeriod(db_, StoreMode::Change, p, &changed, &error), qPrintable(error));
    QCOMPARE(changed, autonum);
    QList<RatePeriod> history;
    QVERIFY2(kolv::payroll::loadFundHistory(db_, 2, &history, &error), qPrintable(error));
    QCOMPARE(history.size(), 2); // the period of 2020 and this one, in time order
    QCOMPARE(history.last().autonum, autonum);
    QCOMPARE(history.last().dataDo, QDate(2024, 12, 31));
    QCOMPARE(history.last().rates[7], std::optional<double>(2.5));
    QCOMPARE(history.last().rates[0], std::optional<double>());

    // A period that does not exist cannot be changed; nothing is left half-done.
    p.autonum = 999999;
    QVERIFY(!kolv::payroll::storeRatePeriod(db_, StoreMode::Change, p, nullptr, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(kolv::payroll::loadFundHistory(db_, 2, &history, &error), qPrintable(error));
    QCOMPARE(history.size(), 2);
}

void TstRatesStore::cli() {
    // A database of its own: the tool is another process.
    QTemporaryDir dir;
    const QString path = kolv::test::copyTemplate(dir.path(), QStringLiteral("cli.fdb"));
    QVERIFY(!path.isEmpty());
    const QString exe = qEnvironmentVariable("KOLV_CLI");
    QProcess cli;
    auto run = [&](const QStringList& args) {
        cli.start(exe, QStringList{"--db", path, "rates"} + args);
        return cli.waitForFinished(30000);
    };

    QVERIFY(run({"set", "--fund", "3", "--from", "01.03.2024", "--to", "31.12.2024", "L_III60=0.4"}));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject stored = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    QCOMPARE(stored.value("NFOND").toInt(), 3);
    QCOMPARE(stored.value("DATAOT").toString(), QStringLiteral("01.03.2024"));
    QCOMPARE(stored.value("L_III60").toDouble(), 0.4);
    QVERIFY(stored.value("R_III60").isNull());

    QVERIFY(run({"--date", "15.03.2024"}));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject out = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    const QJsonArray funds = out.value("VIEWOSIG_PROC").toArray();
    QCOMPARE(funds.size(), 14);
    QCOMPARE(funds.at(2).toObject().value("L_III60").toDouble(), 0.4);
    const QJsonObject smp = out.value("VIEWOSIG_PROC_SMP").toObject();
    QCOMPARE(smp.size(), 14 * 8);
    QCOMPARE(smp.value("FBEZRL_III60").toDouble(), 0.4);
    QVERIFY(smp.value("FBEZRR_III60").isNull());

    // The day before the period: no rate.
    QVERIFY(run({"--date", "29.02.2024"}));
    QVERIFY(QJsonDocument::fromJson(cli.readAllStandardOutput())
                .object()
                .value("VIEWOSIG_PROC_SMP")
                .toObject()
                .value("FBEZRL_III60")
                .isNull());

    QVERIFY(run({"set", "--fund", "3", "--from", "01.03.2024", "L_III60=0.4"}));
    QCOMPARE(cli.exitCode(), 2);
}

QTEST_GUILESS_MAIN(TstRatesStore)
#include "tst_rates_store.moc"
