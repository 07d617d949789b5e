/*
 * Reads the payroll views and the recap inputs. Each view comes from a server procedure selected
 * with the parameters of a ViewSelection, and readAll copies the result into a ViewTable with
 * upper-case column names and numeric flags. Every loader returns store::fail's result when exec
 * fails. loadAccrualRecapInput chains four loaders and stops at the first one that fails.
 */
#include "documents/view_store.h"

#include "core/money.h"
#include "store/store_util.h"

#include <QDate>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::documents {

namespace {

// Clears the table only after the query has succeeded. Column names are upper-cased so that name
// lookups and codeColumns match. The numeric flags come from the declared field types, so
// isSummedColumn does not have to guess from the values. The function always returns true.
bool readAll(QSqlQuery& q, ViewTable* out) {
    const QSqlRecord rec = q.record();
    out->columns.clear();
    out->rows.clear();
    out->numeric.clear();
    for (int i = 0; i < rec.count(); ++i) {
        out->columns.append(rec.fieldName(i).toUpper());
        out->numeric.append(isNumericType(rec.field(i).metaType().id()));
    }
    // Every row gets exactly n values, which lets r.at(column) in the totals code index any
    // column.
    const int n = rec.count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.append(q.value(i));
        out->rows.append(std::move(row));
    }
    return true;
}

} // namespace

// The list is cleared before exec, so it is empty when the query fails. The select order is
// IME_CEH 0, IME_ZVENO 1, IME 2, PREZ 3, FAM 4, SHIFYR 5. The brace list maps these to shifyr,
// ime, prez, fam, cehIme, zvenoIme.
bool loadViewPersons(QSqlDatabase db, int numFirma, QList<ViewPerson>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    // Forward-only lets the driver skip caching rows the loop reads only once.
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select IME_CEH, IME_ZVENO, IME, PREZ, FAM, SHIFYR from VIEWCEHZVIME_VED(:NUMFIRMA)"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), numFirma);
    if (!q.exec())
        return kolv::store::fail(q, error);
    while (q.next())
        out->append({q.value(5).toInt(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                     q.value(0).toString(), q.value(1).toString()});
    return true;
}

// If exec fails, readAll is not reached, so *out keeps whatever it held before.
bool loadPayrollView(QSqlDatabase db, const ViewSelection& s, ViewTable* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select * from VIEWVEDOMOST(:NUMFIRMA, :SHIFYR_OT, :SHIFYR_DO, :GGGGMM_OT, :GGGGMM_DO, :NUM_CEH_OT, "
        ":NUM_CEH_DO, :KAT_PERS_OT, :KAT_PERS_DO, :PR60_SL59_OT, :PR60_SL59_DO, :PROV_AVANS, "
        ":VID_OSIGUREN_OT1, "
        ":VID_OSIGUREN_DO11, :VID_OSIGUREN_OT13, :VID_OSIGUREN_DO99)"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), s.numFirma);
    q.bindValue(QStringLiteral(":SHIFYR_OT"), s.shifyrFrom);
    q.bindValue(QStringLiteral(":SHIFYR_DO"), s.shifyrTo);
    q.bindValue(QStringLiteral(":GGGGMM_OT"), s.monthFrom);
    q.bindValue(QStringLiteral(":GGGGMM_DO"), s.monthTo);
    q.bindValue(QStringLiteral(":NUM_CEH_OT"), s.cehFrom);
    q.bindValue(QStringLiteral(":NUM_CEH_DO"), s.cehTo);
    q.bindValue(QStringLiteral(":KAT_PERS_OT"), s.katFrom);
    q.bindValue(QStringLiteral(":KAT_PERS_DO"), s.katTo);
    q.bindValue(QStringLiteral(":PR60_SL59_OT"), s.bornFrom);
    q.bindValue(QStringLiteral(":PR60_SL59_DO"), s.bornTo);
    q.bindValue(QStringLiteral(":PROV_AVANS"), 0);
    // The insurance kind goes in as two ranges. For an owner, both ranges are 12..12, so only kind
    // 12 is read. Otherwise the ranges are 1..11 and 13..99, which leaves kind 12 out.
    q.bindValue(QStringLiteral(":VID_OSIGUREN_OT1"), s.owner ? 12 : 1);
    q.bindValue(QStringLiteral(":VID_OSIGUREN_DO11"), s.owner ? 12 : 11);
    q.bindValue(QStringLiteral(":VID_OSIGUREN_OT13"), s.owner ? 12 : 13);
    q.bindValue(QStringLiteral(":VID_OSIGUREN_DO99"), s.owner ? 12 : 99);
    if (!q.exec())
        return store::fail(q, error);
    return readAll(q, out);
}

