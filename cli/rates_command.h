#pragma once
// kolvetra-cli rates: the contribution rates valid on a date, and the storing of a period.
#include <QSqlDatabase>
#include <QStringList>

// rates [--date dd.MM.yyyy]: {"VIEWOSIG_PROC": [...], "VIEWOSIG_PROC_SMP": {...}} (date: today).
// rates set --fund N --from dd.MM.yyyy --to dd.MM.yyyy [--autonum A] R_III60=V ...: adds a
// period (changes period A when given) and prints it as VIEWOSIG_PROC_HISTORY has it.
// Exit code 0, 1 on a database error (message on stderr), 2 on wrong usage.
int runRatesCommand(QSqlDatabase db, const QStringList& args);
