/*
 * Builds the three data sets of the sick-pay statement from the database and hands them to the
 * report registry. loadSickSlip fills one head row with the person, the document's kind and the
 * base's sums and averages, then one row per base month, then the sick-pay lines of the chosen
 * payroll month. setSickSlipSources registers data that is already loaded. registerSickSlipSources
 * instead registers three connections, and each one finds the person's document for the print's
 * month, runs loadSickSlip again and keeps only its own set.
 */
#include "worktime/sick_slip_source.h"

#include "core/dates.h"
#include "core/money.h"
#include "store/store_util.h"
#include "worktime/sick_leave_store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::worktime {

using report::DataSet;
using report::PrintParams;
using report::Row;

namespace {

// Amounts print in their general form (1200.5), rounded to stotinki.
QVariant money(double v) {
    return kolv::roundMoney(v);
}

// An average that baseTotals could not give prints blank rather than as zero.
QVariant optMoney(const std::optional<double>& v) {
    return v ? money(*v) : QVariant();
}

// One RvDtSBolnBaza row per base month: day counts stay as they are and every amount goes through
// money.
Row baseRow(const BaseMonth& m) {
    return {{QStringLiteral("GGGGMM"), m.ggggmm},
            {QStringLiteral("RAB_DNI"), m.rabDni},
            {QStringLiteral("OTR_DNI"), m.otrDni},
            {QStringLiteral("BOLN_DNI"), m.bolnDni},
            {QStringLiteral("NEPL_OTP_DNI"), m.neplOtpDni},
            {QStringLiteral("BTV_FRZ"), money(m.btvFrz)},
            {QStringLiteral("BOLN_LV"), money(m.bolnLv)},
            {QStringLiteral("NEPL_OTP_LV"), money(m.neplOtpLv)},
            {QStringLiteral("DOD"), money(m.dod)},
            {QStringLiteral("OSIG_VNOS"), money(m.osigVnos)},
            {QStringLiteral("BRUTNO_LV"), money(m.brutnoLv)},
            {QStringLiteral("NETNO_LV"), money(m.netnoLv)}};
}

} // namespace

