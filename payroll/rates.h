#pragma once
// Contribution rates valid on the working date, and the rule that picks a person's rate.
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kolv::payroll {

enum class Share { Person, Employer }; // "L" and "R"

// The one row of rates of all funds on a date: columns named "F" + fund family + "R"/"L" +
// "_" + "III"/"II" + "60"/"59" (FPENSR_III60, FZOVL_II59, ...). A missing or empty rate is
// absent from the map.
struct RatesRow {
    QHash<QString, double> values;
};

// The eight rates of a period in their column order (FOND_PROCENTI, VIEWOSIG_PROC):
// R_III60 R_II60 L_III60 L_II60 R_III59 R_II59 L_III59 L_II59.
inline constexpr int kRateCount = 8;
const QStringList& rateColumns();

// The fund families of the rates row (FONDOVE.FOND_KOD), in fund order.
const QStringList& rateFamilies();

// The birth group is kolv::bornBefore1960 (personnel/egn.h).
// Column name of a rate: family "PENS", share, labour category (2 or 3), birth group.
QString rateColumn(const QString& family, Share share, int katPens, bool before1960);

// The person's rate of a fund in percent; nullopt when the labour category is neither 2 nor 3
// (the line then gets no amount) or the row has no such rate. An absent rate of a valid
// category reads as 0.
std::optional<double> pickRate(const RatesRow& row, const QString& family, Share share, const QString& egn,
                               int katPens);

} // namespace kolv::payroll
