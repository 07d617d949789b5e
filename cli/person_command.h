#pragma once
// kolvetra-cli person show|hire|set|delete: a person's contract without windows.
#include <QSqlDatabase>
#include <QStringList>

// ARGS are the words after "person". Exit code 0, 1 on an error, 2 on wrong usage.
int runPersonCommand(QSqlDatabase db, const QStringList& args);
