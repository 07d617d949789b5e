// The six reference lists of the personnel over a company of 5,000 persons: each list read from
// its procedure into the window's list with its totals, over a period that takes most rows
// (every person hired in it, two changes, three leaves and three earlier years each).
// Best of several runs. Run: build/bench/ref_lists_bench [PERSONS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "worktime/ref_lists.h"
#include "worktime/ref_lists_store.h"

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

// CPU time of the process in ms (the embedded engine runs inside it): on a busy machine the
// wall-clock figures also count the time spent waiting for a core.
qint64 cpuMs() {
    // ts starts zeroed. It is read from the clock that counts this process's CPU time, not wall
    // time.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // Whole milliseconds, truncated: 2 s and 345,678,901 ns give 2000 + 345 = 2345.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Reshapes the demo rows of firm 1 so the reference lists have data. The statements run one after
// another on db. The first failure stops the loop and puts that error's text into *err. Statements
// already run stay applied, because nothing here opens or rolls back a transaction.
bool fill(QSqlDatabase db, QString* err) {
    // The update marks every third SHIFYR with SR_RAB_DATE and every fifth with a leave date and
    // NUM_UVO of 1 or 2. For example, SHIFYR 15 gets both, with NUM_UVO 2. Two archive copies per
    // person lower ZAPLATA by 100 and by 50. OTP_STARI is emptied before its three years are
    // inserted, so a rerun does not duplicate them.
    const char* const sql[] = {
        "update PERSONAL set SR_RAB_DATE = iif(mod(SHIFYR, 3) = 0, '2024-06-30', null), "
        "UVO_DATE = iif(mod(SHIFYR, 5) = 0, '2024-09-30', null), NUM_UVO = iif(mod(SHIFYR, 5) = 0, "
        "mod(SHIFYR, 2) + 1, null) where NUMFIRMA = 1",
        "insert into PERS_ARHIV (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, KOD_KT, ZAPLATA, NUM_DLYGNOST, "
        "NUM_KAT_PERS, "
        "NUM_RABVR, NUM_SROKRAB, V_SILA_DATE) select NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, KOD_KT, ZAPLATA - "
        "100, "
        "NUM_DLYGNOST, NUM_KAT_PERS, NUM_RABVR, NUM_SROKRAB, '2023-01-01' from PERSONAL where NUMFIRMA = 1",
        "insert into PERS_ARHIV (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, KOD_KT, ZAPLATA, NUM_DLYGNOST, "
        "NUM_KAT_PERS, "
        "NUM_RABVR, NUM_SROKRAB, V_SILA_DATE) select NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, KOD_KT, ZAPLATA - "
        "50, "
        "NUM_DLYGNOST, NUM_KAT_PERS, NUM_RABVR, NUM_SROKRAB, '2024-01-01' from PERSONAL where NUMFIRMA = 1",
        "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) select SHIFYR, '2024-03-04', "
        "'2024-03-08', 5, mod(SHIFYR, 3) + 1 from PERSONAL where NUMFIRMA = 1",
        "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) select SHIFYR, '2024-07-01', "
        "'2024-07-12', 10, 1 from PERSONAL where NUMFIRMA = 1",
        "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) select SHIFYR, '2025-01-02', "
        "'2025-01-03', 2, 1 from PERSONAL where NUMFIRMA = 1",
        "delete from OTP_STARI",
        "insert into OTP_STARI (SHIFYR, GOD, DNI) select SHIFYR, 2021, mod(SHIFYR, 10) from PERSONAL "
        "where NUMFIRMA = 1",
        "insert into OTP_STARI (SHIFYR, GOD, DNI) select SHIFYR, 2022, 5 from PERSONAL where NUMFIRMA = 1",
        "insert into OTP_STARI (SHIFYR, GOD, DNI) select SHIFYR, 2023, 12 from PERSONAL where NUMFIRMA = 1",
    };
    // A fresh QSqlQuery for each statement, so no result or error of the previous one carries
    // over.
    for (const char* s : sql) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(s))) {
            *err = q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An argument that is not a number makes toInt() return 0, so the bench then runs with 0
    // persons.
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTextStream out(stdout);
    // The database file lives in a temporary directory, which is removed when dir goes out of
    // scope as main returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KOLVBASE.FDB"));
    QString err;
    if (!kolv::data::createDatabase(path, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    // Opens the new file under the connection name "bench". Its result is checked on the next
    // condition, where a failed open prints r.message.
    const auto r = kolv::app::openDatabaseArgument(path, QStringLiteral("bench"));
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    kolv::data::DemoOptions o;
    o.persons = persons;
    // Short-circuit order matters: the demo fill runs only after a successful open, and fill()
    // runs only after the demo fill, because fill() selects from firm 1's PERSONAL rows.
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err) || !fill(db, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    // Choices wide enough to take in every dated row written above: dates from 1990 to 2030, and
    // years 2000 to 2030 as text.
    RefListChoices c;
    c.firm = 1;
    c.from = QDate(1990, 1, 1);
    c.to = QDate(2030, 12, 31);
    c.yearFrom = QStringLiteral("2000");
    c.yearTo = QStringLiteral("2030");
    for (const RefListInfo& info : refLists()) {
        // The procedure call is built once per list and reused by all three runs.
        const auto call = refListCall(info.list, c);
        // -1 means no run yet. The first run sets both values, and later runs keep the minimum.
        qint64 best = -1, bestCpu = -1;
        RefListTotals totals;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            const qint64 cpu0 = cpuMs();
            // A fresh table each run, so rows do not pile up across runs.
            kolv::xlsx::Table table;
            if (!loadRefList(db, info.list, *call, &table, &err)) {
                out << err << Qt::endl;
                return 1;
            }
            // The totals fall inside the timed span, so each figure is load plus totals. The
            // totals printed are the last run's.
            totals = refListTotals(info.list, table);
            const qint64 ms = t.elapsed();
            // CPU covers the embedded engine too, since it runs inside this process.
            const qint64 cpu = cpuMs() - cpu0;
            best = best < 0 ? ms : std::min(best, ms);
            bestCpu = bestCpu < 0 ? cpu : std::min(bestCpu, cpu);
        }
        out << QString::fromLatin1(info.cliName).leftJustified(16) << " (" << info.procedure << "), "
            << persons << " persons: " << totals.rows << " rows";
        // days is optional and is printed only when the list's totals carry a day count.
        if (totals.days)
            out << ", " << *totals.days << " days";
        out << ", best of 3:  " << best << " ms (CPU " << bestCpu << " ms)   (target < 300)" << Qt::endl;
    }
    return 0;
}
