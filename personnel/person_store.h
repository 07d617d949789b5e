#pragma once
// The current person's contract row.
#include <QSqlDatabase>
#include <QSqlRecord>

namespace kolv::personnel {

// "select * from PERSONAL where SHIFYR = :NShifyr": the row, or an empty record when there is
// no such person (a grouping node of the tree gives 0). *error is set on a database error.
QSqlRecord loadPersonRow(QSqlDatabase db, int shifyr, QString* error);

} // namespace kolv::personnel
