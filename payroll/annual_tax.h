#pragma once
// The annual income tax of a person: the year's taxable income and contributions from this
// employer's stored payroll and from other employers, the reliefs, the flat tax and the
// correction withheld (or refunded) in the month's payroll. Amounts in whole stotinki.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kolv::payroll {

// The five figures summed over the year (payroll rows or other employers' rows).
struct AnnualFigures {
    qint64 oblagDohod = 0;      // OBLAG_DOHOD
    qint64 sumPensOzmBezrL = 0; // SUM_PENS_OZM_BEZR_L
    qint64 sumZovL = 0;         // SUM_ZOV_L
    qint64 sumDzpoUpfL = 0;     // SUM_DZPO_UPF_L
    qint64 danykFl = 0;         // DANYK_FL
    AnnualFigures& operator+=(const AnnualFigures& o);
};

// An other employer's income of the year (VEDOMOST_DRUG_RABOTOD).
struct OtherEmployer {
    QString imeFirma, bulstat;
    AnnualFigures figures;
};

// The relief amounts (NORMI_DOD).
struct ReliefNorms {
    double neoblMin = 0.0;                        // NEOBL_MIN: the disability relief is 12 of it
    double suma1 = 0.0, suma2 = 0.0, suma3 = 0.0; // one child, two, three or more
};

struct AnnualInput {
    AnnualFigures payroll; // this employer's payroll of the marked months (zero without rows)
    QList<OtherEmployer> others;
    bool invalid = false; // INVALID_DA_NE = 1
    int deca = 0;         // DECA_BROI
    ReliefNorms norms;
};

// The working row (VEDOMOST_GOD_DANYK_TEMP) and the result (VEDOMOST_GOD_DANYK).
struct AnnualResult {
    AnnualFigures total;         // payroll + other employers
    AnnualFigures other;         // other employers only
    qint64 danOsnova = 0;        // DAN_OSNOVA: income less the three contributions
    qint64 sumOsig = 0;          // SUM_OSIG: the three contributions
    qint64 oblekInvalid = 0;     // OBLEK_INVALID
    qint64 oblekDeca = 0;        // OBLEK_DECA
    qint64 danOsnovaOblek = 0;   // DAN_OSNOVA_OBLEK: the base after the reliefs
    qint64 godDanyk = 0;         // GOD_DANYK: 10 % of the base after the reliefs, never below 0
    qint64 godDanykKorekcia = 0; // GOD_DANYK_KOREKCIA: the tax less the tax withheld
    // The first three other employers named on the certificate.
    QStringList bulstat, drrab;
    QList<qint64> drrabOblDoh;
};

AnnualResult reconcileAnnualTax(const AnnualInput& in);

// 10 % of a base in stotinki, halves away from zero; 0 for a base not above 0.
qint64 flatTax(qint64 base);

// The correction to withhold (>= 0) and to refund (< 0, as a positive amount).
inline qint64 korekUdr(qint64 korekcia) {
    return korekcia >= 0 ? korekcia : 0;
}
inline qint64 korekVyzst(qint64 korekcia) {
    return korekcia < 0 ? -korekcia : 0;
}

// Question texts (the payroll questions after them are in vedomost_store.h).
QString askAnnualTaxText(int year);
QString askResetAnnualTaxText(int year);
QString handEditDoneText();

} // namespace kolv::payroll
