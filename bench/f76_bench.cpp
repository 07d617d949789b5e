// Form 76 on a large company: creating the month's sheets for every person from the schedules,
// and the month summary FORMA76REKAPIT of the whole company. Best of several runs.
// Run: build/bench/f76_bench [PERSONS]
#include "app/connection.h"
#include "core/dates.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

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
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    // Uses the current month, so the sheets cover whatever month the bench runs in and figures may
    // differ from one month to the next.
    const QString month = kolv::monthKey(QDate::currentDate());
    // createMonthSheets builds the sheets from the schedules, so these must exist first. They are
    // generated once for the whole month, outside the timing.
    if (!kolv::worktime::generateScheduleInto(db, 0, 0, 0, kolv::monthStart(month), kolv::monthEnd(month),
                                              nullptr, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    qint64 bestCreate = -1, bestSummary = -1;
    int created = 0, rows = 0;
    for (int run = 0; run < 3; ++run) {
        // Each run first deletes the month's sheets for all companies, so createMonthSheets
        // creates them again instead of finding them already there. The delete is not timed and
        // its result is not checked.
        QSqlQuery del(db);
        del.prepare(QStringLiteral("delete from FORMA76 where GGGGMM = :GGGGMM"));
        del.bindValue(QStringLiteral(":GGGGMM"), month);
        del.exec();
        QElapsedTimer t;
        t.start();
        kolv::worktime::MonthCreation c;
        if (!kolv::worktime::createMonthSheets(db, 1, month, 0, &c, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        const qint64 ms = t.elapsed();
        bestCreate = bestCreate < 0 ? ms : std::min(bestCreate, ms);
        // created keeps the count from the last run.
        created = c.created;
    }
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(db);
        // The summary reads the sheets created above. Rows are counted by stepping through the
        // result, so fetching them is part of the time.
        if (!kolv::worktime::execMonthSummary(q, 1, month, 1, 32000, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        int n = 0;
        while (q.next())
            ++n;
        const qint64 ms = t.elapsed();
        bestSummary = bestSummary < 0 ? ms : std::min(bestSummary, ms);
        rows = n;
    }
    out << "Form 76 of the month created for " << created << " persons (of " << persons
        << "), best of 3:  " << bestCreate << " ms   (target < 5000)" << Qt::endl;
    out << "FORMA76REKAPIT of the whole company, " << rows << " rows, best of 5:  " << bestSummary
        << " ms   (target < 1000)" << Qt::endl;
    return 0;
}
