#include "payroll/rates.h"

#include "personnel/egn.h"

namespace kolv::payroll {

QString rateColumn(const QString& family, Share share, int katPens, bool before1960) {
    return QStringLiteral("F") + family + (share == Share::Person ? u'L' : u'R') + u'_' +
           (katPens == 2 ? QStringLiteral("II") : QStringLiteral("III")) +
           (before1960 ? QStringLiteral("60") : QStringLiteral("59"));
}

std::optional<double> pickRate(const RatesRow& row, const QString& family, Share share, const QString& egn,
                               int katPens) {
    if (katPens != 2 && katPens != 3)
        return std::nullopt;
    return row.values.value(rateColumn(family, share, katPens, kolv::bornBefore1960(egn)), 0.0);
}

} // namespace kolv::payroll
