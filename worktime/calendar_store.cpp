/*
 * Reads and writes the calendar tables with QSqlQuery. Each loader clears its output first, so
 * after a failure the caller holds an empty or partly filled list. loadCalendarYear runs two
 * queries in turn, the months and then their marked days, and joins them in memory by month key.
 * pushHolidayToForm76 runs the stored procedure inside an OwnTransaction and commits it only when
 * the call succeeded.
 */
#include "worktime/calendar_store.h"

#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace kolv::worktime {

namespace {

// A NULL column stays empty instead of turning into 0, so a field the clerk left blank is told
// apart from a real zero.
std::optional<int> optionalInt(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

using store::fail;

} // namespace

bool loadCalendarYear(QSqlDatabase db, int year, QList<CalendarMonth>* months, QString* error) {
    months->clear();
    // Keys are a four-digit year and a two-digit month, so year 2024 gives 202401..202412, and
    // comparing such keys as text follows month order; a short year is padded, 987 becoming 0987.
    const QString from = QString::number(year).rightJustified(4, u'0') + QStringLiteral("01");
    const QString to = QString::number(year).rightJustified(4, u'0') + QStringLiteral("12");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select GGGGMM, GGGGMM_1, GODMESIME, DNI_MES, NORMVR, NORMVR_CHASA, LOCK_UP, "
        "GOD_DAN_DANE from GODMES where GGGGMM between :FROM_KEY and :TO_KEY order by GGGGMM"));
    q.bindValue(QStringLiteral(":FROM_KEY"), from);
    q.bindValue(QStringLiteral(":TO_KEY"), to);
    if (!q.exec())
        return fail(q, error);
    // Month key to its index in MONTHS, so the second query attaches marked days without searching
    // the list.
    QHash<QString, qsizetype> byKey;
    while (q.next()) {
        CalendarMonth m;
        m.ggggmm = q.value(0).toString();
        m.ggggmm1 = q.value(1).toString();
        m.godmesime = q.value(2).toString();
        m.dniMes = optionalInt(q.value(3));
        m.normvr = optionalInt(q.value(4));
        m.normvrChasa = optionalInt(q.value(5));
        m.lockUp = optionalInt(q.value(6));
        m.godDanDane = optionalInt(q.value(7));
        byKey.insert(m.ggggmm, months->size());
        months->append(m);
    }
    // The same query object is prepared again for the marked days; the left join keeps rows whose
    // kind has no TIP_F76 entry, and their null name reads as an empty text.
    q.prepare(
        QStringLiteral("select N.GGGGMM, N.PRAZNIK_DEN, N.PRAZNIK_TIP, T.TEXTFULL_F76 from NAC_PRAZNIK N "
                       "left join TIP_F76 T on T.NUM_F76 = N.PRAZNIK_TIP "
                       "where N.GGGGMM between :FROM_KEY and :TO_KEY order by N.GGGGMM, N.AUTONUM"));
    q.bindValue(QStringLiteral(":FROM_KEY"), from);
    q.bindValue(QStringLiteral(":TO_KEY"), to);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        const auto it = byKey.constFind(q.value(0).toString());
        if (it == byKey.constEnd())
            continue; // marked days of a month that has no GODMES row are not listed
        (*months)[*it].holidays.append({q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()});
    }
    return true;
}

bool loadMonthHolidays(QSqlDatabase db, const QString& ggggmm, QList<HolidayRow>* rows, QString* error) {
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select PRAZNIK_DEN, PRAZNIK_TIP from NAC_PRAZNIK where GGGGMM = :GGGGMM "
                             "order by AUTONUM"));
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        rows->append({q.value(0).toInt(), q.value(1).toInt()});
    return true;
}

bool loadDayKindNames(QSqlDatabase db, QHash<int, QString>* names, QString* error) {
    names->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select NUM_F76, TEXTFULL_F76 from TIP_F76")))
        return fail(q, error);
    while (q.next())
        names->insert(q.value(0).toInt(), q.value(1).toString());
    return true;
}

bool pushHolidayToForm76(QSqlDatabase db, const QString& ggggmm, int day, int kind, QString* error) {
    store::OwnTransaction tx(db);
    if (!tx.own())
        return store::failText(tx.beginError(), error);
    bool ok = false;
    {
        QSqlQuery q(db);
        ok = q.prepare(QStringLiteral("EXECUTE PROCEDURE UPDATEF76_NACPRAZN(:GGGGMM, :DEN_NUM, :DEN_TIP)"));
        if (ok) {
            q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
            q.bindValue(QStringLiteral(":DEN_NUM"), day);
            q.bindValue(QStringLiteral(":DEN_TIP"), kind);
            ok = q.exec();
        }
        if (!ok && error)
            *error = q.lastError().text();
    }
    // Commit is tried only after a successful call; when the call failed, ERROR already holds the
    // query's text.
    return ok && tx.commit(error);
}

bool loadMonthNames(QSqlDatabase db, QList<MonthName>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Unlike the other loaders, this one writes the error text itself instead of going through
    // fail().
    if (!q.exec(QStringLiteral("select GGGGMM, GODMESIME from GODMES order by GGGGMM"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        out->append({q.value(0).toString(), q.value(1).toString()});
    return true;
}

} // namespace kolv::worktime
