#pragma once
// Headcount and the labour statistics: the totals of the Form 76 month recap, and the quarterly
// and annual statistical reports assembled from counts of persons, Form 76 average-list figures
// and the stored payroll. Whole-number results round to the nearest, halves to even; money is
// summed in stotinki and taken as whole leva before any difference is formed.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kolv::worktime {

// The nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 roundHalfEven(double v);
// A sum in stotinki as whole leva, halves to even (250 -> 2, 350 -> 4).
qint64 levaHalfEven(qint64 stotinki);

// Employees are persons of every kind of insured but 10 (management contract), 12 (working
// owner) and 14 (civil contract).
bool isEmployeeKind(int kind);
// Regimes 0, 1, 2, 5, 6 and 7 are full time.
bool isFullTimeRegime(int regime);

// A person as the counts see him.
struct StatPerson {
    int kind = 0;     // KOD_OSIGUREN
    int sex = 0;      // NUMPOL: 1 a woman, anything else a man
    int category = 0; // NUM_KAT_PERS
    int regime = 0;   // NUM_RABVR
    QDate hired;      // DOG_DATESKL
    QDate left;       // UVO_DATE
};

// Employed on D: hired on or before D and not yet left (left after D, or no date).
bool employedOn(const StatPerson& p, const QDate& d);
// The employees employed on D (the list count on the last day of the previous month).
int employeesOn(const QList<StatPerson>& persons, const QDate& d);

// Totals of the month recap rows (VIEWF76_REKAPIT_SRSPIS): Broi, SumD1..SumD31,
// SumSRD1..SumSRD31, the like-named sums of the day and hour columns, and SumSRD1_31 = the sum
// of the day averages above 0 (null when none is). Empty values count 0.
QVariantMap recapTotals(const QList<QVariantMap>& rows);

// ---- quarterly report ----

// A person's Form 76 month: the sums over the days of SRDd and SMDd (VIEWF76_REKAPIT).
struct StatF76Row {
    int kind = 0;
    int sex = 0;
    double listSum = 0;
    double maternitySum = 0;
};

// A stored payroll row of the month with the payroll view's figures; money in stotinki.
struct StatPayRow {
    int kind = 0;
    int sex = 0;
    bool fullTime = true;
    qint64 salary = 0; // ZAPLATA
    int workedDays = 0, workedHours = 0;
    int maternityPaidDays = 0, maternityUnpaidDays = 0, paidLeaveDays = 0, unpaidLeavePerson = 0,
        unpaidLeaveEmployer = 0, sickInstituteDays = 0, sickEmployerDays = 0, absenceDays = 0;
    int overtimeHours = 0;            // IZV_TRUD_CHASA_84
    qint64 gross = 0;                 // SUM_FRZ
    qint64 basic = 0;                 // OSN_TRUD
    qint64 additional = 0;            // DOP_VYZN_ST
    qint64 paidLeave = 0;             // OTPPL_ST
    qint64 compensations = 0;         // SUM_DRN_RAB and the compensations of the labour code
    qint64 employerContributions = 0; // UDR_RABOTOD
    qint64 socialFund = 0;            // SUM_FSR
    qint64 personContributions = 0;   // SUM_OSIG_VNOSKA
};

// A band of the monthly tax scale (DANYK_MES).
struct TaxBand {
    double from = 0, to = 0, add = 0, percent = 0;
};

struct StatMonthInput {
    int year = 0, month = 0;
    int norm = 0; // NORMVR of the month; below 1 (or no month row) counts 21
    QList<StatPerson> persons;
    QList<StatF76Row> f76;
    QList<StatPayRow> pay;
    int maternitySheets = 0; // sheets holding 17 or 18 on maternityCountDay()
    double minimumWage = 0;  // MIN_ZAPL
    QList<TaxBand> bands;
};

// The statistics row: column name -> value; a column not computed is absent (printed empty).
using StatRow = QMap<QString, QVariant>;

// The quarter's name (1 "първо" ... 4 "четвърто") and its months.
QString quarterName(int quarter);
QStringList quarterNames();
// The day whose Form 76 code counts the maternity sheets of month L: L, or the Friday before
// when L is a Saturday or a Sunday.
QDate maternityCountDay(const QDate& lastDay);
// The social expenses tax of an amount: the last band with from < amount <= to; none: null.
QVariant socialExpenseTax(qint64 amount, const QList<TaxBand>& bands);

// The month step for position K (1..3) of the quarter into ROW (K = 3 adds the jobs at the end of
// the quarter).
void statMonthStep(const StatMonthInput& in, int k, StatRow* row);
// GODINA, TRIMESECHIE and the three month steps.
StatRow quarterRow(int year, int quarter, const QList<StatMonthInput>& months);
// The calculated columns of the quarterly row (SrOtrDni300P_1 ...), each 0 when its guard fails.
StatRow quarterCalculated(const StatRow& row);

// ---- annual report ----

// A row of VIEWSTATISTIKA_GGGG; money in stotinki.
struct StatYearViewRow {
    int kind = 0, sex = 0, category = 0, contractGround = 0;
    double hours = 8; // RAB_VREME_CHASA
    int workedDays = 0, workedHours = 0;
    qint64 g1000_3 = 0, g3100 = 0, g3120 = 0, g3130 = 0, g3133 = 0, g3140 = 0, g3150 = 0, g3160 = 0,
           g3162 = 0, g3163 = 0, g3170 = 0;
};

// A person-month row of STATISTIKA_GOD_SRSPIS.
struct StatYearListRow {
    int kind = 0, sex = 0, category = 0;
    double hours = 8;
    int maternityPaid = 0, maternityUnpaid = 0;
};

struct StatYearInput {
    int year = 0;
    QList<StatPerson> persons;
    QList<StatYearViewRow> view;
    QList<StatYearListRow> list;
};

StatRow yearRow(const StatYearInput& in);

} // namespace kolv::worktime
