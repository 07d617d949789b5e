/*
 * Loads a person's row and checks values before they are stored: codes that are beyond their
 * column's range or name no row, periods reaching outside the calendar's months, and row values
 * against their columns. Each refusal function returns the message to show, empty when the input
 * passes, and stops at the first failure; a database error comes back as that same message text.
 * Column limits go through store::checkIntRange and store::checkColumnValue before any lookup, and
 * existence is tested by firstValue, which runs a query with one parameter bound to :V.
 * lockedPayrollWarning differs: it returns empty on a database error, so a failed query shows no
 * warning.
 */
#include "personnel/person_store.h"

#include "store/column_checks.h"
#include "store/store_util.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kolv::personnel {

// A failed exec writes *error and returns an empty record; a missing person also gives an empty
// record but leaves *error alone, so only *error separates the two. error is written without a
// null check, so it must point to a string.
QSqlRecord loadPersonRow(QSqlDatabase db, int shifyr, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from PERSONAL where SHIFYR = :NShifyr"));
    q.bindValue(QStringLiteral(":NShifyr"), shifyr);
    if (!q.exec()) {
        *error = q.lastError().text();
        return {};
    }
    QSqlRecord rec;
    if (q.next())
        rec = q.record();
    // Releases the forward-only result set before the record is handed back.
    q.finish();
    return rec;
}

namespace {

// The first column of the first row of SQL with VALUE bound to :V; invalid when there is none.
QVariant firstValue(QSqlDatabase db, const QString& sql, const QVariant& value, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":V"), value);
    if (!q.exec()) {
        store::fail(q, error);
        return {};
    }
    // An invalid result means either a failed query or no row; callers tell them apart by whether
    // the error text is still empty.
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

// Checks run in a fixed order (company, person, month, regime, fund) and the first refusal wins,
// so a bad company hides any problem with the person.
QString referenceRefusal(QSqlDatabase db, const NamedReferences& refs) {
    QString why;
    if (refs.firm) {
        if (!store::checkIntRange(db, QStringLiteral("FIRMI"), QStringLiteral("NUMFIRMA"), *refs.firm,
                                  QStringLiteral("Фирма"), &why))
            return why;
        // The range check comes first, so a code too large for the column is refused by its limits
        // and is never bound into the lookup.
        if (!firstValue(db, QStringLiteral("select 1 from FIRMI where NUMFIRMA = :V"), *refs.firm, &why)
                 .isValid())
            return why.isEmpty() ? QStringLiteral("Няма фирма с номер %1.").arg(*refs.firm) : why;
    }
    if (refs.person) {
        if (!store::checkIntRange(db, QStringLiteral("PERSONAL"), QStringLiteral("SHIFYR"), *refs.person,
                                  QStringLiteral("Шифър на лице"), &why))
            return why;
        // coalesce keeps a person with no company as a valid 0, which separates "no such person"
        // from "person not in this company"; such a person named with company 3 gives 0 != 3 and
        // is refused.
        const QVariant firm =
            firstValue(db, QStringLiteral("select coalesce(NUMFIRMA, 0) from PERSONAL where SHIFYR = :V"),
                       *refs.person, &why);
        if (!firm.isValid())
            return why.isEmpty() ? QStringLiteral("Няма лице с шифър %1.").arg(*refs.person) : why;
        // Membership is checked only when a company was also named.
        if (refs.firm && firm.toLongLong() != *refs.firm)
            return QStringLiteral("Лицето с шифър %1 не е от фирма %2.").arg(*refs.person).arg(*refs.firm);
    }
    if (!refs.month.isEmpty()) {
        // A database whose calendar is still empty has no months to hold the code against.
        const QVariant missing = firstValue(
            db,
            QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from GODMES) and not exists "
                           "(select 1 from GODMES where GGGGMM = :V)"),
            refs.month, &why);
        // The month query legitimately returns no row when the month exists, so a non-empty text
        // here can only come from a failed query.
        if (!why.isEmpty())
            return why;
        // A row means the calendar has months and none equals the code. RDB$DATABASE holds exactly
        // one row, so the query yields at most one.
        if (missing.isValid())
            return QStringLiteral("Месец %1 липсва в календара.").arg(refs.month);
    }
    if (refs.regime) {
        if (!store::checkIntRange(db, QStringLiteral("RABVREME"), QStringLiteral("NUM_RABVR"), *refs.regime,
                                  QStringLiteral("Режим на работа"), &why))
            return why;
        if (!firstValue(db, QStringLiteral("select 1 from RABVREME where NUM_RABVR = :V"), *refs.regime, &why)
                 .isValid())
            return why.isEmpty() ? QStringLiteral("Няма режим на работа с номер %1.").arg(*refs.regime) : why;
    }
    if (refs.fund) {
        if (!store::checkIntRange(db, QStringLiteral("FONDOVE"), QStringLiteral("NFOND"), *refs.fund,
                                  QStringLiteral("Фонд"), &why))
            return why;
        if (!firstValue(db, QStringLiteral("select 1 from FONDOVE where NFOND = :V"), *refs.fund, &why)
                 .isValid())
            return why.isEmpty() ? QStringLiteral("Няма фонд с номер %1.").arg(*refs.fund) : why;
    }
    return {};
}

