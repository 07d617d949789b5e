/*
 * Loads from the database everything the monthly payroll pass needs for one person or a group of
 * persons, and adds single rows to the monthly input tables. PassLoader keeps three prepared
 * statements and the month-wide data (calendar, company, norms, tax scale, code tables, rates)
 * between calls, so several loads on one loader reuse them until refresh drops both. A load runs
 * the person statement, then the Form 76 summary, then one union statement that returns the rows
 * of every per-person table tagged by T. It then merges the month data and the computed personnel
 * fields into each person's PassInput. loadPassInput and loadCompanyPassInputs run one fresh
 * loader inside one transaction of the connection, and addMonthlyInput validates the table,
 * columns and references before it inserts.
 */
#include "payroll/pass_loader.h"

#include "personnel/person_store.h"

#include "payroll/pass.h"
#include "payroll/rates_store.h"
#include "personnel/seniority.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace kolv::payroll {

namespace {

using store::fail;

// SQL null becomes 0, so a missing value and a stored zero look the same to the pass; optInt and
// optDouble below keep that difference where the pass needs it.
int intOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}
double doubleOf(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}
std::optional<int> optInt(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}
std::optional<double> optDouble(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// What the month gives every person alike.
struct MonthData {
    PassMonth month;
    double nostenTrudLv = 0.0;
    double fTzpb = 0.0;
    personnel::CompanyFacts company;
    // Set only when the calendar key column is non-null, whereas month.normVr is flattened to 0 in
    // that case.
    std::optional<int> normvr; // empty without a calendar row
    NormiNoi normiNoi;
    double neoblMin = 0.0;
    std::vector<TaxBand> danykMes;
    RatesRow rates;
    QHash<int, LineName> nachIme;
    QHash<int, LineName> udrIme;
    QHash<int, OvertimeKind> izvTrudVid;
};

// Returns false with the message from fail or loadRatesRow on the first failing step; on failure
// *m is partly filled and the caller discards it.
bool loadMonthData(QSqlDatabase db, int firm, const WorkingMonth& month, const QDate& kymdata, MonthData* m,
                   QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The calendar row, the company row and the two one-row norm tables side by side.
    if (!q.prepare(QStringLiteral(
            "select g.GGGGMM, g.NORMVR, g.NORMVR_CHASA, f.NOSTEN_TRUD_LV, f.F_TZPB, f.KLAS_PROCENT, "
            "f.MIN_PRAG_1, f.MIN_PRAG_2, f.MIN_PRAG_3, f.MIN_PRAG_4, f.MIN_PRAG_5, f.MIN_PRAG_6, "
            "f.MIN_PRAG_7, "
            "f.MIN_PRAG_8, f.MIN_PRAG_9, n.MIN_ZAPL, n.MIN_PRAG_SAM, n.MAX_PRAG, n.PLAT_MAICH_LV, "
            "n.PROC_NORM_RAZH_UPR, n.PROC_NORM_RAZH_GRDOG, n.PROC_NORM_AVANS_DANYK, n.PROC_BOLN_FIRMA2007, "
            "d.NEOBL_MIN "
            "from RDB$DATABASE "
            "left join GODMES g on g.GGGGMM = :GGGGMM "
            "left join FIRMI f on f.NUMFIRMA = :NUMFIRMA "
            "left join (select first 1 * from NORMI_NOI) n on 1 = 1 "
            "left join (select first 1 * from NORMI_DOD) d on 1 = 1")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":GGGGMM"), month.ggggmm);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    // With no row nothing is assigned, so every MonthData field keeps its default.
    if (q.next()) {
        // The month key only when the calendar holds the month.
        m->month.ggggmm = q.value(0).toString();
        m->month.normVr = intOf(q.value(1));
        m->month.normVrChasa = intOf(q.value(2));
        if (!q.isNull(0))
            m->normvr = optInt(q.value(1));
        m->nostenTrudLv = doubleOf(q.value(3));
        m->fTzpb = doubleOf(q.value(4));
        m->company.klasProcent = doubleOf(q.value(5));
        // Column 3 is read twice: flattened to 0 for nostenTrudLv, and kept as an optional for the
        // company facts so that null stays distinct from zero.
        m->company.nostenTrudLv = optDouble(q.value(3));
        // MIN_PRAG_1..MIN_PRAG_9 are result columns 6..14, so slot i receives MIN_PRAG_(i+1); for
        // example i = 0 reads column 6, which is MIN_PRAG_1.
        for (int i = 0; i < 9; ++i)
            m->company.minPrag.at(size_t(i)) = optInt(q.value(6 + i));
        NormiNoi& n = m->normiNoi;
        n.minZapl = doubleOf(q.value(15));
        n.minPragSam = doubleOf(q.value(16));
        n.maxPrag = doubleOf(q.value(17));
        n.platMaichLv = doubleOf(q.value(18));
        n.procNormRazhUpr = doubleOf(q.value(19));
        n.procNormRazhGrdog = doubleOf(q.value(20));
        n.procNormAvansDanyk = doubleOf(q.value(21));
        n.procBolnFirma2007 = doubleOf(q.value(22));
        m->neoblMin = doubleOf(q.value(23));
    }
    q.finish();

    // The tax scale and the code tables in one statement: T tells the table.
    if (!q.prepare(QStringLiteral(
            "select cast(1 as smallint) as T, cast(NUM_NACH as integer) as K, cast(IME_NACH as varchar(40)) "
            "as S, "
            "cast(NUM_MKA as double precision) as A, cast(null as double precision) as B, "
            "cast(null as double precision) as C, cast(null as double precision) as D from VEDN_NACH_IME "
            "union all select 2, NUM_UDR, IME_UDR, NUM_MKA, null, null, null from VEDU_IME "
            "union all select 3, NVID_IZV_TRUD, IME_IZV_TRUD, IZV_TRUD_PROC, IZV_TRUD_ST, null, null "
            "from TIP_IZV_TRUD "
            "union all select 4, 0, null, OT_LV, DO_LV, DOP_LV, PROC from DANYK_MES")))
        return fail(q, error);
    if (!q.exec())
        return fail(q, error);
    // Every branch casts to the same column types, so each row reads T, K, S, A..D by position
    // whatever its table.
    while (q.next()) {
        const int key = intOf(q.value(1));
        // T 1 to 3 fill the keyed code tables; T 4 and any other value fall to default and become
        // tax bands, whose key is always 0.
        switch (q.value(0).toInt()) {
        case 1:
            // A repeated key overwrites the earlier entry in the hash.
            m->nachIme.insert(key, LineName{q.value(2).toString(), intOf(q.value(3))});
            break;
        case 2:
            m->udrIme.insert(key, LineName{q.value(2).toString(), intOf(q.value(3))});
            break;
        case 3:
            m->izvTrudVid.insert(
                key, OvertimeKind{q.value(2).toString(), doubleOf(q.value(3)), doubleOf(q.value(4))});
            break;
        default:
            // Bands are appended in arrival order; the statement has no order by.
            m->danykMes.push_back(TaxBand{doubleOf(q.value(3)), doubleOf(q.value(4)), doubleOf(q.value(5)),
                                          doubleOf(q.value(6))});
            break;
        }
    }
    q.finish();
    // The rates row is the third read of the month data and uses kymdata rather than the working
    // month.
    return loadRatesRow(db, kymdata, &m->rates, error);
}

// The statement of a person's rows of every table the pass reads, for the persons LO..HI. Every
// branch gives the same columns: T (which table), SHIFYR, ORD (the row's order), I1..I5, D1..D3,
// S, DT; a branch leaves the slots it does not use empty.
enum Tag {
    TIzvTrud = 1,
    TNostTrud,
    TOfPraznik,
    TGrajdDog,
    TFondSocRazh,
    TDopVyzn,
    TKorekcii,
    TDopUdr,
    TAvans,
    TGodDanyk,
    TOtpP,
    TObezst,
    TBolnFirma,
    TBolnP,
    TBoln2007Firma,
    TBoln2007Noi,
    TBolnBaza,
    TPrevMonth,
    TMaichDok,
    TExclOtp,
    TExclVed,
};

using Slots = std::initializer_list<std::pair<const char*, const char*>>;

// Builds one select of the union with the fixed column list T, SHIFYR, ORD, I1..I5, D1..D3, S, DT,
// each column cast to one type so that union all accepts every branch. For each slot the last
// matching entry of given supplies the expression, and an unmatched slot gets null. A given name
// that is not a slot is ignored. Example: TNostTrud with I1 = t.NOSTTR_CHASA yields "select cast(2
// as smallint) as T, …, cast(t.NOSTTR_CHASA as integer) as I1, cast(null as integer) as I2, …".
QString branch(int tag, const char* ord, Slots given, const char* from) {
    static const std::pair<const char*, const char*> kSlots[] = {
        {"I1", "integer"},          {"I2", "integer"},
        {"I3", "integer"},          {"I4", "integer"},
        {"I5", "integer"},          {"D1", "double precision"},
        {"D2", "double precision"}, {"D3", "double precision"},
        {"S", "varchar(40)"},       {"DT", "date"}};
    // The table in from must be aliased t, because SHIFYR is always read as t.SHIFYR.
    QString sql = QStringLiteral("select cast(%1 as smallint) as T, cast(t.SHIFYR as integer) as SHIFYR, "
                                 "cast(%2 as integer) as ORD")
                      .arg(tag)
                      .arg(QLatin1String(ord));
    for (const auto& [name, type] : kSlots) {
        const char* expr = "null";
        for (const auto& [slot, e] : given)
            if (qstrcmp(slot, name) == 0)
                expr = e;
        sql += QStringLiteral(", cast(%1 as %2) as %3")
                   .arg(QLatin1String(expr), QLatin1String(type), QLatin1String(name));
    }
    // The from text may carry its own where, join or group by.
    return sql + u' ' + QLatin1String(from);
}

// These macros are string literals pasted into the branch texts at compile time and are undefined
// after use; every branch that uses KOLV_MONTH_ROWS binds :LO, :HI and :GGGGMM.
#define KOLV_MONTH_ROWS "where t.SHIFYR between :LO and :HI and t.GGGGMM = :GGGGMM"
#define KOLV_SICK_KIND                                                                                       \
    "(select first 1 g.VID_BOLN from BOLN_G g where g.SHIFYR = t.SHIFYR and g.N_DATA_BOLN = t.N_DATA_P)"
#define KOLV_SICK_BASE                                                                                       \
    "(select first 1 g.BAZA_BOLN from BOLN_G g where g.SHIFYR = t.SHIFYR and g.N_DATA_BOLN = t.N_DATA_P)"
#define KOLV_DOC_KIND                                                                                        \
    "(select first 1 b.DOK_VID from BOLN2007 b where b.SHIFYR = t.SHIFYR and b.DOK_DATA_OT = t.DOK_DATA_OT)"

// Built once on first use as a function-local static; loadRange reads the result columns by
// position 0..12 in the slot order of branch, so a change to kSlots must be matched there.
const QString& rowsStatement() {
    static const QString sql = [] {
        const QStringList branches = {
            branch(TIzvTrud, "t.AUTONUM",
                   {{"I1", "t.NVID_IZV_TRUD"}, {"I2", "t.CHASATRUD"}, {"I3", "t.MINTRUD"}},
                   "from IZV_TRUD t " KOLV_MONTH_ROWS),
            branch(TNostTrud, "t.AUTONUM", {{"I1", "t.NOSTTR_CHASA"}},
                   "from NOSTTRUD_CHASA t " KOLV_MONTH_ROWS),
            branch(TOfPraznik, "t.AUTONUM", {{"I1", "t.OFPR_CHASA"}},
                   "from OFICPRAZNIK_CHASA t " KOLV_MONTH_ROWS),
            branch(TGrajdDog, "t.AUTONUM", {{"D1", "t.SUMA"}}, "from GRAJD_DOG_SUMA t " KOLV_MONTH_ROWS),
            branch(TFondSocRazh, "t.AUTONUM",
                   {{"I1", "t.NUM_FONDSOCRAZH"},
                    {"D1", "t.FONDSOCRAZH_LV"},
                    {"S", "(select c.IME_FONDSOCRAZH from VEDN_FONDSOCRAZH c "
                          "where c.NUM_FONDSOCRAZH = t.NUM_FONDSOCRAZH)"}},
                   "from FONDSOCRAZH t " KOLV_MONTH_ROWS),
            branch(
                TDopVyzn, "t.AUTONUM",
                {{"I1", "t.NUM_DOP_VYZN"},
                 {"D1", "t.DOP_VYZN_LV"},
                 {"S", "(select c.IME_DOP_VYZN from VEDN_DOP_VYZN c where c.NUM_DOP_VYZN = t.NUM_DOP_VYZN)"}},
                "from DOP_VYZN t " KOLV_MONTH_ROWS),
            branch(TKorekcii, "t.AUTONUM",
                   {{"I1", "t.NUM_KOREKC"},
                    {"D1", "t.KOREKC_LV"},
                    {"S", "(select c.IME_KOREKC from VEDN_KOREKC_IME c where c.NUM_KOREKC = t.NUM_KOREKC)"}},
                   "from KOREKCII t " KOLV_MONTH_ROWS),
            branch(
                TDopUdr, "t.AUTONUM",
                {{"I1", "t.NUM_DOP_UDR"},
                 {"D1", "t.DOP_UDR_LV"},
                 {"S", "(select c.IME_DOP_UDR from VEDU_DOPUDR_IME c where c.NUM_DOP_UDR = t.NUM_DOP_UDR)"}},
                "from DOP_UDR t " KOLV_MONTH_ROWS),
            branch(TAvans, "t.AUTONUM", {{"D1", "t.AVANS"}}, "from VEDOMOST_AVANS t " KOLV_MONTH_ROWS),
            branch(TGodDanyk, "t.AUTONUM", {{"D1", "t.GOD_DANYK_KOREKCIA"}},
                   "from VEDOMOST_GOD_DANYK t " KOLV_MONTH_ROWS),
            branch(TOtpP, "t.AUTONUM",
                   {{"I1", "t.DNI"},
                    {"I2", "t.GOD"},
                    {"I3", "(select first 1 g.NVID_OTP from OTP_G g "
                           "where g.SHIFYR = t.SHIFYR and g.N_DATA_OTP = t.N_DATA_OP)"}},
                   "from OTP_P t " KOLV_MONTH_ROWS),
            branch(TObezst, "t.AUTONUM",
                   {{"I1", "t.VID_OBEZST"},
                    {"I2", "t.VID_OBLAG_DANE"},
                    {"I3", "t.OBEZ_OTP_DNI"},
                    {"I4", "t.OBEZ_OTP_GOD"},
                    {"I5", "t.OBEZ_ZAPL_BR"},
                    {"S", "(select c.IME_OBEZST from OBEZST_VID c where c.VID_OBEZST = t.VID_OBEZST)"}},
                   "from OBEZST_OTP_ZAPL t " KOLV_MONTH_ROWS),
            branch(TBolnFirma, "t.AUTONUM",
                   {{"I1", "t.DNI_BOLN_P"},
                    {"I2", "t.PROCENT_BOLN"},
                    {"I3", KOLV_SICK_KIND},
                    {"S", KOLV_SICK_BASE}},
                   "from BOLN_FIRMA t " KOLV_MONTH_ROWS),
            branch(TBolnP, "t.AUTONUM",
                   {{"I1", "t.DNI_BOLN_P"},
                    {"I2", "t.PROCENT_BOLN"},
                    {"I3", KOLV_SICK_KIND},
                    {"S", KOLV_SICK_BASE}},
                   "from BOLN_P t " KOLV_MONTH_ROWS),
            branch(TBoln2007Firma, "t.AUTONUM",
                   {{"DT", "t.DOK_DATA_OT"}, {"I1", "t.DOK_DNI"}, {"I2", KOLV_DOC_KIND}},
                   "from BOLN2007_FIRMA t " KOLV_MONTH_ROWS),
            branch(TBoln2007Noi, "t.AUTONUM",
                   {{"DT", "t.DOK_DATA_OT"}, {"I1", "t.DOK_DNI"}, {"I2", KOLV_DOC_KIND}},
                   "from BOLN2007_NOI t " KOLV_MONTH_ROWS),
            // The sick-pay base of the persons with sick-leave parts of the former register.
            branch(TBolnBaza, "t.AUTONUM",
                   {{"S", "t.GGGGMM"},
                    {"I1", "t.RAB_DNI"},
                    {"I2", "t.OTR_DNI"},
                    {"D1", "t.BRUTNO_LV"},
                    {"D2", "t.NETNO_LV"}},
                   "from (select p.SHIFYR from BOLN_P p where p.SHIFYR between :LO and :HI and "
                   "p.GGGGMM = :GGGGMM union select p.SHIFYR from BOLN_FIRMA p where p.SHIFYR between :LO "
                   "and :HI and p.GGGGMM = :GGGGMM) s join BOLN_BAZA t on t.SHIFYR = s.SHIFYR"),
            // The stored months with worked days of the calendar before the working month, of the
            // persons with a compensation reckoned in salaries.
            branch(TPrevMonth, "t.AUTONUM",
                   {{"S", "t.GGGGMM"},
                    {"I1", "t.OTRAB_DNI"},
                    {"I2", "t.NORMAVR_DNI"},
                    {"D1", "t.OSN_TRUD"},
                    {"D2", "t.PR_VR_ST"},
                    {"D3", "t.NOST_TR_ST"}},
                   "from (select distinct o.SHIFYR from OBEZST_OTP_ZAPL o where o.SHIFYR between :LO and :HI "
                   "and o.GGGGMM = :GGGGMM and o.VID_OBEZST between 3 and 8) s "
                   "join VEDOMOST t on t.SHIFYR = s.SHIFYR "
                   "where t.GGGGMM < :GGGGMM and t.OTRAB_DNI > 0 "
                   "and exists (select 1 from GODMES g where g.GGGGMM = t.GGGGMM)"),
            // Maternity documents of any month from 2007 on.
            branch(TMaichDok, "t.AUTONUM", {{"I1", "t.DOK_VID"}},
                   "from BOLN2007 t where t.SHIFYR between :LO and :HI and t.DOK_DATA_OT >= :DATEOT "
                   "and t.DOK_VID in (8, 13)"),
            // Days that do not count as service.
            branch(TExclOtp, "0", {{"I1", "sum(t.DNI_OTP)"}},
                   "from OTP_G t where t.SHIFYR between :LO and :HI and t.NVID_OTP in (3, 16) group by "
                   "t.SHIFYR"),
            branch(TExclVed, "0", {{"I1", "sum(t.SAMOOTL_DNI)"}},
                   "from VEDOMOST t where t.SHIFYR between :LO and :HI group by t.SHIFYR"),
        };
        // Ordering by T, SHIFYR and ORD delivers each table's rows of a person consecutively and
        // in AUTONUM order; the first-row and last-row rules in loadRange depend on this.
        return branches.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1, 2, 3");
    }();
    return sql;
}

#undef KOLV_MONTH_ROWS
#undef KOLV_SICK_KIND
#undef KOLV_SICK_BASE
#undef KOLV_DOC_KIND

// A person's row with the columns the computed fields read.
struct PersonRow {
    // Filled in three stages by loadRange: person columns, then the Form 76 summary, then the
    // tagged rows.
    PassInput in;
    // Carries only the PERSONAL columns that personnel::computePersonFields reads, keyed by column
    // name.
    QVariantMap computeRow;
    // Empty when the person has no RABVREME row through the left join; it is handed to the compute
    // environment as it stands.
    std::optional<double> rabvrChas;
    // Sum of the TExclOtp and TExclVed rows, passed on as excludedDays of the compute reference.
    int excludedDays = 0;
    // Marks that a maternity document was taken, so later documents of the person are ignored.
    bool maichDokFound = false;
};

} // namespace

