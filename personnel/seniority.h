#pragma once
// Length of service and the other values of a person that are computed, never stored: total
// service and seniority bonus, service in the company and without military service, norm
// hours, minimum insured income, the notice period, short texts and date parts for printing.
// Service is a triple of years, months and days in which every month counts 31 days.
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>

namespace kolv::personnel {

struct Service {
    int years = 0;
    int months = 0;
    int days = 0;
    bool operator==(const Service&) const = default;
};

// LATER minus EARLIER as (years, months, days) with 31-day months: a larger earlier day borrows
// 31 days from the later month, then a larger earlier month borrows 12 months from the year.
Service serviceDiff(const Service& later, const Service& earlier);
Service serviceDiff(const QDate& later, const QDate& earlier);

// A + B: 31 days carry one month, 12 months carry one year.
Service serviceSum(const Service& a, const Service& b);

// "12 г  3 м  5 д".
QString serviceText(const Service& s);

// What decides the day up to which service is counted.
struct ReferenceInput {
    QDate uvoDate;               // termination date; null while employed
    bool reportingMonth = false; // the payroll lists' reporting-month mode
    QDate monthStart;            // first day of the reporting month
    QDate today;
    int excludedDays = 0; // unpaid leave and unauthorised absence
};

// The reference date R: while employed (or terminated after the reporting month's start in
// reporting-month mode) the day before the reporting month or today, moved back by the
// excluded days; otherwise the last day of employment.
QDate referenceDate(const ReferenceInput& in);

// The company's values the computed fields read.
struct CompanyFacts {
    double klasProcent = 0;                      // KLAS_PROCENT
    std::optional<double> nostenTrudLv;          // NOSTEN_TRUD_LV
    std::array<std::optional<int>, 9> minPrag{}; // MIN_PRAG_1 .. MIN_PRAG_9
};

// Everything besides the person's row.
struct ComputeEnv {
    CompanyFacts company;
    ReferenceInput reference;        // uvoDate is taken from the row
    std::optional<int> normvr;       // NORMVR of the working month
    std::optional<double> rabvrChas; // RABVR_CHAS of the person's working-time regime
    std::optional<int> godSlBel;     // year of the certificate-year edit
};

struct ComputedFields {
    QDate reference; // R; null when the start of work is missing
    Service total, firm, withoutMilitary;
    QString stagObst, stagFirma, stagOtp; // empty when the start of work is missing
    double klas = 0;
    QString dateSklDD, dateSklMM, dateSklYY;
    QString srokRabDD, srokRabMM, srokRabYY;
    QString dateVsilaDD, dateVsilaMM, dateVsilaYY;
    QString dateUvoDD, dateUvoMM, dateUvoYY;
    std::optional<int> godSlBel;
    std::optional<int> normaVrChasa;
    std::optional<int> katPersPrag;
    QString nostTrTxt, dopOtpTxt, predizvestie;
};

// Norm hours of the month by working-time regime: 6 and 7 count 8 hours a day, 11 a fixed 40,
// any other the regime's hours per day. Empty without a month norm.
std::optional<int> normaVrChasa(std::optional<int> normvr, int numRabvr, std::optional<double> rabvrChas);

// Minimum insured income of qualification groups 1..9; empty for any other group.
std::optional<int> katPersPrag(int numKatPers, const CompanyFacts& company);

QString nostTrTxt(int nostenTrud, std::optional<double> nostenTrudLv);
QString dopOtpTxt(int dopOtpuskDni);
QString predizvestie(int kodKt);

// The account part of a 22-character IBAN: 10 characters from position 13.
QString smetkaZapl10(const QString& iban);

// Seniority bonus percent: the company's percent times the full years, 0 below one year.
double klasPercent(const Service& total, double klasProcent);

// Every computed field of a person's row (column names in upper case, dates as QDate or
// QDateTime).
ComputedFields computePersonFields(const QVariantMap& row, const ComputeEnv& env);

// The computed fields by their names ("StagObst", "Klas", "NormaVrChasa", ...); empty values
// are null variants.
QVariantMap computedFieldMap(const ComputedFields& c);

// Which controls of the contract pages can be edited, from the same row.
struct ScreenState {
    bool invalidDate = false;    // INVALID_DA_NE is 1
    bool ozmPensioner = false;   // "ОЗМ", pensioner and civil-contract controls: insured kind 12, 14
    bool dostOblMin = false;     // insured kind 10, 14
    bool osigDohDrRab = false;   // insured kind 4
    bool netSalary = false;      // NUMIZ4RABVR 1 and the net-salary choice set
    bool uvoCertificate = false; // UVO_DATE set
};
ScreenState screenState(const QVariantMap& row, bool netSalaryChosen = false);

} // namespace kolv::personnel
