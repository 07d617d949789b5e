#pragma once
// The stored payroll of a month: a person's VEDOMOST row, its detail rows (VEDN_*, VEDU_DOPUDR)
// and the month's sick-pay base row (BOLN_BAZA), written together or not at all; the company's
// run in groups of persons per commit; deleting a person's, the company's and the advance
// payroll; the month lock.
#include "core/dates.h"
#include "payroll/pass_types.h"
#include "payroll/payslip.h"
#include "payroll/vedomost_map.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace kolv::payroll {

// ---------------------------------------------------------------------------------------------
// The store.

// GODMES.LOCK_UP of the month is 1 (a month without a calendar row is open).
bool monthLocked(QSqlDatabase db, const QString& ggggmm, QString* error = nullptr);
// " Месецът GGGGMM е заключен !": the answer to a write or delete in a locked month.
QString lockedMonthText(const QString& ggggmm);

// The payroll's writes of person after person, each person in one statement prepared once per
// shape of their detail rows (one round trip through a server). Runs inside the caller's
// transaction and neither commits nor rolls back; a failed write leaves nothing of the person.
class VedomostWriter {
public:
    // MAXBLOCKPARAMETERS: see CompanyRunOptions.
    explicit VedomostWriter(QSqlDatabase db, int maxBlockParameters = 1000);
    ~VedomostWriter();
    VedomostWriter(const VedomostWriter&) = delete;
    VedomostWriter& operator=(const VedomostWriter&) = delete;

    // The row (insert or update), the month's detail rows replaced, the base row of the month.
    // AUTONUM: the person's existing row of the month (0: the month has none, insert), empty to
    // look it up.
    bool write(const PersonPayroll& p, QString* error, std::optional<int> autonum = std::nullopt);

    // Statements executed so far (each a round trip through a server).
    int statements() const;

private:
    struct Impl;
    Impl* d;
};

// One person's payroll in one transaction: all of it stored, or nothing (refused in a locked
// month).
bool saveVedomost(QSqlDatabase db, const PersonPayroll& p, QString* error);

// PERSONAL columns of VedomostPerson for the company's persons (all of them when SHIFYRS is
// empty).
bool loadVedomostPersons(QSqlDatabase db, int firm, const QList<int>& shifyrs,
                         QHash<int, VedomostPerson>* out, QString* error);

// The company run: for each person in the list's order, the pass input is loaded, the pass run,
// and the payroll stored; a person whose pass did not run (no month norms, no pension or
// personnel category, a pay kind without a month salary) is skipped and nothing is stored for
// them. Persons are committed in groups: every person is stored whole or not at all, an
// interrupted run keeps the groups it committed, and a second run stores every person again
// (one row and one set of detail rows each). The month lock is read inside each group's
// transaction, its row held until the commit: a month locked during the run stops it at the next
// group, the groups committed before stay stored (the error says how many).
struct CompanyRunOptions {
    int groupSize = 500; // persons per commit
    // After each person (stored or skipped): DONE of TOTAL.
    std::function<void(int done, int total)> progress;
    // After each committed group: persons stored so far.
    std::function<void(int stored)> committed;
    // Before each group: return false to stop there.
    std::function<bool()> proceed;
    // A person whose write would bind more values than this is written one statement per row
    // (between a savepoint and its release) instead of in one statement.
    int maxBlockParameters = 1000;
};
// Why the pass of a person did not run in the company run.
enum class SkipReason {
    NoCategory,    // no pension category or no personnel category
    NoMonthNorms,  // the month has no norm days or hours
    NoMonthSalary, // a pay kind without a month salary
    NotFound,      // no such person of the company
};
// The clerk's words for REASON.
QString skipReasonText(SkipReason reason);

struct CompanyRunResult {
    bool ok = true;
    QString error;
    QList<int> stored;           // persons stored, in the list's order
    QList<int> skipped;          // persons whose pass did not run
    QStringList messages;        // box messages of the pass (month norms), once each
    std::optional<int> failedAt; // the person whose write failed (nothing of theirs stored)

    // What the clerk is told after the run, each in the list's order.
    QList<std::pair<int, SkipReason>> skippedWhy; // every skipped person with the reason
    QList<int> withoutForm76;                     // stored, but the person has no Form 76 sheet of the month
    QList<int> normDiffers;    // stored, the month's norm days and the sheet's working days differ
    QHash<int, QString> names; // "name surname family" of every person listed above
    int statements = 0;        // statements the writes executed (round trips through a server)
};
// Loader of the pass inputs of a group of persons (loadCompanyPassInputs in the program).
using PassInputLoader =
    std::function<bool(const QList<int>& shifyrs, QHash<int, PassInput>* out, QString* error)>;
CompanyRunResult writeCompanyPayroll(QSqlDatabase db, int firm, const QString& ggggmm,
                                     const QList<int>& persons, const PassInputLoader& load,
                                     const CompanyRunOptions& options = {});

// One person: the pass input loaded, the pass run, the payroll stored in one transaction.
// Returns false with *error on a database error or a locked month; *skipped (with the pass's
// messages) when the pass did not run.
bool writePersonPayroll(QSqlDatabase db, int firm, int shifyr, const PassInputLoader& load, bool* skipped,
                        QStringList* messages, QString* error);

// Deletes the person's payroll of the month: the VEDOMOST row, the detail rows and the base row,
// in one transaction.
bool deletePersonPayroll(QSqlDatabase db, const QString& ggggmm, int shifyr, QString* error);
// Deletes the company's payroll of the month: its VEDOMOST rows and, for each of those persons,
// the detail rows and the base row of the month, in one transaction. *persons: how many.
bool deleteCompanyPayroll(QSqlDatabase db, int firm, const QString& ggggmm, int* persons, QString* error);
// Deletes the company's advance payroll of the month (VEDOMOST_AVANS).
bool deleteAdvancePayroll(QSqlDatabase db, int firm, const QString& ggggmm, int* rows, QString* error);

// What the payslip of the person's month reads: the VEDOMOST row, the detail rows with their
// names, the advance, the annual tax correction, the line names and the employer's sick-pay rate.
bool loadFishInput(QSqlDatabase db, const QString& ggggmm, int shifyr, FishInput* out, QString* error);
// The same for every person with a payroll row of the company's month, by SHIFYR (one statement
// per table for the whole month).
bool loadMonthFishInputs(QSqlDatabase db, int firm, const QString& ggggmm, QHash<int, FishInput>* out,
                         QString* error);

// The names of the units of a line's quantity (MIARKI): NUM_MKA -> IME_MKA.
bool loadUnitNames(QSqlDatabase db, QHash<int, QString>* out, QString* error);

// ---------------------------------------------------------------------------------------------
// Question texts of the deletes and the company write.
QString askWriteCompanyText(const QString& godMesIme);
QString askDeletePersonText(const QString& ggggmm);
QString askDeleteCompanyText(const QString& ggggmm);
QString askDeleteAdvanceText(const QString& ggggmm);

} // namespace kolv::payroll