struct PassLoader::Impl {
    QSqlDatabase db;
    int firm = 0;
    WorkingMonth month;
    QDate kymdata;
    PassLoadOptions options;
    std::optional<MonthData> monthData;
    // Guards prepare so that the three statements are prepared once per loader or once after each
    // refresh.
    bool prepared = false;
    QSqlQuery personQ, f76Q, rowsQ;
    // Counts are added before execution, so a failed statement is counted too.
    int statements = 0; // statements executed (each a round trip through a server)

    Impl(QSqlDatabase d) : db(d), personQ(d), f76Q(d), rowsQ(d) {}
    bool prepare(QString* error);
    bool loadRange(int lo, int hi, const QSet<int>& wanted, QHash<int, PassInput>* out, QString* error);
};

// If any prepare fails, prepared stays false and the next call prepares all three statements
// again.
bool PassLoader::Impl::prepare(QString* error) {
    if (prepared)
        return true;
    for (QSqlQuery* q : {&personQ, &f76Q, &rowsQ})
        q->setForwardOnly(true);
    if (!personQ.prepare(QStringLiteral(
            "select p.SHIFYR, p.EGN, p.KAT_PENS, p.NUM_KAT_PERS, p.KOD_OSIGUREN, p.PR_VR_DANE, "
            "p.NUMIZ4RABVR, "
            "p.ZAPLATA, p.PENSIONER_DANE, p.INVALID_DA_NE, p.OZM_DANE, p.GVRS_DANE, "
            "p.DOSTIGNAT_OBLAGMIN_DANE, "
            "p.OSIGDOH_DR_RAB, r.RABVR_CHAS, p.NUM_RABVR, p.DOG_DATE, p.DOG_DATESKL, p.UVO_DATE, p.STAG_Y, "
            "p.STAG_M, p.STAG_D, p.STAG_KY, p.STAG_KM, p.STAG_KD "
            "from PERSONAL p left join RABVREME r on r.NUM_RABVR = p.NUM_RABVR "
            "where p.SHIFYR between :LO and :HI")))
        return fail(personQ, error);
    // The Form 76 summary of the persons (the statement of worktime::execMonthSummary, kept
    // prepared).
    if (!f76Q.prepare(
            QStringLiteral("select * from FORMA76REKAPIT(:NUMFIRMA, :GGGGMM, :GGGGMM_1, :DEN_MES_LAST, "
                           ":SHIFYR_OT, :SHIFYR_DO)")))
        return fail(f76Q, error);
    if (!rowsQ.prepare(rowsStatement()))
        return fail(rowsQ, error);
    prepared = true;
    return true;
}

