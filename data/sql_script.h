#pragma once
// Splits an SQL script into single statements the way isql does: statements end with the
// current terminator (";" by default), "SET TERM x ;" changes it so PSQL bodies can hold ";".
// Comments and quoted texts are respected; empty statements are dropped.
#include <QString>
#include <QStringList>

namespace kolv::data {

QStringList splitSqlScript(const QString& script);

} // namespace kolv::data
