// The loader of the monthly pass on a large company: one person at a time (the single form, as
// selecting a person runs it) and the whole company at once (the form of the company run), per
// person. Run: build/bench/loader_bench [PERSONS]
#include "app/connection.h"
#include "core/dates.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "payroll/pass.h"
#include "payroll/pass_loader.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QCoreApplication>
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
    // June 2009 of the demo: overtime, night hours, corrections, deductions, leave; Form 76 sheets.
    const QString month = QStringLiteral("200906");
    kolv::worktime::MonthCreation created;
    if (!kolv::worktime::generateScheduleInto(db, 0, 0, 0, kolv::monthStart(month), kolv::monthEnd(month),
                                              nullptr, &err) ||
        !kolv::worktime::createMonthSheets(db, 1, month, 0, &created, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    QList<int> shifyrs;
    {
        // Destroyed at once: an open select keeps its transaction, which slows every later one.
        QSqlQuery q(db);
        q.exec(QStringLiteral(
            "select SHIFYR from FORMA76 where NUMFIRMA = 1 and GGGGMM = '200906' order by SHIFYR"));
        while (q.next())
            shifyrs << q.value(0).toInt();
    }
    const kolv::WorkingMonth wm = kolv::WorkingMonth::fromDate(kolv::monthStart(month));

    // Single form: every 10th person, best of 3 rounds; with a loader kept for the month (as the
    // main window keeps it) and with a fresh one per person (loadPassInput).
    QList<int> sample;
    for (int i = 0; i < shifyrs.size(); i += 10)
        sample << shifyrs.at(i);
    auto perPerson = [&](bool keep) {
        double best = -1;
        for (int run = 0; run < 3; ++run) {
            kolv::payroll::PassLoader loader(db, 1, wm, wm.date);
            QElapsedTimer t;
            t.start();
            for (int s : std::as_const(sample)) {
                kolv::payroll::PassInput in;
                const bool ok = keep ? loader.load(s, &in, &err)
                                     : kolv::payroll::loadPassInput(db, 1, wm, s, wm.date, &in, &err);
                if (!ok)
                    return -1.0;
            }
            const double us =
                double(t.nsecsElapsed()) / 1000.0 / double(std::max<qsizetype>(1, sample.size()));
            best = best < 0 ? us : std::min(best, us);
        }
        return best;
    };
    const double bestSingle = perPerson(true);
    const double bestCold = perPerson(false);
    if (bestSingle < 0 || bestCold < 0) {
        out << err << Qt::endl;
        return 1;
    }

    // Company form: all persons of the month's sheets at once, best of 3.
    double bestCompany = -1, bestCompanyMs = -1;
    qsizetype loaded = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        QHash<int, kolv::payroll::PassInput> all;
        if (!kolv::payroll::loadCompanyPassInputs(db, 1, wm, wm.date, shifyrs, &all, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;
        loaded = all.size();
        bestCompanyMs = bestCompanyMs < 0 ? ms : std::min(bestCompanyMs, ms);
        const double us = ms * 1000.0 / double(std::max<qsizetype>(1, all.size()));
        bestCompany = bestCompany < 0 ? us : std::min(bestCompany, us);
    }
    out << "pass input, single form (loader kept for the month), " << sample.size() << " persons of "
        << shifyrs.size() << ", per person, best of 3:  " << qRound(bestSingle) << " us   (target < 1000)"
        << Qt::endl;
    out << "pass input, single form (loadPassInput, statements prepared per call), per person:  "
        << qRound(bestCold) << " us" << Qt::endl;
    out << "pass input, company form, " << loaded << " persons at once:  " << qRound(bestCompanyMs)
        << " ms, per person " << qRound(bestCompany) << " us   (target < 1000)" << Qt::endl;
    return 0;
}
