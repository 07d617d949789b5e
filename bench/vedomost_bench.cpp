// Writing the company's payroll of a month on demo companies of 1,000 and 5,000 persons: the
// whole-company write per person (load, pass, store, committed in groups), the store alone, and
// the same number of VEDOMOST, detail and base rows inserted by a bare loop of prepared inserts
// in one transaction, with the ratios. Best of 3 runs.
// Run: build/bench/vedomost_bench [PERSONS ...]
#include "app/connection.h"
#include "core/dates.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "payroll/pass.h"
#include "payroll/pass_loader.h"
#include "payroll/vedomost_store.h"
#include "worktime/f76_lists.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace kolv::payroll;

namespace {

// The month used throughout; clearMonth spells out the same month in its SQL.
const QString kMonth = QStringLiteral("200903");

// Each run starts empty: the month's payroll rows, its detail tables and its base rows are deleted
// in one transaction.
void clearMonth(QSqlDatabase db) {
    QSqlQuery q(db);
    db.transaction();
    for (const char* t : {"VEDOMOST", "VEDN_IZV_TR", "VEDN_OTP", "VEDN_BOLN", "VEDN_OBEZST", "VEDN_DOBAVKI",
                          "VEDN_DOBAVKI_FSR", "VEDN_KOREKCII", "VEDU_DOPUDR", "BOLN_BAZA"})
        q.exec(QStringLiteral("delete from ") + QLatin1String(t) +
               QStringLiteral(" where GGGGMM = '200903'"));
    db.commit();
}

// The bare loop: the same rows by plain prepared inserts, one transaction.
qint64 bareInsert(QSqlDatabase db, const std::vector<PersonPayroll>& all) {
    QElapsedTimer t;
    t.start();
    db.transaction();
    {
        // There is one placeholder per column, built from the same vedomostColumns list used for
        // binding below, so positions match.
        QStringList marks(vedomostColumns().size(), QStringLiteral("?"));
        QSqlQuery ved(db);
        ved.prepare(QStringLiteral("insert into VEDOMOST (") + vedomostColumns().join(u',') +
                    QStringLiteral(") values (") + marks.join(u',') + u')');
        // There are nine detail inserts, one per DetailTable value from 0 to 8, so the array is
        // indexed by int(d.table) below.
        QSqlQuery det[9] = {QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db),
                            QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db)};
        for (int k = 0; k < 9; ++k) {
            const auto table = DetailTable(k);
            QStringList cols = detailColumns(table);
            // Prepending SHIFYR and then GGGGMM gives the column order GGGGMM, SHIFYR, detail
            // columns, which is the order the values are bound below.
            cols.prepend(QStringLiteral("SHIFYR"));
            cols.prepend(QStringLiteral("GGGGMM"));
            det[k].prepare(QStringLiteral("insert into ") + detailTableName(table) + u'(' + cols.join(u',') +
                           QStringLiteral(") values (") +
                           QStringList(cols.size(), QStringLiteral("?")).join(u',') + u')');
        }
        QSqlQuery base(db);
        base.prepare(
            QStringLiteral("insert into BOLN_BAZA (GGGGMM, SHIFYR, RAB_DNI, OTR_DNI, BOLN_DNI, "
                           "BOLN_DNI_RABOTOD, NEPL_OTP_DNI, BTV_FRZ, BOLN_LV, NEPL_OTP_LV, DOD, OSIG_VNOS) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Each person gets one VEDOMOST row, one row for each of their details in that detail's
        // table, and one base row.
        for (const PersonPayroll& p : all) {
            int i = 0;
            for (const QString& c : vedomostColumns())
                ved.bindValue(i++, p.row.value(c));
            ved.exec();
            for (const DetailRow& d : p.details) {
                QSqlQuery& q = det[int(d.table)];
                int k = 0;
                q.bindValue(k++, p.ggggmm);
                q.bindValue(k++, p.shifyr);
                for (const QVariant& v : d.values)
                    q.bindValue(k++, v);
                q.exec();
            }
            const BolnBazaRow& b = p.bolnBaza;
            // These are the twelve values in the same order as the base insert's columns.
            const QVariant v[] = {p.ggggmm,     p.shifyr, b.rabDni, b.otrDni,    b.bolnDni, b.bolnDniRabotod,
                                  b.neplOtpDni, b.btvFrz, b.bolnLv, b.neplOtpLv, b.dod,     b.osigVnos};
            for (int k = 0; k < 12; ++k)
                base.bindValue(k, v[k]);
            base.exec();
        }
    }
    db.commit();
    return t.elapsed();
}

// Each company size gets a fresh temporary database and its own connection name, so sizes run one
// after another without sharing a connection.
int benchCompany(int persons, QTextStream& out) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KOLVBASE.FDB"));
    QString err;
    const QString conn = QStringLiteral("bench%1").arg(persons);
    if (!kolv::data::createDatabase(path, &err))
        return out << err << Qt::endl, 1;
    {
        const auto r = kolv::app::openDatabaseArgument(path, conn);
        QSqlDatabase db = QSqlDatabase::database(conn);
        kolv::data::DemoOptions o;
        o.persons = persons;
        kolv::worktime::MonthCreation c;
        // Before any payroll can be written, the March 2009 schedule is generated and company 1's
        // month sheets are created.
        if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err) ||
            !kolv::worktime::generateScheduleInto(db, 0, 0, 0, kolv::monthStart(kMonth),
                                                  kolv::monthEnd(kMonth), nullptr, &err) ||
            !kolv::worktime::createMonthSheets(db, 1, kMonth, 0, &c, &err))
            return out << r.message << err << Qt::endl, 1;

        QList<kolv::worktime::F76ListRow> rows;
        // The persons to write are the SHIFYR values of the month's F76 list.
        kolv::worktime::loadF76List(db, 1, kMonth, false, &rows, &err);
        QList<int> list;
        for (const auto& r : std::as_const(rows))
            list << r.shifyr;
        const kolv::WorkingMonth month = kolv::WorkingMonth::fromDate(kolv::monthStart(kMonth));
        // The loader captures db and month by reference. It is used both by writeCompanyPayroll
        // and directly below to rebuild the same inputs.
        const PassInputLoader load = [&](const QList<int>& s, QHash<int, PassInput>* in, QString* e) {
            return loadCompanyPassInputs(db, 1, month, month.date, s, in, e);
        };

        // The whole-company write.
        qint64 bestRun = -1;
        int stored = 0;
        int statements = 0;
        for (int run = 0; run < 3; ++run) {
            // The month is cleared before each run so that every write starts from an empty month.
            clearMonth(db);
            QElapsedTimer t;
            t.start();
            const CompanyRunResult res = writeCompanyPayroll(db, 1, kMonth, list, load);
            const qint64 ms = t.elapsed();
            if (!res.ok)
                return out << res.error << Qt::endl, 1;
            // Stored persons and statement count come from the last run.
            stored = int(res.stored.size());
            statements = res.statements;
            bestRun = bestRun < 0 ? ms : std::min(bestRun, ms);
        }

        // The rows of that run, for the store alone and the bare loop.
        QHash<int, PassInput> inputs;
        QHash<int, VedomostPerson> people;
        // The inputs are rebuilt outside any timing, so that the store alone and the bare loop get
        // identical rows.
        load(list, &inputs, &err);
        loadVedomostPersons(db, 1, {}, &people, &err);
        std::vector<PersonPayroll> all;
        std::size_t detailRows = 0;
        for (int s : std::as_const(list)) {
            if (!inputs.contains(s))
                continue;
            // Persons without inputs or without a computed pass are skipped, so all.size() can be
            // smaller than the list.
            const PassResult r = calcVedomost(inputs.value(s));
            if (r.status != PassStatus::Computed)
                continue;
            all.push_back(mapPayroll(people.value(s), inputs.value(s), r));
            // The +1 counts the person's base row together with their detail rows.
            detailRows += all.back().details.size() + 1;
        }
        qint64 bestStore = -1, bestBare = -1;
        for (int run = 0; run < 3; ++run) {
            clearMonth(db);
            QElapsedTimer t;
            t.start();
            // Persons are stored in groups of 100, each committed in its own transaction. For
            // example, 250 persons give the groups 0–99, 100–199 and 200–249.
            for (std::size_t start = 0; start < all.size(); start += 100) {
                db.transaction();
                VedomostWriter w(db); // prepared inside its group's transaction
                for (std::size_t i = start; i < std::min(all.size(), start + 100); ++i)
                    if (!w.write(all[i], &err))
                        return out << err << Qt::endl, 1;
                db.commit();
            }
            const qint64 ms = t.elapsed();
            bestStore = bestStore < 0 ? ms : std::min(bestStore, ms);
            // The month is cleared again so the bare loop inserts into the same empty month as the
            // store.
            clearMonth(db);
            const qint64 bare = bareInsert(db, all);
            bestBare = bestBare < 0 ? bare : std::min(bestBare, bare);
        }
        // max with 1 keeps the per-person figures from dividing by zero when nothing was stored or
        // built.
        const double perRun = double(bestRun) / std::max(1, stored);
        const double perStore = double(bestStore) / std::max<std::size_t>(1, all.size());
        const double perBare = double(bestBare) / std::max<std::size_t>(1, all.size());
        out << "company of " << persons << ": " << stored << " persons stored, " << all.size()
            << " VEDOMOST rows and " << detailRows << " detail and base rows" << Qt::endl;
        out << "  whole-company write (load, pass, store), best of 3:  " << bestRun
            << " ms = " << QString::number(perRun, 'f', 3) << " ms per person   (target < 2)" << Qt::endl;
        out << "  statements of the store per person:  "
            << QString::number(double(statements) / std::max(1, stored), 'f', 2) << Qt::endl;
        out << "  store alone (groups of 100):  " << bestStore
            << " ms = " << QString::number(perStore, 'f', 3) << " ms per person" << Qt::endl;
        out << "  bare prepared inserts, one transaction:  " << bestBare
            << " ms = " << QString::number(perBare, 'f', 3) << " ms per person" << Qt::endl;
        // The 1e-9 floor keeps the ratios finite when the bare time is 0 ms.
        out << "  ratio whole write / bare:  " << QString::number(perRun / std::max(perBare, 1e-9), 'f', 2)
            << "   store / bare:  " << QString::number(perStore / std::max(perBare, 1e-9), 'f', 2)
            << "   (target < 3)" << Qt::endl;
    }
    // The database handles are out of scope once the block closes, so the connection can be
    // removed here.
    QSqlDatabase::removeDatabase(conn);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QList<int> sizes;
    // Each argument is one company size, so "vedomost_bench 2000" runs only 2000 persons; with no
    // arguments, 1000 and 5000 are run.
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 5000};
    // The first size that fails stops the program with exit code 1.
    for (int n : std::as_const(sizes))
        if (benchCompany(n, out) != 0)
            return 1;
    return 0;
}