// Invalid dates and reversed periods pass without touching the database.
QString calendarPeriodRefusal(QSqlDatabase db, const QDate& from, const QDate& to, const QString& label) {
    if (!from.isValid() || !to.isValid())
        return {};
    if (to < from) // the caller's own rules name a reversed period
        return {};
    // The calendar's months run from its first to its last row; a database without a calendar
    // yet has nothing to hold a period against.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select min(GGGGMM), max(GGGGMM) from GODMES"))) {
        QString why;
        store::fail(q, &why);
        return why;
    }
    // min and max over an empty GODMES still return one row, with NULLs, so the NULL test is the
    // "no calendar yet" case.
    if (!q.next() || q.isNull(0))
        return {};
    const QString first = q.value(0).toString();
    const QString last = q.value(1).toString();
    // Months are compared as yyyyMM text, where text order matches date order: "202312" <
    // "202401". A period is refused if either end falls outside, e.g. 2023-11-15 against a
    // calendar of 202401..202412.
    for (const QDate& d : {from, to}) {
        const QString month = d.toString(QStringLiteral("yyyyMM"));
        if (month < first || month > last)
            return QStringLiteral("„%1“: месец %2 е извън календара (%3 - %4).")
                .arg(label, month, first, last);
    }
    return {};
}

// Only CODE is bound; TABLE and KEY_COLUMN are pasted into the statement text, so they must be the
// program's constant names.
QString codeRefusal(QSqlDatabase db, const QString& table, const QString& keyColumn, qint64 code,
                    const QString& label) {
    QString why;
    if (!store::checkIntRange(db, table, keyColumn, code, label, &why))
        return why;
    if (!firstValue(db, QStringLiteral("select 1 from %1 where %2 = :V").arg(table, keyColumn), code, &why)
             .isValid())
        return why.isEmpty() ? QStringLiteral("„%1“: няма код %2.").arg(label).arg(code) : why;
    return {};
}

QString rowValuesRefusal(QSqlDatabase db, const QString& table, const QVariantMap& row,
                         const QMap<QString, QString>& labels) {
    QString why;
    // QVariantMap iterates in key order, so the refusal reported is that of the alphabetically
    // first failing column. A column with no label passes an empty label.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (!store::checkColumnValue(db, table, it.key(), it.value(), labels.value(it.key()), &why))
            return why;
    return {};
}

QString lockedPayrollWarning(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to) {
    // A missing or reversed period asks nothing.
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Whole months are compared: 2024-01-15..2024-03-02 becomes '202401'..'202403'. Only locked
    // months (LOCK_UP = 1) that have a VEDOMOST row of this person count; distinct removes repeats
    // when the person has several rows in one month.
    q.prepare(
        QStringLiteral("select distinct G.GGGGMM from GODMES G join VEDOMOST V on V.GGGGMM = G.GGGGMM "
                       "where G.LOCK_UP = 1 and V.SHIFYR = :SHIFYR and G.GGGGMM between :FROM_MONTH and "
                       ":TO_MONTH order by G.GGGGMM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":FROM_MONTH"), from.toString(QStringLiteral("yyyyMM")));
    q.bindValue(QStringLiteral(":TO_MONTH"), to.toString(QStringLiteral("yyyyMM")));
    // A failed query is treated as "nothing locked" and gives no warning.
    if (!q.exec())
        return {};
    QStringList months;
    while (q.next())
        months << q.value(0).toString();
    if (months.isEmpty())
        return {};
    return QStringLiteral(
               "Внимание: месец %1 е заключен и ведомостта на лицето за него е записана; записаната "
               "ведомост вече не съответства на промяната.")
        .arg(months.join(QStringLiteral(", ")));
}

} // namespace kolv::personnel
