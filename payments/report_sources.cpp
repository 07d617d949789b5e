// The data connections of the payment documents.
#include "payments/report_sources.h"

#include "core/money.h"
#include "export/report_query.h"
#include "payments/bank_store.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace kolv::payments {

using report::DataRegistry;
using report::DataSet;
using report::PrintParams;
using report::Row;

namespace {

// The same name is registered with storedList by registerReportSources and replaced by a fixed
// list in setBankListSource.
const QString kList = QStringLiteral("RvDtSSmpBankaTXT");

// The month's name as the month list shows it, for the default reason.
QString monthName(const QSqlDatabase& db, const QString& ggggmm) {
    // A load error is ignored, and an unlisted month falls back to its GGGGMM text, so a month
    // missing from the list yields "202403" instead of its name.
    QList<MonthChoice> months;
    QString ignored;
    if (loadMonths(db, &months, &ignored))
        for (const MonthChoice& m : months)
            if (m.ggggmm == ggggmm)
                return m.godMesIme;
    return ggggmm;
}

// The salary list of the company's month through its salary bank, uncorrected.
bool storedList(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    PayerCompany company;
    bool found = false;
    // An unknown company is not an error: found stays false, no list is read, and the data set
    // comes out empty with true returned.
    if (!loadPayer(db, p.firm, &company, &found, error))
        return false;
    QList<BankRow> rows;
    // advance false selects the salary list; the bank is the company's salary bank, which is 0
    // when none is set.
    if (found && !loadBankList(db, {false, p.firm, p.month, company.numBankaZapl}, &rows, error))
        return false;
    *out = bankListDataSet(rows, defaultPaymentReason(false, monthName(db, p.month)));
    return true;
}

// The company with its salary bank: the heading of the list and the order for mass payment.
// KLONBANKA and GRADBANKA: the towns of the bank's branch and of the bank (company settings).
bool firmaBanka(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    // The aliases give the report the column names it expects (IMEBANKAZAPL, BICKOD, KLONBANKA,
    // GRADBANKA).
    return report::runReportQuery(
        q,
        QStringLiteral("select F.IMEFIRMA, F.BULSTAT, F.SMETKA_ZAPL, F.BOSS_IME, F.BOSS_PREZ, F.BOSS_FAM, "
                       "F.GL_SCHET, F.NK_TRZ, B.IMEBANKA as IMEBANKAZAPL, B.BIC as BICKOD, "
                       "GK.GRAD as KLONBANKA, GB.GRAD as GRADBANKA "
                       "from FIRMI F left join BANKA B on B.NUMBANKA = F.NUMBANKA_ZAPL "
                       "left join GRADOVE GK on GK.POSTKOD = F.PK_KLON_BANKA "
                       "left join GRADOVE GB on GB.POSTKOD = F.PK_BANKA where F.NUMFIRMA = :NUMFIRMA"),
        {{QStringLiteral(":NUMFIRMA"), p.firm}}, out, error);
}

} // namespace

DataSet bankListDataSet(const QList<BankRow>& rows, const QString& reason) {
    DataSet out;
    // Amounts print in their general form (1200.5): whole stotinki back to leva.
    const double total = double(obstaSumaStotinki(rows)) / 100;
    // The count and the total are repeated on each row so that the report can read them from any
    // row.
    const int count = int(rows.size());
    out.rows.reserve(rows.size());
    for (const BankRow& r : rows) {
        out.rows.append(Row{{QStringLiteral("SHIFYR"), r.shifyr},
                            {QStringLiteral("EGN"), r.egn},
                            {QStringLiteral("IMEPREZFAM"), r.imePrezFam},
                            {QStringLiteral("BICKOD"), r.bicKod},
                            {QStringLiteral("SMETKA_ZAPL"), r.smetkaZapl},
                            {QStringLiteral("SUMA_ZAPOL"), double(toStotinki(r.sumaZapol)) / 100},
                            {QStringLiteral("IMEPREZFAM26"), imePrezFam26(r.imePrezFam)},
                            {QStringLiteral("SMETKAZAPL10"), smetkaZapl10(r.smetkaZapl)},
                            {QStringLiteral("OSNOVANIE"), reason},
                            {QStringLiteral("SOBSTASUMA"), total},
                            {QStringLiteral("SBROIREDA"), count}});
    }
    return out;
}

