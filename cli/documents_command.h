#pragma once
// kolvetra-cli amount-words, view and recap: the amount in words and the payroll views with
// their recaps.
#include "export/xlsx_workbook.h"

#include <QStringList>

#include <functional>
#include <optional>

class QSqlDatabase;

namespace kolv::cli {

// The help lines of these commands (added to the tool's --help).
extern const char* const kDocumentsUsage;

// amount-words [--] AMOUNT...: [{"SUMA": A, "SUMA_TXT": "..."}], one row per amount; no database.
int runAmountWordsCommand(const QStringList& args);

// view payroll|advance --firm N --month GGGGMM [selection]:
//   {"VIEWVEDOMOST": [...], "TOTALS": {column: total}} (VIEWVEDOMOST_AVANS for advance).
// recap accruals --firm N --month GGGGMM [selection]: {"REKAPIT_TEMP": [...]}.
// recap contributions --firm N --month GGGGMM [--advance] [--form separate|payment] [selection]:
//   {"REKAPIT_OSIG_TEMP": [...]}.
// Selection: --person SHIFYR [--to GGGGMM] (the person's months), or --ceh FROM:TO, --kat FROM:TO,
// --born before|after|all for the company; --owner: the self-insured owner.
// Exit code 0, 1 on a database error, 2 on wrong usage. With SHEET the rows go there as the list
// the spreadsheet export writes (the grid's columns) and nothing is printed.
int runViewCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                   kolv::xlsx::Table* sheet = nullptr);
// payment-order --firm N --month GGGGMM [--advance] [--form separate|payment] [selection] --line K:
//   {"VNOSNA_BELEGKA_TEMP": {columns, SumaTxt, ZadLice}} from line K (from 1) of the contributions
//   recap; the line must have a payment code.
int runPaymentOrderCommand(const QStringList& args,
                           const std::function<std::optional<QSqlDatabase>()>& openDb);
int runRecapCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                    kolv::xlsx::Table* sheet = nullptr);

} // namespace kolv::cli
