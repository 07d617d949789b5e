#pragma once
// The stored form of a computed month: the pass result mapped to the VEDOMOST row, its detail
// rows and the month's sick-pay base row. No database: the store writes what this returns.
#include "payroll/pass_types.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace kolv::payroll {

// PERSONAL columns copied into the VEDOMOST row that the pass does not read.
struct VedomostPerson {
    int numFirma = 0;
    QString ime, prez, fam;
    int numCeh = 0, numZveno = 0, numSmiana = 0, numDlygnost = 0, numStatno = 0, numStatnoGr = 0;
    int numSchet = 0, numSchetGr = 0, numRabvr = 0;
};

// Columns of VEDOMOST passed to ADD_UPD_VEDOMOST_SHIFYR, in the procedure's order (after
// ADD_UPDATE and AUTONUM).
const QStringList& vedomostColumns();

// The detail tables, and the two forms of a compensation row.
enum class DetailTable {
    IzvTr,          // VEDN_IZV_TR: overtime lines 6
    Otp,            // VEDN_OTP: leave lines 9, 10
    Boln,           // VEDN_BOLN: sick and maternity lines 11, 12, 18, 19, 21
    ObezstDays,     // VEDN_OBEZST, compensation kinds 1, 2 (days and leave year)
    ObezstSalaries, // VEDN_OBEZST, other kinds (number of salaries)
    DobavkiFsr,     // VEDN_DOBAVKI_FSR: social-fund lines 14
    Dobavki,        // VEDN_DOBAVKI: additional-pay lines 15
    Korekcii,       // VEDN_KOREKCII: correction lines 16
    DopUdr,         // VEDU_DOPUDR: other-deduction lines 15
};
// The table's own columns after GGGGMM and SHIFYR (and NUMFIRMA where it has one).
QStringList detailColumns(DetailTable t);
QString detailTableName(DetailTable t);

struct DetailRow {
    DetailTable table;
    QVariantList values; // in the order of detailColumns(table); null for an empty value
};

// The month's BOLN_BAZA row (BRUTNO_LV and NETNO_LV are the database's).
struct BolnBazaRow {
    int rabDni = 0;         // RAB_DNI = NORMAVR_DNI
    int otrDni = 0;         // OTR_DNI = OTRAB_DNI
    int bolnDni = 0;        // BOLN_DNI: maternity days and days paid by social insurance
    int bolnDniRabotod = 0; // BOLN_DNI_RABOTOD: days paid by the employer
    int neplOtpDni = 0;     // NEPL_OTP_DNI: unpaid leave days
    double btvFrz = 0.0;    // BTV_FRZ
    double bolnLv = 0.0;    // BOLN_LV
    double neplOtpLv = 0.0; // NEPL_OTP_LV
    double dod = 0.0;       // DOD = DANYK_FL
    double osigVnos = 0.0;  // OSIG_VNOS = SUM_OSIG_VNOSKA (the database's sum, set when stored)
};

// Everything stored for one person and month.
struct PersonPayroll {
    int shifyr = 0;
    QString ggggmm;
    QVariantHash row; // VEDOMOST by column name (every column of vedomostColumns())
    std::vector<DetailRow> details;
    BolnBazaRow bolnBaza;
};

// The stored form of a person's computed month: the VEDOMOST parameters (every one first 0, then
// filled from the person, the input and the result), a detail row per accrual line that has a
// table and per other deduction, and the sick-pay base row.
PersonPayroll mapPayroll(const VedomostPerson& person, const PassInput& in, const PassResult& r);

// 0 when the first two digits of EGN are 20..59 (born before 1960), else 1.
int pr60Sl59(const QString& egn);

} // namespace kolv::payroll
