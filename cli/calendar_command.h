#pragma once
// kolvetra-cli calendar --year YYYY: the months of a year with their norms and marked days.
#include <QSqlDatabase>
#include <QStringList>

// Prints the months of the year as JSON on stdout. Exit code 0, 1 on a database error
// (message on stderr), 2 on wrong usage.
int runCalendarCommand(QSqlDatabase db, const QStringList& args);
