/*
 * Splits a leaver's service into insured periods by walking each day from start to end, turns a
 * working month into the two month keys of the pay-before-termination certificate, and divides an
 * amount into a rounded daily average; the functions share no state.
 */
#include "payroll/certificates.h"

#include "core/dates.h"
#include "core/money.h"

namespace kolv::payroll {

InsuredPeriods insuredPeriods(const QDate& start, const QDate& end, const QList<DatePeriod>& leaves) {
    InsuredPeriods r;
    if (!start.isValid() || !end.isValid() || end < start)
        return r;
    // Appends a period and its printed line only when it holds at least one day, so a leave on a
    // period's first day leaves no empty period behind.
    const auto store = [&r](const QDate& from, const QDate& to) {
        if (from > to)
            return;
        r.periods.append({from, to});
        r.lines << QStringLiteral("От ") + from.toString(QStringLiteral("dd.MM.yyyy")) +
                       QStringLiteral(" до ") + to.toString(QStringLiteral("dd.MM.yyyy"));
    };
    QDate s = start;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        // The leave holding the day (the one that lasts longest when several do).
        const DatePeriod* leave = nullptr;
        for (const DatePeriod& l : leaves)
            if (l.from <= d && d <= l.to && (!leave || l.to > leave->to))
                leave = &l;
        if (leave) {
            store(s, d.addDays(-1));
            r.lines << QStringLiteral("     ") + leave->from.toString(QStringLiteral("dd.MM.yyyy")) +
                           QStringLiteral(" - ") + leave->to.toString(QStringLiteral("dd.MM.yyyy"));
            // Jumps to the leave's last day, and the loop's addDays(1) then resumes after it: a
            // leave over days 10 to 20 resumes on day 21.
            d = leave->to;
            s = d.addDays(1);
        } else if (d.month() == 12 && d.day() == 31) {
            store(s, d);
            s = d.addDays(1);
        }
    }
    store(s, end);
    return r;
}

std::pair<QString, QString> udostBolnMonths(const QString& ggggmm) {
    const QDate m = kolv::monthStart(ggggmm);
    return {kolv::monthKey(m.addMonths(-7)), kolv::monthKey(m.addMonths(-1))};
}

double dailyAverage(double amount, int days) {
    return days > 0 ? roundMoney(amount / days) : 0.0;
}

} // namespace kolv::payroll
