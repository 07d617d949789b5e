/*
 * Gathers the data behind a person's certificates. loadInsuredPeriods reads the start date, the
 * termination date and the leaves of kinds 3 and 16, derives periods with insuredPeriods, and
 * rewrites UP2_STAG_TEMP with them. loadTaxCertificate reuses loadAnnualInputs for one person's
 * year and completes it with the result stored for December. workingRowColumns flattens such a
 * result into a column map, and loadBaseMonths reads the sickness base months with two daily
 * averages added.
 */
#include "payroll/certificate_store.h"

#include "core/money.h"
#include "payroll/annual_tax_store.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::payroll {

using store::fail;
using store::failText;

// *start and *end come from the person's PERSONAL row, and the call fails when there is none.
// Leaves are appended to *leaves in start order. A leave with a missing date, or one that ends
// before it starts, is dropped.
bool loadInsuredPeriodInput(QSqlDatabase db, int shifyr, QDate* start, QDate* end, QList<DatePeriod>* leaves,
                            QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select DOG_DATESKL, UVO_DATE from PERSONAL where SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    if (!q.next())
        return failText(QStringLiteral("Няма лице с шифър %1.").arg(shifyr), error);
    *start = store::dateOf(q.value(0));
    *end = store::dateOf(q.value(1));
    q.finish();
    q.prepare(QStringLiteral(
        "select N_DATA_OTP, K_DATA_OTP from OTP_G where SHIFYR = :SHIFYR and NVID_OTP in (3, 16) "
        "order by N_DATA_OTP"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        const DatePeriod l{store::dateOf(q.value(0)), store::dateOf(q.value(1))};
        if (l.from.isValid() && l.to.isValid() && l.from <= l.to)
            leaves->append(l);
    }
    return true;
}

bool storeInsuredPeriods(QSqlDatabase db, const QList<DatePeriod>& periods, QString* error) {
    store::OwnTransaction tx(db);
    QSqlQuery q(db);
    // Every row is deleted first, so after commit the table holds only PERIODS. The delete, the
    // generator reset and the inserts share one transaction.
    if (!q.exec(QStringLiteral("delete from UP2_STAG_TEMP where AUTONUM > 0")))
        return fail(q, error);
    // The key generator back to 0 as a statement of the transaction (no DDL).
    if (!q.exec(QStringLiteral("select gen_id(GENUP2TEMP, -gen_id(GENUP2TEMP, 0)) from RDB$DATABASE")))
        return fail(q, error);
    q.finish();
    if (!q.prepare(
            QStringLiteral("insert into UP2_STAG_TEMP (DATA_OT, DATA_DO) values (:DATA_OT, :DATA_DO)")))
        return fail(q, error);
    for (const DatePeriod& p : periods) {
        q.bindValue(QStringLiteral(":DATA_OT"), store::ts(p.from));
        q.bindValue(QStringLiteral(":DATA_DO"), store::ts(p.to));
        if (!q.exec())
            return fail(q, error);
    }
    return tx.commit(error);
}

bool loadInsuredPeriods(QSqlDatabase db, int shifyr, InsuredPeriods* out, bool* noTermination,
                        QString* error) {
    QDate start, end;
    QList<DatePeriod> leaves;
    *noTermination = false;
    if (!loadInsuredPeriodInput(db, shifyr, &start, &end, &leaves, error))
        return false;
    // Without a termination date nothing is derived or stored: *noTermination is set, *out stays
    // as given, and the call still succeeds.
    if (!end.isValid()) {
        *noTermination = true;
        return true;
    }
    *out = insuredPeriods(start, end, leaves);
    return storeInsuredPeriods(db, out->periods, error);
}

bool loadTaxCertificate(QSqlDatabase db, int firm, int shifyr, int year, TaxCertificate* out,
                        QString* error) {
    out->year = year;
    // A FIRM of 0 or below is replaced by the person's own company, and an unknown person fails
    // here.
    if (firm <= 0) {
        // The person's own company.
        QSqlQuery f(db);
        f.setForwardOnly(true);
        f.prepare(QStringLiteral("select NUMFIRMA from PERSONAL where SHIFYR = :SHIFYR"));
        f.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        if (!f.exec())
            return fail(f, error);
        if (!f.next())
            return failText(QStringLiteral("Няма лице с шифър %1.").arg(shifyr), error);
        firm = f.value(0).toInt();
    }
    QHash<int, AnnualPersonInput> inputs;
    if (!loadAnnualInputs(db, firm, year, {shifyr}, &inputs, error))
        return false;
    // value() yields a default input when the person was not loaded, so the certificate then
    // carries those defaults.
    const AnnualPersonInput in = inputs.value(shifyr);
    out->payroll = in.input.payroll;
    out->months = in.months;
    // The working result is reconciled without disability or children. Its tax and reliefs are
    // then replaced by the stored row, or set to 0 when there is none.
    AnnualInput noReliefs = in.input;
    noReliefs.invalid = false;
    noReliefs.deca = 0;
    out->working = reconcileAnnualTax(noReliefs);
    // The reliefs and the tax of the result stored for December of the year.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select GOD_DANYK, GOD_DANYK_KOREKCIA, OBLEK_INVALID, OBLEK_DECA from VEDOMOST_GOD_DANYK "
        "where SHIFYR = :SHIFYR and GGGGMM = :GGGGMM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    // Reads the row of month year + "12"; for 2024 that is "202412".
    q.bindValue(QStringLiteral(":GGGGMM"), QString::number(year) + QStringLiteral("12"));
    if (!q.exec())
        return fail(q, error);
    AnnualResult& w = out->working;
    w.godDanyk = 0;
    w.godDanykKorekcia = 0;
    if (q.next()) {
        const auto st = [&q](int i) { return q.isNull(i) ? qint64(0) : toStotinki(q.value(i).toDouble()); };
        out->godDanyk = st(0);
        out->godDanykKorekcia = st(1);
        w.godDanyk = st(0);
        w.godDanykKorekcia = st(1);
        w.oblekInvalid = st(2);
        w.oblekDeca = st(3);
    } else {
        w.oblekInvalid = 0;
        w.oblekDeca = 0;
    }
    // The reduced base is recomputed from the reliefs just set. For example, a base of 1000000
    // stotinki with 200000 disability relief and 50000 children relief gives 750000.
    w.danOsnovaOblek = w.danOsnova - w.oblekInvalid - w.oblekDeca;
    return true;
}

QVariantMap workingRowColumns(int shifyr, int year, const AnnualResult& r) {
    // Amounts are converted to units, so 250075 stotinki becomes 2500.75.
    const auto m = [](qint64 st) { return QVariant(double(st) / 100.0); };
    QVariantMap o{{QStringLiteral("SHIFYR"), shifyr},
                  {QStringLiteral("GGGG"), year},
                  {QStringLiteral("OBLAG_DOHOD"), m(r.total.oblagDohod)},
                  {QStringLiteral("SUM_PENS_OZM_BEZR_L"), m(r.total.sumPensOzmBezrL)},
                  {QStringLiteral("SUM_ZOV_L"), m(r.total.sumZovL)},
                  {QStringLiteral("SUM_DZPO_UPF_L"), m(r.total.sumDzpoUpfL)},
                  {QStringLiteral("DAN_OSNOVA"), m(r.danOsnova)},
                  {QStringLiteral("DANYK_FL"), m(r.total.danykFl)},
                  {QStringLiteral("SUM_OSIG"), m(r.sumOsig)},
                  {QStringLiteral("DAN_OSNOVA_OBLEK"), m(r.danOsnovaOblek)}};
    // There are three fixed slots for other employers. Slot n is filled from entry n-1 when
    // bulstat has it and set to NULL otherwise, and entries past the third are not written. drrab
    // and drrabOblDoh are read at the same indexes.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        const bool has = i < r.bulstat.size();
        o.insert(QStringLiteral("BULSTAT_") + n, has ? QVariant(r.bulstat.at(i)) : QVariant());
        o.insert(QStringLiteral("DRRAB_") + n, has ? QVariant(r.drrab.at(i)) : QVariant());
        o.insert(QStringLiteral("DRRAB_OBLDOH_") + n, has ? m(r.drrabOblDoh.at(i)) : QVariant());
    }
    return o;
}

bool loadBaseMonths(QSqlDatabase db, int shifyr, const QString& from, const QString& to,
                    QList<QVariantMap>* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select GGGGMM, OTR_DNI, BTV_FRZ, NETNO_LV, BOLN_DNI, BOLN_DNI_RABOTOD, BOLN_LV, "
                       "NEPL_OTP_DNI from BOLN_BAZA where SHIFYR = :SHIFYR and GGGGMM between :OT and :DO "
                       "order by GGGGMM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    // FROM and TO are bound as given and bound the months inclusively at both ends.
    q.bindValue(QStringLiteral(":OT"), from);
    q.bindValue(QStringLiteral(":DO"), to);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), rec.value(i));
        // Every selected column is copied, then two averages are added by dailyAverage: SR_DN_NETN
        // from NETNO_LV and OTR_DNI, and SrDnObezstBoln from BOLN_LV and BOLN_DNI.
        row.insert(QStringLiteral("SR_DN_NETN"), dailyAverage(q.value(3).toDouble(), q.value(1).toInt()));
        row.insert(QStringLiteral("SrDnObezstBoln"), dailyAverage(q.value(6).toDouble(), q.value(4).toInt()));
        out->append(row);
    }
    return true;
}

} // namespace kolv::payroll
