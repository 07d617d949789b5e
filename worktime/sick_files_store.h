#pragma once
// The institute's sick-leave documents of a company for the description file and its letter:
// the rows of VIEWBOLN_POPO2007 and the company's data the two files carry.
#include "worktime/sick_files.h"

#include <QSqlDatabase>

namespace kolv::worktime {

// What the list is read for: the company, the persons and the period of the first days.
struct SickFileQuery {
    int firm = 0;
    int shifyrFrom = 0;
    int shifyrTo = 32000;
    QDate from;
    QDate to;
};

// The rows in the procedure's order, each by its column names; *columns (when given) gets the
// column names in the procedure's order.
bool loadSickFileRows(QSqlDatabase db, const SickFileQuery& query, QList<PopoRow>* rows, QString* error,
                      QStringList* columns = nullptr);

// The company's head and submitter with the towns where their identity cards were issued.
bool loadSickFileCompany(QSqlDatabase db, int firm, SickFileCompany* out, QString* error);

} // namespace kolv::worktime
