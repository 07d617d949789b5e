#pragma once
// Input and output of the monthly payroll pass of one person (calcVedomost, payroll/pass.h).
// Column names in the comments are the database's; the loader fills the input as plain values,
// the writer and the windows read the output. "Empty" (std::nullopt) is kept apart from 0
// wherever the payroll tells them apart.
#include "payroll/rates.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace kolv::payroll {

// ---------------------------------------------------------------------------------------------
// Input

// PERSONAL columns the pass reads and the person's computed fields.
struct PassPerson {
    int shifyr = 0;
    QString egn;                   // EGN: its first two digits choose the birth group of the rates
    int katPens = 0;               // KAT_PENS: 2 = II, 3 = III
    int numKatPers = 0;            // NUM_KAT_PERS
    int kodOsiguren = 0;           // KOD_OSIGUREN: kind of insured
    int prVrDane = 0;              // PR_VR_DANE: 1 = class bonus applies
    int numIz4RabVr = 0;           // NUMIZ4RABVR: 1 = monthly salary, 2 = hourly rate
    double zaplata = 0.0;          // ZAPLATA
    int pensionerDane = 0;         // PENSIONER_DANE
    int invalidDaNe = 0;           // INVALID_DA_NE
    int ozmDane = 0;               // OZM_DANE
    int gvrsDane = 0;              // GVRS_DANE
    int dostignatOblagMinDane = 0; // DOSTIGNAT_OBLAGMIN_DANE
    double osigDohDrRab = 0.0;     // OSIGDOH_DR_RAB

    // Computed fields of the contract row.
    double rabVrChasa = 8.0;        // RABVREME.RABVR_CHAS: daily hours of the working time
    int normaVrChasa = 0;           // NormaVrChasa: the person's norm hours of the month
    double klas = 0.0;              // Klas: class bonus percent
    std::optional<int> katPersPrag; // KatPersPrag: empty outside qualification groups 1..9
};

// GODMES row of the working month.
struct PassMonth {
    QString ggggmm;      // GGGGMM
    int normVr = 0;      // NORMVR: norm working days
    int normVrChasa = 0; // NORMVR_CHASA: norm hours
};

// FORMA76REKAPIT row of the person (all empty when the person has no sheet in the month).
// Only worked days and paid-leave days are told apart from 0 by the payroll ("no attendance");
// every other column reads an empty value as 0.
struct PassForma76 {
    std::optional<double> otrDni; // OTRDNI
    std::optional<int> otpPl;     // OTPPL
    int otpNpl = 0;               // OTPNPL
    int samootl = 0;              // SAMOOTL
    int maichPl = 0;              // MAICH_PL
    int maichNpl = 0;             // MAICH_NPL
    int otrChCh = 0;              // OTRCHCH: hours worked
    int otrChasaNost = 0;         // OTR_CHASANOST: night hours
    int trudNacPrazn = 0;         // TRUDNACPRAZN: hours on official holidays
    double nostTrudUvel = 0.0;    // NOST_TRUD_UVEL: extra hours from night work
    double rabDni = 0.0;          // RABDNI: working days
};

// IZV_TRUD row of the month.
struct OvertimeRow {
    int nvidIzvTrud = 0; // NVID_IZV_TRUD: 1..5
    int chasaTrud = 0;   // CHASATRUD
    int minTrud = 0;     // MINTRUD
};

// TIP_IZV_TRUD row.
struct OvertimeKind {
    QString ime;       // IME_IZV_TRUD
    double proc = 0.0; // IZV_TRUD_PROC: kinds 1..3, percent over the hourly rate
    double st = 0.0;   // IZV_TRUD_ST: kinds 4, 5, leva per hour
};

// A row of FONDSOCRAZH, DOP_VYZN, KOREKCII or DOP_UDR with the name of its kind
// (IME_FONDSOCRAZH, IME_DOP_VYZN, IME_KOREKC, IME_DOP_UDR).
struct CodedAmount {
    int num = 0; // NUM_FONDSOCRAZH / NUM_DOP_VYZN / NUM_KOREKC / NUM_DOP_UDR
    QString ime;
    double lv = 0.0; // FONDSOCRAZH_LV / DOP_VYZN_LV / KOREKC_LV / DOP_UDR_LV
};

// OTP_P row of the month with the kind of its leave (OTP_G.NVID_OTP found by N_DATA_OTP =
// N_DATA_OP); nvidOtp is empty when the leave itself is not found.
struct LeavePayRow {
    int dni = 0;                // DNI
    int god = 0;                // GOD
    std::optional<int> nvidOtp; // OTP_G.NVID_OTP
};

// OBEZST_OTP_ZAPL row of the month.
struct CompensationRow {
    int vidObezst = 0;    // VID_OBEZST
    QString imeObezst;    // OBEZST_VID.IME_OBEZST
    int vidOblagDane = 0; // VID_OBLAG_DANE: 1 taxable, 2 not taxable
    int obezOtpDni = 0;   // OBEZ_OTP_DNI
    int obezOtpGod = 0;   // OBEZ_OTP_GOD
    int obezZaplBr = 0;   // OBEZ_ZAPL_BR
};

