/*
 * Computes the Form 76 month recap totals and the quarterly and annual statistics rows from plain
 * input lists, writing each figure into a map keyed by column name. Counts and averages go through
 * roundHalfEven, and money goes through levaHalfEven: the leva helper sums the stotinki of the
 * picked rows and rounds once. quarterRow runs statMonthStep once per month position, and each
 * step writes columns suffixed _K for counts and _K+3 for money. quarterCalculated then reads that
 * finished row and derives averages and ratios into a separate map under suffixes _K and _K+6.
 * yearRow builds the annual row on its own from persons, payroll view rows and person-month list
 * rows.
 */
#include "worktime/labour_stats.h"

#include <cmath>
#include <functional>

namespace kolv::worktime {

qint64 roundHalfEven(double v) {
    // NaN and infinities give 0, so a division by zero upstream shows as 0 and never reaches the
    // integer conversion.
    if (!std::isfinite(v))
        return 0;
    // Exact halves are settled by the parity of the floor. 2.5 gives floor 2, which is even, so 2.
    // 3.5 gives floor 3, which is odd, so 4. -2.5 gives floor -3, which is odd, so -2.
    const double f = std::floor(v);
    // A half reached through a division (126 / 12 / 21) may lie a few ulps beside 0.5.
    if (std::abs(v - f - 0.5) < 1e-9) {
        const qint64 lower = qint64(f);
        return lower % 2 == 0 ? lower : lower + 1;
    }
    // Off the half, llround gives the plain nearest integer, and its own rounding of halves away
    // from zero is never reached here.
    return qint64(std::llround(v));
}

// C++ division truncates toward zero, so -250 first gives leva -2 and rest -50. The sign fix below
// turns that into -3 and 50, which is floor division.
qint64 levaHalfEven(qint64 stotinki) {
    qint64 leva = stotinki / 100;
    qint64 rest = stotinki % 100;
    if (rest < 0) {
        rest += 100;
        leva -= 1;
    }
    // Above 50 rounds up. Exactly 50 rounds up only from an odd leva: 250 stays 2, 350 becomes 4,
    // and -250 (leva -3, rest 50) becomes -2.
    if (rest > 50 || (rest == 50 && leva % 2 != 0))
        ++leva;
    return leva;
}

bool isEmployeeKind(int kind) {
    return kind != 10 && kind != 12 && kind != 14;
}

bool isFullTimeRegime(int regime) {
    return regime == 0 || regime == 1 || regime == 2 || regime == 5 || regime == 6 || regime == 7;
}

// The leaving day itself no longer counts: a person with left == D is not employed on D. A person
// without a valid hiring date is never employed.
bool employedOn(const StatPerson& p, const QDate& d) {
    return p.hired.isValid() && p.hired <= d && (!p.left.isValid() || p.left > d);
}

// Persons of kinds 10, 12 and 14 are skipped whatever their dates.
int employeesOn(const QList<StatPerson>& persons, const QDate& d) {
    int n = 0;
    for (const StatPerson& p : persons)
        n += isEmployeeKind(p.kind) && employedOn(p, d) ? 1 : 0;
    return n;
}

QVariantMap recapTotals(const QList<QVariantMap>& rows) {
    // Each pair maps the total's key (first) to the per-row column it sums (second).
    static const QList<std::pair<const char*, const char*>> named = {{"SumOtrDni", "SOTRDNI"},
                                                                     {"SumOtpPl", "SOTPPL"},
                                                                     {"SumOtpNpl", "SOTPNPL"},
                                                                     {"SumSamootl", "SSAMOOTL"},
                                                                     {"SumMaich", "SMAICH"},
                                                                     {"SumMaichPl", "SMAICH_PL"},
                                                                     {"SumMaichNpl", "SMAICH_NPL"},
                                                                     {"SumBoln", "SBOLN"},
                                                                     {"SumBolnPl", "SBOLN_PL"},
                                                                     {"SumBolnNepl", "SBOLN_NPL"},
                                                                     {"SumBolnNepr", "SBOLNNEPR"},
                                                                     {"SumOtrChCh", "SOTRCHCH"},
                                                                     {"SumOtrChNost", "SOTR_CHASANOST"},
                                                                     {"SumTrNacPrazn", "STRUDNACPRAZN"},
                                                                     {"SumRabDni", "SRABDNI"},
                                                                     {"SumPochPrazn", "SPOCH_PRAZN"},
                                                                     {"SumKalendDni", "SKALENDDNI"}};
    QVariantMap t;
    qint64 count = 0;
    qint64 days[31] = {};
    double averages[31] = {};
    QList<double> sums(named.size(), 0.0);
    for (const QVariantMap& r : rows) {
        count += r.value(QStringLiteral("SSHIFYR")).toLongLong();
        for (int d = 0; d < 31; ++d) {
            days[d] += r.value(QStringLiteral("SD%1").arg(d + 1)).toLongLong();
            averages[d] += r.value(QStringLiteral("SRD%1").arg(d + 1)).toDouble();
        }
        for (int i = 0; i < named.size(); ++i)
            sums[i] += r.value(QString::fromLatin1(named.at(i).second)).toDouble();
    }
    t.insert(QStringLiteral("Broi"), count);
    // Only averages above 0 are added, so a negative day average neither adds to nor lowers
    // SumSRD1_31.
    double over = 0;
    bool any = false;
    for (int d = 0; d < 31; ++d) {
        t.insert(QStringLiteral("SumD%1").arg(d + 1), days[d]);
        t.insert(QStringLiteral("SumSRD%1").arg(d + 1), averages[d]);
        if (averages[d] > 0) {
            over += averages[d];
            any = true;
        }
    }
    // A default QVariant stays null, unlike 0.0, so a month without any positive average shows an
    // empty total rather than a zero.
    t.insert(QStringLiteral("SumSRD1_31"), any ? QVariant(over) : QVariant());
    for (int i = 0; i < named.size(); ++i)
        t.insert(QString::fromLatin1(named.at(i).first), sums.at(i));
    return t;
}

QStringList quarterNames() {
    return {QStringLiteral("първо"), QStringLiteral("второ"), QStringLiteral("трето"),
            QStringLiteral("четвърто")};
}

// Quarters outside 1..4 give an empty string, because QList::value returns a default value out of
// range.
QString quarterName(int quarter) {
    return quarterNames().value(quarter - 1);
}

// dayOfWeek is 1 for Monday and 7 for Sunday. A Saturday steps back 1 day and a Sunday steps back
// 2, both landing on Friday.
QDate maternityCountDay(const QDate& lastDay) {
    const int dow = lastDay.dayOfWeek();
    if (dow == 6)
        return lastDay.addDays(-1);
    if (dow == 7)
        return lastDay.addDays(-2);
    return lastDay;
}

// Bands are not assumed to be disjoint. Every matching band overwrites the result, so the last
// match in list order wins. The lower bound is exclusive: with a band from 0 to 1000, add 0 and 10
// %, an amount of 555 gives 55.5, which rounds to 56. An amount of exactly 0 matches none of these
// bands.
QVariant socialExpenseTax(qint64 amount, const QList<TaxBand>& bands) {
    QVariant tax;
    for (const TaxBand& b : bands) {
        if (b.from < double(amount) && double(amount) <= b.to)
            tax = roundHalfEven(b.add + (double(amount) - b.from) * b.percent / 100.0);
    }
    return tax;
}

namespace {

// Builds column names such as col("BR_N1000", 2) = "BR_N1000_2".
QString col(const char* name, int suffix) {
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(suffix);
}

// Money of the rows that PICK takes, summed in stotinki, as whole leva.
template <typename Row>
qint64 leva(const QList<Row>& rows, const std::function<bool(const Row&)>& pick,
            const std::function<qint64(const Row&)>& amount) {
    qint64 s = 0;
    for (const Row& r : rows)
        if (pick(r))
            s += amount(r);
    // Rounding once over the whole sum keeps per-row fractions from piling up: two rows of 150
    // stotinki give 300, which is 3 leva, not 2 + 2.
    return levaHalfEven(s);
}

// Same filtering as leva, with no rounding, for day, hour and person counts.
template <typename Row>
qint64 total(const QList<Row>& rows, const std::function<bool(const Row&)>& pick,
             const std::function<qint64(const Row&)>& value) {
    qint64 s = 0;
    for (const Row& r : rows)
        if (pick(r))
            s += value(r);
    return s;
}

} // namespace

// ROW accumulates across calls. This step only inserts the columns of position K, so the three
// months of a quarter can share one row.
void statMonthStep(const StatMonthInput& in, int k, StatRow* row) {
    StatRow& r = *row;
    const QDate first(in.year, in.month, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // The day before the month is the last day of the previous month, which gives the opening list
    // count BR_N1000.
    const QDate before = first.addDays(-1);
    const int monthDays = first.daysInMonth();
    // A missing or zero norm falls back to 21 working days. Without it, the maternity averages
    // below would divide by zero.
    const int norm = in.norm < 1 ? 21 : in.norm;

    auto countPersons = [&](const std::function<bool(const StatPerson&)>& pick) {
        int n = 0;
        for (const StatPerson& p : in.persons)
            n += pick(p) ? 1 : 0;
        return n;
    };
    auto employee = [](const StatPerson& p) { return isEmployeeKind(p.kind); };
    // The counts from BR_N1000 to NEP_RABVR1310 consider only employees; the dates decide the
    // rest. A person hired and leaving within the same month counts in both NAZN_1100 and
    // NAP_1200.
    r.insert(col("BR_N1000", k),
             countPersons([&](const StatPerson& p) { return employee(p) && employedOn(p, before); }));
    r.insert(col("NAZN_1100", k), countPersons([&](const StatPerson& p) {
                 return employee(p) && p.hired.isValid() && p.hired >= first && p.hired <= last;
             }));
    r.insert(col("NAP_1200", k), countPersons([&](const StatPerson& p) {
                 return employee(p) && p.left.isValid() && p.left >= first && p.left <= last;
             }));
    r.insert(col("BR_K1300", k),
             countPersons([&](const StatPerson& p) { return employee(p) && employedOn(p, last); }));
    r.insert(col("NEP_RABVR1310", k), countPersons([&](const StatPerson& p) {
                 return employee(p) && employedOn(p, last) && !isFullTimeRegime(p.regime);
             }));
    r.insert(col("MAICH1320", k), in.maternitySheets);

    // The minimum wage as a whole number of leva.
    const qint64 minWage = roundHalfEven(in.minimumWage) * 100;
    using Pay = StatPayRow;
    // Filters shared by the payroll sums: every employee, and employees not on full time.
    const std::function<bool(const Pay&)> staff = [](const Pay& p) { return isEmployeeKind(p.kind); };
    const std::function<bool(const Pay&)> staffPart = [](const Pay& p) {
        return isEmployeeKind(p.kind) && !p.fullTime;
    };
    // Counts full-time employees whose salary equals the minimum wage exactly. The rounded wage is
    // scaled by 100 to stotinki so it compares with ZAPLATA.
    r.insert(col("MINRZ1330", k),
             total<Pay>(
                 in.pay,
                 [&](const Pay& p) { return isEmployeeKind(p.kind) && p.fullTime && p.salary == minWage; },
                 [](const Pay&) { return 1; }));

    // Average list count: weights of the days summed by sex, over the month's days; the
    // maternity days over the month's norm.
    double women = 0, men = 0, womenMat = 0, menMat = 0;
    // Rows of kinds 10, 12 and 14 are skipped. Sex 1 goes to the women's sums and any other value
    // to the men's.
    for (const StatF76Row& f : in.f76) {
        if (!isEmployeeKind(f.kind))
            continue;
        (f.sex == 1 ? women : men) += f.listSum;
        (f.sex == 1 ? womenMat : menMat) += f.maternitySum;
    }
    // Each sex is rounded on its own before adding. For example, women's listSum 620 over a 31-day
    // month gives 20, and womenMat 42 over a norm of 21 gives 2. SRSP_BEZ_MAICH_J2101 is then 20 -
    // 2 = 18.
    const qint64 wr = roundHalfEven(women / monthDays), mr = roundHalfEven(men / monthDays);
    const qint64 wm = roundHalfEven(womenMat / norm), mm = roundHalfEven(menMat / norm);
    r.insert(col("SRSP_BR2000", k), wr + mr);
    // The total without maternity equals the women's and men's figures added, because all four
    // parts are already whole numbers.
    r.insert(col("SRSP_BEZ_MAICH2100", k), wr + mr - wm - mm);
    r.insert(col("SRSP_BEZ_MAICH_J2101", k), wr - wm);
    r.insert(col("SRSP_BEZ_MAICH_M2102", k), mr - mm);

    r.insert(col("OTRCHDNI3000", k), total<Pay>(in.pay, staff, [](const Pay& p) { return p.workedDays; }));
    r.insert(col("OTRCHDNI_NEPRABVR3010", k),
             total<Pay>(in.pay, staffPart, [](const Pay& p) { return p.workedDays; }));
    r.insert(col("OTRCHCH3100", k), total<Pay>(in.pay, staff, [](const Pay& p) { return p.workedHours; }));
    r.insert(col("OTRCHCH_NEPRABVR3110", k),
             total<Pay>(in.pay, staffPart, [](const Pay& p) { return p.workedHours; }));
    r.insert(col("NEOTRCHDNI3200", k), total<Pay>(in.pay, staff, [](const Pay& p) {
                 return qint64(p.maternityPaidDays) + p.maternityUnpaidDays + p.paidLeaveDays +
                        p.unpaidLeavePerson + p.unpaidLeaveEmployer + p.sickInstituteDays +
                        p.sickEmployerDays + p.absenceDays;
             }));
    r.insert(col("NEOTRCHDNI_OTP3210", k),
             total<Pay>(in.pay, staff, [](const Pay& p) { return p.paidLeaveDays; }));

    // Each money figure is rounded to leva before any difference is taken, so the derived columns
    // below stay consistent with those shown.
    const qint64 gross = leva<Pay>(in.pay, staff, [](const Pay& p) { return p.gross; });
    const qint64 basic = leva<Pay>(in.pay, staff, [](const Pay& p) { return p.basic; });
    const qint64 additional = leva<Pay>(in.pay, staff, [](const Pay& p) { return p.additional; });
    const qint64 leave = leva<Pay>(in.pay, staff, [](const Pay& p) { return p.paidLeave; });
    const qint64 women4001 = leva<Pay>(
        in.pay, [](const Pay& p) { return isEmployeeKind(p.kind) && p.sex == 1; },
        [](const Pay& p) { return p.gross; });
    const qint64 social = leva<Pay>(in.pay, staff, [](const Pay& p) { return p.socialFund; });
    r.insert(col("RABZAPL4000", k), gross);
    r.insert(col("OSN_TRUD4010", k), basic + additional);
    r.insert(col("OTPUSK4030", k), leave);
    // DOP_KT4040 is the remainder of gross pay after basic, additional and paid-leave pay.
    r.insert(col("DOP_KT4040", k), gross - basic - additional - leave);
    r.insert(col("IZV_TRUD4050", k), total<Pay>(in.pay, staff, [](const Pay& p) { return p.overtimeHours; }));
    r.insert(col("RABZAPL_J4001", k), women4001);
    // Men's pay is the remainder of gross after women's pay, so RABZAPL_J4001 and RABZAPL_M4012
    // always add up to RABZAPL4000.
    r.insert(col("RABZAPL_M4012", k), gross - women4001);
    r.insert(col("OBEZST_KT4100", k), leva<Pay>(in.pay, staff, [](const Pay& p) { return p.compensations; }));
    r.insert(col("OSIG4200", k),
             leva<Pay>(in.pay, staff, [](const Pay& p) { return p.employerContributions; }));
    r.insert(col("FSR4300", k), social);
    // When no band matches, FSR_DANYK4400 stays absent from the row, and quarterCalculated then
    // reads it as 0.
    const QVariant tax = socialExpenseTax(social, in.bands);
    if (tax.isValid())
        r.insert(col("FSR_DANYK4400", k), tax);

    // Returns a payroll filter for one kind. Unlike the employee filters, these select the persons
    // of kinds 10, 12 or 14.
    auto ofKind = [](int kind) { return [kind](const Pay& p) { return p.kind == kind; }; };
    r.insert(col("SOBSTV5000", k),
             countPersons([&](const StatPerson& p) { return p.kind == 12 && employedOn(p, last); }));
    r.insert(col("GR_DOG5100", k),
             countPersons([&](const StatPerson& p) { return p.kind == 14 && employedOn(p, last); }));
    // The same column name carries the person count under _K and the gross pay under _K+3.
    r.insert(col("GR_DOG5100", k + 3), leva<Pay>(in.pay, ofKind(14), [](const Pay& p) { return p.gross; }));
    r.insert(col("DOG_UPR5200", k),
             countPersons([&](const StatPerson& p) { return p.kind == 10 && employedOn(p, last); }));
    r.insert(col("DOG_UPR5200", k + 3), leva<Pay>(in.pay, ofKind(10), [](const Pay& p) { return p.gross; }));
    // Kinds 14 and 10 each add their person and employer contributions. Each of these four amounts
    // is rounded to leva separately before summing.
    qint64 insured = 0;
    for (int kind : {14, 10})
        insured += leva<Pay>(in.pay, ofKind(kind), [](const Pay& p) { return p.personContributions; }) +
                   leva<Pay>(in.pay, ofKind(kind), [](const Pay& p) { return p.employerContributions; });
    r.insert(col("OSIG_GRDOG5500", k + 3), insured);

    // Only the third month writes the jobs at the end of the quarter: _0 for all employees and
    // _1.._9 for each category. Persons of any other category are left out of the per-category
    // counts.
    if (k == 3) {
        r.insert(col("RAB_MESTA_K1001", 0),
                 countPersons([&](const StatPerson& p) { return employee(p) && employedOn(p, last); }));
        for (int n = 1; n <= 9; ++n)
            r.insert(col("RAB_MESTA_K1001", n), countPersons([&](const StatPerson& p) {
                         return employee(p) && employedOn(p, last) && p.category == n;
                     }));
    }
}

// Months beyond the third are ignored. With fewer than three, the later positions' columns are
// simply absent.
StatRow quarterRow(int year, int quarter, const QList<StatMonthInput>& months) {
    StatRow row;
    row.insert(QStringLiteral("GODINA"), year);
    row.insert(QStringLiteral("TRIMESECHIE"), quarterName(quarter));
    for (int k = 1; k <= months.size() && k <= 3; ++k)
        statMonthStep(months.at(k - 1), k, &row);
    return row;
}

// Reads a row filled by quarterRow and returns only the derived columns, in a new map.
StatRow quarterCalculated(const StatRow& row) {
    StatRow c;
    // An absent column reads as 0, since an invalid QVariant converts to 0.0.
    auto v = [&](const char* name, int k) { return row.value(col(name, k)).toDouble(); };
    // both needs a positive numerator and denominator, for example 420 worked days over an average
    // list of 20 gives 21. divisor only needs a non-zero denominator.
    auto both = [](double a, double b) { return a > 0 && b > 0 ? double(roundHalfEven(a / b)) : 0.0; };
    auto divisor = [](double a, double b) { return b != 0 ? double(roundHalfEven(a / b)) : 0.0; };
    for (int k = 1; k <= 3; ++k) {
        const double d3000 = v("OTRCHDNI3000", k), d3010 = v("OTRCHDNI_NEPRABVR3010", k);
        const double h3100 = v("OTRCHCH3100", k), h3110 = v("OTRCHCH_NEPRABVR3110", k);
        const double avg2100 = v("SRSP_BEZ_MAICH2100", k);
        const double pay4000 = v("RABZAPL4000", k), fsr4300 = v("FSR4300", k);
        c.insert(col("SrOtrDni300P", k), both(d3000, avg2100));
        c.insert(col("SrOtrDniNepRabVr301P", k), both(d3010, v("NEP_RABVR1310", k)));
        c.insert(col("SrOtrChCh310P", k), both(h3100, d3000));
        // The full-time hours per day come from the differences of the totals and the part-time
        // figures, guarded on a positive day difference.
        c.insert(col("SrOtrChChPylnoRabVr311P", k),
                 d3000 - d3010 > 0 ? double(roundHalfEven((h3100 - h3110) / (d3000 - d3010))) : 0.0);
        c.insert(col("SrOtrChChNePylnoRabVr312P", k), both(h3110, d3010));
        c.insert(col("SrNeOtrDni320P", k), both(v("NEOTRCHDNI3200", k), avg2100));
        c.insert(col("SrOtpDni321P", k), both(v("NEOTRCHDNI_OTP3210", k), avg2100));
        c.insert(col("SrMesZaplObsto400P", k), divisor(pay4000, avg2100));
        c.insert(col("SrMesZapl_J401P", k), divisor(v("RABZAPL_J4001", k), v("SRSP_BEZ_MAICH_J2101", k)));
        c.insert(col("SrMesZapl_M402P", k), divisor(v("RABZAPL_M4012", k), v("SRSP_BEZ_MAICH_M2102", k)));
        // The hourly pay and the percentages below are left unrounded.
        c.insert(col("SrChasZapl_403P", k), h3100 != 0 ? (pay4000 - v("OTPUSK4030", k)) / h3100 : 0.0);
        const double base420 = pay4000 + fsr4300;
        // The contributions are taken as a percentage of gross pay plus the social fund.
        c.insert(col("OtnSocZdr_420P", k), base420 != 0 ? v("OSIG4200", k) / base420 * 100 : 0.0);
        c.insert(col("OtnDanFSR_440P", k), fsr4300 != 0 ? v("FSR_DANYK4400", k) / fsr4300 * 100 : 0.0);
        const double civil = v("GR_DOG5100", k + 3), managers = v("DOG_UPR5200", k + 3);
        // The average monthly pay per person of kinds 14 and 10 uses the _K+3 money over the _K
        // count, and is written under _K+6.
        c.insert(col("SrMesGrDog5100", k + 6), divisor(civil, v("GR_DOG5100", k)));
        c.insert(col("SrMesDogUpr5200", k + 6), divisor(managers, v("DOG_UPR5200", k)));
        c.insert(col("OtnSocZdr5500", k + 6),
                 civil + managers != 0 ? v("OSIG_GRDOG5500", k + 3) / (civil + managers) * 100 : 0.0);
    }
    return c;
}

// Builds the annual row in one pass over each input list, independent of the quarterly functions.
StatRow yearRow(const StatYearInput& in) {
    StatRow r;
    const int y = in.year;
    r.insert(QStringLiteral("GODINA"), y);
    const QDate yearStart(y, 1, 1), yearEnd(y, 12, 31);

    // Movement over the year.
    int atStart = 0, hired = 0, left = 0;
    for (const StatPerson& p : in.persons) {
        if (!isEmployeeKind(p.kind))
            continue;
        // The opening count uses 31 December of the previous year. Hires and departures are
        // counted by their dates within the year.
        atStart += employedOn(p, yearStart.addDays(-1)) ? 1 : 0;
        hired += p.hired.isValid() && p.hired >= yearStart && p.hired <= yearEnd ? 1 : 0;
        left += p.left.isValid() && p.left >= yearStart && p.left <= yearEnd ? 1 : 0;
    }
    r.insert(QStringLiteral("G1810"), atStart);
    r.insert(QStringLiteral("G1820"), hired);
    r.insert(QStringLiteral("G1840"), left);
    // G1880 is derived from the three counts rather than counted on 31 December.
    r.insert(QStringLiteral("G1880"), atStart + hired - left);

    using View = StatYearViewRow;
    // The view sums exclude only kinds 12 and 14, so kind 10 rows take part here.
    const std::function<bool(const View&)> counted = [](const View& v) {
        return v.kind != 12 && v.kind != 14;
    };
    r.insert(QStringLiteral("G1910"),
             total<View>(in.view, counted, [](const View& v) { return v.workedDays; }));
    r.insert(QStringLiteral("G1930"),
             total<View>(in.view, counted, [](const View& v) { return v.workedHours; }));
    // Rows whose daily hours differ from 8, in either direction, feed the G1911 and G1931
    // sub-rows.
    const std::function<bool(const View&)> notEight = [](const View& v) {
        return v.kind != 12 && v.kind != 14 && v.hours != 8;
    };
    r.insert(QStringLiteral("G1911"),
             total<View>(in.view, notEight, [](const View& v) { return v.workedDays; }));
    r.insert(QStringLiteral("G1931"),
             total<View>(in.view, notEight, [](const View& v) { return v.workedHours; }));
    const QList<std::pair<const char*, qint64 View::*>> amounts = {
        {"G3120", &View::g3120},     {"G3130", &View::g3130}, {"G3133", &View::g3133},
        {"G3140", &View::g3140},     {"G3150", &View::g3150}, {"G3100", &View::g3100},
        {"G1000_3", &View::g1000_3}, {"G3160", &View::g3160}, {"G3162", &View::g3162},
        {"G3163", &View::g3163},     {"G3170", &View::g3170}};
    // Each listed column sums its member over the counted rows and is rounded to leva through the
    // pointer to member.
    for (const auto& [name, member] : amounts)
        r.insert(QString::fromLatin1(name),
                 leva<View>(in.view, counted, [m = member](const View& v) { return v.*m; }));

    // Average list counts from the person-month rows: daily hours summed over 8 hours and 12
    // months, less the maternity days over 12 months of 21 days.
    using List = StatYearListRow;
    struct Sums {
        double hours = 0, matPaid = 0, matUnpaid = 0;
        // Paid and unpaid maternity days are each spread over 12 months of 21 days.
        double mat() const { return matPaid / 12 / 21 + matUnpaid / 12 / 21; }
    };
    auto sums = [&](const std::function<bool(const List&)>& pick) {
        Sums s;
        for (const List& l : in.list)
            if (l.kind != 12 && l.kind != 14 && pick(l)) {
                s.hours += l.hours;
                s.matPaid += l.maternityPaid;
                s.matUnpaid += l.maternityUnpaid;
            }
        return s;
    };
    // The hours of person-month rows over 8 and 12 give full-time-equivalent persons. For example,
    // twelve rows of 8 hours give 96 / 96 = 1.
    const Sums all = sums([](const List&) { return true; });
    const Sums women = sums([](const List& l) { return l.sex == 1; });
    const qint64 g1000_1 = roundHalfEven(all.hours / 8 / 12), g1000_2 = roundHalfEven(women.hours / 8 / 12);
    r.insert(QStringLiteral("G1000_1"), g1000_1);
    r.insert(QStringLiteral("G1000_2"), g1000_2);
    r.insert(QStringLiteral("G1001_1"), roundHalfEven(double(g1000_1) - all.mat()));
    r.insert(QStringLiteral("G1001_2"), roundHalfEven(double(g1000_2) - all.mat()));
    for (int n = 1; n <= 9; ++n) {
        const Sums cat = sums([n](const List& l) { return l.category == n; });
        const Sums catWomen = sums([n](const List& l) { return l.category == n && l.sex == 1; });
        // Category rows are named by ten times the category: n = 1 gives G1010 and n = 9 gives
        // G1090.
        const QString row = QStringLiteral("G10%1").arg(n * 10);
        r.insert(row + QStringLiteral("_1"),
                 roundHalfEven(double(roundHalfEven(cat.hours / 8 / 12)) - cat.mat()));
        r.insert(row + QStringLiteral("_2"),
                 roundHalfEven(double(roundHalfEven(catWomen.hours / 8 / 12)) - catWomen.mat()));
        r.insert(row + QStringLiteral("_3"),
                 leva<View>(
                     in.view, [n](const View& v) { return v.kind != 12 && v.kind != 14 && v.category == n; },
                     [](const View& v) { return v.g3100; }));
    }
    r.insert(QStringLiteral("G1002_3"),
             leva<View>(
                 in.view, [](const View& v) { return v.kind != 12 && v.kind != 14 && v.sex == 1; },
                 [](const View& v) { return v.g3100; }));

    // Part time, without the persons on maternity leave.
    auto partTime = [](const List& l) {
        // A person-month with any maternity day is left out of part time, even when its hours are
        // under 8.
        return l.kind != 12 && l.kind != 14 && l.hours < 8 && l.maternityPaid == 0 && l.maternityUnpaid == 0;
    };
    // ptCount counts person-months, so dividing it by 12 below gives the average number of
    // persons.
    double ptCount = 0, ptWomen = 0, ptHours = 0, ptWomenHours = 0;
    for (const List& l : in.list)
        if (partTime(l)) {
            ptCount += 1;
            ptHours += l.hours;
            if (l.sex == 1) {
                ptWomen += 1;
                ptWomenHours += l.hours;
            }
        }
    r.insert(QStringLiteral("G1200_1"), roundHalfEven(ptCount / 12));
    r.insert(QStringLiteral("G1200_2"), roundHalfEven(ptWomen / 12));
    // Part-time hours are converted to full-time equivalents over 12 months of 8 hours.
    r.insert(QStringLiteral("G1300_1"), roundHalfEven(ptHours / 12 / 8));
    r.insert(QStringLiteral("G1300_2"), roundHalfEven(ptWomenHours / 12 / 8));
    r.insert(QStringLiteral("G1300_3"),
             leva<View>(
                 in.view, [](const View& v) { return v.kind != 12 && v.kind != 14 && v.hours < 8; },
                 [](const View& v) { return v.g3100; }));

    // Other workers: civil contracts, second jobs (contract ground 18), working owners.
    const std::function<bool(const View&)> civil = [](const View& v) { return v.kind == 14; };
    r.insert(QStringLiteral("G1500_3"), leva<View>(in.view, civil, [](const View& v) { return v.g3100; }));
    r.insert(QStringLiteral("G3300"), leva<View>(in.view, civil, [](const View& v) { return v.g3170; }));
    // Counts the person-months of one kind, optionally women only, and averages them over 12
    // months.
    auto listCount = [&](int kind, bool womenOnly) {
        double n = 0;
        for (const List& l : in.list)
            n += l.kind == kind && (!womenOnly || l.sex == 1) ? 1 : 0;
        return roundHalfEven(n / 12);
    };
    r.insert(QStringLiteral("G1500_1"), listCount(14, false));
    r.insert(QStringLiteral("G1500_2"), listCount(14, true));
    // Second jobs are picked by contract ground 18 alone, whatever the kind.
    const std::function<bool(const View&)> second = [](const View& v) { return v.contractGround == 18; };
    r.insert(QStringLiteral("G1530_3"), leva<View>(in.view, second, [](const View& v) { return v.g3100; }));
    // The second-job hours come from the view rows, not from the person-month list.
    double secondHours = 0, secondWomenHours = 0;
    for (const View& v : in.view)
        if (second(v)) {
            secondHours += v.hours;
            if (v.sex == 1)
                secondWomenHours += v.hours;
        }
    r.insert(QStringLiteral("G1530_1"), roundHalfEven(secondHours / 8 / 12));
    r.insert(QStringLiteral("G1530_2"), roundHalfEven(secondWomenHours / 8 / 12));
    r.insert(QStringLiteral("G1600_1"), listCount(12, false));
    r.insert(QStringLiteral("G1600_2"), listCount(12, true));
    return r;
}

} // namespace kolv::worktime
