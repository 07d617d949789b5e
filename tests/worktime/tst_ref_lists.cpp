// The reference lists of the personnel: the parameters each choice gives, what each list selects
// over a period (both edges, the other company, the choices' bounds), the old and new terms of a
// change, the totals, and kolvetra-cli list with its spreadsheet export.
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "tests/support/xlsx_read.h"
#include "worktime/ref_lists.h"
#include "worktime/ref_lists_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using kolv::worktime::OrderChoice;
using kolv::worktime::RefList;
using kolv::worktime::RefListChoices;
using kolv::worktime::SexChoice;

// Registers both types with the meta-type system, so QTest data columns can carry them.
Q_DECLARE_METATYPE(RefList)
Q_DECLARE_METATYPE(RefListChoices)

namespace {

// The March 2024 period that period() uses and that changeTerms compares change dates against.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

// Company 1 over the whole of March; sex and order default to All, which the call turns into full
// ranges.
RefListChoices period(SexChoice sex = SexChoice::All, OrderChoice order = OrderChoice::All) {
    RefListChoices c;
    c.firm = 1;
    c.from = kFrom;
    c.to = kTo;
    c.sex = sex;
    c.order = order;
    return c;
}

// Filters on one code: chosen(3) narrows the ground to KT_OT=3 KT_DO=3 for the hired list and the
// kind to NVID_OTP_OT=3 NVID_OTP_DO=3 for leave taken.
RefListChoices chosen(int code) {
    RefListChoices c = period();
    c.byChoice = true;
    c.code = code;
    return c;
}

// Years are kept as strings, so the call itself must check them; byChoice is set only when a
// department bound is given, so years("2008", "2009", 2) sets only cehFrom and is refused.
RefListChoices years(const QString& from, const QString& to, std::optional<int> cehFrom = {},
                     std::optional<int> cehTo = {}) {
    RefListChoices c;
    c.firm = 1;
    c.yearFrom = from;
    c.yearTo = to;
    c.byChoice = cehFrom || cehTo;
    c.cehFrom = cehFrom;
    c.cehTo = cehTo;
    return c;
}

// "NAME=value" for each parameter after the company, dates as yyyy-MM-dd.
QString paramText(const std::optional<kolv::worktime::RefListCall>& call) {
    if (!call)
        return QStringLiteral("none");
    QStringList parts;
    for (const kolv::worktime::ProcParam& p : call->params.mid(1)) {
        const QString v = p.value.typeId() == QMetaType::QDate ? p.value.toDate().toString(Qt::ISODate)
                                                               : p.value.toString();
        parts << p.name + u'=' + v;
    }
    return call->procedure + u' ' + parts.join(u' ');
}

} // namespace

// db_ is opened directly on the copied file under the name "reflists", and path_ is kept so the
// command-line runs can open the same file.
class TstRefLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void parameters_data();
    void parameters();
    void selection_data();
    void selection();
    void changeTerms();
    void commandLine();

private:
    QTemporaryDir dir_;
    QString path_;
    QSqlDatabase db_;
};

