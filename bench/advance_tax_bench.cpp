// The advance payroll and the annual tax reconciliation of a large company: the advance run of
// 5,000 persons, and the reconciliation over twelve stored months. Best of three runs.
// Run: build/bench/advance_tax_bench [PERSONS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "payroll/advance_store.h"
#include "payroll/annual_tax_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// Twelve stored months of 2099 for every person of company 1, all marked for the reconciliation.
bool fillYear(QSqlDatabase db, QString* err) {
    // Each month gets a GODMES row matched on GGGGMM, so running this again updates the row
    // instead of inserting a second one. NUMGODMES takes the month number: m = 3 gives 3.
    for (int m = 1; m <= 12; ++m) {
        // Pads the month to two digits: m = 3 gives '209903' and m = 12 gives '209912'.
        const QString month = QStringLiteral("2099%1").arg(m, 2, 10, QChar(u'0'));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update or insert into GODMES (NUMGODMES, GGGGMM, LOCK_UP, GOD_DAN_DANE) "
                                 "values (:N, :M, 0, 1) matching (GGGGMM)"));
        q.bindValue(QStringLiteral(":N"), m);
        q.bindValue(QStringLiteral(":M"), month);
        if (!q.exec()) {
            *err = q.lastError().text();
            return false;
        }
        // Copies every person of company 1 into the month's VEDOMOST with the same fixed sums, so
        // all twelve months hold identical figures. Unlike GODMES above, this is a plain insert
        // with no matching clause.
        q.prepare(QStringLiteral(
            "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, "
            "NUM_DLYGNOST, NUM_KAT_PERS, KAT_PENS, VID_OSIGUREN_12, PR60_SL59, SUM_FRZ, F_PENSL, F_ZOVL, "
            "F_DZPO_UPFL, DANYK_FL) select NUMFIRMA, :M, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, "
            "NUM_DLYGNOST, coalesce(NUM_KAT_PERS, 1), 3, 1, 1, 1031.5, 68.2, 33.1, 22.7, 82.15 "
            "from PERSONAL where NUMFIRMA = 1"));
        q.bindValue(QStringLiteral(":M"), month);
        if (!q.exec()) {
            *err = q.lastError().text();
            return false;
        }
    }
    QSqlQuery q(db);
    // Gives every person of company 1 an advance of 300 and fills an empty NUM_KAT_PERS the same
    // way the monthly rows above did.
    if (!q.exec(QStringLiteral("update PERSONAL set AVANS = 300, KAT_PENS = 3, NUM_KAT_PERS = "
                               "coalesce(NUM_KAT_PERS, 1) where NUMFIRMA = 1"))) {
        *err = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Takes the person count from the first argument, or 5000 by default. Text that is not a
    // number gives toInt 0.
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
    // The order of the checks matters. fillYear copies from PERSONAL, which fillDemoDatabase must
    // fill first. Both r.message and err are printed because either one may hold the failure.
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err) || !fillYear(db, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    // Holds the person numbers of company 1 in ascending order. The same list is passed to both
    // timed steps, so the advance and the reconciliation cover the same persons.
    QList<int> list;
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("select SHIFYR from PERSONAL where NUMFIRMA = 1 order by SHIFYR"));
        while (q.next())
            list << q.value(0).toInt();
    }
    qint64 bestAdvance = -1, bestAnnual = -1;
    int advanced = 0, reconciled = 0;
    // Each run works on the database the run before it left. For each step only the smallest time
    // of the three is kept, while the counts come from the last run.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        const auto a =
            kolv::payroll::writeCompanyAdvance(db, 1, QStringLiteral("209912"), QDate(2099, 12, 1), list);
        // restart returns the advance time and starts timing the reconciliation at once, so no gap
        // falls between the two figures.
        const qint64 ta = t.restart();
        const auto y = kolv::payroll::runAnnualTax(db, 1, QStringLiteral("209912"), list);
        const qint64 ty = t.elapsed();
        if (!a.ok || !y.ok) {
            out << a.error << y.error << Qt::endl;
            return 1;
        }
        // The count adds the added and changed rows, so every person the advance touched is
        // counted whichever list holds them.
        advanced = int(a.added.size() + a.changed.size());
        reconciled = int(y.stored.size());
        // The first run sets each best time, and later runs keep the smaller value.
        bestAdvance = bestAdvance < 0 ? ta : std::min(bestAdvance, ta);
        bestAnnual = bestAnnual < 0 ? ty : std::min(bestAnnual, ty);
    }
    out << "advance run, " << advanced << " persons, best of 3:  " << bestAdvance << " ms   (target < 2000)"
        << Qt::endl;
    out << "annual tax, " << reconciled << " persons x 12 months, best of 3:  " << bestAnnual
        << " ms   (target < 5000)" << Qt::endl;
    return 0;
}
