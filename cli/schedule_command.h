#pragma once
// kolvetra-cli schedule generate|show: the stored shift schedules.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// schedule generate --from GGGGMM --to GGGGMM [--regime N [--shift N] [--position P]]
//   generates the schedules of the months FROM..TO: of every regime that has one (each shift of
//   the rotating regimes, starting at its default position) or only of the regime given.
//   Prints [{NUM_RABVR, NUM_SMIANA, POSITION, MONTHS}] for each schedule generated.
// schedule show --from GGGGMM --to GGGGMM [--regime N] [--shift N]
//   the rows of VIEWGRAFIK.
// OPENDB opens the database after the arguments were checked. Exit code 0, 1 on a database
// error, 2 on wrong usage.
int runScheduleCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
