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
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class QSqlError;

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
// correction, norms, tax scale, rates and code tables. in.month.ggggmm is empty when the calendar
// has no row of the month (the pass then stops at its month norms). in.salary is the month salary of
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

// The loader kept for many loads of one company and month (the company run, a benchmark): its
// statements stay prepared and the month's data (calendar row, company row, norms, tax scale,
// rates, code tables) is read once. A prepared statement of Qt's Firebird driver keeps the
// snapshot transaction it was prepared in, so a kept loader reads the database as it stood at its
// first load until refresh(). load() and loadMany() are the two forms above.
class PassLoader {
public:
    PassLoader(QSqlDatabase db, int firm, const WorkingMonth& month, const QDate& kymdata,
               const PassLoadOptions& options = {});
    ~PassLoader();
    PassLoader(const PassLoader&) = delete;
    PassLoader& operator=(const PassLoader&) = delete;

    bool load(int shifyr, PassInput* out, QString* error);
    bool loadMany(const QList<int>& shifyrs, QHash<int, PassInput>* out, QString* error);
    // The next load prepares its statements and reads the month's data anew: it sees every change
    // committed since.
    void refresh();
    // Statements executed by the loads so far (each a round trip through a server).
    int statements() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The month salary of the loaded person and month (monthSalary with the calendar's norm hours);
// empty when the pay kind allows no computation.
std::optional<double> passSalary(const PassInput& in);

// ---------------------------------------------------------------------------------------------
// The monthly inputs of a person that the pass reads (each row: AUTONUM, SHIFYR, GGGGMM and the
// table's own columns).

// IZV_TRUD, NOSTTRUD_CHASA, OFICPRAZNIK_CHASA, GRAJD_DOG_SUMA, FONDSOCRAZH, DOP_VYZN, KOREKCII,
// DOP_UDR.
const QStringList& monthlyInputTables();
bool isMonthlyInputTable(const QString& table);

// The refusal of a second row of the person's month in the tables that hold one row per person
// and month; empty for the other tables.
QString onePerMonthRefusal(const QString& table);

// A refusal of the database because a unique key would be broken.
bool isDuplicateKey(const QSqlError& error);

// Column defaults of a new row: the hours and minutes of overtime are 0 unless given.
void applyInputDefaults(const QString& table, QVariantMap* values);

enum class InputAdd { Added, Duplicate, Error };
// Inserts a row of TABLE for the person and month with VALUES (column -> value; a column that
// the table does not have is refused with Error). Duplicate: the month already has the table's
// one row (*error is then the refusal text). *AUTONUM (when given) receives the new row's key.
InputAdd addMonthlyInput(QSqlDatabase db, const QString& table, int shifyr, const QString& ggggmm,
                         const QVariantMap& values, QString* error, int* autonum = nullptr);

} // namespace kolv::payroll
