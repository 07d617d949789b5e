// The data connections of the printed documents: each runs its statement with named
// parameters and hands the rows over in the dataset's order.
#include "export/report_data.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace kolv::report {

namespace {

bool run(QSqlQuery& q, const QString& sql, const QVariantMap& params, DataSet* out, QString* error) {
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    *out = dataSetFromQuery(q);
    return true;
}

// The company's persons, in the order of VIEWPERS_FIRMA.
bool persFirma(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return run(q, QStringLiteral("select * from VIEWPERS_FIRMA(:NUMFIRMA)"),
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
    if (!run(q, sql, {}, out, error))
        return false;
    out->current = 0;
    for (int i = 0; i < out->rows.size(); ++i)
        if (out->rows.at(i).value(QStringLiteral("NUMFIRMA")).toInt() == p.firm)
            out->current = i;
    return true;
}

} // namespace

void registerStandardSources(DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSPersFirma"), persFirma);
    registry.add(QStringLiteral("RvDtSCntFirma"), cntFirma);
}

} // namespace kolv::report
