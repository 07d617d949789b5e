/*
 * Registers two report data sets by name. cntDopSp builds one row from the person's scratch
 * agreement: it moves the scratch terms into their contract columns so the contract lookups can
 * name the codes, adds the firm number and the firm's night-work pay, and joins the scratch
 * columns, the looked-up names and three derived texts. uvedNoiKor returns what the
 * UVED_NOI_KOREKC procedure yields for the firm.
 */
#include "personnel/agreement_report_sources.h"

#include "core/money.h"
#include "export/report_query.h"
#include "personnel/agreement.h"
#include "personnel/agreement_store.h"
#include "personnel/contract_store.h"
#include "personnel/seniority.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace kolv::personnel {

using report::DataRegistry;
using report::DataSet;
using report::PrintParams;

namespace {

// Null becomes 0, so the text helpers always get a number.
int intOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

// The person's scratch row with the names of its codes: the codes read through the contract's
// lookups (the scratch row's terms put in their contract columns).
bool cntDopSp(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QVariantMap scratch;
    if (!loadAgreement(db, p.person, &scratch, error))
        return false;
    // A person without a scratch row is no failure: out is left untouched and true is returned.
    if (scratch.isEmpty())
        return true;
    QVariantMap asContract;
    for (const AgreementColumn& c : agreementColumns())
        asContract.insert(c.contract, scratch.value(c.scratch));
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select P.NUMFIRMA, F.NOSTEN_TRUD_LV from PERSONAL P "
                             "left join FIRMI F on F.NUMFIRMA = P.NUMFIRMA where P.SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), p.person);
    std::optional<double> nightPay;
    // A failed query or a missing person is not an error here. NUMFIRMA then stays out of the
    // lookup input, and nightPay stays empty for nostTrTxt.
    if (q.exec() && q.next()) {
        asContract.insert(QStringLiteral("NUMFIRMA"), q.value(0));
        if (!q.value(1).isNull())
            nightPay = q.value(1).toDouble();
    }
    QVariantMap lookups;
    if (!loadLookups(db, asContract, &lookups, error))
        return false;
    QVariantMap row;
    // Report field names are the upper-case column names.
    for (auto it = scratch.cbegin(); it != scratch.cend(); ++it)
        row.insert(it.key().toUpper(), it.value());
    // The salary prints in its general form (1200.5).
    if (!row.value(QStringLiteral("DSZAPLATA")).isNull())
        row.insert(QStringLiteral("DSZAPLATA"),
                   roundMoney(row.value(QStringLiteral("DSZAPLATA")).toDouble()));
    // Each pair is a report field name and the key under which loadLookups returns the matching
    // name.
    const std::pair<const char*, const char*> names[] = {
        {"KTTEXT", "KT"},         {"CEH", "Ceh"},
        {"CEHZVENO", "CehZv"},    {"IMEMESTORABOTA", "ImeMestorabota"},
        {"DLYGNOST", "Dlygnost"}, {"NUMNKP", "NKPD"},
        {"KATPERS", "KatPers"},   {"RABVR", "RabVr"},
        {"SROKRAB", "SrokRab"},   {"OBRAZOVANIE", "Obrazovanie"},
    };
    for (const auto& [name, lookup] : names)
        row.insert(QString::fromLatin1(name), lookups.value(QString::fromLatin1(lookup)));
    row.insert(QStringLiteral("NOSTTRTXT"),
               nostTrTxt(intOf(scratch.value(QStringLiteral("DSNTRUD"))), nightPay));
    row.insert(QStringLiteral("DOPOTPTXT"),
               dopOtpTxt(intOf(scratch.value(QStringLiteral("DSDOP_OTPUSK_DNI")))));
    // The agreement's notice period is a field of ten characters: the longer text is cut there.
    row.insert(QStringLiteral("PREDIZVESTIE"),
               predizvestie(intOf(scratch.value(QStringLiteral("DSKT")))).left(10));
    // The data set holds exactly this one row.
    out->rows = {row};
    return true;
}

bool uvedNoiKor(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return report::runReportQuery(q, QStringLiteral("select * from UVED_NOI_KOREKC(:NUM_FIRMA)"),
                                  {{QStringLiteral(":NUM_FIRMA"), p.firm}}, out, error);
}

} // namespace

void registerAgreementReportSources(DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSCntDopSp"), cntDopSp);
    registry.add(QStringLiteral("RvDtSUvedNoiKor"), uvedNoiKor);
}

} // namespace kolv::personnel
