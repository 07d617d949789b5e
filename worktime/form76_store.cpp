/*
 * Reads and writes FORMA76 sheets and what they are built from (PERSONAL, GRAFIKSMENI, TIP_F76,
 * the OTP_G and BOLN_G periods), and runs the Form 76 procedures. The period edits load the
 * person's sheets, plus the schedule where needed, into MonthRows keyed by month. They apply the
 * matching in-memory edit from form76, then rewrite only the months it reports through
 * writeSheetDays, addressed by AUTONUM. Creation builds rows with personMonthDays or
 * sheetsFromSchedule and inserts them inside one OwnTransaction. Several functions take a missing
 * person or row as nothing to do and return true.
 */
#include "worktime/form76_store.h"

#include "core/dates.h"
#include "personnel/person_store.h"
#include "store/own_transaction.h"
#include "store/store_util.h"
#include "worktime/schedule_store.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace kolv::worktime {

namespace {

using store::dateOf;
using store::fail;

// Its day placeholders must match the names bindDays binds, :D1..:D<kMonthDays>, since both fill
// the same statement.
QString insertSheetSql() {
    return QStringLiteral("insert into FORMA76 (NUMFIRMA, GGGGMM, SHIFYR, ") + dayColumnList() +
           QStringLiteral(") values (:NUMFIRMA, :GGGGMM, :SHIFYR, ") + dayParameterList() +
           QStringLiteral(")");
}

void bindDays(QSqlQuery& q, const DayCodes& days) {
    // Every day is bound, zeros included, so a day a new sheet leaves empty is stored as 0.
    for (int d = 0; d < kMonthDays; ++d)
        q.bindValue(QStringLiteral(":D%1").arg(d + 1), days[size_t(d)]);
}

// The person's sheets of the months FROM..TO by month, and writing back the changed ones.
bool loadSheetMap(QSqlDatabase db, int firm, int shifyr, const QDate& from, const QDate& to, MonthRows* out,
                  QString* error) {
    QList<MonthRow> rows;
    // The month keys of FROM and TO bound the select inclusively, so 28 January to 3 February
    // loads both the January and the February sheet.
    if (!loadSheets(db, firm, shifyr, &rows, error, monthKey(from), monthKey(to)))
        return false;
    out->clear();
    // A second row of the same month would replace the first.
    for (const MonthRow& r : rows)
        out->insert(r.ggggmm, r);
    return true;
}

bool writeBack(QSqlDatabase db, const MonthRows& sheets, const QStringList& months, QString* error) {
    // MONTHS come from the edits, which list only months present in SHEETS, so each lookup finds
    // its row and autonum. The loop stops at the first failing write, leaving later changed months
    // unwritten.
    for (const QString& m : months)
        if (!writeSheetDays(db, sheets.value(m).autonum, sheets.value(m).days, error))
            return false;
    return true;
}

bool loadScheduleMap(QSqlDatabase db, int numRabvr, int numSmiana, const QDate& from, const QDate& to,
                     MonthRows* out, QString* error) {
    QList<MonthRow> rows;
    if (!loadSchedule(db, numRabvr, numSmiana, &rows, error, monthKey(from), monthKey(to)))
        return false;
    out->clear();
    for (const MonthRow& r : rows)
        out->insert(r.ggggmm, r);
    return true;
}

bool validPeriod(const QDate& from, const QDate& to) {
    // A reversed period or one with a null end is invalid; callers treat it as nothing to do.
    return from.isValid() && to.isValid() && from <= to;
}

} // namespace

bool loadPersonWorkTime(QSqlDatabase db, int shifyr, PersonWorkTime* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select SHIFYR, NUMFIRMA, NUM_RABVR, NUM_SMIANA, DOG_DATESKL, UVO_DATE from PERSONAL "
                       "where SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    // No such person gives false with *error cleared, which callers tell apart from a failed query
    // by the empty text.
    if (!q.next()) {
        if (error)
            error->clear();
        return false;
    }
    out->shifyr = q.value(0).toInt();
    out->numFirma = q.value(1).toInt();
    out->numRabvr = q.value(2).toInt();
    out->numSmiana = q.value(3).toInt();
    out->hired = dateOf(q.value(4));
    out->terminated = dateOf(q.value(5));
    return true;
}

