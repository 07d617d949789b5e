#pragma once
// The advance of a month: the employer's contributions on the person's advance, line by line in
// the layout of the deduction lines, and the amounts of the stored advance row.
#include "payroll/rates.h"
#include "payroll/vedomost_map.h" // pr60Sl59: the row's birth-group flag

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace kolv::payroll {

// What the advance of a person is computed from (PERSONAL).
struct AdvancePerson {
    int shifyr = 0;
    QString egn;
    int katPens = 0;     // KAT_PENS
    int numKatPers = 0;  // NUM_KAT_PERS
    int avans = 0;       // AVANS, whole leva
    int kodOsiguren = 0; // KOD_OSIGUREN (8: teacher)
    int gvrsDane = 0;    // GVRS_DANE
    QString ime, prez, fam;
    int numCeh = 0, numZveno = 0, numDlygnost = 0;
};

// A deduction line of the advance (the layout of VEDU_TEMP); the person's part stays empty.
struct AdvanceLine {
    int numUdr = 0;
    QString udrIme;
    std::optional<double> stLice;
    std::optional<double> stRabotod;
    int numMka = 4;
};

// Lines 1-8 (and 18 for a teacher) with the employer's part = rate x AVANS / 100 rounded; none
// without a pension category, a personnel category or an advance. Category 1 has lines without
// amounts; line 8 has an amount only with GVRS_DANE 1. UDR_IME: the names of the deduction lines.
QList<AdvanceLine> advanceLines(const AdvancePerson& p, const RatesRow& rates, double fTzpb,
                                const QHash<int, QString>& udrIme = {});

// The fund columns of the advance row (F_PENSL ... F_PENS_UCHITELR, DANYK_FL), each 0 unless a
// line gives it an amount.
QMap<QString, double> advanceAmounts(const QList<AdvanceLine>& lines);

// The fund columns of the advance row in the order of the storing procedure.
const QStringList& advanceAmountColumns();

} // namespace kolv::payroll
