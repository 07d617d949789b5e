/*
 * Reads contribution rates through database views and stores one rate period of a fund.
 * loadRatesRow gives the single row of all rates on a date, keyed by upper-case column name.
 * loadFundRates and loadFundHistory list the eight rates per fund or per period, in rateColumns
 * order. storeRatePeriod validates a period, then adds or updates it through a procedure inside
 * its own transaction.
 */
#include "payroll/rates_store.h"

#include "personnel/person_store.h"
#include "store/own_transaction.h"
#include "store/store_util.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>

namespace kolv::payroll {

namespace {

using store::fail;

// The eight rates of the current row, starting at column FIRST.
PeriodRates readRates(const QSqlQuery& q, int first) {
    PeriodRates rates;
    for (int i = 0; i < kRateCount; ++i) {
        const QVariant v = q.value(first + i);
        // A null column leaves that rate empty rather than 0.
        if (!v.isNull())
            rates[size_t(i)] = v.toDouble();
    }
    return rates;
}

QString rateList() {
    return rateColumns().join(QStringLiteral(", "));
}

} // namespace

bool loadRatesRow(QSqlDatabase db, const QDate& date, RatesRow* row, QString* error) {
    row->values.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select * from VIEWOSIG_PROC_SMP(:KYMDATA)")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":KYMDATA"), date);
    if (!q.exec())
        return fail(q, error);
    // A date with no rates row is success with an empty map.
    if (!q.next())
        return true;
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
        if (!q.isNull(c))
            row->values.insert(rec.fieldName(c).toUpper(), q.value(c).toDouble());
    return true;
}

bool loadFundRates(QSqlDatabase db, const QDate& date, QList<FundRates>* funds, QString* error) {
    funds->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The rate columns are selected in rateColumns order, so readRates can read them by position
    // after NFOND and IME_FOND.
    if (!q.prepare(QStringLiteral("select NFOND, IME_FOND, ") + rateList() +
                   QStringLiteral(" from VIEWOSIG_PROC(:KYMDATA)")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":KYMDATA"), date);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        funds->append({q.value(0).toInt(), q.value(1).toString(), readRates(q, 2)});
    return true;
}

bool loadFundHistory(QSqlDatabase db, int nfond, QList<RatePeriod>* periods, QString* error) {
    periods->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select AUTONUM, DATAOT, DATADO, ") + rateList() +
                   QStringLiteral(" from VIEWOSIG_PROC_HISTORY(:NFOND)")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NFOND"), nfond);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        periods->append(
            {q.value(0).toInt(), nfond, q.value(1).toDate(), q.value(2).toDate(), readRates(q, 3)});
    return true;
}

bool storeRatePeriod(QSqlDatabase db, StoreMode mode, const RatePeriod& period, int* autonum,
                     QString* error) {
    // Checks run in order and the first refusal wins: the fund reference, then an end date before
    // the start date (only when both dates are valid), then each rate, which must be finite and
    // not above 100.
    QString refusal = personnel::referenceRefusal(db, {.fund = period.nfond});
    if (refusal.isEmpty() && period.dataOt.isValid() && period.dataDo.isValid() &&
        period.dataDo < period.dataOt)
        refusal = QStringLiteral("Периодът свършва преди да започне.");
    for (int i = 0; refusal.isEmpty() && i < kRateCount; ++i) {
        const std::optional<double>& r = period.rates[size_t(i)];
        if (r && (!std::isfinite(*r) || *r > 100))
            refusal = QStringLiteral("„%1“ трябва да е процент от 0 до 100.").arg(rateColumns().at(i));
    }
    if (!refusal.isEmpty())
        return store::failText(refusal, error);
    // Nothing reaches the database before the checks above pass.
    store::OwnTransaction tx(db);
    if (!tx.own())
        return store::failText(tx.beginError(), error);
    bool ok = false;
    {
        QSqlQuery q(db);
        QStringList params;
        for (const QString& c : rateColumns())
            params << u':' + c;
        ok = q.prepare(QStringLiteral("EXECUTE PROCEDURE ADD_UPD_FOND_PROCENTI(:ADD_UPD, :AUTONUM, :NFOND, "
                                      ":DATAOT, :DATADO, ") +
                       params.join(QStringLiteral(", ")) + u')');
        if (ok) {
            q.bindValue(QStringLiteral(":ADD_UPD"), mode == StoreMode::Add ? 1 : 0);
            // On add the key is bound as a typed null; on update the period's own AUTONUM selects
            // the row.
            q.bindValue(QStringLiteral(":AUTONUM"), mode == StoreMode::Add
                                                        ? QVariant(QMetaType(QMetaType::Int))
                                                        : QVariant(period.autonum));
            q.bindValue(QStringLiteral(":NFOND"), period.nfond);
            q.bindValue(QStringLiteral(":DATAOT"), period.dataOt);
            q.bindValue(QStringLiteral(":DATADO"), period.dataDo);
            for (int i = 0; i < kRateCount; ++i) {
                const std::optional<double>& r = period.rates[size_t(i)];
                // A rate of 0 or less, or an empty rate, is stored as null.
                q.bindValue(params.at(i),
                            r && *r > 0 ? QVariant(*r) : QVariant(QMetaType(QMetaType::Double)));
            }
            // The procedure must return a row; its first column is the period's key.
            ok = q.exec() && q.next();
        }
        if (!ok && error)
            *error = q.lastError().text();
        // A null key back is reported as a missing period.
        if (ok && q.isNull(0)) {
            ok = false;
            if (error)
                *error = QStringLiteral("Периодът за корекция не съществува.");
        }
        if (ok && autonum)
            *autonum = q.value(0).toInt();
    }
    // Committed only when the procedure succeeded and returned a key.
    return ok && tx.commit(error);
}

} // namespace kolv::payroll
