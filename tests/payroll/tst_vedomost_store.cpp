// The stored payroll on a real database: writing twice leaves one row and one set of detail rows,
// a failed write leaves nothing of the person, the sums the database derives, the company run
// (groups, a person without pension category skipped, a second run), the deletes, the month lock.
#include "app/connection.h"
#include "core/money.h"
#include "payroll/pass.h"
#include "payroll/vedomost_rows.h"
#include "payroll/vedomost_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolv::payroll;

class TstVedomostStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void writingTwiceLeavesOneSet();
    void failedWriteLeavesNothing();
    void companyRunSkipsPersonWithoutCategory();
    void companyRunSummaryLists();
    void deletes_data();
    void deletes();
    void lockedMonthRefused();
    void lockSetDuringRun();
    void totalsExactToTheCent();
    void failedPersonInRun_data();
    void failedPersonInRun();

private:
    int count(const QString& table, const QString& where = QString());
    QVariant value(const QString& sql);

    QTemporaryDir dir_;
    QSqlDatabase db_;
};

namespace {

const QString kMonth = QStringLiteral("200903");
const QString kDetailTables[] = {QStringLiteral("VEDN_IZV_TR"),   QStringLiteral("VEDN_OTP"),
                                 QStringLiteral("VEDN_BOLN"),     QStringLiteral("VEDN_OBEZST"),
                                 QStringLiteral("VEDN_DOBAVKI"),  QStringLiteral("VEDN_DOBAVKI_FSR"),
                                 QStringLiteral("VEDN_KOREKCII"), QStringLiteral("VEDU_DOPUDR")};

// A month the pass computes: salary 1000, overtime, unpaid leave, social-fund pay and another
// deduction, so that the payroll has detail rows of several tables.
PassInput input(int shifyr, int katPens = 3) {
    PassInput in;
    in.person.shifyr = shifyr;
    in.person.egn = QStringLiteral("7001011234");
    in.person.katPens = katPens;
    in.person.numKatPers = 1;
    in.person.kodOsiguren = 1;
    in.person.numIz4RabVr = 1;
    in.person.zaplata = 1000;
    in.person.normaVrChasa = 176;
    in.person.katPersPrag = 420;
    in.salary = 1000;
    in.month = PassMonth{kMonth, 22, 176};
    in.f76.otrDni = 20;
    in.f76.otrChCh = 160;
    in.f76.rabDni = 22;
    in.izvTrud = {OvertimeRow{1, 2, 30}};
    in.izvTrudVid.insert(1, OvertimeKind{QStringLiteral("Делник"), 50, 0});
    in.otpP = {LeavePayRow{2, 2009, 2}};
    in.fondSocRazh = {CodedAmount{1, QStringLiteral("Храна"), 40}};
    in.dopUdr = {CodedAmount{3, QStringLiteral("Заем"), 25}};
    in.normiNoi.minZapl = 240;
    in.normiNoi.minPragSam = 420;
    in.normiNoi.maxPrag = 2000;
    in.rates.values.insert(QStringLiteral("FPENSL_III59"), 2.0);
    in.rates.values.insert(QStringLiteral("FZOVL_III59"), 0.5);
    return in;
}

PersonPayroll payroll(int shifyr, double zaplata = 1000) {
    PassInput in = input(shifyr);
    in.salary = zaplata;
    in.person.zaplata = zaplata;
    VedomostPerson person;
    person.numFirma = 1;
    person.ime = QStringLiteral("Лице");
    return mapPayroll(person, in, calcVedomost(in));
}

} // namespace

void TstVedomostStore::initTestCase() {
    QVERIFY(dir_.isValid());
}

void TstVedomostStore::cleanupTestCase() {
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ved"));
}

