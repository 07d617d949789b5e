#pragma once
// The loader of the monthly pass: everything calcVedomost reads for one person and month, or for
// the listed persons of a company's month, with a handful of statements. The single form is the
// company form over a range of one person, so both give the same input.
#include "core/dates.h"
#include "payroll/pass_types.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace kolv::payroll {

struct PassLoadOptions {
    // Service (the class bonus) is counted to the day before the working month, as in the
    // payroll lists; false: to today, as in the personnel lists.
    bool reportingMonth = true;
    QDate today = QDate::currentDate();
};

// The person's pass input of company FIRM and the working MONTH with the rates valid on
// KYMDATA: the person's row and computed fields, the calendar row, the company row, the Form 76
// summary, the monthly inputs, leave, sick leave, compensations, the advance, the annual tax
// correction, norms, tax scale, rates and code tables. in.salary is the month salary of
// passSalary() (0 when there is none). The sick-pay base rows are read only for a person with
// sick-leave parts of the former register in the month, the previous month's pay only for one
// with a compensation reckoned in salaries: the pass reads them for nothing else.
// False with an empty *error when the person does not exist.
bool loadPassInput(QSqlDatabase db, int firm, const WorkingMonth& month, int shifyr, const QDate& kymdata,
                   PassInput* out, QString* error, const PassLoadOptions& options = {});

// The same for every person of SHIFYRS (persons that do not exist are left out of *OUT): each
// table is read once for the whole list and the rows are grouped by person.
bool loadCompanyPassInputs(QSqlDatabase db, int firm, const WorkingMonth& month, const QDate& kymdata,
                           const QList<int>& shifyrs, QHash<int, PassInput>* out, QString* error,
                           const PassLoadOptions& options = {});

// The month salary of the loaded person and month (monthSalary with the calendar's norm hours);
// empty when the pay kind allows no computation.
std::optional<double> passSalary(const PassInput& in);

} // namespace kolv::payroll