DataSet paymentOrderDataSet(const PaymentOrder& o) {
    auto date = [](const QDate& d) {
        // An invalid date prints as an empty text.
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    // A missing amount becomes a null value, not 0.
    const QVariant suma = o.suma ? QVariant(double(toStotinki(*o.suma)) / 100) : QVariant();
    DataSet out;
    out.rows.append(Row{{QStringLiteral("IMEBANKA_FIRMA"), o.imeBankaFirma},
                        {QStringLiteral("KLONBANKA_FIRMA"), o.klonBankaFirma},
                        {QStringLiteral("GRADBANKA_FIRMA"), o.gradBankaFirma},
                        {QStringLiteral("IME_TD_NAP"), o.imeTdNap},
                        {QStringLiteral("IBAN_NAP"), o.ibanNap},
                        {QStringLiteral("BIC_NAP"), o.bicNap},
                        {QStringLiteral("IMEBANKA_NAP"), o.imeBankaNap},
                        {QStringLiteral("VIDPLASTANE"), o.vidPlastane},
                        {QStringLiteral("VIDVALUTA"), o.vidValuta},
                        {QStringLiteral("SUMA"), suma},
                        {QStringLiteral("SUMATXT"), o.sumaTxt},
                        {QStringLiteral("OSNOVANIE_PLASTANE"), o.osnovaniePlastane},
                        {QStringLiteral("POIASNENIA"), o.poiasnenia},
                        {QStringLiteral("DOK_VID"), o.dokVid ? QString::number(*o.dokVid) : QString()},
                        {QStringLiteral("DOK_NUM"), o.dokNum},
                        {QStringLiteral("DOK_DATE"), date(o.dokDate)},
                        {QStringLiteral("PERIOD_DATE_OT"), date(o.periodOt)},
                        {QStringLiteral("PERIOD_DATE_DO"), date(o.periodDo)},
                        {QStringLiteral("IME_FIRMA"), o.imeFirma},
                        {QStringLiteral("BULSTAT"), o.bulstat},
                        {QStringLiteral("EGN"), o.egn},
                        {QStringLiteral("LN4"), o.ln4},
                        {QStringLiteral("IBAN_FIRMA"), o.ibanFirma},
                        {QStringLiteral("BIC_FIRMA"), o.bicFirma},
                        {QStringLiteral("PLAT_SYSTEMA"), o.platSystema},
                        {QStringLiteral("TAKSI"), o.taksi},
                        {QStringLiteral("DATE_IZPYLNENIE"), date(o.dateIzpylnenie)},
                        {QStringLiteral("VIDPLASTANE2"), o.vidPlastane2},
                        {QStringLiteral("ZADLICE"), o.zadLice}});
    return out;
}

void setPaymentOrderSource(DataRegistry& registry, const PaymentOrder& order) {
    // Puts the one order row under the name that registerReportSources first fills with an empty
    // set.
    registry.addRows(QStringLiteral("RvDtSVnBelTemp"), paymentOrderDataSet(order));
}

void registerReportSources(DataRegistry& registry) {
    // storedList runs with the print's firm and month when a report asks for the list.
    registry.add(kList, storedList);
    // The payment order exists only in its window and its command, which put their own row.
    registry.addRows(QStringLiteral("RvDtSVnBelTemp"), DataSet());
    registry.add(QStringLiteral("RvDtSFirmaBanka"), firmaBanka);
}

void setBankListSource(DataRegistry& registry, const QList<BankRow>& rows, const QString& reason) {
    registry.addRows(kList, bankListDataSet(rows, reason));
}

} // namespace kolv::payments