// A fresh copy per test: two companies, persons 1..3 in company 1 and 9 in company 2.
void TstVedomostStore::init() {
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ved"));
    const QString sub = dir_.path() + u'/' + QString::fromLatin1(QTest::currentTestFunction()) +
                        QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(sub));
    const QString path = kolv::test::copyTemplate(sub);
    QVERIFY(!path.isEmpty());
    QString database = path;
    // KOLV_TEST_SERVER: the same tests through the Firebird server on 127.0.0.1 that ctest
    // starts; the server runs as user firebird, which must reach the file.
    if (qEnvironmentVariableIsSet("KOLV_TEST_SERVER")) {
        const passwd* fb = ::getpwnam("firebird");
        QVERIFY2(fb, "no user firebird");
        for (const QString& d : {dir_.path(), sub})
            QCOMPARE(::chmod(QFile::encodeName(d).constData(), 0755), 0);
        const QByteArray file = QFile::encodeName(path);
        QCOMPARE(::chown(file.constData(), fb->pw_uid, fb->pw_gid), 0);
        QCOMPARE(::chmod(file.constData(), 0660), 0);
        database = QStringLiteral("127.0.0.1:") + path;
    }
    const kolv::app::OpenResult opened = kolv::app::openDatabaseArgument(database, QStringLiteral("ved"));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    db_ = QSqlDatabase::database(QStringLiteral("ved"));
    QSqlQuery q(db_);
    for (const QString& sql :
         {QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Първа')"),
          QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Втора')"),
          QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, 1, 'Ана', 'Петрова')"),
          QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, 2, 'Боян', 'Илиев')"),
          QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, 3, 'Вера', 'Колева')"),
          QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (2, 9, 'Гео', 'Милев')"),
          QStringLiteral(
              "insert into GODMES (NUMGODMES, GGGGMM, NORMVR, NORMVR_CHASA, LOCK_UP) values (1, '200903', "
              "22, 176, 0)")})
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
}

int TstVedomostStore::count(const QString& table, const QString& where) {
    return value(QStringLiteral("select count(*) from ") + table +
                 (where.isEmpty() ? QString() : u' ' + where))
        .toInt();
}

QVariant TstVedomostStore::value(const QString& sql) {
    return kolv::test::value(db_, sql);
}

void TstVedomostStore::writingTwiceLeavesOneSet() {
    const PersonPayroll first = payroll(1);
    QVERIFY(first.details.size() >= 4); // overtime, leave, social fund, other deduction
    QString err;
    QVERIFY2(saveVedomost(db_, first, &err), qPrintable(err));
    const PersonPayroll second = payroll(1, 1200);
    QVERIFY2(saveVedomost(db_, second, &err), qPrintable(err));

    QCOMPARE(count(QStringLiteral("VEDOMOST")), 1);
    int details = 0;
    for (const QString& t : kDetailTables)
        details += count(t, QStringLiteral("where SHIFYR = 1 and GGGGMM = '200903'"));
    QCOMPARE(details, int(second.details.size()));
    QCOMPARE(count(QStringLiteral("BOLN_BAZA")), 1);
    QCOMPARE(value(QStringLiteral("select OSN_TRUD from VEDOMOST")).toDouble(),
             second.row.value(QStringLiteral("OSN_TRUD")).toDouble());

    // The sums the database derives from the row, and the base row reading them.
    const double pensL = second.row.value(QStringLiteral("F_PENSL")).toDouble();
    const double zovL = second.row.value(QStringLiteral("F_ZOVL")).toDouble() +
                        second.row.value(QStringLiteral("F_ZOV_NEPLOTPL")).toDouble();
    QVERIFY(pensL > 0 && zovL > 0);
    QCOMPARE(value(QStringLiteral("select SUM_PENS_OZM_BEZR_L from VEDOMOST")).toDouble(), pensL);
    QCOMPARE(value(QStringLiteral("select SUM_ZOV_L from VEDOMOST")).toDouble(), kolv::roundMoney(zovL));
    QCOMPARE(value(QStringLiteral("select SUM_OSIG_VNOSKA from VEDOMOST")).toDouble(),
             kolv::roundMoney(pensL + zovL));
    QCOMPARE(value(QStringLiteral("select OSIG_VNOS from BOLN_BAZA")).toDouble(),
             kolv::roundMoney(pensL + zovL));
    QCOMPARE(value(QStringLiteral("select OBLAG_DOHOD from VEDOMOST")).toDouble(),
             second.row.value(QStringLiteral("SUM_FRZ")).toDouble());
}

