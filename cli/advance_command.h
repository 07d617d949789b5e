#pragma once
#include <QSqlDatabase>
#include <QStringList>

// kolvetra-cli advance write|show|delete: the advance payroll of a month.
int runAdvanceCommand(QSqlDatabase db, const QStringList& args);
// kolvetra-cli annual-tax calc|show|set|reset: the annual income-tax reconciliation.
int runAnnualTaxCommand(QSqlDatabase db, const QStringList& args);
// kolvetra-cli other-income add|list|delete: a person's income from other employers.
int runOtherIncomeCommand(QSqlDatabase db, const QStringList& args);
