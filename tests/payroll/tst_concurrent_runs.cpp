// Two workstations write the company's payroll of the same month at the same time, each through
// its own attachment and thread (on the Firebird server when KOLV_TEST_SERVER is set, else two
// attachments of the embedded engine). Both runs end; every person is stored whole, by one run or
// the other; a run that loses says so in the clerk's words, never the engine's; and the persons a
// run reports as stored include every person whose stored payroll is that run's.
#include "app/connection.h"
#include "payroll/pass.h"
#include "payroll/vedomost_map.h"
#include "payroll/vedomost_store.h"
#include "store/column_checks.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kolv::payroll;

class TstConcurrentRuns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twoRunsOfOneMonth();

private:
    QTemporaryDir dir_{QStringLiteral("/tmp/kolv-runs-XXXXXX")};
    QString database_;
};

namespace {

const QString kMonth = QStringLiteral("200903");
constexpr int kPersons = 40;

// A month with overtime, leave, social-fund pay and a deduction: detail rows in four tables, the
// overtime pay following the salary.
PassInput input(int shifyr, double salary) {
    PassInput in;
    in.person.shifyr = shifyr;
    in.person.egn = QStringLiteral("7001011234");
    in.person.katPens = 3;
    in.person.numKatPers = 1;
    in.person.kodOsiguren = 1;
    in.person.numIz4RabVr = 1;
    in.person.zaplata = salary;
    in.person.normaVrChasa = 176;
    in.person.katPersPrag = 420;
    in.salary = salary;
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

// What one write of the person at SALARY stores: its detail rows and its overtime pay.
struct Expected {
    int details = 0;
    double overtime = 0;
};
Expected expected(int shifyr, double salary) {
    const PassInput in = input(shifyr, salary);
    VedomostPerson person;
    person.numFirma = 1;
    const PersonPayroll p = mapPayroll(person, in, calcVedomost(in));
    Expected e;
    e.details = int(p.details.size());
    const int st = int(detailColumns(DetailTable::IzvTr).indexOf(QStringLiteral("IZV_TR_ST")));
    for (const DetailRow& d : p.details)
        if (d.table == DetailTable::IzvTr)
            e.overtime = d.values.value(st).toDouble();
    return e;
}

struct Run {
    QString openError;
    CompanyRunResult result;
};

} // namespace

void TstConcurrentRuns::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    database_ = path;
    if (qEnvironmentVariableIsSet("KOLV_TEST_SERVER")) {
        // The server runs as user firebird, which must reach the file.
        const passwd* fb = ::getpwnam("firebird");
        QVERIFY2(fb, "no user firebird");
        QCOMPARE(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
        const QByteArray file = QFile::encodeName(path);
        QCOMPARE(::chown(file.constData(), fb->pw_uid, fb->pw_gid), 0);
        QCOMPARE(::chmod(file.constData(), 0660), 0);
        database_ = QStringLiteral("127.0.0.1:") + path;
    }
    const kolv::app::OpenResult opened = kolv::app::openDatabaseArgument(database_, QStringLiteral("setup"));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("setup"));
        KOLV_VERIFY_EXEC(db, QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Първа')"));
        KOLV_VERIFY_EXEC(db, QStringLiteral("insert into GODMES (NUMGODMES, GGGGMM, NORMVR, NORMVR_CHASA, "
                                            "LOCK_UP) values (1, '200903', 22, 176, 0)"));
        for (int s = 1; s <= kPersons; ++s)
            KOLV_VERIFY_EXEC(
                db, QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, %1, "
                                   "'Лице', 'Номер %1')")
                        .arg(s));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
}