void TstVedomostStore::failedWriteLeavesNothing() {
    QString err;
    QVERIFY(saveVedomost(db_, payroll(1), &err));
    const int before = count(QStringLiteral("VEDN_IZV_TR"));
    // A detail row the database refuses (a check of the test's own), after the row and the first
    // detail rows are written.
    QSqlQuery q(db_);
    QVERIFY(
        q.exec(QStringLiteral("alter table VEDN_KOREKCII add constraint CK_TEST check (NUM_KOREKC < 100)")));
    PersonPayroll bad = payroll(1, 1500);
    bad.details.push_back(DetailRow{DetailTable::Korekcii, {16, 999, 1.0}});
    QVERIFY(!saveVedomost(db_, bad, &err));
    QVERIFY(!err.isEmpty());
    // The earlier payroll stands as it was.
    QCOMPARE(value(QStringLiteral("select ZAPLATA from VEDOMOST")).toDouble(), 1000.0);
    QCOMPARE(count(QStringLiteral("VEDN_IZV_TR")), before);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA")), 1);

    // A person with no earlier payroll: nothing at all.
    PersonPayroll bad2 = payroll(2);
    bad2.shifyr = 2;
    bad2.row.insert(QStringLiteral("SHIFYR"), 2);
    bad2.details.push_back(DetailRow{DetailTable::Korekcii, {16, 999, 1.0}});
    QVERIFY(!saveVedomost(db_, bad2, &err));
    QCOMPARE(count(QStringLiteral("VEDOMOST"), QStringLiteral("where SHIFYR = 2")), 0);
    QCOMPARE(count(QStringLiteral("VEDN_IZV_TR"), QStringLiteral("where SHIFYR = 2")), 0);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA"), QStringLiteral("where SHIFYR = 2")), 0);
}

void TstVedomostStore::companyRunSkipsPersonWithoutCategory() {
    int loads = 0;
    const PassInputLoader load = [&](const QList<int>& shifyrs, QHash<int, PassInput>* out, QString*) {
        ++loads;
        for (int s : shifyrs)
            out->insert(s, input(s, s == 2 ? 0 : 3)); // person 2 has no pension category
        return true;
    };
    CompanyRunOptions options;
    options.groupSize = 2;
    QList<int> commits;
    options.committed = [&](int stored) { commits << stored; };
    for (int run = 0; run < 2; ++run) {
        commits.clear();
        const CompanyRunResult r = writeCompanyPayroll(db_, 1, kMonth, {1, 2, 3}, load, options);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.stored, (QList<int>{1, 3}));
        QCOMPARE(r.skipped, (QList<int>{2}));
        QCOMPARE(commits, (QList<int>{1, 2})); // two groups: persons 1-2, then 3
        QCOMPARE(count(QStringLiteral("VEDOMOST")), 2);
        QCOMPARE(count(QStringLiteral("VEDOMOST"), QStringLiteral("where SHIFYR = 2")), 0);
        QCOMPARE(count(QStringLiteral("BOLN_BAZA")), 2);
        QCOMPARE(count(QStringLiteral("VEDN_IZV_TR")), 2);
        QCOMPARE(count(QStringLiteral("VEDU_DOPUDR")), 2);
    }
    QCOMPARE(loads, 2); // once per run
    QCOMPARE(value(QStringLiteral("select FAM from VEDOMOST where SHIFYR = 3")).toString(),
             QStringLiteral("Колева"));
}