void TstRefLists::parameters_data() {
    QTest::addColumn<RefList>("list");
    QTest::addColumn<RefListChoices>("choices");
    QTest::addColumn<QString>("expected");
    // Appended to a field name, d.arg("OTP_DATE") gives "_OT=2024-03-01 OTP_DATE_DO=2024-03-31",
    // which completes the text "OTP_DATE" that stands before it.
    const QString d = QStringLiteral("_OT=2024-03-01 %1_DO=2024-03-31");
    // With everything chosen the ground spans 0 to 10000 and sex 0 to 1; women narrow sex to 1–1
    // and men to 0–0.
    QTest::newRow("hired, every ground and sex")
        << RefList::Hired << period()
        << QStringLiteral(
               "VIEWDOG_NAZN DOG_DATESKL_OT=2024-03-01 DOG_DATESKL_DO=2024-03-31 KT_OT=0 KT_DO=10000 "
               "POL_OT=0 POL_DO=1");
    RefListChoices womenKt3 = chosen(3);
    womenKt3.sex = SexChoice::Women;
    QTest::newRow("hired, ground 3, women")
        << RefList::Hired << womenKt3
        << QStringLiteral("VIEWDOG_NAZN DOG_DATESKL_OT=2024-03-01 DOG_DATESKL_DO=2024-03-31 KT_OT=3 KT_DO=3 "
                          "POL_OT=1 POL_DO=1");
    QTest::newRow("hired, men") << RefList::Hired << period(SexChoice::Men)
                                << QStringLiteral(
                                       "VIEWDOG_NAZN DOG_DATESKL_OT=2024-03-01 DOG_DATESKL_DO=2024-03-31 "
                                       "KT_OT=0 KT_DO=10000 POL_OT=0 POL_DO=0");
    RefListChoices noGround = period();
    noGround.byChoice = true;
    // Asking by choice with no code, or giving no dates at all, is refused.
    QTest::newRow("by choice, nothing chosen") << RefList::Hired << noGround << QStringLiteral("none");
    QTest::newRow("no date") << RefList::Reassigned << RefListChoices{} << QStringLiteral("none");
    QTest::newRow("fixed-term, ground 1")
        << RefList::FixedTerm << chosen(1)
        << QStringLiteral("VIEWDOG_SROK DOG_SROK_OT=2024-03-01 DOG_SROK_DO=2024-03-31 KT_OT=1 KT_DO=1");
    // Orders map to NUM_UVO ranges: All to 0–2, Ending to 1–1, Dismissal to 2–2.
    QTest::newRow("released, every order")
        << RefList::Released << period()
        << QStringLiteral("VIEWDOG_NAP DOG_UVO_OT=2024-03-01 DOG_UVO_DO=2024-03-31 NUM_UVO_OT=0 NUM_UVO_DO=2 "
                          "POL_OT=0 POL_DO=1");
    QTest::newRow("released, ending, women")
        << RefList::Released << period(SexChoice::Women, OrderChoice::Ending)
        << QStringLiteral("VIEWDOG_NAP DOG_UVO_OT=2024-03-01 DOG_UVO_DO=2024-03-31 NUM_UVO_OT=1 NUM_UVO_DO=1 "
                          "POL_OT=1 POL_DO=1");
    QTest::newRow("released, dismissal")
        << RefList::Released << period(SexChoice::All, OrderChoice::Dismissal)
        << QStringLiteral("VIEWDOG_NAP DOG_UVO_OT=2024-03-01 DOG_UVO_DO=2024-03-31 NUM_UVO_OT=2 NUM_UVO_DO=2 "
                          "POL_OT=0 POL_DO=1");
    // Reassignments take only the dates, with no ground or sex parameters.
    QTest::newRow("reassigned") << RefList::Reassigned << period()
                                << QStringLiteral("VIEWDOG_PRENAZN V_SILA_DATE") +
                                       d.arg(QStringLiteral("V_SILA_DATE"));
    QTest::newRow("leave taken, every kind")
        << RefList::LeaveUsed << period()
        << QStringLiteral("VIEWOTP_POLZVAN OTP_DATE") + d.arg(QStringLiteral("OTP_DATE")) +
               QStringLiteral(" NVID_OTP_OT=0 NVID_OTP_DO=10000");
    QTest::newRow("leave taken, kind 3")
        << RefList::LeaveUsed << chosen(3)
        << QStringLiteral("VIEWOTP_POLZVAN OTP_DATE") + d.arg(QStringLiteral("OTP_DATE")) +
               QStringLiteral(" NVID_OTP_OT=3 NVID_OTP_DO=3");
    QTest::newRow("earlier years, every department")
        << RefList::LeaveLeft << years("2008", "2009")
        << QStringLiteral("VIEWOTP_STARI GOD_OT=2008 GOD_DO=2009 NCEH_OT=0 NCEH_DO=10000");
    QTest::newRow("earlier years, departments 2 to 5")
        << RefList::LeaveLeft << years("2008", "2009", 2, 5)
        << QStringLiteral("VIEWOTP_STARI GOD_OT=2008 GOD_DO=2009 NCEH_OT=2 NCEH_DO=5");
    // Years must be four digits on both ends; an empty end, a letter or a fifth digit is refused.
    QTest::newRow("year to empty") << RefList::LeaveLeft << years("2008", "") << QStringLiteral("none");
    QTest::newRow("year not digits") << RefList::LeaveLeft << years("20a8", "2009") << QStringLiteral("none");
    QTest::newRow("year of five digits")
        << RefList::LeaveLeft << years("20080", "2009") << QStringLiteral("none");
    // A single department bound is refused, while two bounds narrow NCEH.
    QTest::newRow("one department chosen")
        << RefList::LeaveLeft << years("2008", "2009", 2) << QStringLiteral("none");
    // A code of 40000 is refused, while the all-codes case passes 10000 as the upper bound.
    QTest::newRow("ground beyond its column")
        << RefList::FixedTerm << chosen(40000) << QStringLiteral("none");
}

