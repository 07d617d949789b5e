/*
 * Adds up a person's yearly income figures from this payroll and from other employers, subtracts
 * contributions and reliefs, applies the flat tax and gives the correction against the tax already
 * withheld.
 */
#include "payroll/annual_tax.h"

#include "core/money.h"

namespace kolv::payroll {

AnnualFigures& AnnualFigures::operator+=(const AnnualFigures& o) {
    oblagDohod += o.oblagDohod;
    sumPensOzmBezrL += o.sumPensOzmBezrL;
    sumZovL += o.sumZovL;
    sumDzpoUpfL += o.sumDzpoUpfL;
    danykFl += o.danykFl;
    return *this;
}

qint64 flatTax(qint64 base) {
    // Rounds 10 % half up in stotinki: base 1235 → (1240)/10 = 124, base 1234 → 1239/10 = 123,
    // base -50 → 0.
    return base > 0 ? (base + 5) / 10 : 0;
}

AnnualResult reconcileAnnualTax(const AnnualInput& in) {
    AnnualResult r;
    for (const OtherEmployer& o : in.others) {
        r.other += o.figures;
        // Every other employer is added into OTHER, but only the first three in list order are
        // named on the certificate lists.
        if (r.bulstat.size() < 3) {
            r.bulstat << o.bulstat;
            r.drrab << o.imeFirma;
            r.drrabOblDoh << o.figures.oblagDohod;
        }
    }
    r.total = in.payroll;
    r.total += r.other;
    r.sumOsig = r.total.sumPensOzmBezrL + r.total.sumDzpoUpfL + r.total.sumZovL;
    r.danOsnova = r.total.oblagDohod - r.sumOsig;
    if (in.invalid)
        r.oblekInvalid = toStotinki(in.norms.neoblMin) * 12;
    // The child relief is chosen by count: 1 → suma1, 2 → suma2, 3 to 20 → suma3, and 0 or more
    // than 20 → none.
    if (in.deca == 1)
        r.oblekDeca = toStotinki(in.norms.suma1);
    else if (in.deca == 2)
        r.oblekDeca = toStotinki(in.norms.suma2);
    else if (in.deca >= 3 && in.deca <= 20)
        r.oblekDeca = toStotinki(in.norms.suma3);
    r.danOsnovaOblek = r.danOsnova - r.oblekInvalid - r.oblekDeca;
    r.godDanyk = flatTax(r.danOsnovaOblek);
    // A negative correction means more tax was withheld than is due, e.g. tax 12000 minus withheld
    // 15000 gives -3000, which is refunded.
    r.godDanykKorekcia = r.godDanyk - r.total.danykFl;
    return r;
}

QString askAnnualTaxText(int year) {
    return QStringLiteral("  Изчисление на годишен данък за %1 ?!").arg(year);
}

QString askResetAnnualTaxText(int year) {
    return QStringLiteral("  Внимание! Ще бъде нулиран изчисления годишен данък за %1 ?!").arg(year);
}

QString handEditDoneText() {
    return QStringLiteral("Необходимо е да направите презапис на ВЕДОМОСТ !");
}

} // namespace kolv::payroll