bool loadSheets(QSqlDatabase db, int firm, int shifyr, QList<MonthRow>* rows, QString* error,
                const QString& fromMonth, const QString& toMonth) {
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select AUTONUM, GGGGMM, ") + dayColumnList() +
        QStringLiteral(" from FORMA76 where NUMFIRMA = :NUMFIRMA and SHIFYR = :SHIFYR and GGGGMM between "
                       ":FROM_KEY and :TO_KEY order by GGGGMM"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    // Empty bounds become 000000 and 999999, so by default every month of the person is read, in
    // ascending order.
    q.bindValue(QStringLiteral(":FROM_KEY"), fromMonth.isEmpty() ? QStringLiteral("000000") : fromMonth);
    q.bindValue(QStringLiteral(":TO_KEY"), toMonth.isEmpty() ? QStringLiteral("999999") : toMonth);
    return readMonthRows(q, rows, error);
}

bool writeSheetDays(QSqlDatabase db, int autonum, const DayCodes& days, QString* error) {
    QSqlQuery q(db);
    // Overwrites every day column of the one row found by AUTONUM.
    q.prepare(QStringLiteral("update FORMA76 set ") + daySetList() +
              QStringLiteral(" where AUTONUM = :AUTONUM"));
    bindDays(q, days);
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    return q.exec() || fail(q, error);
}

bool setSheetDay(QSqlDatabase db, int autonum, int day, int code, QString* error) {
    // A day outside 1..kMonthDays changes nothing and counts as success.
    if (day < 1 || day > kMonthDays)
        return true;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select ") + dayColumnList() +
              QStringLiteral(" from FORMA76 where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    if (!q.exec())
        return fail(q, error);
    // A row that no longer exists is also a success with nothing written.
    if (!q.next())
        return true;
    DayCodes days{};
    // A null day reads as 0 here and is written back as 0, because every day is rewritten.
    for (int d = 0; d < kMonthDays; ++d)
        days[size_t(d)] = q.value(d).toInt();
    // Ends the select before the update runs.
    q.finish();
    days[size_t(day - 1)] = code;
    return writeSheetDays(db, autonum, days, error);
}

CreateOutcome createPersonSheets(QSqlDatabase db, int firm, int shifyr, int* created, QString* error) {
    if (created)
        *created = 0;
    PersonWorkTime p;
    // The order matters: an unknown person or failed read gives Error, any existing sheet in any
    // month gives HasSheets, and only then is the schedule read.
    if (!loadPersonWorkTime(db, shifyr, &p, error))
        return CreateOutcome::Error;
    QList<MonthRow> existing;
    if (!loadSheets(db, firm, shifyr, &existing, error))
        return CreateOutcome::Error;
    if (!existing.isEmpty())
        return CreateOutcome::HasSheets;
    QList<MonthRow> schedule;
    if (!loadSchedule(db, p.numRabvr, p.numSmiana, &schedule, error))
        return CreateOutcome::Error;
    const QList<MonthRow> sheets = sheetsFromSchedule(schedule, p.hired, p.terminated);
    // No schedule rows, or none in a month the person works, gives NoSchedule and inserts nothing.
    if (sheets.isEmpty())
        return CreateOutcome::NoSchedule;
    // All months go in one transaction; a failed insert returns before the commit.
    store::OwnTransaction tx(db);
    QSqlQuery q(db);
    q.prepare(insertSheetSql());
    for (const MonthRow& s : sheets) {
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        q.bindValue(QStringLiteral(":GGGGMM"), s.ggggmm);
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        bindDays(q, s.days);
        if (!q.exec()) {
            fail(q, error);
            return CreateOutcome::Error;
        }
    }
    if (!tx.commit(error))
        return CreateOutcome::Error;
    // *created is set only after a successful commit; every earlier return leaves it 0.
    if (created)
        *created = int(sheets.size());
    return CreateOutcome::Created;
}

bool createMonthSheets(QSqlDatabase db, int firm, const QString& ggggmm, int onlyShifyr,
                       MonthCreation* result, QString* error) {
    *result = MonthCreation{};
    // The key is checked before any query runs.
    if (!isValidMonthKey(ggggmm)) {
        if (error)
            *error = QStringLiteral("Невалиден месец: ") + ggggmm;
        return false;
    }
    // The month's schedules of every regime and shift, read once.
    QHash<QPair<int, int>, DayCodes> schedules;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select NUM_RABVR, NUM_SMIANA, ") + dayColumnList() +
                  QStringLiteral(" from GRAFIKSMENI where GGGGMM = :GGGGMM"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return fail(q, error);
        while (q.next()) {
            DayCodes days{};
            for (int d = 0; d < kMonthDays; ++d)
                days[size_t(d)] = q.value(2 + d).toInt();
            // Keyed by the pair NUM_RABVR, NUM_SMIANA; the day values start at column 2, after the
            // two key columns.
            schedules.insert({q.value(0).toInt(), q.value(1).toInt()}, days);
        }
    }
    // People who already have a sheet in this month; they are counted as existing and left alone.
    QSet<int> withSheet;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("select SHIFYR from FORMA76 where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM"));
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return fail(q, error);
        while (q.next())
            withSheet.insert(q.value(0).toInt());
    }
    QList<PersonWorkTime> persons;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("select SHIFYR, NUM_RABVR, NUM_SMIANA, DOG_DATESKL, UVO_DATE from PERSONAL "
                           "where NUMFIRMA = :NUMFIRMA and (:ONLY = 0 or SHIFYR = :ONLY) order by SHIFYR"));
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        // :ONLY 0 takes every person of the firm; any other value takes only that person.
        q.bindValue(QStringLiteral(":ONLY"), onlyShifyr);
        if (!q.exec())
            return fail(q, error);
        while (q.next())
            persons.append({q.value(0).toInt(), firm, q.value(1).toInt(), q.value(2).toInt(),
                            dateOf(q.value(3)), dateOf(q.value(4))});
    }
    store::OwnTransaction tx(db);
    QSqlQuery ins(db);
    ins.prepare(insertSheetSql());
    // Each person lands in exactly one counter, tested in this order: existing, notWorking,
    // noSchedule, created.
    for (const PersonWorkTime& p : std::as_const(persons)) {
        if (withSheet.contains(p.shifyr)) {
            ++result->existing;
            continue;
        }
        if (!worksInMonth(ggggmm, p.hired, p.terminated)) {
            ++result->notWorking;
            continue;
        }
        // scheduleKey gives the key looked up for the person's regime and shift; a negative
        // regime, or no schedule row for the pair in this month, counts as noSchedule.
        const ScheduleKey key = scheduleKey(p.numRabvr, p.numSmiana);
        const auto it = schedules.constFind({key.numRabvr, key.numSmiana});
        if (key.numRabvr < 0 || it == schedules.constEnd()) {
            ++result->noSchedule;
            continue;
        }
        // worksInMonth passed above and personMonthDays makes the same check first, so DAYS holds
        // a value and the dereference below is sound.
        const auto days = personMonthDays(ggggmm, it.value(), p.hired, p.terminated);
        ins.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        ins.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        ins.bindValue(QStringLiteral(":SHIFYR"), p.shifyr);
        bindDays(ins, *days);
        // A failed insert returns before the commit, with the counters as far as they got.
        if (!ins.exec())
            return fail(ins, error);
        ++result->created;
        result->createdPersons << p.shifyr;
    }
    return tx.commit(error);
}

