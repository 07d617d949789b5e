// Piece-work earnings of a large company: every person of a 5,000-person company with an entry
// on each of 20 days of the first three months of a year (one of three operations a day); the
// earnings view (VIEWVEDOMOST_ZARABOTKA_FIRMA into the list the window shows, with the company's
// total) over one month and over the year, and one person's year (VIEWVEDOMOST_ZARABOTKA_SHIFYR).
// Best of several runs.
// Run: build/bench/piecework_bench [PERSONS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "documents/piecework_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>

using namespace kolv::documents;

namespace {

bool exec(QSqlDatabase db, const QString& sql, const QVariantMap& params, QString* err) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (q.exec())
        return true;
    *err = q.lastError().text();
    return false;
}

// Three operations of company 1 and, for every person of it, an entry on each of 20 days of
// January to March 2099.
bool fillEntries(QSqlDatabase db, QString* err) {
    for (int op = 1; op <= 3; ++op)
        if (!exec(db,
                  QStringLiteral("insert into TIP_MANIPULACII (NUM_MANIPULACIA, NUM_FIRMA, IME_MANIPULACIA, "
                                 "RAZCENKA) values (:OP, 1, :IME, :R)"),
                  {{QStringLiteral("OP"), op},
                   {QStringLiteral("IME"), QStringLiteral("Операция %1").arg(op)},
                   {QStringLiteral("R"), 0.125 * op}},
                  err))
            return false;
    if (!db.transaction()) {
        *err = db.lastError().text();
        return false;
    }
    for (int month = 1; month <= 3; ++month)
        for (int day = 1; day <= 20; ++day)
            if (!exec(db,
                      QStringLiteral(
                          "insert into VEDOMOST_MANIPULACII (NUM_FIRMA, GGGGMM, GGGGMM_DEN, SHIFYR, "
                          "NUM_MANIPULACIA, "
                          "BROI_MANIPULACII, RAZCENKA) select 1, :M, :D, P.SHIFYR, T.NUM_MANIPULACIA, "
                          "mod(P.SHIFYR, 50) + :D, T.RAZCENKA from PERSONAL P join TIP_MANIPULACII T on "
                          "T.NUM_FIRMA = 1 and T.NUM_MANIPULACIA = mod(cast(:D as integer), 3) + 1 where "
                          "P.NUMFIRMA = 1"),
                      {{QStringLiteral("M"), QStringLiteral("2099%1").arg(month, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("D"), day}},
                      err))
                return false;
    if (!db.commit()) {
        *err = db.lastError().text();
        return false;
    }
    return true;
}

// CPU time of the process in ms (the embedded engine runs inside it): on a busy machine the
// wall-clock figures also count the time spent waiting for a core.
qint64 cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct Best {
    qint64 wall = -1;
    qint64 cpu = -1;
};

// Best of 5 runs of RUN in ms, wall clock and CPU time; *ROWS the rows of the last.
Best best(const std::function<bool(int*)>& run, int* rows) {
    Best b;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = cpuMs();
        if (!run(rows))
            return {};
        const qint64 ms = t.elapsed();
        const qint64 cpu = cpuMs() - cpu0;
        b.wall = b.wall < 0 ? ms : std::min(b.wall, ms);
        b.cpu = b.cpu < 0 ? cpu : std::min(b.cpu, cpu);
    }
    return b;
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
    QElapsedTimer fill;
    fill.start();
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err) || !fillEntries(db, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    out << "fixture: " << persons << " persons, 20 entries a month each, 3 months, built in "
        << fill.elapsed() << " ms" << Qt::endl;

    const auto view = [&](const QString& from, const QString& to) {
        return [&db, &err, from, to](int* rows) {
            kolv::xlsx::Table t;
            if (!loadFirmEarnings(db, {1, from, to, 0, 32767}, &t, &err))
                return false;
            sumStotinki(columnValues(t, QStringLiteral("ZARABOTKA_MESEC")));
            *rows = int(t.rows.size());
            return true;
        };
    };
    int rows = 0;
    const Best month = best(view(QStringLiteral("209903"), QStringLiteral("209903")), &rows);
    if (month.wall < 0) {
        out << err << Qt::endl;
        return 1;
    }
    out << "earnings view, one month (" << rows
        << " rows) with the company's total, best of 5:  " << month.wall << " ms   (target < 300), CPU time "
        << month.cpu << " ms" << Qt::endl;
    const Best year = best(view(QStringLiteral("209901"), QStringLiteral("209912")), &rows);
    out << "earnings view, the year (3 months with entries, " << rows
        << " rows) with the company's total, best of 5:  " << year.wall << " ms, CPU time " << year.cpu
        << " ms" << Qt::endl;
    const Best person = best(
        [&](int* n) {
            kolv::xlsx::Table t;
            if (!loadYearEarnings(db, persons / 2, 2099, &t, &err))
                return false;
            *n = int(t.rows.size());
            return true;
        },
        &rows);
    out << "one person's year by month (" << rows << " rows), best of 5:  " << person.wall << " ms"
        << Qt::endl;
    return 0;
}