// Persons between lo and hi who are not in wanted are read by every statement but skipped, so a
// sparse list costs the rows of the whole range. A person with no PERSONAL row is left out of *out
// without an error.
bool PassLoader::Impl::loadRange(int lo, int hi, const QSet<int>& wanted, QHash<int, PassInput>* out,
                                 QString* error) {
    // Month data is cached only after a full successful load, so a failure is retried on the next
    // call.
    if (!monthData) {
        MonthData m;
        // Three statements are counted for the month data: the two run by loadMonthData plus the
        // rates read.
        statements += 3;
        if (!loadMonthData(db, firm, month, kymdata, &m, error))
            return false;
        monthData = std::move(m);
    }
    if (!prepare(error))
        return false;
    const MonthData& md = *monthData;

    QHash<int, PersonRow> persons;
    personQ.bindValue(QStringLiteral(":LO"), lo);
    personQ.bindValue(QStringLiteral(":HI"), hi);
    ++statements;
    if (!personQ.exec())
        return fail(personQ, error);
    // Parallel arrays: kComputeIndex[i] is the personQ column of kComputeColumns[i], for example 3
    // for NUM_KAT_PERS and 15 for NUM_RABVR; they must follow the select list above.
    static const char* const kComputeColumns[] = {"NUM_KAT_PERS", "NUM_RABVR", "DOG_DATE", "DOG_DATESKL",
                                                  "UVO_DATE",     "STAG_Y",    "STAG_M",   "STAG_D",
                                                  "STAG_KY",      "STAG_KM",   "STAG_KD"};
    static const int kComputeIndex[] = {3, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    while (personQ.next()) {
        const int shifyr = personQ.value(0).toInt();
        if (!wanted.contains(shifyr))
            continue;
        PersonRow& r = persons[shifyr];
        PassPerson& p = r.in.person;
        p.shifyr = shifyr;
        p.egn = personQ.value(1).toString();
        p.katPens = intOf(personQ.value(2));
        p.numKatPers = intOf(personQ.value(3));
        p.kodOsiguren = intOf(personQ.value(4));
        p.prVrDane = intOf(personQ.value(5));
        p.numIz4RabVr = intOf(personQ.value(6));
        p.zaplata = doubleOf(personQ.value(7));
        p.pensionerDane = intOf(personQ.value(8));
        p.invalidDaNe = intOf(personQ.value(9));
        p.ozmDane = intOf(personQ.value(10));
        p.gvrsDane = intOf(personQ.value(11));
        p.dostignatOblagMinDane = intOf(personQ.value(12));
        p.osigDohDrRab = doubleOf(personQ.value(13));
        r.rabvrChas = optDouble(personQ.value(14));
        // The working time of the Form 76 summary: 8 hours a day without a regime.
        p.rabVrChasa = r.rabvrChas.value_or(8.0);
        for (size_t i = 0; i < std::size(kComputeIndex); ++i)
            r.computeRow.insert(QLatin1String(kComputeColumns[i]), personQ.value(kComputeIndex[i]));
    }
    personQ.finish();
    // With no wanted person found, the two costlier statements are not run.
    if (persons.isEmpty()) {
        out->clear();
        return true;
    }

    // The Form 76 summary of the month.
    f76Q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    f76Q.bindValue(QStringLiteral(":GGGGMM"), month.ggggmm);
    f76Q.bindValue(QStringLiteral(":GGGGMM_1"), month.ggggmm1);
    f76Q.bindValue(QStringLiteral(":DEN_MES_LAST"), month.denMesLast);
    f76Q.bindValue(QStringLiteral(":SHIFYR_OT"), lo);
    f76Q.bindValue(QStringLiteral(":SHIFYR_DO"), hi);
    ++statements;
    if (!f76Q.exec())
        return fail(f76Q, error);
    {
        // The procedure's columns are found by name, so the code does not depend on their order in
        // the result.
        const QSqlRecord rec = f76Q.record();
        const int cShifyr = rec.indexOf(QStringLiteral("SHIFYR"));
        const int cOtrDni = rec.indexOf(QStringLiteral("OTRDNI"));
        const int cOtpPl = rec.indexOf(QStringLiteral("OTPPL"));
        const int cOtpNpl = rec.indexOf(QStringLiteral("OTPNPL"));
        const int cSamootl = rec.indexOf(QStringLiteral("SAMOOTL"));
        const int cMaichPl = rec.indexOf(QStringLiteral("MAICH_PL"));
        const int cMaichNpl = rec.indexOf(QStringLiteral("MAICH_NPL"));
        const int cOtrChCh = rec.indexOf(QStringLiteral("OTRCHCH"));
        const int cNost = rec.indexOf(QStringLiteral("OTR_CHASANOST"));
        const int cPrazn = rec.indexOf(QStringLiteral("TRUDNACPRAZN"));
        const int cUvel = rec.indexOf(QStringLiteral("NOST_TRUD_UVEL"));
        const int cRabDni = rec.indexOf(QStringLiteral("RABDNI"));
        while (f76Q.next()) {
            // The summary covers lo..hi, so rows of persons that were not wanted are dropped here.
            const auto it = persons.find(f76Q.value(cShifyr).toInt());
            if (it == persons.end())
                continue;
            PassForma76& f = it->in.f76;
            // otrDni and otpPl stay optional so that a null from the summary stays distinct from
            // 0.
            f.otrDni = optDouble(f76Q.value(cOtrDni));
            f.otpPl = optInt(f76Q.value(cOtpPl));
            f.otpNpl = intOf(f76Q.value(cOtpNpl));
            f.samootl = intOf(f76Q.value(cSamootl));
            f.maichPl = intOf(f76Q.value(cMaichPl));
            f.maichNpl = intOf(f76Q.value(cMaichNpl));
            f.otrChCh = intOf(f76Q.value(cOtrChCh));
            f.otrChasaNost = intOf(f76Q.value(cNost));
            f.trudNacPrazn = intOf(f76Q.value(cPrazn));
            f.nostTrudUvel = doubleOf(f76Q.value(cUvel));
            f.rabDni = doubleOf(f76Q.value(cRabDni));
        }
    }
    f76Q.finish();

    // Every other table of the persons.
    rowsQ.bindValue(QStringLiteral(":LO"), lo);
    rowsQ.bindValue(QStringLiteral(":HI"), hi);
    rowsQ.bindValue(QStringLiteral(":GGGGMM"), month.ggggmm);
    rowsQ.bindValue(QStringLiteral(":DATEOT"), QDate(2007, 1, 1));
    ++statements;
    if (!rowsQ.exec())
        return fail(rowsQ, error);
    // Per person, the largest GGGGMM string seen so far; fixed-width year-month keys compare
    // correctly as text, for example "202305" beats "202301". It starts empty, so a row with an
    // empty key is never taken.
    QHash<int, QString> prevMonthKey; // the newest month taken so far
    while (rowsQ.next()) {
        // Column 1 is SHIFYR in every branch.
        const auto it = persons.find(rowsQ.value(1).toInt());
        if (it == persons.end())
            continue;
        PersonRow& r = *it;
        PassInput& in = r.in;
        const QVariant i1 = rowsQ.value(3), i2 = rowsQ.value(4), i3 = rowsQ.value(5), i4 = rowsQ.value(6),
                       i5 = rowsQ.value(7);
        const QVariant d1 = rowsQ.value(8), d2 = rowsQ.value(9), d3 = rowsQ.value(10), s = rowsQ.value(11),
                       dt = rowsQ.value(12);
        switch (rowsQ.value(0).toInt()) {
        case TIzvTrud:
            in.izvTrud.push_back(OvertimeRow{intOf(i1), intOf(i2), intOf(i3)});
            break;
        case TNostTrud:
            // A plain assignment, so with several rows the last one in AUTONUM order wins; the
            // same holds for ofPrChasa and grajdDogSuma, and a null sum there resets the value to
            // empty.
            in.nostTrChasa = intOf(i1);
            break;
        case TOfPraznik:
            in.ofPrChasa = intOf(i1);
            break;
        case TGrajdDog:
            in.grajdDogSuma = optDouble(d1);
            break;
        case TFondSocRazh:
            in.fondSocRazh.push_back(CodedAmount{intOf(i1), s.toString(), doubleOf(d1)});
            break;
        case TDopVyzn:
            in.dopVyzn.push_back(CodedAmount{intOf(i1), s.toString(), doubleOf(d1)});
            break;
        case TKorekcii:
            in.korekcii.push_back(CodedAmount{intOf(i1), s.toString(), doubleOf(d1)});
            break;
        case TDopUdr:
            in.dopUdr.push_back(CodedAmount{intOf(i1), s.toString(), doubleOf(d1)});
            break;
        case TAvans:
            // Keeps the first row whose amount is not null: a null first row leaves avans empty,
            // and the next row may fill it.
            if (!in.avans)
                in.avans = optDouble(d1);
            break;
        case TGodDanyk:
            if (!in.godDanykKorekcia)
                in.godDanykKorekcia = optDouble(d1);
            break;
        case TOtpP:
            in.otpP.push_back(LeavePayRow{intOf(i1), intOf(i2), optInt(i3)});
            break;
        case TObezst:
            in.obezst.push_back(
                CompensationRow{intOf(i1), s.toString(), intOf(i2), intOf(i3), intOf(i4), intOf(i5)});
            break;
        case TBolnFirma:
            in.bolnFirma.push_back(SickPartRow{intOf(i1), intOf(i2), optInt(i3), s.toString()});
            break;
        case TBolnP:
            in.bolnP.push_back(SickPartRow{intOf(i1), intOf(i2), optInt(i3), s.toString()});
            break;
        case TBoln2007Firma:
            in.boln2007Firma.push_back(DocDaysRow{dt.toDate(), intOf(i1), optInt(i2)});
            break;
        case TBoln2007Noi:
            in.boln2007Noi.push_back(DocDaysRow{dt.toDate(), intOf(i1), optInt(i2)});
            break;
        case TBolnBaza:
            in.bolnBaza.push_back(
                SickBaseRow{s.toString(), optInt(i1), optInt(i2), optDouble(d1), optDouble(d2)});
            break;
        case TPrevMonth: {
            // operator[] creates the empty entry on the person's first stored-month row.
            QString& newest = prevMonthKey[it.key()];
            if (s.toString() > newest) {
                newest = s.toString();
                in.prevMonth = PrevMonthPay{intOf(i1), intOf(i2), doubleOf(d1), doubleOf(d2), doubleOf(d3)};
            }
            break;
        }
        case TMaichDok:
            // The first document of the kinds counts.
            if (!r.maichDokFound) {
                r.maichDokFound = true;
                in.maichDokVid = intOf(i1);
            }
            break;
        case TExclOtp:
        case TExclVed:
            // Both tags hold one grouped row per person, so this adds the two sums.
            r.excludedDays += intOf(i1);
            break;
        default:
            break;
        }
    }
    rowsQ.finish();

    // The computed fields, the month and what every person shares.
    personnel::ComputeEnv env;
    env.company = md.company;
    env.normvr = md.normvr;
    env.reference.reportingMonth = options.reportingMonth;
    env.reference.monthStart = monthStart(month.ggggmm);
    env.reference.today = options.today;
    out->clear();
    out->reserve(persons.size());
    for (auto it = persons.begin(); it != persons.end(); ++it) {
        PersonRow& r = *it;
        PassInput& in = r.in;
        env.rabvrChas = r.rabvrChas;
        env.reference.excludedDays = r.excludedDays;
        const personnel::ComputedFields c = personnel::computePersonFields(r.computeRow, env);
        // A missing monthly norm in hours becomes 0.
        in.person.normaVrChasa = c.normaVrChasa.value_or(0);
        in.person.klas = c.klas;
        in.person.katPersPrag = c.katPersPrag;
        // Each person gets its own copy of the month data and code tables.
        in.month = md.month;
        in.nostenTrudLv = md.nostenTrudLv;
        in.fTzpb = md.fTzpb;
        in.rates = md.rates;
        in.normiNoi = md.normiNoi;
        in.neoblMin = md.neoblMin;
        in.danykMes = md.danykMes;
        in.nachIme = md.nachIme;
        in.udrIme = md.udrIme;
        in.izvTrudVid = md.izvTrudVid;
        // Must follow the assignment of in.month, because passSalary reads in.month.normVrChasa;
        // when monthSalary gives no value, the salary is 0.
        in.salary = passSalary(in).value_or(0.0);
        // The input is moved out, so r.in is left empty; persons is discarded when the function
        // returns.
        out->insert(it.key(), std::move(in));
    }
    return true;
}

// Only stores the arguments; nothing is read or prepared until the first load.
PassLoader::PassLoader(QSqlDatabase db, int firm, const WorkingMonth& month, const QDate& kymdata,
                       const PassLoadOptions& options)
    : d_(std::make_unique<Impl>(db)) {
    d_->firm = firm;
    d_->month = month;
    d_->kymdata = kymdata;
    d_->options = options;
}

PassLoader::~PassLoader() = default;

// After this call the next load reads the month data again and prepares all three statements
// again.
void PassLoader::refresh() {
    d_->monthData.reset();
    // A prepared select keeps the transaction it was prepared in: prepared anew, the statements
    // read the database as it stands.
    for (QSqlQuery* q : {&d_->personQ, &d_->f76Q, &d_->rowsQ})
        *q = QSqlQuery(d_->db);
    d_->prepared = false;
}

int PassLoader::statements() const {
    return d_->statements;
}

// Returns false with *error cleared when the person is not found; a false result with an empty
// error therefore means the person does not exist.
bool PassLoader::load(int shifyr, PassInput* out, QString* error) {
    if (error)
        error->clear();
    QHash<int, PassInput> one;
    if (!d_->loadRange(shifyr, shifyr, {shifyr}, &one, error))
        return false;
    const auto it = one.find(shifyr);
    if (it == one.end())
        return false;
    *out = std::move(*it);
    return true;
}

// Duplicates in shifyrs collapse in the set; the range spans the smallest to the largest number,
// so one run of each statement serves the whole list.
bool PassLoader::loadMany(const QList<int>& shifyrs, QHash<int, PassInput>* out, QString* error) {
    if (error)
        error->clear();
    out->clear();
    if (shifyrs.isEmpty())
        return true;
    // minmax_element returns iterators, which are dereferenced in the call below.
    const auto [lo, hi] = std::minmax_element(shifyrs.cbegin(), shifyrs.cend());
    return d_->loadRange(*lo, *hi, QSet<int>(shifyrs.cbegin(), shifyrs.cend()), out, error);
}

namespace {

// Runs the statements of one load in one transaction of the connection (unless the caller has one
// open): each statement would otherwise start and commit a transaction of its own, and a commit
// costs a write of the transaction inventory.
template <typename F> bool inOneTransaction(QSqlDatabase db, F load) {
    // Commit is called whether load succeeded or failed; the result of load is returned unchanged.
    store::OwnTransaction tx(db);
    const bool ok = load();
    tx.commit(nullptr);
    return ok;
}

} // namespace

// Reads only the person's pay fields and the month norm in hours, so the month data must already
// be in the input.
std::optional<double> passSalary(const PassInput& in) {
    return monthSalary(in.person.numIz4RabVr, in.person.zaplata, in.month.normVrChasa);
}

// These are the only tables addMonthlyInput accepts; the list is built once as a function-local
// static.
const QStringList& monthlyInputTables() {
    static const QStringList tables = {QStringLiteral("IZV_TRUD"),          QStringLiteral("NOSTTRUD_CHASA"),
                                       QStringLiteral("OFICPRAZNIK_CHASA"), QStringLiteral("GRAJD_DOG_SUMA"),
                                       QStringLiteral("FONDSOCRAZH"),       QStringLiteral("DOP_VYZN"),
                                       QStringLiteral("KOREKCII"),          QStringLiteral("DOP_UDR")};
    return tables;
}

// Exact, case-sensitive match against the names above.
bool isMonthlyInputTable(const QString& table) {
    return monthlyInputTables().contains(table);
}

// Non-empty only for three of the tables; for those, addMonthlyInput reports a duplicate-key
// failure as InputAdd::Duplicate with this text, and for the other tables such a failure stays an
// Error.
QString onePerMonthRefusal(const QString& table) {
    if (table == u"NOSTTRUD_CHASA" || table == u"OFICPRAZNIK_CHASA")
        return QStringLiteral("Вече същесвува запис за този месец. Моля сумирайте часовете !");
    if (table == u"GRAJD_DOG_SUMA")
        return QStringLiteral("Вече същесвува запис за този месец. Моля сумирайте сумите !");
    return {};
}

// A failure counts as a duplicate when the driver's native code equals the code tested here or the
// database text mentions UNIQUE in any letter case.
bool isDuplicateKey(const QSqlError& error) {
    return error.nativeErrorCode() == u"-803" ||
           error.databaseText().contains(u"UNIQUE", Qt::CaseInsensitive);
}

// Only IZV_TRUD is changed: CHASATRUD and MINTRUD become 0 when they are null or absent, since
// value() of a missing key is a null QVariant; the keys are inserted in upper case.
void applyInputDefaults(const QString& table, QVariantMap* values) {
    if (table != u"IZV_TRUD")
        return;
    for (const QString& c : {QStringLiteral("CHASATRUD"), QStringLiteral("MINTRUD")})
        if (values->value(c).isNull())
            values->insert(c, 0);
}

// Returns Added and sets *autonum on success, Duplicate for a rejected repeat in the tables named
// by onePerMonthRefusal, and Error in every other case, with the reason in *error when error is
// given.
InputAdd addMonthlyInput(QSqlDatabase db, const QString& table, int shifyr, const QString& ggggmm,
                         const QVariantMap& values, QString* error, int* autonum) {
    if (!isMonthlyInputTable(table)) {
        if (error)
            *error = QStringLiteral("Непозната таблица: ") + table;
        return InputAdd::Error;
    }
    // The table's record supplies the known column names used to reject unknown keys before any
    // SQL is built.
    const QSqlRecord rec = db.record(table);
    QVariantMap row = values;
    applyInputDefaults(table, &row);
    QStringList columns = {QStringLiteral("SHIFYR"), QStringLiteral("GGGGMM")};
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString c = it.key().toUpper();
        // Keys are compared in upper case. SHIFYR and GGGGMM come from the parameters and AUTONUM
        // from the database, so they are refused as values, and so is a key given twice in
        // different letter case.
        if (rec.indexOf(c) < 0 || columns.contains(c) || c == u"AUTONUM") {
            if (error)
                *error = QStringLiteral("Непозната колона на %1: %2").arg(table, it.key());
            return InputAdd::Error;
        }
        columns << c;
    }
    // The person and the month must exist, and every value fit its column.
    QString refusal = personnel::referenceRefusal(db, {.person = shifyr, .month = ggggmm});
    if (refusal.isEmpty())
        refusal = personnel::rowValuesRefusal(db, table, row);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return InputAdd::Error;
    }
    QSqlQuery q(db);
    // Column and placeholder lists are built from the same list, for example "insert into KOREKCII
    // (SHIFYR, GGGGMM, KOREKC_LV, NUM_KOREKC) values (:SHIFYR, :GGGGMM, :KOREKC_LV, :NUM_KOREKC)";
    // the map keys come in sorted order.
    if (!q.prepare(
            QStringLiteral("insert into %1 (%2) values (:%3) returning AUTONUM")
                .arg(table, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :"))))) {
        fail(q, error);
        return InputAdd::Error;
    }
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        q.bindValue(u':' + it.key().toUpper(), it.value());
    if (q.exec()) {
        if (autonum)
            *autonum = q.next() ? q.value(0).toInt() : 0;
        return InputAdd::Added;
    }
    refusal = onePerMonthRefusal(table);
    if (!refusal.isEmpty() && isDuplicateKey(q.lastError())) {
        if (error)
            *error = refusal;
        return InputAdd::Duplicate;
    }
    fail(q, error);
    return InputAdd::Error;
}

bool loadPassInput(QSqlDatabase db, int firm, const WorkingMonth& month, int shifyr, const QDate& kymdata,
                   PassInput* out, QString* error, const PassLoadOptions& options) {
    // Each call builds a fresh loader, so the month data is read again and the statements are
    // prepared again on every call.
    return inOneTransaction(db, [&] {
        PassLoader loader(db, firm, month, kymdata, options);
        return loader.load(shifyr, out, error);
    });
}

bool loadCompanyPassInputs(QSqlDatabase db, int firm, const WorkingMonth& month, const QDate& kymdata,
                           const QList<int>& shifyrs, QHash<int, PassInput>* out, QString* error,
                           const PassLoadOptions& options) {
    // All persons of the list are read by one loader in one transaction, so every statement runs
    // once for the whole list.
    return inOneTransaction(db, [&] {
        PassLoader loader(db, firm, month, kymdata, options);
        return loader.loadMany(shifyrs, out, error);
    });
}

} // namespace kolv::payroll
