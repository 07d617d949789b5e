// The data connections of the personnel documents: each runs its statement with named parameters
// and hands the rows over in the dataset's order.
#include "personnel/report_sources.h"

#include "export/report_query.h"
#include "personnel/contract_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace kolv::personnel {

using report::DataRegistry;
using report::DataSet;
using report::PrintParams;
using report::Row;
using report::runReportQuery;

namespace {

// The company's persons, in the order of VIEWPERS_FIRMA.
bool persFirma(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return runReportQuery(q, QStringLiteral("select * from VIEWPERS_FIRMA(:NUMFIRMA)"),
                          {{QStringLiteral(":NUMFIRMA"), p.firm}}, out, error);
}

// Every company with the lookup texts of its codes; the current row is the working company.
bool cntFirma(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    const QString sql = QStringLiteral(
        "select F.*, O.IMEOBLAST as OBLAST, G.GRAD as GRAD, BG.GRAD as BOSSGRAD, BO.IMEOBLAST as BOSSOBLAST, "
        "BC.COUNTRY as BOSSCOUNTRY, BR.GRAD as BOSSLKRPU, KG.GRAD as KORESPGRAD, KO.IMEOBLAST as "
        "KORESPOBLAST, "
        "PR.GRAD as PRENOSNOILKRPU, B.IMEBANKA as IMEBANKAZAPL, B.BIC as BICKOD, T.IME_TD_NAP as IMETDNAP "
        "from FIRMI F "
        "left join OBLAST O on O.NUMOBLAST = F.NUMOBLAST "
        "left join GRADOVE G on G.POSTKOD = F.POSTKOD "
        "left join GRADOVE BG on BG.POSTKOD = F.BOSS_GRAD "
        "left join OBLAST BO on BO.NUMOBLAST = F.BOSS_OBLAST "
        "left join COUNTRY BC on BC.KOD_COUNTRY = F.BOSS_COUNTRY "
        "left join GRADOVE BR on BR.POSTKOD = F.BOSS_LK_RPU "
        "left join GRADOVE KG on KG.POSTKOD = F.KORESP_POSTKOD "
        "left join OBLAST KO on KO.NUMOBLAST = F.KORESP_NUMOBLAST "
        "left join GRADOVE PR on PR.POSTKOD = F.PRENOSNOI_LK_RPU "
        "left join BANKA B on B.NUMBANKA = F.NUMBANKA_ZAPL "
        "left join BANKI_TD_NAP T on T.NUM_TD_NAP = F.NUM_TD_NAP "
        "order by F.NUMFIRMA");
    if (!runReportQuery(q, sql, {}, out, error))
        return false;
    out->current = 0;
    for (int i = 0; i < out->rows.size(); ++i)
        if (out->rows.at(i).value(QStringLiteral("NUMFIRMA")).toInt() == p.firm)
            out->current = i;
    return true;
}

// The current person's contract row with its lookup texts and computed fields (service
// counted to today).
bool cntTrDog(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QString err;
    const QVariantMap row = personnel::loadContract(db, p.person, &err);
    if (row.isEmpty()) {
        if (error)
            *error = err;
        return err.isEmpty();
    }
    personnel::ComputeContext ctx;
    ctx.ggggmm = p.month;
    QVariantMap printRow;
    if (!personnel::contractPrintRow(db, row, ctx, &printRow, error))
        return false;
    out->rows = {printRow};
    return true;
}

// The person's compensations on termination with the legal basis and kind texts.
bool cntObezst(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return runReportQuery(
        q,
        QStringLiteral("select O.*, K.KT_TEXT as KTUVO, V.IME_OBEZST as OBEZSTVID from OBEZST_OTP_ZAPL O "
                       "left join KT K on K.KOD_KT = O.KOD_KT "
                       "left join OBEZST_VID V on V.VID_OBEZST = O.VID_OBEZST "
                       "where O.SHIFYR = :SHIFYR order by O.AUTONUM"),
        {{QStringLiteral(":SHIFYR"), p.person}}, out, error);
}

} // namespace

void registerReportSources(DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSPersFirma"), persFirma);
    registry.add(QStringLiteral("RvDtSCntFirma"), cntFirma);
    registry.add(QStringLiteral("RvDtSCntTrDog"), cntTrDog);
    registry.add(QStringLiteral("RvDtSCntObezst"), cntObezst);
}

} // namespace kolv::personnel