void TstRefLists::parameters() {
    QFETCH(RefList, list);
    QFETCH(RefListChoices, choices);
    QFETCH(QString, expected);
    QString why;
    const auto call = kolv::worktime::refListCall(list, choices, &why);
    QCOMPARE(paramText(call), expected);
    // A refusal must give a reason, and an accepted call must give none.
    QCOMPARE(why.isEmpty(), bool(call)); // a refusal says why
    if (call)
        QCOMPARE(call->params.first().name, QStringLiteral("NUMFIRMA"));
}

// Company 1: persons 1 (a man), 2 and 3 (women), 4 (no sex, no ground, outside every period);
// company 2: person 5 inside every period. The period is March 2024.
void TstRefLists::initTestCase() {
    QVERIFY(dir_.isValid());
    path_ = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path_.isEmpty());
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("reflists"));
    db_.setDatabaseName(path_);
    db_.setUserName(QStringLiteral("SYSDBA"));
    // The file is opened as SYSDBA with no password set here; department 1's name is the
    // 30-character one changeTerms reads.
    QVERIFY(db_.open());
    for (const char* sql : {
             "insert into FIRMI (NUMFIRMA, IMEFIRMA) values (1, 'Първа')",
             "insert into FIRMI (NUMFIRMA, IMEFIRMA) values (2, 'Втора')",
             "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 1, 'Цех за преработка на плодове "
             "о')",
             "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (1, 2, 'Склад')",
             "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMPOL, KOD_KT, NUM_CEH, "
             "NUM_ZVENO, "
             "ZAPLATA, DOG_DATESKL, SR_RAB_DATE, UVO_DATE, NUM_UVO) values (1, 1, 'Антон', 'Ангелов', "
             "'Антонов', "
             "'0141010101', 2, 1, 2, 0, 1500, '2024-03-01', '2024-03-31', '2024-03-31', 1)",
             "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, KOD_KT, NUM_CEH, NUM_ZVENO, "
             "DOG_DATESKL, "
             "SR_RAB_DATE, UVO_DATE, NUM_UVO) values (1, 2, 'Бояна', 'Борисова', 1, 3, 1, 0, '2024-02-29', "
             "'2024-04-01', '2024-03-01', 2)",
             "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, KOD_KT, NUM_CEH, NUM_ZVENO, "
             "DOG_DATESKL, "
             "SR_RAB_DATE, UVO_DATE, NUM_UVO) values (1, 3, 'Вера', 'Василева', 1, 3, 2, 0, '2024-03-31', "
             "'2024-03-15', '2024-04-01', 2)",
             "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, DOG_DATESKL, UVO_DATE) values (1, 4, "
             "'Георги', "
             "'Гочев', '2024-04-01', '2024-02-29')",
             "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM, NUMPOL, KOD_KT, NUM_CEH, DOG_DATESKL, "
             "SR_RAB_DATE, "
             "UVO_DATE, NUM_UVO) values (2, 5, 'Данаил', 'Дончев', 2, 1, 0, '2024-03-10', '2024-03-10', "
             "'2024-03-10', 1)",
             // Leave: at the first edge, at the last edge, before, after, inside; another company's.
             "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
             "(1, '2024-02-20', '2024-03-01', 8, 1)",
             "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
             "(1, '2024-03-31', '2024-04-05', 4, 3)",
             "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
             "(3, '2024-02-01', '2024-02-29', 20, 1)",
             "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
             "(3, '2024-04-01', '2024-04-02', 2, 3)",
             "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
             "(3, '2024-03-10', '2024-03-12', 3, 3)",
             "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values "
             "(5, '2024-03-10', '2024-03-12', 3, 3)",
             // Leave left: one year with none left, one year outside, another company's.
             "insert into OTP_STARI (SHIFYR, GOD, DNI) values (1, 2022, 5)",
             "insert into OTP_STARI (SHIFYR, GOD, DNI) values (1, 2023, 0)",
             "insert into OTP_STARI (SHIFYR, GOD, DNI) values (2, 2023, 7)",
             "insert into OTP_STARI (SHIFYR, GOD, DNI) values (3, 2021, 2)",
             "insert into OTP_STARI (SHIFYR, GOD, DNI) values (5, 2023, 9)",
             // Changes of person 1 in force before, on the first and on the last day; of person 3 after.
             "insert into PERS_ARHIV (AUTONUM, NUMFIRMA, SHIFYR, NUM_CEH, ZAPLATA, KOD_KT, V_SILA_DATE) "
             "values "
             "(1, 1, 1, 1, 900, 2, '2024-02-29')",
             "insert into PERS_ARHIV (AUTONUM, NUMFIRMA, SHIFYR, NUM_CEH, ZAPLATA, KOD_KT, V_SILA_DATE) "
             "values "
             "(2, 1, 1, 1, 1000, 3, '2024-03-01')",
             "insert into PERS_ARHIV (AUTONUM, NUMFIRMA, SHIFYR, NUM_CEH, ZAPLATA, KOD_KT, V_SILA_DATE) "
             "values "
             "(3, 1, 1, 2, 1200, 1, '2024-03-31')",
             "insert into PERS_ARHIV (AUTONUM, NUMFIRMA, SHIFYR, NUM_CEH, ZAPLATA, V_SILA_DATE) values "
             "(4, 1, 3, 2, 800, '2024-04-01')",
             "insert into PERS_ARHIV (AUTONUM, NUMFIRMA, SHIFYR, NUM_CEH, ZAPLATA, V_SILA_DATE) values "
             "(5, 2, 5, 0, 800, '2024-03-10')",
         })
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
}

