#pragma once
// The payroll views of a selection (person, period, departments, categories, birth group,
// company or owner) and what their recaps read besides: line names, the company's month by
// kind and the rates shown in the recap's names.
#include "documents/recaps.h"
#include "documents/view_table.h"

#include <QSqlDatabase>
#include <QString>

namespace kolv::documents {

// VIEWVEDOMOST (PROV_AVANS 0) of the selection, in the server's order.
bool loadPayrollView(QSqlDatabase db, const ViewSelection& s, ViewTable* out, QString* error);
// VIEWVEDOMOST_AVANS of the selection's persons, months, departments and birth groups.
bool loadAdvanceView(QSqlDatabase db, const ViewSelection& s, ViewTable* out, QString* error);

// A person of the company for the view's tree (VIEWCEHZVIME_VED), by department and unit.
struct ViewPerson {
    int shifyr = 0;
    QString ime, prez, fam, cehIme, zvenoIme;
};
bool loadViewPersons(QSqlDatabase db, int numFirma, QList<ViewPerson>* out, QString* error);

// Names of the accrual lines (VEDN_NACH_IME) and deduction lines (VEDU_IME).
bool loadRecapNames(QSqlDatabase db, QHash<int, QString>* accruals, QHash<int, QString>* deductions,
                    QString* error);

enum class KindBlock { SocialFund, AdditionalPay, OtherDeductions };
// VIEWVEDOMOST_FSR, VIEWVEDOMOST_DOPVYZN or VIEWVEDOMOST_DOPUDR of the company's month.
bool loadKindAmounts(QSqlDatabase db, int numFirma, const QString& month, KindBlock block,
                     QList<KindAmount>* out, QString* error);

// The company's work-accident rate and the fund rates valid on the first day of the month.
bool loadContributionRates(QSqlDatabase db, int numFirma, const QString& month, ContributionRates* out,
                           QString* error);

// The minimum wage of the social-security norms (NORMI_NOI.MIN_ZAPL), in stotinki; 0 when unset.
bool loadMinimumWage(QSqlDatabase db, qint64* stotinki, QString* error);

// Everything the accrual recap of a loaded view needs from the database.
bool loadAccrualRecapInput(QSqlDatabase db, int numFirma, const QString& month, AccrualRecapInput* in,
                           QString* error);

} // namespace kolv::documents
