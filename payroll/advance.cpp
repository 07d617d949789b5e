/*
 * Computes the employer's contributions on a person's advance as deduction lines and flattens such
 * lines into the columns of the stored advance row. advanceLines yields codes 1 to 8, plus 18 for
 * a teacher, each named from udrIme. advanceAmounts starts every column of advanceAmountColumns at
 * 0, then maps each line by its code to an L column (the person's part) and an R column (the
 * employer's part).
 */
#include "payroll/advance.h"

#include "core/money.h"

namespace kolv::payroll {

QList<AdvanceLine> advanceLines(const AdvancePerson& p, const RatesRow& rates, double fTzpb,
                                const QHash<int, QString>& udrIme) {
    QList<AdvanceLine> lines;
    // Any of the three at zero or below gives no lines at all.
    if (p.katPens <= 0 || p.numKatPers <= 0 || p.avans <= 0)
        return lines;
    // Only pension categories 2 and 3 get amounts: a rate of 8.38 on an advance of 500 gives 8.38
    // × 500 / 100 = 41.90. Other categories get the lines with stRabotod empty.
    const bool rated = p.katPens == 2 || p.katPens == 3;
    const auto line = [&](int code, std::optional<double> rate) {
        AdvanceLine l;
        l.numUdr = code;
        // A code missing from udrIme gets an empty name.
        l.udrIme = udrIme.value(code);
        if (rated && rate)
            l.stRabotod = roundMoney(*rate * p.avans / 100.0);
        lines.append(l);
    };
    const auto rate = [&](const char* family) {
        return pickRate(rates, QString::fromLatin1(family), Share::Employer, p.egn, p.katPens);
    };
    line(1, rate("PENS"));
    line(2, rate("OZM"));
    line(3, rate("BEZR"));
    line(4, rate("ZOV"));
    line(5, rate("DZPOUPF"));
    line(6, rate("DZPOPPF"));
    line(7, fTzpb);
    // Without GVRS_DANE 1 the line is still listed, but with no rate, so it has no amount.
    line(8, p.gvrsDane == 1 ? rate("GVRS") : std::nullopt);
    if (p.kodOsiguren == 8)
        line(18, rate("PENSUCHITEL"));
    return lines;
}

const QStringList& advanceAmountColumns() {
    static const QStringList columns = {
        "F_PENSL", "F_PENSR",     "F_OZML",      "F_OZMR",          "F_BEZRL",        "F_BEZRR", "F_ZOVL",
        "F_ZOVR",  "F_DZPO_UPFL", "F_DZPO_UPFR", "F_DZPO_PPFL",     "F_DZPO_PPFR",    "F_TZPBL", "F_TZPBR",
        "F_GVRSL", "F_GVRSR",     "DANYK_FL",    "F_PENS_UCHITELL", "F_PENS_UCHITELR"};
    return columns;
}

QMap<QString, double> advanceAmounts(const QList<AdvanceLine>& lines) {
    QMap<QString, double> out;
    for (const QString& c : advanceAmountColumns())
        out.insert(c, 0.0);
    static const QHash<int, QString> stem = {{1, "F_PENS"}, {2, "F_OZM"},      {3, "F_BEZR"},
                                             {4, "F_ZOV"},  {5, "F_DZPO_UPF"}, {6, "F_DZPO_PPF"},
                                             {7, "F_TZPB"}, {8, "F_GVRS"},     {18, "F_PENS_UCHITEL"}};
    for (const AdvanceLine& l : lines) {
        if (l.numUdr == 14) {
            out[QStringLiteral("DANYK_FL")] = l.stLice.value_or(0.0);
            continue;
        }
        const QString s = stem.value(l.numUdr);
        // Codes with no stem are skipped, leaving their columns at 0.
        if (s.isEmpty())
            continue;
        // Lines from advanceLines have no person's part, so their L columns stay 0.
        out[s + u'L'] = l.stLice.value_or(0.0);
        out[s + u'R'] = l.stRabotod.value_or(0.0);
    }
    return out;
}

} // namespace kolv::payroll