// The person's last stored month with worked days before the working month (VEDOMOST), the base
// of compensations reckoned in salaries.
struct PrevMonthPay {
    int otrabDni = 0;      // OTRAB_DNI (> 0)
    int normavrDni = 0;    // NORMAVR_DNI
    double osnTrud = 0.0;  // OSN_TRUD
    double prVrSt = 0.0;   // PR_VR_ST
    double nostTrSt = 0.0; // NOST_TR_ST
};

// BOLN_P or BOLN_FIRMA row of the month with its sick leave (BOLN_G found by N_DATA_BOLN =
// N_DATA_P); vidBoln is empty when the sick leave itself is not found.
struct SickPartRow {
    int dniBolnP = 0;           // DNI_BOLN_P
    int procentBoln = 0;        // PROCENT_BOLN
    std::optional<int> vidBoln; // BOLN_G.VID_BOLN
    QString bazaBoln;           // BOLN_G.BAZA_BOLN: GGGGMM the base is counted back from
};

// BOLN_BAZA row of the person (any month; the pass picks the window of each sick leave).
struct SickBaseRow {
    QString ggggmm;                 // GGGGMM
    std::optional<int> rabDni;      // RAB_DNI
    std::optional<int> otrDni;      // OTR_DNI
    std::optional<double> brutnoLv; // BRUTNO_LV
    std::optional<double> netnoLv;  // NETNO_LV
};

// BOLN2007_FIRMA or BOLN2007_NOI row of the month with the kind of its document (BOLN2007 found
// by DOK_DATA_OT); dokVid is empty when the document itself is not found.
struct DocDaysRow {
    QDate dokDataOt;           // DOK_DATA_OT: links the two kinds of rows of one document
    int dokDni = 0;            // DOK_DNI
    std::optional<int> dokVid; // BOLN2007.DOK_VID
};

// NORMI_NOI.
struct NormiNoi {
    double minZapl = 0.0;            // MIN_ZAPL
    double minPragSam = 0.0;         // MIN_PRAG_SAM
    double maxPrag = 0.0;            // MAX_PRAG
    double platMaichLv = 0.0;        // PLAT_MAICH_LV
    double procNormRazhUpr = 0.0;    // PROC_NORM_RAZH_UPR
    double procNormRazhGrdog = 0.0;  // PROC_NORM_RAZH_GRDOG
    double procNormAvansDanyk = 0.0; // PROC_NORM_AVANS_DANYK
    double procBolnFirma2007 = 0.0;  // PROC_BOLN_FIRMA2007
};

// DANYK_MES row: OT_LV < base <= DO_LV.
struct TaxBand {
    double otLv = 0.0;
    double doLv = 0.0;
    double dopLv = 0.0;
    double proc = 0.0;
};

// A code table row of VEDN_NACH_IME or VEDU_IME.
struct LineName {
    QString ime;    // IME_NACH / IME_UDR
    int numMka = 0; // NUM_MKA
};

struct PassInput {
    PassPerson person;
    // The month salary S: ZAPLATA when NUMIZ4RABVR is 1, ZAPLATA x NORMVR_CHASA when 2
    // (monthSalary() in payroll/pass.h); the command line may pass another.
    double salary = 0.0;
    PassMonth month;
    PassForma76 f76;

    // FIRMI
    double nostenTrudLv = 0.0; // NOSTEN_TRUD_LV
    double fTzpb = 0.0;        // F_TZPB

    // Monthly inputs of the person.
    std::vector<OvertimeRow> izvTrud;       // IZV_TRUD
    int nostTrChasa = 0;                    // NOSTTRUD_CHASA.NOSTTR_CHASA (0 without a row)
    int ofPrChasa = 0;                      // OFICPRAZNIK_CHASA.OFPR_CHASA (0 without a row)
    std::optional<double> grajdDogSuma;     // GRAJD_DOG_SUMA.SUMA
    std::vector<CodedAmount> fondSocRazh;   // FONDSOCRAZH
    std::vector<CodedAmount> dopVyzn;       // DOP_VYZN
    std::vector<CodedAmount> korekcii;      // KOREKCII
    std::vector<CodedAmount> dopUdr;        // DOP_UDR
    std::optional<double> avans;            // VEDOMOST_AVANS.AVANS
    std::optional<double> godDanykKorekcia; // VEDOMOST_GOD_DANYK.GOD_DANYK_KOREKCIA

    // Leave, sick leave and compensations paid in the month.
    std::vector<LeavePayRow> otpP;         // OTP_P
    std::vector<CompensationRow> obezst;   // OBEZST_OTP_ZAPL
    std::optional<PrevMonthPay> prevMonth; // empty: no earlier month with worked days
    std::vector<SickPartRow> bolnFirma;    // BOLN_FIRMA
    std::vector<SickPartRow> bolnP;        // BOLN_P
    std::vector<SickBaseRow> bolnBaza;     // BOLN_BAZA of the person
    std::vector<DocDaysRow> boln2007Firma; // BOLN2007_FIRMA
    std::vector<DocDaysRow> boln2007Noi;   // BOLN2007_NOI
    // DOK_VID of the person's first BOLN2007 document of kind 8 or 13 from 01.01.2007 on
    // (any month); 0 when there is none.
    int maichDokVid = 0;

