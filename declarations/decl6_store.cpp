/*
 * Reads the advance payroll view for one firm and one month into AdvanceViewRow values.
 * buildAdvanceEmpl2000 then turns those into EMPL2000 rows through assembleAdvanceEmpl2000, and
 * decl6Company takes the contact fields of a firm map for Declaration 6. Both loaders clear their
 * output list first, so a failed read leaves it empty.
 */
#include "declarations/decl6_store.h"

#include "store/store_util.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::declarations {

using store::fail;

bool loadAdvanceViewRows(QSqlDatabase db, int firm, const QString& month, QList<AdvanceViewRow>* rows,
                         QString* error) {
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select * from VIEWVEDOMOST_AVANS(:NUMFIRMA, :SHIFYR_OT, :SHIFYR_DO, :GGGGMM_OT, "
                           ":GGGGMM_DO, :NUM_CEH_OT, :NUM_CEH_DO, :PR60_SL59_OT, :PR60_SL59_DO)")))
        return fail(q, error);
    // Every range except the month is fixed and wide: SHIFYR 1..32000, ceh 0..10000, and the flag
    // 0..1. The month is both the start and the end, so exactly one month is read.
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":SHIFYR_OT"), 1);
    q.bindValue(QStringLiteral(":SHIFYR_DO"), 32000);
    q.bindValue(QStringLiteral(":GGGGMM_OT"), month);
    q.bindValue(QStringLiteral(":GGGGMM_DO"), month);
    q.bindValue(QStringLiteral(":NUM_CEH_OT"), 0);
    q.bindValue(QStringLiteral(":NUM_CEH_DO"), 10000);
    q.bindValue(QStringLiteral(":PR60_SL59_OT"), 0);
    q.bindValue(QStringLiteral(":PR60_SL59_DO"), 1);
    if (!q.exec())
        return fail(q, error);
    // Column positions are looked up by name once, before the loop.
    const QSqlRecord rec = q.record();
    const int cMonth = rec.indexOf(QStringLiteral("GGGGMM")), cEgn = rec.indexOf(QStringLiteral("EGN")),
              cIme = rec.indexOf(QStringLiteral("IME")), cPrez = rec.indexOf(QStringLiteral("PREZ")),
              cFam = rec.indexOf(QStringLiteral("FAM")), cKind = rec.indexOf(QStringLiteral("KOD_OSIGUREN")),
              cAvans = rec.indexOf(QStringLiteral("AVANS")), cTax = rec.indexOf(QStringLiteral("DANYK_FL"));
    // The view has only some of the funds; the rest stay 0.
    std::array<int, FundCount> cFund{};
    // A fund column the view lacks gets -1 and is skipped below, leaving that fund 0.
    for (int f = 0; f < FundCount; ++f)
        cFund[f] = rec.indexOf(fundColumns().at(f));
    while (q.next()) {
        AdvanceViewRow v;
        v.ggggmm = q.value(cMonth).toString();
        v.egn = q.value(cEgn).toString();
        v.ime = q.value(cIme).toString();
        v.prez = q.value(cPrez).toString();
        v.fam = q.value(cFam).toString();
        v.kodOsiguren = q.value(cKind).toInt();
        v.avans = q.value(cAvans).toDouble();
        v.danykFl = q.value(cTax).toDouble();
        for (int f = 0; f < FundCount; ++f)
            if (cFund[f] >= 0)
                v.funds[f] = q.value(cFund[f]).toDouble();
        rows->append(std::move(v));
    }
    return true;
}

bool buildAdvanceEmpl2000(QSqlDatabase db, int firm, const QString& month, QList<Empl2000Row>* rows,
                          QString* error, QList<AdvanceViewRow>* viewRows) {
    rows->clear();
    QList<AdvanceViewRow> view;
    if (!loadAdvanceViewRows(db, firm, month, &view, error))
        return false;
    *rows = assembleAdvanceEmpl2000(view);
    // VIEWROWS is filled only when the read succeeds.
    if (viewRows)
        *viewRows = std::move(view);
    return true;
}

Decl6Company decl6Company(const QVariantMap& firm) {
    // A key missing from FIRM gives an empty string.
    Decl6Company c;
    c.bulstat = firm.value(QStringLiteral("BULSTAT")).toString();
    c.name = firm.value(QStringLiteral("IMEFIRMA")).toString();
    c.email = firm.value(QStringLiteral("EMAIL")).toString();
    c.tel = firm.value(QStringLiteral("TEL")).toString();
    return c;
}

} // namespace kolv::declarations
