#pragma once
// kolvetra-cli payroll write|delete|delete-advance|show: the stored payroll of a month.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// True for the sub-commands below.
bool isPayrollStoreCommand(const QString& sub);

// payroll write --firm N --month GGGGMM [--person SHIFYR] [--group N]
//   computes and stores the month's payroll of the person, or of every person of the company's
//   payroll list (by name) committed N persons at a time (500); prints the persons stored and
//   skipped, the messages of the pass and the month's totals.
// payroll delete --firm N --month GGGGMM [--person SHIFYR]
//   deletes the person's or the company's payroll of the month (row, detail rows, base row).
// payroll delete-advance --firm N --month GGGGMM
//   deletes the company's advance payroll of the month.
// payroll show --firm N --month GGGGMM [--person SHIFYR]
//   the stored VEDOMOST rows with their detail rows and the month's BOLN_BAZA row, as JSON.
// Exit code 0, 1 on an error (message on stderr; a locked month is one), 2 on wrong usage.
// With KOLV_PAYROLL_PAUSE_MS set, the company write waits that long after each person and
// reports each committed group on stderr (for the test that interrupts a run).
int runPayrollStoreCommand(QSqlDatabase db, const QString& sub, const QStringList& args);
