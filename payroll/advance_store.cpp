/*
 * Handles a company's monthly advance payroll in VEDOMOST_AVANS. loadAdvancePersons reads the
 * company's PERSONAL rows into a hash keyed by SHIFYR. writeCompanyAdvance runs inside one owned
 * transaction. It checks the month lock, loads the rates, the persons, the company's F_TZPB and
 * the month's existing rows, then calls ADD_UPD_VEDOMOST_AVANS_SHIFYR once per person.
 * execAdvanceRows reads the stored rows back, ordered by person.
 */
#include "payroll/advance_store.h"

#include "payroll/rates_store.h"
#include "payroll/vedomost_store.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSqlRecord>

namespace kolv::payroll {

using store::fail;
using store::failText;

// Reads every PERSONAL row of FIRM and filters by SHIFYRS on the client side, so an empty list
// keeps them all. OUT is not cleared first: each kept person is inserted under its SHIFYR and
// replaces any earlier entry with that key. Any prepare or exec failure returns through fail with
// ERROR filled.
bool loadAdvancePersons(QSqlDatabase db, int firm, const QList<int>& shifyrs, QHash<int, AdvancePerson>* out,
                        QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select SHIFYR, EGN, KAT_PENS, NUM_KAT_PERS, AVANS, KOD_OSIGUREN, GVRS_DANE, "
                           "IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, NUM_DLYGNOST "
                           "from PERSONAL where NUMFIRMA = :NUMFIRMA")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        AdvancePerson p;
        p.shifyr = q.value(0).toInt();
        // QList::contains is a linear search, so filtering costs about rows × list length.
        if (!shifyrs.isEmpty() && !shifyrs.contains(p.shifyr))
            continue;
        p.egn = q.value(1).toString();
        p.katPens = q.value(2).toInt();
        p.numKatPers = q.value(3).toInt();
        p.avans = q.value(4).toInt();
        p.kodOsiguren = q.value(5).toInt();
        p.gvrsDane = q.value(6).toInt();
        p.ime = q.value(7).toString();
        p.prez = q.value(8).toString();
        p.fam = q.value(9).toString();
        p.numCeh = q.value(10).toInt();
        p.numZveno = q.value(11).toInt();
        p.numDlygnost = q.value(12).toInt();
        out->insert(p.shifyr, p);
    }
    return true;
}

namespace {

// The numeric values are passed as ADD_UPD_DEL to the stored procedure, so they must keep these
// exact numbers.
enum Mode { Change = 0, Add = 1, Delete = 2 };

// Clears the three written lists so that a failed result names no person as written; notFound is
// kept as collected so far.
AdvanceRunResult failed(AdvanceRunResult r, const QString& error) {
    r.ok = false;
    r.error = error;
    r.added.clear();
    r.changed.clear();
    r.deleted.clear();
    return r;
}

} // namespace

