/*
 * Gathers from the database everything Declaration 1 needs and turns it into EMPL2000 records.
 * loadDecl1Input fills a Decl1Input in a fixed order: the month names of the selection, the FIRMI
 * row, the NORMI_NOI norms, the rates row, the VIEWVEDOMOST rows, and then the breaks of those
 * rows. buildEmpl2000 runs it and passes the result to assembleEmpl2000. Each loader stops at the
 * first failing statement and returns the result of fail or failText with the message in *error.
 * The firm map and the month list are separate lookups for the screens.
 */
#include "declarations/decl1_store.h"

#include "core/dates.h"
#include "payroll/rates_store.h"
#include "store/store_util.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::declarations {

using store::fail;
using store::failText;

namespace {

// The view row by column index, nulls as 0.
struct ViewColumns {
    // Holds a reference to the record, so the record must outlive it; in loadView the local rec is
    // declared just before c.
    explicit ViewColumns(const QSqlRecord& rec) : rec_(rec) {}
    // QSqlRecord::indexOf gives -1 for a name the view lacks, and the readers below turn -1 into
    // 0, an empty text or a null date.
    int at(const char* name) const { return rec_.indexOf(QLatin1String(name)); }
    const QSqlRecord& rec_;
};

// A missing column reads as 0, and so does a null value, because a null QVariant converts to 0;
// this keeps the header's rule that nulls read as 0.
int intOf(const QSqlQuery& q, int c) {
    return c < 0 ? 0 : q.value(c).toInt();
}
double dblOf(const QSqlQuery& q, int c) {
    return c < 0 ? 0.0 : q.value(c).toDouble();
}
QString strOf(const QSqlQuery& q, int c) {
    return c < 0 ? QString() : q.value(c).toString();
}
// Takes either a DATE or a TIMESTAMP column, keeping only the date part of the latter; a missing
// or null column gives an invalid QDate.
QDate dateOfCol(const QSqlQuery& q, int c) {
    if (c < 0 || q.isNull(c))
        return QDate();
    const QVariant v = q.value(c);
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

// Appends to *rows without clearing it; loadDecl1Input passes rows that were just reset.
bool loadView(QSqlDatabase db, const Decl1Query& s, QList<Decl1ViewRow>* rows, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "select * from VIEWVEDOMOST(:NUMFIRMA, :SHIFYR_OT, :SHIFYR_DO, :GGGGMM_OT, :GGGGMM_DO, "
            ":NUM_CEH_OT, "
            ":NUM_CEH_DO, :KAT_PERS_OT, :KAT_PERS_DO, :PR60_SL59_OT, :PR60_SL59_DO, :PROV_AVANS, "
            ":VID_OSIGUREN_OT1, :VID_OSIGUREN_DO11, :VID_OSIGUREN_OT13, :VID_OSIGUREN_DO99)")))
        return fail(q, error);
    // Company takes the single month s.month for both bounds and departments 0..10000; the other
    // selections use the chosen month and department ranges. SelfInsured narrows both
    // kind-of-insurance ranges to 12..12, while the others pass 1..99 for both.
    const bool company = s.selection == Decl1Selection::Company;
    const bool self = s.selection == Decl1Selection::SelfInsured;
    q.bindValue(QStringLiteral(":NUMFIRMA"), s.firm);
    q.bindValue(QStringLiteral(":SHIFYR_OT"), 1);
    q.bindValue(QStringLiteral(":SHIFYR_DO"), 32000);
    q.bindValue(QStringLiteral(":GGGGMM_OT"), company ? s.month : s.monthFrom);
    q.bindValue(QStringLiteral(":GGGGMM_DO"), company ? s.month : s.monthTo);
    q.bindValue(QStringLiteral(":NUM_CEH_OT"), company ? 0 : s.cehFrom);
    q.bindValue(QStringLiteral(":NUM_CEH_DO"), company ? 10000 : s.cehTo);
    q.bindValue(QStringLiteral(":KAT_PERS_OT"), 0);
    q.bindValue(QStringLiteral(":KAT_PERS_DO"), 1000);
    q.bindValue(QStringLiteral(":PR60_SL59_OT"), 0);
    q.bindValue(QStringLiteral(":PR60_SL59_DO"), 1);
    q.bindValue(QStringLiteral(":PROV_AVANS"), 0);
    q.bindValue(QStringLiteral(":VID_OSIGUREN_OT1"), self ? 12 : 1);
    q.bindValue(QStringLiteral(":VID_OSIGUREN_DO11"), self ? 12 : 99);
    q.bindValue(QStringLiteral(":VID_OSIGUREN_OT13"), self ? 12 : 1);
    q.bindValue(QStringLiteral(":VID_OSIGUREN_DO99"), self ? 12 : 99);
    if (!q.exec())
        return fail(q, error);
    // Every column is looked up by name once, before the loop, so each row is read by index; a
    // column the view does not return stays -1 and reads as empty.
    const QSqlRecord rec = q.record();
    const ViewColumns c(rec);
    const int cGgggmm = c.at("GGGGMM"), cShifyr = c.at("SHIFYR"), cIme = c.at("IME"), cPrez = c.at("PREZ"),
              cFam = c.at("FAM"), cEgn = c.at("EGN"), cLnch = c.at("F_EGN_LNCH_5"), cPk = c.at("POSTKOD_8"),
              cObl = c.at("OBLAST_9"), cGrad = c.at("GRAD_SELO_10"), cAdr = c.at("ADRES_11"),
              cVid = c.at("VID_OSIGUREN_12"), cDog = c.at("DOG_DATESKL_14"), cUvo = c.at("UVO_DATE_15"),
              cSam = c.at("SAMOOTL_DNI"), cNorm = c.at("NORMAVR_DNI"), cRabVr = c.at("RAB_VREME_CHASA"),
              cOtrD = c.at("OTRAB_DNI"), cOtrC = c.at("OTRAB_CHASA"), cOtpPl = c.at("OTPPL_DNI"),
              cNpl2 = c.at("OTPNPL_DNIL_2"), cNpl3 = c.at("OTPNPL_DNIL_3"), cNpl15 = c.at("OTPNPL_DNIR_15"),
              cNpl16 = c.at("OTPNPL_DNIR_16"), cMPl = c.at("MAICH_PL_DNI"), cMNpl = c.at("MAICH_NPL_DNI"),
              cBDoo = c.at("BOLN_DNIDOO"), cBDoo3 = c.at("BOLN_DNIDOO_3"), cBDoo10 = c.at("BOLN_DNIDOO_10"),
              cBR = c.at("BOLN_DNIR"), cKat = c.at("KAT_PENS"), cPr60 = c.at("PR60_SL59"),
              cPens = c.at("PENSIONER_DANE"), cInv = c.at("INVALID_DA_NE"), cNkat = c.at("NKATPERS"),
              cDd = c.at("RODEN_DD_74"), cMm = c.at("RODEN_MM_75"), cGg = c.at("RODEN_GGGG_76"),
              cPol = c.at("NUMPOL_77"), cIzv = c.at("IZV_TRUD_CHASA_84"), c86 = c.at("SUM_OBEZST_BOLN_86"),
              cObZ = c.at("OBST_222_1ZAPL"), cObS = c.at("OBST_222_1ST"), cFsr = c.at("SUM_FSR"),
              cOsig = c.at("OSIG_DOHOD"), cDan = c.at("DAN_OSNOVA"), cFrz = c.at("SUM_FRZ"),
              cObl2 = c.at("SUMOBEZST_OBL"), cDrn = c.at("SUM_DRN_RAB"), cVnos = c.at("SUM_OSIG_VNOSKA"),
              cDanFl = c.at("DANYK_FL"), cGod = c.at("GOD_DANYK_KOREKCIA");
    // fundColumns is in Fund order, so funds[f] in each row lines up with the enum value f.
    std::array<int, FundCount> cFund{};
    for (int f = 0; f < FundCount; ++f)
        cFund[f] = rec.indexOf(fundColumns().at(f));
    while (q.next()) {
        Decl1ViewRow v;
        v.ggggmm = strOf(q, cGgggmm);
        v.shifyr = intOf(q, cShifyr);
        v.ime = strOf(q, cIme);
        v.prez = strOf(q, cPrez);
        v.fam = strOf(q, cFam);
        v.egn = strOf(q, cEgn);
        v.fEgnLnch5 = intOf(q, cLnch);
        v.postkod8 = intOf(q, cPk);
        v.oblast9 = strOf(q, cObl);
        v.gradSelo10 = strOf(q, cGrad);
        v.adres11 = strOf(q, cAdr);
        v.vidOsiguren12 = intOf(q, cVid);
        v.dogDateskl14 = dateOfCol(q, cDog);
        v.uvoDate15 = dateOfCol(q, cUvo);
        v.samootlDni = intOf(q, cSam);
        v.normavrDni = intOf(q, cNorm);
        v.rabVremeChasa = intOf(q, cRabVr);
        v.otrabDni = intOf(q, cOtrD);
        v.otrabChasa = intOf(q, cOtrC);
        v.otpplDni = intOf(q, cOtpPl);
        v.otpnplDnil2 = intOf(q, cNpl2);
        v.otpnplDnil3 = intOf(q, cNpl3);
        v.otpnplDnir15 = intOf(q, cNpl15);
        v.otpnplDnir16 = intOf(q, cNpl16);
        v.maichPlDni = intOf(q, cMPl);
        v.maichNplDni = intOf(q, cMNpl);
        v.bolnDnidoo = intOf(q, cBDoo);
        v.bolnDnidoo3 = intOf(q, cBDoo3);
        v.bolnDnidoo10 = intOf(q, cBDoo10);
        v.bolnDnir = intOf(q, cBR);
        v.katPens = intOf(q, cKat);
        v.pr60Sl59 = intOf(q, cPr60);
        v.pensionerDane = intOf(q, cPens);
        v.invalidDaNe = intOf(q, cInv);
        v.nkatpers = intOf(q, cNkat);
        v.rodenDd74 = intOf(q, cDd);
        v.rodenMm75 = intOf(q, cMm);
        v.rodenGggg76 = intOf(q, cGg);
        v.numpol77 = intOf(q, cPol);
        v.izvTrudChasa84 = intOf(q, cIzv);
        v.sumObezstBoln86 = dblOf(q, c86);
        v.obst2221Zapl = intOf(q, cObZ);
        v.obst2221St = dblOf(q, cObS);
        v.sumFsr = dblOf(q, cFsr);
        v.osigDohod = dblOf(q, cOsig);
        v.danOsnova = dblOf(q, cDan);
        v.sumFrz = dblOf(q, cFrz);
        v.sumobezstObl = dblOf(q, cObl2);
        v.sumDrnRab = dblOf(q, cDrn);
        v.sumOsigVnoska = dblOf(q, cVnos);
        v.danykFl = dblOf(q, cDanFl);
        v.godDanykKorekcia = dblOf(q, cGod);
        for (int f = 0; f < FundCount; ++f)
            v.funds[f] = dblOf(q, cFund[f]);
        rows->append(std::move(v));
    }
    return true;
}

