#pragma once
// The certificates of a person: the insured periods of a leaver (from the start of work to the
// termination, split at each year end and around the leave not counted as service), the months
// of the certificate of pay before termination, and the average daily amounts it prints.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kolv::payroll {

struct DatePeriod {
    QDate from, to;
    bool operator==(const DatePeriod& o) const { return from == o.from && to == o.to; }
};

struct InsuredPeriods {
    QList<DatePeriod> periods; // the rows of UP2_STAG_TEMP, in time order
    QStringList lines;         // "От dd.MM.yyyy до dd.MM.yyyy", and each leave indented
};

// The periods from START to END: one ends at every 31 December, on the day before a leave of
// LEAVES (kinds 3 and 16) and on END; the next begins the day after. A period never ends before
// it starts and never holds a leave day: a leave at a period's start, right after another leave,
// over a year end or beyond END gives no empty or reversed period. Empty when START or END is
// missing or END is before START.
InsuredPeriods insuredPeriods(const QDate& start, const QDate& end, const QList<DatePeriod>& leaves);

// The months of the certificate of pay before termination for the working month GGGGMM: the
// seventh month before it and the month before it (both as GGGGMM).
std::pair<QString, QString> udostBolnMonths(const QString& ggggmm);

// AMOUNT : DAYS rounded to two decimals; 0 without days.
double dailyAverage(double amount, int days);

} // namespace kolv::payroll
