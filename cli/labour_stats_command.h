#pragma once
// kolvetra-cli headcount, normcheck and stats: the Form 76 month recap with the list counts, the
// check of attendance against the month's norm, the quarterly and annual labour statistics.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// The help lines of these commands (added to the tool's --help).
extern const char* const kLabourStatsUsage;

// headcount --firm N --month GGGGMM [--sex all|men|women] [--category K]:
//   {"VIEWF76_REKAPIT_SRSPIS": [...], "totals": {...}, "BroiPredhMes": n}
int runHeadcountCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);
// normcheck --firm N --month GGGGMM: {"VIEW_PROV_NRVF76": [...], "BrRed": n}
int runNormCheckCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);
// stats quarter --firm N --year YYYY --quarter 1..4: every STATISTIKA column (null when not
// computed) and the calculated columns; stats year --firm N --year YYYY: every STATISTIKA_GGGG
// column.
int runStatsCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
