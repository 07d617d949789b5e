#pragma once
// The payslip of a person's month built from the stored payroll: the body (accruals left,
// deductions right, paired row by row), the employer's contributions and the totals, as the rows
// of the working tables VEDF_TEMP, VEDF_RABTEMP and VEDF_SUMTEMP (held in memory only).
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace kolv::payroll {

// What the payslip reads. Detail rows are the tables' rows with the looked-up names added under
// the names' own columns (IME_IZV_TRUD, IME_BOLN and IME_PLATEC, IME_OBEZST, IME_FONDSOCRAZH,
// IME_DOP_VYZN, IME_KOREKC, IME_DOP_UDR).
struct FishInput {
    QString ggggmm;
    int shifyr = 0;
    QVariantMap vedomost; // the VEDOMOST row; empty when the month has none
    QList<QVariantMap> izvTr, otp, boln, obezst, dobavkiFsr, dobavki, korekcii, dopUdr;
    std::optional<double> avans;            // VEDOMOST_AVANS.AVANS
    std::optional<double> godDanykKorekcia; // VEDOMOST_GOD_DANYK.GOD_DANYK_KOREKCIA
    QHash<int, QString> nachIme;            // VEDN_NACH_IME
    QHash<int, QString> udrIme;             // VEDU_IME
    double procBolnFirma2007 = 0.0;         // NORMI_NOI.PROC_BOLN_FIRMA2007
};

// A VEDF_TEMP row (also the layout of VEDF_SUMTEMP: SUMN_IME, SUMAN_ST, ...). A unit of 0 is
// empty.
struct FishRow {
    QString nachIme;
    std::optional<double> nachSt;
    int numnMka = 0;
    QString udrIme;
    std::optional<double> udrSt;
    int numuMka = 0;
};

// A VEDF_RABTEMP row.
struct FishRabRow {
    QString udrIme;
    double udrSt = 0.0;
    int numMka = 4;
};

struct Fish {
    QString ggggmm;
    int shifyr = 0;
    std::vector<FishRow> body;   // VEDF_TEMP
    std::vector<FishRabRow> rab; // VEDF_RABTEMP
    std::vector<FishRow> sums;   // VEDF_SUMTEMP
};

// BuildFish.
Fish buildFish(const FishInput& in);

// Numbers in line texts: whole numbers plain, others in their shortest decimal form.
QString fishNumber(double v);

// Amounts as the payslip prints them ("# ##0.00"): thousands separated by a blank, two decimals.
QString fishAmount(double v);

} // namespace kolv::payroll
