/*
 * Computes the values of a person that are derived from the contract row rather than stored.
 * serviceDiff and serviceSum do date arithmetic on (years, months, days) with 31-day months and
 * 12-month years. referenceDate picks the day service is counted to. computePersonFields adds the
 * service up to that day to the stored service at hiring, subtracts military service, and fills
 * the date parts and short texts for printing. computedFieldMap names the results with empty
 * values as nulls, and screenState derives the edit flags of the contract pages from the same row.
 * Row values may be null, QDate, QDateTime or text, and the helpers read all of these.
 */
#include "personnel/seniority.h"

#include "core/dates.h"
#include "core/money.h"

#include <QDateTime>

#include <cmath>

namespace kolv::personnel {

namespace {

// A null value gives an invalid date; date and date-time values are read directly; anything else
// is parsed as text by parseDate.
QDate dateOf(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return parseDate(v.toString());
}

// A null column counts as 0, so a missing code falls into the "other" branch of each rule below.
int intOf(const QVariant& v) {
    return v.isNull() ? 0 : v.toInt();
}

Service triple(const QDate& d) {
    return {d.year(), d.month(), d.day()};
}

// Zero-padded to two digits: 5 gives "05".
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// An invalid date leaves the three strings untouched, so they stay empty and later map to nulls.
void dateParts(const QDate& d, QString* dd, QString* mm, QString* yy) {
    if (!d.isValid())
        return;
    *dd = two(d.day());
    *mm = two(d.month());
    *yy = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant intOrNull(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

} // namespace

// Worked example: later 2024-03-05, earlier 2020-11-20. Day 5 < 20, so days become 36 and the
// month 2; month 2 < 11, so months become 14 and the year 2023. The result is 3 y 3 m 16 d. An
// earlier date after the later one gives negative years, which callers reset to zero.
Service serviceDiff(const Service& later, const Service& earlier) {
    Service l = later;
    if (earlier.days > l.days) {
        l.days += 31;
        l.months -= 1;
    }
    if (earlier.months > l.months) {
        l.months += 12;
        l.years -= 1;
    }
    return {l.years - earlier.years, l.months - earlier.months, l.days - earlier.days};
}

Service serviceDiff(const QDate& later, const QDate& earlier) {
    return serviceDiff(triple(later), triple(earlier));
}

// Each unit carries at most once: 20 d + 15 d gives 4 d and one extra month.
Service serviceSum(const Service& a, const Service& b) {
    Service s;
    s.days = a.days + b.days;
    int carry = 0;
    if (s.days >= 31) {
        s.days -= 31;
        carry = 1;
    }
    s.months = a.months + b.months + carry;
    carry = 0;
    if (s.months >= 12) {
        s.months -= 12;
        carry = 1;
    }
    s.years = a.years + b.years + carry;
    return s;
}

QString serviceText(const Service& s) {
    return QString::number(s.years) + QStringLiteral(" г  ") + QString::number(s.months) +
           QStringLiteral(" м  ") + QString::number(s.days) + QStringLiteral(" д");
}

// Example: in reporting-month mode with the month starting 2024-05-01 and 3 excluded days, the
// result is 2024-05-01 minus 4 days, 2024-04-27. Someone terminated on or before the month's start
// counts to the day before termination, in either mode.
QDate referenceDate(const ReferenceInput& in) {
    const bool employed = !in.uvoDate.isValid();
    if (in.reportingMonth && (employed || in.uvoDate > in.monthStart))
        return in.monthStart.addDays(-1 - in.excludedDays);
    if (employed)
        return in.today.addDays(-in.excludedDays);
    return in.uvoDate.addDays(-1);
}

// Regime 11 gives 40 even without a month norm. Other regimes use the hours per day rounded half
// away from zero: a norm of 21 at 7.5 hours gives 157.5, then 158. Missing hours per day make the
// result 0.
std::optional<int> normaVrChasa(std::optional<int> normvr, int numRabvr, std::optional<double> rabvrChas) {
    if (numRabvr == 11)
        return 40;
    if (!normvr)
        return std::nullopt;
    if (numRabvr == 6 || numRabvr == 7)
        return *normvr * 8;
    return int(std::lround(*normvr * rabvrChas.value_or(0)));
}

// Group 1 reads minPrag[0]; the slot itself may be empty.
std::optional<int> katPersPrag(int numKatPers, const CompanyFacts& company) {
    if (numKatPers < 1 || numKatPers > 9)
        return std::nullopt;
    return company.minPrag.at(size_t(numKatPers - 1));
}

// Any value other than 1 gives a single space, not an empty string, so the map keeps it non-null.
// A missing amount leaves only "  лв.".
QString nostTrTxt(int nostenTrud, std::optional<double> nostenTrudLv) {
    if (nostenTrud != 1)
        return QStringLiteral(" ");
    return (nostenTrudLv ? QString::number(*nostenTrudLv, 'g', 15) : QString()) + QStringLiteral("  лв.");
}

QString dopOtpTxt(int dopOtpuskDni) {
    return dopOtpuskDni < 1 ? QStringLiteral(" ") : QString::number(dopOtpuskDni) + QStringLiteral(" дни");
}

// Codes 1 and 2 give one month, 3 through 7 give three months, and any other code gives empty,
// which maps to null.
QString predizvestie(int kodKt) {
    if (kodKt == 1 || kodKt == 2)
        return QStringLiteral("1 месец");
    if (kodKt >= 3 && kodKt <= 7)
        return QStringLiteral("3 месеца, но не повече от срока на договора");
    return {};
}

// Index 12 is the 13th character; a shorter string gives a shorter or empty result.
QString smetkaZapl10(const QString& iban) {
    return iban.mid(12, 10);
}

// Only full years count; months and days are ignored.
double klasPercent(const Service& total, double klasProcent) {
    if (total.years < 1)
        return 0;
    // A percent shown with two decimals: keep it free of binary noise (0.6 * 12 = 7.2).
    return roundTo(klasProcent * total.years, 2);
}

ComputedFields computePersonFields(const QVariantMap& row, const ComputeEnv& env) {
    ComputedFields c;
    const QDate dogDate = dateOf(row.value(QStringLiteral("DOG_DATE")));
    const QDate dogDateSkl = dateOf(row.value(QStringLiteral("DOG_DATESKL")));
    const QDate uvoDate = dateOf(row.value(QStringLiteral("UVO_DATE")));
    ReferenceInput ref = env.reference;
    // The termination date always comes from the row, overriding whatever env.reference held.
    ref.uvoDate = uvoDate;
    // Without a start of work there is no service to count: the service fields stay empty.
    if (dogDateSkl.isValid()) {
        c.reference = referenceDate(ref);
        const Service atHiring{intOf(row.value(QStringLiteral("STAG_Y"))),
                               intOf(row.value(QStringLiteral("STAG_M"))),
                               intOf(row.value(QStringLiteral("STAG_D")))};
        c.total = serviceSum(serviceDiff(c.reference, dogDateSkl), atHiring);
        // A reference day before the start of work would give negative service; it is shown as
        // zero instead.
        if (c.total.years < 0)
            c.total = {};
        c.stagObst = serviceText(c.total);
        c.klas = klasPercent(c.total, env.company.klasProcent);
        // For a contract dated before 1992-07-02, service in the company counts from the contract
        // date; otherwise it counts from DOG_DATESKL.
        const QDate firmStart = dogDate.isValid() && dogDate < QDate(1992, 7, 2) ? dogDate : dogDateSkl;
        c.firm = serviceDiff(c.reference, firmStart);
        if (c.firm.years < 0)
            c.firm = {};
        c.stagFirma = serviceText(c.firm);
        const Service military{intOf(row.value(QStringLiteral("STAG_KY"))),
                               intOf(row.value(QStringLiteral("STAG_KM"))),
                               intOf(row.value(QStringLiteral("STAG_KD")))};
        // Military service is subtracted with the same borrowing as a date difference.
        c.withoutMilitary = serviceDiff(c.total, military);
        c.stagOtp = serviceText(c.withoutMilitary);
    }
    // Date parts are filled even when service could not be counted.
    dateParts(dogDate, &c.dateSklDD, &c.dateSklMM, &c.dateSklYY);
    dateParts(dateOf(row.value(QStringLiteral("SR_RAB_DATE"))), &c.srokRabDD, &c.srokRabMM, &c.srokRabYY);
    dateParts(dateOf(row.value(QStringLiteral("DOP_SP_DATE"))), &c.dateVsilaDD, &c.dateVsilaMM,
              &c.dateVsilaYY);
    dateParts(uvoDate, &c.dateUvoDD, &c.dateUvoMM, &c.dateUvoYY);
    c.godSlBel = env.godSlBel;
    c.normaVrChasa = normaVrChasa(env.normvr, intOf(row.value(QStringLiteral("NUM_RABVR"))), env.rabvrChas);
    c.katPersPrag = katPersPrag(intOf(row.value(QStringLiteral("NUM_KAT_PERS"))), env.company);
    c.nostTrTxt = nostTrTxt(intOf(row.value(QStringLiteral("NOSTEN_TRUD"))), env.company.nostenTrudLv);
    c.dopOtpTxt = dopOtpTxt(intOf(row.value(QStringLiteral("DOP_OTPUSK_DNI"))));
    c.predizvestie = predizvestie(intOf(row.value(QStringLiteral("KOD_KT"))));
    return c;
}

QVariantMap computedFieldMap(const ComputedFields& c) {
    return {
        {QStringLiteral("StagObst"), textOrNull(c.stagObst)},
        {QStringLiteral("Klas"), c.stagObst.isEmpty() ? QVariant() : QVariant(c.klas)},
        {QStringLiteral("StagFirma"), textOrNull(c.stagFirma)},
        {QStringLiteral("StagOtp"), textOrNull(c.stagOtp)},
        {QStringLiteral("DateSkl_DD"), textOrNull(c.dateSklDD)},
        {QStringLiteral("DateSkl_MM"), textOrNull(c.dateSklMM)},
        {QStringLiteral("DateSkl_YY"), textOrNull(c.dateSklYY)},
        {QStringLiteral("SrokRab_DD"), textOrNull(c.srokRabDD)},
        {QStringLiteral("SrokRab_MM"), textOrNull(c.srokRabMM)},
        {QStringLiteral("SrokRab_YY"), textOrNull(c.srokRabYY)},
        {QStringLiteral("DateVsila_DD"), textOrNull(c.dateVsilaDD)},
        {QStringLiteral("DateVsila_MM"), textOrNull(c.dateVsilaMM)},
        {QStringLiteral("DateVsila_YY"), textOrNull(c.dateVsilaYY)},
        {QStringLiteral("Date_Uvo_DD"), textOrNull(c.dateUvoDD)},
        {QStringLiteral("Date_Uvo_MM"), textOrNull(c.dateUvoMM)},
        {QStringLiteral("Date_Uvo_YY"), textOrNull(c.dateUvoYY)},
        {QStringLiteral("GodSlBel"), intOrNull(c.godSlBel)},
        {QStringLiteral("NormaVrChasa"), intOrNull(c.normaVrChasa)},
        {QStringLiteral("KatPersPrag"), intOrNull(c.katPersPrag)},
        {QStringLiteral("NostTrTxt"), textOrNull(c.nostTrTxt)},
        {QStringLiteral("DopOtpTxt"), textOrNull(c.dopOtpTxt)},
        {QStringLiteral("Predizvestie"), textOrNull(c.predizvestie)},
        {QStringLiteral("OsnktNOI"), QVariant()},
        {QStringLiteral("ReferenceDate"),
         c.reference.isValid() ? QVariant(formatDate(c.reference)) : QVariant()},
    };
}

// Insured kind 14 sets both ozmPensioner and dostOblMin. netSalary needs both the row's
// NUMIZ4RABVR of 1 and the caller's choice.
ScreenState screenState(const QVariantMap& row, bool netSalaryChosen) {
    const int kod = intOf(row.value(QStringLiteral("KOD_OSIGUREN")));
    ScreenState s;
    s.invalidDate = intOf(row.value(QStringLiteral("INVALID_DA_NE"))) == 1;
    s.ozmPensioner = kod == 12 || kod == 14;
    s.dostOblMin = kod == 10 || kod == 14;
    s.osigDohDrRab = kod == 4;
    s.netSalary = intOf(row.value(QStringLiteral("NUMIZ4RABVR"))) == 1 && netSalaryChosen;
    s.uvoCertificate = dateOf(row.value(QStringLiteral("UVO_DATE"))).isValid();
    return s;
}

} // namespace kolv::personnel