QString lockedSheetWarning(QSqlDatabase db, int autonum) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select SHIFYR, GGGGMM from FORMA76 where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    // No row or a failed query gives an empty warning.
    if (!q.exec() || !q.next())
        return {};
    const QDate first = monthStart(q.value(1).toString());
    // The payroll lock is asked about the month's first day only, passed as both ends of the
    // period.
    return personnel::lockedPayrollWarning(db, q.value(0).toInt(), first, first);
}

bool deleteSheet(QSqlDatabase db, int firm, int shifyr, const QString& ggggmm, QString* error) {
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("delete from FORMA76 where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM and SHIFYR = "
                       ":SHIFYR"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return q.exec() || fail(q, error);
}

bool clearAfterTermination(QSqlDatabase db, int firm, int shifyr, const QDate& terminated, QString* error) {
    const TerminationReset r = terminationReset(terminated);
    // No termination date: nothing to clear.
    if (r.month.isEmpty())
        return true;
    store::OwnTransaction tx(db);
    // Months after the termination month are deleted; the termination month keeps its row.
    QSqlQuery del(db);
    del.prepare(
        QStringLiteral("delete from FORMA76 where NUMFIRMA = :NUMFIRMA and SHIFYR = :SHIFYR and GGGGMM > "
                       ":GGGGMM"));
    del.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    del.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    del.bindValue(QStringLiteral(":GGGGMM"), r.month);
    if (!del.exec())
        return fail(del, error);
    // The emptied days by their fixed column names D<first>..D31.
    QStringList sets;
    // Terminated on 15 March: the March row gets D15..D<kMonthDays> set to null and days 1..14
    // stay. These days become null, whereas created sheets hold 0 for days outside employment.
    for (int d = r.firstDay; d <= kMonthDays; ++d)
        sets << QStringLiteral("D%1 = null").arg(d);
    QSqlQuery upd(db);
    upd.prepare(QStringLiteral("update FORMA76 set ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" where NUMFIRMA = :NUMFIRMA and SHIFYR = :SHIFYR and GGGGMM = :GGGGMM"));
    upd.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    upd.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    upd.bindValue(QStringLiteral(":GGGGMM"), r.month);
    if (!upd.exec())
        return fail(upd, error);
    // The delete and the update commit together.
    return tx.commit(error);
}

bool hasAbsenceOverlapping(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to, bool* overlaps,
                           QString* error) {
    *overlaps = false;
    // The same rule as periodsOverlap, with the stored period in %1..%2 and the new one in
    // :DATA_N..:DATA_K, both closed.
    const QString overlap = QStringLiteral(
        "(:DATA_N between %1 and %2 or :DATA_K between %1 and %2 or (%1 > :DATA_N and %2 < :DATA_K))");
    const QString sqls[] = {
        QStringLiteral("select NVID_OTP from OTP_G where SHIFYR = :SHIFYR and ") +
            overlap.arg(QStringLiteral("N_DATA_OTP"), QStringLiteral("K_DATA_OTP")),
        QStringLiteral("select VID_BOLN from BOLN_G where SHIFYR = :SHIFYR and ") +
            overlap.arg(QStringLiteral("N_DATA_BOLN"), QStringLiteral("K_DATA_BOLN")),
    };
    // OTP_G is searched first, then BOLN_G; the first row found in either ends the search.
    for (const QString& sql : sqls) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        // The dates are bound as midnight timestamps.
        q.bindValue(QStringLiteral(":DATA_N"), QDateTime(from, QTime(0, 0)));
        q.bindValue(QStringLiteral(":DATA_K"), QDateTime(to, QTime(0, 0)));
        if (!q.exec())
            return fail(q, error);
        if (q.next()) {
            *overlaps = true;
            return true;
        }
    }
    return true;
}

OverlayOutcome layScheduleOver(QSqlDatabase db, int firm, int shifyr, int numRabvr, int numSmiana,
                               const QDate& from, const QDate& to, QString* error) {
    // An invalid period does nothing and reports Done.
    if (!validPeriod(from, to))
        return OverlayOutcome::Done;
    bool overlaps = false;
    if (!hasAbsenceOverlapping(db, shifyr, from, to, &overlaps, error))
        return OverlayOutcome::Error;
    // Any overlapping OTP_G or BOLN_G period refuses the whole overlay before anything is read or
    // written.
    if (overlaps)
        return OverlayOutcome::HasAbsence;
    MonthRows sheets, schedule;
    // The schedule read is that of the regime and shift passed in, not of the person's stored
    // ones.
    if (!loadSheetMap(db, firm, shifyr, from, to, &sheets, error) ||
        !loadScheduleMap(db, numRabvr, numSmiana, from, to, &schedule, error))
        return OverlayOutcome::Error;
    // Days of months lacking a sheet or a schedule row stay as they are.
    const QStringList changed = overlaySchedule(sheets, schedule, from, to);
    store::OwnTransaction tx(db);
    // Only the changed months are rewritten, within one transaction.
    if (!writeBack(db, sheets, changed, error) || !tx.commit(error))
        return OverlayOutcome::Error;
    return OverlayOutcome::Done;
}

bool execMonthSummary(QSqlQuery& q, int firm, const QString& ggggmm, int shifyrFrom, int shifyrTo,
                      QString* error) {
    // WorkingMonth derives GGGGMM_1 and DEN_MES_LAST from the month's first day; the caller then
    // steps through Q for the rows.
    const WorkingMonth m = WorkingMonth::fromDate(monthStart(ggggmm));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from FORMA76REKAPIT(:NUMFIRMA, :GGGGMM, :GGGGMM_1, :DEN_MES_LAST, "
                             ":SHIFYR_OT, :SHIFYR_DO)"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    q.bindValue(QStringLiteral(":GGGGMM_1"), m.ggggmm1);
    q.bindValue(QStringLiteral(":DEN_MES_LAST"), m.denMesLast);
    q.bindValue(QStringLiteral(":SHIFYR_OT"), shifyrFrom);
    q.bindValue(QStringLiteral(":SHIFYR_DO"), shifyrTo);
    return q.exec() || fail(q, error);
}

bool execDepartmentSheet(QSqlQuery& q, int firm, const QString& ggggmm, int numCeh, int zvenoFrom,
                         int zvenoTo, QString* error) {
    // The same month parameters as execMonthSummary, with a department and a unit range in place
    // of the person range.
    const WorkingMonth m = WorkingMonth::fromDate(monthStart(ggggmm));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from FORMA76_CEH_ZV(:NUMFIRMA, :GGGGMM, :GGGGMM_1, :DEN_MES_LAST, "
                             ":NUMCEH, :ZVENO_OT, :ZVENO_DO)"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    q.bindValue(QStringLiteral(":GGGGMM_1"), m.ggggmm1);
    q.bindValue(QStringLiteral(":DEN_MES_LAST"), m.denMesLast);
    q.bindValue(QStringLiteral(":NUMCEH"), numCeh);
    q.bindValue(QStringLiteral(":ZVENO_OT"), zvenoFrom);
    q.bindValue(QStringLiteral(":ZVENO_DO"), zvenoTo);
    return q.exec() || fail(q, error);
}

bool markPeriod(QSqlDatabase db, int firm, int shifyr, const QDate& from, const QDate& to, int code,
                QString* error) {
    // An invalid period succeeds without touching anything; the changed months are then written
    // one by one through writeBack.
    if (!validPeriod(from, to))
        return true;
    MonthRows sheets;
    if (!loadSheetMap(db, firm, shifyr, from, to, &sheets, error))
        return false;
    return writeBack(db, sheets, worktime::markPeriod(sheets, from, to, code), error);
}

bool restorePeriod(QSqlDatabase db, int firm, int shifyr, const QDate& from, const QDate& to,
                   QString* error) {
    if (!validPeriod(from, to))
        return true;
    // The person's stored regime and shift choose the schedule that days are restored from.
    PersonWorkTime p;
    QString why;
    // WHY keeps the lookup's error, so a missing person, which clears it, can be told from a
    // failed query.
    if (!loadPersonWorkTime(db, shifyr, &p, &why)) {
        if (error)
            *error = why;
        return why.isEmpty(); // no such person: nothing to restore
    }
    MonthRows sheets, schedule;
    if (!loadSheetMap(db, firm, shifyr, from, to, &sheets, error) ||
        !loadScheduleMap(db, p.numRabvr, p.numSmiana, from, to, &schedule, error))
        return false;
    return writeBack(db, sheets, worktime::restorePeriod(sheets, schedule, from, to), error);
}

bool loadF76Person(QSqlDatabase db, int shifyr, QSqlRecord* out, QString* error) {
    *out = QSqlRecord();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Left joins keep the person when a lookup row is missing; those fields are then null.
    q.prepare(QStringLiteral(
        "select P.SHIFYR, P.IME, P.PREZ, P.FAM, P.NUM_RABVR, P.NUM_SMIANA, P.DOG_DATESKL, P.UVO_DATE, "
        "R.RABVR_IME, "
        "R.RABVR_CHAS, R.SMENNOST, S.IME_SMIANA, C.IME_CEH, Z.IME_ZVENO, D.IME_DLYGNOST from PERSONAL P "
        "left join RABVREME R on R.NUM_RABVR = P.NUM_RABVR left join TIP_SMIANA S on S.NUM_SMIANA = "
        "P.NUM_SMIANA "
        "left join CEHOVE C on C.NUM_FIRMA = P.NUMFIRMA and C.NUM_CEH = P.NUM_CEH "
        "left join ZVENA Z on Z.NUM_FIRMA = P.NUMFIRMA and Z.NUM_ZVENO = P.NUM_ZVENO "
        "left join DLYGN_FIRMA D on D.NUM_FIRMA = P.NUMFIRMA and D.NUM_DLYGNOST = P.NUM_DLYGNOST "
        "where P.SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    // No person found leaves the empty record and still returns true.
    if (q.next())
        *out = q.record();
    return true;
}

bool execPersonSheets(QSqlQuery& q, int firm, int shifyr, QString* error) {
    q.setForwardOnly(true);
    // Every column of the person's sheets, all months ascending, for the caller to step through.
    q.prepare(QStringLiteral(
        "select * from FORMA76 where NUMFIRMA = :NUMFIRMA and SHIFYR = :SHIFYR order by GGGGMM"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return q.exec() || fail(q, error);
}

bool loadUserMarks(QSqlDatabase db, QList<F76Mark>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Only marks with F76NIVOUSER = 1, sorted by text, then by number.
    if (!q.exec(QStringLiteral("select NUM_F76, TEXT_F76, TEXTFULL_F76 from TIP_F76 where F76NIVOUSER = 1 "
                               "order by TEXT_F76, NUM_F76")))
        return fail(q, error);
    while (q.next())
        out->append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return true;
}

bool loadDayMarks(const QSqlDatabase& db, QHash<int, QString>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Every mark keyed by its number, used to show day codes as text.
    if (!q.exec(QStringLiteral("select NUM_F76, TEXT_F76 from TIP_F76")))
        return fail(q, error);
    while (q.next())
        out->insert(q.value(0).toInt(), q.value(1).toString());
    return true;
}

} // namespace kolv::worktime
