#pragma once
// kolvetra-cli popo list|write and popp write: the institute's sick-leave documents of a period,
// the description file "POPO2007.txt" and the accompanying letter "POPP2007.txt".
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

int runPopoCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);
int runPoppCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

} // namespace kolv::cli
