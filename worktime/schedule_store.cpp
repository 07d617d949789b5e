/*
 * Reads regimes, shifts and stored schedule months, and writes generated schedules into
 * GRAFIKSMENI. The day-column fragments are all built by joinDays over D1..D31, so every query
 * names the days in the order readMonthRows reads them: AUTONUM, GGGGMM, then D1..D31.
 * generateScheduleInto is the write path: schedulePeriodRefusal checks the period,
 * generateSchedule computes the months, and storeGeneratedSchedule writes them in one transaction.
 * The exec functions only prepare and run a statement on the caller's query, and the caller
 * iterates the rows.
 */
#include "worktime/schedule_store.h"

#include "personnel/person_store.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

namespace kolv::worktime {

namespace {

using store::fail;

// QString::arg replaces every %1 in the pattern, so "D%1 = :D%1" with 3 gives "D3 = :D3". The 31
// parts are joined with ", ".
QString joinDays(const QString& pattern) {
    QStringList parts;
    for (int d = 1; d <= kMonthDays; ++d)
        parts << pattern.arg(d);
    return parts.join(QStringLiteral(", "));
}

} // namespace

// A prefix such as a table alias goes before every column, e.g. "G.D1, G.D2, ...". The empty
// default gives bare names.
QString dayColumnList(const QString& prefix) {
    return joinDays(prefix + QStringLiteral("D%1"));
}

bool loadRegimes(QSqlDatabase db, QList<RegimeRow>* rows, QString* error) {
    // Cleared first, so a failed query leaves the list empty rather than holding stale rows.
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "select NUM_RABVR, RABVR_IME, RABVR_CHAS, SMENNOST from RABVREME order by NUM_RABVR")))
        return fail(q, error);
    while (q.next())
        rows->append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return true;
}

bool loadShifts(QSqlDatabase db, QList<ShiftRow>* rows, QString* error) {
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select NUM_SMIANA, IME_SMIANA from TIP_SMIANA order by NUM_SMIANA")))
        return fail(q, error);
    while (q.next())
        rows->append({q.value(0).toInt(), q.value(1).toString()});
    return true;
}

// Expects AUTONUM in column 0, GGGGMM in column 1 and D1..D31 in columns 2..32. A null day reads
// as 0 through toInt, which means nothing recorded.
bool readMonthRows(QSqlQuery& q, QList<MonthRow>* rows, QString* error) {
    rows->clear();
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        MonthRow r;
        r.autonum = q.value(0).toInt();
        r.ggggmm = q.value(1).toString();
        for (int d = 0; d < kMonthDays; ++d)
            r.days[size_t(d)] = q.value(2 + d).toInt();
        rows->append(r);
    }
    return true;
}

QString dayParameterList() {
    return joinDays(QStringLiteral(":D%1"));
}

QString daySetList() {
    return joinDays(QStringLiteral("D%1 = :D%1"));
}