void TstRefLists::cleanupTestCase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("reflists"));
}

void TstRefLists::selection_data() {
    QTest::addColumn<RefList>("list");
    QTest::addColumn<RefListChoices>("choices");
    // Rows are compared in the order the list returns them, which is why fixed-term gives 3 before
    // 1: person 3's term ends on 15 March and person 1's on the 31st.
    QTest::addColumn<QList<int>>("persons"); // SHIFYR of each row, in order
    QTest::addColumn<int>("days");           // the days total; -1 where the list has none

    // Person 1 is hired on 1 March and person 3 on the 31st; person 2 on 29 February and person 4
    // on 1 April fall outside.
    QTest::newRow("hired: both edges") << RefList::Hired << period() << QList<int>{1, 3} << -1;
    QTest::newRow("hired: men") << RefList::Hired << period(SexChoice::Men) << QList<int>{1} << -1;
    QTest::newRow("hired: women") << RefList::Hired << period(SexChoice::Women) << QList<int>{3} << -1;
    QTest::newRow("hired: ground 3") << RefList::Hired << chosen(3) << QList<int>{3} << -1;
    // No person of company 1 in March has ground 2, so the list is empty.
    QTest::newRow("hired: ground 2") << RefList::Hired << chosen(2) << QList<int>{} << -1;
    QTest::newRow("fixed-term: by term end") << RefList::FixedTerm << period() << QList<int>{3, 1} << -1;
    QTest::newRow("fixed-term: ground 1") << RefList::FixedTerm << chosen(1) << QList<int>{1} << -1;
    // Person 2 leaves on 1 March and person 1 on the 31st; person 3's 1 April falls outside.
    QTest::newRow("released: both edges") << RefList::Released << period() << QList<int>{2, 1} << -1;
    QTest::newRow("released: ending")
        << RefList::Released << period(SexChoice::All, OrderChoice::Ending) << QList<int>{1} << -1;
    QTest::newRow("released: dismissal")
        << RefList::Released << period(SexChoice::All, OrderChoice::Dismissal) << QList<int>{2} << -1;
    QTest::newRow("released: men") << RefList::Released << period(SexChoice::Men) << QList<int>{1} << -1;
    // Person 1's changes on 1 and 31 March count; the 29 February change, person 3's 1 April
    // change and company 2's change do not.
    QTest::newRow("reassigned: both edges") << RefList::Reassigned << period() << QList<int>{1, 1} << -1;
    // Only leaves touching March count: 8 + 4 + 3 = 15; person 3's February and April leaves and
    // person 5's leave are left out.
    QTest::newRow("leave taken: overlapping") << RefList::LeaveUsed << period() << QList<int>{1, 1, 3} << 15;
    // Kind 3 keeps person 1's 4 days and person 3's 3, 7 in all.
    QTest::newRow("leave taken: kind 3") << RefList::LeaveUsed << chosen(3) << QList<int>{1, 3} << 7;
    QTest::newRow("leave taken: kind 2") << RefList::LeaveUsed << chosen(2) << QList<int>{} << 0;
    // Person 1's 5 days for 2022 and person 2's 7 for 2023 total 12; person 1 appears once, and
    // person 3's 2021 falls outside.
    QTest::newRow("leave left: days only")
        << RefList::LeaveLeft << years("2022", "2023") << QList<int>{1, 2} << 12;
    // Department 2 keeps persons 1 and 3, 5 + 2 = 7, and drops person 2 in department 1.
    QTest::newRow("leave left: departments 2-2")
        << RefList::LeaveLeft << years("2021", "2023", 2, 2) << QList<int>{1, 3} << 7;
    QTest::newRow("leave left: one year")
        << RefList::LeaveLeft << years("2021", "2021") << QList<int>{3} << 2;
}

