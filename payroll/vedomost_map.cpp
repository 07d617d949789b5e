/*
 * Turns one person's computed month (the pass input and its result) into the records that are
 * stored for it. Those records are a column-to-value hash over every payroll column, detail rows
 * for the per-line tables, and the month's sick-pay base row. vedomostColumns names the hash's
 * columns. detailColumns and detailTableName give each detail kind's table and column order, and
 * mapPayroll pushes the values of a DetailRow in exactly that order, by position. mapPayroll first
 * sets every column to 0 or an empty text, then fills it from the person, the month, the running
 * sums, the accrual lines and the deduction lines. The sick-pay base row reads back the values
 * just set, so it is built last.
 */
#include "payroll/vedomost_map.h"
#include "payroll/rule_util.h"

#include "core/money.h"

#include <cmath>
#include <initializer_list>
#include <map>

namespace kolv::payroll {

namespace {

// An empty optional becomes a NULL QVariant, so the stored column is NULL instead of 0.
QVariant opt(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant opt(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}
// Quantities are stored as whole numbers, halves rounded away from zero. An empty quantity stays
// NULL.
QVariant optWhole(const std::optional<double>& v) {
    return v ? QVariant(wholeNumber(*v)) : QVariant();
}

// An empty value counts as 0.0. Any other value is rounded by roundMoney.
double money(const std::optional<double>& v) {
    return v ? roundMoney(*v) : 0.0;
}

// Accrual-line codes (NUM_NACH) the mapping reads.
namespace nach {
constexpr int BasicWork = 1;           // OSN_TRUD, OTRAB_CHASA
constexpr int Seniority = 2;           // PR_VR_ST, PR_VR_PROC
constexpr int NightWork = 3;           // NOST_TR_ST, NOST_TR_CHASA
constexpr int NightWorkRaised = 4;     // NOST_TR_ST_UV, NOST_TR_CHASA_UV
constexpr int HolidayWork = 5;         // RAB_PRAZNIK_ST, RAB_PRAZNIK_CHASA
constexpr int Overtime = 6;            // VEDN_IZV_TR
constexpr int MaternityPaid = 7;       // MAICH_PL_ST, MAICH_PL_DNI
constexpr int MaternityUnpaid = 8;     // MAICH_NPL_DNI
constexpr int LeavePaid = 9;           // VEDN_OTP
constexpr int LeaveUnpaid = 10;        // VEDN_OTP
constexpr int SickEmployer = 11;       // VEDN_BOLN, paid by the employer
constexpr int SickInstitute = 12;      // VEDN_BOLN, paid by the institute
constexpr int Compensation = 13;       // VEDN_OBEZST
constexpr int SocialFund = 14;         // VEDN_DOBAVKI_FSR
constexpr int Addition = 15;           // VEDN_DOBAVKI
constexpr int Correction = 16;         // VEDN_KOREKCII
constexpr int Absence = 17;            // SAMOOTL_DNI
constexpr int SickEmployer2 = 18;      // VEDN_BOLN, paid by the employer
constexpr int SickInstitute2 = 19;     // VEDN_BOLN, paid by the institute
constexpr int MaternityInstitute = 20; // maternity paid by the institute: days only
constexpr int SickInstitute3 = 21;     // VEDN_BOLN, paid by the institute
} // namespace nach

// Deduction-line codes (NUM_UDR) with a column of their own; the rest are fund pairs (kFunds).
namespace udr {
constexpr int UnpaidLeaveHealth = 13; // health contribution over unpaid leave: F_ZOV_NEPLOTP*
constexpr int IncomeTax = 14;         // DANYK_FL
constexpr int Other = 15;             // VEDU_DOPUDR
} // namespace udr

// Payer of a sick-pay row (VEDN_BOLN.NUM_PLATEC).
constexpr int kPayerInstitute = 1;
// Written to NUM_PLATEC of a sick-pay detail row. The base row later reads it back to split sick
// days between the institute and the employer.
constexpr int kPayerEmployer = 2;

// Kinds of unpaid leave (NVID_OTP, also the sub-kind of deduction 13) whose health contribution
// goes to F_ZOV_NEPLOTP*, and those that go to F_ZOV_NEPLOTP_RAB*.
constexpr std::initializer_list<int> kUnpaidLeaveKinds = {2, 3, 5, 7, 12, 14};
constexpr std::initializer_list<int> kUnpaidLeaveEmployerKinds = {15, 16};
// Compensation sub-kinds counted in days of a leave year (the rest in salaries).
constexpr std::initializer_list<int> kCompensationDayKinds = {1, 2};
// VID_OSIGUREN_12 of a person whose sick-pay base is the insured income.
constexpr int kInsuredOnIncome = 12;

// Deduction-line codes and the fund column pair each fills.
struct FundColumns {
    // l receives the person's share (udrStLice) and r receives the employer's share
    // (udrStRabotod).
    int numUdr;
    const char* l;
    const char* r;
};
// A deduction code with no entry here is still summed in mapPayroll but reaches no column. Each
// entry writes its own two columns, so the order of the table does not change the result.
constexpr FundColumns kFunds[] = {
    {1, "F_PENSL", "F_PENSR"},
    {19, "F_PENSL_222_1", "F_PENSR_222_1"},
    {18, "F_PENS_UCHITELL", "F_PENS_UCHITELR"},
    {2, "F_OZML", "F_OZMR"},
    {3, "F_BEZRL", "F_BEZRR"},
    {4, "F_ZOVL", "F_ZOVR"},
    {5, "F_DZPO_UPFL", "F_DZPO_UPFR"},
    {6, "F_DZPO_PPFL", "F_DZPO_PPFR"},
    {7, "F_TZPBL", "F_TZPBR"},
    {8, "F_GVRSL", "F_GVRSR"},
    {9, "F_PENS_SRL", "F_PENS_SRR"},
    {10, "F_DZPO_UPF_SRL", "F_DZPO_UPF_SRR"},
    {11, "F_ZOV_SRL", "F_ZOV_SRR"},
    {12, "F_DOOL", "F_DOOR"},
};

// These columns start as an empty text; every other column starts as the integer 0.
const QStringList kStringColumns = {QStringLiteral("GGGGMM"), QStringLiteral("EGN"), QStringLiteral("IME"),
                                    QStringLiteral("PREZ"), QStringLiteral("FAM")};

} // namespace

// Built once on first use by splitting on spaces. mapPayroll creates every name listed here, so
// the stored row never lacks a parameter.
const QStringList& vedomostColumns() {
    static const QStringList cols =
        QStringLiteral("NUMFIRMA GGGGMM SHIFYR EGN IME PREZ FAM NUM_CEH NUM_ZVENO NUM_SMIANA NUM_DLYGNOST "
                       "NUM_STATNO NUM_STATNO_GR NUM_SCHET NUM_SCHET_GR NUM_KAT_PERS KAT_PENS MIN_OSIG_PRAG "
                       "ZAPLATA NUM_RABVR PENSIONER_DANE INVALID_DA_NE VID_OSIGUREN_12 OSIGDOH_DR_RAB "
                       "PR60_SL59 OTRAB_DNI NORMAVR_CHASA NORMAVR_DNI OSN_TRUD OTRAB_CHASA PR_VR_ST "
                       "PR_VR_PROC NOST_TR_ST NOST_TR_CHASA NOST_TR_ST_UV NOST_TR_CHASA_UV RAB_PRAZNIK_ST "
                       "RAB_PRAZNIK_CHASA MAICH_PL_ST MAICH_PL_DNI MAICH_NPL_DNI SAMOOTL_DNI SUM_FRZ "
                       "SUM_DRN_RAB SUM_DOO SUM_BOLN_MAICH SUM_FSR SUMOBEZST_OBL SUM_NACH OSIG_DOHOD "
                       "DAN_OSNOVA SRDNBRUT_BOLN_D1 F_PENSL F_PENSR F_PENSL_222_1 F_PENSR_222_1 "
                       "F_PENS_UCHITELL F_PENS_UCHITELR F_OZML F_OZMR F_BEZRL F_BEZRR F_ZOVL F_ZOVR "
                       "F_DZPO_UPFL F_DZPO_UPFR F_DZPO_PPFL F_DZPO_PPFR F_TZPBL F_TZPBR F_GVRSL F_GVRSR "
                       "F_PENS_SRL F_PENS_SRR F_DZPO_UPF_SRL F_DZPO_UPF_SRR F_ZOV_SRL F_ZOV_SRR F_DOOL "
                       "F_DOOR F_ZOV_NEPLOTPL F_ZOV_NEPLOTPR F_ZOV_NEPLOTP_RABL F_ZOV_NEPLOTP_RABR "
                       "DANYK_FL UDR_LICE UDR_RABOTOD SUMA_ZAPOL")
            .split(u' ');
    return cols;
}

// Positions must match what mapPayroll pushes. For Boln, index 2 is NUM_PLATEC and index 3 is
// DNI_BOLN; for Otp, index 1 is NVID_OTP and index 2 is DNI_OTP. The sick-pay base loop reads
// exactly those indexes. ObezstDays puts GOD_OTP before SUMA_OTP, as its push does.
QStringList detailColumns(DetailTable t) {
    switch (t) {
    case DetailTable::IzvTr:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NVID_IZV_TRUD"), QStringLiteral("IZV_TR_CHASA"),
                QStringLiteral("IZV_TR_ST")};
    case DetailTable::Otp:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NVID_OTP"), QStringLiteral("DNI_OTP"),
                QStringLiteral("SUMA_OTP"), QStringLiteral("GOD_OTP")};
    case DetailTable::Boln:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("VID_BOLN"), QStringLiteral("NUM_PLATEC"),
                QStringLiteral("DNI_BOLN"), QStringLiteral("SUMA_BOLN")};
    case DetailTable::ObezstDays:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("VID_OBEZST"), QStringLiteral("DNI_OTP"),
                QStringLiteral("GOD_OTP"), QStringLiteral("SUMA_OTP")};
    case DetailTable::ObezstSalaries:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("VID_OBEZST"), QStringLiteral("BROI_ZAPL"),
                QStringLiteral("SUMA_ZAPL")};
    case DetailTable::DobavkiFsr:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NUM_FONDSOCRAZH"), QStringLiteral("SUMA_FSR")};
    case DetailTable::Dobavki:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NUM_DOBAVKA"), QStringLiteral("SUMA_DOBAVKA")};
    case DetailTable::Korekcii:
        return {QStringLiteral("NUM_NACH"), QStringLiteral("NUM_KOREKC"), QStringLiteral("SUMA_KOREKC")};
    case DetailTable::DopUdr:
        return {QStringLiteral("NUM_UDR"), QStringLiteral("NUM_DOP_UDR"), QStringLiteral("SUMA_DOPUDR")};
    }
    return {};
}

