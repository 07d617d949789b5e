// The Declaration 1 records from payroll view rows: field 24 by kind, the insured periods and
// their combinations, the rates by category and birth group, pensioners, the final corrections
// and the Declaration 6 sums; and the file "EMPL2000.txt" byte for byte.
#include "declarations/decl1.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace kolv::declarations;

namespace {

// A full month of a full-time employee of kind 1: April 2024 (30 days), a norm of 22 days.
Decl1ViewRow fullMonth() {
    // Every case starts from this row, so each expected value below is traced from these numbers
    // unless its setup changes them; for instance SUM_NETNO_93 of 1164.51 equals 1500 less 206.1
    // and 129.39.
    Decl1ViewRow v;
    v.ggggmm = QStringLiteral("202404");
    v.shifyr = 1;
    v.ime = QStringLiteral("Яна");
    v.prez = QStringLiteral("Петрова");
    v.fam = QStringLiteral("Илиева");
    v.egn = QStringLiteral("8001011234");
    v.postkod8 = 4000;
    v.oblast9 = QStringLiteral("Пловдив");
    v.gradSelo10 = QStringLiteral("Пловдив");
    v.adres11 = QStringLiteral("ул. Лилия 5");
    v.vidOsiguren12 = 1;
    // Worked days equal the norm here, and the cases treat that as the full month: lowering
    // otrabDni to 7 is the only change that turns field 24 from 02288 into 10788.
    v.normavrDni = 22;
    v.rabVremeChasa = 8;
    v.otrabDni = 22;
    v.otrabChasa = 176;
    v.katPens = 3;
    v.pr60Sl59 = 1;
    v.nkatpers = 4;
    v.osigDohod = 1500;
    v.danOsnova = 1200;
    v.sumFrz = 1500;
    v.sumOsigVnoska = 206.1;
    v.danykFl = 129.39;
    return v;
}

// The shared declaration input uses one period label for both ends. The company's 7, "4711" and
// 0.4 come back in the full month as NUM_ID_71, KOD_ID_72 and PROC_FTZPB_87.
Decl1Input input() {
    Decl1Input in;
    in.godmesOt = in.godmesDo = QStringLiteral("Април 2024");
    in.company = {QStringLiteral("121212121"), 7, QStringLiteral("4711"), 0.4};
    in.minPragSam = 220;
    in.maxPrag = 3400;
    // The expected rates are sums of these values. For example, PROC_FDOO_RAB_37 of the full month
    // is 8.98 + 2.1 + 0.6 = 11.68 and PROC_FDOO_LICE_38 is 6.58 + 1.4 + 0.4 = 8.38, so changing
    // one value here moves several expectations.
    in.rates.values = {
        {QStringLiteral("FPENSR_III59"), 8.98},       {QStringLiteral("FPENSL_III59"), 6.58},
        {QStringLiteral("FOZMR_III59"), 2.1},         {QStringLiteral("FOZML_III59"), 1.4},
        {QStringLiteral("FBEZRR_III59"), 0.6},        {QStringLiteral("FBEZRL_III59"), 0.4},
        {QStringLiteral("FPENSR_II59"), 11.98},       {QStringLiteral("FPENSR_III60"), 10.9},
        {QStringLiteral("FOZMR_III60"), 2.1},         {QStringLiteral("FBEZRR_III60"), 0.6},
        {QStringLiteral("FDZPOUPFR_III59"), 2.8},     {QStringLiteral("FDZPOUPFL_III59"), 2.2},
        {QStringLiteral("FZOVR_III59"), 4.8},         {QStringLiteral("FZOVL_III59"), 3.2},
        {QStringLiteral("FZOVDOOR_III59"), 8},        {QStringLiteral("FZOVNEPLOTPRABR_III59"), 8},
        {QStringLiteral("FPENSUCHITELR_III60"), 4.3}, {QStringLiteral("FGVRSR_III59"), 0.1},
        {QStringLiteral("FPENSSOCR_III59"), 5.5},     {QStringLiteral("FPENSSOCL_III59"), 4.5},
    };
    return in;
}

using Setup = std::function<void(Decl1ViewRow&, Decl1Input&)>;
using Expect = QList<QPair<QString, QVariant>>;
// A table-driven case has a name that becomes the data-row tag, a change applied to the default
// row and input, and expected values by column name. Only the listed columns are checked.
struct Case {
    const char* name;
    Setup setup;
    Expect expect;
};

// An invalid QVariant in an expectation means the column must be null, which is not the same as an
// expected 0.0 or empty string.
const QVariant null;

// The list is built once on first use and returned by reference, so assembly_data and assembly see
// the same list and can address a case by its index.
const QList<Case>& cases() {
    static const QList<Case> list = {
        {"full month 02288",
         [](Decl1ViewRow&, Decl1Input&) {},
         {{"DNI_OSIG_STAG_24", "02288"},
          {"DNI_OSIG_VNOS_25", 22},
          {"MM_1", 4},
          {"GG_2", "2024"},
          {"FAM_6", "ИЛИЕВА"},
          {"INICIALI_7", "ЯП"},
          {"KOD_PROD_OSIG_13", 0},
          {"DEN_PREK_OSIG1_15", 0},
          {"NUM_ID_71", 7},
          {"KOD_ID_72", "4711"},
          {"KOD_KAT_PERS_73", 4},
          {"OTRAB_CHCHASA_83", 176},
          {"SUM_OSIG_DOHOD_36", 1500.0},
          {"SUM_OBL_DOHOD_90", 1200.0},
          {"SUM_NETNO_93", 1164.51},
          {"DANYK_FL_95", 129.39},
          {"PROC_FTZPB_87", 0.4},
          {"FLAG_IZTOCHNIK_97", "900000017"}}},
        {"four daily hours 02284",
         [](Decl1ViewRow& v, Decl1Input&) { v.rabVremeChasa = 4; },
         {{"DNI_OSIG_STAG_24", "02284"}}},
        {"ten daily hours count as 8",
         [](Decl1ViewRow& v, Decl1Input&) { v.rabVremeChasa = 10; },
         {{"DNI_OSIG_STAG_24", "02288"}}},
        {"7 of 22 days 10788",
         [](Decl1ViewRow& v, Decl1Input&) { v.otrabDni = 7; },
         {{"DNI_OSIG_STAG_24", "10788"}}},
        {"insured days of every kind count",
         [](Decl1ViewRow& v, Decl1Input&) {
             // These days add up to the norm of 22 while otrabDni alone is 10, and field 24 still
             // reads 02288. DNI_NPLOTP_STAG_28 is 2 from the two otpnpl fields, and DNI_MAICH_27
             // is 3 from paid plus unpaid maternity.
             v.otrabDni = 10;
             v.otpplDni = 3;
             v.otpnplDnil2 = 1;
             v.otpnplDnir15 = 1;
             v.maichPlDni = 2;
             v.maichNplDni = 1;
             v.bolnDnidoo = 2;
             v.bolnDnir = 2;
         },
         {{"DNI_OSIG_STAG_24", "02288"}, {"DNI_NPLOTP_STAG_28", 2}, {"DNI_MAICH_27", 3}}},
        {"kind 9 full month 02100",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Kind 9 with a 21-day norm gives 02100 and no worked hours in column 83, even though
             // otrabChasa stays 176.
             v.vidOsiguren12 = 9;
             v.normavrDni = 21;
             v.otrabDni = 21;
         },
         {{"DNI_OSIG_STAG_24", "02100"}, {"OTRAB_CHCHASA_83", 0}}},
        {"kind 16 20000",
         [](Decl1ViewRow& v, Decl1Input&) { v.vidOsiguren12 = 16; },
         {{"DNI_OSIG_STAG_24", "20000"}}},
        {"kind 85 empty, no social expenses",
         [](Decl1ViewRow& v, Decl1Input&) {
             // For kind 85, field 24 is empty and both the social-expense sum and the pension rate
             // are 0.0, despite sumFsr of 100.
             v.vidOsiguren12 = 85;
             v.sumFsr = 100;
         },
         {{"DNI_OSIG_STAG_24", ""}, {"SUM_SOC_RAZH_33", 0.0}, {"PROC_FPENS_RAB_34", 0.0}}},
        {"kind 27 compensation months",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Kind 27 reports the obst2221 values: 3 becomes DNI_OSIG_VNOS_25, 900 becomes the
             // insured income and field 24 reads 00388. The absence on day 10 still sets the first
             // stop to 9, while the next resumption stays 0.
             v.vidOsiguren12 = 27;
             v.obst2221Zapl = 3;
             v.obst2221St = 900;
             v.samootlDni = 1;
             v.absenceDays = {10, 0, 0, 0};
         },
         {{"DNI_OSIG_STAG_24", "00388"},
          {"DNI_OSIG_VNOS_25", 3},
          {"DEN_PREK_OSIG1_15", 9},
          {"DEN_VYZN_OSIG2_16", 0},
          {"SUM_OSIG_DOHOD_36", 900.0},
          {"PROC_FDOO_RAB_37", 8.98},
          {"PROC_FDOO_LICE_38", 6.58},
          {"SUM_NETNO_93", 0.0},
          {"PROC_FTZPB_87", 0.0}}},
        {"kind 12 self-insured",
         [](Decl1ViewRow& v, Decl1Input&) {
             // The person's rate of 19.06 is 8.98 + 6.58 + 2.1 + 1.4, with nothing on the
             // employer's side. The next case leaves F_OZML unset and expects 15.56 = 8.98 + 6.58.
             // Outside its own selection DEKL6DOO stays 0.0.
             v.vidOsiguren12 = 12;
             v.funds[F_OZML] = 21;
             v.funds[F_PENSL] = 100;
         },
         {{"DNI_OSIG_STAG_24", "02200"},
          {"PROC_FDOO_RAB_37", 0.0},
          {"PROC_FDOO_LICE_38", 19.06},
          {"PROC_UPF_RAB_45", 0.0},
          {"PROC_UPF_LICE_46", 5.0},
          {"PROC_ZOV_RAB_52", 0.0},
          {"PROC_ZOV_LICE_53", 8.0},
          {"SUM_NETNO_93", 1500.0},
          {"PROC_FTZPB_87", 0.0},
          {"NUM_ID_71", 0},
          {"DEKL6DOO", 0.0},
          {"DEKL6DANYKFL", 0.0}}},
        {"kind 12 in its own selection declares its sums",
         [](Decl1ViewRow& v, Decl1Input& in) {
             // Under Decl1Selection::SelfInsured, the F_PENSL of 100 is declared as DEKL6DOO, and
             // the net sum becomes 0.0 instead of the 1500 of the previous case.
             v.vidOsiguren12 = 12;
             v.funds[F_PENSL] = 100;
             in.selection = Decl1Selection::SelfInsured;
         },
         {{"DEKL6DOO", 100.0}, {"PROC_FDOO_LICE_38", 15.56}, {"SUM_NETNO_93", 0.0}}},
        {"kind 14 civil contract",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Kind 14 declares its pension funds apart: DEKL6DOO_14 is 10.1 + 20.2 = 30.3,
             // F_PENSL_222_1 is not added, and DEKL6DOO stays null.
             v.vidOsiguren12 = 14;
             v.funds[F_PENSL] = 10.1;
             v.funds[F_PENSR] = 20.2;
             v.funds[F_PENSL_222_1] = 5;
         },
         {{"PROC_FDOO_RAB_37", 8.98},
          {"PROC_FDOO_LICE_38", 6.58},
          {"SUM_NETNO_93", 0.0},
          {"DEKL6DOO_14", 30.3},
          {"DEKL6DOO", null},
          {"DEKL6DANYKFL", 0.0}}},
        {"kind 8 teachers' fund",
         [](Decl1ViewRow& v, Decl1Input&) { v.vidOsiguren12 = 8; },
         {{"PROC_FUCHIT_RAB_39", 4.3}, {"NUM_ID_71", 7}}},
        {"absence on day 10",
         [](Decl1ViewRow& v, Decl1Input&) {
             // The absent day splits the month: work stops on day 9 and resumes on day 11. The
             // first start field is 0 because no start date falls in the month.
             v.samootlDni = 1;
             v.absenceDays = {10, 0, 0, 0};
         },
         {{"DEN_VYZN_OSIG1_14", 0},
          {"DEN_PREK_OSIG1_15", 9},
          {"DEN_VYZN_OSIG2_16", 11},
          {"DEN_PREK_OSIG2_17", 0}}},
        {"absence on day 1",
         [](Decl1ViewRow& v, Decl1Input&) {
             // An absence on day 1 leaves no day before it, so the stop is 0 and work resumes on
             // day 2.
             v.samootlDni = 1;
             v.absenceDays = {1, 0, 0, 0};
         },
         {{"DEN_PREK_OSIG1_15", 0}, {"DEN_VYZN_OSIG2_16", 2}}},
        {"absence on the last day",
         [](Decl1ViewRow& v, Decl1Input&) {
             // On the last day, 30 April, work stops on day 29 and there is no day left to resume
             // on, so the resumption is 0.
             v.samootlDni = 1;
             v.absenceDays = {30, 0, 0, 0};
         },
         {{"DEN_PREK_OSIG1_15", 29}, {"DEN_VYZN_OSIG2_16", 0}}},
        {"two absences one after the other",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Adjacent days 5 and 6 form one break: the stop is 4, the resumption is 7, and there
             // is no second stop.
             v.samootlDni = 2;
             v.absenceDays = {5, 6, 0, 0};
         },
         {{"DEN_PREK_OSIG1_15", 4}, {"DEN_VYZN_OSIG2_16", 7}, {"DEN_PREK_OSIG2_17", 0}}},
        {"two absences apart",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Days 5 and 12 give two breaks, each with its own stop and resumption: 4/6 and
             // 11/13.
             v.samootlDni = 2;
             v.absenceDays = {5, 12, 0, 0};
         },
         {{"DEN_PREK_OSIG1_15", 4},
          {"DEN_VYZN_OSIG2_16", 6},
          {"DEN_PREK_OSIG2_17", 11},
          {"DEN_VYZN_OSIG3_18", 13}}},
        {"three absences, the first two together",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Days 3 and 4 merge into one break (2/5), and day 9 gives the second (8/10). The
             // expectation for day 20 leaves DEN_PREK_OSIG3_19 at 0.
             v.samootlDni = 4;
             v.absenceDays = {3, 4, 9, 20};
         },
         {{"DEN_PREK_OSIG1_15", 2},
          {"DEN_VYZN_OSIG2_16", 5},
          {"DEN_PREK_OSIG2_17", 8},
          {"DEN_VYZN_OSIG3_18", 10},
          {"DEN_PREK_OSIG3_19", 0}}},
        {"three absences apart",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Three separate days fill three pairs, 2/4, 8/10 and 14/16, reaching
             // DEN_VYZN_OSIG4_20.
             v.samootlDni = 3;
             v.absenceDays = {3, 9, 15, 0};
         },
         {{"DEN_PREK_OSIG1_15", 2},
          {"DEN_VYZN_OSIG2_16", 4},
          {"DEN_PREK_OSIG2_17", 8},
          {"DEN_VYZN_OSIG3_18", 10},
          {"DEN_PREK_OSIG3_19", 14},
          {"DEN_VYZN_OSIG4_20", 16}}},
        {"more than ten absences give no break",
         [](Decl1ViewRow& v, Decl1Input&) {
             // With samootlDni above ten, no stop or resumption is written, even though
             // absenceDays holds four days.
             v.samootlDni = 11;
             v.absenceDays = {3, 4, 5, 6};
         },
         {{"DEN_PREK_OSIG1_15", 0}, {"DEN_VYZN_OSIG2_16", 0}}},
        {"start on the 15th",
         [](Decl1ViewRow& v, Decl1Input&) { v.dogDateskl14 = QDate(2024, 4, 15); },
         {{"KOD_PROD_OSIG_13", 1},
          {"DEN_VYZN_OSIG1_14", 15},
          {"DEN_PREK_OSIG1_15", 0},
          {"KOD_PROD_OSIG_48", 1},
          {"DEN_VYZN_OSIG1_49", 15}}},
        {"start in an earlier month",
         [](Decl1ViewRow& v, Decl1Input&) { v.dogDateskl14 = QDate(2020, 4, 15); },
         {{"KOD_PROD_OSIG_13", 0}, {"DEN_VYZN_OSIG1_14", 0}}},
        {"termination on the 20th",
         [](Decl1ViewRow& v, Decl1Input&) { v.uvoDate15 = QDate(2024, 4, 20); },
         {{"DEN_PREK_OSIG1_15", 19}, {"DEN_PREK_OSIG1_50", 19}, {"DEN_VYZN_OSIG2_16", 0}}},
        {"absence with a termination",
         [](Decl1ViewRow& v, Decl1Input&) {
             // The termination on the 20th takes the first stop (19). The absence on day 10 moves
             // to the second and third fields, 9/11.
             v.uvoDate15 = QDate(2024, 4, 20);
             v.samootlDni = 1;
             v.absenceDays = {10, 0, 0, 0};
         },
         {{"DEN_VYZN_OSIG1_14", 0},
          {"DEN_PREK_OSIG1_15", 19},
          {"DEN_VYZN_OSIG2_16", 0},
          {"DEN_PREK_OSIG2_17", 9},
          {"DEN_VYZN_OSIG3_18", 11}}},
        {"unpaid leave alone",
         [](Decl1ViewRow& v, Decl1Input&) {
             // The leave from 10 to 14 April gives a first stop of 10 and a resumption on 15.
             // SUM_ZOV_56 is 25.0 for these 5 days, against 110.0 for the 22 days of the all-month
             // case below.
             v.otpnplDnil3 = 5;
             v.otrabDni = 17;
             v.unpaidLeave = {{QDate(2024, 4, 10), QDate(2024, 4, 14)}};
         },
         {{"DEN_PREK_OSIG1_15", 10},
          {"DEN_VYZN_OSIG2_16", 15},
          {"DNI_OSIG_STAG_24", "11788"},
          {"SUM_ZOV_56", 25.0},
          {"PROC_ZOV_RAB_57", 8.0}}},
        {"unpaid leave with an absence",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Here the leave is counted through otpnplDnir16 and follows an absence: the absence
             // takes 2/4 and the leave takes 9/15.
             v.samootlDni = 1;
             v.absenceDays = {3, 0, 0, 0};
             v.otpnplDnir16 = 5;
             v.unpaidLeave = {{QDate(2024, 4, 10), QDate(2024, 4, 14)}};
         },
         {{"DEN_PREK_OSIG1_15", 2},
          {"DEN_VYZN_OSIG2_16", 4},
          {"DEN_PREK_OSIG2_17", 9},
          {"DEN_VYZN_OSIG3_18", 15}}},
        {"two unpaid leaves after a start",
         [](Decl1ViewRow& v, Decl1Input&) {
             // A start on day 2 gives a first resumption of 2 and a first stop of 0. The leave of
             // 8–9 April gives 7/10, and the leave running to 30 April gives a stop on 24 with no
             // resumption.
             v.dogDateskl14 = QDate(2024, 4, 2);
             v.otpnplDnil3 = 4;
             v.unpaidLeave = {{QDate(2024, 4, 8), QDate(2024, 4, 9)},
                              {QDate(2024, 4, 25), QDate(2024, 4, 30)}};
         },
         {{"DEN_VYZN_OSIG1_14", 2},
          {"DEN_PREK_OSIG1_15", 0},
          {"DEN_VYZN_OSIG2_16", 0},
          {"DEN_PREK_OSIG2_17", 7},
          {"DEN_VYZN_OSIG3_18", 10},
          {"DEN_PREK_OSIG3_19", 24},
          {"DEN_VYZN_OSIG4_20", 0}}},
        {"six unpaid leaves give no break",
         [](Decl1ViewRow& v, Decl1Input&) {
             // The loop adds the single days 2, 6, 10, 14, 18 and 22, six leaves in all, and the
             // expectation is that no pair is written.
             v.otpnplDnil3 = 6;
             for (int d = 2; d <= 22; d += 4)
                 v.unpaidLeave.append({QDate(2024, 4, d), QDate(2024, 4, d)});
         },
         {{"DEN_PREK_OSIG1_15", 0}, {"DEN_VYZN_OSIG2_16", 0}}},
        {"unpaid leave all month",
         [](Decl1ViewRow& v, Decl1Input&) {
             // A month of unpaid leave has no worked day and no income. Field 24 is empty but the
             // kind stays 1, no pair is written, and SUM_ZOV_56 is 110.0.
             v.otrabDni = 0;
             v.otrabChasa = 0;
             v.otpnplDnil3 = 22;
             v.osigDohod = 0;
             v.unpaidLeave = {{QDate(2024, 4, 1), QDate(2024, 4, 30)}};
         },
         {{"DNI_OSIG_STAG_24", ""},
          {"VID_OSIGUREN_12", 1},
          {"DEN_PREK_OSIG1_15", 0},
          {"DEN_VYZN_OSIG2_16", 0},
          {"SUM_ZOV_56", 110.0}}},
        {"no insured day clears the pairs",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Without any insured day the pairs are cleared, except the first stop, which keeps
             // 4.
             v.otrabDni = 0;
             v.samootlDni = 2;
             v.absenceDays = {5, 12, 0, 0};
         },
         {{"DNI_OSIG_STAG_24", ""},
          {"DEN_PREK_OSIG1_15", 4},
          {"DEN_VYZN_OSIG2_16", 0},
          {"DEN_PREK_OSIG2_17", 0}}},
        {"address before 2011 in capitals",
         [](Decl1ViewRow& v, Decl1Input&) { v.ggggmm = "201012"; },
         {{"POSTKOD_8", 4000}, {"OBLAST_9", "ПЛОВДИВ"}, {"ADRES_11", "УЛ. ЛИЛИЯ 5"}}},
        {"no address from 2011",
         [](Decl1ViewRow& v, Decl1Input&) { v.ggggmm = "201101"; },
         {{"POSTKOD_8", 0}, {"OBLAST_9", ""}, {"GRAD_SELO_10", ""}, {"ADRES_11", ""}}},
        {"negative tax base",
         [](Decl1ViewRow& v, Decl1Input&) {
             // A negative tax base is reported as 0.0, and the tax is zeroed with it even though
             // danykFl is 5.
             v.danOsnova = -10;
             v.danykFl = 5;
         },
         {{"SUM_OBL_DOHOD_90", 0.0}, {"DANYK_FL_95", 0.0}}},
        {"pensioner",
         [](Decl1ViewRow& v, Decl1Input&) {
             // The pensioner flag clears field 24, the insured and unpaid-leave days, rate 37,
             // NUM_ID_71, the hours and the tax base. Both kind columns stay 1 and the insured
             // income keeps 1500.
             v.pensionerDane = 1;
             v.otpnplDnil2 = 2;
         },
         {{"VID_OSIGUREN_12", 1},
          {"VID_OSIGUREN_47", 1},
          {"DNI_OSIG_STAG_24", ""},
          {"DNI_OSIG_VNOS_25", 0},
          {"DNI_NPLOTP_STAG_28", 0},
          {"PROC_FDOO_RAB_37", 0.0},
          {"SUM_OSIG_DOHOD_36", 1500.0},
          {"NUM_ID_71", 0},
          {"OTRAB_CHCHASA_83", 0},
          {"SUM_OBL_DOHOD_90", 0.0}}},
        {"rates of category II born before 1960",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Category 2 with pr60Sl59 of 0 expects employer pension and pension-fund rates of
             // 0.0 rather than null, while the health rate matches the 4.8 of FZOVR_III59.
             v.katPens = 2;
             v.pr60Sl59 = 0;
         },
         {{"PROC_FDOO_RAB_37", 0.0}, {"PROC_UPF_RAB_45", 0.0}, {"PROC_ZOV_RAB_52", 4.8}}},
        {"rates of category III born after 1959 added exactly",
         [](Decl1ViewRow&, Decl1Input&) {},
         {{"PROC_FDOO_RAB_37", 11.68},
          {"PROC_FDOO_LICE_38", 8.38},
          {"PROC_UPF_RAB_45", 2.8},
          {"PROC_UPF_LICE_46", 2.2}}},
        {"no rate of another category",
         [](Decl1ViewRow& v, Decl1Input&) { v.katPens = 5; },
         {{"PROC_FDOO_RAB_37", null}, {"PROC_FDOO_LICE_38", null}}},
        {"foreigner's birth date and sex",
         [](Decl1ViewRow& v, Decl1Input&) {
             // With fEgnLnch5 set to 2, the birth date and sex reach columns 74 to 77 unchanged;
             // the sex is compared as the text 1.
             v.fEgnLnch5 = 2;
             v.rodenDd74 = 3;
             v.rodenMm75 = 7;
             v.rodenGggg76 = 1985;
             v.numpol77 = 1;
         },
         {{"F_EGN_LNCH_5", 2},
          {"RODEN_DD_74", 3},
          {"RODEN_MM_75", 7},
          {"RODEN_GGGG_76", 1985},
          {"NUM_POL_77", "1"}}},
        {"sick and maternity health sums",
         [](Decl1ViewRow& v, Decl1Input&) {
             // 17 worked days plus 3 sick and 2 maternity days make the norm of 22. The sick days
             // split into 2 for DNI_BOLN_26 and the 1 of bolnDnidoo3 for DNI_BOLN_81, and the 2
             // maternity days give SUM_MAICH_85 of 20.0.
             v.otrabDni = 17;
             v.bolnDnidoo = 3;
             v.bolnDnidoo3 = 1;
             v.maichPlDni = 2;
         },
         {{"SUM_BOLN_MAICH_54", 30.0},
          {"PROC_ZOV_RAB_55", 8.0},
          {"DNI_BOLN_26", 2},
          {"DNI_BOLN_81", 1},
          {"SUM_MAICH_85", 20.0}}},
        {"guaranteed receivables",
         [](Decl1ViewRow& v, Decl1Input&) { v.funds[F_GVRSR] = 1.5; },
         {{"GVRS_DA_NE_80", 1}, {"BTV_88", 1500.0}, {"PROC_GVRS_RAB_89", 0.1}, {"DEKL6GVRS", 1.5}}},
        {"Declaration 6 sums in stotinki",
         [](Decl1ViewRow& v, Decl1Input&) {
             // Fractions like these do not add exactly in binary. DEKL6DOO of 0.1 + 0.2 + 0.3 =
             // 0.6 and DEKL6ZOV of 1.1 + 2.2 = 3.3 check the sums, and the tax correction of
             // -29.39 takes 129.39 down to 100.0 in both DEKL6DANYKFL and DANYK_FL_95.
             v.funds[F_PENSL] = 0.1;
             v.funds[F_PENSR] = 0.2;
             v.funds[F_PENSL_222_1] = 0.3;
             v.funds[F_ZOVL] = 1.1;
             v.funds[F_DOOR] = 2.2;
             v.godDanykKorekcia = -29.39;
         },
         {{"DEKL6DOO", 0.6},
          {"DEKL6ZOV", 3.3},
          {"DEKL6DANYKFL", 100.0},
          {"DEKL6DOO_14", null},
          {"DANYK_FL_95", 100.0}}},
        {"kind 0 has no Declaration 6 sums",
         [](Decl1ViewRow& v, Decl1Input&) { v.vidOsiguren12 = 0; },
         {{"DEKL6DOO", null}, {"DEKL6DOO_14", null}}},
    };
    return list;
}

