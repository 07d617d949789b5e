// Payroll views of a large company: the month's payroll view of 5,000 persons with its totals,
// the recap by accrual kind and the contributions recap with the advance. Best of several runs.
// Run: build/bench/views_bench [PERSONS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "documents/recaps.h"
#include "documents/view_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>

using namespace kolv::documents;

namespace {

// A stored month for every person of company 1: pay, contributions, tax, an overtime line, a
// correction and an advance, so that the view sums detail rows and the recaps have lines.
bool fillMonth(QSqlDatabase db, const QString& month, QString* err) {
    // Four set-based inserts fill company 1's month :M. There is a payroll row per person with
    // fixed amounts, one overtime line each with NUM_NACH 6, a correction of -5 with NUM_NACH 16
    // for persons whose SHIFYR is a multiple of 7, and an advance row of 300 each.
    const QString sql[] = {
        QStringLiteral(
            "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, "
            "NUM_DLYGNOST, NUM_KAT_PERS, KAT_PENS, VID_OSIGUREN_12, PR60_SL59, OTRAB_DNI, OSN_TRUD, "
            "PR_VR_ST, "
            "SUM_FRZ, OSIG_DOHOD, SUM_NACH, F_PENSL, F_PENSR, F_OZML, F_OZMR, F_BEZRL, F_BEZRR, F_ZOVL, "
            "F_ZOVR, "
            "F_DZPO_UPFL, F_DZPO_UPFR, F_TZPBR, F_GVRSR, DANYK_FL, UDR_LICE, UDR_RABOTOD, SUMA_ZAPOL) "
            "select NUMFIRMA, :M, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, NUM_DLYGNOST, "
            "coalesce(NUM_KAT_PERS, 1), 3, mod(SHIFYR, 20) + 1, mod(SHIFYR, 2), 21, 1000 + SHIFYR / 100.0, "
            "31.5, "
            "1031.5, 1031.5, 1080.25, 68.2, 84.7, 14.4, 35.6, 4.1, 6.2, 33.1, 49.6, 22.7, 28.9, 4.1, 0.7, "
            "82.15, "
            "224.65, 209.8, 855.6 from PERSONAL where NUMFIRMA = 1"),
        QStringLiteral(
            "insert into VEDN_IZV_TR (GGGGMM, SHIFYR, NUM_NACH, NVID_IZV_TRUD, IZV_TR_CHASA, IZV_TR_ST) "
            "select :M, SHIFYR, 6, mod(SHIFYR, 5) + 1, 3, 27.45 from PERSONAL where NUMFIRMA = 1"),
        QStringLiteral(
            "insert into VEDN_KOREKCII (GGGGMM, SHIFYR, NUM_NACH, NUM_KOREKC, SUMA_KOREKC) "
            "select :M, SHIFYR, 16, 1, -5 from PERSONAL where NUMFIRMA = 1 and mod(SHIFYR, 7) = 0"),
        QStringLiteral(
            "insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, EGN, PR60_SL59, IME, PREZ, FAM, "
            "NUM_CEH, AVANS, KOD_OSIGUREN, DANYK_FL, F_PENSL, F_PENSR) select NUMFIRMA, :M, SHIFYR, "
            "EGN, mod(SHIFYR, 2), IME, PREZ, FAM, NUM_CEH, 300, 1, 20, 30, 36 from PERSONAL where "
            "NUMFIRMA = 1")};
    // The first failing insert stops the fill with its error text; there is no surrounding
    // transaction.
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
    // The conversion is the same as in the other benches: 2 s and 345678901 ns give 2345 ms.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    // The month is filled once, before the timed runs, and every run reads the same rows.
    const QString month = QStringLiteral("209901");
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err) || !fillMonth(db, month, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    // The selection is a single month of company 1; its other fields keep their defaults.
    ViewSelection s;
    s.numFirma = 1;
    s.monthFrom = s.monthTo = month;
    qint64 bestView = -1, bestAccruals = -1, bestContributions = -1, bestCpu = -1;
    int rows = 0, accrualLines = 0, contributionLines = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        // The CPU time spans all three stages of a run, unlike the wall-clock figures, which are
        // split by stage.
        const qint64 cpu0 = cpuMs();
        ViewTable view;
        if (!loadPayrollView(db, s, &view, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        // The totals and the visible columns are computed inside the view time, and shown is used
        // only for that purpose.
        const ViewTotals totals(view);
        const QStringList shown = visibleColumns(view, totals);
        // restart() returns the view time and starts timing the accrual recap.
        const qint64 v = t.restart();
        AccrualRecapInput in;
        // The recap input holds a pointer to view, so view must outlive every use of in. The same
        // applies to c below with view and advance.
        in.view = &view;
        if (!loadAccrualRecapInput(db, 1, month, &in, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        // The accrual time covers loading the recap input and building the lines.
        accrualLines = int(buildAccrualRecap(in).size());
        const qint64 a = t.restart();
        ViewTable advance;
        ContributionRecapInput c;
        c.view = &view;
        c.advance = &advance;
        if (!loadAdvanceView(db, s, &advance, &err) || !loadContributionRates(db, 1, month, &c.rates, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        contributionLines = int(buildContributionRecap(c).size());
        // The contributions time covers the advance view, the rates and building the recap.
        const qint64 k = t.elapsed();
        const qint64 cpu = cpuMs() - cpu0;
        // The best CPU time and each best wall-clock time are kept on their own, so they can come
        // from different runs.
        bestCpu = bestCpu < 0 ? cpu : std::min(bestCpu, cpu);
        // The row count printed is the one from the last run.
        rows = int(view.rows.size());
        bestView = bestView < 0 ? v : std::min(bestView, v);
        bestAccruals = bestAccruals < 0 ? a : std::min(bestAccruals, a);
        bestContributions = bestContributions < 0 ? k : std::min(bestContributions, k);
        Q_UNUSED(shown);
    }
    out << "VIEWVEDOMOST of the month, " << rows << " rows, with totals, best of 5:  " << bestView << " ms"
        << Qt::endl;
    out << "recap by accrual kind (" << accrualLines << " lines), best of 5:  " << bestAccruals << " ms"
        << Qt::endl;
    out << "contributions recap with the advance view (" << contributionLines
        << " lines), best of 5:  " << bestContributions << " ms" << Qt::endl;
    // The total adds the best time of each stage, which may come from different runs.
    out << "together:  " << bestView + bestAccruals + bestContributions << " ms   (target < 500)" << Qt::endl;
    out << "together, CPU time of the process:  " << bestCpu << " ms" << Qt::endl;
    return 0;
}