// What the clerk is told after the run: person 2 skipped for want of a category, person 3
// stored without a Form 76 sheet, person 4's sheet has fewer working days than the month's norm.
void TstVedomostStore::companyRunSummaryLists() {
    QSqlQuery q(db_);
    QVERIFY(q.exec(
        QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, 4, 'Дора', 'Нова')")));
    const PassInputLoader load = [](const QList<int>& shifyrs, QHash<int, PassInput>* out, QString*) {
        for (int s : shifyrs) {
            PassInput in = input(s, s == 2 ? 0 : 3);
            if (s == 3)
                in.f76 = PassForma76{};
            if (s == 4)
                in.f76.rabDni = 20;
            out->insert(s, in);
        }
        return true;
    };
    const CompanyRunResult r = writeCompanyPayroll(db_, 1, kMonth, {1, 2, 3, 4, 7}, load);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.stored, (QList<int>{1, 3, 4}));
    QCOMPARE(r.skippedWhy.size(), 2);
    QCOMPARE(r.skippedWhy.at(0), (std::pair{2, SkipReason::NoCategory}));
    QCOMPARE(r.skippedWhy.at(1), (std::pair{7, SkipReason::NotFound})); // no such person
    QCOMPARE(r.withoutForm76, QList<int>{3});
    QCOMPARE(r.normDiffers, QList<int>{4});
    QCOMPARE(r.names.value(2), QStringLiteral("Боян Илиев"));
    QCOMPARE(r.names.value(3), QStringLiteral("Вера Колева"));
    QCOMPARE(r.names.value(4), QStringLiteral("Дора Нова"));
    // Person 3 is stored for all that, with no worked days.
    QCOMPARE(value(QStringLiteral("select OTRAB_DNI from VEDOMOST where SHIFYR = 3")).toInt(), 0);
}

void TstVedomostStore::deletes_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("vedomostLeft"); // of persons 1, 2 (company 1) and 9 (company 2)
    QTest::addColumn<int>("detailLeft");   // VEDN_IZV_TR rows
    QTest::addColumn<int>("baseLeft");     // BOLN_BAZA rows
    QTest::addColumn<int>("advanceLeft");
    QTest::newRow("person") << "person" << 2 << 2 << 2 << 2;
    // The company's delete takes the detail and base rows of its persons with it.
    QTest::newRow("company") << "company" << 1 << 1 << 1 << 2;
    QTest::newRow("advance") << "advance" << 3 << 3 << 3 << 1;
}

void TstVedomostStore::deletes() {
    QFETCH(QString, what);
    QFETCH(int, vedomostLeft);
    QFETCH(int, detailLeft);
    QFETCH(int, baseLeft);
    QFETCH(int, advanceLeft);
    QString err;
    for (int s : {1, 2, 9}) {
        PersonPayroll p = payroll(s);
        p.shifyr = s;
        p.row.insert(QStringLiteral("SHIFYR"), s);
        p.row.insert(QStringLiteral("NUMFIRMA"), s == 9 ? 2 : 1);
        QVERIFY2(saveVedomost(db_, p, &err), qPrintable(err));
    }
    QSqlQuery q(db_);
    QVERIFY(q.exec(
        QStringLiteral("insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, AVANS) values (1, '200903', 1, "
                       "100)")));
    QVERIFY(q.exec(
        QStringLiteral("insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, AVANS) values (2, '200903', 9, "
                       "100)")));
    int n = -1;
    if (what == u"person")
        QVERIFY2(deletePersonPayroll(db_, kMonth, 1, &err), qPrintable(err));
    else if (what == u"company")
        QVERIFY2(deleteCompanyPayroll(db_, 1, kMonth, &n, &err) && n == 2, qPrintable(err));
    else
        QVERIFY2(deleteAdvancePayroll(db_, 1, kMonth, &n, &err) && n == 1, qPrintable(err));
    QCOMPARE(count(QStringLiteral("VEDOMOST")), vedomostLeft);
    QCOMPARE(count(QStringLiteral("VEDN_IZV_TR")), detailLeft);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA")), baseLeft);
    QCOMPARE(count(QStringLiteral("VEDOMOST_AVANS")), advanceLeft);
    QCOMPARE(count(QStringLiteral("VEDOMOST"), QStringLiteral("where SHIFYR = 9")), 1);
}