void TstConcurrentRuns::twoRunsOfOneMonth() {
    // The first workstation writes persons 1..40 in groups of 4; the second, persons 21..40, starts
    // once the first has committed two groups and then holds the month for its own groups.
    QList<int> persons[2];
    for (int s = 1; s <= kPersons; ++s) {
        persons[0] << s;
        if (s > kPersons / 2)
            persons[1] << s;
    }
    const double salaries[2] = {1000, 2000};
    Run runs[2];
    std::latch ready(2);
    std::mutex opening; // the program's opening reads the working folder's settings
    std::atomic<bool> secondMayStart{false};
    auto work = [&](int i) {
        const QString connection = QStringLiteral("run%1").arg(i);
        {
            std::lock_guard<std::mutex> guard(opening);
            const kolv::app::OpenResult opened = kolv::app::openDatabaseArgument(database_, connection);
            if (!opened.ok)
                runs[i].openError = opened.message;
        }
        ready.arrive_and_wait();
        if (i == 1)
            for (int waited = 0; !secondMayStart && waited < 60000; waited += 5)
                QThread::msleep(5);
        if (runs[i].openError.isEmpty()) {
            QSqlDatabase db = QSqlDatabase::database(connection);
            const double salary = salaries[i];
            const PassInputLoader load = [salary](const QList<int>& shifyrs, QHash<int, PassInput>* out,
                                                  QString*) {
                for (int s : shifyrs)
                    out->insert(s, input(s, salary));
                return true;
            };
            CompanyRunOptions options;
            options.groupSize = 4;
            if (i == 0)
                options.committed = [&secondMayStart](int stored) {
                    if (stored == 8) {
                        secondMayStart = true;
                        QThread::msleep(100);
                    }
                };
            runs[i].result = writeCompanyPayroll(db, 1, kMonth, persons[i], load, options);
            db.close();
        }
        if (i == 0)
            secondMayStart = true;
        QSqlDatabase::removeDatabase(connection);
    };
    std::thread first(work, 0);
    std::thread second(work, 1);
    first.join();
    second.join();

    for (const Run& r : runs) {
        QVERIFY2(r.openError.isEmpty(), qPrintable(r.openError));
        if (!r.result.ok) {
            // The loser is told in the clerk's words and how many persons it kept.
            QVERIFY2(r.result.error.startsWith(kolv::store::conflictText()), qPrintable(r.result.error));
            for (const char* raw : {"violation", "deadlock", "conflict", "Firebird", "lock"})
                QVERIFY2(!r.result.error.contains(QLatin1String(raw), Qt::CaseInsensitive),
                         qPrintable(r.result.error));
        }
    }
    QVERIFY2(runs[0].result.ok || runs[1].result.ok, "both runs lost");

    const kolv::app::OpenResult opened = kolv::app::openDatabaseArgument(database_, QStringLiteral("check"));
    QVERIFY2(opened.ok, qPrintable(opened.message));
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("check"));
        // Every person whole: one row, one base row and one set of detail rows, the overtime pay
        // of the same write as the row's salary.
        const QString details =
            QStringLiteral("(select count(*) from %1 D where D.SHIFYR = V.SHIFYR and D.GGGGMM = V.GGGGMM)");
        QStringList counts;
        for (const char* t : {"VEDN_IZV_TR", "VEDN_OTP", "VEDN_BOLN", "VEDN_OBEZST", "VEDN_DOBAVKI",
                              "VEDN_DOBAVKI_FSR", "VEDN_KOREKCII", "VEDU_DOPUDR"})
            counts << details.arg(QLatin1String(t));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral("select V.SHIFYR, V.ZAPLATA, (select count(*) from VEDOMOST W where "
                                      "W.SHIFYR = V.SHIFYR and W.GGGGMM = V.GGGGMM), (select count(*) from "
                                      "BOLN_BAZA B where B.SHIFYR = V.SHIFYR and B.GGGGMM = V.GGGGMM), ") +
                       counts.join(QStringLiteral(" + ")) +
                       QStringLiteral(", (select max(D.IZV_TR_ST) from VEDN_IZV_TR D where D.SHIFYR = "
                                      "V.SHIFYR and D.GGGGMM = V.GGGGMM) from VEDOMOST V where V.GGGGMM = "
                                      "'200903' order by V.SHIFYR")));
        QList<int> storedNow;
        while (q.next()) {
            const int shifyr = q.value(0).toInt();
            const double salary = q.value(1).toDouble();
            storedNow << shifyr;
            const int run = salary == salaries[0] ? 0 : salary == salaries[1] ? 1 : -1;
            QVERIFY2(run >= 0, qPrintable(QStringLiteral("person %1: salary %2").arg(shifyr).arg(salary)));
            const Expected e = expected(shifyr, salary);
            QCOMPARE(q.value(2).toInt(), 1);
            QCOMPARE(q.value(3).toInt(), 1);
            QCOMPARE(q.value(4).toInt(), e.details);
            QCOMPARE(q.value(5).toDouble(), e.overtime);
            // The run whose payroll the person carries counts the person as stored.
            QVERIFY2(
                runs[run].result.stored.contains(shifyr),
                qPrintable(
                    QStringLiteral("person %1 stored by run %2, not in its summary").arg(shifyr).arg(run)));
        }
        // A run that ended well stored everyone; the persons stored are exactly the union of the
        // summaries (a person one run reports was stored by it, or by the other one after it).
        QSet<int> reported;
        for (const Run& r : runs)
            for (int s : r.result.stored)
                reported.insert(s);
        for (int i : {0, 1})
            if (runs[i].result.ok)
                QCOMPARE(runs[i].result.stored, persons[i]);
        QCOMPARE(QSet<int>(storedNow.cbegin(), storedNow.cend()), reported);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

QTEST_GUILESS_MAIN(TstConcurrentRuns)
#include "tst_concurrent_runs.moc"