    // Rates, norms, tax scale.
    RatesRow rates; // VIEWOSIG_PROC_SMP on the working date
    NormiNoi normiNoi;
    double neoblMin = 0.0;         // NORMI_DOD.NEOBL_MIN
    std::vector<TaxBand> danykMes; // DANYK_MES

    // Code tables.
    QHash<int, LineName> nachIme;        // VEDN_NACH_IME by NUM_NACH
    QHash<int, LineName> udrIme;         // VEDU_IME by NUM_UDR
    QHash<int, OvertimeKind> izvTrudVid; // TIP_IZV_TRUD by NVID_IZV_TRUD
};

// ---------------------------------------------------------------------------------------------
// Output

// A VEDN_TEMP row.
struct AccrualLine {
    int numNach = 0;                  // NUM_NACH
    std::optional<int> numNachPodTip; // NUM_NACH_POD_TIP
    QString nachIme;                  // NACH_IME
    std::optional<double> nachSt;     // NACH_ST
    std::optional<double> nachKolich; // NACH_KOLICH
    int numMka = 0;                   // NUM_MKA
    std::optional<int> godOtp;        // GOD_OTP
};

// A VEDU_TEMP row.
struct DeductionLine {
    int numUdr = 0;                     // NUM_UDR
    std::optional<int> numUdrPodTip;    // NUM_UDR_POD_TIP
    QString udrIme;                     // UDR_IME
    std::optional<double> udrStLice;    // UDR_ST_LICE
    std::optional<double> udrStRabotod; // UDR_ST_RABOTOD
    int numMka = 4;                     // NUM_MKA
};

// The VEDN_SUMTEMP row. A sum is empty until it receives a value; an empty sum reads as 0.
struct RunningSums {
    std::optional<double> sumDoo;             // SUMDOO
    std::optional<double> sumFrz;             // SUMFRZ
    std::optional<double> sumDrRabotod;       // SUMDR_RABOTOD
    std::optional<double> sumFsr;             // SUMFSR
    std::optional<double> sumOsigDohod;       // SUMOSIG_DOHOD
    std::optional<double> sumDanOsn;          // SUMDAN_OSN
    std::optional<double> sumaPoluch;         // SUMA_POLUCH
    std::optional<double> sumBolnMaich;       // SUMBOLN_MAICH
    std::optional<double> sumObezstObl;       // SUMOBEZST_OBL
    std::optional<double> sumObezstNobl;      // SUMOBEZST_NOBL
    std::optional<double> sumObezstOsigDohod; // SUMOBEZST_OSIGDOHOD
    std::optional<double> sumABolnNoi2007;    // SUMABOLNNOI2007
    std::optional<int> sumBolnMaichDni;       // SUMBOLN_MAICH_DNI
    std::optional<int> sumABolnNoi2007Dni;    // SUMABOLNNOI2007_DNI
    std::optional<int> sumABolnFirma2007Dni;  // SUMABOLNFIRMA2007_DNI
};

enum class PassStatus {
    Computed,     // the tables hold this person's month
    NoMonthNorms, // NORMVR or NORMVR_CHASA below 1: message shown, nothing computed
    NoCategory,   // KAT_PENS or NUM_KAT_PERS not positive: nothing computed, no message
};

struct PassMessage {
    enum class Kind {
        Box,   // a modal message
        Label, // the warning label of the payroll page (shown while the pass says so)
    };
    Kind kind = Kind::Box;
    QString text;
};

struct PassResult {
    PassStatus status = PassStatus::Computed;
    bool kind12Variant = false;            // computed by the variant for the working owner
    std::vector<AccrualLine> accruals;     // VEDN_TEMP in the pass's order
    std::vector<DeductionLine> deductions; // VEDU_TEMP in the pass's order
    RunningSums sums;                      // VEDN_SUMTEMP
    std::vector<PassMessage> messages;     // in the order the pass shows them
    // "Несъответствие между норма време и отработено време" is shown (also listed in messages).
    bool normWarning = false;
    // The window of the sick-pay base used last (labels LbBzN, LbBzK), and its average daily
    // gross rounded (stored as SRDNBRUT_BOLN_D1); empty when no sick-pay line used a base.
    QString bazaOt;
    QString bazaDo;
    std::optional<double> srDnBrut;

    // Aggregates of the working tables, rounded: empty when no line has an amount.
    std::optional<double> sumNach() const;       // SumNach: total of NACH_ST
    std::optional<double> sumUdrLice() const;    // SumUdrLice
    std::optional<double> sumUdrRabotod() const; // SumUdrRabotod
};

} // namespace kolv::payroll
