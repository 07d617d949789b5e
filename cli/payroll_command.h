#pragma once
// kolvetra-cli payroll ... (the monthly pass of a person) and input add (the monthly inputs).
#include "payroll/pass_types.h"

#include <QJsonObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// payroll calc --firm N --month GGGGMM --person SHIFYR [--salary S]
//   the person's pass of the month: {"VEDN_TEMP": [...], "VEDU_TEMP": [...], "VEDN_SUMTEMP": {...},
//   "messages": [...]}; --salary gives the month salary instead of the one of the contract.
// Exit code 0, 1 on an error (message on stderr), 2 on wrong usage.
int runPayrollCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

// input add TABLE --person SHIFYR --month GGGGMM COLUMN=VALUE ...
//   a row of one of the eight monthly input tables; a second row of a month of the tables with
//   one row per month is refused (the message on stderr, exit code 1).
int runInputCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

// The three working tables of a pass with their own column names (empty values as null) and the
// texts the pass shows.
QJsonObject passResultJson(const payroll::PassResult& result);

} // namespace kolv::cli