// Every step before the per-person loop has to succeed, or the run ends through failed with
// nothing committed by this function. Persons are then handled in the order of PERSONS, and commit
// runs only after the last one.
AdvanceRunResult writeCompanyAdvance(QSqlDatabase db, int firm, const QString& ggggmm, const QDate& kymdata,
                                     const QList<int>& persons,
                                     const std::function<void(int done, int total)>& progress) {
    AdvanceRunResult r;
    QString error;
    RatesRow rates;
    QHash<int, AdvancePerson> people;
    QHash<int, int> rows; // SHIFYR -> AUTONUM of the month's advance row
    double fTzpb = 0.0;
    store::OwnTransaction tx(db);
    if (!tx.own())
        return failed(r, tx.beginError());
    {
        // The lock is read inside the run's transaction.
        const bool locked = monthLocked(db, ggggmm, &error);
        // A non-empty ERROR means the lock could not be read, so it is checked before LOCKED,
        // whose value means nothing in that case.
        if (!error.isEmpty())
            return failed(r, error);
        if (locked)
            return failed(r, lockedMonthText(ggggmm));
    }
    // The short-circuit loads persons only after the rates load, and both report into the same
    // ERROR.
    if (!loadRatesRow(db, kymdata, &rates, &error) || !loadAdvancePersons(db, firm, persons, &people, &error))
        return failed(r, error);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select F_TZPB from FIRMI where NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return failed(r, q.lastError().text());
    // A company with no FIRMI row leaves fTzpb at 0.0, and that value then feeds every person's
    // advance lines.
    if (q.next())
        fTzpb = q.value(0).toDouble();
    q.finish();
    q.prepare(QStringLiteral("select SHIFYR, AUTONUM from VEDOMOST_AVANS where NUMFIRMA = :NUMFIRMA and "
                             "GGGGMM = :GGGGMM"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (!q.exec())
        return failed(r, q.lastError().text());
    // Keyed by SHIFYR: if a person has several rows in the month, QHash::insert keeps the AUTONUM
    // read last.
    while (q.next())
        rows.insert(q.value(0).toInt(), q.value(1).toInt());
    q.finish();

    // The order of this list is the argument order of the procedure call built below. The amount
    // columns are appended after AVANS.
    QStringList params = {
        QStringLiteral("ADD_UPD_DEL"),  QStringLiteral("AUTONUM"),      QStringLiteral("NUMFIRMA"),
        QStringLiteral("GGGGMM"),       QStringLiteral("SHIFYR"),       QStringLiteral("EGN"),
        QStringLiteral("KOD_OSIGUREN"), QStringLiteral("PR60_SL59"),    QStringLiteral("IME"),
        QStringLiteral("PREZ"),         QStringLiteral("FAM"),          QStringLiteral("NUM_CEH"),
        QStringLiteral("NUM_ZVENO"),    QStringLiteral("NUM_DLYGNOST"), QStringLiteral("KAT_PENS"),
        QStringLiteral("AVANS")};
    params << advanceAmountColumns();
    QStringList marks;
    for (const QString& p : std::as_const(params))
        marks << u':' + p;
    QSqlQuery proc(db);
    if (!proc.prepare(QStringLiteral("execute procedure ADD_UPD_VEDOMOST_AVANS_SHIFYR(") + marks.join(u", ") +
                      u')'))
        return failed(r, proc.lastError().text());

    // A SHIFYR absent from PEOPLE (not in PERSONAL for this company) is only recorded in notFound
    // and never aborts the run.
    for (int i = 0; i < persons.size(); ++i) {
        const int shifyr = persons.at(i);
        const auto found = people.constFind(shifyr);
        if (found == people.constEnd()) {
            r.notFound << shifyr;
        } else {
            const AdvancePerson& p = *found;
            const bool hasRow = rows.contains(shifyr);
            // Decision by existing row and advance: no row and AVANS 500 → Add; a row and AVANS 0
            // → Delete; a row and AVANS 500 → Change; no row and AVANS 0 → -1, and nothing is
            // called.
            int mode = -1;
            if (!hasRow && p.avans > 0)
                mode = Add;
            else if (hasRow && p.avans <= 0)
                mode = Delete;
            else if (hasRow)
                mode = Change;
            if (mode >= 0) {
                // Amounts are computed and bound for Delete too, because the procedure takes the
                // full argument list in every mode.
                const QMap<QString, double> amounts = advanceAmounts(advanceLines(p, rates, fTzpb));
                proc.bindValue(QStringLiteral(":ADD_UPD_DEL"), mode);
                // An Add has no row yet, so AUTONUM is bound as a null QVariant.
                proc.bindValue(QStringLiteral(":AUTONUM"),
                               hasRow ? QVariant(rows.value(shifyr)) : QVariant());
                proc.bindValue(QStringLiteral(":NUMFIRMA"), firm);
                proc.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
                proc.bindValue(QStringLiteral(":SHIFYR"), shifyr);
                proc.bindValue(QStringLiteral(":EGN"), p.egn);
                proc.bindValue(QStringLiteral(":KOD_OSIGUREN"), p.kodOsiguren);
                proc.bindValue(QStringLiteral(":PR60_SL59"), pr60Sl59(p.egn));
                proc.bindValue(QStringLiteral(":IME"), p.ime);
                proc.bindValue(QStringLiteral(":PREZ"), p.prez);
                proc.bindValue(QStringLiteral(":FAM"), p.fam);
                proc.bindValue(QStringLiteral(":NUM_CEH"), p.numCeh);
                proc.bindValue(QStringLiteral(":NUM_ZVENO"), p.numZveno);
                proc.bindValue(QStringLiteral(":NUM_DLYGNOST"), p.numDlygnost);
                proc.bindValue(QStringLiteral(":KAT_PENS"), p.katPens);
                proc.bindValue(QStringLiteral(":AVANS"), p.avans);
                // Each amount key is bound as ":" + key, so the keys from advanceAmounts are
                // expected to match the placeholders built from advanceAmountColumns.
                for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it)
                    proc.bindValue(u':' + it.key(), it.value());
                // The first failing person ends the whole run. The message carries that person's
                // SHIFYR ahead of the database error.
                if (!proc.exec()) {
                    fail(proc, &error);
                    return failed(r, QStringLiteral("Лице %1: %2").arg(shifyr).arg(error));
                }
                (mode == Add ? r.added : mode == Change ? r.changed : r.deleted) << shifyr;
            }
        }
        // Reported for every entry of PERSONS, including not-found and skipped ones, so DONE runs
        // from 1 to the list size.
        if (progress)
            progress(i + 1, int(persons.size()));
    }
    if (!tx.commit(&error))
        return failed(r, error);
    return r;
}

// Builds the query text with the SHIFYR condition only when SHIFYR > 0, and binds :SHIFYR under
// the same test so placeholders and bindings match. When exec fails, fail's result is returned.
bool execAdvanceRows(QSqlQuery& q, int firm, const QString& ggggmm, int shifyr, QString* error) {
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select * from VEDOMOST_AVANS where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM") +
            (shifyr > 0 ? QStringLiteral(" and SHIFYR = :SHIFYR") : QString()) +
            QStringLiteral(" order by SHIFYR")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (shifyr > 0)
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return q.exec() || fail(q, error);
}

QString askWriteAdvanceText(const QString& godMesIme) {
    return QStringLiteral("  Запис на ведомост за аванс м. ") + godMesIme + QStringLiteral(" ?!");
}

} // namespace kolv::payroll