// The output is reset first; if a query fails, the result of store::fail is returned and the
// output may already hold the head and base rows.
bool loadSickSlip(QSqlDatabase db, const SickSlipChoice& c, SickSlipData* out, QString* error) {
    *out = SickSlipData();
    Row head;
    QSqlQuery q(db);
    // The left join keeps the person when the document's kind has no TIP_BOLN row, and then
    // IME_BOLN and PROC_BOLN read as null. When no person matches, the head row still gets the
    // dates and PROCENT.
    q.prepare(QStringLiteral("select P.IME, P.PREZ, P.FAM, P.EGN, T.IME_BOLN, T.PROC_BOLN from PERSONAL P "
                             "left join TIP_BOLN T on T.VID_BOLN = :VID where P.SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":VID"), c.document.value(QStringLiteral("DOK_VID")));
    q.bindValue(QStringLiteral(":SHIFYR"), c.shifyr);
    if (!q.exec())
        return kolv::store::fail(q, error);
    // A percentage given in the choice wins; the kind's PROC_BOLN is used only when none was given
    // and it is not null, e.g. no choice and PROC_BOLN 80 gives PROCENT "80".
    std::optional<int> percent = c.percent;
    if (q.next()) {
        for (const char* f : {"IME", "PREZ", "FAM", "EGN", "IME_BOLN"})
            head.insert(QString::fromLatin1(f), q.value(QString::fromLatin1(f)));
        if (!percent && !q.value(5).isNull())
            percent = q.value(5).toInt();
    }
    head.insert(QStringLiteral("DOK_DATA_OT"),
                kolv::formatDate(c.document.value(QStringLiteral("DOK_DATA_OT")).toDate()));
    head.insert(QStringLiteral("DOK_DATA_DO"),
                kolv::formatDate(c.document.value(QStringLiteral("DOK_DATA_DO")).toDate()));
    head.insert(QStringLiteral("PROCENT"), percent ? QString::number(*percent) : QString());

    QList<BaseMonth> months;
    if (!loadBaseMonths(db, c.shifyr, c.window, &months, error))
        return false;
    // The totals are computed with the same percentage that PROCENT prints.
    const BaseTotals t = baseTotals(months, percent);
    const BaseMonth& s = t.sums;
    const std::pair<const char*, QVariant> totals[] = {{"SRABDNI", s.rabDni},
                                                       {"SOTRDNI", s.otrDni},
                                                       {"SBOLNDNI", s.bolnDni},
                                                       {"SNEPLOTPDNI", s.neplOtpDni},
                                                       {"SBTVFRZ", money(s.btvFrz)},
                                                       {"SBOLNLV", money(s.bolnLv)},
                                                       {"SNEPLOTPLV", money(s.neplOtpLv)},
                                                       {"SDOD", money(s.dod)},
                                                       {"SOSIGVNOS", money(s.osigVnos)},
                                                       {"SBRUTNOLV", money(s.brutnoLv)},
                                                       {"SNETNOLV", money(s.netnoLv)},
                                                       {"SRDNBRUT", optMoney(t.srDnBrut)},
                                                       {"SRDNBRUTPROC", optMoney(t.srDnBrutProc)},
                                                       {"SRDNNETN", optMoney(t.srDnNetn)}};
    // The sums and averages go into the same single head row as the person and the document dates.
    for (const auto& [name, value] : totals)
        head.insert(QString::fromLatin1(name), value);
    for (const BaseMonth& m : months)
        out->base.rows.append(baseRow(m));
    out->head.rows.append(head);

    QSqlQuery p(db);
    // Lines come in AUTONUM order, and the left join keeps a line whose payer number has no
    // VEDN_BOLN_PLATEC row, with IMEPLATEC left null.
    p.prepare(QStringLiteral("select B.DNI_BOLN, B.SUMA_BOLN, P.IME_PLATEC from VEDN_BOLN B "
                             "left join VEDN_BOLN_PLATEC P on P.NUM_PLATEC = B.NUM_PLATEC "
                             "where B.SHIFYR = :SHIFYR and B.GGGGMM = :GGGGMM order by B.AUTONUM"));
    p.bindValue(QStringLiteral(":SHIFYR"), c.shifyr);
    p.bindValue(QStringLiteral(":GGGGMM"), c.month);
    if (!p.exec())
        return kolv::store::fail(p, error);
    while (p.next())
        out->paid.rows.append(Row{
            {QStringLiteral("DNI_BOLN"), p.value(0)},
            {QStringLiteral("SUMA_BOLN"), p.value(1).isNull() ? QVariant() : money(p.value(1).toDouble())},
            {QStringLiteral("IMEPLATEC"), p.value(2)}});
    return true;
}

// The names match those of registerSickSlipSources, so a print reads the same sets either way.
void setSickSlipSources(report::DataRegistry& registry, const SickSlipData& data) {
    registry.addRows(QStringLiteral("RvDtSFishBolnHead"), data.head);
    registry.addRows(QStringLiteral("RvDtSBolnBaza"), data.base);
    registry.addRows(QStringLiteral("RvDtSFishBoln"), data.paid);
}

void registerSickSlipSources(report::DataRegistry& registry) {
    // Each connection reads the whole statement; a print asks for three, a few rows each.
    auto part = [](DataSet SickSlipData::*member) {
        return [member](const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
            SickSlipChoice c;
            c.shifyr = p.person;
            c.month = p.month;
            // For month "202403" the first day is 2024-03-01 and LAST is 2024-03-31. Among
            // documents overlapping that span, the one with the latest start is taken, and on
            // equal starts the one with the higher AUTONUM.
            const QDate first = QDate::fromString(p.month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "select first 1 * from BOLN2007 where SHIFYR = :SHIFYR and DOK_DATA_OT <= :LAST "
                "and DOK_DATA_DO >= :FIRST order by DOK_DATA_OT desc, AUTONUM desc"));
            q.bindValue(QStringLiteral(":SHIFYR"), p.person);
            q.bindValue(QStringLiteral(":FIRST"), first);
            q.bindValue(QStringLiteral(":LAST"), first.addMonths(1).addDays(-1));
            if (!q.exec())
                return kolv::store::fail(q, error);
            if (q.next()) {
                const QSqlRecord r = q.record();
                // Column names are upper-cased so that lookups such as DOK_DATA_OT work whatever
                // case the driver reports.
                for (int i = 0; i < r.count(); ++i)
                    c.document.insert(r.fieldName(i).toUpper(), r.value(i));
            }
            const QDate from = c.document.value(QStringLiteral("DOK_DATA_OT")).toDate();
            // Without a document, the base window is taken from the print's month itself.
            c.window = baseWindowFor(from.isValid() ? from.toString(QStringLiteral("yyyyMM")) : p.month);
            SickSlipData data;
            if (!loadSickSlip(db, c, &data, error))
                return false;
            *out = data.*member;
            return true;
        };
    };
    registry.add(QStringLiteral("RvDtSFishBolnHead"), part(&SickSlipData::head));
    registry.add(QStringLiteral("RvDtSBolnBaza"), part(&SickSlipData::base));
    registry.add(QStringLiteral("RvDtSFishBoln"), part(&SickSlipData::paid));
}

} // namespace kolv::worktime
