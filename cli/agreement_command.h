#pragma once
// kolvetra-cli agreement prepare|set|record|restore|archive: additional agreements to a person's
// contract and their archive; kolvetra-cli utd add|list|set|delete|write: the notifications of
// contracts to the revenue agency and their file "UTD2003.txt". Questions are answered Yes.
#include <QSqlDatabase>
#include <QStringList>

namespace kolv::cli {

int runAgreementCommand(QSqlDatabase db, const QStringList& args);
int runUtdCommand(QSqlDatabase db, const QStringList& args);

} // namespace kolv::cli