// Encodes text into the windows-1251 bytes the file is expected in, so each Cyrillic letter takes
// one byte.
QByteArray cp1251(const QString& s) {
    QStringEncoder enc("windows-1251");
    return enc.encode(s);
}

// The tokens of a line: N copies of a token.
QStringList times(int n, const QString& token) {
    // Each copy stands for one column, so the counts added to a line must reach 97.
    return QStringList(n, token);
}

} // namespace

// QtTest runs each private slot in declaration order, and each _data slot feeds the slot of the
// same name.
class TstDecl1 : public QObject {
    Q_OBJECT
private slots:
    void assembly_data();
    void assembly();
    void rowsInViewOrder();
    void fileBytes();
    void fileRefusals();
    void valueChecks_data();
    void valueChecks();
};

// One data row per case, tagged with its name and carrying only its index into cases().
void TstDecl1::assembly_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

// Each case starts from fullMonth and input, applies its setup, and checks only the columns named
// in its expectation.
void TstDecl1::assembly() {
    QFETCH(int, index);
    const Case& c = cases().at(index);
    Decl1ViewRow v = fullMonth();
    Decl1Input in = input();
    c.setup(v, in);
    const Empl2000Row row = assembleEmpl2000Row(v, in);
    // The row must hold one slot per known column, so that indexes from empl2000Column stay valid
    // for it.
    QCOMPARE(row.size(), empl2000Columns().size());
    for (const auto& [name, expected] : c.expect) {
        // A misspelled column name gives a negative index and fails here with the name printed,
        // before any read from the row.
        const int k = empl2000Column(name);
        QVERIFY2(k >= 0, qPrintable(name));
        const QVariant got = row.at(k);
        // A null expectation accepts only a null result, so a 0 or an empty string here fails and
        // is printed.
        if (expected.isNull()) {
            QVERIFY2(got.isNull(), qPrintable(name + QStringLiteral(": ") + got.toString()));
        } else if (expected.typeId() == QMetaType::Double) {
            // Doubles compare within 1e-9, so rounding in sums such as 0.1 + 0.2 + 0.3 passes,
            // while a null result still fails.
            QVERIFY2(!got.isNull() && qAbs(got.toDouble() - expected.toDouble()) < 1e-9,
                     qPrintable(name + QStringLiteral(": ") + got.toString()));
        } else {
            // Everything else compares as text, so an expected int 4 matches an int 4, a string
            // "4" or a double 4.
            QCOMPARE(got.toString(), expected.toString());
        }
    }
}

