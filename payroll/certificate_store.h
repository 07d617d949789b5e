#pragma once
// What the certificates of a person read: the insured periods of a leaver (stored in the working
// table UP2_STAG_TEMP), the year's figures of the tax certificates, and the sick-pay base months
// of the certificate of pay before termination.
#include "payroll/annual_tax.h"
#include "payroll/certificates.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kolv::payroll {

// The person's start of work (DOG_DATESKL), termination (UVO_DATE) and leaves of kinds 3 and 16.
bool loadInsuredPeriodInput(QSqlDatabase db, int shifyr, QDate* start, QDate* end, QList<DatePeriod>* leaves,
                            QString* error);
// UP2_STAG_TEMP emptied, its key generator set back to 0 and PERIODS stored, in one transaction.
bool storeInsuredPeriods(QSqlDatabase db, const QList<DatePeriod>& periods, QString* error);
// The person's insured periods computed and stored; without a termination date nothing is stored
// and *noTermination is set.
bool loadInsuredPeriods(QSqlDatabase db, int shifyr, InsuredPeriods* out, bool* noTermination,
                        QString* error);

// The tax certificate of YEAR: the year's marked months of the payroll view, the other employers
// of the year and the result stored for December of YEAR (its reliefs lower the base). FIRM 0:
// the person's own company.
struct TaxCertificate {
    int year = 0;
    AnnualFigures payroll;                            // the view's totals over the marked months
    AnnualResult working;                             // the working row (VEDOMOST_GOD_DANYK_TEMP)
    QList<QVariantMap> months;                        // the view's rows: GGGGMM, GODMESIME and the figures
    std::optional<qint64> godDanyk, godDanykKorekcia; // of the stored result, when there is one
};
bool loadTaxCertificate(QSqlDatabase db, int firm, int shifyr, int year, TaxCertificate* out, QString* error);

// The working row as the database's columns (VEDOMOST_GOD_DANYK_TEMP) with money as doubles.
QVariantMap workingRowColumns(int shifyr, int year, const AnnualResult& r);

// The person's sick-pay base months FROM..TO (BOLN_BAZA) with SR_DN_NETN and SrDnObezstBoln.
bool loadBaseMonths(QSqlDatabase db, int shifyr, const QString& from, const QString& to,
                    QList<QVariantMap>* out, QString* error);

} // namespace kolv::payroll
