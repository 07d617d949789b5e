// The data connections of the printed documents: each runs its statement with named
// parameters and hands the rows over in the dataset's order.
#include "export/report_data.h"

#include "core/dates.h"
#include "personnel/contract_store.h"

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
    return run(
        q,
        QStringLiteral("select O.*, K.KT_TEXT as KTUVO, V.IME_OBEZST as OBEZSTVID from OBEZST_OTP_ZAPL O "
                       "left join KT K on K.KOD_KT = O.KOD_KT "
                       "left join OBEZST_VID V on V.VID_OBEZST = O.VID_OBEZST "
                       "where O.SHIFYR = :SHIFYR order by O.AUTONUM"),
        {{QStringLiteral(":SHIFYR"), p.person}}, out, error);
}

// Form 76 of the company's departments for the month, department after department in the order
// of their numbers, every unit; rows numbered (NUMRED) and the list's totals (TOT_*) on each row.
// The department window prints its own list instead.
bool f76CehZv(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    const kolv::WorkingMonth m = kolv::WorkingMonth::fromDate(kolv::monthStart(p.month));
    QSqlQuery depts(db);
    DataSet all;
    if (!run(depts, QStringLiteral("select NUM_CEH from CEHOVE where NUM_FIRMA = :NUMFIRMA order by NUM_CEH"),
             {{QStringLiteral(":NUMFIRMA"), p.firm}}, &all, error))
        return false;
    out->rows.clear();
    for (const Row& d : std::as_const(all.rows)) {
        QSqlQuery q(db);
        DataSet part;
        if (!run(q,
                 QStringLiteral("select * from FORMA76_CEH_ZV(:NUMFIRMA, :GGGGMM, :GGGGMM_1, :DEN_MES_LAST, "
                                ":NUMCEH, 0, 32767)"),
                 {{QStringLiteral(":NUMFIRMA"), p.firm},
                  {QStringLiteral(":GGGGMM"), p.month},
                  {QStringLiteral(":GGGGMM_1"), m.ggggmm1},
                  {QStringLiteral(":DEN_MES_LAST"), m.denMesLast},
                  {QStringLiteral(":NUMCEH"), d.value(QStringLiteral("NUM_CEH"))}},
                 &part, error))
            return false;
        out->rows += part.rows;
    }
    QVariantMap totals;
    for (const char* c : {"OTRDNI", "OTPPL", "OTPNPL", "BOLN", "MAICH", "SAMOOTL"}) {
        double sum = 0;
        for (const Row& r : std::as_const(out->rows))
            sum += r.value(QString::fromLatin1(c)).toDouble();
        totals.insert(QStringLiteral("TOT_") + QString::fromLatin1(c), sum);
    }
    for (int i = 0; i < out->rows.size(); ++i) {
        out->rows[i].insert(QStringLiteral("NUMRED"), i + 1);
        out->rows[i].insert(totals);
    }
    out->current = 0;
    return true;
}

// The leave orders: the person's current leave (the last one by its first day) with the texts
// of its kind (VIDOTP) and legal basis (KTOTP) and the order panel's defaults; its booked days;
// the person's remaining leave by year. The leave page hands over the leave it shows instead.
bool cntOtpG(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral(
                 "select first 1 G.*, V.IMEOTPUSK as VIDOTP, K.KT_TEXT as KTOTP from OTP_G G "
                 "left join OTP_VID V on V.NVID_OTP = G.NVID_OTP left join KT K on K.KOD_KT = G.KT_OTP "
                 "where G.SHIFYR = :SHIFYR order by G.N_DATA_OTP desc, G.AUTONUM desc"),
             {{QStringLiteral(":SHIFYR"), p.person}}, out, error))
        return false;
    for (Row& r : out->rows) {
        r.insert(QStringLiteral("DNIPREKOTP"), QString());
        r.insert(QStringLiteral("OSNKT"), QStringLiteral("чл.175  ал.1"));
        r.insert(QStringLiteral("OSNMOLBOLN"), QStringLiteral("__ /__.__.____ г."));
    }
    return true;
}

bool cntOtpP(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    DataSet leave;
    if (!cntOtpG(db, p, &leave, error))
        return false;
    out->rows.clear();
    if (leave.rows.isEmpty())
        return true;
    QSqlQuery q(db);
    return run(
        q,
        QStringLiteral("select * from OTP_P where SHIFYR = :SHIFYR and N_DATA_OP = :N_DATA_OP order by "
                       "GOD, AUTONUM"),
        {{QStringLiteral(":SHIFYR"), p.person},
         {QStringLiteral(":N_DATA_OP"), leave.rows.first().value(QStringLiteral("N_DATA_OTP"))}},
        out, error);
}

bool cntOtpSt(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return run(q, QStringLiteral("select * from OTP_STARI where SHIFYR = :SHIFYR order by GOD"),
               {{QStringLiteral(":SHIFYR"), p.person}}, out, error);
}

// The orders of the institute's leaves: the person's current document (the last one by its first
// day); the document page hands over the document it shows instead.
bool bolnG(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return run(
        q,
        QStringLiteral("select first 1 B.*, T.IME_BOLN from BOLN2007 B left join TIP_BOLN T on T.VID_BOLN = "
                       "B.DOK_VID where B.SHIFYR = :SHIFYR order by B.DOK_DATA_OT desc, B.AUTONUM desc"),
        {{QStringLiteral(":SHIFYR"), p.person}}, out, error);
}

} // namespace

void registerStandardSources(DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSPersFirma"), persFirma);
    registry.add(QStringLiteral("RvDtSF76CehZv"), f76CehZv);
    registry.add(QStringLiteral("RvDtSCntFirma"), cntFirma);
    registry.add(QStringLiteral("RvDtSCntTrDog"), cntTrDog);
    registry.add(QStringLiteral("RvDtSCntObezst"), cntObezst);
    registry.add(QStringLiteral("RvDtSCntOtpG"), cntOtpG);
    registry.add(QStringLiteral("RvDtSCntOtpP"), cntOtpP);
    registry.add(QStringLiteral("RvDtSCntOtpSt"), cntOtpSt);
    registry.add(QStringLiteral("RvDtSBolnG"), bolnG);
    registry.add(QStringLiteral("RvDtSBoln2007"), bolnG);
}

} // namespace kolv::report