void TstRefLists::selection() {
    QFETCH(RefList, list);
    QFETCH(RefListChoices, choices);
    QFETCH(QList<int>, persons);
    QFETCH(int, days);
    // The choices here are all valid, so the call must be built before any rows are loaded.
    const auto call = kolv::worktime::refListCall(list, choices);
    QVERIFY(call);
    kolv::xlsx::Table table;
    QString error;
    QVERIFY2(kolv::worktime::loadRefList(db_, list, *call, &table, &error), qPrintable(error));
    // Every list fills exactly the columns refListColumns declares for it.
    QCOMPARE(table.columns.size(), kolv::worktime::refListColumns(list).size());
    QList<int> got;
    for (const QVariantList& row : std::as_const(table.rows))
        got << row.at(0).toInt();
    QCOMPARE(got, persons);
    const kolv::worktime::RefListTotals totals = kolv::worktime::refListTotals(list, table);
    QCOMPARE(totals.rows, persons.size());
    // Lists without a days total give no value, which is compared as -1.
    QCOMPARE(totals.days ? int(*totals.days) : -1, days);
}

// Each change shows the terms it brought (the next archived state, or the contract after the
// last one) beside the terms it replaced; a department name of 30 characters fits.
void TstRefLists::changeTerms() {
    // Loads the two March changes of person 1 in date order.
    const auto call = kolv::worktime::refListCall(RefList::Reassigned, period());
    kolv::xlsx::Table table;
    QString error;
    QVERIFY2(kolv::worktime::loadRefList(db_, RefList::Reassigned, *call, &table, &error), qPrintable(error));
    QCOMPARE(table.rows.size(), 2);
    auto at = [&](int row, const char* name) {
        for (int i = 0; i < table.columns.size(); ++i)
            if (table.columns.at(i).name == QLatin1String(name))
                return table.rows.at(row).at(i);
        return QVariant();
    };
    const QString longName = QStringLiteral("Цех за преработка на плодове о");
    QCOMPARE(longName.size(), 30);
    QCOMPARE(at(0, "IMEFULL").toString(), QStringLiteral("Антон Ангелов Антонов"));
    QCOMPARE(at(0, "V_SILA_DATE").toDate(), kFrom);
    // The 1 March change replaced 1000 and department 1 with ground 3, and brought 1200, Склад and
    // ground 1, taken from the archived row of 31 March.
    QCOMPARE(at(0, "ZAPLATAOLD").toDouble(), 1000.0);
    QCOMPARE(at(0, "ZAPLATA").toDouble(), 1200.0);
    QCOMPARE(at(0, "IMECEHOLD").toString(), longName);
    QCOMPARE(at(0, "IMECEH").toString(), QStringLiteral("Склад"));
    QCOMPARE(at(0, "KODEKSOLD").toString(), QStringLiteral("чл.68 ал.1 т.1"));
    QCOMPARE(at(0, "KODEKS").toString(), QStringLiteral("чл.67 ал.1 т.1"));
    // The 31 March change has no later archived row, so its new salary is the contract's 1500.
    QCOMPARE(at(1, "V_SILA_DATE").toDate(), kTo);
    QCOMPARE(at(1, "ZAPLATAOLD").toDouble(), 1200.0);
    QCOMPARE(at(1, "ZAPLATA").toDouble(), 1500.0); // the contract as it stands
    QCOMPARE(at(1, "IMECEHOLD").toString(), QStringLiteral("Склад"));
}