// This procedure takes no category and no insurance-kind bounds, so the selection's kat and owner
// fields have no effect here.
bool loadAdvanceView(QSqlDatabase db, const ViewSelection& s, ViewTable* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select * from VIEWVEDOMOST_AVANS(:NUMFIRMA, :SHIFYR_OT, :SHIFYR_DO, :GGGGMM_OT, "
                       ":GGGGMM_DO, :NUM_CEH_OT, :NUM_CEH_DO, :PR60_SL59_OT, :PR60_SL59_DO)"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), s.numFirma);
    q.bindValue(QStringLiteral(":SHIFYR_OT"), s.shifyrFrom);
    q.bindValue(QStringLiteral(":SHIFYR_DO"), s.shifyrTo);
    q.bindValue(QStringLiteral(":GGGGMM_OT"), s.monthFrom);
    q.bindValue(QStringLiteral(":GGGGMM_DO"), s.monthTo);
    q.bindValue(QStringLiteral(":NUM_CEH_OT"), s.cehFrom);
    q.bindValue(QStringLiteral(":NUM_CEH_DO"), s.cehTo);
    q.bindValue(QStringLiteral(":PR60_SL59_OT"), s.bornFrom);
    q.bindValue(QStringLiteral(":PR60_SL59_DO"), s.bornTo);
    if (!q.exec())
        return store::fail(q, error);
    return readAll(q, out);
}

// The hashes are not cleared; insert replaces a name with the same number. If the second query
// fails, the accrual names are already filled.
bool loadRecapNames(QSqlDatabase db, QHash<int, QString>* accruals, QHash<int, QString>* deductions,
                    QString* error) {
    QSqlQuery q(db);
    // The query object is reused; the second exec replaces the first result set.
    if (!q.exec(QStringLiteral("select NUM_NACH, IME_NACH from VEDN_NACH_IME")))
        return store::fail(q, error);
    while (q.next())
        accruals->insert(q.value(0).toInt(), q.value(1).toString());
    if (!q.exec(QStringLiteral("select NUM_UDR, IME_UDR from VEDU_IME")))
        return store::fail(q, error);
    while (q.next())
        deductions->insert(q.value(0).toInt(), q.value(1).toString());
    return true;
}

bool loadKindAmounts(QSqlDatabase db, int numFirma, const QString& month, KindBlock block,
                     QList<KindAmount>* out, QString* error) {
    QString sql;
    switch (block) {
    case KindBlock::SocialFund:
        sql = QStringLiteral("select IME_FSR, OBSTASUMA_FSR from VIEWVEDOMOST_FSR(:NUMFIRMA, :GGGGMM)");
        break;
    case KindBlock::AdditionalPay:
        sql = QStringLiteral(
            "select IME_DOPVYZN, OBSTASUMA_DOPVYZN from VIEWVEDOMOST_DOPVYZN(:NUMFIRMA, :GGGGMM)");
        break;
    case KindBlock::OtherDeductions:
        sql = QStringLiteral(
            "select IME_DOPUDR, OBSTASUMA_DOPUDR from VIEWVEDOMOST_DOPUDR(:NUMFIRMA, :GGGGMM)");
        break;
    }
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":NUMFIRMA"), numFirma);
    q.bindValue(QStringLiteral(":GGGGMM"), month);
    if (!q.exec())
        return store::fail(q, error);
    // The list is cleared only once the query has succeeded, so a failed load leaves the earlier
    // list in place.
    out->clear();
    while (q.next())
        out->append(KindAmount{q.value(0).toString(), q.value(1).toDouble()});
    return true;
}

bool loadContributionRates(QSqlDatabase db, int numFirma, const QString& month, ContributionRates* out,
                           QString* error) {
    // A NULL becomes an empty optional, so an unset rate stays distinct from a rate of 0.
    auto opt = [](const QVariant& v) { return v.isNull() ? std::optional<double>() : v.toDouble(); };
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select F_TZPB from FIRMI where NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), numFirma);
    if (!q.exec())
        return store::fail(q, error);
    // If the company has no row, workAccident is left as the caller set it.
    if (q.next())
        out->workAccident = opt(q.value(0));
    // The month GGGGMM followed by "01" is parsed as yyyyMMdd, giving the month's first day. A
    // month that is not six digits gives an invalid QDate.
    const QDate first = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    q.prepare(QStringLiteral(
        "select FPENSUCHITELR_III60, FGVRSR_III59, FZOVR_III60 from VIEWOSIG_PROC_SMP(:KYMDATA)"));
    q.bindValue(QStringLiteral(":KYMDATA"), first);
    if (!q.exec())
        return store::fail(q, error);
    // If no row comes back, the three fund rates keep their earlier values.
    if (q.next()) {
        out->teachers = opt(q.value(0));
        out->guarantee = opt(q.value(1));
        out->health = opt(q.value(2));
    }
    return true;
}

bool loadMinimumWage(QSqlDatabase db, qint64* stotinki, QString* error) {
    QSqlQuery q(db);
    // "first 1" reads a single row. When the table is empty, the minimum wage becomes 0.
    if (!q.exec(QStringLiteral("select first 1 MIN_ZAPL from NORMI_NOI")))
        return store::fail(q, error);
    *stotinki = q.next() ? toStotinki(q.value(0).toDouble()) : 0;
    return true;
}

// The && chain short-circuits. The loads that succeeded before a failure stay in *in, and error
// holds the failing loader's message.
bool loadAccrualRecapInput(QSqlDatabase db, int numFirma, const QString& month, AccrualRecapInput* in,
                           QString* error) {
    return loadRecapNames(db, &in->accrualNames, &in->deductionNames, error) &&
           loadKindAmounts(db, numFirma, month, KindBlock::SocialFund, &in->socialFund, error) &&
           loadKindAmounts(db, numFirma, month, KindBlock::AdditionalPay, &in->additionalPay, error) &&
           loadKindAmounts(db, numFirma, month, KindBlock::OtherDeductions, &in->otherDeductions, error);
}

} // namespace kolv::documents