QString detailTableName(DetailTable t) {
    switch (t) {
    case DetailTable::IzvTr:
        return QStringLiteral("VEDN_IZV_TR");
    case DetailTable::Otp:
        return QStringLiteral("VEDN_OTP");
    case DetailTable::Boln:
        return QStringLiteral("VEDN_BOLN");
    case DetailTable::ObezstDays:
    // Both compensation kinds go to the same table, with different column sets.
    case DetailTable::ObezstSalaries:
        return QStringLiteral("VEDN_OBEZST");
    case DetailTable::DobavkiFsr:
        return QStringLiteral("VEDN_DOBAVKI_FSR");
    case DetailTable::Dobavki:
        return QStringLiteral("VEDN_DOBAVKI");
    case DetailTable::Korekcii:
        return QStringLiteral("VEDN_KOREKCII");
    case DetailTable::DopUdr:
        return QStringLiteral("VEDU_DOPUDR");
    }
    return {};
}

// Returns 0 when the first two digits of the EGN are 20 to 59, and 1 otherwise, including for an
// EGN that is too short or not numeric. For example, "45…" gives 0 and "75…" gives 1.
int pr60Sl59(const QString& egn) {
    bool ok = false;
    const int yy = egn.left(2).toInt(&ok);
    return egn.size() >= 2 && ok && yy >= 20 && yy <= 59 ? 0 : 1;
}