// assembleEmpl2000 keeps the order of in.rows and copies the input's period label into each
// record. decl6Totals counts the records.
void TstDecl1::rowsInViewOrder() {
    Decl1Input in = input();
    Decl1ViewRow a = fullMonth(), b = fullMonth();
    b.egn = QStringLiteral("9001011234");
    in.rows = {a, b};
    const QList<Empl2000Row> rows = assembleEmpl2000(in);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).at(empl2000Column(QStringLiteral("EGN_4"))).toString(), QStringLiteral("9001011234"));
    QCOMPARE(rows.at(0).at(empl2000Column(QStringLiteral("GODMES_OT"))).toString(),
             QStringLiteral("Април 2024"));
    const Decl6Totals t = decl6Totals(rows);
    QCOMPARE(t.rows, 2);
}

// Builds one record by hand and one empty record, and checks the exact bytes of the file made from
// them.
void TstDecl1::fileBytes() {
    Empl2000Row a = emptyEmpl2000Row();
    auto set = [&a](const char* name, const QVariant& v) { a[empl2000Column(QLatin1String(name))] = v; };
    set("MM_1", 4);
    set("GG_2", "2024");
    set("BULSTAT_3", "121212121");
    set("EGN_4", "8001011234");
    set("F_EGN_LNCH_5", 0);
    set("FAM_6", QStringLiteral("Илиева")); // corrected in the grid in small letters
    set("INICIALI_7", QStringLiteral("ЯП"));
    set("POSTKOD_8", 0);
    set("OBLAST_9", QString());
    set("GRAD_SELO_10", QString());
    set("ADRES_11", QString());
    set("VID_OSIGUREN_12", 1);
    set("DNI_OSIG_STAG_24", "02288");
    set("SUM_OSIG_DOHOD_36", 1234.5);
    set("PROC_FDOO_LICE_38", 13.78);
    set("DANYK_FL_95", -12.5);
    set("FLAG_IZTOCHNIK_97", "900000017");
    // Rate 37 and rate 34 stay empty.
    const Empl2000Row b = emptyEmpl2000Row();

    // Fields are written in column order: whole numbers bare, text in double quotes, amounts with
    // two decimals and rates with three. The first 12 entries plus 11 zeros bring DNI_OSIG_STAG_24
    // to position 24.
    QStringList lineA = {"4",      "2024", "\"121212121\"", "\"8001011234\"", "0",    "\"ИЛИЕВА\"",
                         "\"ЯП\"", "0",    "\"\"",          "\"\"",           "\"\"", "1"};
    // After field 24 come 5 counts, then 6 amounts up to field 35, the income 1234.50 as field 36,
    // and rates 37 and 38 as 0.000 and 13.780, so an empty rate is written as zeros.
    lineA << times(11, "0") << "\"02288\"" << times(5, "0") << times(6, "0.00") << "1234.50"
          << "0.000"
          << "13.780" << times(3, "0.00") << "0"
          << "0.00"
          << "0" << times(2, "0.00") << times(4, "0") << times(7, "0.00") << "0";
    // Six pairs of an empty text followed by a zero.
    for (int k = 0; k < 6; ++k)
        lineA << "\"\""
              << "0";
    // The tail keeps the tax negative as -12.50, writes field 96 as 0 and ends with the quoted
    // field 97.
    lineA << "0"
          << "\"\"" << times(4, "0") << "\"\""
          << "0.00" << times(6, "0") << times(9, "0.00") << "0"
          << "-12.50"
          << "0"
          << "\"900000017\"";
    // Checks the expected line itself, so a miscounted times() shows up here rather than as a byte
    // mismatch.
    QCOMPARE(lineA.size(), 97);
    // An empty record writes every text as "" and every number as 0 in its own format. Field 24
    // stays quoted even when empty.
    QStringList lineB = {"0", "0", "\"\"", "\"\"", "0", "\"\"", "\"\"", "0", "\"\"", "\"\"", "\"\""};
    lineB << times(12, "0") << "\"\"" << times(5, "0") << times(7, "0.00") << times(2, "0.000")
          << times(3, "0.00") << "0"
          << "0.00"
          << "0" << times(2, "0.00") << times(4, "0") << times(7, "0.00") << "0";
    for (int k = 0; k < 6; ++k)
        lineB << "\"\""
              << "0";
    lineB << "0"
          << "\"\"" << times(4, "0") << "\"\""
          << "0.00" << times(6, "0") << times(9, "0.00") << "0"
          << "0.00"
          << "0"
          << "\"\"";
    QCOMPARE(lineB.size(), 97);
    // Each line is encoded on its own and ends in CR LF, and the file ends with a single 0x1A byte
    // after the last line.
    const QByteArray expected =
        cp1251(lineA.join(u',')) + "\r\n" + cp1251(lineB.join(u',')) + "\r\n" + QByteArray(1, '\x1A');

    QString error;
    // The lowercase family name comes out in capitals, as lineA expects, and success leaves the
    // error empty.
    QCOMPARE(empl2000FileBytes({a, b}, &error), expected);
    QVERIFY(error.isEmpty());

    // Written into a folder under its fixed name, replacing an earlier file.
    QTemporaryDir dir;
    // A longer file is left under the target name; the exact comparison below would fail if any of
    // its bytes survived.
    QFile old(dir.filePath(QStringLiteral("EMPL2000.txt")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents that is longer than nothing");
    old.close();
    QString path;
    // The path output names the file written, which is always EMPL2000.txt in the given folder.
    QVERIFY(writeEmpl2000File(dir.path(), {a, b}, &error, &path));
    QCOMPARE(path, dir.filePath(QStringLiteral("EMPL2000.txt")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), expected);
    // Exactly one file remains, so no side file stays behind after the replacement.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("EMPL2000.txt")});
}

// Three refusals that write nothing: an empty list, a quote in any text, and a folder that does
// not exist.
void TstDecl1::fileRefusals() {
    QString error;
    QTemporaryDir dir;
    // With no records the error is the fixed kNoDecl1DataToWrite text.
    QVERIFY(!writeEmpl2000File(dir.path(), {}, &error));
    QCOMPARE(error, kNoDecl1DataToWrite);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A quote in a text would end the quoted field: the file is refused and nothing is left.
    Empl2000Row bad = emptyEmpl2000Row();
    bad[empl2000Column(QStringLiteral("ADRES_11"))] = QStringLiteral("ул. \"Роза\" 1");
    QVERIFY(!writeEmpl2000File(dir.path(), {emptyEmpl2000Row(), bad}, &error));
    // The error names the offending record counted from 1, here the second.
    QVERIFY2(error.contains(QStringLiteral("Ред 2")), qPrintable(error));
    // Hidden files are listed too, so a leftover temporary file would also fail this check.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A folder that is not there: nothing written, the reason told.
    error.clear();
    // dir.filePath("missing") names a folder that is never created.
    QVERIFY(!writeEmpl2000File(dir.filePath(QStringLiteral("missing")), {emptyEmpl2000Row()}, &error));
    QVERIFY(!error.isEmpty());
}

// Each row gives a column, a value and whether checkEmpl2000Value accepts it. FAM_6 takes 25
// letters but not 26; MM_1 takes 32767 but not 65537, and takes no fraction.
void TstDecl1::valueChecks_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("text within length") << "FAM_6" << QVariant(QString(25, u'А')) << true;
    QTest::newRow("text too long") << "FAM_6" << QVariant(QString(26, u'А')) << false;
    QTest::newRow("quote in text") << "INICIALI_7" << QVariant(QStringLiteral("\"")) << false;
    // An empty value passes for a whole-number column.
    QTest::newRow("empty value") << "MM_1" << QVariant() << true;
    QTest::newRow("smallint") << "MM_1" << QVariant(32767) << true;
    QTest::newRow("beyond smallint") << "MM_1" << QVariant(65537) << false;
    QTest::newRow("fraction in a whole number") << "MM_1" << QVariant(1.5) << false;
    QTest::newRow("amount") << "SUM_NETNO_93" << QVariant(-12.5) << true;
    QTest::newRow("not a number") << "SUM_NETNO_93" << QVariant(QStringLiteral("abc")) << false;
}

// A refusal must come with a reason and an acceptance with none, so why is empty exactly when the
// value is accepted.
void TstDecl1::valueChecks() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QString why;
    QCOMPARE(checkEmpl2000Value(empl2000Column(column), value, &why), accepted);
    QCOMPARE(why.isEmpty(), accepted);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstDecl1)
#include "tst_decl1.moc"