void TstVedomostStore::lockedMonthRefused() {
    QString err;
    QVERIFY(saveVedomost(db_, payroll(1), &err));
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral("update GODMES set LOCK_UP = 1 where GGGGMM = '200903'")));
    QVERIFY(!saveVedomost(db_, payroll(1, 1500), &err));
    QCOMPARE(err, lockedMonthText(kMonth));
    QVERIFY(!deletePersonPayroll(db_, kMonth, 1, &err));
    int n = 0;
    QVERIFY(!deleteCompanyPayroll(db_, 1, kMonth, &n, &err));
    const CompanyRunResult r = writeCompanyPayroll(
        db_, 1, kMonth, {1}, [](const QList<int>&, QHash<int, PassInput>*, QString*) { return true; });
    QVERIFY(!r.ok);
    QCOMPARE(r.error, lockedMonthText(kMonth));
    QCOMPARE(value(QStringLiteral("select ZAPLATA from VEDOMOST")).toDouble(), 1000.0);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA")), 1);
}

// Another workstation locks the month while the company run writes, between two groups: the run
// stops at the next group, the groups committed before stay stored.
void TstVedomostStore::lockSetDuringRun() {
    QSqlDatabase other = QSqlDatabase::cloneDatabase(db_, QStringLiteral("ved_other"));
    QVERIFY(other.open());
    auto lock = [&]() {
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("update GODMES set LOCK_UP = 1 where GGGGMM = '200903'")));
    };
    const PassInputLoader load = [](const QList<int>& shifyrs, QHash<int, PassInput>* out, QString*) {
        for (int s : shifyrs)
            out->insert(s, input(s));
        return true;
    };
    CompanyRunOptions options;
    options.groupSize = 2;
    options.committed = [&](int) { lock(); };
    const CompanyRunResult r = writeCompanyPayroll(db_, 1, kMonth, {1, 2, 3}, load, options);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(lockedMonthText(kMonth)), qPrintable(r.error));
    QVERIFY2(r.error.contains(QStringLiteral("2 лица")), qPrintable(r.error));
    QCOMPARE(r.stored, (QList<int>{1, 2}));
    QCOMPARE(count(QStringLiteral("VEDOMOST")), 2);
    QCOMPARE(count(QStringLiteral("VEDOMOST"), QStringLiteral("where SHIFYR = 3")), 0);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA"), QStringLiteral("where SHIFYR = 3")), 0);
    QVERIFY(r.statements > 0);
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ved_other"));
}

// Amounts whose sum in doubles is not the decimal sum (0.10 and 0.20 many times over): each
// person's SUM_NACH is the sum of the pass's lines, and the month's totals are the sum of the
// stored rows, cent for cent.
void TstVedomostStore::totalsExactToTheCent() {
    const PassInputLoader load = [](const QList<int>& shifyrs, QHash<int, PassInput>* out, QString*) {
        for (int s : shifyrs) {
            PassInput in = input(s);
            in.izvTrud.clear();
            in.otpP.clear();
            in.dopUdr.clear();
            in.fondSocRazh.clear();
            for (int i = 0; i < 37; ++i)
                in.fondSocRazh.push_back(CodedAmount{1, QStringLiteral("Храна"), i % 3 ? 0.10 : 0.20});
            out->insert(s, in);
        }
        return true;
    };
    const CompanyRunResult r = writeCompanyPayroll(db_, 1, kMonth, {1, 2, 3}, load);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.stored.size(), 3);
    qint64 sumNach = 0;
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral("select SHIFYR, SUM_NACH, SUM_FSR from VEDOMOST")));
    while (q.next()) {
        // 13 x 0.20 + 24 x 0.10 = 5.00 of social-fund pay
        QCOMPARE(kolv::formatMoney(q.value(2).toDouble()), QStringLiteral("5.00"));
        QCOMPARE(q.value(2).toDouble(), 5.0);
        const qint64 person = kolv::toStotinki(q.value(1).toDouble());
        QCOMPARE(q.value(1).toDouble(), kolv::moneyOfMicro(person * 10000));
        sumNach += person;
    }
    const double fsrRows =
        value(QStringLiteral("select sum(SUMA_FSR) from VEDN_DOBAVKI_FSR where SHIFYR = 1")).toDouble();
    QCOMPARE(kolv::formatMoney(fsrRows), QStringLiteral("5.00"));
    QSqlQuery t(db_);
    QString err;
    QVERIFY(execVedomostTotals(t, 1, kMonth, &err));
    QVERIFY(t.next());
    QCOMPARE(kolv::toStotinki(t.value(QStringLiteral("SUM_NACH")).toDouble()), sumNach);
    QCOMPARE(kolv::formatMoney(t.value(QStringLiteral("SUM_NACH")).toDouble()),
             kolv::formatStotinki(sumNach));
}

