#pragma once
// The annual income-tax reconciliation in the database: the marked months of the year, the
// year's figures of the company's persons from the payroll view and the other employers, the
// results of the month (VEDOMOST_GOD_DANYK), their reset and hand edit, and the other employers'
// income of a person (VEDOMOST_DRUG_RABOTOD). Writes are refused in a locked month.
#include "payroll/annual_tax.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace kolv::payroll {

// The months of YEAR marked for the reconciliation (GODMES.GOD_DAN_DANE = 1), by date. Marks of
// other years never enter.
bool loadMarkedMonths(QSqlDatabase db, int year, QStringList* months, QString* error);

// One person's year as the reconciliation reads it.
struct AnnualPersonInput {
    AnnualInput input;
    // The first payroll row of the marked months is of kind 14 (civil contract); without rows,
    // the person's own kind of insured is.
    bool civilContract = false;
    // The payroll view's rows of the marked months (GGGGMM, GODMESIME and the five figures), in
    // month order: the certificates' table of months.
    QList<QVariantMap> months;
};

// The year of the company's persons SHIFYRS (every person of the company when empty): the sums
// of the payroll view over the year's marked months (0 without rows), the other employers of the
// year, disability, children and the relief norms.
bool loadAnnualInputs(QSqlDatabase db, int firm, int year, const QList<int>& shifyrs,
                      QHash<int, AnnualPersonInput>* out, QString* error);

struct AnnualRunResult {
    bool ok = true;
    QString error;
    QList<int> stored;  // persons whose result row was inserted or updated, in the list's order
    QList<int> skipped; // civil-contract persons
    QHash<int, AnnualResult> results;
};

// The reconciliation of the persons of PERSONS for the month GGGGMM (the year is its first four
// digits): each person's result row of the month inserted or updated, all in one transaction.
AnnualRunResult runAnnualTax(QSqlDatabase db, int firm, const QString& ggggmm, const QList<int>& persons,
                             const std::function<void(int done, int total)>& progress = {});

// The company's results of the month (of every company when FIRM is 0; the person's only when
// SHIFYR > 0), by person.
bool execAnnualRows(QSqlQuery& q, int firm, const QString& ggggmm, int shifyr, QString* error);

// Deletes the results of the month of the company's persons; *ROWS how many.
bool resetAnnualTax(QSqlDatabase db, int firm, const QString& ggggmm, int* rows, QString* error);

// Changes the person's result of the month: VALUES of GOD_DANYK, GOD_DANYK_KOREKCIA,
// OBLEK_INVALID, OBLEK_DECA (money). Fails when the person has no result of the month.
bool setAnnualTax(QSqlDatabase db, int shifyr, const QString& ggggmm, const QVariantMap& values,
                  QString* error);

// The other employers' income of a person in a year.
// Adds a row: VALUES of the table's columns but SHIFYR and GGGG; amounts are money, not below 0.
bool addOtherIncome(QSqlDatabase db, int shifyr, int year, const QVariantMap& values, QString* error);
bool execOtherIncome(QSqlQuery& q, int shifyr, int year, QString* error);
// Deletes the person's rows of the year that match every column of MATCH (all of the year when
// MATCH is empty); *ROWS how many.
bool deleteOtherIncome(QSqlDatabase db, int shifyr, int year, const QVariantMap& match, int* rows,
                       QString* error);
// The money columns of VEDOMOST_DRUG_RABOTOD.
const QStringList& otherIncomeMoneyColumns();

// The year of a certificate or other-employer row: four digits.
bool validYearText(const QString& text, int* year);

} // namespace kolv::payroll