// kolvetra-cli list: rows and totals; a refusal on stderr with exit code 1; export writes the
// window's heads, an empty list writes nothing.
void TstRefLists::commandLine() {
    // The test's own connection is closed before the command-line runs open path_.
    db_.close();
    QTemporaryDir out;
    struct Run {
        int exit;
        QJsonObject json;
        QString err;
    };
    // The program is named by KOLV_CLI and always gets --db path_; it may run up to 60 seconds,
    // and its stdout is parsed as one JSON object, empty when the output is not one.
    auto run = [&](const QStringList& args) {
        QProcess cli;
        cli.start(qEnvironmentVariable("KOLV_CLI"), QStringList{"--db", path_} + args);
        cli.waitForFinished(60000);
        return Run{cli.exitCode(), QJsonDocument::fromJson(cli.readAllStandardOutput()).object(),
                   QString::fromUtf8(cli.readAllStandardError())};
    };
    // Women with ground 3 leave only person 3, and her date of leaving comes out as a JSON string.
    const Run women = run({"list", "contracts-hired", "--firm", "1", "--from", "01.03.2024", "--to",
                           "31.03.2024", "--sex", "f", "--kt", "3"});
    QCOMPARE(women.exit, 0);
    const QJsonArray rows = women.json.value("VIEWDOG_NAZN").toArray();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).toObject().value("SHIFYR").toInt(), 3);
    QVERIFY(rows.at(0).toObject().value("UVO_DATE").isString());
    QCOMPARE(women.json.value("totals").toObject().value("ROWS").toInt(), 1);
    // Departments 2–2 over 2021–2023 give the same 7 days as the selection case above.
    const Run left = run({"list", "leave-left", "--firm", "1", "--from", "2021", "--to", "2023", "--ceh-from",
                          "2", "--ceh-to", "2"});
    QCOMPARE(left.exit, 0);
    QCOMPARE(left.json.value("totals").toObject().value("DNI").toInt(), 7);
    const Run dismissed =
        run({"list", "released", "--firm", "1", "--from", "01.03.2024", "--to", "31.03.2024", "--uvo", "2"});
    QCOMPARE(dismissed.json.value("VIEWDOG_NAP").toArray().size(), 1);

    // The exit codes split the cases: 1 for data the list refuses, with the reason on stderr, and
    // 2 for an unknown list or an option that belongs to another list.
    const Run notYear = run({"list", "leave-left", "--firm", "1", "--from", "20x1", "--to", "2023"});
    QCOMPARE(notYear.exit, 1);
    QVERIFY(notYear.err.contains(QStringLiteral("Годините")));
    QCOMPARE(
        run({"list", "contracts-fired", "--firm", "1", "--from", "01.03.2024", "--to", "31.03.2024"}).exit,
        2);
    // An option of another list is wrong usage.
    QCOMPARE(
        run({"list", "reassigned", "--firm", "1", "--from", "01.03.2024", "--to", "31.03.2024", "--kt", "1"})
            .exit,
        2);

    const QString file = out.filePath(QStringLiteral("taken.xlsx"));
    // The leave-taken export writes the heads, then person 1's two rows and person 3's row, four
    // rows in all.
    const Run exported = run({"export", "--xlsx", file, "list", "leave-used", "--firm", "1", "--from",
                              "01.03.2024", "--to", "31.03.2024"});
    QCOMPARE(exported.exit, 0);
    const kolv::test::XlsxSheet sheet = kolv::test::readXlsx(file);
    QVERIFY2(sheet.error.isEmpty(), qPrintable(sheet.error));
    QCOMPARE(sheet.row(1), (QStringList{"Ш-р", "Име презиме фамилия", "Месторабота", "Длъжност", "От дата",
                                        "До дата", "Дни", "Вид отпуск", "Напуснал"}));
    QCOMPARE(sheet.rowCount, 4);
    // Cells keep their number formats, the date cell here carrying dd.mm.yyyy.
    QCOMPARE(sheet.cell(2, 4).format, QStringLiteral("dd.mm.yyyy"));
    const QString hiredFile = out.filePath(QStringLiteral("hired.xlsx"));
    QCOMPARE(run({"export", "--xlsx", hiredFile, "list", "contracts-hired", "--firm", "1", "--from",
                  "01.03.2024", "--to", "31.03.2024", "--sex", "m"})
                 .exit,
             0);
    const kolv::test::XlsxSheet hired = kolv::test::readXlsx(hiredFile);
    QCOMPARE(hired.cell(1, 2).value, QStringLiteral("ЕГН"));
    // The personal number is written as text, so its leading zero survives in the sheet.
    QVERIFY(hired.cell(2, 2).text);
    QCOMPARE(hired.cell(2, 2).value, QStringLiteral("0141010101"));
    QCOMPARE(hired.cell(2, 6).format, QStringLiteral("0.00"));
    const QString none = out.filePath(QStringLiteral("none.xlsx"));
    // January 2020 has no changes, so the export refuses with exit code 1 and creates no file.
    const Run empty = run({"export", "--xlsx", none, "list", "reassigned", "--firm", "1", "--from",
                           "01.01.2020", "--to", "31.01.2020"});
    QCOMPARE(empty.exit, 1);
    QVERIFY(empty.err.contains(QStringLiteral(" Липсват данни за извеждане ?!")));
    QVERIFY(!QFile::exists(none));
}

QTEST_GUILESS_MAIN(TstRefLists)
#include "tst_ref_lists.moc"