PersonPayroll mapPayroll(const VedomostPerson& person, const PassInput& in, const PassResult& r) {
    PersonPayroll out;
    out.shifyr = in.person.shifyr;
    out.ggggmm = in.month.ggggmm;
    // All set() calls below write straight into the returned row.
    QVariantHash& v = out.row;
    // Every parameter starts at 0 (texts empty), then is filled.
    for (const QString& c : vedomostColumns())
        v.insert(c, kStringColumns.contains(c) ? QVariant(QString()) : QVariant(0));
    // Each call overwrites the column's earlier value, including the initial 0 or empty text.
    auto set = [&v](const char* col, const QVariant& value) { v.insert(QLatin1String(col), value); };
    const PassPerson& p = in.person;
    set("NUMFIRMA", person.numFirma);
    set("GGGGMM", in.month.ggggmm);
    set("SHIFYR", p.shifyr);
    set("EGN", p.egn);
    set("IME", person.ime);
    set("PREZ", person.prez);
    set("FAM", person.fam);
    set("PR60_SL59", pr60Sl59(p.egn));
    set("NUM_CEH", person.numCeh);
    set("NUM_ZVENO", person.numZveno);
    set("NUM_SMIANA", person.numSmiana);
    set("NUM_DLYGNOST", person.numDlygnost);
    set("NUM_STATNO", person.numStatno);
    set("NUM_STATNO_GR", person.numStatnoGr);
    set("NUM_SCHET", person.numSchet);
    set("NUM_SCHET_GR", person.numSchetGr);
    set("NUM_KAT_PERS", p.numKatPers);
    set("KAT_PENS", p.katPens);
    set("ZAPLATA", p.zaplata);
    set("MIN_OSIG_PRAG", p.katPersPrag.value_or(0));
    set("OTRAB_DNI", wholeNumber(in.f76.otrDni.value_or(0.0)));
    set("NORMAVR_CHASA", p.normaVrChasa);
    set("NORMAVR_DNI", in.month.normVr);
    const RunningSums& s = r.sums;
    set("SUM_DOO", money(s.sumDoo));
    set("SUM_BOLN_MAICH", money(s.sumBolnMaich));
    set("VID_OSIGUREN_12", p.kodOsiguren);
    set("NUM_RABVR", person.numRabvr);
    set("PENSIONER_DANE", p.pensionerDane);
    set("INVALID_DA_NE", p.invalidDaNe);
    set("OSIGDOH_DR_RAB", p.osigDohDrRab);
    set("SUM_FRZ", money(s.sumFrz));
    set("SUM_DRN_RAB", money(s.sumDrRabotod));
    set("SUM_FSR", money(s.sumFsr));
    set("SUMOBEZST_OBL", money(s.sumObezstObl));
    set("SUM_NACH", money(r.sumNach()));
    set("OSIG_DOHOD", money(s.sumOsigDohod));
    set("DAN_OSNOVA", money(s.sumDanOsn));

    // Lines 1-5, 7/20, 8 and 17: the amount and the quantity of the line (the first of its code).
    bool sickLine = false;
    bool line7 = false;
    for (const AccrualLine& a : r.accruals) {
        const double amount = money(a.nachSt);
        // The quantity is rounded to a whole number for the count columns. PR_VR_PROC below keeps
        // the unrounded percentage.
        const int qty = wholeNumber(a.nachKolich.value_or(0.0));
        switch (a.numNach) {
        case nach::BasicWork:
            set("OSN_TRUD", amount);
            set("OTRAB_CHASA", qty);
            break;
        case nach::Seniority:
            set("PR_VR_ST", amount);
            set("PR_VR_PROC", a.nachKolich.value_or(0.0));
            break;
        case nach::NightWork:
            set("NOST_TR_ST", amount);
            set("NOST_TR_CHASA", qty);
            break;
        case nach::NightWorkRaised:
            set("NOST_TR_ST_UV", amount);
            set("NOST_TR_CHASA_UV", qty);
            break;
        case nach::HolidayWork:
            set("RAB_PRAZNIK_ST", amount);
            set("RAB_PRAZNIK_CHASA", qty);
            break;
        case nach::MaternityPaid:
            line7 = true;
            set("MAICH_PL_ST", amount);
            set("MAICH_PL_DNI", qty);
            break;
        case nach::MaternityInstitute:
            // Maternity paid by the institute: only its days are stored.
            if (!line7) {
                set("MAICH_PL_ST", 0.0);
                set("MAICH_PL_DNI", qty);
            }
            break;
        case nach::MaternityUnpaid:
            set("MAICH_NPL_DNI", qty);
            break;
        case nach::Absence:
            set("SAMOOTL_DNI", qty);
            break;
        case nach::SickEmployer:
        case nach::SickInstitute:
            // Only codes 11 and 12 mark a sick-pay line here. Codes 18, 19 and 21 alone leave
            // SRDNBRUT_BOLN_D1 at 0.
            sickLine = true;
            break;
        default:
            break;
        }
    }
    set("SRDNBRUT_BOLN_D1", sickLine ? money(r.srDnBrut) : 0.0);

    // Fund pairs, the two unpaid-leave pairs and the tax.
    std::map<int, std::pair<double, double>> funds;
    // These accumulate the raw shares. Rounding happens once on each sum, not on each line.
    double neplL = 0, neplR = 0, neplRabL = 0, neplRabR = 0, danyk = 0;
    for (const DeductionLine& d : r.deductions) {
        const double l = d.udrStLice.value_or(0.0);
        const double rr = d.udrStRabotod.value_or(0.0);
        // Deduction 13 is split by its sub-kind. Kinds 2, 3, 5, 7, 12 and 14 go to the NEPLOTP
        // pair, and kinds 15 and 16 go to the RAB pair. A line with no sub-kind, in a month with
        // at least one unpaid maternity day, adds only its employer share. Any other sub-kind is
        // dropped.
        if (d.numUdr == udr::UnpaidLeaveHealth) {
            const int k = d.numUdrPodTip.value_or(0);
            if (oneOf(k, kUnpaidLeaveKinds)) {
                neplL += l;
                neplR += rr;
            } else if (oneOf(k, kUnpaidLeaveEmployerKinds)) {
                neplRabL += l;
                neplRabR += rr;
            } else if (!d.numUdrPodTip && in.f76.maichNpl >= 1) {
                // The unpaid-maternity line: its employer share only.
                neplRabR += rr;
            }
        } else if (d.numUdr == udr::IncomeTax) {
            // Only the person's share of the tax is kept.
            danyk += l;
        } else {
            // Every other code accumulates per code, including 15, which has no fund pair and so
            // is only recorded as a detail row below.
            auto& f = funds[d.numUdr];
            f.first += l;
            f.second += rr;
        }
    }
    // Codes with no lines keep their initial 0 instead of being written as 0.00.
    for (const FundColumns& f : kFunds) {
        const auto it = funds.find(f.numUdr);
        if (it == funds.end())
            continue;
        set(f.l, roundMoney(it->second.first));
        set(f.r, roundMoney(it->second.second));
    }
    set("F_ZOV_NEPLOTPL", roundMoney(neplL));
    set("F_ZOV_NEPLOTPR", roundMoney(neplR));
    set("F_ZOV_NEPLOTP_RABL", roundMoney(neplRabL));
    set("F_ZOV_NEPLOTP_RABR", roundMoney(neplRabR));
    set("DANYK_FL", roundMoney(danyk));
    set("UDR_LICE", money(r.sumUdrLice()));
    set("UDR_RABOTOD", money(r.sumUdrRabotod()));
    // A zero net amount leaves SUMA_ZAPOL at its initial integer 0.
    const double net = money(s.sumaPoluch);
    if (net != 0)
        set("SUMA_ZAPOL", net);

    // Detail rows, in the order of the lines.
    for (const AccrualLine& a : r.accruals) {
        const QVariant num = a.numNach;
        const QVariant sub = opt(a.numNachPodTip);
        const QVariant amount = opt(a.nachSt);
        switch (a.numNach) {
        case nach::Overtime:
            out.details.push_back({DetailTable::IzvTr, {num, sub, optWhole(a.nachKolich), amount}});
            break;
        case nach::LeavePaid:
        case nach::LeaveUnpaid:
            out.details.push_back(
                {DetailTable::Otp, {num, sub, optWhole(a.nachKolich), amount, opt(a.godOtp)}});
            break;
        case nach::SickEmployer:
        case nach::SickInstitute:
        case nach::SickEmployer2:
        case nach::SickInstitute2:
        case nach::SickInstitute3: {
            // Codes 11 and 18 are paid by the employer; codes 12, 19 and 21 are paid by the
            // institute.
            const int platec = a.numNach == nach::SickEmployer || a.numNach == nach::SickEmployer2
                                   ? kPayerEmployer
                                   : kPayerInstitute;
            out.details.push_back({DetailTable::Boln, {num, sub, platec, optWhole(a.nachKolich), amount}});
            break;
        }
        case nach::Compensation:
            // Sub-kinds 1 and 2 are counted in days with a leave year. Every other sub-kind,
            // including a missing one, is counted in salaries.
            if (oneOf(a.numNachPodTip.value_or(0), kCompensationDayKinds))
                out.details.push_back(
                    {DetailTable::ObezstDays, {num, sub, optWhole(a.nachKolich), opt(a.godOtp), amount}});
            else
                out.details.push_back(
                    {DetailTable::ObezstSalaries, {num, sub, optWhole(a.nachKolich), amount}});
            break;
        case nach::SocialFund:
            out.details.push_back({DetailTable::DobavkiFsr, {num, sub, amount}});
            break;
        case nach::Addition:
            out.details.push_back({DetailTable::Dobavki, {num, sub, amount}});
            break;
        case nach::Correction:
            out.details.push_back({DetailTable::Korekcii, {num, sub, amount}});
            break;
        default:
            break;
        }
    }
    // Other deductions keep only the person's share and their sub-kind.
    for (const DeductionLine& d : r.deductions)
        if (d.numUdr == udr::Other)
            out.details.push_back({DetailTable::DopUdr, {d.numUdr, opt(d.numUdrPodTip), opt(d.udrStLice)}});

    // The month's sick-pay base row.
    BolnBazaRow& b = out.bolnBaza;
    // Built last, because it reads columns and detail rows that were filled above.
    b.rabDni = in.month.normVr;
    b.otrDni = v.value(QStringLiteral("OTRAB_DNI")).toInt();
    // Starts from paid plus unpaid maternity days. Institute-paid sick days are added to the same
    // count, and employer-paid days go to a separate count. For example, 5 maternity days, 3
    // institute days and 2 employer days give bolnDni 8 and bolnDniRabotod 2.
    b.bolnDni =
        v.value(QStringLiteral("MAICH_PL_DNI")).toInt() + v.value(QStringLiteral("MAICH_NPL_DNI")).toInt();
    for (const DetailRow& d : out.details) {
        if (d.table == DetailTable::Boln) {
            // Index 3 is DNI_BOLN and index 2 is NUM_PLATEC. A NULL day count reads as 0.
            const int days = d.values.at(3).toInt();
            if (d.values.at(2).toInt() == kPayerInstitute)
                b.bolnDni += days;
            else
                b.bolnDniRabotod += days;
        } else if (d.table == DetailTable::Otp &&
                   (oneOf(d.values.at(1).toInt(), kUnpaidLeaveKinds) ||
                    oneOf(d.values.at(1).toInt(), kUnpaidLeaveEmployerKinds))) {
            // Only unpaid-leave kinds from either list add to the unpaid days. Index 2 of an Otp
            // row is DNI_OTP.
            b.neplOtpDni += d.values.at(2).toInt();
        }
    }
    // A person insured on income (code 12) uses the insured income. Everyone else uses SUM_FRZ
    // plus SUM_DRN_RAB, rounded.
    b.btvFrz = p.kodOsiguren == kInsuredOnIncome
                   ? v.value(QStringLiteral("OSIG_DOHOD")).toDouble()
                   : roundMoney(v.value(QStringLiteral("SUM_FRZ")).toDouble() +
                                v.value(QStringLiteral("SUM_DRN_RAB")).toDouble());
    b.bolnLv = v.value(QStringLiteral("SUM_BOLN_MAICH")).toDouble();
    // A positive stored sumABolnNoi2007 replaces the sick and maternity sum as the sick-pay
    // amount.
    if (s.sumABolnNoi2007 && *s.sumABolnNoi2007 > 0)
        b.bolnLv = roundMoney(*s.sumABolnNoi2007);
    // Values unpaid days at the whole minimum wage spread over the month's working days. For
    // example, 4 days at 933 over 21 days gives 3732 / 21 = 177.714…, which is then rounded by
    // roundMoney. The guard avoids dividing by zero and skips months with no unpaid days.
    if (b.neplOtpDni > 0 && b.rabDni > 0)
        b.neplOtpLv = roundMoney(b.neplOtpDni * wholeNumber(in.normiNoi.minZapl) / double(b.rabDni));
    // The month's income tax as stored in DANYK_FL.
    b.dod = v.value(QStringLiteral("DANYK_FL")).toDouble();
    return out;
}

} // namespace kolv::payroll