bool storeGeneratedSchedule(QSqlDatabase db, const QList<GeneratedMonth>& months, QString* error) {
    // Every write below runs inside tx, which is committed only after every month succeeds. Each
    // early return skips the commit.
    store::OwnTransaction tx(db);
    QSqlQuery find(db);
    find.setForwardOnly(true);
    find.prepare(
        QStringLiteral("select AUTONUM from GRAFIKSMENI where GGGGMM = :GGGGMM and NUM_RABVR = :NUM_RABVR "
                       "and NUM_SMIANA = :NUM_SMIANA"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("insert into GRAFIKSMENI (GGGGMM, NUM_RABVR, NUM_SMIANA) values (:GGGGMM, "
                                  ":NUM_RABVR, :NUM_SMIANA)"));
    for (const GeneratedMonth& m : months) {
        // The month's row, inserted first when missing.
        int autonum = 0;
        // First attempt: look the row up, and insert it if it is missing. Second attempt: read the
        // AUTONUM the new row received. The loop stops as soon as an AUTONUM is found.
        for (int attempt = 0; attempt < 2 && autonum == 0; ++attempt) {
            find.bindValue(QStringLiteral(":GGGGMM"), m.ggggmm);
            find.bindValue(QStringLiteral(":NUM_RABVR"), m.key.numRabvr);
            find.bindValue(QStringLiteral(":NUM_SMIANA"), m.key.numSmiana);
            if (!find.exec())
                return fail(find, error);
            if (find.next()) {
                autonum = find.value(0).toInt();
            } else if (attempt == 0) {
                insert.bindValue(QStringLiteral(":GGGGMM"), m.ggggmm);
                insert.bindValue(QStringLiteral(":NUM_RABVR"), m.key.numRabvr);
                insert.bindValue(QStringLiteral(":NUM_SMIANA"), m.key.numSmiana);
                if (!insert.exec())
                    return fail(insert, error);
            }
            // Releases the result so the same prepared find can be re-run with new bindings.
            find.finish();
        }
        // Only the generated days: the column names come from the fixed list D1..D31.
        QStringList sets;
        // Only the days marked in m.set enter the statement. A period starting on the 15th updates
        // D15..D31 and keeps D1..D14 as stored.
        for (int d = 1; d <= kMonthDays; ++d)
            if (m.set[size_t(d - 1)])
                sets << QStringLiteral("D%1 = :D%1").arg(d);
        if (sets.isEmpty())
            continue;
        // Prepared per month because the set list differs from month to month.
        QSqlQuery update(db);
        update.prepare(QStringLiteral("update GRAFIKSMENI set ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" where AUTONUM = :AUTONUM"));
        for (int d = 1; d <= kMonthDays; ++d)
            if (m.set[size_t(d - 1)])
                update.bindValue(QStringLiteral(":D%1").arg(d), m.days[size_t(d - 1)]);
        update.bindValue(QStringLiteral(":AUTONUM"), autonum);
        if (!update.exec())
            return fail(update, error);
    }
    return tx.commit(error);
}

QString schedulePeriodRefusal(QSqlDatabase db, const QDate& from, const QDate& to) {
    // A period over ten years is a typing slip, not a schedule.
    if (from.isValid() && to.isValid() && (to.year() - from.year()) * 12 + to.month() - from.month() >= 120)
        return QStringLiteral("Графикът се генерира за най-много десет години.");
    return personnel::calendarPeriodRefusal(db, from, to, QStringLiteral("График"));
}

bool generateScheduleInto(QSqlDatabase db, int numRabvr, int numSmiana, int startPosition, const QDate& from,
                          const QDate& to, int* months, QString* error) {
    // Zeroed first so that a refused period reports 0 months.
    if (months)
        *months = 0;
    const QString refusal = schedulePeriodRefusal(db, from, to);
    if (!refusal.isEmpty())
        return store::failText(refusal, error);
    const QList<GeneratedMonth> generated = generateSchedule(numRabvr, numSmiana, startPosition, from, to);
    // Set from the generated count before storing, so it holds that count even when the store then
    // fails.
    if (months)
        *months = int(generated.size());
    return storeGeneratedSchedule(db, generated, error);
}

bool loadSchedule(QSqlDatabase db, int numRabvr, int numSmiana, QList<MonthRow>* rows, QString* error,
                  const QString& fromMonth, const QString& toMonth) {
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select AUTONUM, GGGGMM, ") + dayColumnList() +
        QStringLiteral(" from VIEWGRAFIKSMENI(:NUM_RABVR, :NUM_SMIANA) where GGGGMM between :FROM_KEY and "
                       ":TO_KEY order by GGGGMM"));
    q.bindValue(QStringLiteral(":NUM_RABVR"), numRabvr);
    q.bindValue(QStringLiteral(":NUM_SMIANA"), numSmiana);
    // An empty bound is widened to "000000" or "999999". These bracket any six-digit key in string
    // comparison, so an empty bound covers every month on that side.
    q.bindValue(QStringLiteral(":FROM_KEY"), fromMonth.isEmpty() ? QStringLiteral("000000") : fromMonth);
    q.bindValue(QStringLiteral(":TO_KEY"), toMonth.isEmpty() ? QStringLiteral("999999") : toMonth);
    return readMonthRows(q, rows, error);
}

bool execRegimeSchedule(QSqlQuery& q, int numRabvr, int numSmiana, QString* error) {
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from VIEWGRAFIKSMENI(:NUM_RABVR, :NUM_SMIANA)"));
    q.bindValue(QStringLiteral(":NUM_RABVR"), numRabvr);
    q.bindValue(QStringLiteral(":NUM_SMIANA"), numSmiana);
    // Returns false with the database's text when exec fails, true otherwise.
    return q.exec() || fail(q, error);
}

bool execStoredSchedules(QSqlQuery& q, const StoredSchedulesFilter& f, QString* error) {
    q.setForwardOnly(true);
    // The ranges are passed through as they are. The filter's defaults are 0..100 for both the
    // regime and the shift.
    q.prepare(QStringLiteral("select * from VIEWGRAFIK(:GGGGMM_OT, :GGGGMM_DO, :NUM_RABVR_OT, :NUM_RABVR_DO, "
                             ":NUM_SMIANA_OT, :NUM_SMIANA_DO)"));
    q.bindValue(QStringLiteral(":GGGGMM_OT"), f.from);
    q.bindValue(QStringLiteral(":GGGGMM_DO"), f.to);
    q.bindValue(QStringLiteral(":NUM_RABVR_OT"), f.regimeFrom);
    q.bindValue(QStringLiteral(":NUM_RABVR_DO"), f.regimeTo);
    q.bindValue(QStringLiteral(":NUM_SMIANA_OT"), f.shiftFrom);
    q.bindValue(QStringLiteral(":NUM_SMIANA_DO"), f.shiftTo);
    return q.exec() || fail(q, error);
}

} // namespace kolv::worktime