// The breaks of the rows that have them: one prepared statement each, run per such row.
bool loadBreaks(QSqlDatabase db, QList<Decl1ViewRow>* rows, QString* error) {
    // Each statement is prepared only when the first row needing it appears, then rebound and
    // rerun for later rows; rows with no breaks never touch the database.
    QSqlQuery absence(db), leave(db);
    absence.setForwardOnly(true);
    leave.setForwardOnly(true);
    bool absencePrepared = false, leavePrepared = false;
    for (Decl1ViewRow& v : *rows) {
        if (v.needsAbsenceDays()) {
            // The assignment inside the test records a successful prepare, so later rows skip it;
            // a failed prepare ends the whole load.
            if (!absencePrepared && !(absencePrepared = absence.prepare(
                                          QStringLiteral("select SAMOOTL_1, SAMOOTL_2, SAMOOTL_3, SAMOOTL_4 "
                                                         "from SAMOOTL_F76(:SHIFYR, :GGGGMM)"))))
                return fail(absence, error);
            absence.bindValue(QStringLiteral(":SHIFYR"), v.shifyr);
            absence.bindValue(QStringLiteral(":GGGGMM"), v.ggggmm);
            if (!absence.exec())
                return fail(absence, error);
            // Only the first result row is read. With no row, absenceDays keeps its zeros, which
            // the header reads as no absence.
            if (absence.next())
                for (int k = 0; k < 4; ++k)
                    v.absenceDays[k] = absence.value(k).toInt();
            // finish releases the active result so the same prepared statement can run again for
            // the next row.
            absence.finish();
        }
        if (v.needsUnpaidLeave()) {
            if (!leavePrepared && !(leavePrepared = leave.prepare(
                                        QStringLiteral("select N_DATA_OTP, K_DATA_OTP from "
                                                       "NEPLOTP_BEZ_STAJ(:SHIFYR, :DATEMES_N, :DATEMES_K)"))))
                return fail(leave, error);
            leave.bindValue(QStringLiteral(":SHIFYR"), v.shifyr);
            // The period runs from the first to the last day of the row's month, both derived from
            // the GGGGMM text; the returned periods are appended in the procedure's order.
            leave.bindValue(QStringLiteral(":DATEMES_N"), monthStart(v.ggggmm));
            leave.bindValue(QStringLiteral(":DATEMES_K"), monthEnd(v.ggggmm));
            if (!leave.exec())
                return fail(leave, error);
            while (leave.next())
                v.unpaidLeave.append({dateOfCol(leave, 0), dateOfCol(leave, 1)});
            leave.finish();
        }
    }
    return true;
}

