#pragma once
// kolvetra-cli sick add|list|delete: the institute's documents, the older sick-leave
// certificates and the sick-pay base months without windows, with the same checks and Form 76
// marks as the windows.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// ARGS are the words after "sick". Exit code 0, 1 when refused (the message on stderr) or on a
// database error, 2 on wrong usage.
int runSickCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
