#pragma once
// kolvetra-cli f76 create|show: the Form 76 sheets of a month.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// f76 create --firm N --month GGGGMM [--person SHIFYR]
//   creates the month's sheets from the schedules for the persons of the company employed in the
//   month (or the one person); prints {CREATED, EXISTING, NOT_WORKING, NO_SCHEDULE}.
// f76 show --firm N --month GGGGMM [--person SHIFYR]
//   the rows of FORMA76REKAPIT, every column.
// Exit code 0, 1 on a database error, 2 on wrong usage.
int runF76Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
