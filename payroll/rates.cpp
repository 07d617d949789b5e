/*
 * Names the columns of the contribution rates and picks a person's rate from the one rates row by
 * fund family, share, labour category and birth group.
 */
#include "payroll/rates.h"

#include "personnel/egn.h"

namespace kolv::payroll {

const QStringList& rateColumns() {
    static const QStringList columns = {"R_III60", "R_II60", "L_III60", "L_II60",
                                        "R_III59", "R_II59", "L_III59", "L_II59"};
    return columns;
}

const QStringList& rateFamilies() {
    static const QStringList families = {"PENS",    "OZM",        "BEZR",          "ZOV",        "DZPOUPF",
                                         "DZPOPPF", "GVRS",       "PENSSOC",       "DZPOUPFSOC", "ZOVSOC",
                                         "ZOVDOO",  "ZOVNEPLOTP", "ZOVNEPLOTPRAB", "PENSUCHITEL"};
    return families;
}

// Example: family "PENS", person's share, category 2, born before 1960 gives "FPENSL_II60"; any
// category other than 2 gives "III".
QString rateColumn(const QString& family, Share share, int katPens, bool before1960) {
    return QStringLiteral("F") + family + (share == Share::Person ? u'L' : u'R') + u'_' +
           (katPens == 2 ? QStringLiteral("II") : QStringLiteral("III")) +
           (before1960 ? QStringLiteral("60") : QStringLiteral("59"));
}

std::optional<double> pickRate(const RatesRow& row, const QString& family, Share share, const QString& egn,
                               int katPens) {
    // Checked here because rateColumn would map any other category to "III".
    if (katPens != 2 && katPens != 3)
        return std::nullopt;
    return row.values.value(rateColumn(family, share, katPens, kolv::bornBefore1960(egn)), 0.0);
}

} // namespace kolv::payroll