// Gives the GODMESIME of the month, or the GGGGMM code itself when GODMES has no such row. On a
// failed exec, *ok receives fail's result and the name is empty.
QString monthName(QSqlDatabase db, const QString& ggggmm, QString* error, bool* ok) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select GODMESIME from GODMES where GGGGMM = :GGGGMM"));
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (!q.exec()) {
        *ok = fail(q, error);
        return QString();
    }
    *ok = true;
    return q.next() ? q.value(0).toString() : ggggmm;
}

} // namespace

bool loadDecl1Input(QSqlDatabase db, const Decl1Query& s, Decl1Input* in, QString* error) {
    *in = Decl1Input();
    // Assigning a fresh Decl1Input first means values from an earlier load never leak into this
    // one.
    in->selection = s.selection;
    bool ok = false;
    // A company load names one month, so both ends get the same name and only one lookup is made.
    if (s.selection == Decl1Selection::Company) {
        in->godmesOt = in->godmesDo = monthName(db, s.month, error, &ok);
        if (!ok)
            return false;
    } else {
        in->godmesOt = monthName(db, s.monthFrom, error, &ok);
        if (!ok)
            return false;
        in->godmesDo = monthName(db, s.monthTo, error, &ok);
        if (!ok)
            return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select BULSTAT, POREDEN_NUM_ID, KOD_NKID_FIRMA, F_TZPB from FIRMI "
                             "where NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), s.firm);
    if (!q.exec())
        return fail(q, error);
    // Without a FIRMI row the company keeps its defaults: empty texts, a null POREDEN_NUM_ID and a
    // rate of 0. A null POREDEN_NUM_ID stays null instead of becoming 0.
    if (q.next()) {
        in->company.bulstat = q.value(0).toString();
        in->company.porednNumId = q.isNull(1) ? QVariant() : QVariant(q.value(1).toInt());
        in->company.kodNkid = q.value(2).toString();
        in->company.fTzpb = q.value(3).toDouble();
    }
    q.finish();
    // Only the first NORMI_NOI row is read; an empty table leaves both thresholds at 0.
    if (!q.exec(QStringLiteral("select first 1 MIN_PRAG_SAM, MAX_PRAG from NORMI_NOI")))
        return fail(q, error);
    if (q.next()) {
        in->minPragSam = q.value(0).toDouble();
        in->maxPrag = q.value(1).toDouble();
    }
    q.finish();
    // Without a valid working date the rates are taken for the first day of s.month, even for the
    // selections that use a month range.
    const QDate date = s.workingDate.isValid() ? s.workingDate : monthStart(s.month);
    if (!payroll::loadRatesRow(db, date, &in->rates, error))
        return false;
    // The view must come before the breaks, since loadBreaks reads each row's SHIFYR, GGGGMM and
    // day counts.
    if (!loadView(db, s, &in->rows, error))
        return false;
    return loadBreaks(db, &in->rows, error);
}

bool buildEmpl2000(QSqlDatabase db, const Decl1Query& query, QList<Empl2000Row>* rows, QString* error,
                   QList<Decl1ViewRow>* viewRows) {
    // The outputs are cleared first, so a failed build leaves them empty rather than holding an
    // older result.
    rows->clear();
    if (viewRows)
        viewRows->clear();
    Decl1Input in;
    if (!loadDecl1Input(db, query, &in, error))
        return false;
    // Having no view rows counts as a failure and reports kNoDecl1Rows.
    if (in.rows.isEmpty())
        return failText(kNoDecl1Rows, error);
    *rows = assembleEmpl2000(in);
    // The view rows are optional output and are moved out only after assembly, which is the last
    // use of in.rows.
    if (viewRows)
        *viewRows = std::move(in.rows);
    return true;
}

// Reads every FIRMI column plus the place name that GRADOVE gives for BOSS_LK_RPU, named
// BOSS_LK_RPU_IME. The left join keeps the firm when no place matches, and the name is then null.
// Keys are upper-cased. A missing firm leaves the map empty and still returns true.
bool loadDecl1Firm(QSqlDatabase db, int firm, QVariantMap* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select F.*, G.GRAD as BOSS_LK_RPU_IME from FIRMI F "
                       "left join GRADOVE G on G.POSTKOD = F.BOSS_LK_RPU where F.NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c)
            out->insert(rec.fieldName(c).toUpper(), q.value(c));
    }
    return true;
}

} // namespace kolv::declarations

namespace kolv::declarations {

// Lists every GODMES month as a code and name pair, sorted by the GGGGMM code.
bool loadDecl1Months(QSqlDatabase db, QList<Decl1Month>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select GGGGMM, GODMESIME from GODMES order by GGGGMM")))
        return fail(q, error);
    while (q.next())
        out->append({q.value(0).toString(), q.value(1).toString()});
    return true;
}

} // namespace kolv::declarations
