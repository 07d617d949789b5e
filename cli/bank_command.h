#pragma once
// kolvetra-cli bank-list and bank-file: the bank list of a month with the clerk's corrections,
// its prints and the salary transfer file of the company's bank.
#include "export/xlsx_workbook.h"

#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// bank-list --firm N --month GGGGMM [--advance] [--bank NUMBANKA] [--amount SHIFYR=AMOUNT]...
//           [--drop SHIFYR]... [--reason TEXT] [--pdf FILE] [--order-pdf FILE]
// bank-file ...the same options... --date dd.MM.yyyy --out DIR [--currency BGN|EUR|USD]
//           [--regnum NNNNNN] [--codepage cp866|cp1251]
// Exit code 0, 1 on an error or a refusal (message on stderr), 2 on wrong usage. With SHEET the
// bank list goes there as the list the spreadsheet export writes and nothing is printed.
int runBankCommand(bool writeFile, const QStringList& args,
                   const std::function<std::optional<QSqlDatabase>()>& openDb,
                   kolv::xlsx::Table* sheet = nullptr);

} // namespace kolv::cli