// A person whose write the database refuses in the middle of a group: the persons before stay
// stored whole, nothing of the person is left, the run stops there; a second run completes the
// month with one set of rows each. Also for persons with hundreds of detail rows, written in one
// statement or, beyond the writer's limit, one statement per row.
void TstVedomostStore::failedPersonInRun_data() {
    QTest::addColumn<int>("corrections");
    QTest::newRow("a few detail rows") << 3;
    QTest::newRow("just under the writer's limit") << 190;
    QTest::newRow("beyond the writer's limit") << 400;
}

void TstVedomostStore::failedPersonInRun() {
    QFETCH(int, corrections);
    QSqlQuery q(db_);
    QVERIFY(
        q.exec(QStringLiteral("alter table VEDN_KOREKCII add constraint CK_TEST check (NUM_KOREKC < 100)")));
    bool refuse = true;
    const PassInputLoader load = [&](const QList<int>& shifyrs, QHash<int, PassInput>* out, QString*) {
        for (int s : shifyrs) {
            PassInput in = input(s);
            for (int i = 0; i < corrections; ++i)
                in.korekcii.push_back(CodedAmount{1, QStringLiteral("Корекция"), 0.10});
            // The last line of person 2 breaks the check.
            if (s == 2 && refuse)
                in.korekcii.push_back(CodedAmount{999, QStringLiteral("Корекция"), 0.10});
            out->insert(s, in);
        }
        return true;
    };
    CompanyRunOptions options;
    options.groupSize = 3;
    CompanyRunResult r = writeCompanyPayroll(db_, 1, kMonth, {1, 2, 3}, load, options);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QVERIFY2(r.failedAt == std::optional<int>(2), qPrintable(r.error));
    QCOMPARE(r.stored, QList<int>{1});
    QCOMPARE(count(QStringLiteral("VEDOMOST")), 1);
    QCOMPARE(count(QStringLiteral("VEDN_KOREKCII"), QStringLiteral("where SHIFYR = 1")), corrections);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA"), QStringLiteral("where SHIFYR = 1")), 1);
    for (const QString& t :
         {QStringLiteral("VEDN_KOREKCII"), QStringLiteral("VEDN_IZV_TR"), QStringLiteral("BOLN_BAZA")})
        QCOMPARE(count(t, QStringLiteral("where SHIFYR = 2")), 0);

    refuse = false;
    r = writeCompanyPayroll(db_, 1, kMonth, {1, 2, 3}, load, options);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.stored, (QList<int>{1, 2, 3}));
    QCOMPARE(count(QStringLiteral("VEDOMOST")), 3);
    QCOMPARE(count(QStringLiteral("VEDN_KOREKCII")), 3 * corrections);
    QCOMPARE(count(QStringLiteral("VEDN_IZV_TR")), 3);
    QCOMPARE(count(QStringLiteral("BOLN_BAZA")), 3);
    // The base row carries the row's contributions as the database summed them.
    QCOMPARE(
        value(QStringLiteral("select count(*) from BOLN_BAZA b join VEDOMOST v on v.SHIFYR = b.SHIFYR and "
                             "v.GGGGMM = b.GGGGMM where b.OSIG_VNOS = v.SUM_OSIG_VNOSKA and b.OSIG_VNOS > 0"))
            .toInt(),
        3);
}

QTEST_GUILESS_MAIN(TstVedomostStore)
#include "tst_vedomost_store.moc"
