#pragma once
// The stored advance payroll of a month (VEDOMOST_AVANS): the company run over a list of persons
// and the rows read back. Refused in a locked month.
#include "payroll/advance.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <optional>

namespace kolv::payroll {

// The advance data of the company's persons (all of them when SHIFYRS is empty).
bool loadAdvancePersons(QSqlDatabase db, int firm, const QList<int>& shifyrs, QHash<int, AdvancePerson>* out,
                        QString* error);

struct AdvanceRunResult {
    bool ok = true;
    QString error;
    QList<int> added, changed, deleted; // in the list's order
    QList<int> notFound;                // no such person of the company
};

// For each person of PERSONS in order: the advance lines with the rates valid on KYMDATA and the
// company's work-accident rate, then by the person's advance row of the month: added (no row and
// an advance), changed (a row and an advance), deleted (a row and no advance), or nothing. The
// whole run is one transaction: every row written or none. PROGRESS after each person.
AdvanceRunResult writeCompanyAdvance(QSqlDatabase db, int firm, const QString& ggggmm, const QDate& kymdata,
                                     const QList<int>& persons,
                                     const std::function<void(int done, int total)>& progress = {});

// The company's advance rows of the month (of the person only when SHIFYR > 0), by person.
bool execAdvanceRows(QSqlQuery& q, int firm, const QString& ggggmm, int shifyr, QString* error);

// "  Запис на ведомост за аванс м. <month name> ?!"
QString askWriteAdvanceText(const QString& godMesIme);

} // namespace kolv::payroll
