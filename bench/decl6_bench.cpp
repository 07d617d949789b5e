// Declaration 6 of a large company: the advance load of a 5,000-person month, the Declaration 1
// load it subtracts from, the record and "NRA62007.txt" written. Best of several runs.
// Run: build/bench/decl6_bench [PERSONS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "declarations/decl1_store.h"
#include "declarations/decl6_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// A stored month for every person of company 1; every tenth person with two days of
// unauthorised absence on the Form 76 sheet, every twentieth with unpaid leave not counted as
// insured time, so that the breaks are read as in a real month.
bool fillMonth(QSqlDatabase db, QString* err) {
    // The statements run in this order, all for the month '202404' that main uses as query.month.
    // mod(SHIFYR, 10) = 0 gives every tenth person 20 worked days of 22, 2 days in SAMOOTL_DNI and
    // a Form 76 sheet. mod(SHIFYR, 20) = 5 picks persons 5, 25, 45 and so on for leave rows in
    // both VEDN_OTP and OTP_G over 16 to 18 April. mod(SHIFYR, 2) splits persons between PR60_SL59
    // 0 and 1. GODMES is matched on GGGGMM, so an existing April row is updated, not duplicated.
    const QString sql[] = {
        QStringLiteral(
            "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, "
            "NUM_DLYGNOST, NUM_KAT_PERS, KAT_PENS, VID_OSIGUREN_12, PR60_SL59, NORMAVR_DNI, OTRAB_DNI, "
            "OTRAB_CHASA, SAMOOTL_DNI, SUM_FRZ, OSIG_DOHOD, DAN_OSNOVA, SUM_OSIG_VNOSKA, F_PENSL, F_PENSR, "
            "F_OZML, F_OZMR, F_BEZRL, F_BEZRR, F_ZOVL, F_ZOVR, F_DZPO_UPFL, F_DZPO_UPFR, F_TZPBR, F_GVRSR, "
            "DANYK_FL) select NUMFIRMA, '202404', SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, "
            "NUM_DLYGNOST, coalesce(NUM_KAT_PERS, 1), 3, 1, mod(SHIFYR, 2), 22, "
            "iif(mod(SHIFYR, 10) = 0, 20, 22), 168, iif(mod(SHIFYR, 10) = 0, 2, 0), 1031.5, 1031.5, 850, "
            "141.3, 68.2, 84.7, 14.4, 35.6, 4.1, 6.2, 33.1, 49.6, 22.7, 28.9, 4.1, 0.7, 82.15 "
            "from PERSONAL where NUMFIRMA = 1"),
        QStringLiteral("insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, D1, D2, D3, D4, D5, D8, D9) "
                       "select 1, '202404', SHIFYR, 3, 3, 15, 3, 3, 15, 3 from PERSONAL "
                       "where NUMFIRMA = 1 and mod(SHIFYR, 10) = 0"),
        QStringLiteral(
            "insert into VEDN_OTP (GGGGMM, SHIFYR, NUM_NACH, NVID_OTP, DNI_OTP) "
            "select '202404', SHIFYR, 10, 3, 3 from PERSONAL where NUMFIRMA = 1 and mod(SHIFYR, 20) = 5"),
        QStringLiteral("insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) "
                       "select SHIFYR, '2024-04-16', '2024-04-18', 3, 3 from PERSONAL "
                       "where NUMFIRMA = 1 and mod(SHIFYR, 20) = 5"),
        QStringLiteral(
            "insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, "
            "PR60_SL59, AVANS, KOD_OSIGUREN, DANYK_FL, F_PENSL, F_PENSR, F_ZOVL, F_ZOVR) select NUMFIRMA, "
            "'202404', SHIFYR, EGN, IME, PREZ, FAM, NUM_CEH, mod(SHIFYR, 2), 300, 1, 20, 30, 36, 9.6, "
            "14.4 from PERSONAL where NUMFIRMA = 1"),
        QStringLiteral("update or insert into GODMES (GGGGMM, GODMESIME, NORMVR) values ('202404', "
                       "'Април 2024', 22) matching (GGGGMM)"),
    };
    // Each statement gets its own query and the loop stops at the first failure. Statements
    // already run stay applied, since no transaction wraps them.
    for (const QString& s : sql) {
        QSqlQuery q(db);
        if (!q.exec(s)) {
            *err = q.lastError().text();
            return false;
        }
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
    // fillMonth copies from PERSONAL, so it must run after fillDemoDatabase. Both r.message and
    // err are printed because either one may hold the failure.
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err) || !fillMonth(db, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    using namespace kolv::declarations;
    // query.firm and the literal 1 passed to the other loaders must name the same company, or the
    // declaration would mix data from two companies.
    Decl1Query query;
    query.firm = 1;
    query.month = QStringLiteral("202404");
    qint64 best = -1;
    int rows = 0;
    // Each of the three runs repeats the whole path of loading, computing and writing, and each
    // one writes into the same temporary folder.
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        QList<Empl2000Row> advance, records;
        QList<Decl1ViewRow> view;
        QVariantMap firm;
        // The three loads feed Decl6Input. The advance rows give the advance totals, the records
        // give the month totals, and the view rows give the correction.
        if (!buildAdvanceEmpl2000(db, 1, query.month, &advance, &err) ||
            !buildEmpl2000(db, query, &records, &err, &view) || !loadDecl1Firm(db, 1, &firm, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        Decl6Input in;
        in.advance = advanceTotals(advance);
        in.totals = decl6Totals(records);
        in.correction = correctionTotal(view);
        // The first record supplies the per-record fields of the declaration, while the totals
        // above cover all records.
        takeCurrentRecord(records.first(), &in);
        in.company = decl6Company(firm);
        in.payDate = QDate(2024, 5, 10);
        // One record, built from in, is written as a list of one item.
        if (!writeNra62007File(dir.path(), {buildNra62007(in)}, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        rows = int(records.size());
        // The time covers loading, computing and writing together. The first run sets best, and
        // rows comes from the last run.
        best = best < 0 ? t.elapsed() : std::min(best, t.elapsed());
    }
    out << "Declaration 6 of " << rows << " persons, advance and payroll loads included (decl6 write), "
        << "best of 3:  " << best << " ms   (target < 1000)" << Qt::endl;
    return 0;
}
