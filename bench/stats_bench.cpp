// Labour statistics of a large company: the quarterly report of 5,000 persons (three months of
// Form 76 sheets and stored payroll) read and computed, and the month recap by category.
// Best of several runs. Run: build/bench/stats_bench [PERSONS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "worktime/labour_stats.h"
#include "worktime/labour_stats_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

using namespace kolv::worktime;

namespace {

// A month of company 1: every person's sheet (working days, weekends at rest, a part of them on
// maternity) and a stored payroll row.
bool fillMonth(QSqlDatabase db, const QString& month, QString* err) {
    QStringList cols, vals;
    for (int d = 1; d <= 31; ++d) {
        cols << QStringLiteral("D%1").arg(d);
        // Days whose number mod 7 is 6 or 0 (6, 7, 13, 14, 20, 21, 27, 28) get 21. Every other day
        // gets 17 for persons whose SHIFYR is a multiple of 40, and 1 for the rest.
        vals << (d % 7 == 6 || d % 7 == 0 ? QStringLiteral("21")
                                          : QStringLiteral("iif(mod(SHIFYR, 40) = 0, 17, 1)"));
    }
    // Two set-based inserts copy every company-1 person from PERSONAL into the month bound to :M.
    // In the payroll rows the category cycles from 1 to 9 as SHIFYR mod 9 + 1, persons whose
    // SHIFYR is a multiple of 50 get kind 14, and the base pay grows by SHIFYR / 100.
    const QString sql[] = {
        QStringLiteral("insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, %1) select NUMFIRMA, :M, SHIFYR, %2 "
                       "from PERSONAL where NUMFIRMA = 1")
            .arg(cols.join(u','), vals.join(u',')),
        QStringLiteral(
            "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, PREZ, FAM, NUM_CEH, NUM_KAT_PERS, "
            "PR60_SL59, VID_OSIGUREN_12, NUM_RABVR, OTRAB_DNI, OTRAB_CHASA, OSN_TRUD, SUM_FRZ, "
            "UDR_RABOTOD, SUM_FSR) select NUMFIRMA, :M, SHIFYR, IME, PREZ, FAM, NUM_CEH, "
            "mod(SHIFYR, 9) + 1, 0, iif(mod(SHIFYR, 50) = 0, 14, 1), mod(SHIFYR, 4), 21, 168, "
            "1000 + SHIFYR / 100.0, 1031.55, 190.37, 12.5 from PERSONAL where NUMFIRMA = 1")};
    // The first failing statement stops the fill and hands back its error text. No transaction
    // surrounds these inserts.
    for (const QString& s : sql) {
        QSqlQuery q(db);
        q.prepare(s);
        q.bindValue(QStringLiteral(":M"), month);
        if (!q.exec()) {
            *err = q.lastError().text();
            return false;
        }
    }
    return true;
}

// CPU time of the process in ms (the embedded engine runs inside it): on a busy machine the
// wall-clock figures also count the time spent waiting for a core.
qint64 cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // Seconds become milliseconds and the nanoseconds are cut down to whole milliseconds, so 2 s
    // and 345678901 ns give 2345.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Wall-clock ms of reading every row of SQL for each month of the quarter.
qint64 readAll(QSqlDatabase db, const QString& sql) {
    QElapsedTimer t;
    t.start();
    // These are the three months of the quarter that main fills.
    for (const char* m : {"209904", "209905", "209906"}) {
        QSqlQuery q(db);
        // A forward-only query lets the driver avoid keeping rows for scrolling back, so the
        // timing reflects a single pass.
        q.setForwardOnly(true);
        q.prepare(sql);
        q.bindValue(QStringLiteral(":M"), QString::fromLatin1(m));
        q.exec();
        // Rows are fetched and thrown away, so only the fetching is timed.
        while (q.next()) {
        }
    }
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The person count defaults to 5000 and, unlike the other benches, is not capped.
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KOLVBASE.FDB"));
    QString err;
    if (!kolv::data::createDatabase(path, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    const auto r = kolv::app::openDatabaseArgument(path, QStringLiteral("bench"));
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    kolv::data::DemoOptions o;
    o.persons = persons;
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    // Months 209904 to 209906 form quarter 2 of 2099, which is the quarter loadQuarterInputs reads
    // below.
    for (const char* m : {"209904", "209905", "209906"})
        if (!fillMonth(db, QString::fromLatin1(m), &err)) {
            out << err << Qt::endl;
            return 1;
        }
    qint64 bestQuarter = -1, bestRecap = -1, bestCpu = -1;
    int employees = 0, categories = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        // The CPU snapshot covers only the quarterly load and computation, not the recap that
        // follows.
        const qint64 cpu0 = cpuMs();
        QList<StatMonthInput> months;
        if (!loadQuarterInputs(db, 1, 2099, 2, &months, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        const StatRow row = quarterRow(2099, 2, months);
        const StatRow calculated = quarterCalculated(row);
        // The printed employee count is taken from the BR_K1300_3 value of the quarter row.
        employees = row.value(QStringLiteral("BR_K1300_3")).toInt();
        // The calculated row is built only so that its cost falls inside the timed span.
        Q_UNUSED(calculated);
        // restart() returns the quarterly time and starts timing the recap from this point.
        const qint64 q = t.restart();
        const qint64 cpu = cpuMs() - cpu0;
        bestCpu = bestCpu < 0 ? cpu : std::min(bestCpu, cpu);
        QList<QVariantMap> recap;
        // The recap covers 209906, the last month of the quarter.
        if (!loadRecapRows(db, {1, QStringLiteral("209906"), 0, 99, 0, 1}, &recap, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        categories = int(recap.size());
        // The totals are computed only so that their cost is included in the recap time.
        Q_UNUSED(recapTotals(recap));
        const qint64 m = t.elapsed();
        bestQuarter = bestQuarter < 0 ? q : std::min(bestQuarter, q);
        bestRecap = bestRecap < 0 ? m : std::min(bestRecap, m);
    }
    out << "quarterly statistics, " << persons << " persons (" << employees
        << " employees at the end), best of 3:  " << bestQuarter << " ms   (target < 2000)" << Qt::endl;
    out << "quarterly statistics, CPU time of the process:  " << bestCpu << " ms" << Qt::endl;
    // These comparison reads run once after the timed loop, so they are single wall-clock figures
    // rather than best-of-3.
    out << "  for comparison, the three months' payroll view (VIEWVEDOMOST):  "
        << readAll(db,
                   QStringLiteral("select * from VIEWVEDOMOST(1, 0, 32000, :M, :M, 0, 32000, 0, 10, 0, 1, 0, "
                                  "1, 11, 13, 99)"))
        << " ms; their day weights:  " << readAll(db, QStringLiteral("select * from VIEWF76_REKAPIT(1, :M)"))
        << " ms" << Qt::endl;
    out << "month recap by category (" << categories << " categories), best of 3:  " << bestRecap << " ms"
        << Qt::endl;
    return 0;
}
