#pragma once
// The recaps of a loaded payroll view: by accrual kind (REKAPIT_TEMP) and the contributions by
// payment code (REKAPIT_OSIG_TEMP), built from the column totals of the views.
#include "documents/view_table.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kolv::documents {

// One line of REKAPIT_TEMP; an empty line has no name, amount or quantity and unit 0.
struct RecapLine {
    QString name;
    std::optional<double> amount;   // REKAPIT_ST
    std::optional<double> quantity; // REKAPIT_KOLICH
    int unit = 0;                   // NUM_MKA
};

// A kind of social-fund pay, additional pay or other deduction with the company's month total.
struct KindAmount {
    QString name;
    double amount = 0;
};

struct AccrualRecapInput {
    const ViewTable* view = nullptr;
    bool owner = false;
    QHash<int, QString> accrualNames;   // VEDN_NACH_IME
    QHash<int, QString> deductionNames; // VEDU_IME
    QList<KindAmount> socialFund;       // VIEWVEDOMOST_FSR
    QList<KindAmount> additionalPay;    // VIEWVEDOMOST_DOPVYZN
    QList<KindAmount> otherDeductions;  // VIEWVEDOMOST_DOPUDR
};

QList<RecapLine> buildAccrualRecap(const AccrualRecapInput& in);

// One line of REKAPIT_OSIG_TEMP; the heading and the empty line have only a name.
struct ContributionLine {
    QString paragraf;
    QString name;
    std::optional<double> lice, rab, total, advance, rest; // LICE_ST .. OSIG_OSTAT
};

enum class RecapForm { Separate, Payment }; // "По отделно", "За платежни"

// The rates shown in the line names; none prints as 0.00.
struct ContributionRates {
    std::optional<double> workAccident; // the company's work-accident rate
    std::optional<double> teachers;     // FPENSUCHITELR_III60
    std::optional<double> guarantee;    // FGVRSR_III59
    std::optional<double> health;       // FZOVR_III60
};

struct ContributionRecapInput {
    const ViewTable* view = nullptr;    // VIEWVEDOMOST (unused by the advance recap)
    const ViewTable* advance = nullptr; // VIEWVEDOMOST_AVANS
    bool owner = false;
    RecapForm form = RecapForm::Separate;
    ContributionRates rates;
};

// "Осиг.вн.заплати": the payroll's contributions less what the advance paid.
QList<ContributionLine> buildContributionRecap(const ContributionRecapInput& in);
// "Осиг. вн. аванс": the contributions of the advance view alone.
QList<ContributionLine> buildAdvanceContributionRecap(const ContributionRecapInput& in);

} // namespace kolv::documents
